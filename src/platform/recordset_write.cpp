// The record set's edits: a row added, changed, cancelled or deleted through it, and
// how each is written back to the table it came from (by its id column, or by every
// value it was read with, refused where that could hit another row), and the rows
// made the caller's own, whose values stay in memory.  Kept apart from the cursor
// (recordset.cpp): what reaches the database after a query.
#include "recordset.h"
#include "conv.h"
#include "err.h"
#include <algorithm>

namespace {
QString quoteIdent(const QString& name) { return name; }  // names are plain; both engines fold them
} // namespace

void Recordset::SetValue(const QString& name, const QVariant& value) { Fields(name).SetValue(value); }

void Recordset::AddNew()
{
    commitPendingEdit();
    m_posBeforeAdd = m_pos;
    Row row{std::pmr::vector<QVariant>(&m_data->arena)};
    row.values.resize(m_data->names.size());
    m_data->rows.push_back(std::move(row));
    m_view.push_back(static_cast<int>(m_data->rows.size()) - 1);
    m_pos = static_cast<int>(m_view.size()) - 1;
    m_edit = adEditAdd;
    m_original.clear();
    m_changed.assign(m_data->names.size(), false);
}

void Recordset::CancelUpdate()
{
    if (m_edit == adEditAdd) {
        int r = currentRow();
        m_view.erase(m_view.begin() + m_pos);
        // Clones hold row indexes into the shared rows: the row is marked, not removed.
        if (r >= 0) {
            m_data->rows[r].deleted = true;
            ++m_data->deletedCount;
        }
        // Back to the row that was current before AddNew.
        m_pos = std::clamp(m_posBeforeAdd, -1, static_cast<int>(m_view.size()));
    } else if (m_edit == adEditInProgress) {
        m_data->rows[currentRow()].values.assign(m_original.begin(), m_original.end());
    }
    m_edit = adEditNone;
    m_original.clear();
    m_changed.clear();
}

int Recordset::keyColumn() const
{
    const QString& table = m_data->table;
    const QString stem = table.startsWith(u'T', Qt::CaseInsensitive) ? table.mid(1) : table;
    return m_data->FieldIndex(stem + QStringLiteral("Id"));
}

QString Recordset::keyWhere(const QVariant* values, QVariantList& params) const
{
    const QString& table = m_data->table;
    int key = keyColumn();
    if (key >= 0 && !values[key].isNull()) {
        params << values[key];
        return quoteIdent(m_data->names[key]) + QStringLiteral("=?");
    }
    // No id column in the result: the row is found by all the values it was read with.
    QStringList parts;
    QVariantList matchParams;
    const bool pg = m_data->conn && m_data->conn->Engine() == DbEngine::PostgreSQL;
    for (int i = 0; i < m_data->names.size(); ++i) {
        if (values[i].isNull()) {
            parts << quoteIdent(m_data->names[i]) + QStringLiteral(" IS NULL");
        } else {
            parts << quoteIdent(m_data->names[i]) + (pg ? QStringLiteral(" IS NOT DISTINCT FROM ?") : QStringLiteral(" IS ?"));
            matchParams << values[i];
        }
    }
    const QString match = parts.join(QStringLiteral(" AND "));
    params << matchParams;
    // Those values may fit several rows.  Rows alike in every column of the table are
    // one and the same to the reader, so exactly one of them is written; rows that
    // differ in a column the query did not read cannot be told apart, and writing one
    // of them (or all) could hit the wrong row, so that is refused.
    RecordsetPtr count = m_data->conn->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + match, matchParams);
    if (count->RecordCount() == 0 || conv::ToLong(count->m_data->rows.front().values.front()) <= 1) return match;
    RecordsetPtr shape = m_data->conn->OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0"));
    bool allColumns = true;
    for (const QString& col : shape->m_data->lowerNames)
        if (!m_data->lowerNames.contains(col)) allColumns = false;
    if (!allColumns)
        throw VbError(errnum::kDatabase, QStringLiteral("键列信息不足或不正确。更新影响了过多的行。"));
    const QString rowKey = pg ? QStringLiteral("ctid") : QStringLiteral("rowid");
    return rowKey + QStringLiteral(" IN (SELECT ") + rowKey + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
           match + QStringLiteral(" LIMIT 1)");
}

void Recordset::writeInsert(Row& row)
{
    QStringList cols, marks;
    QVariantList params;
    for (int i = 0; i < m_data->names.size(); ++i) {
        if (!m_changed[i]) continue;
        cols << quoteIdent(m_data->names[i]);
        marks << QStringLiteral("?");
        params << row.values[i];
    }
    if (cols.isEmpty()) throw VbError(errnum::kDatabase, QStringLiteral("新增的记录没有任何字段值"));
    QString sql = QStringLiteral("INSERT INTO ") + m_data->table + QStringLiteral(" (") + cols.join(u',') +
                  QStringLiteral(") VALUES (") + marks.join(u',') + QStringLiteral(")");
    // An id column left empty is one the database assigns (an auto-number): it is read
    // back into the row, so callers can tell the new id and the row can be changed or
    // deleted through this recordset afterwards.
    const int key = keyColumn();
    if (key >= 0 && !m_changed[key] && row.values[key].isNull()) {
        RecordsetPtr back = m_data->conn->OpenRecordset(sql + QStringLiteral(" RETURNING ") + m_data->names[key], params);
        if (!back->m_data->rows.empty()) row.values[key] = back->m_data->rows.front().values.front();
        return;
    }
    m_data->conn->Execute(sql, params);
}

void Recordset::writeUpdate(Row& row)
{
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < m_data->names.size(); ++i) {
        if (!m_changed[i]) continue;
        sets << quoteIdent(m_data->names[i]) + QStringLiteral("=?");
        params << row.values[i];
    }
    if (sets.isEmpty()) return;
    QString where = keyWhere(m_original.data(), params);
    QString sql = QStringLiteral("UPDATE ") + m_data->table + QStringLiteral(" SET ") + sets.join(u',') +
                  QStringLiteral(" WHERE ") + where;
    int n = m_data->conn->Execute(sql, params);
    if (n == 0) throw VbError(errnum::kDatabase, QStringLiteral("无法为更新定位行。一些值可能已在最后一次读取后已更改。"));
}

void Recordset::Update()
{
    if (m_edit == adEditNone) return;
    int r = currentRow();
    if (r < 0) throw VbError(errnum::kNoCurrentRecord, QStringLiteral("没有当前记录。"));
    Row& row = m_data->rows[r];
    if (m_data->conn) {
        // A write the database refused is given up, not left pending: otherwise the
        // next move would try it again, perhaps after its transaction was rolled back,
        // and the snapshot would show a row the table does not hold.
        try {
            if (m_data->table.isEmpty()) throw VbError(errnum::kDatabase, QStringLiteral("无法确定要更新的表"));
            if (m_edit == adEditAdd) writeInsert(row);
            else writeUpdate(row);
        } catch (...) {
            CancelUpdate();
            throw;
        }
    }
    m_edit = adEditNone;
    m_original.clear();
    m_changed.clear();
}

void Recordset::Delete()
{
    if (m_edit == adEditAdd) {
        CancelUpdate();
        return;
    }
    if (m_edit == adEditInProgress) CancelUpdate();
    requireCurrent();
    Row& row = m_data->rows[currentRow()];
    if (m_data->conn) {
        QVariantList params;
        QString where = keyWhere(row.values.data(), params);
        int n = m_data->conn->Execute(QStringLiteral("DELETE FROM ") + m_data->table + QStringLiteral(" WHERE ") + where, params);
        if (n == 0) throw VbError(errnum::kDatabase, QStringLiteral("无法为删除定位行。"));
    }
    row.deleted = true;
    ++m_data->deletedCount;
}

void Recordset::Detach()
{
    commitPendingEdit();
    m_data->conn = nullptr;
    m_data->table.clear();
}

void Recordset::SetDetachedValue(int index, const QVariant& value)
{
    if (m_data->conn) throw VbError(errnum::kInvalidUse, QStringLiteral("记录集属于数据库中的表"));
    requireCurrent();
    if (index < 0 || index >= int(m_data->names.size())) throw VbError(errnum::kInvalidUse, QStringLiteral("无效的字段"));
    m_data->rows[currentRow()].values[index] = value;
}

void FieldRef::SetValue(const QVariant& v)
{
    m_rs->requireCurrent();
    auto& row = m_rs->m_data->rows[m_rs->currentRow()];
    if (m_rs->m_edit == Recordset::adEditNone) {
        m_rs->m_edit = Recordset::adEditInProgress;
        m_rs->m_original.assign(row.values.begin(), row.values.end());
        m_rs->m_changed.assign(m_rs->m_data->names.size(), false);
    }
    QVariant value = v;
    if (value.typeId() == QMetaType::Bool) value = value.toBool() ? 1 : 0;
    row.values[m_col] = value;
    m_rs->m_changed[m_col] = true;
}
