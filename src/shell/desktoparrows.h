#pragma once
// The flow arrows of the icon desktop and the default layouts of its pages.
//
// An arrow is a row of TArrow in the configuration store (ArrowId, ArrowType,
// ArrowListviewIndex) and an item "Arrow_<ArrowId>" of its page's list view, with the
// picture of its type and no caption.  The routines here reach the store; the window
// adds and removes the items.  When the store fails (reported by the store routine):
// no arrows are read, an add gives no id, and a delete of a row that is gone still
// lets the item go.
//
// The default layouts are data: for each page the steps in order, each naming an
// item (an icon key, or "A1", "A2" ... for the arrows the layout adds) and the
// formulas of its Top and Left over the places and sizes of items placed before
// ("Cgdd.L + Cgdd.W", "1.5 * Spcld.H", "0").
#include <QString>
#include <functional>
#include <vector>

class ListView;

// The arrow types by code 1 .. 8.
struct ArrowTypeDef {
    int code;
    QString type;     // "UpArrow"
    QString tool;     // "mnuAddArrowUp"
    QString caption;  // "添加箭头_上"
};
const std::vector<ArrowTypeDef>& ArrowTypes();
// The type name of a code; empty for a code outside 1 .. 8.
QString ArrowTypeName(int code);
// The code of an add tool (without regard to case); 0 for any other name.
int ArrowCodeOfTool(const QString& toolName);
// The tools of popAddArrow in their order (the separator and the reset tool follow).
QStringList AddArrowToolOrder();

// "Arrow_<id>" and back.  An item is an arrow when its key begins with "Arrow_"
// (without regard to case).
QString ArrowKey(long arrowId);
bool IsArrowKey(const QString& key);
long ArrowIdOfKey(const QString& key);

struct StoredArrow {
    long id = 0;
    short page = 0;
    QString type;
};
// Every stored arrow in the order the store gives them; empty when the store fails.
std::vector<StoredArrow> ReadStoredArrows();
// Stores a new arrow and gives its id; 0 when the store failed (already reported).
long StoreNewArrow(short page, const QString& type);
// Deletes the row of the id; false when the store failed or no row has the id.
bool DeleteStoredArrow(long arrowId);

// One step of a page's default layout.
struct LayoutStep {
    QString item;       // icon key, or "A<n>" for the n-th arrow the layout adds
    int arrowCode = 0;  // for an arrow step: its type code
    QString top;        // formula of Top
    QString left;       // formula of Left
};
// The default layout of a page (0 .. 7); empty for page 4 and any other index.
const std::vector<LayoutStep>& PageLayout(int page);
// The value of a formula over the places already known (L, T, W, H of an item named
// by its key or "A<n>"); `value(name, field)` gives them.
double EvalLayoutFormula(const QString& formula, const std::function<double(const QString&, QChar)>& value);

// Lays the page out by its layout: the arrow steps call addArrow(code), which gives
// the new item's key (empty: nothing added, the step is left out); items the page
// does not hold (the database icon outside single-user mode) are left out.  Each item
// gets its Top first, then its Left.
void ApplyPageLayout(int page, ListView& lvw, const std::function<QString(int code)>& addArrow);
