/*
 * Most functions here forward straight to the shared routine of the same name. The leading ::
 * names the global one, since the plain name would find the wrapper itself first. Only GetSzqcDate
 * and RefreshRightsTables add logic.
 */
#include "startup_deps.h"
#include "data/dal.h"
#include "data/deletecheckrules.h"
#include "data/functiontree.h"
#include "records/password.h"
#include "records/tabledef.h"
#include "rules/chinese.h"
#include "rules/stock.h"

namespace startdeps {

QString HashCzyPassword(const QString& clearText) { return ::HashCzyPassword(clearText); }
bool VerifyCzyPassword(const QString& typed, const QString& stored) { return ::VerifyCzyPassword(typed, stored); }
long GetMainDBVer() { return ::GetMainDBVer(); }
long GetMdbVer(const QString& file, QString& errMsg) { return ::GetMdbVer(file, errMsg); }
QString GetMainParaValue(const QString& name) { return ::GetMainParaValue(name); }

QDateTime GetSzqcDate()
{
    // A schema without the period openings has no opening yet.
    if (!FindMainTable(QStringLiteral("TSzqc"))) return QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0));
    // Reached only when TSzqc is in the schema; otherwise the 1900 date above is the answer.
    return ::GetSzqcDate();
}

QString GetChsDateTimeString(const QDateTime& dt) { return ::GetChsDateTimeString(dt); }

bool RefreshRightsTables()
{
    // Both rebuilds run before their results are joined, so a failed function tree does not skip
    // the delete-check rules.
    const bool tree = RefreshTFunction();
    const bool rules = RefreshTCheckBeforeDel();
    return tree && rules;
}

QString ReadProtectedCfgPara(const QString& key) { return GetCfgParaValue(key); }
bool SaveProtectedCfgPara(const QString& key, const QString& clearText) { return SaveCfgParaValue(key, clearText); }

} // namespace startdeps
