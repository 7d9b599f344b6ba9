/*
 * Lists one warehouse's zone stock-takes still in state 1 and hands the chosen ones to the window
 * that opened the list. ShowViewFqpdd stores the warehouse id and name first; ShowPushBrowser then
 * calls InitForCaller, whose Init writes the label and refills the grid from the query. Button,
 * double click and Enter end in InsertSelectedFqpdd, which passes each chosen row's FqpddId to the
 * target.
 */
#include "zonestocktakes.h"
#include "data/dal.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "popups/pushtargets.h"
#include "popups/splist.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orderstock;

namespace {
[[maybe_unused]] const bool kViewFqpddRegistered = TVRN_REGISTER_FORM(frmpop_ViewFqpdd);
// ShowPushBrowser looks up a loaded browser, or has the registry create one, by this string, so it
// must stay equal to the registered name.
const QString kViewFqpdd = QStringLiteral("frmpop_ViewFqpdd");
} // namespace

// The id breaks ties between stock-takes of the same date, so the order stays the same from one
// read to the next.
QString OpenZoneStockTakesSql(long lngCkId)
{
    return QStringLiteral("select TFqpdd.*, TCk.CkName, TYwy.YwyName, TFqpddzt.FqpddztName from (((TFqpdd left join TCk on "
                          "TFqpdd.FqpddCkId=TCk.CkId) left join TYwy on TFqpdd.FqpddYwyId=TYwy.YwyId) left join TFqpddzt on "
                          "TFqpdd.FqpddFqpddztId=TFqpddzt.FqpddztId) where TFqpdd.FqpddFqpddztId = 1 and TFqpdd.FqpddCkId = ") +
           conv::NumText(double(lngCkId)) + QStringLiteral(" order by TFqpdd.FqpddDate, TFqpdd.FqpddId");
}

frmpop_ViewFqpdd::frmpop_ViewFqpdd(QWidget* parent) : ListBrowser(kViewFqpdd, QStringLiteral("浏览还没汇总生效的分区盘点单"), parent)
{
    auto* title = Heading(this, QStringLiteral("浏览还没汇总生效的分区盘点单"));
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    grdView = new VSFlexGrid(this, QStringLiteral("grdView"));
    const int n = flex::flexDTDouble;
    // FqpddId has width 0 but must stay defined: InsertSelectedFqpdd reads the id to push from it.
    grdView->DefineColumns({{"Fix", "", 300, 30},
                            {"FqpddNum", "单号", 1500, 15},
                            {"FqpddDate", "日期", 1900, 15},
                            {"FqpddztName", "状态", 800, 15},
                            {"CkName", "仓库", 1200, 15},
                            {"YwyName", "业务员", 960, 15},
                            {"FqpddBz", "备注", 1500, 15},
                            {"FqpddJls", "记录数", 720, 15, false, n},
                            {"FqpddSlh", "数量和", 900, 15, false, n},
                            {"FqpddCkId", "FqpddCkId", 0, 30, true},
                            {"FqpddFqpddztId", "FqpddFqpddztId", 0, 30, true},
                            {"FqpddId", "FqpddId", 0, 30, true},
                            {"RowState", "RowState", 0, 30, true}});
    btnInsert = Button(this, QStringLiteral("btnInsert"), QStringLiteral("插入(&I)"));
    ExitButton();
    SetUpList(*grdView, *abrPopMenu, QStringLiteral("popGrdView"), QStringLiteral("mnuGrdViewGridSetting"),
              QStringLiteral("mnuViewExportExcel"), true);
    connect(grdView, &VSFlexGrid::DblClick, this, [this] { InsertSelectedFqpdd(); });
    connect(btnInsert, &QPushButton::clicked, this, [this] { InsertSelectedFqpdd(); });
    grdView->installEventFilter(this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(title);
    lay->addWidget(lblNote);
    lay->addWidget(grdView, 1);
    AddButtonRow(*lay, {btnInsert, btnExit});
    KeepLayouts({grdView});
    resize(10000 / flex::kTwipsPerPixel, 5000 / flex::kTwipsPerPixel);
}

// Runs at every opening, also when the browser is already on screen, so both inputs must be set
// before it.
void frmpop_ViewFqpdd::Init()
{
    lblNote->setText(QStringLiteral("仓库“") + mstrCkName + QStringLiteral("”还没汇总生效的分区盘点单罗列如下："));
    ShowGrdView();
}

void frmpop_ViewFqpdd::ShowGrdView()
{
    RecordsetPtr rs = GetRecordSetFromMainDB(OpenZoneStockTakesSql(mlngCkId));
    if (!rs) return;  // a failed read keeps the rows shown
    // Declared after the early return and held to the end of the function, so filling, date
    // formatting and finishing count as one redraw.
    GrdRedrawOff off(*grdView);
    FillGrdFromRs(rs, *grdView, true);
    FormatGrdDateTimeCol(*grdView, QStringLiteral("FqpddDate"));
    FinishList(*grdView);
}

void frmpop_ViewFqpdd::InsertSelectedFqpdd()
{
    WaitCursor wait;
    if (!HasCurrentRow(*grdView)) {
        Tell(QStringLiteral("请选择一张分区盘点单。"));
        return;
    }
    // Looked up once by name, so moving the column in the definition does not break the push.
    const int idCol = grdView->ColIndex(QStringLiteral("FqpddId"));
    // The summary's grid has no blank entry row: each one goes one past its last row.
    // The list opens with its first row marked and none selected: 插入 takes the marked
    // one then, rather than nothing without a word.
    PushSelectedRows<ZoneStockTakeTarget>(ChosenListRows(*grdView), PushRow::AfterLast,
                                          QStringLiteral("当前目标窗口不能接收选中的分区盘点单。"),
                                          [&](ZoneStockTakeTarget& t, int row, long at) {
                                              // The row number is taken afresh from the target
                                              // grid for each push: with 4 rows there the first
                                              // stock-take gets 4, and the next gets 5 once the
                                              // target has added a line.
                                              t.InitRowById_grdFqpdd(conv::Val(grdView->TextMatrix(row, idCol)), at);
                                          });
}

// PushBrowser::keyPressEvent drops Return and Enter, so the key is caught here, at the grid, and
// returning true keeps the grid from handling it too.
bool frmpop_ViewFqpdd::eventFilter(QObject* o, QEvent* e)
{
    if (o == grdView && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            InsertSelectedFqpdd();
            return true;
        }
    }
    return ListBrowser::eventFilter(o, e);
}

// Returns null when the browser cannot be created. A browser already loaded is reused and pointed
// at the new target and warehouse.
PushBrowser* ShowViewFqpdd(QWidget* frmTarget, VSFlexGrid* grdTarget, long lngCkId, const QString& strCkName)
{
    return ShowPushBrowser(
        kViewFqpdd, frmTarget, grdTarget,
        [lngCkId, strCkName](PushBrowser& b) {
            // The inputs are captured by value and set before InitForCaller runs the query; the
            // final false opens the browser modeless.
            if (auto* v = qobject_cast<frmpop_ViewFqpdd*>(&b)) {
                v->mlngCkId = lngCkId;
                v->mstrCkName = strCkName;
            }
        },
        false);
}
