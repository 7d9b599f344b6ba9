#include "qtccd_row.h"
#include "documents/qtjcd/qtjcd_row.h"

namespace {
[[maybe_unused]] const bool kQtccdRowRegistered = RegisterDocFormRow(&QtccdFormRow());
}

const DocFormRow& QtccdFormRow()
{
    static const DocFormRow row = OtherStockFormRow("Qtccd");
    return row;
}
