/*
 * Shows two read-only grids on the tabs of a frameless pop-up, one for stock per warehouse and one
 * for recent sales. ShowSpKc hands in the goods id and the calling form's name, and Init fills the
 * grids from them and decides by that name whether the second tab appears. An event filter on the
 * grids and the tab strip turns the closing keys into Cancel. Column layouts are loaded in the
 * constructor and written back in the destructor, both under the object name.
 */
#include "frmpop_SpKc.h"
#include "data/dal.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/splookup.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/gridmenus.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kSpKcRegistered = TVRN_REGISTER_FORM(frmpop_SpKc);

VSFlexGrid* spKcGrid(QWidget* owner, const char* name)
{
    auto* g = new VSFlexGrid(owner, QString::fromLatin1(name));
    g->SetFixedCols(0);
    g->SetEditable(flex::flexEDNone);
    g->SetSelectionMode(flex::flexSelectionByRow);
    g->AllowUserResizing = 1;
    return g;
}
bool spKcClosingKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

frmpop_SpKc::frmpop_SpKc(QWidget* parent) : SpPopup(parent)
{
    // The object name is also the key of the saved grid layouts, so it has to be set before
    // LoadGrdSetting below and must not change between runs.
    setObjectName(QStringLiteral("frmpop_SpKc"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    tabKc = new TabStrip(this, QStringLiteral("tabKc"));
    grdSpKc = spKcGrid(this, "grdSpKc");
    grdSpKc->DefineColumns({{"CkName", "仓库", 1500, 15},
                            {"SpkcSl", "库存", 1000, 15, false, flex::flexDTDouble},
                            {"KcNote", "库存说明", 2000, 15}});
    grdSellHistory = spKcGrid(this, "grdSellHistory");
    grdSellHistory->DefineColumns({{"PfxsdNum", "单号", 1500, 15},
                                   {"PfxsdDate", "日期", 1900, 15},
                                   {"PfxsdMxSl", "数量", 900, 15, false, flex::flexDTDouble}});
    AlignTextColsLeft(*grdSpKc);
    AlignTextColsLeft(*grdSellHistory);
    tabKc->AddTab(grdSpKc, QStringLiteral("各仓库存(&1)"), QStringLiteral("SpKc"));
    tabKc->AddTab(grdSellHistory, QStringLiteral("近期出仓(&2)"), QStringLiteral("SellHistory"));
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("取消"));
    btnCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    btnCancel->setAutoDefault(false);
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    AttachGridMenu(*abrPopMenu, *grdSpKc, QStringLiteral("popSpKc"), QStringLiteral("SpKc"));
    AttachGridMenu(*abrPopMenu, *grdSellHistory, QStringLiteral("popSellHistory"), QStringLiteral("SellHistory"));
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(btnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(top);
    lay->addWidget(tabKc, 1);
    resize(420, 220);
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    // Qt delivers a key to the focused widget first, so the tab bar inside tabKc needs the filter
    // as well as tabKc itself.
    for (QObject* o : {static_cast<QObject*>(grdSpKc), static_cast<QObject*>(grdSellHistory), static_cast<QObject*>(tabKc),
                       static_cast<QObject*>(tabKc->tabBar())})
        o->installEventFilter(this);
    LoadGrdSetting(objectName(), *grdSellHistory);
    LoadGrdSetting(objectName(), *grdSpKc);
}

frmpop_SpKc::~frmpop_SpKc()
{
    // The grids still exist here: Qt deletes child widgets only in the base class destructor,
    // after this body.
    SaveGrdSetting(objectName(), *grdSellHistory);
    SaveGrdSetting(objectName(), *grdSpKc);
}

bool frmpop_SpKc::SalesPageShown() const { return tabKc->isTabVisible(1); }

void frmpop_SpKc::Init()
{
    // Hidden first, so that only the branch for the wholesale sale below can bring the page up,
    // whatever an earlier Init left.
    tabKc->setTabVisible(1, false);
    m_unit.clear();
    // When no goods row comes back, m_unit stays empty and is passed on as such.
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select SpJldw from TSp where SpId=") + QString::number(mlngSpId));
    if (rs && rs->RecordCount() > 0) {
        rs->MoveFirst();
        m_unit = conv::ToText(rs->Fields(0).Value());
    }
    ShowSpkcOfSp(mlngSpId, m_unit, *grdSpKc);
    if (mstrCustomerFormName.compare(QStringLiteral("frmyw_Pfxsd_New"), Qt::CaseInsensitive) == 0) {
        ShowRecentPfxsdOfSp(mlngSpId, 3, *grdSellHistory);
        FormatGrdDateTimeCol(*grdSellHistory, QStringLiteral("PfxsdDate"));
        tabKc->setTabVisible(1, true);
    }
    // Gives a filled grid a current row if filling left it on the headings. With one fixed row and
    // four rows, row 0 becomes row 1; with headings only, nothing is set.
    for (VSFlexGrid* g : {grdSpKc, grdSellHistory})
        if (g->Row() < g->FixedRows() && g->Rows() > g->FixedRows()) g->SetRow(g->FixedRows());
}

bool frmpop_SpKc::eventFilter(QObject* o, QEvent* e)
{
    // Returning true keeps the key from the grid or tab strip, which would otherwise act on it
    // too.
    if (e->type() == QEvent::KeyPress && spKcClosingKey(static_cast<QKeyEvent*>(e)->key())) {
        Cancel();
        return true;
    }
    return SpPopup::eventFilter(o, e);
}

void ShowSpKc(VSFlexGrid* grdLine, long lngSpId, const QString& strCallerFormName)
{
    // Both inputs are stored on the pop-up because Init reads them. Without a grid there is no
    // cell to sit below, so the pop-up takes its own settings for the position.
    RunModalPopup<frmpop_SpKc>(
        QStringLiteral("frmpop_SpKc"),
        [&](frmpop_SpKc& p) {
            p.mlngSpId = lngSpId;
            p.mstrCustomerFormName = strCallerFormName;
        },
        {}, grdLine ? PopupPlace::BelowCell : PopupPlace::OwnSettings, grdLine);
}
