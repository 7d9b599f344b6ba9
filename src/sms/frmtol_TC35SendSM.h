#pragma once
// 批量发送短信: one text to a list of mobile numbers through the GSM modem, each row
// marked sent or failed, four counters and a time-stamped log; stop and re-send.
// The list is the queue table of the configuration store (smsqueue.h), written at
// every change, so that it survives a crash; a normal close empties it.
#include "sms/modem/tc35.h"
#include "smsrecipienttarget.h"
#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <memory>

class ActiveBar;
class ComboBox;
class MultiLineTextBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class TextBox;
class VSFlexGrid;

class frmtol_TC35SendSM : public QDialog, public SmsRecipientTarget {
    Q_OBJECT
public:
    explicit frmtol_TC35SendSM(QWidget* parent = nullptr);
    ~frmtol_TC35SendSM() override;

    void AddNewRowToGridMobile(const QString& strMobileNum, const QString& strMobileOwner,
                               const QString& strMobileFromTable, double dblMobileFromTableId) override;
    void AddNewRowsToGridMobile(const std::vector<SmsRecipient>& rows) override;

    void btnSend_Click();
    void btnStop_Click();
    void btnRemoveMobile_Click();
    void ExecPopTool(const QString& toolName);
    void ShowCounters();
    void WriteLog(const QString& text);
    // The right-button menu of the list: "重新发送" only for a sent or failed row.
    void PrepareMobileMenu();

    // True while a run of any sender form is going on (the idle lock waits for it).
    static bool RunInProgress();
    bool Running() const { return m_running; }

    // The serial port handed to the modem and the modem object itself.
    QtSerialPort MSComm;
    std::unique_ptr<TC35> mobjTC35;

    ComboBox* cboComPort = nullptr;
    TextBox* txtCenterNo = nullptr;
    MultiLineTextBox* txtMsg = nullptr;
    QLabel* lblMsgLen = nullptr;
    VSFlexGrid* grdMobile = nullptr;
    QPushButton *btnAddMobile = nullptr, *btnRemoveMobile = nullptr;
    TextBox *txtJls = nullptr, *txtNotSendCount = nullptr, *txtSendSuccessCount = nullptr, *txtSendFaildCount = nullptr;
    QPushButton *btnSend = nullptr, *btnStop = nullptr, *btnExit = nullptr;
    QListWidget* lstLog = nullptr;
    QGroupBox *fraSetting = nullptr, *fraMsg = nullptr, *fraMobile = nullptr;
    ActiveBar* abrPopMenu = nullptr;

public slots:
    void done(int r) override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QHash<QString, QPixmap> m_images;  // "Stop", "Go", "Ok", "Faild"
    QHash<QString, int> m_sourceRows;  // "<table>|<id>" of the imported rows, for the duplicate test
    bool m_stop = false;
    bool m_running = false;
    bool m_unloaded = false;
    void load();
    void unload();
    void buildForm();
    int col(const char* key) const;
    // The list's column numbers, looked up once for a pass over its rows (a loaded
    // layout or a moved column changes them, so each pass looks them up anew).
    struct Cols {
        int caption, state, num, owner, from, table, tableId, rowState, id;
    };
    Cols cols() const;
    // Fills row `at` (-1: a new row at the end); `from` is the source's caption.
    int appendRow(const Cols& c, const SmsRecipient& r, const QString& from, long id, int state, int at = -1);
    void setRowState(const Cols& c, int row, int state);
    void selectOnly(int row);  // the row alone is selected
    void showNumberColour(const Cols& c, int row);
    void showNumberColours();
    void rebuildSourceIndex();
    static QString sourceKey(const QString& table, double id);
    void setLocked(bool locked);
    void finishRun();
};
