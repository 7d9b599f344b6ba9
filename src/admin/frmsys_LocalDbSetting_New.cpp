#include "frmsys_LocalDbSetting_New.h"

namespace {
const LocalDbSettingKind kNewKind{LocalDbSettingKind::Mode::New,
                                  "新建单机版数据库",
                                  "由于以下原因，未能创建单机版数据库，请修正后重试：",
                                  "请指定要创建的数据库的路径和文件名；",
                                  "指定(&O)",
                                  "(为将要新建的数据库指定路径和文件名)",
                                  "指定(&O)",
                                  "成功创建！"};
} // namespace

frmsys_LocalDbSetting_New::frmsys_LocalDbSetting_New(QWidget* parent) : LocalDbSettingDialog(kNewKind, parent)
{
    setObjectName(QStringLiteral("frmsys_LocalDbSetting_New"));
}
