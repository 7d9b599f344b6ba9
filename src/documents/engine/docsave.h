#pragma once
// A document as a save sees it -- header values and lines with their cells and row
// states -- and the save itself: a function over that draft, callable without a window
// (the forms, the tests and the benchmark all go through it).
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct DocFormRow;

struct DocDraftLine {
    // The cells by the grid's column keys ("SpId", "CgjhdMxSl" ...), as text.
    QHash<QString, QString> cells;
    int rowState = 2;  // 0 stored, 1 changed, 2 to insert
    QString Text(const QString& key) const { return cells.value(key); }
    double Num(const QString& key) const;
};

struct DocDraft {
    // The header values by column suffix ("Num", "GysId", "Date" ...).  A combo with
    // nothing chosen gives -1.
    QHash<QString, QVariant> header;
    // The lines in grid order (the blank entry row is no line).
    std::vector<DocDraftLine> lines;

    QString Text(const char* column) const;
    double Num(const char* column) const;
    long Id(const char* column) const;  // -1 when missing
    QDateTime Date(const char* column) const;
};

// The input faults of a draft, in the order the save reports them: the header's (by
// their order in the row), no lines, each line whose quantity is not above 0 (top
// down, counted from 1), the date on the opening date.  Only when there is none so
// far: the number already taken.
QStringList GatherDocFaults(const DocFormRow& row, const DocDraft& draft, const QDateTime& datOpening);
// "由于以下原因，未能成功保存，请修正后重试：" and each fault on its own line after four blanks.
QString DocFaultMessage(const QStringList& faults);

// Whether the draft's date lies before the opening date (its save posts no stock).
bool DocDatedBeforeOpening(const DocDraft& draft, const QDateTime& datOpening);

struct DocSaveOutcome {
    bool saved = false;
    double id = 0;             // the new document's id once saved
    bool postedStock = false;  // the save changed stock
};

// Saves a new document in one main-database transaction, in this order: the number
// check (CheckBillNumIsUnique, which tells the operator of a taken number), the
// header writer, the line writer for each line to insert, the stock legs of the kind
// (unless `blnPostStock` is false: a document dated before the opening date), and the
// partner's remembered prices when the partner asks for it.  Any failure rolls the
// whole transaction back and is told (once); nothing is then written.
DocSaveOutcome SaveNewDocument(const DocFormRow& row, const DocDraft& draft, bool blnPostStock);
