#include "reports/engine/reportdef.h"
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
