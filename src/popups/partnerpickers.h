#pragma once
// The typed members of the customer picker frmpop_KhViewer and the supplier picker
// frmpop_GysViewer, which the goods browser and later forms open by name.  The
// pickers implement these interfaces; a caller runs them through RunModalPopup.
//   Inputs: the id to locate (-1 for none) and, with -1, the search text.
//   Result: the chosen id, when mblnIsCancel is false.
#include "platform/popupdialog.h"
#include <QString>

class KhPickerPopup : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    long mlngKhId = -1;
    QString mstrKhName;
};

class GysPickerPopup : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    long mlngGysId = -1;
    QString mstrGysName;
};

class ComboBox;
// The caller's side of both pickers for a partner combo (Kh with blnKh, else Gys):
// passes the combo's chosen id, or -1 and its typed text; when the operator confirms,
// selects the chosen partner in the combo.  True when the operator confirmed.
bool PickPartnerIntoCombo(ComboBox& cbo, bool blnKh);
