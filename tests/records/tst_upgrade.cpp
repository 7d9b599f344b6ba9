// The upgrade steps of older local main database files: files of versions 7, 8 and
// 10 made from their table lists end with today's columns, the fills and the version
// row; what a file holds already is kept; a failure inside a step leaves the file as
// it was.
#include "data/dal.h"
#include "found.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "records/password.h"
#include "records/upgrade.h"
#include "testsupport.h"
#include <QSet>
#include <algorithm>

namespace {
// Leaves the engine at the default of ConnectionSettings and the file writable. A path without a
// file gets a new one, which makeOldFile relies on.
void openFile(Connection& c, const QString& path)
{
    ConnectionSettings cs;
    cs.database = path;
    c.Open(cs);
}

// A main database file as the program of that version made it, with a few rows.
QString makeOldFile(const QString& path, long version)
{
    Connection c;
    openFile(c, path);
    c.BeginTrans();
    CreateTables(c, upgrade::MainTableDefsOfVersion(version));
    // The version row follows the version asked for: 8 gives VerMajor 8, VerFull 8.0.1 and the
    // extension QMB8. The steps have to rewrite these values, which chain() checks.
    c.Execute(QStringLiteral("insert into TVer (VerProductName, VerMajor, VerFull, VerBackupFileExtName) values ('Tvrn', ?, ?, ?)"),
              {QString::number(version), QStringLiteral("%1.0.1").arg(version), QStringLiteral("QMB%1").arg(version)});
    c.Execute(QStringLiteral("insert into TCzy (CzyId, CzyYhm, CzyMm, CzyName) values (1, 'Admin', ?, '系统管理员')"),
              {HashCzyPassword(QStringLiteral("Secret"))});
    c.Execute(QStringLiteral("insert into TYwy (YwyId, YwyName) values (1, '张三')"));
    c.Execute(QStringLiteral("insert into TSp (SpId, SpName, SpCbj) values (1, '苹果', 2.5), (2, '香蕉', 3)"));
    c.Execute(QStringLiteral("insert into TKhlb (KhlbId, KhlbName) values (1, '零售')"));
    c.Execute(QStringLiteral("insert into TLsxsd (LsxsdId, LsxsdCbhj) values (1, 12.5)"));
    // The cost totals are the source of the columns that the step to version 10 fills, and chain()
    // adds them up again: 20 + 7.25 = 27.25. All amounts here are exact in binary, so they can be
    // compared without a tolerance.
    c.Execute(QStringLiteral("insert into TPfxsd (PfxsdId, PfxsdCbhj) values (1, 20), (2, 7.25)"));
    c.Execute(QStringLiteral("insert into TXsdd (XsddId, XsddCbhj) values (1, 3)"));
    c.Execute(QStringLiteral("insert into TPara (ParaName, ParaValue) values ('Gsmc', '本店')"));
    c.CommitTrans();
    return path;
}

QStringList columnsOf(Connection& c, const QString& table)
{
    QStringList l;
    auto rs = c.OpenRecordset(QStringLiteral("select name from pragma_table_info(?)"), {table});
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) l << rs->Fields(0).Str().toLower();
    return l;
}

QStringList todaysColumns(const QString& table)
{
    QStringList l;
    for (const auto& col : testsupport::Found(FindMainTable(table), table).columns) l << col.name.toLower();
    return l;
}

// Opens a connection of its own for one query and drops it on return, so none is left on the file
// when the next step runs. No row gives an invalid QVariant, which toInt turns into 0; a caller
// that expects 0 should therefore select count(*), which returns a row in any case.
QVariant value(const QString& file, const QString& sql)
{
    Connection c;
    openFile(c, file);
    auto rs = c.OpenRecordset(sql);
    return rs->RecordCount() ? rs->Fields(0).Value() : QVariant();
}

// The tables the steps from `version` on create, add to or widen.
QSet<QString> touchedTables(long version)
{
    QSet<QString> t;
    // Actions without a table name are passed over, and the set holds a table once however many
    // steps touch it.
    for (const upgrade::Step* s : upgrade::StepsFrom(version))
        for (const auto& a : s->actions)
            if (!a.table.isEmpty()) t.insert(a.table);
    return t;
}

// Runs the steps from the given version on in order and stops at the first that fails, since a
// later step expects the file as the one before leaves it. For a step that succeeds, bars receives
// the last progress value and the maximum reported with it.
bool runChain(const QString& file, long version, QList<QPair<int, int>>* bars = nullptr)
{
    for (const upgrade::Step* s : upgrade::StepsFrom(version)) {
        int last = -1, max = -1;
        // The checks sit in a lambda without a result because QVERIFY leaves the function it
        // stands in with a plain return. A bar moving backwards therefore marks the test as failed
        // but does not stop the step.
        if (!upgrade::RunStep(*s, file, [&](int v, int m) {
                QVERIFY(v >= last);  // the bar only moves forward
                last = v;
                max = m;
            }))
            return false;
        if (bars) bars->append({last, max});
    }
    return true;
}
} // namespace

// The tests build an old file with makeOldFile or CreateTables, or start from a fresh main
// database, run upgrade functions on it and read the result back with plain SQL. RunStep takes a
// path and not a connection, so the tests keep their own connections to the file in short blocks
// that end before a step runs.
class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::SqliteOnly("the upgrade works on local database files, which are SQLite files"); }
    // Failed steps report through message boxes, which the responder records. Clearing the records
    // before a test lets it demand exactly one message, or none.
    void init() { MsgBoxResponder::Clear(); }

    void weights()
    {
        QStringList names;
        QList<int> totals;
        for (const auto& s : upgrade::Steps()) {
            names << s.name;
            totals << s.TotalWeight();
        }
        QCOMPARE(names, (QStringList{"UpdateMdbV7ToV8", "UpdateMdbV8ToV10", "UpdateMdbV10ToV11"}));
        // The totals are the full length of each step's progress bar. A change to the actions of a
        // step changes its total, and the 6 expected in chain() for the last step with it.
        QCOMPARE(totals, (QList<int>{6, 48, 6}));
        QCOMPARE(upgrade::StepsFrom(7).size(), size_t(3));
        QCOMPARE(upgrade::StepsFrom(8).size(), size_t(2));
        QCOMPARE(upgrade::StepsFrom(10).size(), size_t(1));
        // No step starts at 9 or 6, 11 is today's version and 12 is newer still; in these cases
        // the answer is an empty list and not the nearest step.
        for (long v : {9L, 6L, 11L, 12L}) QVERIFY(upgrade::StepsFrom(v).empty());
    }

    // The old table lists lack exactly what the later steps bring.
    void oldTableLists()
    {
        // Without a column it asks for the table alone. With one, the answer is also false when
        // the table itself is missing, which is why the YwyName check below goes with the missing
        // YwyBonusRate: it shows that TYwy is there and lacks just the new column.
        auto has = [](const std::vector<TableDef>& l, const char* table, const char* column = nullptr) {
            for (const auto& t : l)
                if (t.name.compare(QLatin1String(table), Qt::CaseInsensitive) == 0) return !column || t.Column(QLatin1String(column));
            return false;
        };
        const auto v7 = upgrade::MainTableDefsOfVersion(7), v8 = upgrade::MainTableDefsOfVersion(8),
                   v10 = upgrade::MainTableDefsOfVersion(10);
        QVERIFY(!has(v7, "TYwySpBonusRate") && !has(v7, "TYwy", "YwyBonusRate") && has(v7, "TYwy", "YwyName"));
        QVERIFY(has(v8, "TYwySpBonusRate") && has(v8, "TYwy", "YwyBonusRate"));
        for (const char* t : {"TLsxsdQtcb", "TPfxsdQtcb", "TXsddQtcb", "TXscbxm"}) QVERIFY(!has(v8, t) && has(v10, t));
        QVERIFY(!has(v8, "TSp", "SpMainGysId") && !has(v8, "TPara", "ParaCaption") && !has(v8, "TPfxsd", "PfxsdZcb"));
        QVERIFY(!has(v10, "TSpPic") && !has(v10, "TSp", "SpVisible") && has(v10, "TSp", "SpMainGysId"));
        QCOMPARE(upgrade::MainTableDefsOfVersion(11).size(), MainTableDefs().size());
        // No index is left on a column the old table lacks.
        for (const auto& t : v8)
            for (const auto& ix : t.indexes)
                for (const auto& c : ix.columns) QVERIFY2(t.Column(c), qPrintable(t.name + u'.' + c));
    }

    // A file of this version from before the change counters gets them, 0 in every
    // row, once; a second run adds nothing.
    void changeCountersAdded()
    {
        testsupport::ProgramFolder pf;
        const QString file = pf.Path() + QStringLiteral("counters.mdb");
        Connection c;
        openFile(c, file);
        // Works on a copy of the list and takes the counter column out of the tables that have
        // one, which gives a file of today's version from before the counters. The column's name
        // is fetched before the erase, as it decides what is removed.
        std::vector<TableDef> tables = MainTableDefs();
        int counters = 0;
        for (TableDef& t : tables) {
            const QString ver = t.ChangeCounter();
            if (ver.isEmpty()) continue;
            ++counters;
            t.columns.erase(std::remove_if(t.columns.begin(), t.columns.end(), [&](const ColumnDef& col) { return col.name == ver; }),
                            t.columns.end());
        }
        CreateTables(c, tables);
        c.Execute(QStringLiteral("insert into TCgjhd (CgjhdId, CgjhdNum) values (1, 'R-1')"));
        // Guards the next comparison: if no table named a counter, nothing would be taken out and
        // 0 added would equal 0 expected.
        QVERIFY(counters >= 20);
        QCOMPARE(upgrade::AddMissingChangeCounters(c), counters);
        QCOMPARE(upgrade::AddMissingChangeCounters(c), 0);
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select CgjhdVer from TCgjhd"));
        rs->MoveFirst();
        QCOMPARE(rs->Fields(0).Value().toInt(), 0);
        // NOT NULL: no row goes without its counter.
        bool refused = false;
        try {
            c.Execute(QStringLiteral("update TCgjhd set CgjhdVer=NULL"));
        } catch (const VbError&) {
            // The error is expected, so the global error state is cleared and does not reach later
            // code.
            Err().Clear();
            refused = true;
        }
        QVERIFY(refused);
        c.Close();
    }

    // A file of an earlier build kept a salesman's rate on a goods item twice, under an
    // index that let it: upgraded and checked at login, the rate entered last stays, the
    // others go, and the index refuses a second rate from then on; a second run changes
    // nothing.  On an older file, and on either engine's main database.
    void duplicateBonusRatesOnOlderFile()
    {
        testsupport::ProgramFolder pf;
        plngArchitecture = 0;
        // Version 10 already has TYwySpBonusRate, so the duplicates can be put in before any step
        // runs.
        const QString file = makeOldFile(pf.Path() + QStringLiteral("old.mdb"), 10);
        const QString index = QStringLiteral("ix_TYwySpBonusRate_YwySpBonusRateYwyId_YwySpBonusRateSpId");
        {
            Connection c;
            openFile(c, file);
            c.Execute(QStringLiteral("DROP INDEX ") + index);
            // The replacement has the same name and columns and lacks just UNIQUE, so the name
            // alone does not tell that the index has to be made again.
            c.Execute(QStringLiteral("CREATE INDEX ") + index + QStringLiteral(" ON TYwySpBonusRate (YwySpBonusRateYwyId,YwySpBonusRateSpId)"));
            // Salesman 1 has three rates on goods item 1, in rows 1, 2 and 4, and one on item 2,
            // in row 3. Row 4 has the highest id and stays, rows 1 and 2 go: two removed, with
            // 3|0.05 and 4|0.03 left.
            c.Execute(QStringLiteral("insert into TYwySpBonusRate (YwySpBonusRateId, YwySpBonusRateYwyId, YwySpBonusRateSpId, YwySpBonusRateBonusRate) "
                                     "values (1,1,1,0.01),(2,1,1,0.02),(3,1,2,0.05),(4,1,1,0.03)"));
        }
        QVERIFY(runChain(file, 10));
        Connection c;
        openFile(c, file);
        // The count of 2 also shows that the version step before it left the duplicates in place;
        // removing them is a separate call.
        QCOMPARE(upgrade::RemoveDuplicateBonusRates(c), 2);
        auto rs = c.OpenRecordset(QStringLiteral("select YwySpBonusRateId || '|' || YwySpBonusRateBonusRate from TYwySpBonusRate order by 1"));
        QStringList rows;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) rows << rs->Fields(0).Str();
        QCOMPARE(rows, (QStringList{"3|0.05", "4|0.03"}));
        QCOMPARE(upgrade::RemoveDuplicateBonusRates(c), 0);
        bool refused = false;
        try {
            // Id 5 is free, but row 3 already holds salesman 1 with goods item 2, so it is the
            // unique index that refuses the row and not the primary key.
            c.Execute(QStringLiteral("insert into TYwySpBonusRate (YwySpBonusRateId, YwySpBonusRateYwyId, YwySpBonusRateSpId) values (5,1,2)"));
        } catch (const VbError&) {
            Err().Clear();
            refused = true;
        }
        QVERIFY(refused);
        c.Close();
    }
    void duplicateBonusRatesOnMainDb_data() { testsupport::AddEngineRows(); }
    void duplicateBonusRatesOnMainDb()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        Connection* c = GetMainConn();
        QVERIFY(c);
        const QString index = QStringLiteral("ix_TYwySpBonusRate_YwySpBonusRateYwyId_YwySpBonusRateSpId");
        QCOMPARE(upgrade::RemoveDuplicateBonusRates(*c), 0);  // unique already: nothing done
        c->Execute(QStringLiteral("DROP INDEX ") + index);
        c->Execute(QStringLiteral("CREATE INDEX ") + index + QStringLiteral(" ON TYwySpBonusRate (YwySpBonusRateYwyId,YwySpBonusRateSpId)"));
        // Rows 11 and 12 share salesman 7 and goods item 9, while row 13 belongs to salesman 8.
        // One row goes, and sharing a goods item alone does not make a duplicate.
        c->Execute(QStringLiteral("insert into TYwySpBonusRate (YwySpBonusRateId, YwySpBonusRateYwyId, YwySpBonusRateSpId, YwySpBonusRateBonusRate) "
                                  "values (11,7,9,0.1),(12,7,9,0.2),(13,8,9,0.3)"));
        QCOMPARE(upgrade::RemoveDuplicateBonusRates(*c), 1);
        QCOMPARE(c->OpenRecordset(QStringLiteral("select YwySpBonusRateBonusRate from TYwySpBonusRate where YwySpBonusRateYwyId=7"))->RecordCount(), 1);
        QCOMPARE(upgrade::RemoveDuplicateBonusRates(*c), 0);
    }

    void chain_data()
    {
        QTest::addColumn<long>("version");
        QTest::newRow("7") << 7L;
        QTest::newRow("8") << 8L;
        QTest::newRow("10") << 10L;
    }
    // Takes a file of the given version through the remaining steps and compares it with today's
    // table list. The row for 7 runs three steps, the one for 8 two and the one for 10 a single
    // step, so what is expected below depends on where the file began.
    void chain()
    {
        QFETCH(long, version);
        testsupport::ProgramFolder pf;
        plngArchitecture = 0;
        const QString file = makeOldFile(pf.Path() + QStringLiteral("old.mdb"), version);
        QList<QPair<int, int>> bars;
        QVERIFY(runChain(file, version, &bars));
        QVERIFY(MsgBoxResponder::Records().empty());
        // Each step's bar ends full at its total weight.
        for (const auto& b : bars) QCOMPARE(b.first, b.second);
        // Whatever the first version, the last step is the one to version 11, whose total weight
        // is 6.
        QCOMPARE(bars.last().second, 6);

        Connection c;
        openFile(c, file);
        // Added columns come last; the program reads columns by name.
        for (const QString& t : touchedTables(version)) {
            // Today's columns are the measure, so a column added to the list for a touched table
            // without an upgrade action for it fails here.
            QStringList got = columnsOf(c, t), want = todaysColumns(t);
            got.sort();
            want.sort();
            QCOMPARE(got, want);
        }
        // Like value(), but on the connection that is already open, as many queries follow.
        auto one = [&](const QString& sql) {
            auto rs = c.OpenRecordset(sql);
            return rs->RecordCount() ? rs->Fields(0).Value() : QVariant();
        };
        QCOMPARE(one(QStringLiteral("select VerMajor || '|' || VerFull || '|' || VerBackupFileExtName || '|' || VerProductName from TVer")).toString(),
                 QStringLiteral("11|11.0.1|QMB11|Tvrn"));
        // Both goods rows were there before the column, so they must have received the 1 that
        // makes them visible.
        QCOMPARE(one(QStringLiteral("select count(*) from TSp where SpVisible=1")).toInt(), 2);
        QCOMPARE(one(QStringLiteral("select count(*) from TSpPic")).toInt(), 0);
        // These columns come with the step from 8 to 10. A file made as version 10 has them from
        // the start, with nothing filled in from the cost totals, so the checks would not hold for
        // it.
        if (version <= 8) {
            QCOMPARE(one(QStringLiteral("select sum(PfxsdZcb) from TPfxsd")).toDouble(), 27.25);
            // Old documents have no other costs, so their total cost has to equal the cost of
            // goods: 20 and 7.25 in the two rows.
            QCOMPARE(one(QStringLiteral("select count(*) from TPfxsd where PfxsdQtcb=0 and PfxsdZcb=PfxsdCbhj")).toInt(), 2);
            QCOMPARE(one(QStringLiteral("select LsxsdZcb from TLsxsd")).toDouble(), 12.5);
            QCOMPARE(one(QStringLiteral("select XsddZcb from TXsdd")).toDouble(), 3.0);
            QCOMPARE(one(QStringLiteral("select SpMainGysId from TSp where SpId=1")).toInt(), 0);
            QCOMPARE(one(QStringLiteral("select KhlbDefPrice from TKhlb")).toInt(), 0);
            QCOMPARE(one(QStringLiteral("select ParaCaption from TPara")).toString(), QString());
            QCOMPARE(one(QStringLiteral("select ParaValue from TPara")).toString(), QStringLiteral("本店"));
        }
        // Checked for version 7 alone, where a step adds the column; from version 8 on the file is
        // created with it.
        if (version == 7) QCOMPARE(one(QStringLiteral("select YwyBonusRate from TYwy")).toInt(), 0);
        // Indexes of the added columns are there as in a new database.
        QCOMPARE(one(QStringLiteral("select count(*) from sqlite_master where type='index' and sql like '%SpMainGysId%'")).toInt(), 1);
        QCOMPARE(one(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // What a file holds already stays with its values; only what is missing is made.
    void existingTablesAndColumnsKept()
    {
        testsupport::ProgramFolder pf;
        plngArchitecture = 0;
        const QString file = makeOldFile(pf.Path() + QStringLiteral("old.mdb"), 7);
        {
            Connection c;
            openFile(c, file);
            // Puts in by hand what the step would add, with a value other than the default. Were
            // the column made or filled again, 0.05 would be lost or the step would fail.
            c.Execute(QStringLiteral("alter table TYwy add column YwyBonusRate REAL DEFAULT 0"));
            c.Execute(QStringLiteral("update TYwy set YwyBonusRate=0.05"));
        }
        QVERIFY(upgrade::RunStep(*upgrade::FindStep(QStringLiteral("UpdateMdbV7ToV8")), file));
        QCOMPARE(value(file, QStringLiteral("select YwyBonusRate from TYwy")).toDouble(), 0.05);
        QCOMPARE(value(file, QStringLiteral("select VerMajor from TVer")).toString(), QStringLiteral("8"));
        QCOMPARE(value(file, QStringLiteral("select count(*) from TYwySpBonusRate")).toInt(), 0);

        // A version-8 file where an earlier run added and set SpMainGysId, and made TXscbxm.
        {
            Connection c;
            openFile(c, file);
            c.Execute(QStringLiteral("alter table TSp add column SpMainGysId REAL DEFAULT 0"));
            c.Execute(QStringLiteral("update TSp set SpMainGysId=7"));
            // The table is made from today's definition, whose SQL is a list of statements to be
            // run one after another.
            for (const QString& sql : CreateTableSql(testsupport::Found(FindMainTable(QStringLiteral("TXscbxm")), QStringLiteral("TXscbxm")), DbEngine::SQLite)) c.Execute(sql);
            c.Execute(QStringLiteral("insert into TXscbxm (XscbxmId, XscbxmName) values (1, '运费')"));
        }
        QVERIFY(upgrade::RunStep(*upgrade::FindStep(QStringLiteral("UpdateMdbV8ToV10")), file));
        // Two goods rows with 7 each give 14; a fill that ran over the existing column would bring
        // the sum down to 0.
        QCOMPARE(value(file, QStringLiteral("select sum(SpMainGysId) from TSp")).toDouble(), 14.0);
        QCOMPARE(value(file, QStringLiteral("select XscbxmName from TXscbxm")).toString(), QStringLiteral("运费"));
        QCOMPARE(value(file, QStringLiteral("select VerMajor from TVer")).toString(), QStringLiteral("10"));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A statement refused inside a step: the error is reported, everything the step did
    // is rolled back and the file keeps its version; run again once mended, it goes through.
    void failureInsideStep()
    {
        testsupport::ProgramFolder pf;
        plngArchitecture = 0;
        const QString file = makeOldFile(pf.Path() + QStringLiteral("old.mdb"), 8);
        {
            Connection c;
            openFile(c, file);
            // The trigger refuses any update of the version row, so the step fails at the point
            // where it records its new version, and whatever it did to the tables before that has
            // to be undone.
            c.Execute(QStringLiteral("create trigger RefuseVersion before update on TVer begin select raise(abort, 'refused'); end"));
        }
        QVERIFY(!upgrade::RunStep(*upgrade::FindStep(QStringLiteral("UpdateMdbV8ToV10")), file));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        // The message has to name both the step and the file, so that the user can tell what
        // failed and where.
        QVERIFY2(MsgBoxResponder::Last().text.contains(QStringLiteral("UpdateMdbV8ToV10")), qPrintable(MsgBoxResponder::Last().text));
        QVERIFY(MsgBoxResponder::Last().text.contains(file));
        QCOMPARE(value(file, QStringLiteral("select VerMajor from TVer")).toString(), QStringLiteral("8"));
        {
            Connection c;
            openFile(c, file);
            // An added column and a new table are looked for separately, since both kinds of
            // change have to be rolled back. The empty column list means that TLsxsdQtcb does not
            // exist.
            QVERIFY(!columnsOf(c, QStringLiteral("TSp")).contains(QStringLiteral("spmaingysid")));
            QVERIFY(columnsOf(c, QStringLiteral("TLsxsdQtcb")).isEmpty());
            c.Execute(QStringLiteral("drop trigger RefuseVersion"));
        }
        // The same step on the same file now succeeds, which shows that the failed run left
        // nothing behind that gets in its way.
        QVERIFY(upgrade::RunStep(*upgrade::FindStep(QStringLiteral("UpdateMdbV8ToV10")), file));
        QCOMPARE(value(file, QStringLiteral("select VerMajor from TVer")).toString(), QStringLiteral("10"));

        // A missing file is not made: the step fails.
        MsgBoxResponder::Clear();
        const QString missing = pf.Path() + QStringLiteral("missing.mdb");
        QVERIFY(!upgrade::RunStep(*upgrade::FindStep(QStringLiteral("UpdateMdbV10ToV11")), missing));
        // Opening a path with SQLite normally creates the file, so a step that merely opened it
        // would leave an empty database behind.
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
    }
};

TVRN_TEST_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
