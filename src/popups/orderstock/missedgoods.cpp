/*
 * Lists the goods a stock-take has not counted and pushes the chosen ones into the grid that
 * opened the list. There are two ways in: ShowSpListMiss hands over all inputs itself, while
 * SetCallerInputs derives them from the general caller inputs. Both collect the goods already in
 * the target grid through goodsOfGrid. ShowGrdSpList then turns the inputs and the check box into
 * one statement from MissedGoodsSql, reads it and fills the grid. The inputs stay in the members,
 * so a reload repeats the query for the same warehouse and exclusions.
 */
#include "missedgoods.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "popups/pushtargets.h"
#include "popups/splist.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orderstock;

namespace {
[[maybe_unused]] const bool kSpListMissRegistered = TVRN_REGISTER_FORM(frmpop_SpListMiss);
// Serves both as the window's object name, under which its grid layout is kept, and as the name
// ShowPushBrowser opens it by, so the two must stay the same.
const QString kSpListMiss = QStringLiteral("frmpop_SpListMiss");

template <class T>
QString mgIdList(const std::vector<T>& ids)
{
    // Joins the ids with commas, 3 and 7 becoming 3,7. An empty list gives an empty text, and "not
    // in ()" is not valid SQL, so callers test for empty first.
    QStringList out;
    for (T id : ids) out << conv::NumText(double(id));
    return out.join(u',');
}
} // namespace

QString MissedGoodsSql(long lngCkId, const std::vector<long>& spIds, const std::vector<double>& fqpddIds, bool blnHideZero)
{
    // Both forms wrap the goods in a derived table so that the where clause can use the alias Kc.
    // In the warehouse form the SpkcCkId test sits inside the joined subquery: placed in the outer
    // where, it would drop goods that have no stock row there, and those must appear with 0.
    QString sql = lngCkId == -1
                      ? QStringLiteral("select * from (select TSp.*, TSp.SpKc as Kc from TSp) TSpEx")
                      : QStringLiteral("select * from (select TSp.*, ") + GetIsNullZeroFunStringForSql(QStringLiteral("TSpkcEx.KcEx")) +
                            QStringLiteral(" as Kc from TSp left join (select SpkcSpId, SpkcSl as KcEx from TSpkc where SpkcCkId = ") +
                            conv::NumText(double(lngCkId)) + QStringLiteral(") TSpkcEx on TSp.SpId = TSpkcEx.SpkcSpId) TSpEx");
    QStringList where;
    // The id lists are numbers the caller hands over, written here by code.
    if (!spIds.empty()) where << QStringLiteral("SpId not in (") + mgIdList(spIds) + u')';
    if (!fqpddIds.empty())
        where << QStringLiteral("SpId not in (select distinct FqpddMxSpId from TFqpddMx where FqpddMxFqpddId in (") +
                     mgIdList(fqpddIds) + QStringLiteral("))");
    if (blnHideZero) where << QStringLiteral("Kc <> 0");
    // For spIds 3 and 7 with blnHideZero and no zone stock-takes, this appends: where SpId not in
    // (3,7) and Kc <> 0. With no condition at all the word where is left out too.
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    // SpId breaks ties between goods of the same code, so a reload keeps their order.
    return sql + QStringLiteral(" order by SpCode, SpId");
}

frmpop_SpListMiss::frmpop_SpListMiss(QWidget* parent) : ListBrowser(kSpListMiss, QStringLiteral("浏览漏盘的商品"), parent)
{
    auto* title = Heading(this, QStringLiteral("浏览漏盘的商品"));
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    // Ticking the box does not refill the list by itself; its state is read the next time
    // ShowGrdSpList runs, for instance from the reload button.
    chkHideSpWhereKcIsZero = new QCheckBox(QStringLiteral("隐藏库存为 0 的商品"), this);
    chkHideSpWhereKcIsZero->setObjectName(QStringLiteral("chkHideSpWhereKcIsZero"));
    grdSpList = new VSFlexGrid(this, QStringLiteral("grdSpList"));
    // The columns must be defined before SetUpList and SetUpGoodsList, which look some of them up.
    // The hidden SpId and RowState columns are needed too: the push reads SpId, and the picture
    // button reads both.
    const int n = flex::flexDTDouble;
    grdSpList->DefineColumns({{"Fix", "", 300, 30},          {"SpCode", "类别码", 1005, 15}, {"SpPicture", "图片", 960, 15},
                              {"SpTm", "条形码", 1400, 15},   {"SpNum", "自编号", 1000, 15},  {"SpName", "名称", 1800, 15},
                              {"SpGgxh", "规格型号", 960, 15}, {"SpJldw", "单位", 600, 15},    {"Kc", "库存", 900, 15, false, n},
                              {"SpJhj", "进货价", 900, 15, false, n},   {"SpCbj", "成本价", 900, 15, false, n},
                              {"SpPfj", "批发价1", 900, 15, false, n},  {"SpPfj2", "批发价2", 900, 15, false, n},
                              {"SpPfj3", "批发价3", 900, 15, false, n}, {"SpPfj4", "批发价4", 900, 15, false, n},
                              {"SpPfj5", "批发价5", 900, 15, false, n}, {"SpLsj", "零售价", 900, 15, false, n},
                              {"SpId", "SpId", 0, 30, true},            {"RowState", "RowState", 0, 30, true}});
    btnReload = Button(this, QStringLiteral("btnReload"), QStringLiteral("刷新(&R)"));
    btnInsert = Button(this, QStringLiteral("btnInsert"), QStringLiteral("插入(&I)"));
    ExitButton();
    SetUpList(*grdSpList, *abrPopMenu, QStringLiteral("popGrdSpList"), QStringLiteral("mnuGrdSpListGridSetting"),
              QStringLiteral("mnuGrdSpListExportExcel"), true);
    SetUpGoodsList(*grdSpList, [this] { InsertSelectedSp(); });
    connect(btnReload, &QPushButton::clicked, this, [this] { ShowGrdSpList(); });
    connect(btnInsert, &QPushButton::clicked, this, [this] { InsertSelectedSp(); });
    // Lets ListBrowser's filter catch Esc while the grid has the focus.
    grdSpList->installEventFilter(this);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(title);
    auto* top = new QHBoxLayout;
    top->addWidget(lblNote, 1);
    top->addWidget(chkHideSpWhereKcIsZero);
    lay->addLayout(top);
    lay->addWidget(grdSpList, 1);
    AddButtonRow(*lay, {btnReload, btnInsert, btnExit});
    KeepLayouts({grdSpList});
    resize(11000 / flex::kTwipsPerPixel, 5500 / flex::kTwipsPerPixel);
}

void frmpop_SpListMiss::LoadForFirstCaller()
{
    // The stored layout is loaded first and the price columns hidden afterwards, so that a layout
    // saved with them visible cannot bring them back for a user without the right.
    ListBrowser::LoadForFirstCaller();
    // The prices are shown only to those who may see them.
    HidePriceColsByRight(*grdSpList);
}

void frmpop_SpListMiss::ShowGrdSpList()
{
    lblNote->setText(QStringLiteral("漏盘的商品及其在“") + (mlngCkId == -1 ? QStringLiteral("所有仓库") : mstrCkName) +
                     QStringLiteral("” 的库存罗列如下："));
    ShowGoods(*grdSpList, GetRecordSetFromMainDB(MissedGoodsSql(mlngCkId, mSpIdsWhereExist, mFqpddIdsWhereExist,
                                                                 chkHideSpWhereKcIsZero->isChecked())));
}

void frmpop_SpListMiss::InsertSelectedSp() { PushChosenGoods(*grdSpList); }

namespace {
// The goods the caller's grid holds already: the list leaves them out (a blank entry
// row names none).
std::vector<long> goodsOfGrid(const VSFlexGrid* grd)
{
    std::vector<long> ids;
    // A missing grid or one without an SpId column gives -1, which stops the loop below before its
    // first step and yields an empty list.
    const int c = grd ? grd->ColIndex(QStringLiteral("SpId")) : -1;
    for (int r = grd ? grd->FixedRows() : 0; c >= 0 && r < grd->Rows(); ++r)
        if (const long sp = long(conv::Val(grd->TextMatrix(r, c))); sp > 0) ids.push_back(sp);
    return ids;
}
} // namespace

void frmpop_SpListMiss::SetCallerInputs(const PushCallerInputs& in)
{
    // Any negative id is turned into -1, the value the query and the note take for all warehouses;
    // 0 and above are taken as a warehouse id.
    mlngCkId = in.ckId >= 0 ? in.ckId : -1;
    // Cleared before the lookup, so a warehouse that is not found leaves an empty name rather than
    // that of an earlier caller.
    mstrCkName.clear();
    if (mlngCkId >= 0) {
        const RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select CkName from TCk where CkId=?"), {qlonglong(mlngCkId)});
        if (rs && rs->RecordCount() > 0) {
            rs->MoveFirst();
            mstrCkName = rs->Fields(0).Str();
        }
    }
    // Reads grdTarget, so the target grid must be set before this is called.
    mSpIdsWhereExist = goodsOfGrid(grdTarget);
    mFqpddIdsWhereExist.clear();
}

PushBrowser* ShowSpListMiss(QWidget* frmTarget, VSFlexGrid* grdTarget, const SpListMissInputs& in)
{
    // The callback holds its own copy of the inputs and does not depend on the caller's object. It
    // reads the target grid from the browser, which must have it by then.
    return ShowPushBrowser(
        kSpListMiss, frmTarget, grdTarget,
        [in](PushBrowser& b) {
            if (auto* v = qobject_cast<frmpop_SpListMiss*>(&b)) {
                // Taken as given, without the adjustment SetCallerInputs makes, so only -1 stands
                // for all warehouses here.
                v->mlngCkId = in.ckId;
                v->mstrCkName = in.ckName;
                v->mSpIdsWhereExist = goodsOfGrid(v->grdTarget);
                // The caller's goods are added to those of the grid: 3 and 7 with 7 and 9 give 3,
                // 7, 7, 9. The repeated id does no harm inside "not in".
                v->mSpIdsWhereExist.insert(v->mSpIdsWhereExist.end(), in.spIds.begin(), in.spIds.end());
                v->mFqpddIdsWhereExist = in.fqpddIds;
            }
        },
        false);
}
