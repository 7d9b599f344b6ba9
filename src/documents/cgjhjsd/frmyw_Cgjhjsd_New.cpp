/*
 * Registers the new form at program start and builds it on the shared settlement row.
 */
#include "frmyw_Cgjhjsd_New.h"
#include "cgjhjsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgjhjsdNewRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhjsd_New);
}

frmyw_Cgjhjsd_New::frmyw_Cgjhjsd_New(QWidget* parent) : SettlementNewForm(CgjhjsdSettlementRow(), parent) {}
