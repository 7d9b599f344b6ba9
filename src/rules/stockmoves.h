#pragma once
// The stock movements of documents by their kinds' stock legs: of a draft about to be
// saved, of a stored document, and of all stored documents as the rows of one
// statement.  In that statement every
// stock leg of every kind (records/dockinds.h) becomes a select over the kind's tables
// that yields, per line (or per header for a header leg), the goods, the warehouse, the
// document's date, the quantity with the leg's sign, the kind and the leg.  The period
// opening's quantities come as rows of the same shape.  The reports that rebuild stock
// and the stock ledger read these rows, so a kind's sign is written once, in its legs.
//
// Columns of a movement row: MoveSpId, MoveCkId, MoveDate, MoveSl (signed), MoveKind
// (the kind's code, "Szqc" for an opening row) and MoveLeg (the leg's index in its kind,
// 0 for an opening row).
#include "records/dockinds.h"
#include "records/docdraft.h"
#include "rules/stock.h"
#include <QDateTime>
#include <QVariant>
#include <QString>
#include <vector>

// One stock leg of one kind.
struct StockMoveLeg {
    const DocKind* kind = nullptr;
    int leg = 0;  // index into kind->StockLegs()
    const DocStockLeg& Leg() const { return kind->StockLegs()[size_t(leg)]; }
};

// Every stock leg of every kind, in the order of the kinds and of their legs.
const std::vector<StockMoveLeg>& StockMoveLegs();

// The code of the opening rows' MoveKind.
inline const QString kStockMoveOpening = QStringLiteral("Szqc");

// Which movements a statement keeps.
struct StockMoveWindow {
    QDateTime after;     // documents dated after this moment (not at it)
    QDateTime upTo;      // and at or before this one; invalid: no upper bound
    long ckId = -2;      // the warehouse the movement goes into or out of; -2 every one
    long spId = 0;       // one goods item; 0 every one
    double docId = 0;    // one document (of the leg's kind); 0 every one
    // Each row also names its document: MoveDocId (the header id), MoveNum (the bill
    // number) and MoveIndex (the line index; 0 for a header leg).
    bool withDocument = false;
};

// The movements of one leg.  With `params`, the window's values are marks ("?") and
// appended to it in order, to be bound.
QString StockLegMovesSql(const StockMoveLeg& leg, const StockMoveWindow& w, QVariantList* params = nullptr);
// The movements of every leg, joined by "union all".
QString StockMovesSql(const StockMoveWindow& w);

// Which opening rows start a rebuild.
struct StockOpeningPick {
    long szqcId = 0;          // the opening; 0 the current one (SzqcLast)
    long ckId = -2;           // one warehouse, or -2
    // With ckId -2: the opening's total rows (stored under the warehouse -2) instead of
    // its rows per warehouse, which make up the same total.
    bool totalRows = false;
};
QString StockOpeningMovesSql(const StockOpeningPick& p);

// The stock lines a stored document posts by its kind's legs (as the save posts them),
// read from its stored header and lines.  Empty for a kind without legs; raises when
// the statement fails (inside a save, the transaction then rolls back).
std::vector<StockLine> StoredDocStockLines(const DocKind& kind, double dblDocId);

// The stock lines a draft posts once saved, by its kind's legs, in the order of the legs
// and of the lines: a line leg takes each line the document holds after the save (row
// states 0, 1 and 2) with its goods and its <lineStem><qtyColumn> cell; a header leg
// takes the header's goods and quantity; the warehouse is the header's leg column.
std::vector<StockLine> DraftStockLines(const DocKind& kind, const DocDraft& draft);
// The same lines with the opposite sign: what gives back what they posted.
std::vector<StockLine> Negated(std::vector<StockLine> lines);
// The lines merged by goods and warehouse, in (goods, warehouse) order, each sum
// rounded at every step as the posting rounds it; pairs that come to 0 are left out.
// An edit posts the difference of what was stored and what is saved, most of which
// cancels out.
std::vector<StockLine> NetStockLines(const std::vector<StockLine>& lines);
