/*
 * Registers the pay-now dialog at program start and builds it on the receipt's row.
 */
#include "frmyw_Cgjhd_Js.h"
#include "cgjhd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgjhdJsRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhd_Js);
}

frmyw_Cgjhd_Js::frmyw_Cgjhd_Js(QWidget* parent) : DocPayNowDialog(CgjhdFormRow(), parent) {}
