#pragma once
// The parameter set every print hands to the print form: named, typed single values
// that templates refer to by name, the company rows first.  Also the detail field set
// (the columns of the detail rows a template may use) and RowSet, the detail rows
// read once into memory for laying out pages.
#include "platform/recordset.h"
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// Type codes of a parameter: the type number of its value column.
namespace paratype {
constexpr int Double = 5, BigInt = 20, DateTime = 135, String = 202;
} // namespace paratype

// A new set holding the 17 company rows (names "pstrGsName" …, captions "本公司.名称" …,
// "pstrRptWz" "报表尾注"), read from the company data at this moment.
RecordsetPtr NewRptParaRs();
// A new, empty detail field set (ParaName, ParaCaption, ParaDataTypeCaption).
RecordsetPtr NewRptFieldsRs();

// Appends one parameter row; `value` goes to the value column the type names, a null
// value stays null.  Values are kept whole, however long.
void AddRptPara(Recordset& rsPara, const QString& strName, const QString& strCaption, int intType,
                const QVariant& value);
// Appends one detail field row; the type caption is "字符串", "数值型" or "日期时间".
void AddRptField(Recordset& rsFields, const QString& strName, const QString& strCaption, int intType);
// "数值型", "日期时间", "字符串"; empty for a code without a caption.
QString ParaTypeCaption(int intType);

// Appends the rows of the linked master records named in `strLinkList` ("Gys,Ck,…",
// whole items, case ignored, in the fixed kind order), valued from the header's
// current row.  A header lacking a needed column raises VbError; rows appended before
// stay.
void AddLinkedRecordParas(Recordset& rsPara, Recordset& rsHeader, const QString& strCaptionPrefix,
                          const QString& strLinkList);

// The value a template name takes: the first row whose name equals it (case
// ignored) gives it from the column its type code names.  No value when no row has
// the name or the first such row has an unknown type code; an invalid QVariant of a
// matching row means Null.
struct ParaValue {
    int type = 0;
    QVariant value;
};
std::optional<ParaValue> FindRptPara(Recordset& rsPara, const QString& strName);

// The parameter set read once, for many look-ups while a template is bound.
class ParaLookup {
public:
    ParaLookup() = default;
    explicit ParaLookup(Recordset* rsPara);
    const ParaValue* Find(const QString& strName) const;
    bool IsEmpty() const { return m_byName.isEmpty(); }

private:
    QHash<QString, ParaValue> m_byName;  // lower-case name -> first row's value
};

// The one text of a value on a print: numbers by conv::NumText, date-times as
// "yyyy-MM-dd HH:mm:ss", Null as empty text; with a format pattern, numbers by the
// pattern ("0.00", "#,##0.00", "0%") and date-times by a Qt date pattern.
QString PrintValueText(const QVariant& value, const QString& strFormat = QString());

// The detail rows read into memory: column names matched without regard to case.
class RowSet {
public:
    RowSet() = default;
    explicit RowSet(Recordset* rs);
    int RowCount() const { return int(m_rows.size()); }
    int Column(const QString& name) const;  // -1 when there is no such column
    const QVariant& At(int row, int col) const { return m_rows[size_t(row)][size_t(col)]; }
    QStringList Names() const { return m_names; }

private:
    QStringList m_names;
    QHash<QString, int> m_index;
    std::vector<std::vector<QVariant>> m_rows;
};
