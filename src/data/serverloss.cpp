#include "serverloss.h"

namespace {
int g_operationDepth = 0;
bool g_serverLossTold = false;
} // namespace

MainDbOperation::MainDbOperation() : m_outermost(g_operationDepth == 0)
{
    ++g_operationDepth;
    if (m_outermost) g_serverLossTold = false;
}

MainDbOperation::~MainDbOperation()
{
    --g_operationDepth;
    if (m_outermost) g_serverLossTold = false;
}

bool ServerLossTold() { return g_operationDepth > 0 && g_serverLossTold; }

void NoteServerLossTold()
{
    if (g_operationDepth > 0) g_serverLossTold = true;
}
