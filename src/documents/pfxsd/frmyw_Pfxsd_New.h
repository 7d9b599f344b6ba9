#pragma once
// 新增《批发销售单》: a wholesale sale entered for a customer, the document engine's New form on the sale's row.  Opened by OpenPfxsdNew (right "Pfxsd_New"); after a save it offers collecting the payment at once (frmyw_Pfxsd_Js).
#include "documents/engine/docnewform.h"

class frmyw_Pfxsd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Pfxsd_New(QWidget* parent = nullptr);
    using DocNewForm::InitRowByXsddMxId;  // the sales-order browser's push
};
