#pragma once
// 新增《采购退货单》: goods sent back to a supplier, the document engine's New form on the
// return's row.  Opened by OpenCgthdNew (right "Cgthd_New"); after a save it offers
// recording the supplier's refund at once (frmyw_Cgthd_Js).
#include "documents/engine/docnewform.h"

class frmyw_Cgthd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Cgthd_New(QWidget* parent = nullptr);
};
