#pragma once
// 新增《批发销售结算单》: collects the payment of a wholesale sale right after its save,
// one settlement of one line (the engine's pay-now dialog on the sale's collect-now
// row), with the cash handed over and the change.  The sale's own names of the
// dialog's inputs stand beside the engine's.
#include "documents/settlement/paynowdialog.h"

class frmyw_Pfxsd_Js : public DocPayNowDialog {
    Q_OBJECT
public:
    explicit frmyw_Pfxsd_Js(QWidget* parent = nullptr);

    double& mdblPfxsdId = mdblDocId;
    QString& mstrPfxsdNum = mstrDocNum;
    double& mdblYs = mdblYf;
    long& mlngKhId = mlngPartnerId;
    QString& mstrKhName = mstrPartnerName;
};
