#pragma once
// Named paper sizes of the default printer.  The printer's own sizes come from the
// printer service (the system's printers through QPrinterInfo; tests put their own in
// its place); the sizes the operator adds are kept per printer name in the
// configuration store (TUserDefPage), since CUPS keeps no list of named forms that a
// program may add to, and the print routines apply them as page sizes.  Sizes are in
// thousandths of a millimetre, as the spooler's forms measure them.
#include <QString>
#include <vector>

struct PaperForm {
    QString name;
    long width = 0;   // thousandths of a millimetre
    long height = 0;
};

class PrinterService {
public:
    virtual ~PrinterService() = default;
    // The default printer's name; empty when none is installed.
    virtual QString DefaultPrinterName() const = 0;
    // The printer's own paper sizes.
    virtual std::vector<PaperForm> OwnForms(const QString& printer) const = 0;
};

// The service in use: the system's unless a test put one in its place.
PrinterService& ThePrinterService();
// Puts a service in place (not owned); nullptr restores the system's.
void SetPrinterService(PrinterService* service);

// The sizes stored for a printer, in the order they were added.  Empty when none or
// when the store cannot be read (reported).
std::vector<PaperForm> GetUserDefPages(const QString& printer);
// The printer's forms: its own sizes, then the stored ones.
std::vector<PaperForm> GetPrinterForms(const QString& printer);

// Centimetres to thousandths of a millimetre, the nearest whole number (halves to
// even, as the spooler's sizes were rounded).  Raises VbError (overflow) when the
// result does not fit a signed 32-bit number.
long PaperCmToForm(double cm);
// The default printer's form of exactly this name (its own sizes, then the stored
// ones); false when there is none or no printer.
bool FindPrinterForm(const QString& strName, PaperForm& form);

// Adds a named paper size (centimetres) to the default printer and tells the outcome
// in a box titled "提示信息": refused when the printer has a form of exactly that size
// (naming it) or of that name, or when no printer is installed; then the forms are
// read again and the size is reported as added or not.  True when it was added.
bool AddPage4CurrentPrinter(const QString& strPaperName, double dblPaperWidth, double dblPaperHeight);
