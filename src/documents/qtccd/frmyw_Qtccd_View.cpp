#include "frmyw_Qtccd_View.h"
#include "qtccd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kQtccdViewRegistered = TVRN_REGISTER_FORM(frmyw_Qtccd_View);
}

frmyw_Qtccd_View::frmyw_Qtccd_View(QWidget* parent) : DocListForm(QtccdFormRow(), parent) {}
