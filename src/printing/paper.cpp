/*
 * Looks up, lists and extends the paper sizes of the default printer. A printer's list is built in
 * GetPrinterForms from two sources: the sizes its service reports, then the rows stored under its
 * name in TUserDefPage. FindPrinterForm searches that list, and AddPage4CurrentPrinter checks
 * against it, inserts a row and reads the list again to see whether the size arrived. The service
 * behind it is one process-wide pointer, which falls back to the system's printers while it is
 * null.
 */
#include "paper.h"

#include "data/dal.h"
#include "data/dialect.h"
#include "data/errlog.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include <QPageSize>
#include <QPrinterInfo>
#include <cmath>

namespace {

class SystemPrinterService : public PrinterService {
public:
    QString DefaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }
    // A name QPrinterInfo does not know gives an empty list, so such a printer has just its stored
    // sizes.
    std::vector<PaperForm> OwnForms(const QString& printer) const override
    {
        std::vector<PaperForm> out;
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (info.isNull()) return out;
        for (const QPageSize& ps : info.supportedPageSizes()) {
            // Sizes come as fractional millimetres and are rounded to whole thousandths: 215.9 mm
            // becomes 215900.
            const QSizeF mm = ps.size(QPageSize::Millimeter);
            out.push_back({ps.name(), static_cast<long>(std::lround(mm.width() * 1000)),
                           static_cast<long>(std::lround(mm.height() * 1000))});
        }
        return out;
    }
};

// Null means the system's service. The pointer is not owned, so a service put here must outlive
// its use or be taken out with nullptr.
PrinterService* g_paperService = nullptr;

const QString kPaperTitle = QStringLiteral("提示信息");

// The name is compared without case but both measures must be equal, and width and height are not
// interchangeable: 210000 x 297000 does not match 297000 x 210000.
bool paperFormIsIn(const std::vector<PaperForm>& forms, const QString& name, long width, long height)
{
    for (const PaperForm& f : forms)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0 && f.width == width && f.height == height) return true;
    return false;
}

} // namespace

PrinterService& ThePrinterService()
{
    static SystemPrinterService system;
    return g_paperService ? *g_paperService : system;
}

void SetPrinterService(PrinterService* service) { g_paperService = service; }

long PaperCmToForm(double cm)
{
    const double v = std::nearbyint(cm * 10000);  // the default rounding: to nearest, halves to even
    // Tested before the cast, because converting NaN or an out-of-range double to an integer is
    // undefined. The limits are those of 32 bits even where long is wider.
    if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0)
        throw VbError(errnum::kOverflow, QStringLiteral("溢出"));
    return static_cast<long>(v);
}

bool FindPrinterForm(const QString& strName, PaperForm& form)
{
    const QString printer = ThePrinterService().DefaultPrinterName();
    if (printer.isEmpty() || strName.isEmpty()) return false;
    // The first match wins, so a printer's own form hides a stored one of the same name. Case
    // counts here, unlike in AddPage4CurrentPrinter; `form` is left untouched when nothing
    // matches.
    for (const PaperForm& f : GetPrinterForms(printer))
        if (f.name == strName) {
            form = f;
            return true;
        }
    return false;
}

std::vector<PaperForm> GetUserDefPages(const QString& printer)
{
    std::vector<PaperForm> out;
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select * from TUserDefPage where UserDefPagePrinter=") +
                                            SqlText(printer) + QStringLiteral(" order by UserDefPageId"));
    if (!rs) return out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        out.push_back({rs->Fields(QStringLiteral("UserDefPageName")).Str(),
                       static_cast<long>(rs->Fields(QStringLiteral("UserDefPageWidth")).Lng()),
                       static_cast<long>(rs->Fields(QStringLiteral("UserDefPageHeight")).Lng())});
    return out;
}

std::vector<PaperForm> GetPrinterForms(const QString& printer)
{
    std::vector<PaperForm> out = ThePrinterService().OwnForms(printer);
    // The loop keeps the returned temporary vector alive until it ends, so its elements can be
    // moved from.
    for (PaperForm& f : GetUserDefPages(printer)) out.push_back(std::move(f));
    return out;
}

bool AddPage4CurrentPrinter(const QString& strPaperName, double dblPaperWidth, double dblPaperHeight)
{
    try {
        // The sizes first: one that does not fit is reported as an error whatever the printer.
        const long width = PaperCmToForm(dblPaperWidth), height = PaperCmToForm(dblPaperHeight);
        const QString printer = ThePrinterService().DefaultPrinterName();
        if (printer.isEmpty()) {
            MsgBox(QStringLiteral("未安装打印机，添加纸张类型失败，请先安装打印机驱动程序，然后重试。"), vb::vbOKOnly, kPaperTitle);
            return false;
        }
        // Both refusals below work on this one reading of the list.
        const std::vector<PaperForm> forms = GetPrinterForms(printer);
        // The size is checked over all forms before any name is, so a form that agrees in both is
        // reported as a size clash.
        for (const PaperForm& f : forms)
            if (f.width == width && f.height == height) {
                MsgBox(QStringLiteral("默认打印机存在相同大小的纸张类型，该纸张类型名称为“") + f.name +
                           QStringLiteral("”，请先选用该纸张类型。"),
                       vb::vbOKOnly, kPaperTitle);
                return false;
            }
        for (const PaperForm& f : forms)
            if (f.name.compare(strPaperName, Qt::CaseInsensitive) == 0) {
                MsgBox(QStringLiteral("纸张类型名称已经被占用，请指定另外的该纸张类型名称，然后重试。"), vb::vbOKOnly, kPaperTitle);
                return false;
            }
        // A form needs a name and a sheet to print on, as the spooler's do; one without
        // is not stored, and the reading back tells that it was not added.
        if (!strPaperName.isEmpty() && width > 0 && height > 0)
            ExecSql4CfgDB(QStringLiteral("insert into TUserDefPage (UserDefPagePrinter, UserDefPageName, UserDefPageWidth, "
                                         "UserDefPageHeight) values (") +
                          SqlText(printer) + QStringLiteral(", ") + SqlText(strPaperName) + QStringLiteral(", ") +
                          QString::number(width) + QStringLiteral(", ") + QString::number(height) + QStringLiteral(")"));
        // Success is judged by reading the forms back, not by the insert having returned; a
        // skipped insert therefore ends in the failure box.
        if (paperFormIsIn(GetPrinterForms(printer), strPaperName, width, height)) {
            MsgBox(QStringLiteral("添加纸张类型成功。"), vb::vbOKOnly, kPaperTitle);
            return true;
        }
        MsgBox(QStringLiteral("添加纸张类型失败。"), vb::vbOKOnly, kPaperTitle);
        return false;
    } catch (...) {
        // An overflow from PaperCmToForm also lands here. The argument values are joined in the
        // order of the names listed before them, so a changed parameter list must be changed in
        // both.
        CaptureCurrentError();
        ErrHandle(QStringLiteral("mdlPrint"), QStringLiteral("AddPage4CurrentPrinter"),
                  QStringLiteral("strPaperName,dblPaperWidth,dblPaperHeight"),
                  strPaperName + u',' + conv::NumText(dblPaperWidth) + u',' + conv::NumText(dblPaperHeight));
        return false;
    }
}
