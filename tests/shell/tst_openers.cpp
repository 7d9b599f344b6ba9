// The New-document openers: the kind's own right "<Kind>_New" before anything opens,
// the two-line refusal, one New window per kind brought up unchanged, the message for
// a window not in the program yet, and the ordinary stock-take's window that only
// operator 1 reaches and that its exit button closes.
#include "../start/startfixture.h"
#include "loggedin.h"
#include "dbfixture.h"
#include "testsupport.h"
#include "data/dal.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "rules/permissions.h"
#include "shell/frmxt_MDI.h"
#include "shell/openers.h"
#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using namespace startfx;

namespace {
const QString kRefusal = QStringLiteral("由于以下原因，不能新增\r\n    你没有使用该功能的权限；");
constexpr double kClerk = 100000005;  // plays role 100000002 below, which starts with no right
constexpr long kRole = 100000002;

QHash<QString, int>& openersMade()
{
    static QHash<QString, int> m;
    return m;
}

// Stand-in New windows under the real names (the ordinary stock-take's is the
// summary's).
void registerFakeNewWindows()
{
    openersMade().clear();
    for (const QString& kind : NewDocumentKinds()) {
        const QString form = NewDocumentForm(kind);
        formregistry::Replace(form, [form] {
            ++openersMade()[form];
            return new QWidget;
        });
    }
}

QStringList openNames(frmxt_MDI& f)
{
    QStringList out;
    for (QMdiSubWindow* s : f.MdiArea()->subWindowList())
        if (s->widget()) out << s->widget()->objectName();
    return out;
}

void closeAll(frmxt_MDI& f)
{
    f.MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

long functionId(const QString& right)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select FunctionId from TFunction where FunctionName='") + right + QStringLiteral("'"));
    if (!rs || rs->RecordCount() == 0) return 0;
    rs->MoveFirst();
    return long(rs->Fields(0).Lng());
}

struct OpenersFixture {
    testsupport::ProgramFolder pf;
    std::unique_ptr<frmxt_MDI> frame;
    explicit OpenersFixture(DbEngine e)
    {
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(e);
        if (!RefreshTFunction()) QTest::qFail("rights tree not written", __FILE__, __LINE__);
        // The clerk and his role, which his member row is held to.
        testsupport::Exec(QStringLiteral("insert into TJs (JsId, JsNum, JsName) values (?, '02', '开单员')"), {qlonglong(kRole)});
        testsupport::Exec(QStringLiteral("insert into TCzy (CzyId, CzyNum, CzyName) values (?, '005', '开单员甲')"), {kClerk});
        ForgetCachedRights();
        pstrCurrentCzyName = QStringLiteral("系统管理员");
        pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        frame = std::make_unique<frmxt_MDI>();
        frame->resize(1024, 700);
        frame->show();
        MsgBoxResponder::Clear();
    }
    ~OpenersFixture()
    {
        if (frame) closeAll(*frame);
        pdblCurrentCzyId = 1;
    }
};

// Each kind's routine, by the kind its name says, as the header lists them.
struct Wrapper {
    const char* kind;
    void (*open)();
};
#define TST_OPENERS_WRAPPER(Kind) {#Kind, Open##Kind##New},
const Wrapper kWrappers[] = {TVRN_NEW_DOCUMENT_OPENERS(TST_OPENERS_WRAPPER)};
#undef TST_OPENERS_WRAPPER
void (*wrapperOf(const QString& kind))()
{
    for (const Wrapper& w : kWrappers)
        if (kind == QLatin1String(w.kind)) return w.open;
    return nullptr;
}
} // namespace

class TestOpeners : public QObject {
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
        registerFakeNewWindows();
    }

    // The kinds with their windows and rights, each one the role editor can grant, each
    // with its routine in the kinds' order; the ordinary stock-take opens the summary's
    // window under the summary's right.
    void kinds()
    {
        QStringList routines;
        for (const Wrapper& w : kWrappers) routines << QString::fromLatin1(w.kind);
        QCOMPARE(routines, NewDocumentKinds());
        QStringList rights;
        for (const FunctionNode& n : FunctionTreeNodes())
            if (n.isFunction) rights << QString::fromLatin1(n.name);
        for (const QString& k : NewDocumentKinds()) {
            const QString own = k == QStringLiteral("Ptpdd") ? QStringLiteral("Pdhzd") : k;
            QCOMPARE(NewDocumentForm(k.toLower()), QStringLiteral("frmyw_") + own + QStringLiteral("_New"));
            QCOMPARE(NewDocumentRight(k.toUpper()), own + QStringLiteral("_New"));
            QVERIFY(rights.contains(NewDocumentRight(k)));
        }
        QCOMPARE(ViewDocumentForm(QStringLiteral("Ptpdd")), QStringLiteral("frmyw_Pdhzd_View"));
        QCOMPARE(ViewDocumentRight(QStringLiteral("Ptpdd")), QStringLiteral("Pdhzd_View"));
        QVERIFY(!IsNewDocumentKind(QStringLiteral("Sp")));
        QVERIFY(NewDocumentForm(QStringLiteral(" Pfxsd")).isEmpty());
    }

    // Each opener against its own right: refused without it (the two-line box, no
    // window made), opened with it, and no other kind's right lets it through.
    void ownRight_data() { testsupport::AddEngineRows(); }
    void ownRight()
    {
        OpenersFixture fx(testsupport::CurrentEngine());
        testsupport::Saved([&] { QVERIFY(AddJsCzy(kRole, long(kClerk))); });
        testsupport::LogInAs(kClerk);
        const QStringList kinds = NewDocumentKinds();
        for (int i = 0; i < kinds.size(); ++i) {
            const QString kind = kinds[i];
            const QString form = NewDocumentForm(kind);
            const auto open = wrapperOf(kind);
            QVERIFY2(open, qPrintable(kind + QStringLiteral(": no wrapper")));
            const int madeBefore = openersMade().value(form);  // a window of the same form made for an earlier kind
            MsgBoxResponder::Clear();
            open();
            QVERIFY2(MsgBoxResponder::Records().size() == 1, qPrintable(kind));
            QCOMPARE(MsgBoxResponder::Last().text, kRefusal);
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
            QCOMPARE(MsgBoxResponder::Last().buttons, int(vb::vbOKOnly));
            QVERIFY2(openersMade().value(form) == madeBefore, qPrintable(kind));
            QVERIFY(openNames(*fx.frame).isEmpty());

            const long id = functionId(NewDocumentRight(kind));
            QVERIFY2(id != 0, qPrintable(kind));
            testsupport::Saved([&] { QVERIFY(SetJsqx(kRole, id, true)); });
            MsgBoxResponder::Clear();
            open();
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(kind));
            QCOMPARE(openNames(*fx.frame), QStringList{form});
            // Only this kind's window: the next kind still refuses (the ordinary
            // stock-take shares the summary's right).
            if (i + 1 < kinds.size() && NewDocumentRight(kinds[i + 1]) != NewDocumentRight(kind)) {
                QVERIFY(wrapperOf(kinds[i + 1]));
                wrapperOf(kinds[i + 1])();
                QCOMPARE(MsgBoxResponder::Last().text, kRefusal);
                QCOMPARE(openNames(*fx.frame), QStringList{form});
            }
            testsupport::Saved([&] { QVERIFY(SetJsqx(kRole, id, false)); });
            closeAll(*fx.frame);
        }
    }

    // Operator 1 opens every kind, the ordinary stock-take too; a second click shows
    // the same window, which the opener leaves as it was.
    void operatorOneOpensEveryKind_data() { testsupport::AddEngineRows(); }
    void operatorOneOpensEveryKind()
    {
        OpenersFixture fx(testsupport::CurrentEngine());
        QStringList expected;
        for (const QString& kind : NewDocumentKinds()) {
            OpenNewDocument(kind);
            if (!expected.contains(NewDocumentForm(kind))) expected << NewDocumentForm(kind);
            QCOMPARE(fx.frame->MdiArea()->currentSubWindow()->widget()->objectName(), NewDocumentForm(kind));
        }
        QCOMPARE(openNames(*fx.frame), expected);
        QVERIFY(MsgBoxResponder::Records().empty());

        QWidget* pfxsd = formregistry::FindLoaded(QStringLiteral("frmyw_Pfxsd_New"));
        QVERIFY(pfxsd);
        pfxsd->setProperty("typed", QStringLiteral("未保存的单据"));
        OpenPfxsdNew();
        QCOMPARE(fx.frame->MdiArea()->currentSubWindow()->widget(), pfxsd);
        QCOMPARE(pfxsd->property("typed").toString(), QStringLiteral("未保存的单据"));
        QCOMPARE(openersMade().value(QStringLiteral("frmyw_Pfxsd_New")), 1);
        QCOMPARE(openNames(*fx.frame).size(), expected.size());
    }

    // A New window not in the program yet: the one message, after the right check.
    void unbuiltWindow()
    {
        testsupport::SqliteOnly("the rights checks run on both engines above");
        OpenersFixture fx(DbEngine::SQLite);
        formregistry::Unregister(QStringLiteral("frmyw_Xsdd_New"));
        OpenXsddNew();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("该功能尚未提供，暂时不能使用。"));
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbInformation));
        testsupport::LogInAs(kClerk);
        OpenXsddNew();
        QCOMPARE(MsgBoxResponder::Last().text, kRefusal);
        QVERIFY(openNames(*fx.frame).isEmpty());
    }

    // The ordinary stock-take: the summary's wizard, the one window of both tools.
    void ordinaryStockTakeWindow()
    {
        testsupport::SqliteOnly("the rights checks run on both engines above");
        OpenersFixture fx(DbEngine::SQLite);
        OpenPtpddNew();
        OpenPdhzdNew();
        QCOMPARE(openNames(*fx.frame), QStringList{QStringLiteral("frmyw_Pdhzd_New")});
        QCOMPARE(openersMade().value(QStringLiteral("frmyw_Pdhzd_New")), 1);
        QVERIFY(MsgBoxResponder::Records().empty());
    }
};

TVRN_TEST_MAIN(TestOpeners)
#include "tst_openers.moc"
