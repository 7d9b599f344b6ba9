#include "frmxt_MDI.h"
#include "data/globals.h"
#include "data/dal.h"
#include "data/idletimer.h"
#include "frmsys_Login_Idle.h"
#include "forms/framehost.h"
#include "forms/modal.h"
#include "forms/openform.h"
#include "grids/scannedfigure.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "programend.h"
#include "desktoppictures.h"
#include "platform/datetexts.h"
#include "sms/frmtol_TC35SendSM.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

namespace {
frmxt_MDI* g_frame = nullptr;
const char* const kPanelKeys[] = {"Note", "Czy", "PcNum", "Architecture", "ServerName", "DbName", "LocalDb", "Qc"};
// Twips at the usual 96 dots per inch: 15 to a pixel.
constexpr int px(int twips) { return twips / 15; }
// Room the status bar keeps between two panels.
constexpr int kPanelGap = 8;
// Room kept beside a control scrolled into sight in the work area.
constexpr int kSightMargin = 50;
} // namespace

frmxt_MDI* TheMdiFrame() { return g_frame; }

frmxt_MDI::frmxt_MDI(QWidget* parent) : QMainWindow(parent)
{
    g_frame = this;
    setObjectName(QStringLiteral("frmxt_MDI"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    // A child window larger than the work area (a document form on a small screen, even
    // shown maximised: its controls need their room) is scrolled to, not cut off, so that
    // every control, 退出 among them, stays within the clerk's reach.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A control reached by a key (Tab, Enter, its access key) outside the visible part is
    // scrolled to, as a clerk typing into it must see it.  A click reaches only what is in
    // sight, and the area stays where the clerk put it.  The step waits for the event loop:
    // a window being shown has its final place only then.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || QApplication::mouseButtons() != Qt::NoButton || !m_mdi->viewport()->isAncestorOf(now)) return;
        const QPointer<QWidget> target = now;
        QTimer::singleShot(0, this, [this, target] {
            if (target && target == QApplication::focusWidget()) ScrollIntoView(*target);
        });
    });
    setCentralWidget(m_mdi);
    SetMainFrame(this, m_mdi);
    SetFrameOpeningDateShow([this] { ShowSzqcDate(); });
    AddWindowKeys();
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("stbMain"));
    bar->setSizeGripEnabled(false);
    for (const char* key : kPanelKeys) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(key));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (qstrcmp(key, "Note") == 0) {
            label->setMinimumWidth(px(1000));
            bar->addWidget(label, 1);
        } else {
            if (qstrcmp(key, "LocalDb") == 0) label->setMinimumWidth(px(1440));
            bar->addPermanentWidget(label);
        }
    }
    m_idle = new IdleTimer(this);
    m_idle->setObjectName(QStringLiteral("IdleTimer1"));
    connect(m_idle, &IdleTimer::OnIdle, this, &frmxt_MDI::IdleTimer1_OnIdle);
    resize(1024, 700);
    MDIForm_Load();
}

frmxt_MDI::~frmxt_MDI()
{
    if (g_frame == this) g_frame = nullptr;
    if (MainFrameWidget() == this) {
        SetMainFrame(nullptr, nullptr);
        SetFrameOpeningDateShow({});
    }
}

QString frmxt_MDI::MainFormFor(const QString& setting)
{
    if (setting.compare(QStringLiteral("frmxt_Main_Vanta"), Qt::CaseInsensitive) == 0) return QStringLiteral("frmxt_Main_Vanta");
    return QStringLiteral("frmxt_Main");
}

QString frmxt_MDI::LocalDbText(const QString& path)
{
    if (path.size() <= 30) return QStringLiteral("数据库：") + path;
    return QStringLiteral("数据库：") + path.left(10) + QStringLiteral("......") + path.right(15);
}

QLabel* frmxt_MDI::Panel(const QString& key) const { return findChild<QLabel*>(key); }
QStatusBar* frmxt_MDI::stbMain() const { return findChild<QStatusBar*>(QStringLiteral("stbMain")); }

void frmxt_MDI::SetPanelText(const QString& key, const QString& text)
{
    if (QLabel* l = Panel(key)) l->setText(text);
    ResizeNotePanel();
}

void frmxt_MDI::ShowSzqcDate()
{
    SetPanelText(QStringLiteral("Qc"), QStringLiteral("期初：") + GetChsDateTimeString(pdatSzqcDate));
}

void frmxt_MDI::MDIForm_Load()
{
    const QString icon = pstrAppPath + QStringLiteral("SYS/Icon.ico");
    // The program's drawn icon, for the frame and every window without one of its own
    // (Qt's logo otherwise); a "SYS/Icon.ico" of the reseller's replaces it on the frame.
    QApplication::setWindowIcon(ProgramIcon());
    if (pobjFileSystem && pobjFileSystem->FileExists(icon)) setWindowIcon(QIcon(icon));
    // The main window (icon desktop or picture desktop) opens as a maximised child;
    // while no form of that name is part of the program the desktop stays empty.
    m_mainFormName = MainFormFor(pstrMainFormName);
    if (QWidget* main = formregistry::Create(m_mainFormName)) {
        QMdiSubWindow* sub = m_mdi->addSubWindow(main);
        // Left for a document by Ctrl+F6 and come back to, the desktop has the focus
        // where the clerk left it (the report tree), not on the control after it.
        KeepFocusOnReturn(*sub);
        // It is the program's desktop for the whole run: closed, it would leave the
        // frame empty with nothing to bring it back but a new start.
        CloseOnlyWithTheFrame(*sub);
        sub->showMaximized();
        if (m_mainFormName == QStringLiteral("frmxt_Main")) {
            const QString text = QStringLiteral("公司名称:") + pstrGsName;
            if (auto* edit = main->findChild<QLineEdit*>(QStringLiteral("txtGsName"))) edit->setText(text);
            else if (auto* label = main->findChild<QLabel*>(QStringLiteral("txtGsName"))) label->setText(text);
        }
    }

    Panel(QStringLiteral("Note"))->setText(pstrAgentGsWeb);
    Panel(QStringLiteral("Czy"))->setText(QStringLiteral("操作员：") + pstrCurrentCzyName);
    Panel(QStringLiteral("PcNum"))->setText(QStringLiteral("机号：") + QString::number(plngPcNum));
    Panel(QStringLiteral("ServerName"))->setText(QStringLiteral("服务器：") + pstrServer);
    Panel(QStringLiteral("DbName"))->setText(QStringLiteral("数据库：") + pstrSqlDbName);
    Panel(QStringLiteral("Qc"))->setText(QStringLiteral("期初：") + GetChsDateTimeString(pdatSzqcDate));
    Panel(QStringLiteral("LocalDb"))->setText(LocalDbText(pstrMainMdbFilePath));
    if (plngArchitecture == 0 || plngArchitecture == 1) {
        const bool lan = plngArchitecture == 1;
        Panel(QStringLiteral("Architecture"))->setText(lan ? QStringLiteral("模式：网络模式") : QStringLiteral("模式：单机模式"));
        Panel(QStringLiteral("ServerName"))->setVisible(lan);
        Panel(QStringLiteral("DbName"))->setVisible(lan);
        Panel(QStringLiteral("LocalDb"))->setVisible(!lan);
    }
    m_loaded = true;
    ResizeNotePanel();
    setWindowTitle(ProgramCaption());

    pblnIdleTimerEnabled =
        GetCfgParaValue(QStringLiteral("IdleTimerEnabled")).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    plngSeconds4Idle = ReadNumericSetting(GetCfgParaValue(QStringLiteral("Seconds4Idle")));
    if (plngSeconds4Idle == 0) plngSeconds4Idle = 30;
    m_idle->SetSecondsForIdle(plngSeconds4Idle);
    m_idle->SetEnabled(pblnIdleTimerEnabled);
}

void frmxt_MDI::AddWindowKeys() { AddWindowRoundKeys(*this); }

void frmxt_MDI::ResizeNotePanel()
{
    if (!m_loaded) return;
    QStringList others;
    if (plngArchitecture == 0) others = {QStringLiteral("Czy"), QStringLiteral("PcNum"), QStringLiteral("Architecture"), QStringLiteral("LocalDb"), QStringLiteral("Qc")};
    else if (plngArchitecture == 1)
        others = {QStringLiteral("Czy"), QStringLiteral("PcNum"), QStringLiteral("Architecture"), QStringLiteral("ServerName"), QStringLiteral("DbName"), QStringLiteral("Qc")};
    int w = 0;
    if (!others.isEmpty()) {
        w = width() - px(300);
        for (const QString& k : others) {
            QLabel* l = Panel(k);
            w -= qMax(l->sizeHint().width(), l->minimumWidth()) + kPanelGap;
        }
    }
    if (w < 1) w = 1;
    m_noteWidth = w;
    Panel(QStringLiteral("Note"))->setFixedWidth(qMax(w, px(1000)));
}

void frmxt_MDI::MDIForm_Resize() { ResizeNotePanel(); }

void frmxt_MDI::ScrollIntoView(const QWidget& control)
{
    QWidget* view = m_mdi->viewport();
    if (!view->isAncestorOf(&control)) return;
    auto place = [view](const QWidget& w) { return QRect(w.mapTo(view, QPoint(0, 0)), w.size()); };
    // The control with its caption: the clerk reads what the box is for.
    QRect r = place(control);
    for (QWidget* p = control.parentWidget(); p && p != view; p = p->parentWidget()) {
        if (!qobject_cast<QMdiSubWindow*>(p)) continue;
        for (const QLabel* caption : p->findChildren<QLabel*>())
            if (caption->buddy() == &control && caption->isVisible()) r |= place(*caption);
        break;
    }
    const QRect v = view->rect();
    // How far the children move back: to the far edge first, then to the near one, so a
    // control larger than the area shows its beginning.  Where there is room, a margin
    // beside it comes into sight with it.
    auto shift = [](int lo, int hi, int viewLo, int viewHi) {
        const int margin = qBound(0, (viewHi - viewLo - (hi - lo)) / 2, kSightMargin);
        lo -= margin;
        hi += margin;
        int d = hi > viewHi ? hi - viewHi : 0;
        if (lo - d < viewLo) d = lo - viewLo;
        return d;
    };
    // A scroll bar's value grows as the children move left (up); it keeps to its range.
    if (const int dx = shift(r.left(), r.right(), v.left(), v.right())) m_mdi->horizontalScrollBar()->setValue(m_mdi->horizontalScrollBar()->value() + dx);
    if (const int dy = shift(r.top(), r.bottom(), v.top(), v.bottom())) m_mdi->verticalScrollBar()->setValue(m_mdi->verticalScrollBar()->value() + dy);
}

void frmxt_MDI::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

bool frmxt_MDI::MDIForm_QueryUnload()
{
    // A figure typed and not read yet (a scan into 其它费用, the box not left) is read
    // before the question, as before a save: a refusal gives the figure back and ends
    // the close, and a No leaves no scan on screen nor in the totals it feeds.
    if (RefuseUncheckedFigures(*this)) return false;
    m_idle->SetEnabled(false);
    int answer = vb::vbYes;
    if (plngArchitecture == 0) {
        answer = MsgBox(QStringLiteral("    你点击了主窗口的关闭命令，整个系统将完全关闭，程序当前运行模式是“单机模式”，我们\r\n") +
                            QStringLiteral("强烈建议你每天下班退出系统前到“系统维护”那里做一次数据备份操作，并且间隔一段时间就把\r\n") +
                            QStringLiteral("数据库备份文件转移到其他机器或者是刻录到光盘中，以免硬盘损坏导致数据无法挽回。\r\n") +
                            QStringLiteral("    你是否确认现在关闭系统？"),
                        vb::vbYesNo, QStringLiteral("请确认"));
    } else if (plngArchitecture == 1) {
        answer = MsgBox(QStringLiteral("你点击了主窗口的关闭命令，整个系统将完全关闭，请问是否想关闭系统？"), vb::vbYesNo,
                        QStringLiteral("请确认"));
    }
    if (answer == vb::vbNo) {
        m_idle->SetEnabled(pblnIdleTimerEnabled);
        return false;
    }
    return true;
}

void frmxt_MDI::MDIForm_Unload() { EndProgram(); }

void frmxt_MDI::closeEvent(QCloseEvent* event)
{
    if (!MDIForm_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    // The program's end closes the child windows, the main window among them, before
    // the stores go.
    MDIForm_Unload();
}

void frmxt_MDI::IdleTimer1_OnIdle()
{
    // A bulk SMS run yields to the event loop while the modem waits; the lock waits
    // for the run to end (the timer asks again every second).
    if (frmtol_TC35SendSM::RunInProgress()) return;
    frmsys_Login_Idle lock(this);
    m_idle->SetEnabled(false);
    ShowModal(lock);
    m_idle->SetEnabled(true);
}
