// The short and over stock lists: over all warehouses and in one (equal to the limit,
// a limit of 0, a limit row without a stock row), the short list's second view by
// supplier and its supplier grid, the warehouse each caller hands over, and the push of
// the chosen goods into a document.
#include "designedgrid.h"
#include "orderlistsfixture.h"
#include "popups/orderstock/stocklimitlist.h"
#include "rules/stock.h"
#include "platform/widgets.h"

using namespace cgjhdfx;
using namespace orderfx;

namespace {
StockLimitList* loaded(const char* name)
{
    return qobject_cast<StockLimitList*>(formregistry::FindLoaded(QString::fromLatin1(name)));
}

// Goods 11: total 0 at limits 0 and 100; 12: total 5 at limits 5 and 5; 13: total 40
// at limits 10 and 0.  Warehouse 1: 13 has 40 (limits 40, 50), 12 has 5 (3, 5), 11 a
// limit row (0, 0) and no stock row.  Warehouse 2: 12 a limit row (1, 9), no stock row.
void limits()
{
    Exec("update TSp set SpKc=0, SpKcMin=0, SpKcMax=100 where SpId=11");
    Exec("update TSp set SpKc=5, SpKcMin=5, SpKcMax=5 where SpId=12");
    Exec("update TSp set SpKc=40, SpKcMin=10, SpKcMax=0 where SpId=13");
    Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (950, 12, 1, 5)");
    Exec("insert into TSpKcLimit (SpKcLimitId, SpKcLimitSpId, SpKcLimitCkId, SpKcLimitKcMin, SpKcLimitKcMax) values "
         "(1, 13, 1, 40, 50), (2, 12, 1, 3, 5), (3, 11, 1, 0, 0), (4, 12, 2, 1, 9)");
    Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDfhh, GysSpDj) values (2, 302, 13, 'Y-13', 9.5)");
}

QStringList listed(StockLimitSide side, long ck, long gys = -1)
{
    QStringList out;
    RecordsetPtr rs = GetRecordSetFromMainDB(StockLimitListSql(side, ck, gys));
    if (!rs) return {"failed"};
    if (rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            out << QStringLiteral("%1:%2/%3").arg(rs->Fields("SpId").Str(), conv::NumText(rs->Fields("Kc").Dbl()),
                                                  conv::NumText(rs->Fields(side == StockLimitSide::Lower ? "KcMin" : "KcMax").Dbl()));
    return out;
}
} // namespace

class TestStockLimitLists : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup()
    {
        UnloadPushBrowser(QStringLiteral("frmpop_KcShortList"));
        UnloadPushBrowser(QStringLiteral("frmpop_KcOverList"));
        m_folder.reset();
    }

    void condition_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<int>("ck");
        QTest::addColumn<int>("gys");
        QTest::addColumn<QStringList>("want");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            QTest::newRow(qPrintable(n + " short all")) << int(e) << true << -2 << -1 << QStringList{"11:0/0", "12:5/5"};
            QTest::newRow(qPrintable(n + " over all")) << int(e) << false << -2 << -1 << QStringList{"12:5/5", "13:40/0"};
            QTest::newRow(qPrintable(n + " short ck1")) << int(e) << true << 1 << -1 << QStringList{"11:0/0", "13:40/40"};
            QTest::newRow(qPrintable(n + " over ck1")) << int(e) << false << 1 << -1 << QStringList{"11:0/0", "12:5/5"};
            QTest::newRow(qPrintable(n + " short ck2")) << int(e) << true << 2 << -1 << QStringList{"12:0/1"};
            QTest::newRow(qPrintable(n + " short ck1 of 302")) << int(e) << true << 1 << 302 << QStringList{"13:40/40"};
            QTest::newRow(qPrintable(n + " short all of 301")) << int(e) << true << -2 << 301 << QStringList{"11:0/0"};
        }
    }
    void condition()
    {
        QFETCH(bool, lower);
        QFETCH(int, ck);
        QFETCH(int, gys);
        QFETCH(QStringList, want);
        testsupport::CurrentEngine();
        FillSales();
        limits();
        QCOMPARE(listed(lower ? StockLimitSide::Lower : StockLimitSide::Upper, ck, gys), want);
    }

    // The short list opened from a purchase receipt: its warehouse and supplier; both
    // views; the supplier grid follows the current goods; a push of two chosen goods.
    void shortListWindow_data() { testsupport::AddEngineRows(); }
    void shortListWindow()
    {
        FillSales();
        limits();
        auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
        Choose(*f, "cboGys", 302);
        Choose(*f, "cboCk", 1);
        f->ToolClick("tolMxBtnKcShortList");
        StockLimitList* s = loaded("frmpop_KcShortList");
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->windowTitle(), QStringLiteral("短缺商品"));
        QCOMPARE(s->cboCk1->List(0), QStringLiteral("[总仓]"));
        QCOMPARE(s->cboCk1->currentText(), QStringLiteral("主仓库"));
        QCOMPARE(Column(*s->grdSpList1, "SpId"), (QStringList{"11", "13"}));
        QCOMPARE(Column(*s->grdSpList1, "SpPicture").value(0), QStringLiteral("无图片"));
        QCOMPARE(Column(*s->grdBuyInfo, "GysName"), QStringList{"甲供应商"});
        s->grdSpList1->SetRow(2);
        QCOMPARE(Column(*s->grdBuyInfo, "GysSpDfhh"), QStringList{"Y-13"});
        // The second view: the suppliers of short goods, the receipt's preselected.
        QCOMPARE(s->cboGys->ListCount(), 2);
        QCOMPARE(s->cboGys->currentText(), QStringLiteral("乙供应商"));
        QCOMPARE(Column(*s->grdSpList2, "SpId"), QStringList{"13"});
        // "[总仓]" in the second view: 302 supplies no short goods there.
        s->cboCk2->SetListIndex(0);
        QCOMPARE(s->cboGys->ListIndex(), -1);
        QCOMPARE(s->grdSpList2->Rows(), s->grdSpList2->FixedRows());
        // The push: both chosen rows of the first view, in order, into the blank row.
        Pick(*s->grdSpList1, {1, 2});
        s->InsertSelectedSp();
        QCOMPARE(Column(*f->grdMx, "SpId").mid(0, 2), (QStringList{"11", "13"}));
        QCOMPARE(f->BlankRow(), 3);
        // The second tab without a current goods row.
        s->tabMain->SetSelectedIndex(1);
        MsgBoxResponder::Clear();
        s->InsertSelectedSp();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请选择一个商品。"));
    }

    // The warehouse each caller hands over: a purchase order always "[总仓]", a sale its
    // warehouse, none chosen "[总仓]"; an id no item carries lists nothing.
    void overListCallers_data() { testsupport::AddEngineRows(); }
    void overListCallers()
    {
        FillSales();
        limits();
        auto f = Make<DocNewForm>("frmyw_Pfxsd_New");
        Choose(*f, "cboCk", 1);
        f->ToolClick("tolMxBtnKcOverList");
        StockLimitList* s = loaded("frmpop_KcOverList");
        QVERIFY(s);
        QCOMPARE(s->windowTitle(), QStringLiteral("积压商品"));
        QCOMPARE(s->grdSpList1->objectName(), QStringLiteral("grdSpList"));
        QCOMPARE(s->cboCk1->currentText(), QStringLiteral("主仓库"));
        QCOMPARE(Column(*s->grdSpList1, "SpId"), (QStringList{"11", "12"}));
        QCOMPARE(Column(*s->grdSpList1, "KcMax"), (QStringList{"0", "5"}));
        f->Combo("cboCk")->SetListIndex(-1);
        f->ToolClick("tolMxBtnKcOverList");
        QCOMPARE(s->cboCk1->currentText(), QStringLiteral("[总仓]"));
        QCOMPARE(Column(*s->grdSpList1, "SpId"), (QStringList{"12", "13"}));
        auto o = Make<DocNewForm>("frmyw_Xsdd_New");
        o->ToolClick("tolMxBtnKcOverList");
        QCOMPARE(loaded("frmpop_KcOverList"), s);
        QCOMPARE(s->cboCk1->currentText(), QStringLiteral("[总仓]"));
        ShowPushBrowser(QStringLiteral("frmpop_KcOverList"), o.get(), o->grdMx, PushCallerInputs{.ckId = 77});
        QCOMPARE(s->cboCk1->ListIndex(), -1);
        QCOMPARE(s->grdSpList1->Rows(), s->grdSpList1->FixedRows());
    }

    // Every grid of both lists against its designed columns: key, caption, alignment
    // and shown; the widths are left open ("*"), as are the alignments of text columns
    // and the captions of hidden ones.
    void columnsAsDesigned_data()
    {
        // A figure the design right-aligns sits in a general-aligned column ("G"), which
        // puts every figure to the right and a text such as "无图片" to the left.
        QTest::addColumn<int>("engine");  // the windows' own columns: SQLite alone
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("columns");
        const auto goods = [](const char* tm, const char* limitKey, const char* limit) {
            return QStringList{"Fix||*|*|shown", "SpCode|类别码|*|*|shown", "SpPicture|图片|*|*|shown",
                               QStringLiteral("SpTm|%1|*|*|shown").arg(QString::fromUtf8(tm)),
                               "SpNum|自编号|*|*|shown", "SpName|名称|*|*|shown", "SpGgxh|规格型号|*|*|shown",
                               "SpJldw|单位|*|*|shown", "Kc|库存|*|G|shown",
                               QStringLiteral("%1|%2|*|G|shown").arg(QLatin1String(limitKey), QString::fromUtf8(limit)),
                               "SpId|*|*|*|hidden", "RowState|*|*|*|hidden"};
        };
        QTest::newRow("short, first view") << int(DbEngine::SQLite) << "frmyw_Cgjhd_New" << "tolMxBtnKcShortList" << "frmpop_KcShortList"
                                           << "grdSpList1" << goods("条形码", "KcMin", "库存下限");
        QTest::newRow("short, second view") << int(DbEngine::SQLite) << "frmyw_Cgjhd_New" << "tolMxBtnKcShortList" << "frmpop_KcShortList"
                                            << "grdSpList2" << goods("条码", "KcMin", "库存下限");
        QTest::newRow("short, suppliers") << int(DbEngine::SQLite) << "frmyw_Cgjhd_New" << "tolMxBtnKcShortList" << "frmpop_KcShortList"
                                          << "grdBuyInfo"
                                          << QStringList{"Fix||*|*|shown",        "GysName|供应商|*|*|shown",
                                                         "GysSpDfhh|对方货号|*|*|shown", "GysSpDj|供货价|*|G|shown",
                                                         "GysSpBz|备注|*|*|shown",      "GysId|*|*|*|hidden",
                                                         "GysSpId|*|*|*|hidden",       "RowState|*|*|*|hidden"};
        QTest::newRow("over") << int(DbEngine::SQLite) << "frmyw_Pfxsd_New" << "tolMxBtnKcOverList" << "frmpop_KcOverList" << "grdSpList"
                              << goods("条码", "KcMax", "库存上限");
    }
    void columnsAsDesigned()
    {
        testsupport::SqliteOnly("the columns are the window's own; the lists' figures are held on both engines above");
        QFETCH(QString, caller);
        QFETCH(QString, tool);
        QFETCH(QString, list);
        QFETCH(QString, grid);
        QFETCH(QStringList, columns);
        FillSales();
        limits();
        auto f = Make<DocNewForm>(qPrintable(caller));
        f->ToolClick(tool);
        StockLimitList* s = loaded(qPrintable(list));
        QVERIFY(s);
        QCOMPARE(designedgrid::Columns(*s, columns, grid), columns);
    }

    void render_data() { testsupport::AddEngineRows(); }
    void render()
    {
        FillSales();
        limits();
        auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
        Choose(*f, "cboGys", 301);
        Choose(*f, "cboCk", 1);
        f->ToolClick("tolMxBtnKcShortList");
        auto o = Make<DocNewForm>("frmyw_Pfxsd_New");
        o->ToolClick("tolMxBtnKcOverList");
        for (const char* name : {"frmpop_KcShortList", "frmpop_KcOverList"}) {
            StockLimitList* s = loaded(name);
            QVERIFY(s && s->grdSpList1->Rows() > s->grdSpList1->FixedRows());
            s->resize(1000, 460);
            QVERIFY(s->grab().toImage().save(QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(name) +
                                             QStringLiteral(".png")));
        }
    }
};

TVRN_TEST_MAIN(TestStockLimitLists)
#include "tst_stocklimitlists.moc"
