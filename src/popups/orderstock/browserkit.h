#pragma once
// What the order and stock browsers share: the window itself (ListBrowser: its name and
// caption, the hidden menu bar of its lists, Esc and Enter, "关闭(&U)", the push of the
// chosen goods), their list grids (read-only, sortable, row markers, a right-click band
// with "表格设置" and "导出为Excel文件"), the goods list of the stock lists (several rows
// at once, the picture button, the push on Enter or a double click off the picture), the
// first-row-on-focus rule, the buttons and their row.  Each browser keeps only its lists,
// its statements and what it pushes.
#include "platform/recordset.h"
#include "popups/popupprotocol.h"
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class ActiveBar;
class QBoxLayout;
class QLabel;
class QObject;
class QPushButton;
class QWidget;
class VSFlexGrid;

namespace orderstock {

// A push browser over lists, named strName and titled strCaption.  Esc hides it from
// any control it watches as well as from the window.
class ListBrowser : public PushBrowser {
    Q_OBJECT
public:
    ListBrowser(const QString& strName, const QString& strCaption, QWidget* parent);
    ~ListBrowser() override;  // the unload: saves the kept layouts, once loaded

    // Loads the kept layouts; a browser with more load-time work calls it first.
    void LoadForFirstCaller() override;

    ActiveBar* abrPopMenu;            // hidden: the bands its lists pop up
    QPushButton* btnExit = nullptr;   // "关闭(&U)": hides, keeping lists and choices

protected:
    // Makes btnExit; each browser calls it where the button stands in its tab order.
    QPushButton* ExitButton();
    // The lists whose layouts are kept under the browser's name, in this order (a null
    // list is passed over).
    void KeepLayouts(std::initializer_list<VSFlexGrid*> lists);
    // "插入(&I)" of the goods lists: the chosen goods of `list`, pushed in order as new
    // lines before the target's blank entry row ("请选择一个商品。" without a current row).
    void PushChosenGoods(const VSFlexGrid& list);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::vector<VSFlexGrid*> m_layouts;  // children of the browser: they outlive its destructor's body
};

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
// Refills a goods list from a read; a failed read (no recordset) keeps the rows shown.
void ShowGoods(VSFlexGrid& grd, const RecordsetPtr& rs);

// The bold heading over a browser's note.
QLabel* Heading(QWidget* parent, const QString& text);
// The row of buttons under the lists, to the right.
void AddButtonRow(QBoxLayout& lay, std::initializer_list<QPushButton*> buttons);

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
