// Writing a print font.
//
// A PDF's text layer takes each glyph's character from the font's character map, and
// Qt's PDF writer gives a glyph the lowest code point that maps to it. The CJK fonts
// give the Kangxi radicals and the radicals supplement (and a few other marks below the
// ideographs) the very glyphs of the ideographs, so "日" was read back as "⽇" (U+2F47)
// and "金额" as "⾦额". One face of a font collection is written as a font of its own
// under another family name, whose character map leaves out every code point below the
// ideographs that shares a glyph with an ideograph: each glyph then maps back to the
// ideograph the program printed. The outlines and every other table are copied as they
// are.
#include "printing/layout/printfonts.h"
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace printfonts {
namespace {

uint32_t u32(const QByteArray& d, qsizetype at)
{
    if (at < 0 || at + 4 > d.size()) throw "read past the end of the font";
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData() + at);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint16_t u16(const QByteArray& d, qsizetype at)
{
    if (at < 0 || at + 2 > d.size()) throw "read past the end of the font";
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData() + at);
    return uint16_t((p[0] << 8) | p[1]);
}

void put16(QByteArray& d, uint32_t v)
{
    d.append(char((v >> 8) & 0xFF));
    d.append(char(v & 0xFF));
}

void put32(QByteArray& d, uint32_t v)
{
    put16(d, v >> 16);
    put16(d, v & 0xFFFF);
}

struct Table {
    uint32_t tag;
    QByteArray data;
};

struct Face {
    uint32_t version = 0;
    std::vector<Table> tables;
    const Table* Find(const char* tag) const
    {
        const uint32_t t = (uint32_t(tag[0]) << 24) | (uint32_t(tag[1]) << 16) | (uint32_t(tag[2]) << 8) | uint32_t(tag[3]);
        for (const Table& x : tables)
            if (x.tag == t) return &x;
        return nullptr;
    }
};

Face readFace(const QByteArray& file, qsizetype at)
{
    Face f;
    f.version = u32(file, at);
    const int n = u16(file, at + 4);
    for (int i = 0; i < n; ++i) {
        const qsizetype rec = at + 12 + 16 * i;
        const uint32_t off = u32(file, rec + 8), len = u32(file, rec + 12);
        if (qsizetype(off) + qsizetype(len) > file.size()) throw "a table lies past the end of the font";
        f.tables.push_back({u32(file, rec), file.mid(off, len)});
    }
    return f;
}

struct NameRecord {
    uint16_t platform, encoding, language, id;
    QString text;
};

std::vector<NameRecord> readNames(const QByteArray& name)
{
    std::vector<NameRecord> out;
    const int count = u16(name, 2), storage = u16(name, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype r = 6 + 12 * i;
        NameRecord n{u16(name, r), u16(name, r + 2), u16(name, r + 4), u16(name, r + 6), {}};
        const int len = u16(name, r + 8), off = u16(name, r + 10);
        if (n.platform != 3 || n.encoding != 1) continue;
        for (int k = 0; k + 1 < len; k += 2) n.text.append(QChar(u16(name, storage + off + k)));
        out.push_back(n);
    }
    return out;
}

QString nameOf(const std::vector<NameRecord>& names, uint16_t id)
{
    for (const NameRecord& n : names)
        if (n.id == id && n.language == 0x409) return n.text;
    return {};
}

// The face's family: its typographic one, else its name.
QString familyOf(const std::vector<NameRecord>& names)
{
    const QString typographic = nameOf(names, 16);
    return typographic.isEmpty() ? nameOf(names, 1) : typographic;
}

QByteArray readFile(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) throw "cannot read the font";
    return in.readAll();
}

// Where each face of a collection begins, or the one face of a font.
std::vector<qsizetype> faceOffsets(const QByteArray& file)
{
    std::vector<qsizetype> faces;
    if (file.startsWith("ttcf")) {
        const uint32_t n = u32(file, 8);
        for (uint32_t i = 0; i < n; ++i) faces.push_back(u32(file, 12 + 4 * qsizetype(i)));
    } else {
        faces.push_back(0);
    }
    return faces;
}

QByteArray writeNames(const std::vector<NameRecord>& names)
{
    QByteArray head, strings;
    put16(head, 0);
    put16(head, uint16_t(names.size()));
    put16(head, uint16_t(6 + 12 * names.size()));
    for (const NameRecord& n : names) {
        put16(head, n.platform);
        put16(head, n.encoding);
        put16(head, n.language);
        put16(head, n.id);
        put16(head, uint16_t(n.text.size() * 2));
        put16(head, uint16_t(strings.size()));
        for (QChar c : n.text) put16(strings, c.unicode());
    }
    return head + strings;
}

// The Unicode map of the face: its format 12 subtable, else its format 4 one.
std::map<uint32_t, uint32_t> readCmap(const QByteArray& cmap)
{
    std::map<uint32_t, uint32_t> map;
    const int n = u16(cmap, 2);
    qsizetype f12 = -1, f4 = -1;
    for (int i = 0; i < n; ++i) {
        const uint16_t platform = u16(cmap, 4 + 8 * i), encoding = u16(cmap, 6 + 8 * i);
        const qsizetype off = u32(cmap, 8 + 8 * i);
        const uint16_t format = u16(cmap, off);
        if (format == 12 && (platform == 3 || platform == 0)) f12 = off;
        if (format == 4 && ((platform == 3 && encoding == 1) || platform == 0)) f4 = off;
    }
    if (f12 >= 0) {
        const uint32_t groups = u32(cmap, f12 + 12);
        for (uint32_t g = 0; g < groups; ++g) {
            const qsizetype at = f12 + 16 + 12 * qsizetype(g);
            const uint32_t first = u32(cmap, at), last = u32(cmap, at + 4), glyph = u32(cmap, at + 8);
            for (uint32_t c = first; c <= last; ++c) map[c] = glyph + (c - first);
        }
        return map;
    }
    if (f4 < 0) throw "the font has no Unicode character map";
    const int segs = u16(cmap, f4 + 6) / 2;
    const qsizetype ends = f4 + 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs, ranges = deltas + 2 * segs;
    for (int s = 0; s < segs; ++s) {
        const uint32_t end = u16(cmap, ends + 2 * s), start = u16(cmap, starts + 2 * s);
        const uint16_t delta = u16(cmap, deltas + 2 * s), range = u16(cmap, ranges + 2 * s);
        for (uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
            uint32_t glyph;
            if (range == 0)
                glyph = (c + delta) & 0xFFFF;
            else {
                glyph = u16(cmap, ranges + 2 * s + range + 2 * (c - start));
                if (glyph) glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph) map[c] = glyph;
        }
    }
    return map;
}

bool isIdeograph(uint32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The face's format 4 subtable (Windows, BMP) with the code points that are no longer in
// `map` left out: their glyph entries become 0. Qt reads this subtable where it exists,
// so it must agree with the format 12 one.
QByteArray patchedFormat4(const QByteArray& cmap, const std::map<uint32_t, uint32_t>& map)
{
    const int n = u16(cmap, 2);
    qsizetype f4 = -1;
    for (int i = 0; i < n; ++i)
        if (u16(cmap, 4 + 8 * i) == 3 && u16(cmap, 6 + 8 * i) == 1 && u16(cmap, u32(cmap, 8 + 8 * i)) == 4)
            f4 = u32(cmap, 8 + 8 * i);
    if (f4 < 0) return {};
    QByteArray t = cmap.mid(f4, u16(cmap, f4 + 2));
    const int segs = u16(t, 6) / 2;
    const qsizetype ends = 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs, ranges = deltas + 2 * segs;
    auto set16 = [&t](qsizetype at, uint32_t v) {
        t[at] = char((v >> 8) & 0xFF);
        t[at + 1] = char(v & 0xFF);
    };
    for (int s = 0; s < segs; ++s) {
        const uint32_t end = u16(t, ends + 2 * s), start = u16(t, starts + 2 * s);
        const uint16_t range = u16(t, ranges + 2 * s);
        for (uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
            if (map.count(c)) continue;
            if (range != 0) {
                set16(ranges + 2 * s + range + 2 * (c - start), 0);
            } else if (start == end) {
                set16(deltas + 2 * s, (0x10000 - c) & 0xFFFF);
            } else {
                // A run of consecutive glyphs: none of those is shared with an ideograph
                // in the fonts this tool was written for.
                throw "a left-out code point lies in a run of the BMP map";
            }
        }
    }
    return t;
}

// The map as a format 12 subtable (Windows, UCS-4), after the BMP one where there is one.
QByteArray writeCmap(const std::map<uint32_t, uint32_t>& map, const QByteArray& format4)
{
    QByteArray groups;
    uint32_t count = 0;
    for (auto it = map.begin(); it != map.end();) {
        const uint32_t first = it->first, glyph = it->second;
        uint32_t last = first;
        auto next = std::next(it);
        while (next != map.end() && next->first == last + 1 && next->second == glyph + (last + 1 - first)) {
            last = next->first;
            ++next;
        }
        put32(groups, first);
        put32(groups, last);
        put32(groups, glyph);
        ++count;
        it = next;
    }
    const bool bmp = !format4.isEmpty();
    QByteArray t;
    put16(t, 0);  // version
    put16(t, bmp ? 2 : 1);
    const uint32_t first = bmp ? 20 : 12;
    if (bmp) {
        put16(t, 3);
        put16(t, 1);
        put32(t, first);
    }
    put16(t, 3);
    put16(t, 10);
    put32(t, first + uint32_t(format4.size()));
    t += format4;
    put16(t, 12);  // format
    put16(t, 0);
    put32(t, uint32_t(16 + groups.size()));
    put32(t, 0);
    put32(t, count);
    return t + groups;
}

uint32_t checksum(const QByteArray& d)
{
    QByteArray p = d;
    while (p.size() % 4) p.append('\0');
    uint32_t sum = 0;
    for (qsizetype i = 0; i < p.size(); i += 4) sum += u32(p, i);
    return sum;
}

QByteArray writeFont(Face f)
{
    std::sort(f.tables.begin(), f.tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });
    const int n = int(f.tables.size());
    int pow = 1, log = 0;
    while (pow * 2 <= n) {
        pow *= 2;
        ++log;
    }
    QByteArray out;
    put32(out, f.version);
    put16(out, uint16_t(n));
    put16(out, uint16_t(pow * 16));
    put16(out, uint16_t(log));
    put16(out, uint16_t(n * 16 - pow * 16));
    qsizetype offset = 12 + 16 * n, headAt = -1;
    QByteArray body;
    for (const Table& t : f.tables) {
        if (t.tag == 0x68656164) headAt = offset + 8;  // 'head': its checkSumAdjustment
        put32(out, t.tag);
        put32(out, checksum(t.data));
        put32(out, uint32_t(offset));
        put32(out, uint32_t(t.data.size()));
        QByteArray padded = t.data;
        while (padded.size() % 4) padded.append('\0');
        body += padded;
        offset += padded.size();
    }
    out += body;
    if (headAt >= 0) {
        for (int k = 0; k < 4; ++k) out[headAt + k] = '\0';
        const uint32_t adjust = 0xB1B0AFBA - checksum(out);
        for (int k = 0; k < 4; ++k) out[headAt + k] = char((adjust >> (24 - 8 * k)) & 0xFF);
    }
    return out;
}


// What the stamp of a fonts folder says: the making's own version, then each source
// file with its size and time. Fonts made by another version of this code, or from
// faces since upgraded, are made again.
constexpr int kFormat = 1;

QString stampText(const QString& sourceDir)
{
    QString text = QStringLiteral("format %1\n").arg(kFormat);
    QStringList seen;
    for (const FontFace& f : Faces()) {
        const QString name = QString::fromLatin1(f.source);
        if (seen.contains(name)) continue;
        seen << name;
        const QFileInfo info(QDir(sourceDir).filePath(name));
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(info.absoluteFilePath())
                    .arg(info.exists() ? info.size() : -1)
                    .arg(info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1);
    }
    return text;
}

bool upToDate(const QString& folder, const QString& stamp)
{
    QFile f(QDir(folder).filePath(QString::fromLatin1(kStampFile)));
    if (!f.open(QIODevice::ReadOnly) || QString::fromUtf8(f.readAll()) != stamp) return false;
    for (const FontFace& face : Faces())
        if (!QFileInfo(QDir(folder).filePath(QString::fromLatin1(face.file))).isFile()) return false;
    return true;
}

} // namespace

const std::vector<FontFace>& Faces()
{
    static const std::vector<FontFace> faces{
        {"NotoSerifCJK-Regular.ttc", "Noto Serif CJK SC", "TVRN Print Serif", "TVRNPrintSerif-Regular.otf"},
        {"NotoSerifCJK-Bold.ttc", "Noto Serif CJK SC", "TVRN Print Serif", "TVRNPrintSerif-Bold.otf"},
        {"NotoSansCJK-Regular.ttc", "Noto Sans CJK SC", "TVRN Print Sans", "TVRNPrintSans-Regular.otf"},
        {"NotoSansCJK-Bold.ttc", "Noto Sans CJK SC", "TVRN Print Sans", "TVRNPrintSans-Bold.otf"},
        {"NotoSansCJK-Regular.ttc", "Noto Sans Mono CJK SC", "TVRN Print Mono", "TVRNPrintMono-Regular.otf"},
        {"NotoSansCJK-Bold.ttc", "Noto Sans Mono CJK SC", "TVRN Print Mono", "TVRNPrintMono-Bold.otf"}};
    return faces;
}

QString MakeFont(const QString& source, const QString& family, const QString& newFamily, const QString& output, int* dropped)
{
    try {
        const QByteArray file = readFile(source);
        for (qsizetype at : faceOffsets(file)) {
            Face f = readFace(file, at);
            const Table* name = f.Find("name");
            const Table* cmap = f.Find("cmap");
            if (!name || !cmap) continue;
            std::vector<NameRecord> names = readNames(name->data);
            if (familyOf(names) != family) continue;

            std::map<uint32_t, uint32_t> map = readCmap(cmap->data);
            std::set<uint32_t> ideographGlyphs;
            for (const auto& [c, g] : map)
                if (isIdeograph(c)) ideographGlyphs.insert(g);
            int left = 0;
            for (auto it = map.begin(); it != map.end();) {
                if (it->first < 0x3400 && it->first >= 0x2E80 && ideographGlyphs.count(it->second)) {
                    it = map.erase(it);
                    ++left;
                } else {
                    ++it;
                }
            }

            // The family is renamed so that it stands beside the installed one; the
            // copyright and licence records (0, 13, 14) travel with the font.
            QString style = nameOf(names, 17);
            if (style.isEmpty()) style = nameOf(names, 2);
            const bool ribbi = style == QLatin1String("Regular") || style == QLatin1String("Bold") ||
                               style == QLatin1String("Italic") || style == QLatin1String("Bold Italic");
            QString postscript = newFamily;
            postscript.remove(u' ');
            postscript += u'-' + QString(style).remove(u' ');
            std::vector<NameRecord> renamed;
            auto add = [&](uint16_t id, const QString& text) {
                if (!text.isEmpty()) renamed.push_back({3, 1, 0x409, id, text});
            };
            add(0, nameOf(names, 0));
            add(1, ribbi ? newFamily : newFamily + u' ' + style);
            add(2, ribbi ? style : QStringLiteral("Regular"));
            add(3, postscript);
            add(4, newFamily + u' ' + style);
            add(5, nameOf(names, 5));
            add(6, postscript);
            add(13, nameOf(names, 13));
            add(14, nameOf(names, 14));
            if (!ribbi) {
                add(16, newFamily);
                add(17, style);
            }

            Face outFace;
            outFace.version = f.version;
            for (const Table& t : f.tables) {
                if (t.tag == 0x44534947) continue;  // 'DSIG': a signature no longer true
                if (&t == cmap)
                    outFace.tables.push_back({t.tag, writeCmap(map, patchedFormat4(cmap->data, map))});
                else if (&t == name)
                    outFace.tables.push_back({t.tag, writeNames(renamed)});
                else
                    outFace.tables.push_back(t);
            }
            // A reader (another process registering the fonts) sees the old file or
            // the whole new one, never a part.
            QSaveFile out(output);
            if (!out.open(QIODevice::WriteOnly) || out.write(writeFont(outFace)) < 0 || !out.commit())
                return QStringLiteral("%1: cannot write (%2)").arg(output, out.errorString());
            if (dropped) *dropped = left;
            return {};
        }
        throw "no face of that family in the font";
    } catch (const char* why) {
        return source + QStringLiteral(": ") + QString::fromUtf8(why);
    }
}

QString FaceName(const QString& source, const QString& family, int id, QString* error)
{
    if (error) error->clear();
    try {
        const QByteArray file = readFile(source);
        for (qsizetype at : faceOffsets(file)) {
            const Face f = readFace(file, at);
            const Table* name = f.Find("name");
            if (!name) continue;
            const std::vector<NameRecord> names = readNames(name->data);
            if (familyOf(names) == family) return nameOf(names, uint16_t(id));
        }
        throw "no face of that family in the font";
    } catch (const char* why) {
        if (error) *error = source + QStringLiteral(": ") + QString::fromUtf8(why);
        return {};
    }
}

QString MakeFonts(const QString& folder, const QString& sourceDir)
{
    if (!QDir().mkpath(folder)) return folder + QStringLiteral(": cannot make the folder");
    const QDir dir(folder);
    // A stamp is true only of a whole set: it goes first and comes back last.
    QFile::remove(dir.filePath(QString::fromLatin1(kStampFile)));
    const QString stamp = stampText(sourceDir);
    for (const FontFace& f : Faces()) {
        const QString why = MakeFont(QDir(sourceDir).filePath(QString::fromLatin1(f.source)), QString::fromLatin1(f.family),
                                     QString::fromLatin1(f.newFamily), dir.filePath(QString::fromLatin1(f.file)));
        if (!why.isEmpty()) return why;
    }
    QSaveFile s(dir.filePath(QString::fromLatin1(kStampFile)));
    if (!s.open(QIODevice::WriteOnly) || s.write(stamp.toUtf8()) < 0 || !s.commit())
        return s.fileName() + QStringLiteral(": cannot write (") + s.errorString() + u')';
    return {};
}

QString EnsureFonts(const QString& folder, const QString& sourceDir, bool* made)
{
    if (made) *made = false;
    const QString stamp = stampText(sourceDir);
    if (upToDate(folder, stamp)) return {};
    if (!QDir().mkpath(folder)) return folder + QStringLiteral(": cannot make the folder");
    // One process makes them; one that starts meanwhile waits and then finds them
    // made. A lock left by a process that died is taken over.
    QLockFile lock(QDir(folder).filePath(QStringLiteral(".lock")));
    if (!lock.lock()) return folder + QStringLiteral(": cannot take the lock file");
    if (upToDate(folder, stamp)) return {};
    const QString why = MakeFonts(folder, sourceDir);
    if (why.isEmpty() && made) *made = true;
    return why;
}

bool HasFonts(const QString& folder)
{
    const QDir dir(folder);
    if (!QFileInfo(dir.filePath(QString::fromLatin1(kStampFile))).isFile()) return false;
    for (const FontFace& face : Faces())
        if (!QFileInfo(dir.filePath(QString::fromLatin1(face.file))).isFile()) return false;
    return true;
}

QString CacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tvrn/printfonts");
}

}  // namespace printfonts
