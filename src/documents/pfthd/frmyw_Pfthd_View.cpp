#include "frmyw_Pfthd_View.h"
#include "pfthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfthdViewRegistered = TVRN_REGISTER_FORM(frmyw_Pfthd_View);
}

frmyw_Pfthd_View::frmyw_Pfthd_View(QWidget* parent) : DocListForm(PfthdFormRow(), parent) {}
