/*
 * Registers the Read form during static initialisation; its constructor supplies the shared
 * SpzzdFormRow().
 */
#include "frmyw_Spzzd_Read.h"
#include "spzzd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kSpzzdReadRegistered = TVRN_REGISTER_FORM(frmyw_Spzzd_Read);
}

frmyw_Spzzd_Read::frmyw_Spzzd_Read(QWidget* parent) : WholeGoodsReadForm(SpzzdFormRow(), parent) {}
