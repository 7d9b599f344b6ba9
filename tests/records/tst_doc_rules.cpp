#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "records/doc_writers_opening.h"
#include "records/doc_writers_purchase.h"
#include "records/doc_writers_retail.h"
#include "records/doc_writers_sales.h"
#include "records/doc_writers_settlements.h"
#include "records/doc_writers_stock.h"
#include "records/doc_writers_stocktake.h"
#include "records/tabledef.h"
#include <functional>

// What the document writers compute: the paid and owed pairs, the period opening, the
// change stamp.  (Where their arguments land: tst_writer_arguments.)
namespace {

const QDateTime kDay(QDate(2026, 3, 2), QTime(9, 0, 0));

RecordsetPtr Row(const QString& table, double id)
{
    const QString stem = table.mid(1);
    return GetRecordSetFromMainDB(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + stem +
                                  QStringLiteral("Id=") + conv::NumText(id));
}

double Num(const QString& table, double id, const QString& column) { return Row(table, id)->Fields(column).Dbl(); }
QString Text(const QString& table, double id, const QString& column)
{
    return conv::ToText(Row(table, id)->Fields(column).Value());
}

// A money-bearing header: how to insert it with a total, how to rewrite its total.
struct OwedKind {
    QString table, settled, open;
    std::function<double(double)> add;
    std::function<bool(double, double)> update;
};

std::vector<OwedKind> OwedKinds()
{
    return {
        {"TPfxsd", "PfxsdYs", "PfxsdQs",
         [](double zje) { return TPfxsd_Addnew("S1", "", 1, 1, 1, 1, kDay, kDay, 1, "", "", 1, 1, zje, 0, zje, 0, 0, 0); },
         [](double id, double zje) {
             return TPfxsd_Update("S1", "", 1, 1, 1, 1, kDay, kDay, 1, "", "", 1, 1, zje, 0, zje, 0, 0, 0, id);
         }},
        {"TPfthd", "PfthdYf", "PfthdQf",
         [](double zje) { return TPfthd_Addnew("R1", 1, 1, 1, 1, kDay, kDay, 1, "", "", 1, 1, zje, 0, zje); },
         [](double id, double zje) { return TPfthd_Update("R1", 1, 1, 1, 1, kDay, kDay, 1, "", "", 1, 1, zje, 0, zje, id); }},
        {"TCgjhd", "CgjhdYf", "CgjhdQf",
         [](double zje) { return TCgjhd_Addnew("J1", "", 1, 1, 1, 1, kDay, kDay, 1, "", "", 1, 1, zje, 0, zje); },
         [](double id, double zje) {
             return TCgjhd_Update("J1", "", 1, 1, 1, 1, kDay, kDay, 1, "", "", 1, 1, zje, 0, zje, id);
         }},
        {"TCgthd", "CgthdYs", "CgthdQs",
         [](double zje) { return TCgthd_Addnew("T1", 1, 1, 1, 1, kDay, kDay, 1, "", "", 1, 1, zje, 0, zje); },
         [](double id, double zje) { return TCgthd_Update("T1", 1, 1, 1, 1, kDay, kDay, 1, "", "", 1, 1, zje, 0, zje, id); }},
    };
}

} // namespace

class TestDocRules : public QObject {
    Q_OBJECT
private slots:
    // A new document is fully owed; an edit keeps the settled amount and derives the
    // open amount from the new total, rounded, never clamped.
    void owedPairs_data() { testsupport::AddEngineRows(); }
    void owedPairs()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writers run inside a save
        for (const OwedKind& k : OwedKinds()) {
            const double id = k.add(100);
            QCOMPARE(Num(k.table, id, k.settled), 0.0);
            QCOMPARE(Num(k.table, id, k.open), 100.0);

            // 30 settled (by the payment rule, which touches these two columns only).
            testsupport::Exec(QStringLiteral("update %1 set %2=30, %3=70").arg(k.table, k.settled, k.open));
            QVERIFY(k.update(id, 120));
            QCOMPARE(Num(k.table, id, k.settled), 30.0);
            QCOMPARE(Num(k.table, id, k.open), 90.0);
            QVERIFY(k.update(id, 20));
            QCOMPARE(Num(k.table, id, k.settled), 30.0);
            QCOMPARE(Num(k.table, id, k.open), -10.0);

            // The new open amount is rounded; the inserted one is the total as passed.
            testsupport::Exec(QStringLiteral("update %1 set %2=0.1").arg(k.table, k.settled));
            QVERIFY(k.update(id, 0.3));
            QCOMPARE(Num(k.table, id, k.open), 0.2);
            const double exact = k.add(12.3456789012345);
            QCOMPARE(Num(k.table, exact, k.open), 12.3456789012345);
            const double zero = k.add(0);
            QCOMPARE(Num(k.table, zero, k.settled), 0.0);
            QCOMPARE(Num(k.table, zero, k.open), 0.0);
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    // The period opening gets a short id and is flagged current; its rows get long ids.
    void periodOpening_data() { testsupport::AddEngineRows(); }
    void periodOpening()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writers run inside a save
        plngPcNum = 3;
        const long first = TSzqc_Addnew(kDay, 1);
        QCOMPARE(first, 300000001L);
        RecordsetPtr rs = Row("TSzqc", first);
        QCOMPARE(rs->Fields("SzqcLast").Lng(), 1LL);
        QCOMPARE(rs->Fields("SzqcPreId").Dbl(), 1.0);
        QCOMPARE(rs->Fields("SzqcDate").Date(), kDay);
        QCOMPARE(TSzqcMx_Addnew(first, -2, 5, 3, 2, 6), 3000000000001.0);
        QCOMPARE(Num("TSzqcMx", 3000000000001.0, "SzqcMxCkId"), -2.0);
        QCOMPARE(TSzqcCw_Addnew(first, "Xj", "现金", 88.5), 3000000000001.0);
        QCOMPARE(Text("TSzqcCw", 3000000000001.0, "SzqcCwItemName"), QString("现金"));

        // The next opening, after the caller has cleared the flag, chains to this one.
        testsupport::Exec(QStringLiteral("update TSzqc set SzqcLast=") + QString::number(GetBolAsInt(false)));
        const long second = TSzqc_Addnew(kDay.addDays(30), first);
        QCOMPARE(second, 300000002L);
        RecordsetPtr current = GetRecordSetFromMainDB(QStringLiteral("select SzqcId, SzqcPreId from TSzqc where SzqcLast=") +
                                                      QString::number(GetBolAsInt(true)));
        QCOMPARE(current->RecordCount(), 1);
        QCOMPARE(current->Fields("SzqcId").Lng(), 300000002LL);
        QCOMPARE(current->Fields("SzqcPreId").Dbl(), 300000001.0);
    }

    // The change stamp moves to the editing workstation and operator; the creation
    // columns stay.
    void editStamp_data() { testsupport::AddEngineRows(); }
    void editStamp()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writers run inside a save
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        const double id = TLsthd_Addnew("L1", 1, 1, 1, 1, kDay, kDay, 1, "", 1, 1, 5, 0, 5);
        RecordsetPtr before = Row("TLsthd", id);
        plngPcNum = 2;
        pdblCurrentCzyId = 4;
        QVERIFY(TLsthd_Update("L1", 1, 1, 1, 1, kDay, kDay, 1, QString(), 1, 1, 5, 0, 5, id));
        RecordsetPtr after = Row("TLsthd", id);
        QCOMPARE(after->Fields("LsthdNPcNum").Lng(), 1LL);
        QCOMPARE(after->Fields("LsthdEPcNum").Lng(), 2LL);
        QCOMPARE(after->Fields("LsthdNCzyId").Dbl(), 1.0);
        QCOMPARE(after->Fields("LsthdECzyId").Dbl(), 4.0);
        QCOMPARE(after->Fields("LsthdNDate").Date(), before->Fields("LsthdNDate").Date());
        QVERIFY(after->Fields("LsthdEDate").Date() >= before->Fields("LsthdEDate").Date());
        QCOMPARE(after->Fields("LsthdBz").Str(), QString());  // an empty text stays an empty text
        QVERIFY(!after->Fields("LsthdBz").IsNull());
    }
};

TVRN_TEST_MAIN(TestDocRules)
#include "tst_doc_rules.moc"
