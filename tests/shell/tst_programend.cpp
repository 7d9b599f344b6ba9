// The program's end on a disk that is full or failing: what it keeps (the windows'
// grid layouts, the desktop's icon places) is stored whole or not at all, the failure
// is told once in the system's words, and the program ends all the same.
#include "../start/startfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "forms/openform.h"
#include "platform/conv.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "shell/frmxt_MDI.h"
#include "shell/frmxt_Main.h"
#include "smalldisk.h"
#include "start/startup.h"
#include "testsupport.h"
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace startfx;

namespace {
// What the configuration store keeps of the layouts and places, row by row.
QStringList storedLayouts(const QString& cfgFile)
{
    Connection c;
    OpenFile(c, cfgFile);
    QStringList rows;
    for (const char* sql : {"select ParaName || '=' || coalesce(ParaValue, '') from tblPara",
                            "select GridKey || ':' || GridFrozenCols from TGrid",
                            "select ColGridId || ':' || ColKey || ':' || ColIndex || ':' || ColWidth || ':' || coalesce(ColHidden, '') from TCol"}) {
        RecordsetPtr rs = c.OpenRecordset(QString::fromLatin1(sql));
        for (; !rs->IsEOF(); rs->MoveNext()) rows << rs->Fields(0).Str();
    }
    rows.sort();
    return rows;
}

frmxt_Main* mainWindow(frmxt_MDI& f)
{
    for (QMdiSubWindow* s : f.MdiArea()->subWindowList())
        if (auto* m = qobject_cast<frmxt_Main*>(s->widget())) return m;
    return nullptr;
}
} // namespace

class TestProgramEnd : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    void endOnAFailingDisk_data()
    {
        QTest::addColumn<qint64>("bytesLeft");  // SmallDisk::kUnlimited with a broken disk
        QTest::addColumn<bool>("broken");
        QTest::addColumn<QString>("cause");
        QTest::newRow("full") << qint64(0) << false << QStringLiteral("磁盘空间已满，数据库无法写入。");
        // Room for a transaction of one page: the layouts stored one window at a time
        // would be stored in part.
        QTest::newRow("nearly full") << qint64(6000) << false << QStringLiteral("磁盘空间已满，数据库无法写入。");
        QTest::newRow("failing") << qint64(testsupport::SmallDisk::kUnlimited) << true << QStringLiteral("读写数据库文件时磁盘出错。");
    }
    void endOnAFailingDisk()
    {
        QFETCH(qint64, bytesLeft);
        QFETCH(bool, broken);
        QFETCH(QString, cause);
        testsupport::SqliteOnly("what the program keeps as it ends goes to the configuration store, a SQLite file in both modes");
        testsupport::SmallDisk disk;  // under the stores the program opens
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        ProgramStart start;
        QVERIFY(start.PrepareSettings());
        QVERIFY(Connect2MainMdb());
        pstrCurrentCzyName = QStringLiteral("系统管理员");
        pdblCurrentCzyId = 100000001.0;
        pstrMainFormName = QStringLiteral("frmxt_Main");
        frmxt_MDI f;
        f.show();
        frmxt_Main* desk = mainWindow(f);
        QVERIFY(desk);
        for (const char* form : {"frmyw_Pfxsd_View", "frmyw_Sp_Syb"}) QVERIFY2(OpenForm(QString::fromLatin1(form)), form);
        // The desktop as stored once, then an icon moved: the end stores that place in
        // its row and the new windows' layouts in new rows.
        desk->SaveIconPositions();
        ListItem* moved = desk->lvwMain(0)->ItemAt(1);
        moved->SetLeft(moved->Left() + 300);
        const QString cfg = pf.Path() + QStringLiteral("SYS/Config.sys");
        const QStringList before = storedLayouts(cfg);
        QVERIFY(!before.isEmpty());

        disk.SetBytesLeft(bytesLeft);
        disk.SetBroken(broken);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f.close();
        disk.SetBroken(false);
        disk.SetBytesLeft(testsupport::SmallDisk::kUnlimited);
        QVERIFY(disk.Refusals() != 0);

        // The program has ended: the windows are gone and the stores released.
        QVERIFY(!f.isVisible());
        QVERIFY(f.MdiArea()->subWindowList().isEmpty());
        QVERIFY(!pcnnMainMdb && !pcnnCfgDB);
        // The close question, then one box in the system's words.
        const auto boxes = MsgBoxResponder::Records();
        QStringList texts;
        for (const auto& b : boxes) texts << b.text;
        QVERIFY2(boxes.size() == 2, qPrintable(QString::number(boxes.size()) + u'\n' + texts.mid(1, 3).join(u'\n')));
        QCOMPARE(boxes[0].title, QStringLiteral("请确认"));
        QCOMPARE(boxes[1].icon, vb::vbCritical);
        QVERIFY2(boxes[1].text.startsWith(cause + QStringLiteral("程序关闭时要保存的窗口布局和桌面图标位置都没有保存")),
                 qPrintable(boxes[1].text));
        QVERIFY2(!boxes[1].text.contains(QStringLiteral("正在编辑")), qPrintable(boxes[1].text));
        // The store is as it was: nothing of the end stored in part.
        QCOMPARE(storedLayouts(cfg), before);
        // The cause in the log once, not once per refused write (on a real full disk
        // the log may have had no room for it either).
        QFile log(pf.Path() + QStringLiteral("Log_New.txt"));
        const qsizetype logged = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).count(QStringLiteral("\r\n")) : 0;
        if (testsupport::SmallDisk::RealFileSystem().isEmpty() || broken) QCOMPARE(logged, qsizetype(1));
        else QVERIFY(logged <= 1);
    }

    // A window closed while the program runs keeps its grid layouts: on a full disk
    // the box says the layout was not kept, not that a document stays in a window
    // that is gone; the store is as it was.
    void windowClosedOnAFullDisk()
    {
        testsupport::SqliteOnly("a window's layout goes to the configuration store, a SQLite file in both modes");
        testsupport::SmallDisk disk;
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        ProgramStart start;
        QVERIFY(start.PrepareSettings());
        QVERIFY(Connect2MainMdb());
        pstrMainFormName = QStringLiteral("frmxt_Main");
        frmxt_MDI f;
        f.show();
        QWidget* w = OpenForm(QStringLiteral("frmyw_Sp_Syb"));
        QVERIFY(w);
        const QString cfg = pf.Path() + QStringLiteral("SYS/Config.sys");
        const QStringList before = storedLayouts(cfg);
        disk.SetBytesLeft(0);
        MsgBoxResponder::Clear();
        QMdiSubWindow* sub = nullptr;
        for (QMdiSubWindow* s : f.MdiArea()->subWindowList())
            if (s->widget() == w) sub = s;
        QVERIFY(sub);
        sub->close();
        disk.SetBytesLeft(testsupport::SmallDisk::kUnlimited);
        QVERIFY(!MsgBoxResponder::Records().empty());
        for (const auto& b : MsgBoxResponder::Records()) {
            QVERIFY2(b.text.startsWith(QStringLiteral("磁盘空间已满，数据库无法写入。窗口的布局（列宽、列的顺序或者桌面图标的位置）没有保存，"
                                                      "仍是上次保存时的样子，单据和资料不受影响。请腾出磁盘空间。")),
                     qPrintable(b.text));
        }
        QCOMPARE(storedLayouts(cfg), before);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f.close();
    }

    // With room on the disk the end stores everything it keeps in its one transaction.
    void endStoresEverything()
    {
        testsupport::SqliteOnly("what the program keeps as it ends goes to the configuration store, a SQLite file in both modes");
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        ProgramStart start;
        QVERIFY(start.PrepareSettings());
        QVERIFY(Connect2MainMdb());
        pstrMainFormName = QStringLiteral("frmxt_Main");
        frmxt_MDI f;
        f.show();
        frmxt_Main* desk = mainWindow(f);
        QVERIFY(desk);
        QVERIFY(OpenForm(QStringLiteral("frmyw_Sp_Syb")));
        ListItem* moved = desk->lvwMain(0)->ItemAt(1);
        moved->SetLeft(moved->Left() + 300);
        const QString key = QStringLiteral("frmxt_Main_lvwMain_0_Item_") + moved->Key() + QStringLiteral("_Left");
        const QString left = conv::NumText(double(moved->Left()));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f.close();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));  // the question only
        const QStringList stored = storedLayouts(pf.Path() + QStringLiteral("SYS/Config.sys"));
        QVERIFY(stored.contains(key + u'=' + left));
        QVERIFY(std::any_of(stored.begin(), stored.end(), [](const QString& r) { return r.startsWith(QStringLiteral("frmyw_Sp_Syb.")); }));
    }
};

TVRN_TEST_MAIN(TestProgramEnd)
#include "tst_programend.moc"
