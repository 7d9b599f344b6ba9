/*
 * Registers the retail sale's Read form and hands its row to the engine.
 */
#include "frmyw_Lsxsd_Read.h"
#include "lsxsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kLsxsdReadRegistered = TVRN_REGISTER_FORM(frmyw_Lsxsd_Read);
}

frmyw_Lsxsd_Read::frmyw_Lsxsd_Read(QWidget* parent) : DocReadForm(LsxsdFormRow(), parent) {}
