#pragma once
// The form side of a document kind: what its New, Edit, List and Read windows show and
// where each value is stored.  One row per kind (the receipt's is in documents/cgjhd),
// data only; together with the kind's DocKind row (records/dockinds.h: tables, stems,
// stock legs, price rule) it drives the document engine.  A kind's class adds only what
// no row can say.
#include "records/dockinds.h"
#include <QString>
#include <functional>
#include <span>

class VSFlexGrid;
struct DocDraft;
struct DocDraftLine;

// What a header control is.
enum class DocHeaderKind {
    Number,   // the bill number box txtNum (with btnRefreshNum)
    Combo,    // a master combo: table, id and name columns, order, remembered key
    Date,     // a date-time picker; `daysAfter` days after now on reset
    Text,     // a one-line text box, empty on reset
    Remark,   // the remark box with its editor button btnEditBz
};

struct DocHeaderField {
    DocHeaderKind kind;
    const char* control;      // "cboGys"
    const char* label;        // "供应商(&Z)"
    const char* column;       // the header column suffix the save writes ("GysId": <headStem>GysId)
    const char* table = "";   // Combo: "TGys"
    const char* idColumn = "";
    const char* textColumn = "";
    const char* order = "";   // Combo: "Order by GysName"
    const char* remembered = "";  // Combo: the remembered-choice key ("cboCgjhdGys")
    const char* fault = "";   // the save's fault when nothing is chosen / the box is empty
    int faultOrder = 0;       // position of that fault among the header faults (1 first)
    int daysAfter = 0;        // Date: the reset value is now + this many days
};

// How a line cell takes input (the engine's before-edit rule reads it).
enum class DocCellEntry {
    None,          // no typing, no button
    Typed,         // typing only
    Button,        // the cell's button opens a pop-up; no typing
    TypedButton,   // typing, and a button
};

struct DocLineColumn {
    const char* key;       // "SpTm", "CgjhdMxJhj"
    const char* header;    // "条形码"; "" for none
    int width;             // twips
    int colClass;          // ColIndent: 0 entry, 15 shown, 30 system
    bool hidden = false;
    bool numeric = false;  // right-aligned, read as numbers
    DocCellEntry entry = DocCellEntry::None;
};

// The writers a save calls, bound in the kind's file: the header insert (gives the new
// id) and the insert of one line of the draft at its 1-based index.
using DocHeaderWriter = std::function<double(const DocDraft&)>;
using DocLineWriter = std::function<double(double docId, const DocDraftLine&, long index)>;

struct DocFormRow {
    const char* code;            // the DocKind code ("Cgjhd")
    const char* newCaption;      // "新增《采购进货单》"
    const char* gridLabel;       // "货物明细列表(&L)"
    std::span<const DocHeaderField> header;   // in the order the form shows them
    std::span<const DocLineColumn> lines;     // the New form's grid, in design order
    void (*addBlankRow)(VSFlexGrid&, double); // the kind's blank entry row (grids/newrow.h)
    // Faults that the save gathers, besides the header's.
    const char* noLinesFault;    // "“货物明细列表”中至少要包含一种商品；"
    const char* openingDateFault;  // the date may not be the opening date
    const char* beforeOpeningQuestion;  // the date lies before the opening date: save without stock?
    // Rights of the form's buttons ("" for none).
    const char* printRight;
    const char* previewRight;
    const char* payRight;
    // Dialogs opened by name (the later windows of the kind).
    const char* payForm;          // "frmyw_Cgjhd_Js"
    const char* priceAdjustForm;  // "frmyw_Cgjhd_Tj"
    DocHeaderWriter writeHeader;
    DocLineWriter writeLine;

    const DocKind& Kind() const;  // raises when the code names no kind
};

// The rows of the kinds on the engine, by code (without regard to case); nullptr when none.
const DocFormRow* FindDocFormRow(const QString& code);
// Called once by a kind's file (a static initialiser) to put its row into the table.
bool RegisterDocFormRow(const DocFormRow* row);
