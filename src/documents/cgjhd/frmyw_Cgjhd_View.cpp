/*
 * Registers the list form at program start and hands the engine the receipt's row.
 */
#include "frmyw_Cgjhd_View.h"
#include "cgjhd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgjhdViewRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhd_View);
}

frmyw_Cgjhd_View::frmyw_Cgjhd_View(QWidget* parent) : DocListForm(CgjhdFormRow(), parent) {}
