/*
 * Puts pictures into TSpPic, asks for their files by picture id or by goods id, and examines what
 * was written to the SpPic folder. A file name is made of the picture id, the row's SpPicEDate and
 * a letter for the size, so the date given to addPicture fixes the expected name. Each test first
 * sets up a ProgramFolder and then opens the main database for the engine of its data row. Tests
 * that store through SaveSpPicImage hold a MainTransaction open while they do so. Message boxes
 * are recorded, which lets a test check that none, or exactly one, was shown.
 */
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "jpeg/jpegwriter.h"
#include "rules/pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

// Goods picture files on both engines: the stored picture, its middle and small
// copies, their names and when they are (not) written.
class TestPictures : public QObject {
    Q_OBJECT

    static QByteArray jpegOf(int w, int h, QRgb colour = qRgb(40, 120, 200))
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        // A yellow diagonal from top left to bottom right keeps the picture from being one flat
        // colour. x * h / w stays below h because x < w: for 400x300 the last point is 399 * 300 /
        // 400 = 299.
        for (int x = 0; x < w; ++x) img.setPixel(x, x * h / w, qRgb(255, 255, 0));
        // The file goes through the system's temp folder under a name made from its size, and is
        // removed again once its bytes are read.
        const QString path = QDir::temp().filePath(QStringLiteral("tvrn_pic_%1x%2.jpg").arg(w).arg(h));
        SavePictureAsJpeg(img, path, 90);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        f.close();
        QFile::remove(path);
        return bytes;
    }

    // A null image is stored as database null, which gives a row without a picture. The id is a
    // double because ids can be longer than 32 bits.
    static void addPicture(double id, long spId, int index, const QByteArray& image, const QDateTime& edate)
    {
        testsupport::Exec(
            "insert into TSpPic (SpPicId, SpPicSpId, SpPicIndex, SpPicImage, SpPicEDate) values (?, ?, ?, ?, ?)",
            {id, qlonglong(spId), index, image.isNull() ? QVariant() : QVariant(image), edate});
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Gives an empty size when the file is not a JPEG or cannot be decoded. The whole image is
    // read, so a comparison with an expected size also shows that the content is readable.
    static QSize jpegSize(const QString& path)
    {
        QImageReader r(path);
        if (r.format() != "jpeg") return {};
        const QImage img = r.read();
        return img.isNull() ? QSize() : img.size();
    }

    // A folder that does not exist lists no files and so counts as 0.
    static int fileCount() { return QDir(SpPicFolder()).entryList(QDir::Files).size(); }

private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QSize>("middle");
        QTest::addColumn<QSize>("small");
        QTest::addColumn<bool>("middleIsCopy");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            // A copy is made smaller until its longer side fits, 204 for the middle and 25 for the
            // small one, and is never enlarged. 400x300 becomes 204x153 by the factor 0.51, and
            // 25x19 because 25 * 300 / 400 = 18.75 rounds up. 180x135 already fits the middle
            // size, and 20x10 fits both.
            QTest::newRow(qPrintable(n + " 180x135")) << int(e) << 180 << 135 << QSize(180, 135) << QSize(25, 19) << true;
            QTest::newRow(qPrintable(n + " 400x300")) << int(e) << 400 << 300 << QSize(204, 153) << QSize(25, 19) << false;
            QTest::newRow(qPrintable(n + " 300x400 tall")) << int(e) << 300 << 400 << QSize(153, 204) << QSize(19, 25) << false;
            QTest::newRow(qPrintable(n + " 20x10 small")) << int(e) << 20 << 10 << QSize(20, 10) << QSize(20, 10) << true;
        }
    }
    void sizes()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QSize, middle);
        QFETCH(QSize, small);
        QFETCH(bool, middleIsCopy);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        const QByteArray image = jpegOf(w, h);
        addPicture(31, 5, 1, image, QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9)));

        QString s, m, l;
        QVERIFY(GetSpPicFiles(31, s, m, l));
        // 31 is the picture id and 20090305140709 is 2009-03-05 14:07:09, the date stored with the
        // row, written as year to second without separators.
        QCOMPARE(l, pstrAppPath + "SpPic/31_20090305140709_L.JPG");
        QCOMPARE(m, pstrAppPath + "SpPic/31_20090305140709_M.JPG");
        QCOMPARE(s, pstrAppPath + "SpPic/31_20090305140709_S.JPG");
        QCOMPARE(bytesOf(l), image);  // the stored bytes, unchanged
        QCOMPARE(jpegSize(l), QSize(w, h));
        QCOMPARE(jpegSize(m), middle);
        QCOMPARE(jpegSize(s), small);
        // Where the picture already fits, the middle file holds the stored bytes themselves;
        // encoding it again would give the same size but could change the bytes.
        QCOMPARE(bytesOf(m) == image, middleIsCopy);
        QCOMPARE(bytesOf(s) == image, small == QSize(w, h));
        // The copies keep the picture's colour.
        const QImage mi(m);
        // A point near the top right corner, far from the yellow diagonal, so it shows the fill
        // colour 40, 120, 200. Up to 11 per channel is allowed for what JPEG and scaling change.
        const QRgb p = mi.pixel(mi.width() - 2, 1);
        QVERIFY2(std::abs(qRed(p) - 40) < 12 && std::abs(qGreen(p) - 120) < 12 && std::abs(qBlue(p) - 200) < 12,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p))));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void cacheAndNewImages_data() { testsupport::AddEngineRows(); }
    void cacheAndNewImages()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writes are steps of a save
        // A double holds whole numbers of this size exactly, but turning it into text with the
        // usual six digits would shorten it.
        const double id = 1000000000031.0;  // a long id keeps all its digits in the name
        addPicture(id, 5, 1, jpegOf(400, 300), QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9)));
        QString s, m, l;
        QVERIFY(GetSpPicFiles(id, s, m, l));
        QVERIFY(l.endsWith("SpPic/1000000000031_20090305140709_L.JPG"));
        QCOMPARE(fileCount(), 3);

        // A second call writes nothing: a marked middle file stays as it is.
        {
            // The inner block closes the file, and with that flushes the marker, before the next
            // call looks at the folder.
            QFile f(m);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("marker");
        }
        QString s2, m2, l2;
        QVERIFY(GetSpPicFiles(id, s2, m2, l2));
        QCOMPARE(m2, m);
        // Had the call written the middle file again, the marker would be gone. The file count
        // alone could not show this.
        QCOMPARE(bytesOf(m), QByteArray("marker"));
        QCOMPARE(fileCount(), 3);

        // A new image gives the row a new stamp and so three new files; the old stay.
        const QString newFile = pf.Path() + "new.jpg";
        {
            QFile f(newFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(jpegOf(180, 135, qRgb(200, 10, 10)));
        }
        QVERIFY(SaveSpPicImage(id, newFile));
        QVERIFY(GetSpPicFiles(id, s2, m2, l2));
        // The new stamp is part of the name, so a file that exists never has to be checked for
        // being out of date.
        QVERIFY(l2 != l);
        QCOMPARE(bytesOf(l2), bytesOf(newFile));
        QCOMPARE(jpegSize(s2), QSize(25, 19));
        QCOMPARE(fileCount(), 6);
        QVERIFY(QFile::exists(l) && QFile::exists(m) && QFile::exists(s));

        // Stored again within the same second: still a stamp of its own, so the new
        // picture is never hidden behind the files of the one before.
        QVERIFY(SaveSpPicImage(id, newFile));
        QString s3, m3, l3;
        QVERIFY(GetSpPicFiles(id, s3, m3, l3));
        QVERIFY(l3 != l2);
        // Three stamps with three files each. Files of earlier stamps are not removed by a later
        // save.
        QCOMPARE(fileCount(), 9);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void firstPictureAndMissingOnes_data() { testsupport::AddEngineRows(); }
    void firstPictureAndMissingOnes()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        const QDateTime d(QDate(2010, 1, 2), QTime(3, 4, 5));
        // For goods 7 the lowest SpPicIndex belongs to id 42, which is neither the lowest id nor
        // the first row inserted. The differing widths 30, 40 and 50 tell the pictures apart.
        addPicture(41, 7, 3, jpegOf(30, 20), d);
        addPicture(42, 7, 1, jpegOf(40, 20), d);
        addPicture(43, 7, 2, jpegOf(50, 20), d);
        addPicture(44, 8, 1, QByteArray(), d);  // a row without an image

        // The preset text shows that a call which finds nothing leaves all three names as they
        // were.
        QString s = "untouched", m = "untouched", l = "untouched";
        QVERIFY(!GetSpFirstPicFiles(9, s, m, l));  // goods without pictures
        QCOMPARE(s + m + l, QStringLiteral("untoucheduntoucheduntouched"));
        // The folder may be absent or empty here; both mean that nothing was written.
        QVERIFY(!QDir(SpPicFolder()).exists() || fileCount() == 0);

        QVERIFY(GetSpFirstPicFiles(7, s, m, l));
        QVERIFY(l.endsWith("SpPic/42_20100102030405_L.JPG"));
        QCOMPARE(jpegSize(l), QSize(40, 20));

        QVERIFY(!GetSpPicFiles(44, s, m, l));  // no image: no files
        QVERIFY(!GetSpPicFiles(99, s, m, l));  // no row
        // These three come from picture 42. The two refused calls before this added none.
        QCOMPARE(fileCount(), 3);
    }

    void storingRefusals_data() { testsupport::AddEngineRows(); }
    void storingRefusals()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writes are steps of a save
        const QByteArray image = jpegOf(30, 20);
        const QDateTime d(QDate(2010, 1, 2), QTime(3, 4, 5));
        addPicture(51, 7, 1, image, d);
        const QString missing = pf.Path() + "nope.jpg";
        // A missing file is refused with one message box, whose text, title and button are checked
        // below.
        QVERIFY(!SaveSpPicImage(51, missing));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, "文件“" + missing + "”不存在，请检查！");
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("信息提示"));
        QCOMPARE(MsgBoxResponder::Last().buttons, int(vb::vbOKOnly));

        const QString empty = pf.Path() + "empty.jpg";
        // Opening for writing creates the file with length 0, and the temporary QFile closes it at
        // the end of the statement.
        QFile(empty).open(QIODevice::WriteOnly);
        QVERIFY(!SaveSpPicImage(51, empty));  // an empty file changes nothing
        RecordsetPtr rs = GetRecordSetFromMainDB("select * from TSpPic where SpPicId=51");
        // The date must stay as well as the image, since a new date would lead to new file names
        // for an unchanged picture.
        QCOMPARE(rs->Fields("SpPicEDate").Date(), d);
        QCOMPARE(rs->Value("SpPicImage").toByteArray(), image);

        // A large file that is no picture: the large file is written, no copies.
        const QString junk = pf.Path() + "junk.jpg";
        {
            QFile f(junk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        // Storing does not check that the bytes are a picture. GetSpPicFiles then returns true
        // too, so its true does not promise that the middle and small files exist.
        QVERIFY(SaveSpPicImage(51, junk));
        QString s, m, l;
        QVERIFY(GetSpPicFiles(51, s, m, l));
        QVERIFY(QFile::exists(l));
        QVERIFY(!QFile::exists(m) && !QFile::exists(s));
        // Still the one message from the missing file: neither the empty file nor the one that is
        // no picture adds another.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
    }
};

TVRN_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
