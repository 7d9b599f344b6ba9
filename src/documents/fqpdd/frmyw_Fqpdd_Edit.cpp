#include "frmyw_Fqpdd_Edit.h"
#include "fqpdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kFqpddEditRegistered = TVRN_REGISTER_FORM(frmyw_Fqpdd_Edit);
}

frmyw_Fqpdd_Edit::frmyw_Fqpdd_Edit(QWidget* parent) : DocEditForm(FqpddFormRow(), parent) {}
