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

// The saves of one New window (a document's, a settlement's, a pay-now's) whose commit
// outcome stayed unknown: the ids they gave the document (DocSaveOutcome::id: it may be
// stored under one of them) and the window's draft, as one text, after the last.  The
// window's save pressed again first asks TakeStored: a number one of them holds is
// that very document, saved already, and must not be stored twice.
class DocUnknownSaves {
public:
    // Whether `out` is a refusal whose outcome stayed unknown (a Lost one with an id).
    static bool LeftUnknown(const DocSaveOutcome& out) { return out.refusal.kind == DocRefusalKind::Lost && out.id != 0; }
    void Note(double id, const QString& draftNow);
    void Forget();
    bool Any() const { return !m_ids.empty(); }
    // The one of them stored under the number `num` of `kind`: its id, once the operator
    // has been told it was saved already (in a box titled `title`; `draftNow` tells
    // whether he changed the draft since), and all of them forgotten.  0 when none is
    // (nothing shown); -1 when it could not be read (the failure told).
    double TakeStored(const DocKind& kind, const QString& num, const QString& draftNow, const QString& title);

private:
    std::vector<double> m_ids;
    QString m_draft;
};
