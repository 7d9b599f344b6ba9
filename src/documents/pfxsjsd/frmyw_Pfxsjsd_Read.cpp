#include "frmyw_Pfxsjsd_Read.h"
#include "pfxsjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfxsjsdReadRegistered = TVRN_REGISTER_FORM(frmyw_Pfxsjsd_Read);
}

frmyw_Pfxsjsd_Read::frmyw_Pfxsjsd_Read(QWidget* parent) : DocReadForm(PfxsjsdSettlementRow().FormRow(), parent) {}
