#include "frmyw_Lb.h"
#include "platform/formregistry.h"
#include "platform/widgets.h"

namespace {
masterentry::EntryDef lbEntryDef()
{
    masterentry::EntryDef d;
    d.table = QStringLiteral("TSplb");
    d.idColumn = QStringLiteral("SplbId");
    d.caption = QStringLiteral("类别");
    masterentry::EntryField name{QStringLiteral("txtName"), QStringLiteral("名称(&N)"), QString()};
    name.maxLength = 50;
    name.emptyLine = QStringLiteral("名称不能为空；");
    d.fields = {name};
    d.collectOnly = true;
    d.buttonsAtTop = false;
    // The dialog's own captions, their letters in brackets as the clerk reads them.
    d.saveCaption = QStringLiteral("保存(&S)");
    d.exitCaption = QStringLiteral("退出(&U)");
    return d;
}
} // namespace

frmyw_Lb::frmyw_Lb(QWidget* parent) : masterentry::EntryDialog(lbEntryDef(), masterentry::EntryMode::New, parent)
{
    setObjectName(QStringLiteral("frmyw_Lb"));
}

void frmyw_Lb::InitExtra()
{
    if (TextBox* tb = Box(QStringLiteral("txtName"))) tb->SetText(blnIsEdit ? strName : QString());
}

void frmyw_Lb::AfterSave(const masterentry::EntryValues& values)
{
    masterentry::EntryDialog::AfterSave(values);
    strName = values.Text(QStringLiteral("txtName"));
}

bool AskLbName(bool blnIsEdit, QString& strName, QWidget* parent)
{
    frmyw_Lb dlg(parent);
    dlg.blnIsEdit = blnIsEdit;
    dlg.strName = blnIsEdit ? strName : QString();
    if (!ShowPopup(dlg)) return false;
    strName = dlg.strName;
    return true;
}

static const bool lbRegistered = TVRN_REGISTER_FORM(frmyw_Lb);
