/*
 * Shows proposed cost prices in a grid and hands the ticked ones to ApplyCgjhdCbj. The constructor
 * builds the widgets and columns without data; the caller then sets recMx, and Init copies it into
 * the grid. From there the grid holds the operator's edits, so btnOk_Click reads ticks and prices
 * back from its cells and not from recMx. Cells are found by column key because the operator can
 * sort and move the columns. A refusal or failed write leaves the dialog open; it closes only
 * after a successful write or through the cancel button.
 */
#include "frmyw_Cgjhd_ChangeCbj.h"
#include "data/serverloss.h"
#include "data/functiontree.h"
#include "cgjhd_cbj.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/scannedfigure.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "popups/gridmenus.h"
#include "rules/permissions.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kChangeCbjRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhd_ChangeCbj);
const QString kChangeCbjTitle = QStringLiteral("提示信息");
} // namespace

frmyw_Cgjhd_ChangeCbj::frmyw_Cgjhd_ChangeCbj(QWidget* parent) : PopupDialog(parent)
{
    // The object name is also the key under which the grid layout is loaded below and saved in the
    // destructor, so changing it loses touch with layouts already saved.
    setObjectName(QStringLiteral("frmyw_Cgjhd_ChangeCbj"));
    setWindowTitle(QStringLiteral("调整成本价"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* root = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("调整成本价"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    lblTitle->setFont(f);
    lblPrompt = new QLabel(QStringLiteral("以下商品进货价有所浮动，是否需要调整成本价？"), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    grdMx = new VSFlexGrid(this, QStringLiteral("grdMx"));
    // Only WillChange and NewCbj carry 0 as their fourth value; the BeforeEdit handler below tells
    // input columns from the rest by that class. SpId and RowState are hidden but still read or
    // written by key.
    grdMx->DefineColumns({{"Fix", "", 300, 30},
                          {"WillChange", "调整", 615, 0, false, flex::flexDTBoolean},
                          {"SpCode", "类别码", 1155, 15},
                          {"SpTm", "条形码", 1620, 15},
                          {"SpNum", "自编号", 1290, 15},
                          {"SpName", "名称", 2535, 15},
                          {"SpJldw", "单位", 945, 15},
                          {"Ykc", "原库存", 960, 15, false, flex::flexDTDouble},
                          {"SpCbj", "原成本价", 960, 15, false, flex::flexDTDouble},
                          {"CgjhdMxJhj", "今次进货价", 1290, 15, false, flex::flexDTDouble},
                          {"CgjhdMxSl", "今次进货数量", 1290, 15, false, flex::flexDTDouble},
                          {"NewCbj", "新成本价", 1020, 0, false, flex::flexDTDouble},
                          {"SpGgxh", "规格型号", 1095, 15},
                          {"SpCd", "产地", 990, 15},
                          {"SpBz", "备注", 2910, 15},
                          {"SpId", "SpId", 555, 30, true},
                          {"RowState", "RowState", 960, 30, true}});
    // Alignment follows the data type given above: ticks centred, figures right, text left. A new
    // column therefore needs only its type in the list.
    for (int c = 0; c < grdMx->Cols(); ++c) {
        const int t = grdMx->ColDataType(c);
        grdMx->SetColAlignment(c, t == flex::flexDTBoolean  ? flex::flexAlignCenterCenter
                                  : t == flex::flexDTDouble ? flex::flexAlignRightCenter
                                                            : flex::flexAlignLeftCenter);
    }
    grdMx->SetFixedCols(1);
    grdMx->SetSelectionMode(flex::flexSelectionListBox);
    grdMx->SetExplorerBar(flex::flexExSortAndMove);
    // The test goes by the column's class and not its position, so it still holds after the
    // operator has moved columns.
    connect(grdMx, &VSFlexGrid::BeforeEdit, this, [this](int, int c, bool& cancel) {
        if (grdMx->ColIndent(c) != colclass::kInput) cancel = true;
    });
    RefuseScansInFigureColumns(*grdMx);  // a scan is no new cost price
    connect(grdMx, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*grdMx);
    });
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    AttachGridMenu(*abrPopMenu, *grdMx, QStringLiteral("popMx"), QStringLiteral("Mx"));
    btnOk = new QPushButton(QStringLiteral("调整(&O)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnExit = new QPushButton(QStringLiteral("取消(&U)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Return pressed in the grid
    // could then click one of them.
    for (QPushButton* b : {btnOk, btnExit}) b->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOk_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    root->addWidget(lblTitle);
    root->addWidget(lblPrompt);
    root->addWidget(grdMx, 1);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(btnOk);
    bar->addWidget(btnExit);
    root->addLayout(bar);
    // The saved layout can only be applied once the columns exist, so this comes after
    // DefineColumns.
    LoadGrdSetting(objectName(), *grdMx);
    resize(1060, 420);
}

// The destructor body runs before Qt deletes the child widgets, so grdMx is still alive here. The
// layout is saved after a cancel too.
frmyw_Cgjhd_ChangeCbj::~frmyw_Cgjhd_ChangeCbj() { SaveGrdSetting(objectName(), *grdMx); }

void frmyw_Cgjhd_ChangeCbj::Init()
{
    // Dropping the data rows first means that a null recMx leaves an empty grid and a second Init
    // does not start from old rows.
    grdMx->SetRows(grdMx->FixedRows());
    if (recMx) FillGrdFromRs(recMx, *grdMx, true);
    const int state = grdMx->ColIndex(QStringLiteral("RowState"));
    for (int r = grdMx->FixedRows(); r < grdMx->Rows(); ++r) grdMx->SetTextMatrix(r, state, QStringLiteral("0"));
    SetGrdRowsColor(*grdMx, -1);
    ShowRowIcons(*grdMx);
}

void frmyw_Cgjhd_ChangeCbj::btnOk_Click()
{
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    MainDbOperation operation;  // the right's check and the write: a lost server told once
    // Return answers 取消: the prices change only for a clerk who chose 确定, never for a
    // Return pressed on into the box from the window behind.
    if (MsgBox(QStringLiteral("是否确认开始调整？"), vb::vbOKCancel | vb::vbDefaultButton2, kChangeCbjTitle) != vb::vbOK) return;
    // The cost price is the goods' own: changing it needs the right its window asks.
    if (!CanUseFunctionOrTell(CostPriceRight())) return;
    const int will = grdMx->ColIndex(QStringLiteral("WillChange")), cbj = grdMx->ColIndex(QStringLiteral("NewCbj")),
              sp = grdMx->ColIndex(QStringLiteral("SpId"));
    std::vector<CgjhdCbjChange> changes;
    for (int r = grdMx->FixedRows(); r < grdMx->Rows(); ++r) {
        // Unticked rows are passed over before their price is parsed, so a bad figure in one of
        // them does not block the others.
        if (!grdMx->CellChecked(r, will)) continue;
        // A proposal overwritten with something that is no number is refused before
        // anything is written, rather than skipped while the rest reads as adjusted.
        bool ok = false;
        const double v = grdMx->TextMatrix(r, cbj).trimmed().toDouble(&ok);
        if (!ok) {
            // The row number counts data rows from 1 in the order now on screen: with one fixed
            // row, r = 3 is told as row 3.
            MsgBox(QStringLiteral("第") + QString::number(r - grdMx->FixedRows() + 1) + QStringLiteral("行商品“") +
                       grdMx->TextMatrix(r, grdMx->ColIndex(QStringLiteral("SpName"))) +
                       QStringLiteral("”的“新成本价”不是有效的数字，请修正后重试。"),
                   vb::vbOKOnly | vb::vbCritical, kChangeCbjTitle);
            return;
        }
        // Changes are collected for all ticked rows before the first write. Rows are not merged by
        // goods, so two ticked rows with the same SpId give two entries.
        changes.push_back({long(grdMx->ValueMatrix(r, sp)), v});
    }
    if (!ApplyCgjhdCbj(changes)) return;
    MsgBox(QStringLiteral("调整成功。"), vb::vbOKOnly, kChangeCbjTitle);
    accept();
}

// The qualified call is needed because this class overrides reject() with an empty body, which
// also makes Escape do nothing.
void frmyw_Cgjhd_ChangeCbj::btnExit_Click() { QDialog::reject(); }
