// The customer side of the settlements without their forms, on both engines: a sale's
// collect-now and a settlement of the same sale from two workstations; a sale edited
// to a lower total while a settlement of it is saved; a sale collected in full leaving
// the receivables list with its history; a settlement number of one kind free in the
// other.  On PostgreSQL the other workstation holds the sale's lock on its own
// connection while this one's save starts; SQLite's writers run one after the other.
#include "salefixture.h"
#include "found.h"
#include "data/dialect.h"
#include "documents/pfxsd/frmyw_Pfxsd_Edit.h"
#include "documents/pfxsd/frmyw_Pfxsd_Js.h"
#include "documents/settlement/settlementsave.h"
#include "records/dockinds.h"
#include "rules/money.h"
#include "shell/owedlists.h"
#include "shell/querypage.h"
#include "platform/err.h"
#include <QThread>
#include <atomic>
#include <functional>

using namespace cgjhdfx;

namespace {

const DocKind& Kind(const char* code, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return testsupport::Found(FindDocKind(QString::fromLatin1(code)), QString::fromLatin1(code), file, line);
}
const DocKind& Pfxsjsd() { return Kind("Pfxsjsd"); }
const QString kSettledTotalFault = QStringLiteral("“总金额”不能小于已经结算的金额；");
const QString kSaved = QStringLiteral("成功保存！");

// The sales rows, and the opening date before every sale.
void FillSaved()
{
    FillSales();
    pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
}

// A sale of customer 402 of one line: 100 of goods 11 at `price`.
double Sale(const QString& num, double price, long kh = 402) { return SaveSale(num, kh, 1, Day(2), {{11, 100, price, 1.5}}); }

double Paid(double sale) { return Num("select PfxsdYs from TPfxsd where PfxsdId=?", {sale}); }
double Owed(double sale) { return Num("select PfxsdQs from TPfxsd where PfxsdId=?", {sale}); }
double Total(double sale) { return Num("select PfxsdZje from TPfxsd where PfxsdId=?", {sale}); }
double Settlements() { return Num("select count(*) from TPfxsjsd"); }

SettlementLine Line(double docId, double amount)
{
    SettlementLine l;
    l.docId = docId;
    l.amount = amount;
    return l;
}

SettlementDraft Draft(const QString& num, std::vector<SettlementLine> lines, long kh = 402,
                      const QDateTime& date = QDateTime(QDate(2026, 3, 5), QTime(8, 7, 9)))
{
    SettlementDraft d;
    d.header.num = num;
    d.header.partnerId = kh;
    d.header.wayId = 1;
    d.header.ywyId = 1;
    d.header.date = date;
    d.lines = std::move(lines);
    return d;
}

QString AmountFault(int line, const QString& num, const QString& open)
{
    return DocFaultMessage({kSettleAboveZeroFault.arg(line).arg(num, open)});
}

// What the other workstation's settlement or collect-now writes on its own connection,
// inside its transaction and under the sale's lock: the settlement, its one line and
// the amount moved.
void SettleOn(Connection& c, double settlementId, double sale, double amount)
{
    c.Execute(QStringLiteral("insert into TPfxsjsd (PfxsjsdId, PfxsjsdNum, PfxsjsdKhId, PfxsjsdZffsId, PfxsjsdYwyId, PfxsjsdDate, PfxsjsdJls, "
                             "PfxsjsdBcjshj) values (?,?,402,1,1,?,1,?)"),
              {settlementId, QStringLiteral("PFXSJS-2-%1").arg(settlementId), QDateTime(QDate(2026, 3, 4), QTime(10, 0)), amount});
    c.Execute(QStringLiteral("insert into TPfxsjsdMx (PfxsjsdMxId, PfxsjsdMxPfxsjsdId, PfxsjsdMxPfxsdId, PfxsjsdMxJsje, PfxsjsdMxIndex) "
                             "values (?,?,?,?,1)"),
              {settlementId, settlementId, sale, amount});
    MoveSettledAmount(c, QStringLiteral("Pfxsd"), sale, amount);
}

struct Waited {
    bool waited = false;  // this workstation's step waited for the other's lock
    QString error;  // the other workstation's failure, or that it never ended
};
// The other workstation takes the lock of the sale, does `work` and keeps its
// transaction open until this workstation waits for a lock (or has ended its step
// without waiting); `mine`, this workstation's step, starts once the lock is held.
Waited WhileAnotherHolds(double sale, const std::function<void(Connection&)>& work, const std::function<void()>& mine)
{
    const ConnectionSettings cs = GetMainConn()->Settings();
    const QString key = Kind("Pfxsd").HeadTable() + QLatin1Char(':') + conv::NumText(sale);
    std::atomic<int> stage{0};
    std::atomic<bool> mineDone{false};
    Waited out;
    std::unique_ptr<QThread> t(QThread::create([&] {
        try {
            Connection c;
            c.Open(cs);
            c.BeginTrans();
            c.Execute(SqlXactLock(key), {});
            work(c);
            stage = 1;
            out.waited = testsupport::WaitForLockWaiter(cs.database, [&] { return mineDone.load(); });
            c.CommitTrans();
        } catch (const VbError& e) {
            out.error = e.Description();
            stage = 1;
        }
    }));
    t->start();
    while (stage.load() == 0) QThread::msleep(5);
    mine();
    mineDone = true;
    t->wait();
    return out;
}

bool OnPostgres() { return testsupport::CurrentEngine() == DbEngine::PostgreSQL; }

// The collect-now dialog of a sale as its New form opens it, with the amounts it
// passes as they were when the form read them.
struct CollectNow {
    frmyw_Pfxsd_Js js;
    CollectNow(double sale, const QString& num, double owed)
    {
        js.mdblDocId = sale;
        js.mstrDocNum = num;
        js.mdblYf = owed;
        js.mlngPartnerId = 402;
        js.mstrPartnerName = QStringLiteral("乙客户");
        js.Init();
    }
    // Collects `amount`; the boxes it showed.
    QStringList save(double amount)
    {
        MsgBoxResponder::Clear();
        js.txtXj->SetValue(amount);
        js.btnSave_Click();
        return Boxes();
    }
};

std::unique_ptr<frmyw_Pfxsd_Edit> EditOf(double id)
{
    auto f = Make<frmyw_Pfxsd_Edit>("frmyw_Pfxsd_Edit");
    if (f && !f->SetDocumentId(id)) f.reset();
    return f;
}
// The edit's new price of its one line, saved; the boxes it showed.
QStringList SaveAtPrice(frmyw_Pfxsd_Edit& f, const char* price)
{
    Type(f, 1, "PfxsdMxPfj", QString::fromLatin1(price));
    MsgBoxResponder::Clear();
    f.btnSave_Click();
    return Boxes();
}

void AddOrderRows()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<bool>("settlementFirst");
    for (DbEngine e : testsupport::Engines())
        for (bool first : {true, false})
            QTest::newRow(qPrintable(testsupport::EngineName(e) + (first ? QStringLiteral("/settlement first") : QStringLiteral("/other first"))))
                << int(e) << first;
}

} // namespace

class TestSettlementCustomer : public QObject {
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
        SetModalRunner({});
        MsgBoxResponder::Clear();
        m_folder.reset();
    }

    // A sale of 300 collected at once and settled from another workstation at the same
    // time: the first takes 250, the second is refused for what it asks above the 50
    // left, writes nothing, and then takes the 50.  Settlement first, the collect-now
    // dialog (opened when 300 was owed) is the one refused; collect-now first, the
    // settlement, whose other line is refused with it.
    void collectNowAndSettlement_data() { AddOrderRows(); }
    void collectNowAndSettlement()
    {
        QFETCH(bool, settlementFirst);
        FillSaved();
        const double s1 = Sale("S-1", 3), s2 = Sale("S-2", 2);
        CollectNow collect(s1, QStringLiteral("S-1"), 300);
        QCOMPARE(collect.js.txtXj->Value(), 300.0);
        QStringList boxes;
        DocSaveOutcome settled;
        auto collectSecond = [&] { boxes = collect.save(120); };
        auto settleSecond = [&] { settled = SaveSettlement(Pfxsjsd(), Draft("JS-2", {Line(s2, 100), Line(s1, 120)})); };
        if (OnPostgres()) {
            const Waited w = WhileAnotherHolds(s1, [&](Connection& c) { SettleOn(c, 9001, s1, 250); },
                                               settlementFirst ? std::function<void()>(collectSecond) : std::function<void()>(settleSecond));
            QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
            QVERIFY(w.waited);  // it waited for the other's lock
        } else if (settlementFirst) {
            QVERIFY(SaveSettlement(Pfxsjsd(), Draft("JS-1", {Line(s1, 250)})).saved);
            collectSecond();
        } else {
            CollectNow first(s1, QStringLiteral("S-1"), 300);
            QCOMPARE(first.save(250), QStringList{kSaved});
            QVERIFY(first.js.mblnSaveSuccess);
            settleSecond();
        }
        QCOMPARE(Paid(s1), 250.0);
        QCOMPARE(Owed(s1), 50.0);
        QCOMPARE(Paid(s2), 0.0);
        QCOMPARE(Settlements(), 1.0);
        if (settlementFirst) {
            QCOMPARE(boxes, QStringList{DocFaultMessage({kPayNowAmountFault})});
            QVERIFY(!collect.js.mblnSaveSuccess);
            QCOMPARE(collect.save(50), QStringList{kSaved});
            QVERIFY(collect.js.mblnSaveSuccess);
        } else {
            QCOMPARE(int(settled.refusal.kind), int(DocRefusalKind::Faults));
            QCOMPARE(settled.refusal.text, AmountFault(2, QStringLiteral("S-1"), QStringLiteral("50")));
            QVERIFY(SaveSettlement(Pfxsjsd(), Draft("JS-2", {Line(s2, 100), Line(s1, 50)})).saved);
            QCOMPARE(Paid(s2), 100.0);
        }
        QCOMPARE(Paid(s1), 300.0);
        QCOMPARE(Owed(s1), 0.0);
        QCOMPARE(Settlements(), 2.0);
        QCOMPARE(Num("select sum(PfxsjsdMxJsje) from TPfxsjsdMx where PfxsjsdMxPfxsdId=?", {s1}), 300.0);
    }

    // A sale of 300 edited to 200 while a settlement of 250 is saved.  Settlement first:
    // the edit, loaded before, is refused: on PostgreSQL, where it started under the
    // settlement's lock, as changed elsewhere (the settlement moved the sale's counter);
    // on SQLite, where the settlement was done when it started, by the settled-total
    // rule.  Loaded again, the settled-total rule refuses 200, and 250 saves.
    // Edit first: the settlement is refused for what it asks above the new 200, which
    // it can then settle.
    void saleEditedLower_data() { AddOrderRows(); }
    void saleEditedLower()
    {
        QFETCH(bool, settlementFirst);
        FillSaved();
        const double sale = Sale("S-1", 3);
        auto edit = EditOf(sale);
        QVERIFY(edit);
        QStringList boxes;
        DocSaveOutcome settled;
        auto editSecond = [&] { boxes = SaveAtPrice(*edit, "2"); };
        auto settleSecond = [&] { settled = SaveSettlement(Pfxsjsd(), Draft("JS-2", {Line(sale, 250)})); };
        if (OnPostgres()) {
            // The other workstation's edit lowers the total under the sale's lock, the
            // owed amount following it as the sale's writer does.
            auto otherEdit = [&](Connection& c) {
                c.Execute(QStringLiteral("update TPfxsd set PfxsdZje=200, PfxsdJeh=200, PfxsdQs=200-PfxsdYs, PfxsdVer=PfxsdVer+1 where PfxsdId=?"), {sale});
            };
            const Waited w = settlementFirst ? WhileAnotherHolds(sale, [&](Connection& c) { SettleOn(c, 9001, sale, 250); }, editSecond)
                                             : WhileAnotherHolds(sale, otherEdit, settleSecond);
            QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
            QVERIFY(w.waited);
        } else if (settlementFirst) {
            QVERIFY(SaveSettlement(Pfxsjsd(), Draft("JS-1", {Line(sale, 250)})).saved);
            editSecond();
        } else {
            QCOMPARE(SaveAtPrice(*edit, "2"), QStringList{QStringLiteral("成功修改。")});
            settleSecond();
        }
        if (settlementFirst) {
            QCOMPARE(boxes, QStringList{OnPostgres() ? kDocChangedElsewhere : DocFaultMessage({kSettledTotalFault})});
            QCOMPARE(Total(sale), 300.0);
            QCOMPARE(Paid(sale), 250.0);
            QCOMPARE(Owed(sale), 50.0);
            auto again = EditOf(sale);
            QCOMPARE(SaveAtPrice(*again, "2"), QStringList{DocFaultMessage({kSettledTotalFault})});
            QCOMPARE(Total(sale), 300.0);
            QCOMPARE(SaveAtPrice(*again, "2.5"), QStringList{QStringLiteral("成功修改。")});
            QCOMPARE(Total(sale), 250.0);
            QCOMPARE(Paid(sale), 250.0);
            QCOMPARE(Owed(sale), 0.0);
        } else {
            QCOMPARE(settled.refusal.text, AmountFault(1, QStringLiteral("S-1"), QStringLiteral("200")));
            QCOMPARE(Settlements(), 0.0);
            QCOMPARE(Total(sale), 200.0);
            QCOMPARE(Paid(sale), 0.0);
            QVERIFY(SaveSettlement(Pfxsjsd(), Draft("JS-2", {Line(sale, 200)})).saved);
            QCOMPARE(Paid(sale), 200.0);
            QCOMPARE(Owed(sale), 0.0);
        }
    }

    // After a sale is collected in full (a settlement of part, the collect-now of the
    // rest), the query page's receivables list no longer shows it and its history gives
    // each date (the time of day when not midnight) and amount.
    void fullCollection_data() { testsupport::AddEngineRows(); }
    void fullCollection()
    {
        FillSaved();
        pintPfxsdJqyjsDays = 10;
        const double s1 = Sale("S-1", 3, 401), s2 = Sale("S-2", 2, 401);
        QWidget host;
        host.setObjectName(QStringLiteral("frmxt_Main"));
        QryPage page(QStringLiteral("frmxt_Main"), &host);
        auto listed = [&] {
            QStringList nums;
            const int c = page.grdYs->ColIndex(QStringLiteral("PfxsdNum"));
            for (int r = page.grdYs->FixedRows(); r < page.grdYs->Rows(); ++r) nums << page.grdYs->TextMatrix(r, c);
            nums.sort();  // both of one date
            return nums;
        };
        QVERIFY(LoadPfxsdJqyjsList(*page.grdYs, *page.txtQsJls, *page.txtQshj));
        QCOMPARE(listed(), (QStringList{"S-1", "S-2"}));
        QCOMPARE(page.txtQshj->Value(), 500.0);
        QVERIFY(SaveSettlement(Pfxsjsd(), Draft("JS-1", {Line(s1, 120)}, 401)).saved);
        QVERIFY(LoadPfxsdJqyjsList(*page.grdYs, *page.txtQsJls, *page.txtQshj));
        QCOMPARE(listed(), (QStringList{"S-1", "S-2"}));
        QCOMPARE(page.txtQshj->Value(), 380.0);
        SettlementDraft rest = Draft("PFXSJS-1-9", {Line(s1, 180)}, 401, QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
        rest.oneLine = true;
        QVERIFY(SaveSettlement(Pfxsjsd(), rest).saved);
        QVERIFY(LoadPfxsdJqyjsList(*page.grdYs, *page.txtQsJls, *page.txtQshj));
        QCOMPARE(listed(), QStringList{"S-2"});
        QCOMPARE(page.txtQsJls->Value(), 1.0);
        QCOMPARE(page.txtQshj->Value(), 200.0);
        QCOMPARE(GetPfxsdJsHistory(s1), QStringLiteral(" 2026-03-05 08:07:09收款 120元；2026-03-06收款 180元；"));
        QCOMPARE(GetPfxsdJsHistory(s2), QStringLiteral(" "));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A number one settlement kind holds is free in the other, and taken in its own.
    void numberOfTheOtherKind_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("saver");
        for (DbEngine e : testsupport::Engines())
            for (const auto& [holder, saver] : {std::pair{"Pfthjsd", "Pfxsjsd"}, std::pair{"Pfxsjsd", "Pfthjsd"}})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + u'/' + QString::fromLatin1(saver)))
                    << int(e) << QString::fromLatin1(holder) << QString::fromLatin1(saver);
    }
    void numberOfTheOtherKind()
    {
        QFETCH(QString, holder);
        QFETCH(QString, saver);
        FillSaved();
        const double sale = Sale("S-1", 3);
        Exec("insert into TPfthd (PfthdId, PfthdNum, PfthdKhId, PfthdDate, PfthdZje, PfthdYf, PfthdQf) values (7,'T-1',402,?,300,0,300)",
             {Day(3)});
        const auto docOf = [&](const QString& code) { return code == QLatin1String("Pfxsjsd") ? sale : 7.0; };
        const DocKind& h = testsupport::Found(FindDocKind(holder), holder);
        const DocKind& s = testsupport::Found(FindDocKind(saver), saver);
        QVERIFY(SaveSettlement(h, Draft("JS-9", {Line(docOf(holder), 10)})).saved);
        QVERIFY(SaveSettlement(s, Draft("JS-9", {Line(docOf(saver), 10)})).saved);
        const DocSaveOutcome again = SaveSettlement(s, Draft(" js-9", {Line(docOf(saver), 10)}));
        QCOMPARE(int(again.refusal.kind), int(DocRefusalKind::NumberTaken));
        QCOMPARE(again.refusal.text, QStringLiteral("单据编号“js-9”已经被其它单据使用，请更换单据编号后再保存。"));
        QCOMPARE(Paid(sale), 10.0);
        QCOMPARE(Num("select PfthdYf from TPfthd where PfthdId=7"), 10.0);
    }
};

TVRN_TEST_MAIN(TestSettlementCustomer)
#include "tst_settlement_customer.moc"
