#include "serverdb.h"
#include "platform/err.h"
#include "records/progfolder.h"
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <sodium.h>

namespace {

QByteArray hmac(const QByteArray& key, const QByteArray& message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// PBKDF2 with HMAC-SHA-256, one block: SCRAM's SaltedPassword.
QByteArray saltedPassword(const QByteArray& password, const QByteArray& salt, int iterations)
{
    QByteArray u = hmac(password, salt + QByteArray("\x00\x00\x00\x01", 4));
    QByteArray out = u;
    for (int i = 1; i < iterations; ++i) {
        u = hmac(password, u);
        for (int k = 0; k < out.size(); ++k) out[k] = char(out[k] ^ u[k]);
    }
    return out;
}

// Identifiers become part of statement text (CREATE DATABASE takes no bound name):
// only a plain identifier is taken, and it is quoted as well.
bool plainIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

QString quoted(const QString& name) { return u'"' + name + u'"'; }

ConnectionSettings on(ConnectionSettings cs, const QString& database)
{
    cs.engine = DbEngine::PostgreSQL;
    cs.database = database;
    return cs;
}

// Opens a session of the making with the server's statement log off for it: its
// statements carry the login role's verifier and Admin's password hash, which a log
// of statements (log_statement ddl or all, a duration log, an error's statement)
// would keep.  Only a superuser may change these for a session; `off` is cleared when
// the server refuses.
void openUnlogged(Connection& c, const ConnectionSettings& cs, bool& off)
{
    c.Open(cs);
    try {
        c.ExecuteCommand(QStringLiteral("SET log_statement = 'none'; SET log_min_duration_statement = -1; "
                                        "SET log_min_error_statement = panic"));
    } catch (const VbError&) {
        off = false;
    }
}

bool exists(Connection& c, const QString& sql, const QString& value)
{
    return c.OpenRecordset(sql, {value})->RecordCount() > 0;
}

} // namespace

QString ScramSha256Verifier(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray salted = saltedPassword(password.toUtf8(), salt, iterations);
    const QByteArray clientKey = hmac(salted, "Client Key");
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
    const QByteArray serverKey = hmac(salted, "Server Key");
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(storedKey.toBase64()),
             QString::fromLatin1(serverKey.toBase64()));
}

ServerDbOutcome MakeServerMainDatabase(const ServerDbRequest& r)
{
    ServerDbOutcome out;
    if (!plainIdentifier(r.database)) {
        out.refusal = QStringLiteral("数据库名称“%1”不可用：请只用英文字母、数字和下划线，以字母开头，最多63个字符。").arg(r.database);
        return out;
    }
    Connection admin;
    openUnlogged(admin, on(r.admin, QStringLiteral("postgres")), out.statementLogOff);
    const bool dbThere = exists(admin, QStringLiteral("SELECT 1 FROM pg_database WHERE datname=?"), r.database);
    if (dbThere) {
        Connection inside;
        openUnlogged(inside, on(r.admin, r.database), out.statementLogOff);
        const double tables = inside.OpenRecordset(QStringLiteral(
            "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid=c.relnamespace WHERE c.relkind IN "
            "('r','p','v','m','S','f') AND n.nspname NOT IN ('pg_catalog','information_schema') AND n.nspname NOT LIKE 'pg_toast%'"))
                                  ->Fields(0).Value().toDouble();
        if (tables > 0) {
            out.refusal = QStringLiteral("服务器上已经有数据库“%1”，并且其中已有数据表：没有做任何改动。请换一个数据库名称，或者先备份并删除该数据库。")
                              .arg(r.database);
            return out;
        }
        // An empty database made beforehand by other means keeps the order it was made
        // with, which no statement changes afterwards: one that does not sort as the
        // program needs (below) is refused while it holds nothing to lose.
        const RecordsetPtr made = admin.OpenRecordset(
            QStringLiteral("SELECT datcollate, datctype FROM pg_database WHERE datname=?"), {r.database});
        const QString collate = made->Fields(0).Value().toString(), ctype = made->Fields(1).Value().toString();
        if (collate != kServerDbLocale || ctype != kServerDbLocale) {
            out.refusal = QStringLiteral("服务器上已经有数据库“%1”，但它的排序规则是“%2”（字符分类“%3”），不是程序需要的“%4”：没有做任何改动。"
                                         "请先删除这个数据库，再由本程序建立它。")
                              .arg(r.database, collate, ctype, kServerDbLocale);
            return out;
        }
    }
    const bool roleThere = exists(admin, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname=?"), kServerLoginRole);
    if (!roleThere && r.loginPassword.isEmpty()) {
        out.refusal = QStringLiteral("请给出登录角色“%1”的密码：网络模式下程序以这个角色登录服务器。").arg(kServerLoginRole);
        return out;
    }
    if (roleThere) {
        // The workstations log in as it: any right beyond its own database reaches the
        // rest of the server with its password.  Told, not changed: the server is the
        // administrator's.
        const RecordsetPtr rights = admin.OpenRecordset(
            QStringLiteral("SELECT rolsuper, rolcreaterole, rolcreatedb, rolbypassrls, rolreplication FROM pg_roles WHERE rolname=?"),
            {kServerLoginRole});
        const char* const names[] = {"SUPERUSER", "CREATEROLE", "CREATEDB", "BYPASSRLS", "REPLICATION"};
        for (int i = 0; i < 5; ++i)
            if (rights->Fields(i).Value().toBool()) out.roleRightsBeyond << QString::fromLatin1(names[i]);
    }
    if (!roleThere) {
        QByteArray salt(16, '\0');
        randombytes_buf(salt.data(), size_t(salt.size()));
        // The verifier, not the password, is what the statement carries.
        admin.Execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                          .arg(quoted(kServerLoginRole), ScramSha256Verifier(r.loginPassword, salt)));
        out.roleMade = true;
    }
    if (dbThere)
        admin.Execute(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(quoted(r.database), quoted(kServerLoginRole)));
    else
        admin.Execute(QStringLiteral("CREATE DATABASE %1 OWNER %2 ENCODING 'UTF8' LC_COLLATE '%3' LC_CTYPE '%3' TEMPLATE template0")
                          .arg(quoted(r.database), quoted(kServerLoginRole), kServerDbLocale));
    try {
        Connection c;
        openUnlogged(c, on(r.admin, r.database), out.statementLogOff);
        c.Execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        c.BeginTrans();
        // Made as the login role, so that the program owns what it later upgrades.
        c.Execute(QStringLiteral("SET LOCAL ROLE %1").arg(quoted(kServerLoginRole)));
        MakeNewMainDatabase(c);
        c.CommitTrans();
    } catch (...) {
        if (!dbThere) {
            try {
                admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoted(r.database)));
            } catch (const VbError&) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
    out.made = true;
    return out;
}
