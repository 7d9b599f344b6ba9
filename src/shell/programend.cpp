#include "programend.h"
#include "data/cfgtransaction.h"
#include "data/globals.h"
#include "forms/openform.h"
#include <QCoreApplication>
#include <QLockFile>

namespace {
std::unique_ptr<QLockFile>& instanceLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
} // namespace

void HoldInstanceLock(std::unique_ptr<QLockFile> lock) { instanceLock() = std::move(lock); }

void ReleaseInstanceLock() { instanceLock().reset(); }

void EndProgram(int exitCode)
{
    // The windows keep their layouts as they go: they go while the stores are open,
    // all in one transaction, so that a full disk or a failing one leaves the store as
    // it was and is told once; the program ends all the same.
    {
        CfgStoreRun keep(StoreWork::ProgramEnd);
        CloseAllFormWindows();
        keep.Finish();
    }
    ReleaseGlobals();
    ReleaseInstanceLock();
    if (QCoreApplication::instance()) QCoreApplication::exit(exitCode);
}
