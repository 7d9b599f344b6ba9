/*
 * Builds a window where an operator filters one partner's orders by state, looks at the current
 * order's lines and pushes all or some of them into the document that opened it. Two static rows
 * configure the two variants, registered by form name at program start. A change in either combo
 * runs to listOrders, which refills the order grid and then has ShowGrdMx refill the line grid;
 * later steps read ids back from hidden columns of both. Pushes go through pushLines, and a whole
 * import first compares the grids with the order as stored.
 */
#include "orderbrowser.h"
#include "orderqueries.h"
#include "data/serverloss.h"
#include "data/dal.h"
#include "forms/docroles.h"
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/partnerpickers.h"
#include "popups/splist.h"
#include "records/dockinds.h"
#include "rules/permissions.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

using namespace orderstock;

// A function-local static, so the row exists when the registrations below ask for it during static
// initialisation, and its address stays valid for the factory and the browsers, which hold it by
// reference.
const OrderBrowserRow& CgddBrowserRow()
{
    static const OrderBrowserRow row{.orderKind = "Cgdd",
                                     .jhrqFormat = "yyyy-MM-dd HH:mm:ss",
                                     .viewExportMenu = "mnuGrdViewExportExcel",
                                     .mxExportMenu = "mnuGrdMxExportExcel"};
    return row;
}

// stateMenu is what turns the three state items on: the constructor, updateStateMenu and
// SetOrderDdzt each test it, so in a browser whose row leaves it false SetOrderDdzt returns
// without touching the order.
const OrderBrowserRow& XsddBrowserRow()
{
    static const OrderBrowserRow row{.orderKind = "Xsdd",
                                     .jhrqFormat = "yyyy年MM月dd日 HH时mm分ss秒",
                                     .viewExportMenu = "mnuViewExportExcel",
                                     .mxExportMenu = "mnuMxExportExcel",
                                     .stateMenu = true};
    return row;
}

std::vector<const OrderBrowserRow*> OrderBrowserRows() { return {&CgddBrowserRow(), &XsddBrowserRow()}; }

// The code goes between a fixed prefix and suffix, so Xsdd gives frmpop_XsddViewer. Changing a
// row's orderKind therefore also changes the name its form is opened by.
QString OrderBrowserRow::FormName() const { return QStringLiteral("frmpop_") + QString::fromLatin1(orderKind) + QStringLiteral("Viewer"); }

bool RegisterOrderBrowser(const OrderBrowserRow& row)
{
    // The factory keeps a reference to the row, not a copy, and runs after this function has
    // returned. A row with a shorter life than the program would leave it dangling.
    return formregistry::Register(row.FormName(), [&row] { return new OrderBrowser(row); }, registryfaults::Place(row.where));
}

// Two cases fail: a code that no DocKind has gives a null k, and a code whose kind has an empty
// pushesInto gives a k that is not an order. Both share one message with a different middle part.
// The loop goes on after a fault, so one run tells of every bad row; an empty list means all rows
// fit.
QStringList OrderBrowserRowFaults(const std::vector<const OrderBrowserRow*>& rows)
{
    QStringList orders;  // the codes of the order kinds, for the mend
    for (const DocKind& k : DocKinds())
        if (!k.pushesInto.empty()) orders << u'"' + k.Code() + u'"';
    QStringList faults;
    for (const OrderBrowserRow* r : rows) {
        const DocKind* k = FindDocKind(QString::fromLatin1(r->orderKind));
        if (k && !k->pushesInto.empty()) continue;
        faults << QStringLiteral("the order browser row at ") + registryfaults::Place(r->where) + QStringLiteral(": its orderKind \"") +
                      QString::fromLatin1(r->orderKind) +
                      (k ? QStringLiteral("\" is no order kind: its lines are pushed into no kind (DocKind::pushesInto)")
                         : QStringLiteral("\" is no document kind's code (DocKinds(), src/records/dockinds.cpp)")) +
                      QStringLiteral("; give it the code of an order kind (") + orders.join(QStringLiteral(", ")) + QStringLiteral(").");
    }
    return faults;
}

namespace {
// These constants exist for their initialisers, which register the forms before main runs; their
// values are not read here.
[[maybe_unused]] const bool kCgddViewer = RegisterOrderBrowser(CgddBrowserRow());
[[maybe_unused]] const bool kXsddViewer = RegisterOrderBrowser(XsddBrowserRow());
// Told with the document form rows: a browser is a form's row built on a kind.
[[maybe_unused]] const bool kBrowserRowsChecked =
    registryfaults::AddCheck(registryfaults::Cause::FormRows, [] { return OrderBrowserRowFaults(OrderBrowserRows()); });

// The partner's word in the browser's labels and the import's warning.
QString partnerWordOf(const DocKind& order)
{
    // Any partner other than Customer counts as a supplier, the same split OrderPartnerStem makes,
    // so the label and the queried table agree.
    return order.partner == DocPartner::Customer ? QStringLiteral("客户") : QStringLiteral("供应商");
}

const QString kRefusal = QStringLiteral("当前目标窗口不能接收选中的订单明细。");
// Index i in both arrays stands for order state i + 1: onToolClick passes i + 1 to SetOrderDdzt,
// and updateStateMenu hides item i while state i + 1 is chosen. Reordering one array alone would
// make an item set a state its text does not name.
const char* const kStateTools[] = {"mnuGrdViewSetDdztAsExecuting", "mnuGrdViewSetDdztAsBroken", "mnuGrdViewSetDdztAsComplete"};
const char* const kStateNames[] = {"正在执行", "中止执行", "执行完毕"};

bool obIsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
QString obU8(const char* s) { return QString::fromUtf8(s); }
} // namespace

// The kind is looked up once for the base's caption and again for m_order, because the base class
// is constructed before the members and cannot use m_order yet.
OrderBrowser::OrderBrowser(const OrderBrowserRow& row, QWidget* parent)
    : ListBrowser(row.FormName(), RowDocKind(row.orderKind, row.where).CnName() + QStringLiteral("浏览器"), parent), m_row(row),
      m_order(RowDocKind(row.orderKind, row.where))
{
    m_stem = QString::fromLatin1(m_order.headStem);
    m_mxStem = m_order.LineStem();
    const QString p = OrderPartnerStem(m_order);

    lblPartner = new QLabel(partnerWordOf(m_order) + QStringLiteral("(&Z)"), this);
    cboPartner = new ComboBox(this, QStringLiteral("cbo") + p);
    cboPartner->setEditable(true);
    cboPartner->setInsertPolicy(QComboBox::NoInsert);
    cboPartner->setMinimumWidth(160);
    lblPartner->setBuddy(cboPartner);
    btnFindPartner = Button(this, QStringLiteral("btnFind") + p, QString());
    btnFindPartner->setText(QStringLiteral("..."));
    btnFindPartner->setFixedWidth(28);
    auto* lblDdzt = new QLabel(QStringLiteral("执行状态(&Z)"), this);
    cboDdzt = new ComboBox(this, QStringLiteral("cboDdzt"));
    lblDdzt->setBuddy(cboDdzt);

    const int num = flex::flexDTDouble;
    // Column keys are composed from the kind's stems, as the field names in orderqueries.cpp are:
    // for Cgdd, key("Num") is CgddNum and mx("Sl") is CgddMxSl. The other methods find columns by
    // the same composed names, so a suffix changed here must change there too.
    auto key = [this](const char* suffix) { return m_stem + QString::fromLatin1(suffix); };
    auto mx = [this](const char* suffix) { return m_mxStem + QString::fromLatin1(suffix); };
    grdView = new VSFlexGrid(this, QStringLiteral("grdView"));
    // The uncaptioned columns at the end carry data for the code: currentOrderId reads Id, and
    // ImportWholeOrder compares Ver with the stored counter. Dropping either would break the
    // import although nothing visible changes.
    grdView->DefineColumns({{"Fix", "", 300, 30},
                            {key("Num"), "单号", 1500, 15},
                            {key("Date"), "日期", 1900, 15},
                            {key("Jeh"), "金额和", 1000, 15, false, num},
                            {key("Qtfy"), "其他费用", 960, 15, false, num},
                            {key("Zje"), "总金额", 1000, 15, false, num},
                            {"DdztName", "执行状态", 960, 15},
                            {"YhfsName", "运货方式", 960, 15},
                            {key("Jhrq"), "交货日期", 1900, 15},
                            {key("Jhdz"), "交货地址", 1500, 15},
                            {"YwyName", "业务员", 960, 15},
                            {key("Bz"), "备注", 1500, 15},
                            {key("Jls"), "记录数", 720, 15, false, num},
                            {key("Slh"), "数量和", 900, 15, false, num},
                            {key("Ver"), "", 0, 30, true},
                            {key("Id"), "", 0, 30, true},
                            {"RowState", "", 0, 30, true}});
    grdMx = new VSFlexGrid(this, QStringLiteral("grdMx"));
    grdMx->DefineColumns({{"Fix", "", 300, 30},
                          {"SpCode", "类别码", 1005, 15},
                          {"SpPicture", "图片", 960, 15},
                          {"SpTm", "条形码", 1400, 15},
                          {"SpNum", "自编号", 1000, 15},
                          {"SpName", "名称", 1800, 15},
                          {"SpGgxh", "规格型号", 960, 15},
                          {"SpJldw", "单位", 600, 15},
                          {mx("Dj"), "单价", 900, 15, false, num},
                          {mx("Sl"), "数量", 900, 15, false, num},
                          {mx("Je"), "金额", 1000, 15, false, num},
                          {mx("PackageNote"), "包装说明", 1200, 15},
                          {mx("Package"), "", 0, 30, true},
                          {mx("PackageLeftNote"), "", 0, 30, true},
                          {mx("PackageRightNote"), "", 0, 30, true},
                          {"SpId", "", 0, 30, true},
                          {mx("Id"), "", 0, 30, true},
                          {"RowState", "", 0, 30, true}});

    btnImport = Button(this, QStringLiteral("btnImport") + m_order.Code(), QStringLiteral("整单导入(&R)"));
    btnInsertSp = Button(this, QStringLiteral("btnInsertSp"), QStringLiteral("插入商品(&I)"));
    ExitButton();

    if (row.stateMenu) {
        // The state items come first in the order menu, then the separator.
        Band* b = abrPopMenu->AddBand(QStringLiteral("popGrdView"), Band::PopUp);
        for (int i = 0; i < 3; ++i)
            b->AddTool(QString::fromLatin1(kStateTools[i]), QStringLiteral("把订单状态切换为\"") + obU8(kStateNames[i]) + u'"');
        b->AddTool(QStringLiteral("tolSeparator"), QString())->setSeparator(true);
    }
    // Must run after the state tools are added, which keeps them on top of the menu, and before
    // the MouseUp connections are replaced below.
    SetUpList(*grdView, *abrPopMenu, QStringLiteral("popGrdView"), QStringLiteral("mnuGrdViewGridSetting"),
              QString::fromLatin1(row.viewExportMenu), false);
    SetUpList(*grdMx, *abrPopMenu, QStringLiteral("popGrdMx"), QStringLiteral("mnuGrdMxGridSetting"),
              QString::fromLatin1(row.mxExportMenu), true);
    SetUpGoodsList(*grdMx, [this] { InsertSelectedMx(); });
    if (row.stateMenu) {
        // The state items are checked against the current order when the menu pops up.
        disconnect(grdView, &VSFlexGrid::MouseUp, nullptr, nullptr);
        // The disconnect above removed every MouseUp connection of this grid, so this handler has
        // to open the menu itself. It sets the items' visibility first, because that depends on
        // the current row and the chosen state at the moment of the click.
        connect(grdView, &VSFlexGrid::MouseUp, this, [this](int button, int, int, int) {
            if (button != 2) return;
            updateStateMenu();
            abrPopMenu->Bands(QStringLiteral("popGrdView"))->PopupMenu();
        });
    }
    connect(abrPopMenu, &ActiveBar::ToolClick, this, [this](const QString& t) { onToolClick(t); });

    auto* top = new QHBoxLayout;
    top->addWidget(lblPartner);
    top->addWidget(cboPartner, 1);
    top->addWidget(btnFindPartner);
    top->addSpacing(12);
    top->addWidget(lblDdzt);
    top->addWidget(cboDdzt);
    auto* split = new QSplitter(Qt::Horizontal, this);
    auto pane = [split](const QString& label, VSFlexGrid* grd) {
        auto* w = new QWidget(split);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(label, w));
        grd->setParent(w);
        l->addWidget(grd, 1);
        split->addWidget(w);
    };
    pane(QStringLiteral("满足上面两个条件的") + m_order.CnName() + QStringLiteral("："), grdView);
    pane(QStringLiteral("左方选中") + m_order.CnName() + QStringLiteral("的货物明细列表："), grdMx);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(top);
    lay->addWidget(split, 1);
    AddButtonRow(*lay, {btnImport, btnInsertSp, btnExit});

    connect(btnImport, &QPushButton::clicked, this, [this] { ImportWholeOrder(); });
    connect(btnInsertSp, &QPushButton::clicked, this, [this] { InsertSelectedMx(); });
    connect(btnFindPartner, &QPushButton::clicked, this, [this] { FindPartner(); });
    // A new partner or state relists without keeping the current order, which need not belong to
    // the new choice.
    connect(cboPartner, &QComboBox::currentIndexChanged, this, [this] { ShowGrdView(); });
    connect(cboDdzt, &QComboBox::currentIndexChanged, this, [this] { ShowGrdView(); });
    connect(grdView, &VSFlexGrid::RowColChange, this, [this] { ShowGrdMx(); });
    // After a sort the current row number can hold a different order without the number itself
    // having changed, so the lines are read again here rather than left to RowColChange.
    connect(grdView, &VSFlexGrid::AfterSort, this, [this](int, int) { ShowGrdMx(); });
    connect(grdView, &VSFlexGrid::DblClick, this, [this] { ImportWholeOrder(); });
    // The partner combo and its inner line edit are separate objects, and Enter may arrive at
    // either, so both are watched.
    for (QWidget* w : {static_cast<QWidget*>(cboPartner), static_cast<QWidget*>(cboPartner->lineEdit()),
                       static_cast<QWidget*>(cboDdzt), static_cast<QWidget*>(grdView), static_cast<QWidget*>(grdMx)})
        w->installEventFilter(this);
    KeepLayouts({grdView, grdMx});
    resize(12000 / flex::kTwipsPerPixel, 6000 / flex::kTwipsPerPixel);
}

// One caller value fills two fields with different uses: the first preselects the combo at load,
// the second stays the yardstick for the import's partner warning. Choosing another partner in the
// combo changes neither.
void OrderBrowser::SetCallerInputs(const PushCallerInputs& in)
{
    mlngPartnerId = in.partnerId;
    mlngTargetPartnerId = in.partnerId;
}

void OrderBrowser::LoadForFirstCaller()
{
    ListBrowser::LoadForFirstCaller();
    const QString p = OrderPartnerStem(m_order);
    {
        // Filling the combos and setting their first index would otherwise fire
        // currentIndexChanged and query the orders while the choices are still half set.
        const QSignalBlocker b1(cboDdzt), b2(cboPartner);
        FillCboFromTable(*cboDdzt, QStringLiteral("TDdzt"), QStringLiteral("DdztId"), QStringLiteral("DdztName"),
                         QStringLiteral("Order by DdztNum"));
        FillCboFromTable(*cboPartner, u'T' + p, p + QStringLiteral("Id"), p + QStringLiteral("Name"),
                         QStringLiteral("Order by ") + p + QStringLiteral("Name"));
        // The first state by DdztNum is the default. An empty state table gives -1, and listOrders
        // then lists nothing.
        cboDdzt->SetListIndex(cboDdzt->ListCount() > 0 ? 0 : -1);
        cboPartner->SetListIndex(-1);
    }
    // The blockers are gone by now, so a partner found here lists its orders through the combo's
    // signal. With -1 the index does not move and no signal comes; the explicit ShowGrdView below
    // covers that case.
    cboPartner->SetListIndex(mlngPartnerId < 0 ? -1 : GetCboIndexByItemData(*cboPartner, int(mlngPartnerId)));
    ShowGrdView();
    m_listedByLoad = true;
}

void OrderBrowser::InitForCaller()
{
    // A hidden browser keeps its choices, not its rows: the orders may have changed at
    // another workstation while it was away.
    if (m_listedByLoad) {
        // The flag spares one opening only, the one whose load has just run the queries. Clearing
        // it makes the next opening read again.
        m_listedByLoad = false;
        return;
    }
    RereadLists();
}

// The id is taken before listOrders empties the grid; it is the only thing that can find the same
// order again among the new rows.
void OrderBrowser::RereadLists() { listOrders(currentOrderId()); }

// The combo is editable, and typing can leave the old index in place. If "AB" is typed over a
// chosen "A", the index still points to "A" but the texts differ, so the result is -1 and not the
// partner of "A".
long OrderBrowser::chosenPartner() const
{
    const int i = cboPartner->ListIndex();
    return i >= 0 && cboPartner->currentText() == cboPartner->List(i) ? cboPartner->ItemData(i) : -1;
}

long OrderBrowser::chosenDdzt() const
{
    const int i = cboDdzt->ListIndex();
    return i >= 0 ? cboDdzt->ItemData(i) : -1;
}

// 0 means no current order, and listOrders and ShowGrdMx both rely on that. Ids travel as double
// through the grid, the SQL and the comparisons.
double OrderBrowser::currentOrderId() const
{
    if (!HasCurrentRow(*grdView)) return 0;
    return grdView->ValueMatrix(grdView->Row(), grdView->ColIndex(m_stem + QStringLiteral("Id")));
}

void OrderBrowser::ShowGrdView() { listOrders(0); }

// Empties and refills the order list, then puts the current row back on keepOrderId if that order
// is still listed; 0 asks for no particular row. An order that has left the partner or the state
// is not found, and the row FinishList left stays current.
void OrderBrowser::listOrders(double keepOrderId)
{
    {
        GrdRedrawOff off(*grdView);
        EmptyList(*grdView);
        const long partner = chosenPartner(), ddzt = chosenDdzt();
        // Both choices are needed for a query. Without them the grid stays empty but still passes
        // through FinishList, and the line list is emptied below.
        if (partner >= 0 && cboDdzt->ListIndex() >= 0) {
            FillGrdFromRs(GetRecordSetFromMainDB(OrderListSql(m_order, partner, ddzt)), *grdView, true);
            FormatDateCol(*grdView, m_stem + QStringLiteral("Date"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            FormatDateCol(*grdView, m_stem + QStringLiteral("Jhrq"), QString::fromLatin1(m_row.jhrqFormat));
            for (int r = grdView->FixedRows(); r < grdView->Rows(); ++r)
                grdView->SetTextMatrix(r, grdView->ColIndex(QStringLiteral("RowState")), QStringLiteral("0"));
        }
        FinishList(*grdView);
        if (keepOrderId != 0) {
            const int idCol = grdView->ColIndex(m_stem + QStringLiteral("Id"));
            for (int r = grdView->FixedRows(); r < grdView->Rows(); ++r) {
                if (grdView->ValueMatrix(r, idCol) != keepOrderId) continue;
                if (r != grdView->Row()) {
                    // Its lines are read once, below.
                    const QSignalBlocker quiet(grdView);
                    // Moving the row would normally fire RowColChange and read the lines at once.
                    // With the grid's signals blocked, the row icons have to be refreshed by hand.
                    grdView->SetRow(r);
                    ShowRowIcons(*grdView);
                }
                break;
            }
        }
    }
    // Called on every path, so the line list cannot keep showing lines of an order that is no
    // longer current.
    ShowGrdMx();
}

void OrderBrowser::ShowGrdMx()
{
    GrdRedrawOff off(*grdMx);
    EmptyList(*grdMx);
    const double id = currentOrderId();
    if (id != 0) FillSpListFromRs(GetRecordSetFromMainDB(OrderLinesSql(m_order, id)), *grdMx, true);
    FinishList(*grdMx);
}

QString OrderBrowser::targetName() const
{
    if (auto* t = dynamic_cast<const OrderLineTarget*>(frmTarget.data())) return t->TargetKind().CnName();
    return QString();
}

// Keeps the order of the rows given. pushLines and ImportWholeOrder both build their ids here, so
// what is read ahead and what is pushed follow the same sequence.
std::vector<double> OrderBrowser::lineIdsOf(const std::vector<int>& rows) const
{
    const int idCol = grdMx->ColIndex(m_mxStem + QStringLiteral("Id"));
    std::vector<double> ids;
    ids.reserve(rows.size());
    for (int row : rows) ids.push_back(conv::Val(grdMx->TextMatrix(row, idCol)));
    return ids;
}

// Hands the rows to the target one by one, with the target's data loaded before the first. Without
// prepared results the target runs its own read; with them it takes over what ImportWholeOrder
// already fetched.
void OrderBrowser::pushLines(const std::vector<int>& rows, const std::vector<RecordsetPtr>* read)
{
    const int idCol = grdMx->ColIndex(m_mxStem + QStringLiteral("Id"));
    const DocKind& order = m_order;
    VSFlexGrid* list = grdMx;
    // The target reads what all the lines need at once, and forgets it after the push:
    // a whole order costs the same round trips for 2 lines as for 200.
    QPointer<QWidget> target(frmTarget.data());
    auto* ahead = dynamic_cast<OrderLineTarget*>(target.data());
    if (ahead) {
        if (read) ahead->TakeOrderLinesAhead(order, lineIdsOf(rows), *read);
        else ahead->ReadOrderLinesAhead(order, lineIdsOf(rows));
    }
    // PushSelectedRows does the walking and tells kRefusal; this callback supplies the line id
    // from the hidden column and the target row it is given.
    PushSelectedRows<OrderLineTarget>(rows, PushRow::BlankRow, kRefusal, [&](OrderLineTarget& t, int row, long at) {
        t.InitRowByOrderLine(order, conv::Val(list->TextMatrix(row, idCol)), at);
    });
    // The target may be destroyed during the push. The raw pointer ahead would not show that, so
    // the QPointer is tested before the cached data is dropped.
    if (ahead && target) ahead->DropOrderLinesAhead();
}

// Goes through fixed stages: a current order, a target whose kind accepts this order kind, a fresh
// snapshot that matches the grids, the operator's yes, and then the push. Each stage that fails
// returns before anything reaches the target.
void OrderBrowser::ImportWholeOrder()
{
    if (!HasCurrentRow(*grdView)) {
        Tell(QStringLiteral("请选择一张") + m_order.CnName() + QStringLiteral("。"));
        return;
    }
    auto* target = dynamic_cast<OrderLineTarget*>(frmTarget.data());
    if (!target || !grdTarget || !m_order.PushesInto(target->TargetKind())) {
        Tell(kRefusal);
        return;
    }
    const int row = grdView->Row();
    const double orderId = currentOrderId();
    // The order as stored now must be the one listed: same counter, same lines.  What
    // the target reads ahead for the listed lines is read with it, in the same round
    // trip: once the operator says yes, the push waits for no server.  Read for nothing
    // when the order has moved on or the operator says no.
    const std::vector<int> all = AllListRows(*grdMx);
    // Still in grid order here, because the target's reads are built from it. It is sorted only
    // afterwards, for the comparison.
    std::vector<double> shown = lineIdsOf(all);
    std::vector<Connection::Query> reads{OrderSnapshotQuery(m_order, orderId)};
    for (Connection::Query& q : target->OrderLinesAheadReads(m_order, shown)) reads.push_back(std::move(q));
    const std::vector<RecordsetPtr> got = GetRecordSetsFromMainDBBound(reads);
    // Results match the queries by position: got[0] is the snapshot and the rest belong to the
    // target. With three target reads, four results are expected, and a shorter answer must not be
    // split up.
    if (got.size() != reads.size()) return;  // the failed read has told its box
    const OrderSnapshot now = OrderSnapshotOfRows(got[0]);
    const std::vector<RecordsetPtr> ahead(got.begin() + 1, got.end());
    std::vector<double> stored = now.lineIds;
    // The operator may have sorted the line grid, so both id lists are sorted and compared as sets
    // of lines. Stored 11, 12, 13 matches a grid showing 13, 11, 12, but not one showing 11, 12.
    std::sort(shown.begin(), shown.end());
    std::sort(stored.begin(), stored.end());
    const long listedVer = long(grdView->ValueMatrix(row, grdView->ColIndex(m_stem + QStringLiteral("Ver"))));
    if (!now.found || now.ver != listedVer || shown != stored) {
        Tell(OrderChangedText());
        // "请重新选择": from the orders as they are now.
        RereadLists();
        return;
    }
    QStringList warnings;
    // The warnings do not stop the import; they are added to the question. A target opened without
    // a partner holds -1, so an order of partner 7 brings up this warning too.
    if (now.partnerId != mlngTargetPartnerId)
        warnings << QStringLiteral("该订单的") + partnerWordOf(m_order) + QStringLiteral("不是目标单据的") + partnerWordOf(m_order) +
                        QStringLiteral("；");
    if (now.ddztId != 1) warnings << QStringLiteral("该订单不是“正在执行”状态；");
    const QObject* key = frmTarget.data();
    // The target's address serves as a key and is not dereferenced. A repeated import is allowed,
    // but the operator is told of it.
    if (m_imported.value(key).contains(orderId)) warnings << QStringLiteral("该订单已经导入过目标单据；");
    QString question = QStringLiteral("你点击了“整单导入”按钮，程序将把选中的") + m_order.CnName() + QStringLiteral("“") +
                       grdView->TextMatrix(row, grdView->ColIndex(m_stem + QStringLiteral("Num"))) +
                       QStringLiteral("”的货物明细列表追加到目标 ") + target->TargetKind().CnName() +
                       QStringLiteral(" 中。是否继续？");
    if (!warnings.isEmpty()) {
        question += QStringLiteral("\r\n请注意：");
        for (const QString& w : warnings) question += QStringLiteral("\r\n    ") + w;
    }
    // The default button is the second, No, so a stray Enter appends nothing.
    if (MsgBox(question, vb::vbYesNo | vb::vbDefaultButton2, QStringLiteral("提示信息")) != vb::vbYes) return;
    QPointer<QObject> live(frmTarget.data());
    pushLines(all, &ahead);
    if (!live) return;
    // Connected once per target, at its first import. Without the removal, a later document
    // created at the same address would inherit the old one's list of imported orders.
    if (!m_imported.contains(key))
        connect(live.data(), &QObject::destroyed, this, [this, key] { m_imported.remove(key); });
    m_imported[key].insert(orderId);
}

// Pushes the chosen rows without the snapshot, the warnings or the question of a whole import, and
// does not mark the order as imported.
void OrderBrowser::InsertSelectedMx()
{
    if (!HasCurrentRow(*grdMx)) {
        Tell(QStringLiteral("请选择一个商品。"));
        return;
    }
    pushLines(SelectedListRows(*grdMx));
}

// Refreshes the visibility first, so the answer fits the current row and state even if the menu
// has not been opened.
QStringList OrderBrowser::OfferedStateItems()
{
    updateStateMenu();
    QStringList out;
    Band* b = abrPopMenu->Bands(QStringLiteral("popGrdView"));
    for (const char* t : kStateTools)
        if (BandTool* tool = b->FindTool(QString::fromLatin1(t)); tool && tool->Visible()) out << QString::fromLatin1(t);
    return out;
}

void OrderBrowser::updateStateMenu()
{
    Band* b = abrPopMenu->Bands(QStringLiteral("popGrdView"));
    if (!b || !m_row.stateMenu) return;
    const long chosen = chosenDdzt();
    const bool current = HasCurrentRow(*grdView);
    // Offers the states other than the one listed. With state 1 chosen, items 1 and 2 show, which
    // set states 2 and 3; with a state outside 1 to 3, or no current order, none of the three
    // shows.
    for (int i = 0; i < 3; ++i)
        if (BandTool* t = b->FindTool(QString::fromLatin1(kStateTools[i])))
            t->SetVisible(current && chosen >= 1 && chosen <= 3 && chosen != i + 1);
    if (BandTool* sep = b->FindTool(QStringLiteral("tolSeparator"))) sep->SetVisible(current);
}

// Moves the current order only if it still has the state the list was filtered by, then takes it
// out of the list without a new query.
void OrderBrowser::SetOrderDdzt(long lngDdztId)
{
    if (!m_row.stateMenu || !HasCurrentRow(*grdView)) return;
    // The right's check, the write and the lines read after it are one operation: a
    // server lost on the way is told once, and a write it cut short is no change made
    // elsewhere.
    MainDbOperation operation;
    // Moving an order's state is an edit of the order.
    if (!CanUseFunctionOrTell(m_order.Code() + QStringLiteral("_Edit"))) return;
    const int row = grdView->Row();
    // A false result can mean a changed order or a lost server. The message about a changed order
    // is shown only when no server loss has been told already.
    if (!SetOrderState(m_order, currentOrderId(), chosenDdzt(), lngDdztId)) {
        if (!ServerLossTold()) Tell(OrderChangedText());
        return;
    }
    // The order no longer has the state the list shows.
    grdView->RemoveItem(row);
    // The row number is kept, so the next order moves up into it, or the new last one if the
    // removed row was last. With one fixed row and orders in rows 1 to 4, removing row 4 leaves
    // Rows() at 4 and selects row 3.
    if (grdView->Rows() > grdView->FixedRows()) grdView->SetRow(qMin(row, grdView->Rows() - 1));
    SetGrdRowsColor(*grdView, -1);
    ShowRowIcons(*grdView);
    // Asked for explicitly, since the current row number may be the same as before although it now
    // holds another order.
    ShowGrdMx();
}

void OrderBrowser::onToolClick(const QString& tool)
{
    for (int i = 0; i < 3; ++i)
        if (tool.compare(QString::fromLatin1(kStateTools[i]), Qt::CaseInsensitive) == 0) SetOrderDdzt(i + 1);
}

// Picking the partner whose index is already set, for instance after its text was typed over,
// fires no currentIndexChanged. The list is then refreshed here; in the other case the signal does
// it.
void OrderBrowser::FindPartner()
{
    const int before = cboPartner->ListIndex();
    if (PickPartnerIntoCombo(*cboPartner, m_order.partner == DocPartner::Customer) && cboPartner->ListIndex() == before)
        ShowGrdView();
}

bool OrderBrowser::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && obIsEnter(static_cast<QKeyEvent*>(e)->key())) {
        if (o == grdView) {
            ImportWholeOrder();
            return true;
        }
        // Enter in the partner box is consumed either way, but the search opens only when the text
        // stands for no listed partner. Keys in the other watched widgets go on to ListBrowser.
        if (o == cboPartner || o == cboPartner->lineEdit()) {
            if (chosenPartner() < 0) FindPartner();
            return true;
        }
    }
    return ListBrowser::eventFilter(o, e);
}
