#include "testsupport.h"
#include "records/tabledef.h"

// The id links of the sales, retail and purchase tables are typed like the ids they
// name.  (Where their writers' arguments land: tst_writer_arguments.)
namespace {

// The table an id column links to: <Stem><X>Id names T<X>.
const TableDef* LinkedTable(const TableDef& t, const ColumnDef& c)
{
    const QString stem = t.Stem();
    if (!c.name.startsWith(stem, Qt::CaseInsensitive) || !c.name.endsWith(QStringLiteral("Id"), Qt::CaseInsensitive))
        return nullptr;
    const QString x = c.name.mid(stem.size(), c.name.size() - stem.size() - 2);
    if (x.isEmpty() || x.endsWith(QStringLiteral("czy"), Qt::CaseInsensitive)) return nullptr;
    return FindMainTable(QStringLiteral("T") + x);
}

} // namespace

class TestDocLinks : public QObject {
    Q_OBJECT
private slots:
    // A column that names a row of another table holds an id of that table's kind: a
    // master link a short id, a link to a document a long id.
    void linksTypedLikeTheirIds()
    {
        const QStringList tables = {"TPfxsd", "TPfxsdMx", "TXsdd",  "TXsddMx",    "TLsxsd",     "TLsxsdMx",
                                    "TLsthd", "TLsthdMx", "TPfthd", "TPfthdMx",   "TCgjhd",     "TCgjhdMx",
                                    "TCgdd",  "TCgddMx",  "TCgthd", "TCgthdMx",   "TLsxsdQtcb", "TPfxsdQtcb",
                                    "TXsddQtcb"};
        int links = 0;
        for (const QString& name : tables) {
            const TableDef* t = FindMainTable(name);
            QVERIFY2(t, qPrintable(name));
            for (const ColumnDef& c : t->columns) {
                if (c.name.compare(t->primaryKey, Qt::CaseInsensitive) == 0) continue;
                const TableDef* target = LinkedTable(*t, c);
                if (!target) continue;
                ++links;
                const ColType want = target->Column(target->primaryKey)->type;
                QVERIFY2(c.type == want, qPrintable(name + QStringLiteral(".") + c.name + QStringLiteral(" does not hold a ") +
                                                    target->primaryKey));
            }
        }
        QVERIFY(links >= 50);  // the look-up found the links at all
    }
};

TVRN_TEST_MAIN(TestDocLinks)
#include "tst_doc_links.moc"
