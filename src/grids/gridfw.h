#pragma once
// Shared routines of every line and list grid: columns addressed by key, the hidden
// row state, row markers and colours, fills from recordsets, pop-up placement below
// the current cell, goods pictures in cells, row search, goods text refresh, sorting.
#include "platform/recordset.h"
#include "platform/vsgrid.h"
#include <QPixmap>
#include <QString>
#include <unordered_map>

// Row state codes of the hidden column "RowState".
namespace rowstate {
inline const QString kLoaded = QStringLiteral("0");
inline const QString kChanged = QStringLiteral("1");
inline const QString kNew = QStringLiteral("2");
inline const QString kBlank = QStringLiteral("4");
} // namespace rowstate

// Column classes (ColIndent).
namespace colclass {
constexpr int kInput = 0, kReadOnly = 15, kSystem = 30, kPriceByRight = 45;
}

// The marker pictures of the main window's image list: "arrow" (current row) and
// "newrow" (blank entry row); a null pixmap for other keys.
QPixmap RowMarkerPicture(const QString& strKey);
// The back colour of a data cell for a sign class (1 positive or none, 0 zero, -1
// negative), an input column or another, an odd or even row.
QColor GrdRowColor(int intSign, bool blnInputCol, bool blnOddRow);

void ShowRowIcons(VSFlexGrid& grd);
void SetGrdRowsColor(VSFlexGrid& grd, long lngSignCol);
void SetGrdRowColor(VSFlexGrid& grd, long lngRow, long lngSignCol);
bool IsOddNumber(long lngNumber);
void MoveFrmBelowGrdCell(VSFlexGrid& grd, QWidget* frmPop);
bool ShowSpPicInGrdCell(VSFlexGrid& grd, long lngRow, long lngCol, long lngSpId);
// What ShowSpPicInGrdCell shows once the small file is known: the picture, or "无图片"
// when there is no file (empty) or it does not load.
bool ShowSpPicFileInGrdCell(VSFlexGrid& grd, long lngRow, long lngCol, const QString& strSmall);
// ShowSpPicInGrdCell for every row from lngFirstRow up to (not including) lngEndRow, the
// goods id of each in column lngSpCol, with the pictures of all of them found in one
// read: a grid of many lines opens in the same round trips as one of a few.  Nothing
// is read or shown when either column is missing.
void ShowSpPicsInGrdRows(VSFlexGrid& grd, long lngFirstRow, long lngEndRow, long lngCol, long lngSpCol);
// The same with the small files already found, by goods id (SpFirstPicSmallFilesOfRows).
void ShowSpPicFilesInGrdRows(VSFlexGrid& grd, long lngFirstRow, long lngEndRow, long lngCol, long lngSpCol,
                             const std::unordered_map<long, QString>& files);
void LoadFrm(QWidget* ctlAnchor, QWidget* frmPop);
bool FillGrdRowFromRs(Recordset& rs, VSFlexGrid& grd, long lngRow);
void FillGrdFromRs(const RecordsetPtr& rs, VSFlexGrid& grd, bool blnClearFirst);
// Widens a shown column to its widest text, caption included, for values of no fixed
// length (a package note, a telephone number, a bill number): they show whole.  A
// column already wider, as the operator may have made it, keeps its width.
void FitGrdColToText(VSFlexGrid& grd, int col);
void FitGrdColToText(VSFlexGrid& grd, const QString& strColKey);
long FindGrdRowByColText(VSFlexGrid& grd, const QString& strColKey, const QString& strText);
void RefreshSpOfGrd(long lngSpId, const QString& strSpTm, const QString& strSpNum, const QString& strSpName,
                    const QString& strSpGgxh, VSFlexGrid& grd);
// Sorts the data rows by the column of the key, "ASC" or "DESC" (any case); a column
// that holds numbers is sorted by their values, any other by case-sensitive text.
void SortGrdByColKey(VSFlexGrid& grd, const QString& strColKey, const QString& strOrder);
