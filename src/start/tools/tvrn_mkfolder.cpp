// Build step: fills a program folder (by default the folder of the program) with the
// empty main database template, the three small stores and the default print
// templates with their default keys.
#include "platform/err.h"
#include "printing/deftemplates.h"
#include "records/progfolder.h"
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tvrn_mkfolder <program folder>\n");
        return 2;
    }
    try {
        MakeProgramFolder(args[1]);
        WriteDefaultTemplates(args[1]);
    } catch (const VbError& e) {
        std::fprintf(stderr, "tvrn_mkfolder: %s\n", e.Description().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
