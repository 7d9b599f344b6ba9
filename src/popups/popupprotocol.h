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
#include "forms/openform.h"
#include "platform/popupdialog.h"
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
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

// What the opener of a push browser hands it from its own form: the partner of its
// header (-1 none), the warehouse the browser starts on (a TCk id; -2 "[总仓]", also
// when the caller has none chosen) and the goods of its current line (-1 none).  Each
// browser reads the inputs its lists need.
struct PushCallerInputs {
    long partnerId = -1;
    long ckId = -2;
    long spId = -1;
    QString spName;
};

// Which row of the target's grid a push names.
enum class PushRow {
    BlankRow,   // the target's last row, its blank entry row (Rows() - 1)
    AfterLast,  // one past the last row (Rows()): a grid without a blank entry row
    Current,    // the target grid's current row
    None,       // no row: the target needs no grid
};

// A push browser: its target form and grid, kept as guarded pointers so that a target
// that is gone is never called.  Subclasses (frmpop_SpViewer, the order and stock
// lists) add their own inputs.
//
// Every browser opens at the bottom right of the main frame (PlaceBottomRight, at its
// load).  Esc and "关闭(&U)" hide it, keeping its lists and choices; closing it through
// its title bar unloads it.
class PushBrowser : public QDialog, public CallerBoundForm {
    Q_OBJECT
public:
    explicit PushBrowser(QWidget* parent = nullptr);

    QPointer<QWidget> frmTarget;
    QPointer<VSFlexGrid> grdTarget;

    // The opener's inputs, handed over at every opening before the load-time work.
    virtual void SetCallerInputs(const PushCallerInputs&) {}

    // The load-time work (preselections, visible tabs, size) that the first caller's
    // inputs decide; run once, when the instance is made.  Later callers only re-target.
    virtual void LoadForFirstCaller() {}
    // The work every opening does after the load (a list's Init), none by default.
    virtual void InitForCaller() {}
    bool IsLoadedForCaller() const { return m_loaded; }

    // True while the browser is calling into its target: an unload asked for meanwhile
    // waits until the call is over.
    bool IsPushing() const { return m_pushing; }

    // Moves the browser to the bottom right of the main frame: 1500 twips above its
    // bottom edge and 300 twips left of its right edge.
    void PlaceBottomRight();

    // Pushes the list rows `rows` into the target, one call each, in that order: casts
    // frmTarget to the role Role (a failed cast, or no target or no grid where the row
    // needs one, is refused with strRefusal and nothing is pushed), reads the target row
    // by `at` before every call, and stops when the target or the browser goes meanwhile.
    // The number of calls made.
    template <class Role>
    int PushSelectedRows(const std::vector<int>& rows, PushRow at, const QString& strRefusal,
                         const std::function<void(Role&, int listRow, long targetRow)>& call)
    {
        Role* role = dynamic_cast<Role*>(frmTarget.data());
        if (!role) {
            refusePush(strRefusal);
            return 0;
        }
        return pushRows(rows, at, strRefusal, [role, &call](int listRow, long targetRow) { call(*role, listRow, targetRow); });
    }

    // PushSelectedRows<SpLineTarget> of the goods `spIdOf` gives for each list row, into
    // the target's blank row, the target told of all the goods before the push and after
    // it (SpLineTarget::ReadGoodsAhead): many goods cost the round trips of a few.
    int PushGoodsRows(const std::vector<int>& rows, const QString& strRefusal, const std::function<long(int listRow)>& spIdOf);

    // The selected rows of a list, in the list's order of selection.
    static std::vector<int> SelectedListRows(const VSFlexGrid& list);
    // The selected rows, or the current data row when none is selected: a list filled
    // with its first row marked as current, before any click, has that row chosen.
    static std::vector<int> ChosenListRows(const VSFlexGrid& list);
    // Every data row of a list, top to bottom.
    static std::vector<int> AllListRows(const VSFlexGrid& list);

protected:
    void SetPushing(bool on) { m_pushing = on; }
    void reject() override;                      // Esc: hides
    // Esc hides; Enter on the window itself does nothing: there is no default button,
    // each control says what Enter does there.
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;    // the title bar: unloads
    void hideEvent(QHideEvent* e) override;      // put away: the target form has the keys again

private:
    friend PushBrowser* ShowPushBrowser(const QString&, QWidget*, VSFlexGrid*, const std::function<void(PushBrowser&)>&,
                                        bool);
    static void refusePush(const QString& strRefusal);
    int pushRows(const std::vector<int>& rows, PushRow at, const QString& strRefusal,
                 const std::function<void(int, long)>& call);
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

// The same with the opener's inputs: SetCallerInputs, then (for a new instance) the
// load-time work, then InitForCaller, then the browser shows modeless.
PushBrowser* ShowPushBrowser(const QString& strFormName, QWidget* frmTarget, VSFlexGrid* grdTarget,
                             const PushCallerInputs& inputs);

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
