/*
 * Registers the purchase-return settlement's New form and builds it on the kind from
 * CgthjsdSettlementRow.
 */
#include "frmyw_Cgthjsd_New.h"
#include "cgthjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgthjsdNewRegistered = TVRN_REGISTER_FORM(frmyw_Cgthjsd_New);
}

frmyw_Cgthjsd_New::frmyw_Cgthjsd_New(QWidget* parent) : SettlementNewForm(CgthjsdSettlementRow(), parent) {}
