/*
 * Registers the settlement's list form; DocListForm needs a document row, so FormRow supplies it.
 */
#include "frmyw_Cgthjsd_View.h"
#include "cgthjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgthjsdViewRegistered = TVRN_REGISTER_FORM(frmyw_Cgthjsd_View);
}

frmyw_Cgthjsd_View::frmyw_Cgthjsd_View(QWidget* parent) : DocListForm(CgthjsdSettlementRow().FormRow(), parent) {}
