/*
 * Binds the engine's New form to the quotation's shared row and registers the class.
 */
#include "frmyw_Xsbjd_New.h"
#include "xsbjd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kXsbjdNewRegistered = TVRN_REGISTER_FORM(frmyw_Xsbjd_New);
}

frmyw_Xsbjd_New::frmyw_Xsbjd_New(QWidget* parent) : DocNewForm(XsbjdFormRow(), parent) {}
