#pragma once
// Whether an entry form sorts its goods lines when a document is saved, by which
// column and in which order; opened by ShowAutoSortSetting.
#include "grids/popupforms.h"

class ComboBox;
class QCheckBox;
class QListWidget;

class frmsys_AutoSortSetting : public AutoSortSettingPopup {
    Q_OBJECT
public:
    explicit frmsys_AutoSortSetting(QWidget* parent = nullptr);

    // Shows the members: the flag, the columns of mgrdTarget that the form does not
    // withhold (hidden ones too) with mstrSortColName selected, and the order.
    void Init() override;

    void chkAutoSort_Click();
    void btnOk_Click();
    void btnCancel_Click();
    // Only the two buttons close the window.
    void reject() override {}

private:
    QCheckBox* chkAutoSort = nullptr;
    ComboBox* cboSortCol = nullptr;
    QListWidget* lstSortCol = nullptr;
    ComboBox* cboSortOrder = nullptr;
};
