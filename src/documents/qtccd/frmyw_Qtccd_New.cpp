#include "frmyw_Qtccd_New.h"
#include "qtccd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kQtccdNewRegistered = TVRN_REGISTER_FORM(frmyw_Qtccd_New);
}

frmyw_Qtccd_New::frmyw_Qtccd_New(QWidget* parent) : DocNewForm(QtccdFormRow(), parent) {}
