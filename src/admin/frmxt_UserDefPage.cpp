/*
 * Builds the paper size dialog and hands a name, width and height to AddPage4CurrentPrinter. The
 * list of sizes drives the other boxes: a ready size fills and locks them, the last entry unlocks
 * them for typing. The add button reads the boxes and not the list, so both ways share one path.
 * Figures are in centimetres throughout.
 */
#include "frmxt_UserDefPage.h"

#include "data/dialect.h"
#include "forms/modal.h"
#include "grids/scannedfigure.h"
#include "platform/formregistry.h"
#include "platform/widgets.h"
#include "printing/paper.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const bool kUserDefPageRegistered = TVRN_REGISTER_FORM(frmxt_UserDefPage);

// The entry serves both as the list text and as the paper name. No width is stored because each
// ready size is 21 cm wide, which cboPageList_Click fills in.
struct ReadyPage {
    const char* entry;
    double height;
};
// The heights are 28 cm divided by 1, 2, 3 and 4; 28 / 3 is kept as 9.33, which fits the two
// decimals of the height box. The position in this table is also the position in the list.
const ReadyPage kReadyPages[] = {
    {"宽80列高整页(宽21厘米,高28厘米)", 28},
    {"宽80列高一开二(宽21厘米,高14厘米)", 14},
    {"宽80列高一开三(宽21厘米,高9.33厘米)", 9.33},
    {"宽80列高一开四(宽21厘米,高7厘米)", 7},
};
} // namespace

frmxt_UserDefPage::frmxt_UserDefPage(QWidget* parent) : QDialog(parent)
{
    (void)kUserDefPageRegistered;
    setObjectName(QStringLiteral("frmxt_UserDefPage"));
    setWindowTitle(QStringLiteral("自定义纸张"));
    MakeFixedDialog(this);
    auto* v = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("为当前默认打印机添加以下纸型"), this);
    frame->setObjectName(QStringLiteral("fraPage"));
    auto* g = new QGridLayout(frame);
    cboPageList = new ComboBox(frame, QStringLiteral("cboPageList"));
    txtPageName = new TextBox(frame, QStringLiteral("txtPageName"));
    txtPageName->SetText(QStringLiteral("某某纸型"));
    txtPageName->setMinimumWidth(280);
    txtPageWidth = new NumberBox(frame, QStringLiteral("txtPageWidth"));
    txtPageHeight = new NumberBox(frame, QStringLiteral("txtPageHeight"));
    for (NumberBox* b : {txtPageWidth, txtPageHeight}) {
        b->setDecimals(2);
        b->SetSpinButtons(false);
        b->SetFormat(QStringLiteral("0.##"));
    }
    // The width has no bound of its own; the height at most 100 cm.
    txtPageWidth->SetMinValue(0);
    txtPageWidth->SetMaxValue(1e9);
    txtPageHeight->SetMinValue(0);
    txtPageHeight->SetMaxValue(100);
    RefuseScansIn(*txtPageWidth, QStringLiteral("宽度"));
    RefuseScansIn(*txtPageHeight, QStringLiteral("高度"));
    g->addWidget(new QLabel(QStringLiteral("纸型："), frame), 0, 0);
    g->addWidget(cboPageList, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("名称："), frame), 1, 0);
    g->addWidget(txtPageName, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("宽度："), frame), 2, 0);
    g->addWidget(txtPageWidth, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("厘米"), frame), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("高度："), frame), 3, 0);
    g->addWidget(txtPageHeight, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("厘米"), frame), 3, 2);
    v->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* add = new QPushButton(QStringLiteral("添加(&A)"), this);
    add->setObjectName(QStringLiteral("btnAdd"));
    // QDialog would otherwise let Enter typed in one of the boxes press this button.
    add->setAutoDefault(false);
    auto* exit = new QPushButton(QStringLiteral("退出(&U)"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    exit->setAutoDefault(false);
    buttons->addWidget(add);
    buttons->addWidget(exit);
    v->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &frmxt_UserDefPage::btnAdd_Click);
    connect(exit, &QPushButton::clicked, this, &frmxt_UserDefPage::btnExit_Click);

    // Added in table order and before the custom entry, so list index i is kReadyPages[i] and the
    // custom size has index 4.
    for (const ReadyPage& p : kReadyPages) cboPageList->AddItem(QString::fromUtf8(p.entry));
    cboPageList->AddItem(QStringLiteral("自定义大小"));
    connect(cboPageList, &QComboBox::currentIndexChanged, this, [this](int) { cboPageList_Click(); });
    cboPageList->SetListIndex(0);
    // QComboBox signals only a change of index, so nothing arrives if the first entry was already
    // current. The direct call fills and locks the boxes either way; a second run sets the same
    // values.
    cboPageList_Click();
}

void frmxt_UserDefPage::SetPageFieldsLocked(bool blnLocked)
{
    txtPageName->setEnabled(!blnLocked);
    txtPageWidth->setEnabled(!blnLocked);
    txtPageHeight->setEnabled(!blnLocked);
}

// Index 2, for example, gives 21 by 9.33 and locked boxes. With no entry selected (-1) nothing
// changes.
void frmxt_UserDefPage::cboPageList_Click()
{
    const int i = cboPageList->ListIndex();
    if (i >= 0 && i < int(std::size(kReadyPages))) {
        txtPageName->SetText(QString::fromUtf8(kReadyPages[i].entry));
        txtPageWidth->SetValue(21);
        txtPageHeight->SetValue(kReadyPages[i].height);
        SetPageFieldsLocked(true);
    } else if (i >= 0) {
        // The custom size starts from what the boxes hold.
        SetPageFieldsLocked(false);
    }
}

void frmxt_UserDefPage::btnAdd_Click()
{
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    // Read from the boxes even while they are locked. The dialog stays open, so another size can
    // be added.
    AddPage4CurrentPrinter(TrimBlanks(txtPageName->Text()), txtPageWidth->Value(), txtPageHeight->Value());
}

void frmxt_UserDefPage::btnExit_Click() { reject(); }
