#include "combos.h"
#include "data/dal.h"
#include "platform/conv.h"
#include "rules/mrzsz.h"
#include "rules/periods.h"
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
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

QString CboTablesSql(const std::vector<CboTableFill>& fills)
{
    static const QRegularExpression plainOrder(QStringLiteral("^\\s*order\\s+by\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList parts;
    for (size_t i = 0; i < fills.size(); ++i) {
        const CboTableFill& f = fills[i];
        const QRegularExpressionMatch m = plainOrder.match(f.otherSql);
        if (!m.hasMatch()) return {};
        // Each list's rows under its own number, ordered by its own column.
        parts << QStringLiteral("select %1 as CboPart, %2 as CboId, %3 as CboText, %4 as CboKey from %5")
                     .arg(i)
                     .arg(f.idField, f.textField, m.captured(1), f.table);
    }
    if (parts.isEmpty()) return {};
    return parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by CboPart, CboKey");
}

void FillCbosFromRows(const std::vector<CboTableFill>& fills, Recordset& rs)
{
    std::vector<std::vector<std::pair<QString, int>>> items(fills.size());
    const int partCol = rs.FieldIndex(QStringLiteral("CboPart")), idCol = rs.FieldIndex(QStringLiteral("CboId")),
              textCol = rs.FieldIndex(QStringLiteral("CboText"));
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            const long part = long(conv::ToLong(rs.Fields(partCol).Value()));
            if (part >= 0 && size_t(part) < items.size())
                items[size_t(part)].emplace_back(conv::ToText(rs.Fields(textCol).Value()), int(conv::ToLong(rs.Fields(idCol).Value())));
        }
    for (size_t i = 0; i < fills.size(); ++i) {
        ComboBox& cbo = *fills[i].cbo;
        cbo.Clear();
        cbo.SetEnabled(!items[i].empty());
        if (!items[i].empty()) cbo.AddItems(items[i]);
    }
}

void FillCbosFromTables(const std::vector<CboTableFill>& fills)
{
    // One list alone is read as FillCboFromTable reads it.
    const QString sql = fills.size() < 2 ? QString() : CboTablesSql(fills);
    RecordsetPtr rs;
    if (!sql.isEmpty()) rs = GetRecordSetFromMainDB(sql);
    if (!rs) {
        // A list of another shape, or a failed read (reported): each by itself.
        for (const CboTableFill& f : fills) FillCboFromTable(*f.cbo, f.table, f.idField, f.textField, f.otherSql);
        return;
    }
    FillCbosFromRows(fills, *rs);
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
