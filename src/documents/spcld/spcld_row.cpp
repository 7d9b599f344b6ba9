#include "spcld_row.h"
#include "spcld_forms.h"
#include "documents/recipe/wholegoods_row.h"

namespace {
[[maybe_unused]] const bool kSpcldRowRegistered = RegisterDocFormRow(&SpcldFormRow());
}

const DocFormRow& SpcldFormRow()
{
    static const DocFormRow row = WholeGoodsFormRow("Spcld");
    return row;
}

TVRN_DOC_LIST_READ_FORMS_DEFINE(Spcld, SpcldFormRow())
