#include "modal.h"
#include <QDialog>

namespace {
ModalRunner& runner()
{
    static ModalRunner r;
    return r;
}
} // namespace

int ShowModal(QDialog& dlg)
{
    if (runner()) return runner()(dlg);
    return dlg.exec();
}

void SetModalRunner(ModalRunner r) { runner() = std::move(r); }
