#include "frmyw_Lsthd_View.h"
#include "lsthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kLsthdViewRegistered = TVRN_REGISTER_FORM(frmyw_Lsthd_View);
}

frmyw_Lsthd_View::frmyw_Lsthd_View(QWidget* parent) : DocListForm(LsthdFormRow(), parent) {}
