/*
 * Registers the purchase return's list form, whose behaviour comes from DocListForm and
 * CgthdFormRow.
 */
#include "frmyw_Cgthd_View.h"
#include "cgthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgthdViewRegistered = TVRN_REGISTER_FORM(frmyw_Cgthd_View);
}

frmyw_Cgthd_View::frmyw_Cgthd_View(QWidget* parent) : DocListForm(CgthdFormRow(), parent) {}
