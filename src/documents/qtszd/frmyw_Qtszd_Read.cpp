/*
 * Builds the engine's Read form on the shared Qtszd row and registers it during static
 * initialization.
 */
#include "frmyw_Qtszd_Read.h"
#include "qtszd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kQtszdReadRegistered = TVRN_REGISTER_FORM(frmyw_Qtszd_Read);
}

frmyw_Qtszd_Read::frmyw_Qtszd_Read(QWidget* parent) : DocReadForm(QtszdFormRow(), parent) {}
