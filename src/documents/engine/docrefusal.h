#pragma once
// How the document forms show why a save, an edit, a delete or a pay-now refused: the
// windowless saves return the refusal (docsave.h) and this is the one place that turns
// it into a box.
#include "docsave.h"
#include <vector>

// Shows the refusal's box (its text, icon and title, with an OK button); nothing for
// no refusal, for a failure the error reporter has already shown, or inside an
// operation that has told the server lost or out of reach (ServerLossTold).
void ShowRefusal(const DocRefusal& refusal);

// The saves of one window (a New form's, a settlement's, a pay-now's, an Edit form's)
// whose commit outcome stayed unknown: what each left to look up (DocUnknownSave) and
// the window's draft, as one text, after the last.  The window's save pressed again
// first asks TakeStored (TakeStoredEdit): whether this very draft is stored, by its id
// (its edit by the change counter), whatever the window shows now; stored, it must not
// be stored twice.
class DocUnknownSaves {
public:
    // Whether `out` is a refusal whose outcome stayed unknown (a Lost one with an id).
    static bool LeftUnknown(const DocSaveOutcome& out) { return out.refusal.kind == DocRefusalKind::Lost && out.id != 0; }
    DocUnknownSaves() = default;
    DocUnknownSaves(const DocUnknownSaves&) = delete;
    DocUnknownSaves& operator=(const DocUnknownSaves&) = delete;
    // A save of a document of `kind`; `loadedVersion`: an edit's change counter as
    // loaded (-1 for a new document, whose id the workstation then gives no other
    // document until its outcome is known: ReserveId).
    void Note(const DocKind& kind, const DocSaveOutcome& out, const QString& draftNow, qint64 loadedVersion = -1);
    // The window starts another draft: the saves are no more its own (their ids stay
    // kept, their outcome still unknown).
    void Forget();
    bool Any() const { return !m_saves.empty(); }
    // Looks the saves of a new document of `kind` up (DocStoredAfterUnknown).  Stored:
    // its id, once the operator has been told it was saved already (in a box titled
    // `title`; `draftNow` tells whether he changed the draft since), all forgotten.  Not
    // stored: 0, nothing shown, all forgotten (the window saves as new).  Still unknown:
    // -1, after a box saying nothing was saved this time.
    double TakeStored(const DocKind& kind, const QString& draftNow, const QString& title);
    // The same for the edit of a stored document (DocEditStoredAfterUnknown): stored,
    // the document's id after the box saying its edit was saved already.
    double TakeStoredEdit(const DocKind& kind, const QString& draftNow, const QString& title);

private:
    double take(const DocStoredLookUp& found, bool edit, const QString& draftNow, const QString& title);
    // Forgets the saves; `known`: their outcome is known, their ids may be given again.
    void clear(bool known);
    std::vector<DocUnknownSave> m_saves;
    QString m_table;  // the kind's header table, whose ids are kept
    QString m_draft;
};
