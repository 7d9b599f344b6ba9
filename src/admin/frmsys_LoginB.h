#pragma once
// The login window with the database list of the workstation.
#include <QDialog>

class QMenu;
class QTableWidget;

class frmsys_LoginB : public QDialog {
    Q_OBJECT
public:
    explicit frmsys_LoginB(QWidget* parent = nullptr);
    bool mblnLoginSucceed = false;

    void btnOk_Click();
    void btnExit_Click();
    void btnPcNumSetting_Click();
    void reject() override { btnExit_Click(); }

    // Reads the database list into the grid and selects the row of plngCurrentDbId.
    void FillList();
    // Enables the pop-up menu's items for the current row.
    void PreparePopMenu();
    // Runs the pop-up menu's item by its tool name (without regard to case).
    void ExecPopTool(const QString& toolName);
    QMenu* popDbList() const { return m_pop; }
    QTableWidget* grdView() const { return m_grid; }
    int ColIndex(const QString& key) const;
    // The entry number of the current row, -1 when no entry row is current.
    long CurrentDbId() const;

private:
    bool askAdminPassword(long n);
    // A row of an entry added by the list's dialogs, at the bottom; the current row stays.
    void addEntryRow(long id, long type, const QString& dbKey, const QString& dbNote, const QString& detail);
    void updateCurrentRow(const QString& dbKey, const QString& dbNote, const QString& detail);
    void removeCurrentRow();
    QTableWidget* m_grid = nullptr;
    QMenu* m_pop = nullptr;
};
