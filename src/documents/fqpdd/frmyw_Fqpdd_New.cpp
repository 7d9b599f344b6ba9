#include "frmyw_Fqpdd_New.h"
#include "fqpdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kFqpddNewRegistered = TVRN_REGISTER_FORM(frmyw_Fqpdd_New);
}

frmyw_Fqpdd_New::frmyw_Fqpdd_New(QWidget* parent) : DocNewForm(FqpddFormRow(), parent) {}
