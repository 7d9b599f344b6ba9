#include "frmyw_Pfxsd_Js.h"
#include "pfxsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPfxsdJsRegistered = TVRN_REGISTER_FORM(frmyw_Pfxsd_Js);
}

frmyw_Pfxsd_Js::frmyw_Pfxsd_Js(QWidget* parent) : DocPayNowDialog(PfxsdFormRow(), parent) {}
