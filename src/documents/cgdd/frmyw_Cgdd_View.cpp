/*
 * Registers the list form during static initialisation and hands CgddFormRow to DocListForm.
 */
#include "frmyw_Cgdd_View.h"
#include "cgdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgddViewRegistered = TVRN_REGISTER_FORM(frmyw_Cgdd_View);
}

frmyw_Cgdd_View::frmyw_Cgdd_View(QWidget* parent) : DocListForm(CgddFormRow(), parent) {}
