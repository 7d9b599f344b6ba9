#include "platform/formregistry.h"
#include "start/registrycheck.h"
#include "start/startup.h"
#include "start/tvrnapplication.h"
#include <cstdio>
#include <cstring>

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
    TvrnApplication app(argc, argv);
    return RunProgram(app);
}
