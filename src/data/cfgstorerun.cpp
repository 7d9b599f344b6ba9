// A run of stores to the configuration store told as one (the program's end).
#include "cfgtransaction.h"
#include "globals.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"

CfgStoreRun::CfgStoreRun(StoreWork work) : m_work(work), m_scope(work)
{
    if (!pcnnCfgDB || !pcnnCfgDB->IsOpen() || pcnnCfgDB->InTransaction()) return;
    try {
        pcnnCfgDB->BeginTrans();
        m_own = true;
    } catch (...) {
        Err().Clear();  // BEGIN touches no file; without it every write reports itself
    }
    m_held.SetOnFailure([this] { beginAgain(); });
}

CfgStoreRun::~CfgStoreRun()
{
    m_finished = true;
    rollBack();
}

void CfgStoreRun::rollBack()
{
    if (!m_own) return;
    m_own = false;
    try {
        // A transaction SQLite has ended already refuses the rollback: nothing is lost.
        if (pcnnCfgDB && pcnnCfgDB->InTransaction()) pcnnCfgDB->RollbackTrans();
    } catch (...) {
        Err().Clear();
    }
}

void CfgStoreRun::beginAgain()
{
    if (m_finished || !m_own) return;
    rollBack();
    try {
        if (pcnnCfgDB && pcnnCfgDB->IsOpen()) {
            pcnnCfgDB->BeginTrans();
            m_own = true;
        }
    } catch (...) {
        Err().Clear();
    }
}

bool CfgStoreRun::Finish()
{
    if (m_finished) return !m_held.Failed();
    m_finished = true;
    if (m_own && !m_held.Failed()) {
        m_own = false;
        try {
            pcnnCfgDB->CommitTrans();
        } catch (...) {
            CaptureCurrentError();
            ErrHandle(QStringLiteral("mdlDAL"), QStringLiteral("CommitTrans4CfgDB"), QString(), QString());  // held
        }
    }
    rollBack();
    if (!m_held.Failed()) return true;
    MsgBox(m_held.Text(m_work), vb::vbCritical | vb::vbOKOnly, QStringLiteral("提示信息"));
    return false;
}
