// The message box as a clerk sees it: a text that breaks its own lines shows each of
// them whole, on as many lines as the text has, however long they run.
#include "testsupport.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextLayout>

namespace {
QString renderDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(dir);
    return dir;
}

// The lines a label draws its text on at its present width.
int drawnLines(const QLabel& label)
{
    const QRect r = label.contentsRect();
    int lines = 0;
    for (const QString& para : label.text().split(u'\n')) {
        QTextLayout layout(para, label.font());
        QTextOption o;
        o.setWrapMode(label.wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(o);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(r.width());
            ++lines;
        }
        layout.endLayout();
    }
    return lines;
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

    void ownLinesShowWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("picture");
        QTest::newRow("close question") << QStringLiteral("    你点击了主窗口的关闭命令，整个系统将完全关闭，程序当前运行模式是“单机模式”，我们\r\n"
                                                          "强烈建议你每天下班退出系统前到“系统维护”那里做一次数据备份操作，并且间隔一段时间就把\r\n"
                                                          "数据库备份文件转移到其他机器或者是刻录到光盘中，以免硬盘损坏导致数据无法挽回。\r\n"
                                                          "    你是否确认现在关闭系统？")
                                        << QStringLiteral("msgbox_close_question.png");
        QTest::newRow("short") << QStringLiteral("请选择“仓库”；") << QStringLiteral("msgbox_short.png");
    }
    void ownLinesShowWhole()
    {
        QFETCH(QString, text);
        QFETCH(QString, picture);
        int lines = -1, expected = int(text.count(u'\n')) + 1;
        SetModalRunner([&](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            if (!box) return int(QDialog::Rejected);
            box->show();
            QCoreApplication::processEvents();
            box->grab().save(renderDir() + picture);
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label) lines = drawnLines(*label);
            box->hide();
            return int(QDialog::Rejected);
        });
        MsgBox(text, vb::vbYesNo, QStringLiteral("请确认"));
        QCOMPARE(lines, expected);
    }
};

TVRN_TEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
