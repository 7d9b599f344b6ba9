/*
 * Registers the purchase-return settlement's Edit form and builds it on CgthjsdSettlementRow, the
 * settlement engine's kind.
 */
#include "frmyw_Cgthjsd_Edit.h"
#include "cgthjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgthjsdEditRegistered = TVRN_REGISTER_FORM(frmyw_Cgthjsd_Edit);
}

frmyw_Cgthjsd_Edit::frmyw_Cgthjsd_Edit(QWidget* parent) : SettlementEditForm(CgthjsdSettlementRow(), parent) {}
