// Build step and tool: the print fonts, made from the installed Noto CJK faces into a
// folder (printing/layout/printfonts.h says what they are and why).
//
// usage: tvrn_mkfonts [--if-needed] <fonts folder> <Noto CJK folder>
//   --if-needed  makes them only when the folder's stamp does not match the faces, as
//                the program does on first print (under the folder's lock file)
#include "printing/layout/printfonts.h"
#include <QByteArray>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    int at = 1;
    const bool ifNeeded = argc > 1 && QByteArray(argv[1]) == "--if-needed";
    if (ifNeeded) ++at;
    // Another option ("--help" among them) is no folder: the usage, and nothing made.
    bool option = false;
    for (int i = at; i < argc; ++i) option = option || argv[i][0] == '-';
    if (argc - at != 2 || option) {
        std::fprintf(stderr, "usage: tvrn_mkfonts [--if-needed] <fonts folder> <Noto CJK folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[at]), sources = QString::fromLocal8Bit(argv[at + 1]);
    bool made = true;
    const QString why = ifNeeded ? printfonts::EnsureFonts(folder, sources, &made) : printfonts::MakeFonts(folder, sources);
    if (!why.isEmpty()) {
        std::fprintf(stderr, "tvrn_mkfonts: %s\n", why.toLocal8Bit().constData());
        return 1;
    }
    std::printf("tvrn_mkfonts: %s: %s\n", argv[at], made ? "made" : "already made");
    return 0;
}
