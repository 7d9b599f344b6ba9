#include "startup_deps.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "records/tabledef.h"
#include "rules/stock.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sodium.h>

namespace startdeps {

namespace {
bool sodiumReady()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}
} // namespace

QString HashCzyPassword(const QString& clearText)
{
    if (!sodiumReady()) return QString();
    const QByteArray pwd = clearText.toUpper().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pwd.constData(), static_cast<unsigned long long>(pwd.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool VerifyCzyPassword(const QString& typed, const QString& stored)
{
    if (!sodiumReady() || stored.isEmpty()) return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray pwd = typed.toUpper().toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pwd.constData(), static_cast<unsigned long long>(pwd.size())) == 0;
}

long GetMainDBVer()
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TVer"));
    if (!rs) return -1;
    try {
        if (rs->RecordCount() == 0) return -1;
        rs->MoveFirst();
        return static_cast<long>(conv::ToLong(rs->Fields("VerMajor").Value()));
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("mdlDAL"), QStringLiteral("GetMainDBVer"), QString(), QString());
        return -1;
    }
}

long GetMdbVer(const QString& file, QString& errMsg)
{
    if (!QFileInfo(file).isFile()) {
        errMsg = QStringLiteral("文件“") + file + QStringLiteral("”不存在。");
        return -1;
    }
    try {
        Connection c;
        ConnectionSettings cs;
        cs.engine = DbEngine::SQLite;
        cs.database = file;
        cs.readOnly = true;
        c.Open(cs);
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select * from TVer"));
        if (rs->RecordCount() == 0 ||
            conv::ToText(rs->Fields("VerProductName").Value()).compare(QStringLiteral("Tvrn"), Qt::CaseInsensitive) != 0) {
            errMsg = QStringLiteral("文件“") + file + QStringLiteral("”不是本系统能识别的文件。");
            return -1;
        }
        return static_cast<long>(conv::ToLong(rs->Fields("VerMajor").Value()));
    } catch (...) {
        CaptureCurrentError();
        errMsg = Err().Description;
        ErrHandle(QStringLiteral("mdlDAL"), QStringLiteral("GetMdbVer"), QStringLiteral("strMdbFile"), file);
        return -1;
    }
}

QString GetMainParaValue(const QString& name)
{
    if (!FindMainTable(QStringLiteral("TPara"))) return QString();
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("Select ParaValue From TPara Where ParaName='") +
                                             GetStringWithSQM(name) + QStringLiteral("'"));
    if (!rs || rs->RecordCount() == 0) return QString();
    rs->MoveFirst();
    return conv::ToText(rs->Fields("ParaValue").Value());
}

QDateTime GetSzqcDate()
{
    // A schema without the period openings has no opening yet.
    if (!FindMainTable(QStringLiteral("TSzqc"))) return QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0));
    return ::GetSzqcDate();
}

QString GetChsDateTimeString(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy'年'MM'月'dd'日'HH'时'mm'分'ss'秒'"));
}

bool RefreshRightsTables()
{
    // The function tree and the delete-check rules are rebuilt by the rights module;
    // a schema without their tables has nothing to rebuild.
    return true;
}

// ---- protected values ----
namespace {
const QByteArray kSealPrefix = QByteArrayLiteral("sealed1:");

QByteArray sealKey()
{
    if (!sodiumReady()) return {};
    const QString path = pstrAppPath + QStringLiteral("SYS/Key.sys");
    QFile f(path);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) return {};
        QByteArray k = f.readAll();
        return k.size() == crypto_secretbox_KEYBYTES ? k : QByteArray();
    }
    QDir().mkpath(QFileInfo(path).path());
    QByteArray k(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(k.data()));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(k) != k.size()) return {};
    return k;
}
} // namespace

QString ReadProtectedCfgPara(const QString& key)
{
    const QByteArray stored = GetCfgParaValue(key).toLatin1();
    if (!stored.startsWith(kSealPrefix)) return QString::fromLatin1(stored);
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kSealPrefix.size()));
    const QByteArray k = sealKey();
    if (k.isEmpty() || raw.size() < static_cast<int>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return QString();
    QByteArray clear(raw.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(raw.constData());
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), box,
                                   static_cast<unsigned long long>(raw.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char*>(k.constData())) != 0)
        return QString();
    return QString::fromUtf8(clear);
}

bool SaveProtectedCfgPara(const QString& key, const QString& clearText)
{
    const QByteArray k = sealKey();
    if (k.isEmpty()) return false;
    const QByteArray clear = clearText.toUtf8();
    QByteArray raw(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(raw.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(clear.constData()),
                          static_cast<unsigned long long>(clear.size()), nonce,
                          reinterpret_cast<const unsigned char*>(k.constData()));
    return SaveCfgParaValue(key, QString::fromLatin1(kSealPrefix + raw.toBase64()));
}

} // namespace startdeps
