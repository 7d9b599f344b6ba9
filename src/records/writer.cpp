#include "writer.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/recordset.h"
#include "records/tabledef.h"
#include <QDateTime>

namespace {

const QString kUpdateModule = QStringLiteral("mdlTableUpdate");

// What the old runtime raised when a routine used a recordset it never got.
[[noreturn]] void raiseNoRecordset()
{
    throw VbError(91, QStringLiteral("对象变量或 With 块变量未设置"));
}

[[noreturn]] void raiseBadId(const QString& table, double gene, double id)
{
    throw VbError(errnum::kBadId, QStringLiteral("无法为表“") + table + QStringLiteral("”的新记录生成有效的编号（序号 ") +
                                      conv::NumText(gene) + QStringLiteral("，编号 ") + conv::NumText(id) +
                                      QStringLiteral("），记录没有保存。"));
}

bool isMarker(const QVariant& v, WriterValue m)
{
    return v.metaType() == QMetaType::fromType<WriterValue>() && v.value<WriterValue>() == m;
}

void setColumns(Recordset& rs, const WriterDef& w, const QVariantList& values)
{
    if (values.size() != w.columns.size())
        throw VbError(errnum::kInvalidUse, QStringLiteral("无效的过程调用或参数：") + w.routine);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        if (isMarker(v, WriterValue::Keep)) continue;
        if (isMarker(v, WriterValue::Now)) rs.Fields(w.columns[i]) = WriterClock();
        // A text argument is never missing: an empty one is stored as the empty text.
        else if (v.typeId() == QMetaType::QString && v.toString().isNull()) rs.Fields(w.columns[i]) = QStringLiteral("");
        else rs.Fields(w.columns[i]) = v;
    }
}

} // namespace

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

double InsertRecord(const WriterDef& w, const QVariantList& values, const std::function<void(Recordset&)>& extra)
{
    const TableDef* def = FindMainTable(w.table);
    if (!def || def->columns.empty())
        throw VbError(errnum::kDatabase, QStringLiteral("找不到数据表“") + w.table + QStringLiteral("”。"));
    const bool longId = def->columns.front().type == ColType::LongId;

    // 1-2: sequence and id; a failure here must not leave a row under a bad id.
    const double gene = GetNewIdGene(plngPcNum, w.table);
    if (gene < 1) raiseBadId(w.table, gene, 0);
    const double id = longId ? GetNewLongId(plngPcNum, gene) : static_cast<double>(GetNewShortId(plngPcNum, gene));
    if (id == 0 || id == -1) raiseBadId(w.table, gene, id);

    // 3-4: a recordset that only serves to add the row.
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from ") + w.table + QStringLiteral(" limit 1"));
    if (!rs) raiseNoRecordset();
    rs->AddNew();
    try {
        // 5: the id, the routine's columns, its own steps.
        rs->Fields(def->columns.front().name) = id;
        setColumns(*rs, w, values);
        if (extra) extra(*rs);
        // 6: the audit block, always last.
        const QStringList a = AuditColumns(w.table, w.smallCzy);
        rs->Fields(a[0]) = WriterClock();
        rs->Fields(a[1]) = WriterClock();
        rs->Fields(a[2]) = pdblCurrentCzyId;
        rs->Fields(a[3]) = pdblCurrentCzyId;
        rs->Fields(a[4]) = static_cast<qlonglong>(plngPcNum);
        rs->Fields(a[5]) = static_cast<qlonglong>(plngPcNum);
        rs->Fields(a[6]) = gene;
        // 7: store.
        rs->Update();
    } catch (...) {
        if (rs->GetEditMode() != Recordset::adEditNone) rs->CancelUpdate();
        throw;
    }
    return id;
}

bool UpdateRecord(const WriterDef& w, double id, const QVariantList& values, const std::function<void(Recordset&)>& extra)
{
    RecordsetPtr rs;
    try {
        const QString stem = w.table.mid(1);
        QString sql = QStringLiteral("select * from ") + w.table + QStringLiteral(" where ") + stem + QStringLiteral("Id=") +
                      conv::NumText(id);
        if (w.limitOne) sql += QStringLiteral(" limit 1");
        rs = GetRecordSetFromMainDB(sql);
        if (!rs) raiseNoRecordset();
        setColumns(*rs, w, values);
        if (extra) extra(*rs);
        const QStringList e = EditAuditColumns(w.table, w.smallCzy);
        rs->Fields(e[0]) = WriterClock();
        rs->Fields(e[1]) = pdblCurrentCzyId;
        rs->Fields(e[2]) = static_cast<qlonglong>(plngPcNum);
        rs->Update();
        return true;
    } catch (...) {
        CaptureCurrentError();
        if (rs && rs->GetEditMode() != Recordset::adEditNone) rs->CancelUpdate();
        ErrHandle(kUpdateModule, w.routine, QString(), QString());
        return false;
    }
}
