/*
 * Registers the Edit form during static initialisation; its constructor supplies the shared
 * SpzzdFormRow().
 */
#include "frmyw_Spzzd_Edit.h"
#include "spzzd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kSpzzdEditRegistered = TVRN_REGISTER_FORM(frmyw_Spzzd_Edit);
}

frmyw_Spzzd_Edit::frmyw_Spzzd_Edit(QWidget* parent) : WholeGoodsEditForm(SpzzdFormRow(), parent) {}
