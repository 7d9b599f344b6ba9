#pragma once
// The grid settings of any grid: which of its columns are shown and where the Enter
// key stops along a row; opened by ShowGrdSetting from a grid's "表格设置".
#include "grids/popupforms.h"

class VSFlexGrid;

class frmsys_GridSetting : public GridSettingPopup {
    Q_OBJECT
public:
    explicit frmsys_GridSetting(QWidget* parent = nullptr);

    // The load: one row per offered column of grdTarget (not withheld by its form, key
    // not in strSkipColKeyList), with its shown flag and its stored focus stop.
    void Init() override;

    void btnOk_Click();
    void btnCancel_Click();
    void reject() override { btnCancel_Click(); }

private:
    VSFlexGrid* grdSetting = nullptr;
};
