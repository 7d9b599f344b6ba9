/*
 * Registers the read form at program start, passing the engine the settlement's FormRow().
 */
#include "frmyw_Cgjhjsd_Read.h"
#include "cgjhjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgjhjsdReadRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhjsd_Read);
}

frmyw_Cgjhjsd_Read::frmyw_Cgjhjsd_Read(QWidget* parent) : DocReadForm(CgjhjsdSettlementRow().FormRow(), parent) {}
