/*
 * Builds the query page with its two tabs, receivables and payables, from one column table whose
 * rows hold the key and caption for both lists. The constructor creates the grids, boxes and
 * pop-up bands, shows the day counts and only then connects the signals. Switching tabs or a
 * refresh goes through tabQry_Click, which has the list read again into that tab's grid and total
 * boxes. The buttons beside the day boxes hand their tab's controls to the owed-list routines,
 * which keep the new count and reload. A check registered at start-up compares the column table
 * with the lists of the two document kinds.
 */
#include "querypage.h"
#include "owedlists.h"
#include "data/globals.h"
#include "documents/engine/docrow.h"
#include "records/dockinds.h"
#include <QHash>
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/scannedfigure.h"
#include "platform/bands.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The date columns are wide enough for date and time in the program's font (the
// design widths of 1755 and 960 twips cut the time off).
constexpr int kQryDateWidth = 2175;
// A column with the line it is written on, which the columns' check names.
constexpr QryPageColumn QryColumnRow(QryPageColumn c, registryfaults::Where where = registryfaults::Where::Here())
{
    // A default argument is evaluated where the function is called, so a row gets its own place
    // and not this line's.
    return registryfaults::Placed(c, where);
}
// A row gives the receivables key, payables key, their two captions, the width in twips and
// whether the column holds a number. Row order is column order on both grids. Apart from Fix and
// RowState, the keys are names that OwedListSql selects, so a new document column also needs its
// field in PfxsdOwedList and CgjhdOwedList.
const std::vector<QryPageColumn> kQryPageColumns = {
    QryColumnRow({"Fix", "Fix", "", "", 300, false}),
    QryColumnRow({"PfxsdNum", "CgjhdNum", "单号", "单号", 1290, false}),
    QryColumnRow({"KhName", "GysName", "客户", "供应商", 2730, false}),
    QryColumnRow({"PfxsdJsqx", "CgjhdJsqx", "结算期限", "结算期限", kQryDateWidth, false}),
    QryColumnRow({"PfxsdQs", "CgjhdQf", "欠款金额", "欠款金额", 1455, true}),
    QryColumnRow({"PfxsdJsbz", "CgjhdJsbz", "结算备注", "结算备注", 2280, false}),
    QryColumnRow({"JsfsName", "JsfsName", "结算方式", "结算方式", 960, false}),
    QryColumnRow({"PfxsdDate", "CgjhdDate", "日期", "日期", kQryDateWidth, false}),
    QryColumnRow({"CkName", "CkName", "仓库", "仓库", 960, false}),
    QryColumnRow({"YhfsName", "YhfsName", "运货方式", "运货方式", 960, false}),
    QryColumnRow({"PfxsdShdz", "CgjhdLhdh", "送货地址", "来货单号", 960, false}),
    QryColumnRow({"YwyName", "YwyName", "业务员", "业务员", 960, false}),
    QryColumnRow({"PfxsdBz", "CgjhdBz", "备注", "备注", 960, false}),
    QryColumnRow({"CzyName", "CzyName", "操作员", "操作员", 960, false}),
    QryColumnRow({"PfxsdJls", "CgjhdJls", "记录数", "记录数", 960, true}),
    QryColumnRow({"PfxsdSlh", "CgjhdSlh", "数量和", "数量和", 960, true}),
    QryColumnRow({"PfxsdJeh", "CgjhdJeh", "金额和", "金额和", 960, true}),
    QryColumnRow({"PfxsdQtfy", "CgjhdQtfy", "其他费用", "其他费用", 960, true}),
    QryColumnRow({"PfxsdZje", "CgjhdZje", "总金额", "总金额", 960, true}),
    QryColumnRow({"PfxsdYs", "CgjhdYf", "已收款", "已付款", 960, true}),
    QryColumnRow({"RowState", "RowState", "RowState", "RowState", 960, false}),
};

// Initialising this constant is what registers the check; its value is not read. It stands below
// the table because statics of one source file are initialised in the order they are written.
[[maybe_unused]] const bool kColumnsChecked =
    registryfaults::AddCheck(registryfaults::Cause::Tools, [] { return QryPageColumnFaults(QryPageColumns()); });

} // namespace

// The table is filled during static initialisation, so a static initialiser in another source file
// must not rely on it being there yet.
const std::vector<QryPageColumn>& QryPageColumns() { return kQryPageColumns; }

// Returns one message per disagreement, and an empty list when the table fits both kinds. The
// columns come in as a parameter, so a table other than the page's own can be checked too.
QStringList QryPageColumnFaults(const std::vector<QryPageColumn>& columns)
{
    QStringList faults = registryfaults::RowLineFaults(QStringLiteral("the query page's columns (QryPageColumns(), src/shell/querypage.cpp)"),
                                                       QStringLiteral("QryColumnRow"), columns,
                                                       [](const QryPageColumn& c) { return QString::fromLatin1(c.ysKey); });
    const struct {
        const char* code;
        bool payables;
    } lists[] = {{"Pfxsd", false}, {"Cgjhd", true}};
    for (const auto& l : lists) {
        const DocFormRow* row = FindDocFormRow(QString::fromLatin1(l.code));
        // A missing form row is reported as a fault of its own, and the loop goes on so that the
        // other list is still checked.
        if (!row) {
            faults << QStringLiteral("the query page's lists (src/shell/querypage.cpp) list the kind \"%1\", which has no form row").arg(QLatin1String(l.code));
            continue;
        }
        const DocKind& kind = row->Kind();
        const QString stem = QString::fromLatin1(kind.headStem);
        QHash<QString, QString> captions;  // the kind's list: key, lower case, to its caption
        // Serves only the hint in the message below. Where two columns of the kind share a
        // caption, the later one replaces the earlier.
        QHash<QString, QString> keyOf;     // the caption to the key as the kind spells it
        for (const DocLineColumn& c : row->list.columns) {
            captions.insert(QString::fromLatin1(c.key).toLower(), QString::fromUtf8(c.header));
            keyOf.insert(QString::fromUtf8(c.header), QString::fromLatin1(c.key));
        }
        // The amounts a settlement moves, which the kind's list does not show.
        captions.insert((stem + QString::fromLatin1(kind.owed)).toLower(), QStringLiteral("欠款金额"));
        // The caption depends on the side: money received from a customer, money paid to anyone
        // else. The owed and paid amounts go into captions but not into keyOf, so the hint cannot
        // name them unless the kind's list has them itself.
        captions.insert((stem + QString::fromLatin1(kind.paid)).toLower(),
                        kind.partner == DocPartner::Customer ? QStringLiteral("已收款") : QStringLiteral("已付款"));
        for (const QryPageColumn& c : columns) {
            const QString key = QString::fromLatin1(l.payables ? c.yfKey : c.ysKey);
            const QString caption = QString::fromUtf8(l.payables ? c.yfCaption : c.ysCaption);
            const QString head = QStringLiteral("the query page's column \"%1\" at %2 (%3): ")
                                     .arg(key, registryfaults::Place(c.where), l.payables ? QStringLiteral("近期应付") : QStringLiteral("近期应收"));
            // The marker and state columns belong to the grid and have no counterpart in the
            // document kind.
            if (key == QLatin1String("Fix") || key == QLatin1String("RowState")) continue;
            // Keys are matched without regard to case, PfxsdNum being looked up as pfxsdnum; the
            // caption below must match exactly.
            const auto it = captions.constFind(key.toLower());
            if (it == captions.constEnd()) {
                faults << head + QStringLiteral("the list of %1 (its form row's list columns) has no column \"%2\"; name one of its keys")
                                     .arg(kind.CnName(), key);
                continue;
            }
            if (*it != caption) {
                // If the kind captions CgjhdNum as "单号", a row with the key CgjhdDate and that
                // caption gets a hint naming CgjhdNum, which shows whether the key or the caption
                // is the wrong half.
                const QString shows = keyOf.value(caption);  // the key the caption stands for, where the kind has one
                faults << head + QStringLiteral("it is captioned \"%1\", but %2 is %3's \"%4\"%5")
                                     .arg(caption, key, kind.CnName(), *it,
                                          shows.isEmpty() ? QString() : QStringLiteral("; \"%1\" is the column %2").arg(caption, shows));
            }
        }
    }
    return faults;
}

namespace {
// Makes the empty grid of one list; payables picks the second key and caption of the table's rows,
// while widths and types are common to both.
VSFlexGrid* makeQryGrid(QWidget* parent, const QString& name, bool payables)
{
    auto* grd = new VSFlexGrid(parent, name);
    std::vector<VSFlexGrid::ColumnSpec> specs;
    for (const auto& c : kQryPageColumns) {
        VSFlexGrid::ColumnSpec s;
        s.key = QString::fromUtf8(payables ? c.yfKey : c.ysKey);
        s.caption = QString::fromUtf8(payables ? c.yfCaption : c.ysCaption);
        s.widthTwips = c.width;
        // The lists are read only; the marker and state columns are the grid's own.
        const bool own = s.key == QStringLiteral("Fix") || s.key == QStringLiteral("RowState");
        s.indent = own ? colclass::kSystem : colclass::kReadOnly;
        s.hidden = s.key == QStringLiteral("RowState");
        s.dataType = c.number ? flex::flexDTDouble : flex::flexDTString;
        specs.push_back(s);
    }
    grd->DefineColumns(specs);
    // The fixed column is the leftmost one, so Fix has to stay the first row of the table.
    grd->SetFixedCols(1);
    // Leaves the heading without data rows until a list is loaded.
    grd->SetRows(grd->FixedRows());
    grd->SetEditable(flex::flexEDNone);
    grd->SetSelectionMode(flex::flexSelectionByRow);
    // Works from the data types set by DefineColumns, so it must follow that call. Amounts and
    // counts go to the right.
    for (int c = 0; c < grd->Cols(); ++c)
        if (flex::IsNumericDataType(grd->ColDataType(c))) grd->SetColAlignment(c, flex::flexAlignRightCenter);
    return grd;
}

// A read-only result box. The sum allows nine decimals, matching the format's two fixed and seven
// optional places: 1234.5 reads 1,234.50.
NumberBox* makeQryTotalBox(QWidget* parent, const QString& name, bool count)
{
    auto* box = new NumberBox(parent, name);
    box->SetReadOnly(true);
    box->SetSpinButtons(false);
    if (count) {
        box->setDecimals(0);
        box->SetFormat(QStringLiteral("0"));
    } else {
        box->setDecimals(9);
        box->SetFormat(QStringLiteral("#,##0.00#######"));
    }
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(120);
    return box;
}

NumberBox* makeQryDaysBox(QWidget* parent, const QString& name)
{
    auto* box = new NumberBox(parent, name);
    box->setDecimals(0);
    box->SetFormat(QStringLiteral("0"));
    // With 1 the cut-off is tomorrow's midnight, so today's documents are listed; 0 would leave
    // them out. The upper limit also keeps the figure well inside the short it is stored in.
    box->SetMinValue(1);
    box->SetMaxValue(365);
    box->SetSpinStep(1);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(70);
    RefuseScansIn(*box, QStringLiteral("天数"));  // the days are read as every typed figure is
    box->setAccessibleName(QStringLiteral("天数"));  // what a key typed on it while locked is told by
    return box;
}

// Builds one tab and hands its controls back through the reference parameters, which the
// constructor binds to the page's members. Those members may be used only after this has run.
QWidget* makeQryTab(QWidget* parent, VSFlexGrid*& grd, NumberBox*& jls, NumberBox*& hj, NumberBox*& days,
                    QPushButton*& btn, bool payables)
{
    const QString p = payables ? QStringLiteral("Qf") : QStringLiteral("Qs");
    auto* tab = new QWidget(parent);
    auto* lay = new QVBoxLayout(tab);
    grd = makeQryGrid(tab, payables ? QStringLiteral("grdYf") : QStringLiteral("grdYs"), payables);
    lay->addWidget(grd, 1);
    auto* row = new QHBoxLayout();
    jls = makeQryTotalBox(tab, QStringLiteral("txt") + p + QStringLiteral("Jls"), true);
    hj = makeQryTotalBox(tab, QStringLiteral("txt") + p + QStringLiteral("hj"), false);
    days = makeQryDaysBox(tab, payables ? QStringLiteral("txtCgjhdJqyjsDays") : QStringLiteral("txtPfxsdJqyjsDays"));
    btn = new QPushButton(QStringLiteral("<-重新设定"), tab);
    btn->setObjectName(payables ? QStringLiteral("btnResetCgjhdJqyjs") : QStringLiteral("btnResetPfxsdJqyjs"));
    row->addWidget(new QLabel(QStringLiteral("记录数"), tab));
    row->addWidget(jls);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("欠款金额合计"), tab));
    row->addWidget(hj);
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("上表显示未来"), tab));
    row->addWidget(days);
    row->addWidget(new QLabel(QStringLiteral("天的单据。"), tab));
    row->addWidget(btn);
    lay->addLayout(row);
    // Starting locked makes the first press of the button open the box and the second save it,
    // since ResetOwedDays decides by the read-only state.
    SetOwedDaysLocked(*days, *btn, true);
    return tab;
}
} // namespace

QryPage::QryPage(const QString& strHostFormName, QWidget* parent, ActiveBar* popMenu) : QWidget(parent), m_host(strHostFormName)
{
    setObjectName(QStringLiteral("pnlQry"));
    // A bar passed in is shared with the host, so the bands are added to it; without one the page
    // makes its own.
    abrPopMenu = popMenu ? popMenu : new ActiveBar(this, QStringLiteral("abrPopMenu"));
    Band* ys = abrPopMenu->AddBand(QStringLiteral("popYs"), Band::PopUp);
    ys->AddTool(QStringLiteral("mnuYsGridSetting"), QStringLiteral("表格设置"));
    ys->AddTool(QStringLiteral("mnuYsExportExcel"), QStringLiteral("导出为Excel文件"));
    Band* yf = abrPopMenu->AddBand(QStringLiteral("popYf"), Band::PopUp);
    yf->AddTool(QStringLiteral("mnuYfGridSetting"), QStringLiteral("表格设置"));
    yf->AddTool(QStringLiteral("mnuYfExportExcel"), QStringLiteral("导出为Excel文件"));

    // The order matters: tabQry_Click takes index 0 as receivables and 1 as payables.
    tabQry = new TabStrip(this, QStringLiteral("tabQry"));
    tabQry->AddTab(makeQryTab(tabQry, grdYs, txtQsJls, txtQshj, txtPfxsdJqyjsDays, btnResetPfxsdJqyjs, false),
                   QStringLiteral("近期应收&1"), QStringLiteral("Ys"));
    tabQry->AddTab(makeQryTab(tabQry, grdYf, txtQfJls, txtQfhj, txtCgjhdJqyjsDays, btnResetCgjhdJqyjs, true),
                   QStringLiteral("近期应付&2"), QStringLiteral("Yf"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(tabQry);
    // Needs the day boxes, which exist only once both tabs are built.
    ShowDays();

    // Connected once the tabs are in: building them reads nothing.
    connect(tabQry, &QTabWidget::currentChanged, this, &QryPage::tabQry_Click);
    connect(grdYs, &VSFlexGrid::MouseUp, this, &QryPage::grdYs_MouseUp);
    connect(grdYf, &VSFlexGrid::MouseUp, this, &QryPage::grdYf_MouseUp);
    connect(btnResetPfxsdJqyjs, &QPushButton::clicked, this, &QryPage::btnResetPfxsdJqyjs_Click);
    connect(btnResetCgjhdJqyjs, &QPushButton::clicked, this, &QryPage::btnResetCgjhdJqyjs_Click);
    connect(abrPopMenu, &ActiveBar::ToolClick, this, &QryPage::abrPopMenu_ToolClick);
}

QryPage::~QryPage() = default;

void QryPage::LoadLayouts()
{
    LoadGrdSetting(m_host, *grdYf);
    LoadGrdSetting(m_host, *grdYs);
}

// Must be called while the page still exists, as its destructor saves nothing. Layouts are kept
// under the host's name, the same one LoadLayouts uses.
void QryPage::SaveLayouts()
{
    SaveGrdSetting(m_host, *grdYf);
    SaveGrdSetting(m_host, *grdYs);
}

// Copies the global counts into the boxes without reading a list or changing the locked state, so
// it has to be called again if the globals change elsewhere.
void QryPage::ShowDays()
{
    txtPfxsdJqyjsDays->SetValue(pintPfxsdJqyjsDays);
    txtCgjhdJqyjsDays->SetValue(pintCgjhdJqyjsDays);
}

// Calls the handler directly, because selecting the tab already shown would emit no change signal.
void QryPage::RefreshCurrentTab() { tabQry_Click(tabQry->SelectedIndex()); }

// Reads only the list of the given tab, anew on every switch; another index, such as -1 for no
// tab, does nothing. The result is ignored because a failed load has already been reported and has
// blanked the boxes.
void QryPage::tabQry_Click(int index)
{
    if (index == 0) LoadPfxsdJqyjsList(*grdYs, *txtQsJls, *txtQshj);
    else if (index == 1) LoadCgjhdJqyjsList(*grdYf, *txtQfJls, *txtQfhj);
}

void QryPage::grdYs_MouseUp(int button, int, int, int)
{
    // Button 2 is the right one. The band is found by the name given in the constructor, so both
    // must change together.
    if (button == 2) abrPopMenu->Bands(QStringLiteral("popYs"))->PopupMenu();
}

void QryPage::grdYf_MouseUp(int button, int, int, int)
{
    if (button == 2) abrPopMenu->Bands(QStringLiteral("popYf"))->PopupMenu();
}

// The editor holds references to the page's controls and is made afresh for each click; it must
// not outlive the page.
OwedDayEditor QryPage::pfxsdEditor() const { return {*txtPfxsdJqyjsDays, *btnResetPfxsdJqyjs, *grdYs, *txtQsJls, *txtQshj}; }
OwedDayEditor QryPage::cgjhdEditor() const { return {*txtCgjhdJqyjsDays, *btnResetCgjhdJqyjs, *grdYf, *txtQfJls, *txtQfhj}; }

void QryPage::btnResetPfxsdJqyjs_Click() { ResetPfxsdJqyjsDays(pfxsdEditor()); }
void QryPage::btnResetCgjhdJqyjs_Click() { ResetCgjhdJqyjsDays(cgjhdEditor()); }

void QryPage::abrPopMenu_ToolClick(const QString& toolName)
{
    // The name is compared in capitals, so a new branch must spell its tool that way. Names that
    // match none are ignored, which lets the host's own tools share the bar.
    const QString t = toolName.toUpper();
    if (t == QStringLiteral("MNUYSGRIDSETTING")) ShowGrdSetting(*grdYs, QString());
    else if (t == QStringLiteral("MNUYFGRIDSETTING")) ShowGrdSetting(*grdYf, QString());
    else if (t == QStringLiteral("MNUYFEXPORTEXCEL")) ExportGrdToExcel(*grdYf, QStringLiteral("请键入文件名.xls"));
    else if (t == QStringLiteral("MNUYSEXPORTEXCEL")) ExportGrdToExcel(*grdYs, QStringLiteral("请键入文件名.xls"));
}
