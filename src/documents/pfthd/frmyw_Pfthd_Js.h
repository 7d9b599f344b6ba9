#pragma once
// 新增《批发退货结算单》: pays a customer back for a wholesale return right after its save,
// one settlement of one line (the engine's pay-now dialog on the return's pay-now row).
// The return's own names of the dialog's inputs stand beside the engine's.
#include "documents/settlement/paynowdialog.h"

class frmyw_Pfthd_Js : public DocPayNowDialog {
    Q_OBJECT
public:
    explicit frmyw_Pfthd_Js(QWidget* parent = nullptr);

    double& mdblPfthdId = mdblDocId;
    QString& mstrPfthdNum = mstrDocNum;
    long& mlngKhId = mlngPartnerId;
    QString& mstrKhName = mstrPartnerName;
};
