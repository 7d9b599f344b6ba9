/*
 * Turns password settings into printable sealed text and back with libsodium's secretbox. Sealing
 * and unsealing both fetch the workstation key through loadKey, but only sealing may create the
 * key file. A sealed text is the prefix followed by the Base64 of nonce, MAC and ciphertext, so
 * all that is needed to open it, except the key, travels with the value. Failures leave as
 * VbError.
 */
#include "secret.h"
#include "globals.h"
#include "platform/err.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kPrefix = QStringLiteral("sealed1:");

// The static local runs sodium_init once per process and keeps its result, so after a failure each
// later call throws again. A positive result means the library was already initialised and counts
// as success.
void ensureSodium()
{
    static const int rc = sodium_init();
    if (rc < 0) throw VbError(errnum::kUnknown, QStringLiteral("加密组件初始化失败。"));
}

[[noreturn]] void keyFailure(const QString& path)
{
    throw VbError(errnum::kPermissionDenied, QStringLiteral("无法读取或创建密钥文件“") + path + QStringLiteral("”。"));
}

// False means only that no key file exists, which loadKey takes as leave to make one. A file that
// cannot be opened or has the wrong size throws instead.
bool readKey(const QString& path, unsigned char* key)
{
    QFile f(path);
    if (!f.exists()) return false;
    if (!f.open(QIODevice::ReadOnly)) keyFailure(path);
    QByteArray bytes = f.readAll();
    // A key file of another size is damaged: it is never replaced, or every value
    // sealed under it would be lost.
    if (bytes.size() != static_cast<int>(crypto_secretbox_KEYBYTES)) {
        sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
        keyFailure(path);
    }
    memcpy(key, bytes.constData(), crypto_secretbox_KEYBYTES);
    sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    return true;
}

// Reads the key, making the file when `create` and it does not exist yet.
bool loadKey(unsigned char* key, bool create)
{
    ensureSodium();
    const QString path = CfgKeyFilePath();
    if (readKey(path, key)) return true;
    if (!create) return false;
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes the open fail with EEXIST when another process has made the file since readKey
    // looked, so an existing key is not overwritten. The mode is given at creation, leaving no
    // moment with wider permissions.
    int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST && readKey(path, key)) return true;  // made meanwhile
        keyFailure(path);
    }
    randombytes_buf(key, crypto_secretbox_KEYBYTES);
    ssize_t written = ::write(fd, key, crypto_secretbox_KEYBYTES);
    // The key has to reach the disk before a value sealed under it is stored, or a crash could
    // leave sealed values without their key.
    bool ok = written == static_cast<ssize_t>(crypto_secretbox_KEYBYTES) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        // A partly written file would be refused by readKey for its size on each later try; once
        // it is removed, the next seal can start afresh.
        QFile::remove(path);
        sodium_memzero(key, crypto_secretbox_KEYBYTES);
        keyFailure(path);
    }
    return true;
}
} // namespace

bool IsProtectedCfgKey(const QString& strParaName)
{
    // For example " pwd " and "db2_sapassword" match, while "Db_SaPassword" (no digits) and "Pwd2"
    // do not.
    static const QRegularExpression re(QStringLiteral("^(Pwd|Db\\d+_SaPassword)$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(strParaName.trimmed()).hasMatch();
}

QString CfgKeyFilePath() { return pstrAppPath + QStringLiteral("SYS/Key.sys"); }

bool IsSealedCfgValue(const QString& stored) { return stored.startsWith(kPrefix); }

QString SealCfgValue(const QString& plain)
{
    if (plain.isEmpty()) return QString();
    unsigned char key[crypto_secretbox_KEYBYTES];
    loadKey(key, true);
    QByteArray message = plain.toUtf8();
    // Nonce (24 bytes), MAC (16) and ciphertext lie one after another: a 6-byte password gives 46
    // bytes, which is 64 Base64 characters after the prefix.
    QByteArray box(static_cast<int>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(box.data());
    // A fresh nonce for each call means the same password seals to a different text each time, so
    // sealed texts cannot be compared for equality.
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), out, key);
    sodium_memzero(key, sizeof key);
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return kPrefix + QString::fromLatin1(box.toBase64());
}

QString UnsealCfgValue(const QString& stored)
{
    if (!IsSealedCfgValue(stored)) return stored;
    const QByteArray box = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    const int minSize = static_cast<int>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    unsigned char key[crypto_secretbox_KEYBYTES];
    // The size is tested first because a shorter box would give the message below a negative
    // length. The key is not created here: a new one could not open a value sealed earlier.
    if (box.size() < minSize || !loadKey(key, false))
        throw VbError(errnum::kInvalidUse, QStringLiteral("受保护的设置值无法在本机解开，请重新设置该密码。"));
    const auto* in = reinterpret_cast<const unsigned char*>(box.constData());
    QByteArray message(box.size() - minSize, '\0');
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()), in + crypto_secretbox_NONCEBYTES,
                                              static_cast<unsigned long long>(box.size()) - crypto_secretbox_NONCEBYTES, in, key);
    // Wiped before the result is looked at, so that the throw does not leave the key on the stack.
    sodium_memzero(key, sizeof key);
    if (rc != 0) throw VbError(errnum::kInvalidUse, QStringLiteral("受保护的设置值无法在本机解开，请重新设置该密码。"));
    QString plain = QString::fromUtf8(message);
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return plain;
}
