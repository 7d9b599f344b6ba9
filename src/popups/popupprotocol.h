#pragma once
// The caller's side of the two ways a pop-up works with the form that opens it.
//
// A modal pop-up (picker) is a PopupDialog: the caller takes an instance, places it,
// sets its typed inputs, lets it initialise, shows it through ShowModal, reads the
// results only when the operator confirmed, and unloads it, cancelled or not.  The
// pop-up itself only hides on confirming or cancelling; the unload (deleting the
// instance) is what saves its layouts.  RunModalPopup does these steps in this order
// for every caller.
//
// A push browser (PushBrowser) stays open beside its caller and pushes the rows the
// operator inserts into the caller through the call-back interfaces of
// popups/pushtargets.h.  There is one instance per browser name for the whole program;
// a later caller re-targets it.  ShowPushBrowser and ShowSpViewer are the caller's side.
#include "platform/popupdialog.h"
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class VSFlexGrid;

// Where a modal pop-up appears.
enum class PopupPlace {
    OwnSettings,   // where the pop-up places itself
    BelowCell,     // just below the current cell of the caller's grid (MoveFrmBelowGrdCell)
    ScreenCentre,  // in the middle of the screen (the pop-ups' own picture lists)
};

// Moves a window to the middle of its screen.
void CentreOnScreen(QWidget& frm);

// Runs a modal pop-up already taken: places it, calls setInputs, runs its initialiser
// (Init), shows it and, when the operator confirmed, calls readResults.  True when the
// operator confirmed.  The caller still owns (and then unloads) the instance.
template <class T>
bool RunModalPopupOn(T& dlg, const std::function<void(T&)>& setInputs, const std::function<void(T&)>& readResults,
                     PopupPlace place = PopupPlace::OwnSettings, VSFlexGrid* grdBelowCell = nullptr);

// The whole modal protocol on a registered form: takes a new instance of the form
// strFormName as T (refused with "窗口“<name>”不可用。" when there is none or it is not a
// T), then runs it as RunModalPopupOn does, and unloads it before returning, whether
// the operator confirmed or not.  True only when the operator confirmed (readResults has
// then run).
template <class T>
bool RunModalPopup(const QString& strFormName, const std::function<void(T&)>& setInputs,
                   const std::function<void(T&)>& readResults, PopupPlace place = PopupPlace::OwnSettings,
                   VSFlexGrid* grdBelowCell = nullptr)
{
    std::unique_ptr<T> dlg = CreatePopup<T>(strFormName);
    if (!dlg) return false;
    return RunModalPopupOn<T>(*dlg, setInputs, readResults, place, grdBelowCell);
}

namespace popupdetail {
void Place(QWidget& dlg, PopupPlace place, VSFlexGrid* grdBelowCell);
}

template <class T>
bool RunModalPopupOn(T& dlg, const std::function<void(T&)>& setInputs, const std::function<void(T&)>& readResults,
                     PopupPlace place, VSFlexGrid* grdBelowCell)
{
    popupdetail::Place(dlg, place, grdBelowCell);
    if (setInputs) setInputs(dlg);
    const bool confirmed = ShowPopup(dlg);  // raises the cancel flag, Init, ShowModal
    if (confirmed && readResults) readResults(dlg);
    return confirmed;
}

// A push browser: its target form and grid, kept as guarded pointers so that a target
// that is gone is never called.  Subclasses (frmpop_SpViewer) add their own inputs.
class PushBrowser : public QDialog {
    Q_OBJECT
public:
    explicit PushBrowser(QWidget* parent = nullptr);

    QPointer<QWidget> frmTarget;
    QPointer<VSFlexGrid> grdTarget;

    // The load-time work (preselections, visible tabs, size) that the first caller's
    // inputs decide; run once, when the instance is made.  Later callers only re-target.
    virtual void LoadForFirstCaller() {}
    bool IsLoadedForCaller() const { return m_loaded; }

    // True while the browser is calling into its target: an unload asked for meanwhile
    // waits until the call is over.
    bool IsPushing() const { return m_pushing; }

protected:
    void SetPushing(bool on) { m_pushing = on; }

private:
    friend PushBrowser* ShowPushBrowser(const QString&, QWidget*, VSFlexGrid*, const std::function<void(PushBrowser&)>&,
                                        bool);
    bool m_loaded = false;
    bool m_pushing = false;
};

// The caller's side of a push browser, in this order: takes the one instance of the
// browser strFormName (made through the form registry at the first call, owned by the
// main frame frmxt_MDI), sets frmTarget and grdTarget, calls setInputs, runs the
// load-time work when the instance is new, and shows it: modeless beside the caller,
// or, with blnModal, modally without an owner (the call returns when the browser
// hides).  A browser already shown modeless is only re-targeted and brought to the
// front, also when blnModal asks for a modal wait.
//
// The browser is unloaded when any of the forms that showed it is destroyed (so a
// closed form is never a target), whether or not it is still the target.
// Returns the browser, or nullptr (after "窗口“<name>”不可用。") when no such form exists.
PushBrowser* ShowPushBrowser(const QString& strFormName, QWidget* frmTarget, VSFlexGrid* grdTarget,
                             const std::function<void(PushBrowser&)>& setInputs, bool blnModal);

// Unloads the loaded instance of the browser, visible or hidden (a caller's unload).
void UnloadPushBrowser(const QString& strFormName);

// The goods browser frmpop_SpViewer, shown for a caller:
//   frmTarget  the calling form; it must implement the call-back its kind needs
//              (pushtargets.h): SpLineTarget for document forms and the goods window,
//              SpAgreedPriceTarget for frmyw_Kh_Syb and frmyw_Gys_Syb,
//              SpBonusRateTarget for frmyw_Ywy_View;
//   grdTarget  the caller's grid that receives the goods (its rows decide the row
//              number passed to InitRowById);
//   lngKhId, lngGysId  the customer and the supplier to preselect, -1 for none (sales
//              forms pass their customer, purchase forms their supplier).
// The salesman window frmyw_Ywy_View gets the browser modally, without an owner, unless
// it is shown modeless already (then it is only re-targeted); every other caller gets
// it modeless, owned by frmxt_MDI.  Nothing is read back: the goods arrive through the
// call-backs.  Returns the browser, or nullptr when it is not available.
PushBrowser* ShowSpViewer(QWidget* frmTarget, VSFlexGrid* grdTarget, long lngKhId = -1, long lngGysId = -1);
// Unloads the goods browser (a caller's unload handler may call it; a destroyed caller
// unloads it anyway).
void UnloadSpViewer();
