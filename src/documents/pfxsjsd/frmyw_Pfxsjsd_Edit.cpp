#include "frmyw_Pfxsjsd_Edit.h"
#include "pfxsjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfxsjsdEditRegistered = TVRN_REGISTER_FORM(frmyw_Pfxsjsd_Edit);
}

frmyw_Pfxsjsd_Edit::frmyw_Pfxsjsd_Edit(QWidget* parent) : SettlementEditForm(PfxsjsdSettlementRow(), parent) {}
