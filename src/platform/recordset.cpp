#include "recordset.h"
#include "conv.h"
#include "err.h"
#include "largeblocks.h"
#include "pgwire.h"
#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <functional>
#include <cmath>
#include <cstring>

namespace {
QAtomicInt g_connectionCounter;

// One line per report: PostgreSQL's message spans several lines (the message, the
// statement with a caret under the fault, detail and hint); the statement and its
// caret are left out, the other lines are joined.
QString oneLine(const QString& text)
{
    QStringList kept;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    static const QRegularExpression caretLine(QStringLiteral("^\\s*\\^\\s*$"));
    bool afterStatement = false;
    for (const QString& line : lines) {
        if (caretLine.match(line).hasMatch()) continue;
        if (line.startsWith(QStringLiteral("LINE ")) || line.startsWith(QStringLiteral("QUERY:"))) {
            afterStatement = true;
            continue;
        }
        if (afterStatement && line.startsWith(u' ')) continue;  // the statement's next lines
        afterStatement = false;
        const QString t = line.simplified();
        if (!t.isEmpty()) kept << t;
    }
    return kept.join(QStringLiteral("; "));
}

QString errorText(const QSqlError& e)
{
    QString t = oneLine(e.databaseText());
    QString d = oneLine(e.driverText());
    if (t.isEmpty()) return d;
    if (d.isEmpty()) return t;
    return t + QStringLiteral(" (") + d + QStringLiteral(")");
}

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

QString quoteIdent(const QString& name) { return name; }  // names are plain; both engines fold them

// SQLite keeps date-times as texts 'yyyy-MM-dd HH:mm:ss'; they are handed out as
// date-times, as PostgreSQL hands out its TIMESTAMP columns, so that both engines
// read, show and compare dates alike.  Making a local date-time costs far more than
// reading the row, so a loaded text is only recognised by its shape and turned into
// a date-time when it is first read (see Recordset::cell).
bool looksLikeDateTime(const QString& s)
{
    if (s.size() != 19 || s[4] != u'-' || s[7] != u'-' || s[10] != u' ' || s[13] != u':' || s[16] != u':') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (s[i] < u'0' || s[i] > u'9') return false;
    return true;
}

// The date and time of a text of that shape, read by hand (the fixed form needs no
// format parser); false when the text names no real date and time.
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

// The table a query reads from: the name after the first FROM of the statement
// itself, not one inside brackets (a sub-query in the column list, EXTRACT(... FROM
// ...)) or inside a quoted text.
QString sourceTable(const QString& sql)
{
    int depth = 0;
    const int n = sql.size();
    auto identChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n && sql[j] != c) ++j;
            i = j;
            continue;
        }
        if (c == u'(') { ++depth; continue; }
        if (c == u')') { if (depth > 0) --depth; continue; }
        if (depth != 0 || (c != u'f' && c != u'F')) continue;
        if (i > 0 && identChar(sql[i - 1])) continue;
        if (sql.mid(i, 4).compare(QStringLiteral("from"), Qt::CaseInsensitive) != 0) continue;
        if (i + 4 < n && identChar(sql[i + 4])) continue;
        int j = i + 4;
        while (j < n && sql[j].isSpace()) ++j;
        const int st = j;
        if (j < n && (sql[j].isLetter() || sql[j] == u'_'))
            while (j < n && (sql[j].unicode() < 128 && (sql[j].isLetterOrNumber() || sql[j] == u'_'))) ++j;
        return sql.mid(st, j - st);
    }
    return QString();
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
        throw VbError(3001, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突：") + m_s);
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
    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        while (keyword("OR")) {
            auto n = std::make_unique<Node>();
            n->kind = Node::Or;
            n->l = std::move(left);
            n->r = parseAnd();
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseTerm();
        while (keyword("AND")) {
            auto n = std::make_unique<Node>();
            n->kind = Node::And;
            n->l = std::move(left);
            n->r = parseTerm();
            left = std::move(n);
        }
        return left;
    }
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

// ---- Connection ------------------------------------------------------------------

Connection::Connection() { m_name = QStringLiteral("tvrn_conn_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1)); }

Connection::~Connection()
{
    // The program's end lets go of its files here (a Close before a file is replaced or
    // copied leaves the file as it is).
    if (m_settings.engine == DbEngine::SQLite && m_settings.optimizeAtEnd && !m_settings.readOnly && !m_inTransaction &&
        IsOpen()) {
        // Best effort, without waiting: a file another connection writes keeps its old
        // statistics until a later end.
        QSqlQuery q(Db());
        q.exec(QStringLiteral("PRAGMA busy_timeout=0"));
        q.exec(QStringLiteral("PRAGMA analysis_limit=1000"));
        q.exec(QStringLiteral("PRAGMA optimize"));
    }
    dropConnection();
}

// The kept statements first: a query still bound to the driver would keep the
// connection "in use" when it is removed.
void Connection::dropConnection()
{
    m_prepared.clear();
    m_pgKept.clear();  // they go with the session
    m_pg = nullptr;
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

void Connection::Open(const ConnectionSettings& settings)
{
    Close();
    m_settings = settings;
    if (QSqlDatabase::contains(m_name)) QSqlDatabase::removeDatabase(m_name);
    QSqlDatabase db;
    if (settings.engine == DbEngine::SQLite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(settings.database);
        QString opts = QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000");
        if (settings.readOnly) opts += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(opts);
    } else if (settings.engine == DbEngine::PostgreSQL) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setDatabaseName(settings.database);
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
        // Warnings only, set at the start of the session rather than by a statement of
        // its own (a round trip).
        db.setConnectOptions(QStringLiteral("connect_timeout=%1;options=--client_min_messages=warning")
                                 .arg(std::max(1, settings.connectTimeoutSeconds)));
    } else {
        throw VbError(errnum::kNoConnection, QStringLiteral("未知的数据库类型"));
    }
    if (!db.open()) {
        m_lastError = errorText(db.lastError());
        QString msg = m_lastError;
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw VbError(errnum::kNoConnection, msg);
    }
    if (settings.engine == DbEngine::PostgreSQL) {
        m_pg = pgwire::ConnectionOf(db);
        if (!m_pg) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw VbError(errnum::kNoConnection, QStringLiteral("无法使用数据库连接"));
        }
    } else if (settings.mapReads) {
        // Reads through a memory map instead of a copy per page read: a large report
        // reads most of the file's pages.  Writes still go through the journal and
        // its synced writes, so what a crash leaves is unchanged.
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA mmap_size=1073741824"));
    }
    m_inTransaction = false;
}

void Connection::Close()
{
    dropConnection();
    m_inTransaction = false;
}

bool Connection::IsOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Connection::Db() const { return QSqlDatabase::database(m_name, false); }

void Connection::fail(const QString& what, const QString& sql)
{
    m_lastError = what;
    Q_UNUSED(sql);
    throw VbError(errnum::kDatabase, what);
}

QVariant Connection::BindValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QDateTime: {
        // An empty date-time is a missing value on both engines (PostgreSQL refuses '').
        const QDateTime d = v.toDateTime();
        if (!d.isValid()) return QVariant();
        // The wall-clock value as it reads, written from its date and time: making a
        // local date-time of them again would ask the system for its time zone on
        // every bound value.
        static const QString dateFormat = QStringLiteral("yyyy-MM-dd"), timeFormat = QStringLiteral("HH:mm:ss");
        return d.date().toString(dateFormat) + u' ' + d.time().toString(timeFormat);
    }
    case QMetaType::QDate:
        return conv::DateTimeText(QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::Double: {
        double d = v.toDouble();
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9e15) return static_cast<qlonglong>(d);
        return d;
    }
    case QMetaType::QString: {
        // A NUL character (pasted, never meant) is no text to either engine:
        // PostgreSQL refuses the statement and SQLite cuts the text there. It is left out.
        const QString t = v.toString();
        if (!t.contains(QChar(0))) return v;
        return QString(t).remove(QChar(0));
    }
    default:
        return v;
    }
}

namespace {
// Whether a statement changes the schema, after which statements kept on the server
// may no longer fit their tables.
bool changesSchema(const QString& sql)
{
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith(QStringLiteral("CREATE")) || head.startsWith(QStringLiteral("ALTER")) ||
           head.startsWith(QStringLiteral("DROP"));
}
} // namespace

void Connection::forgetKept()
{
    if (m_pgKept.empty()) return;
    m_pgKept.clear();
    QSqlError ignored;
    pgwire::Run(m_pg, QStringLiteral("DEALLOCATE ALL"), {}, &ignored);
}

std::shared_ptr<pg_result> Connection::runPg(const QString& sql, const QVariantList& params, bool keep)
{
    QVariantList bound;
    bound.reserve(params.size());
    for (const QVariant& p : params) bound << BindValue(p);
    QSqlError error;
    pgwire::ResultPtr r;
    if (keep && !params.isEmpty()) {
        // A statement run again and again (the writers run one per line) is kept on
        // the server and planned once; the first run makes it in the same round trip.
        auto it = m_pgKept.find(sql);
        const bool known = it != m_pgKept.end();
        if (!known) {
            // Texts made with values in them would grow the store without end.
            if (m_pgKept.size() >= kMaxPrepared) forgetKept();
            it = m_pgKept.emplace(sql, QByteArrayLiteral("tvrn_") + QByteArray::number(++m_pgKeptSerial)).first;
        }
        bool made = false;
        r = pgwire::RunKept(m_pg, it->second, sql, !known, bound, &error, &made);
        // A table changed by another session since: made again once, where no
        // transaction the failure has ended is open.
        if (!r && known && !m_inTransaction && pgwire::StateOf(error) == QStringLiteral("0A000")) {
            QSqlError ignored;
            pgwire::Run(m_pg, QStringLiteral("DEALLOCATE ") + QString::fromLatin1(it->second), {}, &ignored);
            r = pgwire::RunKept(m_pg, it->second, sql, true, bound, &error, &made);
        }
        if (!made) m_pgKept.erase(sql);
    } else {
        r = pgwire::Run(m_pg, sql, bound, &error);
    }
    if (!r) fail(errorText(error), sql);
    if (changesSchema(sql)) forgetKept();
    return std::shared_ptr<pg_result>(r.release(), pgwire::ResultFree());
}

// A statement with bound values is one the program runs again and again (the writers
// run one per document line): on SQLite it is prepared once per connection and kept.
QSqlQuery& Connection::kept(const QString& sql)
{
    auto it = m_prepared.find(sql);
    if (it != m_prepared.end()) return *it->second;
    auto made = std::make_unique<QSqlQuery>(Db());
    made->setForwardOnly(true);
    made->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!made->prepare(sql)) fail(errorText(made->lastError()), sql);
    // Texts made with values in them would grow the store without end.
    if (m_prepared.size() >= kMaxPrepared) m_prepared.clear();
    return *m_prepared.emplace(sql, std::move(made)).first->second;
}

int Connection::Execute(const QString& sql, const QVariantList& params)
{
    if (!IsOpen()) throw VbError(errnum::kNoConnection, QStringLiteral("连接未打开"));
    if (m_pg) return pgwire::Affected(runPg(sql, params, true).get());
    if (params.isEmpty()) {
        QSqlQuery q(Db());
        if (!q.exec(sql)) fail(errorText(q.lastError()), sql);
        return q.numRowsAffected();
    }
    QSqlQuery* q = &kept(sql);
    for (int i = 0; i < params.size(); ++i) q->bindValue(i, BindValue(params[i]));
    const bool ok = q->exec();
    const int affected = ok ? q->numRowsAffected() : 0;
    const QString failure = ok ? QString() : errorText(q->lastError());
    // Done with the statement: it holds no read or lock until its next run.
    q->finish();
    if (!ok) fail(failure, sql);
    return affected;
}

int Connection::ExecuteValues(const QString& head, const QString& group, const QVariantList& values, const QString& tail)
{
    const int width = int(group.count(u'?'));
    if (width == 0 || values.size() % width != 0)
        throw VbError(errnum::kInvalidUse, QStringLiteral("绑定值的个数与语句不符"));
    const int rowsPerStatement = int(RowsPerStatement(Engine(), size_t(width)));
    const int rows = int(values.size()) / width;
    int affected = 0;
    for (int from = 0; from < rows; from += rowsPerStatement) {
        const int n = std::min(rowsPerStatement, rows - from);
        QString sql;
        sql.reserve(head.size() + tail.size() + n * (group.size() + 1));
        sql += head;
        for (int i = 0; i < n; ++i) {
            if (i) sql += u',';
            sql += group;
        }
        sql += tail;
        affected += Execute(sql, values.mid(qsizetype(from) * width, qsizetype(n) * width));
    }
    return affected;
}

size_t RowsPerStatement(DbEngine engine, size_t width, size_t fixed)
{
    const size_t most = size_t(engine == DbEngine::SQLite ? Connection::kMaxSqliteBoundValues : Connection::kMaxBoundValues);
    const size_t room = most > fixed ? most - fixed : 0;
    return std::max<size_t>(1, width ? room / width : room);
}

// ---- StatementResult ----------------------------------------------------------------

struct StatementResult::Rows {
    virtual ~Rows() = default;
    virtual int count() const = 0;
    virtual int columns() const = 0;
    virtual QString name(int column) const = 0;
    virtual QVariant value(int row, int column) const = 0;
};

namespace {
// SQLite's rows, read out of the kept statement so that it is free for its next run.
struct CopiedRows final : StatementResult::Rows {
    QStringList names;
    std::vector<QVariant> cells;
    int count() const override { return names.isEmpty() ? 0 : int(cells.size() / size_t(names.size())); }
    int columns() const override { return int(names.size()); }
    QString name(int column) const override { return names.value(column); }
    QVariant value(int row, int column) const override { return cells[size_t(row) * size_t(names.size()) + size_t(column)]; }
};

// PostgreSQL's rows, read from libpq's result as asked for.
struct ServerRows final : StatementResult::Rows {
    std::shared_ptr<pg_result> result;
    std::vector<int> kinds;
    int count() const override { return pgwire::RowCount(result.get()); }
    int columns() const override { return int(kinds.size()); }
    QString name(int column) const override { return pgwire::ColumnName(result.get(), column); }
    QVariant value(int row, int column) const override { return pgwire::Value(result.get(), row, column, kinds[size_t(column)]); }
};
} // namespace

bool StatementResult::next()
{
    if (!m_rows || m_pos >= m_rows->count()) return false;
    return ++m_pos < m_rows->count();
}

QVariant StatementResult::value(int column) const
{
    if (!m_rows || m_pos < 0 || m_pos >= m_rows->count() || column < 0 || column >= m_rows->columns()) return QVariant();
    return m_rows->value(m_pos, column);
}

int StatementResult::columnCount() const { return m_rows ? m_rows->columns() : 0; }
QString StatementResult::columnName(int column) const { return m_rows ? m_rows->name(column) : QString(); }
int StatementResult::rowCount() const { return m_rows ? m_rows->count() : 0; }

StatementResult Connection::Run(const QString& sql, const QVariantList& params)
{
    if (!IsOpen()) throw VbError(errnum::kNoConnection, QStringLiteral("连接未打开"));
    StatementResult out;
    if (m_pg) {
        auto rows = std::make_shared<ServerRows>();
        rows->result = runPg(sql, params, true);
        out.m_select = pgwire::ReturnsRows(rows->result.get());
        out.m_affected = out.m_select ? 0 : pgwire::Affected(rows->result.get());
        if (out.m_select) rows->kinds = pgwire::ColumnKinds(rows->result.get());
        out.m_rows = std::move(rows);
        return out;
    }
    QSqlQuery local(Db());
    QSqlQuery* q = &local;
    bool ok;
    if (params.isEmpty()) {
        local.setForwardOnly(true);
        local.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        ok = local.exec(sql);
    } else {
        q = &kept(sql);
        for (int i = 0; i < params.size(); ++i) q->bindValue(i, BindValue(params[i]));
        ok = q->exec();
    }
    if (!ok) {
        const QString failure = errorText(q->lastError());
        q->finish();
        fail(failure, sql);
    }
    auto rows = std::make_shared<CopiedRows>();
    out.m_select = q->isSelect();
    if (out.m_select) {
        const QSqlRecord rec = q->record();
        const int n = rec.count();
        for (int i = 0; i < n; ++i) rows->names << rec.fieldName(i);
        while (q->next())
            for (int i = 0; i < n; ++i) rows->cells.push_back(q->value(i));
        const bool broke = q->lastError().isValid();
        const QString failure = broke ? errorText(q->lastError()) : QString();
        q->finish();
        if (broke) fail(failure, sql);
    } else {
        out.m_affected = q->numRowsAffected();
        q->finish();
    }
    out.m_rows = std::move(rows);
    return out;
}

RecordsetPtr Connection::OpenRecordset(const QString& sql, const QVariantList& params)
{
    if (!IsOpen()) throw VbError(errnum::kNoConnection, QStringLiteral("连接未打开"));
    if (m_pg) return snapshot(runPg(sql, params), sql);
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const auto& p : params) q.addBindValue(BindValue(p));
            ok = q.exec();
        }
    }
    if (!ok) fail(errorText(q.lastError()), sql);
    return snapshot(q, sql);
}

Connection::CommandResult Connection::ExecuteCommand(const QString& sql)
{
    if (!IsOpen()) throw VbError(errnum::kNoConnection, QStringLiteral("连接未打开"));
    if (m_pg) {
        const std::shared_ptr<pg_result> r = runPg(sql, {});
        CommandResult out;
        if (pgwire::ReturnsRows(r.get())) {
            out.rows = snapshot(r, sql);
            out.affected = out.rows->RecordCount();
        } else {
            out.affected = pgwire::Affected(r.get());
        }
        return out;
    }
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!q.exec(sql)) fail(errorText(q.lastError()), sql);
    CommandResult r;
    if (q.isSelect()) {
        r.rows = snapshot(q, sql);
        r.affected = r.rows->RecordCount();
    } else {
        r.affected = q.numRowsAffected();
    }
    return r;
}

namespace {
// The rows of a query as a recordset reads them, from either engine's result.
struct QueryRows {
    QSqlQuery& q;
    QSqlRecord rec = q.record();
    int columns() const { return rec.count(); }
    QString name(int i) const { return rec.fieldName(i); }
    int sizeHint() const { return 0; }
    bool next() { return q.next(); }
    QVariant value(int i) const { return q.value(i); }
};

struct ServerResultRows {
    pg_result* r;
    std::vector<int> kinds = pgwire::ColumnKinds(r);
    int row = -1;
    int count = pgwire::RowCount(r);
    int columns() const { return int(kinds.size()); }
    QString name(int i) const { return pgwire::ColumnName(r, i); }
    int sizeHint() const { return count; }
    bool next() { return ++row < count; }
    QVariant value(int i) const { return pgwire::Value(r, row, i, kinds[size_t(i)]); }
};
} // namespace

RecordsetPtr Connection::snapshot(QSqlQuery& q, const QString& sql)
{
    QueryRows source{q};
    RecordsetPtr rs = fill(source, sql);
    if (q.lastError().isValid()) fail(errorText(q.lastError()), sql);
    return rs;
}

RecordsetPtr Connection::snapshot(const std::shared_ptr<pg_result>& r, const QString& sql)
{
    ServerResultRows source{r.get()};
    return fill(source, sql);
}

template <typename Source>
RecordsetPtr Connection::fill(Source& source, const QString& sql)
{
    RecordsetPtr rs(new Recordset());
    rs->m_data = std::make_shared<Recordset::Data>();
    rs->m_data->conn = this;
    rs->m_source = sql;
    rs->m_data->table = sourceTable(sql);
    const int n = source.columns();
    for (int i = 0; i < n; ++i) {
        const QString name = source.name(i);
        rs->m_data->names << name;
        rs->m_data->lowerNames << name.toLower();
    }
    auto& rows = rs->m_data->rows;
    rows.reserve(size_t(source.sizeHint()));
    const bool sqlite = m_settings.engine == DbEngine::SQLite;
    std::vector<char> dates(sqlite ? size_t(n) : 0, 0);
    // Per column the last text read.  Lists repeat their names, codes and remarks from
    // row to row (one warehouse, one salesman); a text equal to the one above it shares
    // that one's characters, so a large result keeps one copy instead of one per row.
    std::vector<QString> above(static_cast<size_t>(n));
    while (source.next()) {
        Recordset::Row row{std::pmr::vector<QVariant>(&rs->m_data->arena)};
        row.values.reserve(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = source.value(i);
            if (v.typeId() == QMetaType::QString) {
                const QString& text = *static_cast<const QString*>(v.constData());
                if (sqlite && !dates[size_t(i)] && looksLikeDateTime(text)) dates[size_t(i)] = 1;
                // Empty texts hold no characters, and a null one must stay null.
                if (!text.isEmpty()) {
                    QString& last = above[size_t(i)];
                    if (text == last) *static_cast<QString*>(v.data()) = last;
                    else last = text;
                }
            }
            row.values.push_back(std::move(v));
        }
        rows.push_back(std::move(row));
    }
    if (std::find(dates.begin(), dates.end(), 1) != dates.end()) {
        rs->m_data->dateCols = std::move(dates);
        rs->m_data->lastDates.resize(size_t(n));
    }
    rs->m_view.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) rs->m_view[i] = static_cast<int>(i);
    rs->m_pos = 0;
    return rs;
}

void Connection::BeginTrans()
{
    if (!IsOpen()) throw VbError(errnum::kNoConnection, QStringLiteral("连接未打开"));
    if (m_inTransaction) throw VbError(errnum::kDatabase, QStringLiteral("已有一个事务正在进行"));
    QSqlDatabase db = Db();
    if (!db.transaction()) fail(errorText(db.lastError()), QStringLiteral("BEGIN"));
    m_inTransaction = true;
    static QAtomicInteger<quint64> serials;
    m_transactionSerial = serials.fetchAndAddRelaxed(1) + 1;
}

void Connection::CommitTrans()
{
    if (!IsOpen()) throw VbError(errnum::kNoConnection, QStringLiteral("连接未打开"));
    if (!m_inTransaction) throw VbError(errnum::kDatabase, QStringLiteral("没有活动的事务"));
    QSqlDatabase db = Db();
    if (!db.commit()) {
        QString t = errorText(db.lastError());
        db.rollback();
        m_inTransaction = false;
        fail(t, QStringLiteral("COMMIT"));
    }
    m_inTransaction = false;
}

void Connection::RollbackTrans()
{
    if (!IsOpen()) throw VbError(errnum::kNoConnection, QStringLiteral("连接未打开"));
    if (!m_inTransaction) throw VbError(errnum::kDatabase, QStringLiteral("没有活动的事务"));
    QSqlDatabase db = Db();
    m_inTransaction = false;
    if (!db.rollback()) fail(errorText(db.lastError()), QStringLiteral("ROLLBACK"));
}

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
    if (position < 1 || position > RecordCount()) throw VbError(3001, QStringLiteral("记录位置超出范围"));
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
    throw VbError(3001, QStringLiteral("书签无效"));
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

void Recordset::SetFilter(const QString& criteria)
{
    commitPendingEdit();
    QString old = m_filter;
    m_filter = criteria;
    try {
        rebuildView();
    } catch (...) {
        m_filter = old;
        rebuildView();
        throw;
    }
}

void Recordset::SetSort(const QString& sort)
{
    commitPendingEdit();
    QString old = m_sort;
    m_sort = sort;
    try {
        rebuildView();
    } catch (...) {
        m_sort = old;
        rebuildView();
        throw;
    }
}

void Recordset::Find(const QString& criterion, int skipRows, bool forward)
{
    commitPendingEdit();
    auto node = FilterParser(criterion).parse();
    if (node->kind != Node::Leaf) throw VbError(3001, QStringLiteral("Find 只接受一个条件：") + criterion);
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

// ---- FieldRef ---------------------------------------------------------------------

QVariant FieldRef::Value() const
{
    m_rs->requireCurrent();
    return m_rs->cell(m_rs->currentRow(), m_col);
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

QString FieldRef::Name() const { return m_rs->m_data->names[m_col]; }
double FieldRef::Dbl() const { return conv::ToDouble(Value()); }
qint64 FieldRef::Lng() const { return conv::ToLong(Value()); }
QString FieldRef::Str() const { return conv::ToText(Value()); }
bool FieldRef::Bool() const { return conv::ToBool(Value()); }
QDateTime FieldRef::Date() const { return conv::ToDate(Value()); }
