// Saving a new 200-line wholesale sale through the document engine (SaveNewDocument
// over a draft: number check, header and line writers, stock legs, the customer's
// remembered prices spread to its category, one transaction) for a customer whose
// category shares its prices with 1,000 customers, against the bare statements that
// save needs, run directly on QtSql: the number check, the header and line inserts, the
// stock row and goods totals per line, the customer's flag and category, and per line
// one price for the customer and one for the rest of its category.  Runs on SQLite and,
// when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 3 times.
#include "data/dal.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "documents/pfxsd/pfxsd_row.h"
#include "platform/conv.h"
#include "rules/stock.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLines = 200;
constexpr int kCustomers = 1000;

// 200 goods items in stock in warehouse 1; the category 1 gives one price to all its
// 1,000 customers, each of whom has an agreed price for every goods item already (the
// state after the first sale); customer 1 asks for its prices to be kept.
struct Db {
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        // The warehouse the documents name: a save refuses one that is not there.
        c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, 'C')"));
        c.Execute(QStringLiteral("INSERT INTO TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) "
                                 "VALUES (1, 0, '01', 'L', 0, 1)"));
        for (int k = 1; k <= kCustomers; ++k)
            c.Execute(QStringLiteral("INSERT INTO TKh (KhId, KhName, KhKhlbId, KhDefUseKhSpDj, KhAutoUpdateKhSpDj) VALUES (?, 'K', 1, 1, 1)"),
                      {k});
        for (int i = 1; i <= kLines; ++i) {
            c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, 'S', 'x', 2.5, 0, 0)"), {i});
            AddSpkcSl(i, 1, 100000);
        }
        c.Execute(QStringLiteral("INSERT INTO TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) SELECT KhId * 1000 + SpId, KhId, SpId, 3 "
                                 "FROM TKh, TSp"));
        t.Commit();
    }
};

DocDraft saleDraft(const QString& num, double price)
{
    DocDraft d;
    const QDateTime day(QDate(2026, 3, 1), QTime(10, 0));
    d.header = {{"Num", num},      {"Shdz", ""},         {"KhId", 1},   {"CkId", 1},          {"YhfsId", 1},
                {"JsfsId", 1},     {"Date", day},        {"Jsqx", day}, {"Ywyid", 1},         {"Bz", ""},
                {"Jsbz", ""},      {"Jls", kLines},      {"Slh", kLines * 2.0}, {"Jeh", kLines * 2 * price}, {"Qtfy", 0.0},
                {"Zje", kLines * 2 * price}, {"Cbhj", kLines * 5.0}, {"Lrhj", kLines * (2 * price - 5)}, {"Zlr", kLines * (2 * price - 5)}};
    const QString p = conv::NumText(price), je = conv::NumText(2 * price), lr = conv::NumText(2 * price - 5);
    for (int i = 1; i <= kLines; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {"PfxsdMxPfj", p},  {"PfxsdMxSl", "2"},  {"PfxsdMxJe", je},
                   {"PfxsdMxCbj", "2.5"},          {"PfxsdMxCb", "5"}, {"PfxsdMxLr", lr},  {"PfxsdMxPackage", "0*2"},
                   {"PfxsdMxPackageNote", "2x"},   {"PfxsdMxPackageLeftNote", "2x"}, {"PfxsdMxPackageRightNote", ""},
                   {"SpName", "S"},                {"RowState", "2"}};
        d.lines.push_back(l);
    }
    return d;
}

void SavePfxsd(benchmark::State& state, DbEngine e)
{
    Db db(e);
    int n = 0;
    for (auto _ : state) {
        ++n;
        const DocSaveOutcome out = SaveNewDocument(PfxsdFormRow(), saleDraft(QStringLiteral("PF-%1").arg(n), 3 + n % 7), true);
        if (!out.saved) state.SkipWithError("the save failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BareStatements(benchmark::State& state, DbEngine e)
{
    Db db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString audit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlQuery check(sql), head(sql), line(sql), post(sql), totals(sql), flag(sql), own(sql), others(sql);
    check.prepare(QStringLiteral("select count(PfxsdId) from TPfxsd where PfxsdNum = ? and PfxsdId <> ?"));
    head.prepare(QStringLiteral("INSERT INTO TPfxsd (PfxsdId,PfxsdNum,PfxsdShdz,PfxsdKhId,PfxsdCkId,PfxsdYhfsId,PfxsdJsfsId,"
                                "PfxsdDate,PfxsdJsqx,PfxsdYwyid,PfxsdBz,PfxsdJsbz,PfxsdJls,PfxsdSlh,PfxsdJeh,PfxsdQtfy,PfxsdZje,"
                                "PfxsdCbhj,PfxsdLrhj,PfxsdZlr,PfxsdYs,PfxsdQs,") +
                 audit.arg(QStringLiteral("Pfxsd")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(28) +
                 QStringLiteral("?)"));
    line.prepare(QStringLiteral("INSERT INTO TPfxsdMx (PfxsdMxId,PfxsdMxPfxsdId,PfxsdMxSpId,PfxsdMxPfj,PfxsdMxSl,PfxsdMxJe,"
                                "PfxsdMxCbj,PfxsdMxCb,PfxsdMxLr,PfxsdMxPackage,PfxsdMxPackageNote,PfxsdMxIndex,"
                                "PfxsdMxPackageLeftNote,PfxsdMxPackageRightNote,") +
                 audit.arg(QStringLiteral("PfxsdMx")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(20) +
                 QStringLiteral("?)"));
    post.prepare(QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? WHERE SpkcSpId=? AND SpkcCkId=?"));
    totals.prepare(QStringLiteral("UPDATE TSp SET SpKc=(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?), "
                                  "SpJe=SpCbj*(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?) WHERE SpId=?"));
    flag.prepare(QStringLiteral("select KhAutoUpdateKhSpDj, KhKhlbId, KhlbKhPriceSameStep from TKh inner join TKhlb on KhKhlbId=KhlbId "
                                "where KhId=?"));
    own.prepare(QStringLiteral("UPDATE TKhSp SET KhSpDj=?, KhSpEDate=?, KhSpECzyId=?, KhSpEPcNum=? WHERE KhSpKhId=? AND KhSpSpId=?"));
    others.prepare(QStringLiteral("UPDATE TKhSp SET KhSpDj=?, KhSpEDate=?, KhSpECzyId=?, KhSpEPcNum=? WHERE KhSpSpId=? AND KhSpKhId<>? "
                                  "AND KhSpKhId IN (SELECT KhId FROM TKh WHERE KhKhlbId=?)"));
    const QString now = QStringLiteral("2026-03-01 10:00:00");
    qlonglong gene = 1000000, lineGene = 1000000;  // clear of the writers' ids
    int n = 0;
    for (auto _ : state) {
        const double price = 3 + ++n % 7;
        sql.transaction();
        const qlonglong id = 1000000000000LL + ++gene;
        const QString num = QStringLiteral("B-%1").arg(gene);
        check.addBindValue(num);
        check.addBindValue(0);
        check.exec();
        check.next();
        const double zje = kLines * 2 * price, lr = kLines * (2 * price - 5);
        const QVariantList h{id, num, "", 1, 1, 1, 1, now, now, 1, "", "", kLines, kLines * 2.0, zje, 0.0, zje,
                             kLines * 5.0, lr, lr, 0.0, zje, now, now, 1, 1, 1, 1, gene};
        for (int k = 0; k < h.size(); ++k) head.bindValue(k, h[k]);
        head.exec();
        for (int i = 1; i <= kLines; ++i) {
            const QVariantList v{1000000000000LL + ++lineGene, id, i, price, 2.0, 2 * price, 2.5, 5.0, 2 * price - 5, "0*2", "2x", i,
                                 "2x", "", now, now, 1, 1, 1, 1, lineGene};
            for (int k = 0; k < v.size(); ++k) line.bindValue(k, v[k]);
            line.exec();
        }
        for (int i = 1; i <= kLines; ++i) {
            const QVariantList p{-2.0, now, 1, 1, i, 1};
            for (int k = 0; k < p.size(); ++k) post.bindValue(k, p[k]);
            post.exec();
            for (int k = 0; k < 3; ++k) totals.bindValue(k, i);
            totals.exec();
        }
        flag.addBindValue(1);
        flag.exec();
        flag.next();
        for (int i = 1; i <= kLines; ++i) {
            const QVariantList p{price, now, 1, 1, 1, i};
            for (int k = 0; k < p.size(); ++k) own.bindValue(k, p[k]);
            own.exec();
            const QVariantList o{price, now, 1, 1, i, 1, 1};
            for (int k = 0; k < o.size(); ++k) others.bindValue(k, o[k]);
            others.exec();
        }
        sql.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_SavePfxsd/" + en).c_str(), SavePfxsd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareStatements/" + en).c_str(), BareStatements, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
