#pragma once
// 附加单机版数据库: an existing local database file added to the list.
#include "frmsys_LocalDbSetting.h"

class frmsys_LocalDbSetting_Attach : public LocalDbSettingDialog {
    Q_OBJECT
public:
    explicit frmsys_LocalDbSetting_Attach(QWidget* parent = nullptr);
};
