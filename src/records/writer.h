#pragma once
// The shared steps of every insert and update routine of a main-database table.
//
// An insert takes the workstation's next sequence of the table, makes the row's id
// from it (short or long, as the table's id column says), adds a row through a
// one-row recordset of the table, sets the id, then the routine's columns in the
// routine's order, then the audit block, and stores the row.  A sequence below 1 or
// an id of 0 or -1 raises before anything is stored, and so does every failure after
// it: no row is stored under a bad id.
//
// An update reads the row by its id, sets the routine's columns, then the three
// E-columns of the audit block, and stores it.  Every failure (also an id that no row
// has) is reported under the module "mdlTableUpdate" and the routine's name and gives
// false; nothing of the row is stored.
//
// Neither begins or ends a transaction: they run inside the caller's.
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Recordset;

struct WriterDef {
    QString routine;       // "TSp_Addnew", "TSp_Update" ...
    QString table;         // "TSp"
    bool update = false;
    // The columns the routine sets, in its order, as the routine spells them; not the
    // id and not the audit block.
    QStringList columns;
    // The routine spells the audit operator columns <Stem>NczyId / <Stem>EczyId.
    bool smallCzy = false;
    // The update reads its row with "... limit 1".
    bool limitOne = false;
};

// Values with a meaning of their own in a writer's value list.
enum class WriterValue {
    Now,   // the present date-time, read when the column is set
    Keep,  // leave the column as it is (updates only)
};
Q_DECLARE_METATYPE(WriterValue)
inline QVariant WriterNow() { return QVariant::fromValue(WriterValue::Now); }
inline QVariant WriterKeep() { return QVariant::fromValue(WriterValue::Keep); }

// The present date-time to the second, as every writer stores it.
QDateTime WriterClock();

// The audit block columns of a table as the routine spells them, in the order an
// insert sets them: NDate, EDate, NCzyId, ECzyId, NPcNum, EPcNum, IdGene.
QStringList AuditColumns(const QString& table, bool smallCzy = false);
// The three columns an update sets last: EDate, ECzyId, EPcNum.
QStringList EditAuditColumns(const QString& table, bool smallCzy = false);

// Runs the insert steps; `values` match `w.columns` one to one.  `extra`, when given,
// runs on the new row after the routine's columns and before the audit block.
// Returns the new id (a short id as a whole double).  Raises VbError on every failure.
double InsertRecord(const WriterDef& w, const QVariantList& values,
                    const std::function<void(Recordset&)>& extra = {});

// Runs the update steps on the row `id`; `values` match `w.columns` one to one.
// `extra`, when given, runs on the read row after the routine's columns and before the
// E-columns.  Reports every failure and returns false; true once the row is stored.
bool UpdateRecord(const WriterDef& w, double id, const QVariantList& values,
                  const std::function<void(Recordset&)>& extra = {});
