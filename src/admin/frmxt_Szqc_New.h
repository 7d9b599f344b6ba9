#pragma once
// "把现在设为期初": makes the present stock and money the new period opening, at the
// time the window shows (refreshed every second until the operator confirms).
#include <QDateTime>
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QTimer;

class frmxt_Szqc_New : public QDialog {
    Q_OBJECT
public:
    explicit frmxt_Szqc_New(QWidget* parent = nullptr);

    void btnSave_Click();
    void btnExit_Click();
    void Timer1_Timer();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Writes the opening; true once committed.
    bool SetNowAsQc();
    void setWaiting();

    QTextBrowser* rtbNote;
    QLabel* lblNow;
    QTimer* Timer1;
    QProgressBar* pgbJindu;
    QPushButton* btnSave;
    QPushButton* btnExit;
    QDateTime m_datNow;
    bool m_writing = false;
};
