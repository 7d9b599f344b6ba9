#pragma once
// A window that shows one stored document (the Read and Edit forms of a document
// kind).  It is handed its document through one call that sets the id and reloads, so
// a window never shows one document while holding the id of another.  The document
// forms' own interface (BillForm) extends this one.
class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;
    // The id of the document shown (mdblId), 0 before one is loaded.
    virtual double DocumentId() const = 0;
    // Sets mdblId and loads that document into the window.  False when the window
    // keeps the document it shows (it has told the operator why).
    virtual bool SetDocumentId(double dblId) = 0;
};
