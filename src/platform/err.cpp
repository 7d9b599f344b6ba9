/*
 * Turns errno values and caught exceptions into the program's failure numbers; each capture
 * overwrites the one shared current error.
 */
#include "err.h"
#include <cerrno>
#include <new>

errnum::Number errnum::OfSystemError(int e, Number otherwise)
{
    switch (e) {
    case ENOSPC:
    case EDQUOT:
        return kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return kReadOnlyFile;
    case EIO:
        return kDeviceIo;
    default:
        // ENOENT, for one, lands here and gives the caller's number.
        return otherwise;
    }
}

ErrObject& Err()
{
    static ErrObject err;
    return err;
}

void CaptureError(const VbError& e)
{
    Err().Number = e.Number();
    Err().Description = e.Description();
    Err().State = e.State();
}

void CaptureCurrentError()
{
    // Only a VbError brings a state; the other branches would keep the previous failure's.
    Err().State.clear();
    try {
        // Rethrown to sort it by type; with no exception in flight this calls std::terminate.
        throw;
    } catch (const VbError& e) {
        CaptureError(e);
    } catch (const std::bad_alloc&) {
        Err().Number = errnum::kOutOfMemory;
        Err().Description = QStringLiteral("内存不足");
    } catch (const std::exception& e) {
        Err().Number = errnum::kUnknown;
        Err().Description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        Err().Number = errnum::kUnknown;
        Err().Description = QString();
    }
}
