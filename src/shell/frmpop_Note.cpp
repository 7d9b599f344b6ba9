/*
 * Turns a notice's time and text into one stored string and back, and runs the dialog that edits a
 * notice. The caller sets the public fields, Init copies them into the controls, and a successful
 * save copies the controls back before Confirm. Cancelling or a failed check leaves the caller's
 * title, time and text untouched.
 */
#include "frmpop_Note.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "platform/shopclock.h"
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

[[maybe_unused]] const bool kNoteEditorRegistered = TVRN_REGISTER_FORM(frmpop_Note);

QString NoteTimeText(const QDateTime& when)
{
    // Midnight on 5 March 2024 gives "2024-03-05"; one second later gives "2024-03-05 00:00:01".
    if (when.time() == QTime(0, 0)) return when.date().toString(conv::kDateFormat);
    return when.toString(conv::kDateTimeFormat);
}

QString NoteValue(const QDateTime& when, const QString& text) { return NoteTimeText(when) + u'|' + text; }

NoteParts SplitNoteValue(const QString& value)
{
    NoteParts parts;
    if (value.isEmpty()) {
        parts.time = QStringLiteral("2000-01-01");
        return parts;
    }
    // Only the first bar separates, so bars in the text survive: "2024-03-05|a|b" gives the text
    // "a|b".
    const int bar = value.indexOf(u'|');
    const QString head = bar < 0 ? value : value.left(bar);
    parts.text = bar < 0 ? QString() : value.mid(bar + 1);
    // The zero date stands for a head that could not be read, but it is also the real value of
    // 1899-12-30. The prefix test below tells the two apart, so that date is still written in the
    // notice form.
    const QDateTime when = conv::ToDate(head);
    // A head that is no date-time (not written by the board) is shown as it stands.
    const bool isTime = when != conv::ZeroDate() || head.trimmed().startsWith(QStringLiteral("1899-12-30"));
    parts.time = isTime ? NoteTimeText(when) : head;
    return parts;
}

frmpop_Note::frmpop_Note(QWidget* parent) : PopupDialog(parent)
{
    setObjectName(QStringLiteral("frmpop_Note"));
    setWindowTitle(QStringLiteral("企业公告"));
    // With these flags the title bar has a caption but no close button, which leaves the dialog's
    // own buttons as the visible ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("企业公告"), this);
    QFont f = heading->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    heading->setFont(f);
    heading->setStyleSheet(QStringLiteral("color:#1f4e8c; padding:4px 0 8px 0;"));
    outer->addWidget(heading);

    auto* grid = new QGridLayout;
    txtTitle = new TextBox(this, QStringLiteral("txtTitle"));
    txtTitle->SetMaxLength(50);
    dtpDate = new DatePicker(this, QStringLiteral("dtpDate"), true);
    dtpDate->setDisplayFormat(conv::kDateTimeFormat);
    txtNote = new MultiLineTextBox(this, QStringLiteral("txtNote"));
    txtNote->SetMaxLength(900);
    txtNote->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* l1 = new QLabel(QStringLiteral("公告主题(&T)"), this);
    auto* l2 = new QLabel(QStringLiteral("公告时间(&D)"), this);
    auto* l3 = new QLabel(QStringLiteral("公告正文(&C)"), this);
    // The buddy makes the label's mnemonic work: Alt+T moves the focus to the title box.
    l1->setBuddy(txtTitle);
    l2->setBuddy(dtpDate);
    l3->setBuddy(txtNote);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(txtTitle, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(dtpDate, 1, 1);
    grid->addWidget(l3, 2, 0, Qt::AlignTop);
    grid->addWidget(txtNote, 2, 1);
    outer->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnExit = new QPushButton(QStringLiteral("取消(&U)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    outer->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    setFixedSize(460, 340);
}

void frmpop_Note::Init()
{
    // For a new notice the caller's title, time and text are ignored: the boxes start empty and
    // the time is the shop clock's present one.
    if (mblnIsEdit) {
        txtTitle->SetText(mstrTitle);
        dtpDate->SetValue(mdatDate);
        txtNote->SetText(mstrNote);
    } else {
        txtTitle->SetText(QString());
        txtNote->SetText(QString());
        dtpDate->SetValue(ShopNow());
    }
}

void frmpop_Note::btnSave_Click()
{
    // Both checks run before anything is shown, so one message lists all faults. The title is
    // judged without its outer spaces, the text as typed.
    QString msg = QStringLiteral("由于以下原因，保存中止，请修正后重试：");
    bool fault = false;
    if (txtTitle->Text().trimmed().isEmpty()) {
        msg += QStringLiteral("\r\n    公告主题不能为空；");
        fault = true;
    }
    if (txtNote->Text().isEmpty()) {
        msg += QStringLiteral("\r\n    公告正文不能为空；");
        fault = true;
    }
    if (fault) {
        MsgBox(msg, vb::vbOKOnly, QStringLiteral("进销存管理系统 提示信息"));
        return;
    }
    // The fields are filled before Confirm, so whatever Confirm sets off finds the new values.
    mstrTitle = txtTitle->Text().trimmed();
    mdatDate = dtpDate->Value();
    mstrNote = txtNote->Text();
    Confirm();
}

void frmpop_Note::btnExit_Click()
{
    // The flag is set before reject() ends the dialog, so code that resumes on closing can already
    // read it.
    mblnIsCancel = true;
    reject();
}
