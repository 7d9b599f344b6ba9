#pragma once
// 修改《采购进货结算单》: the settlement engine's Edit form on the kind's row, opened from the
// list with the settlement's id; its save writes only the differences.
#include "documents/settlement/settlementform.h"

class frmyw_Cgjhjsd_Edit : public SettlementEditForm {
    Q_OBJECT
public:
    explicit frmyw_Cgjhjsd_Edit(QWidget* parent = nullptr);
    void GetHj_grdCgjhd() { GetHj_grdCandidates(); }
};
