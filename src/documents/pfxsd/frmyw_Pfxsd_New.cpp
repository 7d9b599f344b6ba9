#include "frmyw_Pfxsd_New.h"
#include "pfxsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfxsdNewRegistered = TVRN_REGISTER_FORM(frmyw_Pfxsd_New);
}

frmyw_Pfxsd_New::frmyw_Pfxsd_New(QWidget* parent) : DocNewForm(PfxsdFormRow(), parent) {}
