#include "serverloss.h"
#include <QThread>

namespace {
int g_operationDepth = 0;
bool g_serverLossTold = false;
bool g_waitStopped = false;
bool g_read = false;        // the innermost operation is a clerk's action, no command inside
int g_actionLevel = -1;     // the event loop level of the clerk's action that holds the operation
unsigned g_readsFailed = 0;
} // namespace

MainDbOperation::MainDbOperation() : m_outermost(g_operationDepth == 0), m_outerRead(g_read)
{
    ++g_operationDepth;
    if (m_outermost) g_serverLossTold = g_waitStopped = false;
    g_read = false;
}

MainDbOperation::~MainDbOperation()
{
    g_read = m_outerRead;
    --g_operationDepth;
    if (m_outermost) g_serverLossTold = g_waitStopped = false;
}

ClerkAction::ClerkAction() : m_outerRead(g_read)
{
    const QThread* thread = QThread::currentThread();
    const int level = thread ? thread->loopLevel() : 0;
    // The same action delivered on (from its window to the widget under the mouse)
    // belongs to its operation; an action in a loop nested since begins one of its own.
    m_fresh = g_actionLevel < level;
    if (m_fresh) {
        m_savedDepth = g_operationDepth;
        m_savedTold = g_serverLossTold;
        m_savedStopped = g_waitStopped;
        m_savedLevel = g_actionLevel;
        g_operationDepth = 0;
        g_actionLevel = level;
    }
    m_outermost = g_operationDepth == 0;
    ++g_operationDepth;
    if (m_outermost) g_serverLossTold = g_waitStopped = false;
    g_read = true;
}

ClerkAction::~ClerkAction()
{
    g_read = m_outerRead;
    const bool told = m_outermost && g_serverLossTold;
    --g_operationDepth;
    if (m_outermost) g_serverLossTold = g_waitStopped = false;
    if (m_fresh) {
        g_operationDepth = m_savedDepth;
        // A loss told in the nested loop (a dialog's save) is told for the operation
        // that opened the loop too: what it reads once the loop ends meets the same loss.
        g_serverLossTold = m_savedTold || told;
        g_waitStopped = m_savedStopped;
        g_actionLevel = m_savedLevel;
    }
}

bool InReadOperation() { return g_operationDepth > 0 && g_read; }

bool ServerLossTold() { return g_operationDepth > 0 && g_serverLossTold; }

void NoteServerLossTold()
{
    if (g_operationDepth > 0) g_serverLossTold = true;
}

bool WaitStoppedInOperation() { return g_operationDepth > 0 && g_waitStopped; }

void NoteWaitStopped()
{
    if (g_operationDepth > 0) g_waitStopped = true;
}

unsigned MainDbReadsFailed() { return g_readsFailed; }
void NoteMainDbReadFailed() { ++g_readsFailed; }
