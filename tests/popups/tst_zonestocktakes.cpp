// The open zone stock-takes list and the goods missed by stock-takes: one warehouse's zone stock-takes in state 1 (by date,
// whatever their name rows), every opening setting its inputs, the push of the chosen
// ones with the target grid's row count, its refusals; the missed goods with their
// book stock, the id lists, the stock-0 box, the prices by right; renders.  A small summary
// form stands in for the stock-take summary wizard.
#include "designedgrid.h"
#include "orderlistsfixture.h"
#include "popups/orderstock/missedgoods.h"
#include "popups/orderstock/zonestocktakes.h"
#include "grids/gridservices.h"
#include <QCheckBox>
#include <QPushButton>
#include "popups/pushtargets.h"
#include <QLabel>
#include <QVBoxLayout>

using namespace cgjhdfx;
using namespace orderfx;

namespace {
// A summary-like target: its zone stock-take grid has no blank row; a row at the row
// count is appended, a zone stock-take it holds already is refused.
class SummaryForm : public QWidget, public ZoneStockTakeTarget {
public:
    VSFlexGrid* grdFqpdd;
    QStringList calls;
    SummaryForm()
    {
        setObjectName(QStringLiteral("frmyw_Pdhzd_New"));
        grdFqpdd = new VSFlexGrid(this, QStringLiteral("grdFqpdd"));
        grdFqpdd->DefineColumns({{"FqpddId", "FqpddId", 900, 15}});
        grdFqpdd->SetRows(1);
    }
    bool InitRowById_grdFqpdd(double dblFqpddId, long lngRow) override
    {
        calls << QStringLiteral("%1@%2").arg(dblFqpddId).arg(lngRow);
        for (int r = 1; r < grdFqpdd->Rows(); ++r)
            if (grdFqpdd->ValueMatrix(r, 0) == dblFqpddId) return false;
        if (lngRow >= grdFqpdd->Rows()) grdFqpdd->AddItem(conv::NumText(dblFqpddId));
        return true;
    }
};

void zoneTakes()
{
    if (testsupport::Num("select count(*) from TFqpddzt") == 0)
        Exec("insert into TFqpddzt (FqpddztId, FqpddztName) values (1, '未汇总'), (2, '已汇总')");
    const struct {
        int id;
        const char* num;
        int ck, ywy, state, day, czy;
    } rows[] = {{1, "FQ-1", 1, 1, 1, 2, 1}, {2, "FQ-2", 1, 1, 2, 1, 1}, {3, "FQ-3", 2, 1, 1, 1, 1},
                {4, "FQ-4", 1, 99, 1, 3, 99}, {5, "FQ-5", 1, 1, 1, 1, 1}};
    for (const auto& r : rows)
        Exec("insert into TFqpdd (FqpddId, FqpddNum, FqpddCkId, FqpddYwyId, FqpddDate, FqpddBz, FqpddJls, FqpddSlh, "
             "FqpddFqpddztId, FqpddECzyId) values (?,?,?,?,?,'',1,2,?,?)",
             {r.id, QString::fromLatin1(r.num), r.ck, r.ywy, At(r.day), r.state, r.czy});
}
} // namespace

class TestZoneStockTakes : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup()
    {
        UnloadPushBrowser(QStringLiteral("frmpop_ViewFqpdd"));
        UnloadPushBrowser(QStringLiteral("frmpop_SpListMiss"));
        m_folder.reset();
    }

    // Both lists against their designed columns: key, caption, alignment and shown;
    // the widths are left open ("*"), as are the alignments of text columns.
    void columnsAsDesigned_data()
    {
        // A figure the design right-aligns sits in a general-aligned column ("G"), which
        // puts every figure to the right and a text such as "无图片" to the left.
        QTest::addColumn<int>("engine");  // the windows' own columns: SQLite alone
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("zone stock-takes") << int(DbEngine::SQLite)
            << "frmpop_ViewFqpdd"
            << QStringList{"Fix||*|*|shown",          "FqpddNum|单号|*|*|shown",       "FqpddDate|日期|*|*|shown",
                           "FqpddztName|状态|*|*|shown", "CkName|仓库|*|*|shown",         "YwyName|业务员|*|*|shown",
                           "FqpddBz|备注|*|*|shown",     "FqpddJls|记录数|*|G|shown",     "FqpddSlh|数量和|*|G|shown",
                           "FqpddCkId|FqpddCkId|*|*|hidden", "FqpddFqpddztId|FqpddFqpddztId|*|*|hidden",
                           "FqpddId|FqpddId|*|*|hidden", "RowState|RowState|*|*|hidden"};
        QTest::newRow("missed goods") << int(DbEngine::SQLite)
            << "frmpop_SpListMiss"
            << QStringList{"Fix||*|*|shown",        "SpCode|类别码|*|*|shown",  "SpPicture|图片|*|*|shown",
                           "SpTm|条形码|*|*|shown",  "SpNum|自编号|*|*|shown",  "SpName|名称|*|*|shown",
                           "SpGgxh|规格型号|*|*|shown", "SpJldw|单位|*|*|shown",  "Kc|库存|*|G|shown",
                           "SpJhj|进货价|*|*|shown",  "SpCbj|成本价|*|*|shown",  "SpPfj|批发价1|*|*|shown",
                           "SpPfj2|批发价2|*|*|shown", "SpPfj3|批发价3|*|*|shown", "SpPfj4|批发价4|*|*|shown",
                           "SpPfj5|批发价5|*|*|shown", "SpLsj|零售价|*|*|shown",  "SpId|SpId|*|*|hidden",
                           "RowState|RowState|*|*|hidden"};
    }
    void columnsAsDesigned()
    {
        testsupport::SqliteOnly("the columns are the windows' own; the lists' rows are held on both engines above");
        QFETCH(QString, list);
        QFETCH(QStringList, columns);
        FillSales();
        zoneTakes();
        SummaryForm summary;
        auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
        QWidget* v = list == QLatin1String("frmpop_ViewFqpdd")
                         ? ShowViewFqpdd(&summary, summary.grdFqpdd, 1, QStringLiteral("主仓库"))
                         : ShowSpListMiss(f.get(), f->grdMx, {1, QStringLiteral("主仓库"), {}, {}});
        QVERIFY(v);
        const QString grid = list == QLatin1String("frmpop_ViewFqpdd") ? QStringLiteral("grdView") : QStringLiteral("grdSpList");
        QCOMPARE(designedgrid::Columns(*v, columns, grid), columns);
    }

    void listAndPush_data() { testsupport::AddEngineRows(); }
    void listAndPush()
    {
        FillSales();
        zoneTakes();
        SummaryForm summary;
        auto* v = qobject_cast<frmpop_ViewFqpdd*>(ShowViewFqpdd(&summary, summary.grdFqpdd, 1, QStringLiteral("主仓库")));
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->lblNote->text(), QStringLiteral("仓库“主仓库”还没汇总生效的分区盘点单罗列如下："));
        // State 2 and the other warehouse's are left out; a missing salesman or editor hides none.
        QCOMPARE(Column(*v->grdView, "FqpddNum"), (QStringList{"FQ-5", "FQ-1", "FQ-4"}));
        QCOMPARE(Column(*v->grdView, "FqpddztName").value(0), QStringLiteral("未汇总"));
        QCOMPARE(Column(*v->grdView, "YwyName").value(2), QString());
        // Nothing chosen yet: 插入 takes the row the list marks as current, its first.
        QCOMPARE(v->grdView->Row(), v->grdView->FixedRows());
        v->InsertSelectedFqpdd();
        QCOMPARE(summary.calls, QStringList{"5@1"});
        QVERIFY(MsgBoxResponder::Records().empty());
        summary.calls.clear();
        summary.grdFqpdd->SetRows(1);
        // Two chosen: rows 1 and 2 of a grid holding its header alone; again: refused by the target.
        Pick(*v->grdView, {1, 2});
        v->InsertSelectedFqpdd();
        QCOMPARE(summary.calls, (QStringList{"5@1", "1@2"}));
        v->InsertSelectedFqpdd();
        QCOMPARE(summary.calls.mid(2), (QStringList{"5@3", "1@3"}));
        QCOMPARE(summary.grdFqpdd->Rows(), 3);
        QCOMPARE(Column(*v->grdView, "FqpddNum").size(), 3);  // not refreshed after a push
        // The next opening sets every input: another warehouse, no stale list.
        ShowViewFqpdd(&summary, summary.grdFqpdd, 2, QStringLiteral("二号仓库"));
        QCOMPARE(Column(*v->grdView, "FqpddNum"), QStringList{"FQ-3"});
        ShowViewFqpdd(&summary, summary.grdFqpdd, 77, QStringLiteral("无"));
        QCOMPARE(v->grdView->Rows(), v->grdView->FixedRows());
        v->InsertSelectedFqpdd();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请选择一张分区盘点单。"));
        // A window that is no summary is refused plainly.
        QWidget plain;
        VSFlexGrid g(&plain, QStringLiteral("grdFqpdd"));
        ShowViewFqpdd(&plain, &g, 1, QStringLiteral("主仓库"));
        Pick(*v->grdView, {1});
        v->InsertSelectedFqpdd();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("当前目标窗口不能接收选中的分区盘点单。"));
        v->resize(900, 300);
        QVERIFY(v->grab().toImage().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmpop_ViewFqpdd.png")));
    }

    // Goods 11 has no stock row in warehouse 1, 12 has 5 there and -3 in warehouse 2,
    // 13 has 40 there and is counted on FQ-1.
    void missedGoods_data() { testsupport::AddEngineRows(); }
    void missedGoods()
    {
        FillSales();
        zoneTakes();
        Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (951, 12, 1, 5), (952, 12, 2, -3)");
        Exec("update TSp set SpKc = 2 where SpId = 12");
        Exec("insert into TFqpddMx (FqpddMxId, FqpddMxFqpddId, FqpddMxSpId, FqpddMxSl, FqpddMxIndex) values (1, 1, 13, 0, 1)");
        gridservices::SetRightCheck([](const QString& r) { return r != QLatin1String("SpCbj_Gl"); });
        auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
        auto* v = qobject_cast<frmpop_SpListMiss*>(ShowSpListMiss(f.get(), f->grdMx, {1, QStringLiteral("主仓库"), {}, {}}));
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->lblNote->text(), QStringLiteral("漏盘的商品及其在“主仓库” 的库存罗列如下："));
        QCOMPARE(Column(*v->grdSpList, "SpId"), (QStringList{"11", "12", "13"}));
        QCOMPARE(Column(*v->grdSpList, "Kc"), (QStringList{"0", "5", "40"}));
        QVERIFY(v->grdSpList->ColHidden(v->grdSpList->ColIndex("SpCbj")));
        v->chkHideSpWhereKcIsZero->setChecked(true);
        QCOMPARE(Column(*v->grdSpList, "SpId").size(), 3);  // nothing until "刷新(&R)"
        v->btnReload->click();
        QCOMPARE(Column(*v->grdSpList, "SpId"), (QStringList{"12", "13"}));
        // Every opening sets every input; the lists leave goods out.
        ShowSpListMiss(f.get(), f->grdMx, {1, QStringLiteral("主仓库"), {12}, {1}});
        QCOMPARE(Column(*v->grdSpList, "SpId"), QStringList{});  // 11 has stock 0 and the box is still ticked
        v->chkHideSpWhereKcIsZero->setChecked(false);
        v->btnReload->click();
        QCOMPARE(Column(*v->grdSpList, "SpId"), QStringList{"11"});
        ShowSpListMiss(f.get(), f->grdMx, {2, QStringLiteral("二号仓库"), {}, {}});
        v->chkHideSpWhereKcIsZero->setChecked(true);
        v->btnReload->click();
        QCOMPARE(Column(*v->grdSpList, "Kc"), QStringList{"-3"});
        ShowSpListMiss(f.get(), f->grdMx, {-1, QStringLiteral("所有仓库"), {}, {}});
        QCOMPARE(v->lblNote->text(), QStringLiteral("漏盘的商品及其在“所有仓库” 的库存罗列如下："));
        QCOMPARE(Column(*v->grdSpList, "Kc"), (QStringList{"2", "40"}));
        // The push: the chosen goods into the receipt's blank row, in order.
        Pick(*v->grdSpList, {1, 2});
        v->InsertSelectedSp();
        QCOMPARE(Column(*f->grdMx, "SpId").mid(0, 2), (QStringList{"12", "13"}));
        // The caller's own lines are left out, whether it opens the list through its
        // tool (a zone stock-take) or with its inputs (the summary).
        v->chkHideSpWhereKcIsZero->setChecked(false);
        ShowPushBrowser(QStringLiteral("frmpop_SpListMiss"), f.get(), f->grdMx, PushCallerInputs{});
        v->btnReload->click();
        QCOMPARE(Column(*v->grdSpList, "SpId"), QStringList{"11"});
        ShowSpListMiss(f.get(), f->grdMx, {-1, QStringLiteral("所有仓库"), {}, {}});
        QCOMPARE(Column(*v->grdSpList, "SpId"), QStringList{"11"});
        v->resize(1000, 300);
        QVERIFY(v->grab().toImage().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmpop_SpListMiss.png")));
        gridservices::SetRightCheck({});
    }
};

TVRN_TEST_MAIN(TestZoneStockTakes)
#include "tst_zonestocktakes.moc"
