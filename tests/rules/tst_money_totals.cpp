#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "rules/money_totals.h"
#include "rules/roundnum.h"
#include "records/dockinds.h"
#include <cmath>

using testsupport::Exec;

// The money figures on both engines, over small document tables.
class TestMoneyTotals : public QObject {
    Q_OBJECT

    static QString dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        return CnvrtDateForSql(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
    }

private slots:
    void figures_data() { testsupport::AddEngineRows(); }
    void figures()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());

        // No opening yet: opening date 1900-01-01, no cash, every table empty.
        pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        for (auto fn : {GetQcxj, GetCgjhQfk, GetPfthQfk, GetCgthQsk, GetPfxsQsk, GetKcje}) QCOMPARE(fn(), 0.0);
        for (auto fn : {GetPfxsYsk, GetCgthYsk, GetLsxsJe, GetPfthYfk, GetCgjhYfk, GetLsthJe, GetQtszSum, GetSkSum, GetFkSum, GetXj})
            QCOMPARE(fn({}), 0.0);

        // Two openings, only the second flagged last; its cash item counts.
        const short t = GetBolAsInt(true), f = GetBolAsInt(false);
        Exec(QStringLiteral("insert into TSzqc (SzqcId, SzqcLast) values (1, %1)").arg(f));
        Exec(QStringLiteral("insert into TSzqc (SzqcId, SzqcLast) values (2, %1)").arg(t));
        Exec("insert into TSzqcCw (SzqcCwId, SzqcCwSzqcId, SzqcCwItemNum, SzqcCwItemValue) values (1, 1, 'Xj', 999)");
        Exec("insert into TSzqcCw (SzqcCwId, SzqcCwSzqcId, SzqcCwItemNum, SzqcCwItemValue) values (2, 2, 'Xj', 1000.5)");
        Exec("insert into TSzqcCw (SzqcCwId, SzqcCwSzqcId, SzqcCwItemNum, SzqcCwItemValue) values (3, 2, 'CgjhQfk', 77)");
        QCOMPARE(GetQcxj(), 1000.5);

        pdatSzqcDate = QDateTime(QDate(2009, 3, 1), QTime(8, 0, 0));
        // Settlements: one at the opening instant (not counted), one a second later,
        // one before, one with a null amount.
        Exec("insert into TPfxsjsd (PfxsjsdId, PfxsjsdBcjshj, PfxsjsdDate) values (1, 100, " + dt(2009, 3, 1, 8, 0, 0) + ")");
        Exec("insert into TPfxsjsd (PfxsjsdId, PfxsjsdBcjshj, PfxsjsdDate) values (2, 0.1, " + dt(2009, 3, 1, 8, 0, 1) + ")");
        Exec("insert into TPfxsjsd (PfxsjsdId, PfxsjsdBcjshj, PfxsjsdDate) values (3, 50, " + dt(2009, 2, 1) + ")");
        Exec("insert into TPfxsjsd (PfxsjsdId, PfxsjsdBcjshj, PfxsjsdDate) values (4, NULL, " + dt(2009, 4, 1) + ")");
        Exec("insert into TPfxsjsd (PfxsjsdId, PfxsjsdBcjshj, PfxsjsdDate) values (5, 0.2, " + dt(2009, 4, 1) + ")");
        QCOMPARE(GetPfxsYsk(), 0.1 + 0.2);  // as the database sums, not rounded
        Exec("insert into TCgthjsd (CgthjsdId, CgthjsdBcjshj, CgthjsdDate) values (1, 10, " + dt(2009, 5, 1) + ")");
        Exec("insert into TLsxsd (LsxsdId, LsxsdYs, LsxsdDate) values (1, 20, " + dt(2009, 5, 1) + ")");
        Exec("insert into TLsxsd (LsxsdId, LsxsdYs, LsxsdDate) values (2, 20, " + dt(2008, 5, 1) + ")");
        Exec("insert into TPfthjsd (PfthjsdId, PfthjsdBcjshj, PfthjsdDate) values (1, 3, " + dt(2009, 5, 1) + ")");
        Exec("insert into TCgjhjsd (CgjhjsdId, CgjhjsdBcjshj, CgjhjsdDate) values (1, 40, " + dt(2009, 5, 1) + ")");
        Exec("insert into TCgjhjsd (CgjhjsdId, CgjhjsdBcjshj, CgjhjsdDate) values (2, 40, " + dt(2009, 1, 1) + ")");
        Exec("insert into TLsthd (LsthdId, LsthdZje, LsthdDate) values (1, 2, " + dt(2009, 5, 1) + ")");
        Exec("insert into TQtszd (QtszdId, QtszdJe, QtszdDate) values (1, -5.5, " + dt(2009, 6, 1) + ")");
        Exec("insert into TQtszd (QtszdId, QtszdJe, QtszdDate) values (2, 7, " + dt(2009, 6, 2) + ")");
        QCOMPARE(GetCgthYsk(), 10.0);
        QCOMPARE(GetLsxsJe(), 20.0);
        QCOMPARE(GetPfthYfk(), 3.0);
        QCOMPARE(GetCgjhYfk(), 40.0);
        QCOMPARE(GetLsthJe(), 2.0);
        QCOMPARE(GetQtszSum(), 1.5);
        QCOMPARE(GetSkSum(), 30.3);
        QCOMPARE(GetFkSum(), 45.0);
        QCOMPARE(GetXj(), 1000.5 + 1.5 + 30.3 - 45.0);
        // As of a moment: what is dated after it is not counted, what is dated on it is.
        QCOMPARE(GetPfxsYsk(QDateTime(QDate(2009, 3, 1), QTime(8, 0, 1))), 0.1);
        QCOMPARE(GetXj(QDateTime(QDate(2009, 6, 1), QTime(0, 0))), 1000.5 - 5.5 + 30.3 - 45.0);
        QCOMPARE(GetXj(), 1000.5 + 1.5 + 30.3 - 45.0);  // and the bound is this call's alone

        // Owed sums: any date, rows with 0 left out.
        Exec("insert into TCgjhd (CgjhdId, CgjhdQf, CgjhdDate) values (1, 12.5, " + dt(2001, 1, 1) + ")");
        Exec("insert into TCgjhd (CgjhdId, CgjhdQf, CgjhdDate) values (2, 0, " + dt(2009, 5, 1) + ")");
        Exec("insert into TCgjhd (CgjhdId, CgjhdQf, CgjhdDate) values (3, 7.5, " + dt(2009, 5, 1) + ")");
        Exec("insert into TPfthd (PfthdId, PfthdQf, PfthdDate) values (1, 4, " + dt(2001, 1, 1) + ")");
        Exec("insert into TCgthd (CgthdId, CgthdQs, CgthdDate) values (1, 6, " + dt(2001, 1, 1) + ")");
        Exec("insert into TPfxsd (PfxsdId, PfxsdQs, PfxsdDate) values (1, 100, " + dt(2001, 1, 1) + ")");
        Exec("insert into TPfxsd (PfxsdId, PfxsdQs, PfxsdDate) values (2, -30, " + dt(2009, 5, 1) + ")");
        Exec("insert into TSp (SpId, SpJe) values (1, 500.25)");
        Exec("insert into TSp (SpId, SpJe) values (2, NULL)");
        Exec("insert into TSp (SpId, SpJe) values (3, 99.75)");
        QCOMPARE(GetCgjhQfk(), 20.0);
        QCOMPARE(GetPfthQfk(), 4.0);
        QCOMPARE(GetCgthQsk(), 6.0);
        QCOMPARE(GetPfxsQsk(), 70.0);
        QCOMPARE(GetKcje(), 600.0);

        // The asset summary's combinations.
        const double cash = CalcSum3Less(GetQcxj(), GetQtszSum(), GetSkSum(), GetFkSum());
        QCOMPARE(cash, GetXj());
        const double debts = CalcSum2(GetCgjhQfk(), GetPfthQfk());
        const double claims = CalcSum2(GetCgthQsk(), GetPfxsQsk());
        QCOMPARE(CalcSum3Less(cash, claims, GetKcje(), debts), RoundNum(cash + claims + 600.0 - 24.0));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    // Every kind whose header names its cash (DocKind::cash) is in 现金, once: the
    // opening freezes what those kinds hold, so a kind given cash and left out of the
    // figure would be frozen and never counted.
    void everyCashKindCounted_data() { testsupport::AddEngineRows(); }
    void everyCashKindCounted()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        pdatSzqcDate = QDateTime(QDate(2009, 3, 1), QTime(8, 0));
        const QDateTime after(QDate(2009, 3, 2), QTime(9, 0));
        for (const DocKind& k : DocKinds()) {
            if (!k.HoldsCash()) continue;
            const double before = GetXj();
            const QString stem = QString::fromLatin1(k.headStem);
            Exec(QStringLiteral("insert into %1 (%2Id, %2%3, %2Date) values (1, 1, %4)")
                     .arg(k.HeadTable(), stem, QString::fromLatin1(k.cash), CnvrtDateForSql(after)));
            QVERIFY2(std::abs(GetXj() - before) == 1, k.code);
        }
    }

    void failedQueryRaises_data() { testsupport::AddEngineRows(); }
    void failedQueryRaises()
    {
        // Without its table the figure is not a silent 0: the failure is reported
        // and raised to the caller (which then rolls back whatever it was saving).
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine(), false);
        bool raised = false;
        try {
            GetKcje();
        } catch (const VbError&) {
            raised = true;
        }
        QVERIFY(raised);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
    }

    void combinations()
    {
        QCOMPARE(CalcSum2(0.1, 0.2), 0.3);
        QCOMPARE(CalcSum3(0.1, 0.2, 0.3), 0.6);
        QCOMPARE(CalcSum3Less(1, 2, 3, 10), -4.0);
        QCOMPARE(CalcSum3Less(0.1, 0.2, 0.0, 0.3), 0.0);
    }
};

TVRN_TEST_MAIN(TestMoneyTotals)
#include "tst_money_totals.moc"
