#pragma once
// The documents the goods summary tests sum, beside the shared report fixture's (whose
// documents lie in March): goods of their own and documents of May 2026, to the second,
// written by the record writers in one transaction.  What each summary must give is
// worked out by hand in the tests.
//
//   goods g1 钢笔 (main supplier 1), g2 铅笔 (2), g3 橡皮 (2), g4 尺子 (1), g5 胶水 (2),
//   g6 本子 (no main supplier), g7 夹子 (1; its goods row is deleted after its lines are
//   written), g8 "Pen 'A'" (1).
//   wholesale sales GP-1 (kh1 ck1, on the first instant): g1 3 for 30 (cost 18, profit 12),
//     g4 10 for 100 (70, 30); GP-2 (kh2 ck2, on the last instant): g1 1 for 12 (6, 6),
//     g6 0 for 5 (0, 5); GP-3 (kh1 ck1, one second after): g1 1 for 100 (50, 50);
//     GP-4 (kh3 ck3, 南京路'1号, "Urgent Order"): g8 2 for 10 (6, 4), 3 for 17 (9, 8);
//     GP-5 (kh1 ck1): g7 2 for 10 (4, 6).
//   wholesale return GT-1 (kh1 ck1): g1 1 for 10, g4 2 for 19.
//   purchase receipts GC-1 (supplier 1, ck1): g2 10 for 55; GC-2 (supplier 2, ck2): g2 5 for 30.
//   retail sales GL-1 (kh3 ck1 zffs1): g3 2 for 21 (12, 9), g4 2 for 26 (14, 12);
//     GL-2 (kh1 ck2 zffs2): g3 1 for 10 (6, 4), g6 1 for 7 (3, 4).
//   retail returns GR-1 (kh3 ck1 zffs1): g3 1 for 10, g5 1 for 8;
//     GR-2 (kh1 ck2 zffs2): g3 2 for 19, g4 1 for 13.
#include "reportfixture.h"

namespace gsumfx {

using reportfx::ReportFixtureIds;

inline const QDateTime kGA(QDate(2026, 5, 1), QTime(0, 0, 0));
inline const QDateTime kGB(QDate(2026, 5, 31), QTime(23, 59, 59));
inline QDateTime May(int d, int h = 10) { return QDateTime(QDate(2026, 5, d), QTime(h, 0, 0)); }

struct GoodsSumIds {
    ReportFixtureIds base;
    std::array<long, 9> g{};  // g[1] ... g[8]
};

inline GoodsSumIds FillGoodsSumFixture(DbEngine e)
{
    GoodsSumIds m;
    m.base = reportfx::FillReportFixture(e);
    const auto& ck = m.base.ck;
    const auto& kh = m.base.kh;
    const auto& gys = m.base.gys;
    const auto& ywy = m.base.ywy;
    const auto& js = m.base.jsfs;
    const auto& yh = m.base.yhfs;
    const auto& zf = m.base.zffs;
    const QString e0;
    MainTransaction t;
    struct Goods {
        const char *code, *tm, *num, *name;
        int gys;
    };
    const Goods goods[] = {{"G-01", "8801", "M1", "钢笔", 1}, {"G-02", "8802", "M2", "铅笔", 2},
                           {"G-03", "8803", "M3", "橡皮", 2}, {"G-04", "8804", "M4", "尺子", 1},
                           {"G-05", "8805", "M5", "胶水", 2}, {"G-06", "8806", "M6", "本子", 0},
                           {"G-07", "8807", "M7", "夹子", 1}, {"G-08", "8808", "M8", "Pen 'A'", 1}};
    for (int i = 1; i <= 8; ++i) {
        const Goods& g = goods[i - 1];
        m.g[size_t(i)] = TSp_Addnew(QString::fromUtf8(g.code), QString::fromUtf8(g.tm), QString::fromUtf8(g.num),
                                    QString::fromUtf8(g.name), i == 1 ? QStringLiteral("大号") : QString(), e0,
                                    QStringLiteral("支"), m.base.splb[3], 2, 2, 2, 2, 2, 1, 3, 1, e0,
                                    g.gys ? gys[size_t(g.gys)] : 0, true);
    }
    const auto& g = m.g;
    double id = TPfxsd_Addnew("GP-1", "人民路1号", kh[1], ck[1], yh[1], js[1], kGA, kGA.addDays(10), ywy[1], "加急", "月结", 2,
                              13, 130, 0, 130, 88, 42, 42);
    TPfxsdMx_Addnew(id, g[1], 10, 3, 30, 6, 18, 12, e0, e0, 1, e0, e0);
    TPfxsdMx_Addnew(id, g[4], 10, 10, 100, 7, 70, 30, e0, e0, 2, e0, e0);
    id = TPfxsd_Addnew("GP-2", e0, kh[2], ck[2], yh[2], js[2], kGB, kGB, ywy[2], e0, e0, 2, 1, 17, 0, 17, 6, 11, 11);
    TPfxsdMx_Addnew(id, g[1], 12, 1, 12, 6, 6, 6, e0, e0, 1, e0, e0);
    TPfxsdMx_Addnew(id, g[6], 0, 0, 5, 0, 0, 5, e0, e0, 2, e0, e0);
    id = TPfxsd_Addnew("GP-3", e0, kh[1], ck[1], yh[1], js[1], kGB.addSecs(1), kGB, ywy[1], e0, e0, 1, 1, 100, 0, 100, 50, 50, 50);
    TPfxsdMx_Addnew(id, g[1], 100, 1, 100, 50, 50, 50, e0, e0, 1, e0, e0);
    id = TPfxsd_Addnew("GP-4", "南京路'1号", kh[3], ck[3], yh[1], js[1], May(20), May(25), ywy[1], "Urgent Order", "现结", 2, 5,
                       27, 0, 27, 15, 12, 12);
    TPfxsdMx_Addnew(id, g[8], 5, 2, 10, 3, 6, 4, e0, e0, 1, e0, e0);
    TPfxsdMx_Addnew(id, g[8], 17.0 / 3, 3, 17, 3, 9, 8, e0, e0, 2, e0, e0);
    id = TPfxsd_Addnew("GP-5", e0, kh[1], ck[1], yh[1], js[1], May(10), May(10), ywy[1], e0, e0, 1, 2, 10, 0, 10, 4, 6, 6);
    TPfxsdMx_Addnew(id, g[7], 5, 2, 10, 2, 4, 6, e0, e0, 1, e0, e0);
    id = TPfthd_Addnew("GT-1", kh[1], ck[1], yh[1], js[1], May(12), May(12), ywy[1], e0, e0, 2, 3, 29, 0, 29);
    TPfthdMx_Addnew(id, g[1], 10, 1, 10, e0, e0, 1, e0, e0);
    TPfthdMx_Addnew(id, g[4], 9.5, 2, 19, e0, e0, 2, e0, e0);
    id = TCgjhd_Addnew("GC-1", e0, gys[1], ck[1], yh[1], js[1], May(3), May(3), ywy[1], e0, e0, 1, 10, 55, 0, 55);
    TCgjhdMx_Addnew(id, g[2], 5.5, 10, 55, e0, e0, 1, e0, e0);
    id = TCgjhd_Addnew("GC-2", e0, gys[2], ck[2], yh[2], js[2], May(4), May(4), ywy[2], e0, e0, 1, 5, 30, 0, 30);
    TCgjhdMx_Addnew(id, g[2], 6, 5, 30, e0, e0, 1, e0, e0);
    id = TLsxsd_Addnew("GL-1", e0, kh[3], ck[1], yh[1], zf[1], May(5), May(5), ywy[1], e0, 2, 4, 47, 0, 47, 47, 0, 26, 21, 21);
    TLsxsdMx_Addnew(id, g[3], 10.5, 2, 21, 6, 12, 9, e0, e0, 1, e0, e0);
    TLsxsdMx_Addnew(id, g[4], 13, 2, 26, 7, 14, 12, e0, e0, 2, e0, e0);
    id = TLsxsd_Addnew("GL-2", e0, kh[1], ck[2], yh[2], zf[2], May(6), May(6), ywy[2], e0, 2, 2, 17, 0, 17, 17, 0, 9, 8, 8);
    TLsxsdMx_Addnew(id, g[3], 10, 1, 10, 6, 6, 4, e0, e0, 1, e0, e0);
    TLsxsdMx_Addnew(id, g[6], 7, 1, 7, 3, 3, 4, e0, e0, 2, e0, e0);
    id = TLsthd_Addnew("GR-1", kh[3], ck[1], yh[1], zf[1], May(7), May(7), ywy[1], e0, 2, 2, 18, 0, 18);
    TLsthdMx_Addnew(id, g[3], 10, 1, 10, e0, e0, 1, e0, e0);
    TLsthdMx_Addnew(id, g[5], 8, 1, 8, e0, e0, 2, e0, e0);
    id = TLsthd_Addnew("GR-2", kh[1], ck[2], yh[2], zf[2], May(8), May(8), ywy[2], e0, 2, 3, 32, 0, 32);
    TLsthdMx_Addnew(id, g[3], 9.5, 2, 19, e0, e0, 1, e0, e0);
    TLsthdMx_Addnew(id, g[4], 13, 1, 13, e0, e0, 2, e0, e0);
    // A goods item deleted after it was sold: its lines stay, its rows are left out.
    testsupport::Exec("delete from TSp where SpId = ?", {qlonglong(g[7])});
    if (!t.Commit()) QTest::qFail("goods summary fixture not written", __FILE__, __LINE__);
    return m;
}

} // namespace gsumfx
