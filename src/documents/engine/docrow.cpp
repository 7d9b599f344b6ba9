/*
 * Keeps one table of pointers to the kinds' form rows and answers questions about a row from its
 * own data. Registration looks the code up first and appends only a code not yet held, so a lookup
 * meets one row per code. Column choice and rights are worked out afresh on each call, so nothing
 * here caches a right.
 */
#include "docrow.h"
#include "platform/err.h"
#include "rules/permissions.h"
#include <QHash>
#include <vector>

namespace {
// Built on the first call, so static initialisers in other files can register in whatever order
// they run.
std::vector<const DocFormRow*>& docRows()
{
    static std::vector<const DocFormRow*> rows;
    return rows;
}
} // namespace

QString DocPayNowRow::NumPrefix() const
{
    QString prefix = QString::fromLatin1(settlementCode).toUpper();
    if (prefix.endsWith(u'D')) prefix.chop(1);
    return prefix + u'-';
}

bool DocRightHeld(const char* right) { return !right || !*right || CanUseFunction(QString::fromLatin1(right)); }

const DocKind& DocFormRow::Kind() const
{
    const DocKind* k = FindDocKind(QString::fromLatin1(code));
    if (!k) throw VbError(errnum::kInvalidUse, QStringLiteral("没有这种单据：") + QString::fromLatin1(code));
    return *k;
}

std::vector<DocLineColumn> DocFormRow::LineColumns(DocColumnUse form) const
{
    // `All` asks for the Read form's grid: neither the New nor the Edit form's own columns.
    std::vector<DocLineColumn> out;
    // Stored columns go to both EditOnly and All but not to NewOnly; asking for EditOnly thus
    // gives the All, EditOnly and Stored columns in design order.
    for (const DocLineColumn& c : lines.columns)
        if (c.use == DocColumnUse::All || c.use == form || (c.use == DocColumnUse::Stored && form != DocColumnUse::NewOnly))
            out.push_back(c);
    return out;
}

QString DocFormRow::CostSkipList(std::span<const DocLineColumn> columns)
{
    QString out;
    for (const DocLineColumn& c : columns)
        if (c.cost) out += QLatin1Char('[') + QString::fromLatin1(c.key) + QLatin1Char(']');
    return out;
}

bool DocHidesFigure(const DocKind& kind, const QString& column) { return !DocRightHeld(kind.RightOf(column)); }

const DocFormRow* FindDocFormRow(const QString& code)
{
    const QString c = code.trimmed();
    for (const DocFormRow* r : docRows())
        if (c.compare(QLatin1String(r->code), Qt::CaseInsensitive) == 0) return r;
    return nullptr;
}

// The span views the live vector: a later registration may reallocate it, so take it afresh after
// registering.
std::span<const DocFormRow* const> DocFormRows() { return docRows(); }

bool RegisterDocFormRow(const DocFormRow* row, const QString& place)
{
    static QHash<const DocFormRow*, QString> places;
    if (const DocFormRow* first = FindDocFormRow(QString::fromLatin1(row->code))) {
        registryfaults::NoteClash(registryfaults::Cause::FormRows, QStringLiteral("document rows (RegisterDocFormRow)"), QString::fromLatin1(row->code),
                                  QString::fromLatin1(first->code), places.value(first), place);
        // A refused row also gives true, so the result does not tell whether the row went in.
        return true;
    }
    // Only the pointer is kept, so the row must outlive the table.
    docRows().push_back(row);
    places.insert(row, place);
    return true;
}

namespace {
bool namesColumn(const std::vector<const char*>& columns, const char* column)
{
    for (const char* c : columns)
        if (QString::fromLatin1(c).compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return true;
    return false;
}
} // namespace

bool DocHeaderEditSpec::IsEditable(const char* column) const { return namesColumn(columns, column); }
bool DocHeaderEditSpec::IsFixed(const char* column) const { return namesColumn(fixedColumns, column); }
