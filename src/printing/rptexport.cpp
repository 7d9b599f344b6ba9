/*
 * Writes a report's flow blocks as HTML, RTF or a workbook, and its laid-out pages as JPEG or BMP
 * pictures. The HTML and RTF writers build the entire text in memory from small helpers for
 * alignment, font and escaping, then hand it to one function that replaces the target file only on
 * success. The workbook writer passes on bare cell texts. Pictures take another path: each page is
 * painted at a fixed resolution, named by its number and saved, and a failed page is noted without
 * stopping the rest.
 */
#include "printing/rptexport.h"
#include "grids/gridexcel.h"
#include "jpeg/jpegwriter.h"
#include <QFile>
#include <QPainter>
#include <QSaveFile>

namespace {

QString rptexp_htmlAlign(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter) return QStringLiteral("center");
    if (a & Qt::AlignRight) return QStringLiteral("right");
    return QStringLiteral("left");
}

QString rptexp_htmlStyle(const layout::FontSpec& f)
{
    QString s = QStringLiteral("font-family:'%1';font-size:%2pt;").arg(f.family.toHtmlEscaped()).arg(f.size);
    if (f.bold) s += QStringLiteral("font-weight:bold;");
    if (f.italic) s += QStringLiteral("font-style:italic;");
    if (f.underline) s += QStringLiteral("text-decoration:underline;");
    return s;
}

// Escaping comes first; done after the line breaks it would turn the inserted tags into visible
// text.
QString rptexp_htmlText(const QString& t) { return t.toHtmlEscaped().replace(u'\n', QStringLiteral("<br/>")); }

bool rptexp_writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // QSaveFile writes to a temporary file, so after a short write the cancel leaves an existing
    // target as it was.
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// RTF text: control characters escaped, everything beyond ASCII as \uN? (N signed 16-bit).
QString rptexp_rtfText(const QString& t)
{
    QString out;
    for (QChar ch : t) {
        const ushort u = ch.unicode();
        if (ch == u'\\' || ch == u'{' || ch == u'}') out += u'\\' + QString(ch);
        else if (ch == u'\n') out += QStringLiteral("\\line ");
        else if (u < 0x80) out += ch;
        else out += QStringLiteral("\\u%1?").arg(short(u));
    }
    return out;
}

QString rptexp_rtfAlign(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter) return QStringLiteral("\\qc");
    if (a & Qt::AlignRight) return QStringLiteral("\\qr");
    return QStringLiteral("\\ql");
}

// A bitmap page, written whole or not at all.
bool rptexp_saveBmp(const QImage& img, const QString& file)
{
    QSaveFile f(file);
    // If encoding fails, the function returns without a commit and QSaveFile drops its temporary
    // file.
    if (!f.open(QIODevice::WriteOnly) || !img.save(&f, "BMP")) return false;
    return f.commit();
}

} // namespace

bool WriteFlowHtml(const QString& path, const std::vector<layout::FlowBlock>& flow, const QString& title)
{
    QString h = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>") + title.toHtmlEscaped() +
                QStringLiteral("</title></head>\n<body>\n");
    for (const layout::FlowBlock& b : flow) {
        // A table block becomes one bordered table; the lines of other blocks are written one by
        // one below.
        if (b.table) {
            h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" style=\"border-collapse:collapse\">\n");
            for (const auto& row : b.rows) {
                h += QStringLiteral("<tr>");
                for (const layout::FlowCell& c : row)
                    h += QStringLiteral("<td align=\"%1\" style=\"%2\">%3</td>").arg(rptexp_htmlAlign(c.align), rptexp_htmlStyle(c.font), rptexp_htmlText(c.text));
                h += QStringLiteral("</tr>\n");
            }
            h += QStringLiteral("</table>\n");
            continue;
        }
        for (const auto& line : b.rows) {
            // A line with a single cell is a plain paragraph. Several cells go into a borderless
            // table of full width, which keeps them side by side with their own alignments.
            if (line.size() == 1) {
                const layout::FlowCell& c = line.front();
                // Giving the three strings to one arg call fills the markers in a single pass, so
                // a cell text that contains %1 is not filled in by mistake.
                h += QStringLiteral("<p align=\"%1\" style=\"%2\">%3</p>\n").arg(rptexp_htmlAlign(c.align), rptexp_htmlStyle(c.font), rptexp_htmlText(c.text));
                continue;
            }
            h += QStringLiteral("<table width=\"100%\" border=\"0\"><tr>");
            for (const layout::FlowCell& c : line)
                h += QStringLiteral("<td align=\"%1\" style=\"%2\">%3</td>").arg(rptexp_htmlAlign(c.align), rptexp_htmlStyle(c.font), rptexp_htmlText(c.text));
            h += QStringLiteral("</tr></table>\n");
        }
    }
    h += QStringLiteral("</body></html>\n");
    return rptexp_writeWhole(path, h.toUtf8());
}

bool WriteFlowRtf(const QString& path, const std::vector<layout::FlowBlock>& flow)
{
    QStringList fonts;
    // Returns the font's place in the list and adds a family at its first use. The body is
    // therefore built before the head, whose font table needs the finished list.
    auto fontNo = [&](const layout::FontSpec& f) {
        int i = int(fonts.indexOf(f.family));
        if (i < 0) {
            fonts << f.family;
            i = int(fonts.size() - 1);
        }
        return i;
    };
    auto run = [&](const layout::FlowCell& c) {
        // RTF counts font sizes in half points: 10.5 points give \fs21. Each run switches bold,
        // italic and underline explicitly on or off, because \pard resets only paragraph settings
        // and the previous run's style would carry on.
        QString r = QStringLiteral("\\f%1\\fs%2").arg(fontNo(c.font)).arg(int(c.font.size * 2 + 0.5));
        r += c.font.bold ? QStringLiteral("\\b") : QStringLiteral("\\b0");
        r += c.font.italic ? QStringLiteral("\\i") : QStringLiteral("\\i0");
        r += c.font.underline ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
        return r + u' ' + rptexp_rtfText(c.text);
    };
    QString body;
    for (const layout::FlowBlock& b : flow) {
        if (b.table) {
            for (const auto& row : b.rows) {
                body += QStringLiteral("\\trowd\\trgaph60");
                // \cellx gives the right edge of a cell in twips from the left, not its width:
                // three cells end at 1800, 3600 and 5400, each 1.25 inches wide. The edges have to
                // stand before the cell contents.
                for (size_t i = 0; i < row.size(); ++i)
                    body += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1").arg(int(i + 1) * 1800);
                body += u'\n';
                for (const layout::FlowCell& c : row) body += QStringLiteral("\\pard\\intbl") + rptexp_rtfAlign(c.align) + run(c) + QStringLiteral("\\cell\n");
                body += QStringLiteral("\\row\n");
            }
            // Leaves the table's paragraph settings, so the text that follows is not taken as part
            // of a row.
            body += QStringLiteral("\\pard\n");
            continue;
        }
        for (const auto& line : b.rows) {
            // The paragraph is aligned by its first cell, so a line must have at least one;
            // further cells follow after tabs.
            body += QStringLiteral("\\pard") + rptexp_rtfAlign(line.front().align);
            for (size_t i = 0; i < line.size(); ++i) body += (i ? QStringLiteral("\\tab") : QString()) + run(line[i]);
            body += QStringLiteral("\\par\n");
        }
    }
    QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl");
    // \deff0 in the head refers to font 0, so a flow without cells still needs one entry in the
    // table.
    if (fonts.isEmpty()) fonts << QStringLiteral("宋体");
    for (int i = 0; i < fonts.size(); ++i) head += QStringLiteral("{\\f%1\\fnil\\fcharset134 %2;}").arg(i).arg(rptexp_rtfText(fonts.at(i)));
    head += QStringLiteral("}\n");
    // Latin-1 loses nothing here: cell texts and font names have passed through rptexp_rtfText,
    // which leaves only ASCII.
    return rptexp_writeWhole(path, (head + body + QStringLiteral("}\n")).toLatin1());
}

bool WriteFlowXlsx(const QString& path, const std::vector<layout::FlowBlock>& flow)
{
    std::vector<std::vector<QString>> rows;
    // Blocks run on without a gap: each line becomes one row and each cell one text, without font
    // or alignment.
    for (const layout::FlowBlock& b : flow)
        for (const auto& line : b.rows) {
            std::vector<QString> r;
            for (const layout::FlowCell& c : line) r.push_back(c.text);
            rows.push_back(std::move(r));
        }
    return WriteCellsToXlsx(path, rows);
}

QImage PagePicture(const layout::Document& doc, int index)
{
    // Twips to pixels: a page 12240 twips wide becomes 12240 * 150 / 1440 = 1275 pixels. The
    // minimum of 1 keeps the image valid for an empty page size.
    const double scale = kPagePictureDpi / 1440.0;
    QImage img(qMax(1, int(doc.pageSize.width() * scale + 0.5)), qMax(1, int(doc.pageSize.height() * scale + 0.5)),
               QImage::Format_RGB32);
    // Stores the resolution in dots per metre, 150 / 0.0254 rounded to 5906, so that programs
    // honouring it print the page at its true size.
    img.setDotsPerMeterX(int(kPagePictureDpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(kPagePictureDpi / 0.0254 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    layout::PaintPage(doc, index, p, scale);
    return img;
}

QString PagePictureFile(const QString& folder, int page, int count, const QString& format)
{
    // A format other than BMP is treated as JPEG, here and in SavePagePictures, so the ending
    // agrees with the writer used.
    const bool bmp = format.compare(QStringLiteral("BMP"), Qt::CaseInsensitive) == 0;
    return folder + QStringLiteral("第%1页共%2页").arg(page).arg(count) + (bmp ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));
}

QStringList SavePagePictures(const layout::Document& doc, const QString& folder, const QString& format, long jpgOptions,
                             const std::function<void(int, int)>& onPage)
{
    QStringList failed;
    const int n = doc.PageCount();
    const bool bmp = format.compare(QStringLiteral("BMP"), Qt::CaseInsensitive) == 0;
    for (int i = 1; i <= n; ++i) {
        if (onPage) onPage(i, n);
        const QString file = PagePictureFile(folder, i, n, format);
        // File names count from 1, while the document's pages are indexed from 0.
        const QImage img = PagePicture(doc, i - 1);
        const bool ok = bmp ? rptexp_saveBmp(img, file) : SavePictureAsJpeg(img, file, jpgOptions);
        if (!ok) failed << file;
    }
    return failed;
}
