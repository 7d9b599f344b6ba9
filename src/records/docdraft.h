#pragma once
// A document as a save sees it: header values and lines with their cells and row
// states.  The forms fill it, the document engine saves it, and the stock of its lines
// is worked out from it by the kind's legs (rules/stockmoves.h), all without a window.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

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
