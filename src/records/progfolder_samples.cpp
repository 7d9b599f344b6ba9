// The sample files of the report page that every installation carries: the picture and
// note a folder of the report tree shows ("Null") and those a report without a sample
// of its own shows ("NoDemo").  The pictures are drawn here, the notes are HTML.
#include "progfolder.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

// Owner may read and write, group and others may only read; both writers below pass this same
// mode.
constexpr QFile::Permissions kSampleShipped = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

// A report sheet: a title bar, a header row and ruled rows, in the colours of the
// report page.  `crossed` strikes the sheet through (no sample for this report).
QImage drawSampleSheet(bool crossed)
{
    QImage img(480, 320, QImage::Format_RGB32);
    img.fill(QColor(0xF4, 0xF1, 0xEC));
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    // With this size the inclusive QRect edges are left 60, top 30, right 419 and bottom 289;
    // every position below is worked out from them.
    const QRect sheet(60, 30, 360, 260);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xC8, 0xC0, 0xB4));
    // The shadow, shifted by 6 pixels, goes first so that the white sheet painted over it leaves
    // only a right and a bottom strip visible.
    g.drawRect(sheet.translated(6, 6));
    g.setBrush(Qt::white);
    g.setPen(QPen(QColor(0x80, 0x78, 0x70), 1.5));
    g.drawRect(sheet);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x90, 0x98, 0xA8));
    g.drawRect(QRect(sheet.left() + 90, sheet.top() + 16, 180, 14));
    g.setBrush(QColor(0xD9, 0xD0, 0xC8));
    g.drawRect(QRect(sheet.left() + 16, sheet.top() + 48, sheet.width() - 32, 18));
    g.setPen(QPen(QColor(0xB0, 0xA8, 0xA0), 1));
    // Rules start at y = 96, the lower edge of the header row (78 + 18), and the last one not past
    // 269 is at 258.
    for (int y = sheet.top() + 66; y <= sheet.bottom() - 20; y += 18)
        g.drawLine(sheet.left() + 16, y, sheet.right() - 16, y);
    // The remainder trims the column lines to the last rule: (269 - 96) % 18 = 11, so they end at
    // 269 - 11 = 258 and do not stick out below the grid.
    for (int x : {sheet.left() + 16, sheet.left() + 110, sheet.left() + 200, sheet.left() + 280, sheet.right() - 16})
        g.drawLine(x, sheet.top() + 48, x, sheet.bottom() - 20 - (sheet.bottom() - 20 - sheet.top() - 66) % 18);
    if (crossed) {
        // Alpha 200 of 255 lets the rows show through the strokes.
        g.setPen(QPen(QColor(0xC0, 0x40, 0x30, 200), 10, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(sheet.topLeft() + QPoint(30, 30), sheet.bottomRight() - QPoint(30, 30));
        g.drawLine(sheet.topRight() + QPoint(-30, 30), sheet.bottomLeft() + QPoint(30, -30));
    }
    return img;
}

void writeSampleText(const QString& path, const QString& html)
{
    // The text goes to the temporary name handed to the callback, while the error message names
    // the final path.
    ReplaceFileAtomically(
        path,
        [&](const QString& tmp) {
            QFile f(tmp);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(html.toUtf8()) < 0)
                throw VbError(errnum::kPermissionDenied, QStringLiteral("无法写入文件“") + path + QStringLiteral("”。"));
        },
        kSampleShipped);
}

void writeSamplePicture(const QString& path, const QImage& img)
{
    ReplaceFileAtomically(
        path,
        [&](const QString& tmp) {
            // The format is given outright, so it does not depend on the extension of the
            // temporary name.
            if (!img.save(tmp, "BMP"))
                throw VbError(errnum::kPermissionDenied, QStringLiteral("无法写入文件“") + path + QStringLiteral("”。"));
        },
        kSampleShipped);
}

QString sampleNote(const QString& title, const QStringList& paragraphs)
{
    // The declared charset has to match the UTF-8 bytes writeSampleText writes. Title and
    // paragraphs are escaped, so markup in them would show as plain text.
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><h3>") + title.toHtmlEscaped() +
                   QStringLiteral("</h3>");
    for (const QString& p : paragraphs) html += QStringLiteral("<p>") + p.toHtmlEscaped() + QStringLiteral("</p>");
    return html + QStringLiteral("</body></html>\n");
}

} // namespace

void MakeRptSampleFiles(const QString& folder)
{
    QString root = folder;
    if (!root.endsWith(u'/')) root += u'/';
    const QString dir = root + kRptStatNullFolder;
    // mkpath also creates missing parents and succeeds when the folder exists, so a repeated call
    // goes on to write the four files again.
    if (!QDir().mkpath(dir))
        throw VbError(errnum::kPathNotFound, QStringLiteral("无法创建文件夹“") + dir + QStringLiteral("”。"));
    // File names are appended directly, so kRptStatNullFolder must end with a slash.
    writeSamplePicture(dir + QStringLiteral("Null.bmp"), drawSampleSheet(false));
    writeSamplePicture(dir + QStringLiteral("NoDemo.bmp"), drawSampleSheet(true));
    writeSampleText(dir + QStringLiteral("Null.html"),
                    sampleNote(QStringLiteral("报表格式样本"),
                               {QStringLiteral("请在左边的报表目录中选择一个统计报表，这里会显示该报表的格式样本和说明。"),
                                QStringLiteral("选中报表后按“显示报表”即可打开它；双击样本可以全屏方式观看。")}));
    writeSampleText(dir + QStringLiteral("NoDemo.html"),
                    sampleNote(QStringLiteral("暂无样本"),
                               {QStringLiteral("该报表暂时没有格式样本和说明。"),
                                QStringLiteral("按“显示报表”即可打开该报表。")}));
}
