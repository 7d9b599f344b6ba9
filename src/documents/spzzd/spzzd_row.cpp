#include "spzzd_row.h"
#include "spzzd_forms.h"
#include "documents/recipe/wholegoods_row.h"

namespace {
[[maybe_unused]] const bool kSpzzdRowRegistered = RegisterDocFormRow(&SpzzdFormRow());
}

const DocFormRow& SpzzdFormRow()
{
    static const DocFormRow row = WholeGoodsFormRow("Spzzd");
    return row;
}

TVRN_DOC_LIST_READ_FORMS_DEFINE(Spzzd, SpzzdFormRow())
