#include "frmyw_Qtjcd_Edit.h"
#include "qtjcd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kQtjcdEditRegistered = TVRN_REGISTER_FORM(frmyw_Qtjcd_Edit);
}

frmyw_Qtjcd_Edit::frmyw_Qtjcd_Edit(QWidget* parent) : DocEditForm(QtjcdFormRow(), parent) {}
