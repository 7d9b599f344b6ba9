#include "frmyw_Pfxsjsd_View.h"
#include "pfxsjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfxsjsdViewRegistered = TVRN_REGISTER_FORM(frmyw_Pfxsjsd_View);
}

frmyw_Pfxsjsd_View::frmyw_Pfxsjsd_View(QWidget* parent) : DocListForm(PfxsjsdSettlementRow().FormRow(), parent) {}
