/*
 * Turns typed passwords into libsodium hashes and checks them, with hashing and checking sharing
 * one normalisation and one library start-up.
 */
#include "password.h"
#include "platform/err.h"
#include <sodium.h>

namespace {

void ensureSodium()
{
    // The static keeps the first result, so a failed start raises on every later call; 1 means
    // already initialised, hence only negatives fail.
    static const int rc = sodium_init();
    if (rc < 0) throw VbError(errnum::kUnknown, QStringLiteral("密码模块无法初始化"));
}

// " abC1 " becomes "ABC1"; changing this step would make existing hashes stop matching.
QByteArray normalised(const QString& password) { return password.trimmed().toUpper().toUtf8(); }

} // namespace

QString HashCzyPassword(const QString& password)
{
    ensureSodium();
    const QByteArray pw = normalised(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw VbError(errnum::kOutOfMemory, QStringLiteral("内存不足"));
    return QString::fromLatin1(out);
}

bool IsCzyPasswordHash(const QString& stored)
{
    return stored.startsWith(QStringLiteral("$argon2id$")) || stored.startsWith(QStringLiteral("$argon2i$"));
}

bool VerifyCzyPassword(const QString& typed, const QString& stored)
{
    ensureSodium();
    const QByteArray pw = normalised(typed);
    if (IsCzyPasswordHash(stored)) {
        const QByteArray h = stored.toLatin1();
        return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
    }
    const QByteArray plain = stored.toUpper().toUtf8();
    // sodium_memcmp reads the same count from both buffers, so sizes must be compared first.
    return plain.size() == pw.size() && sodium_memcmp(plain.constData(), pw.constData(), static_cast<size_t>(pw.size())) == 0;
}
