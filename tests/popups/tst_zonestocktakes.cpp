// The open zone stock-takes list: one warehouse's zone stock-takes in state 1 (by date,
// whatever their name rows), every opening setting its inputs, the push of the chosen
// ones with the target grid's row count, its refusals, and a render.  A small summary
// form stands in for the stock-take summary wizard.
#include "orderlistsfixture.h"
#include "popups/orderstock/zonestocktakes.h"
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
        m_folder.reset();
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
};

TVRN_TEST_MAIN(TestZoneStockTakes)
#include "tst_zonestocktakes.moc"
