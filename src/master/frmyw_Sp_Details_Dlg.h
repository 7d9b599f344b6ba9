#pragma once
// The dialogs of the goods window's detail pages: a stock limit per warehouse
// (frmyw_Sp_KcLimit), a customer's or supplier's agreed price (frmyw_Sp_SellInfo and
// frmyw_Sp_BuyInfo: one class, two kind rows) and a new picture (frmyw_Sp_Pic_New).
// All are modal pop-ups: the caller sets the inputs, runs them through RunModalPopup
// and reads the outputs only when the operator confirmed.
#include "platform/popupdialog.h"
#include <QString>

class ComboBox;
class QLabel;
class QPushButton;
class TextBox;
class QPlainTextEdit;

// A text a number box accepts: a plain decimal number with optional sign and blanks
// around it; the empty text and alphabetic text are no numbers.
bool IsNumberText(const QString& strText);

class frmyw_Sp_KcLimit : public PopupDialog {
    Q_OBJECT
public:
    explicit frmyw_Sp_KcLimit(QWidget* parent = nullptr);
    void Init() override;

    QString strNotInIdList;  // warehouse ids left out of cboCk, comma-separated
    long lngCkId = 0;
    QString strCkName;
    double dblMax = 0;
    double dblMin = 0;

    ComboBox* cboCk;
    TextBox* txtMax;
    TextBox* txtMin;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void btnOk_Click();
};

// The agreed price of one partner for a goods item.  The kind row says which side.
struct PartnerInfoKind {
    const char* formName;   // "frmyw_Sp_SellInfo"
    const char* caption;    // "销路信息"
    const char* stem;       // "Kh"
    const char* who;        // "客户"
    const char* priceLabel; // "售价(&2)"
    const char* priceWord;  // "售价"
    bool dfhhSelectsAll;    // entering txtDfhh selects its text
};
extern const PartnerInfoKind kSellInfoKind;
extern const PartnerInfoKind kBuyInfoKind;

class frmyw_Sp_PartnerInfo : public PopupDialog {
    Q_OBJECT
public:
    frmyw_Sp_PartnerInfo(const PartnerInfoKind& kind, QWidget* parent = nullptr);
    void Init() override;
    const PartnerInfoKind& Kind() const { return m_kind; }

    QString strNotInIdList;  // partner ids left out of the box, comma-separated
    long lngPartnerId = 0;   // lngKhId / lngGysId
    QString strPartnerName;  // strKhName / strGysName
    QString strDfhh;
    double dblDj = 0;
    QString strBz;

    ComboBox* cboPartner;  // cboKh / cboGys
    QPushButton* btnFind;  // btnFindKh / btnFindGys
    TextBox* txtDfhh;
    TextBox* txtDj;
    TextBox* txtBz;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void btnFind_Click();
    void btnOk_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const PartnerInfoKind& m_kind;
};

class frmyw_Sp_Pic_New : public PopupDialog {
    Q_OBJECT
public:
    explicit frmyw_Sp_Pic_New(QWidget* parent = nullptr);
    void Init() override;

    long mlngSpId = 0;
    long mlngPicIndex = 0;
    double mdblId = 0;
    QString mstrNum, mstrName, mstrBz;
    QString mstrPicFileName;

    QPlainTextEdit* txtSp;
    TextBox* txtNum;
    TextBox* txtName;
    TextBox* txtBz;
    QPushButton* btnLoadPic;
    QPushButton* btnClearPic;
    QLabel* picPicture;
    QLabel* lblNoPic;
    QPushButton* btnSave;
    QPushButton* btnExit;

    // The file dialog's choice, checked against the size limits.
    void btnLoadPic_Click();
    // Takes the file as if the file dialog had chosen it.
    void ChoosePicFile(const QString& strPath);
    void btnClearPic_Click();
    void btnSave_Click();
};
