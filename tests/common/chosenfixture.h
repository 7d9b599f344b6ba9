#pragma once
// The chosen-goods cases: the shared report fixture with a sixth goods item, the pen
// 钢笔 (barcode "69012", which contains the cola's "6901"), on documents of every kind
// the family reads, written through the record writers:
//   wholesale PW-4 at the first instant (customer 1): 1 @5, cost 1
//             PW-1 March 5 (customer 1, warehouse 1, salesman 1): two pen lines 10 @2 and
//                  5 @2 (cost 1 each) and a line of another item
//             PW-2 March 6 (customer 2, warehouse 2) without a salesman: 4 @3, cost 1
//             PW-5 March 10 naming no customer (warehouse 1, salesman 1): 2 @2, cost 1
//             PW-3 a second after the period: 100 @1
//   retail    PR-1 March 7 (customer 1, payment way 1, salesman 2): two pen lines 3 @6 and 1 @3 (cost 1 each)
//             PR-2 at the last instant (customer 3, payment way 2): 2 @4.5
//             PR-3 a second before the period: 50 @1
//   purchases PC-1 March 8 (supplier 1): receipt 10 for 100, and a line of another item
//             PB-1 March 9 (supplier 1): return 3 for 30
//             PC-3 a second after the period: receipt 99 for 990
#include "reportfixture.h"

namespace chosenfx {

using namespace reportfx;

struct ChosenFixtureIds {
    ReportFixtureIds base;
    long pen = 0;
};

inline ChosenFixtureIds FillChosenFixture(DbEngine e)
{
    ChosenFixtureIds m;
    m.base = FillReportFixture(e);
    const auto& b = m.base;
    const QString no;
    MainTransaction t;
    m.pen = TSp_Addnew("02-04", "69012", "N6", "钢笔", "规格", no, "支", b.splb[3], 3, 3, 3, 3, 3, 1, 2, 1, no, b.gys[1], true);
    const QDateTime after = kPeriodB.addSecs(1), before = kPeriodA.addSecs(-1);
    auto pfLine = [&](double doc, long sp, double price, double qty, double cost) {
        TPfxsdMx_Addnew(doc, sp, price, qty, price * qty, 1, qty * cost, price * qty - qty * cost, no, no, 1, no, no);
    };
    auto lsLine = [&](double doc, double price, double qty) {
        TLsxsdMx_Addnew(doc, m.pen, price, qty, price * qty, 1, qty, price * qty - qty, no, no, 1, no, no);
    };
    double id = TPfxsd_Addnew("PW-4", no, b.kh[1], b.ck[1], b.yhfs[1], b.jsfs[1], kPeriodA, kPeriodA, b.ywy[1], no, no, 1, 1, 5,
                              0, 5, 1, 4, 4);
    pfLine(id, m.pen, 5, 1, 1);
    id = TPfxsd_Addnew("PW-1", no, b.kh[1], b.ck[1], b.yhfs[1], b.jsfs[1], March(5), March(5), b.ywy[1], no, no, 3, 22, 37, 0, 37,
                       22, 15, 15);
    pfLine(id, m.pen, 2, 10, 1);
    pfLine(id, m.pen, 2, 5, 1);
    pfLine(id, b.sp[2], 1, 7, 1);
    id = TPfxsd_Addnew("PW-2", no, b.kh[2], b.ck[2], b.yhfs[2], b.jsfs[2], March(6), March(6), 0, no, no, 1, 4, 12, 0, 12, 4, 8, 8);
    pfLine(id, m.pen, 3, 4, 1);
    id = TPfxsd_Addnew("PW-5", no, 0, b.ck[1], b.yhfs[1], b.jsfs[1], March(10), March(10), b.ywy[1], no, no, 1, 2, 4, 0, 4, 2, 2, 2);
    pfLine(id, m.pen, 2, 2, 1);
    id = TPfxsd_Addnew("PW-3", no, b.kh[1], b.ck[1], b.yhfs[1], b.jsfs[1], after, after, b.ywy[1], no, no, 1, 100, 100, 0, 100,
                       100, 0, 0);
    pfLine(id, m.pen, 1, 100, 1);

    id = TLsxsd_Addnew("PR-1", no, b.kh[1], b.ck[1], b.yhfs[1], b.zffs[1], March(7), March(7), b.ywy[2], no, 2, 4, 16, 0, 16, 16,
                       0, 4, 12, 12);
    lsLine(id, 6, 3);
    lsLine(id, 3, 1);
    id = TLsxsd_Addnew("PR-2", no, b.kh[3], b.ck[2], b.yhfs[2], b.zffs[2], kPeriodB, kPeriodB, b.ywy[1], no, 1, 2, 10, 0, 10, 10,
                       0, 2, 8, 8);
    lsLine(id, 4.5, 2);
    id = TLsxsd_Addnew("PR-3", no, b.kh[1], b.ck[1], b.yhfs[1], b.zffs[1], before, before, b.ywy[1], no, 1, 50, 50, 0, 50, 50, 0,
                       50, 0, 0);
    lsLine(id, 1, 50);

    id = TCgjhd_Addnew("PC-1", no, b.gys[1], b.ck[1], b.yhfs[1], b.jsfs[1], March(8), March(8), b.ywy[1], no, no, 2, 15, 105, 0,
                       105);
    TCgjhdMx_Addnew(id, m.pen, 10, 10, 100, no, no, 1, no, no);
    TCgjhdMx_Addnew(id, b.sp[2], 1, 5, 5, no, no, 2, no, no);
    id = TCgthd_Addnew("PB-1", b.gys[1], b.ck[1], b.yhfs[1], b.jsfs[1], March(9), March(9), b.ywy[1], no, no, 1, 3, 30, 0, 30);
    TCgthdMx_Addnew(id, m.pen, 10, 3, 30, no, no, 1, no, no);
    id = TCgjhd_Addnew("PC-3", no, b.gys[1], b.ck[1], b.yhfs[1], b.jsfs[1], after, after, b.ywy[1], no, no, 1, 99, 990, 0, 990);
    TCgjhdMx_Addnew(id, m.pen, 10, 99, 990, no, no, 1, no, no);
    if (!t.Commit()) QTest::qFail("chosen-goods fixture not written", __FILE__, __LINE__);
    return m;
}

} // namespace chosenfx
