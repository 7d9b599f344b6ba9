/*
 * Lets the operator take a unit price from one of five tabbed grids and returns it as a number.
 * RunPriceSelecter stores the goods, partner and target form, Init fills the grids and decides
 * which tabs show, and Ok reads the current row of the current tab. The tab index holds this
 * together: the AddTab order, TabGrid, kPriceResultCols and the setTabVisible calls must agree on
 * the numbers 0 to 4.
 */
#include "frmpop_PriceSelecter.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/gridservices.h"
#include "grids/splookup.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/gridmenus.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kPriceSelecterRegistered = TVRN_REGISTER_FORM(frmpop_PriceSelecter);

// The column Ok reads, indexed by tab: tab 2, the purchase history, gives "CgjhdMxJhj". The
// entries must match the keys given to DefineColumns, three of which historyCols puts together
// from parts.
const char* const kPriceResultCols[] = {"PriceValue", "PfxsdMxPfj", "CgjhdMxJhj", "LsxsdMxLsj", "GysSpDj"};

// Common setup of the five grids: read-only, whole-row selection, no fixed column. Columns can be
// sorted and dragged to another place, so later code has to find them by key and not by number.
VSFlexGrid* priceGrid(QWidget* owner, const char* name)
{
    auto* g = new VSFlexGrid(owner, QString::fromLatin1(name));
    g->SetEditable(flex::flexEDNone);
    g->SetSelectionMode(flex::flexSelectionByRow);
    g->SetExplorerBar(flex::flexExSortShowAndMove);
    g->SetFixedCols(0);
    return g;
}

// Builds the column keys of a history grid from a document prefix and a price suffix. "Pfxsd" with
// "Pfj" gives PfxsdNum, PfxsdDate, PfxsdMxPfj, PfxsdMxSl and PfxsdMxJe; Init formats the date
// column and Ok reads the price column under these keys.
void historyCols(VSFlexGrid& g, const QString& stem, const QString& price)
{
    const QString mx = stem + QStringLiteral("Mx");
    g.DefineColumns({{stem + "Num", "单号", 1500, 15},
                     {stem + "Date", "日期", 1900, 15},
                     {mx + price, "单价", 900, 15, false, flex::flexDTDouble},
                     {mx + "Sl", "数量", 900, 15, false, flex::flexDTDouble},
                     {mx + "Je", "金额", 1000, 15, false, flex::flexDTDouble},
                     {"RowState", "", 0, 30, true}});
}

QWidget* pricePage(QLabel* label, VSFlexGrid* grid)
{
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(2, 2, 2, 2);
    // The buddy link makes the label's Alt shortcut move the focus into the grid, which in turn
    // makes eventFilter pick a first row.
    label->setBuddy(grid);
    lay->addWidget(label);
    lay->addWidget(grid, 1);
    return page;
}
} // namespace

frmpop_PriceSelecter::frmpop_PriceSelecter(QWidget* parent) : SpPopup(parent)
{
    setObjectName(QStringLiteral("frmpop_PriceSelecter"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    tabPrice = new TabStrip(this, QStringLiteral("tabPrice"));
    grdSpPrice = priceGrid(this, "grdSpPrice");
    grdSpPrice->DefineColumns({{"PriceName", "名称", 1800, 15}, {"PriceValue", "价格", 1200, 15, false, flex::flexDTDouble}});
    grdSellHistory = priceGrid(this, "grdSellHistory");
    historyCols(*grdSellHistory, QStringLiteral("Pfxsd"), QStringLiteral("Pfj"));
    grdBuyHistory = priceGrid(this, "grdBuyHistory");
    historyCols(*grdBuyHistory, QStringLiteral("Cgjhd"), QStringLiteral("Jhj"));
    grdLsxsHistory = priceGrid(this, "grdLsxsHistory");
    historyCols(*grdLsxsHistory, QStringLiteral("Lsxsd"), QStringLiteral("Lsj"));
    grdBuyInfo = priceGrid(this, "grdBuyInfo");
    grdBuyInfo->DefineColumns({{"GysNum", "供应商编号", 1100, 15},
                               {"GysName", "供应商简称", 1300, 15},
                               {"GysQc", "供应商全称", 1800, 15},
                               {"GysTel", "供应商电话", 1200, 15},
                               {"GysMobile", "供应商手机", 1200, 15},
                               {"GysLxr", "供应商联系人", 1100, 15},
                               {"GysEmail", "供应商Email", 1300, 15},
                               {"GysQQ", "供应商QQ", 1000, 15},
                               {"GysMsn", "供应商Msn", 1000, 15},
                               {"GysSpDj", "单价", 900, 15, false, flex::flexDTDouble},
                               {"GysSpDate", "最后更新日期", 1900, 15},
                               {"RowState", "", 0, 30, true}});
    for (VSFlexGrid* g : {grdSellHistory, grdBuyHistory, grdLsxsHistory, grdBuyInfo}) AlignTextColsLeft(*g);
    // Column 0 is still the name column here, since the stored layout is loaded only further down.
    // Just this column is set to the left; the price column is not touched.
    grdSpPrice->SetColAlignment(0, flex::flexAlignLeftCenter);

    lblSpPrice = new QLabel(QStringLiteral("商品价格(&A)"), this);
    lblSpPrice->setObjectName(QStringLiteral("lblSpPrice"));
    // The three history labels get no text yet, because their wording depends on the customer and
    // supplier that Init reads.
    lblSellHistory = new QLabel(this);
    lblSellHistory->setObjectName(QStringLiteral("lblSellHistory"));
    lblBuyHistory = new QLabel(this);
    lblBuyHistory->setObjectName(QStringLiteral("lblBuyHistory"));
    lblLsxsHistory = new QLabel(this);
    lblLsxsHistory->setObjectName(QStringLiteral("lblLsxsHistory"));
    auto* lblBuyInfo = new QLabel(QStringLiteral("货源信息(&E)"), this);
    tabPrice->AddTab(pricePage(lblSpPrice, grdSpPrice), QStringLiteral("价格速查&1"), QStringLiteral("SpPrice"));
    tabPrice->AddTab(pricePage(lblSellHistory, grdSellHistory), QStringLiteral("批发销售历史&2"), QStringLiteral("Sell"));
    tabPrice->AddTab(pricePage(lblBuyHistory, grdBuyHistory), QStringLiteral("采购进货历史&3"), QStringLiteral("Buy"));
    tabPrice->AddTab(pricePage(lblLsxsHistory, grdLsxsHistory), QStringLiteral("零售销售历史&4"), QStringLiteral("Lsxs"));
    tabPrice->AddTab(pricePage(lblBuyInfo, grdBuyInfo), QStringLiteral("货源信息&5"), QStringLiteral("BuyInfo"));

    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // With autoDefault off on both buttons, QDialog does not press one of them on Enter; in the
    // grids Enter is handled by eventFilter.
    btnOk->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    AttachGridMenu(*abrPopMenu, *grdSpPrice, QStringLiteral("popSpPrice"), QStringLiteral("SpPrice"));
    AttachGridMenu(*abrPopMenu, *grdSellHistory, QStringLiteral("popSellHistory"), QStringLiteral("SellHistory"));
    AttachGridMenu(*abrPopMenu, *grdBuyHistory, QStringLiteral("popBuyHistory"), QStringLiteral("BuyHistory"));
    AttachGridMenu(*abrPopMenu, *grdLsxsHistory, QStringLiteral("popLsxsHistory"), QStringLiteral("LsxsHistory"));
    AttachGridMenu(*abrPopMenu, *grdBuyInfo, QStringLiteral("popBuyInfo"), QStringLiteral("BuyInfo"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(tabPrice, 1);
    lay->addLayout(buttons);
    resize(640, 300);

    connect(btnOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    for (int i = 0; i < 5; ++i) {
        VSFlexGrid* g = TabGrid(i);
        connect(g, &VSFlexGrid::DblClick, this, [this] { Ok(); });
        // The filter has to sit on each grid, as that is where focus and key events arrive.
        g->installEventFilter(this);
        LoadGrdSetting(objectName(), *g);
    }
}

frmpop_PriceSelecter::~frmpop_PriceSelecter()
{
    // The grids are child widgets, which Qt deletes only after this body has run, so their layouts
    // can still be read here.
    for (VSFlexGrid* g : {grdSellHistory, grdBuyHistory, grdLsxsHistory, grdSpPrice, grdBuyInfo})
        SaveGrdSetting(objectName(), *g);
}

VSFlexGrid* frmpop_PriceSelecter::TabGrid(int index) const
{
    switch (index) {
    case 0: return grdSpPrice;
    case 1: return grdSellHistory;
    case 2: return grdBuyHistory;
    case 3: return grdLsxsHistory;
    case 4: return grdBuyInfo;
    default: return nullptr;
    }
}

bool frmpop_PriceSelecter::TabShown(int index) const { return tabPrice->isTabVisible(index); }

void frmpop_PriceSelecter::firstDataRow(VSFlexGrid& g)
{
    // Acts only when the current row lies above the data, so a row already chosen is kept, and a
    // grid without data rows is left as it is.
    if (g.Row() < g.FixedRows() && g.Rows() > g.FixedRows()) g.SetRow(g.FixedRows());
}

void frmpop_PriceSelecter::Init()
{
    // An id of -1 stands for no particular partner, and the captions then speak of all customers
    // or all suppliers. The same ids go to the fill routines below, so caption and rows describe
    // the same selection.
    lblSellHistory->setText(mlngKhId == -1 ? QStringLiteral("所有客户的批发销售历史(&B)")
                                           : QStringLiteral("当前客户的批发销售历史(&B)"));
    lblLsxsHistory->setText(mlngKhId == -1 ? QStringLiteral("所有客户的零售销售历史(&D)")
                                           : QStringLiteral("当前客户的零售销售历史(&D)"));
    lblBuyHistory->setText(mlngGysId == -1 ? QStringLiteral("所有供应商的采购进货历史(&C)")
                                           : QStringLiteral("当前供应商的采购进货历史(&C)"));
    ShowPriceListOfSp(mlngSpId, mlngKhId, mlngGysId, *grdSpPrice, mstrTargetFormName);
    // One right governs both supply-side tabs. Without it their queries are not run at all and the
    // tabs are hidden.
    const bool supply = gridservices::CanUse(QStringLiteral("SpHyxx_Gl"));
    if (supply) {
        ShowCgjhdHistoryOfSp(mlngSpId, mlngGysId, *grdBuyHistory);
        FormatGrdDateTimeCol(*grdBuyHistory, QStringLiteral("CgjhdDate"));
        ShowGysSpOfSp(mlngSpId, *grdBuyInfo);
        FormatGrdDateTimeCol(*grdBuyInfo, QStringLiteral("GysSpDate"));
    }
    tabPrice->setTabVisible(2, supply);
    tabPrice->setTabVisible(4, supply);
    // Class 2 fills and shows the wholesale and retail histories, class 1 hides both tabs.
    switch (PriceListFormClass(mstrTargetFormName)) {
    case 2:
        ShowPfxsdHistoryOfSp(mlngSpId, mlngKhId, *grdSellHistory);
        FormatGrdDateTimeCol(*grdSellHistory, QStringLiteral("PfxsdDate"));
        ShowLsxsdHistoryOfSp(mlngSpId, mlngKhId, *grdLsxsHistory);
        FormatGrdDateTimeCol(*grdLsxsHistory, QStringLiteral("LsxsdDate"));
        tabPrice->setTabVisible(1, true);
        tabPrice->setTabVisible(3, true);
        break;
    case 1:
        tabPrice->setTabVisible(1, false);
        tabPrice->setTabVisible(3, false);
        break;
    default: break;  // neither filled nor hidden
    }
    // The calls above may have hidden the selected tab. Tab 0 is the fallback because Init does
    // not hide it and fills it in each case.
    if (!TabShown(tabPrice->SelectedIndex())) tabPrice->SetSelectedIndex(0);
    // The supplier catalogue is not in this list; it gets its first row when it receives the
    // focus, through eventFilter.
    for (VSFlexGrid* g : {grdSpPrice, grdSellHistory, grdBuyHistory, grdLsxsHistory}) firstDataRow(*g);
}

void frmpop_PriceSelecter::Ok()
{
    const int tab = tabPrice->SelectedIndex();
    VSFlexGrid* g = TabGrid(tab);
    // TabGrid returns null for an index outside 0 to 4, for example -1 when no tab is selected.
    // Leaving here also keeps the index into kPriceResultCols within its five entries.
    if (!g) return;
    const int row = g->Row();
    if (row < g->FixedRows() || row >= g->Rows()) {
        MsgBox(QStringLiteral("请选择一个价格。"), vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    // The tab selects the column key: on tab 1 the price comes from "PfxsdMxPfj" of the current
    // row, wherever that column has been dragged. conv::Val turns the cell text into the number.
    mdblPrice = conv::Val(g->TextMatrix(row, g->ColIndex(QString::fromLatin1(kPriceResultCols[tab]))));
    Confirm();
}

bool frmpop_PriceSelecter::eventFilter(QObject* o, QEvent* e)
{
    auto* g = qobject_cast<VSFlexGrid*>(o);
    // The focus event is only observed and still passed on below, so the grid handles it as usual.
    // Enter is consumed instead, which keeps it from acting a second time in the grid or the
    // dialog.
    if (g && e->type() == QEvent::FocusIn) firstDataRow(*g);
    if (g && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Ok();
            return true;
        }
    }
    return SpPopup::eventFilter(o, e);
}

// The first callback sets the inputs that Init depends on, and dblPrice is written only in the
// second one. Without a grid there is no cell to place the picker under, so it is placed by
// PopupPlace::OwnSettings.
bool RunPriceSelecter(VSFlexGrid* grdLine, long lngSpId, long lngKhId, long lngGysId, const QString& strTargetFormName,
                      double& dblPrice)
{
    return RunModalPopup<frmpop_PriceSelecter>(
        QStringLiteral("frmpop_PriceSelecter"),
        [&](frmpop_PriceSelecter& p) {
            p.mlngSpId = lngSpId;
            p.mlngKhId = lngKhId;
            p.mlngGysId = lngGysId;
            p.mstrTargetFormName = strTargetFormName;
        },
        [&](frmpop_PriceSelecter& p) { dblPrice = p.mdblPrice; }, grdLine ? PopupPlace::BelowCell : PopupPlace::OwnSettings,
        grdLine);
}
