#pragma once
// The session's operator as every write transaction holds him, and what a write reads
// beside him as its transaction begins.
//
// Every main-database write transaction (BeginTrans4MainDB, MainTransaction) holds the
// logged-in operator (pdblCurrentCzyId, once one is; not the built-in administrator 1,
// whom the program never deletes), whose id it stamps on what it
// writes, like any other row a write names: his row is read in the statement the
// BEGIN's round trip carries anyway and, on PostgreSQL, held against his delete until
// the transaction ends (HeldRowRead).  The operator list's delete so either waits and
// then counts what he stored, or goes first, and then the write is refused, rolled
// back before anything is written, in the words of OperatorGoneText (reported as
// errnum::kRefusal; the transaction does not begin).
#include <QString>
#include <QVariant>

// The refusal of a write whose session operator has been deleted (at the operator list
// of another workstation) since he logged in.
QString OperatorGoneText();

// A value the main-database transaction begun while this lives reads as it begins, in
// the BEGIN's round trip: a scalar sub-select with its values written in (ids and keys
// of the program's own), for what a write checks before it writes anything, read
// without a round trip of its own (a save's right: RightHeldRead).  The innermost one
// counts, for the next transaction only.
class ReadAtBegin {
public:
    explicit ReadAtBegin(const QString& sql);
    ~ReadAtBegin();
    ReadAtBegin(const ReadAtBegin&) = delete;
    ReadAtBegin& operator=(const ReadAtBegin&) = delete;
    // The value as the transaction read it; invalid until one has begun.
    QVariant Value() const { return m_value; }

    // For the beginning transaction: the innermost one not read yet, or nullptr.
    static ReadAtBegin* Pending();
    QString Sql() const { return m_sql; }
    void Took(const QVariant& value)
    {
        m_value = value;
        m_read = true;
    }

private:
    QString m_sql;
    QVariant m_value;
    bool m_read = false;
    ReadAtBegin* m_outer = nullptr;
};
