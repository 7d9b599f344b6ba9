#include "start/registrycheck.h"
#include "platform/registryfaults.h"
#include <cstdio>

bool ReportRegistryFaults(const char* program)
{
    const std::vector<registryfaults::Fault> faults = registryfaults::FaultsByCause();
    for (size_t i = 0; i < faults.size(); ++i) {
        // A later table's faults often follow from an earlier one's slip, and their
        // mends would then be wrong: said before the first of them.
        if (i > 0 && faults[i].cause != faults[i - 1].cause && faults[i - 1].cause == faults.front().cause)
            std::fprintf(stderr, "%s: (the faults below may follow from those above: mend those first, then build again)\n", program);
        std::fprintf(stderr, "%s: %s\n", program, faults[i].text.toUtf8().constData());
    }
    return !faults.empty();
}
