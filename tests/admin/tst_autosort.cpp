// The auto-sort dialog through ShowAutoSortSetting: the columns offered (withheld ones
// never, hidden ones yes, in the grid's present order), the form's values shown, 确定
// storing the three keys and handing the values back, 取消 changing nothing.
#include "testsupport.h"
#include "data/dal.h"
#include "grids/gridlayout.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "admin/frmsys_AutoSortSetting.h"
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

namespace {
// Prefix of the three stored keys, e.g. "frmyw_Pfxsd_New_AutoSort".
const QString kForm = "frmyw_Pfxsd_New";

// Seven columns, of which the tests expect four to be offered: SpCode, SpName, SpPfj and
// PfxsdMxSl, at list indexes 0 to 3. SpPfj and SpCbj are both hidden, but only SpPfj may appear,
// which keeps "hidden" apart from "withheld".
void defineGrid(VSFlexGrid& g)
{
    g.setObjectName("grdMx");
    g.DefineColumns({{"Fix", "", 240, 30},
                     {"SpCode", "编码", 1200, 15},
                     {"SpName", "名称", 2000, 0},
                     {"SpPfj", "批发价", 900, 15, true},
                     {"SpCbj", "成本价", 900, 45, true},
                     {"PfxsdMxSl", "数量", 900, 0},
                     {"RowState", "", 0, 30, true}});
}
QStringList items(const ComboBox& c)
{
    QStringList out;
    for (int i = 0; i < c.ListCount(); ++i) out << c.List(i);
    return out;
}
QStringList keys(const QListWidget& l)
{
    QStringList out;
    for (int i = 0; i < l.count(); ++i) out << l.item(i)->text();
    return out;
}
// What the dialog showed on opening, copied out by value because the dialog may be gone when the
// test compares. col starts at -2 since -1 is a real answer (nothing selected), so a dialog that
// never ran cannot pass for one without a selection.
struct Shown {
    QStringList captions, keys;
    int col = -2;
    QString order;
    bool checked = false, colEnabled = false, orderEnabled = false;
};
// The operator: looks at the dialog, then does `act` and clicks one button.
struct Operator {
    // Refilled at each opening, so it describes the latest one only.
    Shown seen;
    std::function<void(frmsys_AutoSortSetting&)> act;
    bool confirm = true;
    Operator()
    {
        // The runner holds `this`, so the Operator must stay alive and in place while dialogs are
        // opened. It reads `act` and `confirm` at each run, so a test can change them between two
        // openings.
        SetModalRunner([this](QDialog& d) -> int {
            // The reference cast throws if some other dialog is opened, so a wrong window is not
            // driven by mistake.
            auto& f = dynamic_cast<frmsys_AutoSortSetting&>(d);
            auto* col = f.findChild<ComboBox*>("cboSortCol");
            auto* ord = f.findChild<ComboBox*>("cboSortOrder");
            // Taken before `act` runs: `seen` holds the state the form came up with, not what the
            // operator made of it.
            seen = {items(*col), keys(*f.findChild<QListWidget*>("lstSortCol")), col->ListIndex(), ord->Text(),
                    f.findChild<QCheckBox*>("chkAutoSort")->isChecked(), col->isEnabled(), ord->isEnabled()};
            if (act) act(f);
            // click() runs the button's handler before it returns, so the result read next is
            // already the one that button set.
            f.findChild<QPushButton*>(confirm ? "btnOk" : "btnCancel")->click();
            return d.result();
        });
    }
    // Takes the runner away with its owner; left set, it would call into a destroyed Operator at
    // the next modal dialog.
    ~Operator() { SetModalRunner({}); }
};
} // namespace

// Each test makes its own ProgramFolder and configuration store first, because firstUse and shown
// expect to find no stored keys.
class TestAutoSort : public QObject {
    Q_OBJECT
private slots:
    // First use: no keys stored, the caller passes false, "" and "".
    void firstUse()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        VSFlexGrid g;
        defineGrid(g);
        Operator op;
        bool on = false;
        QString col, order;
        // Confirmed without touching anything: the empty direction comes back, and is stored, as
        // "ASC", while the column stays empty.
        QVERIFY(ShowAutoSortSetting(kForm, g, on, col, order));
        QCOMPARE(op.seen.captions, (QStringList{"编码", "名称", "批发价", "数量"}));
        QCOMPARE(op.seen.keys, (QStringList{"SpCode", "SpName", "SpPfj", "PfxsdMxSl"}));
        QCOMPARE(op.seen.col, -1);
        QCOMPARE(op.seen.order, QString("升序"));
        QVERIFY(!op.seen.checked);
        QVERIFY(!op.seen.colEnabled);
        QVERIFY(!op.seen.orderEnabled);
        QCOMPARE(on, false);
        QCOMPARE(col, QString());
        QCOMPARE(order, QString("ASC"));
        QCOMPARE(GetCfgParaValue(kForm + "_AutoSort"), QString("FALSE"));
        QCOMPARE(GetCfgParaValue(kForm + "_SortColName"), QString());
        QCOMPARE(GetCfgParaValue(kForm + "_SortOrder"), QString("ASC"));
    }

    // `index` counts among the four offered columns, not the grid's seven: "spname" finds SpName
    // at 1, and SpPfj is at 2 although it is grid column 3. A direction other than DESC in either
    // case, such as "UP", shows as 升序.
    void shown_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("col");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("orderText");
        QTest::newRow("key in other case") << true << "spname" << "DESC" << 1 << "降序";
        QTest::newRow("hidden column offered") << true << "SpPfj" << "desc" << 2 << "降序";
        QTest::newRow("withheld column selects nothing") << true << "SpCbj" << "ASC" << -1 << "升序";
        QTest::newRow("key the grid lacks") << false << "SpGone" << "ASC" << -1 << "升序";
        QTest::newRow("odd order") << false << "PfxsdMxSl" << "UP" << 3 << "升序";
    }
    void shown()
    {
        QFETCH(bool, on);
        QFETCH(QString, col);
        QFETCH(QString, order);
        QFETCH(int, index);
        QFETCH(QString, orderText);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        VSFlexGrid g;
        defineGrid(g);
        Operator op;
        // Cancelling makes ShowAutoSortSetting return false, so each row tests both what is shown
        // and that nothing is changed.
        op.confirm = false;
        // Copies go in by reference, leaving the fetched values to compare with afterwards.
        bool flag = on;
        QString c = col, o = order;
        QVERIFY(!ShowAutoSortSetting(kForm, g, flag, c, o));
        QCOMPARE(op.seen.col, index);
        QCOMPARE(op.seen.order, orderText);
        QCOMPARE(op.seen.checked, on);
        QCOMPARE(op.seen.colEnabled, on);
        QCOMPARE(op.seen.orderEnabled, on);
        // Cancelled: the caller's values and the store stay as they were.
        QCOMPARE(flag, on);
        QCOMPARE(c, col);
        QCOMPARE(o, order);
        // Still empty, as in a fresh store; even "FALSE" here would mean that the cancelled dialog
        // had saved.
        QCOMPARE(GetCfgParaValue(kForm + "_AutoSort"), QString());
    }

    // 确定 stores the three keys and hands the values back; a later cancelled opening
    // does not look saved and leaves the stored keys alone.
    void confirmThenCancel()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        VSFlexGrid g;
        defineGrid(g);
        Operator op;
        op.act = [](frmsys_AutoSortSetting& f) {
            // The box is ticked first because both lists come up disabled while it is clear.
            f.findChild<QCheckBox*>("chkAutoSort")->click();
            f.findChild<ComboBox*>("cboSortCol")->SetListIndex(2);  // the hidden 批发价
            f.findChild<ComboBox*>("cboSortOrder")->SetListIndex(1);
        };
        bool on = false;
        QString col, order = "ASC";
        QVERIFY(ShowAutoSortSetting(kForm, g, on, col, order));
        // The box was clear on opening; the tick came from `act`, after the snapshot.
        QVERIFY(op.seen.checked == false);
        QCOMPARE(on, true);
        QCOMPARE(col, QString("SpPfj"));
        QCOMPARE(order, QString("DESC"));
        QCOMPARE(GetCfgParaValue(kForm + "_AutoSort"), QString("TRUE"));
        QCOMPARE(GetCfgParaValue(kForm + "_SortColName"), QString("SpPfj"));
        QCOMPARE(GetCfgParaValue(kForm + "_SortOrder"), QString("DESC"));
        // The keys belong to one form: saving for kForm leaves another form's setting empty.
        QCOMPARE(GetCfgParaValue("frmyw_Lsxsd_New_AutoSort"), QString());

        op.confirm = false;
        // Changes all three values away from the saved ones (clear, SpCode, ascending), so that
        // any one leaking through the cancel shows up below.
        op.act = [](frmsys_AutoSortSetting& f) {
            f.findChild<QCheckBox*>("chkAutoSort")->click();
            f.findChild<ComboBox*>("cboSortCol")->SetListIndex(0);
            f.findChild<ComboBox*>("cboSortOrder")->SetListIndex(0);
        };
        QVERIFY(!ShowAutoSortSetting(kForm, g, on, col, order));
        // on, col and order still hold what the first round handed back, so the dialog opens on
        // SpPfj, index 2.
        QCOMPARE(op.seen.col, 2);
        QVERIFY(op.seen.checked);
        QCOMPARE(on, true);
        QCOMPARE(col, QString("SpPfj"));
        QCOMPARE(order, QString("DESC"));
        QCOMPARE(GetCfgParaValue(kForm + "_AutoSort"), QString("TRUE"));
        QCOMPARE(GetCfgParaValue(kForm + "_SortOrder"), QString("DESC"));

        // Cleared box: the column and direction are stored all the same.
        op.confirm = true;
        // The box opens ticked from the first round, so one click clears it.
        op.act = [](frmsys_AutoSortSetting& f) { f.findChild<QCheckBox*>("chkAutoSort")->click(); };
        QVERIFY(ShowAutoSortSetting(kForm, g, on, col, order));
        QVERIFY(op.seen.checked && op.seen.colEnabled);
        QCOMPARE(on, false);
        QCOMPARE(GetCfgParaValue(kForm + "_AutoSort"), QString("FALSE"));
        QCOMPARE(GetCfgParaValue(kForm + "_SortColName"), QString("SpPfj"));
    }

    // The columns follow the grid's present order, as the operator dragged them.
    void presentColumnOrder()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        VSFlexGrid g;
        defineGrid(g);
        // Position 1 is just behind the Fix column at 0, so 数量 now comes before 编码 and SpCode
        // moves from list index 0 to 1.
        g.SetColPosition(g.ColIndex("PfxsdMxSl"), 1);
        Operator op;
        op.confirm = false;
        bool on = false;
        // The column is selected even though auto-sort is off.
        QString col = "SpCode", order;
        ShowAutoSortSetting(kForm, g, on, col, order);
        QCOMPARE(op.seen.keys, (QStringList{"PfxsdMxSl", "SpCode", "SpName", "SpPfj"}));
        QCOMPARE(op.seen.col, 1);
    }

    void render()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        VSFlexGrid g;
        defineGrid(g);
        frmsys_AutoSortSetting f;
        // No ShowAutoSortSetting here: the test fills the form's fields itself, and does so before
        // Init, then shows the form without a modal run, so no Operator is needed.
        f.mstrTargetFormName = kForm;
        f.mgrdTarget = &g;
        f.mblnAutoSort = true;
        f.mstrSortColName = "SpName";
        f.mstrSortOrder = "ASC";
        f.Init();
        f.show();
        // Saving an image does not create its folder, so the folder is made first; mkpath also
        // succeeds when it already exists.
        QDir().mkpath(QCoreApplication::applicationDirPath() + "/render");
        QVERIFY(f.grab().toImage().save(QCoreApplication::applicationDirPath() + "/render/frmsys_AutoSortSetting.png"));
    }
};

TVRN_TEST_MAIN(TestAutoSort)
#include "tst_autosort.moc"
