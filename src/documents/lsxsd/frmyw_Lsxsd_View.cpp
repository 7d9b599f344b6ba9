/*
 * Registers the retail sale's list form and hands its row to the engine.
 */
#include "frmyw_Lsxsd_View.h"
#include "lsxsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kLsxsdViewRegistered = TVRN_REGISTER_FORM(frmyw_Lsxsd_View);
}

frmyw_Lsxsd_View::frmyw_Lsxsd_View(QWidget* parent) : DocListForm(LsxsdFormRow(), parent) {}
