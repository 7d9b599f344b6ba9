#include "frmyw_Pdhzd_Edit.h"
#include "pdhzd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPdhzdEditRegistered = TVRN_REGISTER_FORM(frmyw_Pdhzd_Edit);
}

frmyw_Pdhzd_Edit::frmyw_Pdhzd_Edit(QWidget* parent) : DocHeaderEditForm(PdhzdFormRow(), parent) {}
