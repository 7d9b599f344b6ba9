/*
 * Registers the list form during static initialisation; its constructor supplies the shared
 * SpzzdFormRow().
 */
#include "frmyw_Spzzd_View.h"
#include "spzzd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kSpzzdViewRegistered = TVRN_REGISTER_FORM(frmyw_Spzzd_View);
}

frmyw_Spzzd_View::frmyw_Spzzd_View(QWidget* parent) : DocListForm(SpzzdFormRow(), parent) {}
