#pragma once
// The program's one top-level window after the login: the MDI frame with its status
// bar and the idle lock.
#include <QMainWindow>
#include <QString>

class QLabel;
class QMdiArea;
class QStatusBar;
class IdleTimer;

class frmxt_MDI : public QMainWindow {
    Q_OBJECT
public:
    explicit frmxt_MDI(QWidget* parent = nullptr);
    ~frmxt_MDI() override;

    // The events of the frame.
    void MDIForm_Load();
    void MDIForm_Resize();
    // True when the close goes on (false: the operator said No).
    bool MDIForm_QueryUnload();
    void MDIForm_Unload();
    void IdleTimer1_OnIdle();

    // Status-bar panels by key: Note, Czy, PcNum, Architecture, ServerName, DbName, LocalDb, Qc.
    QLabel* Panel(const QString& key) const;
    void SetPanelText(const QString& key, const QString& text);
    // The panel Qc after a new opening: "期初：" and pdatSzqcDate in Chinese.
    void ShowSzqcDate();
    QStatusBar* stbMain() const;
    QMdiArea* MdiArea() const { return m_mdi; }
    IdleTimer* IdleTimer1() const { return m_idle; }
    // The name of the main window chosen at load ("frmxt_Main" or "frmxt_Main_Vanta").
    QString ChosenMainFormName() const { return m_mainFormName; }
    // Width of the panel Note in pixels as computed by ResizeNotePanel.
    int NotePanelWidth() const { return m_noteWidth; }

    // Main window by its setting, compared without regard to case.
    static QString MainFormFor(const QString& setting);
    // The text of the LocalDb panel for a path.
    static QString LocalDbText(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The keys that go round the open windows, the desktop among them, in the order
    // they were opened: Ctrl+F6 and Ctrl+Tab to the next, Ctrl+Shift+F6 and
    // Ctrl+Shift+Tab to the one before, round past the ends.
    void AddWindowKeys();
    void ResizeNotePanel();
    // Scrolls the work area so that a control of a child window is in sight, as far as
    // the area's scroll bars reach.
    void ScrollIntoView(const QWidget& control);
    QMdiArea* m_mdi = nullptr;
    IdleTimer* m_idle = nullptr;
    QString m_mainFormName;
    int m_noteWidth = 0;
    bool m_loaded = false;
};

// The frame while it is open, or nullptr.
frmxt_MDI* TheMdiFrame();
