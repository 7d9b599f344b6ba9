// Renders the goods browser, the barcode picker and the picture list to pictures in
// the build folder, so that their Chinese captions and lists can be looked at.
#include "popupfixture.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "popups/frmpop_FindSp.h"
#include "popups/frmpop_SpPic.h"
#include "popups/frmpop_SpViewer.h"
#include <QFontDatabase>
#include <QImage>

using namespace popfx;

namespace {
QString outDir()
{
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}

// The colour count is taken on every third pixel in both directions. It catches an empty window
// but not a wrong one; that is left to whoever looks at the picture.
void grab(QWidget& w, const QString& name)
{
    w.show();
    QImage img = w.grab().toImage();
    QVERIFY(!img.isNull());
    QVERIFY(img.save(outDir() + name));
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) colours.insert(img.pixel(x, y));
    QVERIFY(colours.size() > 10);
}
} // namespace

class TestRenderPopups : public QObject {
    Q_OBJECT
private slots:
    void chineseFontAvailable() { QVERIFY(QFontDatabase::families(QFontDatabase::SimplifiedChinese).size() > 0); }

    // Both the file names and the folder are the same on each engine, so a later run replaces the
    // earlier pictures.
    void render_data() { testsupport::AddEngineRows(); }
    void render()
    {
        testsupport::ProgramFolder pf;
        FillFixture();
        // The browser is opened for this form and its line grid, so the form must stay alive until
        // UnloadSpViewer() below.
        LineForm sale("frmyw_Pfxsd_New");
        auto* v = qobject_cast<frmpop_SpViewer*>(ShowSpViewer(&sale, sale.grdMx, 201, -1));
        // The cast gives null for a window of another type, so this guards the uses of v that
        // follow.
        QVERIFY(v);
        v->resize(1100, 420);
        v->tvwSyb->Nodes().Item("1K")->SetExpanded(true);
        v->tvwSyb->SetSelectedItem(v->tvwSyb->Nodes().Item("2K"));
        // The click handler is called directly, so that the goods of category 2 are listed without
        // a mouse click.
        v->SplbNodeClick(v->tvwSyb->Nodes().Item("2K"));
        grab(*v, "frmpop_SpViewer.png");
        v->tabMain->SetSelectedIndex(2);
        grab(*v, "frmpop_SpViewer_KhSp.png");
        // v must not be used after this.
        UnloadSpViewer();

        frmpop_FindSpByTm p;
        // The search text is set before Init(), which takes no arguments of its own.
        p.txtWhere->SetText("69");
        p.Init();
        grab(p, "frmpop_FindSpByTm.png");

        frmpop_SpPicList l;
        l.mlngSpId = 11;
        l.Init();
        grab(l, "frmpop_SpPicList.png");
    }
};

TVRN_TEST_MAIN(TestRenderPopups)
#include "tst_render_popups.moc"
