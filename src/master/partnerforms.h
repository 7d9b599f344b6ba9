#pragma once
// The small dialogs of the customer and supplier windows, rows of the entry engine:
//   frmyw_Kh_Lb    ("客户类别") the name, sale price kind and same-price flag of a
//                  customer category (the supplier tree asks frmyw_Lb for a name);
//   frmyw_Kh_New   ("新增客户") and frmyw_Gys_New ("新增供应商"): the fields of one new
//                  record, vetted (number and short name required and unique).
//   frmyw_Lxr      ("其它联系人") one further contact person of a customer or supplier,
//                  shared by both windows (the name required).
// None writes anything: the window reads the members after a save and writes the rows.
#include "engine/masterentry.h"

class ComboBox;
class QCheckBox;
class QLabel;

// The engine row of frmyw_Kh_New ("Kh") or frmyw_Gys_New ("Gys").
masterentry::EntryDef PartnerNewDef(const QString& stem);

class frmyw_Kh_Lb : public masterentry::EntryDialog {
    Q_OBJECT
public:
    explicit frmyw_Kh_Lb(QWidget* parent = nullptr);

    bool blnIsEdit = false;
    long lngKhlbId = 0;
    QString strName;
    bool blnKhPriceSameStep = false;  // out
    long menmKhlbDefPrice = 0;        // out, 0 to 6

    ComboBox* cboDefPrice = nullptr;
    QCheckBox* chkKhPriceSameStep = nullptr;
    QLabel* lblKhPriceSameStep = nullptr;

    // The flag goes only with kind 0 ("客户个性化定义").
    void cboDefPrice_Click();

protected:
    void InitExtra() override;
    QStringList ExtraFaults(const masterentry::EntryValues& values, int stage) override;
    void AfterSave(const masterentry::EntryValues& values) override;
};

// The results of a new-record form, the same for both kinds.
struct PartnerFields {
    QString num, name, qc, tel, fax, mobile, adr, yb, lxr, email, web, qq, msn, alibaba, bank, bankNum, sh, bz;
    double xyd = 0;
    bool defUse = true;
    bool autoUpdate = true;
};

class PartnerNewDialog : public masterentry::EntryDialog {
    Q_OBJECT
public:
    // `stem` "Kh" or "Gys".
    PartnerNewDialog(const QString& stem, QWidget* parent = nullptr);
    PartnerFields mFields;
    QCheckBox* chkDefUse = nullptr;
    QCheckBox* chkAutoUpdate = nullptr;

protected:
    void AfterSave(const masterentry::EntryValues& values) override;
};

class frmyw_Kh_New : public PartnerNewDialog {
    Q_OBJECT
public:
    explicit frmyw_Kh_New(QWidget* parent = nullptr);
    QString &mstrKhNum = mFields.num, &mstrKhName = mFields.name, &mstrKhQc = mFields.qc, &mstrKhTel = mFields.tel,
            &mstrKhFax = mFields.fax, &mstrKhMobile = mFields.mobile, &mstrKhAdr = mFields.adr, &mstrKhYb = mFields.yb,
            &mstrKhLxr = mFields.lxr, &mstrKhEmail = mFields.email, &mstrKhWeb = mFields.web, &mstrKhQQ = mFields.qq,
            &mstrKhMsn = mFields.msn, &mstrKhAlibaba = mFields.alibaba, &mstrKhBank = mFields.bank,
            &mstrKhBankNum = mFields.bankNum, &mstrKhSh = mFields.sh, &mstrKhBz = mFields.bz;
    double& mdblKhXyd = mFields.xyd;
    bool& mblnDefUseKhSpDj = mFields.defUse;
    bool& mblnAutoUpdateKhSpDj = mFields.autoUpdate;
};

class frmyw_Gys_New : public PartnerNewDialog {
    Q_OBJECT
public:
    explicit frmyw_Gys_New(QWidget* parent = nullptr);
    QString &mstrGysNum = mFields.num, &mstrGysName = mFields.name, &mstrGysQc = mFields.qc, &mstrGysTel = mFields.tel,
            &mstrGysFax = mFields.fax, &mstrGysMobile = mFields.mobile, &mstrGysAdr = mFields.adr,
            &mstrGysYb = mFields.yb, &mstrGysLxr = mFields.lxr, &mstrGysEmail = mFields.email,
            &mstrGysWeb = mFields.web, &mstrGysQQ = mFields.qq, &mstrGysMsn = mFields.msn,
            &mstrGysAlibaba = mFields.alibaba, &mstrGysBank = mFields.bank, &mstrGysBankNum = mFields.bankNum,
            &mstrGysSh = mFields.sh, &mstrGysBz = mFields.bz;
    bool& mblnDefUseGysSpDj = mFields.defUse;
    bool& mblnAutoUpdateGysSpDj = mFields.autoUpdate;
};

// The texts of one further contact person, in the order of the contact tables.
struct ContactTexts {
    QString name, zw, tel, fax, mobile, email, qq, msn, alibaba, bz;
};

class frmyw_Lxr : public masterentry::EntryDialog {
    Q_OBJECT
public:
    explicit frmyw_Lxr(QWidget* parent = nullptr);
    // Results after 保存&S, as typed (not trimmed).
    ContactTexts mTexts;
    QString &mstrZw = mTexts.zw, &mstrTel = mTexts.tel, &mstrFax = mTexts.fax, &mstrMobile = mTexts.mobile,
            &mstrEmail = mTexts.email, &mstrQQ = mTexts.qq, &mstrMsn = mTexts.msn, &mstrAlibaba = mTexts.alibaba;
    // mstrName and mstrBz are the base's members.

protected:
    void AfterSave(const masterentry::EntryValues& values) override;
};
