/*
 * Registers the purchase return's New form and hands the engine CgthdFormRow at construction.
 */
#include "frmyw_Cgthd_New.h"
#include "cgthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgthdNewRegistered = TVRN_REGISTER_FORM(frmyw_Cgthd_New);
}

frmyw_Cgthd_New::frmyw_Cgthd_New(QWidget* parent) : DocNewForm(CgthdFormRow(), parent) {}
