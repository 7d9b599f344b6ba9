/*
 * Rebuilds a recordset in memory, row by row, from another one. A target passed in gives only its
 * field list: its rows are not carried over, and a null target takes the source's fields instead.
 */
#include "recordsetcopy.h"
#include <vector>

void CopyRsFields(const Recordset& source, QStringList& targetFields)
{
    for (int i = 0; i < source.FieldCount(); ++i) targetFields << source.FieldName(i);
}

void CopyRsRows(Recordset& source, RecordsetPtr& target)
{
    QStringList fields;
    if (target) {
        for (int i = 0; i < target->FieldCount(); ++i) fields << target->FieldName(i);
    } else {
        CopyRsFields(source, fields);
    }
    target = Recordset::CreateDisconnected(fields);
    // Each source column's place in the target is looked up once, not once per row.
    std::vector<std::pair<int, int>> columns;
    for (int i = 0; i < source.FieldCount(); ++i) {
        const int t = target->FieldIndex(source.FieldName(i));
        // A negative index means the target has no such field, so that column is skipped.
        if (t >= 0) columns.emplace_back(i, t);
    }
    // An empty source is not moved; the loop then relies on IsEOF alone.
    if (source.RecordCount() > 0) source.MoveFirst();
    while (!source.IsEOF()) {
        target->AddNew();
        for (const auto& [from, to] : columns) target->Fields(to).SetValue(source.Fields(from).Value());
        target->Update();
        source.MoveNext();
    }
    if (target->RecordCount() > 0) target->MoveFirst();
}
