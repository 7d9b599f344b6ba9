#pragma once
// The keywords of one goods category (frmyw_Sp_LbKey, "自动归类关键词"): the quick
// goods-add pop-up files a new goods item whose name contains a keyword under that
// keyword's category.  Every change is written at once; the dialog has no save step.
// The caller sets mlngSplbId and mstrSplbName (the node's text), runs Init through
// ShowPopup and unloads the dialog afterwards.
#include "platform/popupdialog.h"

class QPushButton;
class VSFlexGrid;

class frmyw_Sp_LbKey : public PopupDialog {
    Q_OBJECT
public:
    explicit frmyw_Sp_LbKey(QWidget* parent = nullptr);

    long mlngSplbId = 0;
    QString mstrSplbName;

    // The load: caption and list.
    void Init() override;
    void AddnewSplbKey();
    void DeleteSplbKey();

    VSFlexGrid* grdView = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnExit = nullptr;
};
