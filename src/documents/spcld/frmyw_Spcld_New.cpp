/*
 * Registers the New form during static initialisation; its constructor supplies the shared
 * SpcldFormRow().
 */
#include "frmyw_Spcld_New.h"
#include "spcld_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kSpcldNewRegistered = TVRN_REGISTER_FORM(frmyw_Spcld_New);
}

frmyw_Spcld_New::frmyw_Spcld_New(QWidget* parent) : WholeGoodsNewForm(SpcldFormRow(), parent) {}
