/*
 * Builds the Spzzd row once, on the first call, so that the registration and the forms defined
 * here share one object.
 */
#include "spzzd_row.h"
#include "spzzd_forms.h"
#include "documents/recipe/wholegoods_row.h"

namespace {
[[maybe_unused]] const bool kSpzzdRowRegistered = RegisterDocFormRow(&SpzzdFormRow(), TVRN_HERE);
}

const DocFormRow& SpzzdFormRow()
{
    static const DocFormRow row = WholeGoodsFormRow("Spzzd");
    return row;
}

TVRN_DOC_FORM_DEFINE(DocListForm, frmyw_Spzzd_View, SpzzdFormRow())
TVRN_DOC_FORM_DEFINE(WholeGoodsReadForm, frmyw_Spzzd_Read, SpzzdFormRow())
