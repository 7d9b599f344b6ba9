/*
 * Tests the JPEG writer from three sides: saved pictures are decoded again by Qt, saved bytes are
 * compared with markers and tables spelled out here, and the jpeg:: helpers are called directly
 * and held against their definitions. The files go to one temporary folder under names that differ
 * from test to test, so no test needs another's output. The Huffman tests share a helper that
 * saves a tiny picture and cuts the tables out of it, and the colour test decodes the scan bits
 * itself. Tests that walk whole tables gather mismatches and fail once at the end, so one run
 * shows them together.
 */
#include "testsupport.h"
#include "jpeg/jpegwriter.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

// The writer's files must be baseline JFIF that an independent decoder reads back
// with the picture's size and, within JPEG's loss, its colours.
class TestJpeg : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // A red ramp across, a green ramp down and constant blue, with a solid rectangle on top, so
    // there are both smooth areas and sharp edges. The qMax calls allow for tiny sides: at w = 1
    // the divisor is 1 instead of 0.
    static QImage sample(int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, qRgb(x * 255 / qMax(1, w - 1), y * 255 / qMax(1, h - 1), 128));
        QPainter p(&img);
        // At 5 x 3 the rectangle is 1 x 1 at (1, 0), although h / 4 is 0. At 1 x 1 it covers the
        // sole pixel, so that picture is (220, 30, 40) and shows nothing of the ramp.
        p.fillRect(w / 4, h / 4, qMax(1, w / 4), qMax(1, h / 4), QColor(220, 30, 40));
        return img;
    }

    // Mean absolute difference per channel, on the 0 to 255 scale. The loops follow a's size and
    // read b at the same coordinates, so b must be at least as large, and a must not be empty or
    // the result is 0 / 0.
    static double meanError(const QImage& a, const QImage& b)
    {
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        // Starting with 3.0 makes the whole product a double, so large sides can't overflow int.
        return sum / (3.0 * a.width() * a.height());
    }

    // Returns the raw bytes; a file that can't be opened gives an empty array, not an error.
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // The DHT payload of a file the writer makes.
    QByteArray dhtPayload()
    {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(qRgb(10, 20, 30));
        const QString path = m_dir.filePath(QStringLiteral("dht.jpg"));
        // An empty result stands for a failed save as well as for a missing marker, so callers
        // check the length before they index into it.
        if (!SavePictureAsJpeg(img, path, jpgopt::ReportPages)) return {};
        const QByteArray b = bytesOf(path);
        // FFC4 is the DHT marker and 0x01A2 = 418 the segment length, which counts its own two
        // bytes. The 416 left are four tables: 4 x 17 bytes of class, id and counts, 2 x 12 DC
        // symbols and 2 x 162 AC symbols. The search therefore also requires that one segment
        // carries the four tables together.
        const int at = b.indexOf(QByteArray::fromHex("ffc401a2"));
        return at < 0 ? QByteArray() : b.mid(at + 4, 416);
    }

    // The entropy-coded data of a scan read bit by bit, stuffed zero bytes dropped.
    struct ScanBits {
        // One character '0' or '1' per bit, highest bit of a byte first, so code words can be
        // compared as text. pos is the next unread character.
        QString bits;
        int pos = 0;
        bool ok = true;
        explicit ScanBits(const QByteArray& data)
        {
            for (int i = 0; i < data.size(); ++i) {
                // Padding to eight digits keeps the leading zeros: byte 5 must add 00000101, not
                // 101.
                bits += QString::number(uchar(data[i]), 2).rightJustified(8, u'0');
                if (uchar(data[i]) == 0xFF && i + 1 < data.size() && data[i + 1] == 0) ++i;
            }
        }
        // Moves pos past the code word if it comes next and otherwise leaves pos alone, so callers
        // can try one candidate after another. Near the end mid() returns a shorter string, which
        // doesn't match.
        bool take(const char* code)
        {
            const QString c = QString::fromLatin1(code);
            if (bits.mid(pos, c.size()) != c) return false;
            pos += int(c.size());
            return true;
        }
        // A DC difference coded with the given code words of categories 0 to 11.
        int dc(const char* const codes[12])
        {
            // No code word of a table is the beginning of another, so at most one of the twelve
            // matches and the order of trying them doesn't matter.
            for (int size = 0; size < 12; ++size) {
                if (!take(codes[size])) continue;
                if (size == 0) return 0;
                const QString extra = bits.mid(pos, size);
                pos += size;
                const int v = extra.toInt(nullptr, 2);
                // The category says how many extra bits follow, and a leading 0 among them marks a
                // negative value. In category 3, 101 is 5, while 010 reads as 2 and becomes 2 - 8
                // + 1 = -5.
                return extra.startsWith(u'1') ? v : v - (1 << size) + 1;
            }
            // 0 is also a valid difference, so ok is what tells the caller that no code word
            // matched.
            ok = false;
            return 0;
        }
    };

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        // The column is long, so the rows below write 80L or cast: Qt Test checks the type of each
        // streamed value against its column, and a plain int would be rejected.
        QTest::addColumn<long>("options");
        QTest::addColumn<double>("maxError");
        QTest::newRow("400x300 q80 4:4:4") << 400 << 300 << 80L << 4.0;
        QTest::newRow("400x300 q50 4:2:0") << 400 << 300 << long(jpgopt::ReportPages) << 6.0;
        // Neither side is a multiple of 8 or 16. With 4:2:0 the coding unit is 16 x 16 pixels, so
        // this picture needs two units side by side, both partly outside it.
        QTest::newRow("17x9 odd sides 4:2:0") << 17 << 9 << long(jpgopt::ReportPages) << 12.0;
        QTest::newRow("5x3 4:2:2") << 5 << 3 << long(0x100 | 90) << 20.0;  // libjpeg itself: 27
        QTest::newRow("1x1 4:2:0") << 1 << 1 << long(jpgopt::ReportPages) << 8.0;
        QTest::newRow("204x153 q100") << 204 << 153 << 100L << 2.0;
        // Quality 0 is a valid request, not an error. It uses the coarsest steps, and the row has
        // the widest limit.
        QTest::newRow("33x20 q0") << 33 << 20 << 0L << 40.0;
    }
    void roundTrip()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(long, options);
        QFETCH(double, maxError);
        const QImage img = sample(w, h);
        // Size and options are part of the name, so the rows write separate files.
        const QString path = m_dir.filePath(QStringLiteral("rt_%1x%2_%3.jpg").arg(w).arg(h).arg(options));
        QVERIFY(SavePictureAsJpeg(img, path, options));
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage back = reader.read();
        QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
        // Has to hold before meanError() is called, since that reads the decoded picture at the
        // coordinates of img.
        QCOMPARE(back.size(), img.size());
        const double err = meanError(img, back.convertToFormat(QImage::Format_RGB32));
        QVERIFY2(err <= maxError, qPrintable(QStringLiteral("mean error %1").arg(err)));
    }

    void flatColoursSurvive()
    {
        // A flat picture's colour comes back almost exactly, in every sampling.
        for (long options : {80L, long(jpgopt::ReportPages), long(jpgopt::OneComponent | 80)}) {
            QImage img(40, 24, QImage::Format_RGB32);
            // A flat block has no detail to lose, just its DC value. What remains is rounding in
            // the colour conversion and in that one coefficient, so single pixels can be held to 2
            // or 3 levels.
            img.fill(qRgb(200, 60, 30));
            const QString path = m_dir.filePath(QStringLiteral("flat_%1.jpg").arg(options));
            QVERIFY(SavePictureAsJpeg(img, path, options));
            const QImage back(path);
            QVERIFY(!back.isNull());
            const QRgb p = back.pixel(20, 12);
            if (options & jpgopt::OneComponent) {
                QVERIFY(back.isGrayscale());
                // 59.8 + 35.22 + 3.42 = 98.44, so 98 is expected and 96 to 100 pass. Red alone is
                // enough to test, because isGrayscale() has shown the three channels to be equal.
                const int grey = qRound(0.299 * 200 + 0.587 * 60 + 0.114 * 30);
                QVERIFY2(std::abs(qRed(p) - grey) <= 2, qPrintable(QString::number(qRed(p))));
            } else {
                QVERIFY2(std::abs(qRed(p) - 200) <= 3 && std::abs(qGreen(p) - 60) <= 3 && std::abs(qBlue(p) - 30) <= 3,
                         qPrintable(QStringLiteral("%1 %2 %3").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p))));
            }
        }
    }

    void headersAndMarkers()
    {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(qRgb(128, 128, 128));
        const QString path = m_dir.filePath(QStringLiteral("grey.jpg"));
        QVERIFY(SavePictureAsJpeg(img, path, jpgopt::ReportPages));
        const QByteArray b = bytesOf(path);
        // In file order: SOI, the JFIF APP0 segment, a baseline frame header for 16 x 16 pixels
        // with three components, then the start of DQT. The first component is sampled 2 x 2
        // (0x22), the other two 1 x 1 (0x11). The DQT length 0x84 = 132 covers two tables, 2 + 2 x
        // 65. fromHex() skips the blanks in these strings.
        const QByteArray head = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000"
                                                    "ffc000110800100010030122000211010311 01"
                                                    "ffdb008400");
        QCOMPARE(b.left(head.size()).toHex(), head.toHex());
        // DQT at quality 50: luminance DC step 10 div 2 + 1, chrominance DC 15 div 2 + 1.
        QCOMPARE(uchar(b[head.size()]), uchar(6));
        // The 64 steps of the first table are followed by the id byte of the second, hence the 1.
        QCOMPARE(uchar(b[head.size() + 64 + 1]), uchar(8));
        const int dht = b.indexOf(QByteArray::fromHex("ffc401a2"));
        QVERIFY(dht > 0);
        // This is the whole 14-byte scan header, so coded data begin at sos + 14. The single 16 x
        // 16 unit has four luminance blocks of 2 + 4 bits and two chrominance blocks of 2 + 2
        // bits: 32 bits, or four bytes, and with EOI six, well under the limit of 16 tested below.
        const int sos = b.indexOf(QByteArray::fromHex("ffda000c03010002110311003f00"));
        // The scan header must follow the Huffman tables directly: 4 bytes of marker and length,
        // then the payload.
        QCOMPARE(sos, dht + 4 + 416);
        QVERIFY(b.endsWith(QByteArray::fromHex("ffd9")));
        // Flat mid-grey: each block is DC difference 0 then end of block; nothing but
        // the first blocks' DC values is coded, so the data are a handful of bytes.
        QVERIFY(b.size() - (sos + 14) < 16);

        // Luminance only: shorter frame, one table, still all four Huffman tables.
        const QString grey = m_dir.filePath(QStringLiteral("one.jpg"));
        QVERIFY(SavePictureAsJpeg(img, grey, jpgopt::OneComponent | jpgopt::HorizontalHalf | 75));
        const QByteArray g = bytesOf(grey);
        // HorizontalHalf is set as well, yet the lone component is still declared as 1 x 1 (0x11).
        // The lengths shrink with the component count: 11 for the frame header, 67 for a DQT with
        // one table, 8 for the scan header.
        QVERIFY(g.contains(QByteArray::fromHex("ffc0000b08001000100101 1100")));
        QVERIFY(g.contains(QByteArray::fromHex("ffdb004300")));
        QVERIFY(g.contains(QByteArray::fromHex("ffc401a2")));
        QVERIFY(g.contains(QByteArray::fromHex("ffda000801010000 3f00")));
    }

    void noMarkerInsideData()
    {
        // Noise makes many 0xFF data bytes; each must be followed by 0x00 (stuffing),
        // so the only markers after SOS are the final EOI.
        QImage img(64, 64, QImage::Format_RGB32);
        quint32 seed = 12345;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // The fixed seed gives the same noise on each run, and the unsigned product simply
                // wraps. The shift drops the lowest eight bits, which repeat after short periods
                // in a generator of this kind.
                seed = seed * 1103515245u + 12345u;
                img.setPixel(x, y, seed >> 8);
            }
        const QString path = m_dir.filePath(QStringLiteral("noise.jpg"));
        QVERIFY(SavePictureAsJpeg(img, path, 100));
        const QByteArray b = bytesOf(path);
        // Steps over the two marker bytes and the 12-byte header of a three-component scan. The
        // loop leaves out the last two bytes, since the 0xFF of EOI is rightly followed by 0xD9.
        const int start = b.indexOf(QByteArray::fromHex("ffda")) + 2 + 12;
        for (int i = start; i < b.size() - 2; ++i)
            if (uchar(b[i]) == 0xFF) QCOMPARE(uchar(b[i + 1]), uchar(0x00));
        QVERIFY(!QImage(path).isNull());
    }

    void qualityTables()
    {
        int s[64];
        jpeg::QuantSteps(0, 100, s);
        for (int k = 0; k < 64; ++k) QCOMPARE(s[k], 1);
        // The first argument picks the luminance (0) or chrominance (1) table. At quality 0 the
        // corner values 16 and 99 of T.81's luminance table become 16 x 5 / 8 = 10 and 99 x 5 / 8
        // = 61; 17 and 99 of the chrominance table become 15 and 92.
        jpeg::QuantSteps(0, 0, s);
        QCOMPARE(s[0], 10);
        QCOMPARE(s[63], 61);
        jpeg::QuantSteps(1, 0, s);
        QCOMPARE(s[0], 15);
        QCOMPARE(s[63], 92);
        // Zig-zag order: index 2 is row 1 column 0, index 5 row 0 column 2.
        QCOMPARE(jpeg::ZigZagNatural(1), 1);
        QCOMPARE(jpeg::ZigZagNatural(2), 8);
        QCOMPARE(jpeg::ZigZagNatural(5), 2);
        QCOMPARE(jpeg::ZigZagNatural(63), 63);
    }

    // The zig-zag order and both base quantisation tables whole: the order is T.81's
    // Figure A.6, each luminance step T.81 Table K.1's × 5/8 and each chrominance step
    // Table K.2's × 15/16, rounded down (quality 0 gives the base steps).  A row of the
    // writer's tables copied from its neighbour is told by its position.
    void baseTablesWhole()
    {
        static const int figureA6[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                         12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                         35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                         58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
        static const int tableK1[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                        14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                        18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                        49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
        static const int tableK2[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                        24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                        99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                        99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
        QStringList wrong;
        for (int z = 0; z < 64; ++z)
            if (jpeg::ZigZagNatural(z) != figureA6[z])
                wrong << QStringLiteral("zig-zag %1 names position %2, not %3").arg(z).arg(jpeg::ZigZagNatural(z)).arg(figureA6[z]);
        // The steps are checked against figureA6, not ZigZagNatural(), so an error in the order
        // can't hide one in the steps.
        int lum[64], chr[64];
        jpeg::QuantSteps(0, 0, lum);
        jpeg::QuantSteps(1, 0, chr);
        for (int z = 0; z < 64; ++z) {
            // QuantSteps() delivers zig-zag order while the T.81 tables are in rows, so z is
            // mapped first: z = 2 is position 8, row 1 column 0, which gives 12 x 5 / 8 = 7 and 18
            // x 15 / 16 = 16. Multiplying before dividing matters, as 5 / 8 alone is 0 in int.
            const int at = figureA6[z], l = tableK1[at] * 5 / 8, c = tableK2[at] * 15 / 16;
            if (lum[z] != l) wrong << QStringLiteral("luminance row %1 column %2 is %3, not %4").arg(at / 8).arg(at % 8).arg(lum[z]).arg(l);
            if (chr[z] != c) wrong << QStringLiteral("chrominance row %1 column %2 is %3, not %4").arg(at / 8).arg(at % 8).arg(chr[z]).arg(c);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // The four Huffman tables whole, as the file carries them: each table's BITS and
    // HUFFVAL lists as T.81 K.3.3.1 and K.3.3.2 print them, in the order DC 0, AC 0,
    // DC 1, AC 1.  A row of symbols copied from its neighbour still makes a valid code
    // (a decoder reads the file back), so only the lists themselves tell it.
    void huffmanTablesWhole()
    {
        // One table as hex text. classAndId is the byte that opens it in the file: the high four
        // bits are 0 for DC and 1 for AC, the low four are the table number. bits holds the number
        // of codes of each length from 1 to 16, values the symbols in code order.
        struct Listed {
            const char* name;
            uchar classAndId;
            const char* bits;
            const char* values;
        };
        const Listed standard[] = {
            {"DC luminance", 0x00, "00 01 05 01 01 01 01 01 01 00 00 00 00 00 00 00", "00 01 02 03 04 05 06 07 08 09 0A 0B"},
            {"AC luminance", 0x10, "00 02 01 03 03 02 04 03 05 05 04 04 00 00 01 7D",
             "01 02 03 00 04 11 05 12 21 31 41 06 13 51 61 07 22 71 14 32 81 91 A1 08 23 42 B1 C1 15 52 D1 F0 "
             "24 33 62 72 82 09 0A 16 17 18 19 1A 25 26 27 28 29 2A 34 35 36 37 38 39 3A 43 44 45 46 47 48 49 "
             "4A 53 54 55 56 57 58 59 5A 63 64 65 66 67 68 69 6A 73 74 75 76 77 78 79 7A 83 84 85 86 87 88 89 "
             "8A 92 93 94 95 96 97 98 99 9A A2 A3 A4 A5 A6 A7 A8 A9 AA B2 B3 B4 B5 B6 B7 B8 B9 BA C2 C3 C4 C5 "
             "C6 C7 C8 C9 CA D2 D3 D4 D5 D6 D7 D8 D9 DA E1 E2 E3 E4 E5 E6 E7 E8 E9 EA F1 F2 F3 F4 F5 F6 F7 F8 "
             "F9 FA"},
            {"DC chrominance", 0x01, "00 03 01 01 01 01 01 01 01 01 01 00 00 00 00 00", "00 01 02 03 04 05 06 07 08 09 0A 0B"},
            {"AC chrominance", 0x11, "00 02 01 02 04 04 03 04 07 05 04 04 00 01 02 77",
             "00 01 02 03 11 04 05 21 31 06 12 41 51 07 61 71 13 22 32 81 08 14 42 91 A1 B1 C1 09 23 33 52 F0 "
             "15 62 72 D1 0A 16 24 34 E1 25 F1 17 18 19 1A 26 27 28 29 2A 35 36 37 38 39 3A 43 44 45 46 47 48 "
             "49 4A 53 54 55 56 57 58 59 5A 63 64 65 66 67 68 69 6A 73 74 75 76 77 78 79 7A 82 83 84 85 86 87 "
             "88 89 8A 92 93 94 95 96 97 98 99 9A A2 A3 A4 A5 A6 A7 A8 A9 AA B2 B3 B4 B5 B6 B7 B8 B9 BA C2 C3 "
             "C4 C5 C6 C7 C8 C9 CA D2 D3 D4 D5 D6 D7 D8 D9 DA E2 E3 E4 E5 E6 E7 E8 E9 EA F2 F3 F4 F5 F6 F7 F8 "
             "F9 FA"},
        };
        const QByteArray payload = dhtPayload();
        QCOMPARE(payload.size(), 416);
        QStringList wrong;
        int pos = 0;
        for (const Listed& t : standard) {
            const QByteArray bits = QByteArray::fromHex(t.bits), values = QByteArray::fromHex(t.values);
            // Rebuilt as it stands in the segment: 29 bytes for a DC table and 179 for an AC
            // table, so the four begin at offsets 0, 29, 208 and 237.
            const QByteArray table = QByteArray(1, char(t.classAndId)) + bits + values;
            const QByteArray got = payload.mid(pos, table.size());
            // The reported offset i is 0 for the class and id, 1 to 16 for the counts and 17
            // upwards for the symbols.
            for (int i = 0; i < table.size(); ++i)
                if (i >= got.size() || got[i] != table[i])
                    wrong << QStringLiteral("%1 byte %2 is %3, not %4")
                                 .arg(QLatin1String(t.name))
                                 .arg(i)
                                 .arg(i < got.size() ? QString::number(uchar(got[i]), 16) : QStringLiteral("missing"))
                                 .arg(uchar(table[i]), 0, 16);
            pos += int(table.size());
        }
        QCOMPARE(pos, 416);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // What the lists mean, stated without them: a DC table codes each category 0 to 11
    // once, an AC table each run/size symbol (0/0 end of block, F/0 sixteen zeros, r/s
    // for run 0-15 and size 1-10) once; no code is all 1-bits.  A copied symbol codes
    // one symbol twice and leaves another without a code.
    void huffmanTablesCodeEverySymbolOnce()
    {
        const QByteArray payload = dhtPayload();
        QCOMPARE(payload.size(), 416);
        QStringList wrong;
        int pos = 0;
        // Each table's own counts lead to the next one, so a wrong count shifts what follows. The
        // comparison of pos after the loop catches a walk that ends short of 416 or beyond it.
        while (pos + 17 <= payload.size()) {
            const int classAndId = uchar(payload[pos]);
            const bool ac = classAndId >> 4;
            QList<int> want;
            if (ac) {
                // These two symbols have size 0 and lie outside the run and size grid; with its 16
                // x 10 entries they make 162.
                want << 0x00 << 0xF0;
                for (int run = 0; run < 16; ++run)
                    for (int size = 1; size <= 10; ++size) want << run * 16 + size;
            } else {
                for (int c = 0; c <= 11; ++c) want << c;
            }
            int count = 0;
            qint64 kraft = 0;  // sum of 2^(16 - length)
            for (int len = 1; len <= 16; ++len) {
                count += uchar(payload[pos + len]);
                kraft += qint64(uchar(payload[pos + len])) << (16 - len);
            }
            QList<int> got;
            for (int i = 0; i < count && pos + 17 + i < payload.size(); ++i) got << uchar(payload[pos + 17 + i]);
            // Order doesn't matter here, so both lists are sorted. want holds each symbol once, so
            // equal lists rule out duplicates, gaps and unknown symbols together.
            std::sort(want.begin(), want.end());
            std::sort(got.begin(), got.end());
            if (got != want) {
                QStringList extra, missing;
                for (int s : got)
                    if (got.count(s) > want.count(s) && !extra.contains(QString::number(s, 16))) extra << QString::number(s, 16);
                for (int s : want)
                    if (!got.contains(s)) missing << QString::number(s, 16);
                wrong << QStringLiteral("table %1: twice or unknown %2, without a code %3")
                             .arg(classAndId, 2, 16, QLatin1Char('0'))
                             .arg(extra.join(u','), missing.join(u','));
            }
            // A code of length n takes up 2^(16 - n) of the 65536 patterns of 16 bits. Codes are
            // handed out from 0 upwards, so a sum below 65536 leaves the all-ones pattern unused.
            // For the K.3 code, with one code of 2 bits, five of 3 and one each of 4 to 9, it is
            // 65408.
            if (kraft >= (qint64(1) << 16)) wrong << QStringLiteral("table %1 leaves no code free of all 1-bits").arg(classAndId, 2, 16, QLatin1Char('0'));
            pos += 17 + count;
        }
        QCOMPARE(pos, 416);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Code words as T.81 Tables K.3 to K.6 print them: every row of the two DC tables
    // and the AC rows a picture uses most, each derived canonically from the file's
    // lists (T.81 Annex C).
    void huffmanCodeWords_data()
    {
        QTest::addColumn<int>("classAndId");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<QString>("code");
        const char* k3[12] = {"00", "010", "011", "100", "101", "110", "1110", "11110", "111110", "1111110", "11111110", "111111110"};
        const char* k4[12] = {"00",        "01",         "10",          "110",  "1110", "11110", "111110", "1111110", "11111110",
                              "111111110", "1111111110", "11111111110"};
        for (int c = 0; c < 12; ++c) {
            QTest::addRow("K.3 category %d", c) << 0x00 << c << QString::fromLatin1(k3[c]);
            QTest::addRow("K.4 category %d", c) << 0x01 << c << QString::fromLatin1(k4[c]);
        }
        // Table byte, symbol, code word. The symbol's high hex digit is the run of zeros and the
        // low one the size, so 0x21 in table 0x10 becomes the row "K.5 2/1".
        const std::tuple<int, int, const char*> ac[] = {
            {0x10, 0x00, "1010"},          {0x10, 0x01, "00"},         {0x10, 0x02, "01"},       {0x10, 0x03, "100"},
            {0x10, 0x04, "1011"},          {0x10, 0x05, "11010"},      {0x10, 0x06, "1111000"},  {0x10, 0x07, "11111000"},
            {0x10, 0x08, "1111110110"},    {0x10, 0x09, "1111111110000010"},                     {0x10, 0x0A, "1111111110000011"},
            {0x10, 0x11, "1100"},          {0x10, 0x12, "11011"},      {0x10, 0x13, "1111001"},  {0x10, 0x21, "11100"},
            {0x10, 0x31, "111010"},        {0x10, 0x41, "111011"},     {0x10, 0xF0, "11111111001"},
            {0x10, 0xFA, "1111111111111110"},
            {0x11, 0x00, "00"},            {0x11, 0x01, "01"},         {0x11, 0x02, "100"},      {0x11, 0x03, "1010"},
            {0x11, 0x04, "11000"},         {0x11, 0x05, "11001"},      {0x11, 0x11, "1011"},     {0x11, 0x21, "11010"},
            {0x11, 0xF0, "1111111010"},    {0x11, 0xFA, "1111111111111110"},
        };
        for (const auto& [t, s, c] : ac)
            QTest::addRow("K.%d %d/%X", t == 0x10 ? 5 : 6, s >> 4, s & 15) << t << s << QString::fromLatin1(c);
    }
    void huffmanCodeWords()
    {
        QFETCH(int, classAndId);
        QFETCH(int, symbol);
        QFETCH(QString, code);
        const QByteArray payload = dhtPayload();
        int pos = 0;
        // Skips whole tables, 17 bytes plus their symbols, until the wanted one. If it isn't
        // there, or the payload is empty, the check after the loop fails.
        while (pos + 17 <= payload.size() && uchar(payload[pos]) != classAndId) {
            int count = 0;
            for (int len = 1; len <= 16; ++len) count += uchar(payload[pos + len]);
            pos += 17 + count;
        }
        QVERIFY(pos + 17 <= payload.size());
        QString found;
        quint32 next = 0;
        int si = pos + 17;
        // Codes of one length are consecutive numbers, and going to the next length appends a 0
        // bit. For DC luminance, length 2 takes 00, next goes from 1 to 2, length 3 takes 010 to
        // 110, next goes from 7 to 14, and length 4 begins at 1110. Padding to len restores the
        // leading zeros.
        for (int len = 1; len <= 16 && found.isEmpty(); ++len) {
            for (int i = 0; i < uchar(payload[pos + len]); ++i, ++next, ++si)
                if (uchar(payload[si]) == symbol) found = QString::number(next, 2).rightJustified(len, u'0');
            next <<= 1;
        }
        QCOMPARE(found, code);
    }

    // The colour conversion: one flat 8 x 8 block per colour at quality 100 (every step
    // 1), so each block's DC coefficient is 8 times its level-shifted Y, Cb and Cr and
    // nothing else is coded.  The scan is read back with the DC tables of T.81 K.3 and
    // K.4; the expected values come from the definitions Y = 0.299 R + 0.587 G +
    // 0.114 B, Cb = (B - Y) / 1.772, Cr = (R - Y) / 1.402.
    void colourConversion()
    {
        // White followed by black takes Y from 1016 to -1024, a difference of -2040 that needs
        // category 11, the highest in the DC tables.
        const QRgb colours[] = {qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255),   qRgb(255, 255, 255),
                                qRgb(0, 0, 0),     qRgb(200, 60, 30), qRgb(17, 99, 240), qRgb(90, 180, 45),
                                qRgb(128, 128, 128)};
        const int n = int(std::size(colours));
        QImage img(8 * n, 8, QImage::Format_RGB32);
        // Option 100 leaves the chrominance at full resolution, so a coding unit is one Y, one Cb
        // and one Cr block, and colour i fills unit i exactly.
        for (int i = 0; i < n; ++i)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) img.setPixel(8 * i + x, y, colours[i]);
        const QString path = m_dir.filePath(QStringLiteral("colours.jpg"));
        QVERIFY(SavePictureAsJpeg(img, path, 100));
        const QByteArray b = bytesOf(path);
        const int sos = b.indexOf(QByteArray::fromHex("ffda000c03010002110311003f00"));
        QVERIFY(sos > 0);
        ScanBits scan(b.mid(sos + 14, b.size() - sos - 14 - 2));
        static const char* const dcLum[12] = {"00", "010", "011", "100", "101", "110", "1110", "11110", "111110",
                                              "1111110", "11111110", "111111110"};
        static const char* const dcChr[12] = {"00",        "01",         "10",          "110",  "1110", "11110", "111110",
                                              "1111110", "11111110", "111111110", "1111111110", "11111111110"};
        // The scan stores differences from the previous block of the same component, so a running
        // sum is kept for each of the three. They start at 0, as the decoder's do.
        int pred[3] = {0, 0, 0};
        QStringList wrong;
        for (int i = 0; i < n; ++i) {
            const double r = qRed(colours[i]), g = qGreen(colours[i]), bl = qBlue(colours[i]);
            const double y = 0.299 * r + 0.587 * g + 0.114 * bl;
            // For red, y is 76.245, which gives about -414.04, -344.22 and 1020, so -414, -344 and
            // 1020 are expected.
            const double want[3] = {8 * (y - 128), 8 * (bl - y) / 1.772, 8 * (r - y) / 1.402};
            for (int c = 0; c < 3; ++c) {
                // A value on a rounding edge would test float against double, not the table.
                QVERIFY2(std::fabs(std::fabs(want[c] - std::trunc(want[c])) - 0.5) > 0.005, qPrintable(QString::number(want[c])));
                const int diff = scan.dc(c == 0 ? dcLum : dcChr);
                QVERIFY2(scan.ok, qPrintable(QStringLiteral("colour %1 component %2: no DC code").arg(i).arg(c)));
                // A flat block has no AC values, so end of block must come at once: 1010 in the
                // luminance AC table, 00 in the chrominance one. Consuming it also puts the reader
                // at the next block's DC code.
                QVERIFY2(scan.take(c == 0 ? "1010" : "00"), qPrintable(QStringLiteral("colour %1 component %2: no end of block").arg(i).arg(c)));
                pred[c] += diff;
                if (pred[c] != int(std::lround(want[c])))
                    wrong << QStringLiteral("(%1,%2,%3) %4 is %5/8, not %6/8")
                                 .arg(r)
                                 .arg(g)
                                 .arg(bl)
                                 .arg(QStringLiteral("Y Cb Cr").split(u' ')[c])
                                 .arg(pred[c])
                                 .arg(std::lround(want[c]));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void dctMatchesDefinition()
    {
        float block[64], ref[64];
        // Whole numbers from -128 to 126, the range of level-shifted samples, with no two alike.
        for (int i = 0; i < 64; ++i) block[i] = float((i * 37) % 255 - 128);
        for (int v = 0; v < 8; ++v)
            for (int u = 0; u < 8; ++u) {
                double sum = 0;
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        sum += block[y * 8 + x] * std::cos((2 * x + 1) * u * M_PI / 16) *
                               std::cos((2 * y + 1) * v * M_PI / 16);
                // These factors scale the transform so that a flat block of value s has a DC
                // coefficient of 0.25 x 0.5 x 64 x s = 8 s, the factor colourConversion() counts
                // on.
                const double cu = u ? 1 : M_SQRT1_2, cv = v ? 1 : M_SQRT1_2;
                ref[v * 8 + u] = float(0.25 * cu * cv * sum);
            }
        // Works in place, so ref had to be computed from block before this call.
        jpeg::ForwardDct8x8(block);
        for (int i = 0; i < 64; ++i) QVERIFY2(std::fabs(block[i] - ref[i]) < 0.01, qPrintable(QString::number(i)));
    }

    void refusals()
    {
        const QImage img = sample(8, 8);
        const QString path = m_dir.filePath(QStringLiteral("refused.jpg"));
        // SavePictureAsJpeg() refuses a quality of 101, while SaveDibAsJpeg() takes 150 at the end
        // of this test.
        QVERIFY(!SavePictureAsJpeg(img, path, 101));
        QVERIFY(!SavePictureAsJpeg(QImage(), path, 80));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!SavePictureAsJpeg(img, m_dir.filePath(QStringLiteral("no/such/folder/x.jpg")), 80));

        // Four bytes per pixel, all of them 100, so the picture is grey whatever the channel order
        // and testing red is enough.
        std::vector<uint8_t> px(8 * 8 * 4, 100);
        BitmapInfoHeader h;
        h.biWidth = 8;
        h.biHeight = -8;  // top-down
        QVERIFY(!SaveDibAsJpeg(&h, px.data(), path, 80));
        // From here each field is put back to an accepted value before the next is spoiled, so a
        // refusal can be traced to one cause. The final save succeeds with this same header at 8
        // rows, 32 bits and compression 0.
        h.biHeight = 8;
        h.biBitCount = 16;
        QVERIFY(!SaveDibAsJpeg(&h, px.data(), path, 80));
        h.biBitCount = 32;
        h.biCompression = 3;
        QVERIFY(!SaveDibAsJpeg(&h, px.data(), path, 80));
        h.biCompression = 0;
        QVERIFY(!SaveDibAsJpeg(&h, nullptr, path, 80));
        // Has to come before the successful save, which writes to this same path.
        QVERIFY(!QFile::exists(path));
        // A 32-bit bitmap is taken; a quality above 100 counts as 100 here.
        QVERIFY(SaveDibAsJpeg(&h, px.data(), path, 150));
        const QImage back(path);
        QCOMPARE(back.size(), QSize(8, 8));
        QVERIFY(std::abs(qRed(back.pixel(3, 3)) - 100) <= 2);
    }

    void sameInputSameFile()
    {
        // Byte equality means the output depends on the picture and options alone, with nothing
        // such as a time or the file name stored in it.
        const QImage img = sample(50, 30);
        const QString a = m_dir.filePath(QStringLiteral("a.jpg")), b = m_dir.filePath(QStringLiteral("b.jpg"));
        QVERIFY(SavePictureAsJpeg(img, a, jpgopt::ReportPages));
        QVERIFY(SavePictureAsJpeg(img, b, jpgopt::ReportPages));
        QCOMPARE(bytesOf(a), bytesOf(b));
        // An existing file is replaced.
        QVERIFY(SavePictureAsJpeg(sample(10, 10), a, 80));
        // 10 x 10 in place of the earlier 50 x 30 shows that the later save took effect.
        QCOMPARE(QImage(a).size(), QSize(10, 10));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated moc code is included at the end,
// after the class definition it needs.
TVRN_TEST_MAIN(TestJpeg)
#include "tst_jpeg.moc"
