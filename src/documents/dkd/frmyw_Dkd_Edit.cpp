/*
 * Registers the transfer's Edit form and builds it on the shared DkdFormRow.
 */
#include "frmyw_Dkd_Edit.h"
#include "dkd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kDkdEditRegistered = TVRN_REGISTER_FORM(frmyw_Dkd_Edit);
}

frmyw_Dkd_Edit::frmyw_Dkd_Edit(QWidget* parent) : DocEditForm(DkdFormRow(), parent) {}
