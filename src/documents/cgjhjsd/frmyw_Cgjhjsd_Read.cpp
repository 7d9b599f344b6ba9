#include "frmyw_Cgjhjsd_Read.h"
#include "cgjhjsd_listrow.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgjhjsdReadRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhjsd_Read);
}

frmyw_Cgjhjsd_Read::frmyw_Cgjhjsd_Read(QWidget* parent) : DocReadForm(CgjhjsdListRow(), parent) {}
