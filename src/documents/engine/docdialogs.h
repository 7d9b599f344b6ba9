#pragma once
// The two dialogs a New form opens after its save, as the engine knows them: the
// pay-now dialog (one settlement of the saved document, driven by the kind's
// DocPayNowRow) and the kind's quick price adjustment (its own class), each reached by
// name through its interface here; and the box a window of one stored document shows
// when that document is gone.
#include "docrow.h"
#include "platform/popupdialog.h"

// A window of one stored document (an Edit or Read form) handed a document that no
// longer exists: kDocGone under `title`, and a window already shown closes once the
// call has returned (it no longer shows a document of its own).
void TellDocGoneAndClose(QWidget* form, const QString& title);


// The quick price adjustment of a saved document: the caller sets the document's id;
// confirmed, the dialog has written the prices.
class DocPriceAdjustDialog : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    double mdblDocId = 0;
};

// The pay-now dialog as a New form sees it (the dialog itself is a settlement of one
// line, documents/settlement/paynowdialog.h): the caller sets the document, its
// number, the amount payable (its grand total) and its partner before Init; after it,
// mblnSaveSuccess says a settlement has been saved.
class DocPayNowPopup : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    double mdblDocId = 0;
    QString mstrDocNum;
    double mdblYf = 0;
    long mlngPartnerId = -1;
    QString mstrPartnerName;
    bool mblnSaveSuccess = false;
};
