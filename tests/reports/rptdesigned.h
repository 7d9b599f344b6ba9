#pragma once
// A report form's columns, sort list and totals as the clerk sees them, written so that
// a test can hold them against a table of the form's design: a slip in a family's row
// (a wrong caption, a column cut too narrow to read its figure, a total over the wrong
// column) shows in no query's result.  The form is found by its name; its grid, sort
// list and totals by their object names, as on every report form.
#include "designedgrid.h"
#include "platform/widgets.h"
#include "reports/engine/reportdef.h"
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace rptdesigned {

using designedgrid::AlignName;
using designedgrid::Columns;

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
