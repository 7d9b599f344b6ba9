#include "docdraft.h"
#include "dockinds.h"
#include "tabledef.h"
#include "writer.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/roundnum.h"
#include <QMutex>
#include <map>

double DocDraftLine::Num(const QString& key) const { return conv::Val(cells.value(key)); }

QString DocDraft::Text(const char* column) const { return conv::ToText(header.value(QString::fromLatin1(column))); }
double DocDraft::Num(const char* column) const { return conv::ToDouble(header.value(QString::fromLatin1(column))); }
long DocDraft::Id(const char* column) const
{
    const QVariant v = header.value(QString::fromLatin1(column));
    return v.isValid() ? long(conv::ToLong(v)) : -1;
}
QDateTime DocDraft::Date(const char* column) const { return conv::ToDate(header.value(QString::fromLatin1(column))); }
const std::vector<DocDraftLine>& DocDraft::SubList(const QString& name) const
{
    static const std::vector<DocDraftLine> none;
    const auto it = subLists.constFind(name);
    return it != subLists.cend() ? *it : none;
}

namespace {

// Where a data column's value comes from.
enum class From {
    Draft,     // the header value under the column's suffix, or the line cell under its name
    Goods,     // the line's goods: the cell "SpId"
    Document,  // the line's document: the id the writer is given
    Index,     // the line's place: the index the writer is given
    Pair,      // the money pair's paid or open part: WithDocMoneyPair
};

struct PlannedColumn {
    QString name;  // as the table spells it
    QString key;   // the draft's key: the header suffix or the cell key
    ColType type;
    From from;
};

// A kind's header or line table as its writers fill it, worked out once from the
// table's definition.
struct TablePlan {
    QString table;
    QString updateRoutine;  // "TCgjhd_Update"
    std::vector<PlannedColumn> columns;
};

const TableDef& tableOf(const QString& name)
{
    const TableDef* def = FindMainTable(name);
    if (!def || def->columns.empty())
        throw VbError(errnum::kInvalidUse, QStringLiteral("数据库中没有表“") + name + QStringLiteral("”。"));
    return *def;
}

// The data columns: after the id, up to the audit block.
std::vector<const ColumnDef*> dataColumns(const TableDef& def)
{
    std::vector<const ColumnDef*> out;
    const QString audit = def.Stem() + QStringLiteral("NDate");
    for (size_t i = 1; i < def.columns.size(); ++i) {
        if (def.columns[i].name.compare(audit, Qt::CaseInsensitive) == 0) break;
        out.push_back(&def.columns[i]);
    }
    return out;
}

TablePlan makePlan(const DocKind& kind, bool header)
{
    TablePlan p;
    const TableDef& def = tableOf(header ? kind.HeadTable() : QString::fromLatin1(kind.lineTable));
    p.table = def.name;
    p.updateRoutine = def.name + QStringLiteral("_Update");
    const QString stem = header ? QString::fromLatin1(kind.headStem) : kind.LineStem();
    const QString paid = QString::fromLatin1(kind.paid), owed = QString::fromLatin1(kind.owed);
    for (const ColumnDef* c : dataColumns(def)) {
        const QString suffix = c->name.mid(stem.size());
        PlannedColumn pc{c->name, header ? suffix : c->name, c->type, From::Draft};
        if (header && kind.HasMoneyPair() &&
            (suffix.compare(paid, Qt::CaseInsensitive) == 0 || suffix.compare(owed, Qt::CaseInsensitive) == 0)) {
            pc.from = From::Pair;
        } else if (!header && suffix.compare(QString::fromLatin1(kind.headStem) + QStringLiteral("Id"), Qt::CaseInsensitive) == 0) {
            pc.from = From::Document;
        } else if (!header && suffix.compare(QStringLiteral("Index"), Qt::CaseInsensitive) == 0) {
            pc.from = From::Index;
        } else if (!header && suffix.compare(QStringLiteral("SpId"), Qt::CaseInsensitive) == 0) {
            pc.from = From::Goods;
            pc.key = QStringLiteral("SpId");
        }
        p.columns.push_back(std::move(pc));
    }
    return p;
}

// The plans of every kind's two tables, made on first use and then kept (they never
// move: the map only grows).
const TablePlan& planOf(const DocKind& kind, bool header)
{
    static QMutex guard;
    static std::map<std::pair<const DocKind*, bool>, TablePlan> plans;
    QMutexLocker lock(&guard);
    const auto key = std::make_pair(&kind, header);
    auto it = plans.find(key);
    if (it == plans.end()) it = plans.emplace(key, makePlan(kind, header)).first;
    return it->second;
}

// A header value by its suffix; a draft may spell the suffix in another case.
QVariant headerValue(const DocDraft& d, const QString& suffix)
{
    const auto it = d.header.constFind(suffix);
    if (it != d.header.cend()) return *it;
    for (auto i = d.header.cbegin(); i != d.header.cend(); ++i)
        if (i.key().compare(suffix, Qt::CaseInsensitive) == 0) return *i;
    return {};
}

// A value as its column stores it, from a header value.
QVariant typedHeaderValue(ColType type, const QVariant& v)
{
    switch (type) {
    case ColType::Text: return conv::ToText(v);
    case ColType::ShortId: return qlonglong(v.isValid() ? long(conv::ToLong(v)) : -1L);
    case ColType::Long:
    case ColType::AutoId: return qlonglong(long(conv::ToDouble(v)));
    case ColType::Int16: return int(conv::ToDouble(v));
    case ColType::Bool: return conv::ToDouble(v) != 0;
    case ColType::LongId:
    case ColType::Double: return conv::ToDouble(v);
    case ColType::DateTime: return conv::ToDate(v);
    case ColType::Blob: return v;
    }
    return v;
}

// A value as its column stores it, from a line cell's text.
QVariant typedCellValue(ColType type, const QString& text)
{
    switch (type) {
    case ColType::Text: return text;
    case ColType::ShortId:
    case ColType::Long:
    case ColType::AutoId: return qlonglong(long(conv::Val(text)));
    case ColType::Int16: return int(conv::Val(text));
    case ColType::Bool: return conv::Val(text) != 0;
    case ColType::LongId:
    case ColType::Double: return conv::Val(text);
    case ColType::DateTime:
        // A cell in the stored form is bound as it reads: the writer would turn the
        // local date-time made of it back into the same text, and making one asks the
        // system for its time zone each time (a price adjustment has a date per line).
        return conv::IsDateTimeText(text) ? QVariant(text) : QVariant(conv::ToDate(text));
    case ColType::Blob: return text;
    }
    return text;
}

WriterCols headerCols(const DocKind& kind, const TablePlan& p, const DocDraft& d, bool update)
{
    WriterCols cols;
    cols.reserve(p.columns.size());
    for (const PlannedColumn& c : p.columns)
        if (c.from == From::Draft) cols.push_back(WriterCol{c.name, typedHeaderValue(c.type, headerValue(d, c.key)), {}});
    return WithDocMoneyPair(std::move(cols), kind.code, conv::ToDouble(headerValue(d, QStringLiteral("Zje"))), update);
}

WriterCols lineCols(const TablePlan& p, double docId, const DocDraftLine& l, long index)
{
    WriterCols cols;
    cols.reserve(p.columns.size());
    for (const PlannedColumn& c : p.columns) {
        switch (c.from) {
        case From::Document: cols.push_back(WriterCol{c.name, docId, {}}); break;
        case From::Index: cols.push_back(WriterCol{c.name, qlonglong(index), {}}); break;
        default: cols.push_back(WriterCol{c.name, typedCellValue(c.type, l.cells.value(c.key)), {}});
        }
    }
    return cols;
}

} // namespace

WriterCols WithDocMoneyPair(WriterCols cols, const char* code, double total, bool update)
{
    const DocKind* kind = FindDocKind(QString::fromLatin1(code));
    if (!kind) throw VbError(errnum::kInvalidUse, QStringLiteral("没有这种单据：") + QString::fromLatin1(code));
    if (!kind->HasMoneyPair()) return cols;
    const QString stem = QString::fromLatin1(kind->headStem);
    const QString paid = stem + QString::fromLatin1(kind->paid), owed = stem + QString::fromLatin1(kind->owed);
    if (update) {
        cols.push_back(WriterCol::Owed(owed, total, paid));
    } else {
        cols.push_back(WriterCol{paid, 0.0, {}});
        cols.push_back(WriterCol{owed, total, {}});
    }
    return cols;
}

double WriteDocHeader(const DocKind& kind, const DocDraft& draft)
{
    const TablePlan& p = planOf(kind, true);
    return InsertRecord(p.table, headerCols(kind, p, draft, false));
}

double WriteDocLine(const DocKind& kind, double docId, const DocDraftLine& line, long index)
{
    const TablePlan& p = planOf(kind, false);
    return InsertRecord(p.table, lineCols(p, docId, line, index));
}

VersionedUpdate UpdateDocHeader(const DocKind& kind, const DocDraft& draft, double docId, qint64 version)
{
    const TablePlan& p = planOf(kind, true);
    WriterCols cols = headerCols(kind, p, draft, false);
    if (kind.HasMoneyPair()) {
        // The open part follows what is paid as stored: the paid part keeps its value.
        const QString stem = QString::fromLatin1(kind.headStem);
        const QString paid = stem + QString::fromLatin1(kind.paid), owed = stem + QString::fromLatin1(kind.owed);
        RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select ") + paid + QStringLiteral(" from ") + p.table +
                                                          QStringLiteral(" where ") + stem + QStringLiteral("Id=?"),
                                                      {docId});
        if (!rs) return VersionedUpdate::Failed;  // the failed read has been told
        if (rs->RecordCount() == 0) return VersionedUpdate::Changed;
        rs->MoveFirst();
        const double total = conv::ToDouble(headerValue(draft, QStringLiteral("Zje")));
        for (WriterCol& c : cols) {
            if (c.name == paid) c.value = WriterKeep();
            else if (c.name == owed) c.value = RoundNum(total - conv::ToDouble(rs->Fields(0).Value()));
        }
    }
    return UpdateRecordAtVersion(p.table, p.updateRoutine, docId, version, cols);
}

VersionedUpdate UpdateDocHeaderColumns(const DocKind& kind, const DocDraft& draft, double docId, qint64 version, const QStringList& suffixes)
{
    const TablePlan& p = planOf(kind, true);
    WriterCols cols;
    for (const PlannedColumn& c : p.columns)
        if (c.from == From::Draft && suffixes.contains(c.key, Qt::CaseInsensitive))
            cols.push_back(WriterCol{c.name, typedHeaderValue(c.type, headerValue(draft, c.key)), {}});
    return UpdateRecordAtVersion(p.table, p.updateRoutine, docId, version, cols);
}

bool UpdateDocLine(const DocKind& kind, double docId, const DocDraftLine& line, long index, double lineId)
{
    const TablePlan& p = planOf(kind, false);
    return UpdateRecord(p.table, p.updateRoutine, lineId, lineCols(p, docId, line, index));
}

namespace {
void appendCells(QString& out, const DocCells& cells)
{
    QStringList pairs;
    for (const auto& c : cells) pairs << c.key + u'=' + c.value;
    pairs.sort();
    out += pairs.join(u'\x1f');
}
} // namespace

QString DocDraftFingerprint(const DocDraft& d)
{
    QString out;
    QStringList keys = d.header.keys();
    keys.sort();
    for (const QString& k : keys) out += k + u'=' + conv::ToText(d.header.value(k)) + u'\x1f';
    auto lines = [&out](const std::vector<DocDraftLine>& list) {
        for (const DocDraftLine& l : list) {
            out += u'\x1e' + QString::number(l.rowState) + u'\x1f';
            appendCells(out, l.cells);
        }
    };
    lines(d.lines);
    QStringList subs = d.subLists.keys();
    subs.sort();
    for (const QString& s : subs) {
        out += u'\x1d' + s;
        lines(d.subLists.value(s));
    }
    return out;
}

std::vector<double> WriteDocLines(const DocKind& kind, double docId, const std::vector<DocPlacedLine>& lines)
{
    if (lines.empty()) return {};
    const TablePlan& p = planOf(kind, false);
    std::vector<WriterCols> rows;
    rows.reserve(lines.size());
    for (const DocPlacedLine& l : lines) rows.push_back(lineCols(p, docId, *l.line, l.index));
    return InsertRecords(p.table, rows);
}

bool UpdateDocLines(const DocKind& kind, double docId, const std::vector<DocPlacedLine>& lines)
{
    if (lines.empty()) return true;
    const TablePlan& p = planOf(kind, false);
    try {
        QStringList columns;
        for (const PlannedColumn& c : p.columns) columns << c.name;
        std::vector<WriterRow> rows;
        rows.reserve(lines.size());
        for (const DocPlacedLine& l : lines) {
            WriterRow r{l.lineId, {}};
            for (WriterCol& c : lineCols(p, docId, *l.line, l.index)) r.values << c.value;
            rows.push_back(std::move(r));
        }
        // A line gone meanwhile is the same failure as UpdateDocLine's row not found.
        if (UpdateRecordsById(p.table, columns, rows) != int(rows.size()))
            throw VbError(errnum::kNoCurrentRecord, QStringLiteral("没有当前记录。"));
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("mdlTableUpdate"), p.updateRoutine, QString(), QString());
        return false;
    }
}
