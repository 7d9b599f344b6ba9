/*
 * Places a list of named periods and two date pickers on one grid row, and turns a pair of dates
 * into a SQL condition. A change of the list's index applies the named period to the pickers, and
 * DateA and DateB read back whatever they hold at that moment, changed by hand or not.
 * RptPeriodSql does not depend on the panel.
 */
#include "reports/engine/rptperiod.h"
#include "data/dialect.h"
#include "grids/combos.h"
#include "platform/widgets.h"
#include <QGridLayout>
#include <QLabel>

RptPeriodPanel::RptPeriodPanel(QWidget* panel, QGridLayout* grid, int row) : QObject(panel)
{
    cboSdSelecter = new ComboBox(panel, QStringLiteral("cboSdSelecter"));
    dtpDateA = new DatePicker(panel, QStringLiteral("dtpDateA"), true);
    dtpDateB = new DatePicker(panel, QStringLiteral("dtpDateB"), true);
    int col = 0;
    // Advances col twice per call, so the three calls fill columns 0 to 5.
    auto place = [&](const QString& label, QWidget* w) {
        auto* l = new QLabel(label, panel);
        l->setBuddy(w);
        grid->addWidget(l, row, col++);
        grid->addWidget(w, row, col++);
    };
    place(QStringLiteral("时段选择(&1)"), cboSdSelecter);
    place(QStringLiteral("起始日期(&2)"), dtpDateA);
    place(QStringLiteral("终止日期(&3)"), dtpDateB);
    for (DatePicker* d : {dtpDateA, dtpDateB}) {
        d->setDisplayFormat(kRptPeriodFormat);
        d->setMinimumWidth(210);
    }
    cboSdSelecter->setMinimumWidth(120);
    connect(cboSdSelecter, &QComboBox::currentIndexChanged, this, [this] { cboSdSelecter_Click(); });
}

void RptPeriodPanel::Ready()
{
    FillSdSelecter(cboSdSelecter);
    cboSdSelecter->SetListIndex(cboSdSelecter->ListCount() > 0 ? 0 : -1);
}

void RptPeriodPanel::cboSdSelecter_Click() { ApplySdSelecter(cboSdSelecter, dtpDateA, dtpDateB); }

QDateTime RptPeriodPanel::DateA() const { return dtpDateA->Value(); }
QDateTime RptPeriodPanel::DateB() const { return dtpDateB->Value(); }

QString RptPeriodSql(const QString& dateColumn, const QDateTime& dateA, const QDateTime& dateB)
{
    QStringList parts;
    if (dateA.isValid()) {
        const QString a = CnvrtDateForSql(dateA);
        // A row dated exactly at the start passes the second part only if TSzqc has no row with
        // that date; later rows pass through the ">" alone.
        parts << dateColumn + QStringLiteral(" >= ") + a
              << QStringLiteral("(") + dateColumn + QStringLiteral(" > ") + a +
                     QStringLiteral(" or not exists (select SzqcId from TSzqc where SzqcDate = ") + a + QStringLiteral("))");
    }
    if (dateB.isValid()) parts << dateColumn + QStringLiteral(" <= ") + CnvrtDateForSql(dateB);
    // Two invalid dates give an empty string, so the caller must not put an "and" before it
    // unseen.
    return parts.join(QStringLiteral(" and "));
}
