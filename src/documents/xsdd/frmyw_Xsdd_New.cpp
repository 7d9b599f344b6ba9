/*
 * Binds the engine's New form to the order's shared row and registers it.
 */
#include "frmyw_Xsdd_New.h"
#include "xsdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kXsddNewRegistered = TVRN_REGISTER_FORM(frmyw_Xsdd_New);
}

frmyw_Xsdd_New::frmyw_Xsdd_New(QWidget* parent) : DocNewForm(XsddFormRow(), parent) {}
