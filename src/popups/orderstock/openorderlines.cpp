/*
 * Shows the open order lines of one goods item in a small frameless pop-up, for purchase or sales
 * orders depending on the DocKind it is built with. The caller sets mlngSpId and calls Init, which
 * empties the grid, reads the lines through ReadOpenOrderLines and makes the first one current.
 * Table names, column keys and the sort order are all put together from the kind's stems, so one
 * class serves both registered forms. Closing merely hides the window; its grid layout is loaded
 * on construction and saved on destruction.
 */
#include "openorderlines.h"
#include "browserkit.h"
#include "popups/gridmenus.h"
#include "data/dal.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "records/dockinds.h"
#include "rules/stock.h"
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orderstock;

namespace {
// RowDocKind is called inside the factory, when a window is made, and not during static
// initialisation, so registration does not depend on the order kinds being ready.
[[maybe_unused]] const bool kCgddWillIn = formregistry::Register(
    QStringLiteral("frmpop_CgddWillIn"), [] { return new OpenOrderLinesPopup(RowDocKind("Cgdd")); }, TVRN_HERE);
[[maybe_unused]] const bool kXsddWillOut = formregistry::Register(
    QStringLiteral("frmpop_XsddWillOut"), [] { return new OpenOrderLinesPopup(RowDocKind("Xsdd")); }, TVRN_HERE);
} // namespace

RecordsetPtr ReadOpenOrderLines(const DocKind& order, long lngSpId)
{
    const QString h = order.HeadTable(), stem = QString::fromLatin1(order.headStem);
    // The single bound value fills the placeholder inside the text of OpenOrderLinesFromWhere; a
    // second placeholder there would need a second value here. Lines come by order date, then
    // order id, then line index, so two orders of the same date do not mix their lines.
    return GetRecordSetFromMainDBBound(QStringLiteral("select *") + OpenOrderLinesFromWhere(stem) + QStringLiteral(" order by ") +
                                           h + u'.' + stem + QStringLiteral("Date, ") + h + u'.' + stem + QStringLiteral("Id, ") +
                                           QString::fromLatin1(order.lineTable) + u'.' + order.LineStem() +
                                           QStringLiteral("Index"),
                                       {qlonglong(lngSpId)});
}

OpenOrderLinesPopup::OpenOrderLinesPopup(const DocKind& order, QWidget* parent) : PopupDialog(parent), m_order(order)
{
    // A supplier as partner means purchase orders; any other partner is treated as sales.
    const bool purchase = order.partner == DocPartner::Supplier;
    const QString stem = QString::fromLatin1(order.headStem), mx = order.LineStem();
    // The object name is also the key of the stored grid layout, so the two kinds keep separate
    // layouts.
    setObjectName(purchase ? QStringLiteral("frmpop_CgddWillIn") : QStringLiteral("frmpop_XsddWillOut"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    tabMain = new TabStrip(this, QStringLiteral("tabMain"));
    auto* page = new QWidget;
    grdView = new VSFlexGrid(page, QStringLiteral("grdView"));
    const int num = flex::flexDTDouble;
    // The keys follow the kind's stems: with the head stem Cgdd the date column is CgddDate.
    // ShowOpenLinesOfSp builds the same keys to find the date columns, so both places must change
    // together.
    grdView->DefineColumns({{stem + QStringLiteral("Num"), "单号", 1500, 15},
                            {stem + QStringLiteral("Date"), "日期", 1900, 15},
                            {stem + QStringLiteral("Jhrq"), "交货日期", 1900, 15},
                            {mx + QStringLiteral("Sl"), "数量", 1000, 15, false, num},
                            {mx + QStringLiteral("PackageNote"), "包装说明", 1500, 15}});
    auto* pl = new QVBoxLayout(page);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(grdView);
    tabMain->AddTab(page, purchase ? QStringLiteral("相关采购订单&1") : QStringLiteral("相关销售订单&1"), QStringLiteral("Dd"));
    btnCancel = Button(this, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    grdView->SetEditable(flex::flexEDNone);
    grdView->SetSelectionMode(flex::flexSelectionByRow);
    AttachGridMenu(*abrPopMenu, *grdView, QStringLiteral("popView"), QStringLiteral("View"));
    connect(btnCancel, &QPushButton::clicked, this, [this] { hide(); });
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(tabMain, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnCancel);
    lay->addLayout(bottom);
    // Key events go to the control that has the focus, so the grid and the tab strip are both
    // watched.
    grdView->installEventFilter(this);
    tabMain->installEventFilter(this);
    resize(7500 / flex::kTwipsPerPixel, 3000 / flex::kTwipsPerPixel);
    // Comes after DefineColumns, since a layout can only be applied to columns that exist.
    LoadGrdSetting(objectName(), *grdView);
}

// The grid is a child widget, destroyed after this body has run, so it can still be read here.
OpenOrderLinesPopup::~OpenOrderLinesPopup() { SaveGrdSetting(objectName(), *grdView); }

void OpenOrderLinesPopup::Init()
{
    ShowOpenLinesOfSp(mlngSpId);
    FirstRowIfNone(*grdView);
}

void OpenOrderLinesPopup::ShowOpenLinesOfSp(long lngSpId)
{
    // Emptied before the read, so lines of the item shown earlier cannot remain under the new one;
    // ShowGoods, by contrast, keeps its rows when a read fails.
    EmptyList(*grdView);
    FillGrdFromRs(ReadOpenOrderLines(m_order, lngSpId), *grdView, true);
    const QString stem = QString::fromLatin1(m_order.headStem);
    // Runs after the fill because it rewrites the cell texts; a line without a delivery date keeps
    // its empty cell.
    FormatDateCol(*grdView, stem + QStringLiteral("Date"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    FormatDateCol(*grdView, stem + QStringLiteral("Jhrq"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool OpenOrderLinesPopup::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Esc, Space and Enter all close the list.
        if (key == Qt::Key_Escape || key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            hide();
            // The key is used up here, so the grid or tab strip does not act on it as well.
            return true;
        }
    }
    return PopupDialog::eventFilter(o, e);
}
