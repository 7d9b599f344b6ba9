// What a save costs over a network is its statements: each waits one round trip.  The
// server counts the statements every database receives (pg_stat_statements, preloaded
// by scripts/pg-cluster.sh), so this test counts what a save, an edit and a delete of
// every document kind on the engine send, for 2 lines and for 200, and holds them to
// the same number within 2; the 200-line purchase receipt's save to 16 statements from
// its BEGIN to its COMMIT.  The counts are the server's: PostgreSQL only.
//
// The same saves also hold what a set-based save must keep: stock equal to the rebuild
// from the stored documents, also with one goods item on several lines and a goods
// item without a stock row in the warehouse, and a 2,000-line document on both engines.
#include "stockkindsfixture.h"
#include "found.h"
#include "statementcounter.h"
#include "settlementcodes.h"
#include "documents/engine/docsave.h"
#include "documents/settlement/settlementsave.h"
#include "documents/xsbjd/xsbjd_row.h"
#include "rules/agreedprices.h"
#include "rules/opening.h"
#include "platform/msgbox.h"
#include "rules/stock.h"
#include <algorithm>
#include <memory>

using namespace stockkindsfx;
using rebuildfx::Feb;
using rebuildfx::kO2;

namespace {

long Fill(DbEngine e, long goods)
{
    testsupport::UseMainDatabase(e);
    rebuildfx::Master();
    Exec("insert into TCk (CkId, CkNum, CkName) values (3,'03','丙仓')");
    // The open order state every database has (the orders name it).
    Exec("insert into TDdzt (DdztId, DdztNum, DdztName) values (1,'01','执行中')");
    // Goods 1001 onwards, without any stock row.
    for (long from = 1001; from < 1001 + goods; from += 500) {
        QStringList rows;
        for (long id = from; id < std::min(from + 500, 1001 + goods); ++id)
            rows << QStringLiteral("(%1,'02-%1','T%1','M%1','货%1',1,%2,0,0,2,2,3,3,3,3,3,4)").arg(id).arg(GetBolAsInt(true));
        Exec(QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpSplbId, SpVisible, SpKc, SpJe, SpCbj, SpJhj, SpPfj, "
                            "SpPfj2, SpPfj3, SpPfj4, SpPfj5, SpLsj) values ") +
             rows.join(u','));
    }
    return rebuildfx::Openings().o2;
}

// The lines of a document of n lines: goods 1001 onwards, the first goods item once
// more at the end (one goods item on two lines).
std::vector<Line> Lines(long n)
{
    std::vector<Line> out;
    for (long i = 0; i + 1 < n; ++i) out.push_back({1001 + i, double(1 + i % 5)});
    out.push_back({1001, 2});
    return out;
}

// The kinds whose lines are goods and that save through the document engine.
QStringList EngineKinds()
{
    QStringList out;
    for (const DocKind& k : DocKinds()) {
        if (!*k.lineTable || (!k.PostsStock() && !FindDocFormRow(k.Code()))) continue;
        const TableDef* lines = FindMainTable(QString::fromLatin1(k.lineTable));
        if (!lines || !lines->Column(k.LineStem() + QStringLiteral("SpId"))) continue;
        const DocFormRow& row = StockKindRow(k);
        if (!row.save.hasLines || row.save.deleteStored) continue;
        out << k.Code();
    }
    return out;
}

using testsupport::StatementCounter;

// The draft of the kind for `doc`: KindDraft, with what the kinds that are not on the
// stock fixture read besides (the state a document starts in, a price adjustment's
// prices as the goods hold them).
DocDraft Draft(const DocKind& k, const Doc& doc)
{
    DocDraft d = KindDraft(k, doc);
    const DocFormRow& row = StockKindRow(k);
    if (row.save.state.Active()) d.header.insert(QString::fromLatin1(row.save.state.column), qlonglong(row.save.state.openValue));
    for (const DocHeaderField& f : row.header.fields)
        if (f.kind == DocHeaderKind::Combo && f.fallbackId >= 0 && !d.header.contains(QString::fromLatin1(f.column)))
            d.header.insert(QString::fromLatin1(f.column), qlonglong(f.fallbackId));
    if (*k.linePriceField)
        for (DocDraftLine& l : d.lines) l.cells.insert(k.LineStem() + QString::fromLatin1(k.linePriceField), QStringLiteral("2"));
    if (k.Code() == QLatin1String("Tjd"))
        for (DocDraftLine& l : d.lines)
            for (const char* price : {"Pfj", "Pfj2", "Pfj3", "Pfj4", "Pfj5", "Lsj", "Jhj", "Cbj"}) {
                // The prices as the goods hold them now: the price adjustment refuses others.
                const double value = Num(QStringLiteral("select Sp%1 from TSp where SpId=?").arg(QString::fromLatin1(price)),
                                         {qlonglong(l.Num(QStringLiteral("SpId")))});
                l.cells.insert(QStringLiteral("TjdMxSp%1Old").arg(QString::fromLatin1(price)), conv::NumText(value));
                l.cells.insert(QStringLiteral("TjdMxSp%1New").arg(QString::fromLatin1(price)), conv::NumText(value + 1));
            }
    return d;
}

QString Shown(const QString& text) { return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).left(200); }

struct Costs {
    long save = 0, edit = 0, del = 0;
};

// Saves a document of n lines, edits it (the first line changed, the second removed,
// one line added, the others kept) and deletes it, counting each; stock stays equal
// to its rebuild all along.
Costs Run(const DocKind& k, long n, long szqc, StatementCounter* counter)
{
    const DocFormRow& row = StockKindRow(k);
    Costs c;
    Doc doc;
    doc.num = k.Code().toUpper() + QStringLiteral("-%1").arg(n);
    doc.date = Feb(10);
    doc.lines = Lines(n);
    if (k.Code() == QLatin1String("Tjd")) doc.lines.pop_back();  // each goods item once on a price adjustment
    DocDraft d = Draft(k, doc);
    if (counter) counter->Take();
    DocSaveOutcome out = SaveNewDocument(row, std::move(d), true);
    if (counter) c.save = counter->Take();
    if (!out.saved) {
        QTest::qFail(qPrintable(QStringLiteral("not saved: ") + Shown(out.refusal.text)), __FILE__, __LINE__);
        return c;
    }
    const double id = out.id;
    if (k.PostsStock() && !StockDifferences(szqc).isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("new: ") + StockDifferences(szqc).join(u';')), __FILE__, __LINE__);

    std::map<double, long> byIndex;  // the stored lines in grid order
    RecordsetPtr l = GetRecordSetFromMainDBBound(QStringLiteral("select %1Id from %2 where %1%3Id=? order by %1Index")
                                                     .arg(k.LineStem(), QString::fromLatin1(k.lineTable), QString::fromLatin1(k.headStem)),
                                                 {id});
    std::vector<double> ids;
    for (l->MoveFirst(); !l->IsEOF(); l->MoveNext()) ids.push_back(l->Fields(0).Dbl());
    Doc edit = doc;
    edit.lines.clear();
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i == 1) continue;
        Line line = doc.lines[i];
        line.mxId = ids[i];
        line.state = i == 0 ? 1 : 0;
        if (i == 0) line.sl += 3;
        edit.lines.push_back(line);
    }
    edit.lines.push_back({1002 + n, 4});  // a goods item no line had, without a stock row
    const DocEditBasis basis = BasisOf(row, id, {ids[1]});
    d = Draft(k, edit);
    if (counter) counter->Take();
    out = SaveEditedDocument(row, std::move(d), basis, kO2, false);
    if (counter) c.edit = counter->Take();
    if (!out.saved) {
        QTest::qFail(qPrintable(QStringLiteral("not edited: ") + Shown(out.refusal.text)), __FILE__, __LINE__);
        return c;
    }
    if (k.PostsStock() && !StockDifferences(szqc).isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("edit: ") + StockDifferences(szqc).join(u';')), __FILE__, __LINE__);

    if (counter) counter->Take();
    out = DeleteStoredDocument(row, id, kO2);
    if (counter) c.del = counter->Take();
    if (!out.saved) {
        QTest::qFail(qPrintable(QStringLiteral("not deleted: ") + Shown(out.refusal.text)), __FILE__, __LINE__);
        return c;
    }
    if (k.PostsStock() && !StockDifferences(szqc).isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("delete: ") + StockDifferences(szqc).join(u';')), __FILE__, __LINE__);
    return c;
}

// Settles n documents of the settlement kind's partner, edits the settlement (the first
// line's amount changed, the second removed, one added) and deletes it, counting each.
Costs RunSettlement(const DocKind& s, long n, StatementCounter& counter)
{
    Costs c;
    const long partner = s.partner == DocPartner::Customer ? 401 : 301;
    SettlementDraft d;
    d.header.num = QStringLiteral("JS-%1").arg(n);
    d.header.partnerId = partner;
    d.header.wayId = 1;
    d.header.ywyId = 1;
    d.header.date = Feb(10);
    for (long i = 1; i <= n; ++i) d.lines.push_back({double(i), 10, 2, 0, QStringLiteral("R%1").arg(i)});
    counter.Take();
    DocSaveOutcome out = SaveSettlement(s, d);
    c.save = counter.Take();
    if (!out.saved) {
        QTest::qFail(qPrintable(QStringLiteral("not saved: ") + Shown(out.refusal.text)), __FILE__, __LINE__);
        return c;
    }
    const SettlementBasis basis = ReadSettlementBasis(s, out.id);
    SettlementDraft e = d;
    e.lines = basis.loaded;
    for (SettlementLine& l : e.lines) l.rowState = 0;
    e.lines[0].amount = 20;
    e.lines[0].rowState = 1;
    e.lines.erase(e.lines.begin() + 1);
    e.lines.push_back({double(n + 1), 5, 2, 0, QStringLiteral("R%1").arg(n + 1)});
    counter.Take();
    out = SaveEditedSettlement(s, e, basis);
    c.edit = counter.Take();
    if (!out.saved) {
        QTest::qFail(qPrintable(QStringLiteral("not edited: ") + Shown(out.refusal.text)), __FILE__, __LINE__);
        return c;
    }
    counter.Take();
    out = DeleteSettlement(s, basis.id);
    c.del = counter.Take();
    if (!out.saved) QTest::qFail(qPrintable(QStringLiteral("not deleted: ") + Shown(out.refusal.text)), __FILE__, __LINE__);
    return c;
}

} // namespace

class TestSaveStatements : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup() { m_folder.reset(); }

    // Every kind: 2 lines and 200 lines cost the same statements within 2, on the
    // server's count.
    void constantStatements_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString& code : EngineKinds()) QTest::newRow(qPrintable(code)) << code;
    }
    void constantStatements()
    {
        if (!testsupport::PgFromEnv()) QSKIP("the server's statement counts need PostgreSQL (TVRN_TEST_PG)");
        QFETCH(QString, code);
        const DocKind& k = testsupport::Found(FindDocKind(code), code);
        const long szqc = Fill(DbEngine::PostgreSQL, 260);
        // The supplier's remembered prices follow its receipts: the save reads and
        // writes them too.
        Exec("update TGys set GysAutoUpdateGysSpDj=?", {int(GetBolAsInt(true))});
        StatementCounter counter;
        if (!counter.Ready()) QFAIL("pg_stat_statements is not in the cluster: start it with scripts/pg-cluster.sh");
        Costs two, many;
        for (int attempt = 0; attempt < 3; ++attempt) {
            two = Run(k, 2, szqc, &counter);
            many = Run(k, 200, szqc, &counter);
            if (std::min({two.save, two.edit, two.del, many.save, many.edit, many.del}) >= 0) break;
        }
        const QString seen = QStringLiteral("save %1/%2, edit %3/%4, delete %5/%6")
                                 .arg(two.save).arg(many.save).arg(two.edit).arg(many.edit).arg(two.del).arg(many.del);
        qInfo("%s: %s", qPrintable(code), qPrintable(seen));
        QVERIFY2(std::abs(many.save - two.save) <= 2, qPrintable(seen));
        QVERIFY2(std::abs(many.edit - two.edit) <= 2, qPrintable(seen));
        QVERIFY2(std::abs(many.del - two.del) <= 2, qPrintable(seen));
        if (code == QLatin1String("Cgjhd")) QVERIFY2(many.save <= 16, qPrintable(seen));
    }

    // The settlement kinds: 2 and 200 settled documents cost the same statements within 2.
    void settlementStatements_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString& code : testsupport::SettlementCodes()) QTest::newRow(qPrintable(code)) << code;
    }
    void settlementStatements()
    {
        if (!testsupport::PgFromEnv()) QSKIP("the server's statement counts need PostgreSQL (TVRN_TEST_PG)");
        QFETCH(QString, code);
        const DocKind& s = testsupport::Found(FindDocKind(code), code);
        const DocKind& d = *SettledKindOf(s);
        Fill(DbEngine::PostgreSQL, 0);
        // Documents 1 to 202 of the partner, 1000 owed each.
        const QString h = QString::fromLatin1(d.headStem);
        const QString partner = h + (d.partner == DocPartner::Customer ? QStringLiteral("KhId") : QStringLiteral("GysId"));
        QStringList rows;
        for (int i = 1; i <= 202; ++i)
            rows << QStringLiteral("(%1,'R%1',%2,'2026-02-05 09:00:00',1000,0,1000)").arg(i).arg(d.partner == DocPartner::Customer ? 401 : 301);
        Exec(QStringLiteral("insert into %1 (%2Id, %2Num, %3, %2Date, %2Zje, %2%4, %2%5) values ")
                 .arg(d.HeadTable(), h, partner, QString::fromLatin1(d.paid), QString::fromLatin1(d.owed)) +
             rows.join(u','));
        StatementCounter counter;
        if (!counter.Ready()) QFAIL("pg_stat_statements is not in the cluster: start it with scripts/pg-cluster.sh");
        Costs two, many;
        for (int attempt = 0; attempt < 3; ++attempt) {
            two = RunSettlement(s, 2, counter);
            many = RunSettlement(s, 200, counter);
            if (std::min({two.save, two.edit, two.del, many.save, many.edit, many.del}) >= 0) break;
        }
        const QString seen = QStringLiteral("save %1/%2, edit %3/%4, delete %5/%6")
                                 .arg(two.save).arg(many.save).arg(two.edit).arg(many.edit).arg(two.del).arg(many.del);
        qInfo("%s: %s", qPrintable(code), qPrintable(seen));
        QVERIFY2(std::abs(many.save - two.save) <= 2, qPrintable(seen));
        QVERIFY2(std::abs(many.edit - two.edit) <= 2, qPrintable(seen));
        QVERIFY2(std::abs(many.del - two.del) <= 2, qPrintable(seen));
    }

    // The period opening: 2 and 200 goods in stock (in two warehouses each) cost the
    // same statements within 2, and the opening holds one row per stock row and per
    // goods total.
    void openingStatements()
    {
        if (!testsupport::PgFromEnv()) QSKIP("the server's statement counts need PostgreSQL (TVRN_TEST_PG)");
        Fill(DbEngine::PostgreSQL, 260);
        StatementCounter counter;
        if (!counter.Ready()) QFAIL("pg_stat_statements is not in the cluster: start it with scripts/pg-cluster.sh");
        // Goods 1001 to 1000+n in stock in 甲仓 and 丙仓, the others of 1001 onwards not.
        auto stockUpTo = [&](long n) {
            Exec("delete from TSpkc where SpkcSpId > 1000");
            Exec("update TSp set SpKc=0, SpJe=0 where SpId > 1000");
            Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) select 900000 + 2 * SpId, SpId, 1, 2 from TSp "
                 "where SpId between 1001 and ?",
                 {qlonglong(1000 + n)});
            Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) select 900001 + 2 * SpId, SpId, 3, 1 from TSp "
                 "where SpId between 1001 and ?",
                 {qlonglong(1000 + n)});
            Exec("update TSp set SpKc=3, SpJe=6 where SpId between 1001 and ?", {qlonglong(1000 + n)});
        };
        auto make = [&](long* id) {
            counter.Take();
            const opening::SzqcOutcome out = opening::MakeSzqc(QDateTime(QDate(2026, 3, 1), QTime(10, 0)), {}, id);
            const long spent = counter.Take();
            if (out != opening::SzqcOutcome::Made) QTest::qFail("the opening was not made", __FILE__, __LINE__);
            return spent;
        };
        long two = -1, many = -1, id = 0;
        for (int attempt = 0; attempt < 3 && (two < 0 || many < 0); ++attempt) {
            stockUpTo(2);
            two = make(&id);
            stockUpTo(200);
            many = make(&id);
        }
        const QString seen = QStringLiteral("opening %1/%2").arg(two).arg(many);
        qInfo("%s", qPrintable(seen));
        QVERIFY2(two >= 0 && many >= 0 && std::abs(many - two) <= 2, qPrintable(seen));
        const double rows = Num("select count(*) from TSpkc where SpkcSl<>0") + Num("select count(*) from TSp where SpKc<>0");
        QCOMPARE(Num("select count(*) from TSzqcMx where SzqcMxSzqcId=?", {qlonglong(id)}), rows);
        QCOMPARE(Num("select count(*) from TSzqcMx where SzqcMxSzqcId=? and SzqcMxCkId=3 and SzqcMxSpId between 1001 and 1200", {qlonglong(id)}),
                 200.0);
        QCOMPARE(Num("select count(*) from TSzqcCw where SzqcCwSzqcId=?", {qlonglong(id)}), 5.0);
    }

    // A quotation's prices pushed into its customer and the customer's sharing
    // category: 2 and 200 lines cost the same statements within 2.  One goods item
    // quoted twice keeps its later price; one customer of the category already has
    // rows (rewritten), the other none (added).
    void quotationPushStatements()
    {
        if (!testsupport::PgFromEnv()) QSKIP("the server's statement counts need PostgreSQL (TVRN_TEST_PG)");
        Fill(DbEngine::PostgreSQL, 260);
        Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) values (9,0,'09','共享',0,1)");
        Exec("insert into TKh (KhId, KhNum, KhName, KhKhlbId, KhDefUseKhSpDj, KhAutoUpdateKhSpDj) values "
             "(501,'K51','甲',9,1,0),(502,'K52','乙',9,1,0),(503,'K53','丙',9,1,0)");
        Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) select 800000 + SpId, 502, SpId, 1 from TSp where SpId > 1000");
        StatementCounter counter;
        if (!counter.Ready()) QFAIL("pg_stat_statements is not in the cluster: start it with scripts/pg-cluster.sh");
        auto push = [&](long n) {
            DocDraft d;
            d.header = {{"Num", QStringLiteral("BJ-%1").arg(n)}, {"KhId", 501}, {"Date", Feb(10)}, {"Ywyid", 1}, {"Bz", ""}, {"Jls", qlonglong(n)}};
            for (long i = 0; i < n; ++i) {
                DocDraftLine l;
                // The last line quotes the first goods item again.
                const long sp = i + 1 < n ? 1001 + i : 1001;
                const QString dj = i + 1 < n ? QString::number(10 + i) : QStringLiteral("99");
                l.cells = {{"SpId", QString::number(sp)}, {"XsbjdMxDj", dj}, {"SpName", "S"}, {"RowState", "2"}};
                l.rowState = 2;
                d.lines.push_back(l);
            }
            const DocSaveOutcome saved = SaveNewDocument(XsbjdFormRow(), d, true);
            if (!saved.saved) {
                QTest::qFail(qPrintable(QStringLiteral("not saved: ") + Shown(saved.refusal.text)), __FILE__, __LINE__);
                return -1L;
            }
            counter.Take();
            const agreedprices::XsbjdPush out = agreedprices::PushXsbjdPrices(saved.id);
            const long spent = counter.Take();
            if (out != agreedprices::XsbjdPush::Pushed) QTest::qFail("the prices were not pushed", __FILE__, __LINE__);
            return spent;
        };
        long two = -1, many = -1;
        for (int attempt = 0; attempt < 3 && (two < 0 || many < 0); ++attempt) {
            Exec("delete from TXsbjdMx");
            Exec("delete from TXsbjd");
            two = push(2);
            many = push(200);
        }
        const QString seen = QStringLiteral("push %1/%2").arg(two).arg(many);
        qInfo("%s", qPrintable(seen));
        QVERIFY2(two >= 0 && many >= 0 && std::abs(many - two) <= 2, qPrintable(seen));
        for (long kh : {501, 502, 503}) {
            QCOMPARE(Num("select count(*) from TKhSp where KhSpKhId=? and KhSpSpId between 1001 and 1199", {qlonglong(kh)}), 199.0);
            QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=? and KhSpSpId=1001", {qlonglong(kh)}), 99.0);
            QCOMPARE(Num("select KhSpDj from TKhSp where KhSpKhId=? and KhSpSpId=1199", {qlonglong(kh)}), 208.0);
        }
    }

    // A goods item or a header master deleted after the form chose it: the save and
    // the edit gather a fault per line and per master in the system's words and write
    // nothing (before, the posting failed on the missing row with a raw 3021 error).
    void goneMasters_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QStringList>("faults");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            QTest::newRow(qPrintable(QStringLiteral("goods/") + n)) << int(e) << QStringLiteral("delete from TSp where SpId in (1002, 1004)")
                                                    << QStringList{DocLineGoodsGoneFault(2), DocLineGoodsGoneFault(4)};
            QTest::newRow(qPrintable(QStringLiteral("supplier/") + n)) << int(e) << QStringLiteral("delete from TGys where GysId=301")
                                                       << QStringList{DocMasterGoneFault(QStringLiteral("供应商"))};
            QTest::newRow(qPrintable(QStringLiteral("warehouse/") + n)) << int(e) << QStringLiteral("delete from TCk where CkId=1")
                                                        << QStringList{DocMasterGoneFault(QStringLiteral("仓库"))};
            // Masters the save read nothing of before: each by its field's label.
            QTest::newRow(qPrintable(QStringLiteral("salesman/") + n)) << int(e) << QStringLiteral("delete from TYwy where YwyId=1")
                                                       << QStringList{DocMasterGoneFault(QStringLiteral("业务员"))};
            // A line's package, named in its package text.
            QTest::newRow(qPrintable(QStringLiteral("package/") + n)) << int(e) << QStringLiteral("delete from TSpPackage where SpPackageId=77")
                                                      << QStringList{DocMasterGoneFault(QStringLiteral("包装"))};
            QTest::newRow(qPrintable(QStringLiteral("settling and delivery ways/") + n))
                << int(e) << QStringLiteral("delete from TJsfs where JsfsId=1; delete from TYhfs where YhfsId=1")
                << QStringList{DocMasterGoneFault(QStringLiteral("运货方式")), DocMasterGoneFault(QStringLiteral("结算方式"))};
        }
    }
    void goneMasters()
    {
        QFETCH(QString, gone);
        QFETCH(QStringList, faults);
        const long szqc = Fill(testsupport::CurrentEngine(), 10);
        const DocKind& k = testsupport::Found(FindDocKind(QStringLiteral("Cgjhd")), QStringLiteral("Cgjhd"));
        const DocFormRow& row = StockKindRow(k);
        Doc doc;
        doc.num = QStringLiteral("CG-GONE");
        doc.date = Feb(10);
        doc.lines = Lines(5);
        Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate) values (77, 1003, '箱', 12)");
        DocDraft d = Draft(k, doc);
        d.lines[2].cells.insert(QStringLiteral("CgjhdMxPackage"), QStringLiteral("77*1+0*2"));
        // A stored receipt to edit, of goods that stay.
        Doc kept = doc;
        kept.num = QStringLiteral("CG-KEPT");
        kept.lines = {{1007, 1}};
        const DocSaveOutcome first = SaveNewDocument(row, Draft(k, kept), true);
        QVERIFY(first.saved);
        const DocEditBasis basis = BasisOf(row, first.id);
        for (const QString& statement : gone.split(QStringLiteral("; "))) Exec(statement);
        const QStringList before = Snapshot(k);
        const double spkc = Num("select count(*) from TSpkc");

        DocSaveOutcome out = SaveNewDocument(row, d, true);
        QVERIFY(!out.saved);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Faults));
        QCOMPARE(out.refusal.text, DocFaultMessage(faults));
        QCOMPARE(Snapshot(k), before);
        QCOMPARE(Num("select count(*) from TSpkc"), spkc);

        Doc edit = doc;
        edit.num = QStringLiteral("CG-KEPT");
        edit.lines = doc.lines;
        DocDraft e = Draft(k, edit);
        e.lines[2].cells.insert(QStringLiteral("CgjhdMxPackage"), QStringLiteral("77*1+0*2"));
        out = SaveEditedDocument(row, e, basis, kO2, false);
        QVERIFY(!out.saved);
        QCOMPARE(out.refusal.text, DocFaultMessage(faults));
        QCOMPARE(Snapshot(k), before);
        QVERIFY(MsgBoxResponder::Records().empty());
        Q_UNUSED(szqc);
    }

    // A 2,000-line document of every stock kind, on both engines: saved, edited and
    // deleted with stock equal to its rebuild after each step.
    void largeDocuments_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        for (DbEngine e : testsupport::Engines())
            for (const QString& code : {QStringLiteral("Cgjhd"), QStringLiteral("Pfxsd"), QStringLiteral("Dkd")})
                if (FindDocKind(code)) QTest::newRow(qPrintable(code + u'/' + testsupport::EngineName(e))) << int(e) << code;
    }
    void largeDocuments()
    {
        QFETCH(QString, code);
        const long szqc = Fill(testsupport::CurrentEngine(), 2010);
        Run(testsupport::Found(FindDocKind(code), code), 2000, szqc, nullptr);
    }
};

int main(int argc, char** argv)
{
    TestSaveStatements t;
    return testsupport::RunTests(&t, argc, argv);
}
#include "tst_savestatements.moc"
