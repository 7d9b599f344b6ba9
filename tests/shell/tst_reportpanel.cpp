// The report panel and the query page as the main windows place them: the tree's
// pop-up band with one favourite tool for the node, the favourite tools, the sample
// double click, PointToNode; and pictures of both panels filled and of the sample
// viewer, rendered into the build folder.
#include "owedfixture.h"
#include "testsupport.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/bands.h"
#include "platform/treeview.h"
#include "platform/widgets.h"
#include "records/progfolder.h"
#include "shell/frmtj_DemoViewer.h"
#include "shell/frmxt_MDI.h"
#include "forms/rptform.h"
#include "shell/querypage.h"
#include "shell/reportpanel.h"
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
QString renderDir()
{
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}

void render(QWidget& w, const QString& name)
{
    w.show();
    QCoreApplication::processEvents();
    QImage img = w.grab().toImage();
    QVERIFY(!img.isNull());
    QVERIFY(img.save(renderDir() + name));
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) colours.insert(img.pixel(x, y));
    QVERIFY(colours.size() > 10);
}

QStringList visibleTools(Band* band)
{
    QStringList out;
    for (BandTool* t : band->AllTools())
        if (t->Visible()) out << t->Name();
    return out;
}

// A report form standing in for the real one: it counts the openings (Ready).
int g_readyCalls = 0;
class StandInReport : public QWidget, public RptForm {
public:
    StandInReport() { setObjectName(QStringLiteral("frmtj_Kcbb_Kctj")); }
    void Ready() override { ++g_readyCalls; }
    void btnQry_Click() override {}
};

struct PanelHost {
    QWidget window;
    RptPanel* panel;
    PanelHost()
    {
        window.setObjectName(QStringLiteral("frmxt_Main"));
        auto* lay = new QVBoxLayout(&window);
        panel = new RptPanel(&window);
        lay->addWidget(panel);
        window.resize(1000, 640);
    }
    TreeView& tree() { return *panel->tvwList; }
    void select(const QString& key) { tree().SetSelectedItem(tree().Nodes().Item(key)); }
};
} // namespace

class TestReportPanel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These tests follow the frame's own child windows: the frame opens here
        // without a main window.
        formregistry::Unregister(QStringLiteral("frmxt_Main"));
        formregistry::Unregister(QStringLiteral("frmxt_Main_Vanta"));
    }
    void init()
    {
        MsgBoxResponder::Clear();
        pdblCurrentCzyId = 1;
    }

    void controlsAndFavouriteTools()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        MakeRptSampleFiles(pf.Path());
        PanelHost h;
        RptPanel& p = *h.panel;
        for (const char* name : {"tvwList", "PicRptDemo", "rtbRptNote", "btnShowReport", "abrPopMenu", "imlIcons"})
            QVERIFY2(h.window.findChild<QObject*>(name), name);
        QCOMPARE(p.btnShowReport->text(), QStringLiteral("显示报表"));
        QCOMPARE(p.lblRptList->text(), QStringLiteral("选择报表(&N)"));
        Band* band = p.abrPopMenu->Bands("popRptList");
        QCOMPARE(band->Tools("mnuRptListAddToFavorite")->Caption(), QStringLiteral("添加到\"我常用的报表\"中"));
        QCOMPARE(band->Tools("mnuRptListRemoveFromFavorite")->Caption(), QStringLiteral("从\"我常用的报表\"中移除"));

        p.LoadTree();
        QVERIFY(!p.PicRptDemo->pixmap().isNull());  // the empty sample
        QVERIFY(!p.rtbRptNote->toPlainText().isEmpty());

        // A right click on a folder opens nothing; on a report the band with the add tool.
        h.select("Knd_Cgbb");
        p.tvwList_MouseUp(2, 0, 0, 0);
        QVERIFY(!band->Menu()->isVisible());
        const QString key = "frmtj_Cgjhd_ZdsdAckHz-enmTjZdxx_Null";
        h.select(key);
        p.tvwList_MouseUp(1, 0, 0, 0);
        QVERIFY(!band->Menu()->isVisible());
        p.tvwList_MouseUp(2, 0, 0, 0);
        QVERIFY(band->Menu()->isVisible());
        QCOMPARE(visibleTools(band), QStringList{"mnuRptListAddToFavorite"});
        band->Menu()->hide();
        emit p.abrPopMenu->ToolClick("mnuRptListAddToFavorite");
        QVERIFY(p.tvwList->Nodes().Exists("MyRpt_" + key));

        // On the favourite entry the band shows the remove tool only.
        h.select("MyRpt_" + key);
        p.abrPopMenu_BandOpen("popRptList");
        QCOMPARE(visibleTools(band), QStringList{"mnuRptListRemoveFromFavorite"});
        // Opened with no report selected (from elsewhere), it shows no tool.
        h.select("Root");
        p.abrPopMenu_BandOpen("popRptList");
        QVERIFY(visibleTools(band).isEmpty());

        h.select("MyRpt_" + key);
        p.PicRptDemo->clear();
        emit p.abrPopMenu->ToolClick("MNURPTLISTREMOVEFROMFAVORITE");
        QVERIFY(!p.tvwList->Nodes().Exists("MyRpt_" + key));
        // The sample of the node selected afterwards is shown.
        QCOMPARE(p.PicRptDemo->pixmap().isNull(), p.tvwList->SelectedItem() == nullptr);
        QVERIFY(MsgBoxResponder::Records().empty());

        // The tools do nothing for nodes the band does not offer them for.
        h.select("Knd_Cgbb");
        emit p.abrPopMenu->ToolClick("mnuRptListAddToFavorite");
        emit p.abrPopMenu->ToolClick("mnuRptListRemoveFromFavorite");
        h.select(key);
        emit p.abrPopMenu->ToolClick("mnuRptListRemoveFromFavorite");
        QVERIFY(p.tvwList->Nodes().Exists(key));
        QVERIFY(p.tvwList->Nodes().Exists("Knd_Cgbb"));
        QCOMPARE(p.tvwList->Nodes().Item("FavoriteRpt")->Children(), 0);
        QVERIFY(GetRecordSetFromCfgDB("select * from tblPara where ParaName='FavoriteRpt'")->RecordCount() == 0);

        // Unknown tools and bands do nothing.
        emit p.abrPopMenu->ToolClick("mnuSomethingElse");
        p.abrPopMenu_BandOpen("popYs");
        QVERIFY(MsgBoxResponder::Records().empty());
        p.Unload();
        QCOMPARE(p.tvwList->Nodes().Count(), 0);
    }

    void pointToNodeAndViewer()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        MakeRptSampleFiles(pf.Path());
        frmxt_MDI frame;
        frame.show();
        PanelHost h;
        RptPanel& p = *h.panel;
        p.LoadTree();

        // Before a report is selected the double click only tells.
        QTest::mouseDClick(p.PicRptDemo, Qt::LeftButton);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请先选择一个统计报表。"));
        QVERIFY(frame.MdiArea()->subWindowList().isEmpty());

        QVERIFY(!p.PointToNode("frmtj_Nothing-enmTjZdxx_Null"));
        const QString deep = "frmtj_Lsthd_ZdsdZdxxAspHz-enmTjZdxx_Zdgys";
        QVERIFY(p.PointToNode(deep));
        TreeNode* n = p.tvwList->Nodes().Item(deep);
        QCOMPARE(p.tvwList->SelectedItem(), n);
        for (TreeNode* a = n; a; a = a->Parent()) QVERIFY(a->Expanded() || a == n);
        QVERIFY(p.rtbRptNote->toPlainText().contains(QStringLiteral("暂时没有格式样本")));

        QTest::mouseDClick(p.PicRptDemo, Qt::LeftButton);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(frame.MdiArea()->subWindowList().size(), 1);
        auto* viewer = qobject_cast<frmtj_DemoViewer*>(frame.MdiArea()->subWindowList().first()->widget());
        QVERIFY(viewer);
        QCOMPARE(viewer->PicRptDemo->pixmap().size(), p.PicRptDemo->pixmap().size());
        // A second double click puts the picture into the same viewer.
        QVERIFY(p.PointToNode("Knd_Xsbb"));
        QVERIFY(p.PointToNode("frmtj_Kcbb_Kctj-enmTjZdxx_Null"));
        QTest::mouseDClick(p.PicRptDemo, Qt::LeftButton);
        QCOMPARE(frame.MdiArea()->subWindowList().size(), 1);
        frame.resize(1024, 700);
        render(frame, QStringLiteral("frmtj_DemoViewer.png"));
    }

    // By the keyboard: Enter (and the keypad's) on a report opens it, as 显示报表 does;
    // on a folder it opens nothing and tells nothing.
    void enterOnAReportOpensIt()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        MakeRptSampleFiles(pf.Path());
        formregistry::Replace(QStringLiteral("frmtj_Kcbb_Kctj"), [] { return new StandInReport; });
        g_readyCalls = 0;
        frmxt_MDI frame;
        frame.show();
        PanelHost h;
        RptPanel& p = *h.panel;
        p.LoadTree();
        h.window.show();
        QApplication::setActiveWindow(&h.window);
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        TreeView& tree = h.tree();
        tree.setFocus();
        QVERIFY(p.PointToNode(QStringLiteral("Knd_Kcbb")));
        QTest::keyClick(&tree, Qt::Key_Return);
        QCOMPARE(g_readyCalls, 0);
        QVERIFY(MsgBoxResponder::Records().empty());
        // The arrows down to the report, then Enter.
        const QString leaf = QStringLiteral("frmtj_Kcbb_Kctj-enmTjZdxx_Null");
        QVERIFY(p.PointToNode(leaf));
        QTest::keyClick(&tree, Qt::Key_Up);
        QVERIFY(tree.SelectedItem() && tree.SelectedItem()->Key() != leaf);
        QTest::keyClick(&tree, Qt::Key_Down);
        QCOMPARE(tree.SelectedItem()->Key(), leaf);
        QTest::keyClick(&tree, Qt::Key_Return);
        QCOMPARE(g_readyCalls, 1);
        QCOMPARE(frame.MdiArea()->subWindowList().size(), 1);
        QCOMPARE(frame.MdiArea()->subWindowList().first()->widget()->objectName(), QStringLiteral("frmtj_Kcbb_Kctj"));
        h.window.activateWindow();
        tree.setFocus();
        QTest::keyClick(&tree, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(g_readyCalls, 2);
        QCOMPARE(frame.MdiArea()->subWindowList().size(), 1);  // the open form, made ready again
        QVERIFY(MsgBoxResponder::Records().empty());
        frame.MdiArea()->closeAllSubWindows();
    }

    void renderPanels_data() { testsupport::AddEngineRows(); }
    void renderPanels()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MakeRptSampleFiles(pf.Path());
        owedfx::Masters();
        testsupport::Exec("insert into TKh (KhId, KhNum, KhName) values (3, '03', '北城便利店')");
        for (int i = 0; i < 12; ++i) {
            owedfx::Doc("Pfxsd", 100 + i, owedfx::Today(-40 + 3 * i, 9 + i % 8), 120.5 * (i + 1), 1 + i % 3);
            owedfx::Doc("Cgjhd", 200 + i, owedfx::Today(-30 + 2 * i, 10), 980 + 15.25 * i);
        }
        const QString engine = testsupport::EngineName(testsupport::CurrentEngine());
        pintPfxsdJqyjsDays = pintCgjhdJqyjsDays = 10;

        PanelHost h;
        h.panel->LoadTree();
        h.panel->PointToNode("frmtj_Pfxsd_ZdsdZdxxAckHz-enmTjZdxx_Zdkh");
        render(h.window, QStringLiteral("reportpanel.png"));

        QWidget host;
        host.setObjectName(QStringLiteral("frmxt_Main"));
        auto* lay = new QVBoxLayout(&host);
        auto* page = new QryPage(QStringLiteral("frmxt_Main"), &host);
        lay->addWidget(page);
        host.resize(1000, 520);
        page->LoadLayouts();
        page->ShowDays();
        page->RefreshCurrentTab();
        QCOMPARE(page->txtQsJls->Value(), 12.0);
        render(host, QStringLiteral("querypage_ys_") + engine + QStringLiteral(".png"));
        page->tabQry->SetSelectedIndex(1);
        QCOMPARE(page->txtQfJls->Value(), 12.0);
        page->btnResetCgjhdJqyjs->click();  // the day box being edited
        render(host, QStringLiteral("querypage_yf_") + engine + QStringLiteral(".png"));
        QVERIFY(MsgBoxResponder::Records().empty());
    }
};

TVRN_TEST_MAIN(TestReportPanel)
#include "tst_reportpanel.moc"
