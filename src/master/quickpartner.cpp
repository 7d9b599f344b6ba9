#include "quickpartner.h"
#include "engine/categorylist.h"
#include "engine/codedtree.h"
#include "data/dal.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/treeview.h"
#include "platform/widgets.h"
#include "popups/splist.h"
#include "records/master_writers.h"
#include "rules/codes.h"
#include <QCheckBox>
#include <QLabel>
#include "platform/imagelist.h"
#include <QVBoxLayout>

using namespace masterentry;

namespace {

// The contact fields as the supplier dialog orders them: control and label word; the
// column is the stem followed by the control's name without "txt".
struct QuickPartnerField {
    const char* control;
    const char* label;
    registryfaults::Where where = {};  // given by its builder
};
// A box with the line it is written on, which the dialog's checks name.
constexpr QuickPartnerField PartnerFieldRow(QuickPartnerField r, registryfaults::Where where = registryfaults::Where::Here())
{
    return registryfaults::Placed(r, where);
}
const QuickPartnerField kGysFields[] = {
    PartnerFieldRow({"txtNum", "编号"}),
    PartnerFieldRow({"txtName", "简称"}),
    PartnerFieldRow({"txtQc", "全称"}),
    PartnerFieldRow({"txtLxr", "联系人"}),
    PartnerFieldRow({"txtTel", "电话"}),
    PartnerFieldRow({"txtMobile", "手机"}),
    PartnerFieldRow({"txtFax", "传真"}),
    PartnerFieldRow({"txtAdr", "地址"}),
    PartnerFieldRow({"txtYb", "邮编"}),
    PartnerFieldRow({"txtEmail", "电子邮箱"}),
    PartnerFieldRow({"txtWeb", "网址"}),
    PartnerFieldRow({"txtQQ", "QQ"}),
    PartnerFieldRow({"txtMsn", "MSN"}),
    PartnerFieldRow({"txtAlibaba", "阿里巴巴"}),
    PartnerFieldRow({"txtBank", "开户银行"}),
    PartnerFieldRow({"txtBankNum", "银行帐号"}),
    PartnerFieldRow({"txtSh", "纳税号"}),
    PartnerFieldRow({"txtBz", "备注"}),
};
// The customer's: the credit rating after the full name, then phone, contact, mobile.
const QuickPartnerField kKhFields[] = {
    PartnerFieldRow({"txtNum", "编号"}),
    PartnerFieldRow({"txtName", "简称"}),
    PartnerFieldRow({"txtQc", "全称"}),
    PartnerFieldRow({"txtXyd", "信誉度"}),
    PartnerFieldRow({"txtTel", "电话"}),
    PartnerFieldRow({"txtLxr", "联系人"}),
    PartnerFieldRow({"txtMobile", "手机"}),
    PartnerFieldRow({"txtFax", "传真"}),
    PartnerFieldRow({"txtAdr", "地址"}),
    PartnerFieldRow({"txtYb", "邮编"}),
    PartnerFieldRow({"txtEmail", "电子邮箱"}),
    PartnerFieldRow({"txtWeb", "网址"}),
    PartnerFieldRow({"txtQQ", "QQ"}),
    PartnerFieldRow({"txtMsn", "MSN"}),
    PartnerFieldRow({"txtAlibaba", "阿里巴巴"}),
    PartnerFieldRow({"txtBank", "开户银行"}),
    PartnerFieldRow({"txtBankNum", "银行帐号"}),
    PartnerFieldRow({"txtSh", "纳税号"}),
    PartnerFieldRow({"txtBz", "备注"}),
};
[[maybe_unused]] const bool kPartnerFieldLines = registryfaults::AddCheck(registryfaults::Cause::Masters, [] {
    return registryfaults::RowLineFaults(QStringLiteral("the partner dialogs' boxes (kGysFields, src/master/quickpartner.cpp)"), QStringLiteral("PartnerFieldRow"), kGysFields, [](const QuickPartnerField& r) { return QString::fromLatin1(r.control); })
           + registryfaults::RowLineFaults(QStringLiteral("the partner dialogs' boxes (kKhFields, src/master/quickpartner.cpp)"), QStringLiteral("PartnerFieldRow"), kKhFields, [](const QuickPartnerField& r) { return QString::fromLatin1(r.control); });
});
// Access keys run 1 to 9, then A onward, in tab order (the tree holds 1).
QChar quickPartnerAccessKey(int tabIndex)
{
    return tabIndex < 9 ? QChar(u'1' + tabIndex) : QChar(u'A' + (tabIndex - 9));
}

const QString kQuickTaken = QStringLiteral("数据库中已存在一条相同编号的记录!");
const QString kQuickNameTaken = QStringLiteral("数据库中已存在一条相同简称的记录!");

QString chkDefUseName(const QuickPartnerKind& k) { return QStringLiteral("chkDefUse") + k.stem + QStringLiteral("SpDj"); }
QString chkAutoUpdateName(const QuickPartnerKind& k)
{
    return QStringLiteral("chkAutoUpdate") + k.stem + QStringLiteral("SpDj");
}

const codedtree::TreeKind& treeOf(const QuickPartnerKind& k) { return k.hasCredit ? codedtree::KhTree() : codedtree::GysTree(); }

// A written partner's id, or a raise (the save is then rolled back whole).
long quickPartnerWrite(const QuickPartnerKind& k, const EntryValues& v, long id)
{
    auto t = [&](const char* c) { return v.Text(QString::fromLatin1(c)); };
    const bool def = v.Number(chkDefUseName(k)) != 0, upd = v.Number(chkAutoUpdateName(k)) != 0;
    if (id == 0) {
        const long lbId = long(v.Number(QStringLiteral("tvwSyb")));
        // The code proposed before the transaction, confirmed under the table's lock
        // against the category as stored (one deleted elsewhere meanwhile refuses).
        const QString code = codedtree::NewCodeAtEndOfLb(treeOf(k), lbId, v.Text(QStringLiteral("proposedCode")));
        if (k.hasCredit)
            return TKh_Addnew(lbId, code, t("txtNum"), t("txtName"), v.Number(QStringLiteral("txtXyd")), t("txtQc"),
                              t("txtTel"), t("txtFax"), t("txtMobile"), t("txtAdr"), t("txtYb"), t("txtLxr"),
                              t("txtEmail"), t("txtWeb"), t("txtQQ"), t("txtMsn"), t("txtAlibaba"), t("txtBank"),
                              t("txtBankNum"), t("txtSh"), t("txtBz"), def, upd);
        return TGys_Addnew(lbId, code, t("txtNum"), t("txtName"), t("txtQc"), t("txtTel"), t("txtFax"), t("txtMobile"),
                           t("txtAdr"), t("txtYb"), t("txtLxr"), t("txtEmail"), t("txtWeb"), t("txtQQ"), t("txtMsn"),
                           t("txtAlibaba"), t("txtBank"), t("txtBankNum"), t("txtSh"), t("txtBz"), def, upd);
    }
    const bool ok =
        k.hasCredit
            ? TKh_Update(t("txtNum"), t("txtName"), v.Number(QStringLiteral("txtXyd")), t("txtQc"), t("txtTel"),
                         t("txtFax"), t("txtMobile"), t("txtAdr"), t("txtYb"), t("txtLxr"), t("txtEmail"), t("txtWeb"),
                         t("txtQQ"), t("txtMsn"), t("txtAlibaba"), t("txtBank"), t("txtBankNum"), t("txtSh"),
                         t("txtBz"), def, upd, id)
            : TGys_Update(t("txtNum"), t("txtName"), t("txtQc"), t("txtTel"), t("txtFax"), t("txtMobile"), t("txtAdr"),
                          t("txtYb"), t("txtLxr"), t("txtEmail"), t("txtWeb"), t("txtQQ"), t("txtMsn"), t("txtAlibaba"),
                          t("txtBank"), t("txtBankNum"), t("txtSh"), t("txtBz"), def, upd, id);
    if (!ok) throw VbError(errnum::kAlreadyReported, QStringLiteral("保存失败。"));
    return id;
}

} // namespace

const QuickPartnerKind& QuickGysKind()
{
    static const QuickPartnerKind k{QStringLiteral("Gys"), QStringLiteral("供应商"), false};
    return k;
}

const QuickPartnerKind& QuickKhKind()
{
    static const QuickPartnerKind k{QStringLiteral("Kh"), QStringLiteral("客户"), true};
    return k;
}

EntryDef QuickPartnerDef(const QuickPartnerKind& kind, EntryMode mode)
{
    const bool edit = mode == EntryMode::Edit;
    EntryDef d;
    d.table = QStringLiteral("T") + kind.stem;
    d.idColumn = kind.stem + QStringLiteral("Id");
    d.caption = (edit ? QStringLiteral("修改《") : QStringLiteral("补充《")) + kind.word + QStringLiteral("》");
    d.buttonsAtTop = false;
    d.boxWidthPixels = 170;
    d.exitCaption = kind.hasCredit ? QStringLiteral("退出&C") : QStringLiteral("退出&U");
    if (edit) d.missingRowText = QStringLiteral("该") + kind.word + QStringLiteral("已经不存在。");
    const QuickPartnerField* begin = kind.hasCredit ? std::begin(kKhFields) : std::begin(kGysFields);
    const QuickPartnerField* end = kind.hasCredit ? std::end(kKhFields) : std::end(kGysFields);
    int i = 0;
    for (const QuickPartnerField* f = begin; f != end; ++f, ++i) {
        EntryField e;
        e.control = QString::fromLatin1(f->control);
        e.label = QString::fromUtf8(f->label) + QStringLiteral("(&") + quickPartnerAccessKey(i + 1) + u')';
        e.column = kind.stem + e.control.mid(3);
        e.where = f->where;
        e.maxLength = e.control == QStringLiteral("txtBz") ? 100 : 50;
        e.row = i / 2;
        e.col = i % 2;
        if (e.control == QStringLiteral("txtBz")) {  // the long remark gets a row of its own
            e.row = (i + 1) / 2;
            e.col = 0;
            e.colSpan = 2;
        }
        if (e.control == QStringLiteral("txtXyd")) e.kind = FieldKind::Number;
        if (e.control == QStringLiteral("txtNum")) {
            e.emptyLine = QStringLiteral("编号不能为空；");
            e.duplicateLine = kQuickTaken;
            e.leaveTip = kQuickTaken;
        } else if (e.control == QStringLiteral("txtName")) {
            e.emptyLine = QStringLiteral("简称不能为空；");
            e.duplicateLine = kQuickNameTaken;
            e.leaveTip = kQuickNameTaken;
        }
        d.fields.push_back(e);
    }
    if (!edit) d.tabOrder << QStringLiteral("tvwSyb");
    for (const EntryField& f : d.fields) d.tabOrder << f.control;
    d.tabOrder << chkDefUseName(kind) << chkAutoUpdateName(kind) << QStringLiteral("btnSave") << QStringLiteral("btnExit");
    d.write = [kind](const EntryValues& v, long id) { return quickPartnerWrite(kind, v, id); };
    return d;
}

QuickPartnerDialog::QuickPartnerDialog(const QuickPartnerKind& kind, EntryMode mode, QWidget* parent)
    : EntryDialog(QuickPartnerDef(kind, mode), mode, parent), m_kind(kind)
{
    const int keys = int(kind.hasCredit ? std::size(kKhFields) : std::size(kGysFields)) + 1;
    if (mode == EntryMode::New) {
        auto* lbl = new QLabel(QStringLiteral("类别(&1)"), this);
        lbl->setObjectName(QStringLiteral("lblSyb"));
        m_tvw = new TreeView(this);
        m_tvw->setObjectName(QStringLiteral("tvwSyb"));
        m_tvw->setMinimumHeight(120);
        lbl->setBuddy(m_tvw);
        ExtraArea()->addWidget(lbl);
        ExtraArea()->addWidget(m_tvw);
        LoadLbTree(*m_tvw, kind.stem, kind.word + QStringLiteral("分类"));
        m_tvw->SetSelectedItem(nullptr);
    }
    const QString list = kind.stem == QStringLiteral("Kh") ? QStringLiteral("客户价格目录") : QStringLiteral("供应商价格目录");
    m_chkDefUse = new QCheckBox(QStringLiteral("开单时默认取“") + list + QStringLiteral("”中的价格(&") +
                                    quickPartnerAccessKey(keys) + u')',
                                this);
    m_chkDefUse->setObjectName(chkDefUseName(kind));
    m_chkAutoUpdate = new QCheckBox(QStringLiteral("开单时自动更新“") + list + QStringLiteral("”(&") +
                                        quickPartnerAccessKey(keys + 1) + u')',
                                    this);
    m_chkAutoUpdate->setObjectName(chkAutoUpdateName(kind));
    m_chkDefUse->setChecked(true);
    m_chkAutoUpdate->setChecked(true);
    ExtraArea()->addWidget(m_chkDefUse);
    ExtraArea()->addWidget(m_chkAutoUpdate);
    // The tree and the check boxes join the tab chain the engine built.
    QList<QWidget*> chain;
    for (const QString& name : Def().tabOrder)
        if (auto* w = findChild<QWidget*>(name)) chain << w;
    for (int i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
}

void QuickPartnerDialog::InitExtra()
{
    if (Mode() != EntryMode::Edit || !RowFound()) return;
    const QString defCol = m_kind.stem + QStringLiteral("DefUse") + m_kind.stem + QStringLiteral("SpDj");
    const QString updCol = m_kind.stem + QStringLiteral("AutoUpdate") + m_kind.stem + QStringLiteral("SpDj");
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select ") + defCol + u',' + updCol + QStringLiteral(" from T") +
                                             m_kind.stem + QStringLiteral(" where ") + m_kind.stem +
                                             QStringLiteral("Id=") + QString::number(mlngId));
    bool def = false, upd = false;
    if (rs && rs->RecordCount() > 0) {
        rs->MoveFirst();
        def = conv::ToBool(rs->Fields(defCol).Value());
        upd = conv::ToBool(rs->Fields(updCol).Value());
    }
    m_chkDefUse->setChecked(def);
    m_chkAutoUpdate->setChecked(upd);
}

void QuickPartnerDialog::ExtraValues(EntryValues& values) const
{
    values.SetNumber(m_chkDefUse->objectName(), m_chkDefUse->isChecked() ? 1 : 0);
    values.SetNumber(m_chkAutoUpdate->objectName(), m_chkAutoUpdate->isChecked() ? 1 : 0);
    if (!m_tvw) return;
    TreeNode* node = m_tvw->SelectedItem();
    values.SetText(QStringLiteral("tvwSybKey"), node ? node->Key() : QString());
    values.SetNumber(QStringLiteral("tvwSyb"), node ? double(NodeKeyId(node->Key())) : 0);
    values.SetText(QStringLiteral("tvwSyb"), node ? node->Tag() : QString());
    if (node && node->Key() != QStringLiteral("0K")) {
        try {
            values.SetText(QStringLiteral("proposedCode"),
                           GetNewCodeInLb(QStringLiteral("T") + m_kind.stem, NodeKeyId(node->Key()), node->Tag()));
        } catch (...) {
            // The save works it out again inside its transaction.
        }
    }
}

void QuickPartnerDialog::SaveFailed()
{
    if (!m_tvw) return;
    TreeNode* node = m_tvw->SelectedItem();
    const long lbId = node ? NodeKeyId(node->Key()) : 0;
    if (lbId != 0 && categorylist::LbGone(treeOf(m_kind), lbId))
        categorylist::ReloadTreeKeepingNode(*m_tvw, [this] { LoadLbTree(*m_tvw, m_kind.stem, m_kind.word + QStringLiteral("分类")); });
}

QStringList QuickPartnerDialog::ExtraFaults(const EntryValues& values, int stage)
{
    if (!m_tvw) return {};
    const QString key = values.Text(QStringLiteral("tvwSybKey"));
    const QString root = m_kind.word + QStringLiteral("分类");
    if (stage == 0) {
        if (key.isEmpty()) return {QStringLiteral("请指定") + root + u'；'};
        return {};
    }
    if (key == QStringLiteral("0K"))
        return {QStringLiteral("根节点“") + root + QStringLiteral("”不是有效的") + m_kind.word +
                QStringLiteral("类别，请重新指定") + root + u'；'};
    // The running number has three digits: a category full up is refused here rather
    // than given a code that breaks the rule.
    const long lbId = long(values.Number(QStringLiteral("tvwSyb")));
    if (GetNextNumInLb(QStringLiteral("T") + m_kind.stem, lbId) > 999)
        return {QStringLiteral("同一个分类下不允许存在999个以上的") + m_kind.word + u'；'};
    return {};
}

frmpop_AddGys::frmpop_AddGys(QWidget* parent) : QuickPartnerDialog(QuickGysKind(), EntryMode::New, parent)
{
    setObjectName(QStringLiteral("frmpop_AddGys"));
}

frmpop_AddKh::frmpop_AddKh(QWidget* parent) : QuickPartnerDialog(QuickKhKind(), EntryMode::New, parent)
{
    setObjectName(QStringLiteral("frmpop_AddKh"));
}

frmpop_EditGys::frmpop_EditGys(QWidget* parent) : QuickPartnerDialog(QuickGysKind(), EntryMode::Edit, parent)
{
    setObjectName(QStringLiteral("frmpop_EditGys"));
}

frmpop_EditKh::frmpop_EditKh(QWidget* parent) : QuickPartnerDialog(QuickKhKind(), EntryMode::Edit, parent)
{
    setObjectName(QStringLiteral("frmpop_EditKh"));
}

void frmpop_EditGys::AfterSave(const EntryValues& v)
{
    EntryDialog::AfterSave(v);
    auto t = [&](const char* c) { return v.Text(QString::fromLatin1(c)); };
    mstrGysNum = t("txtNum");  // not the bank account, whose column also ends in "Num"
    mstrGysQc = t("txtQc"); mstrGysTel = t("txtTel"); mstrGysFax = t("txtFax"); mstrGysMobile = t("txtMobile");
    mstrGysAdr = t("txtAdr"); mstrGysYb = t("txtYb"); mstrGysLxr = t("txtLxr"); mstrGysEmail = t("txtEmail");
    mstrGysWeb = t("txtWeb"); mstrGysQQ = t("txtQQ"); mstrGysMsn = t("txtMsn"); mstrGysAlibaba = t("txtAlibaba");
    mstrGysBank = t("txtBank"); mstrGysBankNum = t("txtBankNum"); mstrGysSh = t("txtSh");
    mblnDefUseGysSpDj = v.Number(QStringLiteral("chkDefUseGysSpDj")) != 0;
    mblnAutoUpdateGysSpDj = v.Number(QStringLiteral("chkAutoUpdateGysSpDj")) != 0;
}

void frmpop_EditKh::AfterSave(const EntryValues& v)
{
    EntryDialog::AfterSave(v);
    auto t = [&](const char* c) { return v.Text(QString::fromLatin1(c)); };
    mstrKhNum = t("txtNum");
    mdblKhXyd = v.Number(QStringLiteral("txtXyd"));
    mstrKhQc = t("txtQc"); mstrKhTel = t("txtTel"); mstrKhFax = t("txtFax"); mstrKhMobile = t("txtMobile");
    mstrKhAdr = t("txtAdr"); mstrKhYb = t("txtYb"); mstrKhLxr = t("txtLxr"); mstrKhEmail = t("txtEmail");
    mstrKhWeb = t("txtWeb"); mstrKhQQ = t("txtQQ"); mstrKhMsn = t("txtMsn"); mstrKhAlibaba = t("txtAlibaba");
    mstrKhBank = t("txtBank"); mstrKhBankNum = t("txtBankNum"); mstrKhSh = t("txtSh");
    mblnDefUseKhSpDj = v.Number(QStringLiteral("chkDefUseKhSpDj")) != 0;
    mblnAutoUpdateKhSpDj = v.Number(QStringLiteral("chkAutoUpdateKhSpDj")) != 0;
}

namespace {
[[maybe_unused]] const bool kQuickPartnerFormsRegistered = [] {
    TVRN_REGISTER_FORM(frmpop_AddGys);
    TVRN_REGISTER_FORM(frmpop_AddKh);
    TVRN_REGISTER_FORM(frmpop_EditGys);
    TVRN_REGISTER_FORM(frmpop_EditKh);
    return true;
}();
} // namespace
