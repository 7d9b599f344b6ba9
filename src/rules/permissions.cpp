#include "permissions.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"

namespace {
const QString kModule = QStringLiteral("mdlxtFunction");
} // namespace

bool CanUseFunction(const QString& strFunctionName)
{
    if (pdblCurrentCzyId == 1) return true;
    RecordsetPtr rs = GetRecordSetFromMainDB(
        QStringLiteral("select TFunction.FunctionId from TJsqx inner join TFunction on TJsqx.JsqxFunctionId=TFunction.FunctionId "
                       " where JsqxJsId in (select JsCzyJsId from TJsCzy where JsCzyCzyId=") +
        conv::NumText(pdblCurrentCzyId) + QStringLiteral(") and FunctionName=") + SqlText(strFunctionName) +
        QStringLiteral(" limit 1"));
    return rs && rs->RecordCount() > 0;
}

bool CanUseFunctionOrTell(const QString& strFunctionName, const QString& strRefusal)
{
    if (CanUseFunction(strFunctionName)) return true;
    MsgBox(strRefusal, vb::vbOKOnly, QStringLiteral("提示信息"));
    return false;
}

bool SetJsqx(long lngJsId, long lngFunctionId, bool blnGrant)
{
    RequireMainTransaction(QStringLiteral("SetJsqx"));
    const QString where = QStringLiteral(" where JsqxJsId=") + QString::number(lngJsId) +
                          QStringLiteral(" and JsqxFunctionId=") + QString::number(lngFunctionId);
    if (!blnGrant) return ExecSql4MainDB(QStringLiteral("Delete From TJsqx") + where);
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TJsqx") + where);
    if (!rs) return false;
    try {
        if (rs->RecordCount() == 0) rs->AddNew();
        rs->Fields(QStringLiteral("JsqxJsId")) = qlonglong(lngJsId);
        rs->Fields(QStringLiteral("JsqxFunctionId")) = qlonglong(lngFunctionId);
        rs->Update();
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kModule, QStringLiteral("SetJsqx"), QStringLiteral("lngJsId,lngFunctionId,blnGrant"),
                  QString::number(lngJsId) + u',' + QString::number(lngFunctionId) + u',' +
                      (blnGrant ? QStringLiteral("True") : QStringLiteral("False")));
        return false;
    }
}

bool AddJsCzy(long lngJsId, long lngCzyId)
{
    RequireMainTransaction(QStringLiteral("AddJsCzy"));
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TJsCzy where JsCzyJsId=") +
                                             QString::number(lngJsId) + QStringLiteral(" and JsCzyCzyId=") +
                                             QString::number(lngCzyId));
    if (!rs) return false;
    try {
        if (rs->RecordCount() == 0) rs->AddNew();
        rs->Fields(QStringLiteral("JsCzyJsId")) = qlonglong(lngJsId);
        rs->Fields(QStringLiteral("JsCzyCzyId")) = qlonglong(lngCzyId);
        rs->Update();
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kModule, QStringLiteral("AddJsCzy"), QStringLiteral("lngJsId,lngCzyId"),
                  QString::number(lngJsId) + u',' + QString::number(lngCzyId));
        return false;
    }
}
