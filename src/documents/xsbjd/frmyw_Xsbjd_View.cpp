/*
 * Binds the engine's list form to the quotation's shared row and registers the class.
 */
#include "frmyw_Xsbjd_View.h"
#include "xsbjd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kXsbjdViewRegistered = TVRN_REGISTER_FORM(frmyw_Xsbjd_View);
}

frmyw_Xsbjd_View::frmyw_Xsbjd_View(QWidget* parent) : DocListForm(XsbjdFormRow(), parent) {}
