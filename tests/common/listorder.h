#pragma once
// Codes for the lists' order tests: saved in one order, listed in another.  Their order
// by character code with case ignored (what both engines are asked for) differs from
// the order they are saved in, from their byte order (case kept) and from a locale's
// order (which passes over " ", "-" and "_"); "R-9" and "r-9" are one code with case
// ignored, so the one saved first (the lower id) is listed first.
#include "platform/vsgrid.h"
#include <QStringList>

namespace listorder {

inline const QStringList& SavedCodes()
{
    static const QStringList c{"R_1", "R-9a", "R-9", "R 2", "r-9", "R-10"};
    return c;
}

inline const QStringList& ListedCodes()
{
    static const QStringList c{"R 2", "R-10", "R-9", "r-9", "R-9a", "R_1"};
    return c;
}

// The texts of one column of a grid's data rows, top to bottom.
inline QStringList Column(const VSFlexGrid& g, const QString& key)
{
    QStringList out;
    const int c = g.ColIndex(key);
    if (c < 0) return {QStringLiteral("no column ") + key};
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

} // namespace listorder
