// Network mode over a slow link: the program talks to PostgreSQL through the loopback
// latency proxy (bench/latencyproxy.cpp) holding every packet 1 ms each way
// (TVRN_BENCH_DELAY_MS sets another delay), a 2 ms round trip as on a busy office Wi-Fi or a small VPN.  Each row gives its time and,
// as the counter round_trips, the times the program waited for the server.
//   BM_NetLoginToMainWindow: from the operator's OK in the login window to the main
//     window shown in the frame, on a network database (goal: under 0.5 s);
//   BM_NetReceiptList / BM_NetReceiptListBare: the purchase receipt list's read over
//     10,000 receipts (RunDocList: the header joined with its masters, every row
//     fetched, count and total) against its bare statement through the same proxy;
//   the saves over the same link (goal: under 0.15 s each): BM_NetSaveCgjhd a new
//     200-line purchase receipt (at most 16 round trips), BM_NetEditCgjhd its edit
//     (every line's quantity changed), BM_NetSavePfxsdCollect a new 200-line wholesale
//     sale and its collect-now settlement, BM_NetSaveLsxsd a 200-line retail sale for a
//     customer whose 20-customer category shares its prices, BM_NetSaveSettlement a
//     settlement of 500 open receipts;
//   BM_NetPdhzd: a stock-take summary of 20,000 goods counted in 10 zones (the sum, the
//     result with book stock and cost, the save; goal: under 2 s);
//   the clerk's window actions, each against the same action on a direct connection to
//   the server in the same run (goal: at most 1.2x): BM_NetPushCgdd a 200-line purchase
//   order pushed whole into a new receipt's grid (其他功能 → 浏览采购订单 → 整单导入),
//   BM_NetOpenEditCgjhd a saved 200-line receipt opened for 修改 as the list opens it
//   (its window made, the receipt read and shown in the frame),
//   BM_NetPushGoods 200 goods chosen in the goods browser pushed into a new receipt;
//   BM_NetFormSaveCgjhd the form's save of a 200-line receipt, from the key (Alt+S) to the
//   "成功保存！" box coming up, against BM_NetSaveCgjhd, the save routine alone (goal: at
//   most 1.5x); what follows the box (the window drawn as saved, the cost-price
//   proposal's read) is its counter after_box_ms, and its round trips are counted with
//   the rest.
// The fixtures are written straight to the server; only the measured work goes through
// the proxy.
// Needs TVRN_TEST_PG; without it the rows report that and give no figure.  A smoke run
// lists 1,000 receipts and counts 2,000 goods in the stock-take summary.
#include "admin/frmsys_LoginB.h"
#include "benchdrafts.h"
#include "benchforms.h"
#include "benchproxy.h"
#include "benchsize.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/cgjhd/frmyw_Cgjhd_Edit.h"
#include "documents/cgjhd/frmyw_Cgjhd_New.h"
#include "documents/engine/doclist.h"
#include "documents/engine/docsave.h"
#include "documents/lsxsd/lsxsd_row.h"
#include "documents/pdhzd/pdhzd_row.h"
#include "documents/pdhzd/pdhzdcalc.h"
#include "documents/pfxsd/pfxsd_row.h"
#include "forms/framehost.h"
#include "forms/openform.h"
#include "documents/settlement/settlementsave.h"
#include "grids/combos.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "popups/frmpop_SpViewer.h"
#include "popups/orderstock/orderbrowser.h"
#include "platform/treeview.h"
#include "popups/popupprotocol.h"
#include "rules/permissions.h"
#include "platform/conv.h"
#include "records/dockinds.h"
#include "records/doc_writers_stocktake.h"
#include "platform/msgbox.h"
#include "records/progfolder.h"
#include "records/tabledef.h"
#include "shell/frmxt_MDI.h"
#include "shell/frmxt_Main.h"
#include <QApplication>
#include <QTest>
#include "start/startup.h"
#include "testsupport.h"
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace {
using benchproxy::Proxy;
using benchproxy::throughProxy;
using benchproxy::TripCount;
const int kReceipts = benchsize::Of(10000, 1000);

// A program folder as the build makes it, with a network database entry (made with
// every table and the template's rows, reached through the proxy) chosen in the
// login window.
struct NetworkFolder {
    QTemporaryDir dir;
    ConnectionSettings db;
    explicit NetworkFolder(Proxy& proxy)
    {
        const QString p = dir.path() + QStringLiteral("/");
        qputenv("TVRN_HOME", p.toUtf8());
        MakeProgramFolder(p);
        testsupport::EnsureSaRole();
        db = testsupport::FreshSchemaDatabase();
        // The rows a new database comes with, from the folder's template.
        Connection pg, tmpl;
        pg.Open(db);
        ConnectionSettings file;
        file.database = p + QStringLiteral("SYS/DataTmp.mdb");
        file.readOnly = true;
        tmpl.Open(file);
        for (const TableDef& t : MainTableDefs()) {
            RecordsetPtr rs = tmpl.OpenRecordset(QStringLiteral("SELECT * FROM ") + t.name);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                QStringList cols, marks;
                QVariantList values;
                for (int i = 0; i < rs->FieldCount(); ++i) {
                    cols << rs->FieldName(i);
                    marks << QStringLiteral("?");
                    values << rs->Fields(i).Value();
                }
                pg.Execute(QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") + cols.join(u',') +
                               QStringLiteral(") VALUES (") + marks.join(u',') + u')',
                           values);
            }
        }
        m_server = QStringLiteral("127.0.0.1:") + QString::number(proxy.Port());
    }
    // After the program has prepared its settings: the entry, chosen.
    void AddEntry() const
    {
        const QString k = QStringLiteral("Db9_");
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QStringLiteral("9"));
        SaveCfgParaValue(k + QStringLiteral("DbType"), QStringLiteral("1"));
        SaveCfgParaValue(k + QStringLiteral("DbKey"), QStringLiteral("网络"));
        SaveCfgParaValue(k + QStringLiteral("Server"), m_server);
        SaveCfgParaValue(k + QStringLiteral("SqlDbName"), db.database);
        SaveCfgParaValue(k + QStringLiteral("SqlLoginMode"), QStringLiteral("1"));
        SaveCfgParaValue(k + QStringLiteral("SaPassword"), testsupport::kSaPassword);
        SaveCfgParaValue(QStringLiteral("CurrentDbId"), QStringLiteral("9"));
        plngCurrentDbId = 9;
    }

private:
    QString m_server;
};

void BM_NetLoginToMainWindow(benchmark::State& state)
{
    Proxy* proxy = Proxy::Get();
    if (!proxy) {
        state.SkipWithError("network mode needs TVRN_TEST_PG");
        return;
    }
    NetworkFolder folder(*proxy);
    TripCount trips{*proxy};
    for (auto _ : state) {
        state.PauseTiming();
        MsgBoxResponder::Clear();
        auto start = std::make_unique<ProgramStart>();
        start->SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        start->CheckNameAndInstance();
        start->PrepareSettings();
        folder.AddEntry();
        auto login = std::make_unique<frmsys_LoginB>();
        login->show();
        QCoreApplication::processEvents();
        login->findChild<QLineEdit*>(QStringLiteral("txtNum"))->setText(kInitialAdminAccount);
        login->findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(kInitialAdminPassword);
        trips.Start();
        state.ResumeTiming();

        login->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        const bool ok = login->mblnLoginSucceed;
        login.reset();
        if (!ok) {
            state.SkipWithError("login refused");
            break;
        }
        start->OpenFrame();
        QCoreApplication::processEvents();
        QMdiArea* mdi = start->Frame()->MdiArea();
        if (mdi->subWindowList().isEmpty() || !qobject_cast<frmxt_Main*>(mdi->subWindowList()[0]->widget())) {
            state.SkipWithError("no main window");
            break;
        }
        benchmark::DoNotOptimize(mdi->subWindowList()[0]->isVisible());

        state.PauseTiming();
        trips.Stop();
        start.reset();
        ReleaseGlobals();
        state.ResumeTiming();
    }
    trips.Report(state);
}

// 10,000 receipt headers with their masters, written straight to the server.
struct ListDb {
    testsupport::ProgramFolder pf;
    explicit ListDb(Proxy& proxy)
    {
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        Connection& c = *GetMainConn();
        c.Execute(QStringLiteral("INSERT INTO TGys (GysId, GysName) VALUES (301, '甲供应商')"));
        c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, '主仓库'), (2, '二号仓库')"));
        benchdrafts::AddDraftMasters(c);
        c.Execute(QStringLiteral("INSERT INTO TCzy (CzyId, CzyNum, CzyName) SELECT 1, '001', '管理员' "
                                 "WHERE NOT EXISTS (SELECT 1 FROM TCzy WHERE CzyId=1)"));
        c.Execute(QStringLiteral(
                      "INSERT INTO TCgjhd (CgjhdId, CgjhdNum, CgjhdLhdh, CgjhdGysId, CgjhdCkId, CgjhdYhfsId, CgjhdJsfsId, "
                      "CgjhdDate, CgjhdJsqx, CgjhdYwyid, CgjhdBz, CgjhdJsbz, CgjhdJls, CgjhdSlh, CgjhdJeh, CgjhdQtfy, "
                      "CgjhdZje, CgjhdYf, CgjhdQf, CgjhdNDate, CgjhdEDate, CgjhdNCzyId, CgjhdECzyId, CgjhdNPcNum, "
                      "CgjhdEPcNum, CgjhdIdGene) SELECT 1000000000000+i, 'CGJHD-'||i, '', 301, 1+i%2, 1, 1, d, d, 1, '备注', '', "
                      "3, 6, 12.34, 0, 12.34, 0, 12.34, d, d, 1, 1, 1, 1, i "
                      "FROM generate_series(1, ?) AS i, (SELECT CAST('2026-03-01 10:00:00' AS TIMESTAMP) AS d) AS day"),
                  {kReceipts});
        c.Execute(QStringLiteral("ANALYZE"));
        throughProxy(proxy);
    }
};

void BM_NetReceiptList(benchmark::State& state)
{
    Proxy* proxy = Proxy::Get();
    if (!proxy) {
        state.SkipWithError("network mode needs TVRN_TEST_PG");
        return;
    }
    ListDb db(*proxy);
    const std::vector<DocListValue> none(CgjhdFormRow().list.criteria.size());
    TripCount trips{*proxy};
    for (auto _ : state) {
        state.PauseTiming();
        trips.Start();
        state.ResumeTiming();
        const DocListResult r = RunDocList(CgjhdFormRow(), none);
        if (r.count != kReceipts) {
            state.SkipWithError("the list did not find every receipt");
            break;
        }
        benchmark::DoNotOptimize(r.total);
        state.PauseTiming();
        trips.Stop();
        state.ResumeTiming();
    }
    trips.Report(state);
}

// The bare statement: the list's joined query through Qt, every value read and the
// total added up.
void BM_NetReceiptListBare(benchmark::State& state)
{
    Proxy* proxy = Proxy::Get();
    if (!proxy) {
        state.SkipWithError("network mode needs TVRN_TEST_PG");
        return;
    }
    ListDb db(*proxy);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString text = DocHeaderJoinSql(CgjhdFormRow());
    TripCount trips{*proxy};
    for (auto _ : state) {
        state.PauseTiming();
        trips.Start();
        state.ResumeTiming();
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        q.exec(text);
        const int zje = q.record().indexOf(QStringLiteral("cgjhdzje"));
        const int cols = q.record().count();
        long n = 0;
        double total = 0;
        while (q.next()) {
            for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(q.value(c));
            total = RoundNum(total + q.value(zje).toDouble());
            ++n;
        }
        if (n != kReceipts) {
            state.SkipWithError("the bare query did not find every receipt");
            break;
        }
        benchmark::DoNotOptimize(total);
        state.PauseTiming();
        trips.Stop();
        state.ResumeTiming();
    }
    trips.Report(state);
}

// ---- saves over the slow link ----

constexpr int kLines = 200, kSettled = 500, kZones = 10;
const int kCountedGoods = benchsize::Of(20000, 2000);
const QDateTime kDay(QDate(2026, 3, 1), QTime(10, 0));

// `goods` goods items in stock in warehouse 1 (the first 200 with the supplier's and
// each customer's kept price), the supplier 301 and customers 601 … 620 keeping their
// prices (one category, prices shared), 500 open receipts of the supplier, the masters
// the documents name; written straight to the server, after which the main connection
// goes through the proxy.
struct SaveDb {
    testsupport::ProgramFolder pf;
    // `forms`: what the windows read besides (the configuration store, the order states,
    // an open 200-line purchase order 1 of the supplier); `direct`: the main connection
    // stays on the server itself.
    SaveDb(Proxy& proxy, int goods, bool zones = false, bool forms = false, bool direct = false)
    {
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        Connection& c = *GetMainConn();
        benchdrafts::AddDraftMasters(c);
        for (const char* sql : {
                 "INSERT INTO TGys (GysId, GysName, GysDefUseGysSpDj, GysAutoUpdateGysSpDj) VALUES (301, 'G', 1, 1)",
                 "INSERT INTO TCk (CkId, CkName) VALUES (1, 'C')",
                 "INSERT INTO TCzy (CzyId, CzyNum, CzyName) SELECT 1, '001', 'A' WHERE NOT EXISTS (SELECT 1 FROM TCzy WHERE CzyId=1)",
                 "INSERT INTO TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) "
                 "VALUES (1, 0, '01', 'L', 0, 1)",
                 "INSERT INTO TKh (KhId, KhKhlbId, KhName, KhDefUseKhSpDj, KhAutoUpdateKhSpDj) "
                 "SELECT 600 + k, 1, 'K', 1, 1 FROM generate_series(1, 20) AS k",
                 "INSERT INTO TCgjhd (CgjhdId, CgjhdNum, CgjhdGysId, CgjhdZje, CgjhdYf, CgjhdQf) "
                 "SELECT i, 'R' || i, 301, 1000000, 0, 1000000 FROM generate_series(1, 500) AS i"})
            c.Execute(QString::fromUtf8(sql));
        c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpCode, SpName, SpJldw, SpCbj, SpKc, SpJe) "
                                 "SELECT i, LPAD(CAST(i AS TEXT), 6, '0'), 'S', 'x', 2.5, 100000, 250000 FROM generate_series(1, ?) AS i"),
                  {goods});
        // Ids far above the program's own, which it never reaches here.
        c.Execute(QStringLiteral("INSERT INTO TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) "
                                 "SELECT 9000000000000 + i, i, 1, 100000 FROM generate_series(1, ?) AS i"),
                  {goods});
        c.Execute(QStringLiteral("INSERT INTO TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) "
                                 "SELECT 9000000000000 + SpId, 301, SpId, 2 FROM TSp WHERE SpId <= ?"),
                  {kLines});
        c.Execute(QStringLiteral("INSERT INTO TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) "
                                 "SELECT 9000000000000 + KhId * 1000 + SpId, KhId, SpId, 3 FROM TKh, TSp WHERE SpId <= ?"),
                  {kLines});
        if (zones) {
            MainTransaction t;
            const int per = goods / kZones;
            for (int z = 0; z < kZones; ++z) {
                const QString num = QStringLiteral("FQ-%1").arg(z + 1);
                const double id = TFqpdd_Addnew(num, 1, 1, QDateTime(QDate(2026, 2, 1), QTime(9, 0)), QString(), per, per * 10.0, 1);
                c.Execute(QStringLiteral("INSERT INTO TFqpddMx (FqpddMxId, FqpddMxFqpddId, FqpddMxSpId, FqpddMxSl, FqpddMxIndex) "
                                         "SELECT 9000000000000 + ? + i, ?, ? + i, 10, i FROM generate_series(1, ?) AS i"),
                          {z * per, qlonglong(id), z * per, per});
                counted.emplace_back(id, num);
            }
            t.Commit();
        }
        if (forms) {
            testsupport::CreateCfgStore();
            ForgetCachedRights();
            c.Execute(QStringLiteral("INSERT INTO TDdzt (DdztId, DdztNum, DdztName) VALUES (1, '1', '正在执行'), (2, '2', '中止执行'), "
                                     "(3, '3', '执行完毕')"));
            c.Execute(QStringLiteral("INSERT INTO TCgdd (CgddId, CgddNum, CgddGysId, CgddYhfsId, CgddDdztId, CgddDate, CgddJhrq, "
                                     "CgddYwyid, CgddBz, CgddJhdz, CgddJls, CgddSlh, CgddJeh, CgddQtfy, CgddZje, CgddECzyId) "
                                     "VALUES (1, 'CD-1', 301, 1, 1, ?, ?, 1, '', '', ?, ?, ?, 0, ?, 1)"),
                      {kDay, kDay, kLines, kLines * 2.0, kLines * 5.0, kLines * 5.0});
            c.Execute(QStringLiteral("INSERT INTO TCgddMx (CgddMxId, CgddMxCgddId, CgddMxSpId, CgddMxDj, CgddMxSl, CgddMxJe, CgddMxPackage, "
                                     "CgddMxPackageNote, CgddMxPackageLeftNote, CgddMxPackageRightNote, CgddMxIndex) "
                                     "SELECT 9000000000000 + i, 1, i, 2.5, 2, 5, '0*2', '2x', '2x', '', i FROM generate_series(1, ?) AS i"),
                      {kLines});
        }
        c.Execute(QStringLiteral("ANALYZE"));
        if (!direct) throughProxy(proxy);
    }
    std::vector<std::pair<double, QString>> counted;  // the zone stock-takes
};

DocDraft receiptDraft(const QString& num)
{
    DocDraft d;
    d.header = {{"Num", num},  {"Lhdh", ""},   {"GysId", 301}, {"CkId", 1},           {"YhfsId", 1},         {"JsfsId", 1},
                {"Date", kDay}, {"Jsqx", kDay}, {"Ywyid", 1},   {"Bz", ""},            {"Jsbz", ""},          {"Jls", kLines},
                {"Slh", kLines * 2.0}, {"Jeh", kLines * 5.0}, {"Qtfy", 0.0}, {"Zje", kLines * 5.0}};
    for (int i = 1; i <= kLines; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {"CgjhdMxJhj", "2.5"}, {"CgjhdMxSl", "2"}, {"CgjhdMxJe", "5"},
                   {"CgjhdMxPackage", "0*2"}, {"CgjhdMxPackageNote", "2x"}, {"CgjhdMxPackageLeftNote", "2x"},
                   {"CgjhdMxPackageRightNote", ""}, {"SpName", "S"}, {"RowState", "2"}};
        d.lines.push_back(l);
    }
    return d;
}

DocDraft wholesaleDraft(const QString& num, double price)
{
    return benchdrafts::WholesaleSale(num, kDay, kLines, price);
}

DocDraft retailDraft(const QString& num)
{
    return benchdrafts::RetailSale(num, kDay, kLines);
}

// Why a save wrote nothing, or empty when it saved.
QString failure(const DocSaveOutcome& out)
{
    if (out.saved) return {};
    return out.refusal.text.isEmpty() ? QStringLiteral("the save failed") : out.refusal.text;
}

// Runs `work` once per iteration through the proxy over a fresh SaveDb of `goods` goods,
// `prepare` (untimed, its round trips not counted) first; each gives why it failed, or
// empty.  Reports the round trips of `work`.
template <typename Prepare, typename Work>
void throughTheLink(benchmark::State& state, int goods, bool zones, Prepare prepare, Work work, bool forms = false, bool direct = false,
                    const std::function<void()>& finish = {})
{
    Proxy* proxy = Proxy::Get();
    if (!proxy) {
        state.SkipWithError("network mode needs TVRN_TEST_PG");
        return;
    }
    SaveDb db(*proxy, goods, zones, forms, direct);
    TripCount trips{*proxy};
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++n;
        QString failed = prepare(db, n);
        trips.Start();
        state.ResumeTiming();
        if (failed.isEmpty()) failed = work(db, n);
        state.PauseTiming();
        trips.Stop();
        state.ResumeTiming();
        if (!failed.isEmpty()) {
            static std::string why;  // the library may keep the pointer
            why = failed.toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
    }
    trips.Report(state);
    // The windows go while their program folder and database are still there.
    if (finish) finish();
}

QString nothing(SaveDb&, int) { return {}; }

void BM_NetSaveCgjhd(benchmark::State& state)
{
    throughTheLink(state, kLines, false, nothing, [](SaveDb&, int n) {
        return failure(SaveNewDocument(CgjhdFormRow(), receiptDraft(QStringLiteral("CG-%1").arg(n)), true));
    });
}

void BM_NetEditCgjhd(benchmark::State& state)
{
    double id = 0;
    std::pair<DocDraft, DocEditBasis> edit;
    throughTheLink(
        state, kLines, false,
        [&](SaveDb&, int n) {
            if (!id) {
                const DocSaveOutcome first = SaveNewDocument(CgjhdFormRow(), receiptDraft(QStringLiteral("CG-E")), true);
                if (!first.saved) return failure(first);
                id = first.id;
            }
            edit = benchdrafts::ReceiptEdit(id, 2 + n % 2, kLines);
            return QString();
        },
        [&](SaveDb&, int) { return failure(SaveEditedDocument(CgjhdFormRow(), edit.first, edit.second, pdatSzqcDate, false)); });
}

void BM_NetSavePfxsdCollect(benchmark::State& state)
{
    throughTheLink(state, kLines, false, nothing, [](SaveDb&, int n) {
        const double price = 3 + n % 7;
        const DocSaveOutcome sale = SaveNewDocument(PfxsdFormRow(), wholesaleDraft(QStringLiteral("PF-%1").arg(n), price), true);
        if (!sale.saved) return failure(sale);
        DocPayNowDraft pay;
        pay.num = QStringLiteral("PFXSJS-%1").arg(n);
        pay.wayId = 1;
        pay.ywyId = 1;
        pay.date = kDay;
        pay.docId = sale.id;
        pay.partnerId = 601;
        pay.amount = kLines * 2 * price;
        return failure(SaveSettlement(*FindDocKind(QString::fromLatin1(PfxsdFormRow().payNow->settlementCode)), OneLineSettlement(pay)));
    });
}

void BM_NetSaveLsxsd(benchmark::State& state)
{
    throughTheLink(state, kLines, false, nothing, [](SaveDb&, int n) {
        return failure(SaveNewDocument(LsxsdFormRow(), retailDraft(QStringLiteral("LS-%1").arg(n)), true));
    });
}

void BM_NetSaveSettlement(benchmark::State& state)
{
    throughTheLink(state, kLines, false, nothing, [](SaveDb&, int n) {
        SettlementDraft d;
        d.header.num = QStringLiteral("B-%1").arg(n);
        d.header.partnerId = 301;
        d.header.wayId = 1;
        d.header.ywyId = 1;
        d.header.date = kDay;
        for (int i = 1; i <= kSettled; ++i) {
            SettlementLine l;
            l.docId = i;
            l.amount = 10;
            d.lines.push_back(l);
        }
        return failure(SaveSettlement(*FindDocKind(QStringLiteral("Cgjhjsd")), d));
    });
}

void BM_NetPdhzd(benchmark::State& state)
{
    throughTheLink(
        state, kCountedGoods, true,
        [](SaveDb&, int n) {
            // The zones the last summary closed, open again.
            if (n > 1) GetMainConn()->Execute(QStringLiteral("UPDATE TFqpdd SET FqpddFqpddztId=1"));
            return QString();
        },
        [](SaveDb& db, int n) {
            PdhzdInput in{.num = QStringLiteral("PD-%1").arg(n), .ck = 1, .ywy = 1, .date = QDateTime(QDate(2026, 2, 2), QTime(9, 0)),
                          .zones = db.counted};
            std::vector<double> ids;
            for (const auto& z : db.counted) ids.push_back(z.first);
            in.zoneSums = SumFqpddMxCounts(ids);
            in.result = BuildPdhzdResult(1, in.zoneSums);
            return failure(SaveNewDocument(PdhzdFormRow(), PdhzdDraft(in), true));
        });
}
// ---- the clerk's window actions ----


void choose(DocNewForm& f, const char* combo, int id)
{
    ComboBox* c = f.Combo(combo);
    c->SetListIndex(GetCboIndexByItemData(*c, id));
}

// A new receipt of the supplier in warehouse 1, its header chosen whole, shown.
std::unique_ptr<DocNewForm> newReceipt()
{
    auto f = TryFormOf<DocNewForm>("frmyw_Cgjhd_New");
    if (!f) return f;
    for (const auto& [combo, id] : {std::pair{"cboGys", 301}, {"cboCk", 1}, {"cboYhfs", 1}, {"cboJsfs", 1}, {"cboYwy", 1}}) choose(*f, combo, id);
    f->show();
    QCoreApplication::processEvents();
    return f;
}

// The purchase order browser aimed at `f`, on order CD-1; nullptr when it is not there.
OrderBrowser* browserOn(DocNewForm& f)
{
    // The clerk reaches the browser through 其他功能: the click takes the focus from the
    // box it was in, and what leaving that box sets off (the number's check) runs then,
    // before the push.
    QApplication::setActiveWindow(&f);
    f.btnOtherFunc->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    f.ToolClick("tolMxBtnViewCgdd");
    auto* b = qobject_cast<OrderBrowser*>(formregistry::FindLoaded(QStringLiteral("frmpop_CgddViewer")));
    if (!b || b->grdView->Rows() <= b->grdView->FixedRows()) return nullptr;
    b->grdView->SetRow(b->grdView->FixedRows());
    b->ShowGrdMx();
    return b->grdMx->Rows() - b->grdMx->FixedRows() == kLines ? b : nullptr;
}

// The whole order pushed into `f`, the grid laid out; why it failed, or empty.
QString pushOrder(DocNewForm& f, OrderBrowser& b)
{
    MsgBoxResponder::PushAnswer(vb::vbYes);
    b.ImportWholeOrder();
    QCoreApplication::processEvents();
    return f.BlankRow() - f.FirstLineRow() == kLines ? QString() : QStringLiteral("the order's lines were not pushed");
}

void pushCgdd(benchmark::State& state, bool direct)
{
    std::unique_ptr<DocNewForm> f;
    OrderBrowser* b = nullptr;
    throughTheLink(
        state, kLines, false,
        [&](SaveDb&, int) {
            f = newReceipt();
            b = f ? browserOn(*f) : nullptr;
            return b ? QString() : QStringLiteral("no purchase order browser on the order");
        },
        [&](SaveDb&, int) { return pushOrder(*f, *b); }, true, direct,
        [&] {
            UnloadPushBrowser(QStringLiteral("frmpop_CgddViewer"));
            f.reset();
        });
}
void BM_NetPushCgdd(benchmark::State& state) { pushCgdd(state, false); }
void BM_PushCgddDirect(benchmark::State& state) { pushCgdd(state, true); }

// The frame's work area the document windows open in, as the clerk's list opens them.
struct WorkArea {
    QWidget frame;
    QMdiArea* area = new QMdiArea(&frame);
    WorkArea()
    {
        frame.resize(1280, 960);
        area->resize(frame.size());
        SetMainFrame(&frame, area);
        frame.show();
        QCoreApplication::processEvents();
    }
    ~WorkArea()
    {
        CloseAllFormWindows();
        SetMainFrame(nullptr, nullptr);
    }
};

// The saved receipt opened for 修改 as the list's 修改 opens it (OpenForm with its id):
// the window made, the receipt read and shown in the frame, its first paint done.  The
// clerk has opened a receipt for 修改 before in the session (that first one untimed), so
// the window's reads are on their way while it is made.
void openEditCgjhd(benchmark::State& state, bool direct)
{
    double id = 0;
    std::unique_ptr<WorkArea> work;
    throughTheLink(
        state, kLines, false,
        [&](SaveDb&, int) {
            if (!id) {
                const DocSaveOutcome first = SaveNewDocument(CgjhdFormRow(), receiptDraft(QStringLiteral("CG-E")), true);
                if (!first.saved) return failure(first);
                id = first.id;
                work = std::make_unique<WorkArea>();
                if (!OpenForm(QStringLiteral("frmyw_Cgjhd_Edit"), id)) return QStringLiteral("the receipt did not open");
            }
            CloseAllFormWindows();
            QCoreApplication::processEvents();
            return work->area->subWindowList().isEmpty() ? QString() : QStringLiteral("an Edit window stayed open");
        },
        [&](SaveDb&, int) {
            auto* f = qobject_cast<frmyw_Cgjhd_Edit*>(OpenForm(QStringLiteral("frmyw_Cgjhd_Edit"), id));
            if (!f) return QStringLiteral("the receipt did not open");
            QCoreApplication::processEvents();
            return f->BlankRow() - f->FirstLineRow() == kLines ? QString() : QStringLiteral("the receipt's lines are not shown");
        },
        true, direct, [&] { work.reset(); });
}
void BM_NetOpenEditCgjhd(benchmark::State& state) { openEditCgjhd(state, false); }
void BM_OpenEditCgjhdDirect(benchmark::State& state) { openEditCgjhd(state, true); }

// 200 goods chosen in the goods browser (插入) pushed into a new receipt's grid, with
// the supplier's kept prices, their stock figures and packages; the browser opened on
// their category untimed.
void pushGoods(benchmark::State& state, bool direct)
{
    std::unique_ptr<DocNewForm> f;
    frmpop_SpViewer* v = nullptr;
    bool categorised = false;
    throughTheLink(
        state, kLines, false,
        [&](SaveDb&, int) {
            if (!categorised) {
                Connection& c = *GetMainConn();
                c.Execute(QStringLiteral("INSERT INTO TSplb (SplbId, SplbParentId, SplbCode, SplbName) VALUES (1, 0, '01', 'L')"));
                c.Execute(QStringLiteral("UPDATE TSp SET SpSplbId=1, SpVisible=%1, SpJhj=2.5 WHERE SpId <= %2").arg(GetBolAsInt(true)).arg(kLines));
                categorised = true;
            }
            f = newReceipt();
            if (!f) return QStringLiteral("no receipt");
            // The clerk's click on 查找 takes the focus from the box it was in, as at
            // 其他功能 for an order.
            QApplication::setActiveWindow(f.get());
            f->btnSpViewer->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            f->btnSpViewer_Click();
            v = qobject_cast<frmpop_SpViewer*>(formregistry::FindLoaded(QStringLiteral("frmpop_SpViewer")));
            if (!v) return QStringLiteral("no goods browser");
            v->SplbNodeClick(v->tvwSyb->Nodes().Item(QStringLiteral("1K")));
            VSFlexGrid& g = *v->grdSpList1;
            if (g.Rows() - g.FixedRows() != kLines) return QStringLiteral("the goods browser lists %1 goods").arg(g.Rows() - g.FixedRows());
            g.SetRow(g.FixedRows());
            for (int r = g.FixedRows(); r < g.Rows(); ++r) g.SetIsSelected(r, true);
            return QString();
        },
        [&](SaveDb&, int) {
            v->btnInsert_Click();
            QCoreApplication::processEvents();
            return f->BlankRow() - f->FirstLineRow() == kLines ? QString() : QStringLiteral("the goods were not pushed");
        },
        true, direct,
        [&] {
            UnloadSpViewer();
            f.reset();
        });
}
void BM_NetPushGoods(benchmark::State& state) { pushGoods(state, false); }
void BM_PushGoodsDirect(benchmark::State& state) { pushGoods(state, true); }

// The form's save: the order pushed (untimed), then the key, up to the box; the window's
// work after the box answered is run and counted apart.
void BM_NetFormSaveCgjhd(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<DocNewForm> f;
    double afterBoxMs = 0;
    throughTheLink(
        state, kLines, false,
        [&](SaveDb&, int) {
            f = newReceipt();
            OrderBrowser* b = f ? browserOn(*f) : nullptr;
            if (!b) return QStringLiteral("no purchase order browser on the order");
            if (QString why = pushOrder(*f, *b); !why.isEmpty()) return why;
            QApplication::setActiveWindow(f.get());
            f->activateWindow();
            MsgBoxResponder::Clear();
            return QString();
        },
        [&](SaveDb&, int) {
            // The clerk's key, Alt+S on the shown window, through the application's
            // shortcuts as a real key press goes.
            const Clock::time_point key = Clock::now();
            QTest::keyClick(f.get(), Qt::Key_S, Qt::AltModifier);
            QCoreApplication::processEvents();  // the window as the clerk sees it next
            const Clock::time_point settled = Clock::now();
            const std::vector<MsgBoxRecord>& boxes = MsgBoxResponder::Records();
            const auto box = std::find_if(boxes.begin(), boxes.end(), [](const MsgBoxRecord& r) { return r.text == QStringLiteral("成功保存！"); });
            if (box == boxes.end() || !f->IsSaved())
                return QStringLiteral("not saved: ") + (boxes.empty() ? QString() : boxes.back().text);
            state.SetIterationTime(std::chrono::duration<double>(box->asked - key).count());
            afterBoxMs += std::chrono::duration<double, std::milli>(settled - box->asked).count();
            return QString();
        },
        true, false,
        [&] {
            UnloadPushBrowser(QStringLiteral("frmpop_CgddViewer"));
            f.reset();
        });
    state.counters["after_box_ms"] = benchmark::Counter(afterBoxMs, benchmark::Counter::kAvgIterations);
}
} // namespace

BENCHMARK(BM_NetLoginToMainWindow)->Unit(benchmark::kMillisecond);
// A fifth of a second an iteration, most of it the proxy relaying the rows: a second
// of them each, so one busy moment of the machine is not the whole figure.
BENCHMARK(BM_NetReceiptList)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(1.0));
BENCHMARK(BM_NetReceiptListBare)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(1.0));
BENCHMARK(BM_NetSaveCgjhd)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.5));
BENCHMARK(BM_NetEditCgjhd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetSavePfxsdCollect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetSaveLsxsd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetSaveSettlement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetPdhzd)->Unit(benchmark::kMillisecond);
// The window rows and the routine their save is held to take tens of milliseconds
// each: half a second of them a repetition, so that its first, colder iterations are
// not a fifth of its figure.
BENCHMARK(BM_NetPushCgdd)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.5));
BENCHMARK(BM_PushCgddDirect)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.5));
BENCHMARK(BM_NetOpenEditCgjhd)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.5));
BENCHMARK(BM_OpenEditCgjhdDirect)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.5));
// Timed by hand: its figure ends where the box comes up, inside the measured work.
BENCHMARK(BM_NetFormSaveCgjhd)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(benchsize::Seconds(0.5));
BENCHMARK(BM_NetPushGoods)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.5));
BENCHMARK(BM_PushGoodsDirect)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.5));

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
