#pragma once
#include <QString>

// One transaction on the configuration store for a run of writes: one write to disk
// instead of one per statement, and a run that fails half way (each failure already
// reported) leaves what was stored before it.  Within a transaction another holds it
// only joins that one.  A failed commit is reported under `module` and `routine`.
class CfgTransaction {
public:
    CfgTransaction(QString module, QString routine);
    ~CfgTransaction();  // rolls back unless committed
    void Commit();
    CfgTransaction(const CfgTransaction&) = delete;
    CfgTransaction& operator=(const CfgTransaction&) = delete;

private:
    QString m_module, m_routine;
    bool m_own = false;
};

#include "errlog.h"

// What the program keeps as it ends (every window's grid layouts, the desktop's icon
// places): one transaction on the configuration store, which the transactions made
// within it join, and one outcome.  While it lives no failure shows a box and only the
// first is logged.  After a failure the store stays as it was: SQLite may end a
// transaction by itself on a full disk or an I/O error, after which each later write
// would be stored on its own, so the run rolls back and begins again at once, and
// every later write lands in a transaction that is rolled back too.  The run only
// joins a store that is open already: it never opens one (a start-up that stops
// before its stores are open ends through it too).
class CfgStoreRun {
public:
    explicit CfgStoreRun(StoreWork work);
    ~CfgStoreRun();  // rolls back unless finished
    // Commits when nothing failed, otherwise rolls back; a failure is told once, in the
    // words for the run's work.  Returns whether everything was stored.
    bool Finish();
    CfgStoreRun(const CfgStoreRun&) = delete;
    CfgStoreRun& operator=(const CfgStoreRun&) = delete;

private:
    void rollBack();
    void beginAgain();
    StoreWork m_work;
    StoreWorkScope m_scope;
    HeldReports m_held;
    bool m_own = false;
    bool m_finished = false;
};
