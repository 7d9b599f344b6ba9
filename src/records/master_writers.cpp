/*
 * Writes the master tables (goods, partners, dictionaries, staff) from one list of writer
 * definitions. Each public routine puts its arguments into the column order of its definition and
 * hands them to insertMaster or updateMaster, which store the row through InsertRecord or
 * UpdateRecord and then check that the rows it names still exist. AgreedPrices_Addnew is the
 * exception: it inserts many rows at once and leaves that check to its callers. Values are matched
 * to columns by position, so a column list in build and the value list of its routine must change
 * together.
 */
#include "master_writers.h"
#include "data/deletecheckrules.h"
#include "data/dialect.h"
#include "records/deleterulefaults.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "records/password.h"
#include "data/dal.h"
#include <algorithm>

namespace {

// Column suffixes shared by customers and suppliers. The order is binding: TKh_Addnew, TKh_Update,
// TGys_Addnew and TGys_Update pass their sixteen texts in this sequence, and as they are all
// strings a swap would compile and store values in the wrong columns.
const QStringList kPartnerTexts = {"Qc", "Tel", "Fax", "Mobile", "Adr", "Yb", "Lxr", "Email",
                                   "Web", "QQ", "Msn", "Alibaba", "Bank", "BankNum", "Sh", "Bz"};
// The same rule holds for contacts: TKhlxr_Addnew and TGyslxr_Addnew pass these ten texts in this
// order, after the id of the partner.
const QStringList kContactTexts = {"Name", "Zw", "Tel", "Fax", "Mobile", "Email", "QQ", "Msn", "Alibaba", "Bz"};
// Tables with just number, name and remark to set. Build derives both routine names and the column
// names from the table name, so a new entry must keep the leading T and the Num, Name, Bz endings.
const QStringList kDictionaries = {"TCk", "TJsfs", "TYhfs", "TZffs", "TSzxm", "TTjyy", "TQtccyy", "TQtjcyy"};

// Puts the stem before each suffix and keeps the order: "Kh" with "Qc" and "Tel" gives KhQc,
// KhTel.
QStringList prefixed(const QString& stem, const QStringList& names)
{
    QStringList out;
    for (const auto& n : names) out << stem + n;
    return out;
}

// The word of each master table's thing (MasterThingWord).
const char* const kThingWords[][2] = {
    {"TSp", "商品"},          {"TKh", "客户"},          {"TGys", "供应商"},       {"TCk", "仓库"},
    {"TJsfs", "结算方式"},    {"TYhfs", "运货方式"},    {"TZffs", "支付方式"},    {"TSzxm", "收支项目"},
    {"TTjyy", "调价原因"},    {"TQtccyy", "出仓原因"},  {"TQtjcyy", "进仓原因"},  {"TYwy", "业务员"},
    {"TCzy", "操作员"},       {"TJs", "角色"},          {"TSplb", "类别"},        {"TKhlb", "类别"},
    {"TGyslb", "类别"},       {"TSpPackage", "包装"},   {"TDdzt", "订单状态"},    {"TFqpddzt", "分区盘点单状态"}};

// Makes the definition list that def and FindMasterWriter search. A routine missing here has no
// definition to write with, even if its function exists.
std::vector<WriterDef> build()
{
    std::vector<WriterDef> v;
    auto add = [&](const QString& routine, const QString& table, const QStringList& cols, bool smallCzy = false,
                   bool limitOne = false) {
        // Whether a definition is an update is read from the end of the routine name, so the
        // "_Update" suffix carries meaning and must be kept. The thing word is filled in for
        // updates and left empty for inserts.
        const bool update = routine.endsWith(QStringLiteral("_Update"));
        v.push_back({routine, table, update, cols, smallCzy, limitOne, update ? MasterThingWord(table) : QString()});
    };

    // goods
    add("TSplb_Addnew", "TSplb", {"SplbParentId", "SplbCode", "SplbName"}, true);
    // Twenty-two columns, in the order TSp_Addnew lists its values. SpKcMax, SpKcMin and SpTjDate
    // have no parameter there; the routine fills them itself.
    add("TSp_Addnew", "TSp",
        {"SpCode", "SpTm", "SpNum", "SpName", "SpGgxh", "SpCd", "SpJldw", "SpSplbId", "SpMainGysId", "SpPfj", "SpPfj2",
         "SpPfj3", "SpPfj4", "SpPfj5", "SpJhj", "SpLsj", "SpCbj", "SpKcMax", "SpKcMin", "SpBz", "SpTjDate", "SpVisible"});
    // Code, category, prices and stock limits are absent, so TSp_Update passes no value for them.
    // The false before the last argument is smallCzy, spelt out to reach limitOne, which is set
    // for this definition alone.
    add("TSp_Update", "TSp", {"SpTm", "SpNum", "SpName", "SpGgxh", "SpJldw", "SpCd", "SpBz", "SpMainGysId", "SpVisible"},
        false, true);
    add("TSpKcLimit_Addnew", "TSpKcLimit", {"SpKcLimitSpId", "SpKcLimitCkId", "SpKcLimitKcMax", "SpKcLimitKcMin"});
    add("TSpPackage_Addnew", "TSpPackage",
        {"SpPackageSpId", "SpPackageName", "SpPackageRate", "SpPackageVisible", "SpPackageNote"});
    add("TSpComponent_Addnew", "TSpComponent", {"SpComponentZjspId", "SpComponentLjspId", "SpComponentSl"});
    add("TSplbKey_Addnew", "TSplbKey", {"SplbKeySplbId", "SplbKeyName"}, true);
    add("TSpPic_Addnew", "TSpPic", {"SpPicSpId", "SpPicNum", "SpPicName", "SpPicIndex", "SpPicBz"}, true);

    // customers and suppliers
    add("TKhlb_Addnew", "TKhlb", {"KhlbParentId", "KhlbCode", "KhlbName", "KhlbDefPrice", "KhlbKhPriceSameStep"}, true);
    // Five leading columns, the sixteen shared texts and two flags make twenty-three values. The
    // supplier's list is one shorter, having no counterpart to KhXyd.
    add("TKh_Addnew", "TKh",
        QStringList{"KhKhlbId", "KhCode", "KhNum", "KhName", "KhXyd"} + prefixed("Kh", kPartnerTexts) +
            QStringList{"KhDefUseKhSpDj", "KhAutoUpdateKhSpDj"});
    add("TKh_Update", "TKh",
        QStringList{"KhNum", "KhName", "KhXyd"} + prefixed("Kh", kPartnerTexts) +
            QStringList{"KhDefUseKhSpDj", "KhAutoUpdateKhSpDj"});
    add("TKhlxr_Addnew", "TKhlxr", QStringList{"KhlxrKhId"} + prefixed("Khlxr", kContactTexts));
    add("TGyslb_Addnew", "TGyslb", {"GyslbParentId", "GyslbCode", "GyslbName"}, true);
    add("TGys_Addnew", "TGys",
        QStringList{"GysGyslbId", "GysCode", "GysNum", "GysName"} + prefixed("Gys", kPartnerTexts) +
            QStringList{"GysDefUseGysSpDj", "GysAutoUpdateGysSpDj"});
    add("TGys_Update", "TGys",
        QStringList{"GysNum", "GysName"} + prefixed("Gys", kPartnerTexts) +
            QStringList{"GysDefUseGysSpDj", "GysAutoUpdateGysSpDj"});
    add("TGyslxr_Addnew", "TGyslxr", QStringList{"GyslxrGysId"} + prefixed("Gyslxr", kContactTexts));

    // agreed prices and commission rates
    add("TKhSp_Addnew", "TKhSp", {"KhSpKhId", "KhSpSpId", "KhSpDfhh", "KhSpDj", "KhSpDate", "KhSpBz"});
    add("TGysSp_Addnew", "TGysSp", {"GysSpGysId", "GysSpSpId", "GysSpDfhh", "GysSpDj", "GysSpDate", "GysSpBz"});
    add("TYwySpBonusRate_Addnew", "TYwySpBonusRate",
        {"YwySpBonusRateYwyId", "YwySpBonusRateSpId", "YwySpBonusRateBonusRate"});

    // warehouses and small dictionaries
    for (const QString& t : kDictionaries) {
        // Dropping the first letter gives the column stem: TCk becomes Ck, hence CkNum, CkName and
        // CkBz. Insert and update share the list, so dictAdd and dictUpdate can pass their values
        // in the same order.
        const QStringList cols = prefixed(t.mid(1), {"Num", "Name", "Bz"});
        add(t + "_Addnew", t, cols);
        add(t + "_Update", t, cols);
    }

    // salesmen, operators, roles
    const QStringList ywy = {"YwyNum", "YwyName", "YwyTel", "YwyAdr", "YwyBz", "YwyBonusRate"};
    add("TYwy_Addnew", "TYwy", ywy);
    add("TYwy_Update", "TYwy", ywy);
    // CzyMm is the fourth column here. TCzy_Update must put a placeholder in that position even
    // when the password stays as it is, or CzyBz would slip into the password's place.
    const QStringList czy = {"CzyNum", "CzyName", "CzyYhm", "CzyMm", "CzyBz"};
    add("TCzy_Addnew", "TCzy", czy);
    add("TCzy_Update", "TCzy", czy);
    add("TJs_Addnew", "TJs", {"JsNum", "JsName", "JsBz"});
    add("TJs_Update", "TJs", {"JsNum", "JsName", "JsBz"});
    return v;
}

// The name must match one given to add in build, including those made up for the dictionaries
// there; a typing slip is not caught when compiling.
const WriterDef& def(const char* routine)
{
    return WriterIn(MasterWriterDefs(), QLatin1String(routine));
}

// Ids arrive as double from InsertRecord. The routines that return long narrow them here; those
// that return double, such as TSpKcLimit_Addnew and TKhSp_Addnew, hand the id on unchanged, since
// a long has just 32 bits on Windows.
long shortId(double id) { return static_cast<long>(id); }

const QStringList kCategoryTables = {"TSplb", "TKhlb", "TGyslb"};
// The category tables and the tables filed under them. Together with kCategoryTables this decides
// which references addNamedRows leaves out.
const QStringList kTreeTables = {"TSplb", "TKhlb", "TGyslb", "TSp", "TKh", "TGys"};

// What a refusal calls the row a column names: the goods window's words for its
// main supplier, else the row's own word.
QString namedLabel(const GuardedColumn& g)
{
    // The label is also part of the grouping key in HoldNamedRows, so a main supplier is counted
    // and reported apart from a supplier named by another column.
    if (g.column.compare(QStringLiteral("SpMainGysId"), Qt::CaseInsensitive) == 0) return QStringLiteral("主供应商");
    return MasterThingWord(g.table);
}

// The rows a row's values of `table` name, one per column value (a package text one per
// package), by the table's own id columns (NamedRowColumns): the operator stamp aside,
// which the session's operator answers for, and a tree's own filing under a category
// (a category's parent, a goods item's, customer's or supplier's category), read under
// the tree's code lock, which the category's delete holds too (codedtree::AddRecordAt).
void addNamedRows(const QString& table, const WriterCols& cols, std::vector<NamedMaster>& named)
{
    const bool tree = kTreeTables.contains(table, Qt::CaseInsensitive);
    for (const GuardedColumn& g : NamedRowColumns(table)) {
        // For a TSp row the category in SpSplbId is passed over while the supplier in SpMainGysId
        // is kept. Both conditions must hold: a table outside the tree list, such as TSplbKey,
        // keeps its reference to a category.
        if (g.audit || (tree && kCategoryTables.contains(g.table, Qt::CaseInsensitive))) continue;
        // Names are compared without regard to case, and the first column that matches is used. A
        // computed column has no value yet at this point and is skipped; a guarded column the
        // writer does not set adds nothing, so an update checks just the references it passes.
        for (const WriterCol& c : cols)
            if (!c.compute && c.name.compare(g.column, Qt::CaseInsensitive) == 0) {
                // One value can hold several ids, so each gets its own entry with the same table
                // and label.
                for (const long id : GuardedIds(g, conv::ToText(c.value))) named.push_back({g.table, g.idColumn, id, namedLabel(g)});
                break;
            }
    }
}

// The rows a writer's values name, still there (HoldNamedRows).
void holdNamedMasters(const WriterDef& w, const QVariantList& values)
{
    // Pairs the values with the definition's columns again and sends them as a list of one row, so
    // single writes and batches share one check.
    HoldNamedRows(w.table, {WriterColsOf(w, values)});
}

// The read follows the write: held or found gone before the transaction ends either way,
// and a write refused for its own reasons is told those.
double insertMaster(const WriterDef& w, const QVariantList& values)
{
    const double id = InsertRecord(w, values);
    // A refusal leaves by exception, so the caller gets no id. Nothing here removes the row just
    // inserted; that is left to the transaction around the call.
    holdNamedMasters(w, values);
    return id;
}
bool updateMaster(const WriterDef& w, double id, const QVariantList& values, const WriterCols& extra = {})
{
    // Callers have two kinds of failure to handle: false when the update itself was not stored,
    // and an exception when a named row is gone. After false the check is skipped. The extra
    // columns are not passed to it either, so a column that refers to another row belongs in
    // values, not in extra.
    const bool stored = UpdateRecord(w, id, values, extra);
    if (stored) holdNamedMasters(w, values);
    return stored;
}

QVariant boolValue(bool b) { return GetBolAsInt(b); }

// The three-column dictionaries share one shape.
long dictAdd(const char* routine, const QString& num, const QString& name, const QString& bz)
{
    // The values follow the Num, Name, Bz order of the definitions. TJs_Addnew uses this helper
    // too, because its three columns have the same order although it is not in kDictionaries.
    return shortId(insertMaster(def(routine), {num, name, bz}));
}
bool dictUpdate(const char* routine, const QString& num, const QString& name, const QString& bz, long id)
{
    return updateMaster(def(routine), id, {num, name, bz});
}

// What reaches CzyMm: the protected form, never a clear password.
QString protectedPassword(const QString& value) { return IsCzyPasswordHash(value) ? value : HashCzyPassword(value); }

} // namespace

const std::vector<WriterDef>& MasterWriterDefs()
{
    // Built on the first call and kept for the life of the process. That call must come after the
    // string lists above are initialised, so it must not be made from a static initialiser in
    // another source file.
    static const std::vector<WriterDef> defs = build();
    return defs;
}

const WriterDef* FindMasterWriter(const QString& routine)
{
    return FindWriterIn(MasterWriterDefs(), routine);
}

namespace {
std::function<void(const QString&)>& heldRowsHook()
{
    // A local static returned by reference, so that the setter replaces the very object
    // NoteHeldRows reads. It starts empty, and an empty function tests as false.
    static std::function<void(const QString&)> hook;
    return hook;
}
} // namespace

// Passing an empty function removes the hook again.
void SetHeldRowsHookForTests(std::function<void(const QString& table)> hook) { heldRowsHook() = std::move(hook); }
void NoteHeldRows(const QString& table)
{
    if (heldRowsHook()) heldRowsHook()(table);
}

// Lists the references without reading the database. Ids of zero or below and repeated ids are
// still in the result; HoldNamedRows drops them for itself.
std::vector<NamedMaster> NamedRowsOf(const QString& table, const WriterCols& cols)
{
    std::vector<NamedMaster> named;
    addNamedRows(table, cols, named);
    return named;
}

// Collects the references of all rows, groups them by table and label, counts the surviving rows
// in one select and refuses if a count falls short. Callers may pass one row or many; the table
// given is the one being written, not the one referred to.
void HoldNamedRows(const QString& table, const std::vector<WriterCols>& rows)
{
    std::vector<NamedMaster> named;
    for (const WriterCols& r : rows) addNamedRows(table, r, named);
    // One read of each table named, whatever the number of rows (a summary's thousands
    // of missed goods): each table's distinct ids counted as they are held.
    struct Named {
        // The first reference that opened the group. Its table, id column and label stand for the
        // whole group; its own id is not used after grouping, as it is also in ids.
        NamedMaster what;
        std::vector<long> ids;
    };
    std::vector<Named> tables;
    for (const NamedMaster& m : named) {
        // An id of zero or below counts as naming no row, so goods saved with a main supplier of 0
        // are not refused for it.
        if (m.id <= 0) continue;
        auto t = std::find_if(tables.begin(), tables.end(), [&](const Named& n) {
            // Both parts are needed: the same table under two labels makes two groups, so that a
            // refusal can say which reference is gone.
            return n.what.label == m.label && n.what.table.compare(m.table, Qt::CaseInsensitive) == 0;
        });
        if (t == tables.end()) t = tables.insert(tables.end(), {m, {}});
        // Ids must be distinct because they are compared with a count of rows. For 5, 5 and 7 the
        // list holds two ids, matching the two rows found; with the repeat kept, three would be
        // expected and a valid save refused.
        if (std::find(t->ids.begin(), t->ids.end(), m.id) == t->ids.end()) t->ids.push_back(m.id);
    }
    // With nothing named there is no query, and NoteHeldRows is not called either.
    if (tables.empty()) return;
    QStringList reads;
    QVariantList params;
    for (const Named& t : tables) {
        // Reads and parameters are filled in the same pass. The ids must follow the order of the
        // reads, group by group, since they are bound by position, and the size passed here must
        // equal the number of ids appended.
        reads << HeldRowRead(t.what.table, t.what.idColumn, int(t.ids.size()));
        for (const long id : t.ids) params << qlonglong(id);
    }
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select ") + reads.join(QStringLiteral(", ")), params);
    // No recordset or no row means the counts are unknown, so the write is stopped rather than let
    // through. The error number differs from a refusal and marks the failure as already reported.
    if (!rs || rs->RecordCount() == 0) throw VbError(errnum::kAlreadyReported, QStringLiteral("HoldNamedRows"));
    rs->MoveFirst();
    QStringList faults;
    // Field i belongs to group i because the reads were joined in that order. Three ids with a
    // count of 2 give a fault. Groups may share a word, as the category tables do, so a message
    // already in the list is not added twice.
    for (size_t i = 0; i < tables.size(); ++i)
        if (conv::ToLong(rs->Fields(int(i)).Value()) < qint64(tables[i].ids.size()) && !faults.contains(MasterGoneFault(tables[i].what.label)))
            faults << MasterGoneFault(tables[i].what.label);
    // Faults are gathered first and raised together, one to a line, so the user sees every missing
    // thing in a single refusal.
    if (!faults.isEmpty()) throw VbError(errnum::kRefusal, faults.join(QStringLiteral("\r\n")));
    // Reached when no group fell short; a refusal or a failed read does not call the hook.
    NoteHeldRows(table);
}

QString MasterThingWord(const QString& table)
{
    // A table not in the list yields an empty string. The words are stored as UTF-8 and must be
    // decoded as such, while the table names are plain ASCII and can be compared as Latin-1.
    for (const auto& [t, word] : kThingWords)
        if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return QString::fromUtf8(word);
    return QString();
}

// ---- goods ----

long TSplb_Addnew(long SplbParentId, const QString& SplbCode, const QString& SplbName)
{
    return shortId(insertMaster(def("TSplb_Addnew"), {qlonglong(SplbParentId), SplbCode, SplbName}));
}

// Parameter order is not column order: SpMainGysId and SpBz come late here but are stored ninth
// and twentieth. The two zeros fill SpKcMax and SpKcMin, and WriterNow fills SpTjDate, which keeps
// the count at twenty-two.
long TSp_Addnew(const QString& SpCode, const QString& SpTm, const QString& SpNum, const QString& SpName,
                const QString& SpGgxh, const QString& SpCd, const QString& SpJldw, long SpSplbId, double SpPfj,
                double SpPfj2, double SpPfj3, double SpPfj4, double SpPfj5, double SpJhj, double SpLsj, double SpCbj,
                const QString& SpBz, long SpMainGysId, bool SpVisible)
{
    // The main supplier is set right after the category; the limits start at 0 and the
    // prices apply from now.
    return shortId(insertMaster(def("TSp_Addnew"),
                                {SpCode, SpTm, SpNum, SpName, SpGgxh, SpCd, SpJldw, qlonglong(SpSplbId),
                                 qlonglong(SpMainGysId), SpPfj, SpPfj2, SpPfj3, SpPfj4, SpPfj5, SpJhj, SpLsj, SpCbj, 0.0,
                                 0.0, SpBz, WriterNow(), boolValue(SpVisible)}));
}

bool TSp_Update(long SpId, const QString& SpTm, const QString& SpNum, const QString& SpName, const QString& SpGgxh,
                const QString& SpCd, const QString& SpBz, const QString& SpJldw, long SpMainGysId, bool SpVisible)
{
    // SpJldw goes before SpCd and SpBz, as in the definition, although the parameters have it
    // after them. All three are strings, so the compiler would not notice a mix-up.
    return updateMaster(def("TSp_Update"), SpId,
                        {SpTm, SpNum, SpName, SpGgxh, SpJldw, SpCd, SpBz, qlonglong(SpMainGysId), boolValue(SpVisible)});
}

double TSpKcLimit_Addnew(long SpKcLimitSpId, long SpKcLimitCkId, double SpKcLimitKcMax, double SpKcLimitKcMin)
{
    return insertMaster(def("TSpKcLimit_Addnew"),
                        {qlonglong(SpKcLimitSpId), qlonglong(SpKcLimitCkId), SpKcLimitKcMax, SpKcLimitKcMin});
}

double TSpPackage_Addnew(long SpPackageSpId, const QString& SpPackageName, double SpPackageRate)
{
    // A new package starts visible and with an empty note; the caller has no say in either.
    return insertMaster(def("TSpPackage_Addnew"),
                        {qlonglong(SpPackageSpId), SpPackageName, SpPackageRate, boolValue(true), QString()});
}

double TSpComponent_Addnew(long SpComponentZjspId, long SpComponentLjspId, double SpComponentSl)
{
    return insertMaster(def("TSpComponent_Addnew"),
                        {qlonglong(SpComponentZjspId), qlonglong(SpComponentLjspId), SpComponentSl});
}

long TSplbKey_Addnew(long SplbKeySplbId, const QString& SplbKeyName)
{
    // TSplbKey is outside the tree tables, so a category reference listed for it is checked after
    // the insert, unlike the parent of a new category.
    return shortId(insertMaster(def("TSplbKey_Addnew"), {qlonglong(SplbKeySplbId), SplbKeyName}));
}

double TSpPic_Addnew(long SpPicSpId, const QString& SpPicNum, const QString& SpPicName, const QString& SpPicBz,
                     long SpPicIndex)
{
    // The position is set before the remark; the image is stored later by the picture routines.
    return insertMaster(def("TSpPic_Addnew"), {qlonglong(SpPicSpId), SpPicNum, SpPicName, qlonglong(SpPicIndex), SpPicBz});
}

// ---- customers and suppliers ----

long TKhlb_Addnew(long KhlbParentId, const QString& KhlbCode, const QString& KhlbName, bool KhlbKhPriceSameStep,
                  long KhlbDefPrice)
{
    // The rule is set before the flag, although the flag comes first.
    return shortId(insertMaster(def("TKhlb_Addnew"), {qlonglong(KhlbParentId), KhlbCode, KhlbName, qlonglong(KhlbDefPrice),
                                                      boolValue(KhlbKhPriceSameStep)}));
}

long TKh_Addnew(long KhKhlbId, const QString& KhCode, const QString& KhNum, const QString& KhName, double KhXyd,
                const QString& KhQc, const QString& KhTel, const QString& KhFax, const QString& KhMobile,
                const QString& KhAdr, const QString& KhYb, const QString& KhLxr, const QString& KhEmail,
                const QString& KhWeb, const QString& KhQQ, const QString& KhMsn, const QString& KhAlibaba,
                const QString& KhBank, const QString& KhBankNum, const QString& KhSh, const QString& KhBz,
                bool KhDefUseKhSpDj, bool KhAutoUpdateKhSpDj)
{
    // The category in KhKhlbId is not checked by insertMaster, as TKh is a tree table; its
    // existence rests on the tree's code lock.
    return shortId(insertMaster(def("TKh_Addnew"),
                                {qlonglong(KhKhlbId), KhCode, KhNum, KhName, KhXyd, KhQc, KhTel, KhFax, KhMobile, KhAdr,
                                 KhYb, KhLxr, KhEmail, KhWeb, KhQQ, KhMsn, KhAlibaba, KhBank, KhBankNum, KhSh, KhBz,
                                 boolValue(KhDefUseKhSpDj), boolValue(KhAutoUpdateKhSpDj)}));
}

bool TKh_Update(const QString& KhNum, const QString& KhName, double KhXyd, const QString& KhQc, const QString& KhTel,
                const QString& KhFax, const QString& KhMobile, const QString& KhAdr, const QString& KhYb,
                const QString& KhLxr, const QString& KhEmail, const QString& KhWeb, const QString& KhQQ,
                const QString& KhMsn, const QString& KhAlibaba, const QString& KhBank, const QString& KhBankNum,
                const QString& KhSh, const QString& KhBz, bool KhDefUseKhSpDj, bool KhAutoUpdateKhSpDj, long KhId)
{
    // Category and code are not among the values, so neither can be changed here. The id comes
    // last in the parameters but is passed apart from the values, as it selects the row.
    return updateMaster(def("TKh_Update"), KhId,
                        {KhNum, KhName, KhXyd, KhQc, KhTel, KhFax, KhMobile, KhAdr, KhYb, KhLxr, KhEmail, KhWeb, KhQQ,
                         KhMsn, KhAlibaba, KhBank, KhBankNum, KhSh, KhBz, boolValue(KhDefUseKhSpDj),
                         boolValue(KhAutoUpdateKhSpDj)});
}

double TKhlxr_Addnew(long KhlxrKhId, const QString& KhlxrName, const QString& KhlxrZw, const QString& KhlxrTel,
                     const QString& KhlxrFax, const QString& KhlxrMobile, const QString& KhlxrEmail,
                     const QString& KhlxrQQ, const QString& KhlxrMsn, const QString& KhlxrAlibaba,
                     const QString& KhlxrBz)
{
    // The customer id leads, followed by the ten contact texts in the order of kContactTexts.
    return insertMaster(def("TKhlxr_Addnew"), {qlonglong(KhlxrKhId), KhlxrName, KhlxrZw, KhlxrTel, KhlxrFax, KhlxrMobile,
                                               KhlxrEmail, KhlxrQQ, KhlxrMsn, KhlxrAlibaba, KhlxrBz});
}

long TGyslb_Addnew(long GyslbParentId, const QString& GyslbCode, const QString& GyslbName)
{
    return shortId(insertMaster(def("TGyslb_Addnew"), {qlonglong(GyslbParentId), GyslbCode, GyslbName}));
}

long TGys_Addnew(long GysGyslbId, const QString& GysCode, const QString& GysNum, const QString& GysName,
                 const QString& GysQc, const QString& GysTel, const QString& GysFax, const QString& GysMobile,
                 const QString& GysAdr, const QString& GysYb, const QString& GysLxr, const QString& GysEmail,
                 const QString& GysWeb, const QString& GysQQ, const QString& GysMsn, const QString& GysAlibaba,
                 const QString& GysBank, const QString& GysBankNum, const QString& GysSh, const QString& GysBz,
                 bool GysDefUseGysSpDj, bool GysAutoUpdateGysSpDj)
{
    // Four leading values, sixteen texts and two flags. As with customers, the category reference
    // is left out of the check after the insert.
    return shortId(insertMaster(def("TGys_Addnew"),
                                {qlonglong(GysGyslbId), GysCode, GysNum, GysName, GysQc, GysTel, GysFax, GysMobile, GysAdr,
                                 GysYb, GysLxr, GysEmail, GysWeb, GysQQ, GysMsn, GysAlibaba, GysBank, GysBankNum, GysSh,
                                 GysBz, boolValue(GysDefUseGysSpDj), boolValue(GysAutoUpdateGysSpDj)}));
}

bool TGys_Update(const QString& GysNum, const QString& GysName, const QString& GysQc, const QString& GysTel,
                 const QString& GysFax, const QString& GysMobile, const QString& GysAdr, const QString& GysYb,
                 const QString& GysLxr, const QString& GysEmail, const QString& GysWeb, const QString& GysQQ,
                 const QString& GysMsn, const QString& GysAlibaba, const QString& GysBank, const QString& GysBankNum,
                 const QString& GysSh, const QString& GysBz, bool GysDefUseGysSpDj, bool GysAutoUpdateGysSpDj,
                 long GysId)
{
    // Same shape as TKh_Update without KhXyd, so the texts start at the third value rather than
    // the fourth.
    return updateMaster(def("TGys_Update"), GysId,
                        {GysNum, GysName, GysQc, GysTel, GysFax, GysMobile, GysAdr, GysYb, GysLxr, GysEmail, GysWeb,
                         GysQQ, GysMsn, GysAlibaba, GysBank, GysBankNum, GysSh, GysBz, boolValue(GysDefUseGysSpDj),
                         boolValue(GysAutoUpdateGysSpDj)});
}

double TGyslxr_Addnew(long GyslxrGysId, const QString& GyslxrName, const QString& GyslxrZw, const QString& GyslxrTel,
                      const QString& GyslxrFax, const QString& GyslxrMobile, const QString& GyslxrEmail,
                      const QString& GyslxrQQ, const QString& GyslxrMsn, const QString& GyslxrAlibaba,
                      const QString& GyslxrBz)
{
    return insertMaster(def("TGyslxr_Addnew"), {qlonglong(GyslxrGysId), GyslxrName, GyslxrZw, GyslxrTel, GyslxrFax,
                                                GyslxrMobile, GyslxrEmail, GyslxrQQ, GyslxrMsn, GyslxrAlibaba, GyslxrBz});
}

// ---- agreed prices and commission rates ----

double TKhSp_Addnew(long KhSpSpId, long KhSpKhId, double KhSpDj, const QString& KhSpBz, const QString& KhSpDfhh)
{
    // The row's date is the moment of creation, read before the audit dates.
    return insertMaster(def("TKhSp_Addnew"),
                        {qlonglong(KhSpKhId), qlonglong(KhSpSpId), KhSpDfhh, KhSpDj, WriterNow(), KhSpBz});
}

double TGysSp_Addnew(long GysSpSpId, long GysSpGysId, double GysSpDj, const QString& GysSpBz, const QString& GysSpDfhh)
{
    // The goods id is the first parameter but the supplier id is the first value. Both are long,
    // so passing them on in parameter order would compile and swap the two references.
    return insertMaster(def("TGysSp_Addnew"),
                        {qlonglong(GysSpGysId), qlonglong(GysSpSpId), GysSpDfhh, GysSpDj, WriterNow(), GysSpBz});
}

// The partners and goods these rows name are held by the callers, in statements they
// send anyway: a document's save holds its partner and locks its goods, and a
// category's copy holds the other customers in the read that lists them.
std::vector<double> AgreedPrices_Addnew(bool customers, const std::vector<AgreedPriceRow>& rows)
{
    // One loop serves both tables because their definitions list partner, goods, Dfhh, Dj, date
    // and remark in the same order. A column added to one of them needs its own handling here.
    const WriterDef& w = def(customers ? "TKhSp_Addnew" : "TGysSp_Addnew");
    std::vector<WriterCols> cols;
    cols.reserve(rows.size());
    for (const AgreedPriceRow& r : rows)
        cols.push_back(WriterColsOf(w, {qlonglong(r.partnerId), qlonglong(r.spId), QString(), r.dj, WriterNow(), QString()}));
    // The rows go out in one call and holdNamedMasters is not run, so a new caller must hold the
    // partners and goods itself.
    return InsertRecords(w.table, cols);
}

double TYwySpBonusRate_Addnew(long YwySpBonusRateSpId, long YwySpBonusRateYwyId, double YwySpBonusRateBonusRate)
{
    // The salesman comes first in the definition and second in the parameters, so the two ids
    // change places here.
    return insertMaster(def("TYwySpBonusRate_Addnew"),
                        {qlonglong(YwySpBonusRateYwyId), qlonglong(YwySpBonusRateSpId), YwySpBonusRateBonusRate});
}

// ---- warehouses and small dictionaries ----

long TCk_Addnew(const QString& CkNum, const QString& CkName, const QString& CkBz) { return dictAdd("TCk_Addnew", CkNum, CkName, CkBz); }
// The dictionary updates take the id as last parameter and return false when the row was not
// stored. The routine name in the string picks the table, so it must agree with the function's own
// name.
bool TCk_Update(const QString& CkNum, const QString& CkName, const QString& CkBz, long CkId) { return dictUpdate("TCk_Update", CkNum, CkName, CkBz, CkId); }
long TJsfs_Addnew(const QString& JsfsNum, const QString& JsfsName, const QString& JsfsBz) { return dictAdd("TJsfs_Addnew", JsfsNum, JsfsName, JsfsBz); }
bool TJsfs_Update(const QString& JsfsNum, const QString& JsfsName, const QString& JsfsBz, long JsfsId) { return dictUpdate("TJsfs_Update", JsfsNum, JsfsName, JsfsBz, JsfsId); }
long TYhfs_Addnew(const QString& YhfsNum, const QString& YhfsName, const QString& YhfsBz) { return dictAdd("TYhfs_Addnew", YhfsNum, YhfsName, YhfsBz); }
bool TYhfs_Update(const QString& YhfsNum, const QString& YhfsName, const QString& YhfsBz, long YhfsId) { return dictUpdate("TYhfs_Update", YhfsNum, YhfsName, YhfsBz, YhfsId); }
long TZffs_Addnew(const QString& ZffsNum, const QString& ZffsName, const QString& ZffsBz) { return dictAdd("TZffs_Addnew", ZffsNum, ZffsName, ZffsBz); }
bool TZffs_Update(const QString& ZffsNum, const QString& ZffsName, const QString& ZffsBz, long ZffsId) { return dictUpdate("TZffs_Update", ZffsNum, ZffsName, ZffsBz, ZffsId); }
long TSzxm_Addnew(const QString& SzxmNum, const QString& SzxmName, const QString& SzxmBz) { return dictAdd("TSzxm_Addnew", SzxmNum, SzxmName, SzxmBz); }
bool TSzxm_Update(const QString& SzxmNum, const QString& SzxmName, const QString& SzxmBz, long SzxmId) { return dictUpdate("TSzxm_Update", SzxmNum, SzxmName, SzxmBz, SzxmId); }
long TTjyy_Addnew(const QString& TjyyNum, const QString& TjyyName, const QString& TjyyBz) { return dictAdd("TTjyy_Addnew", TjyyNum, TjyyName, TjyyBz); }
bool TTjyy_Update(const QString& TjyyNum, const QString& TjyyName, const QString& TjyyBz, long TjyyId) { return dictUpdate("TTjyy_Update", TjyyNum, TjyyName, TjyyBz, TjyyId); }
long TQtccyy_Addnew(const QString& QtccyyNum, const QString& QtccyyName, const QString& QtccyyBz) { return dictAdd("TQtccyy_Addnew", QtccyyNum, QtccyyName, QtccyyBz); }
bool TQtccyy_Update(const QString& QtccyyNum, const QString& QtccyyName, const QString& QtccyyBz, long QtccyyId) { return dictUpdate("TQtccyy_Update", QtccyyNum, QtccyyName, QtccyyBz, QtccyyId); }
long TQtjcyy_Addnew(const QString& QtjcyyNum, const QString& QtjcyyName, const QString& QtjcyyBz) { return dictAdd("TQtjcyy_Addnew", QtjcyyNum, QtjcyyName, QtjcyyBz); }
bool TQtjcyy_Update(const QString& QtjcyyNum, const QString& QtjcyyName, const QString& QtjcyyBz, long QtjcyyId) { return dictUpdate("TQtjcyy_Update", QtjcyyNum, QtjcyyName, QtjcyyBz, QtjcyyId); }

// ---- salesmen, operators, roles ----

long TYwy_Addnew(const QString& YwyNum, const QString& YwyName, const QString& YwyTel, const QString& YwyAdr,
                 const QString& YwyBz, double YwyBonusRate)
{
    return shortId(insertMaster(def("TYwy_Addnew"), {YwyNum, YwyName, YwyTel, YwyAdr, YwyBz, YwyBonusRate}));
}

bool TYwy_Update(const QString& YwyNum, const QString& YwyName, const QString& YwyTel, const QString& YwyAdr,
                 const QString& YwyBz, long YwyId, double YwyBonusRate)
{
    // YwyId stands before the rate in the parameters; it selects the row and is not one of the six
    // values.
    return updateMaster(def("TYwy_Update"), YwyId, {YwyNum, YwyName, YwyTel, YwyAdr, YwyBz, YwyBonusRate});
}

long TCzy_Addnew(const QString& CzyNum, const QString& CzyName, const QString& CzyYhm, const QString& CzyMm,
                 const QString& CzyBz)
{
    // The password is converted before InsertRecord is entered, so a failure in hashing surfaces
    // before anything is written. An empty password is not treated specially here, unlike in
    // TCzy_Update.
    return shortId(insertMaster(def("TCzy_Addnew"), {CzyNum, CzyName, CzyYhm, protectedPassword(CzyMm), CzyBz}));
}

bool TCzy_Update(const QString& CzyNum, const QString& CzyName, const QString& CzyYhm, const QString& CzyMm,
                 const QString& CzyBz, long CzyId)
{
    // The hash is made inside the update, so that a failure is reported like any other.
    // An empty password keeps the stored one.
    WriterCols password;
    // The lambda holds a reference to the caller's string, which is valid because the update runs
    // before this function returns; it must not be stored for later use.
    if (!CzyMm.isEmpty())
        password.push_back({QStringLiteral("CzyMm"), {}, [&CzyMm](Recordset&) { return QVariant(protectedPassword(CzyMm)); }});
    // WriterKeep fills the fourth position so that CzyBz stays in the fifth. A new password then
    // arrives through the extra column; with an empty one that list is empty and the placeholder
    // stands alone.
    return updateMaster(def("TCzy_Update"), CzyId, {CzyNum, CzyName, CzyYhm, WriterKeep(), CzyBz}, password);
}

// Roles borrow the dictionary helpers, though their definitions are added by hand in build; the
// column order there must stay number, name, remark.
long TJs_Addnew(const QString& JsNum, const QString& JsName, const QString& JsBz) { return dictAdd("TJs_Addnew", JsNum, JsName, JsBz); }
bool TJs_Update(const QString& JsNum, const QString& JsName, const QString& JsBz, long JsId) { return dictUpdate("TJs_Update", JsNum, JsName, JsBz, JsId); }
