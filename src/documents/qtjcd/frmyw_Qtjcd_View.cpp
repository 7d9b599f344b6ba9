/*
 * Builds the engine's list form on the shared Qtjcd row and registers it during static
 * initialization.
 */
#include "frmyw_Qtjcd_View.h"
#include "qtjcd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kQtjcdViewRegistered = TVRN_REGISTER_FORM(frmyw_Qtjcd_View);
}

frmyw_Qtjcd_View::frmyw_Qtjcd_View(QWidget* parent) : DocListForm(QtjcdFormRow(), parent) {}
