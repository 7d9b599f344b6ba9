/*
 * Binds the engine's Edit form to the order's shared row and registers the class.
 */
#include "frmyw_Xsdd_Edit.h"
#include "xsdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kXsddEditRegistered = TVRN_REGISTER_FORM(frmyw_Xsdd_Edit);
}

frmyw_Xsdd_Edit::frmyw_Xsdd_Edit(QWidget* parent) : DocEditForm(XsddFormRow(), parent) {}
