// The grid-settings window through ShowGrdSetting: the columns offered (skip keys
// matched whole and case-sensitive, withheld ones never, hidden ones yes, in the
// grid's present order), the stops read from the layout, and 确定 applying visibility,
// saving the layout and its stops so that MoveToNextFocusCol follows them; 取消
// changes nothing.
#include "testsupport.h"
#include "data/dal.h"
#include "grids/gridlayout.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "admin/frmsys_GridSetting.h"
#include <QPushButton>
#include <memory>

namespace {
// A document form with its line grid.
struct Form {
    QWidget w;
    VSFlexGrid* g;
    Form()
    {
        w.setObjectName("frmyw_Pfxsd_New");
        g = new VSFlexGrid(&w, "grdMx");
        g->DefineColumns({{"Fix", "", 240, 30},
                          {"SpName", "名称", 2000, 15},
                          {"PfxsdMxSl", "数量", 900, 0},
                          {"PfxsdMxCbj", "成本价", 900, 15},
                          {"PfxsdMxCb", "成本", 900, 15},
                          {"SpCode", "编码", 1200, 15, true},
                          {"SpJhj", "进货价", 900, 45, true},
                          {"PfxsdMxJe", "金额", 900, 15},
                          {"RowState", "", 0, 30, true}});
        g->SetRows(3);
    }
};
struct Row {
    QString caption, key;
    bool shown, stop;
};
std::vector<Row> rowsOf(VSFlexGrid& s)
{
    std::vector<Row> out;
    for (int r = s.FixedRows(); r < s.Rows(); ++r)
        out.push_back({s.TextMatrix(r, s.ColIndex("Header")), s.TextMatrix(r, s.ColIndex("Key")), s.CellChecked(r, s.ColIndex("Hidden")),
                       s.CellChecked(r, s.ColIndex("FocusStop"))});
    return out;
}
QStringList keysOf(const std::vector<Row>& rows)
{
    QStringList k;
    for (const auto& r : rows) k << r.key;
    return k;
}
int rowOfKey(VSFlexGrid& s, const QString& key)
{
    for (int r = s.FixedRows(); r < s.Rows(); ++r)
        if (s.TextMatrix(r, s.ColIndex("Key")) == key) return r;
    return -1;
}
// The operator: looks at the rows, changes boxes, clicks a button.
struct Operator {
    std::vector<Row> seen;
    std::function<void(VSFlexGrid&)> act;
    bool confirm = true;
    Operator()
    {
        SetModalRunner([this](QDialog& d) -> int {
            auto& f = dynamic_cast<frmsys_GridSetting&>(d);
            VSFlexGrid& s = *f.findChild<VSFlexGrid*>("grdSetting");
            seen = rowsOf(s);
            if (act) act(s);
            f.findChild<QPushButton*>(confirm ? "btnOk" : "btnCancel")->click();
            return d.result();
        });
    }
    ~Operator() { SetModalRunner({}); }
};
double gridId()
{
    auto rs = GetRecordSetFromCfgDB("select GridId from TGrid where GridKey='frmyw_Pfxsd_New.grdMx'");
    if (!rs || rs->RecordCount() == 0) return -1;
    rs->MoveFirst();
    return rs->Fields(0).Dbl();
}
QVariant stored(const QString& key, const QString& field)
{
    auto rs = GetRecordSetFromCfgDB("select " + field + " from TCol where ColKey='" + key + "' and ColGridId=" + QString::number(gridId()));
    if (!rs || rs->RecordCount() == 0) return {};
    rs->MoveFirst();
    return rs->Fields(0).Value();
}
} // namespace

class TestGridSetting : public QObject {
    Q_OBJECT
private slots:
    void offered_data()
    {
        QTest::addColumn<QString>("skip");
        QTest::addColumn<QStringList>("keys");
        const QStringList all{"SpName", "PfxsdMxSl", "PfxsdMxCbj", "PfxsdMxCb", "SpCode", "PfxsdMxJe"};
        QTest::newRow("nothing skipped") << "" << all;
        QTest::newRow("whole keys only") << "[PfxsdMxCb]" << QStringList{"SpName", "PfxsdMxSl", "PfxsdMxCbj", "SpCode", "PfxsdMxJe"};
        QTest::newRow("several") << "[PfxsdMxCbj][PfxsdMxCb][PfxsdMxLr]" << QStringList{"SpName", "PfxsdMxSl", "SpCode", "PfxsdMxJe"};
        QTest::newRow("other letter case is not skipped") << "[spname][PFXSDMXSL]" << all;
        QTest::newRow("without brackets nothing matches") << "SpName" << all;
        QTest::newRow("withheld column in the list anyway") << "[SpJhj]" << all;
    }
    void offered()
    {
        QFETCH(QString, skip);
        QFETCH(QStringList, keys);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        Form form;
        Operator op;
        op.confirm = false;
        QVERIFY(!ShowGrdSetting(*form.g, skip));
        QCOMPARE(keysOf(op.seen), keys);
        for (const Row& r : op.seen) {
            QCOMPARE(r.caption, form.g->TextMatrix(0, form.g->ColIndex(r.key)));
            QCOMPARE(r.shown, r.key != "SpCode");  // the hidden column is listed, not ticked
            QVERIFY(r.stop);                       // no layout yet: every column a stop
        }
        QCOMPARE(gridId(), -1.0);
    }

    // 确定: the grid shows exactly the ticked columns, the layout is created with the
    // chosen stops, the Enter key follows them; the next opening reads them back.
    void confirmAppliesAndSaves()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        Form form;
        VSFlexGrid& g = *form.g;
        const int widthBefore = g.ColWidth(g.ColIndex("SpName"));
        Operator op;
        op.act = [](VSFlexGrid& s) {
            s.SetCellChecked(rowOfKey(s, "SpCode"), s.ColIndex("Hidden"), true);
            s.SetCellChecked(rowOfKey(s, "PfxsdMxCbj"), s.ColIndex("Hidden"), false);
            s.SetCellChecked(rowOfKey(s, "PfxsdMxSl"), s.ColIndex("FocusStop"), false);
            s.SetCellChecked(rowOfKey(s, "PfxsdMxCb"), s.ColIndex("FocusStop"), false);
        };
        QVERIFY(ShowGrdSetting(g, "[PfxsdMxLr]"));
        QVERIFY(!g.ColHidden(g.ColIndex("SpCode")));
        QVERIFY(g.ColHidden(g.ColIndex("PfxsdMxCbj")));
        QVERIFY(g.ColHidden(g.ColIndex("SpJhj")));  // withheld: untouched
        QVERIFY(!g.ColHidden(g.ColIndex("SpName")));
        QCOMPARE(g.ColWidth(g.ColIndex("SpName")), widthBefore);
        QVERIFY(gridId() >= 0);
        QCOMPARE(stored("SpCode", "ColHidden").toInt(), 0);
        QCOMPARE(stored("PfxsdMxCbj", "ColHidden").toInt(), 1);
        QCOMPARE(stored("PfxsdMxSl", "ColFocusStop").toInt(), 0);
        QCOMPARE(stored("PfxsdMxCb", "ColFocusStop").toInt(), 0);
        QCOMPARE(stored("SpName", "ColFocusStop").toInt(), 1);

        // Enter from 名称 passes over 数量 (no stop), 成本价 (hidden), 成本 (no stop) to 编码.
        g.Select(1, g.ColIndex("SpName"));
        MoveToNextFocusCol(g);
        QCOMPARE(g.ColKey(g.Col()), QString("SpCode"));
        MoveToNextFocusCol(g);
        QCOMPARE(g.ColKey(g.Col()), QString("PfxsdMxJe"));
        MoveToNextFocusCol(g);  // past the last stop: the first stop of the next row
        QCOMPARE(g.ColKey(g.Col()), QString("SpName"));
        QCOMPARE(g.Row(), 2);

        op.act = {};
        op.confirm = false;
        QVERIFY(!ShowGrdSetting(g, ""));  // reopened and cancelled
        QCOMPARE(op.seen[size_t(rowOfKeyIn(op.seen, "PfxsdMxSl"))].stop, false);
        QCOMPARE(op.seen[size_t(rowOfKeyIn(op.seen, "SpName"))].stop, true);
        QCOMPARE(op.seen[size_t(rowOfKeyIn(op.seen, "PfxsdMxCbj"))].shown, false);
    }

    // 取消 after changing boxes: neither the grid nor the store changes.
    void cancelChangesNothing()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        Form form;
        VSFlexGrid& g = *form.g;
        Operator op;
        op.confirm = false;
        op.act = [](VSFlexGrid& s) {
            for (int r = s.FixedRows(); r < s.Rows(); ++r) {
                s.SetCellChecked(r, s.ColIndex("Hidden"), false);
                s.SetCellChecked(r, s.ColIndex("FocusStop"), false);
            }
        };
        QVERIFY(!ShowGrdSetting(g, ""));
        QVERIFY(!g.ColHidden(g.ColIndex("SpName")));
        QVERIFY(g.ColHidden(g.ColIndex("SpCode")));
        QCOMPARE(gridId(), -1.0);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The rows follow the order the columns were dragged into.
    void presentColumnOrder()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        Form form;
        form.g->SetColPosition(form.g->ColIndex("PfxsdMxJe"), 1);
        Operator op;
        op.confirm = false;
        ShowGrdSetting(*form.g, "[PfxsdMxCbj][PfxsdMxCb]");
        QCOMPARE(keysOf(op.seen), (QStringList{"PfxsdMxJe", "SpName", "PfxsdMxSl", "SpCode"}));
    }

    void render()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        Form form;
        frmsys_GridSetting f;
        f.grdTarget = form.g;
        f.Init();
        f.show();
        QDir().mkpath(QCoreApplication::applicationDirPath() + "/render");
        QVERIFY(f.grab().toImage().save(QCoreApplication::applicationDirPath() + "/render/frmsys_GridSetting.png"));
    }

private:
    static int rowOfKeyIn(const std::vector<Row>& rows, const QString& key)
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].key == key) return int(i);
        return -1;
    }
};

TVRN_TEST_MAIN(TestGridSetting)
#include "tst_gridsetting.moc"
