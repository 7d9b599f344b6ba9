/*
 * Builds the engine's Edit form on the shared Qtszd row and registers it during static
 * initialization.
 */
#include "frmyw_Qtszd_Edit.h"
#include "qtszd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kQtszdEditRegistered = TVRN_REGISTER_FORM(frmyw_Qtszd_Edit);
}

frmyw_Qtszd_Edit::frmyw_Qtszd_Edit(QWidget* parent) : DocEditForm(QtszdFormRow(), parent) {}
