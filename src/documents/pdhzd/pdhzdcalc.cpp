/*
 * Turns zone stock-takes into a summary and carries it through the save. The zones' lines are
 * summed per goods, BuildPdhzdResult sets each count against the book stock and cost price, and
 * PdhzdDraft packs the wizard's input into a header, lines and three sub lists. During the save
 * PdhzdBeforeWrite takes the locks, checks the sums again and refreshes the book figures in the
 * draft; PdhzdInTransaction then stores the zone list, closes the zones and stores the missed
 * goods. Both return a refusal text, or an empty one to go on.
 */
#include "pdhzdcalc.h"
#include <set>
#include "data/dal.h"
#include "data/dialect.h"
#include "data/roundnum.h"
#include "documents/engine/docsave.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "records/doc_writers_stocktake.h"
#include "records/writer.h"
#include <QHash>
#include <QStringList>

namespace {
// Ids from the program's own grids, never typed text: joined as numbers.
template <typename T>
QString idList(const std::vector<T>& ids)
{
    // Ids 3 and 7 give "3,7". An empty list would leave "in ()", which is no valid SQL, so the
    // functions using this return early when they have no ids.
    QStringList out;
    out.reserve(int(ids.size()));
    for (const T& id : ids) out << conv::NumText(double(id));
    return out.join(QLatin1Char(','));
}

using docsaves::mustRead;

QString cellNum(double v) { return conv::NumText(v); }
} // namespace

RecordsetPtr SumFqpddMx(const std::vector<double>& fqpddIds)
{
    // The goods' columns the sums' list shows, not all of TSp: a summary sums tens of
    // thousands of goods.
    static const QString goods = QStringLiteral("TSp.SpId, TSp.SpCode, TSp.SpTm, TSp.SpNum, TSp.SpName, TSp.SpGgxh, TSp.SpJldw");
    // With no zones the query still runs, so the caller gets a recordset with the same columns and
    // no rows.
    if (fqpddIds.empty()) return GetRecordSetFromMainDBBound(QStringLiteral("select %1, 0.0 as FqpddMxSumSl from TSp where 1=0").arg(goods), {});
    // The lines are summed before the join, which keeps the goods' columns out of the group by.
    // The inner join drops a sum whose goods is no longer in TSp; SumFqpddMxCounts, which does not
    // join, keeps it.
    return GetRecordSetFromMainDBBound(QStringLiteral("select %1, S.FqpddMxSumSl from (select FqpddMxSpId, sum(FqpddMxSl) as FqpddMxSumSl "
                                                      "from TFqpddMx where FqpddMxFqpddId in (%2) group by FqpddMxSpId) S "
                                                      "inner join TSp on S.FqpddMxSpId=TSp.SpId order by TSp.SpCode, TSp.SpId")
                                           .arg(goods, idList(fqpddIds)),
                                       {});
}

// The same sums as plain counts, ordered by goods id. PdhzdBeforeWrite compares them place by
// place, so it relies on this order and on the rounding: an unrounded 0.1 + 0.2 would not equal a
// shown 0.3.
std::vector<PdhzdCount> SumFqpddMxCounts(const std::vector<double>& fqpddIds)
{
    std::vector<PdhzdCount> out;
    if (fqpddIds.empty()) return out;
    RecordsetPtr rs = mustRead(QStringLiteral("select FqpddMxSpId, sum(FqpddMxSl) from TFqpddMx where FqpddMxFqpddId in (%1) "
                                              "group by FqpddMxSpId order by FqpddMxSpId")
                                   .arg(idList(fqpddIds)),
                               {}, "SumFqpddMxCounts");
    out.reserve(size_t(rs->RecordCount()));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        out.push_back({long(conv::ToLong(rs->Fields(0).Value())), RoundNum(conv::ToDouble(rs->Fields(1).Value()))});
    return out;
}

void CalcPdhzdLine(PdhzdLine& l)
{
    l.yksl = RoundNum(l.pdsl - l.zmsl);
    l.zmje = RoundNum(l.zmsl * l.cbj);
    l.pdje = RoundNum(l.pdsl * l.cbj);
    // Taken from the two rounded amounts and not from yksl times cbj, so that the amounts shown on
    // a line agree with each other.
    l.ykje = RoundNum(l.pdje - l.zmje);
}

// Goods without a stock row in this warehouse are missing from the answer, not listed with 0; the
// caller has to supply the 0.
std::vector<std::pair<long, double>> PdhzdBookStock(long ck, const std::vector<long>& spIds)
{
    std::vector<std::pair<long, double>> out;
    if (spIds.empty()) return out;
    RecordsetPtr rs = mustRead(QStringLiteral("select SpkcSpId, SpkcSl from TSpkc where SpkcCkId=? and SpkcSpId in (%1)").arg(idList(spIds)),
                               {qlonglong(ck)}, "PdhzdBookStock");
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        out.emplace_back(long(conv::ToLong(rs->Fields(0).Value())), conv::ToDouble(rs->Fields(1).Value()));
    return out;
}

// Gives the lines in the order of counts, one for each count whose goods still exists. The figures
// are a snapshot: PdhzdBeforeWrite reads the book stock again at the save.
std::vector<PdhzdLine> BuildPdhzdResult(long ck, const std::vector<PdhzdCount>& counts, std::vector<long>* gone)
{
    std::vector<PdhzdLine> out;
    if (counts.empty()) return out;
    std::vector<long> ids;
    ids.reserve(counts.size());
    for (const PdhzdCount& c : counts) ids.push_back(c.spId);
    // The warehouse test belongs in the join condition. In the where clause it would drop goods
    // that have no stock row here, and those must appear with a book quantity of 0.
    RecordsetPtr rs = mustRead(QStringLiteral("select TSp.SpId, TSp.SpCode, TSp.SpTm, TSp.SpNum, TSp.SpName, TSp.SpGgxh, TSp.SpJldw, TSp.SpCbj, "
                                              "COALESCE(TSpkc.SpkcSl,0) from TSp left join TSpkc on TSpkc.SpkcSpId=TSp.SpId and "
                                              "TSpkc.SpkcCkId=? where TSp.SpId in (%1)")
                                   .arg(idList(ids)),
                               {qlonglong(ck)}, "BuildPdhzdResult");
    QHash<long, PdhzdLine> goods;
    goods.reserve(int(rs->RecordCount()));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        PdhzdLine l;
        // Fields are read by position, so the select list above and these indexes have to change
        // together.
        l.spId = long(conv::ToLong(rs->Fields(0).Value()));
        l.code = conv::ToText(rs->Fields(1).Value());
        l.tm = conv::ToText(rs->Fields(2).Value());
        l.num = conv::ToText(rs->Fields(3).Value());
        l.name = conv::ToText(rs->Fields(4).Value());
        l.ggxh = conv::ToText(rs->Fields(5).Value());
        l.jldw = conv::ToText(rs->Fields(6).Value());
        l.cbj = conv::ToDouble(rs->Fields(7).Value());
        l.zmsl = conv::ToDouble(rs->Fields(8).Value());
        goods.insert(l.spId, std::move(l));
    }
    out.reserve(counts.size());
    for (const PdhzdCount& c : counts) {
        auto it = goods.constFind(c.spId);
        if (it == goods.cend()) {
            // A goods no longer in TSp yields no line; its id is reported only when the caller
            // passed a list for it.
            if (gone) gone->push_back(c.spId);
            continue;
        }
        // A copy, so that a goods occurring twice in counts still finds its entry the second time.
        PdhzdLine l = *it;
        l.pdsl = c.sl;
        CalcPdhzdLine(l);
        out.push_back(l);
    }
    return out;
}

PdhzdTotals PdhzdResultTotals(const std::vector<PdhzdLine>& lines)
{
    PdhzdTotals t;
    t.jls = long(lines.size());
    for (const PdhzdLine& l : lines) {
        // Rounding after each addition keeps floating-point error from building up over a long
        // list.
        t.zmslh = RoundNum(t.zmslh + l.zmsl);
        t.pdslh = RoundNum(t.pdslh + l.pdsl);
        t.ykslh = RoundNum(t.ykslh + l.yksl);
        t.zmjeh = RoundNum(t.zmjeh + l.zmje);
        t.pdjeh = RoundNum(t.pdjeh + l.pdje);
        t.ykjeh = RoundNum(t.ykjeh + l.ykje);
    }
    return t;
}

namespace {
// A summary has tens of thousands of lines: each line's cells are put one by one under
// keys made at compile time, into a list sized for them at once.
DocDraftLine resultLine(const PdhzdLine& l)
{
    DocDraftLine d;
    DocCells& c = d.cells;
    c.reserve(14);
    // PdhzdDraftLines reads these same keys back, and PdhzdBeforeWrite reads or replaces some of
    // them, so a key renamed here must be renamed there too.
    c.insert(QStringLiteral("SpId"), cellNum(l.spId));
    c.insert(QStringLiteral("SpCode"), l.code);
    c.insert(QStringLiteral("SpTm"), l.tm);
    c.insert(QStringLiteral("SpNum"), l.num);
    c.insert(QStringLiteral("SpName"), l.name);
    c.insert(QStringLiteral("SpGgxh"), l.ggxh);
    c.insert(QStringLiteral("SpJldw"), l.jldw);
    c.insert(QStringLiteral("PdhzdMxCbj"), cellNum(l.cbj));
    c.insert(QStringLiteral("PdhzdMxZmsl"), cellNum(l.zmsl));
    c.insert(QStringLiteral("PdhzdMxPdsl"), cellNum(l.pdsl));
    c.insert(QStringLiteral("PdhzdMxYksl"), cellNum(l.yksl));
    c.insert(QStringLiteral("PdhzdMxZmje"), cellNum(l.zmje));
    c.insert(QStringLiteral("PdhzdMxPdje"), cellNum(l.pdje));
    c.insert(QStringLiteral("PdhzdMxYkje"), cellNum(l.ykje));
    return d;
}

DocDraftLine zoneSumLine(const PdhzdCount& s)
{
    DocDraftLine d;
    d.cells.reserve(2);
    d.cells.insert(QStringLiteral("SpId"), cellNum(s.spId));
    d.cells.insert(QStringLiteral("FqpddMxSumSl"), cellNum(s.sl));
    return d;
}

// Called by PdhzdDraft and again by PdhzdBeforeWrite, whose values replace the first ones once the
// book stock has been read again.
void putResultTotals(DocDraft& d, const PdhzdTotals& t)
{
    d.header.insert("Jls", qlonglong(t.jls));
    d.header.insert("Zmslh", t.zmslh);
    d.header.insert("Pdslh", t.pdslh);
    d.header.insert("Ykslh", t.ykslh);
    d.header.insert("Zmjeh", t.zmjeh);
    d.header.insert("Pdjeh", t.pdjeh);
    d.header.insert("Ykjeh", t.ykjeh);
}
} // namespace

DocDraft PdhzdDraft(const PdhzdInput& in)
{
    DocDraft d;
    d.header = {{"Num", in.num}, {"CkId", qlonglong(in.ck)}, {"Ywyid", qlonglong(in.ywy)}, {"Date", in.date}, {"Bz", in.bz}};
    d.header.insert("FqpddJls", qlonglong(in.zones.size()));
    double sumSlh = 0, missSlh = 0;
    // Each sub list is filled completely before the next is looked up, so no reference is used
    // after subLists has gained another entry.
    std::vector<DocDraftLine>& zones = d.subLists[kPdhzdZones];
    // The number goes along with the id because a refusal has to name the zone even when its own
    // row is gone.
    for (const auto& [id, num] : in.zones) zones.push_back({{{"FqpddId", cellNum(id)}, {"FqpddNum", num}}, 2});
    std::vector<DocDraftLine>& sums = d.subLists[kPdhzdZoneSums];
    sums.reserve(in.zoneSums.size());
    for (const PdhzdCount& c : in.zoneSums) {
        sums.push_back(zoneSumLine(c));
        sumSlh = RoundNum(sumSlh + c.sl);
    }
    std::vector<DocDraftLine>& miss = d.subLists[kPdhzdMissed];
    for (const PdhzdMissLine& m : in.missed) {
        miss.push_back({{{"SpId", cellNum(m.spId)},
                         {"PdhzdMissMxSl", cellNum(m.sl)},
                         {"PdhzdMissMxPackage", m.package},
                         {"PdhzdMissMxPackageNote", m.packageNote},
                         {"PdhzdMissMxPackageLeftNote", m.packageLeftNote},
                         {"PdhzdMissMxPackageRightNote", m.packageRightNote}},
                        2});
        missSlh = RoundNum(missSlh + m.sl);
    }
    // Counts the different goods summed, not the zones' lines: two zones that both counted one
    // goods add 1 here.
    d.header.insert("FqpddMxSumJls", qlonglong(in.zoneSums.size()));
    d.header.insert("FqpddMxSumSlh", sumSlh);
    d.header.insert("MissJls", qlonglong(in.missed.size()));
    d.header.insert("MissSlh", missSlh);
    d.lines.reserve(in.result.size());
    for (const PdhzdLine& l : in.result) d.lines.push_back(resultLine(l));
    putResultTotals(d, PdhzdResultTotals(in.result));
    return d;
}

// The way back from PdhzdDraft: the figures are taken as the cells hold them and nothing is
// calculated again.
std::vector<PdhzdLine> PdhzdDraftLines(const DocDraft& d)
{
    std::vector<PdhzdLine> out;
    out.reserve(d.lines.size());
    for (const DocDraftLine& c : d.lines) {
        PdhzdLine l;
        l.spId = long(c.Num(QStringLiteral("SpId")));
        l.code = c.Text(QStringLiteral("SpCode"));
        l.tm = c.Text(QStringLiteral("SpTm"));
        l.num = c.Text(QStringLiteral("SpNum"));
        l.name = c.Text(QStringLiteral("SpName"));
        l.ggxh = c.Text(QStringLiteral("SpGgxh"));
        l.jldw = c.Text(QStringLiteral("SpJldw"));
        l.cbj = c.Num(QStringLiteral("PdhzdMxCbj"));
        l.zmsl = c.Num(QStringLiteral("PdhzdMxZmsl"));
        l.pdsl = c.Num(QStringLiteral("PdhzdMxPdsl"));
        l.yksl = c.Num(QStringLiteral("PdhzdMxYksl"));
        l.zmje = c.Num(QStringLiteral("PdhzdMxZmje"));
        l.pdje = c.Num(QStringLiteral("PdhzdMxPdje"));
        l.ykje = c.Num(QStringLiteral("PdhzdMxYkje"));
        out.push_back(l);
    }
    return out;
}

namespace {
// The refusal for the first zone stock-take of the draft that is no longer stored
// (deleted since step 2 imported it); empty when every one still is.  Read only once
// the zones disagree with the draft, under the locks the save holds.
QString zoneDeletedRefusal(const DocDraft& d)
{
    const std::vector<DocDraftLine>& zones = d.SubList(kPdhzdZones);
    if (zones.empty()) return {};
    Connection* conn = GetMainConn();
    if (!conn) throw VbError(errnum::kAlreadyReported, QStringLiteral("PdhzdBeforeWrite"));
    // Ids travel as doubles; they are compared as whole numbers here.
    std::set<qint64> stored;
    const size_t per = RowsPerStatement(conn->Engine(), 1);
    // The ids go out in batches of at most per: 5 zones with per at 2 make batches of 2, 2 and 1.
    // Each batch has one "?" and n-1 times ",?", so n must be at least 1, which the loop condition
    // ensures.
    for (size_t at = 0; at < zones.size(); at += per) {
        const size_t n = std::min(per, zones.size() - at);
        QVariantList v;
        for (size_t i = at; i < at + n; ++i) v << zones[i].Num(QStringLiteral("FqpddId"));
        RecordsetPtr rs = conn->OpenRecordset(QStringLiteral("select FqpddId from TFqpdd where FqpddId in (?%1)").arg(QStringLiteral(",?").repeated(qsizetype(n) - 1)), v);
        if (rs->RecordCount() > 0)
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) stored.insert(qint64(conv::ToDouble(rs->Fields(0).Value())));
    }
    for (const DocDraftLine& z : zones)
        if (!stored.count(qint64(z.Num(QStringLiteral("FqpddId"))))) return kPdhzdZoneDeleted.arg(z.Text(QStringLiteral("FqpddNum")));
    return {};
}
} // namespace

// Works in a fixed order: lock, compare the zone sums, read the book stock, rewrite lines and
// totals. Reading before locking would let another writer change the figures between the check and
// the commit.
QString PdhzdBeforeWrite(DocDraft& d)
{
    const long ck = d.Id("CkId");
    std::vector<double> zones;
    for (const DocDraftLine& z : d.SubList(kPdhzdZones)) zones.push_back(z.Num(QStringLiteral("FqpddId")));
    // The zone stock-takes under the lock their edits and deletes take, and then the
    // stock against every other writer, until the commit: in that order, in one text.
    QStringList keys;
    // Zone 15 gives the key "TFqpdd:15". The lock works only while the edits and deletes of zones
    // spell their key the same way.
    for (double id : zones) keys << QStringLiteral("TFqpdd:") + conv::NumText(id);
    QStringList locks{SqlXactLocks(keys), SqlLockTablesForWrite({QStringLiteral("TSpkc")})};
    // Empty pieces are dropped so that the joined text has no bare separator; when both are empty
    // nothing is executed.
    locks.removeAll(QString());
    if (!locks.isEmpty()) RequireStep(ExecSql4MainDB(locks.join(QStringLiteral("; "))), QStringLiteral("PdhzdBeforeWrite"));
    // The zone lines as summed on step 3, against what they hold now.
    const std::vector<DocDraftLine>& sums = d.SubList(kPdhzdZoneSums);
    std::vector<PdhzdCount> shown;
    shown.reserve(sums.size());
    for (const DocDraftLine& s : sums)
        shown.push_back({long(s.Num(QStringLiteral("SpId"))), RoundNum(s.Num(QStringLiteral("FqpddMxSumSl")))});
    // The sums come in the order of the wizard's list, while SumFqpddMxCounts orders by goods id;
    // without this sort equal sums would look different.
    std::sort(shown.begin(), shown.end(), [](const PdhzdCount& a, const PdhzdCount& b) { return a.spId < b.spId; });
    const std::vector<PdhzdCount> now = SumFqpddMxCounts(zones);
    bool same = now.size() == shown.size();
    // Exact comparison works because both sides went through RoundNum. Only sums per goods are
    // compared: 12 shown against 13 now is refused, but one piece moved from one chosen zone to
    // another leaves the sum equal and passes.
    for (size_t i = 0; same && i < now.size(); ++i) same = now[i].spId == shown[i].spId && now[i].sl == shown[i].sl;
    if (!same) {
        // A deleted zone also changes the sums, so it is looked for first and named; the general
        // text is for zones that are all still there.
        const QString deleted = zoneDeletedRefusal(d);
        return deleted.isEmpty() ? kPdhzdZoneLinesChanged : deleted;
    }
    // The book stock as it is now: a sale after the result was built is counted in.
    // A line's figures follow from its goods, cost price and count alone.
    std::vector<PdhzdLine> lines(d.lines.size());
    std::vector<long> ids;
    ids.reserve(d.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const DocDraftLine& c = d.lines[i];
        PdhzdLine& l = lines[i];
        l.spId = long(c.Num(QStringLiteral("SpId")));
        l.cbj = c.Num(QStringLiteral("PdhzdMxCbj"));
        l.pdsl = c.Num(QStringLiteral("PdhzdMxPdsl"));
        ids.push_back(l.spId);
    }
    QHash<long, double> book;
    book.reserve(int(ids.size()));
    for (const auto& [sp, sl] : PdhzdBookStock(ck, ids)) book.insert(sp, sl);
    for (size_t i = 0; i < lines.size(); ++i) {
        PdhzdLine& l = lines[i];
        // A goods without a stock row counts as 0 in the book. If the result was built with book
        // 10 and count 8, and one piece was sold since, the book is now 9 and the difference
        // becomes -1 instead of -2.
        l.zmsl = book.value(l.spId, 0);
        CalcPdhzdLine(l);
        DocDraftLine& c = d.lines[i];
        if (c.rowState == 0) c.rowState = 1;  // a stored line rewritten is stored again
        c.cells.insert(QStringLiteral("PdhzdMxZmsl"), cellNum(l.zmsl));
        c.cells.insert(QStringLiteral("PdhzdMxYksl"), cellNum(l.yksl));
        c.cells.insert(QStringLiteral("PdhzdMxZmje"), cellNum(l.zmje));
        c.cells.insert(QStringLiteral("PdhzdMxPdje"), cellNum(l.pdje));
        c.cells.insert(QStringLiteral("PdhzdMxYkje"), cellNum(l.ykje));
    }
    putResultTotals(d, PdhzdResultTotals(lines));
    return {};
}

// Runs with the summary's id. Rows are already written by the time a refusal can be returned, so
// undoing them rests with the transaction around this call.
QString PdhzdInTransaction(const DocDraft& d, double id)
{
    const long ck = d.Id("CkId");
    Connection* conn = GetMainConn();
    if (!conn) throw VbError(errnum::kAlreadyReported, QStringLiteral("PdhzdInTransaction"));
    // The zone stock-takes in one statement, closed in one: each still open and of
    // this warehouse, and closed by this summary alone.
    const std::vector<DocDraftLine>& zones = d.SubList(kPdhzdZones);
    std::vector<double> fqIds;
    for (const DocDraftLine& z : zones) fqIds.push_back(z.Num(QStringLiteral("FqpddId")));
    TPdhzdFqpddLists_Addnew(id, fqIds);
    std::set<qint64> closed;
    // Each batch binds the warehouse id ahead of its zone ids, one value more than
    // zoneDeletedRefusal binds, hence the extra argument.
    const size_t per = RowsPerStatement(conn->Engine(), 1, 1);
    for (size_t at = 0; at < fqIds.size(); at += per) {
        const size_t n = std::min(per, fqIds.size() - at);
        QVariantList v{qlonglong(ck)};
        for (size_t i = at; i < at + n; ++i) v << fqIds[i];
        // Test and change are one statement: only zones going from state 1 to 2 in this warehouse
        // are returned. One that is already closed, deleted or of another warehouse is missing
        // from closed and is refused below.
        RecordsetPtr rs = conn->OpenRecordset(QStringLiteral("update TFqpdd set FqpddFqpddztId=2, FqpddVer=FqpddVer+1 where FqpddFqpddztId=1 "
                                                             "and FqpddCkId=? and FqpddId in (?%1) returning FqpddId")
                                                  .arg(QStringLiteral(",?").repeated(qsizetype(n) - 1)),
                                              v);
        if (rs->RecordCount() > 0)
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) closed.insert(qint64(conv::ToDouble(rs->Fields(0).Value())));
    }
    // A zone named twice is closed by its first line only.
    std::set<qint64> taken;
    // With zones 4, 5, 4, all open, closed holds 4 and 5; the third line passes the first test but
    // fails taken.insert, and the save is refused.
    for (size_t i = 0; i < zones.size(); ++i)
        if (!closed.count(qint64(fqIds[i])) || !taken.insert(qint64(fqIds[i])).second) {
            // One with no lines, deleted, changed no sum: it is told here.
            const QString deleted = zoneDeletedRefusal(d);
            return deleted.isEmpty() ? kPdhzdZoneClosed.arg(zones[i].Text(QStringLiteral("FqpddNum"))) : deleted;
        }
    // The missed goods in one statement.
    std::vector<PdhzdMissRow> missed;
    // The values fill PdhzdMissRow by position, and the last four are all texts, so a swapped pair
    // would still compile.
    for (const DocDraftLine& m : d.SubList(kPdhzdMissed))
        missed.push_back({long(m.Num(QStringLiteral("SpId"))), m.Num(QStringLiteral("PdhzdMissMxSl")), m.Text(QStringLiteral("PdhzdMissMxPackage")),
                          m.Text(QStringLiteral("PdhzdMissMxPackageNote")), m.Text(QStringLiteral("PdhzdMissMxPackageLeftNote")),
                          m.Text(QStringLiteral("PdhzdMissMxPackageRightNote"))});
    // A missed line's goods or package deleted since it was chosen refuses the save in
    // the words of every save's gone master.
    try {
        TPdhzdMissMxs_Addnew(id, missed);
    } catch (const VbError& e) {
        // Only a refusal becomes a message for the user; any other error goes on to the caller.
        // The description holds one fault per line, which DocFaultMessage takes as a list.
        if (e.Number() != errnum::kRefusal) throw;
        return DocFaultMessage(e.Description().split(QStringLiteral("\r\n")));
    }
    return {};
}
