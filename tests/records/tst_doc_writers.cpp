/*
 * Runs the document writers against a real database on each engine and compares the rows they
 * leave behind. Cases() pairs a table with its insert and update writers, and everyWriter drives
 * those pairs while the helpers read rows back as text, so that one comparison covers numbers,
 * dates and strings alike. The other slots take the failing paths: bad ids, colliding ids, calls
 * without a transaction, values that are no number, and writer definitions that do not fit their
 * table. The globals plngPcNum and pdblCurrentCzyId feed the ids and the audit block, so they must
 * be set before a writer is called. Message boxes are collected by MsgBoxResponder, which has to
 * be cleared before a test counts them.
 */
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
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
#include "records/writer.h"
#include "rules/money.h"
#include "rules/stock.h"
#include "dbfixture.h"
#include "pgproxy.h"
#include <map>
#include <functional>
#include <set>
#include <limits>
#include <cmath>

// Every document writer on both engines: the insert fills every column and the audit
// block, the update rewrites every column it owns and only the change stamp of the
// audit block, and a failed update is reported under its own name and returns false.
namespace {

// Argument values made from a variant number, so that an update with another variant
// changes every column it writes.
QString S(int v) { return QStringLiteral("文本%1").arg(v); }
long N(int v) { return v; }
// The quarter has an exact binary form, so 1.25 and 2.25 come back from either engine without
// rounding and can be compared as text.
double F(int v) { return v + 0.25; }
// No row needs to exist under this id: a line inserted with H(3) names header 1000000000003,
// although everyWriter makes only two headers, and the insert must still succeed. At this size a
// double still holds whole numbers exactly.
double H(int v) { return 1000000000000.0 + v; }  // an id of another row
// Variant 1 is 2 January 2026 at 08:30:15. Variants differ by whole days, so a column that keeps
// only the date still changes between them.
QDateTime T(int v) { return QDateTime(QDate(2026, 1, 1).addDays(v), QTime(8, 30, 15)); }

// One table with the calls that exercise it. Both functions take a variant number and turn it into
// a full argument list, so everyWriter can treat writers of very different signatures alike.
struct WriterCase {
    QString table;
    // Inserts a row built from the variant and returns its new id, as a double even for the table
    // with short ids.
    std::function<double(int)> add;
    // Takes the id first and the variant second, whatever place the id has in the writer's own
    // argument list.
    std::function<bool(double, int)> update;  // empty: the table has no update writer
    // Must match the name the writer puts in its failure message, since everyWriter looks for it
    // there.
    QString updateName;
    // The list is exact in both directions. A column the update leaves alone but which is missing
    // here fails as "kept", and a column listed here which the update rewrites fails as "changed".
    // Case does not matter, because the names are lowered before use.
    QStringList keptByUpdate;  // data columns the update leaves as they are
};

// Builds the table of cases, grouped like the writer headers. A new document table needs an entry
// here, because everyWriter ends by checking that each table of DocumentTableDefs() was seen,
// apart from the other-cost ones. An insert-only table gets three empty values after its insert
// function.
std::vector<WriterCase> Cases()
{
    std::vector<WriterCase> c;
    // ---- sales ----
    c.push_back({"TPfxsd",
                 [](int v) {
                     return TPfxsd_Addnew(S(v), S(v), N(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), S(v), N(v), F(v),
                                          F(v), F(v), F(v), F(v), F(v), F(v));
                 },
                 [](double id, int v) {
                     // The update takes the insert's 19 values in the same order, with the row id
                     // added at the end. The three columns named below stay as the insert left
                     // them.
                     return TPfxsd_Update(S(v), S(v), N(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), S(v), N(v), F(v),
                                          F(v), F(v), F(v), F(v), F(v), F(v), id);
                 },
                 "TPfxsd_Update", {"PfxsdYs", "PfxsdQtcb", "PfxsdZcb"}});
    c.push_back({"TPfxsdMx",
                 [](int v) {
                     return TPfxsdMx_Addnew(H(v), N(v), F(v), F(v), F(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v));
                 },
                 [](double id, int v) {
                     // Here the id stands before the last two texts and not at the end. The line
                     // writers do not agree on this: TPfthdMx, TLsxsdMx, TLsthdMx, TCgjhdMx and
                     // TCgthdMx follow this order too, while TXsddMx and TCgddMx take the id last.
                     // Check the signature before copying a case.
                     return TPfxsdMx_Update(H(v), N(v), F(v), F(v), F(v), F(v), F(v), F(v), S(v), S(v), N(v), id, S(v),
                                            S(v));
                 },
                 "TPfxsdMx_Update", {}});
    c.push_back({"TXsdd",
                 [](int v) {
                     return TXsdd_Addnew(S(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), S(v), N(v), F(v), F(v), F(v), F(v),
                                         F(v), F(v), F(v));
                 },
                 [](double id, int v) {
                     return TXsdd_Update(S(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), S(v), N(v), F(v), F(v), F(v), F(v),
                                         F(v), F(v), F(v), id);
                 },
                 "TXsdd_Update", {"XsddQtcb", "XsddZcb"}});
    c.push_back({"TXsddMx",
                 [](int v) {
                     return TXsddMx_Addnew(H(v), N(v), F(v), F(v), F(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v));
                 },
                 [](double id, int v) {
                     return TXsddMx_Update(H(v), N(v), F(v), F(v), F(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v),
                                           id);
                 },
                 "TXsddMx_Update", {}});
    c.push_back({"TPfthd",
                 [](int v) {
                     return TPfthd_Addnew(S(v), N(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), S(v), N(v), F(v), F(v), F(v),
                                          F(v));
                 },
                 [](double id, int v) {
                     return TPfthd_Update(S(v), N(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), S(v), N(v), F(v), F(v), F(v),
                                          F(v), id);
                 },
                 "TPfthd_Update", {"PfthdYf"}});
    c.push_back({"TPfthdMx",
                 [](int v) { return TPfthdMx_Addnew(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v)); },
                 [](double id, int v) {
                     return TPfthdMx_Update(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), id, S(v), S(v));
                 },
                 "TPfthdMx_Update", {}});
    c.push_back({"TXsbjd", [](int v) { return TXsbjd_Addnew(S(v), N(v), T(v), N(v), S(v), N(v)); },
                 [](double id, int v) { return TXsbjd_Update(S(v), N(v), T(v), N(v), S(v), N(v), id); }, "TXsbjd_Update",
                 {}});
    c.push_back({"TXsbjdMx", [](int v) { return TXsbjdMx_Addnew(H(v), N(v), F(v), N(v)); },
                 [](double id, int v) { return TXsbjdMx_Update(H(v), N(v), F(v), N(v), id); }, "TXsbjdMx_Update", {}});
    // ---- retail ----
    c.push_back({"TLsxsd",
                 [](int v) {
                     return TLsxsd_Addnew(S(v), S(v), N(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), N(v), F(v), F(v),
                                          F(v), F(v), F(v), F(v), F(v), F(v), F(v));
                 },
                 [](double id, int v) {
                     return TLsxsd_Update(S(v), S(v), N(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), N(v), F(v), F(v),
                                          F(v), F(v), F(v), F(v), F(v), F(v), F(v), id);
                 },
                 "TLsxsd_Update", {"LsxsdQtcb", "LsxsdZcb"}});
    c.push_back({"TLsxsdMx",
                 [](int v) {
                     return TLsxsdMx_Addnew(H(v), N(v), F(v), F(v), F(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v));
                 },
                 [](double id, int v) {
                     return TLsxsdMx_Update(H(v), N(v), F(v), F(v), F(v), F(v), F(v), F(v), S(v), S(v), N(v), id, S(v),
                                            S(v));
                 },
                 "TLsxsdMx_Update", {}});
    c.push_back({"TLsthd",
                 [](int v) {
                     return TLsthd_Addnew(S(v), N(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), N(v), F(v), F(v), F(v),
                                          F(v));
                 },
                 [](double id, int v) {
                     return TLsthd_Update(S(v), N(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), N(v), F(v), F(v), F(v),
                                          F(v), id);
                 },
                 "TLsthd_Update", {}});
    c.push_back({"TLsthdMx",
                 [](int v) { return TLsthdMx_Addnew(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v)); },
                 [](double id, int v) {
                     return TLsthdMx_Update(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), id, S(v), S(v));
                 },
                 "TLsthdMx_Update", {}});
    // ---- purchase ----
    c.push_back({"TCgjhd",
                 [](int v) {
                     return TCgjhd_Addnew(S(v), S(v), N(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), S(v), N(v), F(v),
                                          F(v), F(v), F(v));
                 },
                 [](double id, int v) {
                     return TCgjhd_Update(S(v), S(v), N(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), S(v), N(v), F(v),
                                          F(v), F(v), F(v), id);
                 },
                 "TCgjhd_Update", {"CgjhdYf"}});
    c.push_back({"TCgjhdMx",
                 [](int v) { return TCgjhdMx_Addnew(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v)); },
                 [](double id, int v) {
                     return TCgjhdMx_Update(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), id, S(v), S(v));
                 },
                 "TCgjhdMx_Update", {}});
    c.push_back({"TCgdd",
                 [](int v) {
                     return TCgdd_Addnew(S(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), S(v), N(v), F(v), F(v), F(v), F(v));
                 },
                 [](double id, int v) {
                     return TCgdd_Update(S(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), S(v), N(v), F(v), F(v), F(v), F(v),
                                         id);
                 },
                 "TCgdd_Update", {}});
    c.push_back({"TCgddMx",
                 [](int v) { return TCgddMx_Addnew(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v)); },
                 [](double id, int v) {
                     return TCgddMx_Update(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v), id);
                 },
                 "TCgddMx_Update", {}});
    c.push_back({"TCgthd",
                 [](int v) {
                     return TCgthd_Addnew(S(v), N(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), S(v), N(v), F(v), F(v), F(v),
                                          F(v));
                 },
                 [](double id, int v) {
                     return TCgthd_Update(S(v), N(v), N(v), N(v), N(v), T(v), T(v), N(v), S(v), S(v), N(v), F(v), F(v), F(v),
                                          F(v), id);
                 },
                 "TCgthd_Update", {"CgthdYs"}});
    c.push_back({"TCgthdMx",
                 [](int v) { return TCgthdMx_Addnew(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v)); },
                 [](double id, int v) {
                     return TCgthdMx_Update(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), id, S(v), S(v));
                 },
                 "TCgthdMx_Update", {}});
    // ---- settlements ----
    c.push_back({"TCgjhjsd", [](int v) { return TCgjhjsd_Addnew(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v)); },
                 [](double id, int v) { return TCgjhjsd_Update(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v), id); },
                 "TCgjhjsd_Update", {}});
    c.push_back({"TCgjhjsdMx", [](int v) { return TCgjhjsdMx_Addnew(H(v), H(v), F(v), N(v)); },
                 [](double id, int v) { return TCgjhjsdMx_Update(H(v), H(v), F(v), N(v), id); }, "TCgjhjsdMx_Update", {}});
    c.push_back({"TCgthjsd", [](int v) { return TCgthjsd_Addnew(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v)); },
                 [](double id, int v) { return TCgthjsd_Update(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v), id); },
                 "TCgthjsd_Update", {}});
    c.push_back({"TCgthjsdMx", [](int v) { return TCgthjsdMx_Addnew(H(v), H(v), F(v), N(v)); },
                 [](double id, int v) { return TCgthjsdMx_Update(H(v), H(v), F(v), N(v), id); }, "TCgthjsdMx_Update", {}});
    c.push_back({"TPfxsjsd", [](int v) { return TPfxsjsd_Addnew(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v)); },
                 [](double id, int v) { return TPfxsjsd_Update(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v), id); },
                 "TPfxsjsd_Update", {}});
    c.push_back({"TPfxsjsdMx", [](int v) { return TPfxsjsdMx_Addnew(H(v), H(v), F(v), N(v)); },
                 [](double id, int v) { return TPfxsjsdMx_Update(H(v), H(v), F(v), N(v), id); }, "TPfxsjsdMx_Update", {}});
    c.push_back({"TPfthjsd", [](int v) { return TPfthjsd_Addnew(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v)); },
                 [](double id, int v) { return TPfthjsd_Update(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v), id); },
                 "TPfthjsd_Update", {}});
    c.push_back({"TPfthjsdMx", [](int v) { return TPfthjsdMx_Addnew(H(v), H(v), F(v), N(v)); },
                 [](double id, int v) { return TPfthjsdMx_Update(H(v), H(v), F(v), N(v), id); }, "TPfthjsdMx_Update", {}});
    // ---- stock ----
    c.push_back({"TDkd", [](int v) { return TDkd_Addnew(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v)); },
                 [](double id, int v) { return TDkd_Update(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v), id); },
                 "TDkd_Update", {}});
    c.push_back({"TDkdMx", [](int v) { return TDkdMx_Addnew(H(v), N(v), F(v), S(v), S(v), N(v), S(v), S(v)); },
                 [](double id, int v) { return TDkdMx_Update(H(v), N(v), F(v), S(v), S(v), N(v), S(v), S(v), id); },
                 "TDkdMx_Update", {}});
    c.push_back({"TTjd", [](int v) { return TTjd_Addnew(S(v), N(v), T(v), N(v), S(v), N(v), F(v), F(v), F(v)); },
                 [](double id, int v) { return TTjd_Update(S(v), N(v), T(v), N(v), S(v), N(v), F(v), F(v), F(v), id); },
                 "TTjd_Update", {}});
    // Has an insert writer only. The empty function is false in a condition, which makes
    // everyWriter stop after the insert checks for this table.
    c.push_back({"TTjdMx",
                 [](int v) {
                     return TTjdMx_Addnew(H(v), N(v), F(v), F(v), F(v), F(v), F(v), F(v), F(v), F(v), F(v), F(v), F(v),
                                          F(v), F(v), F(v), F(v), F(v), F(v), F(v), F(v), F(v), N(v), T(v));
                 },
                 {}, {}, {}});
    c.push_back({"TQtccd", [](int v) { return TQtccd_Addnew(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v), F(v)); },
                 [](double id, int v) { return TQtccd_Update(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v), F(v), id); },
                 "TQtccd_Update", {}});
    c.push_back({"TQtccdMx",
                 [](int v) { return TQtccdMx_Addnew(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v)); },
                 [](double id, int v) {
                     return TQtccdMx_Update(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v), id);
                 },
                 "TQtccdMx_Update", {}});
    c.push_back({"TQtjcd", [](int v) { return TQtjcd_Addnew(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v), F(v)); },
                 [](double id, int v) { return TQtjcd_Update(S(v), N(v), N(v), T(v), N(v), S(v), N(v), F(v), F(v), id); },
                 "TQtjcd_Update", {}});
    c.push_back({"TQtjcdMx",
                 [](int v) { return TQtjcdMx_Addnew(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v)); },
                 [](double id, int v) {
                     return TQtjcdMx_Update(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v), id);
                 },
                 "TQtjcdMx_Update", {}});
    c.push_back({"TSpzzd",
                 [](int v) {
                     return TSpzzd_Addnew(S(v), N(v), T(v), N(v), S(v), N(v), F(v), F(v), F(v), N(v), F(v), F(v), F(v), S(v),
                                          S(v), S(v), S(v));
                 },
                 [](double id, int v) {
                     return TSpzzd_Update(S(v), N(v), T(v), N(v), S(v), N(v), F(v), F(v), F(v), N(v), F(v), F(v), F(v), S(v),
                                          S(v), S(v), S(v), id);
                 },
                 "TSpzzd_Update", {}});
    c.push_back({"TSpzzdMx",
                 [](int v) { return TSpzzdMx_Addnew(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v)); },
                 [](double id, int v) {
                     return TSpzzdMx_Update(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v), id);
                 },
                 "TSpzzdMx_Update", {}});
    c.push_back({"TSpcld",
                 [](int v) {
                     return TSpcld_Addnew(S(v), N(v), T(v), N(v), S(v), N(v), F(v), F(v), F(v), N(v), F(v), F(v), F(v), S(v),
                                          S(v), S(v), S(v));
                 },
                 [](double id, int v) {
                     return TSpcld_Update(S(v), N(v), T(v), N(v), S(v), N(v), F(v), F(v), F(v), N(v), F(v), F(v), F(v), S(v),
                                          S(v), S(v), S(v), id);
                 },
                 "TSpcld_Update", {}});
    c.push_back({"TSpcldMx",
                 [](int v) { return TSpcldMx_Addnew(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v)); },
                 [](double id, int v) {
                     return TSpcldMx_Update(H(v), N(v), F(v), F(v), F(v), S(v), S(v), N(v), S(v), S(v), id);
                 },
                 "TSpcldMx_Update", {}});
    // ---- stock-takes ----
    c.push_back({"TFqpdd", [](int v) { return TFqpdd_Addnew(S(v), N(v), N(v), T(v), S(v), N(v), F(v), N(v)); },
                 [](double id, int v) { return TFqpdd_Update(S(v), N(v), N(v), T(v), S(v), N(v), F(v), N(v), id); },
                 "TFqpdd_Update", {}});
    c.push_back({"TFqpddMx", [](int v) { return TFqpddMx_Addnew(H(v), N(v), F(v), S(v), S(v), S(v), S(v), N(v)); },
                 [](double id, int v) { return TFqpddMx_Update(H(v), N(v), F(v), S(v), S(v), S(v), S(v), N(v), id); },
                 "TFqpddMx_Update", {}});
    // The insert sets 17 values but the update takes just three of them, so the other 14 columns
    // are listed as kept. If the update writer gains a column, that name has to leave the list.
    c.push_back({"TPdhzd",
                 [](int v) {
                     return TPdhzd_Addnew(S(v), N(v), N(v), T(v), S(v), N(v), N(v), F(v), N(v), F(v), N(v), F(v), F(v), F(v),
                                          F(v), F(v), F(v));
                 },
                 [](double id, int v) { return TPdhzd_Update(S(v), N(v), S(v), id); }, "TPdhzd_Update",
                 {"PdhzdCkId", "PdhzdDate", "PdhzdJls", "PdhzdFqpddJls", "PdhzdFqpddMxSumJls", "PdhzdFqpddMxSumSlh",
                  "PdhzdMissJls", "PdhzdMissSlh", "PdhzdZmslh", "PdhzdPdslh", "PdhzdYkslh", "PdhzdZmjeh", "PdhzdPdjeh",
                  "PdhzdYkjeh"}});
    // This table and the two after it are written once and have no update writer, so just their
    // inserts are checked.
    c.push_back({"TPdhzdFqpddList", [](int v) { return TPdhzdFqpddList_Addnew(H(v), H(v), N(v)); }, {}, {}, {}});
    c.push_back({"TPdhzdMissMx", [](int v) { return TPdhzdMissMx_Addnew(H(v), N(v), F(v), S(v), S(v), S(v), S(v), N(v)); },
                 {}, {}, {}});
    c.push_back({"TPdhzdMx",
                 [](int v) { return TPdhzdMx_Addnew(H(v), N(v), F(v), F(v), F(v), F(v), F(v), F(v), F(v), N(v)); }, {}, {},
                 {}});
    // ---- period opening ----
    c.push_back({"TSzqc", [](int v) { return static_cast<double>(TSzqc_Addnew(T(v), H(v))); }, {}, {}, {}});
    c.push_back({"TSzqcMx", [](int v) { return TSzqcMx_Addnew(H(v), N(v), N(v), F(v), F(v), F(v)); }, {}, {}, {}});
    c.push_back({"TSzqcCw", [](int v) { return TSzqcCw_Addnew(H(v), S(v), S(v), F(v)); }, {}, {}, {}});
    // ---- other income and expense ----
    c.push_back({"TQtszd", [](int v) { return TQtszd_Addnew(S(v), N(v), T(v), N(v), S(v), F(v)); },
                 [](double id, int v) { return TQtszd_Update(S(v), N(v), T(v), N(v), S(v), F(v), id); }, "TQtszd_Update",
                 {}});
    return c;
}

// Selects the row by its primary key. The id goes into the statement through conv::NumText, which
// spells out all the digits, such as 1000000000001; an exponent form with fewer digits would miss
// the row.
RecordsetPtr RowOf(const TableDef& def, double id)
{
    return GetRecordSetFromMainDB(QStringLiteral("select * from ") + def.name + QStringLiteral(" where ") + def.primaryKey +
                                  QStringLiteral("=") + conv::NumText(id));
}

// The row as texts by lower-case column name.
QMap<QString, QString> Snapshot(const TableDef& def, double id)
{
    // The map stays empty when the query fails and when the id does not match exactly one row, so
    // callers must check for an empty result before they trust a loop over it.
    QMap<QString, QString> m;
    RecordsetPtr rs = RowOf(def, id);
    if (!rs || rs->RecordCount() != 1) return m;
    // The columns come from the table definition and are fetched by name, so their order in the
    // database plays no part. The keys are lowered because the definitions differ in case, for
    // example PfxsdMxNczyId against PfxsdNCzyId.
    for (const auto& c : def.columns) m.insert(c.name.toLower(), conv::ToText(rs->Fields(c.name).Value()));
    return m;
}

// Every row of the tables as text, to tell that nothing changed.
QString ContentOf(const QStringList& tables)
{
    // The text has one line per row: the table name, a colon, then each value followed by a bar.
    // An empty table adds nothing. Sorting by the first column makes two readings comparable,
    // since a database may otherwise return the same rows in another order.
    QString out;
    for (const QString& t : tables) {
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from ") + t + QStringLiteral(" order by 1"));
        // A table that cannot be read replaces the whole result, so a comparison with readable
        // content fails instead of passing on what was collected so far.
        if (!rs) return QStringLiteral("unreadable ") + t;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            out += t + u':';
            for (int i = 0; i < rs->FieldCount(); ++i) out += conv::ToText(rs->Fields(i).Value()) + u'|';
            out += u'\n';
        }
    }
    return out;
}

// Gives -1 when the count cannot be read. That is never a real count, so a check for 0 rows cannot
// pass because of a failed query.
int RowCount(const QString& table)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select count(*) from ") + table);
    return rs ? static_cast<int>(rs->Fields(0).Lng()) : -1;
}

} // namespace

// Qt Test calls each private slot as a test of its own, and a slot with a partner ending in _data
// runs once per row of that partner. Each database test makes its own program folder and main
// database, so no test relies on rows left by another.
class TestDocWriters : public QObject {
    Q_OBJECT
private slots:
    void everyWriter_data() { testsupport::AddEngineRows(); }
    void everyWriter()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        const auto cases = Cases();
        std::set<QString> seen;
        // One transaction spans all the cases. The helpers read through it and so see rows that
        // are not committed yet. A failing check returns from the slot, which destroys the
        // transaction without a commit and rolls it back.
        MainTransaction save;  // the writers run inside a save, as always
        for (const WriterCase& wc : cases) {
            const TableDef* def = FindMainTable(wc.table);
            QVERIFY2(def, qPrintable(wc.table));
            seen.insert(def->name);
            // Column names are the stem plus a suffix: for TPfxsd the stem is Pfxsd, and "pfxsd" +
            // "npcnum" is the key looked up in the snapshot.
            const QString stem = def->Stem().toLower();
            const bool shortId = def->Column(def->primaryKey)->type == ColType::ShortId;

            // Set anew for each case because the update half below switches to workstation 2 and
            // operator 7. The workstation number is the leading part of an id, so without the
            // reset the expected ids would be wrong from the second table on.
            plngPcNum = 1;
            pdblCurrentCzyId = 1;
            MsgBoxResponder::Clear();
            const double id = wc.add(1);
            // Workstation 1 and sequence 1 give 1 * 10^12 + 1 for a long id and 1 * 10^8 + 1 for a
            // short one. This holds only while the table has no rows of this workstation yet.
            QCOMPARE(id, shortId ? 100000001.0 : 1000000000001.0);
            // A neighbour row with values unlike those of variants 1 and 2. It shows that the
            // sequence moves on by one, and later that an update stays within its own row.
            const double second = wc.add(3);
            QCOMPARE(second, id + 1);
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));

            const auto before = Snapshot(*def, id);
            QVERIFY2(!before.isEmpty(), qPrintable(wc.table));
            // A null or an empty text fails here, while a number that only has its default passes,
            // because zero is the text "0". This is why the argument helpers never produce an
            // empty string.
            for (auto it = before.begin(); it != before.end(); ++it)
                QVERIFY2(!it.value().isEmpty(), qPrintable(wc.table + QStringLiteral(": nothing in ") + it.key()));
            // On insert the N and E halves of the audit block hold the same workstation and
            // operator. The update below must then move the E half alone.
            QCOMPARE(before.value(stem + "npcnum"), QString("1"));
            QCOMPARE(before.value(stem + "epcnum"), QString("1"));
            QCOMPARE(before.value(stem + "nczyid"), QString("1"));
            QCOMPARE(before.value(stem + "eczyid"), QString("1"));
            QCOMPARE(before.value(stem + "idgene"), QString("1"));

            if (!wc.update) continue;
            // Another operator on another workstation edits the row.
            plngPcNum = 2;
            pdblCurrentCzyId = 7;
            // Variant 2 differs from the inserted variant 1 in each argument, so a column the
            // writer forgets keeps its old text and is found by the loop below.
            QVERIFY2(wc.update(id, 2), qPrintable(wc.updateName));
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
            const auto after = Snapshot(*def, id);
            // The id, the creation stamp and the sequence number belong to the insert and must
            // survive any update. The epcnum and eczyid columns are left out on purpose: they have
            // to change, from 1 to 2 and from 1 to 7.
            const QSet<QString> stamp{stem + "id", stem + "ndate", stem + "nczyid", stem + "npcnum", stem + "idgene"};
            QSet<QString> kept;
            for (const QString& k : wc.keptByUpdate) kept.insert(k.toLower());
            // Walks all columns of the definition, not only those the case passes in. A header's
            // change counter is in neither set, so this loop also demands that the update moves
            // it.
            for (auto it = before.begin(); it != before.end(); ++it) {
                const QString& col = it.key();
                if (col == stem + "edate") continue;  // may fall in the same second
                if (stamp.contains(col) || kept.contains(col))
                    QVERIFY2(after.value(col) == it.value(), qPrintable(wc.updateName + QStringLiteral(" changed ") + col));
                else
                    QVERIFY2(after.value(col) != it.value(), qPrintable(wc.updateName + QStringLiteral(" kept ") + col));
            }
            QCOMPARE(after.value(stem + "epcnum"), QString("2"));
            QCOMPARE(after.value(stem + "eczyid"), QString("7"));
            // The other row is untouched.
            QCOMPARE(Snapshot(*def, second).value(stem + "eczyid"), QString("1"));

            // No row under the id: reported under the writer's name, nothing stored.
            const int rows = RowCount(def->name);
            // The table holds two rows of this test, with ids one apart, so an id 100 higher
            // matches nothing. Variant 4 has not been used before, so its values would stand out
            // if they were stored anywhere.
            QVERIFY(!wc.update(id + 100, 4));
            // The box list was cleared at the start of the case and was still empty after the good
            // update, so this single record belongs to the failed one.
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QVERIFY2(MsgBoxResponder::Last().text.contains(QStringLiteral("模块“mdlTableUpdate”的“") + wc.updateName +
                                                           QStringLiteral("()”函数中")),
                     qPrintable(MsgBoxResponder::Last().text));
            QCOMPARE(RowCount(def->name), rows);
            QCOMPARE(Snapshot(*def, id), after);
        }
        // The commit must succeed although many updates above missed their row. An update that
        // matches no row is not an SQL error, so it does not put a PostgreSQL transaction into the
        // aborted state in which later statements are refused.
        QVERIFY(save.Commit());
        // Every document table with a writer is covered.
        for (const auto& t : DocumentTableDefs()) {
            if (t.name.endsWith(QStringLiteral("Qtcb"))) continue;  // no writer fills the other-cost rows
            QVERIFY2(seen.count(t.name), qPrintable(t.name));
        }
    }

    // An insert never stores a row under a bad sequence or id.
    void badIdRaises_data() { testsupport::AddEngineRows(); }
    void badIdRaises()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        pdblCurrentCzyId = 1;
        MainTransaction save;
        // The lambda reads plngPcNum when it is called, not when it is made, so each round of the
        // loop below inserts under the number just set.
        auto addOne = [] { return TQtszd_Addnew("Q1", 1, T(1), 1, "", -50); };
        // 0 and -3 lie below the workstation numbers an id can carry, and 1000 lies above them.
        // The writer has to refuse each one with the bad-id error and name the table.
        for (long pc : {0L, 1000L, -3L}) {
            plngPcNum = pc;
            try {
                addOne();
                QFAIL("no failure raised");
            } catch (const VbError& e) {
                QCOMPARE(e.Number(), errnum::kBadId);
                QVERIFY(e.Description().contains("TQtszd"));
            }
        }
        // The count runs inside the same transaction, so a row stored before the raise would be
        // visible here even though nothing was committed.
        QCOMPARE(RowCount("TQtszd"), 0);

        // A short id that would overflow (GetNewShortId reports and gives -1).
        plngPcNum = 9;
        // The short id is the workstation times 10^8 plus the sequence. The next sequence would be
        // 1247483649, and 900000000 + 1247483649 = 2147483649, which is past the 32-bit limit of
        // 2147483647.
        testsupport::Exec("insert into TSzqc (SzqcId, SzqcNPcNum, SzqcIdGene) values (5, 9, 1247483648)");
        MsgBoxResponder::Clear();
        QVERIFY_THROWS_EXCEPTION(VbError, TSzqc_Addnew(T(1), 5));
        // The one row is the planted one; the refused insert added nothing.
        QCOMPARE(RowCount("TSzqc"), 1);

        // The sequence cannot be read (GetNewIdGene reports and gives -1).
        plngPcNum = 1;
        // The drop comes last because nothing after it can use the table. The transaction is never
        // committed, so the drop is rolled back with everything else.
        testsupport::Exec("drop table TQtszd");
        MsgBoxResponder::Clear();
        try {
            addOne();
            QFAIL("no failure raised");
        } catch (const VbError& e) {
            QCOMPARE(e.Number(), errnum::kBadId);
        }
        // The writer's raise does not show a box of its own, so the failed query's message is the
        // only one the user would see.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));  // the sequence query's own report
        QVERIFY(MsgBoxResponder::Last().text.contains("GetRecordSetFromMainDB"));
    }

    // A failed insert inside a save rolls the whole save back; a colliding id is refused.
    void failureInsideSave_data() { testsupport::AddEngineRows(); }
    void failureInsideSave()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // The header is committed beforehand, so the transaction below contains nothing but the
        // line insert that is meant to fail.
        const double head = testsupport::Saved([] { return TDkd_Addnew("D1", 1, 2, T(1), 1, "", 1, 5); });
        // A row of another workstation already sits under the id this one makes next.
        testsupport::Exec("insert into TDkdMx (DkdMxId, DkdMxNPcNum, DkdMxIdGene) values (1000000000001, 2, 1)");
        MsgBoxResponder::Clear();
        {
            MainTransaction t;
            // Without an active transaction the writer would raise for that reason instead, and
            // the test would pass without ever reaching the colliding id.
            QVERIFY(t.Active());
            bool raised = false;
            try {
                TDkdMx_Addnew(head, 1, 5, "0*5", "5个", 1, "5个", "");
            } catch (const VbError&) {
                raised = true;
            }
            QVERIFY(raised);
        }
        // The transaction has left its scope without a commit by now. The row that remains is the
        // planted one: it carries workstation number 2, so the sequence of workstation 1 does not
        // count it and still produces the same id.
        QCOMPARE(RowCount("TDkdMx"), 1);
        RecordsetPtr rs = GetRecordSetFromMainDB("select DkdMxDkdId from TDkdMx");
        // The planted row never set this column, whereas the writer would have stored the header's
        // id in it. A null therefore proves that the row is still the old one.
        QVERIFY(rs->Fields("DkdMxDkdId").IsNull());  // the row that was there is not overwritten
    }
    // Over a network the rows of one table cost one round trip however many there are:
    // the statements the bound-value limit splits them into go together.  A refused
    // id in a later statement still raises as the id's refusal, with nothing stored.
    void manyRowsOneRoundTrip()
    {
        const auto pg = testsupport::PgFromEnv();
        if (!pg) QSKIP("round trips to a server need PostgreSQL (TVRN_TEST_PG)");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        // The database is first set up directly and then reached through the proxy, which sits
        // between program and server and counts the round trips. The reconnect is needed because
        // the connection opened before does not pass through it.
        testsupport::PgProxy proxy(pg->port);
        pstrServer = proxy.Server();
        QVERIFY(Connect2MainSqldb(true));
        // Far more rows than one statement's values take (14 values a row).
        const size_t many = 3 * size_t(Connection::kMaxBoundValues) / 14 + 7;
        QVERIFY(RowsPerStatement(DbEngine::PostgreSQL, 14) * 3 < many);
        auto rows = [](size_t n) {
            std::vector<SzqcMxRow> out;
            // Row 0 is {1, 1, 1, 2.5, 2.5} and row 8 is {3, 9, 2, 2.5, 5}. The values are small
            // multiples of one half, so their sums are exact in a double and the totals at the end
            // can be compared for equality.
            for (size_t i = 0; i < n; ++i) out.push_back({long(1 + i % 3), long(1 + i), double(i % 7) + 1, 2.5, (double(i % 7) + 1) * 2.5});
            return out;
        };
        // The round trips of a transaction that adds `n` rows, and their ids.
        auto add = [&](size_t n, bool keep, std::vector<double>* ids) {
            // Counting starts before the transaction is opened and stops after it is ended, so
            // opening and closing it are part of the figure in each call and cancel out in the
            // comparison.
            const long before = proxy.RoundTrips();
            MainTransaction t;
            *ids = TSzqcMxs_Addnew(7, rows(n));
            if (keep) t.Commit();
            else t.Rollback();
            return proxy.RoundTrips() - before;
        };
        std::vector<double> ids;
        // Both runs are rolled back, so the second starts again at the same sequence number. The
        // ids it leaves behind are therefore the ones a later run will make again, and the
        // collision below is built on that.
        const long two = add(2, false, &ids);
        const long lots = add(many, false, &ids);
        QVERIFY2(lots == two, qPrintable(QStringLiteral("2 rows: %1 round trips, %2 rows: %3").arg(two).arg(many).arg(lots)));
        QCOMPARE(ids.size(), many);

        // Another workstation's row sits under an id of the third statement.
        const double taken = ids[2 * RowsPerStatement(DbEngine::PostgreSQL, 14) + 5];
        testsupport::Exec("insert into TSzqcMx (SzqcMxId, SzqcMxSzqcId, SzqcMxNPcNum, SzqcMxIdGene) values (?, 8, 2, 1)",
                          {qlonglong(taken)});
        try {
            // The planted row belongs to workstation 2 and leaves workstation 1's sequence alone,
            // so this run makes the same ids as before and meets the taken one.
            add(many, true, &ids);
            QFAIL("no failure raised");
        } catch (const VbError& e) {
            QCOMPARE(e.Number(), errnum::kRefusal);
            QVERIFY2(e.Description().contains(QStringLiteral("“TSzqcMx”")), qPrintable(e.Description()));
        }
        // Just the planted row is left: the rows of the first two statements, which had no
        // collision, are gone as well.
        QCOMPARE(RowCount("TSzqcMx"), 1);

        testsupport::Exec("delete from TSzqcMx");
        // With the obstacle removed the same rows go in. A commit costs as many round trips as the
        // rollbacks measured above.
        QVERIFY(add(many, true, &ids) == two);
        QCOMPARE(RowCount("TSzqcMx"), int(many));
        RecordsetPtr rs = GetRecordSetFromMainDB(
            "select count(*), min(SzqcMxId), max(SzqcMxId), sum(SzqcMxSl) from TSzqcMx where SzqcMxSzqcId=7");
        QCOMPARE(conv::ToLong(rs->Fields(0).Value()), qint64(many));
        // The returned ids follow the order of the rows and rise, so the first is the smallest
        // stored and the last is the largest.
        QCOMPARE(conv::ToDouble(rs->Fields(1).Value()), ids.front());
        QCOMPARE(conv::ToDouble(rs->Fields(2).Value()), ids.back());
        double sl = 0;
        for (const SzqcMxRow& r : rows(many)) sl += r.sl;
        QCOMPARE(conv::ToDouble(rs->Fields(3).Value()), sl);
    }

    // Outside a transaction no write happens: the insert writers, the update writers,
    // the stock and money postings and the execute routine raise, naming themselves,
    // and the database is as it was.
    void writesOutsideTransactionRaise_data()
    {
        // The test body does not fetch this column itself; it gets the engine from
        // testsupport::CurrentEngine(). Rows made by hand need it just as AddEngineRows() provides
        // it.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("routine");
        for (DbEngine e : testsupport::Engines())
            for (const char* r : {"TDkd_Addnew", "TDkd_Update", "TDkdMx_Addnew", "AddSpkcSl", "UpdateSpKcJe",
                                  "AddPfxsdYs", "ExecSql4MainDB"})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + "/" + r)) << int(e) << QString::fromLatin1(r);
    }
    void writesOutsideTransactionRaise()
    {
        QFETCH(QString, routine);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // The starting rows are written by the same kind of routines that are refused below, so
        // they have to go through a save of their own, which is committed before the test begins.
        const double head = testsupport::Saved([] {
            testsupport::Exec("insert into TSp (SpId, SpCbj, SpKc, SpJe) values (5, 2, 0, 0)");
            AddSpkcSl(5, 1, 10);
            return TDkd_Addnew("D1", 1, 2, T(1), 1, "", 1, 5);
        });
        const QString before = ContentOf({"TDkd", "TDkdMx", "TSpkc", "TSp", "TPfxsd"});
        // Maps each routine name of the data rows to a call that would otherwise do its work, so
        // that a raise can only come from the absent transaction. The header id is captured by
        // value.
        const std::map<QString, std::function<void()>> writes{
            {"TDkd_Addnew", [] { TDkd_Addnew("D2", 1, 2, T(2), 1, "", 1, 5); }},
            {"TDkd_Update", [head] { (void)TDkd_Update("D9", 1, 2, T(2), 1, "改", 1, 6, head); }},
            {"TDkdMx_Addnew", [head] { TDkdMx_Addnew(head, 5, 3, "", "", 1, "", ""); }},
            {"AddSpkcSl", [] { AddSpkcSl(5, 1, 2); }},
            {"UpdateSpKcJe", [] { UpdateSpKcJe(5); }},
            {"AddPfxsdYs", [head] { AddPfxsdYs(head, 1); }},
            {"ExecSql4MainDB", [] { (void)ExecSql4MainDB("delete from TDkd"); }},
        };
        MsgBoxResponder::Clear();
        try {
            // at() throws std::out_of_range for a name without an entry, which is not a VbError,
            // so a data row that has no call here cannot pass unnoticed.
            writes.at(routine)();
            QFAIL("nothing raised");
        } catch (const VbError& e) {
            QCOMPARE(e.Number(), errnum::kNoTransaction);
            // Three of the routines hand the work to an inner one, and it is the inner name that
            // appears in the error. For the others the error carries the name the caller used.
            // Note that TDkd_Update raises here as well, although it reports and returns false
            // when its row is missing.
            QVERIFY2(e.Description().contains(routine == "UpdateSpKcJe" ? QString("RecomputeSpKcJe")
                                              : routine == "AddSpkcSl" ? QString("PostSpkcSl")
                                              : routine == "AddPfxsdYs" ? QString("MoveSettledAmount")
                                                                        : routine),
                     qPrintable(e.Description()));
        }
        QCOMPARE(ContentOf({"TDkd", "TDkdMx", "TSpkc", "TSp", "TPfxsd"}), before);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));  // raised, not reported
    }

    // A quantity or amount that is no number (NaN, +inf, -inf) or that overflows
    // (1e308 + 1e308) is refused by every writer and posting with the one message, and
    // nothing is changed: the database is unchanged inside the save already, except
    // for the goods totals, whose overflow shows only in the sum the statement makes:
    // there the raise rolls the save back.
    void nonFiniteRefused_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("target");
        QTest::addColumn<double>("value");
        // False only for the goods totals. It decides whether the tables are also compared while
        // the transaction is still open.
        QTest::addColumn<bool>("unchangedInside");
        const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
        const std::vector<std::pair<const char*, double>> values{{"NaN", nan}, {"+inf", inf}, {"-inf", -inf}};
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e);
            // Six targets with three values each, 18 rows per engine. A target must have an entry
            // of the same name in the map of nonFiniteRefused().
            for (const char* t : {"post new row", "post existing row", "post lines", "insert money column",
                                  "update money column", "move settled"})
                for (const auto& [vn, v] : values)
                    QTest::newRow(qPrintable(en + "/" + t + "/" + vn)) << int(e) << QString::fromLatin1(t) << v << true;
            // Overflows of finite numbers.
            QTest::newRow(qPrintable(en + "/post existing row/overflow")) << int(e) << "post existing row" << 1e308 << true;
            // Two lines for the same goods and place carry 1e308 each. Both are finite, but
            // together they make 2e308, above the largest double of about 1.8e308, so checking the
            // lines one by one would not be enough.
            QTest::newRow(qPrintable(en + "/post lines/merged overflow")) << int(e) << "post lines merged" << 1e308 << true;
            QTest::newRow(qPrintable(en + "/totals/overflow")) << int(e) << "totals" << 1e308 << false;
            QTest::newRow(qPrintable(en + "/move settled/overflow")) << int(e) << "move settled" << 1e308 << true;
        }
    }
    void nonFiniteRefused()
    {
        QFETCH(QString, target);
        QFETCH(double, value);
        QFETCH(bool, unchangedInside);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // The only finite value among the data rows is 1e308, so this tells the overflow rows from
        // the NaN and infinity rows without another column.
        const bool huge = std::isfinite(value);  // an overflow case: the stored amounts are huge
        const double head = testsupport::Saved([huge] {
            testsupport::Exec("insert into TSp (SpId, SpCbj, SpKc, SpJe) values (5, 2, 0, 0)");
            testsupport::Exec("insert into TSp (SpId, SpCbj, SpKc, SpJe) values (6, 2, 0, 0)");
            AddSpkcSl(5, 1, 10);
            // The stock row (5, 1) is raised to 1e308 directly and a second row (5, 2) gets the
            // same amount. Each is a valid number alone; adding to the first overflows, and so
            // does summing the two for the goods total.
            if (huge) {
                testsupport::Exec("update TSpkc set SpkcSl=1e308");
                AddSpkcSl(5, 2, 1e308);
            }
            const double id = TPfxsd_Addnew("P1", "", 1, 1, 1, 1, T(1), T(1), 1, "", "", 1, 1, 100, 0, 100, 80, 20, 20);
            // In the overflow rows the settled amount already stands at 1e308, so moving another
            // 1e308 onto it passes the limit. Otherwise it is an ordinary 30.
            AddPfxsdYs(id, huge ? 1e308 : 30);
            return id;
        });
        const QStringList tables{"TSpkc", "TSp", "TPfxsd"};
        const QString before = ContentOf(tables);
        // The calls by target name. "post lines" puts two good lines before the bad one, so it
        // also shows that no line is posted before the whole list has been checked. In "post lines
        // merged" another goods' line stands between the two that are added together.
        const std::map<QString, std::function<void()>> writes{
            {"post new row", [value] { AddSpkcSl(6, 1, value); }},
            {"post existing row", [value] { AddSpkcSl(5, 1, value); }},
            {"post lines", [value] { AddStockLines({{5, 1, 1}, {6, 1, 1}, {6, 2, value}}); }},
            {"post lines merged", [value] { AddStockLines({{6, 1, value}, {5, 1, 1}, {6, 1, value}}); }},
            {"totals", [] { UpdateSpKcJe(5); }},
            {"insert money column",
             [value] { TPfxsd_Addnew("P2", "", 1, 1, 1, 1, T(1), T(1), 1, "", "", 1, 1, 100, 0, value, 80, 20, 20); }},
            {"update money column",
             [value, head] {
                 // The update writer returns false on failure, and RequireStep turns that into a
                 // raise, so this target can be caught like the others.
                 RequireStep(TPfxsd_Update("P1", "", 1, 1, 1, 1, T(1), T(1), 1, "", "", 1, 1, 100, 0, value, 80, 20, 20, head),
                             "TPfxsd_Update");
             }},
            {"move settled", [value, head] { AddPfxsdYs(head, value); }},
        };
        MsgBoxResponder::Clear();
        {
            MainTransaction save;
            try {
                writes.at(target)();
                QFAIL("nothing raised");
            } catch (const VbError& e) {
                if (target == "update money column") {
                    // The update writer reports its failure (once) and the save raises.
                    QCOMPARE(e.Number(), errnum::kAlreadyReported);
                    QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
                    QVERIFY2(MsgBoxResponder::Last().text.contains(QStringLiteral("数量或金额不是有效的数字。")),
                             qPrintable(MsgBoxResponder::Last().text));
                } else if (target == "totals" && testsupport::CurrentEngine() == DbEngine::PostgreSQL) {
                    // PostgreSQL's own sum refuses to overflow ("value out of range").
                    QVERIFY2(e.Number() == errnum::kDatabase || e.Number() == errnum::kOverflow, qPrintable(e.Description()));
                } else {
                    // The remaining targets raise the overflow error themselves. The totals on
                    // SQLite end here too, since its sum gives infinity instead of failing.
                    QCOMPARE(e.Number(), errnum::kOverflow);
                    QCOMPARE(e.Description(), QStringLiteral("数量或金额不是有效的数字。"));
                }
            }
            // Read while the transaction is open, to show that the refusal came before any change.
            // This cannot be asked of the totals on PostgreSQL, where the failed sum aborts the
            // transaction and further queries are refused until it is rolled back.
            if (unchangedInside) QCOMPARE(ContentOf(tables), before);
        }  // the failed save rolls back
        QCOMPARE(ContentOf(tables), before);
        QVERIFY(!before.contains("#"));  // the fixture itself holds numbers only
    }

    // A save learns of a failed update as of every other failed step: by a raise.
    void failedUpdateRaisesInSave_data() { testsupport::AddEngineRows(); }
    void failedUpdateRaisesInSave()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MsgBoxResponder::Clear();
        try {
            // The first insert succeeds and only the second step fails, so the empty table at the
            // end shows that good steps are undone too. The raise passes through Saved() to the
            // handler below.
            testsupport::Saved([] {
                TDkd_Addnew("D1", 1, 2, T(1), 1, "", 1, 5);
                RequireStep(TDkd_Update("D9", 1, 2, T(2), 1, "", 1, 6, 12345), "TDkd_Update");  // no such row
            });
            QFAIL("nothing raised");
        } catch (const VbError& e) {
            QCOMPARE(e.Number(), errnum::kAlreadyReported);
            QVERIFY(e.Description().contains("TDkd_Update"));
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));  // told once, by the writer
        QCOMPARE(RowCount("TDkd"), 0);                           // the whole save rolled back
    }

    // A settlement's shape copied from its neighbour with one column left from it builds
    // writers of a column no table has ("CgthjsdMxCgjhdId"), which a save would meet as
    // an unknown column: the build tells the shape at its line with the column it should
    // name, first, and the writers' columns after it.
    void copiedShapeIsTold_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("told");
        // The ending shared by the expected messages, kept in one place because the comparison is
        // on the full text.
        const QString list = QStringLiteral(" (the shapes of SettlementWriterDefs(), src/records/doc_writers_settlements.cpp).");
        QTest::newRow("settled of the neighbour")
            << "Cgthjsd" << "settled" << "CgjhdId"
            << "its settled \"CgjhdId\" is not the document of the kind it settles, \"Cgthd\"; name \"CgthdId\"" + list;
        QTest::newRow("partner of the neighbour")
            << "Pfxsjsd" << "partner" << "GysId" << "its partner \"GysId\" is not the column of the kind's partner; name \"KhId\"" + list;
        QTest::newRow("stem of the neighbour kept with its own columns")
            << "Pfthjsd" << "settled" << "PfxsdId"
            << "its settled \"PfxsdId\" is not the document of the kind it settles, \"Pfthd\"; name \"PfthdId\"" + list;
    }
    void copiedShapeIsTold()
    {
        QFETCH(QString, stem);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, told);
        // The program's own shapes must be free of faults first; otherwise a message found later
        // could come from something other than the column changed here.
        QCOMPARE(SettlementWriterShapeFaults(SettlementWriterShapes()), QStringList());
        // Works on a copy, so the shapes the program itself uses stay as they are. The pointer
        // taken below stays valid because the vector is not resized afterwards.
        std::vector<SettlementWriterShape> shapes(SettlementWriterShapes().begin(), SettlementWriterShapes().end());
        SettlementWriterShape* k = nullptr;
        for (SettlementWriterShape& r : shapes)
            if (QLatin1String(r.stem) == stem) k = &r;
        QVERIFY2(k, qPrintable(stem));
        // A made-up place in a source tree. The expected message starts at "src/", so the folders
        // in front of it have to be cut off, and the line number must appear as given.
        k->where = {"/tree/src/records/doc_writers_settlements.cpp", 4242};
        // The shape stores a bare character pointer, so these bytes need a name and must live
        // until the faults have been collected. Pointing into a temporary would leave the shape
        // dangling.
        const QByteArray kept = value.toLatin1();
        if (field == QLatin1String("settled")) k->settled = kept.constData();
        else if (field == QLatin1String("partner")) k->partner = kept.constData();
        else QFAIL(qPrintable(field));
        // One wrong column gives several messages, since the writers built from the shape inherit
        // it. Only the first is compared, because that one names the cause.
        const QStringList faults = SettlementWriterShapeFaults(shapes);
        QVERIFY2(!faults.isEmpty(), "the slip is not told");
        QCOMPARE(faults.front(), QStringLiteral("the settlement writers' shape \"") + stem +
                                     QStringLiteral("\" at src/records/doc_writers_settlements.cpp:4242: ") + told);
    }

    // A writer of a column its table lacks is told by the build, naming the writer and
    // its list, and never met by a save; the program's writers are told nothing.
    void writerOfAMissingColumnIsTold()
    {
        // The second argument is merely the list's name used inside messages, so any text will do
        // where no message is expected.
        QCOMPARE(WriterDefFaults(SettlementWriterDefs(), "S"), QStringList());
        QCOMPARE(WriterDefFaults(StockDocWriterDefs(), "S"), QStringList());
        // A copy again, changed in one writer only. If no writer had this routine name, nothing
        // would be changed and the comparison below would fail on an empty list.
        std::vector<WriterDef> defs = SettlementWriterDefs();
        for (WriterDef& w : defs)
            if (w.routine == QLatin1String("TCgthjsdMx_Addnew")) w.columns[1] = QStringLiteral("CgthjsdMxCgjhdId");
        // The whole list is compared, so the single message also proves that the other writers on
        // the list are not blamed.
        QCOMPARE(WriterDefFaults(defs, QStringLiteral("SettlementWriterDefs(), src/records/doc_writers_settlements.cpp")),
                 QStringList{QStringLiteral("the writer TCgthjsdMx_Addnew (SettlementWriterDefs(), src/records/doc_writers_settlements.cpp): "
                                            "it sets CgthjsdMxCgjhdId, which TCgthjsdMx does not have, so every save through it "
                                            "fails; name the table's own column.")});
    }
};

// The include of the .moc file must stay in this source file, because the class with Q_OBJECT is
// declared here and not in a header.
TVRN_TEST_MAIN(TestDocWriters)
#include "tst_doc_writers.moc"
