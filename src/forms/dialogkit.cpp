/*
 * Builds the shared dialog widgets as children of the given parent, which then owns and deletes
 * them. Only AddNoteHead places its widgets in a layout; the other functions leave placing, and
 * any signal connections, to the caller.
 */
#include "forms/dialogkit.h"
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

QLabel* MakeTitleLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = l->font();
    // Scales the size in points: a 9 pt font becomes 13.5 pt.
    tf.setPointSizeF(tf.pointSizeF() * 1.5);
    tf.setBold(true);
    l->setFont(tf);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel* MakeTitleBanner(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("lblTitle"));
    QFont f = l->font();
    // A fixed step, not a factor: 9 pt becomes 14 pt.
    f.setPointSize(f.pointSize() + 5);
    f.setBold(true);
    l->setFont(f);
    l->setAutoFillBackground(true);
    // The selector matches the object name set above, so renaming the label would lose this style.
    l->setStyleSheet(QStringLiteral("QLabel#lblTitle { background: white; color: #1d3f7a; padding: 8px 12px; "
                                    "border-bottom: 1px solid #b8c4d6; }"));
    l->setMinimumHeight(44);
    return l;
}

namespace {
QPushButton* iconButton(QWidget* parent, const char* name, const QString& tip, QStyle::StandardPixmap icon)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setIcon(parent->style()->standardIcon(icon));
    // Push buttons in a QDialog are auto defaults unless told otherwise, and Enter could then
    // press one.
    b->setAutoDefault(false);
    return b;
}
} // namespace

void MakeIconOkCancel(QWidget* parent, QPushButton*& ok, QPushButton*& cancel)
{
    ok = iconButton(parent, "btnOk", QStringLiteral("确定"), QStyle::SP_DialogApplyButton);
    cancel = iconButton(parent, "btnCancel", QStringLiteral("取消"), QStyle::SP_DialogCancelButton);
}

QTextBrowser* AddNoteHead(QVBoxLayout& layout, QWidget* parent, const QString& title, const QString& noteCaption,
                          int noteWidth, int noteHeight)
{
    layout.addWidget(MakeTitleLabel(parent, title));
    layout.addWidget(new QLabel(noteCaption, parent));
    auto* note = new QTextBrowser(parent);
    note->setObjectName(QStringLiteral("rtbNote"));
    note->setMinimumSize(noteWidth, noteHeight);
    // Stretch 1 against the labels' 0 gives the note the spare height.
    layout.addWidget(note, 1);
    return note;
}
