#pragma once
// The pieces every report family builds its rows' columns and sort lists from, so that
// a column of the result grid is described in one way whatever the family: a data
// column, an internal column (the fixed first column, ids, the row state), the goods
// block most goods lists show, and the sort list.
#include "reports/engine/reportdef.h"
#include <initializer_list>
#include <vector>

// A data column (class 15): key, caption, width in twips, flex alignment and data type,
// and the right without which it is hidden and printed as Null.
RptColumn RptCol(const QString& key, const QString& caption, int width, int align, int type,
                 const QString& right = QString(), registryfaults::Where where = registryfaults::Where::Here());
// The column widened after each query to its widest shown text (a text without bound,
// such as a settlement history).
RptColumn RptFitCol(RptColumn column);
// An internal column (class 30), shown or hidden.
RptColumn RptSysCol(const QString& key, const QString& caption, int width, bool hidden);
// The fixed first column every result grid starts with.
RptColumn RptFixCol();
// The two hidden columns a goods or master list ends with: its id ("SpId", "KhId") and
// the row state the grid keeps.
std::vector<RptColumn> RptIdStateCols(const QString& idKey, int idWidth = 555);

// The goods block: category code, picture ("SpPicture", which the grid fills with the
// goods' first picture), barcode, number, name, model and unit, in that order
// and with their widths.
std::vector<RptColumn> RptGoodsCols();
// The package note of a quantity ("KcNote"): the grid spells out in packages the
// quantity column the family names when it fills the rows; widened to its widest note
// after each query (RptFitCol).
RptColumn RptPackageNoteCol(int width = 960);

// The sort list of a row: caption and column, each ordering the same way for all
// warehouses and for one; `columnOneCk` can be set on an entry afterwards.
struct RptSorts : std::vector<RptSort> {
    struct Item {
        QString caption;
        QString column;
        registryfaults::Where where = {};  // given by its builder (RptSortItem)
    };
    RptSorts(std::initializer_list<Item> items);
};
// An entry of a sort list at the line of its call (registryfaults::Placed).
inline RptSorts::Item RptSortItem(QString caption, QString column, registryfaults::Where where = registryfaults::Where::Here())
{
    return {std::move(caption), std::move(column), where};
}
