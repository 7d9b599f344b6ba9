#pragma once
// 新增《采购进货结算单》: pays a purchase receipt right after its save, one settlement of
// one line (the engine's pay-now dialog on the receipt's pay-now row).  The receipt's
// own names of the dialog's inputs stand beside the engine's.
#include "documents/settlement/paynowdialog.h"

class frmyw_Cgjhd_Js : public DocPayNowDialog {
    Q_OBJECT
public:
    explicit frmyw_Cgjhd_Js(QWidget* parent = nullptr);

    double& mdblCgjhdId = mdblDocId;
    QString& mstrCgjhdNum = mstrDocNum;
    long& mlngGysId = mlngPartnerId;
    QString& mstrGysName = mstrPartnerName;
};
