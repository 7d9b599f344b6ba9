// The command bands of the main windows: the menu bar and every band as the main
// windows show them, the document and master-data bands, the picture desktop's
// shorter bndHospital, the database tool by mode, the agreement of the bands with the
// dispatcher, and the frame's menu bar after the login, whose clicks reach the
// dispatcher.
#include "../start/startfixture.h"
#include "testsupport.h"
#include "data/globals.h"
#include "data/idletimer.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "shell/commandbands.h"
#include "shell/openers.h"
#include "shell/dispatch.h"
#include "shell/frmxt_MDI.h"
#include "start/startup.h"
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>

using namespace startfx;

namespace {
// A band as shown: "name|caption|sub-band" per tool, "-" per separator.
QStringList shown(const Band& b)
{
    // Reads the actions of the menu itself, in menu order, so the comparison covers what the
    // band's QMenu holds. QWidget::actions() returns hidden actions too, so visibility plays no
    // part here and is tested apart.
    QStringList out;
    for (QAction* a : b.Menu()->actions()) {
        if (a->isSeparator()) {
            out << QStringLiteral("-");
            continue;
        }
        // An action that is no BandTool becomes "?", which matches no expected entry, so the row
        // fails with a readable difference instead of dereferencing null.
        auto* t = qobject_cast<BandTool*>(a);
        out << (t ? t->Name() + u'|' + t->Caption() + u'|' + t->SubBand() : QStringLiteral("?"));
    }
    return out;
}

// Turns the compact text of the table into the form shown() gives. Entries are cut at "; " and
// their parts at the bar, so neither may occur inside a caption.
QStringList tools(const QString& toolText)
{
    QStringList out;
    // A tool without a sub-band is written with one bar and gets the closing one here:
    // "tolGsInfo|修改公司资料" becomes "tolGsInfo|修改公司资料|". "tolSp|商品|bndSp" already has two bars and
    // stays as it is, as does "-".
    for (const QString& t : toolText.split(QStringLiteral("; ")))
        out << (t == QStringLiteral("-") ? t : (t.count(u'|') == 1 ? t + u'|' : t));
    return out;
}

// The bands alike in both main windows, but bndHospital.
const QList<std::pair<QString, QString>>& expectedBands()
{
    // Built once, on the first call, so the returned reference stays valid for every caller. The
    // size of this table also enters the band count in noOtherBands, so a band added to the
    // program needs its row here or a name in one of the lists below.
    static const QList<std::pair<QString, QString>> b = {
        {"bndMenu", "tolCggl|采购管理(&G)|bndCggl; tolXsgl|销售管理(&X)|bndXsgl; tolNbgl|内部管理(&N)|bndNbgl; tolCwgl|财务管理(&M)|bndCwgl; "
                    "tolQtgn|其他功能(&T)|bndQtgn; tolJczl|基础资料(&J)|bndJczl; tolXtwh|系统维护(&S)|bndXtwh; tolAbout|关于系统(&A)|bndAbout; "
                    "tolExit|退出系统(&U)|bndExit"},
        {"bndCggl", "tolCgdd|采购订单|bndCgdd; -; tolCgjhd|采购进货单|bndCgjhd; tolCgthd|采购退货单|bndCgthd"},
        {"bndXsgl", "tolXsbjd|销售报价单|bndXsbjd; tolXsdd|销售订单|bndXsdd; -; tolPfxsd|批发销售单|bndPfxsd; tolPfthd|批发退货单|bndPfthd; -; "
                    "tolLsxsd|零售销售单|bndLsxsd; tolLsthd|零售退货单|bndLsthd"},
        {"bndNbgl", "tolTjd|调价单|bndTjd; -; tolSpzzd|商品组装单|bndSpzzd; tolSpcld|商品拆零单|bndSpcld; -; tolDkd|调库单|bndDkd; -; "
                    "tolQtjcd|其他进仓单|bndQtjcd; tolQtccd|其他出仓单|bndQtccd; -; tolPd|盘点|bndPd"},
        {"bndCwgl", "tolCgjhjsd|采购进货结算单|bndCgjhjsd; tolCgthjsd|采购退货结算单|bndCgthjsd; -; tolPfxsjsd|批发销售结算单|bndPfxsjsd; "
                    "tolPfthjsd|批发退货结算单|bndPfthjsd; -; tolQtszd|其他收支单|bndQtszd"},
        {"bndQtgn", "tolQtgnKc|库存|bndQtgnKc; -; tolQtgnCrm|客户关系|bndQtgnCrm"},
        {"bndJczl", "tolSp|商品|bndSp; tolGys|供应商|bndGys; tolKh|客户|bndKh; -; tolJsfs|结算方式|bndJsfs; tolYhfs|运货方式|bndYhfs; "
                    "tolTjyy|调价原因|bndTjyy; tolQtjcyy|其他进仓原因|bndQtjcyy; tolQtccyy|其他出仓原因|bndQtccyy; tolZffs|支付方式|bndZffs; -; "
                    "tolCk|仓库|bndCk; tolYwy|业务员|bndYwy; -; tolSzxm|收支项目|bndSzxm"},
        {"bndXtwh", "tolCzy|操作员|bndCzy; tolSzqc|设置期初|bndSzqc; tolGszl|公司资料|bndGszl; tolPrinter|打印机|bndPrinter; "
                    "tolDatabase|数据库|bndDatabase; tolHospital|系统检修|bndHospital"},
        {"bndAbout", "tolAboutConntectUs|联系我们; tolAboutNews|最新动态"},
        {"bndExit", "tolExitIdleSetting|闲置锁定设置; tolExitIdle|离开锁定; -; tolExitChangerUser|切换操作员; -; tolExitEnd|关闭系统"},
        {"bndPd", "tolPdFqbxpd|方式1-分区并行盘点|bndPdFqbxpd; tolPdZlpdhzd|方式2-直录盘点汇总结果|bndPdZlpdhzd; -; tolPdKchc|库存核查; "
                  "tolPdSpkcLsz|商品库存变动流水账"},
        {"bndPdFqbxpd", "tolFqpdd|分区盘点单|bndFqpdd; tolPdhzd|盘点汇总单|bndPdhzd"},
        {"bndPdZlpdhzd", "tolPtpdd|普通盘点单|bndPtpdd"},
        {"bndQtgnKc", "tolQtgnKcKccx|库存查询; tolQtgnKcKchc|库存核查; tolQtgnKcSpkcLsz|商品库存变动流水账"},
        {"bndQtgnCrm", "tolQtgnCrmSendSm|发送短信"},
        {"bndCzy", "tolPwd|更改我的密码; -; tolCzyZlgl|资料管理; tolJsZlgl|角色定义; tolJsCzy|饰演角色的操作员; tolCzyJs|操作员所饰演的角色"},
        {"bndSzqc", "tolSzqcSetNowAsQc|将现在设为期初; tolSzqcView|浏览每期期初的库存; tolSzqcCw|浏览每期期初的资产总表; tolSzqcClearOldBill|清理旧帐"},
        {"bndGszl", "tolGsInfo|修改公司资料"},
        {"bndPrinter", "tolUserDefPage|自定义纸张; -; tolPrinterExportVsReport|导出所有自定义的打印格式文件; "
                       "tolPrinterImportVsReport|导入自定义的打印格式文件"},
        {"bndDatabase", "tolDatabaseBackup|备份"},
    };
    return b;
}

// Every kind a New tool opens has its band of 新增 and 浏览 (the kinds as the program
// keeps them, not typed here again).
const QStringList& kDocBands = NewDocumentKinds();
// Each name stands for a band "bnd" + name with the single tool "tol" + name + "Zlgl". Czy is not
// among them: its band holds further tools and has its own row in the table above, and naming it
// twice would upset the count in noOtherBands.
const QStringList kMasterBands = {"Sp", "Gys", "Kh", "Jsfs", "Yhfs", "Tjyy", "Qtjcyy", "Qtccyy", "Zffs", "Ck", "Ywy", "Szxm"};

QString renderDir()
{
    // The pictures go beside the test executable, so the application object must exist before this
    // is called. mkpath also succeeds when the folder is already there.
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}
} // namespace

// bandsAsShown checks the contents of the expected bands and noOtherBands their number, so a
// missing, changed or additional band fails one of the two. These tests build an ActiveBar on a
// bare widget; only afterLogin goes through the real start and frame.
class TestCommandBands : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so a row does not begin with
    // the message box state of the one before.
    void init() { MsgBoxResponder::Clear(); }

    void bandsAsShown_data()
    {
        QTest::addColumn<bool>("pictureDesktop");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QStringList>("expected");
        for (const bool pic : {false, true}) {
            // The same bands are expected on both desktops, so the prefix keeps the row names
            // apart: "main bndPd" and "vanta bndPd".
            const QString w = pic ? QStringLiteral("vanta ") : QStringLiteral("main ");
            for (const auto& [band, toolText] : expectedBands()) QTest::newRow(qPrintable(w + band)) << pic << band << tools(toolText);
            // For a kind Cgdd this expects bndCgdd with "tolCgddNew|新增|" and "tolCgddView|浏览|".
            // The closing bar is written out because these entries do not pass through tools().
            for (const QString& d : kDocBands)
                QTest::newRow(qPrintable(w + "bnd" + d)) << pic << QStringLiteral("bnd") + d
                                                         << QStringList{QStringLiteral("tol%1New|新增|").arg(d), QStringLiteral("tol%1View|浏览|").arg(d)};
            for (const QString& m : kMasterBands)
                QTest::newRow(qPrintable(w + "bnd" + m)) << pic << QStringLiteral("bnd") + m << QStringList{QStringLiteral("tol%1Zlgl|资料管理|").arg(m)};
        }
        // The two settings tools without an action stand on neither desktop.
        QTest::newRow("main bndHospital") << false << "bndHospital" << tools(QStringLiteral("tolHospitalSqlQuery|数据库查询分析器"));
        // Both desktops expect the same single tool, so the band is checked under either value of
        // the flag.
        QTest::newRow("vanta bndHospital") << true << "bndHospital" << tools(QStringLiteral("tolHospitalSqlQuery|数据库查询分析器"));
    }
    void bandsAsShown()
    {
        QFETCH(bool, pictureDesktop);
        QFETCH(QString, band);
        QFETCH(QStringList, expected);
        // The owner is declared before the bar: locals are destroyed in reverse order, so the bar
        // goes first and never outlives its owner.
        QWidget owner;
        ActiveBar mnuMain(&owner, QStringLiteral("mnuMain"));
        BuildCommandBands(mnuMain, pictureDesktop);
        Band* b = mnuMain.FindBand(band);
        QVERIFY(b);
        QCOMPARE(shown(*b), expected);
        // Only bndMenu is laid out as a menu bar; any other band in the rows has to be a pop-up.
        QCOMPARE(b->BandKind(), band == QStringLiteral("bndMenu") ? Band::MenuBar : Band::PopUp);
    }

    // Nothing beyond the table; each sub-band exists and opens as the tool's menu.
    void noOtherBands()
    {
        for (const bool pic : {false, true}) {
            QWidget owner;
            ActiveBar mnuMain(&owner, QStringLiteral("mnuMain"));
            BuildCommandBands(mnuMain, pic);
            // The 1 is bndHospital, which is in none of the three lists. With 20 bands in the
            // table and 12 master bands the total is 33 plus the number of document kinds. The sum
            // holds only while no band is named in two lists.
            QCOMPARE(mnuMain.BandCount(), int(expectedBands().size() + kDocBands.size() + kMasterBands.size() + 1));
            // A set, because two tools may open the same band and it must count once.
            QSet<QString> reached;
            for (Band* b : mnuMain.AllBands())
                for (BandTool* t : b->AllTools())
                    if (!t->SubBand().isEmpty()) {
                        Band* sub = mnuMain.FindBand(t->SubBand());
                        QVERIFY2(sub, qPrintable(t->SubBand()));
                        // The tool must open the very QMenu of the band, not another one with
                        // equal contents.
                        QCOMPARE(t->menu(), sub->Menu());
                        reached.insert(sub->Name());
                    }
            QCOMPARE(reached.size(), mnuMain.BandCount() - 1);  // every band but the menu bar is reached
            // The name in capitals must still find bndPd: this lookup ignores case.
            QVERIFY(FindCommandBand(QStringLiteral("BNDPD"), pic));
            // shown() leaves descriptions out, so the two that the counting methods carry are
            // checked here.
            QCOMPARE(mnuMain.Bands(QStringLiteral("bndPd"))->Tools(QStringLiteral("tolPdFqbxpd"))->Description(),
                     QStringLiteral("适用于品种较多盘点工作量大的情况"));
            QCOMPARE(mnuMain.Bands(QStringLiteral("bndPd"))->Tools(QStringLiteral("tolPdZlpdhzd"))->Description(),
                     QStringLiteral("适用于品种较少盘点轻松的情况"));
        }
    }

    // The bands and the dispatcher agree: every command tool has a row and every row
    // a tool; tools that open a sub-band have none, nor the two hospital tools.
    void bandsAndDispatcherAgree()
    {
        // Works on the definitions, without building a bar. A tool is a leaf when it names no
        // sub-band; separators are skipped, as they are no commands.
        QStringList leaves, openers;
        for (const CommandBandDef& b : CommandBands(false))
            for (const CommandToolDef& t : b.tools) {
                if (t.IsSeparator()) continue;
                if (t.subBand.isEmpty()) leaves << t.name;
                else openers << t.name;
            }
        // A tool that opens a sub-band must have no row, or a click meant to open the menu would
        // also run a command.
        for (const QString& t : openers) QVERIFY2(!FindToolRow(t), qPrintable(t));
        // Every tool shown acts: none is left that a click leaves silent.
        for (const QString& t : leaves) QVERIFY2(FindToolRow(t) != nullptr, qPrintable(t));
        // The other direction: a row may serve several tool names, and each must be a leaf of the
        // bands. A misspelt name in a row is found here.
        for (const ToolRow& r : ToolRows())
            for (const QString& n : r.names) QVERIFY2(leaves.contains(n), qPrintable(n));
    }

    void databaseToolByMode_data()
    {
        QTest::addColumn<long>("mode");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        // For modes 0 and 1 the state before is the opposite of the one expected, so a function
        // that did nothing would fail. Mode 5 is tried from both states, to show that it changes
        // neither. The L keeps the values of type long, as the column is declared.
        QTest::newRow("single-user shows it") << 0L << false << true;
        QTest::newRow("network hides it") << 1L << true << false;
        QTest::newRow("other leaves it shown") << 5L << true << true;
        QTest::newRow("other leaves it hidden") << 5L << false << false;
    }
    void databaseToolByMode()
    {
        QFETCH(long, mode);
        QFETCH(bool, before);
        QFETCH(bool, after);
        QWidget owner;
        ActiveBar mnuMain(&owner, QStringLiteral("mnuMain"));
        BuildCommandBands(mnuMain, false);
        BandTool* db = mnuMain.Bands(QStringLiteral("bndXtwh"))->Tools(QStringLiteral("tolDatabase"));
        // The starting state is set after the bands are built, so it replaces whatever building
        // left, and before the call under test.
        db->SetVisible(before);
        ApplyDatabaseToolVisibility(mnuMain, mode);
        QCOMPARE(db->Visible(), after);
    }

    // The menu of a main window in network mode: without the database entry.
    void mainMenuInNetworkMode()
    {
        // MakeMainMenu takes no mode argument, so the global has to be set before the call.
        plngArchitecture = 1;
        QWidget owner;
        ActiveBar* mnu = MakeMainMenu(&owner, false);
        QCOMPARE(mnu->objectName(), QStringLiteral("mnuMain"));
        QVERIFY(!mnu->Bands(QStringLiteral("bndXtwh"))->Tools(QStringLiteral("tolDatabase"))->Visible());
        // The global is shared by the whole process, and afterLogin, which runs next, expects the
        // database tool to be visible.
        plngArchitecture = 0;
    }

    // After the login the frame shows the menu bar; its tools reach the dispatcher,
    // the tools that open a sub-band and the two hospital tools do nothing.
    void afterLogin()
    {
        testsupport::SqliteOnly("the login opens the program folder's local database");
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        ModalScript script;
        // The answer is queued before Main(): the login is modal and holds the call until it is
        // answered.
        script.Add(LoginAs(QStringLiteral("Admin"), AdminPwd()));
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(start.Main());
        frmxt_MDI* frame = start.Frame();
        QVERIFY(frame);
        // The menu lives on the main window, not on the frame.
        QVERIFY(!frame->findChild<ActiveBar*>(QStringLiteral("mnuMain"), Qt::FindDirectChildrenOnly));
        QCOMPARE(frame->MdiArea()->subWindowList().size(), 1);
        QWidget* main = frame->MdiArea()->subWindowList()[0]->widget();
        QCOMPARE(main->objectName(), QStringLiteral("frmxt_Main"));
        // Two objects with similar names: the QMenuBar on the screen is mnuMain_MenuBar, while
        // mnuMain, fetched further down, is the ActiveBar that owns the bands and sends ToolClick.
        QMenuBar* mainBar = main->findChild<QMenuBar*>(QStringLiteral("mnuMain_MenuBar"));
        QVERIFY(mainBar);
        QStringList top;
        for (QAction* a : mainBar->actions()) top << a->text();
        QCOMPARE(top, (QStringList{QStringLiteral("采购管理(&G)"), QStringLiteral("销售管理(&X)"), QStringLiteral("内部管理(&N)"),
                                   QStringLiteral("财务管理(&M)"), QStringLiteral("其他功能(&T)"), QStringLiteral("基础资料(&J)"),
                                   QStringLiteral("系统维护(&S)"), QStringLiteral("关于系统(&A)"), QStringLiteral("退出系统(&U)")}));
        auto* mnu = main->findChild<ActiveBar*>(QStringLiteral("mnuMain"));
        QVERIFY(mnu);
        QVERIFY(mnu->Bands(QStringLiteral("bndXtwh"))->Tools(QStringLiteral("tolDatabase"))->Visible());
        QCOMPARE(mainBar->actions()[0]->menu(), mnu->Bands(QStringLiteral("bndCggl"))->Menu());

        QStringList clicked;
        // The list goes on collecting at later triggers, so it is compared before the About tool
        // is used.
        connect(mnu, &ActiveBar::ToolClick, this, [&](const QString& n) { clicked << n; });
        const auto boxesBefore = MsgBoxResponder::Records().size();
        const int windowsBefore = int(frame->MdiArea()->subWindowList().size());
        // The login dialog has been recorded by now; cleared, the list shows only dialogs opened
        // from here on.
        script.seen.clear();
        // All three open a sub-band. They must report the click yet bring up no message box, no
        // window and no dialog, as the comparisons after the loop check.
        for (const char* t : {"tolCgdd", "tolCggl", "tolPd"}) {
            BandTool* tool = nullptr;
            // The three stand in different bands (bndCggl, bndMenu and bndNbgl), so all bands are
            // searched and the first hit is kept.
            for (Band* b : mnu->AllBands())
                if (!tool) tool = b->FindTool(QString::fromLatin1(t));
            QVERIFY2(tool, t);
            tool->trigger();
        }
        QCOMPARE(clicked, (QStringList{"tolCgdd", "tolCggl", "tolPd"}));
        QCOMPARE(MsgBoxResponder::Records().size(), boxesBefore);
        QCOMPARE(int(frame->MdiArea()->subWindowList().size()), windowsBefore);
        QVERIFY(script.seen.isEmpty());

        // A command tool: the About box, modal, through the dispatcher.
        script.Add([](QDialog& d) { Click(d, "btnExit"); });
        mnu->Bands(QStringLiteral("bndAbout"))->Tools(QStringLiteral("tolAboutNews"))->trigger();
        QCOMPARE(script.seen, QStringList{QStringLiteral("frmsys_About")});
        // Queued before the trigger again, since the dialog blocks it. The list is not cleared in
        // between, so the next comparison expects both names in order.
        script.Add([](QDialog& d) { Click(d, "btnExit"); });
        mnu->Bands(QStringLiteral("bndExit"))->Tools(QStringLiteral("tolExitIdleSetting"))->trigger();
        QCOMPARE(script.seen, (QStringList{QStringLiteral("frmsys_About"), QStringLiteral("frmxt_IdleSetting")}));
        QCOMPARE(frame->IdleTimer1()->Enabled(), pblnIdleTimerEnabled);

        // The frame with its menu bar and the system maintenance band open, with its
        // first sub-band beside it.
        pstrCurrentCzyName = QStringLiteral("系统管理员");
        frame->resize(1024, 700);
        frame->show();
        // Pop-up menus are windows of their own and do not appear in a grab of the frame, so they
        // are painted into this image below.
        QImage img = frame->grab().toImage();
        QMenuBar* bar = mainBar;
        // Counted from 0, the seventh entry of the bar is 系统维护, as in the list compared above.
        QAction* xtwh = bar->actions()[6];
        QMenu* band = xtwh->menu();
        // Kept in frame coordinates, so that one point serves both to place the pop-up, through
        // mapToGlobal, and to paint it into the image.
        const QPoint at = bar->mapTo(frame, bar->actionGeometry(xtwh).bottomLeft());
        band->popup(frame->mapToGlobal(at));
        band->setActiveAction(band->actions()[0]);
        QMenu* sub = mnu->Bands(QStringLiteral("bndCzy"))->Menu();
        // The sub-band overlaps its parent by 4 pixels: a band 150 wide puts it 146 to the right.
        const QPoint subAt = at + QPoint(band->sizeHint().width() - 4, 0);
        sub->popup(frame->mapToGlobal(subAt));
        {
            // The block ends the painter before the image is saved; a QImage should not be written
            // out while a painter is still active on it.
            QPainter p(&img);
            p.drawImage(at, band->grab().toImage());
            p.drawImage(subAt, sub->grab().toImage());
        }
        sub->hide();
        band->hide();
        QVERIFY(img.save(renderDir() + QStringLiteral("frmxt_MDI_menu.png")));
        frame->close();
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class.
TVRN_TEST_MAIN(TestCommandBands)
#include "tst_commandbands.moc"
