#include "printing/billprint.h"
#include "platform/msgbox.h"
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
        MsgBox(QStringLiteral("打印功能尚未就绪。"), vb::vbInformation, QStringLiteral("提示信息"));
        return;
    }
    (*it)(blnPreview, id);
}
