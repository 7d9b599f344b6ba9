/*
 * Registers the list form during static initialisation; its constructor supplies the shared
 * SpcldFormRow().
 */
#include "frmyw_Spcld_View.h"
#include "spcld_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kSpcldViewRegistered = TVRN_REGISTER_FORM(frmyw_Spcld_View);
}

frmyw_Spcld_View::frmyw_Spcld_View(QWidget* parent) : DocListForm(SpcldFormRow(), parent) {}
