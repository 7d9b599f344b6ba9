#include "platform/formregistry.h"
#include "start/registrycheck.h"
#include "start/startup.h"
#include "start/tvrnapplication.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Whether Qt has a platform to open windows on: one named (QT_QPA_PLATFORM, or
// "-platform" as Qt reads it from the command line: the tests' offscreen, a virtual
// display's xcb), or the display of a desktop session.  Without any, Qt would abort the
// process with its own English advice to reinstall the program.
bool HasPlatform(int argc, char** argv)
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    // A table keyed by name that refused an entry, or a report row its print builder
    // does not take, is a fault of the build: the program says what and where and does
    // not start on it.
    if (ReportRegistryFaults("TVRN")) return kRegistryFaultExit;
    // "--list-forms" (not offered to operators): prints the name of every registered
    // form, one a line, and ends before anything starts, so that the build can check
    // that the forms reached by name are in the program.
    if (argc == 2 && std::strcmp(argv[1], "--list-forms") == 0) {
        for (const QString& name : formregistry::RegisteredNames()) std::printf("%s\n", name.toUtf8().constData());
        return 0;
    }
    if (!HasPlatform(argc, argv)) {
        std::fputs("TVRN: 没有可用的显示，无法打开窗口。请在桌面会话中启动 TVRN；在没有显示的机器上，可在源代码文件夹中运行"
                   " bash scripts/run.sh，它让 TVRN 在自己的虚拟显示中运行。\n",
                   stderr);
        return 1;
    }
    TvrnApplication app(argc, argv);
    return RunProgram(app);
}
