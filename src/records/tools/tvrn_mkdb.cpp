// Makes a network main database on a PostgreSQL server, with the role the program
// logs in as.  Passwords come from the environment or a prompt, never from the command
// line, where every user of the machine could read them.
#include "platform/err.h"
#include "records/serverdb.h"
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

void say(const QString& s) { std::fprintf(stdout, "%s\n", s.toLocal8Bit().constData()); }
void complain(const QString& s) { std::fprintf(stderr, "tvrn_mkdb: %s\n", s.toLocal8Bit().constData()); }

const char kUsage[] =
    "用法: tvrn_mkdb --server 服务器[:端口] --database 数据库名称 [--admin-role 管理员角色]\n"
    "  服务器        主机名、IP 地址，或本机套接字所在的文件夹（例如 /var/run/postgresql）\n"
    "  管理员角色    服务器的超级用户，默认为 postgres\n"
    "  密码由环境变量给出，没有时在终端上询问：\n"
    "    TVRN_MKDB_ADMIN_PASSWORD  管理员角色的密码（本机套接字登录时通常不需要）\n"
    "    TVRN_MKDB_SA_PASSWORD     程序登录用的角色 sa 的密码（该角色已存在时保留原密码）\n";

// Reads a line from the terminal without echo; empty when there is no terminal.
QString ask(const QString& prompt, bool* asked)
{
    *asked = false;
    // Without a terminal nothing is read, so a password piped to standard input is not taken;
    // `asked` stays false to tell this from an empty entry.
    if (!isatty(STDIN_FILENO)) return QString();
    *asked = true;
    // The prompt goes to stderr, so redirected standard output holds only the results.
    std::fprintf(stderr, "%s", prompt.toLocal8Bit().constData());
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    // Only a copy is changed, so that `old` can put the terminal back exactly as it was.
    termios quiet = old;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    std::string line;
    std::getline(std::cin, line);
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    // With echo off the user's Enter is not shown either, so the line is ended here.
    std::fprintf(stderr, "\n");
    return QString::fromLocal8Bit(line.c_str());
}

// The environment comes before the prompt, and a variable that is set but empty counts as given,
// so it suppresses the question. `given` is false only when there was neither a variable nor a
// terminal.
QString secret(const char* variable, const QString& prompt, bool confirm, bool* given)
{
    const QByteArray env = qgetenv(variable);
    *given = !env.isNull();
    if (*given) return QString::fromLocal8Bit(env);
    bool asked = false;
    const QString first = ask(prompt, &asked);
    *given = asked;
    // Only a typed password is repeated, since typing unseen hides a slip. An empty first entry
    // needs an empty second one too.
    if (asked && confirm) {
        const QString again = ask(QStringLiteral("请再输入一次："), &asked);
        if (again != first) {
            complain(QStringLiteral("两次输入的密码不一致，没有做任何改动。"));
            // Both passwords are collected before main calls MakeServerMainDatabase, so leaving
            // here has changed nothing on the server.
            std::exit(1);
        }
    }
    return first;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString server, database, adminRole = QStringLiteral("postgres");
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option in last place has no value and falls through to the usage text, as an unknown
        // argument does.
        const bool hasValue = i + 1 < args.size();
        if (a == QStringLiteral("--server") && hasValue) server = args[++i];
        else if (a == QStringLiteral("--database") && hasValue) database = args[++i];
        else if (a == QStringLiteral("--admin-role") && hasValue) adminRole = args[++i];
        else {
            std::fputs(kUsage, stderr);
            // Exit status 2 means the arguments were unusable; 1 means the passwords differed or
            // the database was not made.
            return 2;
        }
    }
    if (server.isEmpty() || database.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    ServerDbRequest r;
    r.admin.engine = DbEngine::PostgreSQL;
    r.admin.user = adminRole;
    r.admin.host = server;
    // A socket folder takes a port too ("/var/run/postgresql:5433", Debian's second
    // cluster): its socket file is named by the port.  A colon inside a folder's name
    // followed by something other than a number stays part of the name.
    const int colon = server.lastIndexOf(u':');
    bool socketPort = false;
    if (server.startsWith(u'/') && colon > 0) server.mid(colon + 1).toInt(&socketPort);
    // "db:5433" becomes host "db" and port 5433, while "db:x" is refused below. A path such as
    // "/tmp/a:b" skips this block and stays whole as the host.
    if (colon > 0 && (!server.startsWith(u'/') || socketPort)) {
        bool ok = false;
        const int port = server.mid(colon + 1).toInt(&ok);
        // The range is checked for socket folders as well: "/tmp:70000" passes the number test
        // above but is refused here.
        if (!ok || port <= 0 || port > 65535) {
            complain(QStringLiteral("服务器“%1”的端口不正确。").arg(server));
            return 2;
        }
        r.admin.host = server.left(colon);
        r.admin.port = port;
    }
    r.database = database;
    bool given = false;
    // Not confirmed, because this password is only used to log in to an existing role. The one for
    // "sa" may be set on a new role, where a typing slip would be stored, so it is asked twice.
    r.admin.password = secret("TVRN_MKDB_ADMIN_PASSWORD", QStringLiteral("管理员角色“%1”的密码（没有时直接回车）：").arg(adminRole),
                              false, &given);
    r.loginPassword = secret("TVRN_MKDB_SA_PASSWORD", QStringLiteral("登录角色“sa”的密码（该角色已存在时直接回车）："), true, &given);
    try {
        const ServerDbOutcome out = MakeServerMainDatabase(r);
        // A refusal comes back as an outcome with its own text, whereas an error raised as VbError
        // reaches the handler below; both end with status 1.
        if (!out.made) {
            complain(out.refusal);
            return 1;
        }
        say(QStringLiteral("已在服务器“%1”上建立数据库“%2”：全部数据表、版本记录和操作员 Admin（密码为空，请在第一次登录后修改）。").arg(server, database));
        say(out.roleMade ? QStringLiteral("已建立登录角色“sa”，各工作站以它和刚才给出的密码登录。")
                         : QStringLiteral("登录角色“sa”已经存在，保留了它原来的密码。"));
        // From here on the database exists: these are warnings on stderr, and the exit status
        // remains 0.
        if (!out.roleRightsBeyond.isEmpty()) {
            QStringList takeBack;
            // ALTER ROLE takes an attribute back by its name with NO in front, so SUPERUSER
            // becomes NOSUPERUSER. The names are then joined by spaces to make one statement the
            // administrator can run.
            for (const QString& right : out.roleRightsBeyond) takeBack << QStringLiteral("NO") + right;
            complain(QStringLiteral("登录角色“sa”原来就有超出本店数据库所需的权限（%1），程序没有改动它。各工作站都以这个角色登录，"
                                    "它的密码一旦泄露，整个服务器都会受到影响。请在服务器上收回这些权限：ALTER ROLE sa %2;")
                         .arg(out.roleRightsBeyond.join(QStringLiteral("、")), takeBack.join(u' ')));
        }
        if (!out.statementLogOff)
            complain(QStringLiteral("管理员角色“%1”不能关闭本次会话的语句日志：如果服务器记录语句（log_statement），"
                                    "日志中会留有角色“sa”和操作员 Admin 的密码散列值，请检查并清理服务器日志。")
                         .arg(adminRole));
    } catch (const VbError& e) {
        complain(QStringLiteral("没有建成数据库：") + e.Description());
        return 1;
    }
    return 0;
}
