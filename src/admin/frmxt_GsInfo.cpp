/*
 * Shows the company details in a form and saves them. Fields() is the central table: it ties a box
 * name to its label, its key in the store and the global behind it, while kGsInfoRows decides
 * where the boxes stand. The constructor joins the two by box name and fills the boxes from the
 * globals. btnOk_Click goes through Fields() again, saves the texts and copies the saved ones back
 * into the globals.
 */
#include "frmxt_GsInfo.h"
#include "forms/modal.h"
#include "settingsui.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kGsInfoRegistered = TVRN_REGISTER_FORM(frmxt_GsInfo);

// The window's rows from top to bottom; a second pair stands to the right of the first.
struct GsInfoRow {
    const char* box;
    const char* rightBox;  // nullptr: the box spans the row
};
// The 15 rows place all 17 boxes of Fields(). A field added there needs a place here as well,
// because btnOk_Click looks up a box for each entry, and the names must match to the letter.
const GsInfoRow kGsInfoRows[] = {
    {"txtName", nullptr},  {"txtQc", nullptr},  {"txtTel", "txtLxr"},   {"txtMobile", nullptr}, {"txtFax", nullptr},
    {"txtAdr", "txtYb"},   {"txtEmail", nullptr}, {"txtWeb", nullptr},  {"txtQQ", nullptr},     {"txtMsn", nullptr},
    {"txtAlibaba", nullptr}, {"txtBank", nullptr}, {"txtBankNum", nullptr}, {"txtSh", nullptr}, {"txtWeiZhu", nullptr},
};
} // namespace

// Built once, on the first call. It holds pointers to the globals, not copies, so readers get
// current values and the save can write through them. The order is that of saving and needn't
// match the window.
const std::vector<frmxt_GsInfo::Field>& frmxt_GsInfo::Fields()
{
    static const std::vector<Field> fields{
        {"公司简称(&2)", "txtName", "GsName", &pstrGsName},     {"全称(&4)", "txtQc", "GsQc", &pstrGsQc},
        {"电话(&6)", "txtTel", "GsTel", &pstrGsTel},            {"传真(&9)", "txtFax", "GsFax", &pstrFax},
        {"手机(&8)", "txtMobile", "GsMobile", &pstrMobile},     {"地址(&A)", "txtAdr", "GsAdr", &pstrAdr},
        {"邮编(&B)", "txtYb", "GsYb", &pstrYb},                 {"联系人(&7)", "txtLxr", "GsLxr", &pstrLxr},
        {"电子邮箱(&C)", "txtEmail", "GsEmail", &pstrEmail},    {"网址(&D)", "txtWeb", "GsWeb", &pstrWeb},
        {"QQ(&E)", "txtQQ", "GsQQ", &pstrQQ},                   {"MSN(&F)", "txtMsn", "GsMsn", &pstrMsn},
        {"阿里巴巴(&G)", "txtAlibaba", "GsAlibaba", &pstrAlibaba}, {"开户银行(&H)", "txtBank", "GsBank", &pstrBank},
        {"银行帐号(&I)", "txtBankNum", "GsBankNum", &pstrBankNum}, {"纳税号(&J)", "txtSh", "GsSh", &pstrSh},
        {"报表尾注(&K)", "txtWeiZhu", "WeiZhu", &pstrRptWz},
    };
    return fields;
}

frmxt_GsInfo::frmxt_GsInfo(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("修改公司资料"));
    MakeFixedDialog(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 10);
    v->addWidget(MakeTitleBanner(this, QStringLiteral("修改公司资料")));
    auto* g = new QGridLayout;
    g->setContentsMargins(14, 8, 14, 4);
    g->setHorizontalSpacing(8);
    v->addLayout(g);

    auto fieldOf = [](const char* box) -> const Field& {
        for (const Field& f : Fields())
            if (qstrcmp(f.box, box) == 0) return f;
        return Fields().front();
    };
    // The label goes to col and the box to col + 1. In a paired row the second box lands in column
    // 3, and span 3 lets a single box cover columns 1 to 3 and end flush with it.
    auto addBox = [&](const char* box, int row, int col, int span) {
        const Field& f = fieldOf(box);
        auto* t = new TextBox(this, QString::fromLatin1(f.box));
        t->SetMaxLength(200);
        t->SetText(*f.global);
        auto* l = new QLabel(QString::fromUtf8(f.label), this);
        l->setBuddy(t);
        g->addWidget(l, row, col);
        g->addWidget(t, row, col + 1, 1, span);
    };
    int row = 0;
    for (const GsInfoRow& r : kGsInfoRows) {
        if (r.rightBox) {
            addBox(r.box, row, 0, 1);
            addBox(r.rightBox, row, 2, 1);
        } else {
            addBox(r.box, row, 0, 3);
        }
        ++row;
    }
    g->setColumnMinimumWidth(1, 200);
    g->setColumnMinimumWidth(3, 110);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(14, 6, 14, 0);
    buttons->addStretch();
    auto* btnOk = new QPushButton(QStringLiteral("保存&O"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    auto* btnExit = new QPushButton(QStringLiteral("退出&C"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    v->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &frmxt_GsInfo::btnOk_Click);
    connect(btnExit, &QPushButton::clicked, this, &frmxt_GsInfo::btnExit_Click);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmxt_GsInfo::btnOk_Click()
{
    std::vector<QString> texts;
    std::vector<bool> saved;
    // The loop doesn't stop at a refusal, so the remaining keys still get their chance. texts and
    // saved fill in the order of Fields(), which lets the next loop pair them by index.
    for (const Field& f : Fields()) {
        texts.push_back(findChild<TextBox*>(QString::fromLatin1(f.box))->Text());
        saved.push_back(SaveCfgParaValue(QString::fromLatin1(f.key), texts.back()));
    }
    // The globals follow what the store holds, so that what prints now is what the
    // next start reads.
    bool all = true;
    for (size_t i = 0; i < Fields().size(); ++i) {
        // If the phone number alone is refused, pstrGsTel keeps its old text and the other 16
        // globals take the new ones.
        if (saved[i]) *Fields()[i].global = texts[i];
        all = all && saved[i];
    }
    RefreshCompanyLine(pstrGsName);
    // A key the store refused has been reported already; the window stays open with
    // what the operator typed instead of claiming success.
    if (!all) return;
    MsgBox(QStringLiteral("成功保存，本窗口即将关闭。"), vb::vbOKOnly, QString());
    accept();
}

// Leaves the globals and the store alone; keys saved by an earlier, partly refused attempt stay
// saved.
void frmxt_GsInfo::btnExit_Click() { QDialog::reject(); }
