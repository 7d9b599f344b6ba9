/*
 * Binds the engine's Read form to the quotation's shared row and registers the class.
 */
#include "frmyw_Xsbjd_Read.h"
#include "xsbjd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kXsbjdReadRegistered = TVRN_REGISTER_FORM(frmyw_Xsbjd_Read);
}

frmyw_Xsbjd_Read::frmyw_Xsbjd_Read(QWidget* parent) : DocReadForm(XsbjdFormRow(), parent) {}
