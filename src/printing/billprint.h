#pragma once
// The one call point through which every document form prints or previews a saved
// document.  The print data builders register themselves here by report name, so a
// form never needs to know which builder, template or viewer serves its kind.
#include <QString>
#include <functional>

// A builder for one report: shows the preview (`preview` true) or prints the saved
// document `id`.
using BillPrinter = std::function<void(bool preview, long long id)>;

// Registers the builder of a report name, such as "Cgjhd"; a null one drops the name's.
// A second builder of a name (case ignored) is refused: the first stays and the clash is
// noted with both places (`place`, TVRN_HERE).
void RegisterBillPrinter(const QString& strReportName, BillPrinter printer, const QString& place = QString());
bool HasBillPrinter(const QString& strReportName);

// Prints or previews the saved document `id` of the report `strReportName`.  Every
// document kind's report has a builder; an unknown name is a programming error that is
// logged, and nothing prints.
void PrintBill(const QString& strReportName, bool blnPreview, long long id);
