#include "frmyw_Pfthjsd_View.h"
#include "pfthjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfthjsdViewRegistered = TVRN_REGISTER_FORM(frmyw_Pfthjsd_View);
}

frmyw_Pfthjsd_View::frmyw_Pfthjsd_View(QWidget* parent) : DocListForm(PfthjsdSettlementRow().FormRow(), parent) {}
