#pragma once
// The one dialog of the local entries of the database list: new (a copy of the empty
// template), attach (an existing file) and edit (the backup folder).  The three forms
// are thin classes over it, each with its row of captions, fault texts, file button
// and file tests.
#include "platform/popupdialog.h"
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

struct LocalDbSettingKind {
    enum class Mode { New, Attach, Edit };
    Mode mode;
    const char* caption;
    const char* faultHead;      // the text the gathered faults follow
    const char* emptyFileFault; // nullptr: the file is not asked for (Edit)
    const char* fileButton;     // nullptr: no file button (Edit)
    const char* fileHint;
    const char* backupButton;
    const char* success;
};

class LocalDbSettingDialog : public PopupDialog {
    Q_OBJECT
public:
    // Results (and for Edit, mlngDbId the input).
    long mlngDbId = -1;
    QString mstrDbKey;
    QString mstrDbNote;
    QString mstrFilePath;
    QString mstrBackupPath;

    void btnFilePath_Click();
    void btnBackupPath_Click();
    void btnOk_Click();
    void btnExit_Click();
    void reject() override { btnExit_Click(); }

    // The faults of the fields as they are, in the order they are told; empty when none.
    QStringList Faults() const;

    QLineEdit* txtDbKey;
    QLineEdit* txtDbNote;
    QPlainTextEdit* rtbFilePath;
    QPlainTextEdit* rtbBackupPath;
    QPushButton* btnFilePath = nullptr;
    QPushButton* btnBackupPath;

    // A folder as stored: with "/" appended when it does not end in one.
    static QString StoredFolder(const QString& folder);

protected:
    LocalDbSettingDialog(const LocalDbSettingKind& kind, QWidget* parent);
    const LocalDbSettingKind& m_kind;
    // Writes the entry's keys (new entries get their number first); false when the
    // template could not be copied (New), after telling so.
    bool save();
};
