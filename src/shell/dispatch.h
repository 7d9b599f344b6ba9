#pragma once
// The command dispatcher: every tool of the main windows' menu bands ends here as a
// tool name.  One table says, per tool, which right guards it, which window it opens
// and how (opener, child window, window of its own, modal, modal with unload, frame
// dialog) or which command of the frame it runs (backup, exit), and which first-use
// hint follows.  A window is opened by its registered form name, so a form that joins
// the program later needs only its registration; until then the operator is told that
// the function is not available yet.
#include "platform/registryfaults.h"
#include <QString>
#include <QStringList>
#include <vector>

enum class ToolKind {
    Opener,       // a New-document opener, which checks its own right
    Child,        // modeless child of the frame, one instance, brought to the front
    OwnWindow,    // modeless window of its own (not inside the frame), one instance
    Modal,        // shown modally without an owner
    ModalUnload,  // shown modally and unloaded afterwards: fresh every time
    FrameDialog,  // modal with the frame as owner, the idle lock paused meanwhile
    Backup,       // backup of the local main database
    Exit          // closes the frame (which asks the close question)
};

// The first-use hint called after the window is shown.
enum class ToolGuide { None, Sp, Kh, Gys };

struct ToolRow {
    QStringList names;  // the tool names (aliases share a row), as spelt in the bands
    QString right;      // the right key; empty for none
    QString target;     // the form name; for an opener the document kind
    ToolKind kind = ToolKind::Child;
    ToolGuide guide = ToolGuide::None;
    // The line the row is written on, which the build's check of the rows names.
    registryfaults::Where where = {};
    // Opens another row's window by design: a document row of a kind without windows of
    // its own (the ordinary stock-take lists with the summaries).  Any other second row
    // of a form is told: a row copied from the one above keeps that one's form.
    bool sharesForm = false;
};

// How a written row's window opens: as its form's class says (a dialog modally, any
// other window as a child of the frame), or one of the ways a class does not say.
enum class ToolOpening { AsItsClass, OwnWindow, ModalUnload, FrameDialog, Backup, Exit };

// Whether a written row asks for a right.  Its right is not written: it is the right of
// the function tree captioned as the row's tool is in the command bands ("清理旧帐"
// guards 清理旧帐), so that a row copied from the one above keeps no right of that one.
enum class ToolGuard { Right, Open };

// A row as written in the table; the rest is derived (DeriveToolRow).
struct ToolEntry {
    QStringList names;
    QString form;  // empty for a frame command (backup, exit)
    ToolGuard guard = ToolGuard::Right;
    ToolOpening opening = ToolOpening::AsItsClass;
    ToolGuide guide = ToolGuide::None;
    registryfaults::Where where = {};
};

// The row a written entry makes: its right from the function tree by its tools'
// captions, its kind from the form's class (formregistry::Class).  What cannot be
// derived is added to `faults`, one text a fault naming the entry's line and the mend.
ToolRow DeriveToolRow(const ToolEntry& entry, QStringList& faults);

// The kind a form's row opens it as: a dialog modally, any other window as a child,
// unless `opening` says otherwise.
ToolKind DerivedToolKind(const QString& form, ToolOpening opening);

// What of the rows disagrees with the tables they must agree with: a tool no command
// band has, a right the function tree lacks, a form the program does not register, a
// form another row opens too (unless the row sharesForm).  One
// text a fault, naming the row's line and the mend; the build, the start and every test
// program run it over ToolRows() (registryfaults), after the faults of the derivation.
QStringList ToolRowFaults(const std::vector<ToolRow>& rows);

// What of the command bands the rows leave out: a tool that opens no band and that no
// row has (a click on it would do nothing), a tool opening a band the table lacks.
QStringList BandToolFaults(const std::vector<ToolRow>& rows);

// The whole table, document rows first (New then View per kind).
const std::vector<ToolRow>& ToolRows();
// What DeriveToolRow could not derive for the program's rows (empty when it could).
const QStringList& ToolRowDerivationFaults();

// The row of a tool name: the name as given (not trimmed), compared without regard to
// case; nullptr when no row has it.
const ToolRow* FindToolRow(const QString& strToolName);

// Acts on a clicked tool.  A name without a row does nothing at all.
void ExecToolByName(const QString& strToolName);
