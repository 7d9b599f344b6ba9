#include "testsupport.h"
#include "found.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "records/doc_writers_sales.h"
#include "records/dockinds.h"
#include "rules/opening.h"
#include "records/tabledef.h"
#include <set>

// The document tables as both engines create them: every table, the columns a current
// database has, the defaults of the later columns and the indexes the queries need.
namespace {

// The document tables as the kinds' rows name them: each kind's header and lines and
// the child tables its documents are cleared with, and the openings' three tables.
QStringList documentTables()
{
    QStringList out{QStringLiteral("TSzqc"), QStringLiteral("TSzqcMx"), QStringLiteral("TSzqcCw")};
    for (const opening::OldBillKind& k : opening::OldBillKinds()) out << k.tables;
    for (const DocKind& k : DocKinds()) {
        out << k.HeadTable();
        if (*k.lineTable) out << QString::fromLatin1(k.lineTable);
    }
    out.removeDuplicates();
    return out;
}

bool isHeader(const TableDef& t) { return t.Column(t.Stem() + "Num") || t.name == "TSzqc"; }

// Index names of a table as the database lists them, in lower case.
std::set<QString> DbIndexes(const QString& table)
{
    const bool pg = MainEngine() == DbEngine::PostgreSQL;
    RecordsetPtr rs = GetRecordSetFromMainDB(
        pg ? QStringLiteral("select indexname as n from pg_indexes where tablename='%1'").arg(table.toLower())
           : QStringLiteral("select name as n from sqlite_master where type='index' and tbl_name='%1'").arg(table));
    std::set<QString> out;
    for (; rs && !rs->IsEOF(); rs->MoveNext()) out.insert(rs->Fields("n").Str().toLower());
    return out;
}

} // namespace

class TestDocSchema : public QObject {
    Q_OBJECT
private slots:
    void tableList()
    {
        std::set<QString> names;
        for (const auto& t : DocumentTableDefs()) names.insert(t.name);
        QCOMPARE(names.size(), DocumentTableDefs().size());
        const QStringList expected = documentTables();
        for (const QString& t : expected) QVERIFY2(names.count(t), qPrintable(t + QStringLiteral(" is not made")));
        for (const QString& t : names) QVERIFY2(expected.contains(t), qPrintable(t + QStringLiteral(" is made, and no kind names it")));

        // Column counts as the tables give them (id, data columns, audit block, and a
        // header's change counter).
        const QList<QPair<QString, int>> counts = {
            {"TPfxsd", 32}, {"TPfxsdMx", 21}, {"TTjdMx", 32}, {"TPdhzd", 26}, {"TSzqc", 11}, {"TCgjhjsdMx", 12},
            {"TLsxsdQtcb", 14}, {"TLsthdMx", 18}, {"TSpzzd", 26}, {"TQtszd", 15}};
        for (const auto& [table, n] : counts)
            QVERIFY2(testsupport::Found(FindMainTable(table), table).columns.size() == size_t(n), qPrintable(table));
        // Every document header counts its changes: INTEGER NOT NULL DEFAULT 0, last.
        for (const auto& t : DocumentTableDefs()) {
            if (!isHeader(t) || t.name == "TSzqc") {
                QVERIFY2(t.ChangeCounter().isEmpty(), qPrintable(t.name));
                continue;
            }
            const ColumnDef& c = t.columns.back();
            QVERIFY2(c.name == t.Stem() + "Ver" && c.type == ColType::Long && c.notNull && c.defaultSql == "0", qPrintable(t.name));
            QCOMPARE(t.ChangeCounter(), c.name);
        }

        // Lines spell their operator columns with a small c; the opening's rows do not.
        QCOMPARE(testsupport::Found(FindMainTable("TPfxsdMx"), "TPfxsdMx").Column("PfxsdMxNCzyId")->name, QString("PfxsdMxNczyId"));
        QCOMPARE(testsupport::Found(FindMainTable("TPdhzdFqpddList"), "TPdhzdFqpddList").Column("PdhzdFqpddListECzyId")->name, QString("PdhzdFqpddListEczyId"));
        QCOMPARE(testsupport::Found(FindMainTable("TSzqcMx"), "TSzqcMx").Column("SzqcMxNczyId")->name, QString("SzqcMxNCzyId"));
        QCOMPARE(testsupport::Found(FindMainTable("TPfxsd"), "TPfxsd").Column("PfxsdNczyId")->name, QString("PfxsdNCzyId"));
        // Only the opening has a short id.
        for (const auto& t : DocumentTableDefs())
            QCOMPARE(t.Column(t.primaryKey)->type, t.name == "TSzqc" ? ColType::ShortId : ColType::LongId);
    }

    void createdOnEngine_data() { testsupport::AddEngineRows(); }
    void createdOnEngine()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        for (const auto& t : DocumentTableDefs()) {
            // The indexes the queries need: dates and bill numbers of the headers,
            // every foreign id of the lines and child rows.
            QStringList wanted;
            if (isHeader(t)) {
                wanted << t.Stem() + "Date";
                if (t.Column(t.Stem() + "Num")) wanted << t.Stem() + "Num";
            } else {
                for (const auto& c : t.columns)
                    if (c.name != t.primaryKey && c.name.endsWith("Id") && !c.name.endsWith("czyId", Qt::CaseInsensitive))
                        wanted << c.name;
                QVERIFY2(!wanted.isEmpty(), qPrintable(t.name));  // at least the header
            }
            const auto present = DbIndexes(t.name);
            for (const QString& col : wanted) {
                // The goods link of a summed line kind leads the index the reports read.
                const QString name = ("ix_" + t.name + "_" + col).toLower();
                QVERIFY2(present.count(name) || present.count(name + "_sum"), qPrintable(t.name + ": no index on " + col));
            }
            QVERIFY2(present.count(("ix_" + t.name + "_" + t.Stem() + "NPcNum_" + t.Stem() + "IdGene").toLower()),
                     qPrintable(t.name));
        }

        // Columns that a current database has beyond those the writers set.
        testsupport::Exec("insert into TPfxsd (PfxsdId) values (5)");
        RecordsetPtr rs = GetRecordSetFromMainDB("select PfxsdBz, PfxsdQtcb, PfxsdZcb from TPfxsd where PfxsdId=5");
        QCOMPARE(rs->Fields("PfxsdBz").Str(), QString(""));
        QVERIFY(!rs->Fields("PfxsdBz").IsNull());
        QCOMPARE(rs->Fields("PfxsdQtcb").Dbl(), 0.0);
        QCOMPARE(rs->Fields("PfxsdZcb").Dbl(), 0.0);
        testsupport::Exec("insert into TLsxsdQtcb (LsxsdQtcbId) values (5)");
        rs = GetRecordSetFromMainDB("select * from TLsxsdQtcb");
        QCOMPARE(rs->Fields("LsxsdQtcbNote").Str(), QString(""));
        QCOMPARE(rs->Fields("LsxsdQtcbJe").Dbl(), 0.0);
        QCOMPARE(rs->Fields("LsxsdQtcbUniq").Dbl(), 0.0);
        QCOMPARE(conv::DateText(rs->Fields("LsxsdQtcbNDate").Date()), QString("1990-01-01"));

        // Names are matched without regard to case: the salesman the writer stores
        // under PfxsdYwyid is found as PfxsdYwyId.
        const double id = testsupport::Saved([] {
            return TPfxsd_Addnew("A1", "", 1, 1, 1, 1, QDateTime(QDate(2026, 1, 5), QTime(0, 0)),
                                 QDateTime(QDate(2026, 1, 5), QTime(0, 0)), 42, "", "", 0, 0, 0, 0, 0, 0, 0, 0);
        });
        rs = GetRecordSetFromMainDB("select PfxsdYwyId from TPfxsd where PFXSDID=" + conv::NumText(id));
        QCOMPARE(rs->Fields("pfxsdywyid").Lng(), 42LL);
        // Long ids keep every digit.
        QCOMPARE(conv::NumText(id), QString("1000000000001"));
    }
};

TVRN_TEST_MAIN(TestDocSchema)
#include "tst_doc_schema.moc"
