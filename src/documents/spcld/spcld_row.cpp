/*
 * Builds the Spcld row once, on the first call, so that the registration and the forms defined
 * here share one object.
 */
#include "spcld_row.h"
#include "spcld_forms.h"
#include "documents/recipe/wholegoods_row.h"

namespace {
[[maybe_unused]] const bool kSpcldRowRegistered = RegisterDocFormRow(&SpcldFormRow(), TVRN_HERE);
}

const DocFormRow& SpcldFormRow()
{
    static const DocFormRow row = WholeGoodsFormRow("Spcld");
    return row;
}

TVRN_DOC_FORM_DEFINE(DocListForm, frmyw_Spcld_View, SpcldFormRow())
TVRN_DOC_FORM_DEFINE(WholeGoodsReadForm, frmyw_Spcld_Read, SpcldFormRow())
