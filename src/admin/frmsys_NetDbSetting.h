#pragma once
// The network entry of the database list ("网络版数据库连接设置"): a PostgreSQL
// database added to the list, or an entry edited, once a connection test opens it.
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

// The message of a failed connection test (results 0 to 3, 5 and 6) with the server and
// database as typed; nothing for 4 or any other result.  One wording for the settings
// window and this one.
void ShowConnectTestMessage(long result, const QString& server, const QString& database);

class frmsys_NetDbSetting : public QDialog {
    Q_OBJECT
public:
    explicit frmsys_NetDbSetting(QWidget* parent = nullptr);

    long mlngDbId = -1;
    bool mblnConnectSucceed = false;
    QString mstrDbKey;
    QString mstrDbNote;
    QString mstrServer;
    QString mstrSaPwd;
    QString mstrSqlDbName;
    long menmSqlLoginMode = -1;

    // Loads entry mlngDbId for editing.
    void Init();
    void btnOk_Click();
    void btnExit_Click();
    void reject() override { btnExit_Click(); }

    QLineEdit* txtDbKey;
    QLineEdit* txtDbNote;
    QLineEdit* txtServer;
    QLineEdit* txtPwd;
    QComboBox* cboSqlServerLoginMode;
    QLineEdit* txtDbName;

private:
    bool m_editing = false;
};
