/*
 * Registers the purchase return's Edit form and builds it on the shared CgthdFormRow.
 */
#include "frmyw_Cgthd_Edit.h"
#include "cgthd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kCgthdEditRegistered = TVRN_REGISTER_FORM(frmyw_Cgthd_Edit);
}

frmyw_Cgthd_Edit::frmyw_Cgthd_Edit(QWidget* parent) : DocEditForm(CgthdFormRow(), parent) {}
