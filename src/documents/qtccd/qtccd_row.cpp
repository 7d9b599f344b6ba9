#include "qtccd_row.h"
#include "qtccd_forms.h"
#include "documents/qtjcd/qtjcd_row.h"

namespace {
[[maybe_unused]] const bool kQtccdRowRegistered = RegisterDocFormRow(&QtccdFormRow(), TVRN_HERE);
}

const DocFormRow& QtccdFormRow()
{
    static const DocFormRow row = OtherStockFormRow("Qtccd");
    return row;
}

TVRN_DOC_LIST_READ_FORMS_DEFINE(Qtccd, QtccdFormRow())
TVRN_DOC_FORM_DEFINE(DocEditForm, frmyw_Qtccd_Edit, QtccdFormRow())
