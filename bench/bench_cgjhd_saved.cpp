// Working with saved purchase receipts.  The list's query with its count and summed
// total over 100,000 receipts (RunDocList: the header joined with its six master
// records, every row fetched and its total added with RoundNum) against the bare joined
// query iterated with QSqlQuery; the sales order list over 100,000 orders (the header
// joined with its four masters and its operator) the same way; the quotation list over
// 100,000 quotations (two masters and the operator, a count alone).  Goals: at most 3
// times.  And an edit save changing the quantity of every one of 200 lines
// (SaveEditedDocument: locks, counter and number check, settlement check, the stored
// stock read, header and line updates, the stock difference) against the bare
// set-based statements the same edit needs, run directly on QtSql (bench/setbare.h),
// prepared once: the header rewritten at its counter, the lines in one UPDATE … FROM
// (VALUES …), the stock difference and the goods totals in one each, split only where
// the engine's limit on bound values splits ours; the bare is first run once beside
// our edit on a fresh fixture and must leave the same rows.  Goal: at most 2 times.
// Runs on SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.
// Each data set is built once per engine and process, in a database of its own, and
// kept for every call of every benchmark that reads it (each repetition, and the
// library's own trial runs, call again); a list's 100,000 headers are written in one
// statement.  Building them anew per call took far longer than the lists themselves.
// The edits go on from the state the last one left, each iteration setting the other
// of the two quantities, as a fresh fixture's did.
// A smoke run's lists hold 2,000 headers each.
#include "benchdrafts.h"
#include "benchsize.h"
#include "numberseries.h"
#include "setbare.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/xsbjd/xsbjd_row.h"
#include "documents/xsdd/xsdd_row.h"
#include "documents/engine/doclist.h"
#include "documents/engine/docsave.h"
#include "platform/conv.h"
#include "rules/stock.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {
const int kReceipts = benchsize::Of(100000, 2000);
constexpr int kLines = 200;
const QString kDay = QStringLiteral("2026-03-01 10:00:00");  // the receipt's dates, as stored
// kDay as a value in a statement of the engine.
QString dayValue(bool pg) { return (pg ? QStringLiteral("TIMESTAMP '") : QStringLiteral("'")) + kDay + u'\''; }

// The program folder of the whole run, which holds the SQLite files of the data sets.
std::unique_ptr<testsupport::ProgramFolder> folder;

// A data set's database: a fresh one made by the constructor, used again by Use().
struct KeptDb {
    testsupport::MainDatabase where;
    explicit KeptDb(DbEngine e)
    {
        static int made = 0;
        pstrMainMdbFilePath = folder->Path() + QStringLiteral("Data/Set%1.mdb").arg(++made);
        testsupport::UseMainDatabase(e);
        where = testsupport::CurrentMainDatabase();
    }
    void Use() const { testsupport::UseMainDatabaseAgain(where); }
};

// The data set T of engine e, built on the first call and pointed at on every call.
template <typename T>
T& kept(DbEngine e)
{
    static std::map<DbEngine, std::unique_ptr<T>> sets;
    std::unique_ptr<T>& s = sets[e];
    if (!s) s = std::make_unique<T>(e);
    s->Use();
    return *s;
}

void masters(Connection& c)
{
    c.Execute(QStringLiteral("INSERT INTO TGys (GysId, GysName) VALUES (301, '甲供应商')"));
    c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, '主仓库'), (2, '二号仓库')"));
    benchdrafts::AddDraftMasters(c);
    if (conv::ToDouble(GetRecordSetFromMainDB(QStringLiteral("select count(*) from TCzy where CzyId=1"))->Fields(0).Value()) == 0)
        c.Execute(QStringLiteral("INSERT INTO TCzy (CzyId, CzyNum, CzyName) VALUES (1, '001', '管理员')"));
}

// 100,000 receipt headers, as the writers store them.
struct ListDb : KeptDb {
    explicit ListDb(DbEngine e) : KeptDb(e)
    {
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        masters(c);
        const bool pg = e == DbEngine::PostgreSQL;
        c.Execute(numberseries::With(pg, kReceipts) +
                  QStringLiteral("INSERT INTO TCgjhd (CgjhdId, CgjhdNum, CgjhdLhdh, CgjhdGysId, CgjhdCkId, CgjhdYhfsId, CgjhdJsfsId, "
                                 "CgjhdDate, CgjhdJsqx, CgjhdYwyid, CgjhdBz, CgjhdJsbz, CgjhdJls, CgjhdSlh, CgjhdJeh, CgjhdQtfy, "
                                 "CgjhdZje, CgjhdYf, CgjhdQf, CgjhdNDate, CgjhdEDate, CgjhdNCzyId, CgjhdECzyId, CgjhdNPcNum, "
                                 "CgjhdEPcNum, CgjhdIdGene) SELECT 1000000000000 + x, 'CGJHD-' || x, '', 301, 1 + x % 2, 1, 1, %1, %1, "
                                 "1, '备注', '', 3, 6, 12.34, 0, 12.34, 0, 12.34, %1, %1, 1, 1, 1, 1, x FROM ")
                      .arg(dayValue(pg)) +
                  numberseries::From(pg, kReceipts));
        t.Commit();
    }
};

void ListCgjhd(benchmark::State& state, DbEngine e)
{
    kept<ListDb>(e);
    const std::vector<DocListValue> none(CgjhdFormRow().list.criteria.size());
    for (auto _ : state) {
        const DocListResult r = RunDocList(CgjhdFormRow(), none);
        if (r.count != kReceipts) state.SkipWithError("the list did not find every receipt");
        benchmark::DoNotOptimize(r.total);
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}

void ListBare(benchmark::State& state, DbEngine e)
{
    kept<ListDb>(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString text = DocHeaderJoinSql(CgjhdFormRow());
    for (auto _ : state) {
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        q.exec(text);
        const int zje = q.record().indexOf(QStringLiteral("CgjhdZje")) >= 0 ? q.record().indexOf(QStringLiteral("CgjhdZje"))
                                                                          : q.record().indexOf(QStringLiteral("cgjhdzje"));
        const int cols = q.record().count();
        long n = 0;
        double total = 0;
        while (q.next()) {
            for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(q.value(c));
            total = RoundNum(total + q.value(zje).toDouble());
            ++n;
        }
        if (n != kReceipts) state.SkipWithError("the bare query did not find every receipt");
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}

// 100,000 sales order headers, as the writers store them.
struct OrderListDb : KeptDb {
    explicit OrderListDb(DbEngine e) : KeptDb(e)
    {
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        masters(c);
        c.Execute(QStringLiteral("INSERT INTO TKh (KhId, KhName) VALUES (401, '甲客户')"));
        if (conv::ToDouble(GetRecordSetFromMainDB(QStringLiteral("select count(*) from TDdzt"))->Fields(0).Value()) == 0)
            c.Execute(QStringLiteral("INSERT INTO TDdzt (DdztId, DdztNum, DdztName) VALUES (1, '01', '执行中'), (2, '02', '已中止')"));
        const bool pg = e == DbEngine::PostgreSQL;
        c.Execute(numberseries::With(pg, kReceipts) +
                  QStringLiteral("INSERT INTO TXsdd (XsddId, XsddNum, XsddKhId, XsddYhfsId, XsddDdztId, XsddDate, XsddJhrq, XsddYwyid, "
                                 "XsddBz, XsddJhdz, XsddJls, XsddSlh, XsddJeh, XsddQtfy, XsddZje, XsddCbhj, XsddLrhj, XsddZlr, "
                                 "XsddNDate, XsddEDate, XsddNCzyId, XsddECzyId, XsddNPcNum, XsddEPcNum, XsddIdGene) "
                                 "SELECT 1000000000000 + x, 'XSDD-' || x, 401, 1, 1 + x % 2, %1, %1, 1, '备注', '南街', 3, 6, 12.34, 0, "
                                 "12.34, 8, 4.34, 4.34, %1, %1, 1, 1, 1, 1, x FROM ")
                      .arg(dayValue(pg)) +
                  numberseries::From(pg, kReceipts));
        t.Commit();
    }
};

void ListXsdd(benchmark::State& state, DbEngine e)
{
    kept<OrderListDb>(e);
    const std::vector<DocListValue> none(XsddFormRow().list.criteria.size());
    for (auto _ : state) {
        const DocListResult r = RunDocList(XsddFormRow(), none);
        if (r.count != kReceipts) state.SkipWithError("the list did not find every order");
        benchmark::DoNotOptimize(r.total);
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}

void ListXsddBare(benchmark::State& state, DbEngine e)
{
    kept<OrderListDb>(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString text = DocHeaderJoinSql(XsddFormRow());
    for (auto _ : state) {
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        q.exec(text);
        const int zje = q.record().indexOf(QStringLiteral("XsddZje")) >= 0 ? q.record().indexOf(QStringLiteral("XsddZje"))
                                                                         : q.record().indexOf(QStringLiteral("xsddzje"));
        const int cols = q.record().count();
        long n = 0;
        double total = 0;
        while (q.next()) {
            for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(q.value(c));
            total = RoundNum(total + q.value(zje).toDouble());
            ++n;
        }
        if (n != kReceipts) state.SkipWithError("the bare query did not find every order");
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}

// 100,000 quotation headers, as the writers store them.
struct QuoteListDb : KeptDb {
    explicit QuoteListDb(DbEngine e) : KeptDb(e)
    {
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        masters(c);
        c.Execute(QStringLiteral("INSERT INTO TKh (KhId, KhName) VALUES (401, '甲客户')"));
        const bool pg = e == DbEngine::PostgreSQL;
        c.Execute(numberseries::With(pg, kReceipts) +
                  QStringLiteral("INSERT INTO TXsbjd (XsbjdId, XsbjdNum, XsbjdKhId, XsbjdDate, XsbjdYwyid, XsbjdBz, XsbjdJls, "
                                 "XsbjdNDate, XsbjdEDate, XsbjdNCzyId, XsbjdECzyId, XsbjdNPcNum, XsbjdEPcNum, XsbjdIdGene) "
                                 "SELECT 1000000000000 + x, 'XSBJD-' || x, 401, %1, 1, '备注', 3, %1, %1, 1, 1, 1, 1, x FROM ")
                      .arg(dayValue(pg)) +
                  numberseries::From(pg, kReceipts));
        t.Commit();
    }
};

// The quotation list counts its rows and sums nothing.
void ListXsbjd(benchmark::State& state, DbEngine e)
{
    kept<QuoteListDb>(e);
    const std::vector<DocListValue> none(XsbjdFormRow().list.criteria.size());
    for (auto _ : state) {
        const DocListResult r = RunDocList(XsbjdFormRow(), none);
        if (r.count != kReceipts) state.SkipWithError("the list did not find every quotation");
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}

void ListXsbjdBare(benchmark::State& state, DbEngine e)
{
    kept<QuoteListDb>(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString text = DocHeaderJoinSql(XsbjdFormRow());
    for (auto _ : state) {
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        q.exec(text);
        const int cols = q.record().count();
        long n = 0;
        while (q.next()) {
            for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        if (n != kReceipts) state.SkipWithError("the bare query did not find every quotation");
    }
    state.SetItemsProcessed(state.iterations() * kReceipts);
}

// One receipt of 200 lines, each goods with its stock in warehouse 1.
struct EditDb : KeptDb {
    double id = 0;
    explicit EditDb(DbEngine e) : KeptDb(e)
    {
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        {
            Connection& c = *GetMainConn();
            MainTransaction t;
            masters(c);
            for (int i = 1; i <= kLines; ++i)
                c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, 'S', 'x', 2.5, 0, 0)"), {i});
            t.Commit();
        }
        DocDraft d;
        const QDateTime day(QDate(2026, 3, 1), QTime(10, 0));
        d.header = {{"Num", "CG-1"}, {"Lhdh", ""}, {"GysId", 301}, {"CkId", 1}, {"YhfsId", 1}, {"JsfsId", 1}, {"Date", day},
                    {"Jsqx", day},   {"Ywyid", 1}, {"Bz", ""},     {"Jsbz", ""}, {"Jls", kLines}, {"Slh", kLines * 2.0},
                    {"Jeh", kLines * 5.0}, {"Qtfy", 0.0}, {"Zje", kLines * 5.0}};
        for (int i = 1; i <= kLines; ++i) {
            DocDraftLine l;
            l.cells = {{"SpId", QString::number(i)}, {"CgjhdMxJhj", "2.5"}, {"CgjhdMxSl", "2"}, {"CgjhdMxJe", "5"}, {"SpName", "S"}};
            d.lines.push_back(l);
        }
        id = SaveNewDocument(CgjhdFormRow(), d, true).id;
    }
};

// The quantity an edit sets after `sl`: the other of the two.
double otherQuantity(double sl) { return sl == 2 ? 3 : 2; }

// Our edit and the bare one each on a receipt of their own, both first edited once to
// quantity 3 from a fresh fixture and compared: the bare must leave the same rows.
struct EditDbs {
    std::unique_ptr<EditDb> ours, bare;
    double oursSl = 2, bareSl = 2;  // the lines' quantity now
    QString refusal;                // why the bare cannot be timed; empty when it can
    explicit EditDbs(DbEngine e);
    void Use() const {}
};

void EditCgjhd(benchmark::State& state, DbEngine e)
{
    EditDbs& dbs = kept<EditDbs>(e);
    dbs.ours->Use();
    for (auto _ : state) {
        state.PauseTiming();
        const double sl = otherQuantity(dbs.oursSl);
        auto [d, b] = benchdrafts::ReceiptEdit(dbs.ours->id, sl, kLines);
        state.ResumeTiming();
        if (!SaveEditedDocument(CgjhdFormRow(), std::move(d), b, pdatSzqcDate, false).saved) state.SkipWithError("the edit failed");
        else dbs.oursSl = sl;
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The edit's bare: the document's lock and its counter read, the number checked under
// its lock, the settlement lines counted and the paid amount read, the stock the
// stored lines posted read, the goods locked, the sequences and masters read in one
// statement, the header rewritten at its counter, the lines in one UPDATE … FROM
// (VALUES …), the stock difference added and the goods totals written.
class BareEdit {
public:
    BareEdit(const QSqlDatabase& sql, double id)
        : m_sql(sql), m_id(qlonglong(id)),
          m_version(sql, QStringLiteral("select CgjhdVer from TCgjhd where CgjhdId=?")),
          m_check(sql, QStringLiteral("select count(CgjhdId) from TCgjhd where %1 = ? and CgjhdId <> ?").arg(SqlTrimmedText(QStringLiteral("CgjhdNum")))),
          m_settled(sql, QStringLiteral("select count(*) from TCgjhjsdMx where CgjhjsdMxCgjhdId=?")),
          m_paid(sql, QStringLiteral("select CgjhdYf from TCgjhd where CgjhdId=?")),
          m_posted(sql, QStringLiteral("select TCgjhdMx.CgjhdMxSpId, TCgjhd.CgjhdCkId, TCgjhdMx.CgjhdMxSl from TCgjhdMx inner join TCgjhd on "
                                       "TCgjhdMx.CgjhdMxCgjhdId = TCgjhd.CgjhdId where TCgjhd.CgjhdDate > ? and TCgjhd.CgjhdId = ?")),
          m_reads(sql, QStringLiteral("SELECT (SELECT MAX(CgjhdMxIdGene) FROM TCgjhdMx WHERE CgjhdMxNPcNum=?),(SELECT MAX(SpkcIdGene) FROM TSpkc "
                                      "WHERE SpkcNPcNum=?),(SELECT COUNT(*) FROM TGys WHERE GysId=?),(SELECT COUNT(*) FROM TCk WHERE CkId=?)")),
          m_head(sql, QStringLiteral("UPDATE TCgjhd SET CgjhdNum=?,CgjhdLhdh=?,CgjhdGysId=?,CgjhdCkId=?,CgjhdYhfsId=?,CgjhdJsfsId=?,CgjhdDate=?,"
                                     "CgjhdJsqx=?,CgjhdYwyid=?,CgjhdBz=?,CgjhdJsbz=?,CgjhdJls=?,CgjhdSlh=?,CgjhdJeh=?,CgjhdQtfy=?,CgjhdZje=?,"
                                     "CgjhdQf=?,CgjhdEDate=?,CgjhdECzyId=?,CgjhdEPcNum=?,CgjhdVer=CgjhdVer+1 WHERE CgjhdId=? AND CgjhdVer=?")),
          m_lines(sql,
                  QStringLiteral("UPDATE TCgjhdMx SET CgjhdMxCgjhdId=v.column2,CgjhdMxSpId=v.column3,CgjhdMxJhj=v.column4,CgjhdMxSl=v.column5,"
                                 "CgjhdMxJe=v.column6,CgjhdMxPackage=v.column7,CgjhdMxPackageNote=v.column8,CgjhdMxPackageLeftNote=v.column9,"
                                 "CgjhdMxPackageRightNote=v.column10,CgjhdMxIndex=v.column11,CgjhdMxEDate=?,CgjhdMxECzyId=?,CgjhdMxEPcNum=? "
                                 "FROM (VALUES "),
                  setbare::RowsForm::Values,
                  {ColType::LongId, ColType::LongId, ColType::ShortId, ColType::Double, ColType::Double, ColType::Double, ColType::Text,
                   ColType::Text, ColType::Text, ColType::Text, ColType::Long},
                  QStringLiteral(") AS v WHERE TCgjhdMx.CgjhdMxId=v.column1"), 3, kLines),
          m_goods(sql, kLines), m_stock(sql, kLines)
    {
        if (const QString lock = SqlXactLock(QStringLiteral("TCgjhd:") + conv::NumText(id)); !lock.isEmpty())
            m_docLock = std::make_unique<setbare::Statement>(sql, lock);
        if (const QString lock = SqlXactLock(QStringLiteral("BillNum_TCgjhd")); !lock.isEmpty())
            m_numLock = std::make_unique<setbare::Statement>(sql, lock);
        QSqlQuery q(sql);
        q.exec(QStringLiteral("select CgjhdMxId from TCgjhdMx order by CgjhdMxIndex"));
        while (q.next()) m_lineIds.push_back(q.value(0).toLongLong());
        QSqlQuery v(sql);
        v.exec(QStringLiteral("select CgjhdVer from TCgjhd"));
        v.next();
        m_seen = v.value(0).toLongLong();
    }
    // Every line's quantity set to `sl`.
    void Save(double sl)
    {
        m_sql.transaction();
        if (m_docLock) m_docLock->Run();
        QSqlQuery& ver = m_version.Run({m_id});
        if (!ver.next() || ver.value(0).toLongLong() != m_seen) throw std::runtime_error("changed elsewhere");
        if (m_numLock) m_numLock->Run();
        QSqlQuery& c = m_check.Run({QStringLiteral("CG-1"), m_id});
        if (!c.next() || c.value(0).toLongLong() != 0) throw std::runtime_error("the number is taken");
        QSqlQuery& settled = m_settled.Run({m_id});
        settled.next();
        if (settled.value(0).toLongLong() != 0) throw std::runtime_error("settled");
        QSqlQuery& paid = m_paid.Run({m_id});
        paid.next();
        const double yf = paid.value(0).toDouble();
        std::vector<std::tuple<long, long, double>> moves;
        std::vector<long> goods;
        QSqlQuery& posted = m_posted.Run({QStringLiteral("1900-01-01 00:00:00"), m_id});
        while (posted.next()) {
            moves.emplace_back(long(posted.value(0).toLongLong()), long(posted.value(1).toLongLong()), -posted.value(2).toDouble());
            goods.push_back(long(posted.value(0).toLongLong()));
        }
        const std::map<long, double> cbj = m_goods.Run(goods);
        QSqlQuery& r = m_reads.Run({qlonglong(plngPcNum), qlonglong(plngPcNum), 301, 1});
        if (!r.next() || r.value(2).toLongLong() == 0 || r.value(3).toLongLong() == 0) throw std::runtime_error("a master is missing");
        const QString now = setbare::Now();
        const double zje = kLines * sl * 2.5;
        m_head.Run({"CG-1", "", 301, 1, 1, 1, kDay, kDay, 1, "", "", kLines, kLines * sl, zje, 0.0, zje, zje - yf, now, pdblCurrentCzyId,
                    qlonglong(plngPcNum), m_id, m_seen});
        if (m_head.Rows() != 1) throw std::runtime_error("the header was not rewritten");
        ++m_seen;
        QVariantList lines;
        for (int i = 0; i < kLines; ++i) {
            lines << m_lineIds[size_t(i)] << m_id << i + 1 << 2.5 << sl << sl * 2.5 << "" << "" << "" << "" << i + 1;
            moves.emplace_back(i + 1, 1, sl);
        }
        m_lines.Run({now, pdblCurrentCzyId, qlonglong(plngPcNum)}, lines);
        m_stock.Run(moves, cbj, {now, pdblCurrentCzyId, qlonglong(plngPcNum)});
        m_sql.commit();
    }

private:
    QSqlDatabase m_sql;
    qlonglong m_id;
    qint64 m_seen = 0;
    std::vector<qlonglong> m_lineIds;
    std::unique_ptr<setbare::Statement> m_docLock, m_numLock;
    setbare::Statement m_version, m_check, m_settled, m_paid, m_posted, m_reads, m_head;
    setbare::RowsStatement m_lines;
    setbare::GoodsLock m_goods;
    setbare::StockPost m_stock;
};

EditDbs::EditDbs(DbEngine e)
{
    const QStringList tables{"TCgjhd", "TCgjhdMx", "TSp", "TSpkc"};
    ours = std::make_unique<EditDb>(e);
    auto [d, b] = benchdrafts::ReceiptEdit(ours->id, 3, kLines);
    if (!SaveEditedDocument(CgjhdFormRow(), d, b, pdatSzqcDate, false).saved) {
        refusal = QStringLiteral("our edit failed");
        return;
    }
    oursSl = 3;
    const QStringList oursRows = setbare::Dump(GetMainConn()->Db(), tables);
    bare = std::make_unique<EditDb>(e);
    try {
        BareEdit(GetMainConn()->Db(), bare->id).Save(3);
        bareSl = 3;
    } catch (const std::exception& x) {
        GetMainConn()->Db().rollback();
        refusal = QString::fromUtf8(x.what());
        return;
    }
    const QStringList bareRows = setbare::Dump(GetMainConn()->Db(), tables);
    if (oursRows != bareRows) refusal = setbare::FirstDifference(oursRows, bareRows);
}

void EditBare(benchmark::State& state, DbEngine e)
{
    EditDbs& dbs = kept<EditDbs>(e);
    if (!dbs.refusal.isEmpty()) {
        state.SkipWithError(dbs.refusal.toStdString().c_str());
        return;
    }
    dbs.bare->Use();
    try {
        BareEdit b(GetMainConn()->Db(), dbs.bare->id);
        for (auto _ : state) {
            const double sl = otherQuantity(dbs.bareSl);
            b.Save(sl);
            dbs.bareSl = sl;
        }
    } catch (const std::exception& x) {
        GetMainConn()->Db().rollback();
        dbs.refusal = QString::fromUtf8(x.what());
        state.SkipWithError(x.what());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    folder = std::make_unique<testsupport::ProgramFolder>();
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_ListCgjhd/" + en).c_str(), ListCgjhd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ListBare/" + en).c_str(), ListBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ListXsdd/" + en).c_str(), ListXsdd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ListXsddBare/" + en).c_str(), ListXsddBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_EditCgjhd/" + en).c_str(), EditCgjhd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_EditBare/" + en).c_str(), EditBare, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ListXsbjd/" + en).c_str(), ListXsbjd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ListXsbjdBare/" + en).c_str(), ListXsbjdBare, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    folder.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
