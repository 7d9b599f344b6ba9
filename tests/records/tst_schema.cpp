/*
 * Holds the main table list against three things: its own rules, the columns and defaults that
 * upgrades are expected to leave, and the databases created from it. The first tests read the list
 * alone through MainTableDefs and FindMainTable and touch no database. The later ones set up a
 * program folder, then a main database for the engine of the data row, and ask the engine's own
 * catalogue what was made. The expected columns are written out by hand here, so a change to the
 * list has to be matched in these tables.
 */
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "records/tabledef.h"
#include "records/upgrade.h"
#include <QSet>

// The one table list: consistent in itself, created alike on both engines, and holding
// the columns that a current database has after every upgrade step.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void listIsConsistent()
    {
        // Names are compared in lower case because both engines treat unquoted names without
        // regard to case. Index names go into one set for all tables, since an index name must be
        // unique in the whole database schema and not just within its table.
        QSet<QString> tables, indexes;
        for (const auto& t : MainTableDefs()) {
            QVERIFY2(!tables.contains(t.name.toLower()), qPrintable("table defined twice: " + t.name));
            tables.insert(t.name.toLower());
            QSet<QString> cols;
            for (const auto& c : t.columns) {
                QVERIFY2(!cols.contains(c.name.toLower()), qPrintable(t.name + "." + c.name));
                cols.insert(c.name.toLower());
            }
            for (const auto& ix : t.indexes) {
                // An index without a name of its own gets one from its table and columns:
                // TYwySpBonusRate on YwySpBonusRateYwyId and YwySpBonusRateSpId gives
                // ix_TYwySpBonusRate_YwySpBonusRateYwyId_YwySpBonusRateSpId, 57 characters. Longer
                // column names soon reach the limit, and then the index needs a short name given
                // by hand.
                const QString name = ix.name.isEmpty() ? "ix_" + t.name + "_" + ix.columns.join('_') : ix.name;
                QVERIFY2(name.size() <= 63, qPrintable(name));  // PostgreSQL cuts longer names
                QVERIFY2(!indexes.contains(name.toLower()), qPrintable("index defined twice: " + name));
                indexes.insert(name.toLower());
                // An index on a misspelt column would otherwise come to light only when a database
                // is created.
                for (const auto& c : ix.columns) QVERIFY2(t.Column(c), qPrintable(name + ": " + c));
            }
        }
    }

    // Every master-data table: its id kind, first column and audit block.
    void masterTablesCarryIdentity_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("longId");
        const std::pair<const char*, bool> list[] = {
            {"TSplb", false}, {"TSp", false}, {"TSpKcLimit", true}, {"TSpPackage", true}, {"TSpComponent", true},
            {"TSplbKey", false}, {"TSpPic", true}, {"TKhlb", false}, {"TKh", false}, {"TKhlxr", true},
            {"TGyslb", false}, {"TGys", false}, {"TGyslxr", true}, {"TKhSp", true}, {"TGysSp", true},
            {"TYwySpBonusRate", true}, {"TCk", false}, {"TJsfs", false}, {"TYhfs", false}, {"TZffs", false},
            {"TSzxm", false}, {"TTjyy", false}, {"TQtccyy", false}, {"TQtjcyy", false}, {"TYwy", false},
            {"TCzy", false}, {"TJs", false}, {"TDdzt", false}, {"TFqpddzt", false}, {"TXscbxm", false}};
        for (const auto& [t, l] : list) QTest::newRow(t) << QString(t) << l;
    }
    void masterTablesCarryIdentity()
    {
        QFETCH(QString, table);
        QFETCH(bool, longId);
        const TableDef* t = FindMainTable(table);
        QVERIFY(t);
        // Column names start with the table name less its leading T: TSplb gives the prefix Splb,
        // and so the id column SplbId and the audit columns SplbNDate to SplbIdGene.
        const QString s = table.mid(1);
        QCOMPARE(t->columns.front().name, s + "Id");
        QCOMPARE(t->columns.front().type, longId ? ColType::LongId : ColType::ShortId);
        QCOMPARE(t->primaryKey, s + "Id");
        for (const char* c : {"NDate", "EDate", "NCzyId", "ECzyId", "NPcNum", "EPcNum", "IdGene"})
            QVERIFY2(t->Column(s + c), qPrintable(s + c));
        bool seqIndex = false;
        // The lists are compared in order, so workstation number first and running number second
        // is required; an index on the same two columns the other way round does not count.
        for (const auto& ix : t->indexes) seqIndex |= ix.columns == QStringList{s + "NPcNum", s + "IdGene"};
        QVERIFY(seqIndex);
    }

    // The columns, types and defaults that the upgrade steps leave in a current database.
    void upgradeColumnsExist_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // The default is SQL text as it stands in the table definition: '' in quotes is a default
        // of empty text, while an empty value here means that the column has no default at all.
        QTest::addColumn<QString>("defaultSql");
        auto add = [](const QString& t, const QString& c, const QString& d) { QTest::newRow(qPrintable(t + "." + c)) << t << c << d; };
        for (const char* c : {"YwyId", "SpId", "BonusRate", "NCzyId", "ECzyId", "NPcNum", "EPcNum", "IdGene", "Uniq"})
            add("TYwySpBonusRate", QString("YwySpBonusRate") + c, "0");
        add("TYwySpBonusRate", "YwySpBonusRateNDate", "'1990-01-01 00:00:00'");
        add("TYwySpBonusRate", "YwySpBonusRateEDate", "'1990-01-01 00:00:00'");
        for (const char* c : {"SpId", "Index", "NCzyId", "ECzyId", "NPcNum", "EPcNum", "IdGene", "Uniq"})
            add("TSpPic", QString("SpPic") + c, "0");
        for (const char* c : {"Num", "Name", "Bz"}) add("TSpPic", QString("SpPic") + c, "''");
        add("TSpPic", "SpPicImage", "");
        add("TSpPic", "SpPicNDate", "'1990-01-01 00:00:00'");
        for (const char* c : {"Num", "Name", "Bz"}) add("TXscbxm", QString("Xscbxm") + c, "''");
        add("TXscbxm", "XscbxmUniq", "0");
        add("TXscbxm", "XscbxmEDate", "'1990-01-01 00:00:00'");
        for (const char* d : {"Lsxsd", "Pfxsd", "Xsdd"}) {
            // Lsxsd gives the table TLsxsdQtcb with the prefix LsxsdQtcb. Its link to the document
            // is the prefix followed by the document's own id name, LsxsdQtcbLsxsdId.
            const QString s = QString(d) + "Qtcb";
            add("T" + s, s + "Id", "");
            for (const QString& c : {QString(d) + "Id", QString("XscbxmId"), QString("Je"), QString("Index"),
                                     QString("NCzyId"), QString("IdGene"), QString("Uniq")})
                add("T" + s, s + c, "0");
            add("T" + s, s + "Note", "''");
            add("T" + s, s + "NDate", "'1990-01-01 00:00:00'");
        }
        add("TYwy", "YwyBonusRate", "0");
        add("TSp", "SpMainGysId", "0");
        add("TKhlb", "KhlbDefPrice", "0");
        add("TSp", "SpVisible", "1");
    }
    void upgradeColumnsExist()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, defaultSql);
        const TableDef* t = FindMainTable(table);
        QVERIFY(t);
        const ColumnDef* c = t->Column(column);
        QVERIFY(c);
        QCOMPARE(c->defaultSql, defaultSql);
    }

    // The one list makes the same tables, columns and indexes on both engines, and the
    // defaults fill a row that names its id only.
    void createdAlikeOnBothEngines_data() { testsupport::AddEngineRows(); }
    void createdAlikeOnBothEngines()
    {
        testsupport::ProgramFolder pf;
        const DbEngine e = testsupport::CurrentEngine();
        testsupport::UseMainDatabase(e);
        for (const auto& t : MainTableDefs()) {
            auto rs = GetRecordSetFromMainDB("select * from " + t.name + " limit 1");
            QVERIFY2(rs, qPrintable(t.name));
            QCOMPARE(rs->FieldCount(), int(t.columns.size()));
            // PostgreSQL folds unquoted names to lower case and SQLite keeps them as written, so
            // names are compared without regard to case. Their order, however, must be that of the
            // list.
            for (int i = 0; i < rs->FieldCount(); ++i)
                QVERIFY2(rs->FieldName(i).compare(t.columns[i].name, Qt::CaseInsensitive) == 0,
                         qPrintable(t.name + ": " + rs->FieldName(i)));
            // The name pattern leaves out the indexes an engine makes by itself, for a primary key
            // for instance, so that the count can equal the number in the list. This requires
            // index names in the list to begin with ix_, including those given by hand.
            // PostgreSQL's catalogue holds the table name in lower case.
            const QString q = e == DbEngine::PostgreSQL
                                  ? "select count(*) from pg_indexes where tablename='" + t.name.toLower() + "' and indexname like 'ix_%'"
                                  : "select count(*) from sqlite_master where type='index' and tbl_name='" + t.name + "' and name like 'ix_%'";
            auto ix = GetRecordSetFromMainDB(q);
            QVERIFY(ix);
            QCOMPARE(int(ix->Fields(0).Lng()), int(t.indexes.size()));
        }

        testsupport::Exec("insert into TSp (SpId) values (1)");
        auto sp = GetRecordSetFromMainDB("select * from TSp where SpId=1");
        QCOMPARE(sp->Fields("SpVisible").Lng(), 1LL);
        QCOMPARE(sp->Fields("SpKc").Dbl(), 0.0);
        // Reading a number or text may hide a NULL behind 0 or an empty string, so IsNull is asked
        // separately: the default has to be stored in the row.
        QVERIFY(!sp->Fields("SpKc").IsNull());
        testsupport::Exec("insert into TSpPic (SpPicId) values (1)");
        auto pic = GetRecordSetFromMainDB("select * from TSpPic where SpPicId=1");
        QCOMPARE(pic->Fields("SpPicNum").Str(), QString());
        QVERIFY(!pic->Fields("SpPicNum").IsNull());
        QCOMPARE(pic->Fields("SpPicNDate").Date(), QDateTime(QDate(1990, 1, 1), QTime(0, 0)));
        QCOMPARE(pic->Fields("SpPicUniq").Dbl(), 0.0);
        // Texts compare without regard to case, ids are unique.
        testsupport::Exec("insert into TCk (CkId, CkNum, CkName) values (1, 'ab', 'Zhu')");
        QCOMPARE(GetRecordSetFromMainDB("select * from TCk where CkName='ZHU'")->RecordCount(), 1);
        MainTransaction save;  // refused: rolled back
        // The number and name are new and CkId 1 is taken, so it is the id that is refused. This
        // stays the last statement of the test because PostgreSQL accepts nothing more in a
        // transaction after an error.
        QVERIFY(!ExecSql4MainDB("insert into TCk (CkId, CkNum, CkName) values (1, 'cd', 'Er')"));
    }

    // On PostgreSQL the price lists keep room on their pages for the rewrites of their
    // rows: a new database has it, one made before gets it at the login's check, and a
    // fill factor the administrator chose stays.
    void priceListsKeepRoomOnTheirPages_data() { testsupport::AddEngineRows(); }
    void priceListsKeepRoomOnTheirPages()
    {
        const DbEngine e = testsupport::CurrentEngine();
        if (e != DbEngine::PostgreSQL) QSKIP("a page's fill factor is PostgreSQL's");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(e);
        Connection& c = *GetMainConn();
        // Reads a table's storage options from the catalogue, where the names are in lower case. A
        // table without options has NULL there, which coalesce turns into empty text; a table that
        // does not exist gives a different answer, so the two cannot be mixed up.
        auto options = [&](const char* table) {
            auto rs = c.OpenRecordset(QStringLiteral("select coalesce(array_to_string(reloptions, ','), '') from pg_class where "
                                                     "relname=? and relnamespace=current_schema()::regnamespace"),
                                      {QString::fromLatin1(table)});
            return rs->IsEOF() ? QStringLiteral("(no table)") : rs->Fields(0).Str();
        };
        QCOMPARE(options("tkhsp"), QStringLiteral("fillfactor=70"));
        QCOMPARE(options("tgyssp"), QStringLiteral("fillfactor=70"));
        QCOMPARE(options("tsp"), QString());
        // This row is there to show, at the end of the test, that setting the fill factor leaves
        // the table's data alone.
        c.Execute(QStringLiteral("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) values (1, 2, 3, 4.5)"));
        // Resetting the option stands for a database made before it was introduced, and 90 for an
        // administrator's choice.
        c.Execute(QStringLiteral("alter table TKhSp reset (fillfactor)"));
        c.Execute(QStringLiteral("alter table TGysSp set (fillfactor=90)"));
        // The result counts indexes, and none is missing, so 0 is right even though the call also
        // sets a fill factor. TKhSp goes back to 70, TGysSp keeps 90 and TSp still has no option.
        QCOMPARE(upgrade::AddMissingIndexes(c), 0);
        QCOMPARE(options("tkhsp"), QStringLiteral("fillfactor=70"));
        QCOMPARE(options("tgyssp"), QStringLiteral("fillfactor=90"));
        QCOMPARE(options("tsp"), QString());
        QCOMPARE(c.OpenRecordset(QStringLiteral("select KhSpDj from TKhSp where KhSpId=1"))->Fields(0).Dbl(), 4.5);
    }
};

// The test's class is declared in this source file, so its moc output has to be included at the
// end.
TVRN_TEST_MAIN(TestSchema)
#include "tst_schema.moc"
