#include "frmsys_LocalDbSetting_Edit.h"
#include "data/dal.h"
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
const LocalDbSettingKind kEditKind{LocalDbSettingKind::Mode::Edit,
                                   "单机版数据库更改设置",
                                   "由于以下原因，未能更改成功，请修正后重试：",
                                   nullptr,
                                   nullptr,
                                   "",
                                   "更改(&O)",
                                   "成功更改！"};
QString editEntryKey(long n, const char* field) { return QStringLiteral("Db%1_").arg(n) + QString::fromLatin1(field); }
} // namespace

frmsys_LocalDbSetting_Edit::frmsys_LocalDbSetting_Edit(QWidget* parent) : LocalDbSettingDialog(kEditKind, parent)
{
    setObjectName(QStringLiteral("frmsys_LocalDbSetting_Edit"));
}

void frmsys_LocalDbSetting_Edit::Init()
{
    txtDbKey->setText(GetCfgParaValue(editEntryKey(mlngDbId, "DbKey")));
    txtDbNote->setText(GetCfgParaValue(editEntryKey(mlngDbId, "DbNote")));
    rtbFilePath->setPlainText(GetCfgParaValue(editEntryKey(mlngDbId, "DbFilePath")));
    rtbBackupPath->setPlainText(GetCfgParaValue(editEntryKey(mlngDbId, "DbBackupPath")));
    // Only the backup folder is changed here.
    txtDbKey->setEnabled(false);
    txtDbNote->setEnabled(false);
}
