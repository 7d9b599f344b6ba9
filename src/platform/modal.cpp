#include "modal.h"
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>

namespace {
ModalRunner& runner()
{
    static ModalRunner r;
    return r;
}
} // namespace

QWidget* ModalOwner()
{
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

int ShowModal(QDialog& dlg)
{
    QPointer<QWidget> back = QApplication::activeWindow();
    if (!back || back == &dlg) back = dlg.parentWidget() ? dlg.parentWidget()->window() : ModalOwner();
    const int result = runner() ? runner()(dlg) : dlg.exec();
    if (back && back != &dlg && back->isVisible() && !back->isActiveWindow()) back->activateWindow();
    return result;
}

void SetModalRunner(ModalRunner r) { runner() = std::move(r); }
