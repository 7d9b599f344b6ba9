#include "testsupport.h"
#include "jpeg/jpegwriter.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

// The writer's files must be baseline JFIF that an independent decoder reads back
// with the picture's size and, within JPEG's loss, its colours.
class TestJpeg : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    static QImage sample(int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, qRgb(x * 255 / qMax(1, w - 1), y * 255 / qMax(1, h - 1), 128));
        QPainter p(&img);
        p.fillRect(w / 4, h / 4, qMax(1, w / 4), qMax(1, h / 4), QColor(220, 30, 40));
        return img;
    }

    static double meanError(const QImage& a, const QImage& b)
    {
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        return sum / (3.0 * a.width() * a.height());
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<long>("options");
        QTest::addColumn<double>("maxError");
        QTest::newRow("400x300 q80 4:4:4") << 400 << 300 << 80L << 4.0;
        QTest::newRow("400x300 q50 4:2:0") << 400 << 300 << long(jpgopt::ReportPages) << 6.0;
        QTest::newRow("17x9 odd sides 4:2:0") << 17 << 9 << long(jpgopt::ReportPages) << 12.0;
        QTest::newRow("5x3 4:2:2") << 5 << 3 << long(0x100 | 90) << 20.0;  // libjpeg itself: 27
        QTest::newRow("1x1 4:2:0") << 1 << 1 << long(jpgopt::ReportPages) << 8.0;
        QTest::newRow("204x153 q100") << 204 << 153 << 100L << 2.0;
        QTest::newRow("33x20 q0") << 33 << 20 << 0L << 40.0;
    }
    void roundTrip()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(long, options);
        QFETCH(double, maxError);
        const QImage img = sample(w, h);
        const QString path = m_dir.filePath(QStringLiteral("rt_%1x%2_%3.jpg").arg(w).arg(h).arg(options));
        QVERIFY(SavePictureAsJpeg(img, path, options));
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage back = reader.read();
        QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(back.size(), img.size());
        const double err = meanError(img, back.convertToFormat(QImage::Format_RGB32));
        QVERIFY2(err <= maxError, qPrintable(QStringLiteral("mean error %1").arg(err)));
    }

    void flatColoursSurvive()
    {
        // A flat picture's colour comes back almost exactly, in every sampling.
        for (long options : {80L, long(jpgopt::ReportPages), long(jpgopt::OneComponent | 80)}) {
            QImage img(40, 24, QImage::Format_RGB32);
            img.fill(qRgb(200, 60, 30));
            const QString path = m_dir.filePath(QStringLiteral("flat_%1.jpg").arg(options));
            QVERIFY(SavePictureAsJpeg(img, path, options));
            const QImage back(path);
            QVERIFY(!back.isNull());
            const QRgb p = back.pixel(20, 12);
            if (options & jpgopt::OneComponent) {
                QVERIFY(back.isGrayscale());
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
        const QByteArray head = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000"
                                                    "ffc000110800100010030122000211010311 01"
                                                    "ffdb008400");
        QCOMPARE(b.left(head.size()).toHex(), head.toHex());
        // DQT at quality 50: luminance DC step 10 div 2 + 1, chrominance DC 15 div 2 + 1.
        QCOMPARE(uchar(b[head.size()]), uchar(6));
        QCOMPARE(uchar(b[head.size() + 64 + 1]), uchar(8));
        const int dht = b.indexOf(QByteArray::fromHex("ffc401a2"));
        QVERIFY(dht > 0);
        const int sos = b.indexOf(QByteArray::fromHex("ffda000c03010002110311003f00"));
        QCOMPARE(sos, dht + 4 + 416);
        QVERIFY(b.endsWith(QByteArray::fromHex("ffd9")));
        // Flat mid-grey: each block is DC difference 0 then end of block; nothing but
        // the first blocks' DC values is coded, so the data are a handful of bytes.
        QVERIFY(b.size() - (sos + 14) < 16);

        // Luminance only: shorter frame, one table, still all four Huffman tables.
        const QString grey = m_dir.filePath(QStringLiteral("one.jpg"));
        QVERIFY(SavePictureAsJpeg(img, grey, jpgopt::OneComponent | jpgopt::HorizontalHalf | 75));
        const QByteArray g = bytesOf(grey);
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
                seed = seed * 1103515245u + 12345u;
                img.setPixel(x, y, seed >> 8);
            }
        const QString path = m_dir.filePath(QStringLiteral("noise.jpg"));
        QVERIFY(SavePictureAsJpeg(img, path, 100));
        const QByteArray b = bytesOf(path);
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
        int lum[64], chr[64];
        jpeg::QuantSteps(0, 0, lum);
        jpeg::QuantSteps(1, 0, chr);
        for (int z = 0; z < 64; ++z) {
            const int at = figureA6[z], l = tableK1[at] * 5 / 8, c = tableK2[at] * 15 / 16;
            if (lum[z] != l) wrong << QStringLiteral("luminance row %1 column %2 is %3, not %4").arg(at / 8).arg(at % 8).arg(lum[z]).arg(l);
            if (chr[z] != c) wrong << QStringLiteral("chrominance row %1 column %2 is %3, not %4").arg(at / 8).arg(at % 8).arg(chr[z]).arg(c);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void dctMatchesDefinition()
    {
        float block[64], ref[64];
        for (int i = 0; i < 64; ++i) block[i] = float((i * 37) % 255 - 128);
        for (int v = 0; v < 8; ++v)
            for (int u = 0; u < 8; ++u) {
                double sum = 0;
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        sum += block[y * 8 + x] * std::cos((2 * x + 1) * u * M_PI / 16) *
                               std::cos((2 * y + 1) * v * M_PI / 16);
                const double cu = u ? 1 : M_SQRT1_2, cv = v ? 1 : M_SQRT1_2;
                ref[v * 8 + u] = float(0.25 * cu * cv * sum);
            }
        jpeg::ForwardDct8x8(block);
        for (int i = 0; i < 64; ++i) QVERIFY2(std::fabs(block[i] - ref[i]) < 0.01, qPrintable(QString::number(i)));
    }

    void refusals()
    {
        const QImage img = sample(8, 8);
        const QString path = m_dir.filePath(QStringLiteral("refused.jpg"));
        QVERIFY(!SavePictureAsJpeg(img, path, 101));
        QVERIFY(!SavePictureAsJpeg(QImage(), path, 80));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!SavePictureAsJpeg(img, m_dir.filePath(QStringLiteral("no/such/folder/x.jpg")), 80));

        std::vector<uint8_t> px(8 * 8 * 4, 100);
        BitmapInfoHeader h;
        h.biWidth = 8;
        h.biHeight = -8;  // top-down
        QVERIFY(!SaveDibAsJpeg(&h, px.data(), path, 80));
        h.biHeight = 8;
        h.biBitCount = 16;
        QVERIFY(!SaveDibAsJpeg(&h, px.data(), path, 80));
        h.biBitCount = 32;
        h.biCompression = 3;
        QVERIFY(!SaveDibAsJpeg(&h, px.data(), path, 80));
        h.biCompression = 0;
        QVERIFY(!SaveDibAsJpeg(&h, nullptr, path, 80));
        QVERIFY(!QFile::exists(path));
        // A 32-bit bitmap is taken; a quality above 100 counts as 100 here.
        QVERIFY(SaveDibAsJpeg(&h, px.data(), path, 150));
        const QImage back(path);
        QCOMPARE(back.size(), QSize(8, 8));
        QVERIFY(std::abs(qRed(back.pixel(3, 3)) - 100) <= 2);
    }

    void sameInputSameFile()
    {
        const QImage img = sample(50, 30);
        const QString a = m_dir.filePath(QStringLiteral("a.jpg")), b = m_dir.filePath(QStringLiteral("b.jpg"));
        QVERIFY(SavePictureAsJpeg(img, a, jpgopt::ReportPages));
        QVERIFY(SavePictureAsJpeg(img, b, jpgopt::ReportPages));
        QCOMPARE(bytesOf(a), bytesOf(b));
        // An existing file is replaced.
        QVERIFY(SavePictureAsJpeg(sample(10, 10), a, 80));
        QCOMPARE(QImage(a).size(), QSize(10, 10));
    }
};

TVRN_TEST_MAIN(TestJpeg)
#include "tst_jpeg.moc"
