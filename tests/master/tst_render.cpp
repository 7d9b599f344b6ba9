// Renders the staff and dictionary windows with rows to pictures in the build folder
// (render/), so that their Chinese captions and layout can be looked at without a
// display: the four kinds of list window, the role dialog with its rights tree, the
// members window and a dictionary dialog.
#include "masterfixture.h"
#include "master/dictionaries.h"
#include "master/frmyw_Js.h"
#include "master/frmyw_Js_Czy.h"
#include "master/frmyw_Ywy.h"
#include "master/frmyw_Czy.h"
#include "platform/imagelist.h"
#include "rules/permissions.h"
#include "platform/formregistry.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "records/master_writers.h"
#include <QDir>
#include <QImage>
#include <memory>

using namespace masterfx;

namespace {
// As masterfx::grabTo, with a size and a check that the picture is not blank.
void grabColourful(QWidget& w, const QString& name, QSize size = QSize())
{
    if (size.isValid()) w.resize(size);
    w.show();
    QCoreApplication::processEvents();
    QImage img = w.grab().toImage();
    QVERIFY(!img.isNull());
    QVERIFY(img.save(renderDir() + name));
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) colours.insert(img.pixel(x, y));
    QVERIFY(colours.size() > 10);
    w.hide();
}

void seed()
{
    // The goods first: a bonus rate is held to the goods it names.
    testsupport::Exec("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw) values "
                      "(11, '01-001', '6901234567890', 'A01', '矿泉水', '550ml', '瓶')");
    testsupport::Exec("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw) values "
                      "(12, '01-002', '6909876543210', 'A02', '绿茶', '500ml', '瓶')");
    testsupport::Saved([] {
        TCzy_Addnew("101", "张三", "zhangsan", EmptyPasswordHash(), "前台");
        TCzy_Addnew("102", "李四", "lisi", EmptyPasswordHash(), "仓库");
        TCzy_Addnew("103", "王五", "wangwu", EmptyPasswordHash(), "");
        const long js = TJs_Addnew("01", "仓库管理员", "管理进出仓");
        TJs_Addnew("02", "收银员", "零售收银");
        AddJsCzy(js, 100000001);
        AddJsCzy(js, 100000002);
        TCk_Addnew("01", "主仓库", "一楼");
        TCk_Addnew("02", "门市部", "");
        TCk_Addnew("03", "退货仓", "待检");
        const long y1 = TYwy_Addnew("Y01", "赵六", "13800000000", "城东", "", 0.05);
        TYwy_Addnew("Y02", "孙七", "13900000000", "城西", "新人", 0);
        TYwySpBonusRate_Addnew(11, y1, 0.05);
        TYwySpBonusRate_Addnew(12, y1, 0.08);
    });
}
} // namespace

class TestMasterRender : public QObject {
    Q_OBJECT
private slots:
    void windows()
    {
        testsupport::SqliteOnly("pictures of the windows; the rows they show come from either engine alike");
        MasterDb db(DbEngine::SQLite);
        seed();
        for (const char* name : {"frmyw_Czy_View", "frmyw_Js_View", "frmyw_Ck_View"}) {
            std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(name)));
            QVERIFY(w->findChild<VSFlexGrid*>("grdView")->Rows() > 2);
            grabColourful(*w, QString::fromLatin1(name) + ".png");
        }
        {
            frmyw_Ywy_View v;
            QCOMPARE(v.grdBonusRate->Rows(), 3);
            grabColourful(v, "frmyw_Ywy_View.png");
        }
        {
            frmyw_Js_Edit d;
            d.mlngId = long(testsupport::Num("select JsId from TJs where JsNum='01'"));
            testsupport::Saved([&] {
                for (long f : {15L, 1510L, 151010L, 151011L}) SetJsqx(d.mlngId, f, true);
            });
            d.Init();
            d.tvwFunc->Nodes().Item("15K")->SetExpanded(true);
            d.tvwFunc->Nodes().Item("16K")->SetExpanded(true);
            grabColourful(d, "frmyw_Js_Edit.png", QSize(520, 620));
        }
        {
            frmyw_Js_Czy f;
            QVERIFY(f.grdJsCzy->Rows() > 1);
            grabColourful(f, "frmyw_Js_Czy.png");
        }
        {
            frmyw_Ck_Edit d;
            d.mlngId = long(testsupport::Num("select CkId from TCk where CkNum='01'"));
            d.Init();
            grabColourful(d, "frmyw_Ck_Edit.png");
        }
        {
            frmyw_Czy_New d;
            grabColourful(d, "frmyw_Czy_New.png");
        }
    }
};

TVRN_TEST_MAIN(TestMasterRender)
#include "tst_render.moc"
