#include "popupprotocol.h"
#include "grids/gridfw.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/vsgrid.h"
#include "forms/framehost.h"
#include <QGuiApplication>
#include <QScreen>

void CentreOnScreen(QWidget& frm)
{
    QScreen* screen = frm.screen() ? frm.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect scr = screen->geometry();
    frm.move(scr.x() + (scr.width() - frm.width()) / 2, scr.y() + (scr.height() - frm.height()) / 2);
}

namespace popupdetail {
void Place(QWidget& dlg, PopupPlace place, VSFlexGrid* grdBelowCell)
{
    switch (place) {
    case PopupPlace::BelowCell:
        if (grdBelowCell) MoveFrmBelowGrdCell(*grdBelowCell, &dlg);
        break;
    case PopupPlace::ScreenCentre: CentreOnScreen(dlg); break;
    case PopupPlace::OwnSettings: break;
    }
}
} // namespace popupdetail

PushBrowser::PushBrowser(QWidget* parent) : QDialog(parent) {}

namespace {
PushBrowser* loadedBrowser(const QString& name)
{
    return qobject_cast<PushBrowser*>(formregistry::FindLoaded(name));
}

// A caller that goes takes the browser with it: the browser never pushes into a
// closed form, and every caller's unload unloads it, as callers always did.
void unloadWithCaller(PushBrowser* browser, QWidget* caller)
{
    if (!caller) return;
    QPointer<PushBrowser> guarded(browser);
    QObject::connect(caller, &QObject::destroyed, browser, [guarded] {
        if (!guarded) return;
        guarded->hide();
        if (guarded->IsPushing()) guarded->deleteLater();
        else delete guarded.data();
    });
}
} // namespace

PushBrowser* ShowPushBrowser(const QString& strFormName, QWidget* frmTarget, VSFlexGrid* grdTarget,
                             const std::function<void(PushBrowser&)>& setInputs, bool blnModal)
{
    PushBrowser* browser = loadedBrowser(strFormName);
    if (!browser) {
        QWidget* made = formregistry::Create(strFormName);
        browser = qobject_cast<PushBrowser*>(made);
        if (!browser) {
            delete made;
            TellFormUnavailable(strFormName);
            return nullptr;
        }
    }
    browser->frmTarget = frmTarget;
    browser->grdTarget = grdTarget;
    if (setInputs) setInputs(*browser);
    unloadWithCaller(browser, frmTarget);
    if (!browser->m_loaded) {
        browser->m_loaded = true;
        browser->LoadForFirstCaller();
    }
    if (browser->isVisible()) {
        // Shown already, modeless or modal: re-targeted, brought to the front.
        browser->raise();
        browser->activateWindow();
        return browser;
    }
    if (blnModal) {
        browser->setParent(nullptr, browser->windowFlags() | Qt::Dialog);
        QPointer<PushBrowser> guarded(browser);
        ShowModal(*browser);
        return guarded.data();
    }
    if (QWidget* frame = MainFrameWidget(); frame && browser->parentWidget() != frame) {
        const QRect at = browser->geometry();
        browser->setParent(frame, browser->windowFlags() | Qt::Dialog);
        browser->setGeometry(at);
    }
    browser->setModal(false);
    browser->show();
    browser->raise();
    return browser;
}

void UnloadPushBrowser(const QString& strFormName)
{
    PushBrowser* browser = loadedBrowser(strFormName);
    if (!browser) return;
    browser->hide();
    if (browser->IsPushing()) browser->deleteLater();
    else delete browser;
}
