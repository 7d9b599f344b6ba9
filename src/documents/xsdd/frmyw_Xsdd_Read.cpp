/*
 * Binds the engine's Read form to the order's shared row and registers the class.
 */
#include "frmyw_Xsdd_Read.h"
#include "xsdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kXsddReadRegistered = TVRN_REGISTER_FORM(frmyw_Xsdd_Read);
}

frmyw_Xsdd_Read::frmyw_Xsdd_Read(QWidget* parent) : DocReadForm(XsddFormRow(), parent) {}
