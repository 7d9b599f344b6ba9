#pragma once
// The typed members of the stock ledger frmpop_SpkcLsz (the movements of one goods
// item with a running total), which the stock check opens by name.  The ledger
// implements this interface; a caller runs it through RunModalPopup.
//   Inputs: the goods item and the warehouse (-2 for all warehouses); Init loads the
//   goods item, selects the warehouse and runs the ledger's query.
#include "platform/popupdialog.h"

class SpkcLszPopup : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    long mlngSpId = 0;
    long mlngCkId = -2;
};
