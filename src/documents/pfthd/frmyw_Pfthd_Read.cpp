#include "frmyw_Pfthd_Read.h"
#include "pfthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfthdReadRegistered = TVRN_REGISTER_FORM(frmyw_Pfthd_Read);
}

frmyw_Pfthd_Read::frmyw_Pfthd_Read(QWidget* parent) : DocReadForm(PfthdFormRow(), parent) {}
