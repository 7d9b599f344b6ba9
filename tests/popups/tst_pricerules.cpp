// Goods priced against the rules: the default rule, rules joined by "or", an item
// against itself, the last rule kept, only the price items the operator may see (fewer
// than two: refused), and the push into a price-adjustment-like target.
#include "designedgrid.h"
#include "orderlistsfixture.h"
#include "popups/orderstock/pricerules.h"
#include "grids/gridservices.h"
#include <QPushButton>

using namespace cgjhdfx;
using namespace orderfx;

namespace {
QStringList listed(const std::vector<PriceRule>& rules)
{
    QStringList out;
    RecordsetPtr rs = GetRecordSetFromMainDB(PriceRulesSql(rules));
    if (!rs) return {"failed"};
    if (rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out << rs->Fields("SpId").Str();
    return out;
}
} // namespace

class TestPriceRules : public QObject {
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
        UnloadPushBrowser(QStringLiteral("frmpop_SpListNeedTj"));
        gridservices::SetRightCheck({});
        m_folder.reset();
    }

    // Goods 11: 批发价1 2.34 > 成本价 1.5; 12: 2.21 > 1.7; 13: 2.6 < 10 (breaks the default).
    void rules_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QList<int>>("rule");  // left, relation, right; several rules in a row
        QTest::addColumn<QStringList>("want");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            QTest::newRow(qPrintable(n + " default")) << int(e) << QList<int>{2, 1, 1} << QStringList{"13"};
            QTest::newRow(qPrintable(n + " or")) << int(e) << QList<int>{2, 1, 1, 1, 0, 0} << QStringList{"11", "13"};
            QTest::newRow(qPrintable(n + " itself =")) << int(e) << QList<int>{7, 2, 7} << QStringList{"11", "12", "13"};
            QTest::newRow(qPrintable(n + " itself <")) << int(e) << QList<int>{7, 0, 7} << QStringList{};
        }
    }
    void rules()
    {
        QFETCH(QList<int>, rule);
        QFETCH(QStringList, want);
        testsupport::CurrentEngine();
        FillSales();
        std::vector<PriceRule> rs;
        for (int i = 0; i + 2 < rule.size(); i += 3) rs.push_back({rule[i], rule[i + 1], rule[i + 2]});
        QCOMPARE(listed(rs), want);
    }

    // The rule grid and the goods grid against their designed columns: key, caption,
    // alignment and shown; the widths are left open ("*"), as are the alignments of
    // text columns and the captions of hidden ones.
    void columnsAsDesigned_data()
    {
        // A figure the design right-aligns sits in a general-aligned column ("G"), which
        // puts every figure to the right and a text such as "无图片" to the left.
        QTest::addColumn<int>("engine");  // the windows' own columns: SQLite alone
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("rules") << int(DbEngine::SQLite) << "grdSql"
                               << QStringList{"Fix||*|*|shown",           "LeftItemCaption|左项|*|*|shown",
                                              "Logic|关系|*|*|shown",       "RightItemCaption|右项|*|*|shown",
                                              "LeftItemValue|*|*|*|hidden", "RightItemValue|*|*|*|hidden",
                                              "RowState|*|*|*|hidden"};
        QTest::newRow("goods") << int(DbEngine::SQLite) << "grdSpList"
                               << QStringList{"Fix||*|*|shown",         "SpCode|类别码|*|*|shown",  "SpPicture|图片|*|*|shown",
                                              "SpTm|条形码|*|*|shown",   "SpNum|自编号|*|*|shown",  "SpName|名称|*|*|shown",
                                              "SpGgxh|规格型号|*|*|shown", "SpJldw|单位|*|*|shown",   "SpJhj|进货价|*|G|shown",
                                              "SpCbj|成本价|*|G|shown",   "SpPfj|批发价1|*|G|shown", "SpPfj2|批发价2|*|G|shown",
                                              "SpPfj3|批发价3|*|G|shown", "SpPfj4|批发价4|*|G|shown", "SpPfj5|批发价5|*|G|shown",
                                              "SpLsj|零售价|*|G|shown",   "SpId|*|*|*|hidden",       "RowState|*|*|*|hidden"};
    }
    void columnsAsDesigned()
    {
        testsupport::SqliteOnly("the columns are the window's own; the rules run on both engines above");
        QFETCH(QString, grid);
        QFETCH(QStringList, columns);
        FillSales();
        auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
        QWidget* v = ShowSpListNeedTj(f.get(), f->grdMx);
        QVERIFY(v);
        QCOMPARE(designedgrid::Columns(*v, columns, grid), columns);
    }

    void window_data() { testsupport::AddEngineRows(); }
    void window()
    {
        FillSales();
        auto f = Make<DocNewForm>("frmyw_Cgjhd_New");  // stands in for the price adjustment
        auto* v = qobject_cast<frmpop_SpListNeedTj*>(ShowSpListNeedTj(f.get(), f->grdMx));
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->grdSql->Rows() - v->grdSql->FixedRows(), 1);
        QCOMPARE(v->grdSql->TextMatrix(1, v->grdSql->ColIndex("LeftItemCaption")), QStringLiteral("批发价1"));
        QCOMPARE(v->grdSql->TextMatrix(1, v->grdSql->ColIndex("Logic")), QStringLiteral("<="));
        QCOMPARE(v->grdSql->TextMatrix(1, v->grdSql->ColIndex("RightItemCaption")), QStringLiteral("成本价"));
        QCOMPARE(v->grdSpList->Rows(), v->grdSpList->FixedRows());  // nothing until "检索(&Q)"
        v->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("“检索范围”中至少要保留一行。"));
        v->btnQry->click();
        QCOMPARE(Column(*v->grdSpList, "SpId"), QStringList{"13"});
        Pick(*v->grdSpList, {1});
        v->InsertSelectedSp();
        QCOMPARE(Column(*f->grdMx, "SpId").value(0), QStringLiteral("13"));
        // A second rule, edited to 进货价 < 进货价... a caption not offered leaves the column.
        v->btnAdd_Click();
        QCOMPARE(v->Rules().size(), size_t(2));
        v->grdSql->SetTextMatrix(2, v->grdSql->ColIndex("LeftItemCaption"), QStringLiteral("零售价"));
        emit v->grdSql->AfterEdit(2, v->grdSql->ColIndex("LeftItemCaption"));
        QCOMPARE(v->grdSql->TextMatrix(2, v->grdSql->ColIndex("LeftItemValue")), QStringLiteral("SpLsj"));
        v->grdSql->SetTextMatrix(2, v->grdSql->ColIndex("LeftItemCaption"), QStringLiteral("随便"));
        emit v->grdSql->AfterEdit(2, v->grdSql->ColIndex("LeftItemCaption"));
        QCOMPARE(v->grdSql->TextMatrix(2, v->grdSql->ColIndex("LeftItemValue")), QStringLiteral("SpLsj"));
        v->grdSql->SetRow(2);
        v->btnDel_Click();
        QCOMPARE(v->Rules().size(), size_t(1));
        v->resize(1000, 420);
        QVERIFY(v->grab().toImage().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmpop_SpListNeedTj.png")));
    }

    // The items offered follow the price rights; fewer than two refuse the window.
    void rights_data() { testsupport::AddEngineRows(); }
    void rights()
    {
        FillSales();
        auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
        gridservices::SetRightCheck([](const QString& r) { return r == QLatin1String("SpLsj_Gl"); });
        QVERIFY(!ShowSpListNeedTj(f.get(), f->grdMx));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("你没有使用该功能的权限；"));
        gridservices::SetRightCheck([](const QString& r) { return r == QLatin1String("SpLsj_Gl") || r == QLatin1String("SpJhj_Gl"); });
        auto* v = qobject_cast<frmpop_SpListNeedTj*>(ShowSpListNeedTj(f.get(), f->grdMx));
        QVERIFY(v);
        QCOMPARE(v->OfferedItems(), (QStringList{"进货价", "零售价"}));
        QCOMPARE(v->grdSql->TextMatrix(1, v->grdSql->ColIndex("LeftItemCaption")), QStringLiteral("进货价"));
        QVERIFY(v->grdSpList->ColHidden(v->grdSpList->ColIndex("SpCbj")));
    }
};

TVRN_TEST_MAIN(TestPriceRules)
#include "tst_pricerules.moc"
