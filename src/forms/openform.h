#pragma once
// One way to open a form of the program as a child of the MDI frame.  Every form has
// one instance, as the forms reached by name always had: a form already open is
// brought to the front, otherwise the form registry makes it and the frame shows it.
// Modal pop-ups are not opened here: they show through ShowPopup / ShowModal.
#include "platform/recordset.h"
#include <QString>
#include <functional>
#include <vector>

class QMdiSubWindow;
class QWidget;

// A form that works only for the form that opened it and handed it its target and
// inputs (a browser that pushes rows into its caller): opened by its name alone it
// would have nothing to work for, so OpenForm refuses it as unavailable.
class CallerBoundForm {
public:
    virtual ~CallerBoundForm() = default;
};

// Activates the open instance of the form, or creates it as an MDI child of frmxt_MDI
// and shows it.  The form, or nullptr when nothing is open: no frame, or no form of
// that name in the program, or it is a CallerBoundForm ("窗口“<name>”不可用。").
QWidget* OpenForm(const QString& strFormName);

// The same for a window of one stored document (a Read or Edit form, a
// DocumentWindow): the form is handed the id through SetDocumentId, which loads that
// document, before it is shown or brought to the front, so an open window of the form
// shows the new document instead of the one it held.  A form that is not a
// DocumentWindow is refused as unavailable; a new window that cannot load the document
// is not shown.
QWidget* OpenForm(const QString& strFormName, double dblDocumentId);

// What a document window of the named form reads to show the document `dblDocumentId`,
// known before the window is made: OpenForm sends these reads as it makes a new window
// (SendRecordSetsAheadOnMainDB), and the server answers while the window is built; the
// window's own read of the same statements takes the answers.  No queries for a form
// it does not know.  Added by the engine whose windows they are; true, so that it can
// initialise a static.
using DocumentOpeningReads = std::function<std::vector<Connection::Query>(const QString& formName, double dblDocumentId)>;
bool AddDocumentOpeningReads(DocumentOpeningReads reads);
// The reads OpenForm sends ahead for a new window of the form on that document: the
// first added reads that know the form, or none.
std::vector<Connection::Query> DocumentOpeningReadsOf(const QString& formName, double dblDocumentId);

// The same with a step that readies the form before it is shown or brought to the
// front (a report form takes its context and is reset): the found or new form is
// handed to `prepare`; when that gives false nothing is shown, a new form is dropped,
// and the result is nullptr (`prepare` has told the operator why).
QWidget* OpenForm(const QString& strFormName, const std::function<bool(QWidget&)>& prepare);

// Keeps the focus of a child window the frame shows by other means (the desktop) as
// OpenForm keeps it for its own: entered again by a key or by the work area (another
// window shown maximised hides it for a moment, and Qt moves its focus on), it is back
// on the control the operator left.
void KeepFocusOnReturn(QMdiSubWindow& sub);

// A window that closes only with the frame, at the program's end (the desktop): it has
// no control box, and any other close asked of it is refused.
void CloseOnlyWithTheFrame(QMdiSubWindow& sub);

// Closes every child window of the frame and destroys each one that closed at once, so
// that what a window keeps when it goes (grid layouts, places, sizes) is written now,
// while the stores are open, and not when the event loop next gets to it.  The program's
// end runs it before the connections go.
void CloseAllFormWindows();
