/*
 * Joins a period panel and, where the definition asks for it, a chosen-master panel into a report
 * frame, and directs its query and its print. BuildQuery insists on a picked record before it
 * takes the statement from the subclass's PeriodQuery, while PrintRpt hands PrintArgs to the
 * definition's builder or falls back on the base frame. The chosen pointer stays null for other
 * definitions, so code using it must test it first.
 */
#include "reports/engine/rptperiodframe.h"
#include "platform/widgets.h"
#include <QLabel>

std::vector<TjReportName> RptPeriodReportNames(const ReportDef& def)
{
    std::vector<TjReportName> names;
    const TjBuilder* b = def.builder.isEmpty() ? nullptr : FindTjBuilder(def.builder);
    // An empty builder name and one that FindTjBuilder does not know end the same way, with the
    // row's own name and caption.
    if (!b) {
        names.push_back({def.formName, def.printCaption});
        return names;
    }
    if (!def.Chosen()) {
        names.push_back(TjReportNameOf(*b, def.tjBill, def.tjKind, 0));
        return names;
    }
    // One name per code, in the order of zdxxs; an empty list yields no names.
    for (long z : def.zdxxs) names.push_back(TjReportNameOf(*b, def.tjBill, def.tjKind, z));
    return names;
}

RptPeriodFrame::RptPeriodFrame(const ReportDef& def, QWidget* parent, bool finish) : RptFrame(def, parent)
{
    lblCaption = lblTitle;
    period = new RptPeriodPanel(picCriteria, CriteriaGrid(), 0);
    // These are shortcuts to the panel's own controls, not further widgets.
    cboSdSelecter = period->cboSdSelecter;
    dtpDateA = period->dtpDateA;
    dtpDateB = period->dtpDateB;
    if (def.Chosen()) {
        chosen = new RptChosenMaster(picCriteria, CriteriaGrid(), 1, def.zdxxs);
        cboXx = chosen->cboXx;
        lblXx = chosen->lblXx;
    }
    if (finish) FinishCriteria();
}

void RptPeriodFrame::FillCriteriaLists()
{
    if (chosen) {
        chosen->Ready(menmTjZdxx);
        const QString title = ChosenTitle(chosen->Kind() ? chosen->KindWord() : QStringLiteral("xx"));
        lblCaption->setText(title);
        setWindowTitle(title);
    }
    period->Ready();
}

void RptPeriodFrame::PeriodCriteria(RptPeriodCriteria& c) const
{
    c.dateA = period->DateA();
    c.dateB = period->DateB();
    // Without a pick both fields keep what the caller passed in, so c should arrive freshly
    // constructed.
    if (chosen && chosen->Picked()) {
        c.chosenStem = chosen->Stem();
        c.chosenId = chosen->PickedId();
    }
    c.ls = LimitSort();
}

bool RptPeriodFrame::BuildQuery(const RptLimitSort& ls, RptQuery& q)
{
    // Refusing here leaves q untouched.
    if (chosen && !chosen->RequirePicked()) return false;
    q = PeriodQuery(ls);
    return true;
}

void RptPeriodFrame::AddPrintValues(RptPrintValues& v) const
{
    v.begin = period->DateA();
    v.end = period->DateB();
}

TjPrintArgs RptPeriodFrame::PrintArgs() const
{
    TjPrintArgs a;
    a.datBegin = period->DateA();
    a.datEnd = period->DateB();
    if (chosen) {
        a.strNameOfZdxx = chosen->PickedName();
        a.enmTjZdxx = chosen->Kind();
    }
    a.strShowNote = ShowNote();
    a.strSortNote = cboSort->Text();
    a.strOrderNote = cboOrder->Text();
    // The rows shown and their totals: what was summed is what is printed.
    const RecordsetPtr shown = ShownResult();
    // Without a result the count is 0 and rsShown below is null, so a builder has to allow for
    // both.
    a.lngJls = shown ? long(shown->RecordCount()) : 0;
    a.dblJehj = ShownTotal(QStringLiteral("txtJehj"));
    a.strSql = KeptSql();
    a.rsShown = shown;
    a.enmTjKind = Def().tjKind;
    a.enmTjBill = Def().tjBill;
    return a;
}

void RptPeriodFrame::PrintRpt(bool blnPreview)
{
    // The print values are taken from the result on show, so nothing is printed before there is
    // one.
    if (!InResultState()) return;
    const TjBuilder* b = Def().builder.isEmpty() ? nullptr : FindTjBuilder(Def().builder);
    if (!b) {
        RptFrame::PrintRpt(blnPreview);
        return;
    }
    PrintTjOfBuilder(*b, blnPreview, PrintArgs());
}
