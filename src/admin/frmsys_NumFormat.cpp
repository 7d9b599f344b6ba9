/*
 * Edits the number rule of one bill kind and stores it under a key built from the kind's name. The
 * caller sets mstrBillEnName and mstrBillCnName, then Init loads the rule into the text box and
 * fills the token grid. A token picked in the grid is spliced into the text at the caret by
 * InsertCodeAtCaret, whether by button or double-click. btnOk_Click optionally checks the rule,
 * stores it and closes through Confirm, while leaving without that ends in btnCancel_Click with
 * blnIsCancel set.
 */
#include "frmsys_NumFormat.h"
#include "forms/modal.h"
#include "settingsui.h"
#include "data/dal.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "rules/billnum.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The initializer registers the form at program start, and nothing here reads the constant
// afterwards, hence maybe_unused.
[[maybe_unused]] const bool kNumFormatRegistered = TVRN_REGISTER_FORM(frmsys_NumFormat);
}

frmsys_NumFormat::frmsys_NumFormat(QWidget* parent) : NumFormatPopup(parent)
{
    setWindowTitle(QStringLiteral("单号构成规则设置"));
    MakeFixedDialog(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);
    v->addWidget(MakeTitleBanner(this, QStringLiteral("单号构成规则设置")));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 6, 12, 0);
    v->addLayout(body);

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    body->addWidget(lblCaption);
    txtNumFormat = new TextBox(this, QStringLiteral("txtNumFormat"));
    body->addWidget(txtNumFormat);
    body->addWidget(new QLabel(QStringLiteral("可供选择的代号如下，点击即可插入："), this));

    grdView = new VSFlexGrid(this, QStringLiteral("grdView"));
    grdView->DefineColumns({{QStringLiteral("Fix"), QString(), 240, 30},
                            {QStringLiteral("CodeName"), QStringLiteral("代码"), 1800, 15},
                            {QStringLiteral("CodeMean"), QStringLiteral("含义说明"), 7200, 15}});
    grdView->SetFixedCols(1);
    grdView->SetEditable(flex::flexEDNone);
    grdView->SetSelectionMode(flex::flexSelectionByRow);
    grdView->setMinimumSize(660, 340);
    body->addWidget(grdView);
    connect(grdView, &VSFlexGrid::DblClick, this, &frmsys_NumFormat::grdView_DblClick);

    auto* row = new QHBoxLayout;
    auto* btnInsert = new QPushButton(QStringLiteral("插入"), this);
    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    row->addWidget(btnInsert);
    chkTestFormatLogic = new QCheckBox(QStringLiteral("保存时检查构成法则的科学性。"), this);
    chkTestFormatLogic->setObjectName(QStringLiteral("chkTestFormatLogic"));
    chkTestFormatLogic->setChecked(true);
    row->addWidget(chkTestFormatLogic);
    row->addStretch();
    auto* btnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    body->addLayout(row);
    connect(btnInsert, &QPushButton::clicked, this, &frmsys_NumFormat::btnInsert_Click);
    connect(btnOk, &QPushButton::clicked, this, &frmsys_NumFormat::btnOk_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmsys_NumFormat::btnCancel_Click);
    // The dialog follows its layout's size hint, so it grows when Init puts a long bill name into
    // lblCaption, and the operator can't resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QString frmsys_NumFormat::key() const { return QStringLiteral("BillNumFormat_") + mstrBillEnName; }

void frmsys_NumFormat::Init()
{
    blnIsCancel = true;
    lblCaption->setText(QStringLiteral("《") + mstrBillCnName + QStringLiteral("》中“单号”的构成法则："));
    // A kind whose rule was never set gets the default one stored now, even when the
    // operator then cancels: the number generator would store the same.
    mstrBillNumFormat = GetBillNumFormat(mstrBillEnName);
    txtNumFormat->SetText(mstrBillNumFormat);
    FillCodeList();
}

void frmsys_NumFormat::FillCodeList()
{
    // Cutting back to the fixed rows first keeps a second Init from listing the tokens twice.
    grdView->SetRows(grdView->FixedRows());
    const int cName = grdView->ColIndex(QStringLiteral("CodeName"));
    const int cMean = grdView->ColIndex(QStringLiteral("CodeMean"));
    for (const BillNumToken& t : BillNumTokens()) {
        grdView->AddItem(QString());
        const int r = grdView->Rows() - 1;
        grdView->SetTextMatrix(r, cName, t.code);
        grdView->SetTextMatrix(r, cMean, t.meaning);
    }
}

void frmsys_NumFormat::InsertCodeAtCaret(const QString& strCode)
{
    txtNumFormat->setFocus();
    // A selection is not replaced: the token goes in at its start.
    const int p = txtNumFormat->hasSelectedText() ? txtNumFormat->selectionStart() : txtNumFormat->cursorPosition();
    const QString old = txtNumFormat->Text();
    txtNumFormat->SetText(old.left(p) + strCode + old.mid(p));
    // SetText replaces the whole content, so the caret is placed again by hand, just behind the
    // token. With AB12, p at 2 and a three-character token, the caret ends at 5 and the next token
    // follows the first.
    txtNumFormat->setCursorPosition(p + int(strCode.size()));
}

void frmsys_NumFormat::btnInsert_Click()
{
    const int r = grdView->Row();
    // Covers both no selection and a header row, since a Row of -1 is below FixedRows as well.
    if (r < grdView->FixedRows() || r >= grdView->Rows()) {
        MsgBox(QStringLiteral("请在下方列表中选择一个代码。"), vb::vbOKCancel, QStringLiteral("提示信息"));
        return;
    }
    InsertCodeAtCaret(grdView->TextMatrix(r, grdView->ColIndex(QStringLiteral("CodeName"))));
}

void frmsys_NumFormat::grdView_DblClick()
{
    btnInsert_Click();
    // Inserting moved the focus to the text box; giving it back lets the operator go on picking
    // tokens.
    grdView->setFocus();
}

void frmsys_NumFormat::btnOk_Click()
{
    const QString text = txtNumFormat->Text();
    // With the box unticked the rule is stored unchecked; otherwise a fault keeps the window open
    // with the text as typed.
    if (chkTestFormatLogic->isChecked()) {
        const QStringList faults = CheckBillNumFormatLogic(text);
        if (!faults.isEmpty()) {
            MsgBox(BillNumFormatFaultMessage(faults), vb::vbCritical | vb::vbOKOnly, QStringLiteral("提示信息"));
            return;
        }
    }
    mstrBillNumFormat = text.trimmed();
    // A rule the store refused (the failure is reported) is not taken as set: the
    // window stays open and the caller's number stays as it is.
    if (!SaveCfgParaValue(key(), mstrBillNumFormat)) return;
    Confirm();
}

void frmsys_NumFormat::btnCancel_Click()
{
    blnIsCancel = true;
    // The qualified call is needed: reject() is overridden to call btnCancel_Click, so a plain
    // reject() would recurse without end.
    QDialog::reject();
}
