// The shared parameter table TPara of the main database.
#include "dal.h"
#include "dialect.h"
#include "errlog.h"
#include "platform/conv.h"
#include "platform/err.h"

namespace {
const QString kDal = QStringLiteral("mdlDAL");

// Leaves the statement ending in an open Where clause, so that a caller can append further
// conditions, as MainParaIsExist does. The name goes through GetStringWithSQM because it stands
// between quotes in the SQL text.
QString byName(const QString& columns, const QString& name)
{
    return QStringLiteral("Select ") + columns + QStringLiteral(" From TPara Where ParaName='") + GetStringWithSQM(name) +
           QStringLiteral("'");
}

// The values go into the log in the order of the names that report is given, so both lists must be
// kept in step.
QString joined(std::initializer_list<QString> values)
{
    QStringList l;
    for (const auto& v : values) l << v;
    return l.join(u',');
}

// To be called from inside a catch block: CaptureCurrentError takes up the exception being
// handled, and ErrHandle then has it to report.
void report(const char* proc, const QString& names, const QString& values)
{
    CaptureCurrentError();
    ErrHandle(kDal, QString::fromLatin1(proc), names, values);
}

// A missing text is stored as the empty text, as the record writers store it: a
// reader of the row then never meets a Null.
QString stored(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// Thrown inside the caller's try, so a read that gave no recordset is logged like any other
// failure of that method.
[[noreturn]] void noRecordset() { throw VbError(errnum::kObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置")); }

// Overwrites all three texts of the row that `sql` selects by its ParaId, the name included;
// whether another row has the same name is not looked at here.
bool saveById(const char* proc, const QString& sql, const QString& name, const QString& caption, const QString& value,
              long id)
{
    // Stands outside the try, so what it throws reaches the caller instead of becoming a plain
    // false.
    RequireMainTransaction(QString::fromLatin1(proc));
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs) return false;
    try {
        // Deleted at another workstation since it was read: refused in words, so that
        // nothing is taken for saved.
        if (rs->RecordCount() == 0)
            throw VbError(errnum::kRefusal, QStringLiteral("“") + caption +
                                                QStringLiteral("”已经被删除（可能是在另一台电脑上），没有保存任何数据。"));
        rs->Fields("ParaName") = stored(name);
        rs->Fields("ParaCaption") = stored(caption);
        rs->Fields("ParaValue") = stored(value);
        rs->Update();
        return true;
    } catch (...) {
        report(proc, QStringLiteral("strParaName,strParaCaption,strParaValue,lngParaId"),
               joined({name, caption, value, QString::number(id)}));
        return false;
    }
}

// Adds a row; the database assigns its ParaId.  -1 when TPara cannot be read,
// `failure` on any other failure.
long addPara(const char* proc, const QString& name, const QString& caption, const QString& value, long failure)
{
    RequireMainTransaction(QString::fromLatin1(proc));
    // The read supplies the columns for AddNew; a row it happens to return is left as it is.
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("Select * From TPara LIMIT 1"));
    if (!rs) return -1;
    try {
        rs->AddNew();
        rs->Fields("ParaName") = stored(name);
        rs->Fields("ParaCaption") = stored(caption);
        rs->Fields("ParaValue") = stored(value);
        rs->Update();
        // Read only after Update, when the database has numbered the row; zero or less counts as a
        // failure and ends in the catch below.
        const long id = static_cast<long>(rs->Fields("ParaId").Lng());
        if (id <= 0) throw VbError(errnum::kBadId, QStringLiteral("数据库没有为新参数分配编号。"));
        return id;
    } catch (...) {
        report(proc, QStringLiteral("strParaName,strParaCaption,strParaValue"), joined({name, caption, value}));
        return failure;
    }
}
} // namespace

// Passing -1 looks at every row; another id leaves that row out, so a parameter being edited does
// not collide with itself: id 5 adds " and ParaId <> 5". A failed read is logged and also gives
// false.
bool MainParaIsExist(const QString& strParaName, long lngParaId)
{
    QString sql = byName(QStringLiteral("ParaName"), strParaName);
    if (lngParaId != -1) sql += QStringLiteral(" and ParaId <> ") + QString::number(lngParaId);
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    try {
        if (!rs) noRecordset();
        return rs->RecordCount() > 0;
    } catch (...) {
        report("MainParaIsExist", QStringLiteral("strParaName"), strParaName);
        return false;
    }
}

// A missing row gives a null text without a log entry; a Null value or a failed read gives the
// same but is logged.
QString GetMainParaValue(const QString& strParaName)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(byName(QStringLiteral("ParaValue"), strParaName));
    try {
        if (!rs) noRecordset();
        if (rs->RecordCount() == 0) return QString();
        const QVariant v = rs->Fields("ParaValue").Value();
        if (v.isNull()) throw VbError(errnum::kInvalidUseOfNull, QStringLiteral("无效使用 Null"));
        return conv::ToText(v);
    } catch (...) {
        report("GetMainParaValue", QStringLiteral("strParaName"), strParaName);
        return QString();
    }
}

// Updates the row with this name or adds one when there is none, so the caller needs no id.
bool SaveMainParaByParaName(const QString& strParaName, const QString& strParaCaption, const QString& strParaValue)
{
    RequireMainTransaction(QStringLiteral("SaveMainParaByParaName"));
    RecordsetPtr rs = GetRecordSetFromMainDB(byName(QStringLiteral("*"), strParaName));
    if (!rs) return false;
    try {
        if (rs->RecordCount() == 0) {
            rs->AddNew();
            rs->Fields("ParaName") = stored(strParaName);
        }
        rs->Fields("ParaCaption") = stored(strParaCaption);
        rs->Fields("ParaValue") = stored(strParaValue);
        rs->Update();
        return true;
    } catch (...) {
        report("SaveMainParaByParaName", QStringLiteral("strParaName,strParaCaption,strParaValue"),
               joined({strParaName, strParaCaption, strParaValue}));
        return false;
    }
}

bool SaveMainParaByParaId(const QString& strParaName, const QString& strParaCaption, const QString& strParaValue,
                          long lngParaId)
{
    return saveById("SaveMainParaByParaId", QStringLiteral("Select * From TPara Where ParaId = ") + QString::number(lngParaId),
                    strParaName, strParaCaption, strParaValue, lngParaId);
}

bool UpdateMainParaById(const QString& strParaName, const QString& strParaCaption, const QString& strParaValue,
                        long lngParaId)
{
    return saveById("UpdateMainParaById", QStringLiteral("Select * From TPara where ParaId=") + QString::number(lngParaId),
                    strParaName, strParaCaption, strParaValue, lngParaId);
}

// Gives 0 when adding fails and -1 when TPara cannot be read, while AddnewMainPara gives -1 for
// both.
long AddMainPara(const QString& strParaName, const QString& strParaCaption, const QString& strParaValue)
{
    return addPara("AddMainPara", strParaName, strParaCaption, strParaValue, 0);
}

long AddnewMainPara(const QString& strParaName, const QString& strParaCaption, const QString& strParaValue)
{
    return addPara("AddnewMainPara", strParaName, strParaCaption, strParaValue, -1);
}
