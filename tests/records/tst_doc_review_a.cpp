/*
 * Runs the insert and update writers of sixteen sales, retail and purchase tables with numbered
 * arguments, then reads the row back to see that each number reached the column listed for its
 * position. Kinds pairs a table with two Call objects; MakeCall hides a writer's signature behind
 * one run function, and InvokeNumbered makes the arguments from a base and their positions. The
 * insert must come first, because its returned id selects the row to read and tells the update
 * what to change. Mismatch works out the expected values again from the same base and positions. A
 * second test looks at table definitions only.
 */
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "records/doc_writers_purchase.h"
#include "records/doc_writers_retail.h"
#include "records/doc_writers_sales.h"
#include "records/tabledef.h"
#include <functional>
#include <map>
#include <utility>

// The sales, retail and purchase document writers called with a different value in
// every argument, so that each argument must land in its own column (two arguments of
// one type swapped would pass a test that gives all of them the same value), and the
// id links of their tables typed like the ids they name.
namespace {

// The value of argument `pos` (from 1) of a call made with `base`; `fixed` gives the
// double arguments that must be whole (row ids and links to other documents).
template <class T> T Arg(int base, int pos, const std::map<int, double>& fixed);
// Base 100 and position 1 give 文本101. The characters lie outside Latin-1, so text that loses its
// encoding on the way no longer compares equal.
template <> QString Arg<QString>(int base, int pos, const std::map<int, double>&)
{
    return QStringLiteral("文本%1").arg(base + pos);
}
// An entry in fixed has no effect on a long argument, which is whole already.
template <> long Arg<long>(int base, int pos, const std::map<int, double>&) { return base + pos; }
// Position 4 with base 100 gives 104.5 unless fixed has an entry for 4. A double meant for a
// whole-number column must therefore be listed in fixed, or the half would be sent to it.
template <> double Arg<double>(int base, int pos, const std::map<int, double>& fixed)
{
    const auto it = fixed.find(pos);
    return it != fixed.end() ? it->second : base + pos + 0.5;
}
// Day and second both move: base 0 and position 7 give 8 January 2025, 08:00:07. The second is the
// bare position, so positions must stay below 60 for the time to be valid.
template <> QDateTime Arg<QDateTime>(int base, int pos, const std::map<int, double>&)
{
    return QDateTime(QDate(2025, 1, 1).addDays(base + pos), QTime(8, 0, pos));
}

template <class R, class... P, std::size_t... I>
R InvokeNumbered(R (*f)(P...), int base, const std::map<int, double>& fixed, std::index_sequence<I...>)
{
    return f(Arg<std::decay_t<P>>(base, int(I) + 1, fixed)...);
}

// A writer and the columns its arguments fill, in argument order ("-" for the id of
// the row to change).
struct Call {
    QString routine;
    // Taken from the writer's signature, so the test can compare it with the hand-written column
    // list.
    int arity = 0;
    std::function<QVariant(int base, const std::map<int, double>& fixed)> run;
    QStringList columns;
};

// The stem goes before each listed name: "PfxsdMx" and "SpId" become PfxsdMxSpId. "-" stays bare,
// as Fixed and Mismatch look for exactly that mark.
template <class R, class... P> Call MakeCall(const QString& routine, R (*f)(P...), const QString& stem, const char* list)
{
    Call c;
    c.routine = routine;
    c.arity = int(sizeof...(P));
    // f is captured by value, because the Call lives on after MakeCall has returned.
    c.run = [f](int base, const std::map<int, double>& fixed) {
        return QVariant(InvokeNumbered(f, base, fixed, std::index_sequence_for<P...>{}));
    };
    for (const QString& s : QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts))
        c.columns << (s == QStringLiteral("-") ? s : stem + s);
    return c;
}

struct Kind {
    QString table;
    Call add, update;
};

// The header lists are macros so that the compiler can join " -" to them as adjacent literals. The
// order is that of the routine's parameters, not of the table's columns; a changed signature needs
// the same change here.
#define HDR_PFXSD "Num Shdz KhId CkId YhfsId JsfsId Date Jsqx Ywyid Bz Jsbz Jls Slh Jeh Qtfy Zje Cbhj Lrhj Zlr"
#define HDR_XSDD "Num KhId YhfsId DdztId Date Jhrq Ywyid Bz Jhdz Jls Slh Jeh Qtfy Zje Cbhj Lrhj Zlr"
// This list ends its amounts with Ys Sd Zl where the other headers have Zje.
#define HDR_LSXSD "Num Shdz KhId CkId YhfsId ZffsId Date Zfrq Ywyid Bz Jls Slh Jeh Qtfy Ys Sd Zl Cbhj Lrhj Zlr"
#define HDR_LSTHD "Num KhId CkId YhfsId ZffsId Date Zfrq Ywyid Bz Jls Slh Jeh Qtfy Zje"
#define HDR_PFTHD "Num KhId CkId YhfsId JsfsId Date Jsqx Ywyid Bz Jsbz Jls Slh Jeh Qtfy Zje"
#define HDR_CGJHD "Num Lhdh GysId CkId YhfsId JsfsId Date Jsqx Ywyid Bz Jsbz Jls Slh Jeh Qtfy Zje"
#define HDR_CGDD "Num GysId YhfsId DdztId Date Jhrq Ywyid Bz Jhdz Jls Slh Jeh Qtfy Zje"
#define HDR_CGTHD "Num GysId CkId YhfsId JsfsId Date Jsqx Ywyid Bz Jsbz Jls Slh Jeh Qtfy Zje"
// Goods lines: the index before the short and conversion notes.
#define MX_COST(doc, price) doc "Id SpId " price " Sl Je Cbj Cb Lr Package PackageNote Index"
// The line's link to its document is built from doc: "Pfthd" under the stem PfthdMx gives
// PfthdMxPfthdId.
#define MX_PLAIN(doc, price) doc "Id SpId " price " Sl Je Package PackageNote Index"
// Kept apart from the index because the row id stands before the notes in some update routines and
// after them in others: 12th of 14 arguments in TPfxsdMx_Update, but last of 14 in TXsddMx_Update.
#define NOTES " PackageLeftNote PackageRightNote"

std::vector<Kind> Kinds()
{
    return {
        {"TPfxsd", MakeCall("TPfxsd_Addnew", &TPfxsd_Addnew, "Pfxsd", HDR_PFXSD),
         MakeCall("TPfxsd_Update", &TPfxsd_Update, "Pfxsd", HDR_PFXSD " -")},
        {"TPfxsdMx", MakeCall("TPfxsdMx_Addnew", &TPfxsdMx_Addnew, "PfxsdMx", MX_COST("Pfxsd", "Pfj") NOTES),
         MakeCall("TPfxsdMx_Update", &TPfxsdMx_Update, "PfxsdMx", MX_COST("Pfxsd", "Pfj") " -" NOTES)},
        {"TXsdd", MakeCall("TXsdd_Addnew", &TXsdd_Addnew, "Xsdd", HDR_XSDD),
         MakeCall("TXsdd_Update", &TXsdd_Update, "Xsdd", HDR_XSDD " -")},
        {"TXsddMx", MakeCall("TXsddMx_Addnew", &TXsddMx_Addnew, "XsddMx", MX_COST("Xsdd", "Dj") NOTES),
         MakeCall("TXsddMx_Update", &TXsddMx_Update, "XsddMx", MX_COST("Xsdd", "Dj") NOTES " -")},
        {"TLsxsd", MakeCall("TLsxsd_Addnew", &TLsxsd_Addnew, "Lsxsd", HDR_LSXSD),
         MakeCall("TLsxsd_Update", &TLsxsd_Update, "Lsxsd", HDR_LSXSD " -")},
        {"TLsxsdMx", MakeCall("TLsxsdMx_Addnew", &TLsxsdMx_Addnew, "LsxsdMx", MX_COST("Lsxsd", "Lsj") NOTES),
         MakeCall("TLsxsdMx_Update", &TLsxsdMx_Update, "LsxsdMx", MX_COST("Lsxsd", "Lsj") " -" NOTES)},
        {"TLsthd", MakeCall("TLsthd_Addnew", &TLsthd_Addnew, "Lsthd", HDR_LSTHD),
         MakeCall("TLsthd_Update", &TLsthd_Update, "Lsthd", HDR_LSTHD " -")},
        {"TLsthdMx", MakeCall("TLsthdMx_Addnew", &TLsthdMx_Addnew, "LsthdMx", MX_PLAIN("Lsthd", "Lsj") NOTES),
         MakeCall("TLsthdMx_Update", &TLsthdMx_Update, "LsthdMx", MX_PLAIN("Lsthd", "Lsj") " -" NOTES)},
        {"TPfthd", MakeCall("TPfthd_Addnew", &TPfthd_Addnew, "Pfthd", HDR_PFTHD),
         MakeCall("TPfthd_Update", &TPfthd_Update, "Pfthd", HDR_PFTHD " -")},
        {"TPfthdMx", MakeCall("TPfthdMx_Addnew", &TPfthdMx_Addnew, "PfthdMx", MX_PLAIN("Pfthd", "Pfj") NOTES),
         MakeCall("TPfthdMx_Update", &TPfthdMx_Update, "PfthdMx", MX_PLAIN("Pfthd", "Pfj") " -" NOTES)},
        {"TCgjhd", MakeCall("TCgjhd_Addnew", &TCgjhd_Addnew, "Cgjhd", HDR_CGJHD),
         MakeCall("TCgjhd_Update", &TCgjhd_Update, "Cgjhd", HDR_CGJHD " -")},
        {"TCgjhdMx", MakeCall("TCgjhdMx_Addnew", &TCgjhdMx_Addnew, "CgjhdMx", MX_PLAIN("Cgjhd", "Jhj") NOTES),
         MakeCall("TCgjhdMx_Update", &TCgjhdMx_Update, "CgjhdMx", MX_PLAIN("Cgjhd", "Jhj") " -" NOTES)},
        {"TCgdd", MakeCall("TCgdd_Addnew", &TCgdd_Addnew, "Cgdd", HDR_CGDD),
         MakeCall("TCgdd_Update", &TCgdd_Update, "Cgdd", HDR_CGDD " -")},
        {"TCgddMx", MakeCall("TCgddMx_Addnew", &TCgddMx_Addnew, "CgddMx", MX_PLAIN("Cgdd", "Dj") NOTES),
         MakeCall("TCgddMx_Update", &TCgddMx_Update, "CgddMx", MX_PLAIN("Cgdd", "Dj") NOTES " -")},
        {"TCgthd", MakeCall("TCgthd_Addnew", &TCgthd_Addnew, "Cgthd", HDR_CGTHD),
         MakeCall("TCgthd_Update", &TCgthd_Update, "Cgthd", HDR_CGTHD " -")},
        {"TCgthdMx", MakeCall("TCgthdMx_Addnew", &TCgthdMx_Addnew, "CgthdMx", MX_PLAIN("Cgthd", "Jhj") NOTES),
         MakeCall("TCgthdMx_Update", &TCgthdMx_Update, "CgthdMx", MX_PLAIN("Cgthd", "Jhj") " -" NOTES)},
    };
}

// The whole doubles of a call: the row id at "-", links to other documents.
std::map<int, double> Fixed(const TableDef& def, const Call& c, int base, double id)
{
    std::map<int, double> fixed;
    for (int i = 0; i < c.columns.size(); ++i) {
        // i counts from 0 while the keys are positions, so a LongId column in first place gives
        // fixed[1] = 1 with base 0 and 101 with base 100. An unknown column is passed over here
        // and reported by Mismatch.
        if (c.columns[i] == QStringLiteral("-")) fixed[i + 1] = id;
        else if (const ColumnDef* col = def.Column(c.columns[i]); col && col->type == ColType::LongId)
            fixed[i + 1] = base + i + 1;
    }
    return fixed;
}

// Every column of the call holds the value of its own argument; "" when so.
QString Mismatch(const TableDef& def, const Call& c, int base, double id)
{
    // Reads the row afresh from the database, so the check rests on what was stored and not on
    // what the writer returned.
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from ") + def.name + QStringLiteral(" where ") +
                                             def.primaryKey + QStringLiteral("=") + conv::NumText(id));
    if (!rs || rs->RecordCount() != 1) return QStringLiteral("no row");
    const std::map<int, double> none;
    for (int i = 0; i < c.columns.size(); ++i) {
        const QString& name = c.columns[i];
        // The row id is the search key of the query above, so finding the row has already checked
        // it.
        if (name == QStringLiteral("-")) continue;
        const ColumnDef* col = def.Column(name);
        if (!col) return name + QStringLiteral(": no such column");
        const int pos = i + 1, n = base + pos;
        bool ok = false;
        // The column's declared type chooses the expected form. Halves and small whole numbers are
        // exact in binary, so == needs no tolerance.
        switch (col->type) {
        case ColType::Text: ok = rs->Fields(name).Str() == Arg<QString>(base, pos, none); break;
        case ColType::DateTime: ok = rs->Fields(name).Date() == Arg<QDateTime>(base, pos, none); break;
        case ColType::Double: ok = rs->Fields(name).Dbl() == n + 0.5; break;
        default: ok = rs->Fields(name).Dbl() == double(n); break;
        }
        if (!ok) return name + QStringLiteral(" = ") + conv::ToText(rs->Fields(name).Value());
    }
    return {};
}

// The table an id column links to: <Stem><X>Id names T<X>.
const TableDef* LinkedTable(const TableDef& t, const ColumnDef& c)
{
    const QString stem = t.Stem();
    if (!c.name.startsWith(stem, Qt::CaseInsensitive) || !c.name.endsWith(QStringLiteral("Id"), Qt::CaseInsensitive))
        return nullptr;
    // PfxsdMxPfxsdId under the stem PfxsdMx has 14 characters; 14 - 7 - 2 leaves the 5 of "Pfxsd",
    // which leads to TPfxsd. A table's own PfxsdId leaves nothing and is no link.
    const QString x = c.name.mid(stem.size(), c.name.size() - stem.size() - 2);
    if (x.isEmpty() || x.endsWith(QStringLiteral("czy"), Qt::CaseInsensitive)) return nullptr;
    return FindMainTable(QStringLiteral("T") + x);
}

} // namespace

class TestDocReviewA : public QObject {
    Q_OBJECT
private slots:
    void everyArgumentItsColumn_data() { testsupport::AddEngineRows(); }
    void everyArgumentItsColumn()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        for (const Kind& k : Kinds()) {
            const TableDef* def = FindMainTable(k.table);
            QVERIFY2(def, qPrintable(k.table));
            // Mismatch walks the column list only, so a parameter without a listed column would go
            // unchecked if the two counts could differ.
            QCOMPARE(k.add.arity, int(k.add.columns.size()));
            QCOMPARE(k.update.arity, int(k.update.columns.size()));

            // The insert lists contain no "-", so the id of 0 given to Fixed is not used.
            const double id = k.add.run(0, Fixed(*def, k.add, 0, 0)).toDouble();
            QVERIFY2(id > 0, qPrintable(k.add.routine));
            QString bad = Mismatch(*def, k.add, 0, id);
            QVERIFY2(bad.isEmpty(), qPrintable(k.add.routine + QStringLiteral(": ") + bad));

            // Base 100 keeps the update's numbers clear of the insert's, which end at 20. A column
            // the update left alone still holds its old value, such as 文本1 instead of 文本101, and
            // fails.
            QVERIFY2(k.update.run(100, Fixed(*def, k.update, 100, id)).toBool(), qPrintable(k.update.routine));
            bad = Mismatch(*def, k.update, 100, id);
            QVERIFY2(bad.isEmpty(), qPrintable(k.update.routine + QStringLiteral(": ") + bad));
        }
        // A message recorded during the calls fails the test even when the stored values match.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    // A column that names a row of another table holds an id of that table's kind: a
    // master link a short id, a link to a document a long id.
    void linksTypedLikeTheirIds()
    {
        // The three Qtcb tables are checked for their links only; Kinds has no writers for them.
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
                // The wanted type comes from the target's own key column, so primaryKey must name
                // a column that the target has.
                const ColType want = target->Column(target->primaryKey)->type;
                QVERIFY2(c.type == want, qPrintable(name + QStringLiteral(".") + c.name + QStringLiteral(" does not hold a ") +
                                                    target->primaryKey));
            }
        }
        // Without a lower bound, a look-up that matched nothing would let the loop pass with no
        // comparison made.
        QVERIFY(links >= 50);  // the look-up found the links at all
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it.
TVRN_TEST_MAIN(TestDocReviewA)
#include "tst_doc_review_a.moc"
