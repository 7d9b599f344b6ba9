/*
 * Registers the Edit form during static initialisation and hands CgddFormRow to DocEditForm.
 */
#include "frmyw_Cgdd_Edit.h"
#include "cgdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgddEditRegistered = TVRN_REGISTER_FORM(frmyw_Cgdd_Edit);
}

frmyw_Cgdd_Edit::frmyw_Cgdd_Edit(QWidget* parent) : DocEditForm(CgddFormRow(), parent) {}
