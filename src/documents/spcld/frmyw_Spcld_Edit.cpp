/*
 * Registers the Edit form during static initialisation; its constructor supplies the shared
 * SpcldFormRow().
 */
#include "frmyw_Spcld_Edit.h"
#include "spcld_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kSpcldEditRegistered = TVRN_REGISTER_FORM(frmyw_Spcld_Edit);
}

frmyw_Spcld_Edit::frmyw_Spcld_Edit(QWidget* parent) : WholeGoodsEditForm(SpcldFormRow(), parent) {}
