#include "popupprotocol.h"
#include <QApplication>
#include <QHideEvent>
#include "forms/docroles.h"
#include "grids/gridfw.h"
#include "platform/formkeys.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "forms/framehost.h"
#include <QGuiApplication>
#include <QCloseEvent>
#include <QKeyEvent>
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

PushBrowser::PushBrowser(QWidget* parent) : QDialog(parent)
{
    // A browser floats over the frame beside the window it pushes into: the frame's
    // keys for its windows work from it too.
    AddWindowRoundKeys(*this);
}

void PushBrowser::PlaceBottomRight()
{
    QWidget* frame = MainFrameWidget();
    if (!frame) return;
    const QRect f = frame->geometry();
    const int top = f.height() - height() - 1500 / flex::kTwipsPerPixel;
    const int left = f.width() - width() - 300 / flex::kTwipsPerPixel;
    // A browser larger than the frame keeps its top left corner on the frame.
    move(f.x() + qMax(left, 0), f.y() + qMax(top, 0));
}

void PushBrowser::reject() { hide(); }

void PushBrowser::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape: hide(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: return;
    default: QDialog::keyPressEvent(e);
    }
}

void PushBrowser::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    // Put away while the clerk works in it (Esc, 关闭, the push's own end), the browser
    // hands the keyboard back to the form it pushes into, at the grid it serves: left to
    // the desktop, no window may be active, and the form's access keys (Alt+L) and a
    // scan would find nothing or the wrong cell.  (By the time it is told, the window
    // system may have taken the activation from it already.)  A browser put away while
    // another window has the keyboard leaves it there.
    const QWidget* active = QApplication::activeWindow();
    if (e->spontaneous() || (active && active != this) || !frmTarget || !frmTarget->isVisible()) return;
    frmTarget->window()->activateWindow();
    if (!grdTarget || !grdTarget->isVisible() || !grdTarget->isEnabled()) return;
    grdTarget->setFocus(Qt::OtherFocusReason);
    // The grid is told it was reached as by its access key (Alt+L): a document's grid
    // then goes to its blank entry row.  The cell the push left on the last pushed line's
    // 条形码 would take the next scan as that line's new goods.
    QEvent reached(formkeys::AccessKeyEvent());
    QCoreApplication::sendEvent(grdTarget, &reached);
}

void PushBrowser::closeEvent(QCloseEvent* e)
{
    // The title bar's close unloads the instance (its layouts are saved on the way); the
    // next opening loads it afresh.
    QDialog::closeEvent(e);
    if (!e->isAccepted()) return;
    hide();
    deleteLater();
}

void PushBrowser::refusePush(const QString& strRefusal)
{
    MsgBox(strRefusal, vb::vbOKOnly, QStringLiteral("提示信息"));
}

std::vector<int> PushBrowser::SelectedListRows(const VSFlexGrid& list)
{
    std::vector<int> rows;
    const int count = list.SelectedRows();
    rows.reserve(size_t(qMax(count, 0)));
    for (int i = 0; i < count; ++i) rows.push_back(list.SelectedRow(i));
    return rows;
}

std::vector<int> PushBrowser::ChosenListRows(const VSFlexGrid& list)
{
    std::vector<int> rows = SelectedListRows(list);
    if (rows.empty() && list.Row() >= list.FixedRows() && list.Row() < list.Rows()) rows.push_back(list.Row());
    return rows;
}

std::vector<int> PushBrowser::AllListRows(const VSFlexGrid& list)
{
    std::vector<int> rows;
    for (int r = list.FixedRows(); r < list.Rows(); ++r) rows.push_back(r);
    return rows;
}

int PushBrowser::PushGoodsRows(const std::vector<int>& rows, const QString& strRefusal, const std::function<long(int)>& spIdOf)
{
    QPointer<QWidget> target(frmTarget.data());
    auto* ahead = dynamic_cast<SpLineTarget*>(target.data());
    if (ahead) {
        std::vector<long> goods;
        for (int row : rows) goods.push_back(spIdOf(row));
        ahead->ReadGoodsAhead(goods);
    }
    const int pushed = PushSelectedRows<SpLineTarget>(rows, PushRow::BlankRow, strRefusal,
                                                      [&](SpLineTarget& t, int row, long at) { t.InitRowById(spIdOf(row), at); });
    if (ahead && target) ahead->DropGoodsAhead();
    return pushed;
}

int PushBrowser::pushRows(const std::vector<int>& rows, PushRow at, const QString& strRefusal,
                          const std::function<void(int, long)>& call)
{
    if (!frmTarget || (at != PushRow::None && !grdTarget)) {
        refusePush(strRefusal);
        return 0;
    }
    QPointer<QWidget> target(frmTarget);
    QPointer<PushBrowser> self(this);
    const bool wasPushing = m_pushing;
    m_pushing = true;
    int made = 0;
    for (int row : rows) {
        // The target (or this browser) may go while it takes a row: nothing more then.
        if (!self || !target || target != frmTarget) break;
        long targetRow = 0;
        if (at != PushRow::None) {
            if (!grdTarget) break;
            switch (at) {
            case PushRow::BlankRow: targetRow = grdTarget->Rows() - 1; break;
            case PushRow::AfterLast: targetRow = grdTarget->Rows(); break;
            case PushRow::Current: targetRow = grdTarget->Row(); break;
            case PushRow::None: break;
            }
        }
        call(row, targetRow);
        ++made;
    }
    if (self) m_pushing = wasPushing;
    return made;
}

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
        browser->PlaceBottomRight();
    }
    browser->InitForCaller();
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

PushBrowser* ShowPushBrowser(const QString& strFormName, QWidget* frmTarget, VSFlexGrid* grdTarget,
                             const PushCallerInputs& inputs)
{
    return ShowPushBrowser(strFormName, frmTarget, grdTarget, [inputs](PushBrowser& b) { b.SetCallerInputs(inputs); },
                           false);
}

void UnloadPushBrowser(const QString& strFormName)
{
    PushBrowser* browser = loadedBrowser(strFormName);
    if (!browser) return;
    browser->hide();
    if (browser->IsPushing()) browser->deleteLater();
    else delete browser;
}
