#include "printing/billprint.h"
#include <QDebug>
#include <QHash>

namespace {
QHash<QString, BillPrinter>& Printers()
{
    static QHash<QString, BillPrinter> printers;
    return printers;
}
QString Key(const QString& strReportName) { return strReportName.trimmed().toLower(); }
} // namespace

void RegisterBillPrinter(const QString& strReportName, BillPrinter printer)
{
    if (printer)
        Printers().insert(Key(strReportName), std::move(printer));
    else
        Printers().remove(Key(strReportName));
}

bool HasBillPrinter(const QString& strReportName) { return Printers().contains(Key(strReportName)); }

void PrintBill(const QString& strReportName, bool blnPreview, long long id)
{
    const auto it = Printers().constFind(Key(strReportName));
    if (it == Printers().constEnd()) {
        // Every document kind's report has a builder; a name without one is a caller's
        // mistake, which the user cannot mend.
        qCritical("PrintBill: no builder for the report \"%s\"", qPrintable(strReportName));
        Q_ASSERT_X(false, "PrintBill", "unknown report name");
        return;
    }
    (*it)(blnPreview, id);
}
