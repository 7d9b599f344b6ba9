/*
 * Defines the entry dialogs for a customer category, a contact and a new customer or supplier.
 * Their definitions are marked collectOnly and have no write function: on saving, AfterSave copies
 * the entries into members from which the opener takes them. The new customer and supplier dialogs
 * are one class driven by two tables of boxes, whose order decides access keys, layout and tab
 * order together. The category dialog adds a price rule and a check box that is available only
 * under the first rule.
 */
#include "partnerforms.h"
#include "data/dal.h"
#include "grids/combos.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/widgets.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace masterentry;

namespace {

// ---------------------------------------------------------------- frmyw_Kh_Lb

const char* const kPriceKinds[] = {"客户个性化定义", "默认取批发价1", "默认取批发价2", "默认取批发价3",
                                   "默认取批发价4",  "默认取批发价5", "默认取零售价"};

// The name box has no column, as its text is only collected; frmyw_Kh_Lb fills it and reads it
// back.
EntryDef khLbDef()
{
    EntryDef d;
    d.table = QStringLiteral("TKhlb");
    d.idColumn = QStringLiteral("KhlbId");
    d.caption = QStringLiteral("客户类别");
    EntryField name{QStringLiteral("txtName"), QStringLiteral("名称(&N)"), QString()};
    name.maxLength = 50;
    name.emptyLine = QStringLiteral("名称不能为空；");
    d.fields = {name};
    d.collectOnly = true;
    d.buttonsAtTop = false;
    d.saveCaption = QStringLiteral("保存(&S)");
    d.exitCaption = QStringLiteral("退出(&U)");
    d.boxWidthPixels = 260;
    return d;
}

// ---------------------------------------------------------------- new records

struct NewField {
    // The name is "txt" followed by the column without its stem, and the label carries no access
    // key; PartnerNewDef derives both the column and the key.
    const char* control;
    const char* label;
    registryfaults::Where where = {};  // given by its builder
};
// A box with the line it is written on, which the dialog's checks name.
constexpr NewField NewFieldRow(NewField r, registryfaults::Where where = registryfaults::Where::Here())
{
    // The tables leave `where` out on purpose, since it is the default that ties an entry to its
    // own line.
    return registryfaults::Placed(r, where);
}
// In the order of their access keys; the number box and the two check boxes follow.
const NewField kKhNewFields[] = {
    NewFieldRow({"txtNum", "编号"}),
    NewFieldRow({"txtName", "简称"}),
    NewFieldRow({"txtXyd", "信誉度"}),
    NewFieldRow({"txtQc", "全称"}),
    NewFieldRow({"txtLxr", "联系人"}),
    NewFieldRow({"txtTel", "电话"}),
    NewFieldRow({"txtMobile", "手机"}),
    NewFieldRow({"txtFax", "传真"}),
    NewFieldRow({"txtAdr", "地址"}),
    NewFieldRow({"txtYb", "邮编"}),
    NewFieldRow({"txtEmail", "电子邮箱"}),
    NewFieldRow({"txtWeb", "网址"}),
    NewFieldRow({"txtQQ", "QQ"}),
    NewFieldRow({"txtMsn", "MSN"}),
    NewFieldRow({"txtAlibaba", "阿里巴巴"}),
    NewFieldRow({"txtBank", "开户银行"}),
    NewFieldRow({"txtBankNum", "银行帐号"}),
    NewFieldRow({"txtSh", "纳税号"}),
    NewFieldRow({"txtBz", "备注"}),
};
// Differs from the customer's table in two ways: there is no credit box, and the contact stands
// before the full name. That leaves 18 boxes against 19, so some boxes have other access keys
// here; the phone is 5 where the customer's is 6.
const NewField kGysNewFields[] = {
    NewFieldRow({"txtNum", "编号"}),
    NewFieldRow({"txtName", "简称"}),
    NewFieldRow({"txtLxr", "联系人"}),
    NewFieldRow({"txtQc", "全称"}),
    NewFieldRow({"txtTel", "电话"}),
    NewFieldRow({"txtMobile", "手机"}),
    NewFieldRow({"txtFax", "传真"}),
    NewFieldRow({"txtAdr", "地址"}),
    NewFieldRow({"txtYb", "邮编"}),
    NewFieldRow({"txtEmail", "电子邮箱"}),
    NewFieldRow({"txtWeb", "网址"}),
    NewFieldRow({"txtQQ", "QQ"}),
    NewFieldRow({"txtMsn", "MSN"}),
    NewFieldRow({"txtAlibaba", "阿里巴巴"}),
    NewFieldRow({"txtBank", "开户银行"}),
    NewFieldRow({"txtBankNum", "银行帐号"}),
    NewFieldRow({"txtSh", "纳税号"}),
    NewFieldRow({"txtBz", "备注"}),
};
// Adds a check that goes over both tables and joins what it finds into one list. The table and
// builder names are passed as text, so renaming kKhNewFields, kGysNewFields or NewFieldRow means
// changing them here too.
[[maybe_unused]] const bool kNewFieldLines = registryfaults::AddCheck(registryfaults::Cause::Masters, [] {
    return registryfaults::RowLineFaults(QStringLiteral("the new partner dialogs' boxes (kKhNewFields, src/master/partnerforms.cpp)"), QStringLiteral("NewFieldRow"), kKhNewFields, [](const NewField& r) { return QString::fromLatin1(r.control); })
           + registryfaults::RowLineFaults(QStringLiteral("the new partner dialogs' boxes (kGysNewFields, src/master/partnerforms.cpp)"), QStringLiteral("NewFieldRow"), kGysNewFields, [](const NewField& r) { return QString::fromLatin1(r.control); });
});
// Indexes 0 to 8 give 1 to 9, and letters follow from 9 on: 9 is A, 18 is J. Index 27 would be S,
// the key of the save button, so boxes and check boxes together must not exceed 27.
QChar accessKey(int i) { return i < 9 ? QChar(u'1' + i) : QChar(u'A' + (i - 9)); }

} // namespace

EntryDef PartnerNewDef(const QString& stem)
{
    const bool kh = stem == QLatin1String("Kh");
    EntryDef d;
    d.table = QStringLiteral("T") + stem;
    d.idColumn = stem + QStringLiteral("Id");
    d.caption = kh ? QStringLiteral("新增客户") : QStringLiteral("新增供应商");
    d.collectOnly = true;
    d.buttonsAtTop = false;
    d.saveCaption = QStringLiteral("保存(&S)");
    d.exitCaption = QStringLiteral("退出(&U)");
    d.boxWidthPixels = 190;
    // The two tables differ in length and so in type; a pair of pointers lets one loop run over
    // either.
    const NewField* begin = kh ? std::begin(kKhNewFields) : std::begin(kGysNewFields);
    const NewField* end = kh ? std::end(kKhNewFields) : std::end(kGysNewFields);
    // `i` counts the boxes for the access keys, while `row` and `col` hold the next free place in
    // a layout two boxes wide.
    int i = 0, row = 0, col = 0;
    for (const NewField* f = begin; f != end; ++f, ++i) {
        EntryField e;
        e.control = QString::fromLatin1(f->control);
        e.label = QString::fromUtf8(f->label) + QStringLiteral("(&") + accessKey(i) + u')';
        // Dropping the three letters "txt" leaves the column's name, so txtNum becomes KhNum or
        // GysNum.
        e.column = stem + e.control.mid(3);
        e.where = f->where;
        e.maxLength = e.control == QLatin1String("txtBz") ? 100 : 50;
        // The address and the remark take a whole row.
        const bool wide = e.control == QLatin1String("txtAdr") || e.control == QLatin1String("txtBz");
        // A wide box cannot begin in the right half, so a half-filled row is closed first. For a
        // supplier the fax stands alone at the left of row 3, and the address therefore goes to
        // row 4.
        if (wide && col == 1) {
            ++row;
            col = 0;
        }
        e.row = row;
        e.col = col;
        e.colSpan = wide ? 2 : 1;
        // A wide box or one in the right half ends the row; one in the left half leaves the right
        // place of the same row to its successor.
        if (wide || col == 1) {
            ++row;
            col = 0;
        } else {
            col = 1;
        }
        // Makes the credit box numeric, in keeping with AfterSave, which fetches it as a number
        // and not as text.
        if (e.control == QLatin1String("txtXyd")) e.kind = FieldKind::Number;
        if (e.control == QLatin1String("txtNum")) {
            e.emptyLine = QStringLiteral("编号不能为空；");
            e.duplicateLine = QStringLiteral("数据库中已存在一条相同编号的记录!");
            e.leaveTip = e.duplicateLine;
        } else if (e.control == QLatin1String("txtName")) {
            e.emptyLine = QStringLiteral("简称不能为空；");
            e.duplicateLine = QStringLiteral("数据库中已存在一条相同简称的记录!");
            // For a supplier the tip on leaving the box is worded differently from the duplicate
            // line; for a customer the two are the same.
            e.leaveTip = kh ? e.duplicateLine : QStringLiteral("数据库中已存在一条相同名称的记录!");
        }
        d.fields.push_back(e);
    }
    // The boxes follow in table order, then the two check boxes and the buttons. The check box
    // names must be spelled as the PartnerNewDialog constructor sets them, because a name that is
    // not found there drops out of the tab chain without notice.
    for (const EntryField& f : d.fields) d.tabOrder << f.control;
    d.tabOrder << QStringLiteral("chkDefUse") + stem + QStringLiteral("SpDj")
               << QStringLiteral("chkAutoUpdate") + stem + QStringLiteral("SpDj") << QStringLiteral("btnSave")
               << QStringLiteral("btnExit");
    return d;
}

namespace {

// ---------------------------------------------------------------- contacts

EntryDef lxrDef()
{
    // Ten boxes for one further contact, again collected only; frmyw_Lxr holds the result.
    EntryDef d;
    d.table = QStringLiteral("TKhlxr");
    d.idColumn = QStringLiteral("KhlxrId");
    d.caption = QStringLiteral("其它联系人");
    d.collectOnly = true;
    d.boxWidthPixels = 180;
    // Each entry gives the control, the label with its access key already in place, and the
    // greatest length as text.
    const char* const fields[][3] = {{"txtName", "姓名(&1)", "50"},      {"txtZw", "职位(&2)", "50"},
                                     {"txtTel", "电话(&3)", "50"},       {"txtMobile", "手机(&4)", "50"},
                                     {"txtFax", "传真(&5)", "50"},       {"txtEmail", "电子邮箱(&6)", "50"},
                                     {"txtQQ", "QQ(&7)", "50"},          {"txtMsn", "MSN(&8)", "50"},
                                     {"txtAlibaba", "阿里巴巴(&9)", "50"}, {"txtBz", "备注(&A)", "100"}};
    int row = 0;
    for (const auto& f : fields) {
        EntryField e;
        e.control = QString::fromLatin1(f[0]);
        e.label = QString::fromUtf8(f[1]);
        e.maxLength = QString::fromLatin1(f[2]).toInt();
        // Name and position share the first line; every other box has a line of its own.
        if (e.control == QLatin1String("txtName")) {
            e.emptyLine = QStringLiteral("姓名不能为空；");
            e.row = 0;
        } else if (e.control == QLatin1String("txtZw")) {
            e.row = 0;
            e.col = 1;
            row = 1;
        } else {
            e.row = row++;
            e.colSpan = 2;
        }
        d.fields.push_back(e);
    }
    return d;
}

} // namespace

// ---------------------------------------------------------------- frmyw_Lxr

frmyw_Lxr::frmyw_Lxr(QWidget* parent) : EntryDialog(lxrDef(), EntryMode::New, parent) { setObjectName(QStringLiteral("frmyw_Lxr")); }

void frmyw_Lxr::AfterSave(const EntryValues& values)
{
    EntryDialog::AfterSave(values);
    // Stored as typed: the operator's blanks are kept.
    const auto raw = [this](const char* c) {
        // A box that is not found yields an empty text.
        TextBox* tb = Box(QString::fromLatin1(c));
        return tb ? tb->Text() : QString();
    };
    // The values are matched by position, so they follow the members of mTexts and not the screen:
    // the fax comes before the mobile here, though its box stands after it.
    mTexts = {raw("txtName"), raw("txtZw"),  raw("txtTel"), raw("txtFax"),     raw("txtMobile"),
              raw("txtEmail"), raw("txtQQ"), raw("txtMsn"), raw("txtAlibaba"), raw("txtBz")};
    mstrName = mTexts.name;
    mstrBz = mTexts.bz;
}

// ---------------------------------------------------------------- frmyw_Kh_Lb

frmyw_Kh_Lb::frmyw_Kh_Lb(QWidget* parent) : EntryDialog(khLbDef(), EntryMode::New, parent)
{
    setObjectName(QStringLiteral("frmyw_Kh_Lb"));
    auto* row = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("销售取价规则(&G)"), this);
    lbl->setObjectName(QStringLiteral("lblDefPrice"));
    cboDefPrice = new ComboBox(this, QStringLiteral("cboDefPrice"));
    std::vector<std::pair<QString, int>> items;
    // The position in kPriceKinds becomes the item's data, which is what a category stores as its
    // rule. A new rule therefore belongs at the end: moving one would change the meaning of
    // categories already stored.
    for (int k = 0; k < int(std::size(kPriceKinds)); ++k) items.emplace_back(QString::fromUtf8(kPriceKinds[k]), k);
    cboDefPrice->AddItems(items);
    // Starts without a choice, which lets InitExtra tell a fresh dialog from one that already has
    // a rule selected.
    cboDefPrice->SetListIndex(-1);
    lbl->setBuddy(cboDefPrice);
    row->addWidget(lbl);
    row->addWidget(cboDefPrice, 1);
    ExtraArea()->addLayout(row);
    auto* flagRow = new QHBoxLayout;
    chkKhPriceSameStep = new QCheckBox(this);
    chkKhPriceSameStep->setObjectName(QStringLiteral("chkKhPriceSameStep"));
    // The long text has a label of its own because a QCheckBox does not wrap its caption. As the
    // box's buddy, the label still carries the access key.
    lblKhPriceSameStep = new QLabel(
        QStringLiteral("属于该类的客户更新“售价目录”时，该类其他客户的“售价目录”也同步更新。(&1)"), this);
    lblKhPriceSameStep->setObjectName(QStringLiteral("lblKhPriceSameStep"));
    lblKhPriceSameStep->setWordWrap(true);
    lblKhPriceSameStep->setBuddy(chkKhPriceSameStep);
    flagRow->addWidget(chkKhPriceSameStep, 0, Qt::AlignTop);
    flagRow->addWidget(lblKhPriceSameStep, 1);
    ExtraArea()->addLayout(flagRow);
    // Connected last, when the check box and the label that the handler changes both exist.
    connect(cboDefPrice, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cboDefPrice_Click(); });
    setMinimumWidth(420);
}

void frmyw_Kh_Lb::cboDefPrice_Click()
{
    // Index 0 is the rule defined per customer, and -1, no choice yet, is treated alike. Under any
    // other rule the box is cleared before it is disabled, so that a tick the operator can no
    // longer remove is not saved.
    const bool personal = cboDefPrice->ListIndex() <= 0;
    if (!personal) chkKhPriceSameStep->setChecked(false);
    chkKhPriceSameStep->setEnabled(personal);
    lblKhPriceSameStep->setEnabled(personal);
}

void frmyw_Kh_Lb::InitExtra()
{
    // blnIsEdit, strName and lngKhlbId are inputs here: the opener has to set them before this
    // runs.
    TextBox* tb = Box(QStringLiteral("txtName"));
    if (blnIsEdit) {
        tb->SetText(strName);
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select KhlbDefPrice,KhlbKhPriceSameStep from TKhlb where KhlbId=") +
                                                 QString::number(lngKhlbId));
        // Stays -1 when the category cannot be read, which matches none of the item numbers 0 to
        // 6, so no stored rule is made up.
        long kind = -1;
        bool flag = false;
        if (rs && rs->RecordCount() > 0) {
            rs->MoveFirst();
            kind = long(conv::Val(conv::ToText(rs->Fields(QStringLiteral("KhlbDefPrice")).Value())));
            flag = conv::Val(conv::ToText(rs->Fields(QStringLiteral("KhlbKhPriceSameStep")).Value())) != 0;
        }
        // The tick is set ahead of the rule, so that the rule has the last word: selecting one
        // above index 0 clears it.
        chkKhPriceSameStep->setChecked(flag);
        cboDefPrice->SetListIndex(GetCboIndexByItemData(*cboDefPrice, int(kind)));
    } else {
        tb->SetText(QString());
        chkKhPriceSameStep->setChecked(false);
        // A new category begins with the first rule, unless one is already selected.
        if (cboDefPrice->ListIndex() < 0) cboDefPrice->SetListIndex(0);
    }
    // Called directly because Qt sends no change signal when the index stays the same, and the
    // check box must match the rule in that case too.
    cboDefPrice_Click();
}

QStringList frmyw_Kh_Lb::ExtraFaults(const EntryValues&, int stage)
{
    // A missing rule is complained of at stage 0 only, so the later stages do not repeat the
    // message.
    if (stage == 0 && cboDefPrice->ListIndex() < 0) return {QStringLiteral("请选择“销售取价规则”；")};
    return {};
}

void frmyw_Kh_Lb::AfterSave(const EntryValues& values)
{
    EntryDialog::AfterSave(values);
    strName = values.Text(QStringLiteral("txtName"));
    blnKhPriceSameStep = chkKhPriceSameStep->isChecked();
    // Keeps the rule's number and not its position in the box. The check in ExtraFaults is what
    // ensures that an item is selected by now.
    menmKhlbDefPrice = cboDefPrice->ItemData(cboDefPrice->ListIndex());
}

// ---------------------------------------------------------------- new records

PartnerNewDialog::PartnerNewDialog(const QString& stem, QWidget* parent) : EntryDialog(PartnerNewDef(stem), EntryMode::New, parent)
{
    const bool kh = stem == QLatin1String("Kh");
    const QString list = kh ? QStringLiteral("客户价格目录") : QStringLiteral("供应商价格目录");
    const QString doc = kh ? QStringLiteral("批发销售单") : QStringLiteral("采购进货单");
    // The number of boxes is also the first unused key index. A customer's 19 boxes leave K and L
    // for the check boxes, a supplier's 18 leave J and K.
    const int keys = int(kh ? std::size(kKhNewFields) : std::size(kGysNewFields));
    chkDefUse = new QCheckBox(doc + QStringLiteral("默认取“") + list + QStringLiteral("”中的价格(&") + accessKey(keys) + u')', this);
    // This name and the one below must agree with the tabOrder that PartnerNewDef builds.
    chkDefUse->setObjectName(QStringLiteral("chkDefUse") + stem + QStringLiteral("SpDj"));
    chkAutoUpdate =
        new QCheckBox(doc + QStringLiteral("开单时自动更新“") + list + QStringLiteral("”(&") + accessKey(keys + 1) + u')', this);
    chkAutoUpdate->setObjectName(QStringLiteral("chkAutoUpdate") + stem + QStringLiteral("SpDj"));
    // Both options are on for a new partner until the operator clears them.
    chkDefUse->setChecked(true);
    chkAutoUpdate->setChecked(true);
    ExtraArea()->addWidget(chkDefUse);
    ExtraArea()->addWidget(chkAutoUpdate);
    // Turns the names into widgets, which works only after the check boxes have been created. A
    // name without a widget is skipped and its neighbours are linked directly, so one gap does not
    // break the chain.
    QList<QWidget*> chain;
    for (const QString& name : Def().tabOrder)
        if (auto* w = findChild<QWidget*>(name)) chain << w;
    for (int i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
}

void PartnerNewDialog::AfterSave(const EntryValues& values)
{
    EntryDialog::AfterSave(values);
    // The number and the short name go back as the checks saw them (trimmed), so that
    // " A01" cannot join "A01"; the other texts as typed.
    const auto raw = [this](const char* c) {
        TextBox* tb = Box(QString::fromLatin1(c));
        return tb ? tb->Text() : QString();
    };
    // Fills mFields in place. Each text is assigned by name, so the order of the boxes on screen
    // does not matter here.
    PartnerFields& f = mFields;
    f.num = values.Text(QStringLiteral("txtNum"));
    f.name = values.Text(QStringLiteral("txtName"));
    f.qc = raw("txtQc");
    f.tel = raw("txtTel");
    f.fax = raw("txtFax");
    f.mobile = raw("txtMobile");
    f.adr = raw("txtAdr");
    f.yb = raw("txtYb");
    f.lxr = raw("txtLxr");
    f.email = raw("txtEmail");
    f.web = raw("txtWeb");
    f.qq = raw("txtQQ");
    f.msn = raw("txtMsn");
    f.alibaba = raw("txtAlibaba");
    f.bank = raw("txtBank");
    f.bankNum = raw("txtBankNum");
    f.sh = raw("txtSh");
    f.bz = raw("txtBz");
    f.xyd = values.Number(QStringLiteral("txtXyd"));
    // The check boxes are not among the definition's fields, so their state is read from the
    // widgets.
    f.defUse = chkDefUse->isChecked();
    f.autoUpdate = chkAutoUpdate->isChecked();
}

frmyw_Kh_New::frmyw_Kh_New(QWidget* parent) : PartnerNewDialog(QStringLiteral("Kh"), parent)
{
    setObjectName(QStringLiteral("frmyw_Kh_New"));
}

frmyw_Gys_New::frmyw_Gys_New(QWidget* parent) : PartnerNewDialog(QStringLiteral("Gys"), parent)
{
    setObjectName(QStringLiteral("frmyw_Gys_New"));
}

namespace {
// Registers the four dialogs during static initialisation, so that they are known before any
// window asks for one.
[[maybe_unused]] const bool kPartnerFormsRegistered = [] {
    TVRN_REGISTER_FORM(frmyw_Kh_Lb);
    TVRN_REGISTER_FORM(frmyw_Kh_New);
    TVRN_REGISTER_FORM(frmyw_Gys_New);
    TVRN_REGISTER_FORM(frmyw_Lxr);
    return true;
}();
} // namespace
