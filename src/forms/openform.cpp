#include "openform.h"
#include "forms/framehost.h"
#include "forms/docroles.h"
#include "platform/formregistry.h"
#include "platform/popupdialog.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

namespace {
QMdiSubWindow* openChild(QMdiArea& area, const QString& name)
{
    for (QMdiSubWindow* sub : area.subWindowList())
        if (sub->widget() && sub->widget()->objectName().compare(name, Qt::CaseInsensitive) == 0) return sub;
    return nullptr;
}

void bringToFront(QMdiArea& area, QMdiSubWindow& sub)
{
    if (sub.isMinimized()) sub.showNormal();
    else sub.show();
    area.setActiveSubWindow(&sub);
}

QWidget* open(const QString& name, const double* documentId)
{
    QMdiArea* area = MainMdiArea();
    if (!area) {
        TellFormUnavailable(name);
        return nullptr;
    }
    QMdiSubWindow* sub = openChild(*area, name);
    std::unique_ptr<QWidget> made;
    QWidget* form = sub ? sub->widget() : nullptr;
    if (!form) {
        made.reset(formregistry::Create(name));
        form = made.get();
    }
    if (!form) {
        TellFormUnavailable(name);
        return nullptr;
    }
    if (documentId) {
        auto* doc = dynamic_cast<DocumentWindow*>(form);
        if (!doc) {
            TellFormUnavailable(name);
            return nullptr;
        }
        // An open window that keeps its document (it said why) is still brought up.
        if (!doc->SetDocumentId(*documentId) && made) return nullptr;
    }
    if (made) {
        sub = area->addSubWindow(made.release());
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringToFront(*area, *sub);
    return form;
}
} // namespace

QWidget* OpenForm(const QString& strFormName) { return open(strFormName, nullptr); }

QWidget* OpenForm(const QString& strFormName, double dblDocumentId) { return open(strFormName, &dblDocumentId); }

QWidget* OpenForm(const QString& strFormName, const std::function<bool(QWidget&)>& prepare)
{
    QMdiArea* area = MainMdiArea();
    if (!area) {
        TellFormUnavailable(strFormName);
        return nullptr;
    }
    QMdiSubWindow* sub = openChild(*area, strFormName);
    std::unique_ptr<QWidget> made;
    QWidget* form = sub ? sub->widget() : nullptr;
    if (!form) {
        made.reset(formregistry::Create(strFormName));
        form = made.get();
    }
    if (!form) {
        TellFormUnavailable(strFormName);
        return nullptr;
    }
    if (prepare && !prepare(*form)) return nullptr;
    if (made) {
        sub = area->addSubWindow(made.release());
        sub->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringToFront(*area, *sub);
    return form;
}
