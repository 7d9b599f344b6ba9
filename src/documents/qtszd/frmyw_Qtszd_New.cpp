/*
 * Builds the engine's New form on the shared Qtszd row and registers it during static
 * initialization.
 */
#include "frmyw_Qtszd_New.h"
#include "qtszd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kQtszdNewRegistered = TVRN_REGISTER_FORM(frmyw_Qtszd_New);
}

frmyw_Qtszd_New::frmyw_Qtszd_New(QWidget* parent) : DocNewForm(QtszdFormRow(), parent) {}
