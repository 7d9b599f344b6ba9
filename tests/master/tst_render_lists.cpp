// Renders every master-data list of 基础资料 with rows to pictures in the build folder
// (render/) and reads the first column's first text from each list's picture: a code
// such as "01" or "01-001" must show whole, never with its first character under the
// row-marker column.
#include "masterfixture.h"
#include "partnerfixture.h"
#include "gridshot.h"
#include "master/frmyw_Sp_Syb.h"
#include "platform/formregistry.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "records/master_writers.h"
#include <memory>

using namespace masterfx;

namespace {
// Gives every listed window at least two rows to show. The goods category and the partner category
// both get id 1, and every goods item and partner record is put under it, so the tree key "1K" in
// openFirstCategory finds them.
void seed()
{
    testsupport::Saved([] {
        TCk_Addnew("01", "一号仓", "一楼");
        TCk_Addnew("02", "门市部", "");
        TJsfs_Addnew("01", "现金", "");
        TJsfs_Addnew("02", "转账", "");
        TZffs_Addnew("01", "月结", "");
        TZffs_Addnew("02", "现付", "");
        TYwy_Addnew("Y01", "赵六", "13800000000", "城东", "", 0.05);
        TYwy_Addnew("Y02", "孙七", "13900000000", "城西", "", 0);
    });
    testsupport::Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1, 0, '01', '饮料')");
    testsupport::Exec("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpJldw, SpSplbId, SpVisible, SpMainGysId) "
                      "values (11, '01-001', '6901234567890', 'A01', '矿泉水', '瓶', 1, 1, 0)");
    testsupport::Exec("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpJldw, SpSplbId, SpVisible, SpMainGysId) "
                      "values (12, '01-002', '6909876543210', 'A02', '绿茶', '瓶', 1, 1, 0)");
    // Both partner kinds get the same ids and codes, so the same expected text "01-001" serves
    // both partner windows.
    for (bool kh : {true, false}) {
        const partnerfx::Kind k = partnerfx::kindOf(kh);
        partnerfx::lb(k, 1, 0, QStringLiteral("01"), QStringLiteral("华东"));
        partnerfx::rec(k, 100, 1, QStringLiteral("01-001"), QStringLiteral("A1"), QStringLiteral("甲"));
        partnerfx::rec(k, 101, 1, QStringLiteral("01-002"), QStringLiteral("A2"), QStringLiteral("乙"));
    }
}

// The category node that lists the rows, in the windows with a category tree.
void openFirstCategory(QWidget& w)
{
    // The node is selected by code and its click handler is then called directly, so listing the
    // rows does not depend on the selection raising a click. A window matching neither cast has no
    // category to open and is left as it is.
    if (auto* goods = qobject_cast<frmyw_Sp_Syb*>(&w)) {
        TreeNode* n = goods->tvwSyb->Nodes().Item(QStringLiteral("1K"));
        goods->tvwSyb->SetSelectedItem(n);
        goods->tvwSyb_NodeClick(n);
    } else if (auto* partners = qobject_cast<partnerfx::PartnerWindow*>(&w)) {
        partnerfx::openNode(*partners, "1K");
    }
}
} // namespace

class TestRenderLists : public QObject {
    Q_OBJECT
private slots:
    void firstColumnWhole_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("first");  // the first column's first text
        QTest::newRow("仓库") << QStringLiteral("frmyw_Ck_View") << QStringLiteral("grdView") << QStringLiteral("01");
        QTest::newRow("结算方式") << QStringLiteral("frmyw_Jsfs_View") << QStringLiteral("grdView") << QStringLiteral("01");
        QTest::newRow("支付方式") << QStringLiteral("frmyw_Zffs_View") << QStringLiteral("grdView") << QStringLiteral("01");
        QTest::newRow("业务员") << QStringLiteral("frmyw_Ywy_View") << QStringLiteral("grdView") << QStringLiteral("Y01");
        QTest::newRow("商品管理") << QStringLiteral("frmyw_Sp_Syb") << QStringLiteral("grdSpList") << QStringLiteral("01-001");
        QTest::newRow("供应商管理") << QStringLiteral("frmyw_Gys_Syb") << QStringLiteral("grdGysList") << QStringLiteral("01-001");
        QTest::newRow("客户管理") << QStringLiteral("frmyw_Kh_Syb") << QStringLiteral("grdKhList") << QStringLiteral("01-001");
    }
    // Runs once per window named in the data rows: the list is filled, shown, saved as a picture,
    // then checked twice, first for the text the grid holds and then for whether that text is
    // covered on screen.
    void firstColumnWhole()
    {
        QFETCH(QString, form);
        QFETCH(QString, grid);
        QFETCH(QString, first);
        testsupport::SqliteOnly("pictures of the windows; the rows they show come from either engine alike");
        MasterDb db(DbEngine::SQLite);
        // The rows must be stored before the window is created, because the plain lists are not
        // asked to reload afterwards.
        seed();
        std::unique_ptr<QWidget> w(formregistry::Create(form));
        QVERIFY(w);
        w->resize(1000, 600);
        openFirstCategory(*w);
        w->show();
        // The picture and the covering check need a window that is really laid out, so the test
        // waits for exposure and lets pending events run first.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCoreApplication::processEvents();
        auto* g = w->findChild<VSFlexGrid*>(grid);
        QVERIFY2(g, qPrintable(grid));
        // Guards the read of the first data row below; a list with only its header would have no
        // such row.
        QVERIFY(g->Rows() > g->FixedRows());
        // Saved ahead of the text checks, so a failing window still leaves its picture to look at,
        // for example list_frmyw_Ck_View.png.
        QVERIFY(w->grab().save(renderDir() + QStringLiteral("list_%1.png").arg(form)));
        QCOMPARE(g->TextMatrix(g->FixedRows(), gridshot::FirstShownCol(*g, false)), first);
        // An empty result means nothing is covered; otherwise the text describes the finding and
        // goes into the failure message after the window's name.
        const QString covered = gridshot::FirstTextCovered(*g);
        QVERIFY2(covered.isEmpty(), qPrintable(form + QStringLiteral(": ") + covered));
    }
};

TVRN_TEST_MAIN(TestRenderLists)
#include "tst_render_lists.moc"
