#pragma once
// The login window of a workstation with one configured main database.
#include <QDialog>

class frmsys_LoginA : public QDialog {
    Q_OBJECT
public:
    explicit frmsys_LoginA(QWidget* parent = nullptr);
    bool mblnLoginSucceed = false;

    void btnOk_Click();
    void btnOption_Click();
    void btnExit_Click();
    // Shows the mode, server and database now in the globals.
    void RefreshModeLabels();
    void reject() override { btnExit_Click(); }

private:
    bool connectMainDb();
};
