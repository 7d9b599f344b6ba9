/*
 * Calls the settlement, stock, stock-take, opening, quotation and income writers with a distinct
 * value in each argument and compares the stored row with those values. Cases holds one entry per
 * table; its lambdas ask an Args object for each argument, naming the column it belongs to, and
 * Args records the pair of column and value. Mismatch then reads the row by the returned id and
 * goes through the recorded pairs. The insert must run before the update, which changes that same
 * row, and the record is cleared between them while the numbering goes on.
 */
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "records/doc_writers_opening.h"
#include "records/doc_writers_other.h"
#include "records/doc_writers_sales.h"
#include "records/doc_writers_settlements.h"
#include "records/doc_writers_stock.h"
#include "records/doc_writers_stocktake.h"
#include "records/tabledef.h"
#include <functional>

// Where every argument of the settlement, stock, stock-take, opening, quotation and
// other income and expense writers lands.  Each call names its arguments in the
// routine's own order; every argument gets a value no other argument has, so an
// argument stored in the wrong column (two warehouses swapped, a total in the place of
// another) shows, which a call with equal values would hide.
namespace {

// Args::t moves this by whole days and keeps the time of day, so a column that lost its time part
// differs as well as one holding the wrong date.
const QDateTime kDay(QDate(2026, 4, 1), QTime(10, 20, 30));

// Hands out a distinct value per argument and remembers which column it belongs to.
class Args {
public:
    // next() is called once per argument, and its value is recorded with the column in the same
    // call. C++ does not fix the order in which a call's arguments are evaluated, so which
    // argument gets 文本1 may vary, but column and value stay paired either way.
    QString s(const char* column) { return put(column, QStringLiteral("文本%1").arg(next())).toString(); }
    // Whole numbers from 1 upwards, so the value is never 0 and cannot be taken for a column left
    // at zero.
    long l(const char* column) { return static_cast<long>(put(column, next()).toLongLong()); }
    // The half keeps doubles apart from whole numbers: 3 becomes 3.5, which an integer column
    // could not hold unchanged. It is exact in binary, so storing it as a double loses nothing.
    double d(const char* column) { return put(column, next() + 0.5).toDouble(); }
    // A document or line id: a whole number, as the id columns hold.
    double id(const char* column) { return put(column, 1000000000000.0 + next()).toDouble(); }
    // Each call lands on another day: number 4 gives 5 April 2026, 10:20:30.
    QDateTime t(const char* column) { return put(column, kDay.addDays(next())).toDateTime(); }
    // Returns a reference to the live list, so a later Clear or put changes what the caller sees.
    const QList<QPair<QString, QVariant>>& Expected() const { return m_expected; }
    // Only the recorded pairs go; m_n keeps counting. The update's values therefore differ from
    // the insert's, and a column that the update failed to write shows its old value.
    void Clear() { m_expected.clear(); }

private:
    // Counts up before returning, so the first number is 1.
    int next() { return ++m_n; }
    // Returns the value unchanged, so that recording it and passing it to the writer happen in one
    // expression and cannot disagree.
    QVariant put(const char* column, const QVariant& v)
    {
        m_expected.append({QString::fromLatin1(column), v});
        return v;
    }
    // Shared by all the value makers, so a text, a long and a date of one call have different
    // numbers too.
    int m_n = 0;
    QList<QPair<QString, QVariant>> m_expected;
};

// One table with its writers. Both functions fill the Args they are given, which must not hold
// pairs from an earlier call when the row is compared.
struct Case {
    QString table;
    // Returns the id of the new row; the test takes a value above 0 as success.
    std::function<double(Args&)> add;
    // The second parameter is the id of the row to change. It does not go through Args, since the
    // row is looked up by it anyway.
    std::function<bool(Args&, double)> update;  // empty: no update writer
};

// Builds the table of calls. The cases do not depend on each other: links to documents are
// invented numbers from Args::id, not ids of rows that earlier cases inserted. In each lambda the
// column name must stand at the position where the routine takes that argument; when a signature
// changes, its insert and update lambdas must both follow.
std::vector<Case> Cases()
{
    std::vector<Case> c;
    // ---- purchase settlements: payment way before supplier, date before salesman ----
    c.push_back({"TCgjhjsd",
                 [](Args& a) {
                     // The second and third arguments are both long, so the compiler accepts them
                     // in either order; only their different numbers show a swap.
                     return TCgjhjsd_Addnew(a.s("CgjhjsdNum"), a.l("CgjhjsdZffsId"), a.l("CgjhjsdGysId"),
                                            a.t("CgjhjsdDate"), a.l("CgjhjsdYwyId"), a.s("CgjhjsdBz"),
                                            a.l("CgjhjsdJls"), a.d("CgjhjsdBcjshj"));
                 },
                 [](Args& a, double id) {
                     // Takes the insert's eight arguments and the row id last. The insert has used
                     // the numbers 1 to 8, so these are 9 to 16.
                     return TCgjhjsd_Update(a.s("CgjhjsdNum"), a.l("CgjhjsdZffsId"), a.l("CgjhjsdGysId"),
                                            a.t("CgjhjsdDate"), a.l("CgjhjsdYwyId"), a.s("CgjhjsdBz"),
                                            a.l("CgjhjsdJls"), a.d("CgjhjsdBcjshj"), id);
                 }});
    // Two document ids and an amount stand side by side as doubles. The ids are near 10^12, beyond
    // a 32-bit integer yet exact in a double, so a link column that is too narrow shows as well as
    // a swapped pair.
    c.push_back({"TCgjhjsdMx",
                 [](Args& a) {
                     return TCgjhjsdMx_Addnew(a.id("CgjhjsdMxCgjhjsdId"), a.id("CgjhjsdMxCgjhdId"), a.d("CgjhjsdMxJsje"),
                                              a.l("CgjhjsdMxIndex"));
                 },
                 [](Args& a, double id) {
                     return TCgjhjsdMx_Update(a.id("CgjhjsdMxCgjhjsdId"), a.id("CgjhjsdMxCgjhdId"),
                                              a.d("CgjhjsdMxJsje"), a.l("CgjhjsdMxIndex"), id);
                 }});
    // Same shape as TCgjhjsd, but with its own writers and columns, so a routine that wrote to the
    // other table would leave no matching row or values here.
    c.push_back({"TCgthjsd",
                 [](Args& a) {
                     return TCgthjsd_Addnew(a.s("CgthjsdNum"), a.l("CgthjsdZffsId"), a.l("CgthjsdGysId"),
                                            a.t("CgthjsdDate"), a.l("CgthjsdYwyId"), a.s("CgthjsdBz"),
                                            a.l("CgthjsdJls"), a.d("CgthjsdBcjshj"));
                 },
                 [](Args& a, double id) {
                     return TCgthjsd_Update(a.s("CgthjsdNum"), a.l("CgthjsdZffsId"), a.l("CgthjsdGysId"),
                                            a.t("CgthjsdDate"), a.l("CgthjsdYwyId"), a.s("CgthjsdBz"),
                                            a.l("CgthjsdJls"), a.d("CgthjsdBcjshj"), id);
                 }});
    c.push_back({"TCgthjsdMx",
                 [](Args& a) {
                     // The first id names the settlement and the second the document it settles;
                     // their numbers differ, so neither can stand in for the other.
                     return TCgthjsdMx_Addnew(a.id("CgthjsdMxCgthjsdId"), a.id("CgthjsdMxCgthdId"), a.d("CgthjsdMxJsje"),
                                              a.l("CgthjsdMxIndex"));
                 },
                 [](Args& a, double id) {
                     return TCgthjsdMx_Update(a.id("CgthjsdMxCgthjsdId"), a.id("CgthjsdMxCgthdId"),
                                              a.d("CgthjsdMxJsje"), a.l("CgthjsdMxIndex"), id);
                 }});
    // ---- wholesale settlements: payment way before customer ----
    c.push_back({"TPfxsjsd",
                 [](Args& a) {
                     // KhId takes the place that GysId has in the purchase settlements, again
                     // after ZffsId.
                     return TPfxsjsd_Addnew(a.s("PfxsjsdNum"), a.l("PfxsjsdZffsId"), a.l("PfxsjsdKhId"),
                                            a.t("PfxsjsdDate"), a.l("PfxsjsdYwyId"), a.s("PfxsjsdBz"),
                                            a.l("PfxsjsdJls"), a.d("PfxsjsdBcjshj"));
                 },
                 [](Args& a, double id) {
                     return TPfxsjsd_Update(a.s("PfxsjsdNum"), a.l("PfxsjsdZffsId"), a.l("PfxsjsdKhId"),
                                            a.t("PfxsjsdDate"), a.l("PfxsjsdYwyId"), a.s("PfxsjsdBz"),
                                            a.l("PfxsjsdJls"), a.d("PfxsjsdBcjshj"), id);
                 }});
    // Four arguments, so the insert uses the numbers 1 to 4 and the update 5 to 8; the row id is
    // not numbered.
    c.push_back({"TPfxsjsdMx",
                 [](Args& a) {
                     return TPfxsjsdMx_Addnew(a.id("PfxsjsdMxPfxsjsdId"), a.id("PfxsjsdMxPfxsdId"), a.d("PfxsjsdMxJsje"),
                                              a.l("PfxsjsdMxIndex"));
                 },
                 [](Args& a, double id) {
                     return TPfxsjsdMx_Update(a.id("PfxsjsdMxPfxsjsdId"), a.id("PfxsjsdMxPfxsdId"),
                                              a.d("PfxsjsdMxJsje"), a.l("PfxsjsdMxIndex"), id);
                 }});
    // Mirrors TPfxsjsd argument for argument under its own stem, which makes a column name copied
    // from there easy to miss by eye.
    c.push_back({"TPfthjsd",
                 [](Args& a) {
                     return TPfthjsd_Addnew(a.s("PfthjsdNum"), a.l("PfthjsdZffsId"), a.l("PfthjsdKhId"),
                                            a.t("PfthjsdDate"), a.l("PfthjsdYwyId"), a.s("PfthjsdBz"),
                                            a.l("PfthjsdJls"), a.d("PfthjsdBcjshj"));
                 },
                 [](Args& a, double id) {
                     return TPfthjsd_Update(a.s("PfthjsdNum"), a.l("PfthjsdZffsId"), a.l("PfthjsdKhId"),
                                            a.t("PfthjsdDate"), a.l("PfthjsdYwyId"), a.s("PfthjsdBz"),
                                            a.l("PfthjsdJls"), a.d("PfthjsdBcjshj"), id);
                 }});
    c.push_back({"TPfthjsdMx",
                 [](Args& a) {
                     // The link here is to PfthdId, where the TPfxsjsd lines link to PfxsdId.
                     return TPfthjsdMx_Addnew(a.id("PfthjsdMxPfthjsdId"), a.id("PfthjsdMxPfthdId"), a.d("PfthjsdMxJsje"),
                                              a.l("PfthjsdMxIndex"));
                 },
                 [](Args& a, double id) {
                     return TPfthjsdMx_Update(a.id("PfthjsdMxPfthjsdId"), a.id("PfthjsdMxPfthdId"),
                                              a.d("PfthjsdMxJsje"), a.l("PfthjsdMxIndex"), id);
                 }});
    // ---- warehouse transfer: index 6th of the line's 8 ----
    c.push_back({"TDkd",
                 [](Args& a) {
                     // DkdOutCkId and DkdInCkId are the pair most easily swapped: both are long,
                     // next to each other, and name rows of the same kind.
                     return TDkd_Addnew(a.s("DkdNum"), a.l("DkdOutCkId"), a.l("DkdInCkId"), a.t("DkdDate"),
                                        a.l("DkdYwyid"), a.s("DkdBz"), a.l("DkdJls"), a.d("DkdSlh"));
                 },
                 [](Args& a, double id) {
                     return TDkd_Update(a.s("DkdNum"), a.l("DkdOutCkId"), a.l("DkdInCkId"), a.t("DkdDate"),
                                        a.l("DkdYwyid"), a.s("DkdBz"), a.l("DkdJls"), a.d("DkdSlh"), id);
                 }});
    c.push_back({"TDkdMx",
                 [](Args& a) {
                     // The index splits the four texts into two and two. A routine that took it
                     // last would not fit the types, but texts swapped among themselves would
                     // compile, and their numbers tell them apart.
                     return TDkdMx_Addnew(a.id("DkdMxDkdId"), a.l("DkdMxSpId"), a.d("DkdMxSl"), a.s("DkdMxPackage"),
                                          a.s("DkdMxPackageNote"), a.l("DkdMxIndex"), a.s("DkdMxPackageLeftNote"),
                                          a.s("DkdMxPackageRightNote"));
                 },
                 [](Args& a, double id) {
                     return TDkdMx_Update(a.id("DkdMxDkdId"), a.l("DkdMxSpId"), a.d("DkdMxSl"), a.s("DkdMxPackage"),
                                          a.s("DkdMxPackageNote"), a.l("DkdMxIndex"), a.s("DkdMxPackageLeftNote"),
                                          a.s("DkdMxPackageRightNote"), id);
                 }});
    // ---- price adjustment: index 23rd of the line's 24, before the old price date ----
    c.push_back({"TTjd",
                 [](Args& a) {
                     // The three totals at the end are all doubles, so their order is checked by
                     // value alone.
                     return TTjd_Addnew(a.s("TjdNum"), a.l("TjdTjyyId"), a.t("TjdDate"), a.l("TjdYwyid"), a.s("TjdBz"),
                                        a.l("TjdJls"), a.d("TjdYkcjehj"), a.d("TjdXkcjehj"), a.d("TjdTzjehj"));
                 },
                 [](Args& a, double id) {
                     return TTjd_Update(a.s("TjdNum"), a.l("TjdTjyyId"), a.t("TjdDate"), a.l("TjdYwyid"), a.s("TjdBz"),
                                        a.l("TjdJls"), a.d("TjdYkcjehj"), a.d("TjdXkcjehj"), a.d("TjdTzjehj"), id);
                 }});
    c.push_back({"TTjdMx",
                 [](Args& a) {
                     // Arguments 3 to 22 are twenty doubles in a row, where the compiler can catch
                     // no swap. An old price and its new one get different numbers, such as 3.5
                     // and 4.5, so exchanging them fails. The last argument is a date, which
                     // follows the index.
                     return TTjdMx_Addnew(
                         a.id("TjdMxTjdId"), a.l("TjdMxSpId"), a.d("TjdMxSpPfjOld"), a.d("TjdMxSpPfjNew"),
                         a.d("TjdMxSpPfj2Old"), a.d("TjdMxSpPfj2New"), a.d("TjdMxSpPfj3Old"), a.d("TjdMxSpPfj3New"),
                         a.d("TjdMxSpPfj4Old"), a.d("TjdMxSpPfj4New"), a.d("TjdMxSpPfj5Old"), a.d("TjdMxSpPfj5New"),
                         a.d("TjdMxSpLsjOld"), a.d("TjdMxSpLsjNew"), a.d("TjdMxSpJhjOld"), a.d("TjdMxSpJhjNew"),
                         a.d("TjdMxSpKc"), a.d("TjdMxSpCbjOld"), a.d("TjdMxSpCbjNew"), a.d("TjdMxSpJeOld"),
                         a.d("TjdMxSpJeNew"), a.d("TjdMxTzje"), a.l("TjdMxIndex"), a.t("TjdMxSpTjDateOld"));
                 },
                 {}});
    // ---- other stock-out and stock-in: index 8th of the line's 10 ----
    c.push_back({"TQtccd",
                 [](Args& a) {
                     // The warehouse and the reason stand together as two longs, followed by the
                     // date and then Ywyid.
                     return TQtccd_Addnew(a.s("QtccdNum"), a.l("QtccdCkId"), a.l("QtccdQtccyyId"), a.t("QtccdDate"),
                                          a.l("QtccdYwyid"), a.s("QtccdBz"), a.l("QtccdJls"), a.d("QtccdSlh"),
                                          a.d("QtccdJeh"));
                 },
                 [](Args& a, double id) {
                     return TQtccd_Update(a.s("QtccdNum"), a.l("QtccdCkId"), a.l("QtccdQtccyyId"), a.t("QtccdDate"),
                                          a.l("QtccdYwyid"), a.s("QtccdBz"), a.l("QtccdJls"), a.d("QtccdSlh"),
                                          a.d("QtccdJeh"), id);
                 }});
    c.push_back({"TQtccdMx",
                 [](Args& a) {
                     // Cbj, Sl and Je are three doubles in a row. They are independent numbers
                     // here, so Je is not the product of the other two, and a writer that worked
                     // it out instead of storing its argument would fail.
                     return TQtccdMx_Addnew(a.id("QtccdMxQtccdId"), a.l("QtccdMxSpId"), a.d("QtccdMxCbj"),
                                            a.d("QtccdMxSl"), a.d("QtccdMxJe"), a.s("QtccdMxPackage"),
                                            a.s("QtccdMxPackageNote"), a.l("QtccdMxIndex"),
                                            a.s("QtccdMxPackageLeftNote"), a.s("QtccdMxPackageRightNote"));
                 },
                 [](Args& a, double id) {
                     // The insert used the numbers 1 to 10, so this call gets 11 to 20.
                     return TQtccdMx_Update(a.id("QtccdMxQtccdId"), a.l("QtccdMxSpId"), a.d("QtccdMxCbj"),
                                            a.d("QtccdMxSl"), a.d("QtccdMxJe"), a.s("QtccdMxPackage"),
                                            a.s("QtccdMxPackageNote"), a.l("QtccdMxIndex"),
                                            a.s("QtccdMxPackageLeftNote"), a.s("QtccdMxPackageRightNote"), id);
                 }});
    // The counterpart of TQtccd: the same nine arguments in the same order, with QtjcyyId in the
    // place of QtccyyId.
    c.push_back({"TQtjcd",
                 [](Args& a) {
                     return TQtjcd_Addnew(a.s("QtjcdNum"), a.l("QtjcdCkId"), a.l("QtjcdQtjcyyId"), a.t("QtjcdDate"),
                                          a.l("QtjcdYwyid"), a.s("QtjcdBz"), a.l("QtjcdJls"), a.d("QtjcdSlh"),
                                          a.d("QtjcdJeh"));
                 },
                 [](Args& a, double id) {
                     return TQtjcd_Update(a.s("QtjcdNum"), a.l("QtjcdCkId"), a.l("QtjcdQtjcyyId"), a.t("QtjcdDate"),
                                          a.l("QtjcdYwyid"), a.s("QtjcdBz"), a.l("QtjcdJls"), a.d("QtjcdSlh"),
                                          a.d("QtjcdJeh"), id);
                 }});
    c.push_back({"TQtjcdMx",
                 [](Args& a) {
                     // The line's first argument links to QtjcdId; the remaining nine follow the
                     // order of TQtccdMx.
                     return TQtjcdMx_Addnew(a.id("QtjcdMxQtjcdId"), a.l("QtjcdMxSpId"), a.d("QtjcdMxCbj"),
                                            a.d("QtjcdMxSl"), a.d("QtjcdMxJe"), a.s("QtjcdMxPackage"),
                                            a.s("QtjcdMxPackageNote"), a.l("QtjcdMxIndex"),
                                            a.s("QtjcdMxPackageLeftNote"), a.s("QtjcdMxPackageRightNote"));
                 },
                 [](Args& a, double id) {
                     return TQtjcdMx_Update(a.id("QtjcdMxQtjcdId"), a.l("QtjcdMxSpId"), a.d("QtjcdMxCbj"),
                                            a.d("QtjcdMxSl"), a.d("QtjcdMxJe"), a.s("QtjcdMxPackage"),
                                            a.s("QtjcdMxPackageNote"), a.l("QtjcdMxIndex"),
                                            a.s("QtjcdMxPackageLeftNote"), a.s("QtjcdMxPackageRightNote"), id);
                 }});
    // ---- goods assembly and splitting: the whole goods item in the header ----
    c.push_back({"TSpzzd",
                 [](Args& a) {
                     // Seventeen arguments. Slh, Jeh and Jec come before SpId, and Cbj, Sl and Je
                     // after it, so the header holds close names such as SpzzdSlh and SpzzdSl, or
                     // SpzzdJeh and SpzzdJe, that must not be confused.
                     return TSpzzd_Addnew(a.s("SpzzdNum"), a.l("SpzzdCkId"), a.t("SpzzdDate"), a.l("SpzzdYwyid"),
                                          a.s("SpzzdBz"), a.l("SpzzdJls"), a.d("SpzzdSlh"), a.d("SpzzdJeh"),
                                          a.d("SpzzdJec"), a.l("SpzzdSpId"), a.d("SpzzdCbj"), a.d("SpzzdSl"),
                                          a.d("SpzzdJe"), a.s("SpzzdPackage"), a.s("SpzzdPackageNote"),
                                          a.s("SpzzdPackageLeftNote"), a.s("SpzzdPackageRightNote"));
                 },
                 [](Args& a, double id) {
                     return TSpzzd_Update(a.s("SpzzdNum"), a.l("SpzzdCkId"), a.t("SpzzdDate"), a.l("SpzzdYwyid"),
                                          a.s("SpzzdBz"), a.l("SpzzdJls"), a.d("SpzzdSlh"), a.d("SpzzdJeh"),
                                          a.d("SpzzdJec"), a.l("SpzzdSpId"), a.d("SpzzdCbj"), a.d("SpzzdSl"),
                                          a.d("SpzzdJe"), a.s("SpzzdPackage"), a.s("SpzzdPackageNote"),
                                          a.s("SpzzdPackageLeftNote"), a.s("SpzzdPackageRightNote"), id);
                 }});
    // The lines use the ten-argument order of TQtccdMx; unlike the header, they have an index
    // between the package texts.
    c.push_back({"TSpzzdMx",
                 [](Args& a) {
                     return TSpzzdMx_Addnew(a.id("SpzzdMxSpzzdId"), a.l("SpzzdMxSpId"), a.d("SpzzdMxCbj"),
                                            a.d("SpzzdMxSl"), a.d("SpzzdMxJe"), a.s("SpzzdMxPackage"),
                                            a.s("SpzzdMxPackageNote"), a.l("SpzzdMxIndex"),
                                            a.s("SpzzdMxPackageLeftNote"), a.s("SpzzdMxPackageRightNote"));
                 },
                 [](Args& a, double id) {
                     return TSpzzdMx_Update(a.id("SpzzdMxSpzzdId"), a.l("SpzzdMxSpId"), a.d("SpzzdMxCbj"),
                                            a.d("SpzzdMxSl"), a.d("SpzzdMxJe"), a.s("SpzzdMxPackage"),
                                            a.s("SpzzdMxPackageNote"), a.l("SpzzdMxIndex"),
                                            a.s("SpzzdMxPackageLeftNote"), a.s("SpzzdMxPackageRightNote"), id);
                 }});
    // Takes the same seventeen arguments as TSpzzd, in the same order, but goes to its own table.
    c.push_back({"TSpcld",
                 [](Args& a) {
                     return TSpcld_Addnew(a.s("SpcldNum"), a.l("SpcldCkId"), a.t("SpcldDate"), a.l("SpcldYwyid"),
                                          a.s("SpcldBz"), a.l("SpcldJls"), a.d("SpcldSlh"), a.d("SpcldJeh"),
                                          a.d("SpcldJec"), a.l("SpcldSpId"), a.d("SpcldCbj"), a.d("SpcldSl"),
                                          a.d("SpcldJe"), a.s("SpcldPackage"), a.s("SpcldPackageNote"),
                                          a.s("SpcldPackageLeftNote"), a.s("SpcldPackageRightNote"));
                 },
                 [](Args& a, double id) {
                     // The four texts come last before the row id, with no index between them as
                     // there is in the lines.
                     return TSpcld_Update(a.s("SpcldNum"), a.l("SpcldCkId"), a.t("SpcldDate"), a.l("SpcldYwyid"),
                                          a.s("SpcldBz"), a.l("SpcldJls"), a.d("SpcldSlh"), a.d("SpcldJeh"),
                                          a.d("SpcldJec"), a.l("SpcldSpId"), a.d("SpcldCbj"), a.d("SpcldSl"),
                                          a.d("SpcldJe"), a.s("SpcldPackage"), a.s("SpcldPackageNote"),
                                          a.s("SpcldPackageLeftNote"), a.s("SpcldPackageRightNote"), id);
                 }});
    c.push_back({"TSpcldMx",
                 [](Args& a) {
                     // SpcldMxSpcldId is the only document id in the call, so it alone gets a
                     // number near 10^12.
                     return TSpcldMx_Addnew(a.id("SpcldMxSpcldId"), a.l("SpcldMxSpId"), a.d("SpcldMxCbj"),
                                            a.d("SpcldMxSl"), a.d("SpcldMxJe"), a.s("SpcldMxPackage"),
                                            a.s("SpcldMxPackageNote"), a.l("SpcldMxIndex"),
                                            a.s("SpcldMxPackageLeftNote"), a.s("SpcldMxPackageRightNote"));
                 },
                 [](Args& a, double id) {
                     return TSpcldMx_Update(a.id("SpcldMxSpcldId"), a.l("SpcldMxSpId"), a.d("SpcldMxCbj"),
                                            a.d("SpcldMxSl"), a.d("SpcldMxJe"), a.s("SpcldMxPackage"),
                                            a.s("SpcldMxPackageNote"), a.l("SpcldMxIndex"),
                                            a.s("SpcldMxPackageLeftNote"), a.s("SpcldMxPackageRightNote"), id);
                 }});
    // ---- zone stock-take: index last, after the four package texts ----
    c.push_back({"TFqpdd",
                 [](Args& a) {
                     // YwyId comes before the date here, whereas TDkd takes the date first. That
                     // puts two longs, CkId and YwyId, next to each other. The last argument,
                     // FqpddFqpddztId, repeats the table's stem inside the column name.
                     return TFqpdd_Addnew(a.s("FqpddNum"), a.l("FqpddCkId"), a.l("FqpddYwyId"), a.t("FqpddDate"),
                                          a.s("FqpddBz"), a.l("FqpddJls"), a.d("FqpddSlh"), a.l("FqpddFqpddztId"));
                 },
                 [](Args& a, double id) {
                     return TFqpdd_Update(a.s("FqpddNum"), a.l("FqpddCkId"), a.l("FqpddYwyId"), a.t("FqpddDate"),
                                          a.s("FqpddBz"), a.l("FqpddJls"), a.d("FqpddSlh"), a.l("FqpddFqpddztId"), id);
                 }});
    c.push_back({"TFqpddMx",
                 [](Args& a) {
                     // The four texts are adjacent, so a swap among them compiles and only the
                     // numbers in the texts show it.
                     return TFqpddMx_Addnew(a.id("FqpddMxFqpddId"), a.l("FqpddMxSpId"), a.d("FqpddMxSl"),
                                            a.s("FqpddMxPackage"), a.s("FqpddMxPackageNote"),
                                            a.s("FqpddMxPackageLeftNote"), a.s("FqpddMxPackageRightNote"),
                                            a.l("FqpddMxIndex"));
                 },
                 [](Args& a, double id) {
                     return TFqpddMx_Update(a.id("FqpddMxFqpddId"), a.l("FqpddMxSpId"), a.d("FqpddMxSl"),
                                            a.s("FqpddMxPackage"), a.s("FqpddMxPackageNote"),
                                            a.s("FqpddMxPackageLeftNote"), a.s("FqpddMxPackageRightNote"),
                                            a.l("FqpddMxIndex"), id);
                 }});
    // ---- stock-take summary: the final line count is the 11th argument ----
    c.push_back({"TPdhzd",
                 [](Args& a) {
                     // Seventeen arguments with three line counts, FqpddJls, MissJls and Jls,
                     // besides the summed FqpddMxSumJls. The final six doubles are two groups in
                     // the order Zm, Pd, Yk: first the Slh columns, then the Jeh columns.
                     return TPdhzd_Addnew(a.s("PdhzdNum"), a.l("PdhzdCkId"), a.l("PdhzdYwyid"), a.t("PdhzdDate"),
                                          a.s("PdhzdBz"), a.l("PdhzdFqpddJls"), a.l("PdhzdFqpddMxSumJls"),
                                          a.d("PdhzdFqpddMxSumSlh"), a.l("PdhzdMissJls"), a.d("PdhzdMissSlh"),
                                          a.l("PdhzdJls"), a.d("PdhzdZmslh"), a.d("PdhzdPdslh"), a.d("PdhzdYkslh"),
                                          a.d("PdhzdZmjeh"), a.d("PdhzdPdjeh"), a.d("PdhzdYkjeh"));
                 },
                 [](Args& a, double id) {
                     // Changes three columns only. Args then records just these three, so after
                     // the update the other fourteen are not compared.
                     return TPdhzd_Update(a.s("PdhzdNum"), a.l("PdhzdYwyid"), a.s("PdhzdBz"), id);
                 }});
    // Links a summary to one of its stock-takes. Both ids are doubles, and their different numbers
    // show which is which. There is no update function, so the test stops after the insert.
    c.push_back({"TPdhzdFqpddList",
                 [](Args& a) {
                     return TPdhzdFqpddList_Addnew(a.id("PdhzdFqpddListPdhzdId"), a.id("PdhzdFqpddListFqpddId"),
                                                   a.l("PdhzdFqpddListIndex"));
                 },
                 {}});
    c.push_back({"TPdhzdMissMx",
                 [](Args& a) {
                     // Follows the order of TFqpddMx, with the index after the four texts.
                     return TPdhzdMissMx_Addnew(a.id("PdhzdMissMxPdhzdId"), a.l("PdhzdMissMxSpId"), a.d("PdhzdMissMxSl"),
                                                a.s("PdhzdMissMxPackage"), a.s("PdhzdMissMxPackageNote"),
                                                a.s("PdhzdMissMxPackageLeftNote"), a.s("PdhzdMissMxPackageRightNote"),
                                                a.l("PdhzdMissMxIndex"));
                 },
                 {}});
    c.push_back({"TPdhzdMx",
                 [](Args& a) {
                     // Seven doubles in a row, from Cbj to Ykje. Yksl and Ykje are given plain
                     // numbers, not differences of the columns before them, so the row matches
                     // only if the writer stores what it is given.
                     return TPdhzdMx_Addnew(a.id("PdhzdMxPdhzdId"), a.l("PdhzdMxSpId"), a.d("PdhzdMxCbj"),
                                            a.d("PdhzdMxZmsl"), a.d("PdhzdMxPdsl"), a.d("PdhzdMxYksl"),
                                            a.d("PdhzdMxZmje"), a.d("PdhzdMxPdje"), a.d("PdhzdMxYkje"),
                                            a.l("PdhzdMxIndex"));
                 },
                 {}});
    // ---- period opening (no update writers) ----
    c.push_back({"TSzqc", [](Args& a) { return double(TSzqc_Addnew(a.t("SzqcDate"), a.id("SzqcPreId"))); }, {}});
    c.push_back({"TSzqcMx",
                 [](Args& a) {
                     // The warehouse comes before the goods item here, both as longs, and the
                     // quantity before the cost price.
                     return TSzqcMx_Addnew(a.id("SzqcMxSzqcId"), a.l("SzqcMxCkId"), a.l("SzqcMxSpId"), a.d("SzqcMxSl"),
                                           a.d("SzqcMxCbj"), a.d("SzqcMxJe"));
                 },
                 {}});
    c.push_back({"TSzqcCw",
                 [](Args& a) {
                     // ItemNum and ItemName are adjacent texts. The item number is an arbitrary
                     // text from Args, not one that has a meaning elsewhere.
                     return TSzqcCw_Addnew(a.id("SzqcCwSzqcId"), a.s("SzqcCwItemNum"), a.s("SzqcCwItemName"),
                                           a.d("SzqcCwItemValue"));
                 },
                 {}});
    // ---- quotation and other income and expense ----
    c.push_back({"TXsbjd",
                 [](Args& a) {
                     // No amounts in this header: a number text, two ids, a date, a note and a
                     // line count.
                     return TXsbjd_Addnew(a.s("XsbjdNum"), a.l("XsbjdKhId"), a.t("XsbjdDate"), a.l("XsbjdYwyid"),
                                          a.s("XsbjdBz"), a.l("XsbjdJls"));
                 },
                 [](Args& a, double id) {
                     return TXsbjd_Update(a.s("XsbjdNum"), a.l("XsbjdKhId"), a.t("XsbjdDate"), a.l("XsbjdYwyid"),
                                          a.s("XsbjdBz"), a.l("XsbjdJls"), id);
                 }});
    c.push_back({"TXsbjdMx",
                 [](Args& a) {
                     // The price is the only argument with a half, because the document link is
                     // made with Args::id.
                     return TXsbjdMx_Addnew(a.id("XsbjdMxXsbjdId"), a.l("XsbjdMxSpId"), a.d("XsbjdMxDj"),
                                            a.l("XsbjdMxIndex"));
                 },
                 [](Args& a, double id) {
                     return TXsbjdMx_Update(a.id("XsbjdMxXsbjdId"), a.l("XsbjdMxSpId"), a.d("XsbjdMxDj"),
                                            a.l("XsbjdMxIndex"), id);
                 }});
    c.push_back({"TQtszd",
                 [](Args& a) {
                     // The amount is a single double at the end, where the other headers of this
                     // table have a line count before their totals.
                     return TQtszd_Addnew(a.s("QtszdNum"), a.l("QtszdSzxmId"), a.t("QtszdDate"), a.l("QtszdYwyid"),
                                          a.s("QtszdBz"), a.d("QtszdJe"));
                 },
                 [](Args& a, double id) {
                     return TQtszd_Update(a.s("QtszdNum"), a.l("QtszdSzxmId"), a.t("QtszdDate"), a.l("QtszdYwyid"),
                                          a.s("QtszdBz"), a.d("QtszdJe"), id);
                 }});
    return c;
}

// Gives back the recordset unchecked; Mismatch tests it for null and for the row count before
// reading a field.
RecordsetPtr Row(const TableDef& def, double id)
{
    return GetRecordSetFromMainDB(QStringLiteral("select * from ") + def.name + QStringLiteral(" where ") + def.primaryKey +
                                  QStringLiteral("=") + conv::NumText(id));
}

// Every remembered argument is in the column of its name; the first difference, if any.
QString Mismatch(const TableDef& def, double id, const Args& args)
{
    RecordsetPtr rs = Row(def, id);
    // A writer that returned an id without leaving a row under it is reported here, before the
    // columns are read.
    if (!rs || rs->RecordCount() != 1) return def.name + QStringLiteral(": no row ") + conv::NumText(id);
    // Goes through the recorded pairs only, so a column that the writer fills by itself is not
    // looked at.
    for (const auto& [column, want] : args.Expected()) {
        const QVariant got = rs->Fields(column).Value();
        // Dates are compared as QDateTime, other values by their text. The column's QVariant may
        // thus have another type than the argument's, as long as both convert to the same text.
        const bool same = want.typeId() == QMetaType::QDateTime ? conv::ToDate(got) == want.toDateTime()
                                                                : conv::ToText(got) == conv::ToText(want);
        // Stops at the first difference, naming the column and both values. The argument's number
        // also helps to find where the stored value came from.
        if (!same)
            return def.name + QStringLiteral(".") + column + QStringLiteral(" holds ") + conv::ToText(got) +
                   QStringLiteral(", the argument was ") + conv::ToText(want);
    }
    // An empty string means that the recorded pairs all matched; the test relies on isEmpty().
    return {};
}

} // namespace

class TestDocReviewB : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slot below once for each row added here, and the slot gets its engine from
    // CurrentEngine.
    void everyArgumentInItsColumn_data() { testsupport::AddEngineRows(); }
    void everyArgumentInItsColumn()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // Drops messages recorded earlier, for example in the run for another engine, so that the
        // count at the end covers this run alone.
        MsgBoxResponder::Clear();
        for (const Case& c : Cases()) {
            const TableDef* def = FindMainTable(c.table);
            QVERIFY2(def, qPrintable(c.table));
            // A new Args per case starts the numbering at 1 again, with nothing left over from the
            // table before.
            Args a;
            // a is filled while the arguments are made, so it holds the expected values once the
            // call returns.
            const double id = c.add(a);
            QVERIFY2(id > 0, qPrintable(c.table));
            QString bad = Mismatch(*def, id, a);
            QVERIFY2(bad.isEmpty(), qPrintable(bad));
            // Seven cases have an empty update function; calling one would throw
            // std::bad_function_call.
            if (!c.update) continue;
            // Needed before the update: otherwise the insert's values would still be expected, and
            // the columns just overwritten would be reported as wrong.
            a.Clear();
            // Uses the id from the insert, so the row read next is the one that was changed.
            QVERIFY2(c.update(a, id), qPrintable(c.table));
            bad = Mismatch(*def, id, a);
            QVERIFY2(bad.isEmpty(), qPrintable(QStringLiteral("update: ") + bad));
        }
        // Reached only when the cases have all passed, since a failed QVERIFY2 leaves the slot at
        // once.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }
};

// moc's output defines the meta-object for the class above, so it is included once the class is
// complete.
TVRN_TEST_MAIN(TestDocReviewB)
#include "tst_doc_review_b.moc"
