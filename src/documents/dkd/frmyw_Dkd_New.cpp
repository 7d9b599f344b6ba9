/*
 * Registers the transfer's New form, constructed on the same DkdFormRow as its siblings.
 */
#include "frmyw_Dkd_New.h"
#include "dkd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kDkdNewRegistered = TVRN_REGISTER_FORM(frmyw_Dkd_New);
}

frmyw_Dkd_New::frmyw_Dkd_New(QWidget* parent) : DocNewForm(DkdFormRow(), parent) {}
