#include "recordset.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <thread>

std::optional<std::vector<std::vector<QVariantList>>> Connection::ReadSideBySide(const QStringList& statements) const
{
    if (m_settings.engine != DbEngine::SQLite || statements.isEmpty()) return std::nullopt;
    const size_t n = size_t(statements.size());
    std::vector<std::vector<QVariantList>> rows(n);
    std::vector<char> ok(n, 0);
    // A connection of Qt's is used only on the thread that opened it: each reader
    // opens its own, under a name no other connection of the process has.
    static std::atomic<quint64> serial{0};
    auto read = [&](size_t i) {
        const QString name = QStringLiteral("tvrn_side_%1").arg(++serial);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_settings.database);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(db);
                if (m_settings.mapReads) {
                    q.exec(QStringLiteral("PRAGMA mmap_size=1073741824"));
                    q.exec(QStringLiteral("PRAGMA cache_size=-65536"));
                }
                q.setForwardOnly(true);
                q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
                if (q.exec(statements[qsizetype(i)])) {
                    const int width = q.record().count();
                    auto& out = rows[i];
                    while (q.next()) {
                        QVariantList row;
                        row.reserve(width);
                        for (int c = 0; c < width; ++c) row.push_back(q.value(c));
                        out.push_back(std::move(row));
                    }
                    ok[i] = q.lastError().type() == QSqlError::NoError;
                }
                q.finish();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    };
    std::vector<std::thread> threads;
    threads.reserve(n - 1);
    for (size_t i = 1; i < n; ++i) threads.emplace_back(read, i);
    read(0);  // the calling thread reads a part too, as the server's leader does
    for (std::thread& t : threads) t.join();
    for (char good : ok)
        if (!good) return std::nullopt;
    return rows;
}
