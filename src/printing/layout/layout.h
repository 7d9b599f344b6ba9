#pragma once
// The page-layout engine of every print: a layout (page, sections, controls) read
// from and written to the program's own UTF-8 XML, laid out in two passes into pages
// (so the page count is known before a page is painted) and painted page by page on
// any QPainter (screen, printer, PDF, picture).  All measures are twips (1/1440 inch).
// No script or expression is ever run: a format is a pattern, data only.
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class ParaLookup;
class RowSet;

namespace layout {

// Section type codes, as the templates store them.
namespace section {
constexpr int ReportHeader = 0, PageHeader = 1, GroupHeader = 2, Detail = 3, GroupFooter = 4, PageFooter = 5,
              ReportFooter = 6;
}

enum class ControlKind { Label, Field, Line, Rectangle, Image, PageNumber, PageCount, Data };

struct FontSpec {
    QString family = QStringLiteral("宋体");
    double size = 9;  // points
    bool bold = false, italic = false, underline = false;
};

struct Control {
    ControlKind kind = ControlKind::Label;
    QString name;
    QString text;     // a Label's caption; a page number's pattern ("%1" the page, "%2" the count)
    QString field;    // a Field's detail column
    QString param;    // a Field's parameter (bound with its typed value)
    QString picture;  // an Image's file, a bare name beside the template
    QString format;   // number or date pattern
    QRect rect;       // within the section
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool border = false;
    int lineWidth = 15;
};

struct Section {
    QString name;
    int type = section::Detail;
    int height = 300;
    bool canGrow = false;
    QString tag;
    QString groupBy;  // group sections: the detail column whose change starts a group
    std::vector<Control> controls;
};

struct PageSetup {
    QString paper = QStringLiteral("A4");  // a paper name, or empty with width and height
    int width = 0, height = 0;             // twips, for paper "" (custom)
    bool landscape = false;
    int left = 720, top = 720, right = 720, bottom = 720;
    QSize SizeTwips() const;  // the sheet as oriented
};

struct Report {
    QString name;
    PageSetup page;
    std::vector<Section> sections;
    QString folder;  // where the template lies (for its pictures); ends in "/"
};

// Reads a layout; false (and why, in `error`) when the file cannot be read or is no
// layout of ours.
bool LoadLayout(const QString& path, Report& report, QString* error = nullptr);
QByteArray LayoutToXml(const Report& report);
bool SaveLayout(const QString& path, const Report& report);

// How parameters reach the controls: by the template's kind.
enum class Binding {
    Xml,  // every control named like a parameter takes its text
    Rpx,  // only Labels of sections 0 to 5 take it; detail rows only through "dctDetailDataControl"
    Rpt   // Field controls with a parameter take its typed value, formatted
};
Binding BindingOfFile(const QString& fileName);

// One thing drawn on a page, in page twips.
struct Item {
    enum Kind { Text, Line, Box, Picture } kind = Text;
    QRect rect;
    QString text;
    int font = 0;  // index into Document::fonts
    int flags = 0;
    bool border = false;
    int lineWidth = 15;
    std::shared_ptr<QPixmap> pixmap;
};

struct Document {
    QSize pageSize;     // twips
    QString paperName;  // a named paper of the printer the sheet is, or empty
    std::vector<QFont> fonts;
    std::vector<std::vector<Item>> pages;
    int PageCount() const { return int(pages.size()); }
};

// Lays the report out with its data: the detail rows, the parameters, bound the way
// `binding` says.  Page numbers are filled in once the count is known.
std::shared_ptr<Document> Paginate(const Report& report, const RowSet& rows, const ParaLookup& paras, Binding binding);

// The report in reading order, for the exports that carry text rather than pages:
// the header sections' texts line by line, the detail section as a table (one row per
// detail row, one cell per text control from left to right), then the footers' lines.
struct FlowCell {
    QString text;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
};
struct FlowBlock {
    bool table = false;                       // the detail rows; otherwise lines of text
    std::vector<std::vector<FlowCell>> rows;  // a line's cells, or a table row's cells
};
std::vector<FlowBlock> ReadingOrder(const Report& report, const RowSet& rows, const ParaLookup& paras, Binding binding);

// Paints page `index` (from 0) with `scale` device pixels per twip, at the painter's
// current origin.
void PaintPage(const Document& doc, int index, QPainter& painter, double scale);
// Prints every page (or pages from..to, from 1) on the printer; `onPage` is told each
// page before it is printed and may stop the print by returning false.  False when
// the painter cannot start on the printer or the print was stopped.
bool PrintDocument(const Document& doc, QPrinter& printer, const std::function<bool(int page, int count)>& onPage = {});

// The print fonts of this process (their families), registered on first need by
// RegisterPrintFonts.
const QStringList& PrintFontFamilies();
// Registers the print fonts of the first of `folders` that holds a whole set; when none has,
// those of `cacheFolder`, made there first from the faces in `sourceDir` when they are
// missing or stale.  When none can be had it writes a log line and gives no family:
// the templates' families then map to the installed faces.  The families registered.
QStringList RegisterPrintFonts(const QStringList& folders, const QString& cacheFolder, const QString& sourceDir);
// The installed font for a family named in a template (宋体, 黑体 …).
QString InstalledFontFamily(const QString& templateFamily);
// The Qt font for a control's font description, sized in twips (pixel size) so that
// measures and painting agree.
QFont TwipsFont(const FontSpec& fontSpec);

} // namespace layout
