/*
 * Registers the New form during static initialisation and hands CgddFormRow to DocNewForm.
 */
#include "frmyw_Cgdd_New.h"
#include "cgdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgddNewRegistered = TVRN_REGISTER_FORM(frmyw_Cgdd_New);
}

frmyw_Cgdd_New::frmyw_Cgdd_New(QWidget* parent) : DocNewForm(CgddFormRow(), parent) {}
