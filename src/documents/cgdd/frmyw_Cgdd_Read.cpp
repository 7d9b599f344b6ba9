/*
 * Registers the Read form during static initialisation and hands CgddFormRow to DocReadForm.
 */
#include "frmyw_Cgdd_Read.h"
#include "cgdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgddReadRegistered = TVRN_REGISTER_FORM(frmyw_Cgdd_Read);
}

frmyw_Cgdd_Read::frmyw_Cgdd_Read(QWidget* parent) : DocReadForm(CgddFormRow(), parent) {}
