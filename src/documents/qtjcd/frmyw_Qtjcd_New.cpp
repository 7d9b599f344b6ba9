#include "frmyw_Qtjcd_New.h"
#include "qtjcd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kQtjcdNewRegistered = TVRN_REGISTER_FORM(frmyw_Qtjcd_New);
}

frmyw_Qtjcd_New::frmyw_Qtjcd_New(QWidget* parent) : DocNewForm(QtjcdFormRow(), parent) {}
