#include "testsupport.h"
#include "platform/bands.h"
#include "platform/err.h"
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

namespace {
// The menu of a master-data window: a menu bar dropping down two pop-up bands, one of
// which is named before it exists, and a tool band.
void makeMenu(ActiveBar& bar)
{
    Band* menu = bar.AddBand("bndMenu", Band::MenuBar);
    menu->AddTool("tolPopSyb", "目录(&I)", "bndSyb");  // the band comes later
    menu->AddTool("tolPopSpList", "商品(&G)", "bndSpList");
    menu->AddSeparator();
    menu->AddTool("tolExit", "退出(&U)");
    Band* syb = bar.AddBand("bndSyb", Band::PopUp, "目录");
    syb->AddTool("tolSybInsertBrother", "插入同级类别");
    syb->AddTool("tolSybInsertChild", "插入下级类别");
    syb->AddSeparator();
    syb->AddTool("tolSybEdit", "修改");
    syb->AddTool("tolSybDel", "删除");
    Band* list = bar.AddBand("bndSpList", Band::PopUp, "商品");
    list->AddTool("tolSpListNew", "添加");
    Band* tools = bar.AddBand("bndTools", Band::ToolBand, "工具");
    tools->AddTool("tolNew", "添加(&A)")->SetDescription("添加一条记录");
    tools->AddTool("tolSybAgain", "目录", "bndSyb");
}
} // namespace

class TestBands : public QObject {
    Q_OBJECT
private slots:
    // Every tool of every band reports through the one signal, with the tool's own name;
    // bands and tools are found whatever the case of the name.
    void toolClickCarriesTheNameFromEveryBand()
    {
        QWidget form;
        ActiveBar bar(&form, "mnuMain");
        makeMenu(bar);
        QSignalSpy clicks(&bar, &ActiveBar::ToolClick);
        bar.Bands("BNDSYB")->Tools("TOLSYBEDIT")->trigger();
        bar.Bands("bndmenu")->Tools("tolexit")->trigger();
        // A tool band's button is clicked as the operator clicks it.
        Band* tools = bar.Bands("bndTools");
        QToolBar* tb = tools->ToolBar();
        QVERIFY(tb);
        QCOMPARE(tb->parentWidget(), &form);  // the form lays it out
        tb->show();
        auto* button = qobject_cast<QToolButton*>(tb->widgetForAction(tools->Tools("tolNew")));
        QVERIFY(button);
        QCOMPARE(button->toolTip(), QStringLiteral("添加一条记录"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.size(), 3);
        QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("tolSybEdit"));
        QCOMPARE(clicks.at(1).at(0).toString(), QStringLiteral("tolExit"));
        QCOMPARE(clicks.at(2).at(0).toString(), QStringLiteral("tolNew"));
        // Adding a band or a tool of a name already there returns the existing one.
        QCOMPARE(bar.AddBand("BNDSYB", Band::PopUp), bar.Bands("bndSyb"));
        QCOMPARE(bar.Bands("bndSyb")->AddTool("TOLSYBDEL", "x"), bar.Bands("bndSyb")->Tools("tolSybDel"));
        QCOMPARE(bar.Bands("bndSyb")->ToolCount(), 4);
        QCOMPARE(bar.Bands("bndSyb")->Tools("tolSybDel")->Caption(), QStringLiteral("删除"));
        // A name the control does not hold is a fault of the form, reported, not a crash.
        QVERIFY_THROWS_EXCEPTION(VbError, bar.Bands("bndNone"));
        QVERIFY_THROWS_EXCEPTION(VbError, bar.Bands("bndSyb")->Tools("tolNone"));
        QVERIFY(!bar.FindBand("bndNone"));
    }

    // A tool band's button underlines its tool's access key and takes Alt+letter while
    // its window has the focus; a caption changed later keeps its key.
    void toolBandAccessKeys()
    {
        QWidget form;
        ActiveBar bar(&form, "mnuMain");
        makeMenu(bar);
        auto* lay = new QVBoxLayout(&form);
        Band* tools = bar.Bands("bndTools");
        lay->addWidget(tools->ToolBar());
        auto* box = new QLineEdit(&form);
        lay->addWidget(box);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        box->setFocus();
        auto* button = qobject_cast<QToolButton*>(tools->ToolBar()->widgetForAction(tools->Tools("tolNew")));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("添加(&A)"));
        QSignalSpy clicks(&bar, &ActiveBar::ToolClick);
        QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("tolNew"));
        tools->Tools("tolNew")->SetCaption(QStringLiteral("新增(&N)"));
        QCOMPARE(button->text(), QStringLiteral("新增(&N)"));
        QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(clicks.size(), 2);
    }

    // A disabled tool cannot be clicked; a hidden one has no place in its open menu.
    void disabledAndHiddenTools()
    {
        QWidget form;
        ActiveBar bar(&form, "mnuMain");
        makeMenu(bar);
        QSignalSpy clicks(&bar, &ActiveBar::ToolClick);
        Band* syb = bar.Bands("bndSyb");
        syb->Tools("tolSybDel")->SetEnabled(false);
        syb->Tools("tolSybDel")->trigger();
        QCOMPARE(clicks.size(), 0);
        syb->Tools("tolSybEdit")->SetVisible(false);
        syb->PopupMenu(QPoint(40, 40));
        QMenu* menu = syb->Menu();
        QVERIFY(menu->isVisible());
        QVERIFY(menu->actionGeometry(syb->Tools("tolSybEdit")).isEmpty());
        QVERIFY(!menu->actionGeometry(syb->Tools("tolSybInsertChild")).isEmpty());
        // The operator's click on the disabled entry does nothing either.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(syb->Tools("tolSybDel")).center());
        QCOMPARE(clicks.size(), 0);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(syb->Tools("tolSybInsertChild")).center());
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("tolSybInsertChild"));
        menu->close();
        QCOMPARE(syb->AllTools().size(), 4);  // separators are no tools
    }

    // BandOpen comes before the band is shown, so what the handler enables or hides is
    // what the operator sees.
    void bandOpenBeforeThePopUpShows()
    {
        QWidget form;
        ActiveBar bar(&form, "mnuMain");
        makeMenu(bar);
        Band* syb = bar.Bands("bndSyb");
        QStringList opened;
        bool visibleAtOpen = true;
        connect(&bar, &ActiveBar::BandOpen, this, [&](const QString& name) {
            opened << name;
            visibleAtOpen = bar.Bands(name)->Menu()->isVisible();
            bar.Bands(name)->Tools("tolSybDel")->SetVisible(false);
        });
        syb->PopupMenu(QPoint(30, 30));
        QCOMPARE(opened, QStringList{"bndSyb"});
        QVERIFY(!visibleAtOpen);
        QVERIFY(syb->Menu()->isVisible());
        QVERIFY(syb->Menu()->actionGeometry(syb->Tools("tolSybDel")).isEmpty());
        syb->Menu()->close();
    }

    // The menu bar shows the menu-bar band; each of its tools drops down its sub-band,
    // also one added after the tool named it, and the band opening reports its name.
    void menuBarDropsBandsDown()
    {
        QWidget form;
        form.resize(400, 300);
        ActiveBar bar(&form, "mnuMain");
        makeMenu(bar);
        QMenuBar* mb = bar.MenuBarWidget();
        QCOMPARE(mb, bar.MenuBarWidget());
        BandTool* popSyb = bar.Bands("bndMenu")->Tools("tolPopSyb");
        QVERIFY(mb->actions().contains(popSyb));
        QCOMPARE(popSyb->menu<QMenu*>(), bar.Bands("bndSyb")->Menu());
        QCOMPARE(bar.Bands("bndTools")->Tools("tolSybAgain")->menu<QMenu*>(), bar.Bands("bndSyb")->Menu());
        // A tool added to the menu-bar band later shows too.
        BandTool* later = bar.Bands("bndMenu")->AddTool("tolHelp", "帮助(&H)");
        QVERIFY(mb->actions().contains(later));
        form.show();
        mb->setGeometry(0, 0, 400, mb->sizeHint().height());
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy opened(&bar, &ActiveBar::BandOpen);
        QTest::mouseClick(mb, Qt::LeftButton, {}, mb->actionGeometry(popSyb).center());
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 120000);  // the bound only guards a hang
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("bndSyb"));
        QTRY_VERIFY_WITH_TIMEOUT(bar.Bands("bndSyb")->Menu()->isVisible(), 120000);
        bar.Bands("bndSyb")->Menu()->close();
        // A sub-band taken away leaves a plain tool.
        popSyb->SetSubBand(QString());
        QVERIFY(!popSyb->menu<QMenu*>());
    }
};

TVRN_TEST_MAIN(TestBands)
#include "tst_bands.moc"
