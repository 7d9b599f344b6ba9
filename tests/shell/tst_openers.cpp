// The New-document openers: the kind's own right "<Kind>_New" before anything opens,
// the two-line refusal, one New window per kind brought up unchanged, the message for
// a window not in the program yet, and the ordinary stock-take's window that only
// operator 1 reaches and that its exit button closes.
#include "../start/startfixture.h"
#include "dbfixture.h"
#include "testsupport.h"
#include "data/dal.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "rules/permissions.h"
#include "shell/frmxt_MDI.h"
#include "shell/frmyw_Ptpdd_New.h"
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

// Stand-in New windows under the real names, except the ordinary stock-take's, which is real.
void registerFakeNewWindows()
{
    openersMade().clear();
    for (const QString& kind : NewDocumentKinds()) {
        const QString form = NewDocumentForm(kind);
        if (kind == QStringLiteral("Ptpdd")) {
            formregistry::Register(form, [form] {
                ++openersMade()[form];
                return static_cast<QWidget*>(new frmyw_Ptpdd_New);
            });
            continue;
        }
        formregistry::Register(form, [form] {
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

void (*const kWrappers[])() = {OpenCgddNew,    OpenCgjhdNew,   OpenCgthdNew,   OpenXsbjdNew,   OpenXsddNew,  OpenPfxsdNew,
                               OpenPfthdNew,   OpenLsxsdNew,   OpenLsthdNew,   OpenTjdNew,     OpenSpzzdNew, OpenSpcldNew,
                               OpenDkdNew,     OpenQtjcdNew,   OpenQtccdNew,   OpenFqpddNew,   OpenPdhzdNew, OpenPtpddNew,
                               OpenCgjhjsdNew, OpenCgthjsdNew, OpenPfxsjsdNew, OpenPfthjsdNew, OpenQtszdNew};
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

    // The 23 kinds with their windows and rights; every right but the ordinary
    // stock-take's is one the role editor can grant.
    void kinds()
    {
        QCOMPARE(NewDocumentKinds().size(), qsizetype(std::size(kWrappers)));
        QStringList rights;
        for (const FunctionNode& n : FunctionTreeNodes())
            if (n.isFunction) rights << QString::fromLatin1(n.name);
        for (const QString& k : NewDocumentKinds()) {
            QCOMPARE(NewDocumentForm(k.toLower()), QStringLiteral("frmyw_") + k + QStringLiteral("_New"));
            QCOMPARE(NewDocumentRight(k.toUpper()), k + QStringLiteral("_New"));
            QCOMPARE(rights.contains(NewDocumentRight(k)), k != QStringLiteral("Ptpdd"));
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
        pdblCurrentCzyId = kClerk;
        const QStringList kinds = NewDocumentKinds();
        for (int i = 0; i < kinds.size(); ++i) {
            const QString kind = kinds[i];
            const QString form = NewDocumentForm(kind);
            const auto open = kWrappers[i];
            MsgBoxResponder::Clear();
            open();
            QVERIFY2(MsgBoxResponder::Records().size() == 1, qPrintable(kind));
            QCOMPARE(MsgBoxResponder::Last().text, kRefusal);
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
            QCOMPARE(MsgBoxResponder::Last().buttons, int(vb::vbOKOnly));
            QVERIFY2(openersMade().value(form) == 0, qPrintable(kind));
            QVERIFY(openNames(*fx.frame).isEmpty());

            const long id = functionId(NewDocumentRight(kind));
            if (kind == QStringLiteral("Ptpdd")) {
                QCOMPARE(id, 0L);  // nobody but operator 1 can be given it
                continue;
            }
            QVERIFY2(id != 0, qPrintable(kind));
            testsupport::Saved([&] { QVERIFY(SetJsqx(kRole, id, true)); });
            MsgBoxResponder::Clear();
            open();
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(kind));
            QCOMPARE(openNames(*fx.frame), QStringList{form});
            // Only this kind's window: the next kind still refuses.
            if (i + 1 < kinds.size()) {
                kWrappers[i + 1]();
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
            expected << NewDocumentForm(kind);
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
        pdblCurrentCzyId = kClerk;
        OpenXsddNew();
        QCOMPARE(MsgBoxResponder::Last().text, kRefusal);
        QVERIFY(openNames(*fx.frame).isEmpty());
    }

    // The ordinary stock-take: maximised in the frame without a close box, titled,
    // inert but for its exit button, which closes it.
    void ordinaryStockTakeWindow()
    {
        testsupport::SqliteOnly("the window reads nothing from the database");
        OpenersFixture fx(DbEngine::SQLite);
        OpenPtpddNew();
        QMdiSubWindow* sub = fx.frame->MdiArea()->currentSubWindow();
        QVERIFY(sub);
        auto* form = qobject_cast<frmyw_Ptpdd_New*>(sub->widget());
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("新增《普通盘点单》"));
        QVERIFY(sub->isMaximized());
        QVERIFY(!(sub->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("lblCzy"))->text(), QStringLiteral("系统管理员"));
        QVERIFY(form->findChild<QDateTimeEdit*>(QStringLiteral("dtpDate")));
        QVERIFY(form->findChild<QWidget*>(QStringLiteral("grdMx")));
        const std::pair<const char*, const char*> buttons[] = {{"btnDel", "删除(&D)"},   {"btnSpViewer", "查找(&F)"}, {"btnSpList", "货物明细列表(&L)"}, {"btnSave", "保存(&S)"},
                                                               {"btnNext", "下一单(&N)"}, {"btnPrint", "打印(&P)"},  {"btnPreview", "预览(&V)"},
                                                               {"btnExit", "退出(&U)"}};
        for (const auto& [name, caption] : buttons) {
            auto* b = form->findChild<QAbstractButton*>(QString::fromLatin1(name));
            QVERIFY2(b, name);
            QCOMPARE(b->text(), QString::fromUtf8(caption));
        }
        for (const char* name : {"txtJls", "txtZmjeh", "txtPdjeh", "txtYkjeh", "txtZmslh", "txtPdslh", "txtYkslh", "txtNum", "txtBz", "cboCk", "cboYwy", "btnEditBz"})
            QVERIFY2(form->findChild<QWidget*>(QString::fromLatin1(name)), name);

        // Render it, as the operator sees it in the frame.
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
        QDir().mkpath(dir);
        QImage img = fx.frame->grab().toImage();
        QVERIFY(img.save(dir + QStringLiteral("frmyw_Ptpdd_New.png")));

        // Every other button does nothing.
        for (const char* name : {"btnDel", "btnSpViewer", "btnSpList", "btnSave", "btnNext", "btnPrint", "btnPreview", "btnEditBz"})
            Click(*form, name);
        QVERIFY(MsgBoxResponder::Records().empty());
        QCOMPARE(openNames(*fx.frame), QStringList{QStringLiteral("frmyw_Ptpdd_New")});

        QPointer<QWidget> alive(form);
        Click(*form, "btnExit");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alive.isNull());
        QVERIFY(openNames(*fx.frame).isEmpty());
        // Opened again, it is a new window.
        OpenPtpddNew();
        QCOMPARE(openersMade().value(QStringLiteral("frmyw_Ptpdd_New")), 2);
    }
};

TVRN_TEST_MAIN(TestOpeners)
#include "tst_openers.moc"
