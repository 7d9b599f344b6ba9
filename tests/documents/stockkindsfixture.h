#pragma once
// Every stock-moving document kind saved through the document engine without a window:
// a form row per kind (the kinds on the engine bring their own; the others get a row
// here whose writers are the kinds' record writers), documents described per kind in
// one shape and turned into drafts, and the stock the stored documents stand for,
// rebuilt from the documents by the stock reports' rebuild.
//
// The ground is the stock rebuild's fixture (tests/reports/rebuildfixture.h: goods
// 21-27, warehouses 甲仓 1 and 乙仓 2, the openings O1 and O2 with their stock) and a
// third warehouse 丙仓 3.
#include "../reports/rebuildfixture.h"
#include "data/roundnum.h"
#include "documents/engine/docrow.h"
#include "documents/lsxsd/lsxsd_row.h"
#include "documents/pfxsd/pfxsd_row.h"
#include "reports/stock/stockrebuild.h"
#include <map>

namespace stockkindsfx {

using testsupport::Exec;
using testsupport::Num;

// The kinds whose legs move stock, in the order of DocKinds().
inline QStringList StockKindCodes()
{
    QStringList out;
    for (const DocKind& k : DocKinds())
        if (k.PostsStock()) out << k.Code();
    return out;
}

// ---------------------------------------------------------------- the rows

// The form row a save of the kind takes: the kind's own where it is on the engine,
// else one made here once, with the texts a save may refuse with, and both crossings
// of the opening date allowed (an edit to before it asks first).  The saves write
// every kind's draft through its tables, so a row names no writer.
inline const DocFormRow& StockKindRow(const DocKind& kind)
{
    if (const DocFormRow* own = FindDocFormRow(kind.Code())) return *own;
    static std::map<QString, DocFormRow> rows;
    auto it = rows.find(kind.Code());
    if (it != rows.end()) return it->second;
    DocFormRow& r = rows[kind.Code()];
    r.code = kind.code;
    r.header.captions.grid = "";
    r.header.faults.noLines = "";
    r.header.faults.openingDate = "";
    r.header.faults.beforeOpeningQuestion = "";
    r.header.faults.deleteRefusal = "不能删除该单据，详细原因如下：";
    r.header.faults.editEntersStock = "";
    r.header.faults.editLeavesStockQuestion = "本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，确认要保存吗？";
    return r;
}

// ---------------------------------------------------------------- documents

struct Line {
    long sp = 0;
    double sl = 0;         // the quantity the leg takes (a stock-take summary's gain or loss)
    int state = 2;         // the row state in an edit's draft
    double mxId = 0;       // the stored line (states 0 and 1)
};
// One document of any stock kind: the warehouse (a transfer's out and in), the date,
// the whole goods item of an assembly or a splitting, and the lines.
struct Doc {
    QString num;
    long ck = 1;
    long inCk = 2;
    QDateTime date;
    long headSp = 24;
    double headSl = 2;
    std::vector<Line> lines;
};

// The draft of a document of the kind, with every header value any kind's writers
// read; each line at price 2.
inline DocDraft KindDraft(const DocKind& k, const Doc& doc)
{
    DocDraft d;
    double slh = 0;
    for (const Line& l : doc.lines) slh += l.sl;
    const double jeh = RoundNum(slh * 2);
    d.header = {{"Num", doc.num}, {"Lhdh", QString()}, {"Shdz", QString()}, {"GysId", qlonglong(301)}, {"KhId", qlonglong(401)},
                {"CkId", qlonglong(doc.ck)}, {"OutCkId", qlonglong(doc.ck)}, {"InCkId", qlonglong(doc.inCk)}, {"YhfsId", qlonglong(1)},
                {"JsfsId", qlonglong(1)}, {"ZffsId", qlonglong(1)}, {"QtjcyyId", qlonglong(1)}, {"QtccyyId", qlonglong(1)},
                {"Date", doc.date}, {"Jsqx", doc.date.addDays(30)}, {"Zfrq", doc.date}, {"Ywyid", qlonglong(1)}, {"Bz", QString()},
                {"Jsbz", QString()}, {"Jls", qlonglong(doc.lines.size())}, {"Slh", slh}, {"Jeh", jeh}, {"Qtfy", 0.0}, {"Zje", jeh},
                {"Ys", jeh}, {"Sd", jeh}, {"Zl", 0.0}, {"Cbhj", jeh}, {"Lrhj", 0.0}, {"Zlr", 0.0}, {"Jec", 0.0},
                {"SpId", qlonglong(doc.headSp)}, {"Sl", doc.headSl}, {"Cbj", 2.0}, {"Je", RoundNum(doc.headSl * 2)}};
    const QString s = k.LineStem();
    for (const Line& l : doc.lines) {
        DocDraftLine dl;
        const QString sl = conv::NumText(l.sl), je = conv::NumText(RoundNum(l.sl * 2));
        dl.cells = {{"SpId", conv::NumText(double(l.sp))}, {"SpName", QStringLiteral("商品")}, {s + "Id", conv::NumText(l.mxId)},
                    {s + "Sl", sl}, {s + "Yksl", sl}, {s + "Zmsl", "10"}, {s + "Pdsl", conv::NumText(RoundNum(10 + l.sl))},
                    {s + "Jhj", "2"}, {s + "Pfj", "2"}, {s + "Lsj", "2"}, {s + "Cbj", "2"}, {s + "Je", je}, {s + "Cb", je},
                    {s + "Lr", "0"}, {s + "Zmje", "20"}, {s + "Pdje", conv::NumText(RoundNum(20 + l.sl * 2))}, {s + "Ykje", je}};
        dl.rowState = l.state;
        d.lines.push_back(dl);
    }
    return d;
}

// The stored lines of a document by goods (each goods item once): their ids.
inline std::map<long, double> StoredLineIds(const DocKind& k, double id)
{
    std::map<long, double> out;
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select %1Id, %1SpId from %2 where %1%3Id=?").arg(k.LineStem(), QString::fromLatin1(k.lineTable), QString::fromLatin1(k.headStem)),
                                                  {id});
    if (rs && rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out[long(rs->Fields(1).Lng())] = rs->Fields(0).Dbl();
    return out;
}

// The edit basis of a stored document from its stored header and lines (the Edit
// form's reads join what only the kinds on the engine have), with the stored lines to
// delete.
inline DocEditBasis BasisOf(const DocFormRow& row, double id, const std::vector<double>& deleted = {})
{
    const DocKind& k = row.Kind();
    RecordsetPtr h = GetRecordSetFromMainDBBound(QStringLiteral("select * from %1 where %2Id=?").arg(k.HeadTable(), QString::fromLatin1(k.headStem)), {id});
    RecordsetPtr l = GetRecordSetFromMainDBBound(QStringLiteral("select * from %1 where %2%3Id=? order by %2Index")
                                                     .arg(QString::fromLatin1(k.lineTable), k.LineStem(), QString::fromLatin1(k.headStem)),
                                                 {id});
    if (!h || h->RecordCount() == 0 || !l) {
        QTest::qFail("the stored document could not be read", __FILE__, __LINE__);
        return {};
    }
    DocEditBasis b = DocEditBasisOf(row, *h, *l);
    b.delMxIds = deleted;
    return b;
}

// ---------------------------------------------------------------- the oracle

// The stock the stored documents stand for: the current opening's stock and every
// document after it, rebuilt by the stock reports (per goods item, in one warehouse or
// -2 in all).
inline std::map<long, double> RebuiltStock(long szqcId, long ckId)
{
    HistoryCriteria c;
    c.szqcId = szqcId;
    c.from = rebuildfx::kO2;
    c.upTo = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
    c.ckId = ckId;
    std::map<long, double> out;
    RecordsetPtr rs = GetRecordSetFromMainDB(HistoryStockSql(c));
    if (!rs) {
        QTest::qFail("the rebuild failed", __FILE__, __LINE__);
        return out;
    }
    if (rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out[long(rs->Fields("SpId").Lng())] = RoundNum(rs->Fields("Qmkc").Dbl());
    return out;
}

// Where the stored stock (TSpkc per warehouse, SpKc and SpJe per goods item) differs
// from the rebuild, one text per difference; empty when it agrees.
inline QStringList StockDifferences(long szqcId)
{
    QStringList out;
    for (long ck : {1L, 2L, 3L}) {
        const std::map<long, double> rebuilt = RebuiltStock(szqcId, ck);
        for (const auto& [sp, qty] : rebuilt) {
            const double stored = Num(QStringLiteral("select coalesce(sum(SpkcSl), 0) from TSpkc where SpkcSpId=? and SpkcCkId=?"),
                                      {qlonglong(sp), qlonglong(ck)});
            if (RoundNum(stored) != qty)
                out << QStringLiteral("goods %1 in warehouse %2: stored %3, rebuilt %4").arg(sp).arg(ck).arg(stored).arg(qty);
        }
    }
    for (const auto& [sp, qty] : RebuiltStock(szqcId, -2)) {
        const double kc = Num(QStringLiteral("select SpKc from TSp where SpId=?"), {qlonglong(sp)});
        const double je = Num(QStringLiteral("select SpJe from TSp where SpId=?"), {qlonglong(sp)});
        const double cbj = Num(QStringLiteral("select SpCbj from TSp where SpId=?"), {qlonglong(sp)});
        if (kc != qty) out << QStringLiteral("goods %1: SpKc %2, rebuilt %3").arg(sp).arg(kc).arg(qty);
        if (je != RoundNum(cbj * qty)) out << QStringLiteral("goods %1: SpJe %2, rebuilt %3").arg(sp).arg(je).arg(RoundNum(cbj * qty));
    }
    return out;
}

// Every stored row of the kind's tables and of the stock, as text: what a failed save
// must leave as it was.
inline QStringList Snapshot(const DocKind& k)
{
    QStringList out;
    auto rows = [&out](const QString& sql) {
        RecordsetPtr rs = GetRecordSetFromMainDB(sql);
        if (!rs) {
            out << QStringLiteral("failed: ") + sql;
            return;
        }
        if (rs->RecordCount() == 0) return;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->FieldCount(); ++i) values << rs->FieldText(i);
            out << values.join(u'|');
        }
    };
    rows(QStringLiteral("select * from %1 order by %2Id").arg(k.HeadTable(), QString::fromLatin1(k.headStem)));
    rows(QStringLiteral("select * from %1 order by %2Id").arg(QString::fromLatin1(k.lineTable), k.LineStem()));
    rows(QStringLiteral("select SpkcSpId, SpkcCkId, SpkcSl from TSpkc order by SpkcSpId, SpkcCkId"));
    rows(QStringLiteral("select SpId, SpKc, SpJe from TSp order by SpId"));
    return out;
}

// ---------------------------------------------------------------- injected failures

// Makes every write of a line of goods `spId` into the kind's line table fail, or with
// spId 0 every delete of the kind's header; Healed() takes it away again.
inline void FailLineWrites(const DocKind& k, long spId)
{
    const QString lt = spId ? QString::fromLatin1(k.lineTable) : k.HeadTable();
    const QString col = k.LineStem() + QStringLiteral("SpId");
    const QString when = spId ? QStringLiteral(" WHEN NEW.%1 = %2").arg(col).arg(spId) : QString();
    const QStringList events = spId ? QStringList{QStringLiteral("INSERT"), QStringLiteral("UPDATE")} : QStringList{QStringLiteral("DELETE")};
    if (testsupport::CurrentEngine() == DbEngine::SQLite) {
        for (const QString& e : events)
            Exec(QStringLiteral("CREATE TRIGGER tst_fail_%1 BEFORE %1 ON %2%3 BEGIN SELECT RAISE(ABORT, 'injected'); END").arg(e, lt, when));
        return;
    }
    const QString cond = spId ? QStringLiteral("NEW.%1 = %2").arg(col).arg(spId) : QStringLiteral("true");
    Exec(QStringLiteral("CREATE OR REPLACE FUNCTION tst_fail() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE EXCEPTION 'injected'; END IF; "
                        "RETURN NEW; END $$ LANGUAGE plpgsql")
             .arg(cond));
    for (const QString& e : events)
        Exec(QStringLiteral("CREATE TRIGGER tst_fail_%1 BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION tst_fail()").arg(e, lt));
}
inline void Healed(const DocKind& k, long spId)
{
    const QString lt = spId ? QString::fromLatin1(k.lineTable) : k.HeadTable();
    const QStringList events = spId ? QStringList{QStringLiteral("INSERT"), QStringLiteral("UPDATE")} : QStringList{QStringLiteral("DELETE")};
    for (const QString& e : events)
        Exec(testsupport::CurrentEngine() == DbEngine::SQLite ? QStringLiteral("DROP TRIGGER tst_fail_%1").arg(e)
                                                              : QStringLiteral("DROP TRIGGER tst_fail_%1 ON %2").arg(e, lt));
}

} // namespace stockkindsfx
