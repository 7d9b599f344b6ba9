#include "frmyw_Pfxsd_Edit.h"
#include "pfxsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfxsdEditRegistered = TVRN_REGISTER_FORM(frmyw_Pfxsd_Edit);
}

frmyw_Pfxsd_Edit::frmyw_Pfxsd_Edit(QWidget* parent) : DocEditForm(PfxsdFormRow(), parent) {}
