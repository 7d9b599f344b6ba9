/*
 * Clears the local database file in one of two ways once the Admin password and a question have
 * been passed. ClearLocalMainMdb is the entry: it either swaps the file for a copy of the
 * template, or calls ClearMdbKeepYwdata, which runs the list from ClearYwdataStatements in one
 * transaction. Both ways work through the shared connection pcnnMainMdb, which the swap closes and
 * the transaction opens. The same statement list also feeds a registered check that compares it
 * with the document table definitions.
 */
#include "cleardata.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "loginchecks.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/registryfaults.h"
#include "records/tabledef.h"
#include <QFileInfo>

namespace {
const QString kClearTitle = QStringLiteral("提示信息");

// The option arrives with its own closing punctuation, and what lands between "当前数据库的" and "全部清除".
// With "数据" the sentence speaks of all data, with "所有业务单据数据" of the documents alone.
QString clearDataQuestion(const QString& option, const QString& what)
{
    return QStringLiteral("    你选择了“") + option + QStringLiteral("”选项，程序将把当前数据库的") + what +
           QStringLiteral("全部清除，为慎重起见，强烈建议您先使用“备份”按钮对当前数据库进行备份，以留回退之路。") + QStringLiteral("\r\n") +
           QStringLiteral("    如果你确认继续“清理”操作，请点击“是”。") + QStringLiteral("\r\n") +
           QStringLiteral("    如果你想取消“清理”操作，请点击“否”。");
}

// Rolls the local file's transaction back on every path that did not commit.
struct ClearLocalTransaction {
    bool active = false;
    ClearLocalTransaction()
    {
        if (!Connect2MainMdb()) return;
        pcnnMainMdb->BeginTrans();
        // Set after BeginTrans has returned, so the destructor has a started transaction to undo.
        // When the connection fails, active stays false and the caller must test it before running
        // statements.
        active = true;
    }
    ~ClearLocalTransaction()
    {
        if (!active) return;
        try {
            pcnnMainMdb->RollbackTrans();
        } catch (...) {
            // An exception leaving a destructor ends the program, so a failed rollback is
            // swallowed here.
            Err().Clear();
        }
    }
    void Commit()
    {
        // The flag drops after the commit has gone through. If CommitTrans throws, active is still
        // true and the destructor rolls back.
        pcnnMainMdb->CommitTrans();
        active = false;
    }
};

void clearWholeLocalMdb()
{
    // The connection is closed before the file beneath it is replaced. It is also closed when the
    // template then turns out to be missing.
    if (pcnnMainMdb && pcnnMainMdb->IsOpen()) pcnnMainMdb->Close();
    if (!QFileInfo(pstrDataTmpMdbFilePath).isFile()) {
        MsgBox(QStringLiteral("由于程序没有找到单机版数据库模板“") + pstrDataTmpMdbFilePath +
                   QStringLiteral("”，“清理”操作无法完成，程序取消了该操作。"),
               vb::vbCritical | vb::vbOKOnly, kClearTitle);
        return;
    }
    try {
        // In one step: the file is the template's copy or stays as it was.
        ReplaceFileByCopy(pstrDataTmpMdbFilePath, pstrMainMdbFilePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } catch (const VbError& e) {
        // Log entries carry the names frmsys_Setting and btnClear_Click, not the name of this
        // function; search the log for those.
        WriteLog(QStringLiteral("frmsys_Setting"), QStringLiteral("btnClear_Click"), e.Description());
        Err().Clear();
        MsgBox(QStringLiteral("“清理”操作不成功，当前数据库保持原样，其中的数据没有被清除：") + e.Description(),
               vb::vbCritical | vb::vbOKOnly, kClearTitle);
        return;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmsys_Setting"), QStringLiteral("btnClear_Click"), QString(), QString());
        return;
    }
    MsgBox(QStringLiteral("程序已经成功执行“清理”操作，当前数据库中的数据已经全部被清除。"), vb::vbOKOnly, kClearTitle);
}
} // namespace

const QStringList& ClearYwdataStatements()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid while
    // the program runs.
    static const QStringList statements = [] {
        QStringList l;
        auto all = [&](std::initializer_list<const char*> tables) {
            for (const char* t : tables) l << QStringLiteral("delete from ") + QString::fromLatin1(t);
        };
        all({"TCgdd",      "TCgddMx",   "TCgjhd",   "TCgjhdMx",   "TCgjhjsd",   "TCgjhjsdMx",      "TCgthd",       "TCgthdMx",
             "TCgthjsd",   "TCgthjsdMx", "TDkd",     "TDkdMx",     "TFqpdd",     "TFqpddMx",        "TPdhzd",       "TPdhzdFqpddList",
             "TPdhzdMissMx", "TPdhzdMx", "TLsthd",   "TLsthdMx",   "TLsxsd",     "TLsxsdMx",        "TLsxsdQtcb",   "TPfthd",
             "TPfthdMx",   "TPfthjsd",  "TPfthjsdMx", "TPfxsd",    "TPfxsdMx",   "TPfxsdQtcb",      "TPfxsjsd",     "TPfxsjsdMx",
             "TQtccd",     "TQtccdMx",  "TQtjcd",   "TQtjcdMx",   "TQtszd",     "TSpcld",          "TSpcldMx",     "TSpkc",
             "TSpzzd",     "TSpzzdMx"});
        // Row 1 must survive, because ClearMdbKeepYwdata may have to flag it as the current
        // opening.
        l << QStringLiteral("delete from TSzqc where SzqcId<>1");
        all({"TSzqcCw", "TSzqcMx", "TTjd", "TTjdMx", "TXsbjd", "TXsbjdMx", "TXsdd", "TXsddMx", "TXsddQtcb"});
        // The goods rows are master data, so they are updated and not deleted.
        l << QStringLiteral("update TSp set SpKc=0, SpJe=0");
        return l;
    }();
    return statements;
}

namespace {
// 清除数据 empties every table of the documents, a new kind's too: a table left out keeps
// rows whose documents are gone.
[[maybe_unused]] const bool kClearedTablesChecked = registryfaults::AddCheck(registryfaults::Cause::KindLists, [] {
    QStringList emptied, faults;
    // The table name is the third word: "delete from TSzqc where SzqcId<>1" gives "tszqc". A table
    // counts as emptied even if its statement has a where clause, and the update of TSp is passed
    // over. Names are compared in lower case, so a difference in case is no fault.
    for (const QString& s : ClearYwdataStatements())
        if (s.startsWith(QStringLiteral("delete from "))) emptied << s.section(u' ', 2, 2).toLower();
    for (const TableDef& t : DocumentTableDefs())
        if (!emptied.contains(t.name.toLower()))
            faults << QStringLiteral("清除数据 leaves the document table ") + t.name +
                          QStringLiteral(" as it is; add it to the tables emptied (ClearYwdataStatements, src/admin/cleardata.cpp).");
    return faults;
});
} // namespace

bool ClearMdbKeepYwdata()
{
    try {
        // Declared inside the try block, so an early return or an exception rolls back before the
        // catch body runs.
        ClearLocalTransaction trans;
        if (!trans.active) return false;
        for (const QString& sql : ClearYwdataStatements())
            if (!ExecSql4MainMdb(sql)) return false;  // reported by the execute routine; rolled back
        // The count and the update use the same number for true, so a row flagged here is one the
        // count would find.
        const QString yes = QString::number(GetBolAsInt(true));
        RecordsetPtr rs = pcnnMainMdb->OpenRecordset(QStringLiteral("select count(*) from TSzqc where SzqcLast=") + yes);
        // Example: openings 1 and 3 exist and 3 is current. The deletion removes 3, the count
        // gives 0, and row 1 is flagged. Had row 1 been current, the count would be 1 and the
        // update is skipped.
        if (rs->Fields(0).Lng() == 0 && !ExecSql4MainMdb(QStringLiteral("update TSzqc set SzqcLast=") + yes + QStringLiteral(" where SzqcId=1")))
            return false;
        trans.Commit();
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmsys_Setting"), QStringLiteral("ClearMdbKeepYwdata"), QString(), QString());
        return false;
    }
}

void ClearLocalMainMdb(bool all, const QString& typedAdminPwd)
{
    // The password comes before the question, so a refused user never reaches the choice to clear.
    if (!CheckAdminPwd(typedAdminPwd)) {
        MsgBox(AdminPwdRefusalMessage(), vb::vbOKOnly, kClearTitle);
        return;
    }
    const QString question = all ? clearDataQuestion(QStringLiteral("清空所有数据。"), QStringLiteral("数据"))
                                 : clearDataQuestion(QStringLiteral("保留基础资料,清空所有业务单据数据。"), QStringLiteral("所有业务单据数据"));
    // The second button, No, is the default, so a hasty Enter does not clear anything.
    if (MsgBox(question, vb::vbQuestion | vb::vbYesNo | vb::vbDefaultButton2, QStringLiteral("郑重提醒")) != vb::vbYes) {
        MsgBox(QStringLiteral("你已取消了“清理”操作。"), vb::vbOKOnly, kClearTitle);
        return;
    }
    if (all) {
        // This branch shows its own closing messages, unlike ClearMdbKeepYwdata, whose result is
        // turned into a message below.
        clearWholeLocalMdb();
        return;
    }
    if (ClearMdbKeepYwdata())
        MsgBox(QStringLiteral("程序已经成功执行“清理”操作，当前数据库中的业务单据数据已经全部被清除,然而保留了基础资料。"), vb::vbOKOnly,
               kClearTitle);
    else
        MsgBox(QStringLiteral("程序执行“清理”操作过程中出现异常，当前数据库或许存在未能预料的问题，请联系软件开发商，以便排除该问题。"),
               vb::vbOKOnly, kClearTitle);
}
