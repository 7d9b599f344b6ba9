#include "frmyw_Pfthd_Js.h"
#include "pfthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfthdJsRegistered = TVRN_REGISTER_FORM(frmyw_Pfthd_Js);
}

frmyw_Pfthd_Js::frmyw_Pfthd_Js(QWidget* parent) : DocPayNowDialog(PfthdFormRow(), parent) {}
