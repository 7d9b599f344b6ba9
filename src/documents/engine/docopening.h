#pragma once
// What a document window (an Edit or Read form) reads to show one stored document: the
// header, the lines with their goods' first pictures, and the header's lists, in one
// round trip.  A window notes its form's reads when it opens a document; the next new
// window of that form opened from a list (OpenForm) has them sent while it is made, and
// its own read of the same statements takes the answers.
#include "docrow.h"
#include "platform/recordset.h"
#include <QString>
#include <vector>

struct DocOpeningReads {
    const DocFormRow* row = nullptr;
    bool outer = false;      // every master joined outer (the header-only edit)
    QString pictureColumns;  // the lines' first-picture columns, empty when not shown
    QString listsSql;        // the header's lists in one statement, empty when none
    // The statements for document `dblId`: the header, the lines, then the lists.
    std::vector<Connection::Query> Of(double dblId) const;
};

// Notes the reads of the form named `formName` (its windows all read alike).
void NoteDocOpeningReads(const QString& formName, const DocOpeningReads& reads);
