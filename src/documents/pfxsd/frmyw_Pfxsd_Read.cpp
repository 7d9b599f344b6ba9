#include "frmyw_Pfxsd_Read.h"
#include "pfxsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfxsdReadRegistered = TVRN_REGISTER_FORM(frmyw_Pfxsd_Read);
}

frmyw_Pfxsd_Read::frmyw_Pfxsd_Read(QWidget* parent) : DocReadForm(PfxsdFormRow(), parent) {}
