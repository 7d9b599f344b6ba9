#include "frmyw_Lsthd_Read.h"
#include "lsthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kLsthdReadRegistered = TVRN_REGISTER_FORM(frmyw_Lsthd_Read);
}

frmyw_Lsthd_Read::frmyw_Lsthd_Read(QWidget* parent) : DocReadForm(LsthdFormRow(), parent) {}
