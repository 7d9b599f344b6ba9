#include "frmyw_Lsthd_Edit.h"
#include "lsthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kLsthdEditRegistered = TVRN_REGISTER_FORM(frmyw_Lsthd_Edit);
}

frmyw_Lsthd_Edit::frmyw_Lsthd_Edit(QWidget* parent) : DocEditForm(LsthdFormRow(), parent) {}
