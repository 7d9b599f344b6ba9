// The indexes the large reports read by: every period summary's header index (the
// link to its master, the date, the amounts it adds), every goods-line index (the
// goods link, the header link, the quantity and money the goods summaries and the net
// purchases add) and every period-line index (the header link, the goods link, the
// quantity and money the net sales by goods item add) is in the table list, exists in
// a new database on both engines, is created by the login's version check in a
// database of an earlier build, and by it in an older file after the upgrade steps,
// which is then analysed.
#include "admin/loginchecks.h"
#include "found.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include "records/upgrade.h"
#include "reports/condlist/condlist.h"
#include "reports/goodssum/goodssumforms.h"
#include "reports/netsales/netsalesfamily.h"
#include "reports/netsales/netsalesforms.h"
#include "reports/summary/summaryforms.h"
#include "testsupport.h"
#include <QSet>

namespace {

// An index the reports rely on: its table and its leading columns, then the columns
// it must hold after them, in any order.
struct Relied {
    QString table;
    QStringList leading;
    QStringList held;
    QString why;
    QString mend;  // where the index comes from, to add what it lacks
};

// Where the indexes come from.
const QString kMendHeader = QStringLiteral(
    "the summaries' header indexes are made of the groupings (SumGroupings, src/records/summarygroupings.cpp) by "
    "addSummaryCovers in src/records/schema_documents.cpp: the grouping must name the master");
const QString kMendLines = QStringLiteral(
    "a goods-line index is made of the line table's entry in kLineCovers (src/records/schema_documents.cpp), with the "
    "amounts the reports add: add the table there, as README step 3 says");

std::vector<Relied> reliedOn()
{
    std::vector<Relied> out;
    QSet<QString> seen;
    auto add = [&](Relied r) {
        const QString key = r.table + u'|' + r.leading.join(u',') + u'|' + r.held.join(u',');
        if (seen.contains(key.toLower())) return;
        seen.insert(key.toLower());
        out.push_back(std::move(r));
    };
    for (const SummaryDef* d : SummaryDefs())
        for (const SumSource& s : d->sources) {
            const QString stem = s.Stem();
            QStringList held{stem + s.amount};
            if (d->costProfit) held << stem + s.cost << stem + s.profit;
            add({s.kind->HeadTable(), {stem + d->master + QStringLiteral("Id"), stem + QStringLiteral("Date")}, held,
                 d->formName, kMendHeader});
        }
    auto lines = [&](const DocKind* k, bool costProfit, const QString& why) {
        const QString ls = k->LineStem();
        QStringList held{ls + QStringLiteral("Sl"), ls + QStringLiteral("Je")};
        if (costProfit) held << ls + QStringLiteral("Cb") << ls + QStringLiteral("Lr");
        add({QString::fromLatin1(k->lineTable), {ls + QStringLiteral("SpId"), ls + QString::fromLatin1(k->headStem) + QStringLiteral("Id")},
             held, why, kMendLines});
    };
    for (const GoodsSumDef* d : GoodsSumDefs())
        for (const RptUnionSource& s : d->sources)
            if (s.kind) lines(s.kind, d->CostProfit() && s.kind->KeepsCost(), d->formName);
    for (const CondListDef* d : CondListDefs())
        if (d->member == CondMember::Net)
            for (const char* k : {"Cgjhd", "Cgthd"}) lines(FindDocKind(QString::fromLatin1(k)), false, d->formName);
    // The net sales by goods item read a period's lines by their header link.
    for (const NetSalesDef* d : NetSalesDefs())
        if (d->shape == NetShape::Goods)
            for (const QString& stem : {d->xsStem, d->thStem}) {
                const DocKind* k = &testsupport::Found(FindDocKind(stem), stem);
                const QString ls = k->LineStem();
                add({QString::fromLatin1(k->lineTable), {ls + stem + QStringLiteral("Id"), ls + QStringLiteral("SpId")},
                     {ls + QStringLiteral("Sl"), ls + QStringLiteral("Je")}, d->formName, kMendLines});
            }
    return out;
}

bool sameNames(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
    return true;
}

// The table list's index that serves `r`, or none.
const IndexDef* serving(const Relied& r)
{
    const TableDef* t = FindMainTable(r.table);
    if (!t) return nullptr;
    for (const IndexDef& ix : t->indexes) {
        if (ix.columns.size() < r.leading.size() || !sameNames(ix.columns.mid(0, r.leading.size()), r.leading)) continue;
        bool all = true;
        for (const QString& c : r.held) all = all && ix.columns.contains(c, Qt::CaseInsensitive);
        if (all) return &ix;
    }
    return nullptr;
}

// The columns of the database's index of that name, in order; empty when it is missing.
QStringList columnsInDatabase(Connection& c, const QString& table, const QString& index)
{
    QStringList cols;
    if (c.Engine() == DbEngine::PostgreSQL) {
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select a.attname from pg_index i join pg_class x on x.oid = i.indexrelid "
                                                         "join pg_class t on t.oid = i.indrelid cross join "
                                                         "generate_subscripts(i.indkey, 1) as k(n) join pg_attribute a on "
                                                         "a.attrelid = t.oid and a.attnum = i.indkey[k.n] where "
                                                         "lower(x.relname) = lower(?) and lower(t.relname) = lower(?) order by k.n"),
                                          {index, table});
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) cols << rs->Fields(0).Str();
        return cols;
    }
    RecordsetPtr owner = c.OpenRecordset(
        QStringLiteral("select 1 from sqlite_master where type='index' and name=? collate nocase and tbl_name=? collate nocase"),
        {index, table});
    if (owner->RecordCount() == 0) return cols;
    RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select name from pragma_index_info(?) order by seqno"), {index});
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) cols << rs->Fields(0).Str();
    return cols;
}

// Every relied-on index as the database holds it; the failures as text.
QStringList missingIn(Connection& c)
{
    QStringList missing;
    for (const Relied& r : reliedOn()) {
        const IndexDef* ix = serving(r);
        if (!ix) {
            missing << r.table + QStringLiteral(": no index led by ") + r.leading.join(u',') + QStringLiteral(" holding ") +
                           r.held.join(u',') + QStringLiteral(" in the table list (") + r.why + QStringLiteral("); ") + r.mend;
            continue;
        }
        const QStringList cols = columnsInDatabase(c, r.table, ix->Name(r.table));
        if (!sameNames(cols, ix->columns)) missing << ix->Name(r.table) + QStringLiteral(" holds (") + cols.join(u',') + u')';
    }
    return missing;
}

int addedIndexCount()
{
    int n = 0;
    for (const TableDef& t : MainTableDefs())
        for (const IndexDef& ix : t.indexes) n += ix.added ? 1 : 0;
    return n;
}

// The database as an earlier build left it: the table list's later indexes dropped.
void dropAddedIndexes(Connection& c)
{
    for (const TableDef& t : MainTableDefs())
        for (const IndexDef& ix : t.indexes)
            if (ix.added) c.Execute(QStringLiteral("DROP INDEX ") + ix.Name(t.name));
}

} // namespace

class TstRptIndexes : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    void everyReliedIndexIsListed()
    {
        const std::vector<Relied> relied = reliedOn();
        // Every summary master and goods-line kind the reports read is among them.
        QVERIFY(relied.size() >= 18);
        for (const Relied& r : relied)
            QVERIFY2(serving(r), qPrintable(r.table + QStringLiteral(": no index led by ") + r.leading.join(u',') +
                                            QStringLiteral(" holding ") + r.held.join(u',') + QStringLiteral(" for ") + r.why +
                                            QStringLiteral("; ") + r.mend));
        // A later index of the table list belongs to no older version's schema.
        for (long v : {7L, 8L, 10L})
            for (const TableDef& t : upgrade::MainTableDefsOfVersion(v))
                for (const IndexDef& ix : t.indexes) QVERIFY2(!ix.added, qPrintable(t.name + u' ' + ix.Name(t.name)));
    }

    void newDatabaseHoldsThem_data() { testsupport::AddEngineRows(); }
    void newDatabaseHoldsThem()
    {
        const DbEngine e = testsupport::CurrentEngine();
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(e);
        const QStringList missing = missingIn(*GetMainConn());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    // A database of this version that an earlier build made gets them at the login's
    // version check, once, with its rows kept.
    void earlierBuildGetsThemAtLogin_data() { testsupport::AddEngineRows(); }
    void earlierBuildGetsThemAtLogin()
    {
        const DbEngine e = testsupport::CurrentEngine();
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(e);
        Connection& c = *GetMainConn();
        c.Execute(QStringLiteral("delete from TVer"));
        c.Execute(QStringLiteral("insert into TVer (VerProductName, VerMajor, VerFull, VerBackupFileExtName) values ('Tvrn', ?, ?, ?)"),
                  {QString::number(ProgramMajorVersion()), QStringLiteral("%1.0.1").arg(ProgramMajorVersion()),
                   QStringLiteral("QMB%1").arg(ProgramMajorVersion())});
        c.Execute(QStringLiteral("insert into TPfxsd (PfxsdId, PfxsdNum, PfxsdKhId, PfxsdDate, PfxsdZje) values "
                                 "(1, 'P-1', 1, '2026-03-02 10:00:00', 12.5)"));
        dropAddedIndexes(c);
        QVERIFY(!missingIn(c).isEmpty());
        QVERIFY(CheckMainDbVersion());
        QVERIFY(MsgBoxResponder::Records().empty());
        const QStringList missing = missingIn(c);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
        QCOMPARE(upgrade::AddMissingIndexes(c), 0);
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select PfxsdZje from TPfxsd where PfxsdKhId = 1"));
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->Fields(0).Dbl(), 12.5);
        if (e == DbEngine::SQLite) {
            // Analysed, so that the planner of SQLite knows the new indexes.
            QVERIFY(c.OpenRecordset(QStringLiteral("select 1 from sqlite_stat1 where tbl = 'TPfxsd'"))->RecordCount() > 0);
        }
    }

    // The main file's connection analyses, when it ends, the tables its queries read;
    // a close before the file is replaced or copied leaves the file as it is.
    void analysedWhenTheConnectionEnds()
    {
        testsupport::SqliteOnly("the statistics are SQLite's own; PostgreSQL keeps them by itself");
        testsupport::ProgramFolder pf;
        const QString file = pf.Path() + QStringLiteral("stats.mdb");
        ConnectionSettings cs;
        cs.database = file;
        cs.optimizeAtEnd = true;
        auto statRows = [&] {
            Connection c;
            ConnectionSettings plain;
            plain.database = file;
            c.Open(plain);
            if (!upgrade::TableIsExistInMdb(QStringLiteral("sqlite_stat1"), c)) return 0;
            return c.OpenRecordset(QStringLiteral("select * from sqlite_stat1 where tbl = 'TPfxsd'"))->RecordCount();
        };
        {
            auto c = std::make_unique<Connection>();
            c->Open(cs);
            CreateTables(*c, {testsupport::Found(FindMainTable(QStringLiteral("TPfxsd")), QStringLiteral("TPfxsd"))});
            for (int i = 1; i <= 50; ++i)
                c->Execute(QStringLiteral("insert into TPfxsd (PfxsdId, PfxsdKhId, PfxsdDate, PfxsdZje) values (?, ?, ?, 1.5)"),
                           {i, i % 5, QStringLiteral("2026-03-%1 10:00:00").arg(i % 28 + 1, 2, 10, QChar(u'0'))});
            c->OpenRecordset(QStringLiteral("select PfxsdKhId, sum(PfxsdZje) from TPfxsd where PfxsdDate >= '2026-03-01 00:00:00' "
                                            "and PfxsdDate <= '2026-03-31 23:59:59' group by PfxsdKhId"));
            c->Close();
            QCOMPARE(statRows(), 0);
            c->Open(cs);
            c->OpenRecordset(QStringLiteral("select PfxsdKhId, sum(PfxsdZje) from TPfxsd where PfxsdDate >= '2026-03-01 00:00:00' "
                                            "and PfxsdDate <= '2026-03-31 23:59:59' group by PfxsdKhId"));
        }
        QVERIFY(statRows() > 0);
    }

    // An older file made by its version's table list: the upgrade steps, then the
    // login's check, leave it with every index the reports read.
    void upgradedOlderFileGetsThem()
    {
        testsupport::SqliteOnly("the upgrade works on local database files, which are SQLite files");
        testsupport::ProgramFolder pf;
        const QString file = pf.Path() + QStringLiteral("old10.mdb");
        {
            Connection c;
            ConnectionSettings cs;
            cs.database = file;
            c.Open(cs);
            CreateTables(c, upgrade::MainTableDefsOfVersion(10));
            c.Execute(QStringLiteral("insert into TVer (VerProductName, VerMajor, VerFull, VerBackupFileExtName) values "
                                     "('Tvrn', '10', '10.0.1', 'QMB10')"));
            QVERIFY(!missingIn(c).isEmpty());
            c.Close();
        }
        for (const upgrade::Step* s : upgrade::StepsFrom(10)) QVERIFY(upgrade::RunStep(*s, file));
        Connection c;
        ConnectionSettings cs;
        cs.database = file;
        c.Open(cs);
        QCOMPARE(upgrade::AddMissingIndexes(c), addedIndexCount());
        const QStringList missing = missingIn(c);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
        QCOMPARE(upgrade::AddMissingIndexes(c), 0);
        c.Close();
    }
};

TVRN_TEST_MAIN(TstRptIndexes)
#include "tst_rptindexes.moc"
