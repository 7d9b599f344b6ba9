#pragma once
// The bill-number rule editor: the operator composes the number rule of one bill kind
// from literal text and the thirteen tokens; opened by EditBillNumFormat.
#include "grids/popupforms.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TextBox;
class VSFlexGrid;

class frmsys_NumFormat : public NumFormatPopup {
    Q_OBJECT
public:
    explicit frmsys_NumFormat(QWidget* parent = nullptr);

    // The rule loaded by Init, and after 确定 the rule stored.
    QString mstrBillNumFormat;

    // Loads the rule of mstrBillEnName (storing the default one when none is stored yet)
    // and the token list.
    void Init() override;

    void btnInsert_Click();
    void grdView_DblClick();
    void btnOk_Click();
    void btnCancel_Click();
    void reject() override { btnCancel_Click(); }

private:
    void InsertCodeAtCaret(const QString& strCode);
    void FillCodeList();
    QString key() const;

    QLabel* lblCaption = nullptr;
    TextBox* txtNumFormat = nullptr;
    VSFlexGrid* grdView = nullptr;
    QCheckBox* chkTestFormatLogic = nullptr;
};
