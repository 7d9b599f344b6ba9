#pragma once
// The lists of money still owed on the query page of both main windows: the wholesale
// sales customers still owe ("近期应收", open amount PfxsdQs) and the purchase receipts
// still owed to suppliers ("近期应付", CgjhdQf), each up to a cut-off some days ahead,
// with the number of documents and the total open amount; and the editors of the two
// day counts, kept per workstation (PfxsdJqyjsDays, CgjhdJqyjsDays).
//
// The cut-off is today at midnight plus the day count; a document is listed when its
// open amount is above 0 and its date is strictly before the cut-off, oldest first,
// with the names of its warehouse, salesman, partner, last editing operator, shipping
// and settlement way (inner joins: a document missing one of them is not listed).
#include "platform/shopclock.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

class NumberBox;
class QPushButton;
class VSFlexGrid;

// One row per list: the table, the open-amount column, the day count and its key.
struct OwedListKind {
    QString table;       // "TPfxsd"
    QString stem;        // "Pfxsd"
    QString partnerTable;  // "TKh"
    QString partnerStem;   // "Kh"
    QString openColumn;  // "PfxsdQs"
    QString daysKey;     // "PfxsdJqyjsDays"
    short* days;         // pintPfxsdJqyjsDays
    QStringList fields;  // the document columns the list shows, without the stem
};
const OwedListKind& PfxsdOwedList();
const OwedListKind& CgjhdOwedList();

// Midnight of `today` plus the days.
QDateTime OwedListCutOff(short intDays, const QDate& today = ShopToday());
// The query of the list for a cut-off.
QString OwedListSql(const OwedListKind& kind, const QDateTime& datCutOff);

// Fills the grid, the count box and the total box (the total rounded after every
// addition).  When the query fails (the failure has been reported) the grid is emptied
// and both boxes are left blank, so that no total shows that was not read.  False then.
bool LoadOwedList(const OwedListKind& kind, VSFlexGrid& grd, NumberBox& txtJls, NumberBox& txtHj);
bool LoadPfxsdJqyjsList(VSFlexGrid& grdYs, NumberBox& txtQsJls, NumberBox& txtQshj);
bool LoadCgjhdJqyjsList(VSFlexGrid& grdYf, NumberBox& txtQfJls, NumberBox& txtQfhj);

// The controls one day editor works on, handed over by the window that holds them.
struct OwedDayEditor {
    NumberBox& txtDays;     // txtPfxsdJqyjsDays / txtCgjhdJqyjsDays: 1 to 365
    QPushButton& btnReset;  // btnResetPfxsdJqyjs / btnResetCgjhdJqyjs
    VSFlexGrid& grd;        // grdYs / grdYf
    NumberBox& txtJls;      // txtQsJls / txtQfJls
    NumberBox& txtHj;       // txtQshj / txtQfhj
};

// The two states of a day box: locked (read-only, back colour &H00C8D0D9&, no spin
// buttons, button "<-重新设定") and editing (editable, white, spin buttons, "<-保存设定").
void SetOwedDaysLocked(NumberBox& txtDays, QPushButton& btnReset, bool blnLocked);
bool OwedDaysLocked(const NumberBox& txtDays);
// The button beside a day box: a locked box becomes editable; an edited one is locked
// again, its number taken into the day count, stored under the kind's key and the list
// reloaded.
void ResetOwedDays(const OwedListKind& kind, const OwedDayEditor& e);
void ResetPfxsdJqyjsDays(const OwedDayEditor& e);
void ResetCgjhdJqyjsDays(const OwedDayEditor& e);
