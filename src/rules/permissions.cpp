#include "permissions.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/errlog.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "records/master_writers.h"
#include <QCoreApplication>
#include <QSet>
#include <QTimer>

namespace {
const QString kModule = QStringLiteral("mdlxtFunction");
} // namespace

namespace {
// The rights of the logged-in operator, read once per login: every name he holds,
// in lower case (names match without regard to case, as the database compares them).
struct RightsCache {
    bool valid = false;
    double czyId = 0;
    const Connection* conn = nullptr;
    QString connName;
    int treeGeneration = 0;
    QSet<QString> names;
};
RightsCache& rightsCache()
{
    static RightsCache c;
    return c;
}
} // namespace

void ForgetCachedRights() { rightsCache() = RightsCache(); }

bool CanUseFunction(const QString& strFunctionName)
{
    if (pdblCurrentCzyId == 1) return true;
    RightsCache& cache = rightsCache();
    const Connection* conn = GetMainConn();
    if (!cache.valid || cache.czyId != pdblCurrentCzyId || cache.conn != conn || !conn || cache.connName != conn->Name() ||
        cache.treeGeneration != RightsTreeGeneration()) {
        ForgetCachedRights();
        RecordsetPtr rs = GetRecordSetFromMainDB(
            QStringLiteral("select distinct TFunction.FunctionName from TJsqx inner join TFunction on TJsqx.JsqxFunctionId=TFunction.FunctionId "
                           " where JsqxJsId in (select JsCzyJsId from TJsCzy where JsCzyCzyId=") +
            conv::NumText(pdblCurrentCzyId) + QStringLiteral(")"));
        if (!rs) return false;  // reported; the next check asks again
        QSet<QString> names;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) names.insert(rs->Fields(0).Str().toLower());
        cache.names = std::move(names);
        cache.czyId = pdblCurrentCzyId;
        cache.conn = conn;
        cache.connName = conn ? conn->Name() : QString();
        cache.treeGeneration = RightsTreeGeneration();
        cache.valid = true;
        // Kept for the command being handled only: the rights are read again at the next
        // one, so a change of roles or members made on another workstation counts there.
        if (QCoreApplication* app = QCoreApplication::instance())
            QTimer::singleShot(0, app, [] { ForgetCachedRights(); });
    }
    return cache.names.contains(strFunctionName.toLower());
}

QString RightHeldRead(const QString& strFunctionName)
{
    if (pdblCurrentCzyId == 1) return QStringLiteral("1");
    // The same question as CanUseFunction's, asked of the rows as they stand when the
    // transaction begins.
    return QStringLiteral("(select count(*) from TJsqx inner join TFunction on TJsqx.JsqxFunctionId=TFunction.FunctionId where "
                          "TFunction.FunctionName=") +
           SqlText(strFunctionName) + QStringLiteral(" and TJsqx.JsqxJsId in (select JsCzyJsId from TJsCzy where JsCzyCzyId=") + conv::NumText(pdblCurrentCzyId) +
           QStringLiteral("))");
}

bool RightHeldIn(const QVariant& read) { return conv::ToLong(read) > 0; }

bool CanUseFunctionOrTell(const QString& strFunctionName, const QString& strRefusal)
{
    if (CanUseFunction(strFunctionName)) return true;
    MsgBox(strRefusal, vb::vbOKOnly, QStringLiteral("提示信息"));
    return false;
}

bool SetJsqx(long lngJsId, long lngFunctionId, bool blnGrant)
{
    RequireMainTransaction(QStringLiteral("SetJsqx"));
    ForgetCachedRights();
    if (!blnGrant)
        return ExecSql4MainDB(QStringLiteral("Delete From TJsqx where JsqxJsId=") + QString::number(lngJsId) +
                              QStringLiteral(" and JsqxFunctionId=") + QString::number(lngFunctionId));
    // One statement, kept prepared: a role's save grants every ticked node of the tree
    // (some 240) and must cost about its bare inserts, also over the network.
    const qlonglong js = lngJsId, fn = lngFunctionId;
    return ExecSql4MainDBBound(QStringLiteral("insert into TJsqx (JsqxJsId, JsqxFunctionId) select CAST(? AS BIGINT), CAST(? AS BIGINT) where not exists "
                                              "(select 1 from TJsqx where JsqxJsId=? and JsqxFunctionId=?)"),
                               {js, fn, js, fn});
}

bool AddJsCzy(long lngJsId, long lngCzyId)
{
    RequireMainTransaction(QStringLiteral("AddJsCzy"));
    ForgetCachedRights();
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TJsCzy where JsCzyJsId=") +
                                             QString::number(lngJsId) + QStringLiteral(" and JsCzyCzyId=") +
                                             QString::number(lngCzyId));
    if (!rs) return false;
    try {
        if (rs->RecordCount() == 0) rs->AddNew();
        rs->Fields(QStringLiteral("JsCzyJsId")) = qlonglong(lngJsId);
        rs->Fields(QStringLiteral("JsCzyCzyId")) = qlonglong(lngCzyId);
        rs->Update();
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kModule, QStringLiteral("AddJsCzy"), QStringLiteral("lngJsId,lngCzyId"),
                  QString::number(lngJsId) + u',' + QString::number(lngCzyId));
        return false;
    }
    // The role and the operator, held until the commit: a member row naming an operator
    // deleted meanwhile would give his id's next owner the role's rights.  Their loss
    // raises the refusal in words, and the caller's transaction rolls back.
    HoldNamedRows(QStringLiteral("TJsCzy"), {{{QStringLiteral("JsCzyJsId"), qlonglong(lngJsId), {}},
                                              {QStringLiteral("JsCzyCzyId"), qlonglong(lngCzyId), {}}}});
    return true;
}
