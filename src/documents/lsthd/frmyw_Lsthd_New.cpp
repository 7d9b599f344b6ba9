#include "frmyw_Lsthd_New.h"
#include "lsthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kLsthdNewRegistered = TVRN_REGISTER_FORM(frmyw_Lsthd_New);
}

frmyw_Lsthd_New::frmyw_Lsthd_New(QWidget* parent) : DocNewForm(LsthdFormRow(), parent) {}
