#pragma once
// The roles a document form plays towards the other windows.  A form implements only
// the roles it plays: every entry form takes goods lines, a receipt or a sale also
// takes order lines and merges its lines, a settlement takes the documents it settles,
// and a window of one stored document is handed its id.  A caller that holds only a
// QWidget* (a push browser's target, a form from the registry) casts it to exactly the
// role it calls and refuses plainly ("窗口不可用") when the cast fails; it never calls
// a member by its name.
#include "platform/recordset.h"
#include <vector>

struct DocKind;

// An entry form that serves one new document after the other.
class NewDocumentForm {
public:
    virtual ~NewDocumentForm() = default;
    // Resets the form for the next document: defaults, a fresh number, an empty grid.
    virtual void ReadyForNew() = 0;
};

// A window with a goods line grid: the goods browser pushes each chosen goods item into
// the row `lngRow` of the target grid (its last row, the blank entry row).  The target
// fills the row from the goods master, or refuses the goods with its own message;
// true when the row was filled (the browser goes on with the next goods either way).
class SpLineTarget {
public:
    virtual ~SpLineTarget() = default;
    virtual bool InitRowById(long lngSpId, long lngRow) = 0;
    // Told before a push of the goods `spIds` and after it: a target may read what the
    // goods need for all of them at once, and must forget it when told so.
    virtual void ReadGoodsAhead(const std::vector<long>& /*spIds*/) {}
    virtual void DropGoodsAhead() {}
};

// An entry form whose lines may be filled from the lines of an order: the order
// browsers push each chosen order line of the kind `order` (its row names the line
// table and stem) into row `lngRow`, with its goods, price, quantity and package texts.
// False when the form does not take that kind's lines or the line cannot be read.
class OrderLineTarget {
public:
    virtual ~OrderLineTarget() = default;
    virtual bool InitRowByOrderLine(const DocKind& order, double dblMxId, long lngRow) = 0;
    // Told before a push of the lines `mxIds` and after it: a target may read what the
    // lines need for all of them at once, and must forget it when told so.
    virtual void ReadOrderLinesAhead(const DocKind& /*order*/, const std::vector<double>& /*mxIds*/) {}
    // The same in two steps, for a browser that sends these reads with its own in one
    // round trip: the reads (none: the target reads nothing ahead), then, when it goes
    // on to push, what they gave in order (empty when they failed).
    virtual std::vector<Connection::Query> OrderLinesAheadReads(const DocKind& /*order*/, const std::vector<double>& /*mxIds*/) const
    {
        return {};
    }
    virtual void TakeOrderLinesAhead(const DocKind& order, const std::vector<double>& mxIds, const std::vector<RecordsetPtr>& /*got*/)
    {
        ReadOrderLinesAhead(order, mxIds);
    }
    virtual void DropOrderLinesAhead() {}
    // The kind of document the form enters (its cnName names it in the browsers'
    // questions; its pushesInto row says whose order lines it takes).
    virtual const DocKind& TargetKind() const = 0;
};

// An entry form that merges the lines of the same goods at the same price into the
// top-most of them.
class LineMergeTarget {
public:
    virtual ~LineMergeTarget() = default;
    virtual void MergeSlOfSamePriceSp() = 0;
};

// A settlement form: the document chosen in its candidate grid becomes a line that
// settles it.  The New form is handed the settled document's id, the Edit form the row
// of its candidate grid; true when the line was added.
class SettlementLineTarget {
public:
    virtual ~SettlementLineTarget() = default;
    virtual bool InitRowBySelected(double dblSelected) = 0;
};

// A window that shows one stored document (the Read and Edit forms of a document
// kind).  It is handed its document through one call that sets the id and reloads, so
// a window never shows one document while holding the id of another.
class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;
    // The id of the document shown (mdblId), 0 before one is loaded.
    virtual double DocumentId() const = 0;
    // Sets mdblId and loads that document into the window.  False when the window
    // keeps the document it shows (it has told the operator why).
    virtual bool SetDocumentId(double dblId) = 0;
    // Whether the operator changed the shown document since it was loaded and has not
    // saved it (an Edit form); a window that changes nothing never has.
    virtual bool HasUnsavedChanges() const { return false; }
};

// The question before an open window with unsaved changes is handed another document:
// true when the operator agrees to drop the changes.
bool ConfirmDropUnsavedChanges();
