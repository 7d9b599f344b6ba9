/*
 * Checks the document writers by giving each argument a value computed from its position and
 * reading the stored row back. Kinds pairs each table with its add and update calls, and MakeCall
 * hides their differing signatures behind one callable. For each pair the test opens a
 * transaction, adds a row with base 0, compares it through Mismatch, rewrites the same row with
 * base 100, compares again and commits. Arg makes the values sent, and Mismatch repeats its number
 * formula, so the two must change together.
 */
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "records/doc_writers_opening.h"
#include "records/doc_writers_other.h"
#include "records/doc_writers_purchase.h"
#include "records/doc_writers_retail.h"
#include "records/doc_writers_sales.h"
#include "records/doc_writers_settlements.h"
#include "records/doc_writers_stock.h"
#include "records/doc_writers_stocktake.h"
#include "records/tabledef.h"
#include <functional>
#include <map>
#include <utility>

// Every argument of every document writer lands in its own column.  Each writer is
// called with a different value in every argument (two arguments of one type swapped,
// or a total in the place of another, would pass a call that gives all of them the
// same value), first to add a row and then, where it has one, to rewrite it through
// its update writer; the row must then hold each argument in the column its list
// names.  The lists name the columns in the routine's own argument order, which
// differs from the column order where a routine says so (the line index before the
// notes, the payment way before the partner, the row id before the notes).
namespace {

// The value of argument `pos` (from 1) of a call made with `base`; `fixed` gives the
// double arguments that must be whole (row ids and links to other documents).
template <class T> T Arg(int base, int pos, const std::map<int, double>& fixed);
// The text carries its position, so two swapped strings show up: position 1 gives 文本1 with base 0
// and 文本101 with base 100. Mismatch compares the whole string, so the prefix has to come back
// unchanged too.
template <> QString Arg<QString>(int base, int pos, const std::map<int, double>&)
{
    return QStringLiteral("文本%1").arg(base + pos);
}
// Position 4 is 4 on the add and 104 on the update. The primary template above has no body, so a
// writer with a parameter of another type, int for example, will not build until a specialization
// is added.
template <> long Arg<long>(int base, int pos, const std::map<int, double>&) { return base + pos; }
// The half is exact in binary, which lets Mismatch compare with == instead of a tolerance.
// Position 16 with base 0 becomes 16.5 unless the map holds an entry for 16.
template <> double Arg<double>(int base, int pos, const std::map<int, double>& fixed)
{
    const auto it = fixed.find(pos);
    return it != fixed.end() ? it->second : base + pos + 0.5;
}
template <> QDateTime Arg<QDateTime>(int base, int pos, const std::map<int, double>&)
{
    // Position 7 is 2025-01-08 08:00:07 with base 0 and 2025-04-18 08:00:07 with base 100. The
    // position goes straight into the seconds, so a date argument past position 59 would make an
    // invalid QTime; the longest list here has 24 entries.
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
    // Taken from the function's signature and kept apart from the length of columns, so that the
    // test can compare the two.
    int arity = 0;
    // Gives the new row's id as a double for an add writer and a bool for an update writer. It is
    // empty in a default Call, which the test takes as no writer.
    std::function<QVariant(int base, const std::map<int, double>& fixed)> run;
    QStringList columns;
};

// Deduces the signature from the function pointer, so the arity and the value types follow a
// change to the writer without an edit here. Entries whose list already spells full column names
// pass an empty stem.
template <class R, class... P> Call MakeCall(const QString& routine, R (*f)(P...), const QString& stem, const char* list)
{
    Call c;
    c.routine = routine;
    c.arity = int(sizeof...(P));
    c.run = [f](int base, const std::map<int, double>& fixed) {
        const R r = InvokeNumbered(f, base, fixed, std::index_sequence_for<P...>{});
        if constexpr (std::is_same_v<R, bool>) return QVariant(r);
        else return QVariant(static_cast<double>(r));  // a short id comes back as long
    };
    // Stem PfxsdMx turns SpId into PfxsdMxSpId, while "-" stays bare because Fixed and Mismatch
    // look for exactly that. Empty parts are dropped, so an extra space where two macro pieces
    // meet cannot shift the later positions.
    for (const QString& s : QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts))
        c.columns << (s == QStringLiteral("-") ? s : stem + s);
    return c;
}

struct Kind {
    QString table;
    Call add, update;  // update.run empty: the table has no update writer
};

// Macros rather than constants, because adjacent string literals merge at compile time: HDR_PFXSD
// " -" is one list of 20 entries, 19 names and the row id. The names lack the table prefix, which
// MakeCall adds. Sorting a list into table order would make the test expect values in the wrong
// columns.
#define HDR_PFXSD "Num Shdz KhId CkId YhfsId JsfsId Date Jsqx Ywyid Bz Jsbz Jls Slh Jeh Qtfy Zje Cbhj Lrhj Zlr"
#define HDR_XSDD "Num KhId YhfsId DdztId Date Jhrq Ywyid Bz Jhdz Jls Slh Jeh Qtfy Zje Cbhj Lrhj Zlr"
#define HDR_LSXSD "Num Shdz KhId CkId YhfsId ZffsId Date Zfrq Ywyid Bz Jls Slh Jeh Qtfy Ys Sd Zl Cbhj Lrhj Zlr"
#define HDR_LSTHD "Num KhId CkId YhfsId ZffsId Date Zfrq Ywyid Bz Jls Slh Jeh Qtfy Zje"
#define HDR_PFTHD "Num KhId CkId YhfsId JsfsId Date Jsqx Ywyid Bz Jsbz Jls Slh Jeh Qtfy Zje"
#define HDR_CGJHD "Num Lhdh GysId CkId YhfsId JsfsId Date Jsqx Ywyid Bz Jsbz Jls Slh Jeh Qtfy Zje"
#define HDR_CGDD "Num GysId YhfsId DdztId Date Jhrq Ywyid Bz Jhdz Jls Slh Jeh Qtfy Zje"
#define HDR_CGTHD "Num GysId CkId YhfsId JsfsId Date Jsqx Ywyid Bz Jsbz Jls Slh Jeh Qtfy Zje"
// Goods lines: the index before the short and conversion notes.
#define MX_COST(doc, price) doc "Id SpId " price " Sl Je Cbj Cb Lr Package PackageNote Index"
// The same list without Cbj, Cb and Lr. With doc Lsthd and price Lsj it reads LsthdId SpId Lsj Sl
// Je Package PackageNote Index, and the stem LsthdMx then makes LsthdMxLsthdId of the first name.
#define MX_PLAIN(doc, price) doc "Id SpId " price " Sl Je Package PackageNote Index"
// Kept apart because the row id falls on either side of it: TXsddMx_Update and TCgddMx_Update take
// the id after the notes, the other update writers built from these goods-line lists before them.
// Mixing up the two orders leaves the number of entries right, so the arity check alone would not
// show it.
#define NOTES " PackageLeftNote PackageRightNote"

// A link to a parent document is a number made from its position, 1 on an add and 101 on an update
// for a first argument, not the id of a row added by an earlier entry; no entry uses the result of
// another. An update list may be shorter than its add list: TPdhzd_Update takes three columns and
// the row id, so only those three are compared after the rewrite.
std::vector<Kind> Kinds()
{
    return {
        // ---- sales, retail and purchase ----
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
        // ---- settlements, stock documents, stock-take, opening, quotation, other income and expense ----
        {"TCgjhjsd", MakeCall("TCgjhjsd_Addnew", &TCgjhjsd_Addnew, "", "CgjhjsdNum CgjhjsdZffsId CgjhjsdGysId CgjhjsdDate CgjhjsdYwyId CgjhjsdBz CgjhjsdJls CgjhjsdBcjshj"),
         MakeCall("TCgjhjsd_Update", &TCgjhjsd_Update, "", "CgjhjsdNum CgjhjsdZffsId CgjhjsdGysId CgjhjsdDate CgjhjsdYwyId CgjhjsdBz CgjhjsdJls CgjhjsdBcjshj -")},
        {"TCgjhjsdMx", MakeCall("TCgjhjsdMx_Addnew", &TCgjhjsdMx_Addnew, "", "CgjhjsdMxCgjhjsdId CgjhjsdMxCgjhdId CgjhjsdMxJsje CgjhjsdMxIndex"),
         MakeCall("TCgjhjsdMx_Update", &TCgjhjsdMx_Update, "", "CgjhjsdMxCgjhjsdId CgjhjsdMxCgjhdId CgjhjsdMxJsje CgjhjsdMxIndex -")},
        {"TCgthjsd", MakeCall("TCgthjsd_Addnew", &TCgthjsd_Addnew, "", "CgthjsdNum CgthjsdZffsId CgthjsdGysId CgthjsdDate CgthjsdYwyId CgthjsdBz CgthjsdJls CgthjsdBcjshj"),
         MakeCall("TCgthjsd_Update", &TCgthjsd_Update, "", "CgthjsdNum CgthjsdZffsId CgthjsdGysId CgthjsdDate CgthjsdYwyId CgthjsdBz CgthjsdJls CgthjsdBcjshj -")},
        {"TCgthjsdMx", MakeCall("TCgthjsdMx_Addnew", &TCgthjsdMx_Addnew, "", "CgthjsdMxCgthjsdId CgthjsdMxCgthdId CgthjsdMxJsje CgthjsdMxIndex"),
         MakeCall("TCgthjsdMx_Update", &TCgthjsdMx_Update, "", "CgthjsdMxCgthjsdId CgthjsdMxCgthdId CgthjsdMxJsje CgthjsdMxIndex -")},
        {"TPfxsjsd", MakeCall("TPfxsjsd_Addnew", &TPfxsjsd_Addnew, "", "PfxsjsdNum PfxsjsdZffsId PfxsjsdKhId PfxsjsdDate PfxsjsdYwyId PfxsjsdBz PfxsjsdJls PfxsjsdBcjshj"),
         MakeCall("TPfxsjsd_Update", &TPfxsjsd_Update, "", "PfxsjsdNum PfxsjsdZffsId PfxsjsdKhId PfxsjsdDate PfxsjsdYwyId PfxsjsdBz PfxsjsdJls PfxsjsdBcjshj -")},
        {"TPfxsjsdMx", MakeCall("TPfxsjsdMx_Addnew", &TPfxsjsdMx_Addnew, "", "PfxsjsdMxPfxsjsdId PfxsjsdMxPfxsdId PfxsjsdMxJsje PfxsjsdMxIndex"),
         MakeCall("TPfxsjsdMx_Update", &TPfxsjsdMx_Update, "", "PfxsjsdMxPfxsjsdId PfxsjsdMxPfxsdId PfxsjsdMxJsje PfxsjsdMxIndex -")},
        {"TPfthjsd", MakeCall("TPfthjsd_Addnew", &TPfthjsd_Addnew, "", "PfthjsdNum PfthjsdZffsId PfthjsdKhId PfthjsdDate PfthjsdYwyId PfthjsdBz PfthjsdJls PfthjsdBcjshj"),
         MakeCall("TPfthjsd_Update", &TPfthjsd_Update, "", "PfthjsdNum PfthjsdZffsId PfthjsdKhId PfthjsdDate PfthjsdYwyId PfthjsdBz PfthjsdJls PfthjsdBcjshj -")},
        {"TPfthjsdMx", MakeCall("TPfthjsdMx_Addnew", &TPfthjsdMx_Addnew, "", "PfthjsdMxPfthjsdId PfthjsdMxPfthdId PfthjsdMxJsje PfthjsdMxIndex"),
         MakeCall("TPfthjsdMx_Update", &TPfthjsdMx_Update, "", "PfthjsdMxPfthjsdId PfthjsdMxPfthdId PfthjsdMxJsje PfthjsdMxIndex -")},
        {"TDkd", MakeCall("TDkd_Addnew", &TDkd_Addnew, "", "DkdNum DkdOutCkId DkdInCkId DkdDate DkdYwyid DkdBz DkdJls DkdSlh"),
         MakeCall("TDkd_Update", &TDkd_Update, "", "DkdNum DkdOutCkId DkdInCkId DkdDate DkdYwyid DkdBz DkdJls DkdSlh -")},
        {"TDkdMx", MakeCall("TDkdMx_Addnew", &TDkdMx_Addnew, "", "DkdMxDkdId DkdMxSpId DkdMxSl DkdMxPackage DkdMxPackageNote DkdMxIndex DkdMxPackageLeftNote DkdMxPackageRightNote"),
         MakeCall("TDkdMx_Update", &TDkdMx_Update, "", "DkdMxDkdId DkdMxSpId DkdMxSl DkdMxPackage DkdMxPackageNote DkdMxIndex DkdMxPackageLeftNote DkdMxPackageRightNote -")},
        {"TTjd", MakeCall("TTjd_Addnew", &TTjd_Addnew, "", "TjdNum TjdTjyyId TjdDate TjdYwyid TjdBz TjdJls TjdYkcjehj TjdXkcjehj TjdTzjehj"),
         MakeCall("TTjd_Update", &TTjd_Update, "", "TjdNum TjdTjyyId TjdDate TjdYwyid TjdBz TjdJls TjdYkcjehj TjdXkcjehj TjdTzjehj -")},
        {"TTjdMx", MakeCall("TTjdMx_Addnew", &TTjdMx_Addnew, "", "TjdMxTjdId TjdMxSpId TjdMxSpPfjOld TjdMxSpPfjNew TjdMxSpPfj2Old TjdMxSpPfj2New TjdMxSpPfj3Old TjdMxSpPfj3New TjdMxSpPfj4Old TjdMxSpPfj4New TjdMxSpPfj5Old TjdMxSpPfj5New TjdMxSpLsjOld TjdMxSpLsjNew TjdMxSpJhjOld TjdMxSpJhjNew TjdMxSpKc TjdMxSpCbjOld TjdMxSpCbjNew TjdMxSpJeOld TjdMxSpJeNew TjdMxTzje TjdMxIndex TjdMxSpTjDateOld"),
         Call{}},
        {"TQtccd", MakeCall("TQtccd_Addnew", &TQtccd_Addnew, "", "QtccdNum QtccdCkId QtccdQtccyyId QtccdDate QtccdYwyid QtccdBz QtccdJls QtccdSlh QtccdJeh"),
         MakeCall("TQtccd_Update", &TQtccd_Update, "", "QtccdNum QtccdCkId QtccdQtccyyId QtccdDate QtccdYwyid QtccdBz QtccdJls QtccdSlh QtccdJeh -")},
        {"TQtccdMx", MakeCall("TQtccdMx_Addnew", &TQtccdMx_Addnew, "", "QtccdMxQtccdId QtccdMxSpId QtccdMxCbj QtccdMxSl QtccdMxJe QtccdMxPackage QtccdMxPackageNote QtccdMxIndex QtccdMxPackageLeftNote QtccdMxPackageRightNote"),
         MakeCall("TQtccdMx_Update", &TQtccdMx_Update, "", "QtccdMxQtccdId QtccdMxSpId QtccdMxCbj QtccdMxSl QtccdMxJe QtccdMxPackage QtccdMxPackageNote QtccdMxIndex QtccdMxPackageLeftNote QtccdMxPackageRightNote -")},
        {"TQtjcd", MakeCall("TQtjcd_Addnew", &TQtjcd_Addnew, "", "QtjcdNum QtjcdCkId QtjcdQtjcyyId QtjcdDate QtjcdYwyid QtjcdBz QtjcdJls QtjcdSlh QtjcdJeh"),
         MakeCall("TQtjcd_Update", &TQtjcd_Update, "", "QtjcdNum QtjcdCkId QtjcdQtjcyyId QtjcdDate QtjcdYwyid QtjcdBz QtjcdJls QtjcdSlh QtjcdJeh -")},
        {"TQtjcdMx", MakeCall("TQtjcdMx_Addnew", &TQtjcdMx_Addnew, "", "QtjcdMxQtjcdId QtjcdMxSpId QtjcdMxCbj QtjcdMxSl QtjcdMxJe QtjcdMxPackage QtjcdMxPackageNote QtjcdMxIndex QtjcdMxPackageLeftNote QtjcdMxPackageRightNote"),
         MakeCall("TQtjcdMx_Update", &TQtjcdMx_Update, "", "QtjcdMxQtjcdId QtjcdMxSpId QtjcdMxCbj QtjcdMxSl QtjcdMxJe QtjcdMxPackage QtjcdMxPackageNote QtjcdMxIndex QtjcdMxPackageLeftNote QtjcdMxPackageRightNote -")},
        {"TSpzzd", MakeCall("TSpzzd_Addnew", &TSpzzd_Addnew, "", "SpzzdNum SpzzdCkId SpzzdDate SpzzdYwyid SpzzdBz SpzzdJls SpzzdSlh SpzzdJeh SpzzdJec SpzzdSpId SpzzdCbj SpzzdSl SpzzdJe SpzzdPackage SpzzdPackageNote SpzzdPackageLeftNote SpzzdPackageRightNote"),
         MakeCall("TSpzzd_Update", &TSpzzd_Update, "", "SpzzdNum SpzzdCkId SpzzdDate SpzzdYwyid SpzzdBz SpzzdJls SpzzdSlh SpzzdJeh SpzzdJec SpzzdSpId SpzzdCbj SpzzdSl SpzzdJe SpzzdPackage SpzzdPackageNote SpzzdPackageLeftNote SpzzdPackageRightNote -")},
        {"TSpzzdMx", MakeCall("TSpzzdMx_Addnew", &TSpzzdMx_Addnew, "", "SpzzdMxSpzzdId SpzzdMxSpId SpzzdMxCbj SpzzdMxSl SpzzdMxJe SpzzdMxPackage SpzzdMxPackageNote SpzzdMxIndex SpzzdMxPackageLeftNote SpzzdMxPackageRightNote"),
         MakeCall("TSpzzdMx_Update", &TSpzzdMx_Update, "", "SpzzdMxSpzzdId SpzzdMxSpId SpzzdMxCbj SpzzdMxSl SpzzdMxJe SpzzdMxPackage SpzzdMxPackageNote SpzzdMxIndex SpzzdMxPackageLeftNote SpzzdMxPackageRightNote -")},
        {"TSpcld", MakeCall("TSpcld_Addnew", &TSpcld_Addnew, "", "SpcldNum SpcldCkId SpcldDate SpcldYwyid SpcldBz SpcldJls SpcldSlh SpcldJeh SpcldJec SpcldSpId SpcldCbj SpcldSl SpcldJe SpcldPackage SpcldPackageNote SpcldPackageLeftNote SpcldPackageRightNote"),
         MakeCall("TSpcld_Update", &TSpcld_Update, "", "SpcldNum SpcldCkId SpcldDate SpcldYwyid SpcldBz SpcldJls SpcldSlh SpcldJeh SpcldJec SpcldSpId SpcldCbj SpcldSl SpcldJe SpcldPackage SpcldPackageNote SpcldPackageLeftNote SpcldPackageRightNote -")},
        {"TSpcldMx", MakeCall("TSpcldMx_Addnew", &TSpcldMx_Addnew, "", "SpcldMxSpcldId SpcldMxSpId SpcldMxCbj SpcldMxSl SpcldMxJe SpcldMxPackage SpcldMxPackageNote SpcldMxIndex SpcldMxPackageLeftNote SpcldMxPackageRightNote"),
         MakeCall("TSpcldMx_Update", &TSpcldMx_Update, "", "SpcldMxSpcldId SpcldMxSpId SpcldMxCbj SpcldMxSl SpcldMxJe SpcldMxPackage SpcldMxPackageNote SpcldMxIndex SpcldMxPackageLeftNote SpcldMxPackageRightNote -")},
        {"TFqpdd", MakeCall("TFqpdd_Addnew", &TFqpdd_Addnew, "", "FqpddNum FqpddCkId FqpddYwyId FqpddDate FqpddBz FqpddJls FqpddSlh FqpddFqpddztId"),
         MakeCall("TFqpdd_Update", &TFqpdd_Update, "", "FqpddNum FqpddCkId FqpddYwyId FqpddDate FqpddBz FqpddJls FqpddSlh FqpddFqpddztId -")},
        {"TFqpddMx", MakeCall("TFqpddMx_Addnew", &TFqpddMx_Addnew, "", "FqpddMxFqpddId FqpddMxSpId FqpddMxSl FqpddMxPackage FqpddMxPackageNote FqpddMxPackageLeftNote FqpddMxPackageRightNote FqpddMxIndex"),
         MakeCall("TFqpddMx_Update", &TFqpddMx_Update, "", "FqpddMxFqpddId FqpddMxSpId FqpddMxSl FqpddMxPackage FqpddMxPackageNote FqpddMxPackageLeftNote FqpddMxPackageRightNote FqpddMxIndex -")},
        {"TPdhzd", MakeCall("TPdhzd_Addnew", &TPdhzd_Addnew, "", "PdhzdNum PdhzdCkId PdhzdYwyid PdhzdDate PdhzdBz PdhzdFqpddJls PdhzdFqpddMxSumJls PdhzdFqpddMxSumSlh PdhzdMissJls PdhzdMissSlh PdhzdJls PdhzdZmslh PdhzdPdslh PdhzdYkslh PdhzdZmjeh PdhzdPdjeh PdhzdYkjeh"),
         MakeCall("TPdhzd_Update", &TPdhzd_Update, "", "PdhzdNum PdhzdYwyid PdhzdBz -")},
        {"TPdhzdFqpddList", MakeCall("TPdhzdFqpddList_Addnew", &TPdhzdFqpddList_Addnew, "", "PdhzdFqpddListPdhzdId PdhzdFqpddListFqpddId PdhzdFqpddListIndex"),
         Call{}},
        {"TPdhzdMissMx", MakeCall("TPdhzdMissMx_Addnew", &TPdhzdMissMx_Addnew, "", "PdhzdMissMxPdhzdId PdhzdMissMxSpId PdhzdMissMxSl PdhzdMissMxPackage PdhzdMissMxPackageNote PdhzdMissMxPackageLeftNote PdhzdMissMxPackageRightNote PdhzdMissMxIndex"),
         Call{}},
        {"TPdhzdMx", MakeCall("TPdhzdMx_Addnew", &TPdhzdMx_Addnew, "", "PdhzdMxPdhzdId PdhzdMxSpId PdhzdMxCbj PdhzdMxZmsl PdhzdMxPdsl PdhzdMxYksl PdhzdMxZmje PdhzdMxPdje PdhzdMxYkje PdhzdMxIndex"),
         Call{}},
        {"TSzqc", MakeCall("TSzqc_Addnew", &TSzqc_Addnew, "", "SzqcDate SzqcPreId"),
         Call{}},
        {"TSzqcMx", MakeCall("TSzqcMx_Addnew", &TSzqcMx_Addnew, "", "SzqcMxSzqcId SzqcMxCkId SzqcMxSpId SzqcMxSl SzqcMxCbj SzqcMxJe"),
         Call{}},
        {"TSzqcCw", MakeCall("TSzqcCw_Addnew", &TSzqcCw_Addnew, "", "SzqcCwSzqcId SzqcCwItemNum SzqcCwItemName SzqcCwItemValue"),
         Call{}},
        {"TXsbjd", MakeCall("TXsbjd_Addnew", &TXsbjd_Addnew, "", "XsbjdNum XsbjdKhId XsbjdDate XsbjdYwyid XsbjdBz XsbjdJls"),
         MakeCall("TXsbjd_Update", &TXsbjd_Update, "", "XsbjdNum XsbjdKhId XsbjdDate XsbjdYwyid XsbjdBz XsbjdJls -")},
        {"TXsbjdMx", MakeCall("TXsbjdMx_Addnew", &TXsbjdMx_Addnew, "", "XsbjdMxXsbjdId XsbjdMxSpId XsbjdMxDj XsbjdMxIndex"),
         MakeCall("TXsbjdMx_Update", &TXsbjdMx_Update, "", "XsbjdMxXsbjdId XsbjdMxSpId XsbjdMxDj XsbjdMxIndex -")},
        {"TQtszd", MakeCall("TQtszd_Addnew", &TQtszd_Addnew, "", "QtszdNum QtszdSzxmId QtszdDate QtszdYwyid QtszdBz QtszdJe"),
         MakeCall("TQtszd_Update", &TQtszd_Update, "", "QtszdNum QtszdSzxmId QtszdDate QtszdYwyid QtszdBz QtszdJe -")},
    };
}
// The whole doubles of a call: the row id at "-", links to other documents.
std::map<int, double> Fixed(const TableDef& def, const Call& c, int base, double id)
{
    // Keys are positions from 1, as Arg expects. A double parameter that fills a whole-number
    // column at position 1 gets 1 instead of 1.5, so no fraction is lost in storing it. Text and
    // date columns get entries too, without effect, since only Arg<double> reads the map. A name
    // the table lacks gets none, and Mismatch reports it later.
    std::map<int, double> fixed;
    for (int i = 0; i < c.columns.size(); ++i) {
        // On an update this is the id the add call returned, so the rewrite goes to that row. The
        // id parameter has to be a double, as a long would be numbered by position instead. The
        // add lists hold no "-", so the 0 passed with them is not used.
        if (c.columns[i] == QStringLiteral("-")) fixed[i + 1] = id;
        else if (const ColumnDef* col = def.Column(c.columns[i]); col && col->type != ColType::Double)
            fixed[i + 1] = base + i + 1;  // an id or link passed as a double is whole
    }
    return fixed;
}

// Every column of the call holds the value of its own argument; "" when so.
QString Mismatch(const TableDef& def, const Call& c, int base, double id)
{
    // The test calls this before the commit, so the row is read while its transaction is still
    // open. Selecting by primary key also tests the id the add writer returned.
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from ") + def.name + QStringLiteral(" where ") +
                                             def.primaryKey + QStringLiteral("=") + conv::NumText(id));
    if (!rs || rs->RecordCount() != 1) return QStringLiteral("no row");
    const std::map<int, double> none;
    for (int i = 0; i < c.columns.size(); ++i) {
        const QString& name = c.columns[i];
        // Skipping the id does not disturb the positions after it: in TPfxsdMx_Update the id is
        // argument 12, and PfxsdMxPackageLeftNote, argument 13, must hold 文本113.
        if (name == QStringLiteral("-")) continue;
        const ColumnDef* col = def.Column(name);
        if (!col) return name + QStringLiteral(": no such column");
        const int pos = i + 1, n = base + pos;
        bool ok = false;
        // The column's type picks the comparison, because the argument's type is not known here. A
        // Double column at position 16 with base 0 may therefore hold 16.5 from a double argument
        // or 16 from a long one. Its neighbours would bring 15, 15.5, 17 or 17.5, so a swap still
        // fails.
        switch (col->type) {
        case ColType::Text: ok = rs->Fields(name).Str() == Arg<QString>(base, pos, none); break;
        case ColType::DateTime: ok = rs->Fields(name).Date() == Arg<QDateTime>(base, pos, none); break;
        // A whole-number argument (a count) may fill a double column.
        case ColType::Double: ok = rs->Fields(name).Dbl() == n + 0.5 || rs->Fields(name).Dbl() == double(n); break;
        // Whole-number columns expect no half, since Fixed has already made a double argument for
        // them whole.
        default: ok = rs->Fields(name).Dbl() == double(n); break;
        }
        // Stops at the first wrong column and shows what it holds. The whole part of a misplaced
        // number tells where it came from: 17.5 on an add belongs to argument 17.
        if (!ok) return name + QStringLiteral(" = ") + conv::ToText(rs->Fields(name).Value());
    }
    return {};
}

} // namespace

class TestWriterArguments : public QObject {
    Q_OBJECT
private slots:
    // Qt Test ties this slot to the test by the _data suffix, so the two names must change
    // together; the test body runs once for each row added here.
    void everyArgumentInItsOwnColumn_data() { testsupport::AddEngineRows(); }
    void everyArgumentInItsOwnColumn()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // Emptied first, so that the count at the end covers this run alone.
        MsgBoxResponder::Clear();
        for (const Kind& k : Kinds()) {
            const TableDef* def = FindMainTable(k.table);
            QVERIFY2(def, qPrintable(k.table));
            // Must hold before the call: with a list one name short at the end, the last argument
            // would go unchecked, and a name missing in the middle would shift each later
            // expectation by one.
            QCOMPARE(k.add.arity, int(k.add.columns.size()));

            // Each table gets its own transaction. QVERIFY and QCOMPARE return from the function
            // when they fail, so Commit is not reached after a failed check.
            MainTransaction t;
            // With base 0 the values are the positions themselves. A result of zero or less counts
            // as a failed add, and the id is kept for the update below.
            const double id = k.add.run(0, Fixed(*def, k.add, 0, 0)).toDouble();
            QVERIFY2(id > 0, qPrintable(k.add.routine));
            QString bad = Mismatch(*def, k.add, 0, id);
            QVERIFY2(bad.isEmpty(), qPrintable(k.add.routine + QStringLiteral(": ") + bad));

            if (k.update.run) {
                QCOMPARE(k.update.arity, int(k.update.columns.size()));
                // Base 100 keeps new values clear of old ones: an add uses whole parts from 1 to
                // 24 at most, while this call starts at 101. A listed column that the update
                // writer leaves alone still holds its old value and fails the comparison, as does
                // a rewrite that returns true without changing the row.
                QVERIFY2(k.update.run(100, Fixed(*def, k.update, 100, id)).toBool(), qPrintable(k.update.routine));
                bad = Mismatch(*def, k.update, 100, id);
                QVERIFY2(bad.isEmpty(), qPrintable(k.update.routine + QStringLiteral(": ") + bad));
            }
            QVERIFY(t.Commit());
        }
        // Anything recorded since the Clear above fails the test, even when every row compared
        // well.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it, as
// the next line does.
TVRN_TEST_MAIN(TestWriterArguments)
#include "tst_writer_arguments.moc"
