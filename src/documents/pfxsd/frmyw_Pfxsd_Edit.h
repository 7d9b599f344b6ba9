#pragma once
// 修改《批发销售单》: the sale's Edit form, the document engine's Edit form on the sale's row.  Opened from the list with the sale's id (OpenForm); its save corrects the stock line by line.
#include "documents/engine/doceditform.h"

class frmyw_Pfxsd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Pfxsd_Edit(QWidget* parent = nullptr);
    using DocNewForm::InitRowByXsddMxId;  // the sales-order browser's push
};
