#pragma once
// The settlement kinds the settlement tests run over, taken from the document kinds'
// rows (a kind that settles another), so that a new settlement kind is run by each of
// them without a line of its own; a test that keeps texts per kind fails naming a kind
// it has no case for (MissingCases).
#include "records/dockinds.h"
#include <QStringList>

namespace testsupport {

inline QStringList SettlementCodes()
{
    QStringList codes;
    for (const DocKind& k : DocKinds())
        if (SettledKindOf(k)) codes << k.Code();
    return codes;
}

// The settlement kinds without a case in `cases` (each case's `code`), and the cases of
// a code that is no settlement kind, each with what to do.
template <typename Cases>
QStringList MissingCases(const Cases& cases)
{
    QStringList faults;
    const QStringList codes = SettlementCodes();
    for (const QString& code : codes) {
        bool found = false;
        for (const auto& c : cases) found = found || code == QLatin1String(c.code);
        if (!found) faults << QStringLiteral("the settlement kind %1 has no case: add its row").arg(code);
    }
    for (const auto& c : cases)
        if (!codes.contains(QLatin1String(c.code)))
            faults << QStringLiteral("the case %1 is no settlement kind: remove its row").arg(QLatin1String(c.code));
    return faults;
}

} // namespace testsupport
