#include "frmsys_LocalDbSetting_Attach.h"

namespace {
const LocalDbSettingKind kAttachKind{LocalDbSettingKind::Mode::Attach,
                                     "附加单机版数据库",
                                     "由于以下原因，未能附加单机版数据库，请修正后重试：",
                                     "请指定要附加的数据库的路径和文件名；",
                                     "浏览(&O)",
                                     "(浏览将要附加进来的数据库的路径和文件名)",
                                     "指定(&O)",
                                     "成功附加！"};
} // namespace

frmsys_LocalDbSetting_Attach::frmsys_LocalDbSetting_Attach(QWidget* parent) : LocalDbSettingDialog(kAttachKind, parent)
{
    setObjectName(QStringLiteral("frmsys_LocalDbSetting_Attach"));
}
