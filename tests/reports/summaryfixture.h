/*
 * Holds one table of documents that is used twice: Fill writes it to the database, and Expected
 * adds it up in memory, so a summary's query can be compared with sums that never touched SQL.
 * Both sides also read the same master table, which decides what counts as an existing record.
 * Expected takes its sources, signs and grouping from the SummaryDef under test. A document added
 * to the table therefore changes both sides at once, but a new kind needs a branch in Fill and in
 * Expected as well.
 */
#pragma once
// The documents the period summary tests sum, written by the record writers in one
// transaction, and a plain model of what each summary must give.  The period is March
// 2026, to the second; some documents lie one second outside it, some name masters
// that do not exist (id 99).
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/roundnum.h"
#include "records/doc_writers_other.h"
#include "records/doc_writers_purchase.h"
#include "records/doc_writers_retail.h"
#include "records/doc_writers_sales.h"
#include "reports/summary/summaryfamily.h"
#include <algorithm>
#include <map>

namespace sumfx {

using testsupport::Exec;

// Both ends belong to the period: the sales of 100 at kA and 200 at kB count, while those of 1000
// one second further out do not.
inline const QDateTime kA(QDate(2026, 3, 1), QTime(0, 0, 0));
inline const QDateTime kB(QDate(2026, 3, 31), QTime(23, 59, 59));

enum class Kind { Pf, Ls, Cgjhd, Cgthd, Qtszd };

// Rows are written by position, so the order of the fields matters: seven links of the same type
// stand in a row, and swapping two still compiles. A link the kind lacks is 0, an id no master
// has.
struct Doc {
    Kind kind;
    long ck, kh, ywy, jsfs, yhfs, zffs, szxm;
    QDateTime date;
    double je, cb, lr;
};

// The default of noon keeps a document clear of the period's bounds; a case on a bound gives its
// time in full.
inline QDateTime at(int month, int day, int h = 12, int m = 0, int s = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(h, m, s));
}

inline const std::vector<Doc>& Docs()
{
    // In every sale the profit is amount less cost, as in 100 - 60 = 40; the other kinds carry 0
    // for both. A link to 99 drops a document only from summaries by that master: the sale of 7 is
    // missing by customer but counts for warehouse 2, giving 200 + 7 = 207 wholesale.
    static const std::vector<Doc> docs = {
        // wholesale: ck kh ywy jsfs yhfs
        {Kind::Pf, 1, 1, 1, 1, 1, 0, 0, kA, 100, 60, 40},
        {Kind::Pf, 1, 1, 2, 2, 2, 0, 0, at(3, 15), 50, 30, 20},
        {Kind::Pf, 2, 2, 1, 1, 1, 0, 0, kB, 200, 150, 50},
        {Kind::Pf, 2, 99, 1, 99, 1, 0, 0, at(3, 10), 7, 5, 2},
        {Kind::Pf, 1, 1, 1, 1, 1, 0, 0, kA.addSecs(-1), 1000, 600, 400},
        {Kind::Pf, 1, 2, 2, 2, 2, 0, 0, kB.addSecs(1), 1000, 600, 400},
        // retail: ck kh ywy - yhfs zffs
        {Kind::Ls, 1, 1, 1, 0, 1, 1, 0, at(3, 5), 30, 20, 10},
        {Kind::Ls, 2, 3, 2, 0, 2, 2, 0, at(3, 20), 80, 50, 30},
        {Kind::Ls, 99, 3, 2, 0, 2, 99, 0, at(3, 21), 9, 4, 5},
        {Kind::Ls, 1, 1, 1, 0, 1, 1, 0, kA.addSecs(-1), 500, 300, 200},
        // purchase receipts and returns: ck
        {Kind::Cgjhd, 1, 0, 1, 1, 1, 0, 0, at(3, 2), 300, 0, 0},
        {Kind::Cgjhd, 2, 0, 1, 1, 1, 0, 0, at(3, 3), 100, 0, 0},
        {Kind::Cgjhd, 99, 0, 1, 1, 1, 0, 0, at(3, 4), 40, 0, 0},
        {Kind::Cgjhd, 1, 0, 1, 1, 1, 0, 0, at(4, 1, 0, 0, 0), 999, 0, 0},
        {Kind::Cgthd, 1, 0, 1, 1, 1, 0, 0, at(3, 6), 20, 0, 0},
        {Kind::Cgthd, 2, 0, 1, 1, 1, 0, 0, at(3, 7), 100, 0, 0},
        {Kind::Cgthd, 3, 0, 1, 1, 1, 0, 0, at(3, 8), 15, 0, 0},
        // other income and expense: szxm
        {Kind::Qtszd, 0, 0, 1, 0, 0, 0, 1, at(3, 9), 500, 0, 0},
        {Kind::Qtszd, 0, 0, 1, 0, 0, 0, 2, at(3, 10), -120, 0, 0},
        {Kind::Qtszd, 0, 0, 1, 0, 0, 0, 1, at(3, 11), -50, 0, 0},
        {Kind::Qtszd, 0, 0, 1, 0, 0, 0, 99, at(3, 12), 10, 0, 0},
    };
    return docs;
}

// The masters: stem -> id -> (number, name).  ASCII texts of mixed case, so that the
// database's caseless order shows.
inline const std::map<QString, std::map<long, std::pair<QString, QString>>>& Masters()
{
    // Without regard to case ann comes before Bob; by character code Bob would come first.
    static const std::map<QString, std::map<long, std::pair<QString, QString>>> m = {
        {"Ck", {{1, {"01", "alpha"}}, {2, {"02", "Beta"}}, {3, {"03", "gamma"}}}},
        {"Kh", {{1, {"K1", "ann"}}, {2, {"K2", "Bob"}}, {3, {"k3", "carl"}}}},
        {"Ywy", {{1, {"Y1", "yang"}}, {2, {"Y2", "Zed"}}}},
        {"Jsfs", {{1, {"J1", "cash"}}, {2, {"J2", "Credit"}}}},
        {"Yhfs", {{1, {"H1", "truck"}}, {2, {"H2", "Ship"}}}},
        {"Zffs", {{1, {"Z1", "card"}}, {2, {"Z2", "Wechat"}}}},
        {"Szxm", {{1, {"S1", "rent"}}, {2, {"S2", "Power"}}}},
    };
    return m;
}

// Stems are matched with case. An unknown one gives -1, which is no master's id, so such a
// document finds no group.
inline long LinkOf(const Doc& d, const QString& stem)
{
    if (stem == "Ck") return d.ck;
    if (stem == "Kh") return d.kh;
    if (stem == "Ywy") return d.ywy;
    if (stem == "Jsfs") return d.jsfs;
    if (stem == "Yhfs") return d.yhfs;
    if (stem == "Zffs") return d.zffs;
    if (stem == "Szxm") return d.szxm;
    return -1;
}

inline void Fill(DbEngine e)
{
    testsupport::UseMainDatabase(e);
    testsupport::CreateCfgStore();
    // The stem replaces every %1, so Ck gives TCk with CkId, CkNum and CkName. Id 99 is never
    // inserted, which leaves the links to it dangling.
    for (const auto& [stem, rows] : Masters())
        for (const auto& [id, texts] : rows)
            Exec(QStringLiteral("insert into T%1 (%1Id, %1Num, %1Name) values (?,?,?)").arg(stem),
                 {qlonglong(id), texts.first, texts.second});
    MainTransaction t;
    int n = 0;
    for (const Doc& d : Docs()) {
        // Numbers run on across the kinds, D001 for the first document and D021 for the last, so
        // no two documents share one.
        const QString num = QStringLiteral("D%1").arg(++n, 3, 10, QLatin1Char('0'));
        switch (d.kind) {
        case Kind::Pf:
            // Only headers are written, with no line records, so these rows serve summaries that
            // read header amounts. The document's one date fills both date arguments.
            TPfxsd_Addnew(num, QString(), d.kh, d.ck, d.yhfs, d.jsfs, d.date, d.date, d.ywy, QString(), QString(), 1, 1, d.je,
                          0, d.je, d.cb, d.lr, d.lr);
            break;
        case Kind::Ls:
            TLsxsd_Addnew(num, QString(), d.kh, d.ck, d.yhfs, d.zffs, d.date, d.date, d.ywy, QString(), 1, 1, d.je, 0, d.je,
                          d.je, 0, d.cb, d.lr, d.lr);
            break;
        case Kind::Cgjhd:
            // The supplier is a fixed 1, since Doc has no field for it and this fixture writes no
            // supplier row.
            TCgjhd_Addnew(num, QString(), 1, d.ck, d.yhfs, d.jsfs, d.date, d.date, d.ywy, QString(), QString(), 1, 1, d.je, 0,
                          d.je);
            break;
        case Kind::Cgthd:
            TCgthd_Addnew(num, 1, d.ck, d.yhfs, d.jsfs, d.date, d.date, d.ywy, QString(), QString(), 1, 1, d.je, 0, d.je);
            break;
        case Kind::Qtszd: TQtszd_Addnew(num, d.szxm, d.date, d.ywy, QString(), d.je); break;
        }
    }
    // QVERIFY leaves by a plain return, which is why Fill must stay void; on failure it ends Fill
    // but not the calling test function.
    QVERIFY(t.Commit());
}

// One expected result row.
struct Row {
    long id;
    QString num, name;
    double je, cb, lr;
};

// The model: the documents of the row's sources within the period (and of the chosen
// record), each under its sign, summed per existing master record, in number order.
inline std::vector<Row> Expected(const SummaryDef& def, const QDateTime& a, const QDateTime& b,
                                 const QString& chosenStem = QString(), long chosenId = 0)
{
    // Grouping is by id, so two masters of one name would stay apart. A stem that Masters lacks
    // makes at() throw.
    std::map<long, Row> sums;
    const auto& masters = Masters().at(def.master);
    for (const SumSource& s : def.sources) {
        const QString stem = s.Stem();
        // Any stem not named here falls through to Qtszd, so a further kind needs its own branch
        // before that.
        const Kind k = stem == "Pfxsd"   ? Kind::Pf
                       : stem == "Lsxsd" ? Kind::Ls
                       : stem == "Cgjhd" ? Kind::Cgjhd
                       : stem == "Cgthd" ? Kind::Cgthd
                                         : Kind::Qtszd;
        for (const Doc& d : Docs()) {
            if (d.kind != k || d.date < a || d.date > b) continue;
            // The chosen record need not exist: customer 99 in a wholesale summary by warehouse
            // still gives warehouse 2 with 7.
            if (!chosenStem.isEmpty() && LinkOf(d, chosenStem) != chosenId) continue;
            const long link = LinkOf(d, def.master);
            auto m = masters.find(link);
            if (m == masters.end()) continue;
            // The first document of a group creates its row at zero and later ones find it. A row
            // stays even when its sums cancel: with receipts at +1 and returns at -1, warehouse 1
            // gives 300 - 20 = 280, warehouse 2 gives 100 - 100 = 0 and is still listed, and
            // warehouse 3 gives -15.
            Row& r = sums.try_emplace(link, Row{link, m->second.first, m->second.second, 0, 0, 0}).first->second;
            r.je += s.sign * d.je;
            r.cb += s.sign * d.cb;
            r.lr += s.sign * d.lr;
        }
    }
    std::vector<Row> out;
    for (auto& [id, r] : sums) out.push_back(r);
    // The map yields rows by id, so they are sorted again by number, ignoring case as the
    // database's order does.
    std::sort(out.begin(), out.end(), [](const Row& x, const Row& y) { return x.num.compare(y.num, Qt::CaseInsensitive) < 0; });
    return out;
}

} // namespace sumfx
