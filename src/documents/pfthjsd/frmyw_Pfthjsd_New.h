#pragma once
// 新增《批发退货结算单》: the settlement engine's New form on the kind's row; it refunds the customer on its open wholesale returns.
#include "documents/settlement/settlementform.h"

class frmyw_Pfthjsd_New : public SettlementNewForm {
    Q_OBJECT
public:
    explicit frmyw_Pfthjsd_New(QWidget* parent = nullptr);
    void GetHj_grdPfthd() { GetHj_grdCandidates(); }
};
