#pragma once
// The "current error" that an error handler reports: a number and a text.  Failures
// travel as VbError exceptions; a handler catches, captures the error and reports it.
#include <QString>
#include <exception>
#include <string>

// Error numbers of the failures this program raises itself, each named once in this
// list and nowhere else: the reporter tells a failure by its number alone, so no two
// may share one (one failure would be told in the other's words).  Each X(name, number)
// makes errnum::name; two names of the same number stop the build at the later one
// ("duplicate case value", below).  The program's own numbers count up from
// vbObjectError (kObjectError): give a new one the next free offset.
#define TVRN_FAILURE_NUMBERS(X)                                                                                  \
    /* a statement the database refused */                                                                      \
    X(kDatabase, -2147217900)                                                                                   \
    X(kNoConnection, -2147467259)                                                                               \
    /* invalid procedure call or argument */                                                                    \
    X(kInvalidUse, 5)                                                                                           \
    X(kOutOfMemory, 7)                                                                                          \
    /* a routine handed no recordset (its query failed and was told) */                                         \
    X(kObjectNotSet, 91)                                                                                        \
    /* a Null where a value must be (a stored column left empty) */                                             \
    X(kInvalidUseOfNull, 94)                                                                                    \
    /* a recordset's argument of the wrong kind or out of range: a filter, a position,                          \
       a bookmark */                                                                                            \
    X(kBadArgument, 3001)                                                                                       \
    /* a list view's item: none under the key, or a key already taken */                                        \
    X(kElementNotFound, 35601)                                                                                  \
    X(kKeyNotUnique, 35602)                                                                                     \
    /* the clerk cancelled a file dialog that was asked to raise on cancel (CancelError) */                      \
    X(kDialogCancelled, 32755)                                                                                  \
    /* no current row (EOF or BOF) */                                                                           \
    X(kNoCurrentRecord, 3021)                                                                                   \
    /* an overflow, a value that is no finite number among them (conv::RequireFinite) */                        \
    X(kOverflow, 6)                                                                                             \
    X(kFileNotFound, 53)                                                                                        \
    X(kPermissionDenied, 70)                                                                                    \
    X(kPathNotFound, 76)                                                                                        \
    /* A file operation the system refused for a reason the reporter tells in words of                          \
       its own: decided by the system's error number where the failure happens                                  \
       (OfSystemError), never by strerror's text, which speaks the desktop's language.                          \
       The disk failed a read or a write (EIO); no room left on the disk (ENOSPC,                               \
       EDQUOT); the file or its folder takes no write (EROFS, EACCES, EPERM). */                                \
    X(kDeviceIo, 57)                                                                                            \
    X(kDiskFull, 61)                                                                                            \
    X(kReadOnlyFile, 75)                                                                                        \
    X(kFileExists, 58)                                                                                          \
    X(kFieldNotFound, 3265)                                                                                     \
    /* a row under a bad or taken id */                                                                         \
    X(kBadId, 3022)                                                                                             \
    X(kUnknown, 440)                                                                                            \
    /* a write of the main database with no transaction open */                                                 \
    X(kNoTransaction, 3034)                                                                                     \
    /* A step that has already reported its own failure to the operator; whoever catches                        \
       it rolls back without telling again. */                                                                  \
    X(kAlreadyReported, kObjectError + 513)                                                                     \
    /* The session with the network main database is gone (the server ended it, stopped                         \
       or could no longer be reached): nothing the statement asked for took place, and                          \
       the connection is opened again at its next use (platform/connfailure.h). */                              \
    X(kConnectionLost, kObjectError + 514)                                                                      \
    /* The session broke while its COMMIT was on the way: the server may or may not have                        \
       stored the transaction. */                                                                               \
    X(kCommitUnknown, kObjectError + 515)                                                                       \
    /* A failure whose description is the whole message for the operator, in the                               \
       program's own words: the error reporter shows it as it is and logs it with where                         \
       it happened. */                                                                                          \
    X(kRefusal, kObjectError + 516)                                                                             \
    /* A statement kept on the server no longer fits a table another session has changed                        \
       (its column types): the statement is forgotten and the work that ran it can run                          \
       again from its start.  The description says so in the program's words. */                               \
    X(kPlansChanged, kObjectError + 517)                                                                        \
    /* A write refused for passing the process's file size limit (EFBIG, ulimit -f), told                       \
       as such by the reporter. */                                                                              \
    X(kFileTooLarge, kObjectError + 518)                                                                        \
    /* The clerk stopped waiting for a read whose server had said nothing for a while, and                     \
       the server did not answer the cancel either: the session was cut, and is opened                          \
       again at its next use.  Nothing was changed, and what the read was for was not                           \
       shown. */                                                                                                \
    X(kWaitStopped, kObjectError + 519)                                                                         \
    /* The clerk stopped waiting for a read the server was still at work on (a long                             \
       report, a wait for what another workstation holds), and the server cancelled it at                       \
       the program's request: the session stays, and neither the server nor the link is                         \
       at fault.  Nothing was changed, and what the read was for was not shown. */                              \
    X(kReadCancelled, kObjectError + 520)                                                                       \
    /* A write transaction that did not begin within the session's lock bound because a                         \
       whole-database operation held the database (or, for that operation, because                              \
       writers held it): nothing was changed, and the same work goes through once the                           \
       other is done.  Which side waited is in the description (platform/connfailure.h:                         \
       WholeDatabaseHeldText, WritersHeldText). */                                                              \
    X(kWholeDatabaseBusy, kObjectError + 523)

namespace errnum {
constexpr long kObjectError = -2147221504;  // vbObjectError
#define TVRN_FAILURE_NUMBER(name, number) constexpr long name = number;
TVRN_FAILURE_NUMBERS(TVRN_FAILURE_NUMBER)
#undef TVRN_FAILURE_NUMBER
// Whether `number` is one of the list's.  Its switch is the list's check: a number
// named twice is a duplicate case value here, told at the later name's line.
constexpr bool IsFailureNumber(long number)
{
    bool named = false;
    switch (number) {
#define TVRN_FAILURE_NUMBER(name, number) case name:
        TVRN_FAILURE_NUMBERS(TVRN_FAILURE_NUMBER)
#undef TVRN_FAILURE_NUMBER
        named = true;
        break;
    default:
        break;
    }
    return named;
}

// Not constexpr: reached only by a number the list has not, which stops the build.
void NotAFailureNumberOfTheList();

// The number a failure is raised with: one of the list's, by its name.  A number the
// list has not stops the build at the line that writes it ("call to consteval function
// ... is not a constant expression", NotAFailureNumberOfTheList), so that no failure is
// raised under a number of its own beside the list, where the list's check of its
// numbers does not see it.  A number read from a failure already raised (a caught
// VbError's, the current error's) is passed on as it is through Passed.
class Number {
public:
    consteval Number(long number) : m_value(number)
    {
        if (!IsFailureNumber(number)) NotAFailureNumberOfTheList();
    }
    static Number Passed(long number)
    {
        Number n;
        n.m_value = number;
        return n;
    }
    constexpr long Value() const { return m_value; }

private:
    constexpr Number() = default;
    long m_value = 0;
};

// The number of a file operation that failed with the system's error `e` (errno):
// kDiskFull, kReadOnlyFile or kDeviceIo where `e` is one of theirs, else `otherwise`.
Number OfSystemError(int e, Number otherwise);
} // namespace errnum

class VbError : public std::exception {
public:
    // `state`: the SQLSTATE a PostgreSQL server gave the failure (the driver's native
    // code for it), empty for every other failure.
    VbError(errnum::Number number, QString description, QString state = QString())
        : m_number(number.Value()), m_description(std::move(description)), m_state(std::move(state)), m_what(m_description.toStdString()) {}
    long Number() const { return m_number; }
    const QString& Description() const { return m_description; }
    const QString& State() const { return m_state; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    long m_number;
    QString m_description;
    QString m_state;
    std::string m_what;
};


struct ErrObject {
    long Number = 0;
    QString Description;
    QString State;  // the server's SQLSTATE, as VbError::State
    void Clear()
    {
        Number = 0;
        Description.clear();
        State.clear();
    }
    void Raise(errnum::Number number, const QString& description) { throw VbError(number, description); }
};

// The process-wide current error.
ErrObject& Err();

// Call inside a catch block: records the exception in flight as the current error.
void CaptureCurrentError();
// Records `e` as the current error.
void CaptureError(const VbError& e);
