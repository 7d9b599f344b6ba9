#pragma once
// An operator changes a password of the main database's operators by typing the user
// name, the old password and the new one twice.
#include <QDialog>
#include <QString>

class frmxt_Pwd_Edit : public QDialog {
    Q_OBJECT
public:
    explicit frmxt_Pwd_Edit(QWidget* parent = nullptr);

    // True when an operator with the (trimmed) user name exists and the password is his
    // (blanks at both ends and letter case do not count).
    bool canPass(const QString& strUser, const QString& strPwd);
    // Gives that operator the new password, hashed with a fresh salt; false after a
    // reported failure, which leaves the old password in force.
    bool UpdatePwd(const QString& strUser, const QString& strPwd, const QString& strPwdNew);

    void btnOk_Click();
    void btnExit_Click();
    void reject() override { btnExit_Click(); }
};
