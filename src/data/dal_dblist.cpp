// The database list of the configuration store: one `DbId` row per entry and the
// entry's keys "Db<n>_...".
#include "dal.h"
#include "dialect.h"
#include "errlog.h"
#include "platform/conv.h"
#include "platform/err.h"

namespace {
const QString kDal = QStringLiteral("mdlDAL");

// Whether a row of a key ending in `suffix` (other than `exceptKey`) holds `value`.
// "_" is a wildcard of LIKE, so it is escaped: only keys that end in the suffix
// itself count.  The store compares texts without regard to case.
bool valueUnderSuffix(const QString& suffix, const QString& value, const QString& exceptKey)
{
    QString sql = QStringLiteral("Select ParaName From tblPara Where ParaValue='") + GetStringWithSQM(value) +
                  QStringLiteral("' and ParaName like '%\\") + suffix + QStringLiteral("' escape '\\'");
    if (!exceptKey.isEmpty()) sql += QStringLiteral(" and ParaName <> '") + GetStringWithSQM(exceptKey) + QStringLiteral("'");
    RecordsetPtr rs = GetRecordSetFromCfgDB(sql);
    if (!rs) throw VbError(errnum::kObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return rs->RecordCount() > 0;
}
} // namespace

long GetNewDbId()
{
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("Select ParaValue From tblPara Where ParaName='DbId'"));
    if (!rs) return 1;
    try {
        if (rs->RecordCount() == 0) return 1;
        qint64 largest = 0;
        bool first = true;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const qint64 n = conv::ReadWhole(conv::ToText(rs->Fields("ParaValue").Value()));
            if (first || n > largest) largest = n;
            first = false;
        }
        return static_cast<long>(largest + 1);
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("GetNewDbId"), QString(), QString());
        return 1;
    }
}

bool DbKeyIsExistInCfgDb(const QString& strDbKey)
{
    try {
        return valueUnderSuffix(QStringLiteral("_DbKey"), strDbKey, QString());
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("DbKeyIsExistInCfgDb"), QStringLiteral("strDbKey"), strDbKey);
        return false;
    }
}

bool DbKeyIsExistInCfgDb4Edit(const QString& strDbKey, long lngDbId)
{
    try {
        return valueUnderSuffix(QStringLiteral("_DbKey"), strDbKey,
                                QStringLiteral("Db") + QString::number(lngDbId) + QStringLiteral("_DbKey"));
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("DbKeyIsExistInCfgDb4Edit"), QStringLiteral("strDbKey,lngDbId"),
                  strDbKey + QStringLiteral(",") + QString::number(lngDbId));
        return false;
    }
}

bool DbFilePathIsExistInCfgDb(const QString& strDbFilePath)
{
    try {
        return valueUnderSuffix(QStringLiteral("_DbFilePath"), strDbFilePath, QString());
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("DbFilePathIsExistInCfgDb"), QStringLiteral("strDbFilePath"), strDbFilePath);
        return false;
    }
}
