#pragma once
// The notice editor "企业公告" of the notice board, and the text form of a notice.
//
// A notice is a row of TPara named "frmxt_Main_Note": its caption the title, its
// value the time as text, "|" and the text as typed.  The time is written
// "yyyy-MM-dd HH:mm:ss", or the date alone at midnight, whatever the locale.
#include "platform/popupdialog.h"
#include <QDateTime>
#include <QString>

class DatePicker;
class MultiLineTextBox;
class QPushButton;
class TextBox;

// The parameter name of every notice.
inline const QString kNoteParaName = QStringLiteral("frmxt_Main_Note");
// The time of a notice as it is stored and shown.
QString NoteTimeText(const QDateTime& when);
// The stored value of a notice: the time, "|", the text.
QString NoteValue(const QDateTime& when, const QString& text);
// A stored value split at its first "|": the time written back in the notice form
// (a part that is no date-time stands as it is; an empty value gives "2000-01-01")
// and the text after it (empty when there is no "|").
struct NoteParts {
    QString time;
    QString text;
};
NoteParts SplitNoteValue(const QString& value);

class frmpop_Note : public PopupDialog {
    Q_OBJECT
public:
    explicit frmpop_Note(QWidget* parent = nullptr);

    bool mblnIsEdit = false;  // true: edit an existing notice
    QString mstrTitle;
    QDateTime mdatDate;
    QString mstrNote;

    void Init() override;
    void btnSave_Click();
    void btnExit_Click();

    TextBox* txtTitle;
    DatePicker* dtpDate;
    MultiLineTextBox* txtNote;
    QPushButton* btnSave;
    QPushButton* btnExit;
};
