#pragma once
// Grid layouts kept per workstation in the configuration store (TGrid, TCol, keyed
// "<form name>.<grid name>"): widths, order, hidden columns and frozen columns; the
// focus stops of the line grids; price columns hidden by the operator's rights.
#include "platform/vsgrid.h"
#include <QString>
#include <vector>

// "<form name>.<grid name>"
QString GetGrdKey(const QString& strFormName, const VSFlexGrid& grd);
// The name of the form the grid sits on: the nearest ancestor named "frm…", else the
// grid's window.
QString GetParentFormName(const QWidget& ctl);

void LoadGrdSetting(const QString& strFormName, VSFlexGrid& grd);
void SaveGrdSetting(const QString& strFormName, VSFlexGrid& grd);
// The grid settings dialog frmsys_GridSetting (GridSettingPopup) on the grid; true when
// the operator confirmed (the dialog has then applied and saved the layout).
bool ShowGrdSetting(VSFlexGrid& grd, const QString& strSkipColKeyList);
// The auto-sort dialog frmsys_AutoSortSetting (AutoSortSettingPopup) for the line grid
// of an entry form: shows the form's three values and, when the operator confirms,
// gives back the new ones (the dialog has stored them under "<form>_AutoSort",
// "<form>_SortColName" and "<form>_SortOrder").  Cancelled or refused, the three keep
// their values.  True when confirmed.
bool ShowAutoSortSetting(const QString& strFormName, VSFlexGrid& grd, bool& blnAutoSort, QString& strSortColName,
                         QString& strSortOrder);
void MoveToNextFocusCol(VSFlexGrid& grd);
void HidePriceColsByRight(VSFlexGrid& grd);
// The right an operator needs to see the goods price column of that key ("SpCbj" gives
// "SpCbj_Gl"); empty text for any other column.
QString GetPriceColRight(const QString& strColKey);

// What the grid settings dialog lists and applies, callable without the window.
struct GrdSettingItem {
    QString key;
    QString caption;   // the column's text in row 0
    bool visible = true;
    bool focusStop = true;  // the stored flag; a column without a stored row counts as a stop
};
// The columns the dialog offers: class below 16 and key (in square brackets) not in
// the skip list, in grid order.
std::vector<GrdSettingItem> GetGrdSettingItems(VSFlexGrid& grd, const QString& strSkipColKeyList);
// Confirmation: sets each listed column's hidden flag, saves the layout under the
// grid's parent form and writes each listed column's focus stop.
void ApplyGrdSettingItems(VSFlexGrid& grd, const std::vector<GrdSettingItem>& items);
