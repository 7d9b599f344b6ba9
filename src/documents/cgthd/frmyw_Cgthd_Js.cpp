/*
 * Registers the refund dialog and constructs it on the same CgthdFormRow the return's forms use.
 */
#include "frmyw_Cgthd_Js.h"
#include "cgthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgthdJsRegistered = TVRN_REGISTER_FORM(frmyw_Cgthd_Js);
}

frmyw_Cgthd_Js::frmyw_Cgthd_Js(QWidget* parent) : DocPayNowDialog(CgthdFormRow(), parent) {}
