#include "frmyw_Pfthd_Edit.h"
#include "pfthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfthdEditRegistered = TVRN_REGISTER_FORM(frmyw_Pfthd_Edit);
}

frmyw_Pfthd_Edit::frmyw_Pfthd_Edit(QWidget* parent) : DocEditForm(PfthdFormRow(), parent) {}
