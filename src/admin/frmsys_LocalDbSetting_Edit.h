#pragma once
// 单机版数据库更改设置: the backup folder of a local entry (mlngDbId, loaded by Init).
#include "frmsys_LocalDbSetting.h"

class frmsys_LocalDbSetting_Edit : public LocalDbSettingDialog {
    Q_OBJECT
public:
    explicit frmsys_LocalDbSetting_Edit(QWidget* parent = nullptr);
    void Init() override;
};
