// Saving the goods documents that only move stock or take goods back, 200 lines each,
// through the document engine (SaveNewDocument / SaveEditedDocument over a draft) against
// the bare statements each save needs, run directly on QtSql: the number check, the
// header and line inserts (a wholesale return with its money pair), and per line the
// stock row of each leg and the goods totals.  The kinds: the wholesale and the retail
// return (stock back in), the transfer (out of one warehouse, into another), its edit
// that changes the from-warehouse (every line's quantity back into the old one and out
// of the new one), and the other stock-out.  Runs on SQLite and, when TVRN_TEST_PG names
// a server, on PostgreSQL.  Goal: at most 3 times.
#include "data/dal.h"
#include "data/globals.h"
#include "documents/dkd/dkd_row.h"
#include "documents/engine/docsave.h"
#include "documents/lsthd/lsthd_row.h"
#include "documents/pfthd/pfthd_row.h"
#include "documents/qtccd/qtccd_row.h"
#include "platform/conv.h"
#include "rules/stock.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLines = 200;
const QString kNow = QStringLiteral("2026-03-01 10:00:00");

// 200 goods items with stock rows in warehouses 1, 2 and 3; the masters the headers join.
struct Db {
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        Connection& c = *GetMainConn();
        MainTransaction t;
        c.Execute(QStringLiteral("INSERT INTO TKh (KhId, KhName) VALUES (401, 'K')"));
        c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, 'A'), (2, 'B'), (3, 'C')"));
        c.Execute(QStringLiteral("INSERT INTO TYwy (YwyId, YwyName) VALUES (1, 'Y')"));
        RecordsetPtr czy = c.OpenRecordset(QStringLiteral("SELECT count(*) FROM TCzy WHERE CzyId=1"));
        czy->MoveFirst();
        if (czy->Fields(0).Lng() == 0) c.Execute(QStringLiteral("INSERT INTO TCzy (CzyId, CzyNum, CzyName) VALUES (1, '001', 'Z')"));
        for (int i = 1; i <= kLines; ++i) {
            c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, 'S', 'x', 2.5, 0, 0)"), {i});
            AddSpkcSl(i, 1, 1000);
            AddSpkcSl(i, 2, 1000);
            AddSpkcSl(i, 3, 1000);
        }
        t.Commit();
    }
};

// What one kind's draft and bare statements need.
struct Kind {
    const DocFormRow& (*row)();
    const char* price;                          // the line's price suffix, "" none
    std::vector<std::pair<const char*, QVariant>> header;  // header suffixes and values besides the totals
    bool moneyPair = false;                     // Yf 0 and Qf the total
    std::vector<std::pair<const char*, int>> legs;  // the header's warehouse suffix and the sign of each leg
};

const QDateTime kDay(QDate(2026, 3, 1), QTime(10, 0));

const Kind& pfthd()
{
    static const Kind k{&PfthdFormRow, "Pfj",
                        {{"KhId", 401}, {"CkId", 1}, {"YhfsId", 1}, {"JsfsId", 1}, {"Date", kDay}, {"Jsqx", kDay}, {"Ywyid", 1},
                         {"Bz", ""}, {"Jsbz", ""}},
                        true, {{"CkId", +1}}};
    return k;
}
const Kind& lsthd()
{
    static const Kind k{&LsthdFormRow, "Lsj",
                        {{"KhId", 401}, {"CkId", 1}, {"YhfsId", 1}, {"ZffsId", 1}, {"Date", kDay}, {"Zfrq", kDay}, {"Ywyid", 1}, {"Bz", ""}},
                        false, {{"CkId", +1}}};
    return k;
}
const Kind& dkd()
{
    static const Kind k{&DkdFormRow, "", {{"OutCkId", 1}, {"InCkId", 2}, {"Date", kDay}, {"Ywyid", 1}, {"Bz", ""}}, false,
                        {{"OutCkId", -1}, {"InCkId", +1}}};
    return k;
}
const Kind& qtccd()
{
    static const Kind k{&QtccdFormRow, "Cbj", {{"CkId", 1}, {"QtccyyId", 1}, {"Date", kDay}, {"Ywyid", 1}, {"Bz", ""}}, false,
                        {{"CkId", -1}}};
    return k;
}

bool priced(const Kind& k) { return *k.price != 0; }

DocDraft draftOf(const Kind& k, const QString& num)
{
    DocDraft d;
    d.header.insert("Num", num);
    for (const auto& [c, v] : k.header) d.header.insert(QString::fromLatin1(c), v);
    d.header.insert("Jls", kLines);
    d.header.insert("Slh", kLines * 2.0);
    if (priced(k)) {
        d.header.insert("Jeh", kLines * 5.0);
        if (k.row().ListTotalColumn() == QLatin1String("Zje")) {
            d.header.insert("Qtfy", 0.0);
            d.header.insert("Zje", kLines * 5.0);
        }
    }
    const QString s = k.row().Kind().LineStem();
    for (int i = 1; i <= kLines; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {s + "Sl", "2"}, {s + "Package", "0*2"}, {s + "PackageNote", "2x"},
                   {s + "PackageLeftNote", "2x"}, {s + "PackageRightNote", ""}, {"SpName", "S"}, {"RowState", "2"}};
        if (priced(k)) {
            l.cells.insert(s + QLatin1String(k.price), "2.5");
            l.cells.insert(s + "Je", "5");
        }
        d.lines.push_back(l);
    }
    return d;
}

void SaveNew(benchmark::State& state, DbEngine e, const Kind* k)
{
    Db db(e);
    int n = 0;
    for (auto _ : state) {
        const DocSaveOutcome out = SaveNewDocument(k->row(), draftOf(*k, QStringLiteral("N-%1").arg(++n)), true);
        if (!out.saved) state.SkipWithError("the save failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

const QString kAudit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");

// The save's least: the number check, the header and its lines, each leg's stock row
// and the goods totals per line.
void BareNew(benchmark::State& state, DbEngine e, const Kind* k)
{
    Db db(e);
    const DocKind& kind = k->row().Kind();
    const QString h = QString::fromLatin1(kind.headStem), l = kind.LineStem();
    QSqlDatabase sql = GetMainConn()->Db();
    QSqlQuery check(sql), head(sql), line(sql), post(sql), totals(sql);
    check.prepare(QStringLiteral("select count(%1Id) from T%1 where %1Num = ? and %1Id <> ?").arg(h));
    QStringList headCols{h + "Id", h + "Num"};
    for (const auto& [c, v] : k->header) headCols << h + QString::fromLatin1(c);
    headCols << h + "Jls" << h + "Slh";
    if (priced(*k)) headCols << h + "Jeh";
    const bool grand = priced(*k) && k->row().ListTotalColumn() == QLatin1String("Zje");
    if (grand) headCols << h + "Qtfy" << h + "Zje";
    if (k->moneyPair) headCols << h + "Yf" << h + "Qf";
    headCols << kAudit.arg(h).split(u',');
    head.prepare(QStringLiteral("INSERT INTO T%1 (%2) VALUES (%3)").arg(h, headCols.join(u','), QStringLiteral("?,").repeated(headCols.size() - 1) + u'?'));
    QStringList lineCols{l + "Id", l + h + "Id", l + "SpId"};
    if (priced(*k)) lineCols << l + QLatin1String(k->price);
    lineCols << l + "Sl";
    if (priced(*k)) lineCols << l + "Je";
    lineCols << l + "Package" << l + "PackageNote" << l + "Index" << l + "PackageLeftNote" << l + "PackageRightNote";
    lineCols << kAudit.arg(l).split(u',');
    line.prepare(QStringLiteral("INSERT INTO T%1 (%2) VALUES (%3)").arg(l, lineCols.join(u','), QStringLiteral("?,").repeated(lineCols.size() - 1) + u'?'));
    post.prepare(QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? WHERE SpkcSpId=? AND SpkcCkId=?"));
    totals.prepare(QStringLiteral("UPDATE TSp SET SpKc=(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?), "
                                  "SpJe=SpCbj*(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?) WHERE SpId=?"));
    auto run = [](QSqlQuery& q, const QVariantList& v) {
        for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
        q.exec();
        q.next();
    };
    qlonglong gene = 1000000, lineGene = 1000000;
    for (auto _ : state) {
        sql.transaction();
        const qlonglong id = 1000000000000LL + ++gene;
        const QString num = QStringLiteral("B-%1").arg(gene);
        run(check, {num, 0});
        QVariantList hv{id, num};
        for (const auto& [c, v] : k->header) hv << (v.typeId() == QMetaType::QDateTime ? QVariant(kNow) : v);
        hv << kLines << kLines * 2.0;
        if (priced(*k)) hv << kLines * 5.0;
        if (grand) hv << 0.0 << kLines * 5.0;
        if (k->moneyPair) hv << 0.0 << kLines * 5.0;
        hv << kNow << kNow << 1 << 1 << 1 << 1 << gene;
        run(head, hv);
        for (int i = 1; i <= kLines; ++i) {
            QVariantList lv{1000000000000LL + ++lineGene, id, i};
            if (priced(*k)) lv << 2.5;
            lv << 2.0;
            if (priced(*k)) lv << 5.0;
            lv << "0*2" << "2x" << i << "2x" << "" << kNow << kNow << 1 << 1 << 1 << 1 << lineGene;
            run(line, lv);
        }
        for (int i = 1; i <= kLines; ++i) {
            for (const auto& [ck, sign] : k->legs) {
                int w = 1;
                for (const auto& [c, v] : k->header)
                    if (qstrcmp(c, ck) == 0) w = v.toInt();
                run(post, {sign * 2.0, kNow, 1, 1, i, w});
            }
            run(totals, {i, i, i});
        }
        sql.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// ---- the transfer's edit to another from-warehouse

struct EditDb : Db {
    double id = 0;
    explicit EditDb(DbEngine e) : Db(e) { id = SaveNewDocument(DkdFormRow(), draftOf(dkd(), QStringLiteral("DK-1")), true).id; }
};

// The draft and basis of an edit of the stored transfer whose lines stay and whose
// from-warehouse becomes `outCk`.
std::pair<DocDraft, DocEditBasis> transferEditOf(double id, long outCk)
{
    RecordsetPtr h = ReadDocHeader(DkdFormRow(), id), l = ReadDocLines(DkdFormRow(), id);
    DocEditBasis b = DocEditBasisOf(DkdFormRow(), *h, *l);
    DocDraft d;
    h->MoveFirst();
    for (const char* k : {"Num", "InCkId", "Date", "Ywyid", "Bz", "Jls", "Slh"})
        d.header.insert(QString::fromLatin1(k), h->Value(QStringLiteral("Dkd") + QString::fromLatin1(k)));
    d.header.insert("OutCkId", qlonglong(outCk));
    for (l->MoveFirst(); !l->IsEOF(); l->MoveNext()) {
        DocDraftLine x;
        for (const char* k : {"SpId", "DkdMxId", "DkdMxSl", "DkdMxSlOld", "DkdMxPackage", "DkdMxPackageNote", "DkdMxPackageLeftNote",
                              "DkdMxPackageRightNote"})
            x.cells.insert(QString::fromLatin1(k), conv::ToText(l->Value(QString::fromLatin1(k))));
        x.rowState = 0;
        x.cells.insert("RowState", "0");
        d.lines.push_back(x);
    }
    return {d, b};
}

void EditDkd(benchmark::State& state, DbEngine e)
{
    EditDb db(e);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back and forth between the warehouses 3 and 1, never the to-warehouse 2.
        auto [d, b] = transferEditOf(db.id, ++n % 2 ? 3 : 1);
        state.ResumeTiming();
        if (!SaveEditedDocument(DkdFormRow(), d, b, pdatSzqcDate, false).saved) state.SkipWithError("the edit failed");
    }
    // The lines left the from-warehouse of the last edit alone.
    const double w1 = GetSpkcSl(1, 1), w3 = GetSpkcSl(1, 3);
    if (std::min(w1, w3) != 998 || std::max(w1, w3) != 1000) state.SkipWithError("the edit moved no stock");
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The edit's least: the stamp and the stored lines read, the number check, the header
// update, each line's index, and per line its quantity back into the old from-warehouse
// and out of the new one with the goods totals.
void BareEditDkd(benchmark::State& state, DbEngine e)
{
    EditDb db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    QSqlQuery stamp(sql), lines(sql), num(sql), head(sql), index(sql), post(sql), totals(sql);
    stamp.prepare(QStringLiteral("select DkdEDate, DkdEPcNum from TDkd where DkdId=?"));
    lines.prepare(QStringLiteral("select DkdMxId, DkdMxSl from TDkdMx where DkdMxDkdId=? order by DkdMxId"));
    num.prepare(QStringLiteral("select count(DkdId) from TDkd where DkdNum = ? and DkdId <> ?"));
    head.prepare(QStringLiteral("UPDATE TDkd SET DkdNum=?,DkdOutCkId=?,DkdInCkId=?,DkdDate=?,DkdYwyid=?,DkdBz=?,DkdJls=?,DkdSlh=?,"
                                "DkdEDate=?,DkdECzyId=?,DkdEPcNum=? WHERE DkdId=?"));
    index.prepare(QStringLiteral("UPDATE TDkdMx SET DkdMxIndex=? WHERE DkdMxId=?"));
    post.prepare(QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? WHERE SpkcSpId=? AND SpkcCkId=?"));
    totals.prepare(QStringLiteral("UPDATE TSp SET SpKc=(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?), "
                                  "SpJe=SpCbj*(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?) WHERE SpId=?"));
    std::vector<qlonglong> ids;
    {
        QSqlQuery q(sql);
        q.exec(QStringLiteral("select DkdMxId from TDkdMx order by DkdMxIndex"));
        while (q.next()) ids.push_back(q.value(0).toLongLong());
    }
    const qlonglong id = qlonglong(db.id);
    auto run = [](QSqlQuery& q, const QVariantList& v) {
        for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
        q.exec();
        while (q.next()) benchmark::DoNotOptimize(q.value(0));
    };
    int n = 0;
    for (auto _ : state) {
        const int newOut = ++n % 2 ? 3 : 1, oldOut = newOut == 3 ? 1 : 3;
        sql.transaction();
        run(stamp, {id});
        run(lines, {id});
        run(num, {QStringLiteral("DK-1"), id});
        run(head, {QStringLiteral("DK-1"), newOut, 2, kNow, 1, "", kLines, kLines * 2.0, kNow, 1, 1, id});
        for (int i = 0; i < kLines; ++i) run(index, {i + 1, ids[size_t(i)]});
        for (int i = 1; i <= kLines; ++i) {
            run(post, {2.0, kNow, 1, 1, i, oldOut});
            run(post, {-2.0, kNow, 1, 1, i, newOut});
            run(totals, {i, i, i});
        }
        sql.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::pair<const char*, const Kind*> kinds[] = {{"Pfthd", &pfthd()}, {"Lsthd", &lsthd()}, {"Dkd", &dkd()}, {"Qtccd", &qtccd()}};
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        for (const auto& [code, k] : kinds) {
            const std::string c = code;
            benchmark::RegisterBenchmark(("BM_Save" + c + "/" + en).c_str(), SaveNew, e, k)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_Bare" + c + "/" + en).c_str(), BareNew, e, k)->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("BM_EditDkd/" + en).c_str(), EditDkd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareEditDkd/" + en).c_str(), BareEditDkd, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
