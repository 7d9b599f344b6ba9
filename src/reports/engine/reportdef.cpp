#include "reports/engine/reportdef.h"
#include "data/functiontree.h"
#include "platform/registryfaults.h"
#include "printing/statbuild.h"
#include <QHash>

namespace {
std::vector<const ReportDef*>& rptDefList()
{
    static std::vector<const ReportDef*> all;
    return all;
}
QHash<const ReportDef*, QString>& rptDefPlaces()
{
    static QHash<const ReportDef*, QString> places;
    return places;
}

// A row that prints through a statistics builder is held to it: the builder must take
// the row's bill, grouping and contexts, or the print goes under a name made of empty
// parts ("frmtj__ZdsdAspHz") and finds no template.
[[maybe_unused]] const bool kBuilderCheck = registryfaults::AddCheck(registryfaults::Cause::Reports, [] {
    QStringList faults;
    for (const ReportDef* d : rptDefList()) {
        // A context no chosen record has gives the row leaves and report names of empty parts.
        for (long z : d->zdxxs)
            if (TjZdxxPart(z).part.isEmpty())
                faults << QStringLiteral("report row \"") + d->formName + QStringLiteral("\" at ") + ReportDefPlace(*d) +
                              QStringLiteral(": no chosen-record context has the value ") + QString::number(z) +
                              QStringLiteral(" (enmTjZdxx, src/forms/rptform.h)");
        faults << ReportDefRightFaults(*d) << ReportDefLineFaults(*d);
        if (d->builder.isEmpty()) continue;
        const QString fault = TjBuilderFault(d->builder, d->formName, d->tjBill, d->tjKind, d->zdxxs);
        if (!fault.isEmpty())
            faults << QStringLiteral("report row \"") + d->formName + QStringLiteral("\" at ") + ReportDefPlace(*d) +
                          QStringLiteral(": ") + fault;
    }
    return faults;
});
} // namespace

const std::vector<const ReportDef*>& ReportDefs() { return rptDefList(); }

bool RegisterReportDef(const ReportDef* def, const QString& place)
{
    if (!def) return true;
    if (const ReportDef* first = FindReportDef(def->formName)) {
        registryfaults::NoteClash(registryfaults::Cause::Reports, QStringLiteral("report rows (RegisterReportDef)"), def->formName, first->formName,
                                  ReportDefPlace(*first), place);
        return true;
    }
    rptDefList().push_back(def);
    rptDefPlaces().insert(def, place);
    return true;
}

QString ReportDefPlace(const ReportDef& def) { return rptDefPlaces().value(&def); }

QStringList ReportDefRightFaults(const ReportDef& def)
{
    QStringList faults;
    const QString rowPlace = !ReportDefPlace(def).isEmpty() ? ReportDefPlace(def)
                             : !def.place.isEmpty()         ? def.place
                                                            : QStringLiteral("(place not given)");
    // `piece` names the column, entry, total or parameter, and where it is written when
    // that is known (else the row's place stands for it).
    const auto check = [&](const QString& right, const QString& piece, const registryfaults::Where& where) {
        if (right.isEmpty() || IsFunctionRight(right)) return;
        faults << QStringLiteral("report row \"") + def.formName + QStringLiteral("\" at ") +
                      (where.line ? registryfaults::Place(where) + QStringLiteral(" (the row at ") + rowPlace + u')' : rowPlace) +
                      QStringLiteral(": its ") + piece + QStringLiteral(" stands behind the right \"") + right +
                      QStringLiteral("\", which is no right of the function tree (FunctionTreeNodes(), src/data/functiontree.cpp), so "
                                     "no operator but the administrator would see it; name one of the tree's rights.");
    };
    for (const RptColumn& c : def.columns) check(c.right, QStringLiteral("column \"") + c.key + u'"', c.where);
    for (const RptSort& s : def.sorts) check(s.right, QStringLiteral("sort entry \"") + s.caption + u'"', s.where);
    for (const RptTotal& t : def.totals) check(t.right, QStringLiteral("total \"") + t.label + QStringLiteral("\" (") + t.box + u')', t.where);
    for (const RptOwnPara& p : def.paras) check(p.right, QStringLiteral("print parameter \"") + p.name + u'"', {});
    return faults;
}

QStringList ReportDefLineFaults(const ReportDef& def)
{
    // A message names an entry or a total by its line: each needs one of its own
    // within the row, whichever compiler built the program.
    const QString rowPlace = !ReportDefPlace(def).isEmpty() ? ReportDefPlace(def) : def.place;
    const QString row = QStringLiteral("report row \"") + def.formName + QStringLiteral("\" at ") + rowPlace;
    return registryfaults::RowLineFaults(row + QStringLiteral(", its sort list"), QStringLiteral("RptSortItem(…) in a RptSorts list, or RptSortRow"),
                                         def.sorts, [](const RptSort& s) { return s.caption; }) +
           registryfaults::RowLineFaults(row + QStringLiteral(", its totals"), QStringLiteral("RptTotalRow"), def.totals,
                                         [](const RptTotal& t) { return t.box; });
}

const ReportDef* FindReportDef(const QString& strFormName)
{
    for (const ReportDef* d : rptDefList())
        if (d->formName.compare(strFormName, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

const RptColumn* FindRptColumn(const ReportDef& def, const QString& strKey)
{
    for (const RptColumn& c : def.columns)
        if (c.key.compare(strKey, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}
