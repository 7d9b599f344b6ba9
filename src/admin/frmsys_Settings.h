#pragma once
// The connection and workstation settings window, and the workstation-number window.
#include <QDialog>

class QComboBox;

// Fills a list with the workstation numbers 1 to plngMaxPcNum except the multiples of
// 10, each carrying its number, and selects plngPcNum (nothing when it is not offered).
void FillPcNumList(QComboBox* cbo);

class frmsys_Setting : public QDialog {
    Q_OBJECT
public:
    explicit frmsys_Setting(QWidget* parent = nullptr);
    bool blnConnectSucceed = false;

    void optArchitectureSingle_Click();
    void optArchitectureLan_Click();
    void btnOk_Click();
    void btnExit_Click();
    void btnBackup_Click();
    void btnRestore_Click();
    void btnClear_Click();
    void btnUpdateMdb_Click();
    // Clears the business documents of the local main file, keeping the master data.
    bool ClearMdbKeepYwdata();
    void reject() override { btnExit_Click(); }

private:
    void resetNetworkBoxes();
    void setLocalControlsEnabled(bool on);
};

class frmsys_PcNum : public QDialog {
    Q_OBJECT
public:
    explicit frmsys_PcNum(QWidget* parent = nullptr);
    // The database list's entry whose database the chosen number is checked against
    // (-1: none).
    long mlngDbId = -1;
    void btnOk_Click();
    void btnExit_Click();
    void reject() override { btnExit_Click(); }
};
