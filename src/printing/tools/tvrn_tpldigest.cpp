// Build tool of scripts/shipped-templates.sh: the content digest
// (DefTemplateContentDigest) of every template under "<folder>/Rpt/", a line each: the
// file under "Rpt/", a tab, the digest.
#include "printing/deftemplates.h"
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // One argument is taken, and one that starts with "-" is no folder here: "--help" prints the
    // usage and ends with status 2.
    if (args.size() != 2 || args[1].startsWith(u'-')) {
        std::fprintf(stderr, "usage: tvrn_tpldigest <program folder>\n"
                             "  prints the content digest of every template under <program folder>/Rpt/\n");
        return 2;
    }
    const QDir rpt(QDir(args[1]).absoluteFilePath(QStringLiteral("Rpt")));
    if (!rpt.exists()) {
        std::fprintf(stderr, "tvrn_tpldigest: %s: no Rpt folder\n", args[1].toLocal8Bit().constData());
        return 1;
    }
    QStringList files;
    QDirIterator it(rpt.path(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    // QDirIterator promises no order, so the sort keeps the lines in the same order from run to
    // run and two lists can be compared.
    files.sort();
    int faults = 0;
    for (const QString& path : files) {
        QFile f(path);
        // A file that cannot be opened gets the same empty digest as one that gives none, so both
        // count as faults below.
        const QByteArray d = f.open(QIODevice::ReadOnly) ? DefTemplateContentDigest(f.readAll()) : QByteArray();
        if (d.isEmpty()) {
            std::fprintf(stderr, "tvrn_tpldigest: %s: not read as XML\n", path.toLocal8Bit().constData());
            ++faults;
            // One bad file does not end the run: the other digests are still printed, and status 1
            // tells that the list is incomplete.
            continue;
        }
        std::printf("%s\t%s\n", rpt.relativeFilePath(path).toUtf8().constData(), d.constData());
    }
    return faults ? 1 : 0;
}
