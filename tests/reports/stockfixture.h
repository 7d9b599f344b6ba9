/*
 * Fills a fresh main database with a small fixed stock picture through direct inserts, and lets a
 * test switch single rights off. No record writer or stock posting runs, so figures stored twice
 * agree only because the literals do: a good's total must equal the sum of its warehouse rows, and
 * its amount must be stock times cost. Fill selects the database first, since every later insert
 * goes to it, and Goods writes one good for it. Rights stands apart and works through the grid
 * services' check.
 */
#pragma once
// The goods, warehouses, categories, stock rows and stock limits the stock report
// tests read.  Goods (id, code, barcode, stock, lower/upper limit):
//   11 01-01 6901  30  5/30   category 0101 饮料
//   12 01-02 6902   5  5/50   category 010101 果汁
//   13 02-01 7701   0  0/0    category 02 日用   (no limit rows)
//   14 01-03 6903  -2 10/100  category 01 食品
//   15 02-02 8801  12  0/12   category 02 日用
// Warehouse stock: 甲仓 11:26 12:5 13:0 14:-2; 乙仓 11:4 15:12; 丙仓 none.
// Warehouse limits (max/min): 甲仓 11:26/26 12:20/10; 乙仓 11:0/0 14:5/1 15:12/0.
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "grids/gridservices.h"

namespace stockfx {

using testsupport::Exec;

// Takes the limits as lower then upper, the reverse of the column order in the warehouse limit
// insert of Fill.
inline void Goods(long id, const char* code, const char* tm, const char* num, const char* name, const char* ggxh,
                  const char* jldw, long lb, double kc, double je, double cbj, double pfj, double lsj, double kcMin,
                  double kcMax, const char* cd = "", const char* bz = "")
{
    // The cost is bound twice, so SpJhj equals SpCbj for each good. Texts are bound, not pasted
    // into the SQL, which lets names such as O'Neil keep their quote.
    Exec("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw, SpSplbId, SpVisible, SpKc, SpJe, SpCbj, "
         "SpJhj, SpPfj, SpLsj, SpKcMin, SpKcMax, SpCd, SpBz) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
         {qlonglong(id), QString::fromUtf8(code), QString::fromUtf8(tm), QString::fromUtf8(num), QString::fromUtf8(name),
          QString::fromUtf8(ggxh), QString::fromUtf8(jldw), qlonglong(lb), int(GetBolAsInt(true)), kc, je, cbj, cbj, pfj,
          lsj, kcMin, kcMax, QString::fromUtf8(cd), QString::fromUtf8(bz)});
}

inline void Fill(DbEngine e)
{
    testsupport::UseMainDatabase(e);
    testsupport::CreateCfgStore();
    penmSetting_PackageNoteType = 1;
    Exec("insert into TCk (CkId, CkNum, CkName) values (1,'01','甲仓'),(2,'02','乙仓'),(3,'03','丙仓')");
    Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values "
         "(1,0,'01','食品'),(2,1,'0101','饮料'),(3,2,'010101','果汁'),(4,0,'02','日用')");
    // Amount is stock times cost: 30 * 1.8 = 54 here, and -2 * 3.5 = -7 for good 14.
    Goods(11, "01-01", "6901", "A-1", "可乐", "500ml", "瓶", 2, 30, 54, 1.8, 2.5, 3, 5, 30);
    Goods(12, "01-02", "6902", "A-2", "雪碧's", "330ml", "罐", 3, 5, 8.5, 1.7, 2.4, 2.9, 5, 50);
    Goods(13, "02-01", "7701", "B-1", "O'Neil 毛巾", "大", "条", 4, 0, 0, 4, 6, 8, 0, 0);
    Goods(14, "01-03", "6903", "A-3", "茶 500g", "500g", "盒", 1, -2, -7, 3.5, 5, 6.5, 10, 100, "杭州", "新品");
    Goods(15, "02-02", "8801", "C-1", "牙刷", "软", "支", 4, 12, 12, 1, 1.5, 2, 0, 12);
    // Good 11 is split 26 + 4 to match its total of 30; change one and the other must follow.
    Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values "
         "(1,11,1,26),(2,12,1,5),(3,13,1,0),(4,14,1,-2),(5,11,2,4),(6,15,2,12)");
    // Stock sits on and beyond the limits: good 11 has 26 against 26/26, good 12 has 5 under its
    // minimum of 10, good 15 has 12 at its maximum. Good 14 has a limit in warehouse 2 but its
    // stock row in warehouse 1.
    Exec("insert into TSpKcLimit (SpKcLimitId, SpKcLimitSpId, SpKcLimitCkId, SpKcLimitKcMax, SpKcLimitKcMin) values "
         "(1,11,1,26,26),(2,12,1,20,10),(3,11,2,0,0),(4,14,2,5,1),(5,15,2,12,0)");
    Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) values "
         "(1,11,'箱',12,?)",
         {int(GetBolAsInt(true))});
}

// Rights: every right but the listed ones.
struct Rights {
    // The check captures its own copy of the list, so the caller's may go away.
    explicit Rights(const QStringList& denied = {})
    {
        gridservices::SetRightCheck([denied](const QString& r) { return !denied.contains(r, Qt::CaseInsensitive); });
    }
    // Puts an empty check in place, not the one found at construction, so keep one named object
    // alive for as long as the denial is needed.
    ~Rights() { gridservices::SetRightCheck({}); }
};

} // namespace stockfx
