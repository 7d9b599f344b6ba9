#include "testsupport.h"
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

// What the document writers compute and where their arguments land: the paid and owed
// pairs, the period opening, and the writers whose argument order is not the column
// order.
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

// A writer called with an argument order of its own, and what must land where.
struct OrderCase {
    QString name, table;
    std::function<double()> write;  // returns the id of the row to look at
    QList<QPair<QString, QString>> expected;
};

std::vector<OrderCase> OrderCases()
{
    return {
        {"index 11th of 13", "TPfxsdMx",
         [] { return TPfxsdMx_Addnew(7, 5, 2, 3, 6, 1, 3, 3, "1*3", "3箱(1箱=1个)", 4, "3箱", "1箱=1个"); },
         {{"PfxsdMxIndex", "4"}, {"PfxsdMxPackageNote", "3箱(1箱=1个)"}, {"PfxsdMxPackageLeftNote", "3箱"},
          {"PfxsdMxPackageRightNote", "1箱=1个"}, {"PfxsdMxCbj", "1"}, {"PfxsdMxLr", "3"}}},
        {"id 12th of 14", "TPfxsdMx",
         [] {
             const double id = TPfxsdMx_Addnew(7, 5, 2, 3, 6, 1, 3, 3, "", "", 1, "", "");
             if (!TPfxsdMx_Update(7, 5, 2, 3, 6, 1, 3, 3, "p", "n", 9, id, "左", "右")) return 0.0;
             return id;
         },
         {{"PfxsdMxIndex", "9"}, {"PfxsdMxPackageLeftNote", "左"}, {"PfxsdMxPackageRightNote", "右"}}},
        {"retail id 12th of 14", "TLsxsdMx",
         [] {
             const double id = TLsxsdMx_Addnew(7, 5, 2, 3, 6, 1, 3, 3, "", "", 1, "", "");
             if (!TLsxsdMx_Update(7, 5, 2, 3, 6, 1, 3, 3, "p", "n", 9, id, "左", "右")) return 0.0;
             return id;
         },
         {{"LsxsdMxIndex", "9"}, {"LsxsdMxPackageLeftNote", "左"}, {"LsxsdMxPackageRightNote", "右"}}},
        {"index 8th of 10", "TCgjhdMx", [] { return TCgjhdMx_Addnew(7, 5, 2, 3, 6, "p", "n", 3, "左", "右"); },
         {{"CgjhdMxIndex", "3"}, {"CgjhdMxPackageNote", "n"}, {"CgjhdMxPackageLeftNote", "左"},
          {"CgjhdMxPackageRightNote", "右"}}},
        {"id 9th of 11", "TPfthdMx",
         [] {
             const double id = TPfthdMx_Addnew(7, 5, 2, 3, 6, "", "", 1, "", "");
             if (!TPfthdMx_Update(7, 5, 2, 3, 6, "p", "n", 8, id, "左", "右")) return 0.0;
             return id;
         },
         {{"PfthdMxIndex", "8"}, {"PfthdMxPackageLeftNote", "左"}, {"PfthdMxPackageRightNote", "右"}}},
        {"retail return id 9th of 11", "TLsthdMx",
         [] {
             const double id = TLsthdMx_Addnew(7, 5, 2, 3, 6, "", "", 1, "", "");
             if (!TLsthdMx_Update(7, 5, 2, 3, 6, "p", "n", 8, id, "左", "右")) return 0.0;
             return id;
         },
         {{"LsthdMxIndex", "8"}, {"LsthdMxPackageLeftNote", "左"}, {"LsthdMxPackageRightNote", "右"}}},
        {"order line id last", "TXsddMx",
         [] {
             const double id = TXsddMx_Addnew(7, 5, 2, 3, 6, 1, 3, 3, "", "", 1, "", "");
             if (!TXsddMx_Update(7, 5, 2, 3, 6, 1, 3, 3, "p", "n", 6, "左", "右", id)) return 0.0;
             return id;
         },
         {{"XsddMxIndex", "6"}, {"XsddMxPackageLeftNote", "左"}, {"XsddMxPackageRightNote", "右"}}},
        {"cost line id last", "TQtccdMx",
         [] {
             const double id = TQtccdMx_Addnew(7, 5, 2, 3, 6, "", "", 1, "", "");
             if (!TQtccdMx_Update(7, 5, 2, 3, 6, "p", "n", 5, "左", "右", id)) return 0.0;
             return id;
         },
         {{"QtccdMxIndex", "5"}, {"QtccdMxCbj", "2"}, {"QtccdMxPackageLeftNote", "左"},
          {"QtccdMxPackageRightNote", "右"}}},
        {"transfer index 6th of 8", "TDkdMx",
         [] {
             const double id = TDkdMx_Addnew(7, 5, 3, "", "", 1, "", "");
             if (!TDkdMx_Update(7, 5, 4, "p", "n", 3, "左", "右", id)) return 0.0;
             return id;
         },
         {{"DkdMxIndex", "3"}, {"DkdMxSl", "4"}, {"DkdMxPackageLeftNote", "左"}, {"DkdMxPackageRightNote", "右"}}},
        {"count line index last", "TFqpddMx", [] { return TFqpddMx_Addnew(7, 5, 3, "p", "n", "左", "右", 2); },
         {{"FqpddMxIndex", "2"}, {"FqpddMxPackageNote", "n"}, {"FqpddMxPackageLeftNote", "左"},
          {"FqpddMxPackageRightNote", "右"}}},
        {"missed goods index last", "TPdhzdMissMx", [] { return TPdhzdMissMx_Addnew(7, 5, 3, "p", "n", "左", "右", 2); },
         {{"PdhzdMissMxIndex", "2"}, {"PdhzdMissMxPackageLeftNote", "左"}, {"PdhzdMissMxPackageRightNote", "右"}}},
        {"summary line count 11th", "TPdhzd",
         [] { return TPdhzd_Addnew("H1", 3, 4, kDay, "", 2, 5, 10, 1, 1, 7, 11, 12, 1, 22, 24, 2); },
         {{"PdhzdJls", "7"}, {"PdhzdFqpddJls", "2"}, {"PdhzdFqpddMxSumJls", "5"}, {"PdhzdMissJls", "1"},
          {"PdhzdCkId", "3"}, {"PdhzdYwyid", "4"}}},
        {"summary update keeps the rest", "TPdhzd",
         [] {
             const double id = TPdhzd_Addnew("H1", 3, 4, kDay, "", 2, 5, 10, 1, 1, 7, 11, 12, 1, 22, 24, 2);
             if (!TPdhzd_Update("H2", 6, "备注", id)) return 0.0;
             return id;
         },
         {{"PdhzdNum", "H2"}, {"PdhzdYwyId", "6"}, {"PdhzdBz", "备注"}, {"PdhzdCkId", "3"}, {"PdhzdJls", "7"},
          {"PdhzdYkjeh", "2"}}},
        {"price adjustment index 23rd", "TTjdMx",
         [] {
             return TTjdMx_Addnew(7, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 5,
                                  QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58)));
         },
         {{"TjdMxIndex", "5"}, {"TjdMxSpPfjOld", "1"}, {"TjdMxSpKc", "15"}, {"TjdMxSpJeNew", "19"}, {"TjdMxTzje", "20"}}},
        {"settlement payment way before customer", "TPfxsjsd",
         [] { return TPfxsjsd_Addnew("X1", 3, 7, kDay, 2, "", 1, 50); },
         {{"PfxsjsdZffsId", "3"}, {"PfxsjsdKhId", "7"}, {"PfxsjsdYwyId", "2"}, {"PfxsjsdBcjshj", "50"}}},
        {"settlement payment way before supplier", "TCgjhjsd",
         [] {
             const double id = TCgjhjsd_Addnew("G1", 1, 1, kDay, 1, "", 1, 10);
             if (!TCgjhjsd_Update("G1", 3, 7, kDay, 2, "", 1, 50, id)) return 0.0;
             return id;
         },
         {{"CgjhjsdZffsId", "3"}, {"CgjhjsdGysId", "7"}, {"CgjhjsdYwyId", "2"}, {"CgjhjsdBcjshj", "50"}}},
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
        for (const OwedKind& k : OwedKinds()) {
            const double id = k.add(100);
            QCOMPARE(Num(k.table, id, k.settled), 0.0);
            QCOMPARE(Num(k.table, id, k.open), 100.0);

            // 30 settled (by the payment rule, which touches these two columns only).
            QVERIFY(ExecSql4MainDB(QStringLiteral("update %1 set %2=30, %3=70").arg(k.table, k.settled, k.open)));
            QVERIFY(k.update(id, 120));
            QCOMPARE(Num(k.table, id, k.settled), 30.0);
            QCOMPARE(Num(k.table, id, k.open), 90.0);
            QVERIFY(k.update(id, 20));
            QCOMPARE(Num(k.table, id, k.settled), 30.0);
            QCOMPARE(Num(k.table, id, k.open), -10.0);

            // The new open amount is rounded; the inserted one is the total as passed.
            QVERIFY(ExecSql4MainDB(QStringLiteral("update %1 set %2=0.1").arg(k.table, k.settled)));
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
        QVERIFY(ExecSql4MainDB(QStringLiteral("update TSzqc set SzqcLast=") + QString::number(GetBolAsInt(false))));
        const long second = TSzqc_Addnew(kDay.addDays(30), first);
        QCOMPARE(second, 300000002L);
        RecordsetPtr current = GetRecordSetFromMainDB(QStringLiteral("select SzqcId, SzqcPreId from TSzqc where SzqcLast=") +
                                                      QString::number(GetBolAsInt(true)));
        QCOMPARE(current->RecordCount(), 1);
        QCOMPARE(current->Fields("SzqcId").Lng(), 300000002LL);
        QCOMPARE(current->Fields("SzqcPreId").Dbl(), 300000001.0);
    }

    void argumentOrders_data() { testsupport::AddEngineRows(); }
    void argumentOrders()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        for (const OrderCase& oc : OrderCases()) {
            const double id = oc.write();
            QVERIFY2(id > 0, qPrintable(oc.name));
            RecordsetPtr rs = Row(oc.table, id);
            QVERIFY2(rs && rs->RecordCount() == 1, qPrintable(oc.name));
            for (const auto& [column, value] : oc.expected)
                QVERIFY2(conv::ToText(rs->Fields(column).Value()) == value,
                         qPrintable(oc.name + ": " + column + " = " + conv::ToText(rs->Fields(column).Value())));
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    // The change stamp moves to the editing workstation and operator; the creation
    // columns stay.
    void editStamp_data() { testsupport::AddEngineRows(); }
    void editStamp()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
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
