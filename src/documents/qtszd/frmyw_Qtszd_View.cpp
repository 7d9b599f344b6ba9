/*
 * Builds the engine's list form on the shared Qtszd row and registers it during static
 * initialization.
 */
#include "frmyw_Qtszd_View.h"
#include "qtszd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kQtszdViewRegistered = TVRN_REGISTER_FORM(frmyw_Qtszd_View);
}

frmyw_Qtszd_View::frmyw_Qtszd_View(QWidget* parent) : DocListForm(QtszdFormRow(), parent) {}
