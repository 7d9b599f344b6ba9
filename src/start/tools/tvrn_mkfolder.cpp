// Build step: fills a program folder (by default the folder of the program) with the
// empty main database template, the three small stores and the default print
// templates with their default keys.  The build's folder is the one its program is
// started on, so it may hold a shop's settings (the database list with network
// entries, the workstation's number), its data and templates edited in the designer:
// the step adds only what the folder lacks and brings the program's own files up to
// date, as an installed program's first start fills a user's folder, and never
// rewrites a store or an edited template.  It loads every layer, as the program does, and
// stops first on what the program would stop on at its start (a second row of a name,
// a row its print builder does not take), and on a report row whose statement the
// tables of a new main database cannot take (a column its kind does not have): every
// row's statement is prepared on an empty database made of the table list.  `ninja
// TVRN` fails with those messages, each naming the row's own line, and the folder is
// left as it was.  ninja runs a failed step again at the next build.
#include "platform/err.h"
#include "printing/deftemplates.h"
#include "records/progfolder.h"
#include "reports/engine/rptstatements.h"
#include "start/registrycheck.h"
#include <QCoreApplication>
#include <QHashFunctions>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    // The templates' XML lists each element's attributes in the order of a hash: one
    // seed for every run writes the same bytes for the same template, so that a run
    // after a change rewrites only the templates it changed (WriteDefaultTemplates).
    QHashSeed::setDeterministicGlobalSeed();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // An option ("--help" among them) is no folder: the usage, and nothing made.
    if (args.size() != 2 || args[1].startsWith(u'-')) {
        std::fprintf(stderr, "usage: tvrn_mkfolder <program folder>\n"
                             "  fills the folder (made when missing) with the empty main database template,\n"
                             "  the small stores and the default print templates\n");
        return 2;
    }
    // Both checks, so that one build names every slip.
    bool faults = ReportRegistryFaults("tvrn_mkfolder");
    for (const QString& f : RptStatementFaults()) {
        std::fprintf(stderr, "tvrn_mkfolder: %s\n", f.toUtf8().constData());
        faults = true;
    }
    if (faults) {
        std::fprintf(stderr, "tvrn_mkfolder: %s not prepared: mend the registrations above\n",
                     args[1].toLocal8Bit().constData());
        return kRegistryFaultExit;
    }
    try {
        MakeProgramFolder(args[1], ExistingFiles::Keep);
        WriteDefaultTemplates(args[1], ExistingFiles::Keep);
    } catch (const VbError& e) {
        std::fprintf(stderr, "tvrn_mkfolder: %s\n", e.Description().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
