#include "docopening.h"
#include "docsave.h"
#include "forms/openform.h"
#include <QHash>

std::vector<Connection::Query> DocOpeningReads::Of(double dblId) const
{
    if (!row) return {};
    std::vector<Connection::Query> queries{DocHeaderQuery(*row, dblId, outer), DocLinesQuery(*row, dblId, pictureColumns)};
    if (!listsSql.isEmpty()) queries.push_back({listsSql, {}});
    return queries;
}

namespace {
// By form name, lower case.  A form knows its reads only once a window of it is made and
// opens a document: its grid's columns and its header's controls decide them.
QHash<QString, DocOpeningReads>& noted()
{
    static QHash<QString, DocOpeningReads> reads;
    return reads;
}

[[maybe_unused]] const bool kSentAhead = AddDocumentOpeningReads([](const QString& formName, double dblId) {
    const auto it = noted().constFind(formName.toLower());
    return it == noted().cend() ? std::vector<Connection::Query>{} : it->Of(dblId);
});
} // namespace

void NoteDocOpeningReads(const QString& formName, const DocOpeningReads& reads) { noted().insert(formName.toLower(), reads); }
