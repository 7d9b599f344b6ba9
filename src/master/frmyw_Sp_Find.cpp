/*
 * Configures the shared search window for goods and adds the one step that is special to them.
 * SpSearchDef describes the table, the search boxes and the result columns as data, and the base
 * class receives it once, in the constructor. When a found item is to be located, LocateId passes
 * its id to the target window.
 */
#include "frmyw_Sp_Find.h"
#include "platform/formregistry.h"
#include "platform/popupdialog.h"
#include "platform/vsgrid.h"

mastersearch::SearchDef SpSearchDef()
{
    using masterlist::ListColumn;
    mastersearch::SearchDef d;
    d.formName = QStringLiteral("frmyw_Sp_Find");
    d.caption = QStringLiteral("查找商品");
    d.table = QStringLiteral("TSp");
    d.idColumn = QStringLiteral("SpId");
    d.pictureColumn = QStringLiteral("SpPicture");
    // Each criterion joins a label, the name of its text box and the TSp column it searches. The
    // digit after & is the Alt shortcut, so it must stay unique in the window.
    d.criteria = {{QStringLiteral("类别码(&1)"), QStringLiteral("txtCode"), QStringLiteral("SpCode")},
                  {QStringLiteral("条形码(&2)"), QStringLiteral("txtTm"), QStringLiteral("SpTm")},
                  {QStringLiteral("自编号(&3)"), QStringLiteral("txtNum"), QStringLiteral("SpNum")},
                  {QStringLiteral("名称(&4)"), QStringLiteral("txtName"), QStringLiteral("SpName")},
                  {QStringLiteral("规格型号(&5)"), QStringLiteral("txtGgxh"), QStringLiteral("SpGgxh")},
                  {QStringLiteral("计量单位(&6)"), QStringLiteral("txtJldw"), QStringLiteral("SpJldw")},
                  {QStringLiteral("产地(&7)"), QStringLiteral("txtCd"), QStringLiteral("SpCd")},
                  {QStringLiteral("备注(&8)"), QStringLiteral("txtBz"), QStringLiteral("SpBz")}};
    // Short names keep the column table readable: texts are left-aligned strings, prices
    // right-aligned doubles.
    const int L = flex::flexAlignLeftCenter, R = flex::flexAlignRightCenter;
    const int S = flex::flexDTString, D = flex::flexDTDouble;
    // Apart from "Fix" and "RowState", the keys are TSp column names and must match the schema.
    // SpId has to stay among them, as it is the definition's id column.
    d.columns = {{QStringLiteral("Fix"), QString(), 300, flex::flexAlignGeneral, flex::flexDTEmpty, false, 30},
                 {QStringLiteral("SpCode"), QStringLiteral("类别码"), 990, L, S, false, 15},
                 {QStringLiteral("SpPicture"), QStringLiteral("图片"), 900, L, S, false, 15},
                 {QStringLiteral("SpTm"), QStringLiteral("条形码"), 1500, L, S, false, 15},
                 {QStringLiteral("SpNum"), QStringLiteral("自编号"), 900, L, S, false, 15},
                 {QStringLiteral("SpName"), QStringLiteral("名称"), 2000, L, S, false, 15},
                 {QStringLiteral("SpJldw"), QStringLiteral("单位"), 600, L, S, false, 15},
                 {QStringLiteral("SpPfj"), QStringLiteral("批发价"), 900, R, D, false, 15},
                 {QStringLiteral("SpLsj"), QStringLiteral("零售价"), 900, R, D, false, 15},
                 {QStringLiteral("SpJhj"), QStringLiteral("进货价"), 900, R, D, false, 15},
                 {QStringLiteral("SpGgxh"), QStringLiteral("规格型号"), 1100, L, S, false, 15},
                 {QStringLiteral("SpCd"), QStringLiteral("产地"), 900, L, S, false, 15},
                 {QStringLiteral("SpBz"), QStringLiteral("备注"), 1500, L, S, false, 15},
                 {QStringLiteral("SpId"), QStringLiteral("SpId"), 600, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30},
                 {QStringLiteral("RowState"), QStringLiteral("RowState"), 600, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30}};
    return d;
}

frmyw_Sp_Find::frmyw_Sp_Find(QWidget* parent) : mastersearch::SearchWindow(SpSearchDef(), parent) {}

void frmyw_Sp_Find::LocateId(long lngId)
{
    // SpLocateTarget is no widget class, so the cast finds it at run time beside the window's own
    // type. A null pointer also casts to null, so a missing target and one without this interface
    // both end in the message below.
    auto* target = dynamic_cast<SpLocateTarget*>(frmTarget.data());
    if (!target) {
        TellFormUnavailable(QStringLiteral("frmyw_Sp_Syb"));
        return;
    }
    target->ShowSp(lngId);
}

static const bool spFindRegistered = TVRN_REGISTER_FORM(frmyw_Sp_Find);
