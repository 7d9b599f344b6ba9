#pragma once
// Combo boxes of the forms: filled from a table, searched by item data, remembering
// the operator's choice (TMrzsz), and the named-period selecter of the report forms
// with its two date pickers.  The data behind them stays in the rules
// (rules/mrzsz.h, rules/periods.h); these routines only fill and read the widgets.
#include "platform/widgets.h"
#include "platform/recordset.h"
#include <QString>
#include <vector>

class QComboBox;
class QDateTimeEdit;

void FillCboFromTable(ComboBox& cbo, const QString& strTableName, const QString& strIdField, const QString& strTextField,
                      const QString& strOtherSql);
// One list of FillCbosFromTables: what FillCboFromTable takes for one combo.
struct CboTableFill {
    ComboBox* cbo;
    QString table, idField, textField, otherSql;
};
// FillCboFromTable for each, with the same items, order and enabling, read in one
// statement when every one's other SQL is a plain "Order by <column>" (a window's header
// lists: one round trip for all of them); else one by one.
void FillCbosFromTables(const std::vector<CboTableFill>& fills);
// Its two halves, for a window that reads its lists together with its other reads: the
// one statement for all the lists (empty when one's other SQL is not a plain "Order by
// <column>"), and the lists filled from that statement's rows.
QString CboTablesSql(const std::vector<CboTableFill>& fills);
void FillCbosFromRows(const std::vector<CboTableFill>& fills, Recordset& rs);
// The last item carrying the item data, -1 when none.
int GetCboIndexByItemData(const ComboBox& cbo, int lngValue);
// The first item carrying the item data, -1 when none.
int FindItemDataInCbo(const ComboBox& cbo, int lngValue);

// A master record the operator has just added (a warehouse, a way, a reason, a
// salesman, a partner) is told to the open forms: a combo that lists its table offers
// it at once, as the form's own 补充数据 does, wherever it was added.
void TellMasterRecordAdded(const QString& strTable, long lngId, const QString& strName);
// cbo offers, while it lives, every record of strTable added from now on (appended
// with its id as item data; its selection stays).
void OfferAddedMasterRecords(ComboBox& cbo, const QString& strTable);
// Appends the record unless an item carries its id already; the index of its item.
int OfferMasterRecordInCbo(ComboBox& cbo, long lngId, const QString& strName);

// Stores the item data of the combo's selected item (-1 when nothing is selected)
// under the name (SaveMrzszIndex).  False after a reported failure, which names the
// combo.
bool SaveMrsz(QComboBox& objCbo, const QString& strMrzszName);

// Clears the combo and adds the 28 period names; selects nothing.
void FillSdSelecter(QComboBox* cboSdSelecter);
// Sets the two pickers to the bounds of the selected period; with no selection (or
// a position outside the list) the pickers keep their values.
void ApplySdSelecter(QComboBox* cboSdSelecter, QDateTimeEdit* dtpDateA, QDateTimeEdit* dtpDateB);
