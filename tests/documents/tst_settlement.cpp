// The settlement saves without a window, over every settlement kind on both engines:
// a new settlement, an edit that moves back what it removes or changes, a delete that
// gives every amount back, each refusal with its text and nothing written, two
// workstations on one document, and a failure inside the save.
#include "testsupport.h"
#include "platform/datetexts.h"
#include "found.h"
#include "dbfixture.h"
#include "settlementcodes.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "documents/settlement/settlementsave.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "records/dockinds.h"
#include "records/writer.h"
#include "rules/money.h"
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

using testsupport::Exec;
using testsupport::Num;

namespace {

const DocKind& Settlement(const QString& code, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return testsupport::Found(FindDocKind(code), code, file, line);
}
const DocKind& Settled(const DocKind& s) { return *SettledKindOf(s); }
QString H(const DocKind& k, const char* suffix) { return QString::fromLatin1(k.headStem) + QString::fromLatin1(suffix); }
QString PartnerCol(const DocKind& k) { return H(k, k.partner == DocPartner::Customer ? "KhId" : "GysId"); }
// The partner the fixture's documents name, and another one.
long Partner(const DocKind& k) { return k.partner == DocPartner::Customer ? 401 : 301; }
long OtherPartner(const DocKind& k) { return Partner(k) + 1; }

void Masters()
{
    pdblCurrentCzyId = 1;
    pstrCurrentCzyName = QStringLiteral("管理员");
    Exec("insert into TGys (GysId, GysName) values (301,'甲供应商'),(302,'乙供应商')");
    Exec("insert into TKh (KhId, KhName) values (401,'甲客户'),(402,'乙客户')");
    Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金'),(2,'转账')");
    Exec("insert into TYwy (YwyId, YwyName) values (1,'张三'),(2,'李四')");
}

// A settled document of the fixture: total, paid, owed (owed = total - paid).
void Doc(const DocKind& d, double id, const QString& num, double total, double paid, long partner)
{
    Exec(QStringLiteral("insert into %1 (%2, %3, %4, %5, %6, %7, %8) values (?,?,?,?,?,?,?)")
             .arg(d.HeadTable(), H(d, "Id"), H(d, "Num"), PartnerCol(d), H(d, "Date"), H(d, "Zje"), H(d, d.paid), H(d, d.owed)),
         {id, num, qlonglong(partner), QDateTime(QDate(2024, 3, 1), QTime(9, 0)), total, paid, total - paid});
}

double Paid(const DocKind& d, double id) { return Num(QStringLiteral("select %1 from %2 where %3=?").arg(H(d, d.paid), d.HeadTable(), H(d, "Id")), {id}); }
double Owed(const DocKind& d, double id) { return Num(QStringLiteral("select %1 from %2 where %3=?").arg(H(d, d.owed), d.HeadTable(), H(d, "Id")), {id}); }
double Ver(const DocKind& d, double id) { return Num(QStringLiteral("select %1 from %2 where %3=?").arg(H(d, "Ver"), d.HeadTable(), H(d, "Id")), {id}); }
double Count(const DocKind& s) { return Num(QStringLiteral("select count(*) from %1").arg(s.HeadTable())); }
double LineCount(const DocKind& s) { return Num(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(s.lineTable))); }

SettlementLine Line(double docId, double amount, const QString& num = {})
{
    SettlementLine l;
    l.docId = docId;
    l.amount = amount;
    l.docNum = num;
    return l;
}

SettlementDraft Draft(const DocKind& s, const QString& num, std::vector<SettlementLine> lines)
{
    SettlementDraft d;
    d.header.num = num;
    d.header.partnerId = Partner(s);
    d.header.wayId = 1;
    d.header.ywyId = 1;
    d.header.date = QDateTime(QDate(2024, 3, 5), QTime(8, 7, 9));
    d.header.bz = QStringLiteral("备注");
    d.lines = std::move(lines);
    return d;
}

// The draft of an Edit form that loaded settlement `basis`: its lines as loaded.
SettlementDraft Loaded(const DocKind& s, const QString& num, const SettlementBasis& basis)
{
    SettlementDraft d = Draft(s, num, basis.loaded);
    return d;
}

// The paid and owed amounts of the fixture's documents 1, 2, 3.
QList<double> Amounts(const DocKind& d)
{
    QList<double> out;
    for (double id : {1.0, 2.0, 3.0}) out << Paid(d, id) << Owed(d, id);
    return out;
}

QString Fault(const QStringList& faults) { return DocFaultMessage(faults); }

// The line of document `docId` typed to `amount` on an Edit form's draft.
void Typed(SettlementDraft& e, double docId, double amount)
{
    for (SettlementLine& l : e.lines)
        if (l.docId == docId) {
            l.amount = amount;
            l.rowState = 1;
        }
}

} // namespace

class TestSettlement : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

    static void addKindRows()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        for (DbEngine e : testsupport::Engines())
            for (const QString& code : testsupport::SettlementCodes())
                QTest::newRow(qPrintable(code + u'/' + testsupport::EngineName(e))) << int(e) << code;
    }
    // The fixture: R1 300/0/300 and R2 200/50/150 (total/paid/owed), the overpaid R3
    // 100/130/-30, the cleared R4 80/80/0, and R5 of the other partner.
    static const DocKind& fill(const QString& code)
    {
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        Masters();
        const DocKind& s = Settlement(code);
        const DocKind& d = Settled(s);
        Doc(d, 1, QStringLiteral("R1"), 300, 0, Partner(s));
        Doc(d, 2, QStringLiteral("R2"), 200, 50, Partner(s));
        Doc(d, 3, QStringLiteral("R3"), 100, 130, Partner(s));
        Doc(d, 4, QStringLiteral("R4"), 80, 80, Partner(s));
        Doc(d, 5, QStringLiteral("R5"), 90, 0, OtherPartner(s));
        return s;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup()
    {
        MsgBoxResponder::Clear();
        m_folder.reset();
    }

    // Two lines by 120 and 150: two lines, 270, each amount moved; the overpaid
    // document settles to 0 by its negative amount.
    void save_data() { addKindRows(); }
    void save()
    {
        QFETCH(QString, code);
        const DocKind& s = fill(code);
        const DocKind& d = Settled(s);
        DocSaveOutcome out = SaveSettlement(s, Draft(s, QStringLiteral("JS-1 "), {Line(1, 120), Line(2, 150)}));
        QVERIFY(out.saved);
        QCOMPARE(Num(QStringLiteral("select %1 from %2").arg(H(s, "Jls"), s.HeadTable())), 2.0);
        QCOMPARE(Num(QStringLiteral("select %1 from %2").arg(H(s, "Bcjshj"), s.HeadTable())), 270.0);
        QCOMPARE(Num(QStringLiteral("select %1 from %2").arg(PartnerCol(s), s.HeadTable())), double(Partner(s)));
        QCOMPARE(testsupport::Value(QStringLiteral("select %1 from %2").arg(H(s, "Num"), s.HeadTable())).toString(), QStringLiteral("JS-1 "));
        QCOMPARE(Amounts(d), (QList<double>{120, 180, 200, 0, 130, -30}));
        // The lines in order, each naming its document.
        QCOMPARE(Num(QStringLiteral("select %1Jsje from %2 where %1Index=2").arg(s.LineStem(), QString::fromLatin1(s.lineTable))), 150.0);
        QCOMPARE(Num(QStringLiteral("select %1%2 from %3 where %1Index=2").arg(s.LineStem(), H(d, "Id"), QString::fromLatin1(s.lineTable))), 2.0);
        out = SaveSettlement(s, Draft(s, QStringLiteral("JS-2"), {Line(3, -30)}));
        QVERIFY(out.saved);
        QCOMPARE(Paid(d, 3), 100.0);
        QCOMPARE(Owed(d, 3), 0.0);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // An edit moves back what it removes or changes by the stored amount, and nothing
    // else: 100 -> 60 moves -40; typed back to the stored amount, nothing; removed,
    // -100; chosen again, a new line; saved unchanged, no document moves.  The delete
    // then gives every amount back.
    void editAndDelete_data() { addKindRows(); }
    void editAndDelete()
    {
        QFETCH(QString, code);
        const DocKind& s = fill(code);
        const DocKind& d = Settled(s);
        const QString num = QStringLiteral("JS-E");
        const DocSaveOutcome out = SaveSettlement(s, Draft(s, num, {Line(1, 100), Line(2, 50)}));
        QVERIFY(out.saved);
        const double id = out.id;
        QCOMPARE(Paid(d, 1), 100.0);

        // 100 -> 60.
        SettlementBasis b = ReadSettlementBasis(s, id);
        QCOMPARE(int(b.loaded.size()), 2);
        const double firstLine = b.loaded[0].lineId;
        SettlementDraft e = Loaded(s, num, b);
        e.lines[0].amount = 60;
        e.lines[0].rowState = 1;
        QVERIFY(SaveEditedSettlement(s, e, b).saved);
        QCOMPARE(Paid(d, 1), 60.0);
        QCOMPARE(Owed(d, 1), 240.0);
        QCOMPARE(Paid(d, 2), 100.0);
        QCOMPARE(Num(QStringLiteral("select %1 from %2").arg(H(s, "Bcjshj"), s.HeadTable())), 110.0);

        // Typed to 90 and back to 60: a changed line whose amount is the stored one.
        b = ReadSettlementBasis(s, id);
        const double v1 = Ver(d, 1), v2 = Ver(d, 2);
        e = Loaded(s, num, b);
        e.lines[0].rowState = 1;
        QVERIFY(SaveEditedSettlement(s, e, b).saved);
        QCOMPARE(Ver(d, 1), v1);
        QCOMPARE(Paid(d, 1), 60.0);

        // Removed, the other line kept (and renumbered).
        b = ReadSettlementBasis(s, id);
        e = Loaded(s, num, b);
        e.lines.erase(e.lines.begin());
        QVERIFY(SaveEditedSettlement(s, e, b).saved);
        QCOMPARE(Paid(d, 1), 0.0);
        QCOMPARE(Owed(d, 1), 300.0);
        QCOMPARE(Ver(d, 2), v2);
        QCOMPARE(LineCount(s), 1.0);
        QCOMPARE(Num(QStringLiteral("select %1Index from %2").arg(s.LineStem(), QString::fromLatin1(s.lineTable))), 1.0);

        // Chosen again: the whole open amount, under a new line.
        b = ReadSettlementBasis(s, id);
        e = Loaded(s, num, b);
        e.lines.push_back(Line(1, 300));
        QVERIFY(SaveEditedSettlement(s, e, b).saved);
        QCOMPARE(Paid(d, 1), 300.0);
        QCOMPARE(Owed(d, 1), 0.0);
        b = ReadSettlementBasis(s, id);
        QCOMPARE(int(b.loaded.size()), 2);
        QVERIFY(b.loaded[1].lineId != firstLine);
        QCOMPARE(Num(QStringLiteral("select %1 from %2").arg(H(s, "Jls"), s.HeadTable())), 2.0);
        QCOMPARE(Num(QStringLiteral("select %1 from %2").arg(H(s, "Bcjshj"), s.HeadTable())), 350.0);

        // Saved as loaded: no document moves; the edit keeps the stored partner.
        const QList<double> before = Amounts(d);
        const double w1 = Ver(d, 1), w2 = Ver(d, 2);
        e = Loaded(s, num, b);
        e.header.partnerId = -1;
        e.header.bz = QStringLiteral("改过");
        QVERIFY(SaveEditedSettlement(s, e, b).saved);
        QCOMPARE(Amounts(d), before);
        QCOMPARE(Ver(d, 1), w1);
        QCOMPARE(Ver(d, 2), w2);
        QCOMPARE(Num(QStringLiteral("select %1 from %2").arg(PartnerCol(s), s.HeadTable())), double(Partner(s)));

        // A basis loaded before that save is stale.
        DocSaveOutcome stale = SaveEditedSettlement(s, e, b);
        QCOMPARE(int(stale.refusal.kind), int(DocRefusalKind::ChangedElsewhere));
        QCOMPARE(Amounts(d), before);

        // The delete gives every amount back.
        b = ReadSettlementBasis(s, id);
        QCOMPARE(int(DeleteSettlement(s, id, b.version - 1).refusal.kind), int(DocRefusalKind::ChangedElsewhere));
        QVERIFY(DeleteSettlement(s, id, b.version).saved);
        QCOMPARE(Amounts(d), (QList<double>{0, 300, 50, 150, 130, -30}));
        QCOMPARE(Count(s), 0.0);
        QCOMPARE(LineCount(s), 0.0);
        QCOMPARE(int(DeleteSettlement(s, id).refusal.kind), int(DocRefusalKind::Gone));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // An edit moves each document once, by the net of what it gives back and what it
    // takes: its change counter rises by exactly 1, and not at all when the net is 0.
    // The checks see the open amount with the stored amount given back, and a refused
    // edit leaves every document as it was.
    void editMovesNetOnce_data() { addKindRows(); }
    void editMovesNetOnce()
    {
        QFETCH(QString, code);
        const DocKind& s = fill(code);
        const DocKind& d = Settled(s);
        const QString num = QStringLiteral("JS-N");
        const DocSaveOutcome out = SaveSettlement(s, Draft(s, num, {Line(1, 100), Line(2, 50)}));
        QVERIFY(out.saved);
        struct Case {
            const char* name;
            std::function<void(SettlementDraft&)> edit;
            double paid1, owed1, verStep1;  // R1 after the edit, and its counter's step
            double verStep2;                // R2's counter's step
        };
        const Case cases[] = {
            {"raised", [](SettlementDraft& e) { Typed(e, 1, 160); }, 160, 140, 1, 0},
            {"lowered", [](SettlementDraft& e) { Typed(e, 1, 60); }, 60, 240, 1, 0},
            {"unchanged", [](SettlementDraft& e) { Typed(e, 1, 60); }, 60, 240, 0, 0},
            // The whole open amount with the stored 60 given back: 240 + 60.
            {"to the whole open", [](SettlementDraft& e) { Typed(e, 1, 300); }, 300, 0, 1, 0},
            // Removed and chosen again under a new line by the same amount: nothing moves.
            {"removed and added again",
             [](SettlementDraft& e) {
                 e.lines.erase(e.lines.begin());
                 e.lines.push_back(Line(1, 300));
             },
             300, 0, 0, 0},
            // Both lines changed: each document once, by its own net.
            {"two documents",
             [](SettlementDraft& e) {
                 Typed(e, 1, 250);
                 Typed(e, 2, 150);
             },
             250, 50, 1, 1},
        };
        for (const Case& c : cases) {
            const SettlementBasis b = ReadSettlementBasis(s, out.id);
            const double v1 = Ver(d, 1), v2 = Ver(d, 2);
            SettlementDraft e = Loaded(s, num, b);
            c.edit(e);
            QVERIFY2(SaveEditedSettlement(s, e, b).saved, c.name);
            QVERIFY2(Paid(d, 1) == c.paid1 && Owed(d, 1) == c.owed1, c.name);
            QVERIFY2(Ver(d, 1) == v1 + c.verStep1, c.name);
            QVERIFY2(Ver(d, 2) == v2 + c.verStep2, c.name);
        }
        // R2 settled 150 of its 150 open: one more is refused against the 150 given
        // back, and neither the amounts nor the counters move.
        const SettlementBasis b = ReadSettlementBasis(s, out.id);
        const QList<double> before = Amounts(d);
        const double v1 = Ver(d, 1), v2 = Ver(d, 2);
        SettlementDraft e = Loaded(s, num, b);
        Typed(e, 2, 151);
        const int r2 = e.lines[0].docId == 2 ? 1 : 2;
        const DocSaveOutcome refused = SaveEditedSettlement(s, e, b);
        QVERIFY(!refused.saved);
        QCOMPARE(refused.refusal.text, Fault({kSettleAboveZeroFault.arg(r2).arg(QStringLiteral("R2"), QStringLiteral("150"))}));
        QCOMPARE(Amounts(d), before);
        QCOMPARE(Ver(d, 1), v1);
        QCOMPARE(Ver(d, 2), v2);
    }

    // Each refusal with its text, gathered in one message, and nothing written; the
    // cases run one after the other on one fixture, since none of them writes.
    void refusals_data() { addKindRows(); }
    void refusals()
    {
        QFETCH(QString, code);
        const DocKind& s = fill(code);
        const DocKind& d = Settled(s);
        const QString a = kSettleAboveZeroFault, b = kSettleBelowZeroFault, label = SettlementPartnerLabel(s);
        struct Case {
            const char* name;
            const char* gone;  // "way", "ywy", "partner": that master is deleted for the case
            QList<double> docs, amounts;
            QStringList faults;
        };
        const Case cases[] = {
            {"over", "", {2, 1}, {150, 300.5}, {a.arg(2).arg(QStringLiteral("R1"), QStringLiteral("300"))}},
            {"zero and wrong sign", "", {1, 2}, {0, -5},
             {a.arg(1).arg(QStringLiteral("R1"), QStringLiteral("300")), a.arg(2).arg(QStringLiteral("R2"), QStringLiteral("150"))}},
            {"overpaid", "", {3}, {-31}, {b.arg(1).arg(QStringLiteral("R3"), QStringLiteral("-30"))}},
            {"overpaid wrong sign", "", {3}, {10}, {b.arg(1).arg(QStringLiteral("R3"), QStringLiteral("-30"))}},
            {"cleared", "", {4}, {10}, {kSettleClearedFault.arg(1).arg(QStringLiteral("R4"))}},
            {"other partner and gone", "", {1, 5, 99}, {10, 10, 10},
             {kSettleStaleFault.arg(2).arg(QStringLiteral("R5"), label), kSettleStaleFault.arg(3).arg(QStringLiteral("R99"), label)}},
            {"twice", "", {1, 2, 1}, {10, 10, 10}, {kSettleDuplicateFault.arg(3).arg(QStringLiteral("R1")).arg(1)}},
            {"way gone", "way", {1}, {10}, {SettlementMasterGoneFault(QStringLiteral("支付方式"))}},
            {"salesman gone", "ywy", {1}, {10}, {SettlementMasterGoneFault(QStringLiteral("业务员"))}},
            {"partner gone and over", "partner", {1}, {301},
             {SettlementMasterGoneFault(label), a.arg(1).arg(QStringLiteral("R1"), QStringLiteral("300"))}},
        };
        const bool kh = s.partner == DocPartner::Customer;
        for (const Case& c : cases) {
            const QString gone = QString::fromLatin1(c.gone);
            if (gone == QLatin1String("way")) Exec("delete from TZffs where ZffsId=1");
            if (gone == QLatin1String("ywy")) Exec("delete from TYwy where YwyId=1");
            if (gone == QLatin1String("partner")) Exec(kh ? "delete from TKh where KhId=401" : "delete from TGys where GysId=301");
            std::vector<SettlementLine> lines;
            for (int i = 0; i < c.docs.size(); ++i) lines.push_back(Line(c.docs[i], c.amounts[i], QStringLiteral("R%1").arg(c.docs[i])));
            const QList<double> before = Amounts(d);
            const DocSaveOutcome out = SaveSettlement(s, Draft(s, QStringLiteral("JS-R"), lines));
            QVERIFY2(!out.saved, c.name);
            QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Faults));
            QCOMPARE(out.refusal.text, Fault(c.faults));
            QCOMPARE(Count(s), 0.0);
            QCOMPARE(Amounts(d), before);
            if (gone == QLatin1String("way")) Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金')");
            if (gone == QLatin1String("ywy")) Exec("insert into TYwy (YwyId, YwyName) values (1,'张三')");
            if (gone == QLatin1String("partner"))
                Exec(kh ? "insert into TKh (KhId, KhName) values (401,'甲客户')" : "insert into TGys (GysId, GysName) values (301,'甲供应商')");
        }
        // The same lines on an edit of a saved settlement (one line by 10 of R2) are
        // refused alike, and the settlement and its documents stay as stored.
        const DocSaveOutcome saved = SaveSettlement(s, Draft(s, QStringLiteral("JS-S"), {Line(2, 10)}));
        QVERIFY(saved.saved);
        const QList<double> stored = Amounts(d);
        const SettlementBasis basis = ReadSettlementBasis(s, saved.id);
        for (const Case& c : cases) {
            if (*c.gone) continue;
            std::vector<SettlementLine> lines;
            for (int i = 0; i < c.docs.size(); ++i) lines.push_back(Line(c.docs[i], c.amounts[i], QStringLiteral("R%1").arg(c.docs[i])));
            const DocSaveOutcome edit = SaveEditedSettlement(s, Draft(s, QStringLiteral("JS-S"), lines), basis);
            QCOMPARE(int(edit.refusal.kind), int(DocRefusalKind::Faults));
            QCOMPARE(Amounts(d), stored);
            QCOMPARE(LineCount(s), 1.0);
        }
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A settlement's money is the cash of the period its date falls in.  Dated at or
    // before the opening (two minutes before it, in its own second, a few hundred
    // milliseconds after it, which the tables keep as that second) it would lower what
    // is owed while the cash the opening holds stays: refused, nothing stored.  One
    // begun before another workstation's opening is told so once, and again by the
    // date when saved unchanged.  An edit neither moves one the opening holds after
    // it nor takes a date at or before it.
    void datedAtTheOpening_data() { addKindRows(); }
    void datedAtTheOpening()
    {
        QFETCH(QString, code);
        const DocKind& s = fill(code);
        const DocKind& d = Settled(s);
        const QDateTime qc(QDate(2024, 3, 4), QTime(12, 0));
        Exec(QStringLiteral("insert into TSzqc (SzqcId, SzqcDate, SzqcLast) values (1, ?, %1)").arg(GetBolAsInt(true)), {qc});
        pdatSzqcDate = qc;
        // The date and the opening's moment named, and how older documents are settled.
        auto notAfterAt = [&](const QDateTime& date) {
            return Fault({QStringLiteral("“日期”（%1）要求大于期初日期（2024年03月04日12时00分00秒）；期初日期以前的单据，可以用期初日期以后的日期结算；")
                              .arg(GetChsDateTimeString(DocDateToSecond(date)))});
        };
        const QString notAfter = notAfterAt(qc);
        const QList<double> before = Amounts(d);
        for (const QDateTime& date : {qc.addSecs(-120), qc, qc.addMSecs(300), qc.addMSecs(999)}) {
            SettlementDraft draft = Draft(s, QStringLiteral("JS-Q"), {Line(1, 10)});
            draft.header.date = date;
            const DocSaveOutcome out = SaveSettlement(s, draft);
            QVERIFY2(!out.saved, qPrintable(date.toString(Qt::ISODateWithMs)));
            QCOMPARE(out.refusal.text, notAfterAt(date));
            QCOMPARE(Count(s), 0.0);
            QCOMPARE(Amounts(d), before);
        }
        // Begun before another workstation's opening, dated in its second.
        pdatSzqcDate = qc.addDays(-1);
        SettlementDraft draft = Draft(s, QStringLiteral("JS-Q"), {Line(1, 10)});
        draft.header.date = qc;
        QCOMPARE(int(SaveSettlement(s, draft).refusal.kind), int(DocRefusalKind::OpeningMoved));
        QCOMPARE(pdatSzqcDate, qc);
        QCOMPARE(SaveSettlement(s, draft).refusal.text, notAfter);
        QCOMPARE(Count(s), 0.0);
        draft.header.date = qc.addMSecs(1300);
        const DocSaveOutcome saved = SaveSettlement(s, draft);
        QVERIFY(saved.saved);
        QCOMPARE(conv::ToDate(testsupport::Value(QStringLiteral("select %1 from %2").arg(H(s, "Date"), s.HeadTable()))), qc.addSecs(1));
        // The edit: to a date at the opening, and of one the opening holds, which keeps
        // its date and amounts (its remark, way and salesman may change).
        const QList<double> stored = Amounts(d);
        SettlementDraft edit = Draft(s, QStringLiteral("JS-Q"), {Line(1, 20)});
        edit.header.date = qc;
        QCOMPARE(SaveEditedSettlement(s, edit, ReadSettlementBasis(s, saved.id)).refusal.text, notAfter);
        const QDateTime old = qc.addSecs(-3600);
        Exec(QStringLiteral("update %1 set %2=?").arg(s.HeadTable(), H(s, "Date")), {old});
        const QString frozen = Fault({QStringLiteral("本单的“日期”（2024年03月04日11时00分00秒）不晚于期初日期（2024年03月04日12时00分00秒），"
                                                     "它的金额已经计入期初的现金，修改时只能保持它的日期、金额和往来单位不变；")});
        edit.header.date = qc.addSecs(3600);
        QCOMPARE(SaveEditedSettlement(s, edit, ReadSettlementBasis(s, saved.id)).refusal.text, frozen);
        edit.header.date = old.addSecs(-60);
        QCOMPARE(SaveEditedSettlement(s, edit, ReadSettlementBasis(s, saved.id)).refusal.text, frozen);
        edit.header.date = old;
        QCOMPARE(SaveEditedSettlement(s, edit, ReadSettlementBasis(s, saved.id)).refusal.text, frozen);  // 10 to 20
        QCOMPARE(Amounts(d), stored);
        SettlementBasis basis = ReadSettlementBasis(s, saved.id);
        SettlementDraft kept = Draft(s, QStringLiteral("JS-Q"), basis.loaded);
        kept.header.date = old;
        kept.header.bz = QStringLiteral("补记");
        QVERIFY(SaveEditedSettlement(s, kept, basis).saved);
        QCOMPARE(testsupport::Value(QStringLiteral("select %1 from %2").arg(H(s, "Bz"), s.HeadTable())).toString(), QStringLiteral("补记"));
        QCOMPARE(Amounts(d), stored);
        // Its delete would give its amount back to the document while the opening's
        // cash keeps it: refused inside the delete, by the opening stored.
        const DocSaveOutcome del = DeleteSettlement(s, saved.id, -1);
        QCOMPARE(int(del.refusal.kind), int(DocRefusalKind::Frozen));
        QCOMPARE(del.refusal.text, QStringLiteral("该单据的“日期”（2024年03月04日11时00分00秒）不晚于期初日期（2024年03月04日12时00分00秒），"
                                                  "它的金额已经计入期初的现金，删除它会使资产总表的现金与单据不符，所以不能删除。"));
        QCOMPARE(Count(s), 1.0);
        QCOMPARE(Amounts(d), stored);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // On one fixture: the input faults before anything is read, a number another
    // settlement took; an edit that applies its difference to the amounts as stored,
    // not as loaded; and a failure inside the save, which changes no document.
    void storedAmountsAndFailures_data() { addKindRows(); }
    void storedAmountsAndFailures()
    {
        QFETCH(QString, code);
        const DocKind& s = fill(code);
        const DocKind& d = Settled(s);
        const QString label = s.partner == DocPartner::Customer ? QStringLiteral("客户") : QStringLiteral("供应商");
        SettlementDraft e = Draft(s, QStringLiteral("  "), {});
        e.header.partnerId = -1;
        e.header.wayId = -1;
        e.header.ywyId = -1;
        DocSaveOutcome out = SaveSettlement(s, e);
        QCOMPARE(out.refusal.text, Fault({QStringLiteral("“单号”不能空；"), QStringLiteral("请选择“") + label + QStringLiteral("”；"),
                                          QStringLiteral("请选择“支付方式”；"), QStringLiteral("请选择“业务员”；"),
                                          QStringLiteral("“结算明细列表”中至少要包含一张要结算的单据；")}));
        QVERIFY(SaveSettlement(s, Draft(s, QStringLiteral("JS-T"), {Line(1, 10)})).saved);
        out = SaveSettlement(s, Draft(s, QStringLiteral(" JS-T"), {Line(2, 10)}));
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::NumberTaken));
        QCOMPARE(Paid(d, 2), 50.0);
        QCOMPARE(Paid(d, 1), 10.0);
        // Another settlement takes R1's rest after the edit was loaded.
        Exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(s.lineTable)));
        Exec(QStringLiteral("delete from %1").arg(s.HeadTable()));
        Exec(QStringLiteral("update %1 set %2=0, %3=300 where %4=1").arg(d.HeadTable(), H(d, d.paid), H(d, d.owed), H(d, "Id")));
        const DocSaveOutcome first = SaveSettlement(s, Draft(s, QStringLiteral("JS-A"), {Line(1, 100)}));
        QVERIFY(first.saved);
        const SettlementBasis b = ReadSettlementBasis(s, first.id);
        QVERIFY(SaveSettlement(s, Draft(s, QStringLiteral("JS-B"), {Line(1, 180)})).saved);  // 20 left open
        e = Loaded(s, QStringLiteral("JS-A"), b);
        e.lines[0].amount = 150;
        e.lines[0].rowState = 1;
        DocSaveOutcome edit = SaveEditedSettlement(s, e, b);
        QCOMPARE(edit.refusal.text, Fault({kSettleAboveZeroFault.arg(1).arg(QStringLiteral("R1"), QStringLiteral("120"))}));
        QCOMPARE(Paid(d, 1), 280.0);
        e.lines[0].amount = 120;
        QVERIFY(SaveEditedSettlement(s, e, b).saved);
        QCOMPARE(Paid(d, 1), 300.0);
        QCOMPARE(Owed(d, 1), 0.0);

        // The second line's insert fails.
        const QString lt = QString::fromLatin1(s.lineTable), idx = s.LineStem() + QStringLiteral("Index");
        if (testsupport::CurrentEngine() == DbEngine::SQLite) {
            Exec(QStringLiteral("CREATE TRIGGER tst_fail_mx BEFORE INSERT ON %1 WHEN NEW.%2 = 2 BEGIN SELECT RAISE(ABORT, 'injected'); END").arg(lt, idx));
        } else {
            Exec(QStringLiteral("CREATE FUNCTION tst_fail_mx() RETURNS trigger AS $$ BEGIN IF NEW.%1 = 2 THEN RAISE EXCEPTION 'injected'; END IF; "
                                "RETURN NEW; END $$ LANGUAGE plpgsql").arg(idx.toLower()));
            Exec(QStringLiteral("CREATE TRIGGER tst_fail_mx BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION tst_fail_mx()").arg(lt));
        }
        MsgBoxResponder::Clear();
        const QList<double> before = Amounts(d);
        const DocSaveOutcome failed = SaveSettlement(s, Draft(s, QStringLiteral("JS-F"), {Line(2, 100), Line(3, -10)}));
        QVERIFY(!failed.saved);
        QCOMPARE(int(failed.refusal.kind), int(DocRefusalKind::Failed));
        QCOMPARE(Amounts(d), before);
        QCOMPARE(Count(s), 2.0);
        QCOMPARE(LineCount(s), 2.0);
        MsgBoxResponder::Clear();
    }

    // Two workstations on one document: the second waits for the first's lock and is
    // refused when the first left too little.  On PostgreSQL the second starts while
    // the first holds the lock; SQLite's writers run one after the other.
    void twoWorkstations_data() { addKindRows(); }
    void twoWorkstations()
    {
        QFETCH(QString, code);
        const DocKind& s = fill(code);
        const DocKind& d = Settled(s);
        if (testsupport::CurrentEngine() == DbEngine::SQLite) {
            QVERIFY(SaveSettlement(s, Draft(s, QStringLiteral("JS-1"), {Line(1, 250)})).saved);
        } else {
            const ConnectionSettings cs = GetMainConn()->Settings();
            std::atomic<int> stage{0};
            std::atomic<bool> mineDone{false};
            bool sawWaiter = false;
            QString error;
            // The first workstation: takes the document's lock, settles 250 and keeps
            // its transaction open until the second waits for the lock.
            auto first = [&] {
                try {
                    Connection c;
                    c.Open(cs);
                    c.BeginTrans();
                    c.Execute(SqlXactLock(d.HeadTable() + QStringLiteral(":1")), {});
                    MoveSettledAmount(c, QString::fromLatin1(d.headStem), 1, 250);
                    stage = 1;
                    sawWaiter = testsupport::WaitForLockWaiter(cs.database, [&] { return mineDone.load(); });
                    c.CommitTrans();
                } catch (const VbError& e) {
                    error = e.Description();
                    stage = 1;
                }
            };
            std::unique_ptr<QThread> t(QThread::create(first));
            t->start();
            while (stage.load() == 0) QThread::msleep(5);
            const DocSaveOutcome out = SaveSettlement(s, Draft(s, QStringLiteral("JS-2"), {Line(1, 120)}));
            mineDone = true;
            QVERIFY(t->wait());
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(sawWaiter);  // it waited for the lock
            QCOMPARE(out.refusal.text, Fault({kSettleAboveZeroFault.arg(1).arg(QStringLiteral("R1"), QStringLiteral("50"))}));
            QCOMPARE(Paid(d, 1), 250.0);
            QCOMPARE(Count(s), 0.0);
            return;
        }
        const DocSaveOutcome out = SaveSettlement(s, Draft(s, QStringLiteral("JS-2"), {Line(1, 120)}));
        QCOMPARE(out.refusal.text, Fault({kSettleAboveZeroFault.arg(1).arg(QStringLiteral("R1"), QStringLiteral("50"))}));
        QCOMPARE(Paid(d, 1), 250.0);
    }
};

TVRN_TEST_MAIN(TestSettlement)
#include "tst_settlement.moc"
