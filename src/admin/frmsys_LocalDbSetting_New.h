#pragma once
// 新建单机版数据库: a new local database, a copy of the empty template, added to the list.
#include "frmsys_LocalDbSetting.h"

class frmsys_LocalDbSetting_New : public LocalDbSettingDialog {
    Q_OBJECT
public:
    explicit frmsys_LocalDbSetting_New(QWidget* parent = nullptr);
};
