#include "recordsetcopy.h"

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
    if (source.RecordCount() > 0) source.MoveFirst();
    while (!source.IsEOF()) {
        target->AddNew();
        for (int i = 0; i < source.FieldCount(); ++i) {
            const QString name = source.FieldName(i);
            if (target->HasField(name)) target->SetValue(name, source.Value(name));
        }
        target->Update();
        source.MoveNext();
    }
    if (target->RecordCount() > 0) target->MoveFirst();
}
