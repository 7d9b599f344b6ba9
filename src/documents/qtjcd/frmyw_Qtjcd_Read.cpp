/*
 * Builds the engine's Read form on the shared Qtjcd row and registers it during static
 * initialization.
 */
#include "frmyw_Qtjcd_Read.h"
#include "qtjcd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kQtjcdReadRegistered = TVRN_REGISTER_FORM(frmyw_Qtjcd_Read);
}

frmyw_Qtjcd_Read::frmyw_Qtjcd_Read(QWidget* parent) : DocReadForm(QtjcdFormRow(), parent) {}
