// The stock movement journal: on the rebuild fixture (one document of every stock-moving
// kind) every leg's key, text and sign, the rows of one date in the legs' order, the
// opening's rows first, documents on the opening date left out, and the running balance
// ending at the stored stock per warehouse and over all of them; the window's Init, its
// faults and its reset; a render.
#include "designedgrid.h"
#include "rebuildfixture.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "reports/stock/stockjournal.h"
#include <QPushButton>

using namespace rebuildfx;

namespace {
struct Row {
    QString key, text;
    double sl;
};

std::vector<Row> journal(long sp, long ck)
{
    std::vector<Row> out;
    RecordsetPtr rs = GetRecordSetFromMainDB(StockJournalSql(sp, ck));
    if (!rs) return {{QStringLiteral("failed"), {}, 0}};
    if (rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            out.push_back({rs->Fields("ListYwKey").Str(), rs->Fields("ListYwms").Str() + u'@' + rs->Fields("CkName").Str(),
                           rs->Fields("ListSl").Dbl()});
    return out;
}

QStringList keys(const std::vector<Row>& rows)
{
    QStringList out;
    for (const Row& r : rows) out << r.key + u' ' + conv::NumText(r.sl);
    return out;
}

double lastBalance(const std::vector<Row>& rows)
{
    std::vector<double> q;
    for (const Row& r : rows) q.push_back(r.sl);
    const std::vector<double> b = RunningBalances(q);
    return b.empty() ? 0 : b.back();
}
} // namespace

class TestStockJournal : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

    void fixture()
    {
        Fill(testsupport::CurrentEngine());
        pdatSzqcDate = kO2;
    }

private slots:
    // The order of the legs among one date's rows names every leg of the kinds once: a
    // key copied from its neighbour (one leg twice, another missing) is told by both.
    void legOrderNamesEveryLegOnce()
    {
        QCOMPARE(StockJournalOrderFaults(StockJournalOrder()), QStringList());
        std::vector<const char*> keys = StockJournalOrder();
        const auto dc = std::find_if(keys.begin(), keys.end(), [](const char* k) { return qstrcmp(k, "DkDc") == 0; });
        QVERIFY(dc != keys.end());
        *dc = "DkDr";  // 调出 copied from 调入 with its key left
        const QStringList faults = StockJournalOrderFaults(keys);
        QCOMPARE(faults.size(), qsizetype(2));
        QVERIFY2(faults[0].contains(QStringLiteral("src/reports/stock/stockjournal.cpp:")) &&
                     faults[0].contains(QStringLiteral("it names \"DkDr\" twice")) &&
                     faults[1].contains(QStringLiteral("it does not name \"DkDc\", the stock leg of 调库单")),
                 qPrintable(faults.join(u'\n')));
    }

    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup()
    {
        SetModalRunner({});
        m_folder.reset();
    }

    // The rows and keys per goods and warehouse.
    void legs_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("sp");
        QTest::addColumn<int>("ck");
        QTest::addColumn<QStringList>("want");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            QTest::newRow(qPrintable(n + " 21 all"))
                << int(e) << 21 << -2
                << QStringList{"Qckc 10", "Qckc 5",    "Cgjh 10",   "Cgjh 20",  "Cgth -2", "Pfxs -3",
                               "Pfth 1",  "Lsxs -1.1", "Lsth 0.2", "DkDr 5",   "DkDc -5", "Pdhz 3"};
            QTest::newRow(qPrintable(n + " 21 乙仓")) << int(e) << 21 << 2
                                                    << QStringList{"Qckc 5", "Lsxs -1.1", "Lsth 0.2", "DkDr 5", "Pdhz 3"};
            QTest::newRow(qPrintable(n + " 22 甲仓")) << int(e) << 22 << 1 << QStringList{"Qckc 4", "Qtcc -1"};
            QTest::newRow(qPrintable(n + " 23 all")) << int(e) << 23 << -2 << QStringList{"Cgjh 8", "ZzXh -4"};
            QTest::newRow(qPrintable(n + " 24 all")) << int(e) << 24 << -2 << QStringList{"ZzCc 2", "ClXh -1"};
            QTest::newRow(qPrintable(n + " 25 all")) << int(e) << 25 << -2 << QStringList{"ClCc 12"};
            QTest::newRow(qPrintable(n + " 26 on the opening")) << int(e) << 26 << -2 << QStringList{};
        }
    }
    void legs()
    {
        QFETCH(int, sp);
        QFETCH(int, ck);
        QFETCH(QStringList, want);
        testsupport::CurrentEngine();
        fixture();
        const std::vector<Row> rows = journal(sp, ck);
        QCOMPARE(keys(rows), want);
        if (sp == 21 && ck == -2) {
            QCOMPARE(rows[0].text, QStringLiteral("期初库存@甲仓"));
            QCOMPARE(rows[9].text, QStringLiteral("调库单调入 DK-1@乙仓"));
            QCOMPARE(rows[10].text, QStringLiteral("调库单调出 DK-1@甲仓"));
            QCOMPARE(rows[11].text, QStringLiteral("盘点汇总单盘盈盘亏 PD-1@乙仓"));
        }
    }

    // The running balance ends at the stored stock: TSpkc per warehouse, SpKc for all.
    void balanceEndsAtStock_data() { testsupport::AddEngineRows(); }
    void balanceEndsAtStock()
    {
        fixture();
        for (long sp = 21; sp <= 27; ++sp) {
            QCOMPARE(lastBalance(journal(sp, -2)), Num(QStringLiteral("select SpKc from TSp where SpId=%1").arg(sp)));
            for (long ck = 1; ck <= 2; ++ck)
                QCOMPARE(lastBalance(journal(sp, ck)),
                         Num(QStringLiteral("select COALESCE(sum(SpkcSl),0) from TSpkc where SpkcSpId=%1 and SpkcCkId=%2").arg(sp).arg(ck)));
        }
        // A warehouse whose row is gone keeps its movements, without a name.
        Exec("delete from TCk where CkId = 2");
        const std::vector<Row> rows = journal(21, 2);
        QCOMPARE(rows.size(), size_t(5));
        QCOMPARE(rows[0].text, QStringLiteral("期初库存@"));
    }

    // Init loads the goods, selects the warehouse and shows the result, balances in the
    // grid; the reset opens the criteria again; a warehouse no item carries, and no
    // goods, are faults.
    // The goods row and the journal against their designed columns: key, caption and
    // shown; the widths and alignments are left open ("*"), as are the captions of
    // hidden columns.
    void columnsAsDesigned_data()
    {
        QTest::addColumn<int>("engine");  // the windows' own columns: SQLite alone
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("goods") << int(DbEngine::SQLite) << "grdSp"
                               << QStringList{"SpCode|类别码|*|*|shown", "SpPicture|图片|*|*|shown", "SpTm|条形码|*|*|shown",
                                              "SpNum|自编号|*|*|shown",  "SpName|名称|*|*|shown",    "SpGgxh|规格型号|*|*|shown",
                                              "SpJldw|单位|*|*|shown",   "SpId|*|*|*|hidden",       "RowState|*|*|*|hidden"};
        QTest::newRow("journal") << int(DbEngine::SQLite) << "grdView"
                                 << QStringList{"Fix||*|*|shown",         "ListDate|时间|*|*|shown", "ListYwms|业务描述|*|*|shown",
                                                "CkName|仓库|*|*|shown",   "ListSl|数量|*|*|shown",   "ListKcAddup|累计|*|*|shown",
                                                "ListYwKey|*|*|*|hidden", "RowState|*|*|*|hidden"};
    }
    void columnsAsDesigned()
    {
        testsupport::SqliteOnly("the columns are the window's own; the journal's rows are held on both engines");
        QFETCH(QString, grid);
        QFETCH(QStringList, columns);
        fixture();
        frmpop_SpkcLsz w;
        QCOMPARE(designedgrid::Columns(w, columns, grid), columns);
    }

    void window_data() { testsupport::AddEngineRows(); }
    void window()
    {
        fixture();
        frmpop_SpkcLsz w;
        QVERIFY(!w.InResultState());
        QCOMPARE(w.cboCk->List(0), QStringLiteral("[总仓]"));
        w.mlngSpId = 21;
        w.mlngCkId = 1;
        w.Init();
        QVERIFY(w.InResultState());
        QCOMPARE(w.cboCk->currentText(), QStringLiteral("甲仓"));
        const int sum = w.grdView->ColIndex("ListKcAddup"), date = w.grdView->ColIndex("ListDate");
        QCOMPARE(w.grdView->TextMatrix(w.grdView->Rows() - 1, sum), QStringLiteral("31"));
        QCOMPARE(w.grdView->TextMatrix(1, date), QStringLiteral("2026-02-01 08:00:00"));
        QCOMPARE(w.grdView->Row(), 1);
        w.resize(900, 420);
        w.show();
        QVERIFY(w.grab().toImage().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmpop_SpkcLsz.png")));
        w.btnReset_Click();
        QVERIFY(!w.InResultState());
        QCOMPARE(w.grdView->Rows(), w.grdView->FixedRows());
        w.mlngCkId = 99;
        w.Init();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“仓库”；"));
        QVERIFY(!w.InResultState());
        frmpop_SpkcLsz blank;
        MsgBoxResponder::Clear();
        blank.btnQry_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“商品”；"));
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbCritical));
    }
};

TVRN_TEST_MAIN(TestStockJournal)
#include "tst_stockjournal.moc"
