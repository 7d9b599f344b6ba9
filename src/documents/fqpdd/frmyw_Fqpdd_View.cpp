#include "frmyw_Fqpdd_View.h"
#include "fqpdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kFqpddViewRegistered = TVRN_REGISTER_FORM(frmyw_Fqpdd_View);
}

frmyw_Fqpdd_View::frmyw_Fqpdd_View(QWidget* parent) : DocListForm(FqpddFormRow(), parent) {}
