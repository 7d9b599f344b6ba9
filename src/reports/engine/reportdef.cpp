#include "reports/engine/reportdef.h"

namespace {
std::vector<const ReportDef*>& rptDefList()
{
    static std::vector<const ReportDef*> all;
    return all;
}
} // namespace

const std::vector<const ReportDef*>& ReportDefs() { return rptDefList(); }

bool RegisterReportDef(const ReportDef* def)
{
    if (def && !FindReportDef(def->formName)) rptDefList().push_back(def);
    return true;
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
