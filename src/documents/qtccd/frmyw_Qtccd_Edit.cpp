#include "frmyw_Qtccd_Edit.h"
#include "qtccd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kQtccdEditRegistered = TVRN_REGISTER_FORM(frmyw_Qtccd_Edit);
}

frmyw_Qtccd_Edit::frmyw_Qtccd_Edit(QWidget* parent) : DocEditForm(QtccdFormRow(), parent) {}
