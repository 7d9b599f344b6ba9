#pragma once
// The common file dialog of a window, with the members the program's routines set
// and read: FileName, Filter ("text|pattern|text|pattern", the old control's form),
// CancelError and ShowSave / ShowOpen.  Tests derive from it and answer in
// AskFileName instead of showing a window.
#include <QString>

class QWidget;

namespace cdlerr {
constexpr long kCancel = 32755;  // raised by ShowSave / ShowOpen on cancel when CancelError is set
}

class CommonDialog {
public:
    explicit CommonDialog(QWidget* parent = nullptr) : m_parent(parent) {}
    virtual ~CommonDialog() = default;

    QString FileName;     // preset before showing; the chosen path afterwards
    QString Filter;       // "QMB11文件|*.QMB11"
    QString DialogTitle;
    bool CancelError = false;

    // Shows the dialog; true when a file was chosen.  On cancel: raises VbError
    // cdlerr::kCancel when CancelError is set, otherwise returns false.
    bool ShowSave() { return show(true); }
    bool ShowOpen() { return show(false); }

    // The old filter form as a Qt name filter: "QMB11文件 (*.QMB11)".
    static QString QtFilter(const QString& filter);

protected:
    // The chosen path, or an empty text when the operator cancelled.
    virtual QString AskFileName(bool save);

private:
    QWidget* m_parent;
    bool show(bool save);
};
