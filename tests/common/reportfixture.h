#pragma once
// The shared database of the report tests: a few of each master kind, a period opening,
// and documents of every kind on the bounds of the period (March 2026, to the second),
// in it, one second outside it and before the opening, settlements included.  Written
// through the record writers and posted by the kinds' stock legs, as the saves do, so
// that the stored stock is what the documents say.  Every report family runs its rows
// on it (the golden results); a test that needs a case of its own adds to it.
//
// Masters (the first of each kind has the lowest id and number):
//   warehouses 1 甲仓, 2 乙仓, 3 丙仓 (no stock); customers 1-3; suppliers 1-2;
//   salesmen, settlement, shipping and payment ways, income and expense items 1-2;
//   categories 1 食品 > 2 饮料, 3 日用; goods 1 可乐 and 2 雪碧 (饮料, supplier 1),
//   3 毛巾 and 4 牙刷 (日用, supplier 2; 4 is made by the assembly and split again);
//   5 毛刷 (日用, supplier 2) never moved; goods 1 has the package 箱 of 12.
// Opening 2026-02-28 12:00:00: 甲仓 1:10 @2, 2:20 @1.5; 乙仓 1:5 @2.
#include "dbfixture.h"
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "documents/engine/stockmoves.h"
#include "records/dockinds.h"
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

namespace reportfx {

using testsupport::Exec;

// The period every report of the fixture is run over, and the opening before it.
inline const QDateTime kPeriodA(QDate(2026, 3, 1), QTime(0, 0, 0));
inline const QDateTime kPeriodB(QDate(2026, 3, 31), QTime(23, 59, 59));
inline const QDateTime kOpening(QDate(2026, 2, 28), QTime(12, 0, 0));

inline QDateTime March(int d, int h = 10) { return QDateTime(QDate(2026, 3, d), QTime(h, 0, 0)); }

struct ReportFixtureIds {
    long szqc = 0;
    double pfxsdA = 0, cgjhdA = 0;  // the documents on the first instant of the period
};

inline void AddFixtureMasters()
{
    testsupport::CreateCfgStore();
    penmSetting_PackageNoteType = 1;
    pdblCurrentCzyId = 1;
    pstrCurrentCzyName = QStringLiteral("管理员");
    ForgetCachedRights();
    if (testsupport::Num("select count(*) from TCzy where CzyId=1") == 0)
        Exec("insert into TCzy (CzyId, CzyNum, CzyName) values (1,'001','管理员')");
    Exec("insert into TCk (CkId, CkNum, CkName) values (1,'01','甲仓'),(2,'02','乙仓'),(3,'03','丙仓')");
    Exec("insert into TKh (KhId, KhNum, KhName) values (1,'K01','客户甲'),(2,'K02','客户乙'),(3,'K03','客户丙')");
    Exec("insert into TGys (GysId, GysNum, GysName, GysQc, GysTel, GysBz, GysDefUseGysSpDj, GysAutoUpdateGysSpDj) values "
         "(1,'G01','甲供应商','甲供应商有限公司','010-1','常年',0,0),(2,'G02','乙供应商','乙供应商有限公司','','',0,0)");
    Exec("insert into TYwy (YwyId, YwyNum, YwyName) values (1,'Y01','张三'),(2,'Y02','李四')");
    Exec("insert into TJsfs (JsfsId, JsfsNum, JsfsName) values (1,'J01','现金'),(2,'J02','转账')");
    Exec("insert into TYhfs (YhfsId, YhfsNum, YhfsName) values (1,'H01','自提'),(2,'H02','快递')");
    Exec("insert into TZffs (ZffsId, ZffsNum, ZffsName) values (1,'Z01','现金'),(2,'Z02','刷卡')");
    Exec("insert into TSzxm (SzxmId, SzxmNum, SzxmName) values (1,'S01','房租'),(2,'S02','电费')");
    Exec("insert into TQtjcyy (QtjcyyId, QtjcyyName) values (1,'赠品')");
    Exec("insert into TQtccyy (QtccyyId, QtccyyName) values (1,'损耗')");
    Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values "
         "(1,0,'01','食品'),(2,1,'0101','饮料'),(3,0,'02','日用')");
    const auto goods = [](long id, const char* code, const char* tm, const char* name, long lb, long gys, double cbj,
                          double kcMin, double kcMax) {
        Exec("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw, SpSplbId, SpVisible, SpKc, SpJe, SpCbj, "
             "SpJhj, SpPfj, SpLsj, SpKcMin, SpKcMax, SpMainGysId) values (?,?,?,?,?,?,?,?,?,0,0,?,?,?,?,?,?,?)",
             {qlonglong(id), QString::fromUtf8(code), QString::fromUtf8(tm), QStringLiteral("N%1").arg(id),
              QString::fromUtf8(name), QStringLiteral("规格"), QStringLiteral("个"), qlonglong(lb), int(GetBolAsInt(true)),
              cbj, cbj, cbj * 1.5, cbj * 2, kcMin, kcMax, qlonglong(gys)});
    };
    goods(1, "01-01", "6901", "可乐", 2, 1, 2, 5, 20);
    goods(2, "01-02", "6902", "雪碧", 2, 1, 1.5, 50, 100);
    goods(3, "02-01", "7701", "毛巾", 3, 2, 4, 0, 5);
    goods(4, "02-02", "7702", "牙刷", 3, 2, 1, 1, 10);
    goods(5, "02-03", "7703", "毛刷", 3, 2, 3, 2, 10);
    Exec("insert into TSpKcLimit (SpKcLimitId, SpKcLimitSpId, SpKcLimitCkId, SpKcLimitKcMax, SpKcLimitKcMin) values "
         "(1,1,1,10,8),(2,2,1,30,25),(3,1,2,4,1),(4,3,2,5,0)");
    Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) values "
         "(1,1,'箱',12,?)",
         {int(GetBolAsInt(true))});
}

// Posts a written document by its kind's legs, inside the caller's transaction.
inline void PostFixtureDoc(const char* code, double id)
{
    AddStockLines(StoredDocStockLines(*FindDocKind(QString::fromLatin1(code)), id));
}

inline ReportFixtureIds AddFixtureDocuments()
{
    ReportFixtureIds ids;
    const QString e;
    MainTransaction t;
    // Written before the opening was made: the opening's stock counts it, no period does.
    double id = TPfxsd_Addnew("PX-0", e, 1, 1, 1, 1, kOpening.addDays(-8), kOpening.addDays(-8), 1, e, e, 1, 5, 15, 0, 15,
                              10, 5, 5);
    TPfxsdMx_Addnew(id, 1, 3, 5, 15, 2, 10, 5, e, e, 1, e, e);
    TQtszd_Addnew("SZ-0", 1, kOpening.addDays(-1), 1, e, 999);

    ids.szqc = TSzqc_Addnew(kOpening, 0);
    TSzqcMx_Addnew(ids.szqc, 1, 1, 10, 2, 20);
    TSzqcMx_Addnew(ids.szqc, 2, 1, 5, 2, 10);
    TSzqcMx_Addnew(ids.szqc, -2, 1, 15, 2, 30);
    TSzqcMx_Addnew(ids.szqc, 1, 2, 20, 1.5, 30);
    TSzqcMx_Addnew(ids.szqc, -2, 2, 20, 1.5, 30);
    AddStockLines({{1, 1, 10}, {1, 2, 5}, {2, 1, 20}});

    // Purchase receipts on both bounds, a purchase return inside.
    ids.cgjhdA = TCgjhd_Addnew("CJ-1", e, 1, 1, 1, 1, kPeriodA, kPeriodA.addDays(30), 1, e, e, 2, 15, 28, 0, 28);
    TCgjhdMx_Addnew(ids.cgjhdA, 1, 2, 10, 20, e, e, 1, e, e);
    TCgjhdMx_Addnew(ids.cgjhdA, 2, 1.6, 5, 8, e, e, 2, e, e);
    PostFixtureDoc("Cgjhd", ids.cgjhdA);
    id = TCgjhd_Addnew("CJ-2", e, 2, 2, 2, 2, kPeriodB, kPeriodB.addDays(30), 2, e, e, 1, 6, 24, 0, 24);
    TCgjhdMx_Addnew(id, 3, 4, 6, 24, e, e, 1, e, e);
    PostFixtureDoc("Cgjhd", id);
    id = TCgthd_Addnew("CT-1", 1, 1, 1, 1, March(10), March(10), 1, e, e, 1, 2, 4, 0, 4);
    TCgthdMx_Addnew(id, 1, 2, 2, 4, e, e, 1, e, e);
    PostFixtureDoc("Cgthd", id);

    // Wholesale sales on both bounds and one second after the period, a return inside.
    ids.pfxsdA = TPfxsd_Addnew("PX-1", e, 1, 1, 1, 1, kPeriodA, kPeriodA, 1, e, e, 1, 3, 9, 0, 9, 6, 3, 3);
    TPfxsdMx_Addnew(ids.pfxsdA, 1, 3, 3, 9, 2, 6, 3, e, e, 1, e, e);
    PostFixtureDoc("Pfxsd", ids.pfxsdA);
    id = TPfxsd_Addnew("PX-2", e, 2, 2, 2, 2, kPeriodB, kPeriodB, 2, e, e, 1, 2, 7, 0, 7, 4, 3, 3);
    TPfxsdMx_Addnew(id, 1, 3.5, 2, 7, 2, 4, 3, e, e, 1, e, e);
    PostFixtureDoc("Pfxsd", id);
    id = TPfxsd_Addnew("PX-3", e, 1, 1, 1, 1, kPeriodB.addSecs(1), kPeriodB.addSecs(1), 1, e, e, 1, 1, 3, 0, 3, 1.5, 1.5,
                       1.5);
    TPfxsdMx_Addnew(id, 2, 3, 1, 3, 1.5, 1.5, 1.5, e, e, 1, e, e);
    PostFixtureDoc("Pfxsd", id);
    id = TPfthd_Addnew("PT-1", 1, 1, 1, 1, March(12), March(12), 1, e, e, 1, 1, 3, 0, 3);
    TPfthdMx_Addnew(id, 1, 3, 1, 3, e, e, 1, e, e);
    PostFixtureDoc("Pfthd", id);

    // Retail sales on both bounds, a retail return inside.
    id = TLsxsd_Addnew("LX-1", e, 3, 1, 1, 1, kPeriodA, kPeriodA, 1, e, 1, 2, 5, 0, 5, 5, 0, 3, 2, 2);
    TLsxsdMx_Addnew(id, 2, 2.5, 2, 5, 1.5, 3, 2, e, e, 1, e, e);
    PostFixtureDoc("Lsxsd", id);
    id = TLsxsd_Addnew("LX-2", e, 1, 2, 2, 2, kPeriodB, kPeriodB, 2, e, 1, 1, 4, 0, 4, 4, 0, 2, 2, 2);
    TLsxsdMx_Addnew(id, 1, 4, 1, 4, 2, 2, 2, e, e, 1, e, e);
    PostFixtureDoc("Lsxsd", id);
    id = TLsthd_Addnew("LT-1", 3, 1, 1, 1, March(15), March(15), 1, e, 1, 0.5, 1.25, 0, 1.25);
    TLsthdMx_Addnew(id, 2, 2.5, 0.5, 1.25, e, e, 1, e, e);
    PostFixtureDoc("Lsthd", id);

    // Other income and expense on both bounds.
    TQtszd_Addnew("SZ-1", 1, kPeriodA, 1, e, 500);
    TQtszd_Addnew("SZ-2", 2, kPeriodB, 2, e, -120);

    // The other stock kinds inside the period.
    id = TQtjcd_Addnew("QJ-1", 2, 1, March(16), 1, e, 1, 1, 4);
    TQtjcdMx_Addnew(id, 3, 4, 1, 4, e, e, 1, e, e);
    PostFixtureDoc("Qtjcd", id);
    id = TQtccd_Addnew("QC-1", 1, 1, March(17), 1, e, 1, 1, 1.5);
    TQtccdMx_Addnew(id, 2, 1.5, 1, 1.5, e, e, 1, e, e);
    PostFixtureDoc("Qtccd", id);
    id = TDkd_Addnew("DK-1", 1, 2, March(18), 1, e, 1, 2);
    TDkdMx_Addnew(id, 1, 2, e, e, 1, e, e);
    PostFixtureDoc("Dkd", id);
    id = TSpzzd_Addnew("ZZ-1", 1, March(19), 1, e, 1, 2, 3, 0, 4, 1.5, 2, 3, e, e, e, e);
    TSpzzdMx_Addnew(id, 2, 1.5, 2, 3, e, e, 1, e, e);
    PostFixtureDoc("Spzzd", id);
    id = TSpcld_Addnew("CL-1", 1, March(20), 1, e, 1, 2, 3, 0, 4, 3, 1, 3, e, e, e, e);
    TSpcldMx_Addnew(id, 2, 1.5, 2, 3, e, e, 1, e, e);
    PostFixtureDoc("Spcld", id);
    id = TPdhzd_Addnew("PD-1", 2, 1, March(21), e, 0, 0, 0, 0, 0, 1, 5, 6, 1, 10, 12, 2);
    TPdhzdMx_Addnew(id, 1, 2, 5, 6, 1, 10, 12, 2, 1);
    PostFixtureDoc("Pdhzd", id);

    // Settlements of the two documents on the first instant.
    id = TPfxsjsd_Addnew("PJ-1", 1, 1, March(22), 1, e, 1, 9);
    TPfxsjsdMx_Addnew(id, ids.pfxsdA, 9, 1);
    id = TCgjhjsd_Addnew("CJJ-1", 1, 1, March(23), 1, e, 1, 28);
    TCgjhjsdMx_Addnew(id, ids.cgjhdA, 28, 1);
    if (!t.Commit()) QTest::qFail("report fixture not written", __FILE__, __LINE__);
    pdatSzqcDate = kOpening;
    return ids;
}

// The fixture on a fresh database of the engine.
inline ReportFixtureIds FillReportFixture(DbEngine e)
{
    testsupport::UseMainDatabase(e);
    AddFixtureMasters();
    return AddFixtureDocuments();
}

} // namespace reportfx
