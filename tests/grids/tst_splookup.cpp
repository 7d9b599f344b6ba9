#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridfw.h"
#include "grids/gridservices.h"
#include "grids/splookup.h"
#include "records/tabledef.h"

namespace {
TableDef table(const QString& name, std::vector<ColumnDef> cols)
{
    TableDef t;
    t.name = name;
    t.columns = std::move(cols);
    return t;
}
ColumnDef c(const char* n, ColType t) { return {QString::fromLatin1(n), t, {}}; }

// The goods, partner, stock and document tables with the columns the look-ups name,
// where the main schema does not define them yet.
void ensureTables()
{
    using T = ColType;
    const std::vector<TableDef> defs = {
        table("TSp", {c("SpId", T::ShortId), c("SpName", T::Text), c("SpJhj", T::Double), c("SpPfj", T::Double),
                      c("SpPfj2", T::Double), c("SpPfj3", T::Double), c("SpPfj4", T::Double), c("SpPfj5", T::Double),
                      c("SpLsj", T::Double), c("SpCbj", T::Double)}),
        table("TCk", {c("CkId", T::ShortId), c("CkName", T::Text)}),
        table("TSpkc", {c("SpkcId", T::LongId), c("SpkcSpId", T::ShortId), c("SpkcCkId", T::ShortId), c("SpkcSl", T::Double)}),
        table("TKhSp", {c("KhSpId", T::LongId), c("KhSpKhId", T::LongId), c("KhSpSpId", T::ShortId), c("KhSpDj", T::Double)}),
        table("TGys", {c("GysId", T::LongId), c("GysName", T::Text)}),
        table("TGysSp", {c("GysSpId", T::LongId), c("GysSpGysId", T::LongId), c("GysSpSpId", T::ShortId), c("GysSpDj", T::Double)}),
        table("TPfxsd", {c("PfxsdId", T::LongId), c("PfxsdNum", T::Text), c("PfxsdDate", T::DateTime), c("PfxsdKhId", T::LongId)}),
        table("TPfxsdMx", {c("PfxsdMxId", T::LongId), c("PfxsdMxPfxsdId", T::LongId), c("PfxsdMxSpId", T::ShortId),
                           c("PfxsdMxPfj", T::Double), c("PfxsdMxSl", T::Double), c("PfxsdMxJe", T::Double)}),
        table("TCgjhd", {c("CgjhdId", T::LongId), c("CgjhdNum", T::Text), c("CgjhdDate", T::DateTime), c("CgjhdGysId", T::LongId)}),
        table("TCgjhdMx", {c("CgjhdMxId", T::LongId), c("CgjhdMxCgjhdId", T::LongId), c("CgjhdMxSpId", T::ShortId),
                           c("CgjhdMxJhj", T::Double), c("CgjhdMxSl", T::Double), c("CgjhdMxJe", T::Double)}),
    };
    std::vector<TableDef> missing;
    for (const auto& d : defs)
        if (!FindMainTable(d.name)) missing.push_back(d);
    CreateTables(*GetMainConn(), missing);
}

void exec(const QString& sql, const QVariantList& p = {}) { QVERIFY2(ExecSql4MainDBBound(sql, p), qPrintable(sql)); }

void priceGrid(VSFlexGrid& g) { g.DefineColumns({{"PriceName", "价格", 1200}, {"PriceValue", "值", 900}}); }
QStringList prices(VSFlexGrid& g)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, 0) + "=" + g.TextMatrix(r, 1);
    return out;
}
} // namespace

class TestSpLookup : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

    void fixture()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        ensureTables();
        exec("insert into TSp (SpId, SpName, SpJhj, SpPfj, SpPfj2, SpPfj3, SpPfj4, SpPfj5, SpLsj, SpCbj) values (7,'笔',3,5,5.2,5.4,5.6,5.8,8,3.1)");
        exec("insert into TCk (CkId, CkName) values (1,'总仓'),(2,'门店'),(3,'备用')");
        exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (1,7,1,0),(2,7,2,12),(3,7,3,30),(4,8,1,99)");
        exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) values (1,1000000000001,7,12.5)");
        exec("insert into TGys (GysId, GysName) values (21,'甲供应商')");
        exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) values (1,21,7,2.9)");
        const QDate today = QDate::currentDate();
        const QVariantList docs[] = {
            {1, "PF-1", QDateTime(today.addDays(-3), QTime(0, 0)), 1000000000001.0},
            {2, "PF-2", QDateTime(today.addDays(-4), QTime(23, 59, 59)), 1000000000002.0},
            {3, "PF-3", QDateTime(today, QTime(9, 0)), 1000000000002.0}};
        for (const auto& d : docs) exec("insert into TPfxsd (PfxsdId, PfxsdNum, PfxsdDate, PfxsdKhId) values (?,?,?,?)", d);
        exec("insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxPfj, PfxsdMxSl, PfxsdMxJe) values "
             "(11,1,7,5,2,10),(12,2,7,5,1,5),(13,3,7,6,1,6),(14,3,7,6,3,18),(15,3,8,1,1,1)");
        exec("insert into TCgjhd (CgjhdId, CgjhdNum, CgjhdDate, CgjhdGysId) values (?,?,?,?)",
             {5, "JH-1", QDateTime(today.addDays(-10), QTime(8, 0)), 21});
        exec("insert into TCgjhdMx (CgjhdMxId, CgjhdMxCgjhdId, CgjhdMxSpId, CgjhdMxJhj, CgjhdMxSl, CgjhdMxJe) values (51,5,7,2.9,10,29)");
    }

private slots:
    void cleanup()
    {
        gridservices::SetRightCheck({});
        gridservices::SetPackageNote({});
        m_pf.reset();
    }

    void priceList_data() { testsupport::AddEngineRows(); }
    void priceList()
    {
        fixture();
        VSFlexGrid g;
        priceGrid(g);
        gridservices::SetRightCheck([](const QString& r) { return r == "SpPfj_Gl" || r == "SpLsj_Gl"; });
        ShowPriceListOfSp(7, 1000000000001.0, -1, g, "FRMYW_PFXSD_NEW");
        QCOMPARE(prices(g), (QStringList{"约定价=12.5", "批发价1=5", "零售价=8"}));
        ShowPriceListOfSp(7, -1, -1, g, "frmyw_Xsdd_Edit");
        QCOMPARE(prices(g), (QStringList{"批发价1=5", "零售价=8"}));
        gridservices::SetRightCheck([](const QString&) { return false; });
        ShowPriceListOfSp(7, -1, 21, g, "frmyw_Cgjhd_New");  // the purchase price needs no right here
        QCOMPARE(prices(g), (QStringList{"约定价=2.9", "进货价=3"}));
        ShowPriceListOfSp(7, 1000000000001.0, 21, g, "frmsp_Sp_Edit");
        QVERIFY(prices(g).isEmpty());
        ShowPriceListOfSp(99, 1000000000001.0, -1, g, "frmyw_Pfxsd_New");  // no such goods
        QVERIFY(prices(g).isEmpty());
    }

    void stockAndRecentSales_data() { testsupport::AddEngineRows(); }
    void stockAndRecentSales()
    {
        fixture();
        gridservices::SetPackageNote([](long id, double sl, const QString& unit, long) {
            return QString("%1:%2%3").arg(id).arg(sl).arg(unit);
        });
        VSFlexGrid g;
        g.DefineColumns({{"CkName", "仓库", 1200}, {"SpkcSl", "数量", 900}, {"KcNote", "包装", 1500}});
        ShowSpkcOfSp(7, "支", g);
        QStringList got;
        for (int r = 1; r < g.Rows(); ++r) got << g.TextMatrix(r, 0) + "/" + g.TextMatrix(r, 1) + "/" + g.TextMatrix(r, 2);
        got.sort();
        QCOMPARE(got, (QStringList{"备用/30/7:30支", "总仓/0/7:0支", "门店/12/7:12支"}));

        VSFlexGrid s;
        s.DefineColumns({{"PfxsdNum", "单号", 1200}, {"PfxsdDate", "日期", 1500}, {"PfxsdMxSl", "数量", 900}});
        ShowRecentPfxsdOfSp(7, 3, s);
        got.clear();
        for (int r = 1; r < s.Rows(); ++r) got << s.TextMatrix(r, 0) + "/" + s.TextMatrix(r, 2);
        got.sort();
        // The sale at 00:00 three days back counts; the one late the day before does not.
        QCOMPARE(got, (QStringList{"PF-1/2", "PF-3/1", "PF-3/3"}));
    }

    void histories_data() { testsupport::AddEngineRows(); }
    void histories()
    {
        fixture();
        VSFlexGrid g;
        g.DefineColumns({{"PfxsdNum", "单号", 1200}, {"PfxsdMxPfj", "单价", 900}, {"PfxsdMxSl", "数量", 900}, {"PfxsdMxJe", "金额", 900}});
        ShowPfxsdHistoryOfSp(7, -1, g);
        QStringList got;
        for (int r = 1; r < g.Rows(); ++r) got << g.TextMatrix(r, 0);
        QCOMPARE(got, (QStringList{"PF-3", "PF-3", "PF-1", "PF-2"}));  // newest first, a line each
        ShowPfxsdHistoryOfSp(7, 1000000000001.0, g);
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.TextMatrix(1, 3), QStringLiteral("10"));

        VSFlexGrid p;
        p.DefineColumns({{"CgjhdNum", "单号", 1200}, {"CgjhdMxJhj", "进价", 900}});
        ShowCgjhdHistoryOfSp(7, 21, p);
        QCOMPARE(p.Rows(), 2);
        QCOMPARE(p.TextMatrix(1, 1), QStringLiteral("2.9"));
        ShowCgjhdHistoryOfSp(7, 22, p);
        QCOMPARE(p.Rows(), 1);

        VSFlexGrid c;
        c.DefineColumns({{"GysName", "供应商", 1200}, {"GysSpDj", "约定价", 900}});
        ShowGysSpOfSp(7, c);
        QCOMPARE(c.Rows(), 2);
        QCOMPARE(c.TextMatrix(1, 0) + c.TextMatrix(1, 1), QStringLiteral("甲供应商2.9"));
    }
};

TVRN_TEST_MAIN(TestSpLookup)
#include "tst_splookup.moc"
