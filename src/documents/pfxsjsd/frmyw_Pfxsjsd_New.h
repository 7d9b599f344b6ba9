#pragma once
// 新增《批发销售结算单》: the settlement engine's New form on the kind's row; it collects the customer's open wholesale sales.
#include "documents/settlement/settlementform.h"

class frmyw_Pfxsjsd_New : public SettlementNewForm {
    Q_OBJECT
public:
    explicit frmyw_Pfxsjsd_New(QWidget* parent = nullptr);
    void GetHj_grdPfxsd() { GetHj_grdCandidates(); }
};
