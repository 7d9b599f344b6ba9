#pragma once
// The category name dialog frmyw_Lb ("类别"): the name of a new or renamed category of
// the goods and supplier trees.  The caller sets blnIsEdit and strName, calls Init,
// shows it modally and reads blnIsCancel and strName (trimmed); the dialog writes
// nothing itself.
#include "engine/masterentry.h"

class frmyw_Lb : public masterentry::EntryDialog {
    Q_OBJECT
public:
    explicit frmyw_Lb(QWidget* parent = nullptr);

    bool blnIsEdit = false;
    QString strName;

protected:
    void InitExtra() override;
    void AfterSave(const masterentry::EntryValues& values) override;
};

// The dialog's whole protocol: true with the trimmed name when the operator saved.
bool AskLbName(bool blnIsEdit, QString& strName, QWidget* parent = nullptr);
