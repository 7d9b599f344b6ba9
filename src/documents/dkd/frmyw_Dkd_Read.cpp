/*
 * Registers the transfer's Read form and passes DkdFormRow to the engine's constructor.
 */
#include "frmyw_Dkd_Read.h"
#include "dkd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kDkdReadRegistered = TVRN_REGISTER_FORM(frmyw_Dkd_Read);
}

frmyw_Dkd_Read::frmyw_Dkd_Read(QWidget* parent) : DocReadForm(DkdFormRow(), parent) {}
