#include "printing/deftemplates.h"
#include "platform/registryfaults.h"
#include <QHash>
#include "platform/err.h"
#include "platform/recordset.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

DefTemplateField DefField(const char* caption, const char* name, int width, Qt::Alignment align, const char* format)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(name), width, align, QString::fromUtf8(format)};
}

namespace {


using layout::Control;
using layout::ControlKind;
using layout::Section;


Control dtLabel(const QString& text, QRect r, double size = 9, bool bold = false, Qt::Alignment h = Qt::AlignLeft)
{
    Control c;
    c.kind = ControlKind::Label;
    c.text = text;
    c.rect = r;
    c.font.size = size;
    c.font.bold = bold;
    c.align = h | Qt::AlignVCenter;
    return c;
}

Control dtParam(const QString& name, QRect r, const QString& format = QString(), Qt::Alignment h = Qt::AlignLeft,
              double size = 9, bool bold = false)
{
    Control c = dtLabel(QString(), r, size, bold, h);
    c.kind = ControlKind::Field;
    c.name = name;
    c.format = format;
    return c;
}

std::vector<DefTemplateSource>& dtSources()
{
    static std::vector<DefTemplateSource> all;
    return all;
}

} // namespace

bool AddDefTemplateSource(DefTemplateSource source)
{
    dtSources().push_back(std::move(source));
    return true;
}

namespace {
// Two descriptions of one report name would write one file twice, the second over the
// first.
[[maybe_unused]] const bool kDefTemplateNamesChecked = registryfaults::AddCheck(registryfaults::Cause::Prints, [] { return DefTemplateNameFaults(DefTemplates()); });
} // namespace

QStringList DefTemplateNameFaults(const std::vector<DefTemplate>& templates)
{
    QStringList faults;
    QHash<QString, const DefTemplate*> seen;  // lower case -> the first description
    auto who = [](const DefTemplate& t) {
        return t.place.isEmpty() ? QStringLiteral("a description of src/printing/deftemplates*.cpp") : t.place;
    };
    for (const DefTemplate& t : templates) {
        const QString key = t.name.toLower();
        if (const DefTemplate* first = seen.value(key)) {
            faults << QStringLiteral("default templates (DefTemplates()): the print name \"") + t.name + u'"' +
                          (first->name == t.name ? QString() : QStringLiteral(" (and \"") + first->name + QStringLiteral("\")")) +
                          QStringLiteral(" is described twice, by ") + who(*first) + QStringLiteral(" and by ") + who(t) +
                          QStringLiteral("; give each report name one description (a row prints under the name its bill, "
                                         "grouping and context give, and two rows of one kind give one name).");
        } else {
            seen.insert(key, &t);
        }
    }
    return faults;
}

const std::vector<DefTemplate>& DefTemplates()
{
    static const std::vector<DefTemplate> all = [] {
        std::vector<DefTemplate> t;
        DefTemplate cg;
        cg.name = QStringLiteral("Cgjhd");
        cg.title = QStringLiteral("采购进货单");
        cg.header = {DefField("供应商:", "GysName"),    DefField("单号:", "CgjhdNum"),        DefField("日期:", "CgjhdDate", 0, Qt::AlignLeft, "yyyy-MM-dd"),
                     DefField("仓库:", "CkName"),       DefField("来货单号:", "CgjhdLhdh"),   DefField("结算方式:", "JsfsName"),
                     DefField("业务员:", "YwyName"),    DefField("运货方式:", "YhfsName"),    DefField("结算期限:", "CgjhdJsqx", 0, Qt::AlignLeft, "yyyy-MM-dd")};
        cg.columns = {DefField("序号", "CgjhdMxIndex", 500, Qt::AlignHCenter),
                      DefField("商品编号", "SpNum", 1200),
                      DefField("商品名称", "SpName", 2200),
                      DefField("规格型号", "SpGgxh", 1100),
                      DefField("单位", "SpJldw", 600, Qt::AlignHCenter),
                      DefField("数量", "CgjhdMxSl", 900, Qt::AlignRight),
                      DefField("单价", "CgjhdMxJhj", 1000, Qt::AlignRight, "0.00"),
                      DefField("金额", "CgjhdMxJe", 1200, Qt::AlignRight, "0.00"),
                      DefField("包装说明", "CgjhdMxPackageNote", 0)};
        cg.totals = {DefField("数量合计:", "CgjhdSlh"),
                     DefField("金额合计:", "CgjhdJeh", 0, Qt::AlignLeft, "0.00"),
                     DefField("其他费用:", "CgjhdQtfy", 0, Qt::AlignLeft, "0.00"),
                     DefField("总金额:", "CgjhdZje", 0, Qt::AlignLeft, "0.00"),
                     DefField("总金额(大写):", "CgjhdZjeCnMoney"),
                     DefField("备注:", "CgjhdBz")};
        t.push_back(cg);
        AddSalesDefTemplates(t);
        AddPurchaseDefTemplates(t);
        AddStockDefTemplates(t);
        for (const DefTemplateSource& source : dtSources()) source(t);
        return t;
    }();
    return all;
}

DefTemplateField DefKeyField(const char* caption, const QString& key, const char* suffix, int width, Qt::Alignment align,
                             const char* format)
{
    return {QString::fromUtf8(caption), key + QLatin1String(suffix), width, align, QString::fromUtf8(format)};
}

DefTemplate NewDefTemplate(const char* name, const char* title)
{
    DefTemplate t;
    t.name = QString::fromUtf8(name);
    t.title = QString::fromUtf8(title);
    return t;
}

const DefTemplate* FindDefTemplate(const QString& name)
{
    for (const DefTemplate& t : DefTemplates())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

namespace {

// The width a line of text takes at a size, in twips: a wide (CJK or full-width)
// character an em, any other at most 0.6 em, whatever the font; with the 60 twips
// the renderer leaves on each side of a cell.
int dtTextTwips(const QString& text, double size)
{
    double ems = 0;
    for (const QChar c : text) ems += (c.unicode() >= 0x2E80 && c.unicode() < 0xFFF0) ? 1.0 : 0.6;
    return int(std::ceil(ems * size * 20)) + 120;
}

const int kDefTemplateFontSize = 9;
const double kDefTemplateFontFloor = 6;  // points: the smallest type a narrowed column takes

} // namespace

layout::Report BuildDefaultLayout(const DefTemplate& t)
{
    layout::Report r;
    r.name = t.name;
    auto printable = [&r] { return r.page.SizeTwips().width() - r.page.left - r.page.right; };
    // The columns at their own widths; one without a width (the last) takes the rest
    // of the line, at least what its caption needs.
    std::vector<int> widths;
    int need = 0;
    for (const DefTemplateField& c : t.columns) {
        widths.push_back(c.width > 0 ? c.width : dtTextTwips(c.caption, kDefTemplateFontSize));
        need += widths.back();
    }
    // A template fits its paper: landscape when the columns are too wide for portrait,
    // and narrower columns in a smaller type when they are too wide for that too.
    if (need > printable()) r.page.landscape = true;
    const int width = printable();
    double colSize = kDefTemplateFontSize;
    if (need > width) {
        const double scale = double(width) / need;
        colSize = std::max(kDefTemplateFontFloor, std::floor(kDefTemplateFontSize * scale * 2) / 2);
        int x = 0;
        for (int& w : widths) {
            w = int(std::floor(w * scale));
            x += w;
        }
        need = x;
    }
    const int rowH = 330;

    Section head;
    head.name = QStringLiteral("Header");
    head.type = layout::section::ReportHeader;
    head.controls.push_back(dtParam(QStringLiteral("pstrGsName"), QRect(0, 0, width, 460), {}, Qt::AlignHCenter, 15, true));
    head.controls.push_back(dtLabel(t.title, QRect(0, 470, width, 400), 13, true, Qt::AlignHCenter));
    int y = 940;
    const int cellW = width / 3;
    int capW = 1100;
    for (const DefTemplateField& f : t.header) capW = std::max(capW, dtTextTwips(f.caption, kDefTemplateFontSize));
    capW = std::min(capW, cellW / 2);
    for (size_t i = 0; i < t.header.size(); ++i) {
        const int x = int(i % 3) * cellW;
        if (i > 0 && i % 3 == 0) y += rowH;
        head.controls.push_back(dtLabel(t.header[i].caption, QRect(x, y, capW, rowH)));
        head.controls.push_back(dtParam(t.header[i].name, QRect(x + capW, y, cellW - capW, rowH), t.header[i].format));
    }
    head.height = y + rowH + 60;

    Section pageHead;
    pageHead.name = QStringLiteral("PageHeader");
    pageHead.type = layout::section::PageHeader;
    pageHead.height = rowH;
    Section detail;
    detail.name = QStringLiteral("Detail");
    detail.type = layout::section::Detail;
    detail.height = rowH;
    detail.canGrow = true;
    int x = 0;
    for (size_t i = 0; i < t.columns.size(); ++i) {
        const DefTemplateField& c = t.columns[i];
        const int w = (i + 1 == t.columns.size()) ? width - x : widths[i];
        Control cap = dtLabel(c.caption, QRect(x, 0, w, rowH), colSize, true, Qt::AlignHCenter);
        cap.border = true;
        cap.wrap = true;
        pageHead.controls.push_back(cap);
        Control cell;
        cell.kind = ControlKind::Field;
        cell.field = c.name;
        cell.name = QStringLiteral("fld") + c.name;
        cell.format = c.format;
        cell.rect = QRect(x, 0, w, rowH);
        cell.font.size = colSize;
        cell.align = c.align | Qt::AlignVCenter;
        cell.wrap = true;
        cell.border = true;
        detail.controls.push_back(cell);
        x += w;
    }
    // Captions too long for their narrowed column take a second line.
    for (const Control& cap : pageHead.controls)
        if (dtTextTwips(cap.text, colSize) > cap.rect.width()) pageHead.height = 2 * rowH;
    for (Control& cap : pageHead.controls) cap.rect.setHeight(pageHead.height);

    Section foot;
    foot.name = QStringLiteral("ReportFooter");
    foot.type = layout::section::ReportFooter;
    const int halfW = width / 2;
    int totCapW = 1500;
    for (const DefTemplateField& f : t.totals) totCapW = std::max(totCapW, dtTextTwips(f.caption, kDefTemplateFontSize));
    totCapW = std::min(totCapW, halfW / 2);
    y = 60;
    for (size_t i = 0; i < t.totals.size(); ++i) {
        const int tx = int(i % 2) * halfW;
        if (i > 0 && i % 2 == 0) y += rowH;
        foot.controls.push_back(dtLabel(t.totals[i].caption, QRect(tx, y, totCapW, rowH)));
        foot.controls.push_back(dtParam(t.totals[i].name, QRect(tx + totCapW, y, halfW - totCapW, rowH), t.totals[i].format));
    }
    foot.height = y + rowH + 60;

    Section pageFoot;
    pageFoot.name = QStringLiteral("PageFooter");
    pageFoot.type = layout::section::PageFooter;
    pageFoot.height = 400;
    if (!t.footnote.isEmpty()) pageFoot.controls.push_back(dtParam(t.footnote, QRect(0, 60, width * 2 / 3, rowH)));
    if (t.pageNumbers) {
        Control pn = dtLabel(QStringLiteral("第 %1 页，共 %2 页"), QRect(width * 2 / 3, 60, width / 3, rowH), 9, false,
                           Qt::AlignRight);
        pn.kind = ControlKind::PageNumber;
        pn.name = QStringLiteral("lblPageNumber");
        pageFoot.controls.push_back(pn);
    }
    r.sections = {head, pageHead, detail, foot, pageFoot};
    return r;
}

QByteArray DefTemplateContentDigest(const QByteArray& xml)
{
    // One line per token (an element's start with its attributes sorted, a text, an
    // element's end, a comment); the whitespace of the indentation between elements is
    // left out.  Values are escaped so that no value can pass for a line of another.
    auto escaped = [](QStringView v) {
        QString e;
        for (const QChar c : v) {
            if (c == u'\\' || c == u'"' || c == u'\n') e += u'\\';
            e += c == u'\n' ? u'n' : c;
        }
        return e;
    };
    QXmlStreamReader r(xml);
    QString canonical;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            QStringList attributes;
            for (const QXmlStreamAttribute& a : r.attributes())
                attributes << a.qualifiedName().toString() + QStringLiteral("=\"") + escaped(a.value()) + u'"';
            attributes.sort();
            canonical += u'<' + r.qualifiedName().toString() + u' ' + attributes.join(u' ') + u'\n';
            break;
        }
        case QXmlStreamReader::Characters:
            if (!r.isWhitespace()) canonical += u'"' + escaped(r.text()) + QStringLiteral("\"\n");
            break;
        case QXmlStreamReader::EndElement:
            canonical += QStringLiteral(">\n");
            break;
        case QXmlStreamReader::Comment:
            canonical += QStringLiteral("!") + escaped(r.text()) + u'\n';
            break;
        case QXmlStreamReader::StartDocument:
            canonical += QStringLiteral("?") + r.documentVersion().toString() + u' ' + r.documentEncoding().toString() + u'\n';
            break;
        default:
            // A processing instruction or a document type a template never holds:
            // kept apart from everything else.
            canonical += QString::number(int(r.tokenType())) + u' ' + escaped(r.text()) + u'\n';
            break;
        }
    }
    if (r.hasError() || canonical.isEmpty()) return {};
    return QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex();
}

namespace {
// The default templates as the folder maker last wrote them, a line each: the file
// under "Rpt/", a tab, the SHA-1 of its bytes.  A file that still holds those bytes
// was not edited since and takes a newer default; one that differs was changed in the
// designer and stays the shop's, unless it holds a default an earlier build wrote (a
// folder made before the list was kept has no list).
const char kShippedList[] = "SYS/DefRptShipped.txt";

QByteArray digest(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(); }

bool shippedEarlier(const QByteArray& bytes)
{
    static const QSet<QByteArray> all = [] {
        QSet<QByteArray> s;
        for (const char* d : ShippedDefTemplateDigests()) s.insert(QByteArray(d));
        return s;
    }();
    const QByteArray d = DefTemplateContentDigest(bytes);
    return !d.isEmpty() && all.contains(d);
}

QMap<QString, QByteArray> readShippedList(const QString& path)
{
    QMap<QString, QByteArray> list;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return list;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int tab = line.indexOf('\t');
        if (tab > 0) list.insert(QString::fromUtf8(line.left(tab)), line.mid(tab + 1).trimmed());
    }
    return list;
}

void writeShippedList(const QString& path, const QMap<QString, QByteArray>& list)
{
    QByteArray text;
    for (auto it = list.cbegin(); it != list.cend(); ++it) text += it.key().toUtf8() + '\t' + it.value() + '\n';
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit())
        throw VbError(errnum::kPermissionDenied, QStringLiteral("无法写入文件“") + path + QStringLiteral("”。"));
}
} // namespace

void WriteDefaultTemplates(const QString& folder, ExistingFiles existing)
{
    QString root = folder;
    if (!root.endsWith(u'/')) root += u'/';
    const QString listPath = root + QLatin1String(kShippedList);
    const QMap<QString, QByteArray> before = readShippedList(listPath);
    QMap<QString, QByteArray> after = before;
    Connection cfg;
    ConnectionSettings cs;
    cs.engine = DbEngine::SQLite;
    cs.database = root + QStringLiteral("SYS/Config.sys");
    cfg.Open(cs);
    cfg.BeginTrans();
    // The keys the store has, case ignored as the program reads them: a kept folder's
    // choice of another template for a report stays.
    QSet<QString> keys;
    if (existing == ExistingFiles::Keep) {
        RecordsetPtr rs = cfg.OpenRecordset(QStringLiteral("select ParaName from tblPara"));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) keys.insert(rs->Fields(0).Value().toString().toLower());
    }
    for (const DefTemplate& t : DefTemplates()) {
        const QString dir = root + QStringLiteral("Rpt/") + t.name + u'/';
        if (!QDir().mkpath(dir))
            throw VbError(errnum::kPathNotFound, QStringLiteral("无法创建文件夹“") + dir + QStringLiteral("”。"));
        const QString file = t.name + QStringLiteral(".xml");
        const QString listed = t.name + u'/' + file;
        // A file that already holds the template is left as it is: the build brings
        // the folder up to date after every change, and writing each of some two
        // hundred files safely (synced to the disk) took longer than the change's own
        // compile.  One that cannot be read is taken as changed.
        const layout::Report report = BuildDefaultLayout(t);
        const QByteArray bytes = layout::LayoutToXml(report);
        QFile written(dir + file);
        const bool there = written.exists();
        const bool readable = there && written.open(QIODevice::ReadOnly);
        const QByteArray held = readable ? written.readAll() : QByteArray();
        written.close();
        const bool same = readable && held == bytes;
        const bool untouched =
            readable && !same && ((before.contains(listed) && before.value(listed) == digest(held)) || shippedEarlier(held));
        if (!same && (!there || existing == ExistingFiles::Replace || untouched)) {
            if (!layout::SaveLayout(dir + file, report))
                throw VbError(errnum::kPermissionDenied, QStringLiteral("无法写入文件“") + dir + file + QStringLiteral("”。"));
        }
        if (same || !there || existing == ExistingFiles::Replace || untouched) after.insert(listed, digest(bytes));
        const QString key = t.name + QStringLiteral("_Print_DefRpt");
        if (existing == ExistingFiles::Keep) {
            if (keys.contains(key.toLower())) continue;
        } else {
            cfg.Execute(QStringLiteral("delete from tblPara where ParaName=?"), {key});
        }
        cfg.Execute(QStringLiteral("insert into tblPara (ParaName, ParaValue) values (?, ?)"), {key, file});
    }
    cfg.CommitTrans();
    cfg.Close();
    if (after != before) writeShippedList(listPath, after);
}
