// The message box as a clerk sees it: a text that breaks its own lines shows each of
// them whole, on as many lines as the text has, while they fit the box; a line longer
// than the box can grow is broken after its clauses, never inside a word nor cut at the
// box's edge.  The cases run on
// the suite's small screen and again on a common laptop's (1366 wide), where the box
// stops growing well before the screen's edge.
#include "testsupport.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

namespace {
QString renderDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(dir);
    return dir;
}

// How a label draws its text at its present width: on how many lines, and where it
// breaks a line of its text other than after a clause mark (the text before each such
// break, "…结算方式资|料…"; empty when none does).
struct Drawn {
    int lines = 0;
    QString midWord;
};
Drawn drawnText(const QLabel& label)
{
    static const QString marks = QStringLiteral("；，。、：！？;,:!? ");
    const QRect r = label.contentsRect();
    Drawn d;
    QStringList mid;
    for (const QString& para : label.text().split(u'\n')) {
        QTextLayout layout(para, label.font());
        QTextOption o;
        o.setWrapMode(label.wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(o);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(r.width());
            ++d.lines;
            const int end = l.textStart() + l.textLength();
            if (end < para.size() && !marks.contains(para.at(end - 1))) mid << para.mid(std::max(0, end - 6), 6) + u'|' + para.mid(end, 2);
        }
        layout.endLayout();
    }
    d.midWord = mid.join(QStringLiteral(", "));
    return d;
}
} // namespace

class TestMsgBox : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Deactivate(); }
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Activate();
        MsgBoxResponder::Clear();
    }

    // Style words and answers are Visual Basic's numbers (buttons 0 to 5, vbQuestion
    // 32, vbDefaultButton2 256; vbOK 1 to vbNo 7), as every caller's style word and
    // answer test take them: each button style shows its buttons, each button answers
    // its number and the style's default button is the default, on a shown box and
    // with the scripted responder alike.
    void stylesAndAnswers_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("answers");
        QTest::newRow("0 OK only") << 0 << QStringList{"确定"} << QList<int>{1};
        QTest::newRow("1 OK cancel") << 1 << QStringList{"确定", "取消"} << QList<int>{1, 2};
        QTest::newRow("2 abort retry ignore") << 2 << QStringList{"中止", "重试", "忽略"} << QList<int>{3, 4, 5};
        QTest::newRow("3 yes no cancel") << 3 << QStringList{"是", "否", "取消"} << QList<int>{6, 7, 2};
        QTest::newRow("4 yes no") << 4 << QStringList{"是", "否"} << QList<int>{6, 7};
        QTest::newRow("5 retry cancel") << 5 << QStringList{"重试", "取消"} << QList<int>{4, 2};
    }
    void stylesAndAnswers()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, answers);
        for (int defaultButton : {0, 256, 512}) {
            const int def = defaultButton / 256 < captions.size() ? defaultButton / 256 : 0;
            for (int i = 0; i < captions.size(); ++i) {
                QStringList shown;
                QString defaultCaption;
                SetModalRunner([&](QDialog& d) {
                    auto* box = qobject_cast<QMessageBox*>(&d);
                    if (!box) return int(QDialog::Rejected);
                    box->show();
                    for (QAbstractButton* b : box->buttons()) shown << b->text();
                    if (box->defaultButton()) defaultCaption = box->defaultButton()->text();
                    for (QAbstractButton* b : box->buttons())
                        if (b->text() == captions[i]) b->click();
                    box->hide();
                    return int(QDialog::Accepted);
                });
                const int answer = MsgBox(QStringLiteral("继续吗？"), buttons + 32 + defaultButton, QStringLiteral("请确认"));
                shown.sort();
                QStringList want = captions;
                want.sort();
                QCOMPARE(shown, want);
                // A default beyond the buttons sets none on the shown box; the scripted
                // responder answers with the first button then.
                if (defaultButton / 256 < captions.size()) QCOMPARE(defaultCaption, captions[def]);
                else QVERIFY2(defaultCaption.isEmpty() || defaultCaption == captions[0], qPrintable(defaultCaption));
                QCOMPARE(answer, answers[i]);
            }
            SetModalRunner({});
            MsgBoxResponder::Activate();
            MsgBoxResponder::Clear();
            QCOMPARE(MsgBox(QStringLiteral("继续吗？"), buttons + 48 + defaultButton), answers[def]);
            QCOMPARE(MsgBoxResponder::Last().buttons, buttons);
            QCOMPARE(MsgBoxResponder::Last().icon, 48);
            QCOMPARE(MsgBoxResponder::Last().defaultAnswer, answers[def]);
            MsgBoxResponder::Deactivate();
        }
    }

    void iconsByNumber()
    {
        const std::pair<int, QMessageBox::Icon> icons[] = {{0, QMessageBox::NoIcon},
                                                           {16, QMessageBox::Critical},
                                                           {32, QMessageBox::Question},
                                                           {48, QMessageBox::Warning},
                                                           {64, QMessageBox::Information}};
        for (const auto& [number, icon] : icons) {
            QMessageBox::Icon shown = QMessageBox::Icon(-1);
            SetModalRunner([&](QDialog& d) {
                if (auto* box = qobject_cast<QMessageBox*>(&d)) shown = box->icon();
                return int(QDialog::Rejected);
            });
            MsgBox(QStringLiteral("提示"), 1 + number);
            QCOMPARE(int(shown), int(icon));
        }
    }

    void ownLinesShowWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ownLines");
        QTest::addColumn<QString>("picture");
        const QString wide = qEnvironmentVariable("QT_QPA_PLATFORM").contains(QStringLiteral("configfile")) ? QStringLiteral("wide_") : QString();
        QTest::newRow("close question") << QStringLiteral("    你点击了主窗口的关闭命令，整个系统将完全关闭，程序当前运行模式是“单机模式”，我们\r\n"
                                                          "强烈建议你每天下班退出系统前到“系统维护”那里做一次数据备份操作，并且间隔一段时间就把\r\n"
                                                          "数据库备份文件转移到其他机器或者是刻录到光盘中，以免硬盘损坏导致数据无法挽回。\r\n"
                                                          "    你是否确认现在关闭系统？")
                                        << true << wide + QStringLiteral("msgbox_close_question.png");
        QTest::newRow("short") << QStringLiteral("请选择“仓库”；\r\n请选择“供应商”；") << true << wide + QStringLiteral("msgbox_short.png");
        // The first start's guide on an empty database: its list of what is missing is
        // one line wider than any box.
        QTest::newRow("line wider than a box")
            << QStringLiteral("    程序发现数据库中以下数据还是空的，这些数据资料都是日常业务开单的基础,请你先到“基础资料”那里录入这些资料：\r\n\r\n"
                              "    仓库资料；商品资料；客户资料；供应商资料；业务员资料；结算方式资料；支付方式资料；运货方式资料；"
                              "调价原因资料；其它进仓原因资料；其它出仓原因资料；收支项目资料；")
            << false << wide + QStringLiteral("msgbox_guide.png");
    }
    void ownLinesShowWhole()
    {
        QFETCH(QString, text);
        QFETCH(bool, ownLines);
        QFETCH(QString, picture);
        int lines = -1, expected = int(text.count(u'\n')) + 1, labelRight = -1, boxWidth = 0, textRight = -1;
        QString midWord = QStringLiteral("no label");
        SetModalRunner([&](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            if (!box) return int(QDialog::Rejected);
            box->show();
            QCoreApplication::processEvents();
            box->grab().save(renderDir() + picture);
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label) {
                const Drawn drawn = drawnText(*label);
                lines = drawn.lines;
                midWord = drawn.midWord;
                labelRight = label->geometry().right();
                boxWidth = box->width();
                // Where the label's widest drawn line ends, in the box.
                int widest = 0;
                if (!label->wordWrap())
                    for (const QString& line : label->text().split(u'\n'))
                        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
                textRight = label->geometry().left() + label->contentsRect().left() + widest;
            }
            box->hide();
            return int(QDialog::Rejected);
        });
        MsgBox(text, vb::vbYesNo, QStringLiteral("请确认"));
        QVERIFY2(labelRight >= 0 && labelRight < boxWidth,
                 qPrintable(QStringLiteral("the text ends at %1, past the box's edge at %2").arg(labelRight).arg(boxWidth)));
        QVERIFY2(textRight < boxWidth, qPrintable(QStringLiteral("a line runs to %1, past the box's edge at %2").arg(textRight).arg(boxWidth)));
        if (ownLines) QCOMPARE(lines, expected);
        // A line the box cannot hold breaks after a clause, never inside a word.
        QCOMPARE(midWord, QString());
    }

    // The same cases on a screen 1366 wide: the box grows to 886 there at most.
    void onALaptopScreen()
    {
        if (qEnvironmentVariable("QT_QPA_PLATFORM").contains(QStringLiteral("configfile"))) QSKIP("this is the run on that screen");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile config(dir.filePath(QStringLiteral("screen.json")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(R"({"screens":[{"name":"laptop","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        config.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName());
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("ownLinesShowWhole")});
        QVERIFY(run.waitForFinished(-1));
        const QString out = QString::fromUtf8(run.readAll());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("PASS   : TestMsgBox::ownLinesShowWhole(line wider than a box)")), qPrintable(out));
    }
};

TVRN_TEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
