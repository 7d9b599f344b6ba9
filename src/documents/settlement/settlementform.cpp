/*
 * Runs the New and Edit forms of a settlement, where a clerk moves a partner's open documents from
 * a candidate grid into a line grid, types the amount settled on each and saves. The base class
 * holds the widgets, the totals, the checks and the save sequence; the two derived forms supply
 * the partner field, the loading of data, the way a candidate becomes a line, and the store call.
 * Grid cells are the working state: Draft() reads them into the structure that is saved and
 * fingerprinted. Changes to either list have to end in GetHj(), which recomputes the totals in a
 * fixed order. A derived constructor calls build() first and then its ReadyFor method, which needs
 * the widgets.
 */
#include "settlementform.h"
#include "forms/handlerguard.h"
#include "forms/formfocus.h"
#include "documents/engine/docdialogs.h"
#include "documents/engine/doclinegrid.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docreadform.h"
#include "documents/engine/docrefusal.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "forms/readopeners.h"
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/headerchoices.h"
#include "grids/popupforms.h"
#include "grids/scannedfigure.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/popupdialog.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_PriceViewer.h"
#include "popups/gridmenus.h"
#include "popups/partnerpickers.h"
#include "popups/popupprotocol.h"
#include "printing/billprint.h"
#include "records/dockinds.h"
#include "rules/amountrange.h"
#include "rules/billnum.h"
#include "rules/textlimit.h"
#include "rules/codes.h"
#include "rules/mrzsz.h"
#include "rules/permissions.h"
#include "platform/shopclock.h"
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace settleform {
namespace {
const QString kSettleTitle = QStringLiteral("提示信息");

QPushButton* settleButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QToolButton* settleToolButton(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    return b;
}

// A totals box with its label, into a row of totals.
NumberBox* settleTotal(QWidget* parent, QHBoxLayout* row, const SettlementTotal& t)
{
    NumberBox* n = DocAmountBox(parent, QString::fromLatin1(t.box), true, 90);
    auto* l = new QLabel(QString::fromUtf8(t.label), parent);
    // Drops the three-letter prefix of the box name: txtYfhj gets the label lblYfhj. Box names
    // therefore have to start with three letters of prefix.
    l->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(t.box).mid(3));
    l->setBuddy(n);
    row->addWidget(l);
    row->addWidget(n);
    return n;
}

// One side of the form: a framed panel of its grid under a label, then a row of its
// button and totals and a row of more totals under it (the caller adds the totals).
struct Panel {
    QFrame* frame;
    QPushButton* button;
    QHBoxLayout* first;   // the button's row
    QHBoxLayout* second;  // the row under it
};
// The grid comes from a callback because its parent, the frame, is made in here. The callbacks in
// build() also store the grid in its member, so grdCandidates and grdMx are set by the time this
// returns.
Panel panel(QWidget* parent, const QString& name, const QString& label, const QString& buttonName, const QString& buttonCaption,
            const std::function<VSFlexGrid*(QWidget*)>& makeGrid)
{
    Panel p{};
    p.frame = new QFrame(parent);
    p.frame->setObjectName(name);
    p.frame->setFrameStyle(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(p.frame);
    VSFlexGrid* grid = makeGrid(p.frame);
    auto* l = new QLabel(label, p.frame);
    l->setBuddy(grid);
    v->addWidget(l);
    v->addWidget(grid, 1);
    p.first = new QHBoxLayout;
    p.button = settleButton(p.frame, buttonName, buttonCaption);
    p.first->addWidget(p.button);
    // The stretch comes before the totals the caller appends, which pushes them to the right edge
    // while the button stays left.
    p.first->addStretch(1);
    v->addLayout(p.first);
    p.second = new QHBoxLayout;
    p.second->addStretch(1);
    v->addLayout(p.second);
    return p;
}

// Tool names, band names and column keys are compared without regard to case throughout this form.
bool isKey(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace
} // namespace settleform
using namespace settleform;

// ---------------------------------------------------------------- building

SettlementForm::SettlementForm(const SettlementKind& row, DocFormMode mode, QWidget* parent)
    : QWidget(parent), m_row(row), m_mode(mode)
{
    // Leaves the widgets to build(), which the derived constructors call. build() uses the virtual
    // BuildPartner and BuildButtons, and during this constructor those would not yet reach the
    // derived versions.
    const DocKind& k = row.Kind();
    const bool edit = mode == DocFormMode::Edit;
    // The object name is also the key under which the grid layouts are loaded and saved, and it
    // goes to the combo defaults and the remark editor, so renaming it detaches what was stored
    // under the old name.
    setObjectName(QString::fromLatin1(edit ? k.formEdit : k.formNew));
    setWindowTitle(row.Caption(edit ? "修改" : "新增"));
}

// Creates the widgets top to bottom. Menus and grid events come last because they dereference both
// grids, and the menus also attach to them.
void SettlementForm::build()
{
    const bool edit = m_mode == DocFormMode::Edit;
    auto* root = new QVBoxLayout(this);
    mnuMain = new ActiveBar(this, QStringLiteral("mnuMain"));
    mnuMain->hide();
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    lblTitle = DocHeadingLabel(windowTitle(), this);
    root->addWidget(lblTitle);

    // The header: number, partner, payment way, salesman, date, operator, remark.
    picTop = new QFrame(this);
    picTop->setObjectName(QStringLiteral("picTop"));
    picTop->setFrameStyle(QFrame::StyledPanel);
    auto* g = new QGridLayout(picTop);
    auto label = [&](const QString& text, QWidget* buddy, int r, int c) {
        auto* l = new QLabel(text, picTop);
        l->setBuddy(buddy);
        g->addWidget(l, r, c);
    };
    txtNum = new TextBox(picTop, QStringLiteral("txtNum"));
    txtNum->SetMaxLength(kIndexedTextMaxLength);
    label(QStringLiteral("单号(&B)"), txtNum, 0, 0);
    auto* num = new QHBoxLayout;
    num->setSpacing(2);
    num->addWidget(txtNum, 1);
    // This cell has to be filled before BuildPartner runs: the New form looks up the layout left
    // of the partner label and adds its refresh button to it.
    g->addLayout(num, 0, 1);
    connect(txtNum, &QLineEdit::editingFinished, this, [this] { WhenConnectionFree(this, GetMainConn(), [this] { CheckNum(); }); });
    BuildPartner(*g, 0, 2);
    cboZffs = new ComboBox(picTop, QStringLiteral("cboZffs"));
    label(QStringLiteral("支付方式(&2)"), cboZffs, 1, 0);
    g->addWidget(cboZffs, 1, 1);
    cboYwy = new ComboBox(picTop, QStringLiteral("cboYwy"));
    // Records added elsewhere meanwhile (基础资料) are offered at once.
    OfferAddedMasterRecords(*cboZffs, QStringLiteral("TZffs"));
    OfferAddedMasterRecords(*cboYwy, QStringLiteral("TYwy"));
    label(QStringLiteral("业务员(&3)"), cboYwy, 1, 2);
    g->addWidget(cboYwy, 1, 3);
    dtpDate = new DatePicker(picTop, QStringLiteral("dtpDate"), true);
    dtpDate->setDisplayFormat(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
    label(QStringLiteral("日期(&R)"), dtpDate, 1, 4);
    g->addWidget(dtpDate, 1, 5);
    lblCzy = new QLabel(picTop);
    lblCzy->setObjectName(QStringLiteral("lblCzy"));
    lblCzy->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label(QStringLiteral("操作员"), nullptr, 2, 0);
    g->addWidget(lblCzy, 2, 1);
    txtBz = new TextBox(picTop, QStringLiteral("txtBz"));
    btnEditBz = settleToolButton(picTop, QStringLiteral("btnEditBz"), QStringLiteral("…"), QStringLiteral("备注编辑器"));
    connect(btnEditBz, &QToolButton::clicked, this, [this] { btnEditBz_Click(); });
    label(QStringLiteral("备注(&1)"), txtBz, 2, 2);
    auto* bz = new QHBoxLayout;
    bz->setSpacing(2);
    bz->addWidget(txtBz, 1);
    bz->addWidget(btnEditBz);
    // The remark spans the three columns under the salesman field and the date; the odd columns
    // hold the fields and share the spare width.
    g->addLayout(bz, 2, 3, 1, 3);
    for (int c = 1; c < 6; c += 2) g->setColumnStretch(c, 1);
    root->addWidget(picTop);

    // The candidates beside the lines.
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("splMain"));
    // The panel starts with the grid and its button; the totals are added below, in the order they
    // appear on the screen.
    const settleform::Panel cand = settleform::panel(split, m_row.CandidatePanel(), QStringLiteral("未结清单据(&W)："), QStringLiteral("btnSelect"),
                                                  QStringLiteral("选择(&F)"), [&](QWidget* p) {
                                                      return grdCandidates = makeGrid(p, m_row.CandidateGrid(),
                                                                                      edit ? m_row.editCandidates : m_row.newCandidates);
                                                  });
    picCandidates = cand.frame;
    btnSelect = cand.button;
    txtCandCount = settleTotal(picCandidates, cand.first, m_row.totals.candCount);
    txtWhole = settleTotal(picCandidates, cand.first, m_row.totals.whole);
    txtPaid = settleTotal(picCandidates, cand.second, m_row.totals.paid);
    txtOwed = settleTotal(picCandidates, cand.second, m_row.totals.owed);
    txtJshsq = settleTotal(picCandidates, cand.second, m_row.totals.after);

    const settleform::Panel mx = settleform::panel(split, QStringLiteral("picMx"), QStringLiteral("今次结算单据(&J)："), QStringLiteral("btnDel"),
                                                  QStringLiteral("删除(&D)"), [&](QWidget* p) {
                                                      return grdMx = makeGrid(p, QStringLiteral("grdMx"), edit ? m_row.editLines : m_row.newLines);
                                                  });
    picMx = mx.frame;
    btnDel = mx.button;
    txtJls = settleTotal(picMx, mx.first, m_row.totals.lineCount);
    txtBcjshj = settleTotal(picMx, mx.second, m_row.totals.settled);
    txtSqhj = settleTotal(picMx, mx.second, m_row.totals.left);
    split->addWidget(picCandidates);
    split->addWidget(picMx);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    root->addWidget(split, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    btnSave = settleButton(this, QStringLiteral("btnSave"), QStringLiteral("保存(&S)"));
    bar->addWidget(btnSave);
    // Called between 保存 and 打印, which fixes the place of the New form's 下一单 button. That button
    // has to exist before ReadyForNew, which disables it.
    BuildButtons(*bar);
    btnPrint = settleButton(this, QStringLiteral("btnPrint"), QStringLiteral("打印(&P)"));
    btnPreview = settleButton(this, QStringLiteral("btnPreview"), QStringLiteral("预览(&V)"));
    btnExit = settleButton(this, QStringLiteral("btnExit"), QStringLiteral("退出(&U)"));
    for (QPushButton* b : {btnPrint, btnPreview, btnExit}) bar->addWidget(b);
    root->addLayout(bar);
    connect(btnSave, &QPushButton::clicked, this, [this] { GuardedHandler(*this, "btnSave_Click", [this] { btnSave_Click(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreview_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelect_Click(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { GuardedHandler(*this, "btnDel_Click", [this] { btnDel_Click(); }); });

    // From here on both grids and both toolbars exist, which these calls rely on.
    buildMenus();
    root->setMenuBar(mnuMain->MenuBarWidget());
    candidateEvents();
    lineEvents();
    // The saved layouts, the candidates' first.
    LoadGrdSetting(objectName(), *grdCandidates);
    // Loaded after the columns are defined, under the same object name the destructor saves with.
    LoadGrdSetting(objectName(), *grdMx);
    resize(1100, 640);
}

// The layouts are saved here because the grids are still alive: QWidget deletes its children after
// this body has run.
SettlementForm::~SettlementForm()
{
    if (grdCandidates) SaveGrdSetting(objectName(), *grdCandidates);
    if (grdMx) SaveGrdSetting(objectName(), *grdMx);
}

// Defines the columns in the order of cols, adds one fixed column and leaves the grid without data
// rows. Typing, sorting and row icons behave the same in both grids because both are made here.
VSFlexGrid* SettlementForm::makeGrid(QWidget* parent, const QString& name, const std::vector<DocLineColumn>& cols)
{
    auto* grd = new VSFlexGrid(parent, name);
    std::vector<VSFlexGrid::ColumnSpec> specs;
    for (const DocLineColumn& c : cols)
        specs.push_back({QString::fromLatin1(c.key), QString::fromUtf8(c.header), c.width, c.colClass, c.hidden,
                         c.numeric ? flex::flexDTDouble : flex::flexDTString});
    grd->DefineColumns(specs);
    // Uses the position in cols as the column index, which holds as long as nothing has moved a
    // column; the saved layout is loaded later, in build().
    for (size_t i = 0; i < cols.size(); ++i)
        grd->SetColAlignment(int(i), cols[i].numeric ? flex::flexAlignRightCenter : flex::flexAlignLeftCenter);
    grd->SetFixedCols(1);
    grd->SetRowHeightMin(350);
    QPalette pal = grd->palette();
    // The panels are disabled until a partner is confirmed and again after saving. A dark text
    // colour keeps the figures readable in that state.
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(40, 40, 40));
    grd->setPalette(pal);
    grd->SetSelectionMode(flex::flexSelectionByRow);
    grd->SetExplorerBar(flex::flexExSortAndMove);
    grd->SetRows(grd->FixedRows());
    // Only a column of class 0 takes typing: in these grids the amount settled alone.
    // The keys along a row keep to it (Home, Right, End, Tab): a figure typed after a
    // Right would otherwise land on 尚欠, which takes none.
    connect(grd, &VSFlexGrid::BeforeEdit, this, [grd](int, int c, bool& cancel) {
        if (grd->ColIndent(c) != colclass::kInput) cancel = true;
    });
    grd->SetKeysOnEntryCols(true);
    connect(grd, &VSFlexGrid::AfterRowColChange, this, [grd](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*grd);
    });
    return grd;
}

// A sort reorders the rows while the current row stays a mere number. The document id of the
// current row is remembered before the sort and looked up after it, so the selection follows the
// document. If the clerk stood on row 3 and that document lands on row 7, row 7 becomes current.
// Both grids share m_sortKey, which each BeforeSort sets anew.
void SettlementForm::keepRowAcrossSort(VSFlexGrid& grd, const QString& key)
{
    connect(&grd, &VSFlexGrid::BeforeSort, this, [this, &grd, key](int, int&) {
        const int r = grd.Row();
        // Without a current data row the key is emptied, so that the id of an earlier sort cannot
        // select a row now.
        m_sortKey = r >= grd.FixedRows() && r < grd.Rows() ? Cell(grd, r, key) : QString();
    });
    connect(&grd, &VSFlexGrid::AfterSort, this, [this, &grd, key](int, int) {
        const int r = grd.Row();
        if (r >= grd.FixedRows() && r < grd.Rows() && !m_sortKey.isEmpty()) {
            const long found = FindGrdRowByColText(grd, key, m_sortKey);
            if (found >= 0) grd.SetRow(int(found));
        }
        // Row colours and icons belong to positions, so they are redone even when no row was
        // selected.
        SetGrdRowsColor(grd, -1);
        ShowRowIcons(grd);
    });
}

// A double click takes the same way as 选择, including its test for a document already in the lines.
void SettlementForm::candidateEvents()
{
    connect(grdCandidates, &VSFlexGrid::DblClick, this, [this] { btnSelect_Click(); });
    keepRowAcrossSort(*grdCandidates, m_row.Doc("Id"));
}

void SettlementForm::lineEvents()
{
    const QString amount = m_row.Line("Jsje");
    connect(grdMx, &VSFlexGrid::ValidateEdit, this, [this, amount](int row, int c, bool& cancel) {
        // The handler concerns the amount settled; other columns pass untouched.
        if (!isKey(grdMx->ColKey(c), amount)) return;
        // A scan is refused, the amount kept; any other typed text becomes the number it
        // begins with (0 when none).
        if (RefuseScannedCell(*grdMx, c, objectName())) {
            cancel = true;
            return;
        }
        const double v = conv::Val(grdMx->EditText());
        // The amount feeds the line's 尚欠 and the totals below the list; a figure that
        // takes any of them past the range is refused here, left for the clerk to mend.
        if (!settledInRange(row, v)) {
            cancel = true;
            MsgBox(kAmountRangeFault, vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
            grdMx->KeepRefusedText();
            return;
        }
        // Writes the number back as plain text, so that AfterEdit and the totals read the figure
        // that was just checked.
        grdMx->SetEditText(conv::NumText(v));
    });
    // Runs once the amount is in its cell, in an order that matters: the row state, then this
    // line's 尚欠, then the totals that sum 尚欠.
    connect(grdMx, &VSFlexGrid::AfterEdit, this, [this, amount](int r, int c) {
        if (!isKey(grdMx->ColKey(c), amount)) return;
        // Just a loaded row turns into a changed one. A row added in this session has to stay new,
        // or it would be taken for a line already stored.
        if (Cell(*grdMx, r, QStringLiteral("RowState")) == rowstate::kLoaded) SetCell(*grdMx, r, QStringLiteral("RowState"), rowstate::kChanged);
        GetSq(r);
        GetHj();
        MoveToNextFocusCol(*grdMx);
    });
    keepRowAcrossSort(*grdMx, m_row.LineDocId());
}

// Tool names are put together from stems, and ToolClick has to match them: with the partner stem
// Gys the menu holds tolAddGys and tolEditGys. The partner entries are left out of the Edit form,
// where the partner is a label and cannot be chosen.
void SettlementForm::buildMenus()
{
    const bool isNew = m_mode == DocFormMode::New;
    const QString p = m_row.PartnerStem();
    Band* add = mnuMain->AddBand(QStringLiteral("bndAdd"), Band::PopUp, QStringLiteral("补充数据(&A)"));
    Band* edit = mnuMain->AddBand(QStringLiteral("bndEdit"), Band::PopUp, QStringLiteral("修改数据(&E)"));
    if (isNew) add->AddTool(QStringLiteral("tolAdd") + p, m_row.PartnerLabel());
    add->AddTool(QStringLiteral("tolAddZffs"), QStringLiteral("支付方式"));
    add->AddTool(QStringLiteral("tolAddYwy"), QStringLiteral("业务员"));
    if (isNew) edit->AddTool(QStringLiteral("tolEdit") + p, m_row.PartnerLabel());
    edit->AddTool(QStringLiteral("tolEditZffs"), QStringLiteral("支付方式"));
    edit->AddTool(QStringLiteral("tolEditYwy"), QStringLiteral("业务员"));
    Band* quick = mnuMain->AddBand(QStringLiteral("bndQuick"), Band::PopUp, QStringLiteral("快捷功能(&K)"));
    quick->AddTool(QStringLiteral("tolQuickPriceViewer"), QStringLiteral("商品询价"));
    Band* setting = mnuMain->AddBand(QStringLiteral("bndSetting"), Band::PopUp, QStringLiteral("相关设置(&O)"));
    setting->AddTool(QStringLiteral("tolSettingComboDef"), QStringLiteral("初始默认"));
    setting->AddTool(QStringLiteral("tolSettingOpAuto"), QString::fromUtf8(isNew ? m_row.texts.newOpAuto : m_row.texts.editOpAuto));
    if (isNew) setting->AddTool(QStringLiteral("tolSettingNumFormat"), QStringLiteral("单号构成规则设置"));
    Band* bar = mnuMain->AddBand(QStringLiteral("bndMenu"), Band::MenuBar);
    for (Band* b : {add, edit, quick, setting}) bar->AddEntry(*b);
    connect(mnuMain, &ActiveBar::ToolClick, this, [this](const QString& t) { ToolClick(t); });

    // The grids' menus: 回顾此单 first, then the grid settings and the export.
    const QString d = QString::fromLatin1(m_row.Settled().headStem);
    abrPopMenu->AddBand(QStringLiteral("popMx"), Band::PopUp)->AddTool(QStringLiteral("mnuMxView") + d, QStringLiteral("回顾此单"));
    abrPopMenu->AddBand(QStringLiteral("pop") + d, Band::PopUp)->AddTool(QStringLiteral("mnu") + d + QStringLiteral("View") + d, QStringLiteral("回顾此单"));
    AttachGridMenu(*abrPopMenu, *grdMx, QStringLiteral("popMx"), QStringLiteral("Mx"));
    AttachGridMenu(*abrPopMenu, *grdCandidates, QStringLiteral("pop") + d, d);
    // 回顾此单 needs a row to look at, so it is switched each time the menu opens, by whether the grid
    // of that menu has a current data row.
    connect(abrPopMenu, &ActiveBar::BandOpen, this, [this, d](const QString& band) {
        const bool mx = isKey(band, QStringLiteral("popMx"));
        VSFlexGrid* grd = mx ? grdMx : grdCandidates;
        const QString tool = mx ? QStringLiteral("mnuMxView") + d : QStringLiteral("mnu") + d + QStringLiteral("View") + d;
        if (BandTool* t = abrPopMenu->Bands(band)->FindTool(tool)) t->SetEnabled(grd->Row() >= grd->FixedRows() && grd->Row() < grd->Rows());
    });
    connect(abrPopMenu, &ActiveBar::ToolClick, this, [this, d](const QString& tool) {
        if (isKey(tool, QStringLiteral("mnuMxView") + d)) showDocRead(*grdMx, m_row.LineDocId());
        else if (isKey(tool, QStringLiteral("mnu") + d + QStringLiteral("View") + d)) showDocRead(*grdCandidates, m_row.Doc("Id"));
    });
}

// The key differs by grid: the line grid holds the document id under the line's own column name,
// the candidate grid under the document's.
void SettlementForm::showDocRead(VSFlexGrid& grd, const QString& key)
{
    const int r = grd.Row();
    if (r < grd.FixedRows() || r >= grd.Rows()) return;
    ShowDocRead(m_row.Settled(), conv::Val(Cell(grd, r, key)));
}

// ---------------------------------------------------------------- cells and states

int SettlementForm::FirstRow() const { return grdMx->FixedRows(); }

// A key the grid lacks gives an empty text, which conv::Val reads as 0, so a misspelt key shows up
// as a zero amount and not as an error.
QString SettlementForm::Cell(VSFlexGrid& grd, int row, const QString& key) const
{
    const int c = grd.ColIndex(key);
    return c < 0 ? QString() : grd.TextMatrix(row, c);
}

// A key the grid lacks is skipped silently, in the manner of Cell().
void SettlementForm::SetCell(VSFlexGrid& grd, int row, const QString& key, const QString& text)
{
    const int c = grd.ColIndex(key);
    if (c >= 0) grd.SetTextMatrix(row, c, text);
}

// Names the column holding the open amount that a line starts from. For owed Qf it is Yqf on the
// New form; for the stem Cgjhd it is CgjhdQf_Old on the Edit form. SettlementLineColumns builds
// the same text, and the two have to stay equal.
QString SettlementForm::OpenKey() const
{
    const DocKind& d = m_row.Settled();
    return m_mode == DocFormMode::New ? QStringLiteral("Y") + QString::fromLatin1(d.owed).toLower()
                                      : m_row.Doc(d.owed) + QStringLiteral("_Old");
}

// Switches between entering and saved: a saved form can be printed but no longer changed. With
// false the panels are left as they are, since New opens them after the partner is confirmed and
// Edit at once; both callers set them themselves.
void SettlementForm::setSaved(bool saved)
{
    m_saved = saved;
    // Made before anything is disabled, because disabling the focused button would move the focus
    // away.
    FocusAcrossLock focus(*this);
    btnSave->setEnabled(!saved);
    btnPrint->setEnabled(saved);
    btnPreview->setEnabled(saved);
    picTop->setEnabled(!saved);
    if (saved) {
        setPanels(false, false);
        focus.Keep(btnPrint);
    }
}

// The buttons sit inside the frames but are switched as well, so that their own enabled state
// matches their panel's.
void SettlementForm::setPanels(bool candidates, bool lines)
{
    picCandidates->setEnabled(candidates);
    btnSelect->setEnabled(candidates);
    picMx->setEnabled(lines);
    btnDel->setEnabled(lines);
}

void SettlementForm::fillCombos()
{
    FillCboFromTable(*cboZffs, QStringLiteral("TZffs"), QStringLiteral("ZffsId"), QStringLiteral("ZffsName"), QStringLiteral("Order by ZffsName"));
    FillCboFromTable(*cboYwy, QStringLiteral("TYwy"), QStringLiteral("YwyId"), QStringLiteral("YwyName"), QStringLiteral("Order by YwyName"));
}

// Empties both grids down to the fixed rows and runs GetHj, so that no total of an earlier
// document is left standing.
void SettlementForm::startWithNoLines()
{
    grdCandidates->SetRows(grdCandidates->FixedRows());
    grdMx->SetRows(grdMx->FixedRows());
    GetHj();
}

// ---------------------------------------------------------------- totals

bool SettlementForm::LineTakenOver(int row)
{
    // The common end of both InitRowBySelected versions, called once the new line holds its open
    // amount and its settled amount; the rest is derived from these two.
    GetSq(row);
    GetHj();
    ShowRowIcons(*grdMx);
    SetGrdRowsColor(*grdMx, -1);
    return true;
}

// 尚欠 is the open amount less the amount settled: 100 open and 30 settled leave 70. Rounding
// removes the binary remainder of the subtraction, which would otherwise show as a tiny debt.
void SettlementForm::GetSq(int row)
{
    const double open = conv::Val(Cell(*grdMx, row, OpenKey()));
    const double amount = conv::Val(Cell(*grdMx, row, m_row.Line("Jsje")));
    SetCell(*grdMx, row, QStringLiteral("Sq"), conv::NumText(RoundNum(open - amount)));
}

// Works out the totals as if the typed amount were already in its row, without writing to the
// grid, since a refused figure must leave no trace. Example: the row has 100 open and 40 is typed,
// so its 尚欠 would be 60; with one other line of 50 settled and 10 left, the totals tested are 90
// and 70.
bool SettlementForm::settledInRange(int row, double amount) const
{
    const QString key = m_row.Line("Jsje");
    const double sq = RoundNum(conv::Val(Cell(*grdMx, row, OpenKey())) - amount);
    double settled = 0, left = 0;
    for (int r = grdMx->FixedRows(); r < grdMx->Rows(); ++r) {
        settled = RoundNum(settled + (r == row ? amount : conv::Val(Cell(*grdMx, r, key))));
        left = RoundNum(left + (r == row ? sq : conv::Val(Cell(*grdMx, r, QStringLiteral("Sq")))));
    }
    // Tests the line's two figures, both sums under the lines and the candidates' remaining debt.
    // With 500 owed and 90 settled that last figure is 410.
    for (const double v : {amount, sq, settled, left, RoundNum(txtOwed->Value() - settled)})
        if (!AmountInRange(v)) return false;
    return true;
}

// Sums the cells as they stand, so GetSq has to have run for a changed row before. Rounding after
// each addition keeps binary error from building up over many lines.
void SettlementForm::GetHj_grdMx()
{
    double settled = 0, left = 0;
    const QString amount = m_row.Line("Jsje");
    for (int r = grdMx->FixedRows(); r < grdMx->Rows(); ++r) {
        settled = RoundNum(settled + conv::Val(Cell(*grdMx, r, amount)));
        left = RoundNum(left + conv::Val(Cell(*grdMx, r, QStringLiteral("Sq"))));
    }
    txtJls->SetValue(grdMx->Rows() - grdMx->FixedRows());
    txtBcjshj->SetValue(settled);
    txtSqhj->SetValue(left);
}

// On the Edit form the paid and owed sums use the _Old columns, which leave this settlement out.
// Summing the stored amounts instead would count its lines twice once GetJshsq subtracts them.
void SettlementForm::GetHj_grdCandidates()
{
    const DocKind& d = m_row.Settled();
    const QString old = m_mode == DocFormMode::Edit ? QStringLiteral("_Old") : QString();
    const QString whole = m_row.Doc("Zje"), paid = m_row.Doc(d.paid) + old, owed = m_row.Doc(d.owed) + old;
    double w = 0, p = 0, o = 0;
    for (int r = grdCandidates->FixedRows(); r < grdCandidates->Rows(); ++r) {
        w = RoundNum(w + conv::Val(Cell(*grdCandidates, r, whole)));
        p = RoundNum(p + conv::Val(Cell(*grdCandidates, r, paid)));
        o = RoundNum(o + conv::Val(Cell(*grdCandidates, r, owed)));
    }
    txtCandCount->SetValue(grdCandidates->Rows() - grdCandidates->FixedRows());
    txtWhole->SetValue(w);
    txtPaid->SetValue(p);
    txtOwed->SetValue(o);
}

// Reads the two boxes and not the grids, so both sums have to be fresh. 500 owed and 120 settled
// give 380. The subtraction holds because settled documents stay in the candidate list.
void SettlementForm::GetJshsq() { txtJshsq->SetValue(RoundNum(txtOwed->Value() - txtBcjshj->Value())); }

// Call this after a row is added, removed or changed. GetJshsq comes third because it needs the
// results of the first two.
void SettlementForm::GetHj()
{
    GetHj_grdMx();
    GetHj_grdCandidates();
    GetJshsq();
    // Every change of either list ends here: the bill numbers show whole.
    const bool edit = m_mode == DocFormMode::Edit;
    FitDocColumns(*grdCandidates, edit ? m_row.editCandidates : m_row.newCandidates);
    FitDocColumns(*grdMx, edit ? m_row.editLines : m_row.newLines);
}

// ---------------------------------------------------------------- commands

void SettlementForm::btnSelect_Click()
{
    // The current row can be missing or a fixed one, for instance in an empty list; then there is
    // nothing to take over.
    const int r = grdCandidates->Row();
    if (r < grdCandidates->FixedRows() || r >= grdCandidates->Rows()) return;
    // A document may stand in the lines once. Picking it again moves to its existing line and
    // tells the clerk, and no second line is made.
    const double id = conv::Val(Cell(*grdCandidates, r, m_row.Doc("Id")));
    for (int m = grdMx->FixedRows(); m < grdMx->Rows(); ++m)
        if (conv::Val(Cell(*grdMx, m, m_row.LineDocId())) == id) {
            grdMx->SetRow(m);
            ShowRowIcons(*grdMx);
            MsgBox(m_row.AlreadyLine(), vb::vbOKOnly | vb::vbInformation, kSettleTitle);
            return;
        }
    // The argument means different things by mode: New gets the document's id and reads the
    // document from the database, Edit gets the row in the candidate grid and copies from there.
    // The double type serves both.
    InitRowBySelected(m_mode == DocFormMode::New ? id : double(r));
}

void SettlementForm::btnDel_Click()
{
    const int r = grdMx->Row();
    if (r < grdMx->FixedRows() || r >= grdMx->Rows()) return;
    // Has to come before RemoveItem, because it reads the row's state and line id from the grid.
    LineLeaving(r);
    grdMx->RemoveItem(r);
    SetGrdRowsColor(*grdMx, -1);
    ShowRowIcons(*grdMx);
    GetHj();
}

// Reads the header and the lines into one value, without judging them. The same value is saved,
// fingerprinted for unknown outcomes and compared to find unsaved changes, so a field added here
// takes part in those comparisons as well.
SettlementDraft SettlementForm::Draft() const
{
    SettlementDraft d;
    d.header.num = txtNum->Text();
    d.header.partnerId = PartnerId();
    // With nothing chosen the id is -1, a case GatherFaults reports before a save gets this far.
    d.header.wayId = cboZffs->ListIndex() >= 0 ? cboZffs->ItemData(cboZffs->ListIndex()) : -1;
    d.header.ywyId = cboYwy->ListIndex() >= 0 ? cboYwy->ItemData(cboYwy->ListIndex()) : -1;
    // Stored to the second.
    const QDateTime v = dtpDate->Value();
    // Building the time from hour, minute and second drops the milliseconds: 10:15:30.456 becomes
    // 10:15:30.
    d.header.date = QDateTime(v.date(), QTime(v.time().hour(), v.time().minute(), v.time().second()));
    d.header.bz = txtBz->Text();
    const QString doc = m_row.LineDocId(), amount = m_row.Line("Jsje"), lineId = m_row.Line("Id"), num = m_row.Doc("Num");
    for (int r = grdMx->FixedRows(); r < grdMx->Rows(); ++r) {
        SettlementLine l;
        l.docId = conv::Val(Cell(*grdMx, r, doc));
        l.amount = conv::Val(Cell(*grdMx, r, amount));
        l.rowState = int(conv::Val(Cell(*grdMx, r, QStringLiteral("RowState"))));
        // The New form's grid has no line id column, so its lines carry 0.
        l.lineId = m_mode == DocFormMode::Edit ? conv::Val(Cell(*grdMx, r, lineId)) : 0;
        l.docNum = Cell(*grdMx, r, num);
        d.lines.push_back(l);
    }
    return d;
}

// Collects the faults of the form so that the clerk can mend them in one go; an empty list means
// the form may go on. Whether the number is taken needs the database and is asked later, in
// btnSave_Click.
QStringList SettlementForm::GatherFaults() const
{
    const bool isNew = m_mode == DocFormMode::New;
    QStringList f;
    if (txtNum->Text().trimmed().isEmpty()) f << QStringLiteral("“单号”不能空；");
    if (const QString n = BillNumLengthFault(txtNum->Text()); !n.isEmpty()) f << n;
    if (isNew && PartnerId() < 0) f << QStringLiteral("请选择“") + m_row.PartnerLabel() + QStringLiteral("”；");
    if (cboZffs->ListIndex() < 0) f << QString::fromUtf8(isNew ? m_row.texts.newNoWay : m_row.texts.editNoWay);
    if (cboYwy->ListIndex() < 0) f << QStringLiteral("请选择“业务员”；");
    if (grdMx->Rows() <= grdMx->FixedRows()) f << QString::fromUtf8(isNew ? m_row.texts.newNoLines : m_row.texts.editNoLines);
    // An amount that would move its document's open amount past 0, or away from it, as
    // the form shows that amount; a stored line typed back to its amount moves nothing.
    const QString amount = m_row.Line("Jsje"), num = m_row.Doc("Num"), old = m_row.Line("Jsje_Old");
    for (int r = grdMx->FixedRows(); r < grdMx->Rows(); ++r) {
        const QString st = Cell(*grdMx, r, QStringLiteral("RowState"));
        const double a = conv::Val(Cell(*grdMx, r, amount));
        // Example: a stored line of 50 was typed to 60 and then back to 50. Its state says
        // changed, but the difference to the loaded amount is 0, so it is passed over. New lines
        // do move their document's open amount and are tested.
        const bool moves = isNew || st == rowstate::kNew || (st == rowstate::kChanged && RoundNum(a - conv::Val(Cell(*grdMx, r, old))) != 0);
        if (!moves) continue;
        const QString fault =
            SettlementAmountFault(r - grdMx->FixedRows() + 1, Cell(*grdMx, r, num), conv::Val(Cell(*grdMx, r, OpenKey())), a);
        if (!fault.isEmpty()) f << fault;
    }
    return f;
}

void SettlementForm::ForgetUnknownSaves() { m_unknown.Forget(); }

// The order is: read pending figures, settle the question of an earlier save with unknown outcome,
// collect faults, test the number, store, and then lock the form. Each early return leaves the
// form open for another try, except where it is already saved.
void SettlementForm::btnSave_Click()
{
    if (m_saved) return;
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    // A save of this form whose outcome stayed unknown may have stored it, under
    // whatever number the form shows now: this very settlement must not be stored twice.
    if (m_unknown.Any()) {
        // A negative result means the outcome is still not known and nothing may be stored now. A
        // positive one is the id of the settlement found stored, and the form goes into its saved
        // state without storing again. With 0 the save goes on as usual. The draft's fingerprint
        // ties the question to the content on the screen.
        const double id = m_mode == DocFormMode::Edit ? m_unknown.TakeStoredEdit(m_row.Kind(), SettlementDraftFingerprint(Draft()), kSettleTitle)
                                                      : m_unknown.TakeStored(m_row.Kind(), SettlementDraftFingerprint(Draft()), kSettleTitle);
        if (id < 0) return;  // still unknown: told so
        if (id > 0) {
            mdblId = id;
            AfterSave();
            setSaved(true);
            return;
        }
    }
    QStringList faults = GatherFaults();
    // The database is asked about the number once the form itself has no faults; an empty number
    // never reaches this query.
    if (faults.isEmpty()) {
        const DocKind& k = m_row.Kind();
        const QString numCol = QString::fromLatin1(k.headStem) + QStringLiteral("Num"), n = txtNum->Text().trimmed();
        // An edited settlement finds its own number in the table, so its own id is left out of the
        // search.
        const bool taken = m_mode == DocFormMode::Edit
                               ? ValueIsExistInMainDB4Edit(k.HeadTable(), numCol, n, QString::fromLatin1(k.headStem) + QStringLiteral("Id"), mdblId)
                               : ValueIsExistInMainDB(k.HeadTable(), numCol, n);
        if (taken) faults << QStringLiteral("“单号”已经被占用；");
    }
    if (!faults.isEmpty()) {
        MsgBox(DocFaultMessage(faults), vb::vbOKOnly | vb::vbCritical, kSettleTitle);
        return;
    }
    const DocSaveOutcome out = SaveDraft(Draft());
    if (!out.saved) {
        // Remembers the attempt with the fingerprint of what was sent, so that the next press of
        // 保存 can recognise it. Other refusals are just shown.
        if (DocUnknownSaves::LeftUnknown(out)) m_unknown.Note(m_row.Kind(), out, SettlementDraftFingerprint(Draft()), LoadedVersion());
        return ShowRefusal(out.refusal);
    }
    // The id has to be set before AfterSave, since the Edit form refreshes the list row with this
    // id; printing uses it later too.
    mdblId = out.id;
    AfterSave();
    MsgBox(QStringLiteral("成功保存！"), vb::vbOKOnly | vb::vbInformation, kSettleTitle);
    setSaved(true);
}

// The permission is asked at the press, and CanUseFunctionOrTell does the telling. The button is
// enabled in the saved state, when mdblId names a stored settlement.
void SettlementForm::btnPrint_Click()
{
    if (!CanUseFunctionOrTell(m_row.Right("Print"))) return;
    PrintBill(QString::fromLatin1(m_row.Kind().reportName), false, qint64(mdblId));
}

void SettlementForm::btnPreview_Click()
{
    if (!CanUseFunctionOrTell(m_row.Right("Preview"))) return;
    PrintBill(QString::fromLatin1(m_row.Kind().reportName), true, qint64(mdblId));
}

void SettlementForm::btnExit_Click()
{
    // Inside an MDI area the form sits in a sub-window, and closing that takes its frame along.
    // Standing alone, the form closes itself.
    QWidget* w = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    w->close();
}

void SettlementForm::btnEditBz_Click() { EditBillBz(objectName(), txtNum->Text(), *txtBz); }

// Colours the box red and sets a tooltip when the number is taken, without blocking the clerk; the
// refusal comes from btnSave_Click, which asks again. An empty number is not looked up and shows
// white.
void SettlementForm::CheckNum()
{
    // Run as the focus leaves the box, on the way to another command (保存): a read
    // that fails here is logged and the command reports it, once.
    QuietReports quiet;
    GuardedHandler(*this, "CheckNum", [this] {
        const DocKind& k = m_row.Kind();
        const QString n = txtNum->Text().trimmed();
        const QString numCol = QString::fromLatin1(k.headStem) + QStringLiteral("Num");
        // The settlement the form shows stored (edited, or saved by the New form just now,
        // whose box takes the focus from the number) never counts its own number as taken.
        const bool taken = !n.isEmpty() && (mdblId > 0 ? ValueIsExistInMainDB4Edit(k.HeadTable(), numCol, n,
                                                                                    QString::fromLatin1(k.headStem) + QStringLiteral("Id"), mdblId)
                                                       : ValueIsExistInMainDB(k.HeadTable(), numCol, n));
        txtNum->SetBackColor(taken ? QColor(255, 0, 0) : QColor(255, 255, 255));
        txtNum->setToolTip(taken ? QStringLiteral("“单号”已经被占用；") : QString());
    });
}

// Carries out the tools of buildMenus by name. The partner tools also need a partner combo and are
// passed over when PartnerCombo() gives none.
void SettlementForm::ToolClick(const QString& strTool)
{
    auto is = [&](const QString& name) { return isKey(strTool, name); };
    const bool isNew = m_mode == DocFormMode::New;
    ComboBox* partner = PartnerCombo();
    if (partner && is(QStringLiteral("tolAdd") + m_row.PartnerStem())) {
        // A partner added while one is confirmed only joins the list: the confirmed one stays.
        const int keep = partner->ListIndex() >= 0 ? partner->ItemData(partner->ListIndex()) : -1;
        if (m_row.Customer()) AddKhToCbo(*partner);
        else AddGysToCbo(*partner);
        // A disabled combo means that the partner is confirmed and the grids show that partner's
        // documents, so the earlier choice is put back. While the partner is still open to choice,
        // the combo stays as the add left it.
        if (!partner->isEnabled()) partner->SetListIndex(GetCboIndexByItemData(*partner, keep));
    } else if (partner && is(QStringLiteral("tolEditGys")) && !m_row.Customer()) EditGysOfCbo(*partner);
    else if (partner && is(QStringLiteral("tolEditKh")) && m_row.Customer()) EditKhOfCbo(*partner);
    else if (is(QStringLiteral("tolAddZffs"))) AddZffsToCbo(*cboZffs);
    else if (is(QStringLiteral("tolAddYwy"))) AddYwyToCbo(*cboYwy);
    else if (is(QStringLiteral("tolEditZffs"))) EditZffsOfCbo(*cboZffs);
    else if (is(QStringLiteral("tolEditYwy"))) EditYwyOfCbo(*cboYwy);
    else if (is(QStringLiteral("tolQuickPriceViewer"))) ShowPriceViewer();
    else if (is(QStringLiteral("tolSettingComboDef"))) ShowComboDefSetting(objectName());
    else if (is(QStringLiteral("tolSettingOpAuto"))) ShowOperateSetting(this);
    else if (isNew && is(QStringLiteral("tolSettingNumFormat")))
        EditBillNumFormat(m_row.Kind().CnName(), m_row.Code(), *txtNum);
}

// ---------------------------------------------------------------- New

SettlementNewForm::SettlementNewForm(const SettlementKind& row, QWidget* parent) : SettlementForm(row, DocFormMode::New, parent)
{
    // Called here and not in the base class, because the virtual BuildPartner and BuildButtons
    // reach this class's versions from this constructor on.
    build();
    ReadyForNew();
}

void SettlementNewForm::BuildPartner(QGridLayout& grid, int row, int col)
{
    auto* top = picTop;
    btnRefreshNum = settleToolButton(top, QStringLiteral("btnRefreshNum"), QStringLiteral("↻"), QStringLiteral("自动获取单号"));
    // The cell left of the partner label holds the number box's layout, made just before in
    // build(); the refresh button joins it there.
    if (auto* h = qobject_cast<QHBoxLayout*>(grid.itemAtPosition(row, col - 1)->layout())) h->addWidget(btnRefreshNum);
    connect(btnRefreshNum, &QToolButton::clicked, this, [this] { btnRefreshNum_Click(); });
    const QString p = Row().PartnerStem();
    cboPartner = new ComboBox(top, QStringLiteral("cbo") + p);
    OfferAddedMasterRecords(*cboPartner, QStringLiteral("T") + p);
    // The partner box takes typed text, which 确定 matches and the picker searches for.
    cboPartner->setEditable(true);
    // Without NoInsert, pressing Enter would add the typed text to the list as an item that stands
    // for no record.
    cboPartner->setInsertPolicy(QComboBox::NoInsert);
    // The line edit receives the keys of an editable combo, so the filter watches it and not the
    // combo.
    cboPartner->lineEdit()->installEventFilter(this);
    btnFindPartner = settleToolButton(top, QStringLiteral("btnFind") + p, QStringLiteral("…"), QString());
    btnPartnerOk = settleButton(top, QStringLiteral("btn") + p + QStringLiteral("Ok"), QStringLiteral("确定"));
    btnPartnerCancel = settleButton(top, QStringLiteral("btn") + p + QStringLiteral("Cancel"), QStringLiteral("取消"));
    auto* l = new QLabel(Row().PartnerLabel() + QStringLiteral("(&Z)"), top);
    l->setBuddy(cboPartner);
    grid.addWidget(l, row, col);
    auto* h = new QHBoxLayout;
    h->setSpacing(2);
    h->addWidget(cboPartner, 1);
    for (QWidget* w : {static_cast<QWidget*>(btnFindPartner), static_cast<QWidget*>(btnPartnerOk), static_cast<QWidget*>(btnPartnerCancel)})
        h->addWidget(w);
    grid.addLayout(h, row, col + 1, 1, 3);
    connect(btnFindPartner, &QToolButton::clicked, this, [this] { btnFindPartner_Click(); });
    connect(btnPartnerOk, &QPushButton::clicked, this, [this] { btnPartnerOk_Click(); });
    connect(btnPartnerCancel, &QPushButton::clicked, this, [this] { btnPartnerCancel_Click(); });
}

// Gives -1 while no item is chosen. Typed text alone does not count as a partner until
// btnPartnerOk_Click has matched it.
long SettlementNewForm::PartnerId() const
{
    return cboPartner && cboPartner->ListIndex() >= 0 ? cboPartner->ItemData(cboPartner->ListIndex()) : -1;
}

// Clears what a previous settlement left behind and starts a new one: saved state, unknown saves,
// partner, grids, choices, number and date. It relies on build() having made the widgets.
void SettlementNewForm::ReadyForNew()
{
    FocusAcrossLock focus(*this);
    setSaved(false);
    ForgetUnknownSaves();
    btnNext->setEnabled(false);
    // Serves as the reset here: it empties both grids, closes the panels and opens the partner box
    // again.
    btnPartnerCancel_Click();
    const SettlementKind& row = Row();
    const QString p = row.PartnerStem();
    FillCboFromTable(*cboPartner, QStringLiteral("T") + p, p + QStringLiteral("Id"), p + QStringLiteral("Name"),
                     QStringLiteral("Order by ") + p + QStringLiteral("Name"));
    fillCombos();
    // The combos are refilled above before the remembered ids are looked up in them. The partner's
    // remembered choice is kept under Kh for a customer and under Gys otherwise.
    const std::pair<ComboBox*, const char*> combos[] = {{cboPartner, row.Customer() ? "Kh" : "Gys"}, {cboZffs, "Zffs"}, {cboYwy, "Ywy"}};
    for (const auto& [cbo, master] : combos) {
        // A remembered record that has since been deleted selects nothing.
        const double remembered = GetMrzszIndex(row.Remembered(master));
        cbo->SetListIndex(remembered < 0 ? -1 : GetCboIndexByItemData(*cbo, int(remembered)));
        // An editable combo can keep its old text with no item chosen, which would look like a
        // selected partner.
        if (cbo->ListIndex() < 0 && cbo->isEditable()) cbo->setEditText(QString());
    }
    // With 0, CheckNum looks for the number among the stored settlements without leaving one out
    // as the form's own.
    mdblId = 0;
    txtNum->SetText(GetNewBillNum(row.Code()));
    txtNum->SetBackColor(QColor(255, 255, 255));
    txtNum->setToolTip(QString());
    dtpDate->SetValue(ShopNow());
    lblCzy->setText(pstrCurrentCzyName);
    txtBz->SetText(QString());
    GetHj();
    // The new settlement starts where a fresh form starts, in the first header field.
    focus.Keep(FirstTabStop(*picTop));
}

void SettlementNewForm::btnRefreshNum_Click()
{
    txtNum->SetText(GetNewBillNum(Row().Code()));
    // Setting the text from code does not emit editingFinished, so the check is called here.
    CheckNum();
}

void SettlementNewForm::btnFindPartner_Click()
{
    if (cboPartner) PickPartnerIntoCombo(*cboPartner, Row().Customer());
}

// Enter in the partner box opens the picker while no item is chosen. The event is then passed on
// to the base class, so the box still gets its key.
bool SettlementNewForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && cboPartner && o == cboPartner->lineEdit()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && PartnerId() < 0) btnFindPartner_Click();
    }
    return SettlementForm::eventFilter(o, e);
}

// Turns the typed text into a partner, loads that partner's documents with an open amount and
// locks the choice. Nothing is locked when the text matches no item or the read fails, so the
// clerk can try again.
void SettlementNewForm::btnPartnerOk_Click()
{
    // Text typed over the chosen item names no item until it is matched.
    const QString typed = cboPartner->currentText();
    // If the list stood on one partner and another name was typed over it, the index would still
    // point at the first one, and that one's documents would be loaded. The typed text is put back
    // after the index is cleared, so that the clerk still sees it.
    if (cboPartner->ListIndex() >= 0 && typed != cboPartner->List(cboPartner->ListIndex())) {
        cboPartner->SetListIndex(-1);
        cboPartner->setEditText(typed);
    }
    if (cboPartner->ListIndex() < 0) {
        // Compares the whole text without regard to case and takes the first match; part of a name
        // does not match.
        for (int i = 0; i < cboPartner->ListCount(); ++i)
            if (cboPartner->List(i).compare(typed, Qt::CaseInsensitive) == 0) {
                cboPartner->SetListIndex(i);
                break;
            }
    }
    if (cboPartner->ListIndex() < 0) {
        MsgBox(Row().PartnerNotFound(), vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
        return;
    }
    const DocKind& d = Row().Settled();
    const QString stem = QString::fromLatin1(d.headStem);
    const QString partner = stem + (Row().Customer() ? QStringLiteral("KhId") : QStringLiteral("GysId"));
    // Takes documents whose owed amount is not 0, which includes negative ones. Table and column
    // names come from the kind's row, while the partner id is bound as a parameter.
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select * from %1 where %2=? and %3<>0 order by %4")
                                                      .arg(d.HeadTable(), partner, stem + QString::fromLatin1(d.owed), stem + QStringLiteral("Id")),
                                                  {qlonglong(PartnerId())});
    if (!rs) return;  // the failed read has been told
    FillGrdFromRs(rs, *grdCandidates, true);
    GetHj();
    ShowRowIcons(*grdCandidates);
    SetGrdRowsColor(*grdCandidates, -1);
    m_confirmed = true;
    // 确定 (or the partner box, by Enter) disables itself with the focus: the clerk
    // goes on in the partner's open documents.
    FocusAcrossLock focus(*this);
    // The partner stays locked while the grids hold that partner's documents; changing it now
    // would mix two partners in one settlement. 取消 is the way back.
    cboPartner->SetEnabled(false);
    btnFindPartner->setEnabled(false);
    btnPartnerOk->setEnabled(false);
    btnPartnerCancel->setEnabled(true);
    setPanels(true, true);
    focus.Keep(grdCandidates);
}

// Goes back to choosing the partner and discards the lines taken so far, since they belong to the
// partner being given up.
void SettlementNewForm::btnPartnerCancel_Click()
{
    m_confirmed = false;
    // 取消 disables itself with the focus: the partner is chosen again.
    FocusAcrossLock focus(*this);
    setPanels(false, false);
    // Runs after the panels are closed and also brings the totals back to zero.
    startWithNoLines();
    cboPartner->SetEnabled(true);
    btnFindPartner->setEnabled(true);
    btnPartnerOk->setEnabled(true);
    btnPartnerCancel->setEnabled(false);
    focus.Keep(cboPartner);
}

// Reads the document again by its id, so the line starts from the open amount stored at this
// moment, which may differ from the one in the list. If the document is gone or the read fails, no
// row is added and false is returned.
bool SettlementNewForm::InitRowBySelected(double dblDocId)
{
    const DocKind& d = Row().Settled();
    const QString stem = QString::fromLatin1(d.headStem);
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select * from %1 where %2=?").arg(d.HeadTable(), stem + QStringLiteral("Id")), {dblDocId});
    if (!rs || rs->RecordCount() == 0) return false;
    rs->MoveFirst();
    const int r = grdMx->Rows();
    grdMx->SetRows(r + 1);
    FillGrdRowFromRs(*rs, *grdMx, r);
    // The open amount and the amount settled start out equal: a document with 250 owed is proposed
    // at 250, and GetSq then leaves 尚欠 at 0. The clerk lowers the amount for a part payment.
    const QString owed = conv::NumText(conv::ToDouble(rs->Value(stem + QString::fromLatin1(d.owed))));
    SetCell(*grdMx, r, Row().LineDocId(), conv::NumText(dblDocId));
    SetCell(*grdMx, r, OpenKey(), owed);
    SetCell(*grdMx, r, Row().Line("Jsje"), owed);
    SetCell(*grdMx, r, QStringLiteral("RowState"), rowstate::kNew);
    return LineTakenOver(r);
}

DocSaveOutcome SettlementNewForm::SaveDraft(const SettlementDraft& d) { return SaveSettlement(Row().Kind(), d); }

// 下一单 opens up once the settlement is stored; ReadyForNew closes it again.
void SettlementNewForm::AfterSave() { btnNext->setEnabled(true); }

void SettlementNewForm::BuildButtons(QHBoxLayout& bar)
{
    btnNext = settleButton(this, QStringLiteral("btnNext"), QStringLiteral("下一单(&N)"));
    bar.addWidget(btnNext);
    connect(btnNext, &QPushButton::clicked, this, [this] { GuardedHandler(*this, "btnNext_Click", [this] { btnNext_Click(); }); });
}

// ---------------------------------------------------------------- Edit

SettlementEditForm::SettlementEditForm(const SettlementKind& row, QWidget* parent) : SettlementForm(row, DocFormMode::Edit, parent)
{
    // The form comes up empty but usable; SetDocumentId then brings in the settlement to edit.
    build();
    ReadyForEdit();
}

// A stored settlement keeps its partner, so the partner is shown in a label. PartnerLabel still
// names it, as on the New form.
void SettlementEditForm::BuildPartner(QGridLayout& grid, int row, int col)
{
    lblPartner = new QLabel(picTop);
    lblPartner->setObjectName(QStringLiteral("lbl") + Row().PartnerStem());
    lblPartner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* l = new QLabel(Row().PartnerLabel() + QStringLiteral("(&Z)"), picTop);
    l->setBuddy(lblPartner);
    grid.addWidget(l, row, col);
    grid.addWidget(lblPartner, row, col + 1, 1, 3);
}

// The combos have to be filled before ShowDt, which selects their items by id.
void SettlementEditForm::ReadyForEdit()
{
    setSaved(false);
    setPanels(true, true);
    fillCombos();
    txtNum->SetBackColor(QColor(255, 255, 255));
    txtNum->setToolTip(QString());
    startWithNoLines();
}

// Loads a settlement in a fixed order: basis, empty form, header, lines, totals, fingerprint.
// ShowDt sets the partner id that ShowMx queries with, and the totals need both grids filled. When
// no basis is found the clerk is told and the form closes, with false returned.
bool SettlementEditForm::SetDocumentId(double dblId)
{
    const SettlementBasis basis = ReadSettlementBasis(Row().Kind(), dblId);
    if (basis.id == 0) {
        TellDocGoneAndClose(this, QStringLiteral("提示信息"));
        return false;
    }
    mdblId = dblId;
    // Kept unchanged until the save, where SaveEditedSettlement gets it together with the draft.
    m_basis = basis;
    mdblDelMxIds.clear();
    ReadyForEdit();
    ShowDt();
    ShowMx();
    GetHj();
    // Taken last, when the form shows the settlement complete; a fingerprint taken earlier would
    // make an untouched form look changed.
    m_loadedDraft = SettlementDraftFingerprint(Draft());
    return true;
}

// Compares content and not keystrokes, so an amount typed and then typed back does not count as a
// change. A form with no document loaded, or one just saved, has nothing to lose.
bool SettlementEditForm::HasUnsavedChanges() const
{
    return mdblId != 0 && !IsSaved() && SettlementDraftFingerprint(Draft()) != m_loadedDraft;
}

void SettlementEditForm::ShowDt()
{
    const DocKind& k = Row().Kind();
    const QString s = QString::fromLatin1(k.headStem), p = Row().PartnerStem();
    // The partner and the last editor joined outer: a settlement whose operator is gone still opens.
    RecordsetPtr h = GetRecordSetFromMainDBBound(QStringLiteral("select %1.*, T%2.%2Name as PartnerName, TCzy.CzyName from %1 "
                                                                "left join T%2 on %1.%3%2Id=T%2.%2Id "
                                                                "left join TCzy on %1.%3ECzyId=TCzy.CzyId where %1.%3Id=?")
                                                     .arg(k.HeadTable(), p, s),
                                                 {mdblId});
    if (!h || h->RecordCount() == 0) return;
    h->MoveFirst();
    // Header columns carry the stem before their name, so v("Num") reads the stem followed by Num.
    auto v = [&](const char* suffix) { return h->Value(s + QString::fromLatin1(suffix)); };
    txtNum->SetText(conv::ToText(v("Num")));
    // ShowMx looks up the partner's other open documents with this id, so it has to be set first.
    m_partnerId = long(conv::ToLong(v(Row().Customer() ? "KhId" : "GysId")));
    lblPartner->setText(conv::ToText(h->Value(QStringLiteral("PartnerName"))));
    // If the stored payment way or salesman has been deleted, nothing is selected, and
    // GatherFaults then asks for a choice before saving.
    cboZffs->SetListIndex(GetCboIndexByItemData(*cboZffs, int(conv::ToLong(v("ZffsId")))));
    cboYwy->SetListIndex(GetCboIndexByItemData(*cboYwy, int(conv::ToLong(v("YwyId")))));
    dtpDate->SetValue(conv::ToDate(v("Date")));
    txtBz->SetText(conv::ToText(v("Bz")));
    lblCzy->setText(conv::ToText(h->Value(QStringLiteral("CzyName"))));
    txtJls->SetValue(conv::ToDouble(v("Jls")));
    txtBcjshj->SetValue(conv::ToDouble(v("Bcjshj")));
}

// Fills the lines and the candidates. Amounts are shown as they would be without this settlement:
// for a document of 1000 with 300 paid, 100 of it by this settlement, paid_Old is 300 - 100 = 200
// and owed_Old is 1000 - 200 = 800. The stored owed amount, 700, serves as 尚欠 and agrees with 800
// - 100.
void SettlementEditForm::ShowMx()
{
    const SettlementKind& row = Row();
    const DocKind& k = row.Kind();
    const DocKind& d = row.Settled();
    const QString ds = QString::fromLatin1(d.headStem), lt = QString::fromLatin1(k.lineTable);
    const QString paid = ds + QString::fromLatin1(d.paid), owed = ds + QString::fromLatin1(d.owed), jsje = row.Line("Jsje");
    // The lines with their documents, and the documents as they would stand without this settlement.
    RecordsetPtr lines = GetRecordSetFromMainDBBound(
        QStringLiteral("select %1.*, %2.*, %3 as Sq, %4 as %4_Old, %5 as %6_Old, %7 as %3_Old from %1 inner join %2 on %1.%8=%2.%9 "
                       "where %1.%10=? order by %1.%11")
            .arg(lt, d.HeadTable(), owed, jsje, GetRoundFunStringForSql(QStringLiteral("(%1 - %2)").arg(paid, jsje), 9), paid,
                 GetRoundFunStringForSql(QStringLiteral("(%1 - (%2 - %3))").arg(ds + QStringLiteral("Zje"), paid, jsje), 9),
                 row.LineDocId(), ds + QStringLiteral("Id"))
            .arg(row.Line("") + QString::fromLatin1(k.headStem) + QStringLiteral("Id"), row.Line("Index")),
        {mdblId});
    if (!lines) return;
    // The settled documents go into both grids. They have to be among the candidates because the
    // debt after settlement is the candidates' owed sum less the lines' sum, and because a deleted
    // line can be picked again from there.
    FillGrdFromRs(lines, *grdCandidates, true);
    FillGrdFromRs(lines, *grdMx, true);
    // The partner's other documents still open: the whole amount less the paid part,
    // rounded unless the kind lists every remainder.
    const QString rest = QStringLiteral("(%1 - %2)").arg(ds + QStringLiteral("Zje"), paid);
    // The rounded form drops documents that differ from 0 by a tiny arithmetic remainder; the
    // unrounded form still lists them.
    const QString open = row.quirks.editCandidatesUnrounded ? rest : GetRoundFunStringForSql(rest, 9);
    const QString partner = ds + (row.Customer() ? QStringLiteral("KhId") : QStringLiteral("GysId"));
    // Documents on this settlement's lines are left out, as they are in the list already. This
    // settlement has no part in the others, so their stored paid and owed amounts serve directly
    // as the _Old ones.
    RecordsetPtr others = GetRecordSetFromMainDBBound(
        QStringLiteral("select %1.*, %2 as %2_Old, %3 as %3_Old from %1 where %4=? and %5<>0 and %6 not in (select %7 from %8 where %9=?) "
                       "order by %6")
            .arg(d.HeadTable(), paid, owed, partner, open, ds + QStringLiteral("Id"), row.LineDocId(), lt)
            .arg(row.Line("") + QString::fromLatin1(k.headStem) + QStringLiteral("Id")),
        {qlonglong(m_partnerId), mdblId});
    // Added below the rows filled before. If this read fails, the settled documents remain as the
    // candidates.
    if (others) FillGrdFromRs(others, *grdCandidates, false);
    ShowRowIcons(*grdCandidates);
    SetGrdRowsColor(*grdCandidates, -1);
    ShowRowIcons(*grdMx);
    SetGrdRowsColor(*grdMx, -1);
}

// Copies from the candidate grid and not from the database, because the open amount without this
// settlement stands there already worked out. Picking the 1000 document again after deleting its
// line of 100 therefore offers 800, where the stored owed amount would say 700. A row outside the
// data rows gives false and adds nothing.
bool SettlementEditForm::InitRowBySelected(double lngGrdRow)
{
    const int c = int(lngGrdRow);
    if (c < grdCandidates->FixedRows() || c >= grdCandidates->Rows()) return false;
    const SettlementKind& row = Row();
    const QString open = OpenKey();
    const int r = grdMx->Rows();
    grdMx->SetRows(r + 1);
    SetCell(*grdMx, r, row.Doc("Num"), Cell(*grdCandidates, c, row.Doc("Num")));
    SetCell(*grdMx, r, open, Cell(*grdCandidates, c, open));
    // The whole open amount is proposed as settled, hence the 0 for 尚欠 below; LineTakenOver works
    // it out once more.
    SetCell(*grdMx, r, row.Line("Jsje"), Cell(*grdCandidates, c, open));
    SetCell(*grdMx, r, QStringLiteral("Sq"), QStringLiteral("0"));
    SetCell(*grdMx, r, row.Line("Jsje_Old"), QStringLiteral("0"));
    SetCell(*grdMx, r, row.LineDocId(), Cell(*grdCandidates, c, row.Doc("Id")));
    // The line counts as new even when its document was on a stored line deleted in this edit, for
    // the row has no line id of its own.
    SetCell(*grdMx, r, QStringLiteral("RowState"), rowstate::kNew);
    return LineTakenOver(r);
}

DocSaveOutcome SettlementEditForm::SaveDraft(const SettlementDraft& d) { return SaveEditedSettlement(Row().Kind(), d, m_basis); }

void SettlementEditForm::LineLeaving(int row)
{
    // A stored line leaves its id behind, once; a line added in this edit leaves nothing.
    const QString st = Cell(*grdMx, row, QStringLiteral("RowState"));
    // A row added in this edit has an empty id cell, which reads as 0 and is not collected.
    const double lineId = conv::Val(Cell(*grdMx, row, Row().Line("Id")));
    if ((st == rowstate::kLoaded || st == rowstate::kChanged) && lineId != 0 &&
        std::find(mdblDelMxIds.begin(), mdblDelMxIds.end(), lineId) == mdblDelMxIds.end())
        mdblDelMxIds.push_back(lineId);
}

// Brings the settlement's row in an open list up to date; it needs mdblId, which btnSave_Click
// sets beforehand.
void SettlementEditForm::AfterSave() { DocListForm::ReloadOneRowOfOpenList(Row().Kind(), mdblId); }
