#pragma once
// 新增《采购退货结算单》: the settlement engine's New form on the kind's row; it takes in what the supplier still owes on its purchase returns.
#include "documents/settlement/settlementform.h"

class frmyw_Cgthjsd_New : public SettlementNewForm {
    Q_OBJECT
public:
    explicit frmyw_Cgthjsd_New(QWidget* parent = nullptr);
    void GetHj_grdCgthd() { GetHj_grdCandidates(); }
};
