/*
 * Registers the list form at program start, passing the engine the settlement's FormRow().
 */
#include "frmyw_Cgjhjsd_View.h"
#include "cgjhjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgjhjsdViewRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhjsd_View);
}

frmyw_Cgjhjsd_View::frmyw_Cgjhjsd_View(QWidget* parent) : DocListForm(CgjhjsdSettlementRow().FormRow(), parent) {}
