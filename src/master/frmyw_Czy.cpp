/*
 * Defines the operator list and its add and edit dialogs as data for the shared masterlist and
 * masterentry engines. CzyListDef supplies the queries, the columns and the factories that open
 * the two dialogs; CzyEntryDef supplies the fields and the function that stores them. Typed values
 * reach TCzy through that function, which hashes the password before calling a writer. After a
 * save the dialog keeps the login name in mstrYhm. The three forms are registered while the
 * program's static objects are initialised.
 */
#include "frmyw_Czy.h"
#include "data/dialect.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "records/master_writers.h"
#include "records/password.h"
#include "records/writer.h"

// Both dialogs share this definition; the mode changes the caption alone. What is written depends
// on the id passed to d.write, not on the mode.
masterentry::EntryDef CzyEntryDef(masterentry::EntryMode mode)
{
    masterentry::EntryDef d;
    d.table = QStringLiteral("TCzy");
    d.idColumn = QStringLiteral("CzyId");
    d.caption = mode == masterentry::EntryMode::Edit ? QStringLiteral("修改《操作员》") : QStringLiteral("新增《操作员》");
    d.faultTitle = QStringLiteral("提示信息");
    masterentry::EntryField num{QStringLiteral("txtNum"), QStringLiteral("*编号(&B)"), QStringLiteral("CzyNum")};
    num.emptyLine = QStringLiteral("编号不能为空；");
    num.duplicateLine = QStringLiteral("数据库中已存在一条相同编号的记录!");
    num.leaveTip = num.duplicateLine;
    masterentry::EntryField name{QStringLiteral("txtName"), QStringLiteral("*姓名(&N)"), QStringLiteral("CzyName")};
    name.emptyLine = QStringLiteral("姓名不能为空；");
    name.duplicateLine = QStringLiteral("数据库中已存在一条相同姓名的记录!");
    name.leaveTip = QStringLiteral("数据库中已存在一条相同名称的记录!");
    masterentry::EntryField yhm{QStringLiteral("txtYhm"), QStringLiteral("*账号(&C)"), QStringLiteral("CzyYhm")};
    yhm.emptyLine = QStringLiteral("用户名不能为空；");
    yhm.emptyLineEdit = QStringLiteral("账号不能为空；");
    yhm.duplicateLine = QStringLiteral("数据库中已存在一条相同账号的记录!");
    // The password field names no table column, so its text reaches the database only through
    // d.write, which hashes it.
    masterentry::EntryField mm{QStringLiteral("txtMm"), QStringLiteral("*密码(&M)"), QString(), masterentry::FieldKind::Password};
    masterentry::EntryField bz{QStringLiteral("txtBz"), QStringLiteral("备注(&1)"), QStringLiteral("CzyBz")};
    d.fields = {num, name, yhm, mm, bz};
    d.closeBox = true;
    d.buttonsAtTop = false;
    // Id 0 inserts and returns the result of TCzy_Addnew; any other id, say 7, updates that row
    // and returns 7.
    d.write = [](const masterentry::EntryValues& v, long id) -> long {
        // Here m is the name, not the password, which is held in typed; the writers take number,
        // name, login, hash, remark in this order.
        const QString n = v.Text(QStringLiteral("txtNum")), m = v.Text(QStringLiteral("txtName")),
                      y = v.Text(QStringLiteral("txtYhm")), b = v.Text(QStringLiteral("txtBz"));
        const QString typed = v.Text(QStringLiteral("txtMm"));
        if (id == 0) return TCzy_Addnew(n, m, y, HashCzyPassword(typed), b);
        // An empty box keeps the stored password: the writer leaves the column alone.
        RequireStep(TCzy_Update(n, m, y, typed.isEmpty() ? QString() : HashCzyPassword(typed), b, id),
                    QStringLiteral("TCzy_Update"));
        return id;
    };
    return d;
}

masterlist::ListDef CzyListDef()
{
    using namespace masterlist;
    ListDef d;
    d.formName = QStringLiteral("frmyw_Czy_View");
    d.caption = QStringLiteral("操作员");
    d.table = QStringLiteral("TCzy");
    d.idColumn = QStringLiteral("CzyId");
    d.nameColumn = QStringLiteral("CzyName");
    d.kindWord = QStringLiteral("操作员");
    // CzyId as the last sort key keeps the order fixed when two rows compare equal on CzyNum.
    d.listSql = QStringLiteral("select * from TCzy where CzyId<>1 order by ") + SqlOrderText(QStringLiteral("CzyNum")) + QStringLiteral(", CzyId");
    // Ends at the equals sign because the row's id is appended: id 7 gives "where CzyId=7".
    d.rowSql = QStringLiteral("select * from TCzy where CzyId=");
    d.columns = {
        {QStringLiteral("Fix"), QString(), 300, flex::flexAlignGeneral, flex::flexDTEmpty, false, 30},
        {QStringLiteral("CzyNum"), QStringLiteral("编号"), 900, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("CzyName"), QStringLiteral("姓名"), 1500, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("CzyYhm"), QStringLiteral("账号"), 1500, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("CzyBz"), QStringLiteral("备注"), 2400, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("CzyId"), QStringLiteral("CzyId"), 1305, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30},
        {QStringLiteral("RowState"), QStringLiteral("RowState"), 960, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30},
    };
    d.makeNew = [] { return std::make_unique<frmyw_Czy_New>(); };
    d.makeEdit = [] { return std::make_unique<frmyw_Czy_Edit>(); };
    d.clientTwips = QSize(7200, 4500);
    return d;
}

frmyw_Czy_Dialog::frmyw_Czy_Dialog(masterentry::EntryMode mode, QWidget* parent) : masterentry::EntryDialog(CzyEntryDef(mode), mode, parent) {}

void frmyw_Czy_Dialog::AfterSave(const masterentry::EntryValues& values)
{
    // mstrYhm stays empty until this has run, so a cancelled dialog leaves it empty.
    masterentry::EntryDialog::AfterSave(values);
    mstrYhm = values.Text(QStringLiteral("txtYhm"));
}

frmyw_Czy_New::frmyw_Czy_New(QWidget* parent) : frmyw_Czy_Dialog(masterentry::EntryMode::New, parent) {}
frmyw_Czy_Edit::frmyw_Czy_Edit(QWidget* parent) : frmyw_Czy_Dialog(masterentry::EntryMode::Edit, parent) {}

// Loading belongs in the body, since Engine() is usable only once the base class has been
// constructed with the definition.
frmyw_Czy_View::frmyw_Czy_View(QWidget* parent) : MasterListDialog(CzyListDef(), parent) { Engine()->Load(); }

namespace {
// The constant exists for its initialiser, which runs the registrations without any explicit call.
const bool czyFormsRegistered = [] {
    TVRN_REGISTER_FORM(frmyw_Czy_New);
    TVRN_REGISTER_FORM(frmyw_Czy_Edit);
    TVRN_REGISTER_FORM(frmyw_Czy_View);
    return true;
}();
} // namespace
