#pragma once
// What the order and stock browsers share: their list grids (read-only, sortable,
// row markers, a right-click band with "表格设置" and "导出为Excel文件"), the goods list
// of the stock lists (several rows at once, the picture button, the push on Enter or a
// double click off the picture), the first-row-on-focus rule and the buttons.
#include <QString>
#include <functional>

class ActiveBar;
class QObject;
class QPushButton;
class QWidget;
class VSFlexGrid;

namespace orderstock {

// A button that is never the dialog's default (each control says what Enter does).
QPushButton* Button(QWidget* parent, const QString& name, const QString& caption);

// A list grid: read-only, sortable and movable columns, one fixed column (the marker),
// row markers redrawn on every row change and after a sort (the first selected row
// becoming current), and the band `band` of abrPopMenu popped up by the right button,
// holding `gridSettingTool` "表格设置" and `exportTool` "导出为Excel文件".
// `multiSelect` lets several rows be chosen at once.
void SetUpList(VSFlexGrid& grd, ActiveBar& abrPopMenu, const QString& band, const QString& gridSettingTool,
               const QString& exportTool, bool multiSelect);

// A goods list on top of SetUpList: the SpPicture cell's button opens the goods'
// pictures, and Enter or a double click off the picture column runs `push`.
void SetUpGoodsList(VSFlexGrid& grd, const std::function<void()>& push);

// True when the grid's current column is SpPicture.
bool AtPictureCol(const VSFlexGrid& grd);
// True when the grid has a current data row.
bool HasCurrentRow(const VSFlexGrid& grd);
// When a grid with data rows has no current data row, makes the first one current.
void FirstRowIfNone(VSFlexGrid& grd);
// The list routines after a fill: first data row current, colours, markers.
void FinishList(VSFlexGrid& grd);
// Rewrites a date-time column's texts in `format` (Qt's format letters).
void FormatDateCol(VSFlexGrid& grd, const QString& key, const QString& format);
// Empties a grid down to its header rows.
void EmptyList(VSFlexGrid& grd);

// "请选择一个商品。" and the like, titled "提示信息", OK only.
void Tell(const QString& text);

// The hourglass pointer for its life.
struct WaitCursor {
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace orderstock
