/*
 * Registers the header Edit form during static initialisation; its constructor supplies the shared
 * TjdFormRow().
 */
#include "frmyw_Tjd_Edit.h"
#include "tjd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kTjdEditRegistered = TVRN_REGISTER_FORM(frmyw_Tjd_Edit);
}

frmyw_Tjd_Edit::frmyw_Tjd_Edit(QWidget* parent) : DocHeaderEditForm(TjdFormRow(), parent) {}
