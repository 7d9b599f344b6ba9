#pragma once
// What the program's small dialogs repeat, made in one place so that they look alike:
// the two kinds of title, the pair of icon buttons of the pickers, and the body of the
// dialogs that show a note to read before the operator goes on.
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QTextBrowser;
class QVBoxLayout;
class QWidget;

// The centred title of a report or a one-step dialog ("《清理旧帐》"): the window's
// font, half as large again and bold.  Object name lblTitle.
QLabel* MakeTitleLabel(QWidget* parent, const QString& text);

// The banner across the top of a settings window: its title in large type on a white
// ground.  Object name lblTitle.
QLabel* MakeTitleBanner(QWidget* parent, const QString& text);

// The OK and Cancel buttons of a picker: icons without text, with the tool tips
// "确定" and "取消"; object names btnOk and btnCancel; neither is an auto default.
void MakeIconOkCancel(QWidget* parent, QPushButton*& ok, QPushButton*& cancel);

// The head of a note dialog: the title (MakeTitleLabel), the caption over the note and
// the note itself (rtbNote, at least `noteWidth` × `noteHeight` pixels, stretching),
// added to `layout`.  The caller fills the note and adds its own rows below it.
QTextBrowser* AddNoteHead(QVBoxLayout& layout, QWidget* parent, const QString& title, const QString& noteCaption,
                          int noteWidth, int noteHeight);
