#include "combos.h"
#include "data/dal.h"
#include "platform/conv.h"
#include "rules/mrzsz.h"
#include "rules/periods.h"
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPointer>
#include <vector>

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

namespace {
// The combos that take the records added elsewhere, by table; the user-interface thread
// alone adds and tells, so no lock.
struct AddedRecordListener {
    QPointer<ComboBox> cbo;
    QString table;
};
std::vector<AddedRecordListener>& addedRecordListeners()
{
    static std::vector<AddedRecordListener> v;
    return v;
}
} // namespace

int OfferMasterRecordInCbo(ComboBox& cbo, long lngId, const QString& strName)
{
    const int at = FindItemDataInCbo(cbo, int(lngId));
    if (at >= 0) return at;
    cbo.AddItem(strName);
    cbo.SetItemData(cbo.NewIndex(), int(lngId));
    return cbo.NewIndex();
}

void OfferAddedMasterRecords(ComboBox& cbo, const QString& strTable)
{
    auto& v = addedRecordListeners();
    std::erase_if(v, [](const AddedRecordListener& l) { return l.cbo.isNull(); });
    v.push_back({&cbo, strTable});
}

void TellMasterRecordAdded(const QString& strTable, long lngId, const QString& strName)
{
    auto& v = addedRecordListeners();
    std::erase_if(v, [](const AddedRecordListener& l) { return l.cbo.isNull(); });
    // A copy: a combo may be filled again meanwhile, never added to the list.
    const std::vector<AddedRecordListener> now = v;
    for (const AddedRecordListener& l : now) {
        // Enabled or not as its form keeps it (a fixed or locked combo stays so).
        if (!l.cbo.isNull() && l.table.compare(strTable, Qt::CaseInsensitive) == 0) OfferMasterRecordInCbo(*l.cbo, lngId, strName);
    }
}
