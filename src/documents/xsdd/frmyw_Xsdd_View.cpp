/*
 * Binds the engine's list form to the order's shared row and registers the class.
 */
#include "frmyw_Xsdd_View.h"
#include "xsdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kXsddViewRegistered = TVRN_REGISTER_FORM(frmyw_Xsdd_View);
}

frmyw_Xsdd_View::frmyw_Xsdd_View(QWidget* parent) : DocListForm(XsddFormRow(), parent) {}
