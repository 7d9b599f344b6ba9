// The lists of money still owed: documents strictly before midnight today plus the
// days, oldest first, open amounts above 0 only, every master row present; the total
// rounded after every addition; a failed query leaving no false total; the day
// editors and the query page's tabs and grid tools.
#include "owedfixture.h"
#include "testsupport.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "data/globals.h"
#include "grids/popupforms.h"
#include "platform/bands.h"
#include "platform/commondialog.h"
#include "platform/modal.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "shell/owedlists.h"
#include "shell/querypage.h"
#include <QFileInfo>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The grid-settings dialog as it is reached by name: records the grid it was given.
class FakeGridSetting : public GridSettingPopup {
public:
    static inline VSFlexGrid* lastGrid = nullptr;
    static inline int shown = 0;
    void Init() override
    {
        lastGrid = grdTarget;
        ++shown;
    }
};

QStringList column(VSFlexGrid& g, const QString& key)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, g.ColIndex(key));
    return out;
}

struct Host {
    QWidget window;
    QryPage* page;
    explicit Host(const QString& name = QStringLiteral("frmxt_Main"))
    {
        window.setObjectName(name);
        page = new QryPage(name, &window);
    }
};
} // namespace

class TestOwedLists : public QObject {
    Q_OBJECT
private slots:
    // A column of the lists copied from its neighbour with its key left shows the
    // neighbour's figure under its caption: told at its own line, with the kind's own
    // caption of the key and the key the caption stands for.  The lists as written agree.
    void copiedColumnIsTold_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");     // the key left in the copy, on the receivables' side
        QTest::addColumn<QString>("told");
        QTest::newRow("other charges") << "其他费用" << "PfxsdJeh"
                                       << "it is captioned \"其他费用\", but PfxsdJeh is 批发销售单's \"金额和\"; \"其他费用\" is the column PfxsdQtfy";
        QTest::newRow("owed") << "欠款金额" << "PfxsdYs"
                              << "it is captioned \"欠款金额\", but PfxsdYs is 批发销售单's \"已收款\"";
        QTest::newRow("not a column") << "总金额" << "PfxsdZjee" << "the list of 批发销售单 (its form row's list columns) has no column \"PfxsdZjee\"";
    }
    void copiedColumnIsTold()
    {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        QFETCH(QString, told);
        QCOMPARE(QryPageColumnFaults(QryPageColumns()), QStringList());
        std::vector<QryPageColumn> columns = QryPageColumns();
        const QByteArray k = key.toLatin1();
        bool planted = false;
        for (QryPageColumn& c : columns)
            if (QString::fromUtf8(c.ysCaption) == caption) {
                c.ysKey = k.constData();
                c.where = {"/tree/src/shell/querypage.cpp", 4242};
                planted = true;
            }
        QVERIFY(planted);
        const QStringList faults = QryPageColumnFaults(columns);
        QCOMPARE(faults.size(), qsizetype(1));
        QVERIFY2(faults[0].startsWith(QStringLiteral("the query page's column \"") + key + QStringLiteral("\" at src/shell/querypage.cpp:4242 (近期应收): ")) &&
                     faults[0].contains(told),
                 qPrintable(faults.join(u'\n')));
    }

    void initTestCase() { formregistry::Replace("frmsys_GridSetting", [] { return static_cast<QWidget*>(new FakeGridSetting); }); }
    void init()
    {
        MsgBoxResponder::Clear();
        pintPfxsdJqyjsDays = 10;
        pintCgjhdJqyjsDays = 10;
    }

    void cutOff()
    {
        QCOMPARE(OwedListCutOff(1, QDate(2026, 12, 31)), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        QVERIFY(OwedListSql(PfxsdOwedList(), OwedListCutOff(1, QDate(2026, 3, 5)))
                    .contains("TPfxsd.PfxsdQs>0 and TPfxsd.PfxsdDate < '2026-03-06 00:00:00' order by TPfxsd.PfxsdDate"));
    }

    void lists_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("stem");
        for (DbEngine e : testsupport::Engines())
            for (const char* stem : {"Pfxsd", "Cgjhd"})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + "/" + stem)) << int(e) << QString::fromLatin1(stem);
    }
    void lists()
    {
        QFETCH(QString, stem);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        owedfx::Masters();
        const bool sale = stem == "Pfxsd";
        const OwedListKind& kind = sale ? PfxsdOwedList() : CgjhdOwedList();
        Host h;
        VSFlexGrid& grd = sale ? *h.page->grdYs : *h.page->grdYf;
        NumberBox& jls = sale ? *h.page->txtQsJls : *h.page->txtQfJls;
        NumberBox& hj = sale ? *h.page->txtQshj : *h.page->txtQfhj;

        // An empty list: 0 documents, 0 owed.
        QVERIFY(LoadOwedList(kind, grd, jls, hj));
        QCOMPARE(grd.Rows(), grd.FixedRows());
        QCOMPARE(jls.Text(), QStringLiteral("0"));
        QCOMPARE(hj.Value(), 0.0);

        owedfx::Doc(stem, 1, owedfx::Today(0, 10), 0.2);      // today
        owedfx::Doc(stem, 2, owedfx::Today(-400), 0.1);       // long ago, listed first
        owedfx::Doc(stem, 3, owedfx::Today(1), 5);            // exactly at the cut-off of 1 day
        owedfx::Doc(stem, 4, owedfx::Today(-3), 0);           // settled
        owedfx::Doc(stem, 5, owedfx::Today(-2), -7);          // nothing open
        owedfx::Doc(stem, 6, owedfx::Today(-1), 9, 99);       // its partner is gone
        owedfx::Doc(stem, 7, owedfx::Today(-1), 9, 1, 99);    // its warehouse is gone
        owedfx::Doc(stem, 8, owedfx::Today(1, 23), 0.7);      // tomorrow night

        *kind.days = 1;
        QVERIFY(LoadOwedList(kind, grd, jls, hj));
        QCOMPARE(column(grd, stem + "Num"), (QStringList{"NO2", "NO1"}));
        QCOMPARE(jls.Value(), 2.0);
        QCOMPARE(hj.Value(), 0.3);  // 0.1 + 0.2 rounded, not 0.30000000000000004
        QCOMPARE(column(grd, stem + "Date").first(), owedfx::Today(-400).toString("yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(column(grd, stem + "Jsqx").last(), owedfx::Today(30, 10).toString("yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(column(grd, sale ? "KhName" : "GysName").first(), sale ? QStringLiteral("华东百货") : QStringLiteral("南方食品厂"));
        for (const char* key : {"CkName", "YwyName", "CzyName", "YhfsName", "JsfsName"}) QVERIFY(!column(grd, key).first().isEmpty());
        QCOMPARE(column(grd, "RowState"), (QStringList{"0", "0"}));

        *kind.days = 2;
        QVERIFY(LoadOwedList(kind, grd, jls, hj));
        QCOMPARE(column(grd, stem + "Num"), (QStringList{"NO2", "NO1", "NO3", "NO8"}));
        QCOMPARE(hj.Value(), 6.0);
        QVERIFY(MsgBoxResponder::Records().empty());

        // A failed query (reported) empties the grid and leaves no total.
        GetMainConn()->Execute("DROP TABLE TJsfs");
        QVERIFY(!LoadOwedList(kind, grd, jls, hj));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(grd.Rows(), grd.FixedRows());
        QVERIFY(jls.text().isEmpty());
        QVERIFY(hj.text().isEmpty());
    }

    void dayEditor_data() { testsupport::AddEngineRows(); }
    void dayEditor()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        owedfx::Masters();
        owedfx::Doc("Pfxsd", 1, owedfx::Today(0, 9), 10);
        owedfx::Doc("Pfxsd", 2, owedfx::Today(4, 9), 20);
        owedfx::Doc("Cgjhd", 3, owedfx::Today(2, 9), 30);
        pintPfxsdJqyjsDays = 3;
        Host h;
        QryPage& p = *h.page;
        QCOMPARE(p.txtPfxsdJqyjsDays->Value(), 3.0);
        QCOMPARE(p.txtCgjhdJqyjsDays->Value(), 10.0);
        QCOMPARE(p.txtPfxsdJqyjsDays->MinValue(), 1.0);
        QCOMPARE(p.txtPfxsdJqyjsDays->MaxValue(), 365.0);

        auto checkLocked = [&](bool locked) {
            QCOMPARE(p.txtPfxsdJqyjsDays->ReadOnly(), locked);
            QCOMPARE(p.txtPfxsdJqyjsDays->SpinButtons(), !locked);
            QCOMPARE(p.txtPfxsdJqyjsDays->BackColor(), locked ? QColor(0xD9, 0xD0, 0xC8) : QColor(Qt::white));
            QCOMPARE(p.btnResetPfxsdJqyjs->text(), locked ? QStringLiteral("<-重新设定") : QStringLiteral("<-保存设定"));
        };
        checkLocked(true);
        QCOMPARE(p.btnResetCgjhdJqyjs->text(), QStringLiteral("<-重新设定"));

        // Unlocking stores nothing and reads nothing.
        p.btnResetPfxsdJqyjs->click();
        checkLocked(false);
        QVERIFY(GetCfgParaValue("PfxsdJqyjsDays").isEmpty());
        QCOMPARE(p.grdYs->Rows(), p.grdYs->FixedRows());

        // Locking takes the number, stores it and reloads the list.
        p.txtPfxsdJqyjsDays->SetValue(5);
        p.btnResetPfxsdJqyjs->click();
        checkLocked(true);
        QCOMPARE(pintPfxsdJqyjsDays, short(5));
        QCOMPARE(GetCfgParaValue("PfxsdJqyjsDays"), QStringLiteral("5"));
        QCOMPARE(column(*p.grdYs, "PfxsdNum"), (QStringList{"NO1", "NO2"}));
        QCOMPARE(p.txtQshj->Value(), 30.0);
        QCOMPARE(pintCgjhdJqyjsDays, short(10));  // the other list's count is its own

        // An emptied box keeps its last number; twice without a change stores it again.
        p.btnResetPfxsdJqyjs->click();
        p.txtPfxsdJqyjsDays->findChild<QLineEdit*>()->clear();
        p.btnResetPfxsdJqyjs->click();
        QCOMPARE(pintPfxsdJqyjsDays, short(5));
        QCOMPARE(p.txtPfxsdJqyjsDays->text(), QStringLiteral("5"));
        QCOMPARE(GetCfgParaValue("PfxsdJqyjsDays"), QStringLiteral("5"));

        // A number past the bound is held to it.
        p.btnResetPfxsdJqyjs->click();
        p.txtPfxsdJqyjsDays->SetValue(1000);
        p.btnResetPfxsdJqyjs->click();
        QCOMPARE(pintPfxsdJqyjsDays, short(365));

        // The payables editor works on its own controls and key.
        p.btnResetCgjhdJqyjs->click();
        QVERIFY(!p.txtCgjhdJqyjsDays->ReadOnly());
        QVERIFY(p.txtPfxsdJqyjsDays->ReadOnly());
        p.txtCgjhdJqyjsDays->SetValue(1);
        p.btnResetCgjhdJqyjs->click();
        QCOMPARE(GetCfgParaValue("CgjhdJqyjsDays"), QStringLiteral("1"));
        QCOMPARE(p.txtQfJls->Value(), 0.0);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void tabsAndTools_data() { testsupport::AddEngineRows(); }
    void tabsAndTools()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        owedfx::Masters();
        owedfx::Doc("Pfxsd", 1, owedfx::Today(-1), 10);
        Host h;
        QryPage& p = *h.page;
        // Building the page reads nothing; the host's switch to it reads the tab shown.
        QCOMPARE(p.grdYs->Rows(), p.grdYs->FixedRows());
        p.RefreshCurrentTab();
        QCOMPARE(p.txtQsJls->Value(), 1.0);
        QVERIFY(p.txtQfJls->text() == QStringLiteral("0"));
        owedfx::Doc("Cgjhd", 2, owedfx::Today(-1), 4);
        owedfx::Doc("Pfxsd", 3, owedfx::Today(-1), 10);
        p.tabQry->SetSelectedIndex(1);  // switching reads the payables
        QCOMPARE(p.txtQfJls->Value(), 1.0);
        QCOMPARE(p.txtQsJls->Value(), 1.0);
        p.tabQry->SetSelectedIndex(0);
        QCOMPARE(p.txtQsJls->Value(), 2.0);

        // Right click on a grid opens its band; other buttons nothing.
        QMenu* ys = p.abrPopMenu->Bands("popYs")->Menu();
        emit p.grdYs->MouseUp(1, 0, 0, 0);
        QVERIFY(!ys->isVisible());
        emit p.grdYs->MouseUp(2, 0, 0, 0);
        QVERIFY(ys->isVisible());
        ys->hide();
        QCOMPARE(p.abrPopMenu->Bands("popYs")->Tools("mnuYsGridSetting")->Caption(), QStringLiteral("表格设置"));
        QCOMPARE(p.abrPopMenu->Bands("popYf")->Tools("mnuYfExportExcel")->Caption(), QStringLiteral("导出为Excel文件"));

        // Grid settings open the dialog by name on the grid.
        SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        FakeGridSetting::shown = 0;
        emit p.abrPopMenu->ToolClick("mnuYfGridSetting");
        QCOMPARE(FakeGridSetting::shown, 1);
        QCOMPARE(FakeGridSetting::lastGrid, p.grdYf);
        emit p.abrPopMenu->ToolClick("MNUYSGRIDSETTING");
        QCOMPARE(FakeGridSetting::lastGrid, p.grdYs);
        SetModalRunner({});

        // Export writes the grid to the file chosen.
        CommonDialog::Activate();
        const QString file = pf.Path() + "ys.xlsx";
        CommonDialog::PushAnswer(file);
        emit p.abrPopMenu->ToolClick("mnuYsExportExcel");
        QVERIFY(QFileInfo(CommonDialog::LastInitialFileName()).fileName().startsWith(QStringLiteral("请键入文件名")));
        QVERIFY(QFileInfo(file).size() > 0);
        CommonDialog::Deactivate();
        QVERIFY(MsgBoxResponder::Records().empty());

        // Layouts are kept under the host's name.
        p.grdYs->SetColWidth(p.grdYs->ColIndex("KhName"), 4005);
        p.SaveLayouts();
        Host other(QStringLiteral("frmxt_Main_Vanta"));
        other.page->LoadLayouts();
        QCOMPARE(other.page->grdYs->ColWidth(other.page->grdYs->ColIndex("KhName")), 2730);
        Host same;
        same.page->LoadLayouts();
        QCOMPARE(same.page->grdYs->ColWidth(same.page->grdYs->ColIndex("KhName")), 4005);
    }
};

TVRN_TEST_MAIN(TestOwedLists)
#include "tst_owedlists.moc"
