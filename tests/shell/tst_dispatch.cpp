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
#include "shell/commandbands.h"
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

// The tools of the bands of both desktops, by lower-case name; each band with the
// tool that opens it.
struct BandEntry {
    CommandToolDef tool;
    QString opener;  // the caption of the tool that opens its band; empty for bndMenu's own
};
QList<BandEntry> bandTools()
{
    QHash<QString, QString> openerOf;  // band name (lower case) to its opener's caption
    for (const bool pictures : {false, true})
        for (const CommandBandDef& b : CommandBands(pictures))
            for (const CommandToolDef& t : b.tools)
                if (!t.subBand.isEmpty()) openerOf.insert(t.subBand.toLower(), t.caption);
    QList<BandEntry> out;
    for (const bool pictures : {false, true})
        for (const CommandBandDef& b : CommandBands(pictures))
            for (const CommandToolDef& t : b.tools)
                if (!t.IsSeparator()) out.push_back({t, openerOf.value(b.name.toLower())});
    return out;
}

// The function tree's caption of a right, blanks left out; empty for none.
QString rightCaption(const QString& right)
{
    for (const FunctionNode& n : FunctionTreeNodes())
        if (n.isFunction && right.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(n.caption).remove(u' ');
    return {};
}

// The captions a right of the tool may have: the tool's own ("清理旧帐"), or with the
// caption of the tool that opens its band before it ("供应商" "资料管理") or after it
// ("浏览" "采购订单").
QStringList captionsOfItsRight(const BandEntry& t)
{
    const QString c = QString(t.tool.caption).remove(u' '), o = QString(t.opener).remove(u' ');
    return o.isEmpty() ? QStringList{c} : QStringList{c, o + c, c + o};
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

    // Every tool of the bands that opens no band of its own has a row, and a tool
    // that opens a band has none: a click on it opens the band.
    void everyActionOfTheBandsHasARow()
    {
        for (const BandEntry& t : bandTools()) {
            const ToolRow* row = FindToolRow(t.tool.name);
            if (t.tool.subBand.isEmpty())
                QVERIFY2(row, qPrintable(t.tool.name + QStringLiteral(" (") + t.tool.caption + QStringLiteral(") has no row")));
            else
                QVERIFY2(!row, qPrintable(t.tool.name + QStringLiteral(" opens a band and has a row")));
        }
    }

    // Each row's right is the one the function tree captions as its tool, and a row
    // without a right has a tool no right is captioned as; aliases share one row.  An
    // opener asks for the kind's New right itself.
    void everyRowGuardedByItsToolsRight()
    {
        QHash<QString, QList<BandEntry>> byName;
        for (const BandEntry& t : bandTools()) byName[t.tool.name.toLower()] << t;
        QStringList allRights;
        for (const FunctionNode& n : FunctionTreeNodes())
            if (n.isFunction) allRights << QString::fromLatin1(n.name);
        for (const ToolRow& r : ToolRows()) {
            const QString what = r.names.join(u'/') + QStringLiteral(" at ") + registryfaults::Place(r.where);
            QStringList captions;
            for (const QString& n : r.names) {
                QCOMPARE(FindToolRow(n), &r);
                for (const BandEntry& t : byName.value(n.toLower())) captions << captionsOfItsRight(t);
            }
            QVERIFY2(!captions.isEmpty(), qPrintable(what));
            if (r.kind == ToolKind::Opener) {
                QVERIFY2(r.right.isEmpty(), qPrintable(what));
                continue;
            }
            if (r.right.isEmpty()) {
                for (const QString& right : allRights)
                    QVERIFY2(!captions.contains(rightCaption(right)),
                             qPrintable(what + QStringLiteral(" asks no right, and ") + right + QStringLiteral(" is captioned as its tool")));
                continue;
            }
            // The ordinary stock-take has no list of its own: its View tool shows the
            // summaries' list, under their right.
            if (r.names == QStringList{QStringLiteral("tolPtpddView")}) {
                QCOMPARE(r.right, QStringLiteral("Pdhzd_View"));
                continue;
            }
            QVERIFY2(captions.contains(rightCaption(r.right)),
                     qPrintable(what + QStringLiteral(": its right ") + r.right + QStringLiteral(" is captioned \"") + rightCaption(r.right) +
                                QStringLiteral("\", its tool ") + captions.join(QStringLiteral(" or "))));
        }
    }

    // The three management windows of pages show the first-use hint of their master
    // (its band's opener names it, "商品"), and no other row shows one.
    void hintsOfTheManagementWindows()
    {
        QHash<QString, QString> openerOf;
        for (const BandEntry& t : bandTools()) openerOf.insert(t.tool.name.toLower(), t.opener);
        int hinted = 0;
        for (const ToolRow& r : ToolRows()) {
            const bool pages = r.target.endsWith(QStringLiteral("_Syb"));
            QVERIFY2(pages == (r.guide != ToolGuide::None), qPrintable(r.names.join(u'/')));
            if (!pages) continue;
            ++hinted;
            const QString master = openerOf.value(r.names[0].toLower());
            QVERIFY2(!master.isEmpty() && guideTitle(r.guide).startsWith(master + QStringLiteral("管理")),
                     qPrintable(r.names[0] + u' ' + guideTitle(r.guide)));
        }
        QVERIFY(hinted > 0);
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
        QTest::newRow("form left") << "form left"
                                   << "its form \"frmxt_Szqc_View\" is the row's tolSzqcView at src/shell/dispatch.cpp:";
        QTest::newRow("shared form unmarked") << "shared"
                                              << "its form \"frmyw_Pdhzd_View\" is the row's tolPdhzdView at src/shell/dispatch.cpp too";
    }
    void copiedRowIsTold()
    {
        QFETCH(QString, field);
        QFETCH(QString, told);
        QCOMPARE(ToolRowFaults(ToolRows()), QStringList());
        std::vector<ToolRow> rows = ToolRows();
        // A row below its source whose form was left from it (the next row written, its
        // tools its own); the ordinary stock-take's list without its mark.
        const bool inPlace = field == QLatin1String("form left") || field == QLatin1String("shared");
        const QString source = field == QLatin1String("name")   ? QStringLiteral("tolPrinterExportVsReport")
                               : field == QLatin1String("shared") ? QStringLiteral("tolPtpddView")
                               : inPlace                          ? QStringLiteral("tolSzqcCw")
                                                                  : QStringLiteral("tolSzqcView");
        const auto from = std::find_if(rows.begin(), rows.end(), [&](const ToolRow& r) { return r.names.contains(source); });
        QVERIFY(from != rows.end());
        ToolRow slip = *from;
        slip.where = {"/tree/src/shell/dispatch.cpp", 4242};
        if (field == QLatin1String("right")) slip.right = QStringLiteral("Szqc_Vew");
        else if (field == QLatin1String("form")) slip.target = QStringLiteral("frmxt_Szqc_Vew");
        else if (field == QLatin1String("tool")) slip.names = {QStringLiteral("tolSzqcVew")};
        else if (field == QLatin1String("form left")) slip.target = FindToolRow(QStringLiteral("tolSzqcView"))->target;
        else if (field == QLatin1String("shared")) slip.sharesForm = false;
        if (inPlace) *from = slip;
        else rows.push_back(slip);
        const QStringList faults = ToolRowFaults(rows);
        QVERIFY2(faults.size() >= 1, qPrintable(faults.join(u'\n')));
        for (const QString& f : faults) {
            QVERIFY2(f.contains(QStringLiteral(" at src/shell/dispatch.cpp:4242: ")), qPrintable(f));
            QVERIFY2(f.endsWith(QStringLiteral("(dispatchBuildRows, src/shell/dispatch.cpp).")), qPrintable(f));
        }
        QVERIFY2(faults.filter(told).size() == 1, qPrintable(told + QStringLiteral("\nnot in\n") + faults.join(u'\n')));
    }

    // A written row gets its right from its tool's caption and its window from its
    // form's class; a row copied with a mark left from its neighbour is told with the
    // row's line and the mend, and the program's rows derive without a fault.
    void derivedFieldsSlipTold_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("opening");
        QTest::addColumn<QString>("told");
        QTest::newRow("a guarded tool marked open") << "tolSzqcCw" << "frmxt_Szqc_Cw" << true << int(ToolOpening::AsItsClass)
                                                   << "it is marked ToolGuard::Open, and the function tree's right \"Szqc_Cw\" is captioned";
        QTest::newRow("an open tool left guarded") << "tolPwd" << "frmxt_Pwd_Edit" << false << int(ToolOpening::AsItsClass)
                                                  << "no right of the function tree (src/data/functiontree.cpp) is captioned \"更改我的密码\"";
        QTest::newRow("a window opened modally") << "tolPdKchc" << "frmtj_Spkchc" << false << int(ToolOpening::ModalUnload)
                                                << "it opens its form \"frmtj_Spkchc\" modally, and the form's class frmtj_Spkchc is no dialog";
    }
    void derivedFieldsSlipTold()
    {
        QFETCH(QString, tool);
        QFETCH(QString, form);
        QFETCH(bool, open);
        QFETCH(int, opening);
        QFETCH(QString, told);
        QCOMPARE(ToolRowDerivationFaults(), QStringList());
        ToolEntry e;
        e.names = {tool};
        e.form = form;
        e.guard = open ? ToolGuard::Open : ToolGuard::Right;
        e.opening = ToolOpening(opening);
        e.where = {"/tree/src/shell/dispatch.cpp", 4242};
        QStringList faults;
        const ToolRow row = DeriveToolRow(e, faults);
        faults << ToolRowFaults({row});
        QVERIFY2(faults.size() == 1, qPrintable(faults.join(u'\n')));
        QVERIFY2(faults[0].startsWith(QStringLiteral("the tool row ") + tool + QStringLiteral(" at src/shell/dispatch.cpp:4242: ")), qPrintable(faults[0]));
        QVERIFY2(faults[0].contains(told), qPrintable(faults[0]));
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
