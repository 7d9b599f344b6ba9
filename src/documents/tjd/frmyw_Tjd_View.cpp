/*
 * Registers the list form during static initialisation; its constructor supplies the shared
 * TjdFormRow().
 */
#include "frmyw_Tjd_View.h"
#include "tjd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kTjdViewRegistered = TVRN_REGISTER_FORM(frmyw_Tjd_View);
}

frmyw_Tjd_View::frmyw_Tjd_View(QWidget* parent) : DocListForm(TjdFormRow(), parent) {}
