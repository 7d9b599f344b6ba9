#pragma once
// The two dialogs a New form opens after its save, as the engine knows them: the
// pay-now dialog (one settlement of the saved document, driven by the kind's
// DocPayNowRow) and the kind's quick price adjustment (its own class, reached by name
// through this interface).
#include "docrow.h"
#include "platform/popupdialog.h"

class ComboBox;
class DatePicker;
class NumberBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TextBox;

// The quick price adjustment of a saved document: the caller sets the document's id;
// confirmed, the dialog has written the prices.
class DocPriceAdjustDialog : public PopupDialog {
    Q_OBJECT
public:
    using PopupDialog::PopupDialog;
    double mdblDocId = 0;
};

class DocPayNowDialog : public PopupDialog {
    Q_OBJECT
public:
    DocPayNowDialog(const DocFormRow& row, QWidget* parent = nullptr);

    // In, set before Init: the document, its number, the amount payable (its grand
    // total), its partner.
    double mdblDocId = 0;
    QString mstrDocNum;
    double mdblYf = 0;
    long mlngPartnerId = -1;
    QString mstrPartnerName;
    // Out: a settlement has been saved.
    bool mblnSaveSuccess = false;
    double SettlementId() const { return m_settlementId; }

    void ReadyForNew();
    void Init() override;
    void RecalcSq();
    // The amounts page of a kind with cash and change: still owed and the change.
    void CalcJs();
    void CheckNum();
    void btnSave_Click();
    void btnRefreshNum_Click();
    void btnEditBz_Click();
    void btnPrint_Click();
    void btnPreview_Click();
    void btnExit_Click();

    QTabWidget* tabMain = nullptr;
    QWidget* picTop = nullptr;
    QWidget* picMx = nullptr;
    TextBox* txtNum = nullptr;
    QToolButton* btnRefreshNum = nullptr;
    DatePicker* dtpDate = nullptr;
    ComboBox* cboZffs = nullptr;
    ComboBox* cboYwy = nullptr;
    TextBox* txtBz = nullptr;
    QToolButton* btnEditBz = nullptr;
    QLabel* lblDocNum = nullptr;
    QLabel* lblPartner = nullptr;
    QLabel* lblCzy = nullptr;
    NumberBox* txtYf = nullptr;
    NumberBox* txtXj = nullptr;
    NumberBox* txtSq = nullptr;
    NumberBox* txtSk = nullptr;  // 收款 and 找零, nullptr unless the row has cash and change
    NumberBox* txtZl = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnExit = nullptr;

private:
    const DocFormRow& m_row;
    const DocPayNowRow& m_pay;
    const DocKind* m_settlement;
    QString m_caption;
    double m_settlementId = 0;
    void setSaved(bool saved);
};
