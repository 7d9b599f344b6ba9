#include "frmyw_Cgjhjsd_View.h"
#include "cgjhjsd_listrow.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgjhjsdViewRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhjsd_View);
}

frmyw_Cgjhjsd_View::frmyw_Cgjhjsd_View(QWidget* parent) : DocListForm(CgjhjsdListRow(), parent) {}
