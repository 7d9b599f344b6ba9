#pragma once
// The idle lock, the change of operator and the idle setting: small modal windows
// owned by the MDI frame.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class frmsys_Login_Idle : public QDialog {
    Q_OBJECT
public:
    explicit frmsys_Login_Idle(QWidget* parent = nullptr);
    void btnOk_Click();
    // No Cancel: the lock closes only after the password check.
    void reject() override {}
};

class frmsys_Login_ChangeUser : public QDialog {
    Q_OBJECT
public:
    explicit frmsys_Login_ChangeUser(QWidget* parent = nullptr);
    void btnOk_Click();
    void reject() override {}
};

class frmxt_IdleSetting : public QDialog {
    Q_OBJECT
public:
    explicit frmxt_IdleSetting(QWidget* parent = nullptr);
    void btnOk_Click();
    void btnExit_Click();
    // Minutes shown for an idle time in seconds: rounded half to even, held within 1 to 15.
    static int MinutesFor(long seconds);
};
