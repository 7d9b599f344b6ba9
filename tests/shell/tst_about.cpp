// The About box: version, product title and the reseller's lines; the built-in or
// the configured left picture; the developer's credit behind nine right presses and
// a double click, and the count that starts again.
#include "../start/startfixture.h"
#include "buildsettings.h"
#include "testsupport.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "shell/dispatch.h"
#include "shell/frmsys_About.h"
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace startfx;

namespace {
// The order is a contract with resellerText: position 0 is the company, 2 the telephone, 8 the
// e-mail, 13 the bank and 15 the tax number. Moving an entry puts its value behind another label.
QString* const kAgentValues[] = {&pstrAgentGsName,   &pstrAgentGsQc,   &pstrAgentGsTel,  &pstrAgentGsFax,     &pstrAgentGsMobile, &pstrAgentGsAdr,
                                 &pstrAgentGsYb,     &pstrAgentGsLxr,  &pstrAgentGsEmail, &pstrAgentGsWeb,    &pstrAgentGsQQ,     &pstrAgentGsMsn,
                                 &pstrAgentGsAlibaba, &pstrAgentGsBank, &pstrAgentGsBankNum, &pstrAgentGsSh};

// Writes through the pointers, so the globals themselves are emptied. They outlive each test, and
// a value left over would add a line to the next box's text.
void clearAgent()
{
    for (QString* v : kAgentValues) v->clear();
}

QWidget* leftPicture(frmsys_About& a) { return a.findChild<QLabel*>(QStringLiteral("imgLeft")); }

// The click goes to the picture label itself, found by its object name, so renaming that label
// breaks the credit tests.
void rightPress(frmsys_About& a) { QTest::mouseClick(leftPicture(a), Qt::RightButton); }
void leftPress(frmsys_About& a) { QTest::mouseClick(leftPicture(a), Qt::LeftButton); }
void doubleClick(frmsys_About& a) { QTest::mouseDClick(leftPicture(a), Qt::LeftButton); }

// Counts the credit boxes recorded since the last MsgBoxResponder::Clear(). The number is a
// running total, not the boxes of the latest double click.
int credits()
{
    int n = 0;
    for (const MsgBoxRecord& r : MsgBoxResponder::Records())
        if (r.title == QStringLiteral(TVRN_ABOUT_CREDIT_TITLE)) ++n;
    return n;
}
} // namespace

// Each test makes its program folder and sets the globals it needs before it builds the box. The
// text and picture tests then read the widgets, while the credit tests press on the picture and
// read the recorded message boxes.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every test function and every data row, so credits() starts from
    // zero for each row.
    void init()
    {
        MsgBoxResponder::Clear();
        clearAgent();
    }

    void resellerText_data()
    {
        QTest::addColumn<QStringList>("values");  // the 16 values in table order
        QTest::addColumn<QString>("text");
        const QString def = QStringLiteral(TVRN_ABOUT_DEFAULT_COMPANY_LINE);
        // QStringList(16) is a list of sixteen empty strings. With nothing given, the default line
        // stands alone, without a line break after it.
        QTest::newRow("all empty") << QStringList(16) << def;
        QStringList all;
        for (int i = 1; i <= 16; ++i) all << QStringLiteral("v%1").arg(i);
        QTest::newRow("all given") << all
                                   << QStringLiteral("公司：v1\r\n全称：v2\r\n电话：v3\r\n传真：v4\r\n手机：v5\r\n地址：v6\r\n邮编：v7\r\n联系人：v8\r\n"
                                                     "Email：v9\r\n网址：v10\r\nQQ：v11\r\nMsn：v12\r\n商贸通：v13\r\n开户行：v14\r\n账号：v15\r\n税号：v16");
        // Empty values leave no line at all, while the two spaces at position 15 still give the
        // tax number line. The default line takes the place of the missing company.
        QStringList some(16);
        some[2] = QStringLiteral("0571-8888");
        some[8] = QStringLiteral("sales@example.com");
        some[15] = QStringLiteral("  ");
        QTest::newRow("no company, some lines, blanks kept")
            << some << def + QStringLiteral("\r\n电话：0571-8888\r\nEmail：sales@example.com\r\n税号：  ");
        QStringList company(16);
        company[0] = QStringLiteral("新华商行");
        company[13] = QStringLiteral("工商银行");
        QTest::newRow("company and bank") << company << QStringLiteral("公司：新华商行\r\n开户行：工商银行");
        // A single space is not empty, so it counts as a company and keeps the default line away.
        QStringList blankCompany(16);
        blankCompany[0] = QStringLiteral(" ");
        QTest::newRow("company of a blank") << blankCompany << QStringLiteral("公司： ");
    }
    // Checks the text twice, as the static function gives it and as the box shows it. The globals
    // must be filled before either is asked.
    void resellerText()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, text);
        testsupport::ProgramFolder pf;
        for (int i = 0; i < 16; ++i) *kAgentValues[i] = values[i];
        QCOMPARE(frmsys_About::AgentInfoText(), text);
        frmsys_About a;
        auto* box = a.findChild<QPlainTextEdit*>(QStringLiteral("txtAgentInfo"));
        // QPlainTextEdit gives its line breaks back as a plain \n, so the expected text is
        // converted. The conversion works on a copy because replace() changes the string in place.
        QCOMPARE(box->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(box->isReadOnly());
    }

    void captionVersionAndTitle()
    {
        testsupport::ProgramFolder pf;
        pstrAgentProductName = QStringLiteral("新华进销存");
        frmsys_About a;
        QCOMPARE(a.windowTitle(), QStringLiteral("关于"));
        QCOMPARE(a.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("V%1.%2.%3").arg(TVRN_VERSION_MAJOR).arg(TVRN_VERSION_MINOR).arg(TVRN_VERSION_PATCH));
        QCOMPARE(a.findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("版本："));
        QCOMPARE(a.findChild<QLabel*>(QStringLiteral("lblProductName"))->text(), QStringLiteral("新华进销存"));
        QCOMPARE(a.findChild<QPushButton*>(QStringLiteral("btnExit"))->text(), QStringLiteral("退出(&U)"));
        // Without the close and the minimise and maximise hints, the title bar offers no way out
        // beside the exit button.
        QVERIFY(!(a.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(a.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(a.size(), QSize(392, 267));
        // clearAgent() does not touch the product name, so it is set back here for the tests that
        // follow.
        pstrAgentProductName = QStringLiteral("TVRN");
    }

    // The built-in picture without the file (and when the file cannot be read); the
    // file's picture when it can.
    void leftPictureFile_data()
    {
        QTest::addColumn<int>("file");  // 0 none, 1 a picture, 2 not a picture
        QTest::newRow("no file") << 0;
        QTest::newRow("picture file") << 1;
        QTest::newRow("unreadable file") << 2;
    }
    void leftPictureFile()
    {
        QFETCH(int, file);
        testsupport::ProgramFolder pf;
        QDir().mkpath(pf.Path() + QStringLiteral("SYS"));
        // The path is set in all three cases. In case 0 it names a file that does not exist, so
        // the fallback is tested with a path given, not with an empty one.
        pstrAboutFormLeftPictureFile = pf.Path() + QStringLiteral("SYS/AboutFormLeftPicture.bmp");
        if (file == 1) {
            // An odd size and a plain colour make the file's picture easy to tell from the
            // built-in one: 40 by 80 pixels, with the pixel at the centre (20, 40) red.
            QImage red(40, 80, QImage::Format_RGB32);
            red.fill(Qt::red);
            QVERIFY(red.save(pstrAboutFormLeftPictureFile, "BMP"));
        } else if (file == 2) {
            QFile f(pstrAboutFormLeftPictureFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file exists and opens but cannot be decoded, so a check for its existence alone
            // would not lead to the built-in picture.
            f.write("not a picture");
        }
        frmsys_About a;
        const QImage shown = a.findChild<QLabel*>(QStringLiteral("imgLeft"))->pixmap().toImage();
        if (file == 1) {
            QCOMPARE(shown.size(), QSize(40, 80));
            QCOMPARE(QColor(shown.pixel(20, 40)), QColor(Qt::red));
        } else {
            QCOMPARE(shown, frmsys_About::BuiltInLeftPicture().toImage());
        }
    }

    // Presses (R right, L left) and double clicks (D) on the left picture, and
    // the number of credit boxes after each double click.
    void credit_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QList<int>>("shownAfterEachDouble");
        QTest::newRow("nine then double") << "RRRRRRRRRD" << QList<int>{1};
        // Five presses and a double click show nothing but keep the count; four more make nine, so
        // the second double click shows the box.
        QTest::newRow("spread over two doubles") << "RRRRRDRRRRD" << QList<int>{0, 1};
        QTest::newRow("eight, left presses do not count") << "RRRRLLRRRRD" << QList<int>{0};
        QTest::newRow("eight stay for the next") << "RRRRRRRRDRD" << QList<int>{0, 1};
        // Ten presses miss the credit, and nothing of them is left over: the next nine are a full
        // set of their own, which gives 0 and then 1.
        QTest::newRow("ten start again") << "RRRRRRRRRRDRRRRRRRRRD" << QList<int>{0, 1};
        QTest::newRow("nine again after the credit") << "RRRRRRRRRDRRRRRRRRRD" << QList<int>{1, 2};
        // The first double click uses up the nine. The second finds no presses, so the total stays
        // at 1 instead of rising to 2.
        QTest::newRow("credit count back to zero") << "RRRRRRRRRDD" << QList<int>{1, 1};
    }
    // Plays the letters one by one on a single box, so the count carries over from one double
    // click to the next within a row. Any letter other than R and L is taken as a double click.
    void credit()
    {
        QFETCH(QString, events);
        QFETCH(QList<int>, shownAfterEachDouble);
        testsupport::ProgramFolder pf;
        frmsys_About a;
        a.show();
        QList<int> got;
        for (const QChar c : events) {
            if (c == u'R') rightPress(a);
            else if (c == u'L') leftPress(a);
            else {
                doubleClick(a);
                got << credits();
            }
        }
        QCOMPARE(got, shownAfterEachDouble);
        // Goes through all records, not just those with the credit title, so any other message box
        // raised by the presses fails here as well.
        for (const MsgBoxRecord& r : MsgBoxResponder::Records()) {
            QCOMPARE(r.text, QStringLiteral(TVRN_ABOUT_CREDIT_TEXT));
            QCOMPARE(r.buttons, int(vb::vbOKCancel));
            QCOMPARE(r.icon, int(vb::vbInformation));
        }
    }

    // Through the dispatcher each opening is a new box: presses before closing do not
    // count after reopening.  It closes only through its exit button.
    void reopeningStartsAgain()
    {
        testsupport::ProgramFolder pf;
        ModalScript script;
        // Starts at -1, so the comparison with 0 also fails when the second step never ran.
        short countAtOpen = -1;
        script.Add([](QDialog& d) {
            auto& a = static_cast<frmsys_About&>(d);
            for (int i = 0; i < 5; ++i) rightPress(a);
            d.reject();  // no way out but the exit button
            QVERIFY(d.result() == 0);
            Click(d, "btnExit");
        });
        script.Add([&](QDialog& d) {
            auto& a = static_cast<frmsys_About&>(d);
            countAtOpen = a.mintRightClickCount;
            // Four presses are too few for a new box. Had the five of the first box been kept,
            // they would make nine and the double click would show the credit.
            for (int i = 0; i < 4; ++i) rightPress(a);
            doubleClick(a);
            Click(d, "btnExit");
        });
        // Two different tools lead to the same box. Each call takes the next step of the script,
        // so the order of the steps matters.
        ExecToolByName(QStringLiteral("tolAboutConntectUs"));
        ExecToolByName(QStringLiteral("tolAboutNews"));
        QCOMPARE(script.seen, (QStringList{QStringLiteral("frmsys_About"), QStringLiteral("frmsys_About")}));
        QCOMPARE(countAtOpen, short(0));
        QCOMPARE(credits(), 0);
    }

    // Saves a picture of the filled box in a render folder beside the test program, for looking
    // at. Nothing is compared; the test fails only when the file cannot be written.
    void render()
    {
        testsupport::ProgramFolder pf;
        pstrAgentProductName = QStringLiteral("TVRN 进销存");
        pstrAgentGsName = QStringLiteral("新华软件经销部");
        pstrAgentGsTel = QStringLiteral("0571-88886666");
        pstrAgentGsMobile = QStringLiteral("13900001111");
        pstrAgentGsAdr = QStringLiteral("杭州市西湖区文三路 100 号");
        pstrAgentGsEmail = QStringLiteral("sales@example.com");
        pstrAgentGsBank = QStringLiteral("工商银行文三路支行");
        pstrAgentGsBankNum = QStringLiteral("1202 0000 1234 5678");
        frmsys_About a;
        a.show();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
        QDir().mkpath(dir);
        QVERIFY(a.grab().toImage().save(dir + QStringLiteral("frmsys_About.png")));
        pstrAgentProductName = QStringLiteral("TVRN");
    }
};

TVRN_TEST_MAIN(TestAbout)
#include "tst_about.moc"
