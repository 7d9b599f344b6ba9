#include "writer.h"
#include "platform/sqlstate.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/recordset.h"
#include "records/tabledef.h"
#include "data/roundnum.h"
#include "platform/shopclock.h"
#include <QHash>
#include <QMutex>
#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace {

const QString kUpdateModule = QStringLiteral("mdlTableUpdate");

// A routine handed no recordset (its query failed) stops with kObjectNotSet, "object not set".
[[noreturn]] void raiseNoRecordset()
{
    throw VbError(errnum::kObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
}

[[noreturn]] void raiseBadId(const QString& table, double gene, double id)
{
    throw VbError(errnum::kBadId, QStringLiteral("无法为表“") + table + QStringLiteral("”的新记录生成有效的编号（序号 ") +
                                      conv::NumText(gene) + QStringLiteral("，编号 ") + conv::NumText(id) +
                                      QStringLiteral("），记录没有保存。请检查本机的工作站编号设置。"));
}

bool idTaken(const TableDef& def, const VbError& failure)
{
    if (def.primaryKey.isEmpty()) return false;
    const QString& description = failure.Description();
    // PostgreSQL names the primary key's constraint (<table>_pkey, in lower case) in a
    // unique violation; SQLite names the table and column.
    if (failure.State() == sqlstate::kUniqueViolation)
        return description.contains(u'"' + def.name.toLower() + QStringLiteral("_pkey\""), Qt::CaseInsensitive);
    return description.contains(QStringLiteral("UNIQUE constraint failed: ") + def.name + u'.' + def.primaryKey + u' ',
                                Qt::CaseInsensitive) ||
           description.endsWith(QStringLiteral("UNIQUE constraint failed: ") + def.name + u'.' + def.primaryKey, Qt::CaseInsensitive);
}

const TableDef& requireTable(const QString& table)
{
    const TableDef* def = FindMainTable(table);
    if (!def || def->columns.empty())
        throw VbError(errnum::kInvalidUse, QStringLiteral("数据库中没有表“") + table + QStringLiteral("”。"));
    return *def;
}

const ColumnDef& idColumn(const TableDef& def)
{
    const ColumnDef* c = def.primaryKey.isEmpty() ? nullptr : def.Column(def.primaryKey);
    return c ? *c : def.columns.front();
}

bool isMarker(const QVariant& v, WriterValue m)
{
    return v.metaType() == QMetaType::fromType<WriterValue>() && v.value<WriterValue>() == m;
}

// The value a column stores for a writer's value (not WriterKeep()).
QVariant storedValue(const QVariant& v)
{
    if (isMarker(v, WriterValue::Now)) return WriterClock();
    // A text argument is never missing: a null one is stored as the empty text.
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) return QStringLiteral("");
    if (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()) return QVariant();
    // As a recordset stores it.
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    // A quantity or amount that is no number is never stored: SQLite would keep NaN
    // as a missing value and PostgreSQL would keep it as it is.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) conv::RequireFinite(v.toDouble());
    return v;
}

// Sets the listed columns on the current row, in their order.
void setColumns(Recordset& rs, const WriterCols& cols)
{
    for (const WriterCol& c : cols) {
        const QVariant v = c.compute ? c.compute(rs) : c.value;
        if (isMarker(v, WriterValue::Keep)) continue;
        rs.Fields(c.name) = storedValue(v);
    }
}

bool reportUpdateFailure(const QString& routine)
{
    CaptureCurrentError();
    ErrHandle(kUpdateModule, routine, QString(), QString());
    return false;
}

} // namespace

WriterCol WriterCol::Owed(const QString& owedColumn, double total, const QString& settledColumn)
{
    return WriterCol{owedColumn, {}, [total, settledColumn](Recordset& rs) {
                         return QVariant(RoundNum(total - rs.Fields(settledColumn).Dbl()));
                     }};
}

namespace {
QMutex pinGuard;
QDateTime pinnedAt;
std::atomic<bool> pinned{false};
} // namespace

void PinWriterClock(const QDateTime& at)
{
    QMutexLocker lock(&pinGuard);
    pinnedAt = at;
    pinned = at.isValid();
}

QDateTime WriterClock()
{
    if (pinned) {
        QMutexLocker lock(&pinGuard);
        if (pinnedAt.isValid()) return pinnedAt;
    }
    // The local date-time of a second is worked out once: reading the local time asks
    // the system for its time zone each time, and a document's rows are stamped by the
    // hundred in the same second.
    thread_local qint64 second = -1;
    thread_local QDateTime stamp;
    const qint64 now = ShopNowMSecs() / 1000;
    if (now != second) {
        stamp = QDateTime::fromSecsSinceEpoch(now);
        second = now;
    }
    return stamp;
}

QStringList AuditColumns(const QString& table, bool smallCzy)
{
    const QString s = table.mid(1);
    const QString czy = smallCzy ? QStringLiteral("czyId") : QStringLiteral("CzyId");
    return {s + QStringLiteral("NDate"), s + QStringLiteral("EDate"), s + QStringLiteral("N") + czy,
            s + QStringLiteral("E") + czy, s + QStringLiteral("NPcNum"), s + QStringLiteral("EPcNum"),
            s + QStringLiteral("IdGene")};
}

QStringList EditAuditColumns(const QString& table, bool smallCzy)
{
    const QStringList a = AuditColumns(table, smallCzy);
    return {a[1], a[3], a[5]};
}

namespace {

// The plans of one kind (insert or update), each worked out once per table and list of
// column names a writer hands in, then kept; `make` builds one the first time.
template <class Plan, class Make>
const Plan& cachedPlan(const TableDef& def, const std::vector<const WriterCol*>& cols, Make make)
{
    size_t h = qHash(def.name);
    for (const WriterCol* c : cols) h = h * 31 + qHash(c->name);
    static std::unordered_multimap<size_t, Plan> plans;  // never shrinks: references stay valid
    static QMutex guard;
    QMutexLocker lock(&guard);
    auto range = plans.equal_range(h);
    for (auto it = range.first; it != range.second; ++it) {
        const Plan& p = it->second;
        if (p.table != def.name || p.given.size() != static_cast<qsizetype>(cols.size())) continue;
        bool same = true;
        for (size_t i = 0; same && i < cols.size(); ++i) same = p.given[i] == cols[i]->name;
        if (same) return p;
    }
    return plans.emplace(h, make())->second;
}

// A statement's columns as the table spells them, each once: a name given again (in
// any case) keeps its first place, so its last value wins.
struct ColumnPlaces {
    const TableDef& def;
    QStringList names;
    int place(const QString& name)
    {
        const ColumnDef* c = def.Column(name);
        if (!c) throw VbError(errnum::kFieldNotFound, QStringLiteral("在对应所需名称或序数的集合中，未找到项目：") + name);
        const int at = static_cast<int>(names.indexOf(c->name));
        if (at >= 0) return at;
        names << c->name;
        return static_cast<int>(names.size()) - 1;
    }
};

// How one writer's columns become one INSERT: worked out once from the table's
// definition for each list of column names a writer hands in, then kept.  The
// statement's values are the id, the listed columns (a column named twice keeps
// its last value, as on a row being filled) and the audit block.
struct InsertPlan {
    QString table;
    QStringList given;      // the names as the writer spelled them
    QString sql;            // INSERT INTO <table> (<id>, ..., <audit>) VALUES (?, ...)
    QString head;           // the same up to VALUES, for many rows
    QString rowSql;         // (?, ...): one row's values
    std::vector<int> slot;  // for each given column, its place among the values
    int audit[7] = {};      // the places of the audit block's columns
    int width = 0;          // the statement's number of values
    bool longId = false;
};

// `cols`: the columns that are set (a column left as it is, is not named at all, so
// the table's default fills it).
const InsertPlan& insertPlan(const TableDef& def, const std::vector<const WriterCol*>& cols)
{
    return cachedPlan<InsertPlan>(def, cols, [&] {
        InsertPlan p;
        p.table = def.name;
        const ColumnDef& idCol = idColumn(def);
        p.longId = idCol.type == ColType::LongId;
        ColumnPlaces at{def, {idCol.name}};
        for (const WriterCol* c : cols) {
            if (c->compute)
                throw VbError(errnum::kInvalidUse, QStringLiteral("新记录的字段“") + c->name + QStringLiteral("”不能由记录计算。"));
            p.given << c->name;
            p.slot.push_back(at.place(c->name));
        }
        // The audit block is set last; a writer naming one of its columns is overruled.
        const QStringList audit = AuditColumns(def.name);
        for (int i = 0; i < 7; ++i) p.audit[i] = at.place(audit[i]);
        p.width = static_cast<int>(at.names.size());
        p.head = QStringLiteral("INSERT INTO ") + def.name + QStringLiteral(" (") + at.names.join(u',') + QStringLiteral(") VALUES ");
        p.rowSql = QStringLiteral("(?") + QStringLiteral(",?").repeated(p.width - 1) + u')';
        p.sql = p.head + p.rowSql;
        return p;
    });
}

// The workstation's sequences this transaction has used, per table.  Once a writer has
// read a table's largest sequence (GetNewIdGene) and stored the row after it, the
// next row of the same transaction takes the one after that without asking again:
// inside the transaction only the writers add rows under this workstation's number,
// so it is the same number GetNewIdGene would give.  Forgotten with the transaction.
struct Sequences {
    quint64 transaction = 0;  // Connection::TransactionSerial()
    long pcNum = 0;
    QHash<QString, double> last;  // table -> the sequence last stored
};

Sequences& sequencesOf(const Connection& c)
{
    thread_local Sequences seq;
    if (seq.transaction != c.TransactionSerial() || seq.pcNum != plngPcNum) {
        seq.transaction = c.TransactionSerial();
        seq.pcNum = plngPcNum;
        seq.last.clear();
    }
    return seq;
}

} // namespace


QVariantList ReadSequences(const QStringList& tables, const QStringList& alsoReads, const QVariantList& alsoParams)
{
    Connection* conn = GetMainConn();
    if (!conn) raiseNoRecordset();
    RequireMainTransaction(QStringLiteral("ReadSequences"));
    Sequences& seq = sequencesOf(*conn);
    QStringList reads, names;
    QVariantList params;
    for (const QString& t : tables) {
        const TableDef& def = requireTable(t);
        if (seq.last.contains(def.name) || names.contains(def.name)) continue;
        const QString stem = def.Stem();
        names << def.name;
        reads << QStringLiteral("(SELECT MAX(%1IdGene) FROM %2 WHERE %1NPcNum=?)").arg(stem, def.name);
        params << static_cast<qlonglong>(plngPcNum);
    }
    if (names.isEmpty() && alsoReads.isEmpty()) return {};
    RecordsetPtr rs = conn->OpenRecordset(QStringLiteral("SELECT ") + (reads + alsoReads).join(u','), params + alsoParams);
    rs->MoveFirst();
    // As GetNewIdGene reads it: no row yet is sequence 0, the next one 1; never one a
    // save whose outcome stayed unknown gave its document (ReserveId).
    for (int i = 0; i < names.size(); ++i)
        seq.last.insert(names[i], std::max(conv::Val(conv::ToText(rs->Fields(i).Value())), ReservedIdGene(plngPcNum, names[i])));
    QVariantList also;
    for (int i = 0; i < alsoReads.size(); ++i) also << rs->Fields(int(names.size()) + i).Value();
    return also;
}

double TakeSequences(Connection& c, const QString& table, size_t count)
{
    const TableDef& def = requireTable(table);
    Sequences& seq = sequencesOf(c);
    const auto known = seq.last.constFind(def.name);
    double first;
    if (known != seq.last.cend()) {
        first = *known + 1;
    } else {
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("SELECT MAX(%1IdGene) FROM %2 WHERE %1NPcNum=?").arg(def.Stem(), def.name),
                                            {static_cast<qlonglong>(plngPcNum)});
        rs->MoveFirst();
        first = std::max(conv::Val(conv::ToText(rs->Fields(0).Value())), ReservedIdGene(plngPcNum, def.name)) + 1;
    }
    if (first < 1) raiseBadId(def.name, first, 0);
    if (count > 0) seq.last.insert(def.name, first + double(count) - 1);
    return first;
}

void ForgetSequence(const Connection& c, const QString& table)
{
    const TableDef* def = FindMainTable(table);
    if (def) sequencesOf(c).last.remove(def->name);
}

void RaiseIfIdTaken(const QString& table, const VbError& failure)
{
    const TableDef* def = FindMainTable(table);
    if (!def || !idTaken(*def, failure)) return;
    throw VbError(errnum::kRefusal,
                  QStringLiteral("新记录的编号已被数据表“") + def->name +
                      QStringLiteral("”中的另一条记录占用，本次保存没有成功，没有保存任何数据。这通常是因为两台电脑使用了相同的机号，"
                                     "或者使用了会生成相同编号的机号（如1、10和100），请检查每台电脑的本机机号设置。"));
}

double InsertRecord(const QString& table, const WriterCols& cols)
{
    RequireMainTransaction(table + QStringLiteral("_Addnew"));
    const TableDef& def = requireTable(table);
    std::vector<const WriterCol*> set;
    set.reserve(cols.size());
    for (const WriterCol& c : cols)
        if (!isMarker(c.value, WriterValue::Keep)) set.push_back(&c);
    const InsertPlan& plan = insertPlan(def, set);

    Connection* conn = GetMainConn();
    if (!conn) raiseNoRecordset();

    // Sequence and id; a failure here must not leave a row under a bad id.
    Sequences& seq = sequencesOf(*conn);
    const auto known = seq.last.constFind(def.name);
    const double gene = known != seq.last.cend() ? *known + 1 : GetNewIdGene(plngPcNum, def.name);
    if (gene < 1) raiseBadId(def.name, gene, 0);
    const double id = plan.longId ? GetNewLongId(plngPcNum, gene) : static_cast<double>(GetNewShortId(plngPcNum, gene));
    if (id <= 0) raiseBadId(def.name, gene, id);

    // Every value is checked (storedValue) before the statement runs: a refused one
    // raises with nothing stored.
    QVariantList values(plan.width);
    values[0] = static_cast<qlonglong>(id);
    for (size_t i = 0; i < set.size(); ++i) values[plan.slot[i]] = storedValue(set[i]->value);
    // The audit block, always last.
    const QDateTime now = WriterClock();
    values[plan.audit[0]] = now;
    values[plan.audit[1]] = now;
    values[plan.audit[2]] = pdblCurrentCzyId;
    values[plan.audit[3]] = pdblCurrentCzyId;
    values[plan.audit[4]] = static_cast<qlonglong>(plngPcNum);
    values[plan.audit[5]] = static_cast<qlonglong>(plngPcNum);
    values[plan.audit[6]] = gene;

    try {
        conn->Execute(plan.sql, values);
    } catch (const VbError& e) {
        RaiseIfIdTaken(def.name, e);
        throw;
    }
    seq.last.insert(def.name, gene);
    return id;
}

std::vector<double> InsertRecords(const QString& table, const std::vector<WriterCols>& rows)
{
    RequireMainTransaction(table + QStringLiteral("_Addnew"));
    std::vector<double> ids;
    if (rows.empty()) return ids;
    const TableDef& def = requireTable(table);
    std::vector<const WriterCol*> set;
    set.reserve(rows.front().size());
    std::vector<size_t> from;  // the place of each set column in a row's list
    for (size_t i = 0; i < rows.front().size(); ++i)
        if (!isMarker(rows.front()[i].value, WriterValue::Keep)) {
            set.push_back(&rows.front()[i]);
            from.push_back(i);
        }
    const InsertPlan& plan = insertPlan(def, set);

    Connection* conn = GetMainConn();
    if (!conn) raiseNoRecordset();
    Sequences& seq = sequencesOf(*conn);
    const auto known = seq.last.constFind(def.name);
    const double first = known != seq.last.cend() ? *known + 1 : GetNewIdGene(plngPcNum, def.name);
    if (first < 1) raiseBadId(def.name, first, 0);
    ids.reserve(rows.size());
    const size_t perStatement = RowsPerStatement(conn->Engine(), size_t(plan.width));
    // The audit block's values are the same on every row: made into their bound form
    // once, not once per row and column.
    const QVariant now = Connection::BindValue(WriterClock());
    const QVariant czy = Connection::BindValue(pdblCurrentCzyId);
    const QVariant pc = static_cast<qlonglong>(plngPcNum);
    // The slices the bound-value limit makes are sent together (Connection::ExecuteAll):
    // one round trip on the server whatever the number of rows.
    std::vector<Connection::Query> slices;
    slices.reserve((rows.size() + perStatement - 1) / perStatement);
    for (size_t at = 0; at < rows.size(); at += perStatement) {
        const size_t n = std::min(perStatement, rows.size() - at);
        // Every id and value is checked before any slice is sent: a refused one raises
        // with nothing stored.
        QVariantList values;
        values.reserve(int(n) * plan.width);
        for (size_t r = at; r < at + n; ++r) {
            const WriterCols& row = rows[r];
            if (row.size() != rows.front().size())
                throw VbError(errnum::kInvalidUse, QStringLiteral("无效的过程调用或参数：") + table + QStringLiteral("_Addnew"));
            const double gene = first + double(r);
            const double id = plan.longId ? GetNewLongId(plngPcNum, gene) : static_cast<double>(GetNewShortId(plngPcNum, gene));
            if (id <= 0) raiseBadId(def.name, gene, id);
            const qsizetype base = values.size();
            values.resize(base + plan.width);
            values[base] = static_cast<qlonglong>(id);
            for (size_t i = 0; i < set.size(); ++i) values[base + plan.slot[i]] = storedValue(row[from[i]].value);
            values[base + plan.audit[0]] = now;
            values[base + plan.audit[1]] = now;
            values[base + plan.audit[2]] = czy;
            values[base + plan.audit[3]] = czy;
            values[base + plan.audit[4]] = pc;
            values[base + plan.audit[5]] = pc;
            values[base + plan.audit[6]] = gene;
            ids.push_back(id);
        }
        QString sql = plan.head;
        sql.reserve(plan.head.size() + qsizetype(n) * (plan.rowSql.size() + 1));
        for (size_t r = 0; r < n; ++r) {
            if (r) sql += u',';
            sql += plan.rowSql;
        }
        slices.push_back({sql, std::move(values)});
    }
    try {
        conn->ExecuteAll(slices);
    } catch (const VbError& e) {
        RaiseIfIdTaken(def.name, e);
        throw;
    }
    seq.last.insert(def.name, first + double(rows.size() - 1));
    return ids;
}

QString ValuesRowsSql(const std::vector<ColType>& types, size_t rows, DbEngine engine)
{
    if (types.empty() || rows == 0) return {};
    const QString plain = QStringLiteral("(?") + QStringLiteral(",?").repeated(qsizetype(types.size()) - 1) + u')';
    QString first = plain;
    if (engine == DbEngine::PostgreSQL) {
        QStringList cast;
        for (ColType t : types) {
            // The column's stored type; an id the database assigns is a plain INTEGER here.
            const QString name = t == ColType::AutoId ? QStringLiteral("INTEGER") : ColumnTypeSql(t, engine);
            cast << QStringLiteral("CAST(? AS ") + name + u')';
        }
        first = u'(' + cast.join(u',') + u')';
    }
    QString sql = first;
    sql.reserve(first.size() + qsizetype(rows) * (plain.size() + 1));
    for (size_t r = 1; r < rows; ++r) sql += u',' + plain;
    return sql;
}

int UpdateRecordsById(const QString& table, const QStringList& columns, const std::vector<WriterRow>& rows)
{
    RequireMainTransaction(table + QStringLiteral("_Update"));
    if (rows.empty()) return 0;
    const TableDef& def = requireTable(table);
    const ColumnDef& idCol = idColumn(def);
    std::vector<ColType> types{idCol.type};
    QStringList sets;
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnDef* c = def.Column(columns[i]);
        if (!c) throw VbError(errnum::kFieldNotFound, QStringLiteral("在对应所需名称或序数的集合中，未找到项目：") + columns[i]);
        types.push_back(c->type);
        sets << c->name + QStringLiteral("=v.column") + QString::number(i + 2);
    }
    const QStringList e = EditAuditColumns(def.name);
    for (const QString& c : e) sets << c + QStringLiteral("=?");
    const QString ver = def.ChangeCounter();
    if (!ver.isEmpty()) sets << ver + u'=' + ver + QStringLiteral("+1");
    Connection* conn = GetMainConn();
    if (!conn) raiseNoRecordset();
    const size_t width = types.size();
    const size_t perStatement = RowsPerStatement(conn->Engine(), width, 3);
    const QString head = QStringLiteral("UPDATE ") + def.name + QStringLiteral(" SET ") + sets.join(u',') + QStringLiteral(" FROM (VALUES ");
    const QString tail = QStringLiteral(") AS v WHERE ") + def.name + u'.' + idCol.name + QStringLiteral("=v.column1");
    int changed = 0;
    for (size_t at = 0; at < rows.size(); at += perStatement) {
        const size_t n = std::min(perStatement, rows.size() - at);
        QVariantList values;
        values.reserve(int(3 + n * width));
        values << WriterClock() << pdblCurrentCzyId << static_cast<qlonglong>(plngPcNum);
        for (size_t r = at; r < at + n; ++r) {
            if (rows[r].values.size() != columns.size())
                throw VbError(errnum::kInvalidUse, QStringLiteral("无效的过程调用或参数：") + table + QStringLiteral("_Update"));
            values << static_cast<qlonglong>(rows[r].id);
            for (const QVariant& v : rows[r].values) values << storedValue(v);
        }
        changed += conn->Execute(head + ValuesRowsSql(types, n, conn->Engine()) + tail, values);
    }
    return changed;
}

namespace {

// How one writer's columns become one UPDATE, kept like the insert plans: SET the
// listed columns (a column named twice keeps its last value) and then the change
// stamp, WHERE the id matches.
struct UpdatePlan {
    QString table;
    QStringList given;      // the names as the writer spelled them
    QString sql;            // UPDATE <table> SET a=?,...,<stamp> WHERE <id>=?
    std::vector<int> slot;  // for each given column, its place among the values
    int stamp[3] = {};      // the places of EDate, ECzyId, EPcNum
    int width = 0;          // the number of SET values; the id follows them
    QString sqlAtVersion;   // as sql, "... AND <Stem>Ver=?" (the version after the id); empty without a counter
};

const UpdatePlan& updatePlan(const TableDef& def, const std::vector<const WriterCol*>& cols)
{
    return cachedPlan<UpdatePlan>(def, cols, [&] {
        UpdatePlan p;
        p.table = def.name;
        ColumnPlaces at{def, {}};
        for (const WriterCol* c : cols) {
            p.given << c->name;
            p.slot.push_back(at.place(c->name));
        }
        const QStringList e = EditAuditColumns(def.name);
        for (int i = 0; i < 3; ++i) p.stamp[i] = at.place(e[i]);
        p.width = static_cast<int>(at.names.size());
        // The change counter goes up in the statement itself, never from a value read before.
        const QString ver = def.ChangeCounter();
        const QString bump = ver.isEmpty() ? QString() : QStringLiteral(",") + ver + u'=' + ver + QStringLiteral("+1");
        p.sql = QStringLiteral("UPDATE ") + def.name + QStringLiteral(" SET ") + at.names.join(QStringLiteral("=?,")) +
                QStringLiteral("=?") + bump + QStringLiteral(" WHERE ") + idColumn(def).name + QStringLiteral("=?");
        if (!ver.isEmpty()) p.sqlAtVersion = p.sql + QStringLiteral(" AND ") + ver + QStringLiteral("=?");
        return p;
    });
}

} // namespace

namespace {
// The one-statement update of the listed columns and the change stamp; the number of
// rows it changed.  `version`: the row must still have it (needs a change counter).
int updateInOneStatement(const QString& table, double id, const WriterCols& cols, const qint64* version)
{
    const TableDef& def = requireTable(table);
    std::vector<const WriterCol*> set;
    set.reserve(cols.size());
    for (const WriterCol& c : cols) {
        if (c.compute) throw VbError(errnum::kInvalidUse, QStringLiteral("字段“") + c.name + QStringLiteral("”不能由记录计算。"));
        if (!isMarker(c.value, WriterValue::Keep)) set.push_back(&c);
    }
    const UpdatePlan& plan = updatePlan(def, set);
    if (version && plan.sqlAtVersion.isEmpty())
        throw VbError(errnum::kInvalidUse, QStringLiteral("表“") + def.name + QStringLiteral("”没有修改计数。"));
    Connection* conn = GetMainConn();
    if (!conn) raiseNoRecordset();
    QVariantList values(plan.width + (version ? 2 : 1));
    for (size_t i = 0; i < set.size(); ++i) values[plan.slot[i]] = storedValue(set[i]->value);
    values[plan.stamp[0]] = WriterClock();
    values[plan.stamp[1]] = pdblCurrentCzyId;
    values[plan.stamp[2]] = static_cast<qlonglong>(plngPcNum);
    values[plan.width] = static_cast<qlonglong>(id);
    if (version) values[plan.width + 1] = static_cast<qlonglong>(*version);
    return conn->Execute(version ? plan.sqlAtVersion : plan.sql, values);
}
} // namespace

VersionedUpdate UpdateRecordAtVersion(const QString& table, const QString& routine, double id, qint64 version, const WriterCols& cols)
{
    RequireMainTransaction(routine);
    try {
        return updateInOneStatement(table, id, cols, &version) == 1 ? VersionedUpdate::Stored : VersionedUpdate::Changed;
    } catch (...) {
        reportUpdateFailure(routine);
        return VersionedUpdate::Failed;
    }
}

QString RowGoneRefusal(const QString& word)
{
    return QStringLiteral("该") + word + QStringLiteral("已经被删除（可能是在另一台电脑上），没有保存任何数据。");
}

void UpdateRowOrRefuse(const QString& sql, const QVariantList& params, const QString& routine, const QString& word)
{
    RequireMainTransaction(routine);
    int changed = 0;
    try {
        Connection* conn = GetMainConn();
        if (!conn) raiseNoRecordset();
        changed = conn->Execute(sql, params);
    } catch (...) {
        reportUpdateFailure(routine);
        RequireStep(false, routine);
    }
    if (changed == 0) throw VbError(errnum::kRefusal, RowGoneRefusal(word));
}

namespace {
// The failure of an update whose id no row has: in words for master data.
[[noreturn]] void raiseNoRow(const QString& goneWord)
{
    if (!goneWord.isEmpty()) throw VbError(errnum::kRefusal, RowGoneRefusal(goneWord));
    throw VbError(errnum::kNoCurrentRecord, QStringLiteral("没有当前记录。"));
}

bool updateRecord(const QString& table, const QString& routine, double id, const WriterCols& cols, bool limitOne,
                  const QString& goneWord);
} // namespace

bool UpdateRecord(const QString& table, const QString& routine, double id, const WriterCols& cols, bool limitOne)
{
    return updateRecord(table, routine, id, cols, limitOne, QString());
}

namespace {
bool updateRecord(const QString& table, const QString& routine, double id, const WriterCols& cols, bool limitOne,
                  const QString& goneWord)
{
    // Outside a transaction nothing is tried: raised, not reported.
    RequireMainTransaction(routine);
    // A writer whose values are all given needs nothing of the stored row, so the row
    // is not read first: one statement, as the insert writes.  A document's edit save
    // rewrites its lines by the hundred.  Only a value worked out from the stored row
    // (WriterCol::compute) takes the reading path below.
    bool computed = false;
    for (const WriterCol& c : cols) computed = computed || static_cast<bool>(c.compute);
    if (!computed) {
        try {
            // No row under that id is the same failure as reading none.
            if (updateInOneStatement(table, id, cols, nullptr) == 0) raiseNoRow(goneWord);
            return true;
        } catch (...) {
            return reportUpdateFailure(routine);
        }
    }
    RecordsetPtr rs;
    try {
        const TableDef& def = requireTable(table);
        QString sql = QStringLiteral("select * from ") + def.name + QStringLiteral(" where ") + idColumn(def).name +
                      QStringLiteral("=") + conv::NumText(id);
        if (limitOne) sql += QStringLiteral(" limit 1");
        rs = GetRecordSetFromMainDB(sql);
        if (!rs) raiseNoRecordset();
        if (!goneWord.isEmpty() && rs->RecordCount() == 0) raiseNoRow(goneWord);
        setColumns(*rs, cols);
        // The change stamp, after all other columns.
        const QStringList e = EditAuditColumns(def.name);
        rs->Fields(e[0]) = WriterClock();
        rs->Fields(e[1]) = pdblCurrentCzyId;
        rs->Fields(e[2]) = static_cast<qlonglong>(plngPcNum);
        // Read and written under the caller's transaction, which holds the row.
        const QString ver = def.ChangeCounter();
        if (!ver.isEmpty()) rs->Fields(ver) = static_cast<qlonglong>(conv::ToLong(rs->Fields(ver).Value()) + 1);
        rs->Update();
        return true;
    } catch (...) {
        if (rs && rs->GetEditMode() != Recordset::adEditNone) rs->CancelUpdate();
        return reportUpdateFailure(routine);
    }
}
} // namespace

WriterCols WriterColsOf(const WriterDef& w, const QVariantList& values, const WriterCols& extra)
{
    if (values.size() != w.columns.size())
        throw VbError(errnum::kInvalidUse, QStringLiteral("无效的过程调用或参数：") + w.routine);
    WriterCols cols;
    cols.reserve(values.size() + extra.size());
    for (int i = 0; i < values.size(); ++i) cols.push_back(WriterCol{w.columns[i], values[i], {}});
    cols.insert(cols.end(), extra.begin(), extra.end());
    return cols;
}

double InsertRecord(const WriterDef& w, const QVariantList& values, const WriterCols& extra)
{
    RequireMainTransaction(w.routine);
    return InsertRecord(w.table, WriterColsOf(w, values, extra));
}

bool UpdateRecord(const WriterDef& w, double id, const QVariantList& values, const WriterCols& extra)
{
    RequireMainTransaction(w.routine);
    WriterCols cols;
    try {
        cols = WriterColsOf(w, values, extra);
    } catch (...) {
        return reportUpdateFailure(w.routine);
    }
    return updateRecord(w.table, w.routine, id, cols, w.limitOne, w.goneWord);
}

void RequireStep(bool stored, const QString& routine)
{
    if (stored) return;
    throw VbError(errnum::kAlreadyReported, QStringLiteral("“") + routine + QStringLiteral("”没有完成，已经报告。"));
}

const WriterDef* FindWriterIn(const std::vector<WriterDef>& defs, const QString& routine)
{
    // One index per list, keyed by the list's address; the lists never move.
    static QMutex lock;
    static std::unordered_map<const std::vector<WriterDef>*, QHash<QString, const WriterDef*>> indexes;
    QMutexLocker guard(&lock);
    auto it = indexes.find(&defs);
    if (it == indexes.end()) {
        QHash<QString, const WriterDef*> h;
        for (const auto& w : defs) h.insert(w.routine.toLower(), &w);
        it = indexes.emplace(&defs, std::move(h)).first;
    }
    return it->second.value(routine.toLower(), nullptr);
}

QStringList WriterDefFaults(const std::vector<WriterDef>& defs, const QString& list)
{
    QStringList faults;
    for (const WriterDef& w : defs) {
        const TableDef* t = FindMainTable(w.table);
        const QString at = QStringLiteral("the writer ") + w.routine + QStringLiteral(" (") + list + QStringLiteral("): ");
        if (!t) {
            faults << at + QStringLiteral("its table ") + w.table + QStringLiteral(" is not in the table list (src/records/schema_*.cpp).");
            continue;
        }
        for (const QString& c : w.columns)
            if (!t->Column(c)) {
                faults << at + QStringLiteral("it sets ") + c + QStringLiteral(", which ") + t->name +
                              QStringLiteral(" does not have, so every save through it fails; name the table's own column.");
                break;  // one column tells the writer
            }
    }
    return faults;
}

const WriterDef& WriterIn(const std::vector<WriterDef>& defs, const QString& routine)
{
    const WriterDef* w = FindWriterIn(defs, routine);
    if (!w) throw VbError(errnum::kInvalidUse, QStringLiteral("没有写入例程“") + routine + QStringLiteral("”。"));
    return *w;
}
