#pragma once
// The Edit form of a document kind: the New form in its Edit mode, filled from a stored
// document.  It records line by line what the operator changed (RowState 0 stored, 1
// changed, 2 to insert, 4 the blank entry row; the stored lines to delete, each once)
// and keeps the warehouse, date and change stamp as loaded, so that its save
// (SaveEditedDocument) writes only the differences and posts only the stock
// difference.  After a committed save the kind's open list re-reads the row.
#include "docnewform.h"
#include "forms/docroles.h"
#include <vector>

struct CboTableFill;

class DocEditForm : public DocNewForm, public DocumentWindow {
    Q_OBJECT
public:
    explicit DocEditForm(const DocFormRow& row, QWidget* parent = nullptr);

    // ---- DocumentWindow: the list hands the id through OpenForm ----
    double DocumentId() const override { return mdblId; }
    // Loads the document (a form handed another id reloads it).  False, after
    // kDocGone, when it no longer exists.
    bool SetDocumentId(double dblId) override;
    // Not saved, and the form's draft differs from the one it loaded.
    bool HasUnsavedChanges() const override;

    // Save enabled, print and preview disabled, the master combos filled as on the New
    // form (no remembered choices, no number taken), the grid emptied.
    void ReadyForEdit();
    void ShowDt();
    void ShowMx();

    // Loaded with the document; never refreshed, so one form saves at most once.
    std::vector<double> mdblDelMxIds;
    long mlngOldCkId = -1;
    QDateTime mdatOldDate;
    const DocEditBasis& Basis() const { return m_basis; }

protected:
    void LineChanged(int row) override;
    void GoodsReplacing(int row) override;
    void LineLeaving(int row) override;
    void SaveEdited() override;
    // The kind's own part of the stored header, after the header fields and the totals
    // (an assembly's whole goods); the header is at its one record.
    virtual void ShowStoredHeader(Recordset&) {}

private:
    DocEditBasis m_basis;
    RecordsetPtr m_header;
    void forgetStoredLine(int row);
    // The header's lists, and ReadyForEdit with them filled from `lists` (the rows of
    // CboTablesSql read with the document), or read here when null.
    std::vector<CboTableFill> headerListFills();
    void readyForEdit(const std::vector<CboTableFill>& fills, Recordset* lists);

private:
    QString m_loadedDraft;  // DocDraftFingerprint of the draft as loaded
    DocUnknownSaves m_unknownEdit;  // its save whose commit outcome stayed unknown
};
