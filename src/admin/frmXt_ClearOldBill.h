#pragma once
// "清理旧帐": deletes every document of the 22 kinds and every opening but the current
// one, once no document lies after the current opening date.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;

class frmXt_ClearOldBill : public QDialog {
    Q_OBJECT
public:
    explicit frmXt_ClearOldBill(QWidget* parent = nullptr);

    void btnGo_Click();
    void btnExit_Click();
    void reject() override;

    // The fixed note of the window, four paragraphs.
    static QString NoteText();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool CheckBeforeClear();
    // True when everything was deleted; *refused when the check inside refused.
    bool DeleteOldBills(bool* refused);
    void setReady();
    void stepProgress();

    QTextBrowser* rtbNote;
    QLabel* lblProgress;
    QProgressBar* pgbJindu;
    QPushButton* btnGo;
    QPushButton* btnExit;
    bool m_working = false;
};
