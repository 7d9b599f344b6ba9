/*
 * Stores stock documents, headers and lines alike: transfers, price adjustments, other stock-out
 * and stock-in, assembly and splitting. One builder makes a constant list of definitions, each
 * tying a routine name to a table and its ordered columns. A public writer looks its definition up
 * by name and passes a list of values to InsertRecord or UpdateRecord, which pair with the columns
 * by position. Lines priced at cost share one helper for that order, while the other writers spell
 * their list out in place. A change of column therefore touches the builder and the matching value
 * lists together. A header is inserted before its lines, since they carry its id.
 */
#include "doc_writers_stock.h"
#include "writer.h"
#include "platform/registryfaults.h"
#include <QHash>

namespace {

// Composes 23 definitions, one for each public writer below. Column names are put together from a
// stem and short endings, so a search for a full name such as "QtccdMxCbj" finds the writer's
// parameter but not this list.
std::vector<WriterDef> buildStockDocWriters()
{
    std::vector<WriterDef> v;
    // An insert and an update writer over the same columns, in the table's order
    // (the writers' arguments carry the column names).
    auto both = [&](const QString& table, const QStringList& cols) {
        // The lambda captures v by reference and appends to it, so each call adds its insert first
        // and its update next. The false and true tell the two apart.
        v.push_back({table + "_Addnew", table, false, cols});
        // The update has the same columns as the insert; the row's id is not among them and
        // reaches UpdateRecord as a separate argument.
        v.push_back({table + "_Update", table, true, cols});
    };
    // The four package columns stand together in this order wherever they are used. The line
    // writers take their index between the second and third of them, so their arguments cannot be
    // copied straight across.
    const QStringList pkg{"Package", "PackageNote", "PackageLeftNote", "PackageRightNote"};
    // Puts the stem before each ending and keeps the order: stem("Dkd", {"Num", "OutCkId"}) gives
    // DkdNum, DkdOutCkId.
    auto stem = [](const QString& s, const QStringList& names) {
        QStringList out;
        for (const QString& n : names) out << s + n;
        return out;
    };

    // warehouse transfer
    both("TDkd", stem("Dkd", {"Num", "OutCkId", "InCkId", "Date", "Ywyid", "Bz", "Jls", "Slh"}));
    // Eight columns: three of the line's own, the four package columns, then DkdMxIndex. There is
    // no cost price or amount, which is why transfer lines do not go through costLineValues.
    both("TDkdMx", stem("DkdMx", QStringList{"DkdId", "SpId", "Sl"} + pkg + QStringList{"Index"}));
    // price adjustment: its lines are only ever added
    both("TTjd", stem("Tjd", {"Num", "TjyyId", "Date", "Ywyid", "Bz", "Jls", "Ykcjehj", "Xkcjehj", "Tzjehj"}));
    // The names gathered here have no stem yet; it is added in one go when the definition is made,
    // so an ending added to this list must not carry "TjdMx" itself.
    QStringList tjdMx{"TjdId", "SpId"};
    // Each price yields an old and a new column side by side, so "Pfj2" becomes SpPfj2Old,
    // SpPfj2New and finally TjdMxSpPfj2Old, TjdMxSpPfj2New. Seven prices give fourteen columns,
    // and their order here fixes the order of the values in TTjdMx_Addnew.
    for (const char* price : {"Pfj", "Pfj2", "Pfj3", "Pfj4", "Pfj5", "Lsj", "Jhj"})
        tjdMx << QStringLiteral("Sp%1Old").arg(QLatin1String(price)) << QStringLiteral("Sp%1New").arg(QLatin1String(price));
    // Eight more columns bring the total to 24: two ids, fourteen prices and these. The old date
    // comes before the index, the reverse of the writer's parameters.
    tjdMx << "SpKc" << "SpCbjOld" << "SpCbjNew" << "SpJeOld" << "SpJeNew" << "Tzje" << "SpTjDateOld" << "Index";
    // Added directly and not through both(), so no routine named TTjdMx_Update is defined.
    v.push_back({"TTjdMx_Addnew", "TTjdMx", false, stem("TjdMx", tjdMx)});
    // other stock-out and stock-in: twins under their own stems, with their reason
    for (const auto& [s, reason] : {std::pair{"Qtccd", "QtccyyId"}, std::pair{"Qtjcd", "QtjcyyId"}})
        both(QStringLiteral("T") + s,
             stem(s, {"Num", "CkId", reason, "Date", "Ywyid", "Bz", "Jls", "Slh", "Jeh"}));
    // assembly and splitting headers, with the one whole goods item
    for (const char* s : {"Spzzd", "Spcld"})
        both(QStringLiteral("T") + s, stem(s, QStringList{"Num", "CkId", "Date", "Ywyid", "Bz", "Jls", "Slh", "Jeh", "Jec",
                                                          "SpId", "Cbj", "Sl", "Je"} + pkg));
    // lines priced at cost: other stock-out and stock-in, assembly and splitting parts
    for (const char* s : {"Qtccd", "Qtjcd", "Spzzd", "Spcld"}) {
        // For "Qtccd" this is "QtccdMx", which serves as the table name after a "T" and as the
        // column prefix. The parent's id column then becomes QtccdMxQtccdId, and the line has ten
        // columns in all, the index last.
        const QString line = QString::fromLatin1(s) + QStringLiteral("Mx");
        both("T" + line, stem(line, QStringList{QString::fromLatin1(s) + "Id", "SpId", "Cbj", "Sl", "Je"} + pkg +
                                        QStringList{"Index"}));
    }
    return v;
}

// Finds a definition by the literal name given in a public writer. The name has to match one
// composed by buildStockDocWriters, and a mistyped literal still compiles.
const WriterDef& stockDocDef(const char* routine)
{
    return WriterIn(StockDocWriterDefs(), QLatin1String(routine));
}

// A line priced at cost (other stock-out and stock-in, assembly and splitting parts): its
// values in the table's order (buildStockDocWriters), the line's place after the package
// notes, where every such writer takes it before the left and right notes.
QVariantList costLineValues(double docId, long spId, double cbj, double sl, double je, const QString& package,
                            const QString& packageNote, long index, const QString& packageLeftNote,
                            const QString& packageRightNote)
{
    // The index moves from eighth argument to tenth value, with the left and right notes closing
    // up before it. Left in argument order, the number would fall under PackageLeftNote and the
    // right note under Index.
    return {WriterArg(docId), WriterArg(spId), WriterArg(cbj), WriterArg(sl), WriterArg(je), WriterArg(package),
            WriterArg(packageNote), WriterArg(packageLeftNote), WriterArg(packageRightNote), WriterArg(index)};
}

} // namespace

// The list is made on first use and not altered afterwards, so definitions found in it can be held
// by reference for the rest of the run. Being local to the function, it is ready even when asked
// for during static initialisation.
const std::vector<WriterDef>& StockDocWriterDefs()
{
    static const std::vector<WriterDef> defs = buildStockDocWriters();
    return defs;
}

namespace {
// A column of a writer the table lacks stops the build here, not a save.
[[maybe_unused]] const bool kStockWritersChecked = registryfaults::AddCheck(registryfaults::Cause::Schema, [] {
    // The check is given the definitions alone. It cannot see the order in which a writer lists
    // its values, so that has to be kept in step by hand.
    return WriterDefFaults(StockDocWriterDefs(), QStringLiteral("StockDocWriterDefs(), src/records/doc_writers_stock.cpp"));
});
} // namespace

// Searches the same list the writers use, so a routine found here has exactly the columns its
// writer fills.
const WriterDef* FindStockDocWriter(const QString& routine)
{
    return FindWriterIn(StockDocWriterDefs(), routine);
}

// DkdOutCkId comes before DkdInCkId and both are long, so exchanged arguments compile and record
// the transfer in the opposite direction.
double TDkd_Addnew(const QString& DkdNum, long DkdOutCkId, long DkdInCkId, const QDateTime& DkdDate, long DkdYwyid,
                   const QString& DkdBz, long DkdJls, double DkdSlh)
{
    return InsertRecord(stockDocDef("TDkd_Addnew"), {WriterArg(DkdNum), WriterArg(DkdOutCkId), WriterArg(DkdInCkId), WriterArg(DkdDate), WriterArg(DkdYwyid), WriterArg(DkdBz), WriterArg(DkdJls), WriterArg(DkdSlh)});
}

// The eight values repeat those of the insert in the same order. DkdId picks the row and is not
// one of them.
bool TDkd_Update(const QString& DkdNum, long DkdOutCkId, long DkdInCkId, const QDateTime& DkdDate, long DkdYwyid,
                 const QString& DkdBz, long DkdJls, double DkdSlh, double DkdId)
{
    return UpdateRecord(stockDocDef("TDkd_Update"), DkdId, {WriterArg(DkdNum), WriterArg(DkdOutCkId), WriterArg(DkdInCkId), WriterArg(DkdDate), WriterArg(DkdYwyid), WriterArg(DkdBz), WriterArg(DkdJls), WriterArg(DkdSlh)});
}

// DkdMxDkdId is the id that TDkd_Addnew returned. DkdMxIndex arrives before the left and right
// notes but is listed last, as its column is.
double TDkdMx_Addnew(double DkdMxDkdId, long DkdMxSpId, double DkdMxSl, const QString& DkdMxPackage,
                     const QString& DkdMxPackageNote, long DkdMxIndex, const QString& DkdMxPackageLeftNote,
                     const QString& DkdMxPackageRightNote)
{
    return InsertRecord(stockDocDef("TDkdMx_Addnew"), {WriterArg(DkdMxDkdId), WriterArg(DkdMxSpId), WriterArg(DkdMxSl), WriterArg(DkdMxPackage), WriterArg(DkdMxPackageNote), WriterArg(DkdMxPackageLeftNote), WriterArg(DkdMxPackageRightNote), WriterArg(DkdMxIndex)});
}

// Takes the insert's parameters with the row's id added at the end. The list is written out a
// second time here, so a new transfer line column must be put into both writers at the same
// position.
bool TDkdMx_Update(double DkdMxDkdId, long DkdMxSpId, double DkdMxSl, const QString& DkdMxPackage,
                   const QString& DkdMxPackageNote, long DkdMxIndex, const QString& DkdMxPackageLeftNote,
                   const QString& DkdMxPackageRightNote, double DkdMxId)
{
    return UpdateRecord(stockDocDef("TDkdMx_Update"), DkdMxId, {WriterArg(DkdMxDkdId), WriterArg(DkdMxSpId), WriterArg(DkdMxSl), WriterArg(DkdMxPackage), WriterArg(DkdMxPackageNote), WriterArg(DkdMxPackageLeftNote), WriterArg(DkdMxPackageRightNote), WriterArg(DkdMxIndex)});
}

// Here the parameters already follow the column order and are listed as they come. The last three
// are all double, and only their position tells them apart.
double TTjd_Addnew(const QString& TjdNum, long TjdTjyyId, const QDateTime& TjdDate, long TjdYwyid, const QString& TjdBz,
                   long TjdJls, double TjdYkcjehj, double TjdXkcjehj, double TjdTzjehj)
{
    return InsertRecord(stockDocDef("TTjd_Addnew"), {WriterArg(TjdNum), WriterArg(TjdTjyyId), WriterArg(TjdDate), WriterArg(TjdYwyid), WriterArg(TjdBz), WriterArg(TjdJls), WriterArg(TjdYkcjehj), WriterArg(TjdXkcjehj), WriterArg(TjdTzjehj)});
}

// Rewrites the header only. The price lines have no update writer, so a correction made here
// leaves the stored lines as they were.
bool TTjd_Update(const QString& TjdNum, long TjdTjyyId, const QDateTime& TjdDate, long TjdYwyid, const QString& TjdBz,
                 long TjdJls, double TjdYkcjehj, double TjdXkcjehj, double TjdTzjehj, double TjdId)
{
    return UpdateRecord(stockDocDef("TTjd_Update"), TjdId, {WriterArg(TjdNum), WriterArg(TjdTjyyId), WriterArg(TjdDate), WriterArg(TjdYwyid), WriterArg(TjdBz), WriterArg(TjdJls), WriterArg(TjdYkcjehj), WriterArg(TjdXkcjehj), WriterArg(TjdTzjehj)});
}

// Each old value is followed by its new one, from the prices through to the cost price and the
// amount, and a pair passed the wrong way round still compiles. Old and new are both supplied by
// the caller; nothing is read or worked out here.
double TTjdMx_Addnew(double TjdMxTjdId, long TjdMxSpId, double TjdMxSpPfjOld, double TjdMxSpPfjNew, double TjdMxSpPfj2Old,
                     double TjdMxSpPfj2New, double TjdMxSpPfj3Old, double TjdMxSpPfj3New, double TjdMxSpPfj4Old,
                     double TjdMxSpPfj4New, double TjdMxSpPfj5Old, double TjdMxSpPfj5New, double TjdMxSpLsjOld,
                     double TjdMxSpLsjNew, double TjdMxSpJhjOld, double TjdMxSpJhjNew, double TjdMxSpKc,
                     double TjdMxSpCbjOld, double TjdMxSpCbjNew, double TjdMxSpJeOld, double TjdMxSpJeNew, double TjdMxTzje,
                     long TjdMxIndex, const QDateTime& TjdMxSpTjDateOld)
{
    // Of the 24 values only the last two leave the parameter order: TjdMxSpTjDateOld goes before
    // TjdMxIndex, as buildStockDocWriters lists them. A price added to the loop there needs its
    // old and new value at the same place in this list.
    return InsertRecord(stockDocDef("TTjdMx_Addnew"), {WriterArg(TjdMxTjdId), WriterArg(TjdMxSpId), WriterArg(TjdMxSpPfjOld), WriterArg(TjdMxSpPfjNew), WriterArg(TjdMxSpPfj2Old), WriterArg(TjdMxSpPfj2New), WriterArg(TjdMxSpPfj3Old), WriterArg(TjdMxSpPfj3New), WriterArg(TjdMxSpPfj4Old), WriterArg(TjdMxSpPfj4New), WriterArg(TjdMxSpPfj5Old), WriterArg(TjdMxSpPfj5New), WriterArg(TjdMxSpLsjOld), WriterArg(TjdMxSpLsjNew), WriterArg(TjdMxSpJhjOld), WriterArg(TjdMxSpJhjNew), WriterArg(TjdMxSpKc), WriterArg(TjdMxSpCbjOld), WriterArg(TjdMxSpCbjNew), WriterArg(TjdMxSpJeOld), WriterArg(TjdMxSpJeNew), WriterArg(TjdMxTzje), WriterArg(TjdMxSpTjDateOld), WriterArg(TjdMxIndex)});
}

// The warehouse and the reason are neighbouring long arguments, so their order matters: QtccdCkId
// first, then QtccdQtccyyId, the same as the columns.
double TQtccd_Addnew(const QString& QtccdNum, long QtccdCkId, long QtccdQtccyyId, const QDateTime& QtccdDate,
                     long QtccdYwyid, const QString& QtccdBz, long QtccdJls, double QtccdSlh, double QtccdJeh)
{
    return InsertRecord(stockDocDef("TQtccd_Addnew"), {WriterArg(QtccdNum), WriterArg(QtccdCkId), WriterArg(QtccdQtccyyId), WriterArg(QtccdDate), WriterArg(QtccdYwyid), WriterArg(QtccdBz), WriterArg(QtccdJls), WriterArg(QtccdSlh), WriterArg(QtccdJeh)});
}

// Nine values for the nine header columns, with QtccdId kept apart to choose the row. The header's
// totals are stored as passed and are not summed from the lines.
bool TQtccd_Update(const QString& QtccdNum, long QtccdCkId, long QtccdQtccyyId, const QDateTime& QtccdDate, long QtccdYwyid,
                   const QString& QtccdBz, long QtccdJls, double QtccdSlh, double QtccdJeh, double QtccdId)
{
    return UpdateRecord(stockDocDef("TQtccd_Update"), QtccdId, {WriterArg(QtccdNum), WriterArg(QtccdCkId), WriterArg(QtccdQtccyyId), WriterArg(QtccdDate), WriterArg(QtccdYwyid), WriterArg(QtccdBz), WriterArg(QtccdJls), WriterArg(QtccdSlh), WriterArg(QtccdJeh)});
}

// The amount QtccdMxJe is stored as given, not computed from QtccdMxCbj and QtccdMxSl, so the
// caller must keep the three in agreement.
double TQtccdMx_Addnew(double QtccdMxQtccdId, long QtccdMxSpId, double QtccdMxCbj, double QtccdMxSl, double QtccdMxJe,
                       const QString& QtccdMxPackage, const QString& QtccdMxPackageNote, long QtccdMxIndex,
                       const QString& QtccdMxPackageLeftNote, const QString& QtccdMxPackageRightNote)
{
    return InsertRecord(stockDocDef("TQtccdMx_Addnew"), costLineValues(QtccdMxQtccdId, QtccdMxSpId, QtccdMxCbj, QtccdMxSl, QtccdMxJe, QtccdMxPackage, QtccdMxPackageNote, QtccdMxIndex, QtccdMxPackageLeftNote, QtccdMxPackageRightNote));
}

// QtccdMxId, the last parameter, names the line to change; QtccdMxQtccdId, the first, names the
// document the line belongs to. Both are double and easily confused.
bool TQtccdMx_Update(double QtccdMxQtccdId, long QtccdMxSpId, double QtccdMxCbj, double QtccdMxSl, double QtccdMxJe,
                     const QString& QtccdMxPackage, const QString& QtccdMxPackageNote, long QtccdMxIndex,
                     const QString& QtccdMxPackageLeftNote, const QString& QtccdMxPackageRightNote, double QtccdMxId)
{
    return UpdateRecord(stockDocDef("TQtccdMx_Update"), QtccdMxId, costLineValues(QtccdMxQtccdId, QtccdMxSpId, QtccdMxCbj, QtccdMxSl, QtccdMxJe, QtccdMxPackage, QtccdMxPackageNote, QtccdMxIndex, QtccdMxPackageLeftNote, QtccdMxPackageRightNote));
}

// The twin of TQtccd_Addnew: its definition comes from the same loop, so a column added there for
// one stem is added for both and needs a value in the header writers of both.
double TQtjcd_Addnew(const QString& QtjcdNum, long QtjcdCkId, long QtjcdQtjcyyId, const QDateTime& QtjcdDate,
                     long QtjcdYwyid, const QString& QtjcdBz, long QtjcdJls, double QtjcdSlh, double QtjcdJeh)
{
    return InsertRecord(stockDocDef("TQtjcd_Addnew"), {WriterArg(QtjcdNum), WriterArg(QtjcdCkId), WriterArg(QtjcdQtjcyyId), WriterArg(QtjcdDate), WriterArg(QtjcdYwyid), WriterArg(QtjcdBz), WriterArg(QtjcdJls), WriterArg(QtjcdSlh), WriterArg(QtjcdJeh)});
}

bool TQtjcd_Update(const QString& QtjcdNum, long QtjcdCkId, long QtjcdQtjcyyId, const QDateTime& QtjcdDate, long QtjcdYwyid,
                   const QString& QtjcdBz, long QtjcdJls, double QtjcdSlh, double QtjcdJeh, double QtjcdId)
{
    return UpdateRecord(stockDocDef("TQtjcd_Update"), QtjcdId, {WriterArg(QtjcdNum), WriterArg(QtjcdCkId), WriterArg(QtjcdQtjcyyId), WriterArg(QtjcdDate), WriterArg(QtjcdYwyid), WriterArg(QtjcdBz), WriterArg(QtjcdJls), WriterArg(QtjcdSlh), WriterArg(QtjcdJeh)});
}

// Shares costLineValues with three other kinds of line, so a change to that helper's order affects
// these lines too and must be matched in the loop that builds their columns.
double TQtjcdMx_Addnew(double QtjcdMxQtjcdId, long QtjcdMxSpId, double QtjcdMxCbj, double QtjcdMxSl, double QtjcdMxJe,
                       const QString& QtjcdMxPackage, const QString& QtjcdMxPackageNote, long QtjcdMxIndex,
                       const QString& QtjcdMxPackageLeftNote, const QString& QtjcdMxPackageRightNote)
{
    return InsertRecord(stockDocDef("TQtjcdMx_Addnew"), costLineValues(QtjcdMxQtjcdId, QtjcdMxSpId, QtjcdMxCbj, QtjcdMxSl, QtjcdMxJe, QtjcdMxPackage, QtjcdMxPackageNote, QtjcdMxIndex, QtjcdMxPackageLeftNote, QtjcdMxPackageRightNote));
}

// The package texts and the index are written again together with the quantity, so they must be
// passed on unchanged when only the quantity differs.
bool TQtjcdMx_Update(double QtjcdMxQtjcdId, long QtjcdMxSpId, double QtjcdMxCbj, double QtjcdMxSl, double QtjcdMxJe,
                     const QString& QtjcdMxPackage, const QString& QtjcdMxPackageNote, long QtjcdMxIndex,
                     const QString& QtjcdMxPackageLeftNote, const QString& QtjcdMxPackageRightNote, double QtjcdMxId)
{
    return UpdateRecord(stockDocDef("TQtjcdMx_Update"), QtjcdMxId, costLineValues(QtjcdMxQtjcdId, QtjcdMxSpId, QtjcdMxCbj, QtjcdMxSl, QtjcdMxJe, QtjcdMxPackage, QtjcdMxPackageNote, QtjcdMxIndex, QtjcdMxPackageLeftNote, QtjcdMxPackageRightNote));
}

// The header itself carries the whole goods item, with its cost price, quantity, amount and
// package texts, so it has seventeen columns. It has no index, and the four package texts
// therefore pass straight through in parameter order.
double TSpzzd_Addnew(const QString& SpzzdNum, long SpzzdCkId, const QDateTime& SpzzdDate, long SpzzdYwyid,
                     const QString& SpzzdBz, long SpzzdJls, double SpzzdSlh, double SpzzdJeh, double SpzzdJec,
                     long SpzzdSpId, double SpzzdCbj, double SpzzdSl, double SpzzdJe, const QString& SpzzdPackage,
                     const QString& SpzzdPackageNote, const QString& SpzzdPackageLeftNote,
                     const QString& SpzzdPackageRightNote)
{
    return InsertRecord(stockDocDef("TSpzzd_Addnew"), {WriterArg(SpzzdNum), WriterArg(SpzzdCkId), WriterArg(SpzzdDate), WriterArg(SpzzdYwyid), WriterArg(SpzzdBz), WriterArg(SpzzdJls), WriterArg(SpzzdSlh), WriterArg(SpzzdJeh), WriterArg(SpzzdJec), WriterArg(SpzzdSpId), WriterArg(SpzzdCbj), WriterArg(SpzzdSl), WriterArg(SpzzdJe), WriterArg(SpzzdPackage), WriterArg(SpzzdPackageNote), WriterArg(SpzzdPackageLeftNote), WriterArg(SpzzdPackageRightNote)});
}

// SpzzdJeh, SpzzdJec and the item's own SpzzdCbj, SpzzdSl and SpzzdJe are separate stored values.
// None is derived from another here, so a changed quantity needs its dependent amounts passed
// along with it.
bool TSpzzd_Update(const QString& SpzzdNum, long SpzzdCkId, const QDateTime& SpzzdDate, long SpzzdYwyid,
                   const QString& SpzzdBz, long SpzzdJls, double SpzzdSlh, double SpzzdJeh, double SpzzdJec, long SpzzdSpId,
                   double SpzzdCbj, double SpzzdSl, double SpzzdJe, const QString& SpzzdPackage,
                   const QString& SpzzdPackageNote, const QString& SpzzdPackageLeftNote,
                   const QString& SpzzdPackageRightNote, double SpzzdId)
{
    return UpdateRecord(stockDocDef("TSpzzd_Update"), SpzzdId, {WriterArg(SpzzdNum), WriterArg(SpzzdCkId), WriterArg(SpzzdDate), WriterArg(SpzzdYwyid), WriterArg(SpzzdBz), WriterArg(SpzzdJls), WriterArg(SpzzdSlh), WriterArg(SpzzdJeh), WriterArg(SpzzdJec), WriterArg(SpzzdSpId), WriterArg(SpzzdCbj), WriterArg(SpzzdSl), WriterArg(SpzzdJe), WriterArg(SpzzdPackage), WriterArg(SpzzdPackageNote), WriterArg(SpzzdPackageLeftNote), WriterArg(SpzzdPackageRightNote)});
}

// Stores one part of the assembly. SpzzdMxSpId is the part's goods item, while the whole item is
// the header's SpzzdSpId.
double TSpzzdMx_Addnew(double SpzzdMxSpzzdId, long SpzzdMxSpId, double SpzzdMxCbj, double SpzzdMxSl, double SpzzdMxJe,
                       const QString& SpzzdMxPackage, const QString& SpzzdMxPackageNote, long SpzzdMxIndex,
                       const QString& SpzzdMxPackageLeftNote, const QString& SpzzdMxPackageRightNote)
{
    return InsertRecord(stockDocDef("TSpzzdMx_Addnew"), costLineValues(SpzzdMxSpzzdId, SpzzdMxSpId, SpzzdMxCbj, SpzzdMxSl, SpzzdMxJe, SpzzdMxPackage, SpzzdMxPackageNote, SpzzdMxIndex, SpzzdMxPackageLeftNote, SpzzdMxPackageRightNote));
}

// Updates one part by its own id and leaves the header row alone; header figures that depend on
// the part need a TSpzzd_Update as well.
bool TSpzzdMx_Update(double SpzzdMxSpzzdId, long SpzzdMxSpId, double SpzzdMxCbj, double SpzzdMxSl, double SpzzdMxJe,
                     const QString& SpzzdMxPackage, const QString& SpzzdMxPackageNote, long SpzzdMxIndex,
                     const QString& SpzzdMxPackageLeftNote, const QString& SpzzdMxPackageRightNote, double SpzzdMxId)
{
    return UpdateRecord(stockDocDef("TSpzzdMx_Update"), SpzzdMxId, costLineValues(SpzzdMxSpzzdId, SpzzdMxSpId, SpzzdMxCbj, SpzzdMxSl, SpzzdMxJe, SpzzdMxPackage, SpzzdMxPackageNote, SpzzdMxIndex, SpzzdMxPackageLeftNote, SpzzdMxPackageRightNote));
}

// Has the same columns as the assembly header under another stem, since one loop defines both. The
// value lists are separate, so a new column has to be added to the insert and the update of each.
double TSpcld_Addnew(const QString& SpcldNum, long SpcldCkId, const QDateTime& SpcldDate, long SpcldYwyid,
                     const QString& SpcldBz, long SpcldJls, double SpcldSlh, double SpcldJeh, double SpcldJec,
                     long SpcldSpId, double SpcldCbj, double SpcldSl, double SpcldJe, const QString& SpcldPackage,
                     const QString& SpcldPackageNote, const QString& SpcldPackageLeftNote,
                     const QString& SpcldPackageRightNote)
{
    return InsertRecord(stockDocDef("TSpcld_Addnew"), {WriterArg(SpcldNum), WriterArg(SpcldCkId), WriterArg(SpcldDate), WriterArg(SpcldYwyid), WriterArg(SpcldBz), WriterArg(SpcldJls), WriterArg(SpcldSlh), WriterArg(SpcldJeh), WriterArg(SpcldJec), WriterArg(SpcldSpId), WriterArg(SpcldCbj), WriterArg(SpcldSl), WriterArg(SpcldJe), WriterArg(SpcldPackage), WriterArg(SpcldPackageNote), WriterArg(SpcldPackageLeftNote), WriterArg(SpcldPackageRightNote)});
}

// The seventeen values must stay in the order of the insert above, because the two definitions
// share one column list.
bool TSpcld_Update(const QString& SpcldNum, long SpcldCkId, const QDateTime& SpcldDate, long SpcldYwyid,
                   const QString& SpcldBz, long SpcldJls, double SpcldSlh, double SpcldJeh, double SpcldJec, long SpcldSpId,
                   double SpcldCbj, double SpcldSl, double SpcldJe, const QString& SpcldPackage,
                   const QString& SpcldPackageNote, const QString& SpcldPackageLeftNote,
                   const QString& SpcldPackageRightNote, double SpcldId)
{
    return UpdateRecord(stockDocDef("TSpcld_Update"), SpcldId, {WriterArg(SpcldNum), WriterArg(SpcldCkId), WriterArg(SpcldDate), WriterArg(SpcldYwyid), WriterArg(SpcldBz), WriterArg(SpcldJls), WriterArg(SpcldSlh), WriterArg(SpcldJeh), WriterArg(SpcldJec), WriterArg(SpcldSpId), WriterArg(SpcldCbj), WriterArg(SpcldSl), WriterArg(SpcldJe), WriterArg(SpcldPackage), WriterArg(SpcldPackageNote), WriterArg(SpcldPackageLeftNote), WriterArg(SpcldPackageRightNote)});
}

// SpcldMxSpcldId must be the id of a header already stored, as returned by TSpcld_Addnew.
// SpcldMxIndex is the line's place and is taken from the caller, not counted here.
double TSpcldMx_Addnew(double SpcldMxSpcldId, long SpcldMxSpId, double SpcldMxCbj, double SpcldMxSl, double SpcldMxJe,
                       const QString& SpcldMxPackage, const QString& SpcldMxPackageNote, long SpcldMxIndex,
                       const QString& SpcldMxPackageLeftNote, const QString& SpcldMxPackageRightNote)
{
    return InsertRecord(stockDocDef("TSpcldMx_Addnew"), costLineValues(SpcldMxSpcldId, SpcldMxSpId, SpcldMxCbj, SpcldMxSl, SpcldMxJe, SpcldMxPackage, SpcldMxPackageNote, SpcldMxIndex, SpcldMxPackageLeftNote, SpcldMxPackageRightNote));
}

// As with the other updates, the bool tells whether the row was stored and the caller has to test
// it, whereas the insert hands back an id.
bool TSpcldMx_Update(double SpcldMxSpcldId, long SpcldMxSpId, double SpcldMxCbj, double SpcldMxSl, double SpcldMxJe,
                     const QString& SpcldMxPackage, const QString& SpcldMxPackageNote, long SpcldMxIndex,
                     const QString& SpcldMxPackageLeftNote, const QString& SpcldMxPackageRightNote, double SpcldMxId)
{
    return UpdateRecord(stockDocDef("TSpcldMx_Update"), SpcldMxId, costLineValues(SpcldMxSpcldId, SpcldMxSpId, SpcldMxCbj, SpcldMxSl, SpcldMxJe, SpcldMxPackage, SpcldMxPackageNote, SpcldMxIndex, SpcldMxPackageLeftNote, SpcldMxPackageRightNote));
}
