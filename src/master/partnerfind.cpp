/*
 * Builds the search windows for customers and suppliers from one definition, in which the stem
 * "Kh" or "Gys" supplies the table, column and form names. The search engine works from that
 * definition and calls LocateId with the id of the record to show. Each window then looks for its
 * locate interface on the target form and passes the id on, or tells the operator that the form is
 * not available.
 */
#include "partnerfind.h"
#include "platform/formregistry.h"
#include "platform/popupdialog.h"
#include "platform/vsgrid.h"

mastersearch::SearchDef PartnerSearchDef(const QString& stem)
{
    // Anything other than "Kh" is treated as the supplier. With "Kh" the names below become
    // frmyw_Kh_Find, TKh and KhId.
    const bool kh = stem == QLatin1String("Kh");
    mastersearch::SearchDef d;
    d.formName = QStringLiteral("frmyw_") + stem + QStringLiteral("_Find");
    d.caption = kh ? QStringLiteral("查找客户") : QStringLiteral("查找供应商");
    d.table = QStringLiteral("T") + stem;
    d.idColumn = stem + QStringLiteral("Id");
    // Each entry holds the label, the control name and the column without its stem: "Qc" searches
    // KhQc or GysQc. The labels are decoded as UTF-8, the names as Latin-1.
    const char* const criteria[][3] = {
        {"类别码(&1)", "txtCode", "Code"},     {"编号(&2)", "txtNum", "Num"},          {"简称(&3)", "txtName", "Name"},
        {"全称(&4)", "txtQc", "Qc"},           {"联系人(&5)", "txtLxr", "Lxr"},        {"电话(&6)", "txtTel", "Tel"},
        {"手机(&7)", "txtMobile", "Mobile"},   {"传真(&8)", "txtFax", "Fax"},          {"地址(&9)", "txtAdr", "Adr"},
        {"电子邮箱(&A)", "txtEmail", "Email"}, {"网址(&B)", "txtWeb", "Web"},          {"银行账号(&C)", "txtBankNum", "BankNum"},
        {"纳税号(&D)", "txtSh", "Sh"},         {"备注(&E)", "txtBz", "Bz"}};
    for (const auto& c : criteria)
        d.criteria.push_back({QString::fromUtf8(c[0]), QString::fromLatin1(c[1]), stem + QString::fromLatin1(c[2])});
    const int L = flex::flexAlignLeftCenter, G = flex::flexAlignGeneral;
    const int S = flex::flexDTString, E = flex::flexDTEmpty;
    d.columns.push_back({QStringLiteral("Fix"), QString(), 300, G, E, false, 30});
    // The third entry is the width, kept as text so that one array type serves all three, and
    // converted in the loop.
    const char* const columns[][3] = {{"Code", "类别号", "960"},   {"Num", "编号", "915"},       {"Name", "简称", "1620"},
                                      {"Qc", "全称", "2535"},      {"Tel", "电话", "945"},       {"Fax", "传真", "900"},
                                      {"Mobile", "手机", "960"},   {"Adr", "地址", "900"},       {"Yb", "邮编", "900"},
                                      {"Lxr", "联系人", "1095"},   {"Email", "电子邮箱", "960"}, {"Web", "网址", "960"},
                                      {"QQ", "QQ", "960"},         {"Msn", "MSN", "960"},        {"Alibaba", "阿里巴巴", "960"},
                                      {"Bank", "开户行", "990"},   {"BankNum", "账号", "900"},   {"Sh", "纳税号", "900"}};
    for (const auto& c : columns) {
        int width = QString::fromLatin1(c[2]).toInt();
        // The supplier's number column is narrower than the 915 in the table, which holds for
        // customers only.
        if (!kh && QByteArray(c[0]) == "Num") width = 585;
        const QByteArray field(c[0]);
        const bool number = field == "Tel" || field == "Fax" || field == "Mobile";  // shown whole, as in the pickers
        d.columns.push_back({stem + QString::fromLatin1(c[0]), QString::fromUtf8(c[1]), width, L, S, false, 15, number});
    }
    // Only customers have a credit column, so it is added outside the shared table, in front of
    // the remark.
    if (kh)
        d.columns.push_back({QStringLiteral("KhXyd"), QStringLiteral("信誉度"), 960, flex::flexAlignRightCenter, flex::flexDTDouble, false, 15});
    d.columns.push_back({stem + QStringLiteral("Bz"), QStringLiteral("备注"), 2910, L, S, false, 15});
    d.columns.push_back({stem + QStringLiteral("Id"), stem + QStringLiteral("Id"), kh ? 555 : 870, G, E, true, 30});
    d.columns.push_back({QStringLiteral("RowState"), QStringLiteral("RowState"), 960, G, E, true, 30});
    return d;
}

frmyw_Kh_Find::frmyw_Kh_Find(QWidget* parent) : mastersearch::SearchWindow(PartnerSearchDef(QStringLiteral("Kh")), parent) {}

// The cast yields null both when no target is set and when the target does not offer
// KhLocateTarget; either way the operator is told and nothing is located.
void frmyw_Kh_Find::LocateId(long lngId)
{
    auto* target = dynamic_cast<KhLocateTarget*>(frmTarget.data());
    if (!target) return TellFormUnavailable(QStringLiteral("frmyw_Kh_Syb"));
    target->ShowKh(lngId);
}

frmyw_Gys_Find::frmyw_Gys_Find(QWidget* parent) : mastersearch::SearchWindow(PartnerSearchDef(QStringLiteral("Gys")), parent) {}

// Works as the customer's does, but through GysLocateTarget, so a customer window set as the
// target by mistake would be refused.
void frmyw_Gys_Find::LocateId(long lngId)
{
    auto* target = dynamic_cast<GysLocateTarget*>(frmTarget.data());
    if (!target) return TellFormUnavailable(QStringLiteral("frmyw_Gys_Syb"));
    target->ShowGys(lngId);
}

namespace {
// Registers both windows during static initialisation; nothing reads the constant, hence
// maybe_unused.
[[maybe_unused]] const bool kPartnerFindRegistered = [] {
    TVRN_REGISTER_FORM(frmyw_Kh_Find);
    TVRN_REGISTER_FORM(frmyw_Gys_Find);
    return true;
}();
} // namespace
