#pragma once
#include "testsupport.h"
#include "data/dal.h"
#include "platform/recordset.h"
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

// On PostgreSQL, a table (the goods by default) is held by another session (another
// workstation's) until a statement of the program's session waits for it and the window
// has served its events within that wait (network mode keeps the windows painted
// meanwhile): what the next reads of it do, they do as on a busy server or a slow link,
// on any machine.  With `until`, held from the wait on until the program says so there
// (the offer to stop up, say), instead of the first events served.  Nothing on SQLite,
// whose statements never wait so.
class GoodsReadWaits {
public:
    explicit GoodsReadWaits(const QString& table = QStringLiteral("TSp"), const std::atomic<bool>* until = nullptr)
    {
        if (testsupport::CurrentEngine() != DbEngine::PostgreSQL) return;
        const ConnectionSettings cs = GetMainConn()->Settings();
        m_window = std::make_unique<QObject>();
        m_thread.reset(QThread::create([this, cs, table, until] {
            try {
                Connection c;
                c.Open(cs);
                c.BeginTrans();
                c.Execute(QStringLiteral("lock table %1 in access exclusive mode").arg(table));
                m_held = 1;
                if (testsupport::WaitForLockWaiter(cs.database, [this] { return m_over.load(); })) {
                    if (until) {
                        while (!*until && !m_over) QThread::msleep(1);
                        m_served = until->load();
                    } else {
                        QMetaObject::invokeMethod(m_window.get(), [this] { m_served = true; }, Qt::QueuedConnection);
                        while (!m_served && !m_over) QThread::msleep(1);
                    }
                }
                c.RollbackTrans();
            } catch (...) {
                m_held = -1;
            }
        }));
        m_thread->start();
        while (m_held == 0) QThread::msleep(1);
    }
    ~GoodsReadWaits() { over(); }
    GoodsReadWaits(const GoodsReadWaits&) = delete;
    GoodsReadWaits& operator=(const GoodsReadWaits&) = delete;
    bool Held() const { return !m_thread || m_held == 1; }
    // After the reads: whether one of them waited for the goods, the window served
    // meanwhile (always on SQLite).  The goods are free from then on.
    bool Waited()
    {
        over();
        return !m_thread || m_served;
    }

private:
    void over()
    {
        if (!m_thread) return;
        m_over = true;
        m_thread->wait();
    }
    std::unique_ptr<QObject> m_window;  // the served call's context, gone with this
    std::unique_ptr<QThread> m_thread;
    std::atomic<int> m_held{0};
    std::atomic<bool> m_over{false}, m_served{false};
};
