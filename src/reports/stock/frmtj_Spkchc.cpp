/*
 * Lets the user choose a warehouse and the kinds of stock trouble to look for, runs the check and
 * lists the goods found with the telling cells coloured. The form moves between two states: with
 * criteria open, btnQry_Click reads them through Criteria and fills the grid; with results on
 * show, the panel is locked until btnReset_Click empties the grid again. That lock lets the ledger
 * button read the warehouse straight from the box and still get the one that was checked. The grid
 * layout is loaded at construction and saved once, at exit, close or destruction, whichever comes
 * first.
 */
#include "reports/stock/frmtj_Spkchc.h"
#include "forms/formfocus.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_SpPic.h"
#include "popups/gridmenus.h"
#include "popups/ledgerpopup.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include "reports/engine/rptframe.h"
#include "forms/dialogkit.h"
#include "forms/notavailable.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Serves as object name and as the key for loading and saving the grid layout, so a changed value
// no longer finds layouts stored under the old one.
const QString kSpkchcForm = QStringLiteral("frmtj_Spkchc");
const QString kSpkchcLedgerForm = QStringLiteral("frmpop_SpkcLsz");

QPushButton* kchcButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without this, Enter could press the button when the form is shown inside a dialog.
    b->setAutoDefault(false);
    return b;
}

// Gives each check box a colour key. The callers pass the same constants that markCells paints
// with, so the key and the marks cannot drift apart.
QLabel* kchcSwatch(QWidget* parent, const QColor& c)
{
    auto* l = new QLabel(parent);
    l->setFixedSize(14, 14);
    l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(c.name()));
    return l;
}

// Kept for its initialiser alone: the registration runs when the static objects are set up, and
// nothing reads the value.
[[maybe_unused]] const bool kSpkchcReg = TVRN_REGISTER_FORM(frmtj_Spkchc);

} // namespace

frmtj_Spkchc::frmtj_Spkchc(QWidget* parent) : QWidget(parent)
{
    setObjectName(kSpkchcForm);
    setWindowTitle(QStringLiteral("商品库存核查"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);

    lblTitle = MakeTitleLabel(this, QStringLiteral("商品库存核查"));
    lay->addWidget(lblTitle);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("picTop"));
    panel->setFrameShape(QFrame::StyledPanel);
    picTop = panel;
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(8, 6, 8, 6);
    cboCk = new ComboBox(panel, QStringLiteral("cboCk"));
    cboCk->setMinimumWidth(160);
    auto* lblCk = new QLabel(QStringLiteral("仓库"), panel);
    lblCk->setBuddy(cboCk);
    g->addWidget(lblCk, 0, 0);
    g->addWidget(cboCk, 0, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("核查内容："), panel), 1, 0, Qt::AlignTop);
    // Builds one criteria line, swatch first, in column 1 of the given row. The object name is
    // read as Latin-1 and the caption as UTF-8, so only the caption may hold Chinese text.
    auto check = [&](const char* name, const char* caption, const QColor& c, bool on, int row) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), panel);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(on);
        auto* h = new QHBoxLayout;
        h->addWidget(kchcSwatch(panel, c));
        h->addWidget(box);
        h->addStretch(1);
        g->addLayout(h, row, 1);
        return box;
    };
    // The first two checks start ticked and the zero check does not. btnReset_Click leaves the
    // ticks alone, so a later search starts from the last choice.
    chkKcCalcError = check("chkKcCalcError", "列出当前库存数量与库存变动流水账重算结果不一致的商品", kKchcCalcErrorColor, true, 1);
    chkKcLessThanZero = check("chkKcLessThanZero", "列出当前库存数量为负数的商品", kKchcLessThanZeroColor, true, 2);
    chkKcIsZero = check("chkKcIsZero", "列出当前库存数量为零的商品", kKchcIsZeroColor, false, 3);
    g->setColumnStretch(2, 1);
    lay->addWidget(panel);

    auto* lblList = new QLabel(QStringLiteral("商品列表(&L)"), this);
    lay->addWidget(lblList);
    grdSp = new VSFlexGrid(this, QStringLiteral("grdSp"));
    lblList->setBuddy(grdSp);
    using namespace flex;
    auto c = [](const char* key, const char* caption, int width, int indent, bool hidden, int type) {
        return VSFlexGrid::ColumnSpec{QString::fromLatin1(key), QString::fromUtf8(caption), width, indent, hidden, type};
    };
    // The keys are what the rest of the form looks columns up by: markCells compares Kc with
    // KcReCalc, and the hidden SpId gives the picture list and the ledger their goods id.
    grdSp->DefineColumns({c("Fix", "", 300, 30, false, flexDTEmpty), c("SpCode", "类别码", 1005, 15, false, flexDTString),
                          c("SpPicture", "图片", 960, 15, false, flexDTString), c("SpTm", "条形码", 1620, 15, false, flexDTString),
                          c("SpNum", "自编号", 1455, 15, false, flexDTString), c("SpName", "名称", 2535, 15, false, flexDTString),
                          c("SpGgxh", "规格型号", 900, 15, false, flexDTString), c("SpJldw", "单位", 510, 15, false, flexDTString),
                          c("Kc", "当前库存", 960, 15, false, flexDTDouble),
                          c("KcReCalc", "流水账重算库存", 1635, 15, false, flexDTDouble),
                          c("SpId", "SpId", 555, 30, true, flexDTEmpty), c("RowState", "RowState", 960, 30, true, flexDTEmpty)});
    // Barcodes and numbers made of digits are texts: left, as in the other lists.
    for (const char* key : {"SpCode", "SpTm", "SpNum", "SpName", "SpGgxh", "SpJldw"})
        grdSp->SetColAlignment(grdSp->ColIndex(QString::fromLatin1(key)), flexAlignLeftCenter);
    grdSp->SetColAlignment(grdSp->ColIndex(QStringLiteral("Kc")), flexAlignRightCenter);
    grdSp->SetColAlignment(grdSp->ColIndex(QStringLiteral("KcReCalc")), flexAlignRightCenter);
    // The "..." list puts a button in the cell, and its click arrives as CellButtonClick below.
    grdSp->SetColComboList(grdSp->ColIndex(QStringLiteral("SpPicture")), QStringLiteral("..."));
    grdSp->SetTextMatrix(0, 0, QString());
    grdSp->SetFixedCols(1);
    grdSp->SetRows(grdSp->FixedRows());
    grdSp->SetSelectionMode(flexSelectionByRow);
    grdSp->SetExplorerBar(flexExSortShow);
    grdSp->SetRowHeightMin(330);
    lay->addWidget(grdSp, 1);

    auto* foot = new QHBoxLayout;
    auto* lblJls = new QLabel(QStringLiteral("记录数"), this);
    txtJls = new NumberBox(this, QStringLiteral("txtJls"));
    txtJls->SetFormat(QStringLiteral("0"));
    txtJls->SetMaxValue(1e12);
    txtJls->SetSpinButtons(false);
    txtJls->SetReadOnly(true);
    txtJls->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtJls->setMinimumWidth(90);
    lblJls->setBuddy(txtJls);
    foot->addWidget(lblJls);
    foot->addWidget(txtJls);
    foot->addStretch(1);
    btnQry = kchcButton(this, "btnQry", QStringLiteral("检索(&T)"));
    btnReset = kchcButton(this, "btnReset", QStringLiteral("重置(&R)"));
    btnViewKcChangeList = kchcButton(this, "btnViewKcChangeList", QStringLiteral("库存变动流水账(&L)"));
    btnExit = kchcButton(this, "btnExit", QStringLiteral("退出(&U)"));
    for (QPushButton* b : {btnQry, btnReset, btnViewKcChangeList, btnExit}) foot->addWidget(b);
    lay->addLayout(foot);
    connect(btnQry, &QPushButton::clicked, this, [this] { btnQry_Click(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnReset_Click(); });
    connect(btnViewKcChangeList, &QPushButton::clicked, this, [this] { btnViewKcChangeList_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });

    // Belongs to no layout: it floats over the grid and is placed by hand in btnQry_Click, since
    // the grid's size is not settled yet here.
    lblWait = new QLabel(QStringLiteral("正在进行核查，核查过程需要较长时间，请稍候......"), this);
    lblWait->setObjectName(QStringLiteral("lblWait"));
    lblWait->setAlignment(Qt::AlignCenter);
    lblWait->setStyleSheet(QStringLiteral("background-color: #FFFFE1; border: 1px solid #808080; padding: 8px;"));
    lblWait->adjustSize();
    lblWait->hide();

    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    AttachGridMenu(*abrPopMenu, *grdSp, QStringLiteral("popView"), QStringLiteral("View"));
    // The list shows what the check found: nothing is typed into it.
    connect(grdSp, &VSFlexGrid::BeforeEdit, this, [](int, int, bool& cancel) { cancel = true; });
    // The range test keeps heading rows out, as they carry no goods id. Focus returns to the grid
    // whichever cell was clicked.
    connect(grdSp, &VSFlexGrid::CellButtonClick, this, [this](int row, int col) {
        if (col == grdSp->ColIndex(QStringLiteral("SpPicture")) && row >= grdSp->FixedRows() && row < grdSp->Rows())
            ShowSpPicList(long(grdSp->ValueMatrix(row, grdSp->ColIndex(QStringLiteral("SpId")))), false, grdSp);
        grdSp->setFocus();
    });
    // Moving sideways within a row changes nothing for the icons, so only a new row refreshes
    // them.
    connect(grdSp, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*grdSp);
    });
    resize(960, 600);

    // Prepared when loaded: the layout, the warehouses, the criteria state.
    LoadGrdSetting(kSpkchcForm, *grdSp);
    FillCboFromTable(*cboCk, QStringLiteral("TCk"), QStringLiteral("CkId"), QStringLiteral("CkName"),
                     QStringLiteral("Order by CkName"));
    // The entry for all warehouses goes in front of the filled list with the id -2, the same value
    // used when nothing is selected.
    cboCk->insertItem(0, QStringLiteral("[总仓]"));
    cboCk->SetItemData(0, -2);
    cboCk->SetListIndex(0);
    // Must come last, because it touches the grid, the count box, the note and the buttons made
    // above.
    btnReset_Click();
}

// Covers a form deleted without a close event. The grid is a child widget and is destroyed only
// later, by the base class, so its layout can still be read here.
frmtj_Spkchc::~frmtj_Spkchc() { saveLayoutOnce(); }

void frmtj_Spkchc::saveLayoutOnce()
{
    if (m_saved) return;
    // Never cleared again: after the first save, later layout changes of this instance are not
    // stored.
    m_saved = true;
    SaveGrdSetting(kSpkchcForm, *grdSp);
}

void frmtj_Spkchc::closeEvent(QCloseEvent* e)
{
    saveLayoutOnce();
    QWidget::closeEvent(e);
}

StockCheckCriteria frmtj_Spkchc::Criteria() const
{
    StockCheckCriteria c;
    c.ckId = cboCk->ListIndex() >= 0 ? cboCk->ItemData(cboCk->ListIndex()) : -2;
    c.calcError = chkKcCalcError->isChecked();
    c.lessThanZero = chkKcLessThanZero->isChecked();
    c.isZero = chkKcIsZero->isChecked();
    // With no valid opening date the rebuild gets NoOpeningMoment as its start instead of an
    // invalid date.
    c.opening = pdatSzqcDate.isValid() ? pdatSzqcDate : NoOpeningMoment();
    return c;
}

void frmtj_Spkchc::btnQry_Click()
{
    const StockCheckCriteria c = Criteria();
    // Checked before the wait cursor is set, so this early return has no cursor to restore.
    if (!c.calcError && !c.lessThanZero && !c.isZero) {
        MsgBox(QStringLiteral("要求至少勾中一项“核查内容”，请修正后重试。"), vb::vbInformation | vb::vbOKOnly,
               QStringLiteral("提示信息"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The note is painted before the statement runs, which can take long.
    lblWait->adjustSize();
    // Centres the note over the grid at its present size: a grid at x 6 and 900 wide with a note
    // 400 wide gives 6 + 250 = 256.
    lblWait->move(grdSp->x() + (grdSp->width() - lblWait->width()) / 2,
                  grdSp->y() + (grdSp->height() - lblWait->height()) / 2);
    lblWait->show();
    lblWait->raise();
    // Painted at once, because a normal update would wait for the event loop, which is blocked
    // while the statement runs.
    lblWait->repaint();
    RecordsetPtr rs = RunRptQuery(StockCheckQuery(c));
    if (rs) {
        // The warehouse passed to the ledger stays that of the check.
        FillSpListFromRs(rs, *grdSp, true, nullptr, -1, QStringLiteral("Kc"));
        txtJls->SetValue(rs->RecordCount());
        // Selects the first goods row so that the ledger button has a row to work on. An empty
        // result still enters the result state, and the button then finds no valid row and
        // returns.
        if (grdSp->Rows() > grdSp->FixedRows()) grdSp->SetRow(grdSp->FixedRows());
        markCells();
        ShowRowIcons(*grdSp);
        m_result = true;
        // Qt moves the focus away from a widget that gets disabled, and btnQry may hold it. The
        // helper is therefore made before the controls are locked and told to keep the grid after
        // that.
        FocusAcrossLock focus(*this);
        picTop->setEnabled(false);
        btnQry->setEnabled(false);
        btnReset->setEnabled(true);
        btnViewKcChangeList->setEnabled(true);
        focus.Keep(grdSp);
    }
    // A refused statement has been reported: the form stays in the criteria state.
    lblWait->hide();
    QApplication::restoreOverrideCursor();
}

// Colours by the values alone, whatever was ticked: goods listed for a differing rebuild also get
// the zero colour when their stock is 0.
void frmtj_Spkchc::markCells()
{
    const int kc = grdSp->ColIndex(QStringLiteral("Kc"));
    const int re = grdSp->ColIndex(QStringLiteral("KcReCalc"));
    for (int r = grdSp->FixedRows(); r < grdSp->Rows(); ++r) {
        const double v = grdSp->ValueMatrix(r, kc);
        // A stock of -3 takes the negative colour and 0 the zero colour; a positive stock leaves
        // this cell as it is.
        if (v < 0) grdSp->SetCellBackColor(r, kc, kKchcLessThanZeroColor);
        else if (v == 0) grdSp->SetCellBackColor(r, kc, kKchcIsZeroColor);
        // The mark follows what the two cells show.
        if (grdSp->TextMatrix(r, kc) != grdSp->TextMatrix(r, re)) {
            grdSp->SetCellBackColor(r, re, kKchcCalcErrorColor);
            grdSp->SetCellForeColor(r, re, Qt::white);  // readable on the dark red
        }
    }
}

// Returns to the criteria state, and also sets the starting state for the constructor. The
// warehouse and the ticks keep their values; only the results go.
void frmtj_Spkchc::btnReset_Click()
{
    m_result = false;
    picTop->setEnabled(true);
    btnQry->setEnabled(true);
    btnReset->setEnabled(false);
    btnViewKcChangeList->setEnabled(false);
    // Cutting the grid to its heading rows drops the results together with their cell colours.
    grdSp->SetRows(grdSp->FixedRows());
    txtJls->SetValue(0);
    lblWait->hide();
}

void frmtj_Spkchc::btnViewKcChangeList_Click()
{
    const int row = grdSp->Row();
    // After an empty result the current row is not a goods row, so no popup opens.
    if (row < grdSp->FixedRows() || row >= grdSp->Rows()) return;
    // The ledger comes with a later part of the program: until then the button says so.
    if (!FormIsAvailable(kSpkchcLedgerForm)) return;
    const long spId = long(grdSp->ValueMatrix(row, grdSp->ColIndex(QStringLiteral("SpId"))));
    const long ckId = cboCk->ListIndex() >= 0 ? cboCk->ItemData(cboCk->ListIndex()) : -2;
    RunModalPopup<SpkcLszPopup>(
        kSpkchcLedgerForm,
        [&](SpkcLszPopup& p) {
            p.mlngSpId = spId;
            p.mlngCkId = ckId;
        },
        {});
}

void frmtj_Spkchc::btnExit_Click()
{
    // Saved before closing starts; the closeEvent that follows finds the flag set and does not
    // save twice.
    saveLayoutOnce();
    // As an MDI child the form sits inside a sub-window. Closing that frame closes the form along
    // with it, whereas closing the form alone would act on the inner widget only.
    if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
        parentWidget()->close();
    else
        close();
}
