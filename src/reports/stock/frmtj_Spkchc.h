#pragma once
// 商品库存核查: the stored stock of every goods item against the stock rebuilt from the
// current period opening and the documents since, for one warehouse or all; lists the
// goods whose stock differs, is negative or is zero, as ticked, and marks the cells.
// Opened by the tool keys tolPdKchc and tolQtgnKcKchc (right "SpKchc") as an MDI child;
// it prepares itself when made (no Ready).  The statement is StockCheckSql.
#include "reports/stock/stockrebuild.h"
#include <QColor>
#include <QWidget>

class ActiveBar;
class ComboBox;
class NumberBox;
class QCheckBox;
class QLabel;
class QPushButton;
class VSFlexGrid;

// The marks of the three checks.
inline const QColor kKchcCalcErrorColor = QColor(192, 0, 0);
inline const QColor kKchcLessThanZeroColor = QColor(255, 128, 0);
inline const QColor kKchcIsZeroColor = QColor(0, 192, 0);

class frmtj_Spkchc : public QWidget {
    Q_OBJECT
public:
    explicit frmtj_Spkchc(QWidget* parent = nullptr);
    ~frmtj_Spkchc() override;

    void btnQry_Click();
    void btnReset_Click();
    // The stock ledger of the current row's goods in the warehouse of the check.
    void btnViewKcChangeList_Click();
    void btnExit_Click();

    // The criteria shown, as values (the opening date is the current one's).
    StockCheckCriteria Criteria() const;
    bool InResultState() const { return m_result; }

    QLabel* lblTitle = nullptr;
    QWidget* picTop = nullptr;
    ComboBox* cboCk = nullptr;
    QCheckBox* chkKcCalcError = nullptr;
    QCheckBox* chkKcLessThanZero = nullptr;
    QCheckBox* chkKcIsZero = nullptr;
    VSFlexGrid* grdSp = nullptr;
    NumberBox* txtJls = nullptr;
    QLabel* lblWait = nullptr;
    QPushButton* btnQry = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnViewKcChangeList = nullptr;
    QPushButton* btnExit = nullptr;
    ActiveBar* abrPopMenu = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_result = false;
    bool m_saved = false;
    void saveLayoutOnce();
    void markCells();
};
