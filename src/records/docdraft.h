#pragma once
// A document as a save sees it -- header values and lines with their cells and row
// states -- and the four writers that store it by the kind's tables.  No window is
// needed: the forms, the tests and the benchmarks all hand a draft to the saves of
// documents/engine/docsave.h, which call these writers inside their transaction.
//
// The writers set every data column of the kind's table (the columns between the id
// and the audit block, as records/tabledef lists them) from the draft by name:
//   header: the value under the column's suffix ("Num" for <headStem>Num, without
//     regard to case); a missing text is stored empty, a missing master id as -1, a
//     missing number as 0 and a missing date as no value;
//   line: the cell under the column's own name ("CgjhdMxJhj"), the goods from the
//     cell "SpId", the document from `docId` and the place from `index`.
// The money pair of the kind (DocKind::paid / owed) is the writers' own: a new
// document has nothing paid and owes its grand total (<headStem>Zje); an edit keeps
// what is paid and owes the new total less it.  The columns that later versions added
// after the audit block keep their defaults.  The writers raise and report exactly as
// InsertRecord and UpdateRecord do (records/writer.h).
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>
#include "writer.h"

struct DocKind;

// The cells of a draft line by the grid's column keys ("SpId", "CgjhdMxSl" ...), as
// text, in the order they were put; a key is there once (inserting it again changes
// its text).  A line has a few dozen cells at most, found by comparing keys: a hash
// table per line would take several times the memory of its cells, and a stock-take
// summary's draft has tens of thousands of lines.
class DocCells {
public:
    struct Cell {
        QString key;
        QString value;
    };
    DocCells() = default;
    DocCells(std::initializer_list<std::pair<QString, QString>> cells)
    {
        m_cells.reserve(cells.size());
        for (const auto& [k, v] : cells) insert(k, v);
    }
    // The text under `key`; empty when the line has no such cell.
    QString value(const QString& key) const
    {
        const Cell* c = find(key);
        return c ? c->value : QString();
    }
    bool contains(const QString& key) const { return find(key) != nullptr; }
    void insert(const QString& key, const QString& value)
    {
        if (Cell* c = find(key)) c->value = value;
        else m_cells.push_back({key, value});
    }
    // The text under `key`, made empty first when the line has no such cell.
    QString& operator[](const QString& key)
    {
        if (Cell* c = find(key)) return c->value;
        m_cells.push_back({key, QString()});
        return m_cells.back().value;
    }
    void reserve(size_t n) { m_cells.reserve(n); }
    size_t size() const { return m_cells.size(); }
    bool isEmpty() const { return m_cells.empty(); }
    std::vector<Cell>::const_iterator begin() const { return m_cells.begin(); }
    std::vector<Cell>::const_iterator end() const { return m_cells.end(); }

private:
    const Cell* find(const QString& key) const
    {
        for (const Cell& c : m_cells)
            if (c.key == key) return &c;
        return nullptr;
    }
    Cell* find(const QString& key) { return const_cast<Cell*>(std::as_const(*this).find(key)); }
    std::vector<Cell> m_cells;
};

struct DocDraftLine {
    DocCells cells;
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
    // The kind's further lists by name, which its own steps write (a summary's zone
    // stock-takes and missed goods); the engine's writers leave them alone.
    QHash<QString, std::vector<DocDraftLine>> subLists;

    QString Text(const char* column) const;
    double Num(const char* column) const;
    long Id(const char* column) const;  // -1 when missing
    QDateTime Date(const char* column) const;
    // The further list `name` as the draft holds it (no copy); an empty one when it has none.
    const std::vector<DocDraftLine>& SubList(const QString& name) const;
};

// The draft as one text (header values by sorted key, then each line's cells by sorted
// key and its state, then the further lists): two drafts with the same text hold the
// same values, so a form can tell whether the operator changed what it loaded.
QString DocDraftFingerprint(const DocDraft& d);

// `cols` and after them the money pair of kind `code` as its header writers set it
// (nothing for a kind without one): a new document's paid part 0 and its open part
// `total`; an edit's open part `total` less the paid part as stored.
WriterCols WithDocMoneyPair(WriterCols cols, const char* code, double total, bool update);

// The header of a new document; its id.  Raises on every failure.
double WriteDocHeader(const DocKind& kind, const DocDraft& draft);
// One line of document `docId` at its 1-based `index`; the line's id.  Raises on every failure.
double WriteDocLine(const DocKind& kind, double docId, const DocDraftLine& line, long index);
// A line of a document with its 1-based place in the grid.
struct DocPlacedLine {
    const DocDraftLine* line = nullptr;
    long index = 0;
    double lineId = 0;  // a stored line's id (UpdateDocLines)
};
// The lines of document `docId` at their places, as WriteDocLine writes each, in one
// statement (records/writer.h: InsertRecords); their ids.  Raises on every failure.
std::vector<double> WriteDocLines(const DocKind& kind, double docId, const std::vector<DocPlacedLine>& lines);
// Rewrites stored lines of document `docId` at their new places, as UpdateDocLine each,
// in one statement; false after a reported failure (routine "T<lineStem>_Update"), also
// when a line is no longer there.
[[nodiscard]] bool UpdateDocLines(const DocKind& kind, double docId, const std::vector<DocPlacedLine>& lines);
// Rewrites the header of document `docId` while its change counter is still `version`
// (one statement, the counter one up); Changed when another workstation has changed or
// deleted it since, Failed after a reported failure (routine "T<headStem>_Update").
// The open part of the money pair is the new total less the paid part as stored.
[[nodiscard]] VersionedUpdate UpdateDocHeader(const DocKind& kind, const DocDraft& draft, double docId, qint64 version);
// Rewrites only the named header columns (suffixes, without regard to case) of document
// `docId` while its change counter is still `version`, as UpdateDocHeader does the whole
// header: the header-only edit.  The audit columns are stamped; nothing else changes.
[[nodiscard]] VersionedUpdate UpdateDocHeaderColumns(const DocKind& kind, const DocDraft& draft, double docId, qint64 version,
                                                     const QStringList& suffixes);
// Rewrites stored line `lineId` of document `docId` at its new `index`; false after a
// reported failure (routine "T<lineStem>_Update").
[[nodiscard]] bool UpdateDocLine(const DocKind& kind, double docId, const DocDraftLine& line, long index, double lineId);
