/*
 * Registers the read form at program start; its behaviour comes from the engine's base class.
 */
#include "frmyw_Cgjhd_Read.h"
#include "cgjhd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgjhdReadRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhd_Read);
}

frmyw_Cgjhd_Read::frmyw_Cgjhd_Read(QWidget* parent) : DocReadForm(CgjhdFormRow(), parent) {}
