#pragma once
// The common file dialog of a window, with the members the program's routines set
// and read: FileName, Filter ("text|pattern|text|pattern": caption and pattern pairs),
// CancelError and ShowSave / ShowOpen.  Tests derive from it and answer in
// AskFileName instead of showing a window.
#include <QString>

class QWidget;

class CommonDialog {
public:
    explicit CommonDialog(QWidget* parent = nullptr) : m_parent(parent) {}
    virtual ~CommonDialog() = default;

    QString FileName;     // preset before showing; the chosen path afterwards
    QString Filter;       // "QMB11文件|*.QMB11"
    QString DialogTitle;
    bool CancelError = false;

    // Shows the dialog; true when a file was chosen.  On cancel: raises VbError
    // errnum::kDialogCancelled when CancelError is set, otherwise returns false.
    bool ShowSave(QWidget* owner = nullptr) { return show(true, owner); }
    bool ShowOpen(QWidget* owner = nullptr) { return show(false, owner); }

    // Scripting for tests: while active, no dialog is shown; each call takes the next
    // scripted answer (an empty text is a cancel, as is an exhausted script) and the
    // initial file name asked with is recorded.
    static void Activate();
    static void Deactivate();
    static bool IsActive();
    static void PushAnswer(const QString& fileName);
    static QString LastInitialFileName();
    // The next scripted answer: false when none is left.
    static bool NextScripted(QString* out);

    // A Filter text as a Qt name filter: "QMB11文件 (*.QMB11)".
    static QString QtFilter(const QString& filter);

protected:
    // The chosen path, or an empty text when the operator cancelled.
    virtual QString AskFileName(bool save);

private:
    QWidget* m_parent;
    QWidget* m_owner = nullptr;
    bool show(bool save, QWidget* owner);
};

// The folder browser: the chosen folder's full path, or empty text when cancelled.
// Scripted through the same answers as the common dialog when that is active.
QString BrowseForFolderDialog(QWidget* owner, const QString& title);
