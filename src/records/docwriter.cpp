/*
 * Adds a row to a document table, or rewrites one by id, through a recordset. The table's
 * definition supplies the spelling of the audit columns to both routines and the kind of id to the
 * insert. On insert the sequence is drawn first because the id is computed from it, and both are
 * checked before the recordset is opened. DocAddnew lets its exceptions reach the caller, while
 * DocUpdate turns them into a report and false. Workstation and operator come from globals, so
 * these must be set beforehand.
 */
#include "docwriter.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "records/tabledef.h"
#include "rules/roundnum.h"

namespace {

// The workstation's clock to the second, read anew for every column that takes it.
QDateTime Now()
{
    QDateTime t = QDateTime::currentDateTime();
    // Rebuilding the time from its three parts drops the milliseconds: 10:15:30.750 becomes
    // 10:15:30.000.
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

// The audit column names as the table spells them.
struct AuditNames {
    QString id, nDate, eDate, nCzy, eCzy, nPc, ePc, idGene;
};

const TableDef& RequireTable(const QString& strTableName)
{
    const TableDef* def = FindMainTable(strTableName);
    if (!def) throw VbError(errnum::kInvalidUse, QStringLiteral("数据库中没有表“") + strTableName + QStringLiteral("”。"));
    return *def;
}

AuditNames NamesOf(const TableDef& def)
{
    const QString stem = def.Stem();
    auto spelt = [&](const QString& suffix) {
        // The definition's own spelling wins; a column it lacks falls back to stem plus suffix, so
        // the failure shows up later, when the field is used.
        const ColumnDef* c = def.Column(stem + suffix);
        return c ? c->name : stem + suffix;
    };
    return {spelt(QStringLiteral("Id")),     spelt(QStringLiteral("NDate")), spelt(QStringLiteral("EDate")),
            spelt(QStringLiteral("NCzyId")), spelt(QStringLiteral("ECzyId")), spelt(QStringLiteral("NPcNum")),
            spelt(QStringLiteral("EPcNum")), spelt(QStringLiteral("IdGene"))};
}

[[noreturn]] void RaiseBadId(const QString& table)
{
    throw VbError(errnum::kBadId,
                  QStringLiteral("无法为“") + table + QStringLiteral("”生成有效的记录编号，记录没有保存。请检查本机的工作站编号设置。"));
}

[[noreturn]] void RaiseNoRecordset()
{
    throw VbError(91, QStringLiteral("对象变量或 With 块变量未设置"));
}

} // namespace

double DocAddnew(const QString& strTableName, const DocCols& cols)
{
    const TableDef& def = RequireTable(strTableName);
    const AuditNames n = NamesOf(def);
    const ColumnDef* idCol = def.Column(n.id);
    // A table whose id column is not found in the definition takes the short id path.
    const bool longId = idCol && idCol->type == ColType::LongId;

    const double sequence = GetNewIdGene(plngPcNum, def.name);
    if (sequence < 1) RaiseBadId(def.name);
    const double id = longId ? GetNewLongId(plngPcNum, sequence) : static_cast<double>(GetNewShortId(plngPcNum, sequence));
    if (id <= 0) RaiseBadId(def.name);

    // The row read here just gives the recordset its columns; AddNew starts a separate row.
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from ") + def.name + QStringLiteral(" limit 1"));
    if (!rs) RaiseNoRecordset();
    rs->AddNew();
    rs->Fields(n.id) = QVariant(static_cast<qlonglong>(id));
    for (const DocCol& c : cols) rs->Fields(c.name) = c.value;
    rs->Fields(n.nDate) = Now();
    rs->Fields(n.eDate) = Now();
    rs->Fields(n.nCzy) = pdblCurrentCzyId;
    rs->Fields(n.eCzy) = pdblCurrentCzyId;
    rs->Fields(n.nPc) = QVariant(static_cast<qlonglong>(plngPcNum));
    rs->Fields(n.ePc) = QVariant(static_cast<qlonglong>(plngPcNum));
    // The audit values come after the caller's columns, so they win if a caller lists one of the
    // same names.
    rs->Fields(n.idGene) = sequence;
    rs->Update();
    return id;
}

bool DocUpdate(const QString& strTableName, const QString& strProcName, double dblId, const DocCols& cols)
{
    try {
        const TableDef& def = RequireTable(strTableName);
        const AuditNames n = NamesOf(def);
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from ") + def.name + QStringLiteral(" where ") + n.id +
                                                 QStringLiteral("=") + conv::NumText(dblId));
        if (!rs) RaiseNoRecordset();
        for (const DocCol& c : cols) {
            if (c.minusStored.isEmpty()) {
                rs->Fields(c.name) = c.value;
            } else {
                const double settled = rs->Fields(c.minusStored).Dbl();
                // With a total of 100 and 30 already settled in the stored row, 70 is written.
                rs->Fields(c.name) = RoundNum(c.value.toDouble() - settled);
            }
        }
        rs->Fields(n.eDate) = Now();
        rs->Fields(n.eCzy) = pdblCurrentCzyId;
        rs->Fields(n.ePc) = QVariant(static_cast<qlonglong>(plngPcNum));
        rs->Update();
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("mdlTableUpdate"), strProcName, QString(), QString());
        return false;
    }
}
