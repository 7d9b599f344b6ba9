#include "start/registrycheck.h"
#include "platform/registryfaults.h"
#include <cstdio>

bool ReportRegistryFaults(const char* program)
{
    const QStringList faults = registryfaults::Faults();
    for (const QString& f : faults) std::fprintf(stderr, "%s: %s\n", program, f.toUtf8().constData());
    return !faults.isEmpty();
}
