#include "writer.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/recordset.h"
#include "records/tabledef.h"
#include "data/roundnum.h"

namespace {

const QString kUpdateModule = QStringLiteral("mdlTableUpdate");

// A routine handed no recordset (its query failed) stops with error 91, "object not set".
[[noreturn]] void raiseNoRecordset()
{
    throw VbError(91, QStringLiteral("对象变量或 With 块变量未设置"));
}

[[noreturn]] void raiseBadId(const QString& table, double gene, double id)
{
    throw VbError(errnum::kBadId, QStringLiteral("无法为表“") + table + QStringLiteral("”的新记录生成有效的编号（序号 ") +
                                      conv::NumText(gene) + QStringLiteral("，编号 ") + conv::NumText(id) +
                                      QStringLiteral("），记录没有保存。请检查本机的工作站编号设置。"));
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

// Sets the listed columns on the current row, in their order.
void setColumns(Recordset& rs, const WriterCols& cols)
{
    for (const WriterCol& c : cols) {
        const QVariant v = c.compute ? c.compute(rs) : c.value;
        if (isMarker(v, WriterValue::Keep)) continue;
        if (isMarker(v, WriterValue::Now)) rs.Fields(c.name) = WriterClock();
        // A text argument is never missing: a null one is stored as the empty text.
        else if (v.typeId() == QMetaType::QString && v.toString().isNull()) rs.Fields(c.name) = QStringLiteral("");
        else if (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()) rs.Fields(c.name) = QVariant();
        else rs.Fields(c.name) = v;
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

QDateTime WriterClock()
{
    QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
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

double InsertRecord(const QString& table, const WriterCols& cols)
{
    const TableDef& def = requireTable(table);
    const ColumnDef& idCol = idColumn(def);
    const bool longId = idCol.type == ColType::LongId;

    // Sequence and id; a failure here must not leave a row under a bad id.
    const double gene = GetNewIdGene(plngPcNum, def.name);
    if (gene < 1) raiseBadId(def.name, gene, 0);
    const double id = longId ? GetNewLongId(plngPcNum, gene) : static_cast<double>(GetNewShortId(plngPcNum, gene));
    if (id <= 0) raiseBadId(def.name, gene, id);

    // A recordset that only serves to add the row.
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from ") + def.name + QStringLiteral(" limit 1"));
    if (!rs) raiseNoRecordset();
    rs->AddNew();
    try {
        rs->Fields(idCol.name) = QVariant(static_cast<qlonglong>(id));
        setColumns(*rs, cols);
        // The audit block, always last.
        const QStringList a = AuditColumns(def.name);
        rs->Fields(a[0]) = WriterClock();
        rs->Fields(a[1]) = WriterClock();
        rs->Fields(a[2]) = pdblCurrentCzyId;
        rs->Fields(a[3]) = pdblCurrentCzyId;
        rs->Fields(a[4]) = static_cast<qlonglong>(plngPcNum);
        rs->Fields(a[5]) = static_cast<qlonglong>(plngPcNum);
        rs->Fields(a[6]) = gene;
        rs->Update();
    } catch (...) {
        if (rs->GetEditMode() != Recordset::adEditNone) rs->CancelUpdate();
        throw;
    }
    return id;
}

bool UpdateRecord(const QString& table, const QString& routine, double id, const WriterCols& cols, bool limitOne)
{
    RecordsetPtr rs;
    try {
        const TableDef& def = requireTable(table);
        QString sql = QStringLiteral("select * from ") + def.name + QStringLiteral(" where ") + idColumn(def).name +
                      QStringLiteral("=") + conv::NumText(id);
        if (limitOne) sql += QStringLiteral(" limit 1");
        rs = GetRecordSetFromMainDB(sql);
        if (!rs) raiseNoRecordset();
        setColumns(*rs, cols);
        // The change stamp, after all other columns.
        const QStringList e = EditAuditColumns(def.name);
        rs->Fields(e[0]) = WriterClock();
        rs->Fields(e[1]) = pdblCurrentCzyId;
        rs->Fields(e[2]) = static_cast<qlonglong>(plngPcNum);
        rs->Update();
        return true;
    } catch (...) {
        if (rs && rs->GetEditMode() != Recordset::adEditNone) rs->CancelUpdate();
        return reportUpdateFailure(routine);
    }
}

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
    return InsertRecord(w.table, WriterColsOf(w, values, extra));
}

bool UpdateRecord(const WriterDef& w, double id, const QVariantList& values, const WriterCols& extra)
{
    WriterCols cols;
    try {
        cols = WriterColsOf(w, values, extra);
    } catch (...) {
        return reportUpdateFailure(w.routine);
    }
    return UpdateRecord(w.table, w.routine, id, cols, w.limitOne);
}
