/*
 * Registers the New form during static initialisation; its constructor supplies the shared
 * SpzzdFormRow().
 */
#include "frmyw_Spzzd_New.h"
#include "spzzd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kSpzzdNewRegistered = TVRN_REGISTER_FORM(frmyw_Spzzd_New);
}

frmyw_Spzzd_New::frmyw_Spzzd_New(QWidget* parent) : WholeGoodsNewForm(SpzzdFormRow(), parent) {}
