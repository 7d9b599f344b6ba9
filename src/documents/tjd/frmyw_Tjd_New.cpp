/*
 * Registers the New form during static initialisation; its constructor supplies the shared
 * TjdFormRow().
 */
#include "frmyw_Tjd_New.h"
#include "tjd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kTjdNewRegistered = TVRN_REGISTER_FORM(frmyw_Tjd_New);
}

frmyw_Tjd_New::frmyw_Tjd_New(QWidget* parent) : DocNewForm(TjdFormRow(), parent) {}
