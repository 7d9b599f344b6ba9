#include "frmyw_Pfthjsd_Read.h"
#include "pfthjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfthjsdReadRegistered = TVRN_REGISTER_FORM(frmyw_Pfthjsd_Read);
}

frmyw_Pfthjsd_Read::frmyw_Pfthjsd_Read(QWidget* parent) : DocReadForm(PfthjsdSettlementRow().FormRow(), parent) {}
