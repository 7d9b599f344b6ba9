// The record set's rows and its cursor: the fields by name or number, the values of
// the current row as they are handed out (a SQLite date-time text read as a
// date-time, once; a list's texts of dates and numbers made without waste), the
// moves, positions and bookmarks, and clones over the same rows.  Filtering, sorting
// and finding are in recordset_filter.cpp, edits written back to the table in
// recordset_write.cpp, the loading of a query's rows in recordset_load.cpp.
#include "recordset.h"
#include "recordset_p.h"
#include "conv.h"
#include "err.h"
#include <cstring>

namespace {
// The date and time of a date-time text (looksLikeDateTime), read by hand (the fixed
// form needs no format parser); false when the text names no real date and time.
bool partsOfDateTimeText(const QString& s, QDate& date, QTime& time)
{
    auto num = [&](int from, int len) {
        int v = 0;
        for (int i = from; i < from + len; ++i) v = v * 10 + (s[i].unicode() - u'0');
        return v;
    };
    date = QDate(num(0, 4), num(5, 2), num(8, 2));
    const int h = num(11, 2), mi = num(14, 2), sec = num(17, 2);
    if (!date.isValid() || h > 23 || mi > 59 || sec > 59) return false;
    time = QTime(h, mi, sec);
    return true;
}

// The local date-time of a text of that shape; invalid when it names none.
QDateTime dateTimeOfText(const QString& s)
{
    QDate d;
    QTime t;
    return partsOfDateTimeText(s, d, t) ? QDateTime(d, t) : QDateTime();
}

// Whether the local date-times of day `d` are the clock times they name: the offset
// from UTC is the same at noon the day before and at noon the day after, so no change
// of the clock (daylight saving, a new offset of the zone) falls in the day.  A local
// date-time of such a day reads back as its own text, and lists can show the text
// without making the date-time (a few microseconds each: the C library looks at the
// zone file again for every one when TZ is not set).  Only for the years where every
// platform keeps local time with its daylight saving rules.
bool steadyLocalDay(const QDate& d)
{
    if (d.year() <= 1970 || d.year() >= 2037) return false;
    const QTime noon(12, 0);
    return QDateTime(d.addDays(-1), noon).offsetFromUtc() == QDateTime(d.addDays(1), noon).offsetFromUtc();
}
} // namespace

// ---- Recordset --------------------------------------------------------------------

int Recordset::Data::FieldIndex(const QString& name) const
{
    // Fields are looked up by name for every row read: compared in place, not lowered
    // into a new text each time.  Names of letters outside Latin are lowered as before.
    for (QChar c : name)
        if (c.unicode() >= 0x80) return lowerNames.indexOf(name.toLower());
    const qsizetype n = name.size();
    const QChar* typed = name.constData();
    for (qsizetype i = 0; i < lowerNames.size(); ++i) {
        const QString& known = lowerNames[i];
        if (known.size() != n) continue;
        const QChar* k = known.constData();
        qsizetype j = 0;
        for (; j < n; ++j) {
            const char16_t c = typed[j].unicode();
            if (k[j].unicode() != (c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c)) break;
        }
        if (j == n) return int(i);
    }
    return -1;
}

RecordsetPtr Recordset::CreateDisconnected(const QStringList& fieldNames)
{
    RecordsetPtr rs(new Recordset());
    rs->m_data = std::make_shared<Data>();
    rs->m_data->names = fieldNames;
    for (const auto& n : fieldNames) rs->m_data->lowerNames << n.toLower();
    rs->m_pos = 0;
    return rs;
}

bool Recordset::liveAt(int viewPos) const
{
    return viewPos >= 0 && viewPos < static_cast<int>(m_view.size()) && !m_data->rows[m_view[viewPos]].deleted;
}

const QVariant& Recordset::cell(int row, int col) const
{
    QVariant& v = m_data->rows[size_t(row)].values[size_t(col)];
    if (m_data->dateCols.empty() || !m_data->dateCols[size_t(col)] || v.typeId() != QMetaType::QString) return v;
    const QString& text = *static_cast<const QString*>(v.constData());
    if (!looksLikeDateTime(text)) return v;
    auto& last = m_data->lastDates[size_t(col)];
    if (last.first != text) {
        const QDateTime d = dateTimeOfText(text);
        if (!d.isValid()) return v;
        last = {text, d};
    }
    v = QVariant(last.second);
    return v;
}

QString Recordset::FieldText(int index) const
{
    if (index < 0 || index >= FieldCount()) throw VbError(errnum::kFieldNotFound, QStringLiteral("在对应所需名称或序数的集合中，未找到项目。"));
    requireCurrent();
    const int row = currentRow();
    const QVariant& v = m_data->rows[size_t(row)].values[size_t(index)];
    if (!m_data->dateCols.empty() && m_data->dateCols[size_t(index)] && v.typeId() == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(v.constData());
        if (looksLikeDateTime(text)) {
            QDate date;
            QTime time;
            if (partsOfDateTimeText(text, date, time)) {
                auto [it, added] = m_data->steadyDays.try_emplace(date.toJulianDay(), false);
                if (added) it->second = steadyLocalDay(date);
                // As conv::ToText writes a date-time: the date alone at midnight.
                if (it->second) return time == QTime(0, 0) ? text.left(10) : text;
            }
        }
    }
    const QVariant& value = cell(row, index);
    // A number equal to one written lately for this column (by its bits: -0 and 0,
    // or an integer and a double, are told apart) shares that one's text.
    // A null of a number type (PostgreSQL's) is no number: its text is empty.
    if (value.isNull()) return QString();
    quint64 bits;
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double d = *static_cast<const double*>(value.constData());
        std::memcpy(&bits, &d, sizeof bits);
        break;
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
        bits = quint64(value.toLongLong());
        break;
    default:
        return conv::ToText(value);
    }
    auto& numbers = m_data->lastNumbers;
    if (numbers.empty()) numbers.resize(size_t(FieldCount()));
    Data::ColumnNumbers& column = numbers[size_t(index)];
    const int type = value.typeId();
    for (const Data::NumberText& kept : column.kept)
        if (kept.type == type && kept.bits == bits) return kept.text;
    Data::NumberText& made = column.kept[column.next];
    column.next = (column.next + 1) % Data::kNumbersKept;
    made = {type, bits, conv::ToText(value)};
    return made.text;
}

int Recordset::currentRow() const
{
    if (m_pos < 0 || m_pos >= static_cast<int>(m_view.size())) return -1;
    return m_view[m_pos];
}

void Recordset::requireCurrent() const
{
    int r = currentRow();
    if (r < 0) throw VbError(errnum::kNoCurrentRecord, QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
    if (m_data->rows[r].deleted) throw VbError(errnum::kNoCurrentRecord, QStringLiteral("当前记录已被删除。"));
}

int Recordset::RecordCount() const
{
    if (m_data->deletedCount == 0) return static_cast<int>(m_view.size());
    int n = 0;
    for (int r : m_view)
        if (!m_data->rows[r].deleted) ++n;
    return n;
}

bool Recordset::EOF_() const
{
    if (m_pos >= static_cast<int>(m_view.size())) return true;
    if (m_pos < 0) return m_view.empty() || RecordCount() == 0;
    if (m_data->deletedCount == 0) return false;
    // Past the last live row counts as the end only after a move.
    return RecordCount() == 0;
}

bool Recordset::BOF_() const
{
    if (m_pos < 0) return true;
    if (m_pos >= static_cast<int>(m_view.size())) return m_view.empty() || RecordCount() == 0;
    return RecordCount() == 0;
}

void Recordset::commitPendingEdit()
{
    if (m_edit != adEditNone) Update();
}

void Recordset::MoveFirst()
{
    commitPendingEdit();
    m_pos = 0;
    while (m_pos < static_cast<int>(m_view.size()) && !liveAt(m_pos)) ++m_pos;
}

void Recordset::MoveLast()
{
    commitPendingEdit();
    m_pos = static_cast<int>(m_view.size()) - 1;
    while (m_pos >= 0 && !liveAt(m_pos)) --m_pos;
    if (m_pos < 0) m_pos = static_cast<int>(m_view.size());
}

void Recordset::MoveNext()
{
    if (m_pos >= static_cast<int>(m_view.size())) throw VbError(errnum::kNoCurrentRecord, QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
    commitPendingEdit();
    ++m_pos;
    while (m_pos < static_cast<int>(m_view.size()) && !liveAt(m_pos)) ++m_pos;
}

void Recordset::MovePrevious()
{
    if (m_pos < 0) throw VbError(errnum::kNoCurrentRecord, QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。"));
    commitPendingEdit();
    --m_pos;
    while (m_pos >= 0 && !liveAt(m_pos)) --m_pos;
}

void Recordset::Move(int rows)
{
    if (rows > 0)
        for (int i = 0; i < rows && !EOF_(); ++i) MoveNext();
    else
        for (int i = 0; i < -rows && !BOF_(); ++i) MovePrevious();
}

int Recordset::AbsolutePosition() const
{
    if (m_pos < 0) return adPosBOF;
    if (m_pos >= static_cast<int>(m_view.size())) return adPosEOF;
    if (m_data->deletedCount == 0) return m_pos + 1;
    if (!liveAt(m_pos)) return adPosUnknown;  // a deleted row, until the next move
    int n = 0;
    for (int i = 0; i <= m_pos; ++i)
        if (liveAt(i)) ++n;
    return n;
}

void Recordset::SetAbsolutePosition(int position)
{
    commitPendingEdit();
    if (position < 1 || position > RecordCount()) throw VbError(errnum::kBadArgument, QStringLiteral("记录位置超出范围"));
    int n = 0;
    for (int i = 0; i < static_cast<int>(m_view.size()); ++i)
        if (liveAt(i) && ++n == position) {
            m_pos = i;
            return;
        }
}

qint64 Recordset::Bookmark() const
{
    requireCurrent();
    return currentRow();
}

void Recordset::SetBookmark(qint64 bookmark)
{
    commitPendingEdit();
    for (int i = 0; i < static_cast<int>(m_view.size()); ++i)
        if (m_view[i] == bookmark && liveAt(i)) {
            m_pos = i;
            return;
        }
    throw VbError(errnum::kBadArgument, QStringLiteral("书签无效"));
}

int Recordset::FieldCount() const { return m_data->names.size(); }
QString Recordset::FieldName(int index) const { return m_data->names.value(index); }
int Recordset::FieldIndex(const QString& name) const { return m_data->FieldIndex(name); }

FieldRef Recordset::Fields(const QString& name)
{
    int i = m_data->FieldIndex(name);
    if (i < 0) throw VbError(errnum::kFieldNotFound, QStringLiteral("在对应所需名称或序数的集合中，未找到项目：") + name);
    return FieldRef(this, i);
}

FieldRef Recordset::Fields(int index)
{
    if (index < 0 || index >= FieldCount()) throw VbError(errnum::kFieldNotFound, QStringLiteral("在对应所需名称或序数的集合中，未找到项目。"));
    return FieldRef(this, index);
}

QVariant Recordset::Value(const QString& name) const
{
    int i = m_data->FieldIndex(name);
    if (i < 0) throw VbError(errnum::kFieldNotFound, QStringLiteral("在对应所需名称或序数的集合中，未找到项目：") + name);
    requireCurrent();
    return cell(currentRow(), i);
}

RecordsetPtr Recordset::Clone()
{
    RecordsetPtr c(new Recordset());
    c->m_data = m_data;
    c->m_source = m_source;
    // A row this recordset is still adding is not a row yet.
    const int adding = m_edit == adEditAdd ? currentRow() : -1;
    c->m_view.reserve(m_data->rows.size());
    for (size_t i = 0; i < m_data->rows.size(); ++i)
        if (static_cast<int>(i) != adding) c->m_view.push_back(static_cast<int>(i));
    c->m_pos = 0;
    while (c->m_pos < static_cast<int>(c->m_view.size()) && !c->liveAt(c->m_pos)) ++c->m_pos;
    return c;
}

// ---- FieldRef ---------------------------------------------------------------------

QVariant FieldRef::Value() const
{
    m_rs->requireCurrent();
    return m_rs->cell(m_rs->currentRow(), m_col);
}

QString FieldRef::Name() const { return m_rs->m_data->names[m_col]; }
double FieldRef::Dbl() const { return conv::ToDouble(Value()); }
qint64 FieldRef::Lng() const { return conv::ToLong(Value()); }
QString FieldRef::Str() const { return conv::ToText(Value()); }
bool FieldRef::Bool() const { return conv::ToBool(Value()); }
QDateTime FieldRef::Date() const { return conv::ToDate(Value()); }
