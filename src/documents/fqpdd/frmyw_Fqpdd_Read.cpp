#include "frmyw_Fqpdd_Read.h"
#include "fqpdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kFqpddReadRegistered = TVRN_REGISTER_FORM(frmyw_Fqpdd_Read);
}

frmyw_Fqpdd_Read::frmyw_Fqpdd_Read(QWidget* parent) : DocReadForm(FqpddFormRow(), parent) {}
