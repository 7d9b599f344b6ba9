/*
 * Builds the column and sort entries that report rows are made of, as plain values with no shared
 * state. RptCol fills in a column, and the other column builders go through it and then adjust the
 * copy they got back. The caller joins the pieces in display order.
 */
#include "reports/engine/rptcolumns.h"
#include "platform/vsgrid.h"

using namespace flex;

RptColumn RptCol(const QString& key, const QString& caption, int width, int align, int type, const QString& right,
                 registryfaults::Where where)
{
    RptColumn c;
    // The default place is taken where RptCol is called, so columns built by the helpers below
    // carry a line of this file, not of the family's row.
    c.where = where;
    c.key = key;
    c.caption = caption;
    c.width = width;
    c.align = align;
    c.dataType = type;
    c.right = right;
    return c;
}

RptColumn RptFitCol(RptColumn column)
{
    column.fit = true;
    return column;
}

RptColumn RptSysCol(const QString& key, const QString& caption, int width, bool hidden)
{
    RptColumn c = RptCol(key, caption, width, flexAlignGeneral, flexDTEmpty);
    // Replaces the default class 15 that RptCol leaves. The right stays empty, so only the hidden
    // flag decides whether the column shows.
    c.indent = 30;
    c.hidden = hidden;
    return c;
}

RptColumn RptFixCol() { return RptSysCol(QStringLiteral("Fix"), QString(), 300, false); }

std::vector<RptColumn> RptIdStateCols(const QString& idKey, int idWidth)
{
    return {RptSysCol(idKey, idKey, idWidth, true), RptSysCol(QStringLiteral("RowState"), QStringLiteral("RowState"), 960, true)};
}

std::vector<RptColumn> RptGoodsCols()
{
    const int L = flexAlignLeftCenter, G = flexAlignGeneral;
    return {RptCol(QStringLiteral("SpCode"), QStringLiteral("类别码"), 1005, L, flexDTString),
            RptCol(QStringLiteral("SpPicture"), QStringLiteral("图片"), 960, G, flexDTString),
            RptCol(QStringLiteral("SpTm"), QStringLiteral("条形码"), 1620, L, flexDTString),
            RptCol(QStringLiteral("SpNum"), QStringLiteral("自编号"), 1455, L, flexDTString),
            RptCol(QStringLiteral("SpName"), QStringLiteral("名称"), 2535, L, flexDTString),
            RptCol(QStringLiteral("SpGgxh"), QStringLiteral("规格型号"), 900, L, flexDTString),
            RptCol(QStringLiteral("SpJldw"), QStringLiteral("单位"), 510, L, flexDTString)};
}

RptColumn RptPackageNoteCol(int width)
{
    // "4箱+6瓶(1箱=12瓶)" grows with the package's names and sizes: the column is widened
    // to the longest note shown.
    return RptFitCol(RptCol(QStringLiteral("KcNote"), QStringLiteral("库存说明"), width, flexAlignLeftCenter, flexDTString));
}

RptSorts::RptSorts(std::initializer_list<Item> items)
{
    // The empty third field makes one warehouse sort by the same column as all, and the empty
    // fourth ties the entry to no right. An item written without RptSortItem has no place, which
    // ReportDefLineFaults reports.
    for (const Item& i : items) push_back({i.caption, i.column, {}, {}, i.where});
}
