// The command dispatcher: its table against the commands of the main windows, the
// right check before anything opens, the way each kind of row opens its window (one
// instance, modal, modal with unload, frame dialog, window of its own), the message
// for a window not in the program yet, the frame's own commands (backup, exit) and
// the idle lock that follows its setting after a frame dialog.
#include "../start/startfixture.h"
#include "dbfixture.h"
#include "testsupport.h"
#include "data/dal.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "data/idletimer.h"
#include "platform/commondialog.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/popupdialog.h"
#include "rules/permissions.h"
#include "shell/dispatch.h"
#include "shell/openers.h"
#include "shell/frmsys_Login_Idle.h"
#include "shell/frmxt_MDI.h"
#include <QCheckBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

using namespace startfx;

namespace {
const QString kNoRight = QStringLiteral("你没有使用该功能的权限；");
const QString kNotYet = QStringLiteral("该功能尚未提供，暂时不能使用。");
// An operator who plays no role: he holds no right at all.
constexpr double kNobody = 100000005;

// The commands as the main windows know them: tool names, right, form, kind, hint.
struct Expected {
    QStringList names;
    QString right;
    QString target;
    ToolKind kind;
    ToolGuide guide = ToolGuide::None;
};

std::vector<Expected> expectedRows()
{
    std::vector<Expected> rows;
    const char* const kinds[] = {"Cgdd", "Cgjhd", "Cgthd", "Xsbjd", "Xsdd", "Pfxsd", "Pfthd", "Lsxsd", "Lsthd", "Tjd", "Spzzd", "Spcld",
                                 "Dkd", "Qtjcd", "Qtccd", "Fqpdd", "Pdhzd", "Ptpdd", "Cgjhjsd", "Cgthjsd", "Pfxsjsd", "Pfthjsd", "Qtszd"};
    for (const char* k : kinds) {
        const QString kind = QString::fromLatin1(k);
        // The ordinary stock-take has no list of its own: its View tool shows the summaries'.
        const QString list = kind == QStringLiteral("Ptpdd") ? QStringLiteral("Pdhzd") : kind;
        rows.push_back({{QStringLiteral("tol") + kind + QStringLiteral("New")}, QString(), kind, ToolKind::Opener});
        rows.push_back({{QStringLiteral("tol") + kind + QStringLiteral("View")}, list + QStringLiteral("_View"),
                        QStringLiteral("frmyw_") + list + QStringLiteral("_View"), ToolKind::Child});
    }
    using K = ToolKind;
    using G = ToolGuide;
    const std::vector<Expected> others = {
        {{"tolPdKchc", "tolQtgnKcKchc"}, "SpKchc", "frmtj_Spkchc", K::Child},
        {{"tolQtgnKcKccx"}, "", "frmtj_Spkc", K::Modal},
        {{"tolQtgnKcSpkcLsz", "tolPdSpkcLsz"}, "SpkcLsz", "frmpop_SpkcLsz", K::ModalUnload},
        {{"tolQtgnCrmSendSm"}, "", "frmtol_TC35SendSM", K::Modal},
        {{"tolGysZlgl"}, "Gys_Zlgl", "frmyw_Gys_Syb", K::Child, G::Gys},
        {{"tolKhZlgl"}, "Kh_Zlgl", "frmyw_Kh_Syb", K::Child, G::Kh},
        {{"tolSpZlgl"}, "Sp_Zlgl", "frmyw_Sp_Syb", K::Child, G::Sp},
        {{"tolJsfsZlgl"}, "Jsfs_Zlgl", "frmyw_Jsfs_View", K::Modal},
        {{"tolYhfsZlgl"}, "Yhfs_Zlgl", "frmyw_Yhfs_View", K::Modal},
        {{"tolTjyyZlgl"}, "Tjyy_Zlgl", "frmyw_Tjyy_View", K::Modal},
        {{"tolQtjcyyZlgl"}, "Qtjcyy_Zlgl", "frmyw_Qtjcyy_View", K::Modal},
        {{"tolQtccyyZlgl"}, "Qtccyy_Zlgl", "frmyw_Qtccyy_View", K::OwnWindow},
        {{"tolZffsZlgl"}, "Zffs_Zlgl", "frmyw_Zffs_View", K::Modal},
        {{"tolCkZlgl"}, "Ck_Zlgl", "frmyw_Ck_View", K::Modal},
        {{"tolYwyZlgl"}, "Ywy_Zlgl", "frmyw_Ywy_View", K::Modal},
        {{"tolSzxmZlgl"}, "Szxm_Zlgl", "frmyw_Szxm_View", K::Modal},
        {{"tolCzyZlgl"}, "Czy_Zlgl", "frmyw_Czy_View", K::Modal},
        {{"tolPwd"}, "", "frmxt_Pwd_Edit", K::Modal},
        {{"tolJsZlgl"}, "Js_Zlgl", "frmyw_Js_View", K::Modal},
        {{"tolJsCzy"}, "JsCzy", "frmyw_Js_Czy", K::Modal},
        {{"tolCzyJs"}, "CzyJs", "frmyw_Czy_Js", K::Modal},
        {{"tolGsInfo"}, "Gszl_Edit", "frmxt_GsInfo", K::Modal},
        {{"tolSzqcSetNowAsQc"}, "Szqc_New", "frmxt_Szqc_New", K::Modal},
        {{"tolSzqcView"}, "Szqc_View", "frmxt_Szqc_View", K::Modal},
        {{"tolSzqcCw"}, "Szqc_Cw", "frmxt_Szqc_Cw", K::Modal},
        {{"tolSzqcClearOldBill"}, "ClearOldBill", "frmXt_ClearOldBill", K::Modal},
        {{"tolUserDefPage"}, "Dyj_Zdyzz", "frmxt_UserDefPage", K::Modal},
        {{"tolPrinterExportVsReport"}, "", "frmpop_ExportRpt", K::ModalUnload},
        {{"tolPrinterImportVsReport"}, "", "frmpop_ImportRpt", K::ModalUnload},
        {{"tolDatabaseBackup"}, "Sjk_Backup", "", K::Backup},
        {{"tolHospitalSqlQuery"}, "Xtjx_SqlRunner", "frmxt_SQL", K::Child},
        {{"tolAboutConntectUs", "tolAboutNews"}, "", "frmsys_About", K::Modal},
        {{"tolExitIdleSetting"}, "", "frmxt_IdleSetting", K::FrameDialog},
        {{"tolExitIdle"}, "", "frmsys_Login_Idle", K::FrameDialog},
        {{"tolExitChangerUser"}, "", "frmsys_Login_ChangeUser", K::FrameDialog},
        {{"tolExitEnd"}, "", "frmxt_MDI", K::Exit},
    };
    rows.insert(rows.end(), others.begin(), others.end());
    return rows;
}

bool opensWindow(ToolKind k) { return k != ToolKind::Backup && k != ToolKind::Exit; }
bool isModalKind(ToolKind k) { return k == ToolKind::Modal || k == ToolKind::ModalUnload || k == ToolKind::FrameDialog; }

// The window a row opens: an opener's is the kind's New window.
QString formOf(const ToolRow& r)
{
    // An opener's window by its kind (the ordinary stock-take's is the summary's).
    return r.kind == ToolKind::Opener ? NewDocumentForm(r.target) : r.target;
}

QString guideTitle(ToolGuide g)
{
    switch (g) {
    case ToolGuide::Sp: return QStringLiteral("商品管理操作入门指引");
    case ToolGuide::Kh: return QStringLiteral("客户管理操作入门指引");
    case ToolGuide::Gys: return QStringLiteral("供应商管理操作入门指引");
    case ToolGuide::None: break;
    }
    return {};
}

// A pop-up of the typed contract: its Init must run before it shows.
struct FakePopup : PopupDialog {
    static inline int inits = 0;
    static inline int initsWhenShown = -1;
    void Init() override { ++inits; }
};

// Stand-ins registered under the real names: a dialog for the modal rows, a plain
// window otherwise; every instance made is counted by form name.
QHash<QString, int>& made()
{
    static QHash<QString, int> m;
    return m;
}

void registerFake(const QString& form, bool dialog)
{
    formregistry::Replace(form, [form, dialog]() -> QWidget* {
        ++made()[form];
        if (dialog) return new QDialog;
        return new QWidget;
    });
}

void registerFakesForEveryRow()
{
    made().clear();
    for (const ToolRow& r : ToolRows())
        if (opensWindow(r.kind)) registerFake(formOf(r), isModalKind(r.kind));
}

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QStringList mdiNames(frmxt_MDI& f)
{
    QStringList out;
    for (QMdiSubWindow* s : f.MdiArea()->subWindowList())
        if (s->widget()) out << s->widget()->objectName();
    return out;
}

// Top-level windows of the program apart from the frame and its dialogs.
QList<QWidget*> ownWindows(const QString& name)
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName().compare(name, Qt::CaseInsensitive) == 0) out << w;
    return out;
}

void closeEverything(frmxt_MDI& f)
{
    f.MdiArea()->closeAllSubWindows();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &f && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
    flushDeletes();
}

// A program folder with a main database on the row's engine, the rights tree and a frame.
struct Fixture {
    testsupport::ProgramFolder pf;
    std::unique_ptr<frmxt_MDI> frame;
    explicit Fixture(DbEngine e)
    {
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(e);
        if (!RefreshTFunction()) QTest::qFail("rights tree not written", __FILE__, __LINE__);
        ForgetCachedRights();
        frame = std::make_unique<frmxt_MDI>();
        frame->show();
        MsgBoxResponder::Clear();
    }
    ~Fixture()
    {
        if (frame) closeEverything(*frame);
        pdblCurrentCzyId = 1;
    }
};
} // namespace

class TestDispatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These tests follow the frame's own child windows: the frame opens here
        // without a main window.
        formregistry::Unregister(QStringLiteral("frmxt_Main"));
        formregistry::Unregister(QStringLiteral("frmxt_Main_Vanta"));
    }
    void init()
    {
        MsgBoxResponder::Clear();
        registerFakesForEveryRow();
    }

    // Every row: its names, right, window, kind and hint are the table's, and the
    // dispatcher has no row beyond it.
    void everyRowAsTheTable_data()
    {
        QTest::addColumn<int>("index");
        const auto rows = expectedRows();
        for (int i = 0; i < int(rows.size()); ++i) QTest::newRow(qPrintable(rows[i].names.join(u'/'))) << i;
    }
    void everyRowAsTheTable()
    {
        QFETCH(int, index);
        const Expected e = expectedRows()[index];
        const ToolRow* first = FindToolRow(e.names[0]);
        QVERIFY(first);
        QCOMPARE(first->names, e.names);  // aliases share one row
        for (const QString& n : e.names) QCOMPARE(FindToolRow(n), first);
        QCOMPARE(first->right, e.right);
        QCOMPARE(first->target, e.target);
        QCOMPARE(int(first->kind), int(e.kind));
        QCOMPARE(int(first->guide), int(e.guide));
    }
    void noRowBeyondTheTable()
    {
        QStringList expected, actual;
        for (const Expected& e : expectedRows()) expected << e.names;
        for (const ToolRow& r : ToolRows()) actual << r.names;
        QCOMPARE(actual.size(), expected.size());
        expected.sort();
        actual.sort();
        QCOMPARE(actual, expected);
        QCOMPARE(int(ToolRows().size()), int(expectedRows().size()));
        // Every right the table names is one the role editor can grant.
        QStringList rights;
        for (const FunctionNode& n : FunctionTreeNodes())
            if (n.isFunction) rights << QString::fromLatin1(n.name);
        for (const ToolRow& r : ToolRows())
            if (!r.right.isEmpty()) QVERIFY2(rights.contains(r.right), qPrintable(r.right));
    }

    // A row copied from the one above with a field left from it, or naming what the
    // tables lack, is told at the build with the row's line; the program's rows are
    // told nothing.
    void copiedRowIsTold_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("told");
        QTest::newRow("name") << "name" << "the tool \"tolPrinterExportVsReport\" is the row's at src/shell/dispatch.cpp:";
        QTest::newRow("right") << "right" << "its right \"Szqc_Vew\" is no right of the function tree";
        QTest::newRow("form") << "form" << "its form \"frmxt_Szqc_Vew\" is no registered form";
        QTest::newRow("tool") << "tool" << "no command band has the tool \"tolSzqcVew\"";
    }
    void copiedRowIsTold()
    {
        QFETCH(QString, field);
        QFETCH(QString, told);
        QCOMPARE(ToolRowFaults(ToolRows()), QStringList());
        std::vector<ToolRow> rows = ToolRows();
        const ToolRow* from = FindToolRow(field == QLatin1String("name") ? QStringLiteral("tolPrinterExportVsReport")
                                                                          : QStringLiteral("tolSzqcView"));
        QVERIFY(from);
        ToolRow slip = *from;
        slip.where = {"/tree/src/shell/dispatch.cpp", 4242};
        if (field == QLatin1String("right")) slip.right = QStringLiteral("Szqc_Vew");
        else if (field == QLatin1String("form")) slip.target = QStringLiteral("frmxt_Szqc_Vew");
        else if (field == QLatin1String("tool")) slip.names = {QStringLiteral("tolSzqcVew")};
        rows.push_back(slip);
        const QStringList faults = ToolRowFaults(rows);
        QVERIFY2(faults.size() >= 1, qPrintable(faults.join(u'\n')));
        for (const QString& f : faults) {
            QVERIFY2(f.contains(QStringLiteral(" at src/shell/dispatch.cpp:4242: ")), qPrintable(f));
            QVERIFY2(f.endsWith(QStringLiteral("(dispatchBuildRows, src/shell/dispatch.cpp).")), qPrintable(f));
        }
        QVERIFY2(faults.filter(told).size() == 1, qPrintable(told + QStringLiteral("\nnot in\n") + faults.join(u'\n')));
    }

    // Letter case makes no difference; blanks do: a padded name matches no row.
    void nameMatching_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("acts");
        QTest::newRow("as spelt") << "tolCgddView" << true;
        QTest::newRow("small letters") << "tolcgddview" << true;
        QTest::newRow("capitals") << "TOLCGDDVIEW" << true;
        QTest::newRow("leading blank") << " tolCgddView" << false;
        QTest::newRow("trailing blank") << "tolCgddView " << false;
        QTest::newRow("unknown") << "tolCgdd" << false;
        QTest::newRow("empty") << "" << false;
    }
    void nameMatching()
    {
        QFETCH(QString, name);
        QFETCH(bool, acts);
        testsupport::SqliteOnly("name matching is the same on both engines; the rights checks run on both below");
        Fixture fx(DbEngine::SQLite);
        ModalScript script;
        QCOMPARE(FindToolRow(name) != nullptr, acts);
        ExecToolByName(name);
        QCOMPARE(mdiNames(*fx.frame), acts ? QStringList{QStringLiteral("frmyw_Cgdd_View")} : QStringList{});
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY(script.seen.isEmpty());
    }

    // An operator without rights: every guarded row and every opener refuses with
    // one box and makes no window and no hint; the rows without a right open.
    void operatorWithoutRights_data() { testsupport::AddEngineRows(); }
    void operatorWithoutRights()
    {
        Fixture fx(testsupport::CurrentEngine());
        pdblCurrentCzyId = kNobody;
        for (const ToolRow& r : ToolRows()) {
            if (r.kind == ToolKind::Exit) continue;
            const QString tool = r.names[0];
            const QString form = formOf(r);
            MsgBoxResponder::Clear();
            made().clear();
            ModalScript script;
            ExecToolByName(tool);
            const bool guarded = !r.right.isEmpty() || r.kind == ToolKind::Opener;
            if (guarded) {
                QVERIFY2(MsgBoxResponder::Records().size() == 1, qPrintable(tool));
                const MsgBoxRecord box = MsgBoxResponder::Last();
                const QString text = r.kind == ToolKind::Opener ? QStringLiteral("由于以下原因，不能新增\r\n    ") + kNoRight : kNoRight;
                QVERIFY2(box.text == text, qPrintable(tool + u' ' + box.text));
                QCOMPARE(box.title, QStringLiteral("提示信息"));
                QCOMPARE(box.buttons, int(vb::vbOKOnly));
                QVERIFY2(made().value(form) == 0, qPrintable(tool));
                QVERIFY2(script.seen.isEmpty(), qPrintable(tool));
                QVERIFY2(mdiNames(*fx.frame).isEmpty(), qPrintable(tool));
            } else {
                // No right asked: opens even for him.
                QVERIFY2(made().value(form) == 1, qPrintable(tool));
                QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(tool));
            }
            closeEverything(*fx.frame);
        }
    }

    // Operator 1 passes every check; each row opens its window its own way, and the
    // three management windows show their first-use hint after the window.
    void operatorOneOpensEveryRow_data() { testsupport::AddEngineRows(); }
    void operatorOneOpensEveryRow()
    {
        Fixture fx(testsupport::CurrentEngine());
        pdblCurrentCzyId = 1;
        for (const ToolRow& r : ToolRows()) {
            if (!opensWindow(r.kind)) continue;
            for (const QString& tool : r.names) {
                const QString form = formOf(r);
                MsgBoxResponder::Clear();
                made().clear();
                ModalScript script;
                QWidget* parentSeen = nullptr;
                bool timerOffInside = false;
                fx.frame->IdleTimer1()->SetEnabled(true);
                pblnIdleTimerEnabled = true;
                QPointer<QDialog> shown;
                script.Add([&](QDialog& d) {
                    parentSeen = d.parentWidget();
                    timerOffInside = !fx.frame->IdleTimer1()->Enabled();
                    shown = &d;
                    d.reject();
                });
                ExecToolByName(tool);
                QVERIFY2(made().value(form) == 1, qPrintable(tool));
                switch (r.kind) {
                case ToolKind::Opener:
                case ToolKind::Child:
                    QVERIFY2(mdiNames(*fx.frame) == QStringList{form}, qPrintable(tool));
                    QVERIFY2(script.seen.isEmpty(), qPrintable(tool));
                    break;
                case ToolKind::OwnWindow:
                    QVERIFY2(mdiNames(*fx.frame).isEmpty(), qPrintable(tool));
                    QVERIFY2(ownWindows(form).size() == 1, qPrintable(tool));
                    break;
                case ToolKind::Modal:
                case ToolKind::ModalUnload:
                case ToolKind::FrameDialog:
                    QVERIFY2(script.seen == QStringList{form}, qPrintable(tool));
                    QVERIFY2(mdiNames(*fx.frame).isEmpty(), qPrintable(tool));
                    // Unloaded after its modal call, so that the next call starts fresh.
                    QVERIFY2(shown.isNull(), qPrintable(tool));
                    if (r.kind == ToolKind::FrameDialog) {
                        QVERIFY2(parentSeen == fx.frame.get(), qPrintable(tool));
                        QVERIFY2(timerOffInside, qPrintable(tool));
                        QVERIFY2(fx.frame->IdleTimer1()->Enabled(), qPrintable(tool));
                    } else {
                        QVERIFY2(parentSeen == nullptr, qPrintable(tool));
                        QVERIFY2(fx.frame->IdleTimer1()->Enabled(), qPrintable(tool));
                    }
                    break;
                default: break;
                }
                // The hint follows its window; no other row shows a box (the tables are empty).
                if (r.guide == ToolGuide::None) {
                    QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(tool));
                } else {
                    QVERIFY2(MsgBoxResponder::Records().size() == 1, qPrintable(tool));
                    QCOMPARE(MsgBoxResponder::Last().title, guideTitle(r.guide));
                }
                closeEverything(*fx.frame);
            }
        }
    }

    // A window not in the program yet: after the right check, the one message.
    void unbuiltForms_data() { testsupport::AddEngineRows(); }
    void unbuiltForms()
    {
        Fixture fx(testsupport::CurrentEngine());
        for (const ToolRow& r : ToolRows())
            if (opensWindow(r.kind)) formregistry::Unregister(formOf(r));
        for (const double czy : {1.0, kNobody}) {
            pdblCurrentCzyId = czy;
            for (const ToolRow& r : ToolRows()) {
                if (!opensWindow(r.kind)) continue;
                const QString tool = r.names.last();
                MsgBoxResponder::Clear();
                ModalScript script;
                ExecToolByName(tool);
                QVERIFY2(MsgBoxResponder::Records().size() == 1, qPrintable(tool));
                const bool refused = czy != 1.0 && (!r.right.isEmpty() || r.kind == ToolKind::Opener);
                const MsgBoxRecord box = MsgBoxResponder::Last();
                if (refused) {
                    QVERIFY2(box.text.endsWith(kNoRight), qPrintable(tool));
                } else {
                    QVERIFY2(box.text == kNotYet, qPrintable(tool + u' ' + box.text));
                    QCOMPARE(box.title, QStringLiteral("提示信息"));
                    QCOMPARE(box.icon, int(vb::vbInformation));
                }
                QVERIFY2(script.seen.isEmpty(), qPrintable(tool));
                QVERIFY2(mdiNames(*fx.frame).isEmpty(), qPrintable(tool));
            }
        }
    }

    // A child window opens once; a second click brings it up unchanged.  A window of
    // its own likewise, outside the frame.
    void singleInstance()
    {
        testsupport::SqliteOnly("window handling only; the right checks run on both engines above");
        Fixture fx(DbEngine::SQLite);
        ExecToolByName(QStringLiteral("tolCgddView"));
        QWidget* list = fx.frame->MdiArea()->currentSubWindow()->widget();
        list->setProperty("marker", 7);
        ExecToolByName(QStringLiteral("tolSpZlgl"));
        QCOMPARE(fx.frame->MdiArea()->currentSubWindow()->widget()->objectName(), QStringLiteral("frmyw_Sp_Syb"));
        ExecToolByName(QStringLiteral("TOLcgddVIEW"));
        QCOMPARE(mdiNames(*fx.frame).size(), 2);
        QCOMPARE(fx.frame->MdiArea()->currentSubWindow()->widget(), list);
        QCOMPARE(list->property("marker").toInt(), 7);
        QCOMPARE(made().value(QStringLiteral("frmyw_Cgdd_View")), 1);

        ExecToolByName(QStringLiteral("tolQtccyyZlgl"));
        const QList<QWidget*> own = ownWindows(QStringLiteral("frmyw_Qtccyy_View"));
        QCOMPARE(own.size(), 1);
        QVERIFY(own[0]->isWindow());
        own[0]->showMinimized();
        ExecToolByName(QStringLiteral("tolQtccyyZlgl"));
        QCOMPARE(ownWindows(QStringLiteral("frmyw_Qtccyy_View")), own);
        QVERIFY(!own[0]->isMinimized());
        QCOMPARE(made().value(QStringLiteral("frmyw_Qtccyy_View")), 1);
        // Closed, it is gone; the next click makes a new one.
        QPointer<QWidget> gone(own[0]);
        own[0]->close();
        flushDeletes();
        QVERIFY(gone.isNull());
        ExecToolByName(QStringLiteral("tolQtccyyZlgl"));
        QCOMPARE(made().value(QStringLiteral("frmyw_Qtccyy_View")), 2);
    }

    // Modal with unload: each click a fresh window, through either alias.  A plain
    // modal window that is already loaded is shown as it is.
    void modalWindows()
    {
        testsupport::SqliteOnly("window handling only; the right checks run on both engines above");
        Fixture fx(DbEngine::SQLite);
        QList<QDialog*> seen;
        ModalScript script;
        for (int i = 0; i < 3; ++i)
            script.Add([&](QDialog& d) {
                seen << &d;
                d.accept();
            });
        MsgBoxResponder::Clear();
        ExecToolByName(QStringLiteral("tolQtgnKcSpkcLsz"));
        ExecToolByName(QStringLiteral("tolPdSpkcLsz"));
        QCOMPARE(made().value(QStringLiteral("frmpop_SpkcLsz")), 2);
        // The journal opens empty: no box about a goods nobody named.
        QVERIFY(MsgBoxResponder::Records().empty());
        QCOMPARE(script.seen, (QStringList{QStringLiteral("frmpop_SpkcLsz"), QStringLiteral("frmpop_SpkcLsz")}));
        QVERIFY(formregistry::FindLoaded(QStringLiteral("frmpop_SpkcLsz")) == nullptr);

        std::unique_ptr<QWidget> loaded(formregistry::Create(QStringLiteral("frmtj_Spkc")));
        loaded->setProperty("marker", 3);
        ExecToolByName(QStringLiteral("tolQtgnKcKccx"));
        QCOMPARE(seen.last(), loaded.get());
        QCOMPARE(made().value(QStringLiteral("frmtj_Spkc")), 1);
        QCOMPARE(loaded->property("marker").toInt(), 3);
    }

    // A pop-up of the typed contract is prepared through Init before it shows.
    void modalPopupIsInitialised()
    {
        testsupport::SqliteOnly("window handling only");
        Fixture fx(DbEngine::SQLite);
        formregistry::Replace(QStringLiteral("frmxt_Pwd_Edit"), [] { return static_cast<QWidget*>(new FakePopup); });
        FakePopup::inits = 0;
        ModalScript script;
        script.Add([](QDialog& d) {
            FakePopup::initsWhenShown = FakePopup::inits;
            d.reject();
        });
        ExecToolByName(QStringLiteral("tolPwd"));
        QCOMPARE(script.seen, QStringList{QStringLiteral("frmxt_Pwd_Edit")});
        QCOMPARE(FakePopup::initsWhenShown, 1);
    }

    // A form registered for a modal row that is no dialog is refused plainly.
    void modalRowNeedsADialog()
    {
        testsupport::SqliteOnly("window handling only");
        Fixture fx(DbEngine::SQLite);
        registerFake(QStringLiteral("frmtj_Spkc"), false);
        registerFake(QStringLiteral("frmsys_Login_Idle"), false);
        ModalScript script;
        for (const QString& tool : {QStringLiteral("tolQtgnKcKccx"), QStringLiteral("tolExitIdle")}) {
            MsgBoxResponder::Clear();
            fx.frame->IdleTimer1()->SetEnabled(true);
            ExecToolByName(tool);
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QVERIFY(MsgBoxResponder::Last().text.startsWith(QStringLiteral("窗口“")));
            QVERIFY(fx.frame->IdleTimer1()->Enabled());
        }
        QVERIFY(script.seen.isEmpty());
        QVERIFY(ownWindows(QStringLiteral("frmtj_Spkc")).isEmpty());
    }

    // The real idle setting, cancelled: the lock is paused while it is open and then
    // follows the setting, whatever state the timer had before.
    void cancelledIdleSetting_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("timerBefore");
        QTest::newRow("armed, timer was off") << true << false;
        QTest::newRow("not armed, timer was on") << false << true;
        QTest::newRow("armed, timer was on") << true << true;
    }
    void cancelledIdleSetting()
    {
        QFETCH(bool, setting);
        QFETCH(bool, timerBefore);
        testsupport::SqliteOnly("the idle setting writes only the configuration store");
        Fixture fx(DbEngine::SQLite);
        formregistry::Unregister(QStringLiteral("frmxt_IdleSetting"));
        QVERIFY(formregistry::Replace(QStringLiteral("frmxt_IdleSetting"), [] { return static_cast<QWidget*>(new frmxt_IdleSetting); }));
        pblnIdleTimerEnabled = setting;
        fx.frame->IdleTimer1()->SetEnabled(timerBefore);
        ModalScript script;
        bool offInside = false;
        script.Add([&](QDialog& d) {
            offInside = !fx.frame->IdleTimer1()->Enabled();
            d.findChild<QCheckBox*>(QStringLiteral("chkIdleTimerEnabled"))->setChecked(!setting);
            Click(d, "btnExit");
        });
        ExecToolByName(QStringLiteral("tolExitIdleSetting"));
        QCOMPARE(script.seen, QStringList{QStringLiteral("frmxt_IdleSetting")});
        QVERIFY(offInside);
        QCOMPARE(pblnIdleTimerEnabled, setting);
        QCOMPARE(fx.frame->IdleTimer1()->Enabled(), setting);
    }

    // Exit: the frame's close question; No leaves everything open and the idle lock
    // as its setting says, Yes ends the program.
    void exitEnd_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::newRow("lock armed") << true;
        QTest::newRow("lock off") << false;
    }
    void exitEnd()
    {
        QFETCH(bool, setting);
        testsupport::SqliteOnly("the close question of single-user mode");
        Fixture fx(DbEngine::SQLite);
        ExecToolByName(QStringLiteral("tolCgddView"));
        pblnIdleTimerEnabled = setting;
        fx.frame->IdleTimer1()->SetEnabled(true);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbNo);
        ExecToolByName(QStringLiteral("tolExitEnd"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));  // asked from the event loop
        QCoreApplication::processEvents();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QVERIFY(fx.frame->isVisible());
        QCOMPARE(mdiNames(*fx.frame), QStringList{QStringLiteral("frmyw_Cgdd_View")});
        QCOMPARE(fx.frame->IdleTimer1()->Enabled(), setting);

        MsgBoxResponder::PushAnswer(vb::vbYes);
        ExecToolByName(QStringLiteral("TOLEXITEND"));
        QCoreApplication::processEvents();
        QVERIFY(!fx.frame->isVisible());
        QVERIFY(!pcnnMainMdb);  // the program has ended: connections released
    }

    // The backup of the local database through the scripted file dialog, after its right.
    void databaseBackup()
    {
        testsupport::SqliteOnly("the backup copies the local database file");
        Fixture fx(DbEngine::SQLite);
        const QString target = fx.pf.Path() + QStringLiteral("Backup/copy.QMB11");
        QDir().mkpath(fx.pf.Path() + QStringLiteral("Backup"));
        CommonDialog::Activate();
        CommonDialog::PushAnswer(target);
        pdblCurrentCzyId = kNobody;
        ExecToolByName(QStringLiteral("tolDatabaseBackup"));
        QCOMPARE(MsgBoxResponder::Last().text, kNoRight);
        QVERIFY(!QFileInfo::exists(target));

        pdblCurrentCzyId = 1;
        MsgBoxResponder::Clear();
        ExecToolByName(QStringLiteral("tolDatabaseBackup"));
        CommonDialog::Deactivate();
        QVERIFY(QFileInfo(target).isFile());
        QVERIFY(MsgBoxResponder::Last().text.startsWith(QStringLiteral("备份操作成功")));
    }
};

TVRN_TEST_MAIN(TestDispatch)
#include "tst_dispatch.moc"
