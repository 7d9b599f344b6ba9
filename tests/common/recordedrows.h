// Rows held whole against a file that records them, one line a row
// ("key1|key2|key3|field=value|…": the first three parts name the row, the rest are its
// fields).  A row the code has and the record has not, one recorded and gone, a field
// that differs, and a row out of its recorded place are each told on a line of their
// own, naming the row and, where the caller gives them, the source line it is written
// on; so a slip shows where to mend it rather than a diff of two long lists.
// TVRN_GOLDEN_WRITE=1 writes the file from the rows as they are: review the difference
// like code.
#pragma once
#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace testsupport {

// What differs between `got` and the record at `path`; empty when they are the same.
// `places` (one a row of `got`, or none) names where each row is written.  When the
// record is written instead, *written is set and nothing is compared.
inline QStringList DifferencesFromRecord(const QString& path, const QStringList& got, const QStringList& places = {},
                                         bool* written = nullptr)
{
    if (written) *written = false;
    if (qEnvironmentVariable("TVRN_GOLDEN_WRITE") == QLatin1String("1")) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {path + QStringLiteral(" cannot be written")};
        out.write((got.join(u'\n') + u'\n').toUtf8());
        qWarning("%s written", qPrintable(path));
        if (written) *written = true;
        return {};
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return {path + QStringLiteral(" is missing (TVRN_GOLDEN_WRITE=1 writes it)")};
    const QStringList want = QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
    auto keyOf = [](const QString& line) { return line.section(u'|', 0, 2); };
    QHash<QString, QString> recorded;
    for (const QString& w : want) recorded.insert(keyOf(w), w);
    QStringList faults;
    QSet<QString> seen;
    for (qsizetype i = 0; i < got.size(); ++i) {
        const QString key = keyOf(got[i]);
        seen.insert(key);
        const QString place = i < places.size() ? QStringLiteral(" (") + places[i] + u')' : QString();
        if (!recorded.contains(key)) {
            faults << key + place + QStringLiteral(": a row the record has not: ") + got[i];
            continue;
        }
        const QStringList a = recorded.value(key).split(u'|'), b = got[i].split(u'|');
        for (qsizetype f = 3; f < std::max(a.size(), b.size()); ++f)
            if (a.value(f) != b.value(f)) faults << key + place + QStringLiteral(": ") + b.value(f) + QStringLiteral(", recorded ") + a.value(f);
        // A row moved is told only where nothing else is: one row added or gone moves
        // every row after it.
        if (i < want.size() && keyOf(want[i]) != key && faults.isEmpty())
            faults << key + place + QStringLiteral(": stands at row %1, recorded at row %2 of its file").arg(i + 1).arg(want.indexOf(recorded.value(key)) + 1);
    }
    for (const QString& w : want)
        if (!seen.contains(keyOf(w))) faults << keyOf(w) + QStringLiteral(": recorded, but no row has it: ") + w;
    // Two rows with one key: the record keeps one of them, so the lists differ whole.
    if (faults.isEmpty() && got != want) faults << QStringLiteral("the rows differ from ") + path + QStringLiteral(" in their number or order");
    return faults;
}

} // namespace testsupport
