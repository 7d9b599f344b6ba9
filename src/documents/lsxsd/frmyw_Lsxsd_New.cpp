/*
 * Registers the retail sale's New form and hands its row to the engine.
 */
#include "frmyw_Lsxsd_New.h"
#include "lsxsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kLsxsdNewRegistered = TVRN_REGISTER_FORM(frmyw_Lsxsd_New);
}

frmyw_Lsxsd_New::frmyw_Lsxsd_New(QWidget* parent) : DocNewForm(LsxsdFormRow(), parent) {}
