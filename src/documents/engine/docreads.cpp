// The reads of stored documents the forms and the saves share: a document's header and
// lines as its windows open them, what an edit starts from, whether a kind's state
// guard leaves it open, and the look-up after a save whose commit's answer never came.
#include "docsave.h"
#include "docrow.h"
#include "docsaveparts.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "records/tabledef.h"
#include "rules/pictures.h"

using namespace docsaveparts;

namespace {
// A stored document's number as stored, which its window may show changed since; empty
// when it cannot be read (the failure told).
QString storedNum(const DocKind& kind, double id)
{
    const QString stem = QString::fromLatin1(kind.headStem);
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select %1Num from %2 where %1Id=?").arg(stem, kind.HeadTable()), {id});
    if (!rs || rs->RecordCount() == 0) return {};
    rs->MoveFirst();
    return conv::ToText(rs->Fields(0).Value()).trimmed();
}
} // namespace

DocStoredLookUp DocStoredAfterUnknown(const DocKind& kind, const std::vector<DocUnknownSave>& saves)
{
    DocStoredLookUp out;
    out.found = DocStoredLookUp::NotStored;
    for (const DocUnknownSave& s : saves) {
        const std::optional<bool> stored = StoredAfterUnknownCommit(s.lostSession, headerCountSql(kind), {s.id});
        if (!stored) {
            out.found = DocStoredLookUp::Unknown;
            continue;
        }
        if (!*stored) continue;
        out.found = DocStoredLookUp::Stored;
        out.id = s.id;
        out.num = storedNum(kind, s.id);
        break;
    }
    return out;
}

bool docsaveparts::DocEditStoredCount(const DocKind& kind, double id, qint64 loadedVersion, QString& sql, QVariantList& params)
{
    const TableDef* def = FindMainTable(kind.HeadTable());
    const QString counter = def ? def->ChangeCounter() : QString();
    if (counter.isEmpty()) return false;
    sql = QStringLiteral("select count(*) from %1 where %2Id=? and %3=? and %2EPcNum=?").arg(kind.HeadTable(), QString::fromLatin1(kind.headStem), counter);
    params = {id, qlonglong(loadedVersion + 1), qlonglong(plngPcNum)};
    return true;
}

DocStoredLookUp DocEditStoredAfterUnknown(const DocKind& kind, const DocUnknownSave& save)
{
    DocStoredLookUp out;
    QString sql;
    QVariantList params;
    if (save.loadedVersion < 0 || !DocEditStoredCount(kind, save.id, save.loadedVersion, sql, params)) return out;
    // Another workstation's edit meanwhile is another's, which the save then tells as a
    // change made elsewhere.
    const std::optional<bool> stored = StoredAfterUnknownCommit(save.lostSession, sql, params);
    if (!stored) return out;
    out.found = *stored ? DocStoredLookUp::Stored : DocStoredLookUp::NotStored;
    out.id = save.id;
    if (*stored) out.num = storedNum(kind, save.id);
    return out;
}

namespace {
// What a combo's column has before its table's id column ("Out" of "OutCkId"); empty
// for the master's own column ("CkId", "Ywyid").
QString comboPrefix(const DocHeaderField& f)
{
    const QString column = QString::fromLatin1(f.column), id = QString::fromLatin1(f.idColumn);
    if (column.compare(id, Qt::CaseInsensitive) == 0 || !column.endsWith(id, Qt::CaseInsensitive)) return {};
    return column.left(column.size() - id.size());
}
} // namespace

QString DocComboNameColumn(const DocHeaderField& f)
{
    return comboPrefix(f) + QString::fromLatin1(f.textColumn);
}

QString DocHeaderJoinSql(const DocFormRow& row, bool outer)
{
    const QString join = outer ? QStringLiteral(" left join ") : QStringLiteral(" inner join ");
    const DocKind& k = row.Kind();
    const QString h = k.HeadTable();
    QString cols = h + QStringLiteral(".*");
    QString from = h;
    for (const DocHeaderField& f : row.header.fields) {
        if (f.kind != DocHeaderKind::Combo) continue;
        const QString t = QString::fromLatin1(f.table), prefix = comboPrefix(f);
        // Two combos of one table (a transfer's warehouses) join it under their own names.
        const QString alias = prefix.isEmpty() ? t : t + prefix;
        cols += QStringLiteral(", ") + alias + QLatin1Char('.') + QString::fromLatin1(f.textColumn);
        if (!prefix.isEmpty()) cols += QStringLiteral(" as ") + DocComboNameColumn(f);
        from += join + t + (prefix.isEmpty() ? QString() : QLatin1Char(' ') + alias) + QStringLiteral(" on ") + h +
                QLatin1Char('.') + headCol(k, f.column) + QLatin1Char('=') + alias + QLatin1Char('.') + QString::fromLatin1(f.idColumn);
    }
    // The header's own goods (an assembly's whole goods), under the goods' own names.
    if (*row.header.goodsColumn) {
        for (const char* c : {"SpId", "SpCode", "SpTm", "SpNum", "SpName", "SpGgxh", "SpJldw"})
            cols += QStringLiteral(", TSp.") + QString::fromLatin1(c);
        from += join + QStringLiteral("TSp on ") + h + QLatin1Char('.') + headCol(k, row.header.goodsColumn) + QStringLiteral("=TSp.SpId");
    }
    cols += QStringLiteral(", TCzy.CzyName");
    from += join + QStringLiteral("TCzy on ") + h + QLatin1Char('.') + headCol(k, "ECzyId") + QStringLiteral("=TCzy.CzyId");
    return QStringLiteral("select ") + cols + QStringLiteral(" from ") + from;
}

Connection::Query DocHeaderQuery(const DocFormRow& row, double dblId, bool outer)
{
    const DocKind& k = row.Kind();
    return {DocHeaderJoinSql(row, outer) + QStringLiteral(" where ") + k.HeadTable() + QLatin1Char('.') + headId(k) + QStringLiteral("=?"),
            {dblId}};
}

RecordsetPtr ReadDocHeader(const DocFormRow& row, double dblId)
{
    const Connection::Query q = DocHeaderQuery(row, dblId);
    return GetRecordSetFromMainDBBound(q.sql, q.params);
}

RecordsetPtr ReadDocHeaderKept(const DocFormRow& row, double dblId)
{
    const Connection::Query q = DocHeaderQuery(row, dblId, true);
    return GetRecordSetFromMainDBBound(q.sql, q.params);
}

Connection::Query DocLinesQuery(const DocFormRow& row, double dblId, const QString& extraColumns)
{
    const DocKind& k = row.Kind();
    // A kind without lines has none to read: an empty set, so the forms load alike.
    if (!row.save.hasLines) return {QStringLiteral("select 0 as NoLine from TCzy where 1=0"), {}};
    const QString l = QString::fromLatin1(k.lineTable), s = k.LineStem();
    // The loaded quantity is the line's own Sl, else the one its legs post (a stock-take
    // summary's Yksl); the loaded amount only where the lines have one (a transfer has none).
    const TableDef* def = FindMainTable(l);
    auto has = [&](const QString& c) { return def && def->Column(c) != nullptr; };
    // Lines of goods and price alone load neither.
    const QString slOld = has(s + QStringLiteral("Sl")) ? s + QStringLiteral("Sl") : loadedQtyColumn(k);
    QString loaded = has(slOld) ? QStringLiteral(", %1.%2 as %3SlOld").arg(l, slOld, s) : QString();
    if (has(s + QStringLiteral("Je"))) loaded += QStringLiteral(", %1.%2Je as %2JeOld").arg(l, s);
    loaded += extraColumns;
    // Each line with what it names: its goods, or the document a settlement line settled.
    const DocLineJoin& j = row.lines.lineJoin;
    return {QStringLiteral("select %1.*, %5.*%4 from %1 "
                           "inner join %5 on %1.%2%6=%5.%7 where %1.%3=? order by %1.%2Index")
                .arg(l, s, lineDocId(k), loaded, QString::fromLatin1(j.table), QString::fromLatin1(j.lineColumn),
                     QString::fromLatin1(j.idColumn)),
            {dblId}};
}

RecordsetPtr ReadDocLines(const DocFormRow& row, double dblId, const QString& extraColumns)
{
    const Connection::Query q = DocLinesQuery(row, dblId, extraColumns);
    return GetRecordSetFromMainDBBound(q.sql, q.params);
}

QString DocLinePictureColumns(const DocFormRow& row)
{
    if (!row.save.hasLines || QString::fromLatin1(row.lines.lineJoin.table).compare(QStringLiteral("TSp"), Qt::CaseInsensitive) != 0) return {};
    return SpFirstPicColumns(QStringLiteral("TSp.SpId"));
}

DocEditBasis DocEditBasisOf(const DocFormRow& row, Recordset& header, Recordset& lines)
{
    const DocKind& k = row.Kind();
    DocEditBasis b;
    header.MoveFirst();
    b.id = conv::ToDouble(header.Value(headId(k)));
    b.oldDate = conv::ToDate(header.Value(headCol(k, "Date")));
    b.stampDate = conv::ToDate(header.Value(headCol(k, "EDate")));
    b.stampPcNum = long(conv::ToLong(header.Value(headCol(k, "EPcNum"))));
    b.version = conv::ToLong(header.Value(headCol(k, "Ver")));
    const QString partner = partnerSuffix(k);
    if (!partner.isEmpty()) b.oldPartnerId = long(conv::ToLong(header.Value(headCol(k, partner))));
    if (k.HoldsCash()) b.oldCash = conv::ToDouble(header.Value(headCol(k, k.cash)));
    // Lines without a quantity are known by their ids alone.
    const QString lid = k.LineStem() + QStringLiteral("Id"), sl = loadedQtyColumn(k);
    const bool counted = lines.HasField(sl);
    for (lines.MoveFirst(); !lines.IsEOF(); lines.MoveNext())
        b.loadedLines.emplace_back(conv::ToDouble(lines.Value(lid)), counted ? conv::ToDouble(lines.Value(sl)) : 0.0);
    if (lines.RecordCount() > 0) lines.MoveFirst();
    return b;
}

// ---------------------------------------------------------------- closed documents
bool DocIsOpenByState(const DocFormRow& row, double dblId)
{
    if (!row.save.state.Active()) return true;
    const DocKind& k = row.Kind();
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select ") + headCol(k, row.save.state.column) + QStringLiteral(" from ") +
                                                      k.HeadTable() + QStringLiteral(" where ") + headId(k) + QStringLiteral("=?"),
                                                  {dblId});
    // Gone, or not read (reported): the caller's next step tells which.
    if (!rs || rs->RecordCount() == 0) return true;
    rs->MoveFirst();
    return conv::ToLong(rs->Fields(0).Value()) == row.save.state.openValue;
}

QString DocEditFormName(const DocFormRow& row, double dblId)
{
    const bool headerOnly = row.save.state.Active() && *row.headerEdit.form && !DocIsOpenByState(row, dblId);
    return QString::fromLatin1(headerOnly ? row.headerEdit.form : row.Kind().formEdit);
}

DocLineOrder DocMainLineOrder(const DocKind& kind, std::vector<double> ids)
{
    return {QString::fromLatin1(kind.lineTable), kind.LineStem() + QStringLiteral("Id"), kind.LineStem() + QStringLiteral("Index"),
            lineDocId(kind), std::move(ids)};
}
