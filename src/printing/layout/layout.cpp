/*
 * Turns a report template into printed pages in stages that share one unit, the twip. LoadLayout
 * reads the XML into a Report and LayoutToXml with SaveLayout writes it back with the same element
 * and attribute names, so the two sides must change together. Paginate runs a Layouter over the
 * Report, the rows and the parameters and yields a Document of positioned items; ReadingOrder uses
 * the same text rules but gives blocks without positions. PaintPage draws one page of that
 * Document at a given scale, and PrintDocument calls it page by page. Measuring and painting share
 * the fonts from TwipsFont, so line breaks agree.
 */
#include "printing/layout/layout.h"
#include "data/errlog.h"
#include "printing/layout/printfonts.h"
#include "platform/filesystem.h"
#include "printing/paramset.h"
#include <QDir>
#include <QDomDocument>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <cmath>

namespace layout {
namespace {

// Serves both directions: kindOf reads these names in any letter case, kindName writes them
// exactly as spelled here. A kind without an entry would be saved as "Label" and could not be read
// back as itself.
const struct {
    ControlKind kind;
    const char* name;
} kKinds[] = {{ControlKind::Label, "Label"},       {ControlKind::Field, "Field"},         {ControlKind::Line, "Line"},
              {ControlKind::Rectangle, "Rectangle"}, {ControlKind::Image, "Image"},       {ControlKind::PageNumber, "PageNumber"},
              {ControlKind::PageCount, "PageCount"}, {ControlKind::Data, "DataControl"}};

QString kindName(ControlKind k)
{
    for (const auto& e : kKinds)
        if (e.kind == k) return QString::fromLatin1(e.name);
    return QStringLiteral("Label");
}

// Leaves k untouched when the name is unknown, so the caller must test the result before using it.
bool kindOf(const QString& name, ControlKind& k)
{
    for (const auto& e : kKinds)
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) {
            k = e.kind;
            return true;
        }
    return false;
}

// Looks at direct children only and ignores letter case. With no match it returns a null element,
// whose text() is empty, so callers can chain .text() without a check.
QDomElement child(const QDomElement& e, const QString& name)
{
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.tagName().compare(name, Qt::CaseInsensitive) == 0) return c;
    return {};
}

// A missing attribute reads as an empty string, which fails toInt just as "12.5" or "abc" does, so
// these cases all give def.
int intAttr(const QDomElement& e, const char* name, int def)
{
    bool ok = false;
    const int v = e.attribute(QLatin1String(name)).toInt(&ok);
    return ok ? v : def;
}
// Only "1" and "true" in any letter case count as set; a missing attribute is false, which is why
// LayoutToXml can leave unset flags out.
bool boolAttr(const QDomElement& e, const char* name)
{
    const QString v = e.attribute(QLatin1String(name));
    return v == QStringLiteral("1") || v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// Gives exactly one horizontal and one vertical flag. Missing or unknown words fall back to left
// and vertically centred, the same defaults LayoutToXml assumes when it turns the flags back into
// words.
Qt::Alignment alignOf(const QString& h, const QString& v)
{
    Qt::Alignment a = Qt::AlignLeft;
    if (h.compare(QStringLiteral("center"), Qt::CaseInsensitive) == 0) a = Qt::AlignHCenter;
    else if (h.compare(QStringLiteral("right"), Qt::CaseInsensitive) == 0) a = Qt::AlignRight;
    if (v.compare(QStringLiteral("top"), Qt::CaseInsensitive) == 0) a |= Qt::AlignTop;
    else if (v.compare(QStringLiteral("bottom"), Qt::CaseInsensitive) == 0) a |= Qt::AlignBottom;
    else a |= Qt::AlignVCenter;
    return a;
}

// Paper sizes by name, the ones Qt knows by its own names.
QSize paperTwips(const QString& name)
{
    // Keys are lower case because the name is lowered before the lookup. An unknown or empty name
    // falls through to A4.
    static const QHash<QString, QPageSize::PageSizeId> ids = {
        {QStringLiteral("a3"), QPageSize::A3},         {QStringLiteral("a4"), QPageSize::A4},
        {QStringLiteral("a5"), QPageSize::A5},         {QStringLiteral("b5"), QPageSize::B5},
        {QStringLiteral("letter"), QPageSize::Letter}, {QStringLiteral("legal"), QPageSize::Legal}};
    const auto it = ids.constFind(name.toLower());
    const QPageSize ps(it == ids.constEnd() ? QPageSize::A4 : *it);
    const QSizeF pt = ps.size(QPageSize::Point);
    // A point is 20 twips, so A4 at 595 x 842 points becomes 11900 x 16840.
    return QSize(int(std::lround(pt.width() * 20)), int(std::lround(pt.height() * 20)));
}

} // namespace

QSize PageSetup::SizeTwips() const
{
    // The custom size counts only when no paper is named and both sides are positive; otherwise
    // the paper name decides, and an empty name then means A4.
    QSize s = (paper.isEmpty() && width > 0 && height > 0) ? QSize(width, height) : paperTwips(paper);
    // Swaps the sides only when the shape disagrees with the orientation, so a custom size already
    // entered wide is not turned back. Landscape A4 goes from 11900 x 16840 to 16840 x 11900.
    if (landscape != (s.width() > s.height())) s.transpose();
    return s;
}

// The binding decides how Layouter::textOf finds parameters. Only the last four characters count,
// in any letter case; every other ending is treated as Xml.
Binding BindingOfFile(const QString& fileName)
{
    const QString tail = fileName.right(4).toLower();
    if (tail == QStringLiteral(".rpx")) return Binding::Rpx;
    if (tail == QStringLiteral(".rpt")) return Binding::Rpt;
    return Binding::Xml;
}

// Fills a local Report and moves it into the caller's only at the end, so a failed load leaves the
// caller's report as it was. The error pointer may be null.
bool LoadLayout(const QString& path, Report& report, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return fail(f.errorString());
    QDomDocument doc;
    QString why;
    if (!doc.setContent(&f, &why)) return fail(why);
    // Finds Report at any depth, but with this exact spelling, and the first one is used. The
    // child lookups below ignore letter case.
    const QDomNodeList reports = doc.elementsByTagName(QStringLiteral("Report"));
    if (reports.isEmpty()) return fail(QStringLiteral("no Report"));
    const QDomElement r = reports.at(0).toElement();
    Report out;
    // The trailing slash is needed: put joins folder and picture name directly.
    out.folder = QFileInfo(path).absolutePath() + u'/';
    out.name = child(r, QStringLiteral("Name")).text();
    const QDomElement page = child(r, QStringLiteral("Page"));
    if (!page.isNull()) {
        // The A4 default applies only when the attribute is missing. An attribute that is present
        // but empty stays empty, and that is what lets SizeTwips use width and height.
        out.page.paper = page.attribute(QStringLiteral("paper"), QStringLiteral("A4"));
        out.page.width = intAttr(page, "width", 0);
        out.page.height = intAttr(page, "height", 0);
        out.page.landscape = page.attribute(QStringLiteral("orientation")).compare(QStringLiteral("landscape"),
                                                                                     Qt::CaseInsensitive) == 0;
        out.page.left = intAttr(page, "left", 720);
        out.page.top = intAttr(page, "top", 720);
        out.page.right = intAttr(page, "right", 720);
        out.page.bottom = intAttr(page, "bottom", 720);
    }
    // Without a Sections element this is a null element and the loop below does not run: the load
    // still succeeds, with a report that has no sections.
    const QDomElement sections = doc.elementsByTagName(QStringLiteral("Sections")).at(0).toElement();
    // Any child element counts as a section whatever its tag, unlike the controls below, which
    // must be tagged Control.
    for (QDomElement s = sections.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        Section sec;
        sec.name = child(s, QStringLiteral("Name")).text();
        sec.tag = child(s, QStringLiteral("Tag")).text();
        sec.type = intAttr(s, "type", section::Detail);
        // A type outside the known range becomes Detail, so later code can rely on ReportHeader to
        // ReportFooter.
        if (sec.type < section::ReportHeader || sec.type > section::ReportFooter) sec.type = section::Detail;
        sec.height = std::max(0, intAttr(s, "height", 300));
        sec.canGrow = boolAttr(s, "canGrow");
        sec.groupBy = s.attribute(QStringLiteral("groupBy"));
        for (QDomElement c = s.firstChildElement(QStringLiteral("Control")); !c.isNull();
             c = c.nextSiblingElement(QStringLiteral("Control"))) {
            Control ctl;
            if (!kindOf(c.attribute(QStringLiteral("kind")), ctl.kind)) continue;  // a kind we do not draw
            ctl.name = c.attribute(QStringLiteral("name"));
            ctl.text = child(c, QStringLiteral("Text")).text();
            ctl.picture = child(c, QStringLiteral("Picture")).text().trimmed();
            ctl.field = c.attribute(QStringLiteral("field"));
            ctl.param = c.attribute(QStringLiteral("param"));
            ctl.format = c.attribute(QStringLiteral("format"));
            // Position may be negative but the size may not. QRect is built from width and height,
            // so its bottom() is top + height - 1; the height sums in Layouter allow for that.
            ctl.rect = QRect(intAttr(c, "left", 0), intAttr(c, "top", 0), std::max(0, intAttr(c, "width", 0)),
                             std::max(0, intAttr(c, "height", 0)));
            ctl.font.family = c.attribute(QStringLiteral("font"), QStringLiteral("宋体"));
            bool ok = false;
            const double size = c.attribute(QStringLiteral("size")).toDouble(&ok);
            // A missing, unreadable or out-of-range size keeps the default of FontSpec instead of
            // reaching the font code.
            if (ok && size > 0 && size < 500) ctl.font.size = size;
            ctl.font.bold = boolAttr(c, "bold");
            ctl.font.italic = boolAttr(c, "italic");
            ctl.font.underline = boolAttr(c, "underline");
            ctl.align = alignOf(c.attribute(QStringLiteral("align")), c.attribute(QStringLiteral("valign")));
            ctl.wrap = boolAttr(c, "wrap");
            ctl.border = boolAttr(c, "border");
            // At least 1, because Qt takes a pen width of 0 as a hairline that ignores the
            // painter's scale. The default of 15 twips is three quarters of a point.
            ctl.lineWidth = std::max(1, intAttr(c, "lineWidth", 15));
            sec.controls.push_back(std::move(ctl));
        }
        out.sections.push_back(std::move(sec));
    }
    report = std::move(out);
    return true;
}

// Optional attributes are left out when empty or unset, since LoadLayout reads their absence as
// the same value. An attribute whose default there is not empty, such as font or paper, has to be
// written always.
QByteArray LayoutToXml(const Report& report)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("Layout"));
    root.setAttribute(QStringLiteral("version"), 1);
    doc.appendChild(root);
    QDomElement r = doc.createElement(QStringLiteral("Report"));
    root.appendChild(r);
    auto textChild = [&](QDomElement& parent, const QString& name, const QString& text) {
        QDomElement e = doc.createElement(name);
        // Empty text still writes the element, only without a text node; reading it back gives an
        // empty string again.
        if (!text.isEmpty()) e.appendChild(doc.createTextNode(text));
        parent.appendChild(e);
    };
    textChild(r, QStringLiteral("Name"), report.name);
    QDomElement page = doc.createElement(QStringLiteral("Page"));
    page.setAttribute(QStringLiteral("paper"), report.page.paper);
    // Width and height have a meaning only without a paper name, so they are stored only then. The
    // empty paper attribute written above must stay, or loading would put A4 in its place.
    if (report.page.paper.isEmpty()) {
        page.setAttribute(QStringLiteral("width"), report.page.width);
        page.setAttribute(QStringLiteral("height"), report.page.height);
    }
    page.setAttribute(QStringLiteral("orientation"), report.page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    page.setAttribute(QStringLiteral("left"), report.page.left);
    page.setAttribute(QStringLiteral("top"), report.page.top);
    page.setAttribute(QStringLiteral("right"), report.page.right);
    page.setAttribute(QStringLiteral("bottom"), report.page.bottom);
    r.appendChild(page);
    QDomElement sections = doc.createElement(QStringLiteral("Sections"));
    r.appendChild(sections);
    for (const Section& sec : report.sections) {
        QDomElement s = doc.createElement(QStringLiteral("Section"));
        s.setAttribute(QStringLiteral("type"), sec.type);
        s.setAttribute(QStringLiteral("height"), sec.height);
        s.setAttribute(QStringLiteral("canGrow"), sec.canGrow ? 1 : 0);
        if (!sec.groupBy.isEmpty()) s.setAttribute(QStringLiteral("groupBy"), sec.groupBy);
        textChild(s, QStringLiteral("Name"), sec.name);
        textChild(s, QStringLiteral("Tag"), sec.tag);
        for (const Control& ctl : sec.controls) {
            QDomElement c = doc.createElement(QStringLiteral("Control"));
            c.setAttribute(QStringLiteral("kind"), kindName(ctl.kind));
            if (!ctl.name.isEmpty()) c.setAttribute(QStringLiteral("name"), ctl.name);
            // Stores left, top, width and height, never right() or bottom(), which lie one less
            // than the true edge and would shrink the control at each save and load.
            c.setAttribute(QStringLiteral("left"), ctl.rect.left());
            c.setAttribute(QStringLiteral("top"), ctl.rect.top());
            c.setAttribute(QStringLiteral("width"), ctl.rect.width());
            c.setAttribute(QStringLiteral("height"), ctl.rect.height());
            if (!ctl.field.isEmpty()) c.setAttribute(QStringLiteral("field"), ctl.field);
            if (!ctl.param.isEmpty()) c.setAttribute(QStringLiteral("param"), ctl.param);
            if (!ctl.format.isEmpty()) c.setAttribute(QStringLiteral("format"), ctl.format);
            c.setAttribute(QStringLiteral("font"), ctl.font.family);
            c.setAttribute(QStringLiteral("size"), ctl.font.size);
            if (ctl.font.bold) c.setAttribute(QStringLiteral("bold"), 1);
            if (ctl.font.italic) c.setAttribute(QStringLiteral("italic"), 1);
            if (ctl.font.underline) c.setAttribute(QStringLiteral("underline"), 1);
            // The reverse of alignOf: centre is tested before right, and whatever is neither
            // becomes left.
            c.setAttribute(QStringLiteral("align"), (ctl.align & Qt::AlignHCenter) ? QStringLiteral("center")
                                                    : (ctl.align & Qt::AlignRight) ? QStringLiteral("right")
                                                                                   : QStringLiteral("left"));
            c.setAttribute(QStringLiteral("valign"), (ctl.align & Qt::AlignTop)      ? QStringLiteral("top")
                                                     : (ctl.align & Qt::AlignBottom) ? QStringLiteral("bottom")
                                                                                     : QStringLiteral("middle"));
            if (ctl.wrap) c.setAttribute(QStringLiteral("wrap"), 1);
            if (ctl.border) c.setAttribute(QStringLiteral("border"), 1);
            // For other kinds the width is not stored and they load with the default of 15.
            if (ctl.kind == ControlKind::Line || ctl.kind == ControlKind::Rectangle)
                c.setAttribute(QStringLiteral("lineWidth"), ctl.lineWidth);
            if (!ctl.text.isEmpty()) textChild(c, QStringLiteral("Text"), ctl.text);
            if (ctl.kind == ControlKind::Image) textChild(c, QStringLiteral("Picture"), ctl.picture);
            s.appendChild(c);
        }
        sections.appendChild(s);
    }
    return doc.toByteArray(1);
}

bool SaveLayout(const QString& path, const Report& report)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(). A failed
    // write makes commit() return false and leaves the old template in place, so its result also
    // covers the write below.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(LayoutToXml(report));
    return f.commit();
}

// Tries the folders in order and stops at the first that yields a family, so fonts from two places
// are not mixed. Only when none does is the cache folder filled and registered. Returns the family
// names, or an empty list when there is nothing to use.
QStringList RegisterPrintFonts(const QStringList& folders, const QString& cacheFolder, const QString& sourceDir)
{
    QStringList out;
    auto registerFolder = [&out](const QString& folder) {
        const QDir dir(folder);
        const QStringList files = dir.entryList({QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            // A font that cannot be loaded gives the id -1, for which Qt reports no families, so a
            // bad file is simply passed over.
            const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
            for (const QString& f : QFontDatabase::applicationFontFamilies(id))
                if (!out.contains(f)) out << f;
        }
    };
    for (const QString& folder : folders) {
        if (!printfonts::HasFonts(folder)) continue;
        registerFolder(folder);
        if (!out.isEmpty()) return out;
    }
    if (cacheFolder.isEmpty()) return out;
    // An empty answer means the cache is ready; otherwise it is the reason, which goes to the log
    // below.
    const QString why = printfonts::EnsureFonts(cacheFolder, sourceDir);
    if (why.isEmpty()) registerFolder(cacheFolder);
    // Logged only when nothing was registered. The message carries the reason from EnsureFonts or,
    // if that reported none, the cache folder whose files gave no font.
    if (out.isEmpty())
        WriteLog(QStringLiteral("layout"), QStringLiteral("RegisterPrintFonts"),
                 QStringLiteral("打印字体不可用，改用系统字体：") +
                     (why.isEmpty() ? cacheFolder + QStringLiteral(": no font could be registered") : why));
    return out;
}

const QStringList& PrintFontFamilies()
{
    // The print fonts (printing/layout/printfonts.h): those the build made beside its
    // program or in its fonts folder; for an installed program those its package made
    // for the computer; else those in the user's cache, made there from the installed
    // faces on first need. Registered once, for this process only.
    static const QStringList families = [] {
        // Qt's font database needs a QGuiApplication. The empty list returned here is kept for the
        // life of the process, so the first call, also through InstalledFontFamily, must come
        // after the application object exists.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QStringList();
        const QString programDir = QCoreApplication::applicationDirPath();
        QStringList folders{programDir + QStringLiteral("/fonts")};
        // The else inside the #ifdef below belongs to this if; a statement put between them would
        // break builds that define TVRN_PRINT_FONT_DIR.
        if (QFileInfo::exists(programDir + u'/' + QString::fromLatin1(kInstalledMarker)))
            folders << QString::fromLatin1(printfonts::kSystemFolder);
#ifdef TVRN_PRINT_FONT_DIR
        else  // the build's folder serves its tests and tools, never an installed program
            folders << QStringLiteral(TVRN_PRINT_FONT_DIR);
#endif
        return RegisterPrintFonts(folders, printfonts::CacheFolder(), QStringLiteral(TVRN_NOTO_CJK_DIR));
    }();
    return families;
}

QString InstalledFontFamily(const QString& templateFamily)
{
    // One table from the families Chinese templates name to the fonts the program
    // installs with it (fonts-noto-cjk, as the print fonts made from it where they are
    // there): the Song and Kai styles to the serif, the Hei styles and the Latin sans
    // fonts to the sans.
    static const QHash<QString, QString> table = [] {
        // Takes the print font if it was registered, else the installed face, separately for each
        // of the three styles.
        auto pick = [](const char* own, const char* installed) {
            const QString o = QString::fromUtf8(own);
            return PrintFontFamilies().contains(o) ? o : QString::fromUtf8(installed);
        };
        const QString serif = pick("TVRN Print Serif", "Noto Serif CJK SC"), sans = pick("TVRN Print Sans", "Noto Sans CJK SC"),
                      mono = pick("TVRN Print Mono", "Noto Sans Mono CJK SC");
        QHash<QString, QString> t;
        for (const char* n : {"宋体", "新宋体", "simsun", "nsimsun", "仿宋", "仿宋_gb2312", "fangsong", "楷体", "楷体_gb2312",
                              "kaiti", "times new roman", "serif"})
            t.insert(QString::fromUtf8(n), serif);
        for (const char* n : {"黑体", "simhei", "微软雅黑", "microsoft yahei", "幼圆", "arial", "tahoma", "verdana",
                              "ms sans serif", "sans", "sans-serif"})
            t.insert(QString::fromUtf8(n), sans);
        for (const char* n : {"courier new", "courier", "monospace"}) t.insert(QString::fromUtf8(n), mono);
        // The empty key holds the fallback for names not in the table, so it must stay.
        t.insert(QString(), serif);
        return t;
    }();
    // Keys are lower case and the name is trimmed and lowered first: " SimSun " finds "simsun" and
    // gives the serif. A name not listed gives the serif too.
    return table.value(templateFamily.trimmed().toLower(), table.value(QString()));
}

QFont TwipsFont(const FontSpec& fontSpec)
{
    QFont f(InstalledFontFamily(fontSpec.family));
    // One pixel stands for one twip here, so a 9 point font gets 180 pixels and its metrics come
    // out in layout units; the painter's scale brings it to device size. Qt rejects a pixel size
    // of 0, hence the minimum.
    f.setPixelSize(std::max(1, int(std::lround(fontSpec.size * 20))));
    f.setBold(fontSpec.bold);
    f.setItalic(fontSpec.italic);
    f.setUnderline(fontSpec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);  // the same measures on screen and paper
    // Shaped in a Latin run, the CJK fonts swap digits for glyphs their character map
    // does not reach, and a PDF's text layer then loses them ("PFXSD- -" for
    // "PFXSD-1-1"); unshaped, every glyph maps back to its character.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

namespace {

// Uses the resolved family, not the template's name, so "宋体" and "SimSun" in the same size and
// style share one font in the document.
QString fontKey(const FontSpec& f)
{
    return InstalledFontFamily(f.family) + u'|' + QString::number(f.size) + u'|' + QChar(f.bold ? u'b' : u'-') +
           QChar(f.italic ? u'i' : u'-') + QChar(f.underline ? u'u' : u'-');
}

// Does one layout and is then dropped. It keeps references to the report, rows and parameters and
// pointers to sections, so these must outlive it unchanged. Run and Flow are alternatives, and Run
// is meant for one call: a second would add pages to the same document.
class Layouter {
public:
    Layouter(const Report& r, const RowSet& rows, const ParaLookup& paras, Binding b)
        : m_report(r), m_rows(rows), m_paras(paras), m_binding(b)
    {
        m_doc = std::make_shared<Document>();
        m_doc->pageSize = r.page.SizeTwips();
        for (const Section& s : r.sections) {
            const Section** slot = nullptr;
            switch (s.type) {
            case section::ReportHeader: slot = &m_reportHeader; break;
            case section::PageHeader: slot = &m_pageHeader; break;
            case section::GroupHeader: slot = &m_groupHeader; break;
            case section::Detail: slot = &m_detail; break;
            case section::GroupFooter: slot = &m_groupFooter; break;
            case section::PageFooter: slot = &m_pageFooter; break;
            case section::ReportFooter: slot = &m_reportFooter; break;
            }
            // The first section of a type wins; later ones of the same type are not laid out.
            if (slot && !*slot) *slot = &s;
        }
        // .Rpx layouts reach their rows only through their data control.
        m_hasRows = true;
        // Without a data control of this name an .Rpx layout is treated as having no rows: details
        // and group sections are not placed and fields bound to a column print empty.
        if (b == Binding::Rpx) {
            m_hasRows = false;
            for (const Section& s : r.sections)
                for (const Control& c : s.controls)
                    if (c.kind == ControlKind::Data &&
                        c.name.compare(QStringLiteral("dctDetailDataControl"), Qt::CaseInsensitive) == 0)
                        m_hasRows = true;
        }
    }

    std::shared_ptr<Document> Run()
    {
        const int rowCount = m_hasRows ? m_rows.RowCount() : 0;
        m_top = m_report.page.top;
        // The lower edge of the printable area: A4 with a margin of 720 gives 16840 - 720 = 16120.
        // The next line keeps the area at least 200 twips high even if the margins eat up the
        // page.
        m_bottom = m_doc->pageSize.height() - m_report.page.bottom;
        if (m_bottom - m_top < 200) m_bottom = m_top + 200;
        newPage(true);
        // The header's groupBy goes before the footer's. With -1 the rows form a single group: the
        // header comes before the first row and the footer after the last.
        const int groupCol = (m_groupHeader && !m_groupHeader->groupBy.isEmpty()) ? m_rows.Column(m_groupHeader->groupBy)
                             : (m_groupFooter && !m_groupFooter->groupBy.isEmpty()) ? m_rows.Column(m_groupFooter->groupBy)
                                                                                     : -1;
        for (int i = 0; i < rowCount; ++i) {
            // A group starts where the value differs from the row before, so rows must arrive
            // ordered by it. For A, A, B groups start at rows 0 and 2.
            const bool starts = i == 0 || (groupCol >= 0 && m_rows.At(i, groupCol) != m_rows.At(i - 1, groupCol));
            // The footer closes the group that just ended, so it takes its values from the row
            // before, and it must be placed ahead of the new group's header.
            if (starts && i > 0 && m_groupFooter) place(*m_groupFooter, i - 1);
            if (starts && m_groupHeader) place(*m_groupHeader, i);
            if (m_detail) place(*m_detail, i);
        }
        // The loop writes a footer only when a next group starts, so the last group is closed
        // here.
        if (m_groupFooter && rowCount > 0) place(*m_groupFooter, rowCount - 1);
        if (m_reportFooter) place(*m_reportFooter, rowCount > 0 ? rowCount - 1 : -1);
        // The last page gets its footer first, as that may hold page numbers; only then is the
        // page count final and fillPageNumbers can put it in.
        finishPage();
        fillPageNumbers();
        return m_doc;
    }

    // Reads the sections as running text: each becomes a block of lines, the details become one
    // table, and page header and footer appear once, not per page. Nothing is measured, so no
    // fonts are needed.
    std::vector<FlowBlock> Flow()
    {
        std::vector<FlowBlock> out;
        const int rowCount = m_hasRows ? m_rows.RowCount() : 0;
        const int last = rowCount > 0 ? rowCount - 1 : -1;
        auto lines = [&](const Section* s, int row) {
            if (!s) return;
            FlowBlock b;
            for (const Control* c : textControls(*s)) {
                FlowCell cell{textOf(*s, *c, row), c->font, c->align & Qt::AlignHorizontal_Mask};
                if (cell.text.isEmpty()) continue;
                // Controls whose tops lie within a third of a line share one line.
                if (!b.rows.empty() && std::abs(c->rect.top() - m_lineTop) < 100)
                    b.rows.back().push_back(std::move(cell));
                else {
                    b.rows.push_back({std::move(cell)});
                    // Set only when a line starts, so later controls are compared with the line's
                    // first one. Tops of 0, 60 and 120 give two lines: 60 joins 0, but 120 is too
                    // far from 0.
                    m_lineTop = c->rect.top();
                }
            }
            if (!b.rows.empty()) out.push_back(std::move(b));
        };
        lines(m_reportHeader, rowCount > 0 ? 0 : -1);
        lines(m_pageHeader, -1);
        if (m_detail && rowCount > 0) {
            FlowBlock t;
            t.table = true;
            std::vector<const Control*> cols = textControls(*m_detail);
            // Table columns go by left edge alone; a small difference in top must not change their
            // order.
            std::sort(cols.begin(), cols.end(), [](const Control* a, const Control* b) { return a->rect.left() < b->rect.left(); });
            for (int i = 0; i < rowCount; ++i) {
                std::vector<FlowCell> r;
                // Empty cells are kept here, unlike in the lines above, so each row has the same
                // number of cells and the columns stay aligned.
                for (const Control* c : cols) r.push_back({textOf(*m_detail, *c, i), c->font, c->align & Qt::AlignHorizontal_Mask});
                t.rows.push_back(std::move(r));
            }
            if (!cols.empty()) out.push_back(std::move(t));
        }
        lines(m_groupFooter, last);
        lines(m_reportFooter, last);
        lines(m_pageFooter, -1);
        return out;
    }

private:
    int m_lineTop = 0;
    // The controls that show text, top to bottom and left to right.
    static std::vector<const Control*> textControls(const Section& s)
    {
        std::vector<const Control*> out;
        for (const Control& c : s.controls)
            if (c.kind == ControlKind::Label || c.kind == ControlKind::Field) out.push_back(&c);
        std::stable_sort(out.begin(), out.end(), [](const Control* a, const Control* b) {
            if (std::abs(a->rect.top() - b->rect.top()) >= 100) return a->rect.top() < b->rect.top();
            return a->rect.left() < b->rect.left();
        });
        return out;
    }
    const Report& m_report;
    const RowSet& m_rows;
    const ParaLookup& m_paras;
    Binding m_binding;
    std::shared_ptr<Document> m_doc;
    const Section *m_reportHeader = nullptr, *m_pageHeader = nullptr, *m_groupHeader = nullptr, *m_detail = nullptr,
                  *m_groupFooter = nullptr, *m_pageFooter = nullptr, *m_reportFooter = nullptr;
    bool m_hasRows = true;
    // All page coordinates in twips: m_y is where the next section goes, and m_limit is the lower
    // edge for the body, which is m_bottom less the page footer's height.
    int m_top = 0, m_bottom = 0, m_y = 0, m_limit = 0;
    // Set by place, cleared by newPage. It tells whether a page break would help: headers alone do
    // not count.
    bool m_bodyOnPage = false;
    // Gives the index of a font in both m_doc->fonts and m_metrics, so the two must grow together,
    // as they do in fontOf.
    QHash<QString, int> m_fontIndex;
    std::vector<QFontMetricsF> m_metrics;
    // Also keeps pictures that failed to load, as null pixmaps, so a missing file is tried once
    // and not again for each row.
    QHash<QString, std::shared_ptr<QPixmap>> m_pictures;
    // Remembers a text that can be filled in only when the page count is known. It holds indexes,
    // not pointers, because the vectors of pages and items move as they grow.
    struct PageNumberItem {
        int page;
        size_t item;
        QString pattern;
    };
    std::vector<PageNumberItem> m_pageNumbers;

    // May enlarge m_metrics, which invalidates references into it; take a metrics reference only
    // after this call, as heightOf does.
    int fontOf(const FontSpec& fontSpec)
    {
        const QString key = fontKey(fontSpec);
        auto it = m_fontIndex.constFind(key);
        if (it != m_fontIndex.constEnd()) return *it;
        m_doc->fonts.push_back(TwipsFont(fontSpec));
        m_metrics.emplace_back(m_doc->fonts.back());
        const int i = int(m_doc->fonts.size() - 1);
        m_fontIndex.insert(key, i);
        return i;
    }

    // The text a control shows for the row (or -1: no row).
    QString textOf(const Section& s, const Control& c, int row) const
    {
        QString text = c.text;
        bool bound = false;
        if (c.kind == ControlKind::Field && !c.field.isEmpty()) {
            // An unknown column, a report without rows or a row of -1 all lead to empty text, not
            // to the control's own text.
            const int col = m_hasRows ? m_rows.Column(c.field) : -1;
            text = (col >= 0 && row >= 0 && row < m_rows.RowCount()) ? PrintValueText(m_rows.At(row, col), c.format)
                                                                     : QString();
            bound = true;
        }
        // A field bound to a column ends here even when its value is empty; a parameter of the
        // same name never replaces it.
        if (bound) return text;
        switch (m_binding) {
        case Binding::Xml:
            if (c.kind == ControlKind::Label || c.kind == ControlKind::Field) {
                // The control's own name stands in when it names no parameter. If nothing is
                // found, the text from the template stays.
                const ParaValue* p = m_paras.Find(c.param.isEmpty() ? c.name : c.param);
                if (p) return PrintValueText(p->value, c.format);
            }
            break;
        case Binding::Rpx:
            // Only labels in sections from ReportHeader to PageFooter take a parameter, found by
            // the control's name and printed without the control's format.
            if (c.kind == ControlKind::Label && s.type >= section::ReportHeader && s.type <= section::PageFooter) {
                const ParaValue* p = m_paras.Find(c.name);
                if (p) return PrintValueText(p->value);
            }
            break;
        case Binding::Rpt:
            if (c.kind == ControlKind::Field && !c.param.isEmpty()) {
                const ParaValue* p = m_paras.Find(c.param);
                // Here a parameter that is not found prints as nothing, whereas the other two
                // bindings keep the template's text.
                return p ? PrintValueText(p->value, c.format) : QString();
            }
            break;
        }
        return text;
    }

    int flagsOf(const Control& c) const { return int(c.align) | (c.wrap ? Qt::TextWordWrap : 0); }
    // A wrapped text breaks between words; a word longer than its cell (a bill number,
    // a barcode) breaks inside, so that the cell grows to show it whole, never cut.
    struct Wrap {
        int flags;
        bool oneLine;  // the text fits the cell's one line as it is
    };
    // Picks the break mode that put draws with and heightOf measures with. In a cell 600 wide the
    // text has 480: a longest word of 520 stays whole and runs into the margins, as it is within
    // 570, while one of 600 is broken inside.
    Wrap wrapOf(const Control& c, int font, const QString& text) const
    {
        const int flags = flagsOf(c);
        if (!c.wrap || text.isEmpty()) return {flags, false};
        // The 120 is the margin of 60 on each side that PaintPage leaves; the values must match or
        // text would wrap differently on paper than measured.
        const double width = std::max(1, c.rect.width() - 120);
        const QFontMetricsF& fm = m_metrics[size_t(font)];
        if (!text.contains(u'\n') && fm.horizontalAdvance(text) <= width) return {flags, true};  // the usual cell
        // The height is practically unlimited, so only the width shapes the result. If the box
        // comes out wider than asked, some word did not fit.
        const QRectF words = fm.boundingRect(QRectF(0, 0, width, 1e7), flags, text);
        if (words.width() <= width + 0.5) return {flags, false};
        // A little too wide ("1000" in a narrow index column): on its one line, into the
        // cell's margins, inside its border.
        if (words.width() <= c.rect.width() - 30) return {flags | Qt::TextDontClip, false};
        // The two wrap flags exclude each other in purpose, so word wrap is taken out before
        // breaking anywhere is put in.
        return {(flags & ~Qt::TextWordWrap) | Qt::TextWrapAnywhere, false};
    }

    // Never less than the template's height. Only wrapped labels and fields of a section with
    // canGrow can raise it, and the tallest need wins.
    int heightOf(const Section& s, int row)
    {
        int h = s.height;
        if (!s.canGrow) return h;
        for (const Control& c : s.controls) {
            if (!c.wrap || (c.kind != ControlKind::Label && c.kind != ControlKind::Field)) continue;
            const QString text = textOf(s, c, row);
            if (text.isEmpty()) continue;
            const int font = fontOf(c.font);
            const Wrap w = wrapOf(c, font, text);
            const QFontMetricsF& fm = m_metrics[size_t(font)];
            const double need = w.oneLine ? fm.height()
                                          : fm.boundingRect(QRectF(0, 0, std::max(1, c.rect.width() - 120), 1e7),
                                                            w.flags & ~Qt::AlignVCenter & ~Qt::AlignBottom, text)
                                                .height();
            // Adds 60 of slack and keeps the gap the template has under the control. In a section
            // of 300 with a control at top 30 and height 240, bottom() is 269 and the gap 31; a
            // text of 500 gives 30 + 500 + 60 + 31 = 621.
            h = std::max(h, c.rect.top() + int(std::ceil(need)) + 60 + (s.height - c.rect.bottom()));
        }
        return h;
    }

    // Adds the section's controls to the last page with the section's top at y. The height h must
    // come from heightOf for the same row, or be the template's height.
    void put(const Section& s, int row, int y, int h)
    {
        auto& items = m_doc->pages.back();
        // Zero for a section that kept its height. Otherwise controls ending within 30 twips of
        // the template's bottom are stretched by it: in a section of 300, those with their lower
        // edge at 270 or below.
        const int grow = h - s.height;
        for (const Control& c : s.controls) {
            Item it;
            QRect r = c.rect.translated(m_report.page.left, y);
            // A control that reaches the bottom of a grown section grows with it, so
            // the cells of one row keep one height.
            if (grow > 0 && c.rect.bottom() + 1 >= s.height - 30) r.setBottom(r.bottom() + grow);
            it.rect = r;
            it.border = c.border;
            it.lineWidth = c.lineWidth;
            switch (c.kind) {
            // This continue belongs to the for loop, so the control is skipped and leaves no item.
            case ControlKind::Data: continue;
            case ControlKind::Line: it.kind = Item::Line; break;
            case ControlKind::Rectangle: it.kind = Item::Box; break;
            case ControlKind::Image: {
                it.kind = Item::Picture;
                const QString name = SafeFileName(c.picture);
                if (name.isEmpty()) continue;  // a picture may only lie beside its template
                auto pic = m_pictures.value(name);
                if (!pic) {
                    pic = std::make_shared<QPixmap>(m_report.folder + name);
                    m_pictures.insert(name, pic);
                }
                // A picture that could not be loaded leaves no item, and the rest of the section
                // prints as usual.
                if (pic->isNull()) continue;
                it.pixmap = pic;
                break;
            }
            case ControlKind::PageNumber:
            case ControlKind::PageCount:
                it.kind = Item::Text;
                it.font = fontOf(c.font);
                it.flags = flagsOf(c);
                // Notes the index the item will get from the push_back below, so no other item may
                // be added to the page in between. Without text of its own the control shows "%1",
                // the page, or "%2", the count.
                m_pageNumbers.push_back({int(m_doc->pages.size() - 1), items.size(),
                                         c.text.isEmpty() ? (c.kind == ControlKind::PageNumber ? QStringLiteral("%1")
                                                                                               : QStringLiteral("%2"))
                                                          : c.text});
                break;
            default:
                it.kind = Item::Text;
                it.text = textOf(s, c, row);
                it.font = fontOf(c.font);
                it.flags = wrapOf(c, it.font, it.text).flags;
                // An empty text is dropped unless it has a border, whose box must still be drawn
                // to complete the grid.
                if (it.text.isEmpty() && !it.border) continue;
                break;
            }
            items.push_back(std::move(it));
        }
    }

    // Starts a page with its headers. The report header comes on the first page only, above the
    // page header, and takes its values from the first row if there is one.
    void newPage(bool first)
    {
        m_doc->pages.emplace_back();
        m_y = m_top;
        // Keeps the footer's space free from the start, so finishPage can put it at m_limit
        // without covering the body.
        m_limit = m_bottom - (m_pageFooter ? m_pageFooter->height : 0);
        m_bodyOnPage = false;
        if (first && m_reportHeader) {
            const int h = heightOf(*m_reportHeader, m_rows.RowCount() > 0 && m_hasRows ? 0 : -1);
            put(*m_reportHeader, m_hasRows && m_rows.RowCount() > 0 ? 0 : -1, m_y, h);
            m_y += h;
        }
        if (m_pageHeader) {
            // Laid out with row -1, so a field bound to a column stays empty in the page header;
            // parameters still work.
            const int h = heightOf(*m_pageHeader, -1);
            put(*m_pageHeader, -1, m_y, h);
            m_y += h;
        }
    }

    void finishPage()
    {
        // Uses the template's height, not heightOf, because just that much was kept free under
        // m_limit.
        if (m_pageFooter) put(*m_pageFooter, -1, m_limit, m_pageFooter->height);
    }

    void place(const Section& s, int row)
    {
        const int h = heightOf(s, row);
        // Breaks only if the page already holds body content. A section taller than a whole page
        // is therefore placed on a fresh page and runs past the limit, where breaking again would
        // never end. With m_y at 16000, a height of 300 and a limit of 16120, the section moves to
        // the next page.
        if (m_y + h > m_limit && m_bodyOnPage) {
            finishPage();
            newPage(false);
        }
        put(s, row, m_y, h);
        m_y += h;
        m_bodyOnPage = true;
    }

    void fillPageNumbers()
    {
        const QString count = QString::number(m_doc->PageCount());
        for (const PageNumberItem& p : m_pageNumbers) {
            QString text = p.pattern;
            // Pages are counted from 0 inside and from 1 on paper: "%1/%2" on page index 2 of 5
            // becomes "3/5".
            text.replace(QStringLiteral("%1"), QString::number(p.page + 1)).replace(QStringLiteral("%2"), count);
            m_doc->pages[size_t(p.page)][p.item].text = text;
        }
    }
};

} // namespace

std::shared_ptr<Document> Paginate(const Report& report, const RowSet& rows, const ParaLookup& paras, Binding binding)
{
    return Layouter(report, rows, paras, binding).Run();
}

std::vector<FlowBlock> ReadingOrder(const Report& report, const RowSet& rows, const ParaLookup& paras, Binding binding)
{
    return Layouter(report, rows, paras, binding).Flow();
}

// The scale is device units per twip. The index counts from 0, and one out of range draws nothing.
// The painter's state is saved and restored, so the caller's settings survive.
void PaintPage(const Document& doc, int index, QPainter& painter, double scale)
{
    if (index < 0 || index >= doc.PageCount()) return;
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Matches no index, so the first text sets its font; after that the font is set only when it
    // changes.
    int font = -1;
    QPen pen(Qt::black);
    for (const Item& it : doc.pages[size_t(index)]) {
        switch (it.kind) {
        case Item::Text:
            if (it.border) {
                pen.setWidth(15);
                painter.setPen(pen);
                painter.drawRect(it.rect);
            }
            if (!it.text.isEmpty()) {
                if (font != it.font) {
                    painter.setFont(doc.fonts[size_t(it.font)]);
                    font = it.font;
                }
                painter.setPen(Qt::black);
                // Leaves the 60 twips on each side that wrapOf and heightOf took off the cell's
                // width. The border above uses the full rectangle.
                painter.drawText(it.rect.adjusted(60, 0, -60, 0), it.flags, it.text);
            }
            break;
        case Item::Line:
            pen.setWidth(it.lineWidth);
            painter.setPen(pen);
            // Draws the diagonal of the rectangle: a height of 1 gives a level line, a greater one
            // slopes down to the right.
            painter.drawLine(it.rect.topLeft(), it.rect.bottomRight());
            break;
        case Item::Box:
            pen.setWidth(it.lineWidth);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(it.rect);
            break;
        case Item::Picture:
            if (it.pixmap) painter.drawPixmap(it.rect, *it.pixmap);
            break;
        }
    }
    painter.restore();
}

// Prints the chosen range and returns false if the painter cannot start or end or if onPage stops
// the job. The page setup has to come before begin(), which already opens the first page with it.
bool PrintDocument(const Document& doc, QPrinter& printer, const std::function<bool(int, int)>& onPage)
{
    const QSizeF pt(doc.pageSize.width() / 20.0, doc.pageSize.height() / 20.0);
    printer.setPageSize(QPageSize(pt, QPageSize::Point, doc.paperName, QPageSize::ExactMatch));
    printer.setPageOrientation(QPageLayout::Portrait);  // the size is already as oriented
    // Full page and zero margins put the origin at the paper's corner. The template's margins are
    // already in the item positions and would otherwise be added twice.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    int from = 1, to = doc.PageCount();
    // Page numbers count from 1, and an end of 0 means up to the last page. For 5 pages and a
    // request of 2 to 9, pages 2 to 5 print.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    QPainter p;
    if (!p.begin(&printer)) return false;
    // An inch has 1440 twips, so at 600 dpi a margin of 720 twips becomes 300 dots.
    const double scale = printer.resolution() / 1440.0;
    for (int i = from; i <= to; ++i) {
        // Asked before each page with its number and the count of the whole document, not of the
        // range. A false answer cancels the job, and the painter must still be ended.
        if (onPage && !onPage(i, doc.PageCount())) {
            printer.abort();
            p.end();
            return false;
        }
        // begin() has opened the first page, so a new one is needed only between pages; calling it
        // each time would put a blank sheet in front.
        if (i > from) printer.newPage();
        PaintPage(doc, i - 1, p, scale);
    }
    return p.end();
}

} // namespace layout
