#pragma once
// 新增《采购进货结算单》: the settlement engine's New form on the kind's row; it pays down the supplier's open purchase receipts.
#include "documents/settlement/settlementform.h"

class frmyw_Cgjhjsd_New : public SettlementNewForm {
    Q_OBJECT
public:
    explicit frmyw_Cgjhjsd_New(QWidget* parent = nullptr);
    void GetHj_grdCgjhd() { GetHj_grdCandidates(); }
};
