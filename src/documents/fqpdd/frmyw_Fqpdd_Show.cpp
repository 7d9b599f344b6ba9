#include "frmyw_Fqpdd_Show.h"
#include "fqpdd_row.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kFqpddShowRegistered = TVRN_REGISTER_FORM(frmyw_Fqpdd_Show);
}

frmyw_Fqpdd_Show::frmyw_Fqpdd_Show(QWidget* parent) : DocHeaderEditForm(FqpddFormRow(), parent) {}
