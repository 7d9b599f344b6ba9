/*
 * Builds the set of named, typed values that print templates refer to, finds values in it and
 * turns them into text. NewRptParaRs starts a set with the company rows, and AddRptPara and
 * AddLinkedRecordParas append to it. FindRptPara searches the set directly for a single name,
 * while ParaLookup indexes it once for many. Writing and reading meet in paraValueColumn, which
 * ties a type code to the column holding the value. RowSet copies the detail rows into memory, and
 * PrintValueText formats single values from either source.
 */
#include "printing/paramset.h"
#include "data/globals.h"
#include "platform/conv.h"
#include <QLocale>
#include <QSet>
#include <cmath>

namespace {

// A row has one value column per type code, of which AddRptPara fills at most one. The names are
// repeated as literals where rows are written and read, so a renamed column must be changed there
// too.
const QStringList kParaColumns = {QStringLiteral("ParaName"),          QStringLiteral("ParaCaption"),
                                  QStringLiteral("ParaDoubleValue"),   QStringLiteral("ParaBigIntValue"),
                                  QStringLiteral("ParaDatetimeValue"), QStringLiteral("ParaStringValue"),
                                  QStringLiteral("ParaDataType"),      QStringLiteral("ParaDataTypeCaption")};

// An empty result marks an unknown code: AddRptPara then stores no value, and both look-ups report
// none. Code 5 gives "ParaDoubleValue", 202 gives "ParaStringValue".
QString paraValueColumn(int type)
{
    switch (type) {
    case paratype::Double: return QStringLiteral("ParaDoubleValue");
    case paratype::BigInt: return QStringLiteral("ParaBigIntValue");
    case paratype::DateTime: return QStringLiteral("ParaDatetimeValue");
    case paratype::String: return QStringLiteral("ParaStringValue");
    default: return QString();
    }
}

// `name` is both the parameter's name and the header column its value is read from. `caption`
// begins with a dot because the caller's prefix is put before it.
struct LinkedRow {
    QString name;
    QString caption;
    int type;
};
// `item` is the word that selects these rows in a link list.
struct LinkedKind {
    const char* item;
    std::vector<LinkedRow> rows;
};

// Joins the stem with the fixed field names, and `who` with their captions: "Kh" and "客户" give
// "KhTel" with ".客户电话".
std::vector<LinkedRow> paraPartnerRows(const char* stem, const char* who)
{
    static const char* const fields[][2] = {{"Num", "编号"},      {"Name", "简称"},    {"Qc", "全称"},      {"Tel", "电话"},
                                            {"Fax", "传真"},      {"Mobile", "手机"},  {"Adr", "地址"},     {"Yb", "邮编"},
                                            {"Lxr", "联系人"},    {"Email", "Email"},  {"Web", "网址"},     {"QQ", "QQ"},
                                            {"Msn", "Msn"},       {"Alibaba", "阿里巴巴"}, {"Bank", "开户银行"}, {"BankNum", "银行账号"},
                                            {"Sh", "税号"},       {"Bz", "备注"}};
    std::vector<LinkedRow> out;
    for (const auto& f : fields)
        out.push_back({QString::fromUtf8(stem) + QString::fromUtf8(f[0]),
                       u'.' + QString::fromUtf8(who) + QString::fromUtf8(f[1]), paratype::String});
    return out;
}

// Built on the first call and kept. The order of the pushes is the order in which the rows are
// appended to a parameter set.
const std::vector<LinkedKind>& paraLinkedKinds()
{
    static const std::vector<LinkedKind> kinds = [] {
        std::vector<LinkedKind> k;
        k.push_back({"Gys", paraPartnerRows("Gys", "供应商")});
        std::vector<LinkedRow> kh = paraPartnerRows("Kh", "客户");
        // The one linked row that is a number; its value goes to ParaDoubleValue.
        kh.push_back({QStringLiteral("KhXyd"), QStringLiteral(".客户信誉度"), paratype::Double});
        k.push_back({"Kh", kh});
        // Makes a kind of two text rows, a number and a name.
        auto two = [](const char* item, const char* num, const char* name, const char* numCap, const char* nameCap) {
            return LinkedKind{item,
                              {{QString::fromUtf8(num), QString::fromUtf8(numCap), paratype::String},
                               {QString::fromUtf8(name), QString::fromUtf8(nameCap), paratype::String}}};
        };
        k.push_back(two("Ck", "CkNum", "CkName", ".仓库编号", ".仓库名称"));
        k.push_back(two("Jsfs", "JsfsNum", "JsfsName", ".结算方式编号", ".结算方式名称"));
        k.push_back(two("Yhfs", "YhfsNum", "YhfsName", ".运货方式编号", ".运货方式名称"));
        k.push_back(two("Zffs", "ZffsNum", "ZffsName", ".支付方式编号", ".支付方式名称"));
        k.push_back(two("Qtccyy", "QtccyyNum", "QtccyyName", ".其他出仓原因编号", ".其他出仓原因名称"));
        k.push_back(two("Qtjcyy", "QtjcyyNum", "QtjcyyName", ".其他进仓原因编号", ".其他进仓原因名称"));
        k.push_back(two("Tjyy", "TjyyNum", "TjyyName", ".调价原因编号", ".调价原因名称"));
        k.push_back({"Ywy",
                     {{QStringLiteral("YwyNum"), QStringLiteral(".业务员编号"), paratype::String},
                      {QStringLiteral("YwyName"), QStringLiteral(".业务员名称"), paratype::String},
                      {QStringLiteral("YwyTel"), QStringLiteral(".业务员电话"), paratype::String},
                      {QStringLiteral("YwyAdr"), QStringLiteral(".业务员住址"), paratype::String}}});
        k.push_back(two("Czy", "CzyNum", "CzyName", ".操作员编号", ".操作员名称"));
        k.push_back(two("Ddzt", "DdztNum", "DdztName", ".订单状态编号", ".订单状态名称"));
        k.push_back(two("Fqpddzt", "FqpddztNum", "FqpddztName", ".分区盘点单状态编号", ".分区盘点单状态名称"));
        k.push_back(two("Szxm", "SzxmNum", "SzxmName", ".收支项目编号", ".收支项目名称"));
        return k;
    }();
    return kinds;
}

// A number by a pattern of the usual kind: "0", "0.00", "#,##0.00", "0.0%".
QString paraNumberByPattern(double v, const QString& pattern)
{
    QString p = pattern;
    // The sign is cut off before the decimals are counted, else "0.0%" would count two. With that
    // pattern 0.125 becomes 12.5 and prints as "12.5%".
    const bool percent = p.endsWith(u'%');
    if (percent) {
        p.chop(1);
        v *= 100;
    }
    const int dot = p.indexOf(u'.');
    // Counts the characters after the dot whatever they are, so "0.##" gives two fixed decimals
    // just as "0.00" does.
    const int decimals = dot < 0 ? 0 : int(p.size() - dot - 1);
    QString text;
    // A comma anywhere in the pattern turns on grouping by thousands: 1234.5 by "#,##0.00" prints
    // as "1,234.50".
    if (p.contains(u',')) {
        QLocale c(QLocale::C);
        c.setNumberOptions(QLocale::DefaultNumberOptions);  // with the thousands separator
        text = c.toString(v, 'f', decimals);
    } else {
        text = QString::number(v, 'f', decimals);
    }
    // The sign goes when only zeros, dots and commas follow it. -0.004 by "0.00" gives "-0.00",
    // where 3 zeros and 1 dot make 4 of 5 characters, so "0.00" is left; "-0.05" counts 3 and
    // keeps its sign. This must run before the percent sign is added back, which would upset the
    // count.
    if (text.startsWith(u'-') && text.count(u'0') + text.count(u'.') + text.count(u',') == text.size() - 1)
        text.remove(0, 1);  // no "-0.00"
    return percent ? text + u'%' : text;
}

// Types not listed, such as bool, are printed through QVariant's own text and ignore a format
// pattern.
bool paraIsNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

} // namespace

// BigInt has a value column but no caption, so such a row carries its value with an empty type
// caption.
QString ParaTypeCaption(int intType)
{
    switch (intType) {
    case paratype::Double: return QStringLiteral("数值型");
    case paratype::DateTime: return QStringLiteral("日期时间");
    case paratype::String: return QStringLiteral("字符串");
    default: return QString();
    }
}

RecordsetPtr NewRptParaRs()
{
    RecordsetPtr rs = Recordset::CreateDisconnected(kParaColumns);
    // Holds pointers to the globals, so the texts are those at the time of the call; a later
    // change to the company data needs a new set.
    const std::pair<const char*, const QString*> company[] = {
        {"pstrGsName", &pstrGsName}, {"pstrGsQc", &pstrGsQc},     {"pstrGsTel", &pstrGsTel},
        {"pstrFax", &pstrFax},       {"pstrMobile", &pstrMobile}, {"pstrAdr", &pstrAdr},
        {"pstrYb", &pstrYb},         {"pstrLxr", &pstrLxr},       {"pstrEmail", &pstrEmail},
        {"pstrWeb", &pstrWeb},       {"pstrQQ", &pstrQQ},         {"pstrMsn", &pstrMsn},
        {"pstrAlibaba", &pstrAlibaba}, {"pstrBank", &pstrBank},   {"pstrBankNum", &pstrBankNum},
        {"pstrSh", &pstrSh},         {"pstrRptWz", &pstrRptWz}};
    // Paired with `company` by position alone. The loop runs over the length of `company`, so an
    // entry added there needs its caption at the same place here.
    const char* const captions[] = {"本公司.名称", "本公司.全称",       "本公司.电话",   "本公司.传真",   "本公司.手机",
                                    "本公司.地址", "本公司.邮编",       "本公司.联系人", "本公司.Email",  "本公司.网页",
                                    "本公司.QQ号码", "本公司.MSN账号", "本公司.阿里巴巴账号", "本公司.开户行",
                                    "本公司.银行账号", "本公司.税号",   "报表尾注"};
    for (size_t i = 0; i < std::size(company); ++i)
        AddRptPara(*rs, QString::fromUtf8(company[i].first), QString::fromUtf8(captions[i]), paratype::String,
                   QVariant(*company[i].second));  // an empty datum stays an empty text
    RecordsetPtr view = rs->Clone();
    // The caller receives the set standing on the first company row, not on the last one added.
    view->MoveFirst();
    return view;
}

RecordsetPtr NewRptFieldsRs()
{
    return Recordset::CreateDisconnected(
        {QStringLiteral("ParaName"), QStringLiteral("ParaCaption"), QStringLiteral("ParaDataTypeCaption")});
}

void AddRptPara(Recordset& rsPara, const QString& strName, const QString& strCaption, int intType, const QVariant& value)
{
    rsPara.AddNew();
    rsPara.SetValue(QStringLiteral("ParaName"), strName);
    rsPara.SetValue(QStringLiteral("ParaCaption"), strCaption);
    const QString col = paraValueColumn(intType);
    // A row of an unknown type is still added, without a value. It keeps its name occupied, since
    // the look-ups stop at the first row of a name.
    if (!col.isEmpty()) rsPara.SetValue(col, value);
    rsPara.SetValue(QStringLiteral("ParaDataType"), intType);
    rsPara.SetValue(QStringLiteral("ParaDataTypeCaption"), ParaTypeCaption(intType));
    rsPara.Update();
}

void AddRptField(Recordset& rsFields, const QString& strName, const QString& strCaption, int intType)
{
    rsFields.AddNew();
    rsFields.SetValue(QStringLiteral("ParaName"), strName);
    rsFields.SetValue(QStringLiteral("ParaCaption"), strCaption);
    rsFields.SetValue(QStringLiteral("ParaDataTypeCaption"), ParaTypeCaption(intType));
    rsFields.Update();
}

void AddLinkedRecordParas(Recordset& rsPara, Recordset& rsHeader, const QString& strCaptionPrefix,
                          const QString& strLinkList)
{
    // Items match whole: ",KH," is looked for in ",<list>,".
    const QString search = (u',' + strLinkList + u',').toUpper();
    // Going through the kinds rather than the list fixes the order of the rows and adds a kind
    // once even if the list repeats it.
    for (const LinkedKind& kind : paraLinkedKinds()) {
        // The commas keep "Fqpddzt" from also selecting "Ddzt". Blanks are not trimmed: in "Gys,
        // Ck" the second item is not found. An empty list selects nothing.
        if (!search.contains(u',' + QString::fromUtf8(kind.item).toUpper() + u',')) continue;
        for (const LinkedRow& r : kind.rows) {
            // The header value is fetched before AddRptPara starts, so a missing column leaves no
            // half-filled row behind.
            AddRptPara(rsPara, r.name, strCaptionPrefix + r.caption, r.type, rsHeader.Value(r.name));
        }
    }
}

std::optional<ParaValue> FindRptPara(Recordset& rsPara, const QString& strName)
{
    const int nameCol = rsPara.FieldIndex(QStringLiteral("ParaName"));
    if (nameCol < 0 || rsPara.RecordCount() == 0) return std::nullopt;
    // -1 stands for no current row. Otherwise the position is put back after the search, so a
    // caller may look up a name while walking the same set.
    const qint64 here = rsPara.IsEOF() || rsPara.IsBOF() ? -1 : rsPara.Bookmark();
    std::optional<ParaValue> found;
    for (rsPara.MoveFirst(); !rsPara.IsEOF(); rsPara.MoveNext()) {
        if (rsPara.Fields(nameCol).Str().compare(strName, Qt::CaseInsensitive) != 0) continue;
        const int type = int(rsPara.Fields(QStringLiteral("ParaDataType")).Lng());
        const QString col = paraValueColumn(type);
        if (!col.isEmpty()) found = ParaValue{type, rsPara.Value(col)};
        // Stops at the first row of the name even when its type is unknown; a later row of that
        // name is not tried.
        break;
    }
    if (here >= 0) rsPara.SetBookmark(here);
    return found;
}

// The index is filled here only, so rows added to the set afterwards are not found. A null or
// empty set, or one lacking the name or type column, gives an empty look-up.
ParaLookup::ParaLookup(Recordset* rsPara)
{
    if (!rsPara || rsPara->RecordCount() == 0) return;
    // Walking a clone keeps the moves off the caller's recordset.
    RecordsetPtr view = rsPara->Clone();
    const int nameCol = view->FieldIndex(QStringLiteral("ParaName"));
    const int typeCol = view->FieldIndex(QStringLiteral("ParaDataType"));
    if (nameCol < 0 || typeCol < 0) return;
    // Kept apart from m_byName because a first row of unknown type is not stored there, yet must
    // still block later rows of its name, as in FindRptPara.
    QSet<QString> seen;
    for (view->MoveFirst(); !view->IsEOF(); view->MoveNext()) {
        const QString key = view->Fields(nameCol).Str().toLower();
        if (seen.contains(key)) continue;  // the earlier row of a name wins
        seen.insert(key);
        const int type = int(view->Fields(typeCol).Lng());
        const QString col = paraValueColumn(type);
        if (col.isEmpty()) continue;  // a row of an unknown type is never printed
        m_byName.insert(key, ParaValue{type, view->Value(col)});
    }
}

// The pointer leads into the look-up's own table, so it must not be used after the ParaLookup is
// gone or assigned to.
const ParaValue* ParaLookup::Find(const QString& strName) const
{
    auto it = m_byName.constFind(strName.toLower());
    return it == m_byName.constEnd() ? nullptr : &*it;
}

QString PrintValueText(const QVariant& value, const QString& strFormat)
{
    if (!value.isValid() || value.isNull()) return QString();
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        // A plain date becomes midnight of that day, so without a format it prints with the time
        // 00:00:00.
        const QDateTime d = value.toDateTime();
        return d.toString(strFormat.isEmpty() ? conv::kDateTimeFormat : strFormat);
    }
    if (paraIsNumber(value)) {
        const double v = value.toDouble();
        // Infinity and NaN have no digits to lay out by a pattern, so they go to conv::NumText
        // even when a format is given.
        if (!strFormat.isEmpty() && std::isfinite(v)) return paraNumberByPattern(v, strFormat);
        return conv::NumText(v);
    }
    return value.toString();
}

RowSet::RowSet(Recordset* rs)
{
    if (!rs) return;
    RecordsetPtr view = rs->Clone();
    const int n = view->FieldCount();
    for (int c = 0; c < n; ++c) {
        m_names << view->FieldName(c);
        const QString key = view->FieldName(c).toLower();
        // Of columns whose names differ at most in case, the first keeps the name. A later one is
        // still in m_names and in the rows, but is reached by its index only.
        if (!m_index.contains(key)) m_index.insert(key, c);
    }
    m_rows.reserve(size_t(view->RecordCount()));
    for (view->MoveFirst(); !view->IsEOF(); view->MoveNext()) {
        std::vector<QVariant> row;
        row.reserve(size_t(n));
        // Each row gets exactly one value per column, in column order, which RowSet::At relies on,
        // as it checks no bounds.
        for (int c = 0; c < n; ++c) row.push_back(view->Fields(c).Value());
        m_rows.push_back(std::move(row));
    }
}

// Test for -1 before passing the result to At, where it would turn into a huge index.
int RowSet::Column(const QString& name) const { return m_index.value(name.toLower(), -1); }
