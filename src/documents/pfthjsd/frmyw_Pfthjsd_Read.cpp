#include "frmyw_Pfthjsd_Read.h"
#include "pfthjsd_listrow.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfthjsdReadRegistered = TVRN_REGISTER_FORM(frmyw_Pfthjsd_Read);
}

frmyw_Pfthjsd_Read::frmyw_Pfthjsd_Read(QWidget* parent) : DocReadForm(PfthjsdListRow(), parent) {}
