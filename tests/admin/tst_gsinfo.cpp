// The company-data window: boxes filled from the globals, the seventeen keys and
// globals written in their order, the company line of the icon desktop (never of the
// picture desktop), the save message, and 退出 changing nothing.
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "admin/frmxt_GsInfo.h"
#include "admin/settingsui.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {
// Index i names the same datum here, in kBoxesInKeyOrder and in globalsInKeyOrder(), and the tests
// pair the three by index alone: index 3 is GsFax, txtFax and pstrFax; index 16 is WeiZhu,
// txtWeiZhu and pstrRptWz. A field added to one list must go into the others at the same position.
// The order is itself tested, as save() compares it with the order of the stored rows.
const QStringList kKeysInOrder{"GsName", "GsQc",  "GsTel",     "GsFax",  "GsMobile",  "GsAdr", "GsYb",  "GsLxr", "GsEmail",
                               "GsWeb",  "GsQQ",  "GsMsn",     "GsAlibaba", "GsBank", "GsBankNum", "GsSh", "WeiZhu"};
const QStringList kBoxesInKeyOrder{"txtName", "txtQc",  "txtTel", "txtFax",     "txtMobile", "txtAdr",     "txtYb", "txtLxr", "txtEmail",
                                   "txtWeb",  "txtQQ",  "txtMsn", "txtAlibaba", "txtBank",   "txtBankNum", "txtSh", "txtWeiZhu"};
// Hands out addresses, so that a test can both seed the globals and read them back after a save.
// They keep their values from one test function to the next.
std::vector<QString*> globalsInKeyOrder()
{
    return {&pstrGsName, &pstrGsQc, &pstrGsTel, &pstrFax,     &pstrMobile, &pstrAdr,     &pstrYb, &pstrLxr,  &pstrEmail,
            &pstrWeb,    &pstrQQ,   &pstrMsn,   &pstrAlibaba, &pstrBank,   &pstrBankNum, &pstrSh, &pstrRptWz};
}

// A stand-in for the icon desktop that implements the company line.
class DesktopWithLine : public QWidget, public CompanyLineHolder {
public:
    // A starting value that no save produces. It tells "never called" apart from "called with an
    // empty name", which would leave 公司名称: here.
    QString line = "untouched";
    void SetCompanyLine(const QString& text) override { line = text; }
};
// One that only carries the control the frame writes.
class DesktopWithControl : public QWidget {
public:
    // The parent owns the edit. As this class is no CompanyLineHolder, the line can only arrive
    // through the control with this object name.
    DesktopWithControl() { (new QLineEdit(this))->setObjectName("txtGsName"); }
};

// Null when the window has no TextBox of that name; loadsFromTheGlobals and windowOrder check for
// that before they use the result.
TextBox* boxOf(QWidget& w, const QString& name) { return w.findChild<TextBox*>(name); }

// The keys of tblPara in the order they were first written.
QStringList storedKeyOrder()
{
    QStringList out;
    // SQLite gives a new row a rowid above the existing ones and an update keeps it, so this order
    // is the order of first insertion.
    auto rs = GetRecordSetFromCfgDB("select ParaName from tblPara order by rowid");
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        if (kKeysInOrder.contains(rs->Fields(0).Str())) out << rs->Fields(0).Str();
    return out;
}
} // namespace

class TestGsInfo : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test runs init() before each test function, which undoes the replacement made in
        // lineOnTheControlOrNowhere. Registering creates no desktop: a test that needs one calls
        // Create and holds the result.
        formregistry::Replace("frmxt_Main", [] { return static_cast<QWidget*>(new DesktopWithLine); });
    }

    void loadsFromTheGlobals()
    {
        testsupport::ProgramFolder pf;
        auto g = globalsInKeyOrder();
        // Each global gets its own text, 值0 to 值16, so two boxes filled from each other's globals
        // would fail. The window is built afterwards, and with neither Init() nor show() called
        // the constructor has to do the filling.
        for (size_t i = 0; i < g.size(); ++i) *g[i] = QString("值%1").arg(i);
        frmxt_GsInfo f;
        for (int i = 0; i < kBoxesInKeyOrder.size(); ++i) {
            TextBox* t = boxOf(f, kBoxesInKeyOrder[i]);
            QVERIFY2(t, qPrintable(kBoxesInKeyOrder[i]));
            QCOMPARE(t->Text(), QString("值%1").arg(i));
            QCOMPARE(t->MaxLength(), 200);
        }
        QCOMPARE(f.windowTitle(), QString("修改公司资料"));
    }

    // The window's rows top to bottom, each label the buddy of its box; 联系人 and 邮编
    // stand to the right of 电话 and 地址, on their row.
    void windowOrder()
    {
        testsupport::ProgramFolder pf;
        struct Row {
            const char* label;
            const char* box;
            bool rightOfPrevious;
        };
        // This is the order on screen, not the order of writing: 联系人 is the fourth row here, while
        // its key GsLxr is the eighth in kKeysInOrder.
        const Row rows[] = {
            {"公司简称(&2)", "txtName", false}, {"全称(&4)", "txtQc", false},       {"电话(&6)", "txtTel", false},
            {"联系人(&7)", "txtLxr", true},     {"手机(&8)", "txtMobile", false},   {"传真(&9)", "txtFax", false},
            {"地址(&A)", "txtAdr", false},      {"邮编(&B)", "txtYb", true},        {"电子邮箱(&C)", "txtEmail", false},
            {"网址(&D)", "txtWeb", false},      {"QQ(&E)", "txtQQ", false},         {"MSN(&F)", "txtMsn", false},
            {"阿里巴巴(&G)", "txtAlibaba", false}, {"开户银行(&H)", "txtBank", false}, {"银行帐号(&I)", "txtBankNum", false},
            {"纳税号(&J)", "txtSh", false},     {"报表尾注(&K)", "txtWeiZhu", false},
        };
        frmxt_GsInfo f;
        // The positions compared below exist only once the layout has run, which showing the
        // window brings about.
        f.show();
        // Makes a box that is in the window but not in the table fail, which the loop alone would
        // not notice.
        QCOMPARE(f.findChildren<TextBox*>().size(), int(std::size(rows)));
        const QWidget* previous = nullptr;
        for (const Row& r : rows) {
            const QWidget* box = boxOf(f, r.box);
            QVERIFY2(box, r.box);
            const QLabel* label = nullptr;
            for (const QLabel* l : f.findChildren<QLabel*>())
                if (l->buddy() == box) label = l;
            QVERIFY2(label, r.box);
            QCOMPARE(label->text(), QString::fromUtf8(r.label));
            if (previous) {
                if (r.rightOfPrevious) {
                    // Positions are relative to the parent, so these comparisons need labels and
                    // boxes under one parent. QRect::right() is the last column inside the box, so
                    // the label has to start outside it.
                    QVERIFY2(box->y() == previous->y() && label->x() > previous->geometry().right(), r.box);
                } else {
                    QVERIFY2(box->y() > previous->geometry().bottom(), r.box);
                    // The label must start left of the previous box as well, which shows that a
                    // new row begins: after 联系人 at the right, 手机 has to return to the left edge.
                    QVERIFY2(label->x() < previous->x(), r.box);
                }
            }
            previous = box;
        }
    }

    void save_data()
    {
        QTest::addColumn<QString>("mainForm");
        QTest::addColumn<bool>("allEmpty");
        QTest::addColumn<QString>("line");
        QTest::newRow("icon desktop") << "frmxt_Main" << false << "公司名称:新简称0";
        QTest::newRow("icon desktop, every box empty") << "frmxt_Main" << true << "公司名称:";
        // The test loads a frmxt_Main desktop for this row too, so it is the value of
        // pstrMainFormName alone that must keep the line from being written.
        QTest::newRow("picture desktop: line untouched") << "FRMXT_MAIN_vanta" << false << "untouched";
    }
    void save()
    {
        QFETCH(QString, mainForm);
        QFETCH(bool, allEmpty);
        QFETCH(QString, line);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        pstrMainFormName = mainForm;
        std::unique_ptr<QWidget> desk(formregistry::Create("frmxt_Main"));
        auto* holder = dynamic_cast<DesktopWithLine*>(desk.get());
        QVERIFY(holder);
        // An old value everywhere makes a global that was not written visible, above all in the
        // row with empty boxes, where the expected value is the empty string.
        for (QString* g : globalsInKeyOrder()) *g = "旧值";
        frmxt_GsInfo f;
        for (int i = 0; i < kBoxesInKeyOrder.size(); ++i)
            boxOf(f, kBoxesInKeyOrder[i])->SetText(allEmpty ? QString() : QString("新简称%1").arg(i));
        MsgBoxResponder::Clear();
        f.findChild<QPushButton*>("btnOk")->click();

        // With every box empty this still demands all seventeen rows: an empty value is stored,
        // not skipped.
        QCOMPARE(storedKeyOrder(), kKeysInOrder);
        auto g = globalsInKeyOrder();
        for (int i = 0; i < kKeysInOrder.size(); ++i) {
            const QString expected = allEmpty ? QString() : QString("新简称%1").arg(i);
            QCOMPARE(GetCfgParaValue(kKeysInOrder[i]), expected);
            QCOMPARE(*g[size_t(i)], expected);
        }
        QCOMPARE(holder->line, line);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QString("成功保存，本窗口即将关闭。"));
        // No title of its own: the box shows the program's name.
        QCOMPARE(MsgBoxResponder::Last().title, QCoreApplication::applicationName());
        QCOMPARE(MsgBoxResponder::Last().icon, 0);
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // A desktop that has only the control gets the line there, as the frame writes it;
    // without a loaded desktop nothing is written and the save goes on.
    void lineOnTheControlOrNowhere()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        pstrMainFormName = "frmxt_Main";
        {
            // No desktop is loaded yet, since this test has not called Create and the one held by
            // save() went with its unique_ptr.
            frmxt_GsInfo f;
            boxOf(f, "txtName")->SetText("无桌面");
            f.findChild<QPushButton*>("btnOk")->click();
            QCOMPARE(pstrGsName, QString("无桌面"));
        }
        formregistry::Replace("frmxt_Main", [] { return static_cast<QWidget*>(new DesktopWithControl); });
        // Declared before the window, so the desktop is still alive when the window is destroyed.
        std::unique_ptr<QWidget> desk(formregistry::Create("frmxt_Main"));
        frmxt_GsInfo f;
        boxOf(f, "txtName")->SetText("某某商贸");
        f.findChild<QPushButton*>("btnOk")->click();
        QCOMPARE(desk->findChild<QLineEdit*>("txtGsName")->text(), QString("公司名称:某某商贸"));
    }

    void exitChangesNothing()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        pstrMainFormName = "frmxt_Main";
        std::unique_ptr<QWidget> desk(formregistry::Create("frmxt_Main"));
        // Store and global are both seeded before the window opens, because the boxes are filled
        // from the global while the checks below read the two separately.
        SaveCfgParaValue("GsName", "旧简称");
        pstrGsName = "旧简称";
        frmxt_GsInfo f;
        for (const QString& b : kBoxesInKeyOrder) boxOf(f, b)->SetText("改过");
        MsgBoxResponder::Clear();
        f.findChild<QPushButton*>("btnExit")->click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(pstrGsName, QString("旧简称"));
        QCOMPARE(GetCfgParaValue("GsName"), QString("旧简称"));
        // GsQc was not seeded, so an empty value shows that the changed text did not reach a new
        // key either.
        QCOMPARE(GetCfgParaValue("GsQc"), QString());
        QCOMPARE(dynamic_cast<DesktopWithLine*>(desk.get())->line, QString("untouched"));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A key the store refuses: reported, no success claimed, the window stays open.
    void refusedWriteClaimsNoSuccess()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        pstrGsName = "旧简称";
        frmxt_GsInfo f;
        boxOf(f, "txtName")->SetText("新简称");
        // Dropped only after the window is built, so the failure meets the save and not the
        // opening.
        QVERIFY(ExecSql4CfgDB("drop table tblPara"));
        MsgBoxResponder::Clear();
        f.findChild<QPushButton*>("btnOk")->click();
        QVERIFY(!MsgBoxResponder::Records().empty());
        for (const auto& r : MsgBoxResponder::Records()) QVERIFY(r.text != QString("成功保存，本窗口即将关闭。"));
        // result() is 0 until a dialog finishes; an accepting close would have made it 1.
        QCOMPARE(f.result(), 0);
        // The global must not run ahead of the store: after a failed write it keeps the old name,
        // while the box keeps the typed one for another try.
        QCOMPARE(pstrGsName, QString("旧简称"));
        QCOMPARE(boxOf(f, "txtName")->Text(), QString("新简称"));
    }

    void render()
    {
        testsupport::ProgramFolder pf;
        // Clears what earlier tests left in the globals, so the picture shows the sample values
        // below and nothing else.
        for (QString* g : globalsInKeyOrder()) g->clear();
        pstrGsName = "华联商贸";
        pstrGsQc = "华联商贸有限公司";
        pstrGsTel = "0571-88886666";
        pstrLxr = "王经理";
        pstrAdr = "杭州市西湖区文三路100号";
        pstrYb = "310000";
        pstrRptWz = "谢谢惠顾！";
        frmxt_GsInfo f;
        f.show();
        QDir().mkpath(QCoreApplication::applicationDirPath() + "/render");
        QVERIFY(f.grab().toImage().save(QCoreApplication::applicationDirPath() + "/render/frmxt_GsInfo.png"));
    }
};

// The Q_OBJECT class is declared in a .cpp, so the moc output has to be included after it, as the
// next line does.
TVRN_TEST_MAIN(TestGsInfo)
#include "tst_gsinfo.moc"
