#pragma once
// The period list tests: a plain model of the documents of the shared report fixture
// that the lists show (which rows a list of a kind, a period and a chosen record must
// give), and the cases the shared fixture lacks, written by the record writers on top of
// it: lines whose amounts add up only with rounding, a wholesale and a retail sale of
// one number, documents whose customer, item, salesman or operator rows are gone, one a
// second before the period, an expense larger than the income.
#include "reportfixture.h"
#include "data/roundnum.h"
#include <map>

namespace listfx {

using namespace reportfx;
using testsupport::Exec;

struct Line {
    double sl, je, cb, lr;
};

// One document of the shared fixture: its kind's code (a list row's kinds name the
// documents it shows), number, date, the index (1, 2, 3) of
// each master it names, by stem, and its lines.  Its header amount, cost and profit
// are the sums of its lines (as the fixture writes them).
struct Doc {
    const char* kind;
    const char* num;
    QDateTime date;
    std::map<QString, int> masters;
    std::vector<Line> lines;
};

inline std::map<QString, int> M(int ck, int partner, int ywy, int way, int yhfs, bool purchase = false, bool retail = false)
{
    std::map<QString, int> m{{"Ck", ck}, {"Ywy", ywy}, {"Yhfs", yhfs}};
    m[purchase ? "Gys" : "Kh"] = partner;
    m[retail ? "Zffs" : "Jsfs"] = way;
    return m;
}

inline const std::vector<Doc>& Docs()
{
    static const std::vector<Doc> docs = {
        {"Pfxsd", "PX-0", kOpening.addDays(-8), M(1, 1, 1, 1, 1), {{5, 15, 10, 5}}},
        {"Pfxsd", "PX-1", kPeriodA, M(1, 1, 1, 1, 1), {{3, 9, 6, 3}}},
        {"Pfxsd", "PX-2", kPeriodB, M(2, 2, 2, 2, 2), {{2, 7, 4, 3}}},
        {"Pfxsd", "PX-3", kPeriodB.addSecs(1), M(1, 1, 1, 1, 1), {{1, 3, 1.5, 1.5}}},
        {"Lsxsd", "LX-1", kPeriodA, M(1, 3, 1, 1, 1, false, true), {{2, 5, 3, 2}}},
        {"Lsxsd", "LX-2", kPeriodB, M(2, 1, 2, 2, 2, false, true), {{1, 4, 2, 2}}},
        {"Cgjhd", "CJ-1", kPeriodA, M(1, 1, 1, 1, 1, true), {{10, 20, 0, 0}, {5, 8, 0, 0}}},
        {"Cgjhd", "CJ-2", kPeriodB, M(2, 2, 2, 2, 2, true), {{6, 24, 0, 0}}},
        // The returns, so that a list row of their kinds is held to the model as it is.
        {"Cgthd", "CT-1", March(10), M(1, 1, 1, 1, 1, true), {{2, 4, 0, 0}}},
        {"Pfthd", "PT-1", March(12), M(1, 1, 1, 1, 1), {{1, 3, 0, 0}}},
        {"Lsthd", "LT-1", March(15), M(1, 3, 1, 1, 1, false, true), {{0.5, 1.25, 0, 0}}},
    };
    return docs;
}

// What a list row must show: the document number and the amount, in the order of the
// amount ascending (no two rows of the model share an amount within one list).
struct Want {
    QString num;
    double sl, je, cb, lr;
};

inline std::vector<Want> Expected(const QStringList& kinds, bool lines, const QString& chosenStem, int chosenIndex)
{
    std::vector<Want> out;
    for (const Doc& d : Docs()) {
        if (!kinds.contains(QLatin1String(d.kind), Qt::CaseInsensitive)) continue;
        if (d.date < kPeriodA || d.date > kPeriodB) continue;
        if (!chosenStem.isEmpty()) {
            const auto it = d.masters.find(chosenStem);
            if (it == d.masters.end() || it->second != chosenIndex) continue;
        }
        if (lines) {
            for (const Line& l : d.lines) out.push_back({QString::fromLatin1(d.num), l.sl, l.je, l.cb, l.lr});
        } else {
            Want w{QString::fromLatin1(d.num), 0, 0, 0, 0};
            for (const Line& l : d.lines) {
                w.sl += l.sl;
                w.je += l.je;
                w.cb += l.cb;
                w.lr += l.lr;
            }
            out.push_back(w);
        }
    }
    std::sort(out.begin(), out.end(), [](const Want& a, const Want& b) { return a.je < b.je; });
    return out;
}

// The id the writers gave to master `index` of a kind stem.
inline long FixtureId(const ReportFixtureIds& ids, const QString& stem, int index)
{
    const size_t i = size_t(index);
    if (stem == "Ck") return ids.ck[i];
    if (stem == "Kh") return ids.kh[i];
    if (stem == "Gys") return ids.gys[i];
    if (stem == "Ywy") return ids.ywy[i];
    if (stem == "Jsfs") return ids.jsfs[i];
    if (stem == "Yhfs") return ids.yhfs[i];
    if (stem == "Zffs") return ids.zffs[i];
    return 0;
}

// The cases beyond the shared fixture.  Customer 4 holds the rounding sale, the pair
// of one number and a sale one second before the period; customer 5, item 3 and
// salesman 3 are deleted after their documents were written, and SZ-4 names an
// operator that never existed.
struct ListCases {
    long kh4 = 0;
    double ls = 0;  // the retail sale of the pair
};

inline ListCases AddListCases(const ReportFixtureIds& ids)
{
    const QString e;
    ListCases c;
    MainTransaction t;
    c.kh4 = TKh_Addnew(0, e, "K04", "客户丁", 0, e, e, e, e, e, e, e, e, e, e, e, e, e, e, e, e, false, false);
    const long kh5 = TKh_Addnew(0, e, "K05", "客户戊", 0, e, e, e, e, e, e, e, e, e, e, e, e, e, e, e, e, false, false);
    const long szxm3 = TSzxm_Addnew("S03", "杂费", e);
    const long ywy3 = TYwy_Addnew("Y03", "王五", e, e, e, 0);
    const long ck = ids.ck[3], yh = ids.yhfs[1], js = ids.jsfs[1], ywy = ids.ywy[1], sp = ids.sp[5];
    // Three lines whose amounts add up to 0.6 only when the total is rounded after each.
    double id = TPfxsd_Addnew("PR-1", e, c.kh4, ck, yh, js, March(5), March(5), ywy, e, e, 3, 3, 0.6, 0, 0.6, 0, 0.6, 0.6);
    for (double je : {0.1, 0.2, 0.3}) TPfxsdMx_Addnew(id, sp, je, 1, je, 0, 0, je, e, e, 1, e, e);
    // A wholesale and a retail sale of one number; the retail one counts its receivable.
    id = TPfxsd_Addnew("DUP-1", e, c.kh4, ck, yh, js, March(6), March(6), ywy, e, e, 1, 1, 30, 0, 30, 20, 10, 10);
    TPfxsdMx_Addnew(id, sp, 30, 1, 30, 20, 20, 10, e, e, 1, e, e);
    c.ls = TLsxsd_Addnew("DUP-1", e, c.kh4, ck, yh, ids.zffs[1], March(7), March(7), ywy, e, 1, 1, 50, 0, 45, 45, 0, 25, 20,
                         20);
    TLsxsdMx_Addnew(c.ls, sp, 50, 1, 50, 25, 25, 25, e, e, 1, e, e);
    // One second before the period.
    id = TPfxsd_Addnew("PX-4", e, c.kh4, ck, yh, js, kPeriodA.addSecs(-1), kPeriodA, ywy, e, e, 1, 1, 13, 0, 13, 6, 7, 7);
    TPfxsdMx_Addnew(id, sp, 13, 1, 13, 6, 6, 7, e, e, 1, e, e);
    // A sale of a customer that is deleted afterwards.
    id = TPfxsd_Addnew("GONE-1", e, kh5, ck, yh, js, March(8), March(8), ywy, e, e, 1, 1, 11, 0, 11, 5, 6, 6);
    TPfxsdMx_Addnew(id, sp, 11, 1, 11, 5, 5, 6, e, e, 1, e, e);
    // An expense larger than all income, and a document whose masters are all gone.
    TQtszd_Addnew("SZ-3", ids.szxm[1], March(9), ywy, e, -1000);
    TQtszd_Addnew("SZ-4", szxm3, March(10), ywy3, e, 7);
    if (!t.Commit()) QTest::qFail("list cases not written", __FILE__, __LINE__);
    Exec("delete from TKh where KhId = ?", {qlonglong(kh5)});
    Exec("delete from TSzxm where SzxmId = ?", {qlonglong(szxm3)});
    Exec("delete from TYwy where YwyId = ?", {qlonglong(ywy3)});
    Exec("update TQtszd set QtszdECzyId = 77 where QtszdNum = 'SZ-4'");
    Exec("update TCzy set CzyMm = 'pw-hash-never-shown' where CzyId = 1");
    return c;
}

} // namespace listfx
