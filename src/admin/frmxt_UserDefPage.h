#pragma once
// "自定义纸张": adds a named paper size to the default printer: one of four ready sizes
// for paper 80 columns wide, or a size the operator types.
#include <QDialog>

class ComboBox;
class NumberBox;
class TextBox;

class frmxt_UserDefPage : public QDialog {
    Q_OBJECT
public:
    explicit frmxt_UserDefPage(QWidget* parent = nullptr);

    void cboPageList_Click();
    void btnAdd_Click();
    void btnExit_Click();
    // Locks (true) or unlocks the name, width and height boxes together.
    void SetPageFieldsLocked(bool blnLocked);

private:
    ComboBox* cboPageList;
    TextBox* txtPageName;
    NumberBox* txtPageWidth;
    NumberBox* txtPageHeight;
};
