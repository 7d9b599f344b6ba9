#pragma once
// A scan that reached a figure: a barcode scanner types its digits and Enter into
// whatever has the focus, and a quantity, price or amount cell or box would take them
// as a figure.  Every cell and box of figures a clerk types into asks here before it
// takes what was typed, so a scan is refused alike wherever it lands.
#include <QString>
#include <functional>

class NumberBox;
class QWidget;
class TextBox;
class VSFlexGrid;

enum class ScannedFigure {
    Figure,   // an ordinary figure: take it
    Barcode,  // a goods' barcode (8 digits and more)
    TooLong,  // 12 to 14 digits that no goods has: no figure is so long, a scan is
              // (more than 14 are no barcode: a figure, for its range to refuse)
};

// What `text` (trimmed) typed into a figure is.  Digits alone, at least 8 of them, ask
// in one statement whether a goods has them as its barcode; 8 to 11, and more than 14,
// that no goods has are a figure.  A failed look-up is reported by the data access and raises VbError.
ScannedFigure ScannedIntoFigure(const QString& text);

// True when `text` typed into the figure captioned `caption` is a scan, or does not
// read whole as a figure (conv::ReadTypedFigure: "NaN", "0x10", "1e309", "12元"; empty
// text is the clerk's 0): the clerk is told in one box and the caller keeps the figure
// it had.  A figure in full-width digits is one, read as the ASCII digits.  A look-up that failed (and
// was reported, in the error log under `module`) counts as a scan too, so nothing
// unchecked is taken.  `putBack`, when given, gives the figure back before the clerk is
// told: a box that feeds other figures as it is typed into (the totals) would otherwise
// have them show the scan behind the box until it is answered.
bool RefuseScannedFigure(const QString& caption, const QString& text, const QString& module = QStringLiteral("ScannedFigure"),
                         const std::function<void()>& putBack = {});

// A number box that refuses a scan, however the clerk leaves it: Enter (or Return),
// Tab, Shift+Tab, a click elsewhere in its window, an access key (Alt+S saves nothing
// then).  A scan, or a text that does not read whole, is told as above and the box gets
// back the value it had when the clerk came in, its text selected for typing over; the
// key, the click or the focus goes no further.  A figure the box does not hold (out of
// its least and greatest values, or with more decimals than it keeps: NumberBox::Holds)
// is told in words that name them ("“行数”要是1到2147483647之间的整数，…"), and stays
// in the box as typed, selected, for the clerk to mend, its value the one it had; the
// spin box would otherwise put its old figure back without a word and go on with that.  Every key typed stays in the
// box (NumberBox::SetKeepsTypedText), so that "1e3" is refused as typed, never taken as
// 13, and "12.5" in a box of whole figures is refused, never taken as 12.
// `caption` names the box.  `feedsInRange`, for a box whose figure feeds totals (a
// document's 其它费用 its 总金额, a payment its 尚欠 and 找零), tells whether a figure the
// box holds keeps every one of them in the range the totals hold; one that does not is
// refused alike, in the range's words (kAmountRangeFault), left as typed for the clerk to
// mend, and the totals show the figure the box had.
void RefuseScansIn(NumberBox& box, const QString& caption, std::function<bool(double)> feedsInRange = {});
// The same for a text box a figure is typed into (a dialog's price or limit); a figure
// taken is left in the box as the program writes it (ASCII characters, no commas).
void RefuseScansIn(TextBox& box, const QString& caption);

// For a save: the guarded box or the cell the clerk is typing into, and every guarded
// box of `window` typed into since the program set it, read as when left.  True when one
// is refused (told, put back, the focus there): the save stores nothing then.  A save
// run from a menu, or by a click that moves no focus, would otherwise store a figure
// nobody read.
bool RefuseUncheckedFigures(QWidget& window);

// The same for the text being typed into cell column `col` of `grd` (its editor's text),
// the cell named by its column's caption.  A figure taken is left in the editor in
// ASCII characters (PlainFigureText), for the caller to read.
bool RefuseScannedCell(VSFlexGrid& grd, int col, const QString& module);

// A grid whose typed columns of numbers (ColDataType flexDTDouble) refuse a scan as
// above; the cell keeps its figure.  For a grid with no check of its own on its typed
// cells: connected before the grid's other ValidateEdit handlers, which see the edit
// cancelled.
void RefuseScansInFigureColumns(VSFlexGrid& grd);
