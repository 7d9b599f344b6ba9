/*
 * Builds a report window from one ReportDef row and takes it through a cycle of criteria, query,
 * result and print. The constructor makes the widgets, FinishCriteria closes the criteria panel
 * once its pieces are placed, and Ready loads layout, rights and lists and puts the form in its
 * starting state. A query goes from LimitSort through BuildQuery and RunQuery, and its outcome is
 * kept in m_query, m_shown and m_shownTotals. Printing takes the detail rows, count and totals
 * from that kept outcome, not from the grid or the boxes. The end of the code describes a default
 * print template for the rows whose family brings none.
 */
#include "reports/engine/rptframe.h"
#include "forms/formfocus.h"
#include "forms/dialogkit.h"
#include "grids/gridfw.h"
#include "grids/scannedfigure.h"
#include "grids/gridlayout.h"
#include "grids/gridservices.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_PriceViewer.h"
#include "popups/frmpop_SpPic.h"
#include "popups/gridmenus.h"
#include "popups/splist.h"
#include "printing/deftemplates.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "reports/engine/rptforms.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The back colours of the row-count box: disabled (the system scroll-bar colour) and
// enabled.
const QColor kTopRowsOff = QColor(0xC8, 0xC8, 0xC8);
const QColor kTopRowsOn = QColor(0xFF, 0xFF, 0xFF);

// A read-only figure box for a sum. The bounds reach equally far below zero, so a negative total
// is shown as it is instead of being held at a minimum.
NumberBox* rptTotalBox(QWidget* parent, const QString& name)
{
    auto* b = new NumberBox(parent, name);
    b->SetFormat(QStringLiteral("0.#########"));
    b->SetMinValue(-1e15);
    b->SetMaxValue(1e15);
    b->SetSpinButtons(false);
    b->SetReadOnly(true);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->setMinimumWidth(90);
    return b;
}

// Auto-default is switched off because Qt turns it on for push buttons inside a dialog, and the
// report can be shown in one (see btnExit_Click): Enter in a criteria field would then press a
// button.
QPushButton* rptButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

// Makes the widgets but not the finished criteria panel: the row-limit and sort controls get the
// panel as parent here and enter its layout in FinishCriteria, so that the form's own criteria can
// be placed above them. The combo lists stay empty until Ready.
RptFrame::RptFrame(const ReportDef& def, QWidget* parent) : QWidget(parent), m_def(def)
{
    setObjectName(def.formName);
    setWindowTitle(def.windowCaption.isEmpty() ? def.caption : def.windowCaption);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);

    if (def.mainMenu) {
        mnuMain = new ActiveBar(this, QStringLiteral("mnuMain"));
        Band* bar = mnuMain->AddBand(QStringLiteral("bndMenu"), Band::MenuBar);
        Band* quick = mnuMain->AddBand(QStringLiteral("bndQuick"), Band::PopUp, QStringLiteral("快捷功能(&K)"));
        quick->AddTool(QStringLiteral("tolQuickPriceViewer"), QStringLiteral("商品询价"));
        Band* setting = mnuMain->AddBand(QStringLiteral("bndSetting"), Band::PopUp, QStringLiteral("相关设置(&O)"));
        setting->AddTool(QStringLiteral("tolSettingComboDef"), QStringLiteral("初始默认"));
        setting->AddTool(QStringLiteral("tolSettingGrid"), QStringLiteral("自定义表格"));
        setting->AddTool(QStringLiteral("tolSettingOpAuto"), QStringLiteral("操作自动化"));
        setting->AddTool(QStringLiteral("tolSettingAutoSort"), QStringLiteral("自动排序设置"));
        setting->AddTool(QStringLiteral("tolSettingPermission"), QStringLiteral("用户权限"));
        setting->AddTool(QStringLiteral("tolSettingFunc"), QStringLiteral("功能选项"));
        Band* help = mnuMain->AddBand(QStringLiteral("bndHelp"), Band::PopUp, QStringLiteral("帮助(&H)"));
        help->AddTool(QStringLiteral("tolHelpHelp"), QStringLiteral("帮助手册"));
        help->AddTool(QStringLiteral("tolHelpAbout"), QStringLiteral("关于"));
        for (Band* b : {quick, setting, help}) bar->AddEntry(*b);
        // The bar object itself stays hidden; what the user sees is its menu bar widget, which the
        // layout sets along the top edge outside the content margins.
        mnuMain->hide();
        lay->setMenuBar(mnuMain->MenuBarWidget());
        connect(mnuMain, &ActiveBar::ToolClick, this, &RptFrame::mnuMain_ToolClick);
    }

    lblTitle = MakeTitleLabel(this, def.caption);
    lblTitle->setObjectName(def.titleLabel);
    lay->addWidget(lblTitle);

    auto* panel = new QFrame(this);
    panel->setObjectName(def.criteriaPanel);
    panel->setFrameShape(QFrame::StyledPanel);
    picCriteria = panel;
    m_criteria = new QGridLayout(panel);
    m_criteria->setContentsMargins(8, 6, 8, 6);
    m_criteria->setHorizontalSpacing(6);
    lay->addWidget(panel);

    optFilter_0 = new QRadioButton(QStringLiteral("所有行"), panel);
    optFilter_0->setObjectName(QStringLiteral("optFilter_0"));
    optFilter_1 = new QRadioButton(QStringLiteral("前"), panel);
    optFilter_1->setObjectName(QStringLiteral("optFilter_1"));
    txtTopRows = new NumberBox(panel, QStringLiteral("txtTopRows"));
    txtTopRows->SetFormat(QStringLiteral("0"));
    txtTopRows->SetMinValue(1);
    // The largest 32-bit signed value: LimitSort turns the figure into a long, which has 32 bits
    // on Windows.
    txtTopRows->SetMaxValue(2147483647.0);
    txtTopRows->SetSpinButtons(false);
    txtTopRows->SetValue(10);
    txtTopRows->setMaximumWidth(70);
    RefuseScansIn(*txtTopRows, QStringLiteral("行数"));
    optFilter_1->setChecked(true);
    cboSort = new ComboBox(panel, QStringLiteral("cboSort"));
    cboOrder = new ComboBox(panel, QStringLiteral("cboOrder"));
    // The signal is clicked, which setChecked does not send. The preset "前" above therefore does
    // not reach optFilter_Click, and Ready calls it once itself so that the number box matches the
    // chosen button.
    for (QRadioButton* o : {optFilter_0, optFilter_1})
        connect(o, &QRadioButton::clicked, this, [this, o] { optFilter_Click(o == optFilter_0 ? 0 : 1); });

    picMx = new QWidget(this);
    picMx->setObjectName(QStringLiteral("picMx"));
    auto* mx = new QVBoxLayout(picMx);
    mx->setContentsMargins(0, 0, 0, 0);
    auto* lblResult = new QLabel(def.resultCaption, picMx);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    mx->addWidget(lblResult);
    grdView = new VSFlexGrid(picMx, QStringLiteral("grdView"));
    lblResult->setBuddy(grdView);
    std::vector<VSFlexGrid::ColumnSpec> specs;
    for (const RptColumn& c : def.columns) specs.push_back({c.key, c.caption, c.width, c.indent, c.hidden, c.dataType});
    grdView->DefineColumns(specs);
    // Specs and grid columns share one order, so index i means the same column in both. The "..."
    // list gives the picture cell a button, whose press arrives in grdView_CellButtonClick.
    for (int i = 0; i < int(def.columns.size()); ++i) {
        grdView->SetColAlignment(i, def.columns[size_t(i)].align);
        if (def.columns[size_t(i)].key == QLatin1String("SpPicture")) grdView->SetColComboList(i, QStringLiteral("..."));
    }
    // A "Fix" column counts as the row header only when it is the very first one; its heading is
    // then blanked and the column is fixed. In other cases no column is fixed.
    if (grdView->ColIndex(QStringLiteral("Fix")) == 0) {
        grdView->SetTextMatrix(0, 0, QString());
        grdView->SetFixedCols(1);
    } else {
        grdView->SetFixedCols(0);
    }
    // Only the heading rows remain, the same empty grid that enterCriteriaState goes back to.
    grdView->SetRows(grdView->FixedRows());
    grdView->SetSelectionMode(flex::flexSelectionByRow);
    grdView->SetExplorerBar(flex::flexExSortShow);
    grdView->SetRowHeightMin(330);
    mx->addWidget(grdView, 1);

    auto* totals = new QHBoxLayout;
    // The label's name is the box's name with its first three letters replaced: "txtAbc" gets
    // "lblAbc". Both maps are keyed by the lower-cased box name, so lookups must lower-case too,
    // as TotalBox and ApplyRights do.
    auto addTotal = [&](const QString& box, const QString& label) {
        auto* l = new QLabel(label, picMx);
        l->setObjectName(QStringLiteral("lbl") + box.mid(3));
        NumberBox* b = rptTotalBox(picMx, box);
        l->setBuddy(b);
        totals->addWidget(l);
        totals->addWidget(b);
        totals->addSpacing(10);
        m_totals.insert(box.toLower(), b);
        m_totalLabels.insert(box.toLower(), l);
        return b;
    };
    // The record count has a box like the sums but is not in def.totals, so showTotals and the
    // reset write it separately.
    txtJls = addTotal(def.countBox, QStringLiteral("记录数"));
    for (const RptTotal& t : def.totals) addTotal(t.box, t.label);
    totals->addStretch(1);
    mx->addLayout(totals);
    lay->addWidget(picMx, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnQry = rptButton(this, "btnQry", def.qryCaption);
    btnReset = rptButton(this, "btnReset", def.resetCaption);
    btnPrint = rptButton(this, "btnPrint", QStringLiteral("打印(&P)"));
    btnPreview = rptButton(this, "btnPreview", QStringLiteral("预览(&V)"));
    btnExit = rptButton(this, "btnExit", QStringLiteral("退出(&U)"));
    for (QPushButton* b : {btnQry, btnReset, btnPrint, btnPreview, btnExit}) buttons->addWidget(b);
    lay->addLayout(buttons);
    connect(btnQry, &QPushButton::clicked, this, [this] { btnQry_Click(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnReset_Click(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreview_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });

    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    AttachGridMenu(*abrPopMenu, *grdView, QStringLiteral("popView"), QStringLiteral("View"));
    // Report grids show what the query gave: nothing is typed into them.  The picture
    // cell's button opens the picture list without an edit.
    connect(grdView, &VSFlexGrid::BeforeEdit, this, [](int, int, bool& cancel) { cancel = true; });
    connect(grdView, &VSFlexGrid::CellButtonClick, this, &RptFrame::grdView_CellButtonClick);
    // Moving along the columns of one row changes nothing about the icons, so they are redone only
    // when the row changes.
    connect(grdView, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*grdView);
    });
    connect(grdView, &VSFlexGrid::AfterSort, this, [this](int, int) { grdView_AfterSort(); });
    resize(960, 600);
}

// Catches a form destroyed without a close event. The grid is still valid here, because child
// widgets are deleted by the base class destructor, which runs after this body.
RptFrame::~RptFrame() { saveLayoutOnce(); }

// Exit button, close event and destructor all come through here, often two or three of them for
// one closing; the first call saves and the later ones do nothing.
void RptFrame::saveLayoutOnce()
{
    if (m_saved) return;
    m_saved = true;
    SaveGrdSetting(m_def.formName, *grdView);
}

void RptFrame::closeEvent(QCloseEvent* e)
{
    saveLayoutOnce();
    QWidget::closeEvent(e);
}

// Adds the row-limit and sort line below the criteria already in the grid layout. It has to be
// called after the last criteria piece is placed, since the new line's row and its span are taken
// from the layout's row and column counts at this moment.
void RptFrame::FinishCriteria()
{
    const int row = m_criteria->rowCount();
    auto* limit = new QHBoxLayout;
    auto* lblShow = new QLabel(m_def.criteriaPanel == QLatin1String("picWhere") ? QStringLiteral("显示")
                                                                                : QStringLiteral("显示："),
                               picCriteria);
    limit->addWidget(lblShow);
    limit->addWidget(optFilter_0);
    limit->addWidget(optFilter_1);
    limit->addWidget(txtTopRows);
    auto* lblRows = new QLabel(QStringLiteral("行"), picCriteria);
    limit->addWidget(lblRows);
    limit->addSpacing(16);
    const bool colon = m_def.criteriaPanel != QLatin1String("picWhere");
    auto* lblSort = new QLabel(colon ? QStringLiteral("排序依据：") : QStringLiteral("排序依据"), picCriteria);
    lblSort->setBuddy(cboSort);
    limit->addWidget(lblSort);
    limit->addWidget(cboSort);
    limit->addSpacing(16);
    auto* lblOrder = new QLabel(colon ? QStringLiteral("排序方向：") : QStringLiteral("排序方向"), picCriteria);
    lblOrder->setBuddy(cboOrder);
    limit->addWidget(lblOrder);
    limit->addWidget(cboOrder);
    limit->addStretch(1);
    // The controls are hidden, not left out: Ready still fills both lists and LimitSort still
    // reads them, so the first permitted sort stays selected behind a hidden list.
    if (!m_def.sortList)
        for (QWidget* w : {static_cast<QWidget*>(lblSort), static_cast<QWidget*>(cboSort),
                           static_cast<QWidget*>(lblOrder), static_cast<QWidget*>(cboOrder)})
            w->hide();
    // Hidden controls keep their state here too. Unless something else changes it, LimitSort goes
    // on reporting the preset of the first 10 rows for such a report.
    if (!m_def.rowLimit)
        for (QWidget* w : {static_cast<QWidget*>(optFilter_0), static_cast<QWidget*>(optFilter_1),
                           static_cast<QWidget*>(txtTopRows), static_cast<QWidget*>(lblShow),
                           static_cast<QWidget*>(lblRows)})
            w->hide();
    // The pieces keep their own widths; what is left goes to an empty last column.
    const int cols = m_criteria->columnCount();
    // With 6 criteria columns (0 to 5) the stretch goes to column 6, and the line below spans 7
    // columns. The count must be read before the stretch is set, as setting it adds the column.
    m_criteria->setColumnStretch(cols, 1);
    m_criteria->addLayout(limit, row, 0, 1, cols + 1);
}

// Gives nullptr for a name without a box, so callers test the result before using it.
NumberBox* RptFrame::TotalBox(const QString& strBox) const { return m_totals.value(strBox.toLower(), nullptr); }

// The check asks the rights service at the moment it is called and stores no answers. Columns,
// totals, sort items and the print sets are all judged by it.
RptRightCheck RptFrame::Rights() const
{
    return [](const QString& r) { return gridservices::CanUse(r); };
}

// Hides what the operator may not see. It runs after LoadGrdSetting so that a loaded layout does
// not have the last word on a refused column.
void RptFrame::ApplyRights()
{
    const RptRightCheck can = Rights();
    for (const RptColumn& c : m_def.columns) {
        if (c.right.isEmpty()) continue;
        const int col = grdView->ColIndex(c.key);
        if (col < 0) continue;
        // A granted column gets its class (kept in the indent) back but is not unhidden: whether
        // it shows is left to the definition and the loaded layout. A refused one is hidden and
        // marked as closed by right.
        if (can(c.right)) {
            grdView->SetColIndent(col, c.indent);
        } else {
            grdView->SetColHidden(col, true);
            grdView->SetColIndent(col, colclass::kPriceByRight);
        }
    }
    for (const RptTotal& t : m_def.totals) {
        const bool see = RptMaySee(t.right, can);
        if (NumberBox* b = TotalBox(t.box)) b->setVisible(see);
        if (QLabel* l = m_totalLabels.value(t.box.toLower())) l->setVisible(see);
    }
}

// Finishes the form once its criteria are in place. The order matters: the layout comes before the
// rights that overrule it, and the lists are filled before the closing btnReset_Click, which may
// clear the criteria.
void RptFrame::Ready()
{
    LoadGrdSetting(m_def.formName, *grdView);
    ApplyRights();
    FillCriteriaLists();
    cboSort->Clear();
    // An item whose column the operator may not see is not offered; each item keeps
    // the index of its row's sort in its data.
    const RptRightCheck can = Rights();
    for (int i = 0; i < int(m_def.sorts.size()); ++i) {
        const RptSort& s = m_def.sorts[size_t(i)];
        if (!RptMaySee(s.right, can)) continue;
        // With sortsFollowRights a sort also falls away when the column it sorts by is refused. A
        // sort whose column is not among the report's columns has nothing to check there and
        // stays.
        if (m_def.sortsFollowRights)
            if (const RptColumn* c = FindRptColumn(m_def, s.column); c && !RptMaySee(c->right, can)) continue;
        cboSort->AddItem(s.caption);
        // Skipped items make list positions and sort indexes differ: of sorts 0, 1 and 2 with 1
        // refused, the list has positions 0 and 1 holding 0 and 2. LimitSort must therefore read
        // the data, not the position.
        cboSort->SetItemData(cboSort->NewIndex(), i);
    }
    // When no sort is left, nothing is selected and LimitSort reports -1.
    cboSort->SetListIndex(cboSort->ListCount() > 0 ? 0 : -1);
    cboOrder->Clear();
    // The order of these two items is fixed by LimitSort, which reads position 1 as ascending and
    // any other as descending.
    cboOrder->AddItem(kOrderDesc);
    cboOrder->AddItem(kOrderAsc);
    cboOrder->SetListIndex(0);
    optFilter_Click(optFilter_0->isChecked() ? 0 : 1);
    btnReset_Click();
}

void RptFrame::optFilter_Click(int Index)
{
    if (Index == 0) {
        txtTopRows->SetEnabled(false);
        txtTopRows->SetBackColor(kTopRowsOff);
    } else if (Index == 1) {
        txtTopRows->SetEnabled(true);
        txtTopRows->SetBackColor(kTopRowsOn);
    }
}

// Reads the limit and sort controls into plain values for BuildQuery. sortIndex is an index into
// m_def.sorts, or -1 without a selection, so a builder must check it before using it as a
// subscript.
RptLimitSort RptFrame::LimitSort() const
{
    RptLimitSort ls;
    ls.allRows = optFilter_0->isChecked();
    ls.topRows = long(conv::CLngRound(txtTopRows->Value()));
    ls.sortIndex = cboSort->ListIndex() < 0 ? -1 : cboSort->ItemData(cboSort->ListIndex());
    ls.orderIndex = cboOrder->ListIndex() == 1 ? 1 : 0;
    ls.oneCk = OneCk();
    return ls;
}

// Runs the report. Each early return comes before anything is stored, so a rejected figure, a
// BuildQuery that gives up or a failed query leaves the previous result whole. Query, recordset
// and sums are replaced together, which keeps the printed notes, rows and totals from one run.
void RptFrame::btnQry_Click()
{
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    RptQuery q;
    if (!BuildQuery(LimitSort(), q)) return;
    RecordsetPtr rs = RunQuery(q);
    // A refused query has been reported: the form stays in the criteria state with the
    // grid and totals as they were.
    if (!rs) return;
    m_query = q;
    m_shown = rs;
    m_shownTotals = SumTotals(*rs);
    // A reference, not a copy: showTotals below writes whatever m_shownTotals holds after
    // AfterFill.
    const std::vector<double>& sums = m_shownTotals;
    FillSpListFromRs(rs, *grdView, true, nullptr, -1, QStringLiteral("Kc"));
    // A column of unbounded text shows all of it; one the operator made wider stays so.
    for (const RptColumn& c : m_def.columns)
        if (c.fit) FitGrdColToText(*grdView, c.key);
    // An empty result has no data row to select. The icons are asked for directly because the row
    // handler does nothing when the row number has not changed.
    if (grdView->Rows() > grdView->FixedRows()) {
        grdView->SetRow(grdView->FixedRows());
        ShowRowIcons(*grdView);
    }
    AfterFill();
    showTotals(sums, rs->RecordCount());
    enterResultState();
}

// Sums and totals are paired by position, so the sums must follow the order of m_def.totals. If
// there are fewer sums than totals, the remaining boxes keep their old figures.
void RptFrame::showTotals(const std::vector<double>& sums, double count)
{
    txtJls->SetValue(count);
    for (size_t i = 0; i < m_def.totals.size() && i < sums.size(); ++i)
        if (NumberBox* b = TotalBox(m_def.totals[i].box)) b->SetValue(sums[i]);
}

// Opens printing for the result. Without keepCriteriaOpen it also locks the criteria and the query
// button, so the shown rows keep matching the criteria above them until btnReset_Click unlocks
// them.
void RptFrame::enterResultState()
{
    m_result = true;
    if (m_def.keepCriteriaOpen) {
        // The criteria stay open for the next run; only a result with rows prints.
        const bool rows = m_shown && m_shown->RecordCount() > 0;
        btnPrint->setEnabled(rows);
        btnPreview->setEnabled(rows);
        return;
    }
    // Made before the panel is disabled, because Qt takes the focus away from a widget that
    // becomes disabled.
    FocusAcrossLock focus(*this);
    picCriteria->setEnabled(false);
    btnQry->setEnabled(false);
    btnReset->setEnabled(true);
    btnPrint->setEnabled(true);
    btnPreview->setEnabled(true);
    // Criteria that had the focus are locked: it goes to the result, as after every
    // click in it.
    focus.Keep(grdView);
}

// The reverse of the locked result state. m_query is left as it was; PrintRpt does not reach it
// while m_result is false.
void RptFrame::enterCriteriaState()
{
    m_result = false;
    picCriteria->setEnabled(true);
    btnQry->setEnabled(true);
    btnReset->setEnabled(false);
    btnPrint->setEnabled(false);
    btnPreview->setEnabled(false);
    grdView->SetRows(grdView->FixedRows());
    // The grid no longer shows the result: nothing of it is printed, and it is not held
    // while the next query loads.
    m_shown.reset();
    m_shownTotals.clear();
}

// Goes back to the criteria, or for keepCriteriaOpen just clears them. Ready also calls it to set
// the starting state.
void RptFrame::btnReset_Click()
{
    if (m_def.keepCriteriaOpen) {
        // Only the criteria are cleared: the grid, the totals and the buttons keep the
        // last run (before the first, nothing prints).
        ClearCriteria();
        if (!m_result) {
            btnPrint->setEnabled(false);
            btnPreview->setEnabled(false);
        }
        return;
    }
    // The rule decides what happens to the figures and criteria; the grid is emptied in every case
    // by enterCriteriaState. Under KeepTotals and ClearCriteria the boxes are not touched here, so
    // they may still show the last run while ShownTotal already gives 0.
    switch (m_def.reset) {
    case RptResetRule::ZeroTotals:
        txtJls->SetValue(0);
        for (const RptTotal& t : m_def.totals)
            if (NumberBox* b = TotalBox(t.box)) b->SetValue(0);
        break;
    case RptResetRule::KeepTotals: break;
    case RptResetRule::ClearCriteria: ClearCriteria(); break;
    }
    enterCriteriaState();
    AfterReset();
}

// Closes whatever holds the form. Closing just this widget inside a dialog or an MDI subwindow
// would leave an empty window behind. The layout is saved first because closing a dialog sends no
// close event to the widgets in it.
void RptFrame::btnExit_Click()
{
    saveLayoutOnce();
    if (QWidget* w = window(); w != this && w->inherits("QDialog"))
        w->close();
    else if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
        parentWidget()->close();
    else
        close();
}

void RptFrame::btnPrint_Click() { PrintRpt(false); }
void RptFrame::btnPreview_Click() { PrintRpt(true); }

void RptFrame::grdView_CellButtonClick(int Row, int Col)
{
    const int picCol = grdView->ColIndex(QStringLiteral("SpPicture"));
    const int stateCol = grdView->ColIndex(QStringLiteral("RowState"));
    // The position is checked before the cell is read. Blank filler rows have no goods to show; a
    // report without a RowState column has no such marking, so there every data row counts.
    if (Col == picCol && picCol >= 0 && Row >= grdView->FixedRows() && Row < grdView->Rows() &&
        (stateCol < 0 || grdView->TextMatrix(Row, stateCol) != rowstate::kBlank)) {
        const long spId = long(grdView->ValueMatrix(Row, grdView->ColIndex(QStringLiteral("SpId"))));
        ShowSpPicList(spId, false, grdView);
    }
    // Runs for a click without effect as well, so the keyboard stays with the grid.
    grdView->setFocus();
}

// A sort moves rows under the current position. The selected row is made current again and
// scrolled into view, then colours and icons are redone for the new order.
void RptFrame::grdView_AfterSort()
{
    if (grdView->SelectedRows() > 0) {
        const int r = grdView->SelectedRow(0);
        if (r >= grdView->FixedRows()) grdView->SetRow(r);
    }
    // Col() can be negative when there is no current column; column 0 is then used for scrolling.
    if (grdView->Row() >= grdView->FixedRows()) grdView->ShowCell(grdView->Row(), qMax(0, grdView->Col()));
    SetGrdRowsColor(*grdView, -1);
    ShowRowIcons(*grdView);
}

void RptFrame::mnuMain_ToolClick(const QString& strTool)
{
    if (strTool.compare(QStringLiteral("tolQuickPriceViewer"), Qt::CaseInsensitive) == 0) ShowPriceViewer();
}

// Reads the sums kept from the query, not the boxes, so neither their format nor a reset rule
// affects the print. Without a result, or for an unknown box name, it gives 0.
double RptFrame::ShownTotal(const QString& strBox) const
{
    for (size_t i = 0; i < m_def.totals.size() && i < m_shownTotals.size(); ++i)
        if (m_def.totals[i].box.compare(strBox, Qt::CaseInsensitive) == 0) return m_shownTotals[i];
    return 0;
}

// Collects the values printed around the rows. AddPrintValues is called after the common values
// are in place and before the set is built, so the form's own values still get in.
RecordsetPtr RptFrame::PrintParaSet()
{
    RptPrintValues v;
    v.jls = m_shown ? m_shown->RecordCount() : 0;
    for (const RptTotal& t : m_def.totals) v.totals.insert(t.box, ShownTotal(t.box));
    v.showNote = m_query.showNote;
    v.condNote = m_query.condNote;
    v.sortText = cboSort->Text();
    v.orderText = cboOrder->Text();
    AddPrintValues(v);
    return BuildRptParaSet(m_def, v, Rights());
}

// Gives nullptr without a result, which PrintRpt takes as nothing to print.
RecordsetPtr RptFrame::PrintDetailRows() { return m_shown ? BuildRptDetailRows(m_def, *m_shown, Rights()) : nullptr; }

// Prints or previews the kept result. The print form is a local object destroyed on return, so
// both calls must be done with it by then; it works on clones of the two sets.
void RptFrame::PrintRpt(bool blnPreview)
{
    if (!m_result) return;
    RecordsetPtr para = PrintParaSet();
    RecordsetPtr rows = PrintDetailRows();
    if (!para || !rows) return;
    frmyw_Bill_Print frm(window());
    frm.mstrCaption = m_def.printCaption;
    // The form name is also the name RptDefTemplate gives its template, so the two must stay the
    // same.
    frm.mstrReportName = m_def.formName;
    frm.mrecDt = para->Clone();
    frm.mrecMx = rows->Clone();
    if (blnPreview)
        frm.PreViewReport();
    else
        frm.PrintReport();
}

// Describes the print from the definition alone, with no operator's rights considered: those act
// later, when PrintParaSet and PrintDetailRows build the data.
DefTemplate RptDefTemplate(const ReportDef& def)
{
    DefTemplate t;
    t.name = def.formName;
    t.title = def.printCaption;
    // Parameters are split between head and foot: types 202 and 135 go to the header, type 5 to
    // the totals. A TotalCapital one belongs with the totals whatever its type, so it is kept out
    // here and added by the last loop. No parameter lands in both.
    for (const RptOwnPara& p : def.paras)
        if ((p.type == 202 || p.type == 135) && p.source != RptParaSource::TotalCapital)
            t.header.push_back(RptTplPara(p));
    if (def.linkedList.contains(QStringLiteral("Gys"), Qt::CaseInsensitive))
        t.header.push_back(RptTplField(QStringLiteral("供应商:"), QStringLiteral("GysName")));
    if (def.rowLimit) t.header.push_back(RptTplField(QStringLiteral("显示:"), QStringLiteral("ShowNote")));
    t.header.push_back(RptTplField(QStringLiteral("排序依据:"), QStringLiteral("SortNote")));
    t.header.push_back(RptTplField(QStringLiteral("排序方向:"), QStringLiteral("OrderNote")));
    for (const RptColumn& c : def.columns) {
        // The limit is inclusive: a column of class 29 is printed, one of class 30 is not. The
        // picture and KcNote columns are left out by key, whatever their class.
        if (c.hidden || c.indent >= 30 || c.key == QLatin1String("SpPicture") || c.key == QLatin1String("KcNote"))
            continue;
        const bool number = flex::IsNumericDataType(c.dataType);
        t.columns.push_back(RptTplField(c.caption, c.key, RptTplWidth(c), number ? Qt::AlignRight : Qt::AlignLeft));
    }
    t.totals.push_back(RptTplField(QStringLiteral("记录数:"), QStringLiteral("Jls")));
    if (!def.headQtyTotal.isEmpty()) t.totals.push_back(RptTplField(QStringLiteral("数量合计:"), QStringLiteral("Slhj")));
    if (!def.headJeTotal.isEmpty()) t.totals.push_back(RptTplField(QStringLiteral("金额合计:"), QStringLiteral("Jehj")));
    for (const RptOwnPara& p : def.paras)
        if (p.type == 5 || p.source == RptParaSource::TotalCapital)
            t.totals.push_back(RptTplPara(p));
    return t;
}

namespace {
// The rows are read when the source is asked for its templates, not while statics are initialised,
// so it does not matter whether a family's rows register before or after this line. Rows with
// ownTemplates are skipped because their family describes them itself, and the same name would
// otherwise be described twice.
[[maybe_unused]] const bool kRptTemplates = AddDefTemplateSource([](std::vector<DefTemplate>& all) {
    for (const ReportDef* d : ReportDefs())
        if (!d->ownTemplates) all.push_back(RptDefTemplate(*d));
});
} // namespace
