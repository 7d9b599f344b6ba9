#pragma once
// The shared database of the report tests: a few of each master kind, a period opening,
// and documents of every kind on the bounds of the period (March 2026, to the second),
// in it, one second outside it and before the opening, settlements included.  Written
// through the record writers and posted by the kinds' stock legs, as the saves do, so
// that the stored stock is what the documents say.  Every report family runs its rows
// on it (the golden results); a test that needs a case of its own adds to it.
//
// Masters, written by their writers (the first of each kind has the lowest id and number):
//   warehouses 1 甲仓, 2 乙仓, 3 丙仓 (no stock); customers 1-3; suppliers 1-2;
//   salesmen, settlement, shipping and payment ways, income and expense items 1-2;
//   categories 1 食品 > 2 饮料, 3 日用; goods 1 可乐 and 2 雪碧 (饮料, supplier 1),
//   3 毛巾 and 4 牙刷 (日用, supplier 2; 4 is made by the assembly and split again);
//   5 毛刷 (日用, supplier 2) never moved, its wholesale price below its cost; goods 1 has
//   the package 箱 of 12; salesman 1 earns a commission on goods 2.
// Opening 2026-02-28 12:00:00: 甲仓 1:10 @2, 2:20 @1.5; 乙仓 1:5 @2.  Before it, a wholesale
// and a retail sale each of goods 1 with another item, never posted.  Every golden row
// reads some document of it: a row that reads none fails its golden test.
#include "dbfixture.h"
#include "found.h"
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "rules/stockmoves.h"
#include "records/dockinds.h"
#include "records/master_writers.h"
#include "records/doc_writers_opening.h"
#include "records/doc_writers_other.h"
#include "records/doc_writers_purchase.h"
#include "records/doc_writers_retail.h"
#include "records/doc_writers_sales.h"
#include "records/doc_writers_settlements.h"
#include "records/doc_writers_stock.h"
#include "records/doc_writers_stocktake.h"
#include "rules/permissions.h"
#include "rules/stock.h"
#include <QTest>
#include <array>

namespace reportfx {

using testsupport::Exec;

// The period every report of the fixture is run over, and the opening before it.
inline const QDateTime kPeriodA(QDate(2026, 3, 1), QTime(0, 0, 0));
inline const QDateTime kPeriodB(QDate(2026, 3, 31), QTime(23, 59, 59));
inline const QDateTime kOpening(QDate(2026, 2, 28), QTime(12, 0, 0));

inline QDateTime March(int d, int h = 10) { return QDateTime(QDate(2026, 3, d), QTime(h, 0, 0)); }

// The ids the writers gave, by the masters' order above (index 1 is the first).
struct ReportFixtureIds {
    std::array<long, 4> ck{}, kh{}, splb{};
    std::array<long, 3> gys{}, ywy{}, jsfs{}, yhfs{}, zffs{}, szxm{};
    std::array<long, 6> sp{};
    long qtjcyy = 0, qtccyy = 0;
    long szqc = 0;
    double pfxsdA = 0, cgjhdA = 0;  // the documents on the first instant of the period
};

inline ReportFixtureIds AddFixtureMasters()
{
    testsupport::CreateCfgStore();
    penmSetting_PackageNoteType = 1;
    pdblCurrentCzyId = 1;
    pstrCurrentCzyName = QStringLiteral("管理员");
    ForgetCachedRights();
    if (testsupport::Num("select count(*) from TCzy where CzyId=1") == 0)
        Exec("insert into TCzy (CzyId, CzyNum, CzyName) values (1,'001','管理员')");
    ReportFixtureIds m;
    const QString e;
    MainTransaction t;
    const char* const cks[] = {"甲仓", "乙仓", "丙仓"};
    const char* const khs[] = {"客户甲", "客户乙", "客户丙"};
    for (int i = 1; i <= 3; ++i) {
        m.ck[size_t(i)] = TCk_Addnew(QStringLiteral("0%1").arg(i), QString::fromUtf8(cks[i - 1]), e);
        m.kh[size_t(i)] = TKh_Addnew(0, e, QStringLiteral("K0%1").arg(i), QString::fromUtf8(khs[i - 1]), 0, e, e, e, e, e, e,
                                     e, e, e, e, e, e, e, e, e, e, false, false);
    }
    m.gys[1] = TGys_Addnew(0, e, "G01", "甲供应商", "甲供应商有限公司", "010-1", e, e, e, e, e, e, e, e, e, e, e, e, e, "常年",
                           false, false);
    m.gys[2] = TGys_Addnew(0, e, "G02", "乙供应商", "乙供应商有限公司", e, e, e, e, e, e, e, e, e, e, e, e, e, e, e, false,
                           false);
    m.ywy[1] = TYwy_Addnew("Y01", "张三", e, e, e, 0);
    m.ywy[2] = TYwy_Addnew("Y02", "李四", e, e, e, 0);
    m.jsfs[1] = TJsfs_Addnew("J01", "现金", e);
    m.jsfs[2] = TJsfs_Addnew("J02", "转账", e);
    m.yhfs[1] = TYhfs_Addnew("H01", "自提", e);
    m.yhfs[2] = TYhfs_Addnew("H02", "快递", e);
    m.zffs[1] = TZffs_Addnew("Z01", "现金", e);
    m.zffs[2] = TZffs_Addnew("Z02", "刷卡", e);
    m.szxm[1] = TSzxm_Addnew("S01", "房租", e);
    m.szxm[2] = TSzxm_Addnew("S02", "电费", e);
    m.qtjcyy = TQtjcyy_Addnew("R01", "赠品", e);
    m.qtccyy = TQtccyy_Addnew("R02", "损耗", e);
    m.splb[1] = TSplb_Addnew(0, "01", "食品");
    m.splb[2] = TSplb_Addnew(m.splb[1], "0101", "饮料");
    m.splb[3] = TSplb_Addnew(0, "02", "日用");
    struct Goods {
        const char *code, *tm, *name;
        int lb, gys;
        double cbj, kcMin, kcMax;
    };
    const Goods goods[] = {{"01-01", "6901", "可乐", 2, 1, 2, 5, 20},   {"01-02", "6902", "雪碧", 2, 1, 1.5, 50, 100},
                           {"02-01", "7701", "毛巾", 3, 2, 4, 0, 5},    {"02-02", "7702", "牙刷", 3, 2, 1, 1, 10},
                           {"02-03", "7703", "毛刷", 3, 2, 3, 2, 10}};
    for (int i = 1; i <= 5; ++i) {
        const Goods& g = goods[i - 1];
        const double c = g.cbj;
        const long id = TSp_Addnew(QString::fromUtf8(g.code), QString::fromUtf8(g.tm), QStringLiteral("N%1").arg(i),
                                   QString::fromUtf8(g.name), QStringLiteral("规格"), e, QStringLiteral("个"),
                                   m.splb[size_t(g.lb)], c * 1.5, c * 1.5, c * 1.5, c * 1.5, c * 1.5, c, c * 2, c, e,
                                   m.gys[size_t(g.gys)], true);
        m.sp[size_t(i)] = id;
        // The goods' own stock limits have no writer of their own: the goods window keeps them.
        Exec("update TSp set SpKcMin = ?, SpKcMax = ? where SpId = ?", {g.kcMin, g.kcMax, qlonglong(id)});
    }
    TSpKcLimit_Addnew(m.sp[1], m.ck[1], 10, 8);
    TSpKcLimit_Addnew(m.sp[2], m.ck[1], 30, 25);
    TSpKcLimit_Addnew(m.sp[1], m.ck[2], 4, 1);
    TSpKcLimit_Addnew(m.sp[3], m.ck[2], 5, 0);
    TSpPackage_Addnew(m.sp[1], "箱", 12);
    // Goods 5 priced below its cost for wholesale (the price rules' default rule meets
    // it); salesman 1's commission on goods 2.
    Exec("update TSp set SpPfj = 2 where SpId = ?", {qlonglong(m.sp[5])});
    TYwySpBonusRate_Addnew(m.sp[2], m.ywy[1], 0.1);
    if (!t.Commit()) QTest::qFail("report fixture masters not written", __FILE__, __LINE__);
    return m;
}

// Posts a written document by its kind's legs, inside the caller's transaction.
inline void PostFixtureDoc(const char* code, double id)
{
    AddStockLines(StoredDocStockLines(testsupport::Found(FindDocKind(QString::fromLatin1(code)), QString::fromLatin1(code)), id));
}

inline void AddFixtureDocuments(ReportFixtureIds& m)
{
    const QString e;
    const auto& ck = m.ck;
    const auto& kh = m.kh;
    const auto& gys = m.gys;
    const auto& ywy = m.ywy;
    const auto& js = m.jsfs;
    const auto& yh = m.yhfs;
    const auto& zf = m.zffs;
    const auto& sz = m.szxm;
    const auto& sp = m.sp;
    MainTransaction t;
    // Written before the opening was made: the opening's stock counts it, no period does.
    // Goods 2 given with goods 1 (a line at no price): the goods sold together.
    const double px0 = TPfxsd_Addnew("PX-0", e, kh[1], ck[1], yh[1], js[1], kOpening.addDays(-8), kOpening.addDays(-8), ywy[1],
                                     e, e, 2, 6, 15, 0, 15, 11.5, 3.5, 3.5);
    TPfxsdMx_Addnew(px0, sp[1], 3, 5, 15, 2, 10, 5, e, e, 1, e, e);
    double id = 0;
    TQtszd_Addnew("SZ-0", sz[1], kOpening.addDays(-1), ywy[1], e, 999);

    m.szqc = TSzqc_Addnew(kOpening, 0);
    TSzqcMx_Addnew(m.szqc, ck[1], sp[1], 10, 2, 20);
    TSzqcMx_Addnew(m.szqc, ck[2], sp[1], 5, 2, 10);
    TSzqcMx_Addnew(m.szqc, -2, sp[1], 15, 2, 30);
    TSzqcMx_Addnew(m.szqc, ck[1], sp[2], 20, 1.5, 30);
    TSzqcMx_Addnew(m.szqc, -2, sp[2], 20, 1.5, 30);
    AddStockLines({{sp[1], ck[1], 10}, {sp[1], ck[2], 5}, {sp[2], ck[1], 20}});

    // Purchase receipts on both bounds, a purchase return inside.
    m.cgjhdA = TCgjhd_Addnew("CJ-1", e, gys[1], ck[1], yh[1], js[1], kPeriodA, kPeriodA.addDays(30), ywy[1], e, e, 2, 15, 28,
                             0, 28);
    TCgjhdMx_Addnew(m.cgjhdA, sp[1], 2, 10, 20, e, e, 1, e, e);
    TCgjhdMx_Addnew(m.cgjhdA, sp[2], 1.6, 5, 8, e, e, 2, e, e);
    PostFixtureDoc("Cgjhd", m.cgjhdA);
    id = TCgjhd_Addnew("CJ-2", e, gys[2], ck[2], yh[2], js[2], kPeriodB, kPeriodB.addDays(30), ywy[2], e, e, 1, 6, 24, 0, 24);
    TCgjhdMx_Addnew(id, sp[3], 4, 6, 24, e, e, 1, e, e);
    PostFixtureDoc("Cgjhd", id);
    id = TCgthd_Addnew("CT-1", gys[1], ck[1], yh[1], js[1], March(10), March(10), ywy[1], e, e, 1, 2, 4, 0, 4);
    TCgthdMx_Addnew(id, sp[1], 2, 2, 4, e, e, 1, e, e);
    PostFixtureDoc("Cgthd", id);

    // Wholesale sales on both bounds and one second after the period, a return inside.
    m.pfxsdA = TPfxsd_Addnew("PX-1", e, kh[1], ck[1], yh[1], js[1], kPeriodA, kPeriodA, ywy[1], e, e, 1, 3, 9, 0, 9, 6, 3, 3);
    TPfxsdMx_Addnew(m.pfxsdA, sp[1], 3, 3, 9, 2, 6, 3, e, e, 1, e, e);
    PostFixtureDoc("Pfxsd", m.pfxsdA);
    id = TPfxsd_Addnew("PX-2", e, kh[2], ck[2], yh[2], js[2], kPeriodB, kPeriodB, ywy[2], e, e, 1, 2, 7, 0, 7, 4, 3, 3);
    TPfxsdMx_Addnew(id, sp[1], 3.5, 2, 7, 2, 4, 3, e, e, 1, e, e);
    PostFixtureDoc("Pfxsd", id);
    const QDateTime after = kPeriodB.addSecs(1);
    id = TPfxsd_Addnew("PX-3", e, kh[1], ck[1], yh[1], js[1], after, after, ywy[1], e, e, 1, 1, 3, 0, 3, 1.5, 1.5, 1.5);
    TPfxsdMx_Addnew(id, sp[2], 3, 1, 3, 1.5, 1.5, 1.5, e, e, 1, e, e);
    PostFixtureDoc("Pfxsd", id);
    id = TPfthd_Addnew("PT-1", kh[1], ck[1], yh[1], js[1], March(12), March(12), ywy[1], e, e, 1, 1, 3, 0, 3);
    TPfthdMx_Addnew(id, sp[1], 3, 1, 3, e, e, 1, e, e);
    PostFixtureDoc("Pfthd", id);

    // Retail sales on both bounds, a retail return inside.
    id = TLsxsd_Addnew("LX-1", e, kh[3], ck[1], yh[1], zf[1], kPeriodA, kPeriodA, ywy[1], e, 1, 2, 5, 0, 5, 5, 0, 3, 2, 2);
    TLsxsdMx_Addnew(id, sp[2], 2.5, 2, 5, 1.5, 3, 2, e, e, 1, e, e);
    PostFixtureDoc("Lsxsd", id);
    id = TLsxsd_Addnew("LX-2", e, kh[1], ck[2], yh[2], zf[2], kPeriodB, kPeriodB, ywy[2], e, 1, 1, 4, 0, 4, 4, 0, 2, 2, 2);
    TLsxsdMx_Addnew(id, sp[1], 4, 1, 4, 2, 2, 2, e, e, 1, e, e);
    PostFixtureDoc("Lsxsd", id);
    id = TLsthd_Addnew("LT-1", kh[3], ck[1], yh[1], zf[1], March(15), March(15), ywy[1], e, 1, 0.5, 1.25, 0, 1.25);
    TLsthdMx_Addnew(id, sp[2], 2.5, 0.5, 1.25, e, e, 1, e, e);
    PostFixtureDoc("Lsthd", id);

    // Other income and expense on both bounds.
    TQtszd_Addnew("SZ-1", sz[1], kPeriodA, ywy[1], e, 500);
    TQtszd_Addnew("SZ-2", sz[2], kPeriodB, ywy[2], e, -120);

    // The other stock kinds inside the period.
    id = TQtjcd_Addnew("QJ-1", ck[2], m.qtjcyy, March(16), ywy[1], e, 1, 1, 4);
    TQtjcdMx_Addnew(id, sp[3], 4, 1, 4, e, e, 1, e, e);
    PostFixtureDoc("Qtjcd", id);
    id = TQtccd_Addnew("QC-1", ck[1], m.qtccyy, March(17), ywy[1], e, 1, 1, 1.5);
    TQtccdMx_Addnew(id, sp[2], 1.5, 1, 1.5, e, e, 1, e, e);
    PostFixtureDoc("Qtccd", id);
    id = TDkd_Addnew("DK-1", ck[1], ck[2], March(18), ywy[1], e, 1, 2);
    TDkdMx_Addnew(id, sp[1], 2, e, e, 1, e, e);
    PostFixtureDoc("Dkd", id);
    // Goods 4 assembled from two of goods 2, then one of them split again.
    id = TSpzzd_Addnew("ZZ-1", ck[1], March(19), ywy[1], e, 1, 2, 3, 0, sp[4], 1.5, 2, 3, e, e, e, e);
    TSpzzdMx_Addnew(id, sp[2], 1.5, 2, 3, e, e, 1, e, e);
    PostFixtureDoc("Spzzd", id);
    id = TSpcld_Addnew("CL-1", ck[1], March(20), ywy[1], e, 1, 2, 3, 0, sp[4], 3, 1, 3, e, e, e, e);
    TSpcldMx_Addnew(id, sp[2], 1.5, 2, 3, e, e, 1, e, e);
    PostFixtureDoc("Spcld", id);
    id = TPdhzd_Addnew("PD-1", ck[2], ywy[1], March(21), e, 0, 0, 0, 0, 0, 1, 5, 6, 1, 10, 12, 2);
    TPdhzdMx_Addnew(id, sp[1], 2, 5, 6, 1, 10, 12, 2, 1);
    PostFixtureDoc("Pdhzd", id);

    // Before the opening, written last so that the documents above keep their ids: the
    // given line of PX-0, and a retail sale of goods 1 with goods 3.
    TPfxsdMx_Addnew(px0, sp[2], 0, 1, 0, 1.5, 1.5, -1.5, e, e, 2, e, e);
    id = TLsxsd_Addnew("LX-0", e, kh[3], ck[1], yh[1], zf[1], kOpening.addDays(-7), kOpening.addDays(-7), ywy[1], e, 2, 2, 12, 0,
                       12, 12, 0, 6, 6, 6);
    TLsxsdMx_Addnew(id, sp[1], 4, 1, 4, 2, 2, 2, e, e, 1, e, e);
    TLsxsdMx_Addnew(id, sp[3], 8, 1, 8, 4, 4, 4, e, e, 2, e, e);

    // Zone stock-takes not yet summed, one in each of the first two warehouses (no stock
    // effect).
    id = TFqpdd_Addnew("FQ-1", ck[1], ywy[1], March(24), e, 1, 3, 1);
    TFqpddMx_Addnew(id, sp[1], 3, e, e, e, e, 1);
    id = TFqpdd_Addnew("FQ-2", ck[2], ywy[2], March(25), e, 1, 4, 1);
    TFqpddMx_Addnew(id, sp[1], 4, e, e, e, e, 1);

    // Settlements of the two documents on the first instant.
    id = TPfxsjsd_Addnew("PJ-1", zf[1], kh[1], March(22), ywy[1], e, 1, 9);
    TPfxsjsdMx_Addnew(id, m.pfxsdA, 9, 1);
    id = TCgjhjsd_Addnew("CJJ-1", zf[1], gys[1], March(23), ywy[1], e, 1, 28);
    TCgjhjsdMx_Addnew(id, m.cgjhdA, 28, 1);
    if (!t.Commit()) QTest::qFail("report fixture not written", __FILE__, __LINE__);
    pdatSzqcDate = kOpening;
}

// The fixture on a fresh database of the engine.
inline ReportFixtureIds FillReportFixture(DbEngine e)
{
    testsupport::UseMainDatabase(e);
    ReportFixtureIds m = AddFixtureMasters();
    AddFixtureDocuments(m);
    return m;
}

} // namespace reportfx
