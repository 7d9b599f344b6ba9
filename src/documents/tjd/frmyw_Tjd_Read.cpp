/*
 * Registers the Read form during static initialisation; its constructor supplies the shared
 * TjdFormRow().
 */
#include "frmyw_Tjd_Read.h"
#include "tjd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kTjdReadRegistered = TVRN_REGISTER_FORM(frmyw_Tjd_Read);
}

frmyw_Tjd_Read::frmyw_Tjd_Read(QWidget* parent) : DocReadForm(TjdFormRow(), parent) {}
