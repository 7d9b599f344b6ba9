// Renders the supplier picker (both tabs), the remark editor, the move dialog and the
// copy dialog to pictures in the build folder, so that their Chinese texts can be seen.
#include "popupfixture.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "platform/widgets.h"
#include "popups/frmpop_BillBz.h"
#include "popups/lbdialogs.h"
#include "popups/masterpickers.h"
#include <QDir>
#include <QImage>
#include <QSet>

using namespace popfx;

namespace {
// Callers append the file name directly, so the path must end in a slash. mkpath also succeeds
// when the folder is already there.
QString renderDir()
{
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}

// Shows the window, saves its picture and samples every third pixel both ways; ten colours or
// fewer count as an empty picture. A failed check returns from here only, so the remaining windows
// are still rendered.
void grabTo(QWidget& w, const QString& name)
{
    w.show();
    QImage img = w.grab().toImage();
    QVERIFY(!img.isNull());
    QVERIFY(img.save(renderDir() + name));
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) colours.insert(img.pixel(x, y));
    QVERIFY(colours.size() > 10);
}
} // namespace

class TestRenderMasterPickers : public QObject {
    Q_OBJECT
private slots:
    // Each window is filled just after the rows it needs are inserted, and its fields are set
    // before Init(). One engine is enough, as only the look is of interest.
    void render()
    {
        testsupport::ProgramFolder pf;
        testsupport::SqliteOnly("pictures of the windows; the data paths run on both engines elsewhere");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        // Parent 0 marks a top category, so supplier category 2 hangs below category 1; both
        // suppliers belong to it.
        Exec("insert into TGyslb (GyslbId, GyslbParentId, GyslbCode, GyslbName) values (1,0,'01','华东'),(2,1,'0101','上海')");
        Exec("insert into TGys (GysId, GysGyslbId, GysCode, GysNum, GysName, GysQc, GysTel, GysLxr) values "
             "(1,2,'0101-001','G-1','申达','上海申达贸易有限公司','021-5555','王经理'),"
             "(2,2,'0101-002','G-2','浦江','浦江食品有限公司','021-6666','李小姐')");
        // Category 2 is the only child. The move and copy dialogs below address these rows by node
        // keys such as "1K" and "2K".
        Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) values "
             "(1,0,'01','批发客户',1,0),(2,1,'0101','一级批发',2,0),(3,0,'02','零售客户',6,0),(4,0,'03','同价客户',0,1)");
        Exec("insert into TKh (KhId, KhKhlbId, KhCode, KhName) values (11,2,'0101-001','张记商行'),"
             "(12,2,'0101-002','李氏超市'),(13,3,'02-001','散客')");

        frmpop_GysViewer g;
        g.mlngGysId = 2;
        g.Init();
        g.resize(900, 420);
        grabTo(g, "frmpop_GysViewer.png");
        // Second picture of the same window, now on the tab at index 1 with a search text and a
        // search field filled in.
        g.Engine().tabMain->SetSelectedIndex(1);
        g.Engine().txtSearchWhat->SetText("有限");
        g.Engine().cboSearchWhere->SetListIndex(2);
        grabTo(g, "frmpop_GysViewer_Search.png");

        // The two stored remarks must exist before Init(). Their names begin with Cgjhd, which is
        // also the middle part of the target form's name below.
        Exec("insert into TPara (ParaName, ParaCaption, ParaValue) values ('Cgjhd_BzDemo_常用','常用','货到付款，月底结清。'),"
             "('Cgjhd_BzDemo_加急','加急','请于三日内送达。')");
        frmpop_BillBz_Edit e;
        e.mstrTargetFormName = "frmyw_Cgjhd_New";
        e.mstrBillNum = "CGJH-20260101-0001";
        e.mstrBz = "第一批货物，注意轻放。";
        e.Init();
        grabTo(e, "frmpop_BillBz_Edit.png");

        frmpop_Change2Lb m;
        m.mstrDataEName = "Kh";
        m.mstrDataCName = "客户";
        // Id and path must describe the same place: category 2 is 0101 below 01, as inserted
        // above.
        m.mlngLbIdOld = 2;
        m.mstrLbPathOld = "客户分类\\01 批发客户\\0101 一级批发";
        m.Init();
        // Opens the parent so that its child category can be seen in the picture.
        m.tvwSyb->Nodes().Item("1K")->SetExpanded(true);
        grabTo(m, "frmpop_Change2Lb.png");

        frmpop_SellInfo_CopyTo c;
        c.tvwKhTree->expandAll();
        // One ticked node, so that the picture shows a check mark next to unticked ones.
        c.tvwKhTree->Nodes().Item("2K")->setCheckState(0, Qt::Checked);
        grabTo(c, "frmpop_SellInfo_CopyTo.png");
    }
};

TVRN_TEST_MAIN(TestRenderMasterPickers)
#include "tst_render_masterpickers.moc"
