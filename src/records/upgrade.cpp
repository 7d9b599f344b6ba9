#include "upgrade.h"
#include "data/dialect.h"
#include "data/errlog.h"
#include "platform/err.h"
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace upgrade {
namespace {

Action start() { return {ActionKind::Start, {}, {}, {}}; }
Action open() { return {ActionKind::Open, {}, {}, {}}; }
Action create(const char* table) { return {ActionKind::CreateTable, QString::fromLatin1(table), {}, {}}; }
Action widen(const QString& table, const QString& column) { return {ActionKind::WidenColumn, table, column, {}}; }
Action version() { return {ActionKind::WriteVersion, {}, {}, {}}; }
// A column added and then set in every row to `value` (an SQL expression).
Action add(const char* table, const char* column, const QString& value)
{
    const QString t = QString::fromLatin1(table), c = QString::fromLatin1(column);
    return {ActionKind::AddColumn, t, c, QStringLiteral("Update ") + t + QStringLiteral(" set ") + c + u'=' + value};
}
// Stands for the stored form of true in a fill, put in when the step runs.
const QString kTrueToken = QStringLiteral("{true}");

std::vector<Step> makeSteps()
{
    std::vector<Step> v;
    v.push_back({QStringLiteral("UpdateMdbV7ToV8"), 7, 8, QStringLiteral("8.0.1"),
                 {start(), open(), create("TYwySpBonusRate"), add("TYwy", "YwyBonusRate", QStringLiteral("0")), version()}});

    Step s{QStringLiteral("UpdateMdbV8ToV10"), 8, 10, QStringLiteral("10.0.1"), {start(), open()}};
    s.actions.push_back(add("TSp", "SpMainGysId", QStringLiteral("0")));
    s.actions.push_back(add("TKhlb", "KhlbDefPrice", QStringLiteral("0")));
    for (const char* t : {"TLsxsdQtcb", "TPfxsdQtcb", "TXsddQtcb"}) s.actions.push_back(create(t));
    s.actions.push_back(add("TLsxsd", "LsxsdQtcb", QStringLiteral("0")));
    s.actions.push_back(add("TLsxsd", "LsxsdZcb", QStringLiteral("(LsxsdCbhj + LsxsdQtcb)")));
    s.actions.push_back(add("TPfxsd", "PfxsdQtcb", QStringLiteral("0")));
    s.actions.push_back(add("TPfxsd", "PfxsdZcb", QStringLiteral("(PfxsdCbhj + PfxsdQtcb)")));
    s.actions.push_back(add("TXsdd", "XsddQtcb", QStringLiteral("0")));
    s.actions.push_back(add("TXsdd", "XsddZcb", QStringLiteral("(XsddCbhj + XsddQtcb)")));
    s.actions.push_back(create("TXscbxm"));
    for (const char* t : {"TCgdd", "TCgjhd", "TCgjhjsd", "TCgthd", "TCgthjsd", "TDkd", "TFqpdd", "TLsthd", "TLsxsd", "TPdhzd", "TPfthd",
                          "TPfthjsd", "TPfxsd", "TPfxsjsd", "TQtccd", "TQtjcd", "TQtszd", "TSpcld", "TSpzzd", "TTjd", "TXsbjd", "TXsdd"}) {
        const QString table = QString::fromLatin1(t);
        s.actions.push_back(widen(table, table.mid(1) + QStringLiteral("Bz")));
    }
    s.actions.push_back(add("TPara", "ParaCaption", QStringLiteral("''")));
    s.actions.push_back(widen(QStringLiteral("TPara"), QStringLiteral("ParaValue")));
    s.actions.push_back(version());
    v.push_back(std::move(s));

    v.push_back({QStringLiteral("UpdateMdbV10ToV11"), 10, 11, QStringLiteral("11.0.1"),
                 {start(), open(), create("TSpPic"), add("TSp", "SpVisible", kTrueToken), version()}});
    return v;
}

// The statements that make a missing index on an added column, in today's form.
QStringList indexSqlFor(const TableDef& def, const QString& column)
{
    QStringList out;
    for (const auto& ix : def.indexes) {
        if (!ix.columns.contains(column, Qt::CaseInsensitive)) continue;
        out << CreateIndexSql(def, ix, true);
    }
    return out;
}

const TableDef& todaysTable(const QString& name)
{
    const TableDef* t = FindMainTable(name);
    if (!t) throw VbError(errnum::kInvalidUse, QStringLiteral("表“") + name + QStringLiteral("”没有定义。"));
    return *t;
}

void addColumn(Connection& c, const Action& a)
{
    const TableDef& def = todaysTable(a.table);
    const ColumnDef* col = def.Column(a.column);
    if (!col) throw VbError(errnum::kInvalidUse, QStringLiteral("列“") + a.column + QStringLiteral("”没有定义。"));
    QString defaultSql = col->defaultSql;
    if (defaultSql.isEmpty()) defaultSql = col->type == ColType::Text ? QStringLiteral("''") : QStringLiteral("0");
    c.Execute(QStringLiteral("ALTER TABLE ") + def.name + QStringLiteral(" ADD COLUMN ") + col->name + u' ' +
              ColumnTypeSql(col->type, DbEngine::SQLite) + (col->notNull ? QStringLiteral(" NOT NULL") : QString()) +
              QStringLiteral(" DEFAULT ") + defaultSql);
    QString fill = a.fill;
    fill.replace(kTrueToken, QString::number(GetBolAsInt(true)));
    c.Execute(fill);
    for (const QString& sql : indexSqlFor(def, col->name)) c.Execute(sql);
}

} // namespace

int Weight(ActionKind kind) { return kind == ActionKind::AddColumn ? 2 : 1; }

int Step::TotalWeight() const
{
    int total = 0;
    for (const auto& a : actions) total += Weight(a.kind);
    return total;
}

QString Step::VersionSql() const
{
    return QStringLiteral("Update TVer set VerMajor='%1',VerFull='%2',VerBackupFileExtName='QMB%1'").arg(to).arg(fullVersion);
}

const std::vector<Step>& Steps()
{
    static const std::vector<Step> steps = makeSteps();
    return steps;
}

const Step* FindStep(const QString& name)
{
    for (const auto& s : Steps())
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

bool IsUpgradableVersion(long version)
{
    return std::any_of(Steps().begin(), Steps().end(), [&](const Step& s) { return s.from == version; });
}

std::vector<const Step*> StepsFrom(long version)
{
    std::vector<const Step*> out;
    if (!IsUpgradableVersion(version)) return out;
    for (const auto& s : Steps())
        if (s.from >= version) out.push_back(&s);
    return out;
}

std::vector<TableDef> MainTableDefsOfVersion(long version)
{
    std::vector<TableDef> tables = MainTableDefs();
    auto find = [&](const QString& name) {
        return std::find_if(tables.begin(), tables.end(),
                            [&](const TableDef& t) { return t.name.compare(name, Qt::CaseInsensitive) == 0; });
    };
    // The indexes a later build added belong to no older version's schema.
    if (version < Steps().back().to)
        for (TableDef& t : tables)
            t.indexes.erase(std::remove_if(t.indexes.begin(), t.indexes.end(), [](const IndexDef& i) { return i.added; }),
                            t.indexes.end());
    for (const auto& s : Steps()) {
        if (s.from < version) continue;
        for (const auto& a : s.actions) {
            auto it = find(a.table);
            if (it == tables.end()) continue;
            if (a.kind == ActionKind::CreateTable) {
                tables.erase(it);
            } else if (a.kind == ActionKind::AddColumn) {
                auto& cols = it->columns;
                cols.erase(std::remove_if(cols.begin(), cols.end(),
                                          [&](const ColumnDef& c) { return c.name.compare(a.column, Qt::CaseInsensitive) == 0; }),
                           cols.end());
                auto& ix = it->indexes;
                ix.erase(std::remove_if(ix.begin(), ix.end(),
                                        [&](const IndexDef& i) { return i.columns.contains(a.column, Qt::CaseInsensitive); }),
                         ix.end());
            }
        }
    }
    return tables;
}

namespace {
// The changes a login makes to a database an earlier build left, while the other
// workstations may be saving: in one transaction that keeps their writes out until it
// ends (the whole-database gate, Connection::BeginTrans), so that no save meets a table
// half changed and none holds a table the changes wait for while waiting on them.  A
// workstation that waits longer than its lock bound is told in words what held it.  As
// long as the server takes: an index over a large table is built meanwhile.
void runWithWritersOut(Connection& cnn, const QStringList& statements)
{
    if (statements.isEmpty()) return;
    const bool own = !cnn.InTransaction();
    StatementPatience longWork(Patience::Long);
    if (own) cnn.BeginTrans(Connection::Gate::WholeDatabase);
    try {
        for (const QString& sql : statements) cnn.Execute(sql);
        if (own) cnn.CommitTrans();
    } catch (...) {
        if (own && cnn.InTransaction()) {
            try {
                cnn.RollbackTrans();
            } catch (...) {
            }
        }
        throw;
    }
}
} // namespace

int AddMissingChangeCounters(Connection& cnn)
{
    const bool pg = cnn.Engine() == DbEngine::PostgreSQL;
    // Every login runs this: the counters present are read in one statement, not one
    // per table (on a server each is a round trip).
    QSet<QString> counters;  // "table.column", lower case
    {
        RecordsetPtr rs = cnn.OpenRecordset(
            pg ? QStringLiteral("select lower(table_name), lower(column_name) from information_schema.columns "
                                "where table_schema=current_schema() and lower(column_name) like '%ver'")
               : QStringLiteral("select lower(m.name), lower(p.name) from sqlite_master m join pragma_table_info(m.name) p "
                                "where m.type='table' and lower(p.name) like '%ver'"));
        for (; !rs->IsEOF(); rs->MoveNext()) counters.insert(rs->Fields(0).Str() + u'.' + rs->Fields(1).Str());
    }
    QStringList alter;
    for (const TableDef& t : DocumentTableDefs()) {
        const QString ver = t.ChangeCounter();
        if (ver.isEmpty()) continue;
        if (counters.contains(t.name.toLower() + u'.' + ver.toLower())) continue;
        alter << QStringLiteral("ALTER TABLE ") + t.name + QStringLiteral(" ADD COLUMN ") + ver + u' ' +
                     ColumnTypeSql(ColType::Long, cnn.Engine()) + QStringLiteral(" NOT NULL DEFAULT 0");
    }
    runWithWritersOut(cnn, alter);
    return int(alter.size());
}

int RemoveDuplicateBonusRates(Connection& cnn)
{
    const TableDef* t = FindMainTable(QStringLiteral("TYwySpBonusRate"));
    if (!t) return 0;
    const QStringList pair = {QStringLiteral("YwySpBonusRateYwyId"), QStringLiteral("YwySpBonusRateSpId")};
    const QString index = QStringLiteral("ix_") + t->name + u'_' + pair.join(u'_');
    const bool pg = cnn.Engine() == DbEngine::PostgreSQL;
    const bool tablePresent =
        pg ? cnn.OpenRecordset(QStringLiteral("select 1 from information_schema.tables where table_schema=current_schema() and "
                                              "lower(table_name)=lower(?)"),
                               {t->name})
                     ->RecordCount() > 0
           : TableIsExistInMdb(t->name, cnn);
    if (!tablePresent) return 0;
    const bool unique =
        pg ? cnn.OpenRecordset(QStringLiteral("select 1 from pg_index i inner join pg_class c on c.oid=i.indexrelid "
                                              "inner join pg_namespace n on n.oid=c.relnamespace "
                                              "where n.nspname=current_schema() and lower(c.relname)=lower(?) and i.indisunique"),
                               {index})
                     ->RecordCount() > 0
           : cnn.OpenRecordset(QStringLiteral("select 1 from pragma_index_list(?) where name=? collate nocase and \"unique\"=1"),
                               {t->name, index})
                     ->RecordCount() > 0;
    if (unique) return 0;
    const bool own = !cnn.InTransaction();
    // The other workstations kept out while the rates are rewritten (see runWithWritersOut).
    StatementPatience longWork(Patience::Long);
    if (own) cnn.BeginTrans(Connection::Gate::WholeDatabase);
    try {
        const long removed = cnn.Execute(QStringLiteral("delete from TYwySpBonusRate where YwySpBonusRateId not in "
                                                        "(select max(YwySpBonusRateId) from TYwySpBonusRate "
                                                        "group by YwySpBonusRateYwyId, YwySpBonusRateSpId)"));
        cnn.Execute(QStringLiteral("DROP INDEX IF EXISTS ") + index);
        cnn.Execute(QStringLiteral("CREATE UNIQUE INDEX ") + index + QStringLiteral(" ON ") + t->name + u'(' + pair.join(u',') + u')');
        if (own) cnn.CommitTrans();
        return int(removed);
    } catch (...) {
        if (own && cnn.InTransaction()) {
            try {
                cnn.RollbackTrans();
            } catch (...) {
            }
        }
        throw;
    }
}

int AddMissingIndexes(Connection& cnn)
{
    const bool pg = cnn.Engine() == DbEngine::PostgreSQL;
    // Every login runs this: the present indexes are read in one statement, since on a
    // shop's network each statement costs a round trip.
    // On PostgreSQL the same read names the tables whose fill factor is set already (by
    // this build or by the shop's administrator: either is left as it is).
    QSet<QString> present, filled;
    {
        auto rs = cnn.OpenRecordset(pg ? QStringLiteral("select indexname, 0 from pg_indexes where schemaname=current_schema() "
                                                        "union all select relname, 1 from pg_class where "
                                                        "relnamespace=current_schema()::regnamespace and relkind='r' and "
                                                        "array_to_string(reloptions, ',') like '%fillfactor=%'")
                                       : QStringLiteral("select name, 0 from sqlite_master where type='index'"));
        for (; !rs->IsEOF(); rs->MoveNext()) (rs->Fields(1).Lng() ? filled : present).insert(rs->Fields(0).Str().toLower());
    }
    int added = 0;
    QStringList analyse, changes;
    for (const TableDef& t : MainTableDefs()) {
        // The setting holds for the pages written from now on; the pages there are keep
        // their rows until the table is rewritten (VACUUM FULL), which is the
        // administrator's to choose.
        if (pg && t.fillfactor > 0 && !filled.contains(t.name.toLower()))
            changes << QStringLiteral("ALTER TABLE %1 SET (fillfactor=%2)").arg(t.name).arg(t.fillfactor);
        bool here = false;
        for (const IndexDef& ix : t.indexes) {
            if (!ix.added || present.contains(ix.Name(t.name).toLower())) continue;
            changes << CreateIndexSql(t, ix, true);
            ++added;
            here = true;
        }
        if (here) analyse << t.name;
    }
    runWithWritersOut(cnn, changes);
    // The planner of SQLite chooses a new index by the table's statistics; a bounded
    // sample keeps ANALYZE short on a large file.  PostgreSQL keeps its own.
    if (!pg && !analyse.isEmpty()) {
        cnn.Execute(QStringLiteral("PRAGMA analysis_limit=1000"));
        for (const QString& t : analyse) cnn.Execute(QStringLiteral("ANALYZE ") + t);
    }
    return added;
}

bool TableIsExistInMdb(const QString& strTableName, Connection& cnn)
{
    try {
        return cnn.OpenRecordset(QStringLiteral("select name from sqlite_master where type='table' and name=? collate nocase"),
                                 {strTableName})
                   ->RecordCount() > 0;
    } catch (...) {
        Err().Clear();
        return false;
    }
}

bool FieldIsExistInMdb(const QString& strFieldName, const QString& strTableName, Connection& cnn)
{
    try {
        return cnn.OpenRecordset(QStringLiteral("select name from pragma_table_info(?) where name=? collate nocase"),
                                 {strTableName, strFieldName})
                   ->RecordCount() > 0;
    } catch (...) {
        Err().Clear();
        return false;
    }
}

bool RunStep(const Step& step, const QString& strMdbFile, const Progress& progress)
{
    const int maximum = step.TotalWeight();
    int value = 0;
    auto done = [&](ActionKind k) {
        value += Weight(k);
        if (progress) progress(std::min(value, maximum), maximum);
    };
    Connection c;
    try {
        for (const Action& a : step.actions) {
            switch (a.kind) {
            case ActionKind::Start:
                if (progress) progress(0, maximum);
                break;
            case ActionKind::Open: {
                // SQLite would make a missing file: only an existing one is upgraded.
                if (!QFileInfo(strMdbFile).isFile())
                    throw VbError(errnum::kFileNotFound, QStringLiteral("文件“") + strMdbFile + QStringLiteral("”不存在。"));
                ConnectionSettings cs;
                cs.engine = DbEngine::SQLite;
                cs.database = strMdbFile;
                c.Open(cs);
                c.BeginTrans();
                break;
            }
            case ActionKind::CreateTable:
                if (!TableIsExistInMdb(a.table, c))
                    for (const QString& sql : CreateTableSql(todaysTable(a.table), DbEngine::SQLite)) c.Execute(sql);
                break;
            case ActionKind::AddColumn:
                if (!FieldIsExistInMdb(a.column, a.table, c)) addColumn(c, a);
                break;
            case ActionKind::WidenColumn:
                // A text column of SQLite has no length: it is as wide as it gets already.
                break;
            case ActionKind::WriteVersion:
                c.Execute(step.VersionSql());
                break;
            }
            done(a.kind);
        }
        c.CommitTrans();
        c.Close();
        return true;
    } catch (...) {
        CaptureCurrentError();
        try {
            if (c.IsOpen() && c.InTransaction()) c.RollbackTrans();
        } catch (...) {
        }
        c.Close();
        ErrHandle(QStringLiteral("mdlDAL"), step.name, QStringLiteral("strMdbFile"), strMdbFile);
        return false;
    }
}

} // namespace upgrade
