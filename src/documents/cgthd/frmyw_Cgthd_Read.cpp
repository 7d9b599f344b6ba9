/*
 * Registers the purchase return's Read form, whose constructor passes CgthdFormRow to the engine.
 */
#include "frmyw_Cgthd_Read.h"
#include "cgthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgthdReadRegistered = TVRN_REGISTER_FORM(frmyw_Cgthd_Read);
}

frmyw_Cgthd_Read::frmyw_Cgthd_Read(QWidget* parent) : DocReadForm(CgthdFormRow(), parent) {}
