#include "bands.h"
#include "err.h"
#include "formkeys.h"
#include "menukeys.h"
#include <QMenuBar>
#include <QToolBar>

// ---------------------------------------------------------------- BandTool

BandTool::BandTool(Band* band, const QString& name, const QString& caption) : QAction(caption, band), m_band(band)
{
    setObjectName(name);
    SetCaption(caption);
    // One signal of the control for every tool: the form's dispatcher takes the name.
    // A tool's tick is the form's state, which its handler sets: Qt flips the tick of a
    // checkable action before it tells the trigger, so the flip is taken back first and
    // the handler finds the tick the clerk saw when choosing the tool (a handler that
    // reads the tick and switches would otherwise switch the flip straight back).
    connect(this, &QAction::triggered, band, [this](bool checked) {
        if (isCheckable()) setChecked(!checked);
        if (ActiveBar* bar = m_band->Owner()) emit bar->ToolClick(Name());
    });
}

void BandTool::SetCaption(const QString& caption)
{
    setText(caption);
    // A tool bar's button shows the icon text, which Qt gives without the access key:
    // with the caption itself the button underlines its letter and takes Alt+letter
    // while its window has the focus (each window of the frame its own tools).
    setIconText(caption);
}

void BandTool::SetDescription(const QString& text)
{
    setToolTip(text);
    setStatusTip(text);
}

void BandTool::SetSubBand(const QString& bandName)
{
    m_subBand = bandName;
    if (m_band->Owner()) m_band->Owner()->linkTool(this);
}

// ---------------------------------------------------------------- Band

Band::Band(ActiveBar* owner, const QString& name, Kind kind, const QString& caption)
    : QObject(owner), m_owner(owner), m_kind(kind), m_menu(new QMenu(owner))
{
    setObjectName(name);
    m_menu->setObjectName(name);
    m_menu->setTitle(caption);
    m_menu->setToolTipsVisible(true);
    // Fires before the menu is laid out, so the handler's changes show at once.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { emit m_owner->BandOpen(Name()); });
    if (kind == ToolBand) {
        // On the form, where its layout places it; it goes with the control.
        m_toolBar = new QToolBar(caption, owner->parentWidget());
        m_toolBar->setObjectName(name);
    }
}

void Band::SetCaption(const QString& caption)
{
    m_menu->setTitle(caption);
    if (m_toolBar) m_toolBar->setWindowTitle(caption);
}

BandTool* Band::AddEntry(const Band& sub)
{
    const QString n = sub.Name();
    const QString entry = n.startsWith(QStringLiteral("bnd"), Qt::CaseInsensitive) ? QStringLiteral("tol") + n.mid(3) : n + QStringLiteral("Menu");
    return AddTool(entry, sub.Caption(), n);
}

BandTool* Band::AddTool(const QString& name, const QString& caption, const QString& subBand)
{
    if (BandTool* t = FindTool(name)) return t;
    auto* tool = new BandTool(this, name, caption);
    m_tools.insert(name.toLower(), tool);
    m_menu->addAction(tool);
    if (m_toolBar) {
        m_toolBar->addAction(tool);
        formkeys::KeepLetterBehindExtension(*m_toolBar, *tool);
    }
    if (m_kind == MenuBar && m_owner->m_menuBarBand == this && m_owner->m_menuBar) m_owner->m_menuBar->addAction(tool);
    if (!subBand.isEmpty()) tool->SetSubBand(subBand);
    return tool;
}

void Band::AddSeparator()
{
    m_menu->addSeparator();
    if (m_toolBar) m_toolBar->addSeparator();
    if (m_kind == MenuBar && m_owner->m_menuBarBand == this && m_owner->m_menuBar) m_owner->m_menuBar->addSeparator();
}

BandTool* Band::FindTool(const QString& name) const { return m_tools.value(name.toLower(), nullptr); }

BandTool* Band::Tools(const QString& name) const
{
    if (BandTool* t = FindTool(name)) return t;
    throw VbError(errnum::kInvalidUse, QStringLiteral("菜单条“%1”中没有名为“%2”的项目").arg(Name(), name));
}

int Band::ToolCount() const { return int(m_tools.size()); }

QList<BandTool*> Band::AllTools() const
{
    QList<BandTool*> out;
    for (QAction* a : m_menu->actions())
        if (auto* t = qobject_cast<BandTool*>(a)) out.append(t);
    return out;
}

void Band::PopupMenu() { PopupMenu(menukeys::MenuPoint()); }

void Band::PopupMenu(const QPoint& globalPos) { m_menu->popup(globalPos); }

// ---------------------------------------------------------------- ActiveBar

ActiveBar::ActiveBar(QWidget* parent, const QString& name) : QWidget(parent)
{
    if (!name.isEmpty()) setObjectName(name);
    hide();  // the control itself has no face: its menu bar, tool bars and menus do
}

ActiveBar::~ActiveBar()
{
    // The menu bar and the tool bars live on the form; they go with the control.
    delete m_menuBar.data();
    for (Band* b : std::as_const(m_order)) delete b->m_toolBar.data();
}

Band* ActiveBar::AddBand(const QString& name, Band::Kind kind, const QString& caption)
{
    if (Band* b = FindBand(name)) return b;
    auto* band = new Band(this, name, kind, caption);
    m_bands.insert(name.toLower(), band);
    m_order.append(band);
    if (kind == Band::MenuBar && !m_menuBarBand) {
        m_menuBarBand = band;
        rebuildMenuBar();
    }
    linkSubBands();
    return band;
}

Band* ActiveBar::FindBand(const QString& name) const { return m_bands.value(name.toLower(), nullptr); }

Band* ActiveBar::Bands(const QString& name) const
{
    if (Band* b = FindBand(name)) return b;
    throw VbError(errnum::kInvalidUse, QStringLiteral("菜单控件“%1”中没有名为“%2”的菜单条").arg(objectName(), name));
}

QMenuBar* ActiveBar::MenuBarWidget()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(parentWidget());
        m_menuBar->setObjectName(objectName() + QStringLiteral("_MenuBar"));
        rebuildMenuBar();
    }
    return m_menuBar;
}

void ActiveBar::rebuildMenuBar()
{
    if (!m_menuBar) return;
    m_menuBar->clear();
    if (m_menuBarBand) m_menuBar->addActions(m_menuBarBand->m_menu->actions());
}

void ActiveBar::linkTool(BandTool* tool)
{
    Band* sub = tool->SubBand().isEmpty() ? nullptr : FindBand(tool->SubBand());
    QMenu* want = sub ? sub->Menu() : nullptr;
    if (tool->menu<QMenu*>() != want) tool->setMenu(want);
}

void ActiveBar::linkSubBands()
{
    for (Band* b : std::as_const(m_order))
        for (BandTool* t : std::as_const(b->m_tools))
            if (!t->SubBand().isEmpty()) linkTool(t);
}
