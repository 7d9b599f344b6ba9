#include "frmyw_Pfthjsd_Edit.h"
#include "pfthjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfthjsdEditRegistered = TVRN_REGISTER_FORM(frmyw_Pfthjsd_Edit);
}

frmyw_Pfthjsd_Edit::frmyw_Pfthjsd_Edit(QWidget* parent) : SettlementEditForm(PfthjsdSettlementRow(), parent) {}
