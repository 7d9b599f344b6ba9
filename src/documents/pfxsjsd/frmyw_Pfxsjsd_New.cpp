#include "frmyw_Pfxsjsd_New.h"
#include "pfxsjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfxsjsdNewRegistered = TVRN_REGISTER_FORM(frmyw_Pfxsjsd_New);
}

frmyw_Pfxsjsd_New::frmyw_Pfxsjsd_New(QWidget* parent) : SettlementNewForm(PfxsjsdSettlementRow(), parent) {}
