/*
 * Registers the form during static initialisation and passes the receipt's row to the engine.
 */
#include "frmyw_Cgjhd_Edit.h"
#include "cgjhd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgjhdEditRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhd_Edit);
}

frmyw_Cgjhd_Edit::frmyw_Cgjhd_Edit(QWidget* parent) : DocEditForm(CgjhdFormRow(), parent) {}
