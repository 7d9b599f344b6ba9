/*
 * Reads, marks and copies report templates, with most of the work on the XML kind. Reading copes
 * with older Chinese code pages, and saving turns a template into UTF-8. A template counts as
 * user-defined when the Tag element of its Header section holds a fixed marker text; the set,
 * clear and test functions all find it through the same helpers. CopyRptFolders uses that test to
 * choose which templates to carry over, each together with the pictures it names. The marking
 * functions report failure by their result, while the copying ones throw VbError.
 */
#include "printing/rptfiles.h"
#include "data/mainmdbfile.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include "rules/chinese.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

QDomElement rptFirstByName(const QDomDocument& doc, const QString& tag)
{
    const QDomNodeList list = doc.elementsByTagName(tag);
    // Searches the whole document at any depth; a null element comes back when the tag is absent.
    return list.isEmpty() ? QDomElement() : list.at(0).toElement();
}

// The first direct child element whose local name equals `name`, case ignored.
QDomElement rptChildNamed(const QDomElement& parent, const QString& name)
{
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement()) continue;
        // localName is empty for documents parsed without namespace processing, as here, so the
        // node name is compared instead, including any prefix.
        const QString local = n.localName().isEmpty() ? n.nodeName() : n.localName();
        if (local.compare(name, Qt::CaseInsensitive) == 0) return n.toElement();
    }
    return {};
}

QDomElement rptHeaderSection(const QDomDocument& doc)
{
    const QDomElement sections = rptFirstByName(doc, QStringLiteral("Sections"));
    if (sections.isNull()) return {};
    for (QDomNode n = sections.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement()) continue;
        // Sections are told apart by the text of their Name child, not by their element name or
        // position.
        const QDomElement name = rptChildNamed(n.toElement(), QStringLiteral("Name"));
        if (!name.isNull() && name.text().compare(QStringLiteral("Header"), Qt::CaseInsensitive) == 0)
            return n.toElement();
    }
    return {};
}

void rptSetText(QDomElement& e, const QString& text)
{
    while (e.hasChildNodes()) e.removeChild(e.firstChild());
    // Empty text leaves the element in place without children.
    if (!text.isEmpty()) e.appendChild(e.ownerDocument().createTextNode(text));
}

// Saves a template read by ReadXmlRptDocument back in UTF-8 with a declaration to say so.
bool rptSaveDocument(const QString& path, QDomDocument& doc)
{
    // An old declaration is removed first: it could still name another encoding, while the bytes
    // written below are UTF-8.
    QDomNode first = doc.firstChild();
    if (first.isProcessingInstruction()) doc.removeChild(first);
    doc.insertBefore(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                     QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                     doc.firstChild());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(doc.toByteArray(1));
    return f.commit();
}

const QRegularExpression& rptDeclaredEncoding()
{
    // Captures the encoding name from a declaration at the very start, in single or double quotes;
    // it is compiled once and reused.
    static const QRegularExpression re(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    return re;
}

void rptCopyReplacing(const QString& from, const QString& to)
{
    // A file copied onto itself (a picture of a copy made in its own folder) stays:
    // removing the target first would remove the source.
    const QString a = QFileInfo(from).canonicalFilePath(), b = QFileInfo(to).canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so a missing source goes on to
    // the copy below and fails there.
    if (!a.isEmpty() && a == b) return;
    // QFile::copy refuses to overwrite, so an existing target has to go first.
    if (QFile::exists(to)) {
        ClearFileAttr(to);
        QFile::remove(to);
    }
    if (!QFile::copy(from, to))
        throw VbError(errnum::kFileNotFound, QStringLiteral("无法复制文件“") + from + QStringLiteral("”。"));
}

QString rptWithSlash(QString folder)
{
    // "D:\Rpt" becomes "D:/Rpt/", so file names can be appended directly.
    folder.replace(u'\\', u'/');
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

} // namespace

QString RptKindOf(const QString& fileName)
{
    // Looks at the last four characters only: "A.RPT" gives ".rpt", and an unknown ending gives an
    // empty string.
    const QString tail = fileName.right(4).toLower();
    if (tail == QStringLiteral(".rpt") || tail == QStringLiteral(".xml") || tail == QStringLiteral(".rpx")) return tail;
    return QString();
}

bool ReadXmlRptDocument(const QString& path, QDomDocument& doc)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    // Latin-1 maps each byte to one character, so the ASCII declaration can be read before the
    // encoding is known. The first 200 bytes are enough for it.
    const QRegularExpressionMatch m = rptDeclaredEncoding().match(QString::fromLatin1(bytes.left(200)));
    const QString enc = m.hasMatch() ? m.captured(1).toLower() : QString();
    if (enc == QStringLiteral("gb2312") || enc == QStringLiteral("gbk") || enc == QStringLiteral("windows-936") ||
        enc == QStringLiteral("gb18030")) {
        // Older templates: the declaration names a code page the XML reader may not
        // know; the text is decoded here and handed over as characters.
        QString text = Gb18030ToText(bytes);
        const qsizetype end = text.indexOf(QStringLiteral("?>"));
        // The declaration is cut off because it names a code page the decoded characters no longer
        // use. A document read this way therefore has none until rptSaveDocument adds one.
        if (text.trimmed().startsWith(QStringLiteral("<?xml")) && end > 0) text.remove(0, end + 2);
        return bool(doc.setContent(text));
    }
    return bool(doc.setContent(bytes));
}

void FixXmlRptEncoding(const QString& path)
{
    ClearFileAttr(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = f.readAll();
    // Closed before the commit below replaces the file, which Windows refuses while it is open.
    f.close();
    static const QByteArray from("encoding=\"windows-936\""), to("encoding=\"gb2312\"");
    if (!bytes.contains(from)) return;  // our own files, and every other, stay untouched
    // Works on raw bytes, so apart from the encoding name the content stays exactly as it was.
    // Only this spelling, with double quotes and lower case, is matched.
    bytes.replace(from, to);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(bytes);
    out.commit();
}

QString GetXmlRptName(const QString& path)
{
    // Asking for the name can thus rewrite the file. An empty result covers an unreadable file as
    // well as a missing Report or Name element.
    FixXmlRptEncoding(path);
    QDomDocument doc;
    if (!ReadXmlRptDocument(path, doc)) return QString();
    const QDomElement report = rptFirstByName(doc, QStringLiteral("Report"));
    if (report.isNull()) return QString();
    const QDomElement name = rptChildNamed(report, QStringLiteral("Name"));
    return name.isNull() ? QString() : name.text();
}

bool IsUserDefXmlRpt(const QString& path)
{
    QDomDocument doc;
    if (!ReadXmlRptDocument(path, doc)) return false;
    const QDomElement tag = rptChildNamed(rptHeaderSection(doc), QStringLiteral("Tag"));
    // The marker must match exactly, including case and surrounding blanks. Without a Header
    // section the lookup gives a null element and the answer is false.
    return !tag.isNull() && tag.text() == QStringLiteral("IsUserDefReport");
}

bool SetUserDefXmlRpt(const QString& path)
{
    ClearFileAttr(path);
    QDomDocument doc;
    if (!ReadXmlRptDocument(path, doc)) return false;
    QDomElement header = rptHeaderSection(doc);
    bool ok = false;
    if (!header.isNull()) {
        QDomElement tag = rptChildNamed(header, QStringLiteral("Tag"));
        // A header without a Tag gets one; an existing Tag loses its old content to the marker.
        if (tag.isNull()) {
            tag = doc.createElement(QStringLiteral("Tag"));
            header.appendChild(tag);
        }
        rptSetText(tag, QStringLiteral("IsUserDefReport"));
        ok = true;
    }
    // The save stands first in the condition, so the file is rewritten even without a Header
    // section, though the result is then false.
    return rptSaveDocument(path, doc) && ok;
}

bool ClearUserDefXmlRpt(const QString& path)
{
    ClearFileAttr(path);
    QDomDocument doc;
    if (!ReadXmlRptDocument(path, doc)) return false;
    QDomElement tag = rptChildNamed(rptHeaderSection(doc), QStringLiteral("Tag"));
    const bool ok = !tag.isNull();
    // The Tag element stays, only emptied, which is enough for IsUserDefXmlRpt to answer false. A
    // template without a Tag is still saved but gives false.
    if (ok) rptSetText(tag, QString());
    return rptSaveDocument(path, doc) && ok;
}

void CopyXmlRptWithPics(const QString& source, const QString& target)
{
    const QString fromFolder = rptWithSlash(QFileInfo(source).path());
    const QString toFolder = rptWithSlash(QFileInfo(target).path());
    QDomDocument doc;
    // Pictures are copied before the template: if one of them fails, the exception leaves the
    // target template untouched. A source that cannot be parsed is copied alone, without pictures.
    if (ReadXmlRptDocument(source, doc)) {
        const QDomNodeList pics = doc.elementsByTagName(QStringLiteral("Picture"));
        for (int i = 0; i < pics.size(); ++i) {
            const QString name = SafeFileName(pics.at(i).toElement().text().trimmed());
            if (name.isEmpty()) continue;  // a name that would leave the template's folder
            rptCopyReplacing(fromFolder + name, toFolder + name);
        }
    }
    rptCopyReplacing(source, target);
}

void CopyRptFolders(const QString& sourceRoot, const QString& targetRoot, QProgressBar* pgbFolder,
                    QProgressBar* pgbFile)
{
    const QString from = rptWithSlash(sourceRoot), to = rptWithSlash(targetRoot);
    QDir src(from);
    if (!src.exists()) throw VbError(errnum::kPathNotFound, QStringLiteral("找不到路径“") + from + QStringLiteral("”。"));
    // mkdir makes one level only, so the parent of the target root must already exist.
    if (!QDir(to).exists() && !QDir().mkdir(to))
        throw VbError(errnum::kPathNotFound, QStringLiteral("无法建立文件夹“") + to + QStringLiteral("”。"));
    // Only direct subfolders are visited; files in the root itself and deeper folders are not
    // copied.
    const QStringList folders = src.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (pgbFolder) {
        pgbFolder->setValue(0);
        // A QProgressBar whose minimum and maximum are both 0 shows a busy animation, so an empty
        // list gets a maximum of 1. Either bar may be null.
        pgbFolder->setMaximum(folders.isEmpty() ? 1 : int(folders.size()));
    }
    for (const QString& sub : folders) {
        const QString sf = from + sub + u'/', tf = to + sub + u'/';
        if (!QDir(tf).exists() && !QDir().mkdir(tf))
            throw VbError(errnum::kPathNotFound, QStringLiteral("无法建立文件夹“") + tf + QStringLiteral("”。"));
        const QStringList files = QDir(sf).entryList(QDir::Files, QDir::Name);
        if (pgbFile) {
            pgbFile->setValue(0);
            pgbFile->setMaximum(files.isEmpty() ? 1 : int(files.size()));
        }
        for (const QString& file : files) {
            // The cheap check of the ending comes first, so only XML files are opened and parsed.
            // Files that are passed over still move the bar.
            if (RptKindOf(file) == QStringLiteral(".xml") && IsUserDefXmlRpt(sf + file))
                CopyXmlRptWithPics(sf + file, tf + file);
            if (pgbFile) pgbFile->setValue(pgbFile->value() + 1);
            // Lets the bars repaint during a long copy; other waiting events, such as clicks, are
            // handled here too.
            QCoreApplication::processEvents();
        }
        if (pgbFolder) pgbFolder->setValue(pgbFolder->value() + 1);
    }
}
