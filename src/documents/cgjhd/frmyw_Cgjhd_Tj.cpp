/*
 * Shows a receipt's goods with old and new list prices and writes the new ones back through
 * ApplyCgjhdTj. CgjhdTjPrices() drives everything: the constructor makes an Old and a New column
 * from each entry, and btnOk_Click walks the same list to build the rights and each row's prices,
 * so all three agree by index. The caller sets mdblCgjhdId before Init, which loads the rows. All
 * rows are parsed before the write, and a refusal or failed write leaves the dialog open.
 */
#include "frmyw_Cgjhd_Tj.h"
#include "data/serverloss.h"
#include "cgjhd_tj.h"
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
[[maybe_unused]] const bool kCgjhdTjRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhd_Tj);
const QString kCgjhdTjTitle = QStringLiteral("提示信息");
} // namespace

// Rights are asked while the columns are built, so which prices are visible is settled for the
// life of the dialog. The receipt's id is not needed until Init.
frmyw_Cgjhd_Tj::frmyw_Cgjhd_Tj(QWidget* parent) : DocPriceAdjustDialog(parent)
{
    setObjectName(QStringLiteral("frmyw_Cgjhd_Tj"));
    setWindowTitle(QStringLiteral("快速调价"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* root = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("快速调价"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    lblTitle->setFont(f);
    grdMx = new VSFlexGrid(this, QStringLiteral("grdMx"));
    // The columns are gathered in a vector because the price columns are appended by the loop
    // below; DefineColumns is called once, when the list is complete.
    std::vector<VSFlexGrid::ColumnSpec> cols = {{"Fix", "", 300, 30},          {"SpCode", "类别码", 1005, 15},
                                                {"SpTm", "条形码", 1620, 15},  {"SpNum", "自编号", 1290, 15},
                                                {"SpName", "名称", 2535, 15},  {"SpGgxh", "规格型号", 960, 15},
                                                {"SpJldw", "单位", 1020, 15}};
    for (const CgjhdTjPrice& p : CgjhdTjPrices()) {
        // Without its right a price is neither shown nor written.
        const bool shown = CanUseFunction(QString::fromLatin1(p.right));
        // The keys are made from the column name: SpJhj gives SpJhjOld and SpJhjNew. They must
        // match the field names of GetCgjhdTjRows and the lookups in btnOk_Click.
        const QString c = QString::fromLatin1(p.column);
        cols.push_back({c + QStringLiteral("Old"), QString::fromUtf8(p.oldHeader), p.oldWidth, 15, !shown, flex::flexDTDouble});
        // A shown new price gets class 0 and so passes the BeforeEdit check; a hidden one gets 30,
        // which keeps it closed to editing as well as out of sight.
        cols.push_back({c + QStringLiteral("New"), QString::fromUtf8(p.newHeader), p.newWidth, shown ? 0 : 30, !shown, flex::flexDTDouble});
    }
    cols.push_back({"SpId", "SpId", 555, 30, true});
    cols.push_back({"RowState", "RowState", 960, 30, true});
    grdMx->DefineColumns(cols);
    for (int c = 0; c < grdMx->Cols(); ++c)
        grdMx->SetColAlignment(c, grdMx->ColDataType(c) == flex::flexDTDouble ? flex::flexAlignRightCenter : flex::flexAlignLeftCenter);
    grdMx->SetFixedCols(1);
    grdMx->SetSelectionMode(flex::flexSelectionByRow);
    grdMx->SetExplorerBar(flex::flexExSortAndMove);
    connect(grdMx, &VSFlexGrid::BeforeEdit, this, [this](int, int c, bool& cancel) {
        if (grdMx->ColIndent(c) != colclass::kInput) cancel = true;
    });
    RefuseScansInFigureColumns(*grdMx);  // a scan is no new price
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
    for (QPushButton* b : {btnOk, btnExit}) b->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOk_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    root->addWidget(lblTitle);
    root->addWidget(grdMx, 1);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(btnOk);
    bar->addWidget(btnExit);
    root->addLayout(bar);
    // Runs after DefineColumns, since a stored layout needs the columns in place; the destructor
    // saves under the same object name.
    LoadGrdSetting(objectName(), *grdMx);
    resize(1100, 400);
}

frmyw_Cgjhd_Tj::~frmyw_Cgjhd_Tj() { SaveGrdSetting(objectName(), *grdMx); }

void frmyw_Cgjhd_Tj::Init()
{
    FillGrdFromRs(GetCgjhdTjRows(mdblCgjhdId), *grdMx, true);
    SetGrdRowsColor(*grdMx, -1);
    // The cursor goes to the first data row only if there is one; with Rows() equal to FixedRows()
    // that row index would not exist.
    if (grdMx->Rows() > grdMx->FixedRows()) grdMx->SetRow(grdMx->FixedRows());
    ShowRowIcons(*grdMx);
}

void frmyw_Cgjhd_Tj::btnOk_Click()
{
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    MainDbOperation operation;  // the right's check and the write: a lost server told once
    // Return answers 取消: the prices change only for a clerk who chose 确定, never for a
    // Return pressed on into the box from the window behind.
    if (MsgBox(QStringLiteral("是否确认开始调整？"), vb::vbOKCancel | vb::vbDefaultButton2, kCgjhdTjTitle) != vb::vbOK) return;
    std::vector<bool> allowed;
    // The rights are asked again at the click and not taken from the hidden columns. Position i
    // here belongs to price i of CgjhdTjPrices().
    for (const CgjhdTjPrice& p : CgjhdTjPrices()) allowed.push_back(CanUseFunction(QString::fromLatin1(p.right)));
    const int sp = grdMx->ColIndex(QStringLiteral("SpId"));
    std::vector<CgjhdTjChange> changes;
    for (int r = grdMx->FixedRows(); r < grdMx->Rows(); ++r) {
        CgjhdTjChange c;
        c.spId = long(grdMx->ValueMatrix(r, sp));
        for (size_t i = 0; i < CgjhdTjPrices().size(); ++i) {
            const CgjhdTjPrice& p = CgjhdTjPrices()[i];
            const int col = grdMx->ColIndex(QString::fromLatin1(p.column) + QStringLiteral("New"));
            const QString text = grdMx->TextMatrix(r, col).trimmed();
            // Starts true so that a price without its right, or one with both cells empty, passes
            // as null and is not taken for a bad number.
            bool ok = true;
            // An empty new price keeps the price as it is (goods often have no fifth
            // wholesale price); a price that is no number is refused before anything is
            // written, rather than skipped while the rest reads as adjusted.
            QVariant v;
            if (allowed[i] && !text.isEmpty()) v = text.toDouble(&ok);
            else if (allowed[i]) {
                // With the new cell empty and the old one "8", v becomes 8 and the same price is
                // written again. With both empty v stays null, which leaves the price empty.
                const QString old = grdMx->TextMatrix(r, grdMx->ColIndex(QString::fromLatin1(p.column) + QStringLiteral("Old"))).trimmed();
                if (!old.isEmpty()) v = old.toDouble(&ok);
            }
            if (!ok) {
                MsgBox(QStringLiteral("第") + QString::number(r - grdMx->FixedRows() + 1) + QStringLiteral("行商品“") +
                           grdMx->TextMatrix(r, grdMx->ColIndex(QStringLiteral("SpName"))) + QStringLiteral("”的“") +
                           QString::fromUtf8(p.newHeader) + QStringLiteral("”不是有效的数字，请修正后重试。"),
                       vb::vbOKOnly | vb::vbCritical, kCgjhdTjTitle);
                return;
            }
            // One entry is pushed for every price, null ones included; skipping one would shift
            // the later prices onto the wrong columns.
            c.prices.push_back(v);
        }
        // Every row goes in, edited or not, in the order on screen. As the write follows that
        // order, goods standing on two rows end with the prices of the lower one, so sorting the
        // grid can change the result.
        changes.push_back(std::move(c));
    }
    if (!ApplyCgjhdTj(changes, allowed)) return;
    MsgBox(QStringLiteral("调整成功。"), vb::vbOKOnly, kCgjhdTjTitle);
    Confirm();
}

// Calls the QDialog version by name, because the dialog's own reject() is empty and would leave it
// open.
void frmyw_Cgjhd_Tj::btnExit_Click() { QDialog::reject(); }
