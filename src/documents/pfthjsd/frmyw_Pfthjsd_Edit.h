#pragma once
// 修改《批发退货结算单》: the settlement engine's Edit form on the kind's row; opened from the list with the settlement's id; its save writes only the differences.
#include "documents/settlement/settlementform.h"

class frmyw_Pfthjsd_Edit : public SettlementEditForm {
    Q_OBJECT
public:
    explicit frmyw_Pfthjsd_Edit(QWidget* parent = nullptr);
    void GetHj_grdPfthd() { GetHj_grdCandidates(); }
};
