#pragma once
// The documents the net-sales and condition-list tests sum, written by the record
// writers in one transaction.  Each case lies in a month of its own (2024), with
// documents on both bounds and one a second outside:
//   March     wholesale goods X, Y, Z: sold X 10/100, Z 5/50; returned X 4/40, Y 2/30,
//             Z 5/40 (retail: X sold 1/10 and returned 0); purchases of 甲公司 and 乙公司
//   April     X sold 100/1000 on its first instant (the second after March)
//   August    categories: X (0101) sold 2/20
//   May       customers: A bought X 10/100 and returned X 2/20; B returned Y 1/15
//   June      commission: 张三 sold X in two lines 60 and 40 (rate 0.1), Y 400 (rate
//             0.5), Z 30 (no rate); 李四 sold X 500
//   July      categories: W (01100) sold 1/7
// Categories 01 > 0101, 0110, 01100 (all three children of 01 by their links).
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "records/doc_writers_purchase.h"
#include "records/doc_writers_retail.h"
#include "records/doc_writers_sales.h"
#include "records/master_writers.h"
#include "rules/permissions.h"
#include <QTest>

namespace nsfx {

using testsupport::Exec;

inline QDateTime At(int month, int day, int h = 12, int m = 0, int s = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(h, m, s));
}
inline QDateTime First(int month) { return At(month, 1, 0, 0, 0); }
inline QDateTime Last(int month) { return At(month, QDate(2024, month, 1).daysInMonth(), 23, 59, 59); }

struct Ids {
    long ck1 = 0, ck2 = 0, khA = 0, khB = 0, gysJ = 0, gysY = 0, ywyZ = 0, ywyL = 0, jsfs1 = 0, jsfs2 = 0, yhfs = 0, zffs = 0;
    long lb01 = 0, lb0101 = 0, lb0110 = 0, lb01100 = 0;
    long x = 0, y = 0, z = 0, w = 0;
};

inline Ids Fill(DbEngine e)
{
    testsupport::UseMainDatabase(e);
    testsupport::CreateCfgStore();
    pdblCurrentCzyId = 1;
    pstrCurrentCzyName = QStringLiteral("管理员");
    ForgetCachedRights();
    if (testsupport::Num("select count(*) from TCzy where CzyId=1") == 0)
        Exec("insert into TCzy (CzyId, CzyNum, CzyName) values (1,'001','管理员')");
    Ids m;
    const QString n;
    MainTransaction t;
    m.ck1 = TCk_Addnew("01", "一号库", n);
    m.ck2 = TCk_Addnew("02", "二号库", n);
    m.khA = TKh_Addnew(0, n, "K01", "A客户", 0, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, false, false);
    m.khB = TKh_Addnew(0, n, "K02", "B客户", 0, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, false, false);
    m.gysJ = TGys_Addnew(0, n, "G01", "甲公司", "甲公司", n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, false, false);
    m.gysY = TGys_Addnew(0, n, "G02", "乙公司", "乙公司", n, n, n, n, n, n, n, n, n, n, n, n, n, n, n, false, false);
    m.ywyZ = TYwy_Addnew("Y01", "张三", n, n, n, 0);
    m.ywyL = TYwy_Addnew("Y02", "李四", n, n, n, 0);
    m.jsfs1 = TJsfs_Addnew("J01", "现金", n);
    m.jsfs2 = TJsfs_Addnew("J02", "转账", n);
    m.yhfs = TYhfs_Addnew("H01", "自提", n);
    m.zffs = TZffs_Addnew("Z01", "现金", n);
    m.lb01 = TSplb_Addnew(0, "01", "食品");
    m.lb0101 = TSplb_Addnew(m.lb01, "0101", "饮料");
    m.lb0110 = TSplb_Addnew(m.lb01, "0110", "零食");
    m.lb01100 = TSplb_Addnew(m.lb01, "01100", "杂项");
    auto goods = [&](const char* code, const char* tm, const char* name, long lb) {
        return TSp_Addnew(QString::fromUtf8(code), QString::fromUtf8(tm), QStringLiteral("N") + QString::fromUtf8(tm),
                          QString::fromUtf8(name), QStringLiteral("规格"), n, QStringLiteral("个"), lb, 10, 10, 10, 10, 10, 5,
                          12, 5, n, m.gysJ, true);
    };
    m.x = goods("0101-01", "6901", "可乐", m.lb0101);
    m.y = goods("0101-02", "6902", "雪碧", m.lb0101);
    m.z = goods("0110-01", "6903", "薯片", m.lb0110);
    m.w = goods("01100-01", "6904", "杂货", m.lb01100);

    struct Line {
        long sp;
        double sl, je;
    };
    auto pf = [&](const char* num, long kh, long ywy, const QDateTime& d, std::vector<Line> lines, long ck = 0) {
        double sl = 0, je = 0;
        for (const Line& l : lines) sl += l.sl, je += l.je;
        const double id = TPfxsd_Addnew(QString::fromLatin1(num), n, kh, ck ? ck : m.ck1, m.yhfs, m.jsfs1, d, d, ywy, n, n,
                                        long(lines.size()), sl, je, 0, je, 0, 0, 0);
        long i = 0;
        for (const Line& l : lines) TPfxsdMx_Addnew(id, l.sp, l.sl ? l.je / l.sl : 0, l.sl, l.je, 0, 0, 0, n, n, ++i, n, n);
    };
    auto pt = [&](const char* num, long kh, const QDateTime& d, std::vector<Line> lines, long ck = 0) {
        double sl = 0, je = 0;
        for (const Line& l : lines) sl += l.sl, je += l.je;
        const double id = TPfthd_Addnew(QString::fromLatin1(num), kh, ck ? ck : m.ck1, m.yhfs, m.jsfs1, d, d, m.ywyZ, n, n,
                                        long(lines.size()), sl, je, 0, je);
        long i = 0;
        for (const Line& l : lines) TPfthdMx_Addnew(id, l.sp, l.sl ? l.je / l.sl : 0, l.sl, l.je, n, n, ++i, n, n);
    };
    auto lx = [&](const char* num, long kh, long ywy, const QDateTime& d, std::vector<Line> lines) {
        double sl = 0, je = 0;
        for (const Line& l : lines) sl += l.sl, je += l.je;
        const double id = TLsxsd_Addnew(QString::fromLatin1(num), n, kh, m.ck1, m.yhfs, m.zffs, d, d, ywy, n,
                                        long(lines.size()), sl, je, 0, je, je, 0, 0, 0, 0);
        long i = 0;
        for (const Line& l : lines) TLsxsdMx_Addnew(id, l.sp, l.sl ? l.je / l.sl : 0, l.sl, l.je, 0, 0, 0, n, n, ++i, n, n);
    };
    auto lt = [&](const char* num, long kh, long ywy, const QDateTime& d, std::vector<Line> lines) {
        double sl = 0, je = 0;
        for (const Line& l : lines) sl += l.sl, je += l.je;
        const double id = TLsthd_Addnew(QString::fromLatin1(num), kh, m.ck1, m.yhfs, m.zffs, d, d, ywy, n, long(lines.size()),
                                        sl, je, 0, je);
        long i = 0;
        for (const Line& l : lines) TLsthdMx_Addnew(id, l.sp, l.sl ? l.je / l.sl : 0, l.sl, l.je, n, n, ++i, n, n);
    };
    auto cj = [&](const char* num, long gys, const QDateTime& d, std::vector<Line> lines) {
        double sl = 0, je = 0;
        for (const Line& l : lines) sl += l.sl, je += l.je;
        const double id = TCgjhd_Addnew(QString::fromLatin1(num), n, gys, m.ck1, m.yhfs, m.jsfs1, d, d, m.ywyZ, n, n,
                                        long(lines.size()), sl, je, 0, je);
        long i = 0;
        for (const Line& l : lines) TCgjhdMx_Addnew(id, l.sp, l.sl ? l.je / l.sl : 0, l.sl, l.je, n, n, ++i, n, n);
    };
    auto ct = [&](const char* num, long gys, const QDateTime& d, std::vector<Line> lines) {
        double sl = 0, je = 0;
        for (const Line& l : lines) sl += l.sl, je += l.je;
        const double id = TCgthd_Addnew(QString::fromLatin1(num), gys, m.ck1, m.yhfs, m.jsfs2, d, d, m.ywyZ, n, n,
                                        long(lines.size()), sl, je, 0, je);
        long i = 0;
        for (const Line& l : lines) TCgthdMx_Addnew(id, l.sp, l.sl ? l.je / l.sl : 0, l.sl, l.je, n, n, ++i, n, n);
    };

    // March: goods against returns, on both bounds; one sale a second after.
    pf("PX-1", m.khA, m.ywyZ, First(3), {{m.x, 10, 100}, {m.z, 5, 50}});
    pt("PT-1", m.khA, Last(3), {{m.x, 4, 40}, {m.y, 2, 30}, {m.z, 5, 40}});
    pf("PX-2", m.khA, m.ywyZ, Last(3).addSecs(1), {{m.x, 100, 1000}});
    lx("LX-1", m.khA, m.ywyL, At(3, 9), {{m.x, 1, 10}});
    // March purchases: 甲公司 on the first instant and before it, 乙公司, a return of 甲公司.
    cj("CJ-0", m.gysJ, First(3).addSecs(-1), {{m.x, 1, 10}});
    cj("CJ-1", m.gysJ, First(3), {{m.x, 10, 100}});
    cj("CJ-2", m.gysY, At(3, 5), {{m.y, 3, 30}});
    ct("CT-1", m.gysJ, At(3, 10), {{m.x, 10, 95}});
    // August and July: categories (April holds the sale a second after March).
    pf("PX-3", m.khA, m.ywyZ, At(8, 2), {{m.x, 2, 20}});
    pf("PX-4", m.khA, m.ywyZ, At(7, 2), {{m.w, 1, 7}});
    // May: customers.
    pf("PX-5", m.khA, m.ywyZ, First(5), {{m.x, 10, 100}}, m.ck2);
    pt("PT-2", m.khA, At(5, 10), {{m.x, 2, 20}}, m.ck2);
    pt("PT-3", m.khB, Last(5), {{m.y, 1, 15}});
    // June: commission.
    lx("LX-2", m.khA, m.ywyZ, First(6), {{m.x, 6, 60}, {m.y, 4, 400}});
    lx("LX-3", m.khA, m.ywyZ, Last(6), {{m.x, 4, 40}, {m.z, 3, 30}});
    lx("LX-4", m.khA, m.ywyZ, Last(6).addSecs(1), {{m.x, 100, 1000}});
    lx("LX-5", m.khA, m.ywyL, At(6, 10), {{m.x, 50, 500}});
    lt("LT-1", m.khA, m.ywyZ, At(6, 11), {{m.x, 1, 10}});
    TYwySpBonusRate_Addnew(m.x, m.ywyZ, 0.1);
    TYwySpBonusRate_Addnew(m.y, m.ywyZ, 0.5);
    TYwySpBonusRate_Addnew(m.x, m.ywyL, 0.2);
    if (!t.Commit()) QTest::qFail("net-sales fixture not written", __FILE__, __LINE__);
    return m;
}

} // namespace nsfx
