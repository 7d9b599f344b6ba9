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

// What a partner combo's entries mean to its picker.
struct PartnerComboRules {
    // An entry of id 0 ("无") names no partner: the picker searches the combo's text.
    bool zeroIsNone = false;
    // A chosen partner the combo does not list leaves it without a choice and without text.
    bool clearUnlisted = false;
};

// The one caller's side of both pickers for a partner combo (Kh with blnKh, else Gys),
// behind every btnFindKh / btnFindGys: passes the combo's chosen id, or -1 and its text
// when no entry is chosen or the typed text is not the chosen entry's; when the operator
// confirms, selects the chosen partner in the combo.  True when the operator confirmed.
bool PickPartnerIntoCombo(ComboBox& cbo, bool blnKh, const PartnerComboRules& rules = {});
