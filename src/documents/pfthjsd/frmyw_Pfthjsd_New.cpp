#include "frmyw_Pfthjsd_New.h"
#include "pfthjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfthjsdNewRegistered = TVRN_REGISTER_FORM(frmyw_Pfthjsd_New);
}

frmyw_Pfthjsd_New::frmyw_Pfthjsd_New(QWidget* parent) : SettlementNewForm(PfthjsdSettlementRow(), parent) {}
