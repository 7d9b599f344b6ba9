#pragma once
// The upgrade wizard of local main database files and their backups
// ("单机版数据库升级向导"): four pages that change only through their buttons and
// checks (note read, file chosen, its Admin password checked, upgrade), then the
// upgrade steps of the file's version one after the other.  A step that fails stops
// the chain: the file stays at the version that step began with and is not renamed.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextBrowser;

class frmsys_MdbUpdate : public QDialog {
    Q_OBJECT
public:
    explicit frmsys_MdbUpdate(QWidget* parent = nullptr);
    void reject() override;

    // False with the message to show when the typed text is not the Admin password of
    // the file.  The typed text reaches no message and no log.
    bool MdbAdminPwdIsRight(const QString& strMdbFile, const QString& strAdminPwd, QString& strMsg);
    // The steps, each on the file and driving the step bar; true when done.
    bool UpdateMdbV7ToV8(const QString& strMdbFile);
    bool UpdateMdbV8ToV10(const QString& strMdbFile);
    bool UpdateMdbV10ToV11(const QString& strMdbFile);

    void chkHasRead_Click();
    void btnGoPage2_Click();
    void optIsUpdateMdb_Click();
    void optIsUpdateBackupFile_Click();
    void btnViewMdbFile_Click();
    void btnViewBackupFile_Click();
    void btnGoPage3_Click();
    void btnCheckPwd_Click();
    void btnDoUpdate_Click();
    void btnComplete_Click();
    void btnExit_Click();

    QTabWidget* tabMain;
    QTextBrowser* rtbNote;
    QCheckBox* chkHasRead;
    QPushButton* btnGoPage2;
    QRadioButton* optIsUpdateMdb;
    QRadioButton* optIsUpdateBackupFile;
    QPlainTextEdit* txtMdbFile;
    QPlainTextEdit* txtBackupFile;
    QPushButton* btnViewMdbFile;
    QPushButton* btnViewBackupFile;
    QLabel* lblSelectedMdbVer;
    QLabel* lblSelectedBackupFileVer;
    QPushButton* btnGoPage3;
    QLineEdit* txtAdminPwd;
    QPushButton* btnCheckPwd;
    QPlainTextEdit* txtFileToBeUpdate;
    QLabel* lblFileVerToBeUpdate;
    QPlainTextEdit* txtUpdatePreNote;
    QPushButton* btnDoUpdate;
    QGroupBox* fraStep;
    QProgressBar* pgbZtjd;
    QProgressBar* pgbJbjd;
    QLabel* lblZtjdNote;
    QPushButton* btnComplete;
    QPushButton* btnExit;
    QLabel* lblAppVer;
    QLabel* lblMdbVer;

private:
    QString chosenPath() const;
    // The checks of a file before the next page and before the upgrade; the version
    // in `version`.  False after the refusal was shown.
    bool checkFileForUpgrade(const QString& path, long& version);
    // The refusals a browsed file gets; false after showing one.
    bool checkBrowsedFile(const QString& path);
    bool runStep(const QString& stepName, const QString& strMdbFile);
    void refreshVersionLabel(QPlainTextEdit* box, QLabel* label);
    void setBackupGroup(bool backup);
    QList<QWidget*> m_mdbGroup, m_backupGroup;
};
