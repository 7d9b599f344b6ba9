#pragma once
// 新增《采购退货结算单》: records the supplier's refund of a purchase return right after
// its save, one settlement of one line (the engine's pay-now dialog on the return's
// refund-now row).  The return's own names of the dialog's inputs stand beside the engine's.
#include "documents/settlement/paynowdialog.h"

class frmyw_Cgthd_Js : public DocPayNowDialog {
    Q_OBJECT
public:
    explicit frmyw_Cgthd_Js(QWidget* parent = nullptr);

    double& mdblCgthdId = mdblDocId;
    QString& mstrCgthdNum = mstrDocNum;
    double& mdblYs = mdblYf;
    long& mlngGysId = mlngPartnerId;
    QString& mstrGysName = mstrPartnerName;
};
