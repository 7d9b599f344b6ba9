/*
 * Keeps a table from report name to builder and sends each print call through it. Other files
 * enter their builders while static objects are still being set up, so the table sits in a
 * function's own static and is built on first use. Names are trimmed and lowercased both on entry
 * and on lookup, so " Cgjhd" and "cgjhd" meet the same entry.
 */
#include "printing/billprint.h"
#include "platform/registryfaults.h"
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

void RegisterBillPrinter(const QString& strReportName, BillPrinter printer, const QString& place)
{
    static QHash<QString, QString> places;
    const QString key = Key(strReportName);
    if (!printer) {
        Printers().remove(key);
        places.remove(key);
    } else if (Printers().contains(key)) {
        registryfaults::NoteClash(registryfaults::Cause::Prints, QStringLiteral("bill printers (RegisterBillPrinter)"), strReportName, strReportName,
                                  places.value(key), place);
    } else {
        Printers().insert(key, std::move(printer));
        places.insert(key, place);
    }
}

bool HasBillPrinter(const QString& strReportName) { return Printers().contains(Key(strReportName)); }

void PrintBill(const QString& strReportName, bool blnPreview, long long id)
{
    const auto it = Printers().constFind(Key(strReportName));
    if (it == Printers().constEnd()) {
        // Every document kind's report has a builder; a name without one is a caller's
        // mistake, which the user cannot mend.
        qCritical("PrintBill: no builder for the report \"%s\"", qPrintable(strReportName));
        // Stops a debug build only; a release build goes on to the return.
        Q_ASSERT_X(false, "PrintBill", "unknown report name");
        return;
    }
    (*it)(blnPreview, id);
}
