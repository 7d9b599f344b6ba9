#include "frmyw_Lsxsd_Edit.h"
#include "lsxsd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kLsxsdEditRegistered = TVRN_REGISTER_FORM(frmyw_Lsxsd_Edit);
}

frmyw_Lsxsd_Edit::frmyw_Lsxsd_Edit(QWidget* parent) : DocEditForm(LsxsdFormRow(), parent) {}
