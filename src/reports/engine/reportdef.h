#pragma once
// What a statistics form is, as data: one ReportDef row per report form.  The frame
// (RptFrame) builds its title, buttons, grid, totals and menus from the row; a family
// has a row type of its own (StockDef, SummaryDef: a ReportDef with the family's
// settings) and a subclass of the frame that places its criteria pieces and builds its
// query shapes from those settings.  ReportDef holds only what every frame reads.  The queries, totals, parameter sets and detail rows are
// functions of the row and the criteria values, callable without a window.
#include "platform/registryfaults.h"
#include <QString>
#include <vector>

// A result grid column.  `right` names the operator right without which the column is
// hidden (class 45) and its values are Null in the print data.
struct RptColumn {
    QString key;
    QString caption;
    int width = 960;     // twips
    int align = 9;       // flex alignment (9 general)
    int dataType = 0;    // flex data type
    bool hidden = false;
    int indent = 15;     // column class: 15 data, 30 internal
    QString right;
    bool fit = false;    // widened to its widest shown text after each query
    // Where the column is written (the line of its RptCol), which the build's statement
    // check names beside the row's when the column reads what the row's kinds lack.
    registryfaults::Where where = {};
};

// One entry of the sort list: its caption and the column it orders by, for all
// warehouses and (where it differs) for one warehouse.
struct RptSort {
    QString caption;
    QString column;
    QString columnOneCk;  // empty: as `column`
    QString right = {};   // the right without which the item is not offered; empty: none
    // Where the entry is written, which the build's statement check names when the
    // entry orders by a column the row's result does not have; given by its builder
    // (RptSortRow), no place without it.
    registryfaults::Where where = {};
};
// An entry at the line of its call (registryfaults::Placed).
inline RptSort RptSortRow(RptSort s, registryfaults::Where where = registryfaults::Where::Here())
{
    return registryfaults::Placed(std::move(s), where);
}

// A totals box: its name, its label, the result field it sums (RoundNum after every
// addition) and the right without which it is hidden and printed as Null.
struct RptTotal {
    QString box;
    QString label;
    QString field;
    QString right;
    // Where the total is written, which the build's statement check names beside the
    // row's when the total disagrees with the column it sums; given by its builder
    // (RptTotalRow), no place without it.
    registryfaults::Where where = {};
};
// A total at the line of its call (registryfaults::Placed).
inline RptTotal RptTotalRow(RptTotal t, registryfaults::Where where = registryfaults::Where::Here())
{
    return registryfaults::Placed(std::move(t), where);
}

// Where an own print parameter takes its value from.
enum class RptParaSource {
    Total,         // the total of the box `box`
    TotalCapital,  // that total in Chinese capital numerals
    CkText,        // the text of the warehouse list
    CondNote,      // the stock-condition note (or the query note)
    TmText,        // the trimmed barcode text, or "无指定条件"
    CodeText,      // the trimmed category text, or "无指定条件"
    Own,           // a value the family gives under the parameter's name
};

struct RptOwnPara {
    QString name;
    QString caption;
    int type = 202;       // paratype code: 5 number, 202 text, 135 date-time
    RptParaSource source = RptParaSource::CkText;
    QString box;          // the totals box of Total and TotalCapital
    QString right;        // Null without it
};

// What "重置(&R)" does besides unlocking the criteria.
enum class RptResetRule {
    ZeroTotals,     // the totals boxes go back to 0
    KeepTotals,     // the totals show the last result until the next query
    ClearCriteria,  // the text criteria are emptied and the lists refilled; totals kept
};

struct ReportDef {
    QString formName;      // also the report name and template folder
    // Where the row is written ("src/reports/lists/listforms.cpp:203"), for the messages
    // of its registration; the family's builder sets it from the line of its call.
    QString place;
    // The form is a class of its own that registers itself; otherwise the family's frame
    // made with the row is registered under the form name (RegisterRptForms).
    bool ownForm = false;
    QString caption;       // window caption and title label ("《库存统计》")
    QString windowCaption; // the window caption where it differs from the title; empty: as caption
    QString titleLabel = QStringLiteral("lblTitle");  // the title label's name
    QString printCaption;  // mstrCaption of the print form
    QString criteriaPanel = QStringLiteral("picTop");
    QString qryCaption = QStringLiteral("统计(&T)");
    bool mainMenu = true;

    bool rowLimit = true;  // the row limit "所有行" / "前 N 行"; without it every row
    bool sortList = true;  // the sort and direction lists; without them the row's own order
    // An entry that orders by a column the operator may not see is not offered: the
    // order would tell the column's values.
    bool sortsFollowRights = false;
    // A form whose criteria stay open after a run: "统计" stays enabled, the grid shows
    // the last result, and printing and preview follow its row count.  Reset then only
    // clears the criteria.
    bool keepCriteriaOpen = false;
    QString countBox = QStringLiteral("txtJls");  // the box of the row count ("记录数")
    QString resetCaption = QStringLiteral("重置(&R)");
    QString resultCaption = QStringLiteral("统计结果(&L)");

    std::vector<RptSort> sorts;
    std::vector<RptColumn> columns;
    std::vector<RptTotal> totals;  // after txtJls "记录数", which every form has
    RptResetRule reset = RptResetRule::ZeroTotals;
    // The accepted contexts (enmTjZdxx) of a form opened for a chosen record of a kind
    // (menmTjZdxx); empty: the form takes none.
    std::vector<long> zdxxs;
    bool Chosen() const { return !zdxxs.empty(); }
    // The row's leaves in the report tree: the folder's key and the context (an accepted
    // one, or 0 for "enmTjZdxx_Null"); empty: the row has none (a form a tool opens).
    // The tree puts a leaf among the reports before the folder's subfolders by its form
    // name's ending, or with `afterFolders` (1, 2, ...) after the subfolders, in that
    // order.  Its caption is the catalogue's rule for the folder, else the row's
    // printCaption.
    struct TreePlace {
        QString folder;
        long zdxx = 0;
        int afterFolders = 0;
    };
    std::vector<TreePlace> tree;

    // Print: handed to a statistics builder with its codes (enmTjKind, enmTjBill), or
    // (no builder) the row's own parameter set handed to the print form under the
    // form's name.
    QString builder;
    long tjKind = 0;
    long tjBill = 0;
    QString headQtyTotal;  // the box whose total AddTjHeadParas gets as quantity; empty: none
    QString headJeTotal;   // the same for the amount total
    std::vector<RptOwnPara> paras;
    // The master records whose fields the print adds after the company parameters
    // (AddLinkedRecordParas with the caption prefix "报表"); empty: none.
    QString linkedList;
    // The family describes the row's default templates itself (a row that prints under
    // other names than its form's); the engine's description is then not added.
    bool ownTemplates = false;
};

// Every report row, and the one of a form name (case ignored); nullptr when none.
const std::vector<const ReportDef*>& ReportDefs();
const ReportDef* FindReportDef(const QString& strFormName);
// Adds a row (the families and forms do it at load time); true, so that it can
// initialise a static.  A second row of a form name (case ignored) is refused: the
// first stays and the clash is noted with both places ("row 2 of GoodsSumDefs
// (src/reports/goodssum/goodssumforms.cpp:230)", the line the row is written on), for
// the start and the tests to report.
bool RegisterReportDef(const ReportDef* def, const QString& place = QString());
// Where a registered row was declared, as RegisterReportDef was told; empty when none.
QString ReportDefPlace(const ReportDef& def);

// The rights the row's columns, sort entries, totals and print parameters name that are
// no right of the function tree (data/functiontree.h): each would hide its figure from
// every operator but the administrator, and nothing else would say so.  One text a
// fault, naming the line the piece is written on; the start and the build tell them
// (registryfaults).
QStringList ReportDefRightFaults(const ReportDef& def);
// The row's sort entries and totals written without their builders (RptSortItem,
// RptSortRow, RptTotalRow), so with no place, or on the line of another of the row's:
// a message naming that line would not name the one it means.
QStringList ReportDefLineFaults(const ReportDef& def);

// The column of a key (case ignored); nullptr when the row has none.
const RptColumn* FindRptColumn(const ReportDef& def, const QString& strKey);
