#include "recordset.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Reads every row of a statement into `out`: whether it ran to its end without an
// error.
bool readRows(QSqlQuery& q, const QString& sql, std::vector<QVariantList>& out)
{
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    bool ok = false;
    if (q.exec(sql)) {
        const int width = q.record().count();
        while (q.next()) {
            QVariantList row;
            row.reserve(width);
            for (int c = 0; c < width; ++c) row.push_back(q.value(c));
            out.push_back(std::move(row));
        }
        ok = q.lastError().type() == QSqlError::NoError;
    }
    q.finish();
    return ok;
}

} // namespace

// One reader: a thread of its own with its own read-only connection to the file.  A
// connection of Qt's is used only on the thread that opened it, so the thread stays
// and keeps its connection open from one statement to the next: opening one reads the
// file's whole schema, and a new one maps the file's pages afresh, which together
// cost about as much as a part of a report.
class SideReader {
public:
    SideReader(QString file, bool mapReads) : m_file(std::move(file)), m_mapReads(mapReads), m_thread([this] { loop(); }) {}
    ~SideReader()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    SideReader(const SideReader&) = delete;
    SideReader& operator=(const SideReader&) = delete;

    // Starts reading `sql` into `out`; Wait tells whether it went well.
    void Start(const QString& sql, std::vector<QVariantList>& out)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sql = &sql;
            m_out = &out;
            m_done = false;
        }
        m_wake.notify_all();
    }
    bool Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_done; });
        return m_ok;
    }

private:
    void loop()
    {
        static std::atomic<quint64> serial{0};
        const QString name = QStringLiteral("tvrn_side_%1").arg(++serial);
        for (;;) {
            const QString* sql = nullptr;
            std::vector<QVariantList>* out = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || m_sql; });
                if (m_stop) break;
                sql = m_sql;
                out = m_out;
            }
            bool ok = false;
            {
                QSqlDatabase db = connection(name);
                if (db.isOpen()) {
                    QSqlQuery q(db);
                    ok = readRows(q, *sql, *out);
                }
            }
            // A connection that failed is made anew for the next statement.
            if (!ok) drop(name);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_sql = nullptr;
                m_out = nullptr;
                m_ok = ok;
                m_done = true;
            }
            m_wake.notify_all();
        }
        drop(name);
    }
    QSqlDatabase connection(const QString& name)
    {
        if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name, false);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY"));
        if (db.open() && m_mapReads) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA mmap_size=1073741824"));
            q.exec(QStringLiteral("PRAGMA cache_size=-65536"));
        }
        return db;
    }
    static void drop(const QString& name)
    {
        if (!QSqlDatabase::contains(name)) return;
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    const QString m_file;
    const bool m_mapReads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    const QString* m_sql = nullptr;  // the statement to read; null while idle
    std::vector<QVariantList>* m_out = nullptr;
    bool m_done = true;
    bool m_ok = false;
    std::thread m_thread;  // last: it starts once the rest is made
};

class SideReaders {
public:
    SideReaders(QString file, bool mapReads) : m_file(std::move(file)), m_mapReads(mapReads) {}
    // The first `n` readers, made as first needed.
    SideReader& At(size_t i)
    {
        while (m_readers.size() <= i) m_readers.push_back(std::make_unique<SideReader>(m_file, m_mapReads));
        return *m_readers[i];
    }

private:
    const QString m_file;
    const bool m_mapReads;
    std::vector<std::unique_ptr<SideReader>> m_readers;
};

void SideReadersDrop::operator()(SideReaders* p) const { delete p; }

std::optional<std::vector<std::vector<QVariantList>>> Connection::ReadSideBySide(const QStringList& statements) const
{
    if (m_settings.engine != DbEngine::SQLite || statements.isEmpty() || !IsOpen()) return std::nullopt;
    const size_t n = size_t(statements.size());
    std::vector<std::vector<QVariantList>> rows(n);
    if (!m_side) m_side.reset(new SideReaders(m_settings.database, m_settings.mapReads));
    for (size_t i = 1; i < n; ++i) m_side->At(i - 1).Start(statements[qsizetype(i)], rows[i]);
    // This connection reads the first part itself, as the server's leader does: its
    // schema and mapped pages are at hand already.
    bool ok = false;
    {
        QSqlQuery q(Db());
        ok = readRows(q, statements[0], rows[0]);
    }
    for (size_t i = 1; i < n; ++i) ok = m_side->At(i - 1).Wait() && ok;  // every reader waited for
    if (!ok) return std::nullopt;
    return rows;
}
