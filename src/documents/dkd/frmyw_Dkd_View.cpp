/*
 * Registers the transfer's list form, with columns and criteria coming from DkdFormRow.
 */
#include "frmyw_Dkd_View.h"
#include "dkd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kDkdViewRegistered = TVRN_REGISTER_FORM(frmyw_Dkd_View);
}

frmyw_Dkd_View::frmyw_Dkd_View(QWidget* parent) : DocListForm(DkdFormRow(), parent) {}
