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
// A noted statement: its text, and whether the document's id is its one value.
using NotedRead = std::pair<QString, bool>;

// By form name, lower case.  A form knows its reads only once a window of it is made and
// opens a document: its grid's columns and its header's controls decide them.
QHash<QString, std::vector<NotedRead>>& noted()
{
    static QHash<QString, std::vector<NotedRead>> reads;
    return reads;
}

[[maybe_unused]] const bool kSentAhead = AddDocumentOpeningReads([](const QString& formName, double dblId) {
    std::vector<Connection::Query> queries;
    const auto it = noted().constFind(formName.toLower());
    if (it == noted().cend()) return queries;
    for (const auto& [sql, byId] : *it) queries.push_back({sql, byId ? QVariantList{dblId} : QVariantList{}});
    return queries;
});
} // namespace

void NoteDocOpeningReads(const QString& formName, const std::vector<Connection::Query>& reads, double dblId)
{
    const QString key = formName.toLower();
    std::vector<NotedRead> texts;
    for (const Connection::Query& q : reads) {
        const bool byId = q.params == QVariantList{dblId};
        if (!byId && !q.params.isEmpty()) {
            noted().remove(key);
            return;
        }
        texts.emplace_back(q.sql, byId);
    }
    noted().insert(key, std::move(texts));
}
