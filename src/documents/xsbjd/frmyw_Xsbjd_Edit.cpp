/*
 * Binds the engine's Edit form to the quotation's shared row and registers the class.
 */
#include "frmyw_Xsbjd_Edit.h"
#include "xsbjd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kXsbjdEditRegistered = TVRN_REGISTER_FORM(frmyw_Xsbjd_Edit);
}

frmyw_Xsbjd_Edit::frmyw_Xsbjd_Edit(QWidget* parent) : DocEditForm(XsbjdFormRow(), parent) {}
