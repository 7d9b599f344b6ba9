#pragma once
// A form's grid as the clerk sees it, one line a column, written so that a test can hold
// it against a table of the form's design: a slip in a column's row (a wrong caption, a
// column cut too narrow to read its figure, a figure left-aligned) shows in no query's
// result.  Any form's grid, found by its object name.
#include "platform/vsgrid.h"
#include <QStringList>
#include <QWidget>

namespace designedgrid {

// The alignment as the design names it: "L" left, "R" right, "G" general; "*" in a
// designed row where the design leaves it open.
inline QString AlignName(int a)
{
    switch (a) {
    case flex::flexAlignLeftCenter: return QStringLiteral("L");
    case flex::flexAlignRightCenter: return QStringLiteral("R");
    case flex::flexAlignGeneral: return QStringLiteral("G");
    default: return QString::number(a);
    }
}

// One line a column: "key|caption|width|alignment|shown" ("hidden" for a hidden one).
// A field the designed line gives as "*" (a width or an alignment the design leaves
// open) is not compared.  The result grid is grdView (the money items' grdMx), or the
// one named (a pop-up's grids are always named).
inline QStringList Columns(const QWidget& form, const QStringList& designed, const QString& grid = QString())
{
    const auto* g = form.findChild<VSFlexGrid*>(grid.isEmpty() ? QStringLiteral("grdView") : grid);
    if (!g && grid.isEmpty()) g = form.findChild<VSFlexGrid*>(QStringLiteral("grdMx"));
    if (!g) return {QStringLiteral("no result grid")};
    QStringList out;
    for (int c = 0; c < g->Cols(); ++c) {
        QStringList f{g->ColKey(c), c == 0 && g->ColKey(c) == QLatin1String("Fix") ? QString() : g->TextMatrix(0, c), QString::number(g->ColWidth(c)),
                      AlignName(g->ColAlignment(c)), g->ColHidden(c) ? QStringLiteral("hidden") : QStringLiteral("shown")};
        if (c < designed.size()) {
            const QStringList d = designed[c].split(QLatin1Char('|'));
            for (int i = 0; i < f.size() && i < d.size(); ++i)
                if (d[i] == QLatin1String("*")) f[i] = QStringLiteral("*");
        }
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace designedgrid
