#include "frmyw_Pfthd_New.h"
#include "pfthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfthdNewRegistered = TVRN_REGISTER_FORM(frmyw_Pfthd_New);
}

frmyw_Pfthd_New::frmyw_Pfthd_New(QWidget* parent) : DocNewForm(PfthdFormRow(), parent) {}
