#include "combos.h"
#include "data/dal.h"
#include "platform/conv.h"
#include "rules/mrzsz.h"
#include "rules/periods.h"
#include <QComboBox>
#include <QDateTimeEdit>

void FillCboFromTable(ComboBox& cbo, const QString& strTableName, const QString& strIdField, const QString& strTextField,
                      const QString& strOtherSql)
{
    // The table, fields and rest of the query are the calling form's own texts.  Only
    // the two columns the list shows and carries are read: a master table of many
    // thousand wide rows then loads in a fraction of the time.
    QString columns = strIdField;
    if (strTextField.compare(strIdField, Qt::CaseInsensitive) != 0) columns += QStringLiteral(", ") + strTextField;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select ") + columns + QStringLiteral(" from ") + strTableName + u' ' +
                                             strOtherSql);
    cbo.Clear();
    if (!rs || rs->RecordCount() == 0) {
        cbo.SetEnabled(false);
        return;
    }
    cbo.SetEnabled(true);
    // All rows in one step: a list of many thousand customers fills in one model change.
    std::vector<std::pair<QString, int>> items;
    items.reserve(size_t(rs->RecordCount()));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        items.emplace_back(conv::ToText(rs->Value(strTextField)), int(conv::ToLong(rs->Value(strIdField))));
    cbo.AddItems(items);
}

int GetCboIndexByItemData(const ComboBox& cbo, int lngValue)
{
    int found = -1;
    for (int i = 0; i < cbo.ListCount(); ++i)
        if (cbo.ItemData(i) == lngValue) found = i;
    return found;
}

int FindItemDataInCbo(const ComboBox& cbo, int lngValue)
{
    for (int i = 0; i < cbo.ListCount(); ++i)
        if (cbo.ItemData(i) == lngValue) return i;
    return -1;
}

bool SaveMrsz(QComboBox& objCbo, const QString& strMrzszName)
{
    const int i = objCbo.currentIndex();
    const double value = i < 0 ? -1.0 : conv::ToDouble(objCbo.itemData(i));
    return SaveMrzszIndex(strMrzszName, value, objCbo.objectName());
}

void FillSdSelecter(QComboBox* cboSdSelecter)
{
    if (!cboSdSelecter) return;
    cboSdSelecter->clear();
    cboSdSelecter->addItems(SdSelecterNames());
    cboSdSelecter->setCurrentIndex(-1);
}

void ApplySdSelecter(QComboBox* cboSdSelecter, QDateTimeEdit* dtpDateA, QDateTimeEdit* dtpDateB)
{
    if (!cboSdSelecter || !dtpDateA || !dtpDateB) return;
    // One reading of today for both bounds, so a choice made at midnight cannot give
    // bounds of two different days.
    QDateTime a, b;
    if (!GetSdBounds(cboSdSelecter->currentIndex(), SdToday(), a, b)) return;
    dtpDateA->setDateTime(a);
    dtpDateB->setDateTime(b);
}
