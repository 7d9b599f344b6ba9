/*
 * Registers the settlement's Read form, which takes the document row derived through FormRow, not
 * the settlement kind.
 */
#include "frmyw_Cgthjsd_Read.h"
#include "cgthjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgthjsdReadRegistered = TVRN_REGISTER_FORM(frmyw_Cgthjsd_Read);
}

frmyw_Cgthjsd_Read::frmyw_Cgthjsd_Read(QWidget* parent) : DocReadForm(CgthjsdSettlementRow().FormRow(), parent) {}
