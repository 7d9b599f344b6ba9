#include "loginchecks.h"
#include <utility>
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "data/mainmdbfile.h"
#include "forms/modal.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "records/password.h"
#include "records/tabledef.h"
#include "records/upgrade.h"
#include "data/errlog.h"
#include "rules/permissions.h"
#include <QFileInfo>
#include <QLineEdit>

namespace {
CzyLogin fromRecordset(const RecordsetPtr& rs)
{
    CzyLogin c;
    if (!rs || rs->RecordCount() == 0) return c;
    rs->MoveFirst();
    c.found = true;
    c.id = conv::ToDouble(rs->Fields("CzyId").Value());
    c.name = conv::ToText(rs->Fields("CzyName").Value());
    c.hash = conv::ToText(rs->Fields("CzyMm").Value());
    return c;
}

const QString kTitle = QStringLiteral("提示信息");

bool adminMatches(Connection& c, const QString& typedPwd)
{
    RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select * from TCzy where CzyYhm=?"), {QStringLiteral("Admin")});
    CzyLogin admin = fromRecordset(rs);
    return admin.found && VerifyCzyPassword(typedPwd, admin.hash);
}
} // namespace

CzyLogin FindCzyByYhm(const QString& typedName)
{
    return fromRecordset(GetRecordSetFromMainDB(QStringLiteral("select * from TCzy where CzyYhm='") + GetStringWithSQM(typedName) +
                                                QStringLiteral("'")));
}

CzyLogin FindCzyById(double id)
{
    return fromRecordset(GetRecordSetFromMainDB(QStringLiteral("select * from TCzy where CzyId=") + conv::NumText(id)));
}

QString MainDbVersionMessage(long v)
{
    const long major = ProgramMajorVersion();
    if (v == major) return QString();
    if (v == -1) return QStringLiteral("程序无法识别当前连接的数据库，请先点击“选项”按钮进行设置和修正。");
    if (v < major)
        return QStringLiteral("当前连接的数据库版本小于当前程序要求的版本，您可以点击“选项”按钮进行数据库切换设置，") +
               QStringLiteral("或者联系软件厂商指导您升级当前数据库为合适版本。");
    return QStringLiteral("当前连接的数据库版本大于当前程序的版本号，这表示当前程序相对而言版本较老。") +
           QStringLiteral("您可以点击“选项”按钮进行数据库切换设置，或者联系软件厂商指导您升级软件为合适版本。");
}

bool CheckMainDbVersion()
{
    // A database that cannot be read (damaged, not a database, held by another program)
    // is told once, in the words of what failed; not as a database of no version too.
    long version = -1;
    {
        HeldReports held;
        version = GetMainDBVer();
        if (held.Failed()) {
            MsgBox(held.Text(StoreWork::Login), vb::vbCritical | vb::vbOKOnly, kTitle);
            return false;
        }
    }
    const QString msg = MainDbVersionMessage(version);
    if (msg.isEmpty()) {
        // A database of this version made by an earlier build lacks the documents'
        // change counters, which every edit and delete checks, and the indexes the
        // reports read by.
        try {
            if (Connection* c = GetMainConn()) {
                upgrade::AddMissingChangeCounters(*c);
                // An earlier build let a salesman's commission rate on a goods item come twice.
                upgrade::RemoveDuplicateBonusRates(*c);
                upgrade::AddMissingIndexes(*c);
            }
            return true;
        } catch (...) {
            CaptureCurrentError();
            ErrHandle(QStringLiteral("mdlLogin"), QStringLiteral("CheckMainDbVersion"), QString(), QString());
            return false;
        }
    }
    MsgBox(msg, vb::vbCritical | vb::vbOKOnly, kTitle);
    return false;
}

OperatorCheck CheckOperator(const QString& typedName, const QString& typedPwd, CzyLogin& who)
{
    {
        HeldReports held;
        who = FindCzyByYhm(typedName);
        if (held.Failed()) {
            MsgBox(held.Text(StoreWork::Login), vb::vbCritical | vb::vbOKOnly, kTitle);
            return OperatorCheck::Unread;
        }
    }
    if (!who.found || !VerifyCzyPassword(typedPwd, who.hash)) return OperatorCheck::Refused;
    ProtectLegacyPassword(who, typedPwd);
    return OperatorCheck::Passed;
}

void ProtectLegacyPassword(const CzyLogin& who, const QString& typedPwd)
{
    if (!who.found || IsCzyPasswordHash(who.hash)) return;
    // A failed write is reported by the execute routine; the login goes on with the
    // old form and the next login tries again.  The id comes from the row just read;
    // the hash is bound, so it never appears in a reported statement.
    // The write is the logging-in operator's own, whose row was just read: his is the
    // session operator its transaction holds, not the one logged in before a change of
    // operator (who may be the deleted one that the change is for).
    const double before = std::exchange(pdblCurrentCzyId, who.id);
    struct Restore {
        double id;
        ~Restore() { pdblCurrentCzyId = id; }
    } restore{before};
    try {
        const QString hash = HashCzyPassword(typedPwd);
        MainTransaction trans;
        if (trans.Active() &&
            ExecSql4MainDBBound(QStringLiteral("update TCzy set CzyMm=? where CzyId=") + conv::NumText(who.id), {hash}))
            trans.Commit();
    } catch (...) {
        Err().Clear();  // no hash could be made (out of memory)
    }
}

void CompleteLogin(const QString& typedName, const CzyLogin& who)
{
    SaveCfgParaValue(QStringLiteral("LastOpNum"), typedName);
    pdblCurrentCzyId = who.id;
    pstrCurrentCzyName = who.name;
    ForgetCachedRights();  // a new login reads the operator's rights afresh
}

// A multiple of ten folds into the same short ids as a smaller number
// (1 x 10^8 = 10 x 10^7 = 100 x 10^6), so it is refused like one out of range.
bool PcNumIsUsable(long pcNum) { return pcNum >= 1 && pcNum <= 999 && pcNum % 10 != 0; }

QString PcNumRefusalMessage(const QString& where)
{
    return QStringLiteral("本机机号“") + QString::number(plngPcNum) +
           QStringLiteral("”不可用，本机机号必须是1到999之间的数，且不能是10的倍数，程序不能登录。请先点击“") + where +
           QStringLiteral("”按钮，为本机指定一个机号，然后重试。");
}

namespace {
QString numberList(const std::vector<long>& nums)
{
    QStringList l;
    for (long n : nums) l << QString::number(n);
    return l.join(u',');
}

QString pcNumTakenText(long pcNum, const QString& cause, const QString& where)
{
    QString t = QStringLiteral("本机机号“") + QString::number(pcNum) + QStringLiteral("”不可用：") + cause;
    if (where.isEmpty()) return t + QStringLiteral("请为本机指定另一个机号。");
    return t + QStringLiteral("程序不能登录。请先点击“") + where + QStringLiteral("”按钮，为本机指定另一个机号，然后重试。");
}
} // namespace

bool PcNumIsFree(Connection& c, long pcNum, const QString& where, QString& why)
{
    why.clear();
    try {
        // Rows made under a number whose ids are this one's: the next sequence of this
        // number would make their ids again.  Every table that records its maker is read
        // through its index on the maker's number, one row at most each.
        if (const std::vector<long> shared = PcNumsSharingIds(pcNum); !shared.empty()) {
            const QString in = u'(' + numberList(shared) + u')';
            QStringList reads;
            for (const TableDef& t : MainTableDefs()) {
                const QString col = t.Stem() + QStringLiteral("NPcNum");
                if (!t.Column(col)) continue;
                reads << QStringLiteral("select (select ") + col + QStringLiteral(" from ") + t.name + QStringLiteral(" where ") + col +
                             QStringLiteral(" in ") + in + QStringLiteral(" limit 1) as p");
            }
            if (!reads.isEmpty()) {
                RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select max(p) from (") + reads.join(QStringLiteral(" union all ")) +
                                                  QStringLiteral(") made"));
                if (rs && rs->RecordCount() > 0) {
                    rs->MoveFirst();
                    const QVariant other = rs->Fields(0).Value();
                    if (!other.isNull() && conv::ToDouble(other) > 0) {
                        why = pcNumTakenText(pcNum,
                                             QStringLiteral("数据库中已有机号“") + QString::number(long(conv::ToDouble(other))) +
                                                 QStringLiteral("”建立的数据，这两个机号生成的编号相同，会造成编号重复，"),
                                             where);
                        return false;
                    }
                }
            }
        }
        // Another running program holds this number (or one sharing its ids) on the server.
        if (c.Engine() == DbEngine::PostgreSQL) {
            if (const QString other = PcNumHeldElsewhere(c, pcNum); !other.isEmpty()) {
                why = pcNumTakenText(pcNum,
                                     QStringLiteral("另一台电脑正在以机号“") + other +
                                         QStringLiteral("”使用这个数据库，两台电脑生成的编号会重复，每台电脑的机号必须互不相同，"),
                                     where);
                return false;
            }
        }
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("mdlLogin"), QStringLiteral("PcNumIsFree"), QStringLiteral("lngPcNum"), QString::number(pcNum));
        return false;
    }
}

bool PcNumIsFree(long pcNum, const QString& where, QString& why)
{
    why.clear();
    Connection* c = GetMainConn();
    if (!c) return false;  // GetMainConn has told why
    return PcNumIsFree(*c, pcNum, where, why);
}

bool PcNumIsFreeInFile(const QString& file, long pcNum, QString& why)
{
    why.clear();
    if (!QFileInfo(file).isFile()) return true;
    Connection c;
    try {
        OpenSqliteFileReadOnly(c, file);
    } catch (...) {
        Err().Clear();
        return true;
    }
    return PcNumIsFree(c, pcNum, QString(), why);
}

bool PcNumIsFreeOnServer(const QString& server, const QString& pwd, const QString& db, long loginMode, long pcNum, QString& why)
{
    why.clear();
    Connection c;
    try {
        c.Open(GetMainDbConnectionSettings(server, pwd, db, loginMode));
    } catch (...) {
        Err().Clear();
        return true;
    }
    return PcNumIsFree(c, pcNum, QString(), why);
}

bool PcNumIsFreeInListEntry(long dbId, long pcNum, QString& why)
{
    why.clear();
    if (dbId < 0) return true;
    const auto cfg = [dbId](const char* field) {
        return GetCfgParaValue(QStringLiteral("Db") + QString::number(dbId) + u'_' + QString::fromLatin1(field));
    };
    const long type = ReadNumericSetting(cfg("DbType"));
    if (type == 0) return PcNumIsFreeInFile(cfg("DbFilePath"), pcNum, why);
    if (type == 1)
        return PcNumIsFreeOnServer(cfg("Server"), cfg("SaPassword"), cfg("SqlDbName"), ReadNumericSetting(cfg("SqlLoginMode")), pcNum, why);
    return true;
}

bool CheckAdminPwd(const QString& typedPwd)
{
    if (!Connect2MainMdb()) return false;
    try {
        return adminMatches(*pcnnMainMdb, typedPwd);
    } catch (...) {
        Err().Clear();
        return false;
    }
}

bool CheckAdminPwdOnFile(const QString& file, const QString& typedPwd)
{
    if (!QFileInfo(file).isFile()) return false;
    try {
        Connection c;
        OpenSqliteFileReadOnly(c, file);
        return adminMatches(c, typedPwd);
    } catch (...) {
        Err().Clear();
        return false;
    }
}

QString AdminPwdRefusalMessage()
{
    return QStringLiteral("只有超级管理员“Admin”才允许执行该操作，请在先输入“Admin密码”，然后重试。");
}

void FocusUserUnlessNamed(QLineEdit& user, QLineEdit& otherwise)
{
    (user.text().trimmed().isEmpty() ? user : otherwise).setFocus(Qt::OtherFocusReason);
}
