#pragma once
// The lock one document is changed under: its edit, its delete, a pay-now of it and
// every settlement that settles it take the same key, so they run one at a time.
#include <QStringList>
#include <vector>

struct DocKind;

// Holds the lock of document `id` of `kind` until the main-database transaction ends
// (PostgreSQL; SQLite serialises its writers by the file lock).  Raises after a
// reported failure.  A caller locking several documents takes them in ascending id
// order, so that two such callers never wait on each other.
void lockDocument(const DocKind& kind, double id);
// The locks of many documents of `kind`, taken in ascending id order (duplicates once),
// in one statement per 400; the locks of `after` (SqlXactLock keys) in the last, after
// the documents'.
void lockDocuments(const DocKind& kind, std::vector<double> ids, const QStringList& after = {});
