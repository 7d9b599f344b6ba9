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
