// Renders the price picker, the quantity calculator and the price enquiry window to
// pictures in the build folder, so that their Chinese captions and lists can be looked
// at.
#include "goods2fixture.h"
#include "popups/frmpop_PriceSelecter.h"
#include "popups/frmpop_PriceViewer.h"
#include "popups/frmpop_SlCalc.h"
#include "platform/widgets.h"
#include <QFontDatabase>
#include <QImage>

using namespace popfx;

namespace {
// A failed check leaves this helper only: the test is marked failed, but render() goes on to the
// next picture.
void grab(QWidget& w, const QString& name)
{
    w.show();
    // Lets queued layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    QImage img = w.grab().toImage();
    QVERIFY(!img.isNull());
    QVERIFY(img.save(outDir() + name));
    QSet<QRgb> colours;
    // Samples every third pixel both ways. More than ten colours are asked for, so a blank or
    // nearly blank window fails.
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) colours.insert(img.pixel(x, y));
    QVERIFY(colours.size() > 10);
}
} // namespace

class TestRenderGoods2 : public QObject {
    Q_OBJECT
private slots:
    // Without such a font the captions could come out as placeholder boxes and still pass the
    // colour count.
    void chineseFontAvailable() { QVERIFY(QFontDatabase::families(QFontDatabase::SimplifiedChinese).size() > 0); }

    // The file names are the same for each engine, so the pictures of the last one remain.
    void render_data() { testsupport::AddEngineRows(); }
    void render()
    {
        // Declared first and so destroyed last, after the windows below.
        testsupport::ProgramFolder pf;
        FillFixture();
        Trade();
        Rights rights;

        frmpop_PriceSelecter p;
        // The fields are the input of Init() and have to be set before it.
        p.mlngSpId = 11;
        p.mlngKhId = 201;
        p.mstrTargetFormName = "frmyw_Pfxsd_New";
        p.Init();
        grab(p, "frmpop_PriceSelecter.png");
        p.tabPrice->SetSelectedIndex(1);
        grab(p, "frmpop_PriceSelecter_Sell.png");

        frmpop_SlCalc c;
        c.mlngSpId = 11;
        c.mdblSl = 27;
        c.mstrUnit = "瓶";
        c.mstrPackage = "1*2+0*3";
        c.mblnOnlyLoadVisiblePackage = true;
        c.Init();
        grab(c, "frmpop_SlCalc.png");

        frmpop_PriceViewer w;
        w.btnQry_Click();
        // Makes goods 11 the current row, so the detail grids have something to show.
        w.grdView->SetRow(int(FindGrdRowByColText(*w.grdView, "SpId", "11")));
        grab(w, "frmpop_PriceViewer.png");
        w.tabMain->SetSelectedIndex(1);
        w.grdSellInfo->SetRows(w.grdSellInfo->Rows());
        grab(w, "frmpop_PriceViewer_SellInfo.png");
    }
};

TVRN_TEST_MAIN(TestRenderGoods2)
#include "tst_render_goods2.moc"
