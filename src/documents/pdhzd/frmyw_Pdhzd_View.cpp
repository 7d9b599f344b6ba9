/*
 * Registers the list form and builds it on the row that PdhzdFormRow returns.
 */
#include "frmyw_Pdhzd_View.h"
#include "pdhzd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPdhzdViewRegistered = TVRN_REGISTER_FORM(frmyw_Pdhzd_View);
}

frmyw_Pdhzd_View::frmyw_Pdhzd_View(QWidget* parent) : DocListForm(PdhzdFormRow(), parent) {}
