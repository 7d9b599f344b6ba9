// The record set's filter, sort and find: the criteria texts parsed into conditions,
// each worked out once per filter and then tried on every row, the comparison of two
// values that orders and filters alike (nulls first, numbers as numbers, texts
// without regard to case, dates as dates), and the view of row indexes they leave.
#include "recordset.h"
#include "conv.h"
#include "err.h"
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <memory>

namespace {
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Orders two values: nulls first, numbers as numbers, texts without regard to case.
int compareValues(const QVariant& a, const QVariant& b)
{
    bool an = a.isNull() || !a.isValid(), bn = b.isNull() || !b.isValid();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if (isNumeric(a) || isNumeric(b)) {
        double x = conv::ToDouble(a), y = conv::ToDouble(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime) {
        QDateTime x = conv::ToDate(a), y = conv::ToDate(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// ---- filter expressions -------------------------------------------------------
// A date or date-time literal of a filter in one of the program's forms.
bool dateLiteral(const QString& text, QDateTime* out)
{
    const QString t = text.trimmed();
    const QDateTime d = conv::ToDate(t);
    if (!d.isValid() || (d == conv::ZeroDate() && !t.startsWith(QStringLiteral("1899")))) return false;
    if (out) *out = d;
    return true;
}

struct Cond {
    QString field;
    QString op;
    QVariant value;
    bool isDate = false;
    // Worked out once per filter, before the rows are visited (Recordset::rebuildView).
    int col = -1;
    QRegularExpression like;
    QDateTime date;          // the #...# literal
    bool litIsDate = false;  // a quoted literal that reads as a date
    QDateTime litDate;
    bool litIsNum = false;   // a quoted literal that reads as a number
    double litNum = 0;
};
struct Node {
    enum Kind { Leaf, And, Or } kind = Leaf;
    Cond cond;
    std::unique_ptr<Node> l, r;
};

class FilterParser {
public:
    explicit FilterParser(const QString& s) : m_s(s) {}
    std::unique_ptr<Node> parse()
    {
        auto n = parseOr();
        skipWs();
        if (m_i < m_s.size()) bad();
        return n;
    }

private:
    QString m_s;
    int m_i = 0;
    [[noreturn]] void bad() const
    {
        throw VbError(errnum::kBadArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突：") + m_s);
    }
    void skipWs()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace()) ++m_i;
    }
    bool keyword(const char* kw)
    {
        skipWs();
        QString k = QString::fromLatin1(kw);
        if (m_s.mid(m_i, k.size()).compare(k, Qt::CaseInsensitive) == 0) {
            int end = m_i + k.size();
            if (end >= m_s.size() || m_s[end].isSpace() || m_s[end] == u'(') {
                m_i = end;
                return true;
            }
        }
        return false;
    }
    // A run of `part`s joined by `kw`, grouped from the left into nodes of `kind`: OR
    // joins runs of AND, which binds tighter and joins terms.
    std::unique_ptr<Node> parseJoined(const char* kw, Node::Kind kind, std::unique_ptr<Node> (FilterParser::*part)())
    {
        auto left = (this->*part)();
        while (keyword(kw)) {
            auto n = std::make_unique<Node>();
            n->kind = kind;
            n->l = std::move(left);
            n->r = (this->*part)();
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<Node> parseOr() { return parseJoined("OR", Node::Or, &FilterParser::parseAnd); }
    std::unique_ptr<Node> parseAnd() { return parseJoined("AND", Node::And, &FilterParser::parseTerm); }
    std::unique_ptr<Node> parseTerm()
    {
        skipWs();
        if (m_i < m_s.size() && m_s[m_i] == u'(') {
            ++m_i;
            auto n = parseOr();
            skipWs();
            if (m_i >= m_s.size() || m_s[m_i] != u')') bad();
            ++m_i;
            return n;
        }
        auto n = std::make_unique<Node>();
        n->cond = parseCond();
        return n;
    }
    Cond parseCond()
    {
        Cond c;
        skipWs();
        if (m_i < m_s.size() && m_s[m_i] == u'[') {
            int e = m_s.indexOf(u']', m_i);
            if (e < 0) bad();
            c.field = m_s.mid(m_i + 1, e - m_i - 1);
            m_i = e + 1;
        } else {
            int st = m_i;
            while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == u'_')) ++m_i;
            c.field = m_s.mid(st, m_i - st);
        }
        if (c.field.isEmpty()) bad();
        skipWs();
        if (keyword("LIKE")) c.op = QStringLiteral("LIKE");
        else {
            static const char* ops[] = {"<>", "<=", ">=", "=", "<", ">"};
            for (const char* op : ops) {
                QString o = QString::fromLatin1(op);
                if (m_s.mid(m_i, o.size()) == o) {
                    c.op = o;
                    m_i += o.size();
                    break;
                }
            }
            if (c.op.isEmpty()) bad();
        }
        skipWs();
        if (m_i >= m_s.size()) bad();
        QChar q = m_s[m_i];
        if (q == u'\'' || q == u'#') {
            ++m_i;
            QString v;
            while (true) {
                if (m_i >= m_s.size()) bad();
                if (m_s[m_i] == q) {
                    if (q == u'\'' && m_i + 1 < m_s.size() && m_s[m_i + 1] == u'\'') {
                        v += q;
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                v += m_s[m_i++];
            }
            c.value = v;
            c.isDate = q == u'#';
            // A date that cannot be read would silently compare as the empty date.
            if (c.isDate && !dateLiteral(v, nullptr)) bad();
        } else if (keyword("NULL")) {
            c.value = QVariant();
        } else {
            int st = m_i;
            while (m_i < m_s.size() && !m_s[m_i].isSpace() && m_s[m_i] != u')') ++m_i;
            QString t = m_s.mid(st, m_i - st);
            bool ok = false;
            double d = t.toDouble(&ok);
            if (!ok) bad();
            c.value = d;
        }
        return c;
    }
};

// LIKE of a filter: "*" and "%" stand for any run of characters; every other
// character, "_" and "?" too, stands for itself (codes often hold "_").
QRegularExpression likePattern(const QString& pattern)
{
    QString rx;
    for (QChar ch : pattern) {
        if (ch == u'*' || ch == u'%') rx += QStringLiteral(".*");
        else rx += QRegularExpression::escape(QString(ch));
    }
    QRegularExpression re(QRegularExpression::anchoredPattern(rx),
                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    re.optimize();
    return re;
}

} // namespace

void Recordset::rebuildView()
{
    m_view.clear();
    std::unique_ptr<Node> filter;
    if (!m_filter.trimmed().isEmpty()) filter = FilterParser(m_filter).parse();
    // Each condition's field, pattern and literal are worked out once, not per row.
    std::function<void(Node*)> prepare = [&](Node* n) {
        if (n->kind != Node::Leaf) {
            prepare(n->l.get());
            prepare(n->r.get());
            return;
        }
        Cond& c = n->cond;
        c.col = m_data->FieldIndex(c.field);
        if (c.op == QStringLiteral("LIKE")) c.like = likePattern(c.value.toString());
        if (c.isDate) c.date = conv::ToDate(c.value);
        if (!c.value.isNull() && !c.isDate && c.value.typeId() != QMetaType::Double) {
            const QString lit = c.value.toString();
            c.litIsDate = dateLiteral(lit, &c.litDate);
            c.litNum = lit.trimmed().toDouble(&c.litIsNum);
        }
    };
    if (filter) prepare(filter.get());
    std::function<bool(const Node*, int)> eval = [&](const Node* n, int r) -> bool {
        if (n->kind == Node::And) return eval(n->l.get(), r) && eval(n->r.get(), r);
        if (n->kind == Node::Or) return eval(n->l.get(), r) || eval(n->r.get(), r);
        const Cond& cond = n->cond;
        if (cond.col < 0) throw VbError(errnum::kFieldNotFound, QStringLiteral("在对应所需名称或序数的集合中，未找到项目：") + cond.field);
        const QVariant& v = cell(r, cond.col);
        const QString& op = cond.op;
        if (op == QStringLiteral("LIKE")) return !v.isNull() && cond.like.match(conv::ToText(v)).hasMatch();
        if (cond.value.isNull()) return op == QStringLiteral("=") ? v.isNull() : (op == QStringLiteral("<>") ? !v.isNull() : false);
        if (v.isNull()) return op == QStringLiteral("<>");
        // A quoted literal is read as the field's kind: a date against a date-time
        // ('2026-01-03 00:00:00' is the date 2026-01-03), a number against a number
        // ('10' is above '5').
        int c;
        const bool fieldIsDate = v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
        if (cond.isDate) c = compareValues(QVariant(conv::ToDate(v)), QVariant(cond.date));
        else if (cond.value.typeId() == QMetaType::Double) c = compareValues(QVariant(conv::ToDouble(v)), cond.value);
        else if (fieldIsDate && cond.litIsDate) c = compareValues(QVariant(conv::ToDate(v)), QVariant(cond.litDate));
        else if (isNumeric(v) && v.typeId() != QMetaType::Bool && cond.litIsNum)
            c = compareValues(QVariant(conv::ToDouble(v)), QVariant(cond.litNum));
        else c = compareValues(QVariant(conv::ToText(v)), cond.value);
        if (op == QStringLiteral("=")) return c == 0;
        if (op == QStringLiteral("<>")) return c != 0;
        if (op == QStringLiteral("<")) return c < 0;
        if (op == QStringLiteral(">")) return c > 0;
        if (op == QStringLiteral("<=")) return c <= 0;
        return c >= 0;
    };
    for (int i = 0; i < static_cast<int>(m_data->rows.size()); ++i) {
        const Row& row = m_data->rows[i];
        if (row.deleted) continue;
        if (filter && !eval(filter.get(), i)) continue;
        m_view.push_back(i);
    }
    if (!m_sort.trimmed().isEmpty()) {
        std::vector<std::pair<int, bool>> keys;
        for (const QString& part : m_sort.split(u',', Qt::SkipEmptyParts)) {
            QStringList w = part.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (w.isEmpty()) continue;
            QString name = w[0];
            if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
            int col = m_data->FieldIndex(name);
            if (col < 0) throw VbError(errnum::kFieldNotFound, QStringLiteral("在对应所需名称或序数的集合中，未找到项目：") + name);
            bool desc = w.size() > 1 && w[1].compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0;
            keys.push_back({col, desc});
        }
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
            for (auto& k : keys) {
                int c = compareValues(cell(a, k.first), cell(b, k.first));
                if (c != 0) return k.second ? c > 0 : c < 0;
            }
            return false;
        });
    }
    m_pos = 0;
}

namespace {
// Sets the filter's or the sort's text and builds the view by it; a text the view
// cannot be built by is refused, and the view of the text before it stays.
template <typename Rebuild>
void setViewText(QString& text, const QString& to, Rebuild rebuild)
{
    const QString old = text;
    text = to;
    try {
        rebuild();
    } catch (...) {
        text = old;
        rebuild();
        throw;
    }
}
} // namespace

void Recordset::SetFilter(const QString& criteria)
{
    commitPendingEdit();
    setViewText(m_filter, criteria, [this] { rebuildView(); });
}

void Recordset::SetSort(const QString& sort)
{
    commitPendingEdit();
    setViewText(m_sort, sort, [this] { rebuildView(); });
}

void Recordset::Find(const QString& criterion, int skipRows, bool forward)
{
    commitPendingEdit();
    auto node = FilterParser(criterion).parse();
    if (node->kind != Node::Leaf) throw VbError(errnum::kBadArgument, QStringLiteral("Find 只接受一个条件：") + criterion);
    // Evaluate with a one-row filter on a clone of the view.
    Recordset probe;
    probe.m_data = m_data;
    probe.m_filter = criterion;
    probe.rebuildView();
    std::vector<bool> match(m_data->rows.size(), false);
    for (int r : probe.m_view) match[r] = true;
    int start = m_pos < 0 ? 0 : (m_pos >= static_cast<int>(m_view.size()) ? static_cast<int>(m_view.size()) - 1 : m_pos);
    int i = start + (forward ? skipRows : -skipRows);
    for (; forward ? i < static_cast<int>(m_view.size()) : i >= 0; i += forward ? 1 : -1)
        if (liveAt(i) && match[m_view[i]]) {
            m_pos = i;
            return;
        }
    m_pos = forward ? static_cast<int>(m_view.size()) : -1;
}
