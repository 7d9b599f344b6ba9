#pragma once
// The "current error" that an error handler reports: a number and a text.  Failures
// travel as VbError exceptions; a handler catches, captures the error and reports it.
#include <QString>
#include <exception>
#include <string>

class VbError : public std::exception {
public:
    VbError(long number, QString description)
        : m_number(number), m_description(std::move(description)), m_what(m_description.toStdString()) {}
    long Number() const { return m_number; }
    const QString& Description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    long m_number;
    QString m_description;
    std::string m_what;
};

// Error numbers of the failures this program raises itself.
namespace errnum {
constexpr long kDatabase = -2147217900;   // a statement the database refused
constexpr long kNoConnection = -2147467259;
constexpr long kInvalidUse = 5;          // invalid procedure call or argument
constexpr long kNoCurrentRecord = 3021;  // no current row (EOF or BOF)
constexpr long kOverflow = 6;
constexpr long kFileNotFound = 53;
constexpr long kPermissionDenied = 70;
constexpr long kPathNotFound = 76;
// A file operation the system refused for a reason the reporter tells in words of its
// own: decided by the system's error number where the failure happens (OfSystemError),
// never by strerror's text, which speaks the desktop's language.
constexpr long kDeviceIo = 57;     // the disk failed a read or a write (EIO)
constexpr long kDiskFull = 61;     // no room left on the disk (ENOSPC, EDQUOT)
constexpr long kReadOnlyFile = 75; // the file or its folder takes no write (EROFS, EACCES, EPERM)
constexpr long kFileExists = 58;
constexpr long kFieldNotFound = 3265;
constexpr long kBadId = 3022;            // a row under a bad or taken id
constexpr long kUnknown = 440;
constexpr long kNoTransaction = 3034;    // a write of the main database with no transaction open
// A step that has already reported its own failure to the operator (a program-own
// number: vbObjectError + 513); whoever catches it rolls back without telling again.
constexpr long kAlreadyReported = -2147220991;
// A failure whose description is the whole message for the operator, in the
// program's own words (vbObjectError + 516): the error reporter shows it as it is and
// logs it with where it happened.
constexpr long kRefusal = -2147220988;
// A statement kept on the server no longer fits a table another session has changed
// (its column types): the statement is forgotten and the work that ran it can run
// again from its start (vbObjectError + 517).  The description says so in the
// program's words.
constexpr long kPlansChanged = -2147220987;
// A write refused for passing the process's file size limit (EFBIG, ulimit -f), told
// as such by the reporter (vbObjectError + 518).
constexpr long kFileTooLarge = -2147220986;
// (vbObjectError + 514, + 515, + 519 and + 520 are the connection's failures, platform/connfailure.h.)

// The number of a file operation that failed with the system's error `e` (errno):
// kDiskFull, kReadOnlyFile or kDeviceIo where `e` is one of theirs, else `otherwise`.
long OfSystemError(int e, long otherwise);
} // namespace errnum

struct ErrObject {
    long Number = 0;
    QString Description;
    void Clear() { Number = 0; Description.clear(); }
    void Raise(long number, const QString& description) { throw VbError(number, description); }
};

// The process-wide current error.
ErrObject& Err();

// Call inside a catch block: records the exception in flight as the current error.
void CaptureCurrentError();
