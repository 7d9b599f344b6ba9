#pragma once
// The pay-now, collect-now and refund dialog of a saved document: a settlement of one
// line, driven by the kind's DocPayNowRow and saved through SaveSettlement.  Its
// caption, the labels of the document's number and partner and its remembered choices
// are the settlement kind's (SettlementKind), as on that kind's own New form.
#include "documents/engine/docdialogs.h"
#include "documents/engine/docrefusal.h"

class ComboBox;
class DatePicker;
class NumberBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TextBox;
struct SettlementKind;

class DocPayNowDialog : public DocPayNowPopup {
    Q_OBJECT
public:
    DocPayNowDialog(const DocFormRow& row, QWidget* parent = nullptr);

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
    const SettlementKind& m_kind;  // the settlement kind of m_pay.settlementCode
    const DocKind& m_settlement;   // its DocKind row
    QString m_caption;
    double m_settlementId = 0;
    DocUnknownSaves m_unknown;  // this dialog's saves whose commit outcome stayed unknown
    void setSaved(bool saved);
    // The one-line settlement as the dialog holds it.
    DocPayNowDraft draft() const;
};
