/*
 * Reads and writes one remembered number per name in TMrzsz. Both public functions find the row
 * through lookUp, which raises when the store cannot be read; the catch blocks report the error
 * and turn it into 0 or false for the caller.
 */
#include "mrzsz.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/errlog.h"
#include "platform/conv.h"
#include "platform/err.h"

namespace {
const QString kModule = QStringLiteral("mdlxtFunction");

// The rows of the name, trimmed and quoted; LIKE without wildcards, as the store
// always compared names.  Raises when the store could not be read (already reported).
RecordsetPtr lookUp(const QString& name)
{
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select * from TMrzsz where MrzszName like '") +
                                            GetStringWithSQM(name) + QStringLiteral("'"));
    if (!rs) throw VbError(errnum::kObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return rs;
}

bool save(const QString& name, double value, const QString& paraNames, const QString& paraValues)
{
    try {
        RecordsetPtr rs = lookUp(name);
        // A name already stored keeps its row and only the number changes, so saving again adds no
        // second row.
        if (rs->RecordCount() == 0) {
            rs->AddNew();
            rs->Fields(QStringLiteral("MrzszName")) = name;
        } else {
            rs->MoveFirst();
        }
        // The id arrives as a double and is rounded to a whole number; -1 stays -1.
        rs->Fields(QStringLiteral("MrzszIndex")) = qlonglong(conv::CLngRound(value));
        rs->Update();
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kModule, QStringLiteral("SaveMrsz"), paraNames, paraValues);
        return false;
    }
}
} // namespace

double GetMrzszIndex(const QString& strMrzszName)
{
    try {
        RecordsetPtr rs = lookUp(strMrzszName);
        if (rs->RecordCount() == 0) return -1;
        rs->MoveFirst();
        QVariant v = rs->Fields(QStringLiteral("MrzszIndex")).Value();
        // A null number goes to the handler below and ends as a reported 0, distinct from the -1
        // of a missing row.
        if (v.isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
        return conv::ToDouble(v);
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kModule, QStringLiteral("GetMrzszIndex"), QStringLiteral("strMrzszName"), strMrzszName);
        return 0;
    }
}

bool SaveMrzszIndex(const QString& strMrzszName, double dblIndex, const QString& strCboName)
{
    // Names and values must keep the same order in the report; strCboName goes only there, not
    // into the row.
    return save(strMrzszName, dblIndex, QStringLiteral("objCbo,strMrzszName"), strCboName + u',' + strMrzszName);
}
