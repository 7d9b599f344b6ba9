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

// Notes `reads`, the statements a window of the form named `formName` opens document
// `dblId` with (its windows all read alike): their texts, and which take the document's
// id as their one value.  Reads with values of their own are not noted (another
// document's could not be told from them).
void NoteDocOpeningReads(const QString& formName, const std::vector<Connection::Query>& reads, double dblId);
