#include "testsupport.h"
#include "found.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "platform/conv.h"
#include "records/docdraft.h"
#include "records/dockinds.h"
#include "records/tabledef.h"

// The writers of a draft put every draft value into its own column: each data column
// of a kind's header and line tables gets a value of its own in the draft, is written,
// rewritten with other values, and read back.  The money pair is the writers' own
// (nothing paid and the total owed; an edit owes the total less what is paid).
namespace {

// The data columns of a table (between the id and the audit block).
std::vector<ColumnDef> dataColumns(const TableDef& t)
{
    std::vector<ColumnDef> out;
    for (size_t i = 1; i < t.columns.size() && t.columns[i].name != t.Stem() + "NDate"; ++i) out.push_back(t.columns[i]);
    return out;
}

// A value of its own for column number `n` of a call made with `base`.
QVariant valueFor(const ColumnDef& c, int base, int n)
{
    switch (c.type) {
    case ColType::Text: return QStringLiteral("文本%1").arg(base + n);
    case ColType::DateTime: return QDateTime(QDate(2025, 1, 1).addDays(base + n), QTime(8, 0, n));
    case ColType::Double: return base + n + 0.5;
    default: return qlonglong(base + n);
    }
}

bool same(const QVariant& stored, const QVariant& want)
{
    if (want.typeId() == QMetaType::QDateTime) return conv::ToDate(stored) == want.toDateTime();
    if (want.typeId() == QMetaType::QString) return conv::ToText(stored) == want.toString();
    return conv::ToDouble(stored) == conv::ToDouble(want);
}

} // namespace

class TestDocDraft : public QObject {
    Q_OBJECT
private slots:
    void everyValueInItsColumn_data() { testsupport::AddEngineRows(); }
    void everyValueInItsColumn()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        for (const char* code : {"Cgjhd", "Pfxsd", "Lsxsd", "Cgthd", "Pfthd", "Lsthd", "Xsdd", "Cgdd"}) {
            const DocKind& k = testsupport::Found(FindDocKind(QString::fromLatin1(code)), QString::fromLatin1(code));
            const TableDef& head = testsupport::Found(FindMainTable(k.HeadTable()), k.HeadTable());
            const TableDef& line = testsupport::Found(FindMainTable(QString::fromLatin1(k.lineTable)), QString::fromLatin1(k.lineTable));
            const QString hs = QString::fromLatin1(k.headStem), ls = k.LineStem();
            const QString paid = hs + QString::fromLatin1(k.paid), owed = hs + QString::fromLatin1(k.owed);
            for (int base : {0, 100}) {
                DocDraft d;
                std::map<QString, QVariant> wantHead, wantLine;
                int n = 0;
                for (const ColumnDef& c : dataColumns(head)) {
                    const QVariant v = valueFor(c, base, ++n);
                    d.header.insert(c.name.mid(hs.size()), v);
                    wantHead[c.name] = v;
                }
                DocDraftLine l;
                for (const ColumnDef& c : dataColumns(line)) {
                    const QVariant v = valueFor(c, base, ++n);
                    l.cells.insert(c.name == ls + "SpId" ? QStringLiteral("SpId") : c.name, conv::ToText(v));
                    wantLine[c.name] = v;
                }
                static double id = 0, lineId = 0;
                const double total = d.Num("Zje");
                if (base == 0) {
                    testsupport::Saved([&] {
                        id = WriteDocHeader(k, d);
                        lineId = WriteDocLine(k, id, l, 7);
                    });
                    if (k.HasMoneyPair()) {
                        wantHead[paid] = 0.0;
                        wantHead[owed] = total;
                    }
                } else {
                    // Something is paid already: the edit owes the new total less it.
                    if (k.HasMoneyPair())
                        testsupport::Exec(QStringLiteral("update %1 set %2=3 where %3Id=?").arg(k.HeadTable(), paid, hs), {id});
                    // At the version stored; the counter goes one up.
                    const qint64 ver = qint64(testsupport::Num(QStringLiteral("select %1Ver from %2 where %1Id=?").arg(hs, k.HeadTable()), {id}));
                    wantHead[hs + "Ver"] = double(ver + 1);
                    testsupport::Saved([&] {
                        QVERIFY(UpdateDocHeader(k, d, id, ver) == VersionedUpdate::Stored);
                        QVERIFY(UpdateDocLine(k, id, l, 7, lineId));
                    });
                    if (k.HasMoneyPair()) {
                        wantHead[paid] = 3.0;
                        wantHead[owed] = total - 3;
                    }
                }
                wantLine[ls + hs + "Id"] = id;
                wantLine[ls + "Index"] = 7;
                RecordsetPtr h = GetRecordSetFromMainDB(QStringLiteral("select * from %1 where %2Id=%3").arg(k.HeadTable(), hs, conv::NumText(id)));
                RecordsetPtr r = GetRecordSetFromMainDB(QStringLiteral("select * from %1 where %2Id=%3").arg(QString::fromLatin1(k.lineTable), ls, conv::NumText(lineId)));
                QVERIFY(h && h->RecordCount() == 1 && r && r->RecordCount() == 1);
                for (const auto& [col, v] : wantHead)
                    QVERIFY2(same(h->Fields(col).Value(), v), qPrintable(QString::fromLatin1(code) + ": " + col));
                for (const auto& [col, v] : wantLine)
                    QVERIFY2(same(r->Fields(col).Value(), v), qPrintable(QString::fromLatin1(code) + ": " + col));
            }
        }
    }

    // A draft without a value stores what the form's empty box stores: an empty text,
    // -1 for a master, 0 for a number, the zero date.
    // A line's cells: one text per key (put again, the text changes and the key keeps
    // its place; the later of two keys in a list wins), a missing key reads empty and
    // is not made by reading, the index operator makes it, and the further lists of a
    // draft are read without being made.
    void cellsOneTextPerKey()
    {
        DocDraftLine l{{{"SpId", "7"}, {"CgjhdMxSl", "2"}, {"SpId", "8"}}, 2};
        QCOMPARE(l.cells.size(), size_t(2));
        QCOMPARE(l.Text("SpId"), QStringLiteral("8"));
        l.cells.insert(QStringLiteral("CgjhdMxSl"), QStringLiteral("2.5"));
        l.cells.insert(QStringLiteral("CgjhdMxJe"), QStringLiteral("5"));
        QCOMPARE(l.Num("CgjhdMxSl"), 2.5);
        QVERIFY(l.Text("SpName").isEmpty());
        QVERIFY(!l.cells.contains(QStringLiteral("SpName")));
        l.cells[QStringLiteral("SpName")] += QStringLiteral("货");
        l.cells[QStringLiteral("SpId")] = QStringLiteral("9");
        QStringList order;
        for (const DocCells::Cell& c : l.cells) order << c.key + u'=' + c.value;
        QCOMPARE(order, (QStringList{"SpId=9", "CgjhdMxSl=2.5", "CgjhdMxJe=5", "SpName=货"}));
        DocDraft d;
        QVERIFY(d.SubList(QStringLiteral("Miss")).empty());
        QVERIFY(d.subLists.isEmpty());
    }

    void missingValues_data() { testsupport::AddEngineRows(); }
    void missingValues()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        const DocKind& k = testsupport::Found(FindDocKind(QStringLiteral("Cgjhd")), QStringLiteral("Cgjhd"));
        DocDraft d;
        d.header.insert(QStringLiteral("Num"), QStringLiteral("CG-1"));
        d.header.insert(QStringLiteral("ZJE"), 12.5);  // another case finds the column too
        const double id = testsupport::Saved([&] { return WriteDocHeader(k, d); });
        RecordsetPtr h = GetRecordSetFromMainDB(QStringLiteral("select * from TCgjhd where CgjhdId=") + conv::NumText(id));
        QVERIFY(h && h->RecordCount() == 1);
        QCOMPARE(h->Fields("CgjhdNum").Str(), QString("CG-1"));
        QCOMPARE(h->Fields("CgjhdLhdh").Str(), QString(""));
        QVERIFY(!h->Fields("CgjhdLhdh").IsNull());
        QCOMPARE(h->Fields("CgjhdGysId").Lng(), -1LL);
        QCOMPARE(h->Fields("CgjhdJls").Lng(), 0LL);
        QCOMPARE(conv::ToDate(h->Fields("CgjhdJsqx").Value()), conv::ZeroDate());
        QCOMPARE(h->Fields("CgjhdZje").Dbl(), 12.5);
        QCOMPARE(h->Fields("CgjhdQf").Dbl(), 12.5);
        QCOMPARE(h->Fields("CgjhdYf").Dbl(), 0.0);
    }
};

TVRN_TEST_MAIN(TestDocDraft)
#include "tst_docdraft.moc"
