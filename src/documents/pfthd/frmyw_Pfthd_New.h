#pragma once
// 新增《批发退货单》: goods taken back from a customer, the document engine's New form on
// the return's row.  Opened by OpenPfthdNew (right "Pfthd_New"); after a save it offers
// paying the customer at once (frmyw_Pfthd_Js).
#include "documents/engine/docnewform.h"

class frmyw_Pfthd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Pfthd_New(QWidget* parent = nullptr);
};
