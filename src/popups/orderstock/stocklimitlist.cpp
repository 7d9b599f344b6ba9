/*
 * One window class serves two lists, goods against their lower and against their upper stock
 * limit, as its StockLimitListRow says. With the supplier view there are two tabs: the first goes
 * from warehouse to goods to the suppliers of the current goods, the second from warehouse to
 * suppliers to the goods of one supplier. Each choice triggers the next step through signals,
 * while Init and the filling of combos block those signals and call the steps directly. Without
 * that view only the first combo and goods grid are built, so methods of the other controls test
 * their pointers first.
 */
#include "stocklimitlist.h"
#include "data/dal.h"
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/pushtargets.h"
#include "popups/splist.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orderstock;

namespace {
QString slNum(double v) { return conv::NumText(v); }
// The same texts are the keys of the limit column in goodsColumns; the two have to be changed
// together.
QString limitAlias(StockLimitSide side) { return side == StockLimitSide::Lower ? QStringLiteral("KcMin") : QStringLiteral("KcMax"); }
} // namespace

// StockLimitCondition supplies the stock and limit expressions, the tables and the condition; this
// adds the goods columns, the supplier and the order. A supplier id below 0 means no restriction.
QString StockLimitListSql(StockLimitSide side, long lngCkId, long lngGysId)
{
    const StockLimitSql l = StockLimitCondition(side, lngCkId);
    QString sql = QStringLiteral("select TSp.*, ") + l.kc + QStringLiteral(" as Kc, ") + l.limit + QStringLiteral(" as ") +
                  limitAlias(side) + QStringLiteral(" from ") + l.from + QStringLiteral(" where ") + l.where;
    // A subselect instead of a join, so a goods stays a single row even if TGysSp links it to the
    // supplier more than once. As the text is appended with "and", l.where must not have an
    // unbracketed "or" at its top level.
    if (lngGysId >= 0)
        sql += QStringLiteral(" and TSp.SpId in (select GysSpSpId from TGysSp where GysSpGysId = ") + slNum(double(lngGysId)) + u')';
    return sql + QStringLiteral(" order by TSp.SpCode, TSp.SpId");
}

// Finds the suppliers of at least one short goods in the warehouse. It uses the same condition as
// the goods list, so a supplier offered in the second tab has goods to show there.
QString ShortStockSuppliersSql(long lngCkId)
{
    const StockLimitSql l = StockLimitCondition(StockLimitSide::Lower, lngCkId);
    return QStringLiteral("select * from TGys where GysId in (select distinct GysSpGysId from TGysSp where GysSpSpId in "
                          "(select TSp.SpId from ") +
           l.from + QStringLiteral(" where ") + l.where + QStringLiteral(")) order by GysName, GysId");
}

// One row per link between the goods and a supplier; a link whose supplier has no row in TGys is
// left out by the inner join.
QString GoodsSuppliersSql(long lngSpId)
{
    return QStringLiteral("select * from TGysSp inner join TGys on TGysSp.GysSpGysId=TGys.GysId where GysSpSpId = ") +
           slNum(double(lngSpId)) + QStringLiteral(" order by GysName, GysId");
}

// A function-local static is built on the first call, so the registrations below can use it during
// static initialisation, and the reference stays valid while windows are open.
const StockLimitListRow& KcShortListRow()
{
    static const StockLimitListRow row{"frmpop_KcShortList", "短缺商品", StockLimitSide::Lower, true};
    return row;
}

const StockLimitListRow& KcOverListRow()
{
    static const StockLimitListRow row{"frmpop_KcOverList", "积压商品", StockLimitSide::Upper, false};
    return row;
}

namespace {
// A list is registered under its row's form name, the row named once.
bool slRegister(const StockLimitListRow& (*row)(), registryfaults::Where where = registryfaults::Where::Here())
{
    // The factory captures the function pointer and asks for the row again when a window is
    // created.
    return formregistry::Register(QString::fromLatin1(row().formName), [row] { return new StockLimitList(row()); }, registryfaults::Place(where));
}
[[maybe_unused]] const bool kShort = slRegister(&KcShortListRow);
[[maybe_unused]] const bool kOver = slRegister(&KcOverListRow);

// The keys Kc and KcMin or KcMax are the column aliases of StockLimitListSql. Side and barcode
// heading are the only differences between the goods grids.
std::vector<VSFlexGrid::ColumnSpec> goodsColumns(bool lower, const char* tmCaption)
{
    const int n = flex::flexDTDouble;
    return {{"Fix", "", 300, 30},          {"SpCode", "类别码", 1005, 15}, {"SpPicture", "图片", 960, 15},
            {"SpTm", tmCaption, 1400, 15}, {"SpNum", "自编号", 1000, 15},  {"SpName", "名称", 2000, 15},
            {"SpGgxh", "规格型号", 960, 15}, {"SpJldw", "单位", 600, 15},    {"Kc", "库存", 900, 15, false, n},
            {lower ? "KcMin" : "KcMax", lower ? "库存下限" : "库存上限", 1000, 15, false, n},
            {"SpId", "", 0, 30, true},      {"RowState", "", 0, 30, true}};
}

ComboBox* ckCombo(QWidget* parent, const QString& name) { return new ComboBox(parent, name); }

// Stacks a label above a widget. The buddy link makes the letter after & in the label move the
// focus to the widget, and the new box becomes the widget's parent in place of the page it was
// created on.
QWidget* labelled(QWidget* parent, const QString& label, QWidget* w)
{
    auto* box = new QWidget(parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    auto* lbl = new QLabel(label, box);
    lbl->setBuddy(w);
    l->addWidget(lbl);
    w->setParent(box);
    l->addWidget(w, 1);
    return box;
}
} // namespace

StockLimitList::StockLimitList(const StockLimitListRow& row, QWidget* parent)
    : ListBrowser(QString::fromLatin1(row.formName), QString::fromUtf8(row.caption), parent), m_row(row)
{
    const bool lower = row.side == StockLimitSide::Lower;
    btnInsert = Button(this, QStringLiteral("btnInsert"), QStringLiteral("插入(&I)"));
    ExitButton();
    // One handler for the insert button and the goods grids, so all ways of pushing go through
    // InsertSelectedSp.
    auto push = [this] { InsertSelectedSp(); };
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    if (row.supplierView) {
        tabMain = new TabStrip(this, QStringLiteral("tabMain"));
        auto* page1 = new QWidget;
        cboCk1 = ckCombo(page1, QStringLiteral("cboCk1"));
        grdSpList1 = new VSFlexGrid(page1, QStringLiteral("grdSpList1"));
        grdSpList1->DefineColumns(goodsColumns(lower, "条形码"));
        grdBuyInfo = new VSFlexGrid(page1, QStringLiteral("grdBuyInfo"));
        grdBuyInfo->DefineColumns({{"Fix", "", 300, 30},
                                   {"GysName", "供应商", 2000, 15},
                                   {"GysSpDfhh", "对方货号", 1200, 15},
                                   {"GysSpDj", "供货价", 1000, 15, false, flex::flexDTDouble},
                                   {"GysSpBz", "备注", 1500, 15},
                                   {"GysId", "", 0, 30, true},
                                   {"GysSpId", "", 0, 30, true},
                                   {"RowState", "", 0, 30, true}});
        auto* l1 = new QVBoxLayout(page1);
        auto* ckRow = new QHBoxLayout;
        auto* lblCk = new QLabel(QStringLiteral("选择仓库(&A)"), page1);
        lblCk->setBuddy(cboCk1);
        ckRow->addWidget(lblCk);
        ckRow->addWidget(cboCk1, 1);
        l1->addLayout(ckRow);
        l1->addWidget(labelled(page1, QStringLiteral("短缺商品列表(&B)"), grdSpList1), 3);
        l1->addWidget(labelled(page1, QStringLiteral("选中商品的供应商列表(&C)"), grdBuyInfo), 1);
        tabMain->AddTab(page1, QStringLiteral("第一视角&1"), QStringLiteral("View1"));

        auto* page2 = new QWidget;
        cboCk2 = ckCombo(page2, QStringLiteral("cboCk2"));
        cboGys = new ComboBox(page2, QStringLiteral("cboGys"));
        grdSpList2 = new VSFlexGrid(page2, QStringLiteral("grdSpList2"));
        grdSpList2->DefineColumns(goodsColumns(lower, "条码"));
        auto* l2 = new QVBoxLayout(page2);
        auto* top = new QHBoxLayout;
        auto* lblCk2 = new QLabel(QStringLiteral("选择仓库(&D)"), page2);
        lblCk2->setBuddy(cboCk2);
        auto* lblGys = new QLabel(QStringLiteral("选择供应商(&E)"), page2);
        lblGys->setBuddy(cboGys);
        top->addWidget(lblCk2);
        top->addWidget(cboCk2, 1);
        top->addWidget(lblGys);
        top->addWidget(cboGys, 1);
        l2->addLayout(top);
        l2->addWidget(labelled(page2, QStringLiteral("短缺商品列表(&F)"), grdSpList2), 1);
        tabMain->AddTab(page2, QStringLiteral("第二视角&2"), QStringLiteral("View2"));
        lay->addWidget(tabMain, 1);

        SetUpList(*grdSpList1, *abrPopMenu, QStringLiteral("popSpList1"), QStringLiteral("mnuSpList1GridSetting"),
                  QStringLiteral("mnuSpList1ExportExcel"), true);
        SetUpList(*grdSpList2, *abrPopMenu, QStringLiteral("popSpList2"), QStringLiteral("mnuSpList2GridSetting"),
                  QStringLiteral("mnuSpList2ExportExcel"), true);
        SetUpList(*grdBuyInfo, *abrPopMenu, QStringLiteral("popBuyInfo"), QStringLiteral("mnuBuyInfoGridSetting"),
                  QStringLiteral("mnuBuyInfoExportExcel"), false);
        SetUpGoodsList(*grdSpList1, push);
        SetUpGoodsList(*grdSpList2, push);
        // Moving to another goods row reloads its suppliers.
        connect(grdSpList1, &VSFlexGrid::RowColChange, this, [this] { ShowGrdBuyInfo(); });
        // The second tab is a chain: a change of warehouse refills the suppliers, and FillCboGys
        // itself goes on to the goods.
        connect(cboCk2, &QComboBox::currentIndexChanged, this, [this] { FillCboGys(); });
        connect(cboGys, &QComboBox::currentIndexChanged, this, [this] { ShowGrdSpList2(); });
        for (QWidget* w : {static_cast<QWidget*>(grdSpList2), static_cast<QWidget*>(grdBuyInfo),
                           static_cast<QWidget*>(cboCk2), static_cast<QWidget*>(cboGys), static_cast<QWidget*>(tabMain)})
            w->installEventFilter(this);
    } else {
        // The plain list reuses the members of the first tab under other object names, so
        // ShowGrdSpList1, Init and the connections below serve both forms.
        cboCk1 = ckCombo(this, QStringLiteral("cboCk"));
        grdSpList1 = new VSFlexGrid(this, QStringLiteral("grdSpList"));
        grdSpList1->DefineColumns(goodsColumns(lower, "条码"));
        auto* ckRow = new QHBoxLayout;
        auto* lblCk = new QLabel(QStringLiteral("选择仓库(&A)"), this);
        lblCk->setBuddy(cboCk1);
        ckRow->addWidget(lblCk);
        ckRow->addWidget(cboCk1, 1);
        lay->addLayout(ckRow);
        lay->addWidget(labelled(this, QStringLiteral("积压商品列表(&B)"), grdSpList1), 1);
        SetUpList(*grdSpList1, *abrPopMenu, QStringLiteral("popSpList"), QStringLiteral("mnuSpListGridSetting"),
                  QStringLiteral("mnuSpListExportExcel"), true);
        SetUpGoodsList(*grdSpList1, push);
    }
    connect(cboCk1, &QComboBox::currentIndexChanged, this, [this] { ShowGrdSpList1(); });
    for (QWidget* w : {static_cast<QWidget*>(grdSpList1), static_cast<QWidget*>(cboCk1)}) w->installEventFilter(this);
    AddButtonRow(*lay, {btnInsert, btnExit});
    connect(btnInsert, &QPushButton::clicked, this, push);
    KeepLayouts({grdSpList1, grdSpList2, grdBuyInfo});
    resize(10500 / flex::kTwipsPerPixel, 6000 / flex::kTwipsPerPixel);
}

// Only stores the caller's warehouse and supplier; Init applies them to the combos.
void StockLimitList::SetCallerInputs(const PushCallerInputs& in)
{
    mlngCkId = in.ckId;
    mlngGysId = in.partnerId;
}

void StockLimitList::LoadForFirstCaller()
{
    ListBrowser::LoadForFirstCaller();
    for (ComboBox* c : {cboCk1, cboCk2}) {
        // The second combo exists only with the supplier view.
        if (!c) continue;
        // Filling a combo changes its current index, which would otherwise start queries before
        // Init has set the caller's warehouse.
        const QSignalBlocker block(c);
        FillCboFromTable(*c, QStringLiteral("TCk"), QStringLiteral("CkId"), QStringLiteral("CkName"),
                         QStringLiteral("Order by CkName"));
        // "[总仓]" stays even where no warehouse is defined.
        c->setEnabled(true);
        // Placed at index 0, which moves every warehouse read from the table down by one. Its data
        // is -2, because -1 already stands for no choice.
        c->insertItem(0, QStringLiteral("[总仓]"));
        c->SetItemData(0, -2);
        c->SetListIndex(-1);
    }
    if (tabMain) tabMain->SetSelectedIndex(0);
}

// Gives the item data of the selection, or -1 without one. For a warehouse a negative result can
// also be the -2 of "[总仓]", so callers test ListIndex() to learn whether anything is chosen.
long StockLimitList::chosen(const ComboBox& c) { return c.ListIndex() >= 0 ? c.ItemData(c.ListIndex()) : -1; }

void StockLimitList::Init()
{
    for (ComboBox* c : {cboCk1, cboCk2}) {
        if (!c) continue;
        const QSignalBlocker block(c);
        // An id of -1 leaves the combo empty, while -2 is looked up like any other and finds
        // "[总仓]". With the signals blocked, each list is read once by the calls below, even if the
        // new index equals the old one.
        c->SetListIndex(mlngCkId == -1 ? -1 : GetCboIndexByItemData(*c, int(mlngCkId)));
    }
    ShowGrdSpList1();
    if (m_row.supplierView) FillCboGys();
}

// Empties the grid first, so a missing choice leaves an empty list instead of the rows of the
// previous one.
void StockLimitList::showGoods(VSFlexGrid& grd, ComboBox& ck, long gysId, bool needsGys)
{
    GrdRedrawOff off(grd);
    EmptyList(grd);
    const long w = chosen(ck);
    // Tests ListIndex() and not w, since w is -2 for "[总仓]". Where a supplier is needed, the id is
    // tested too: passed on as -1 it would lift the restriction and list the goods of all
    // suppliers.
    if (ck.ListIndex() >= 0 && (!needsGys || gysId >= 0))
        FillSpListFromRs(GetRecordSetFromMainDB(StockLimitListSql(m_row.side, w, needsGys ? gysId : -1)), grd, true);
    FinishList(grd);
}

// The suppliers are refreshed by a direct call, so they match the new goods even if the refill
// reports no change of row.
void StockLimitList::ShowGrdSpList1()
{
    showGoods(*grdSpList1, *cboCk1, -1, false);
    ShowGrdBuyInfo();
}

void StockLimitList::ShowGrdBuyInfo()
{
    if (!grdBuyInfo) return;
    GrdRedrawOff off(*grdBuyInfo);
    EmptyList(*grdBuyInfo);
    // With no goods row current, for example after an empty result, the supplier grid stays empty.
    if (HasCurrentRow(*grdSpList1)) {
        const long sp = long(grdSpList1->ValueMatrix(grdSpList1->Row(), grdSpList1->ColIndex(QStringLiteral("SpId"))));
        FillGrdFromRs(GetRecordSetFromMainDB(GoodsSuppliersSql(sp)), *grdBuyInfo, true);
    }
    SetGrdRowsColor(*grdBuyInfo, -1);
    ShowRowIcons(*grdBuyInfo);
}

// Rebuilds the supplier choice for the warehouse of the second tab, then reloads its goods. The
// inner braces end the signal block before ShowGrdSpList2, which is called once here in place of
// the runs that clearing, filling and selecting would cause.
void StockLimitList::FillCboGys()
{
    if (!cboGys) return;
    {
        const QSignalBlocker block(cboGys);
        cboGys->Clear();
        // No warehouse chosen means no suppliers to offer, and the combo stays empty.
        if (cboCk2->ListIndex() >= 0) {
            RecordsetPtr rs = GetRecordSetFromMainDB(ShortStockSuppliersSql(chosen(*cboCk2)));
            std::vector<std::pair<QString, int>> items;
            if (rs && rs->RecordCount() > 0)
                for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                    items.emplace_back(rs->Fields("GysName").Str(), int(rs->Fields("GysId").Lng()));
            cboGys->AddItems(items);
        }
        // The caller's supplier again after every change of warehouse.
        cboGys->SetListIndex(mlngGysId < 0 ? -1 : GetCboIndexByItemData(*cboGys, int(mlngGysId)));
    }
    ShowGrdSpList2();
}

void StockLimitList::ShowGrdSpList2()
{
    if (!grdSpList2) return;
    showGoods(*grdSpList2, *cboCk2, chosen(*cboGys), true);
}

void StockLimitList::InsertSelectedSp()
{
    WaitCursor wait;
    // The second grid is used only while its tab is in front; a list built without tabs has no
    // tabMain and pushes from the first.
    PushChosenGoods(tabMain && tabMain->SelectedIndex() == 1 ? *grdSpList2 : *grdSpList1);
}
