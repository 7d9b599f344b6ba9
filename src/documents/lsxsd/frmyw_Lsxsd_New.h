#pragma once
// 新增《零售销售单》: the retail sale's New form, the document engine's New form on
// the retail row: a counter sale with the amount received and the change.  Opened by
// OpenLsxsdNew (tolLsxsdNew, right "Lsxsd_New").
#include "documents/engine/docnewform.h"

class frmyw_Lsxsd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Lsxsd_New(QWidget* parent = nullptr);
    using DocNewForm::InitRowByXsddMxId;  // the sales-order browser's push
};
