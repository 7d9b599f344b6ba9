#pragma once
// A report form's columns, sort list and totals as the clerk sees them, written so that
// a test can hold them against a table of the form's design: a slip in a family's row
// (a wrong caption, a column cut too narrow to read its figure, a total over the wrong
// column) shows in no query's result.  The form is found by its name; its grid, sort
// list and totals by their object names, as on every report form.
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "reports/engine/reportdef.h"
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace rptdesigned {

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
// one named.
inline QStringList Columns(const QWidget& form, const QStringList& designed, const QString& grid = QString())
{
    const auto* g = form.findChild<VSFlexGrid*>(grid.isEmpty() ? QStringLiteral("grdView") : grid);
    if (!g && grid.isEmpty()) g = form.findChild<VSFlexGrid*>(QStringLiteral("grdMx"));
    if (!g) return {QStringLiteral("no result grid")};
    QStringList out;
    for (int c = 0; c < g->Cols(); ++c) {
        QStringList f{g->ColKey(c), c == 0 ? QString() : g->TextMatrix(0, c), QString::number(g->ColWidth(c)),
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

// The sort list's entries, in order.
inline QStringList Sorts(const QWidget& form)
{
    const auto* s = form.findChild<ComboBox*>(QStringLiteral("cboSort"));
    if (!s) return {};
    QStringList out;
    for (int i = 0; i < s->ListCount(); ++i) out << s->List(i);
    return out;
}

// One line a total after the record count: "box|label|the column it sums"; "*" for
// the column in the designed line where the design does not say which it sums.
inline QStringList Totals(const QWidget& form, const ReportDef& def, const QStringList& designed = {})
{
    QStringList out;
    for (const RptTotal& t : def.totals) {
        const auto* l = form.findChild<QLabel*>(QStringLiteral("lbl") + t.box.mid(3));
        const int i = int(out.size());
        const bool open = i < designed.size() && designed[i].endsWith(QLatin1String("|*"));
        out << QStringLiteral("%1|%2|%3").arg(t.box, l ? l->text() : QStringLiteral("(no label)"), open ? QStringLiteral("*") : t.field);
    }
    return out;
}

// The columns of a table of designed forms: the form's name, the context it is opened
// with (enmTjZdxx; only where `context`), its columns, its sort list and its totals, as
// Columns, Sorts and Totals write them.
inline void AddColumns(bool context = false)
{
    QTest::addColumn<QString>("form");
    if (context) QTest::addColumn<long>("zdxx");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("sorts");
    QTest::addColumn<QStringList>("totals");
}

// The frame's columns, sort list and totals against the designed ones.
inline void Compare(const QWidget& frame, const ReportDef& def, const QStringList& columns, const QStringList& sorts,
                    const QStringList& totals)
{
    QCOMPARE(Columns(frame, columns), columns);
    QCOMPARE(Sorts(frame), sorts);
    QCOMPARE(Totals(frame, def, totals), totals);
}

} // namespace rptdesigned
