#include "frmyw_Pfxsd_View.h"
#include "pfxsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfxsdViewRegistered = TVRN_REGISTER_FORM(frmyw_Pfxsd_View);
}

frmyw_Pfxsd_View::frmyw_Pfxsd_View(QWidget* parent) : DocListForm(PfxsdFormRow(), parent) {}
