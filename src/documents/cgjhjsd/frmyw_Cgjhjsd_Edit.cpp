/*
 * Registers the edit form at program start and builds it on the shared settlement row.
 */
#include "frmyw_Cgjhjsd_Edit.h"
#include "cgjhjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgjhjsdEditRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhjsd_Edit);
}

frmyw_Cgjhjsd_Edit::frmyw_Cgjhjsd_Edit(QWidget* parent) : SettlementEditForm(CgjhjsdSettlementRow(), parent) {}
