#pragma once
// The goods lists of the pickers and browsers, and the category trees of the master
// data, filled one way for every form that shows them.
#include "platform/recordset.h"
#include <QString>
#include <functional>

class QProgressBar;
class TreeView;
class VSFlexGrid;

// Fills a goods list from a recordset of goods rows (fields by column key, RowState
// 0), then sets every row's KcNote (the total stock SpKc spelt out in the goods' own
// packages, by the package-text mode penmSetting_PackageNoteType) and its SpPicture
// cell (the goods' first picture, or "无图片").  The packages and the first pictures of
// all listed goods are read in one query each, not two per row.  With blnClearFirst
// the list is emptied first, else the rows are appended.  A progress bar, when given,
// runs from 0 to the record count plus one while the list fills and is hidden and set
// back to 0 afterwards.  No recordset (a failed query) leaves the list as it is.
// The rows are then coloured (SetGrdRowsColor with lngSignCol; -1 no sign column, -2
// leaves the colours alone).  A grid without a KcNote or a SpPicture column gets only
// the rows.  The note spells out the quantity of the column strSlColKey (the stock
// reports spell out the quantity they list, which is one warehouse's for them).
void FillSpListFromRs(const RecordsetPtr& rs, VSFlexGrid& grd, bool blnClearFirst, QProgressBar* pgbGoing = nullptr,
                      long lngSignCol = -1, const QString& strSlColKey = QStringLiteral("SpKc"));

// Switches a grid's redrawing off for its life and restores it after, so that a list
// emptied and filled anew is repainted once.
class GrdRedrawOff {
public:
    explicit GrdRedrawOff(VSFlexGrid& grd);
    ~GrdRedrawOff();
    GrdRedrawOff(const GrdRedrawOff&) = delete;
    GrdRedrawOff& operator=(const GrdRedrawOff&) = delete;

private:
    VSFlexGrid& m_grd;
    bool m_was;
};

// The same notes and pictures for rows already in the list (from row lngFromRow on),
// as FillSpListFromRs makes them.  A picture is named to its cell and decoded only
// when the cell is drawn or read, so that a list of many thousand goods fills fast.
void FillSpNotesAndPictures(VSFlexGrid& grd, long lngFromRow, const QString& strSlColKey = QStringLiteral("SpKc"));

// Aligns the text columns of a list to the left (barcodes and numbers made of digits
// are texts, not amounts); numeric columns keep the grid's own alignment.
void AlignTextColsLeft(VSFlexGrid& grd);

// Rewrites the date-time texts of a column as "yyyy-MM-dd HH:mm:ss" (empty stays empty).
void FormatGrdDateTimeCol(VSFlexGrid& grd, const QString& strColKey);

// The category tree of a kind ("Sp" goods, "Kh" customers, "Gys" suppliers: the
// table T<kind>lb): clears the tree and adds the root "0K" with the text strRootText,
// an empty tag and the picture 9 (root), then every category in code order as
// "<id>K" with the text "<code> <name>", the tag <code> and the pictures 7 (8 when
// selected).  A category whose parent is missing hangs under the root, so that no
// category is lost.  The root is expanded.  A failed query leaves the root alone.
// `pictureOf`, when given, gives a category's picture (also its selected picture) from
// its row: the customer trees show their price kinds so, without a second query.
void LoadLbTree(TreeView& tvw, const QString& strKind, const QString& strRootText,
                const std::function<int(Recordset& row)>& pictureOf = {});

// The numeric value at the start of a node key ("12K" gives 12, "0K" 0).
long NodeKeyId(const QString& strKey);

// The image list of the category trees: pictures 7, 8 and 9 are a closed category, an
// open category and the root.  Owned by `owner`.
class ImageList;
ImageList* MakeLbTreeImages(QObject* owner);
