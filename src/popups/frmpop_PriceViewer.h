#pragma once
// The price enquiry window ("商品询价"): goods looked up by category and text criteria;
// for the current goods row the stock per warehouse, the customers' agreed prices with
// each customer's wholesale purchases, and the suppliers' agreed prices with each
// supplier's deliveries.  It picks nothing; it is shown modally from the tool
// "tolQuickPriceViewer" of the document and report forms (ShowPriceViewer) and is closed
// only by its own button.
#include "popups/sppopup.h"
#include <QString>

class ActiveBar;
class QCheckBox;
class QLabel;
class QPushButton;
class TabStrip;
class TextBox;
class VSFlexGrid;

class frmpop_PriceViewer : public SpPopup {
    Q_OBJECT
public:
    explicit frmpop_PriceViewer(QWidget* parent = nullptr);
    ~frmpop_PriceViewer() override;

    // The goods query of the criteria panel.
    void btnQry_Click();
    // The statement btnQry_Click runs.
    QString QuerySql() const;
    void Reset();
    // The category button: the category picker with the box's text and the kept id.
    void FindCode();
    long KeptSplbId() const { return m_splbId; }
    bool TabShown(int index) const;

    // The goods row, customer row or supplier row became current.
    void GoodsRowChanged();
    void SellInfoRowChanged();
    void BuyInfoRowChanged();
    void FilterKh();
    void FilterGys();

    TextBox* txtCode;
    QPushButton* btnFindCode;
    QCheckBox* chkIncludeSubKind;
    TextBox* txtTm;
    TextBox* txtNum;
    TextBox* txtName;
    TextBox* txtGgxh;
    TextBox* txtJldw;
    TextBox* txtCd;
    TextBox* txtBz;
    QPushButton* btnQry;
    QPushButton* btnReset;
    QLabel* lblJls;
    QPushButton* btnExit;
    VSFlexGrid* grdView;
    TabStrip* tabMain;
    VSFlexGrid* grdKc;
    TextBox* txtKhName;
    QPushButton* btnKhFilter;
    VSFlexGrid* grdSellInfo;
    VSFlexGrid* grdSellHistory;
    TextBox* txtGysName;
    QPushButton* btnGysFilter;
    VSFlexGrid* grdBuyInfo;
    VSFlexGrid* grdBuyHistory;
    ActiveBar* abrPopMenu;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override {}  // closed only by btnExit

private:
    long m_splbId = 0;
    int m_goodsRow = -1, m_khRow = -1, m_gysRow = -1;
    bool m_filling = false;  // rows change while a grid fills: not the operator's move
    long currentSpId() const;
    void fillKc(long lngSpId, const QString& strJldw);
    void fillSellInfo(long lngSpId);
    void fillBuyInfo(long lngSpId);
};

// Shows the price enquiry window modally and unloads it when it closes.
void ShowPriceViewer();
