#pragma once
// The band control of every form: its menu bar, tool bands and pop-up menus.  A form
// holds one or more ActiveBar controls (the main menu `mnuMain`, the hidden pop-up
// holder `abrPopMenu`); each holds named bands, and each band holds named tools and
// separators.  Names of bands and tools match without regard to case.
//
// Every band has a menu (Band::Menu): a pop-up band shows it at the pointer, a tool
// whose sub-band names another band opens that band's menu as its drop-down, and the
// menu-bar band fills the control's menu bar with its tools, each dropping down its
// sub-band.  A tool band also fills a tool bar of its own.
//
// One ToolClick signal of the control carries the name of the clicked tool, whichever
// band it was clicked in; BandOpen carries a band's name just before its menu opens,
// so that a handler can enable and show the band's tools for the present state.
//
//   mnuMain.AddBand("bndMenu", Band::MenuBar);
//   Band* syb = mnuMain.AddBand("bndSyb", Band::PopUp, "目录");
//   syb->AddTool("tolSybEdit", "修改");
//   mnuMain.Bands("bndmenu")->AddTool("tolPopSyb", "目录(&I)")->SetSubBand("bndSyb");
//   connect(&mnuMain, &ActiveBar::ToolClick, form, &Form::onToolClick);
//   mnuMain.Bands("bndSyb")->PopupMenu();
#include <QAction>
#include <QHash>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QToolBar>
#include <QWidget>

class ActiveBar;
class Band;
class QMenuBar;

// A tool of a band (or a separator): caption, visibility, enabled state, a description
// shown as its tool tip, and the name of the band it opens.  A checkable tool's tick
// changes only when the form sets it (setChecked): choosing the tool tells ToolClick
// with the tick as it was, and the handler decides.
class BandTool : public QAction {
    Q_OBJECT
public:
    QString Name() const { return objectName(); }
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    bool Visible() const { return isVisible(); }
    void SetVisible(bool on) { setVisible(on); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }
    QString Description() const { return toolTip(); }
    void SetDescription(const QString& text);
    // The band this tool opens as its drop-down or sub-menu; empty for a plain tool.
    QString SubBand() const { return m_subBand; }
    void SetSubBand(const QString& bandName);
    Band* OwnerBand() const { return m_band; }

private:
    friend class Band;
    BandTool(Band* band, const QString& name, const QString& caption);
    Band* m_band;
    QString m_subBand;
};

class Band : public QObject {
    Q_OBJECT
public:
    enum Kind { PopUp, MenuBar, ToolBand };

    QString Name() const { return objectName(); }
    Kind BandKind() const { return m_kind; }
    QString Caption() const { return m_menu->title(); }
    void SetCaption(const QString& caption);
    ActiveBar* Owner() const { return m_owner; }

    // Appends a tool; a tool of an existing name is not added again but returned.
    BandTool* AddTool(const QString& name, const QString& caption, const QString& subBand = QString());
    // Appends the menu-bar entry that drops band `sub` down, with its caption, named
    // tol<stem> for a band bnd<stem> ("bndAdd" → "tolAdd").
    BandTool* AddEntry(const Band& sub);
    // Appends a separator line (a nameless tool).
    void AddSeparator();
    // The tool of the name, compared without regard to case; raises VbError when the
    // band has no such tool (a form that names a missing tool is wrong).
    BandTool* Tools(const QString& name) const;
    // The same without raising: nullptr when missing.
    BandTool* FindTool(const QString& name) const;
    int ToolCount() const;                      // separators not counted
    QList<BandTool*> AllTools() const;          // in band order, without separators

    // The band's menu: a pop-up band shows it, a sub-band tool drops it down.
    QMenu* Menu() const { return m_menu; }
    // The tool bar of a tool band; nullptr for the other kinds.
    QToolBar* ToolBar() const { return m_toolBar.data(); }
    // Shows the band as a pop-up menu at the pointer (at the list's current cell when
    // the keyboard asked a list for its menu, menukeys.h), or at a screen point, without
    // waiting for the operator's choice (the choice arrives as ToolClick).
    void PopupMenu();
    void PopupMenu(const QPoint& globalPos);

private:
    friend class ActiveBar;
    friend class BandTool;
    Band(ActiveBar* owner, const QString& name, Kind kind, const QString& caption);
    ActiveBar* m_owner;
    Kind m_kind;
    QMenu* m_menu;
    QPointer<QToolBar> m_toolBar;
    QHash<QString, BandTool*> m_tools;          // lower-case name
};

class ActiveBar : public QWidget {
    Q_OBJECT
public:
    explicit ActiveBar(QWidget* parent = nullptr, const QString& name = QString());
    ~ActiveBar() override;

    // Adds a band; a band of an existing name is returned as it is.  The first
    // menu-bar band fills the control's menu bar.
    Band* AddBand(const QString& name, Band::Kind kind, const QString& caption = QString());
    // The band of the name, compared without regard to case; raises VbError when the
    // control has no such band.
    Band* Bands(const QString& name) const;
    Band* FindBand(const QString& name) const;  // nullptr when missing
    int BandCount() const { return int(m_order.size()); }
    QList<Band*> AllBands() const { return m_order; }

    // The menu bar a form puts at its top (shows the menu-bar band); created on demand.
    QMenuBar* MenuBarWidget();

signals:
    void ToolClick(const QString& toolName);
    void BandOpen(const QString& bandName);

private:
    friend class Band;
    friend class BandTool;
    QHash<QString, Band*> m_bands;              // lower-case name
    QList<Band*> m_order;
    QPointer<QMenuBar> m_menuBar;
    Band* m_menuBarBand = nullptr;
    // Gives every tool that names the band as its sub-band the band's menu.
    void linkSubBands();
    void linkTool(BandTool* tool);
    void rebuildMenuBar();
};
