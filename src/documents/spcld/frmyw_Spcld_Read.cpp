/*
 * Registers the Read form during static initialisation; its constructor supplies the shared
 * SpcldFormRow().
 */
#include "frmyw_Spcld_Read.h"
#include "spcld_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kSpcldReadRegistered = TVRN_REGISTER_FORM(frmyw_Spcld_Read);
}

frmyw_Spcld_Read::frmyw_Spcld_Read(QWidget* parent) : WholeGoodsReadForm(SpcldFormRow(), parent) {}
