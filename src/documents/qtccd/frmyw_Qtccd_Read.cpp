#include "frmyw_Qtccd_Read.h"
#include "qtccd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kQtccdReadRegistered = TVRN_REGISTER_FORM(frmyw_Qtccd_Read);
}

frmyw_Qtccd_Read::frmyw_Qtccd_Read(QWidget* parent) : DocReadForm(QtccdFormRow(), parent) {}
