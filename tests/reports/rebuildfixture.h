#pragma once
// One document of every stock-moving kind after two period openings, and the stored
// stock they posted: the purchase receipts through the document engine's save, the other
// kinds through their record writers, posted by their kinds' stock legs.
//
// Openings: O1 2026-01-01 08:00:00 (older) 21: 甲仓 7, total 7.
//           O2 2026-02-01 08:00:00 (current) 21: 甲仓 10, 乙仓 5, total 15; 22: 甲仓 4, total 4.
// Documents (dated in February at 09:00 unless told):
//   02-09 receipt      甲仓 21 +10 @4                02-10 receipt  甲仓 21 +20 @5, 23 +8 @2
//   02-11 return       甲仓 21 -2                    02-12 sale     甲仓 21 -3
//   02-13 sale return  甲仓 21 +1                    02-14 retail   乙仓 21 -1.1
//   02-15 retail ret.  乙仓 21 +0.2                  02-16 other in 乙仓 22 +6, 27 +0.1 +0.2
//   02-17 other out    甲仓 22 -1                    02-18 assembly 甲仓 23 -4 -> 24 +2
//   02-19 splitting    甲仓 24 -1 -> 25 +12          02-20 transfer 甲仓 -> 乙仓 21 5
//   02-21 stock-take   乙仓 21 +3, 22 -2
//   at O2 exactly: other in 乙仓 26 +100 (dated on the opening: it posts nothing)
// Stored stock: 21 甲仓 31, 乙仓 12.1 (43.1); 22 甲仓 3, 乙仓 4 (7); 23 甲仓 4; 24 甲仓 1;
//   25 甲仓 12; 26 none; 27 乙仓 0.3.
// Main suppliers: 21, 22, 23 -> 301 甲供应商; 24, 25 -> 302 乙供应商; 26, 27 none.
// Barcodes: 21 6921, 22 6922, 23 7723, 24 77'24, 25 6925, 26 8826, 27 8827.
#include "testsupport.h"
#include "found.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/engine/docsave.h"
#include "rules/stockmoves.h"
#include "grids/gridservices.h"
#include "platform/conv.h"
#include "records/doc_writers_opening.h"
#include "records/doc_writers_purchase.h"
#include "records/doc_writers_retail.h"
#include "records/doc_writers_sales.h"
#include "records/doc_writers_stock.h"
#include "records/doc_writers_stocktake.h"
#include "rules/permissions.h"
#include "rules/stock.h"
#include <QTest>

namespace rebuildfx {

using testsupport::Exec;
using testsupport::Num;

inline QDateTime Feb(int d, int h = 9, int m = 0, int s = 0) { return QDateTime(QDate(2026, 2, d), QTime(h, m, s)); }
inline const QDateTime kO1 = QDateTime(QDate(2026, 1, 1), QTime(8, 0, 0));
inline const QDateTime kO2 = QDateTime(QDate(2026, 2, 1), QTime(8, 0, 0));

struct Ids {
    long o1 = 0, o2 = 0;
    double cgjhd1 = 0, cgjhd2 = 0;
};

inline void Goods(long id, const char* tm, const char* name, long gys, double cbj)
{
    Exec("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw, SpSplbId, SpVisible, SpKc, SpJe, SpCbj, SpJhj, "
         "SpPfj, SpLsj, SpMainGysId) values (?,?,?,?,?,?,?,?,?,0,0,?,?,?,?,?)",
         {qlonglong(id), QStringLiteral("01-%1").arg(id), QString::fromUtf8(tm), QStringLiteral("N%1").arg(id),
          QString::fromUtf8(name), QStringLiteral("规格"), QStringLiteral("个"), qlonglong(1), int(GetBolAsInt(true)), cbj, cbj,
          cbj * 1.5, cbj * 2, qlonglong(gys)});
}

// Posts a written document by its kind's legs, inside the caller's transaction.
inline void PostByLegs(const char* code, double id) { AddStockLines(StoredDocStockLines(testsupport::Found(FindDocKind(QString::fromLatin1(code)), QString::fromLatin1(code)), id)); }

inline double Receipt(const QString& num, const QDateTime& date, const std::vector<std::tuple<long, double, double>>& lines)
{
    DocDraft d;
    d.header = {{"Num", num}, {"Lhdh", QString()}, {"GysId", qlonglong(301)}, {"CkId", qlonglong(1)}, {"YhfsId", qlonglong(1)},
                {"JsfsId", qlonglong(1)}, {"Date", date}, {"Jsqx", date.addDays(30)}, {"Ywyid", qlonglong(1)}, {"Bz", QString()},
                {"Jsbz", QString()}};
    double slh = 0, jeh = 0;
    for (const auto& [sp, sl, jhj] : lines) {
        DocDraftLine dl;
        dl.cells = {{"SpId", conv::NumText(double(sp))}, {"CgjhdMxJhj", conv::NumText(jhj)}, {"CgjhdMxSl", conv::NumText(sl)},
                    {"CgjhdMxJe", conv::NumText(sl * jhj)}};
        slh += sl;
        jeh += sl * jhj;
        d.lines.push_back(dl);
    }
    d.header.insert("Jls", qlonglong(lines.size()));
    d.header.insert("Slh", slh);
    d.header.insert("Jeh", jeh);
    d.header.insert("Qtfy", 0.0);
    d.header.insert("Zje", jeh);
    const DocSaveOutcome out = SaveNewDocument(CgjhdFormRow(), d, true);
    if (!out.saved) QTest::qFail("receipt not saved", __FILE__, __LINE__);
    return out.id;
}

inline void Master()
{
    testsupport::CreateCfgStore();
    penmSetting_PackageNoteType = 1;
    pdblCurrentCzyId = 1;
    pstrCurrentCzyName = QStringLiteral("管理员");
    ForgetCachedRights();
    if (Num("select count(*) from TCzy where CzyId=1") == 0) Exec("insert into TCzy (CzyId, CzyNum, CzyName) values (1,'001','管理员')");
    Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1,0,'01','商品')");
    Exec("insert into TCk (CkId, CkNum, CkName) values (1,'01','甲仓'),(2,'02','乙仓')");
    Exec("insert into TGys (GysId, GysNum, GysName, GysQc, GysTel, GysBz, GysDefUseGysSpDj, GysAutoUpdateGysSpDj) values "
         "(301,'G01','甲供应商','甲供应商有限公司','010-1','常年',0,0),(302,'G02','乙供应商','乙供应商有限公司','','',0,0)");
    Exec("insert into TKh (KhId, KhNum, KhName) values (401,'K01','客户甲')");
    Exec("insert into TYhfs (YhfsId, YhfsName) values (1,'自提')");
    Exec("insert into TJsfs (JsfsId, JsfsName) values (1,'现金')");
    Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金')");
    Exec("insert into TYwy (YwyId, YwyName) values (1,'张三')");
    Exec("insert into TQtjcyy (QtjcyyId, QtjcyyName) values (1,'赠品')");
    Exec("insert into TQtccyy (QtccyyId, QtccyyName) values (1,'损耗')");
    Goods(21, "6921", "可乐", 301, 2);
    Goods(22, "6922", "雪碧", 301, 1.5);
    Goods(23, "7723", "瓶盖", 301, 0.5);
    Goods(24, "77'24", "礼盒", 302, 10);
    Goods(25, "6925", "单瓶", 302, 1);
    Goods(26, "8826", "毛巾", 0, 3);
    Goods(27, "8827", "散称糖", 0, 20);
}

// The two openings and the stock they stand for (O2 made current, as the opening does).
inline Ids Openings()
{
    Ids ids;
    MainTransaction t;
    ids.o1 = TSzqc_Addnew(kO1, 0);
    TSzqcMx_Addnew(ids.o1, 1, 21, 7, 2, 14);
    TSzqcMx_Addnew(ids.o1, -2, 21, 7, 2, 14);
    Exec("update TSzqc set SzqcLast = 0");
    ids.o2 = TSzqc_Addnew(kO2, ids.o1);
    TSzqcMx_Addnew(ids.o2, 1, 21, 10, 2, 20);
    TSzqcMx_Addnew(ids.o2, 2, 21, 5, 2, 10);
    TSzqcMx_Addnew(ids.o2, -2, 21, 15, 2, 30);
    TSzqcMx_Addnew(ids.o2, 1, 22, 4, 1.5, 6);
    TSzqcMx_Addnew(ids.o2, -2, 22, 4, 1.5, 6);
    AddStockLines({{21, 1, 10}, {21, 2, 5}, {22, 1, 4}});
    if (!t.Commit()) QTest::qFail("openings not written", __FILE__, __LINE__);
    pdatSzqcDate = kO2;
    return ids;
}

// Every other stock-moving kind, written and posted by its legs.
inline void OtherKinds()
{
    const QString e;
    MainTransaction t;
    double id = TCgthd_Addnew("CT-1", 301, 1, 1, 1, Feb(11), Feb(11), 1, e, e, 1, 2, 8, 0, 8);
    TCgthdMx_Addnew(id, 21, 4, 2, 8, e, e, 1, e, e);
    PostByLegs("Cgthd", id);
    id = TPfxsd_Addnew("PX-1", e, 401, 1, 1, 1, Feb(12), Feb(12), 1, e, e, 1, 3, 12, 0, 12, 6, 6, 6);
    TPfxsdMx_Addnew(id, 21, 4, 3, 12, 2, 6, 6, e, e, 1, e, e);
    PostByLegs("Pfxsd", id);
    id = TPfthd_Addnew("PT-1", 401, 1, 1, 1, Feb(13), Feb(13), 1, e, e, 1, 1, 4, 0, 4);
    TPfthdMx_Addnew(id, 21, 4, 1, 4, e, e, 1, e, e);
    PostByLegs("Pfthd", id);
    id = TLsxsd_Addnew("LX-1", e, 401, 2, 1, 1, Feb(14), Feb(14), 1, e, 1, 1.1, 5.5, 0, 5.5, 5.5, 0, 2.2, 3.3, 3.3);
    TLsxsdMx_Addnew(id, 21, 5, 1.1, 5.5, 2, 2.2, 3.3, e, e, 1, e, e);
    PostByLegs("Lsxsd", id);
    id = TLsthd_Addnew("LT-1", 401, 2, 1, 1, Feb(15), Feb(15), 1, e, 1, 0.2, 1, 0, 1);
    TLsthdMx_Addnew(id, 21, 5, 0.2, 1, e, e, 1, e, e);
    PostByLegs("Lsthd", id);
    id = TQtjcd_Addnew("QJ-1", 2, 1, Feb(16), 1, e, 3, 6.3, 11);
    TQtjcdMx_Addnew(id, 22, 1.5, 6, 9, e, e, 1, e, e);
    TQtjcdMx_Addnew(id, 27, 20, 0.1, 2, e, e, 2, e, e);
    TQtjcdMx_Addnew(id, 27, 20, 0.2, 4, e, e, 3, e, e);
    PostByLegs("Qtjcd", id);
    // Dated on the opening: it never moves stock and no rebuild from O2 counts it.
    id = TQtjcd_Addnew("QJ-0", 2, 1, kO2, 1, e, 1, 100, 300);
    TQtjcdMx_Addnew(id, 26, 3, 100, 300, e, e, 1, e, e);
    id = TQtccd_Addnew("QC-1", 1, 1, Feb(17), 1, e, 1, 1, 1.5);
    TQtccdMx_Addnew(id, 22, 1.5, 1, 1.5, e, e, 1, e, e);
    PostByLegs("Qtccd", id);
    id = TSpzzd_Addnew("ZZ-1", 1, Feb(18), 1, e, 1, 4, 2, 0, 24, 1, 2, 2, e, e, e, e);
    TSpzzdMx_Addnew(id, 23, 0.5, 4, 2, e, e, 1, e, e);
    PostByLegs("Spzzd", id);
    id = TSpcld_Addnew("CL-1", 1, Feb(19), 1, e, 1, 12, 12, 0, 24, 12, 1, 12, e, e, e, e);
    TSpcldMx_Addnew(id, 25, 1, 12, 12, e, e, 1, e, e);
    PostByLegs("Spcld", id);
    id = TDkd_Addnew("DK-1", 1, 2, Feb(20), 1, e, 1, 5);
    TDkdMx_Addnew(id, 21, 5, e, e, 1, e, e);
    PostByLegs("Dkd", id);
    id = TPdhzd_Addnew("PD-1", 2, 1, Feb(21), e, 0, 0, 0, 0, 0, 2, 16.1, 17.1, 1, 0, 0, 0);
    TPdhzdMx_Addnew(id, 21, 2, 12.1, 15.1, 3, 24.2, 30.2, 6, 1);
    TPdhzdMx_Addnew(id, 22, 1.5, 6, 4, -2, 9, 6, -3, 2);
    PostByLegs("Pdhzd", id);
    if (!t.Commit()) QTest::qFail("documents not written", __FILE__, __LINE__);
}

inline Ids Fill(DbEngine e)
{
    testsupport::UseMainDatabase(e);
    Master();
    Ids ids = Openings();
    ids.cgjhd2 = Receipt(QStringLiteral("CGJHD-2"), Feb(9), {{21, 10, 4}});
    ids.cgjhd1 = Receipt(QStringLiteral("CGJHD-1"), Feb(10), {{21, 20, 5}, {23, 8, 2}});
    OtherKinds();
    return ids;
}

// Rights: every right but the listed ones.
struct Rights {
    explicit Rights(const QStringList& denied = {})
    {
        gridservices::SetRightCheck([denied](const QString& r) { return !denied.contains(r, Qt::CaseInsensitive); });
    }
    ~Rights() { gridservices::SetRightCheck({}); }
};

} // namespace rebuildfx
