#pragma once
// The windows that work on template files outside the print form itself: the rename
// and save-as dialogs of one template, the export and import of every user-defined
// template of the store, and the dialog that asks where page pictures go.
#include "platform/popupdialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// Gathers the faults of a save folder and a new folder name under it, as the export
// windows show them: both emptiness lines, then the first of "the folder cannot take
// data" (not an absolute path, no such folder, not writable) and "the folder exists".
// Empty when there is none.
QString SaveFolderFaults(const QString& strPath, const QString& strFolderName, const QString& strEmptyNameLine);
// The store of every report's templates: the program folder's "Rpt/".
QString RptStoreRoot();
// True when `folder` is the store, lies inside it or holds it.
bool TouchesRptStore(const QString& folder);
// Asks the folder browser and gives the folder with a closing "/", or empty text.
QString BrowseSaveFolder(QWidget* owner, const QString& title);

// The rename and save-as dialogs share their look; `saveAs` picks the caption, the
// label and the checks.
class RptFileNameDialog : public PopupDialog {
    Q_OBJECT
public:
    RptFileNameDialog(bool saveAs, QWidget* parent);
    QString mstrExtName;
    QString mstrRptNameOld;
    QString mstrRptNameNew;
    QString mstrRptFilePath;  // the template's folder, ending in "/"
    void Init() override;
    void btnOk_Click();
    QLineEdit* txtRptNameOld = nullptr;
    QLineEdit* txtRptNameNew = nullptr;
    QLabel* lblExtNameOld = nullptr;
    QLabel* lblExtNameNew = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // A file of the folder other than the template itself carries the name (letter
    // case ignored, as the template folders of the shipped program are read).
    bool nameTaken(const QString& strName) const;

private:
    bool m_saveAs;
};

class frmxt_RptFile_Rename : public RptFileNameDialog {
    Q_OBJECT
public:
    explicit frmxt_RptFile_Rename(QWidget* parent = nullptr) : RptFileNameDialog(false, parent) {}
};

class frmxt_RptFile_SaveAs : public RptFileNameDialog {
    Q_OBJECT
public:
    explicit frmxt_RptFile_SaveAs(QWidget* parent = nullptr) : RptFileNameDialog(true, parent) {}
};

// Export and import of the whole store share the path box, the progress bars and the
// buttons.
class RptFoldersDialog : public PopupDialog {
    Q_OBJECT
public:
    RptFoldersDialog(bool exporting, QWidget* parent);
    void btnGetFolder_Click();
    virtual void btnOk_Click() = 0;
    QPlainTextEdit* txtPath = nullptr;
    QPushButton* btnGetFolder = nullptr;
    QProgressBar* pgbFolder = nullptr;
    QProgressBar* pgbFile = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    // Copies with the progress bars; false (the operator told which file failed) when
    // a step fails.
    bool copyFolders(const QString& from, const QString& to);
    class QGridLayout* m_grid = nullptr;

private:
    QString m_browseTitle;
};

class frmpop_ExportRpt : public RptFoldersDialog {
    Q_OBJECT
public:
    explicit frmpop_ExportRpt(QWidget* parent = nullptr);
    void btnOk_Click() override;
    QLineEdit* txtFolderName = nullptr;
};

class frmpop_ImportRpt : public RptFoldersDialog {
    Q_OBJECT
public:
    explicit frmpop_ImportRpt(QWidget* parent = nullptr);
    void btnOk_Click() override;
    QPlainTextEdit* txtRptPath = nullptr;
};

class frmpop_Bill_ExportAsPic : public PopupDialog {
    Q_OBJECT
public:
    explicit frmpop_Bill_ExportAsPic(QWidget* parent = nullptr);
    QString mstrFolderPath;  // the folder made for the pictures: the save path and the name
    QString mstrFormat;      // "JPG" or "BMP"
    void btnGetFolder_Click();
    void btnOk_Click();
    QPlainTextEdit* txtPath = nullptr;
    QPushButton* btnGetFolder = nullptr;
    QLineEdit* txtFolderName = nullptr;
    QComboBox* cboFormat = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};
