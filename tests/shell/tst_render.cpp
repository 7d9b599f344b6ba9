// Renders the login windows and the frame to pictures in the build folder, so that
// the Chinese captions can be looked at without a display.
#include "../start/startfixture.h"
#include "data/globals.h"
#include "admin/frmsys_LoginA.h"
#include "admin/frmsys_LoginB.h"
#include "admin/frmsys_Settings.h"
#include "shell/frmxt_MDI.h"
#include "start/startup.h"
#include "testsupport.h"
#include "platform/formregistry.h"
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QTableWidget>

using namespace startfx;

namespace {
QString outDir()
{
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}

// Grabs the widget and checks that the picture is not one plain colour.
void grab(QWidget& w, const QString& name)
{
    w.show();
    if (qobject_cast<QDialog*>(&w)) w.adjustSize();
    QImage img = w.grab().toImage();
    QVERIFY(!img.isNull());
    QVERIFY(img.save(outDir() + name));
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) colours.insert(img.pixel(x, y));
    QVERIFY(colours.size() > 10);
}
} // namespace

class TestRender : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // These tests follow the frame's own child windows: the frame opens here
        // without a main window.
        formregistry::Unregister(QStringLiteral("frmxt_Main"));
        formregistry::Unregister(QStringLiteral("frmxt_Main_Vanta"));
    }
    void chineseFontAvailable()
    {
        QVERIFY(QFontDatabase::families(QFontDatabase::SimplifiedChinese).size() > 0);
    }

    void loginWindowsAndFrame()
    {
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        ProgramStart start;
        start.PrepareSettings();
        {
            frmsys_LoginA a;
            grab(a, QStringLiteral("frmsys_LoginA.png"));
        }
        {
            frmsys_LoginB b;
            grab(b, QStringLiteral("frmsys_LoginB.png"));
            // The database's name and kind show whole in the widths made for them.
            auto* g = b.findChild<QTableWidget*>(QStringLiteral("grdView"));
            QVERIFY(g && g->rowCount() > 0);
            for (int c = 0; c < g->columnCount(); ++c) {
                const QString key = g->horizontalHeaderItem(c)->data(Qt::UserRole).toString();
                // The place of the database keeps its two lines (path, backup folder).
                if (key == QLatin1String("DbDetail")) {
                    const QStringList lines = g->item(0, c)->text().split(u'\n');
                    QCOMPARE(lines.size(), 2);
                    QVERIFY(g->rowHeight(0) >= lines.size() * QFontMetrics(g->font()).lineSpacing());
                }
                if (key != QLatin1String("DbKey") && key != QLatin1String("DbTypeCaption")) continue;
                QVERIFY(!g->item(0, c)->text().isEmpty());
                const QString cut = testsupport::CellTextCut(*g, g->model()->index(0, c));
                QVERIFY2(cut.isEmpty(), qPrintable(cut));
            }
        }
        {
            frmsys_Setting s;
            grab(s, QStringLiteral("frmsys_Setting.png"));
        }
        pstrCurrentCzyName = QStringLiteral("系统管理员");
        plngPcNum = 1;
        pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        frmxt_MDI f;
        f.resize(1024, 700);
        grab(f, QStringLiteral("frmxt_MDI.png"));
    }
};

TVRN_TEST_MAIN(TestRender)
#include "tst_render.moc"
