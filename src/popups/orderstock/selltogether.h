#pragma once
// frmpop_SpListSellTogether ("并发销售商品"): the goods sold in the same documents as one
// goods item, each with the share of that item's documents that also held it, over
// wholesale sales, retail sales and both; the chosen goods are pushed as lines into
// the sale or sales order that opened it (an SpLineTarget).
#include "popups/orderstock/browserkit.h"
#include <QString>

class NumberBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TabStrip;
class VSFlexGrid;

enum class SellTogetherKinds { Wholesale, Retail, Both };
// The filter: 0 every row, 1 the first lngTopRows, 2 above dblProbability percent.
struct SellTogetherFilter {
    int choice = 0;
    long topRows = 1;
    double probability = 0;
};
// The goods sold with lngSpId: per goods item g the documents holding both (a document
// counts once however many lines of g it holds) times 100 over the documents holding
// lngSpId, in floating point, rounded to 2 places; with every TSp column.  Highest
// first, then goods code and id.  The retail and wholesale documents are counted
// apart, never compared by id.
QString SellTogetherSql(SellTogetherKinds kinds, long lngSpId, const SellTogetherFilter& filter);

class frmpop_SpListSellTogether : public orderstock::ListBrowser {
    Q_OBJECT
public:
    explicit frmpop_SpListSellTogether(QWidget* parent = nullptr);
    ~frmpop_SpListSellTogether() override;  // the unload: the filter saved

    long mlngSpId = -1;
    QString mstrSpName;
    void SetCallerInputs(const PushCallerInputs& in) override;
    void LoadForFirstCaller() override;
    void InitForCaller() override { Init(); }
    void Init();
    void SetFilterControls();
    void InsertSelectedSp();
    SellTogetherFilter Filter() const;

    QLabel* lblNote;
    QRadioButton* optFilter[3];
    NumberBox* txtTopRows;
    NumberBox* txtProbability;
    TabStrip* tabMain;
    VSFlexGrid* grdPfxsd;
    VSFlexGrid* grdLsxsd;
    VSFlexGrid* grdPfLsd;
    QPushButton* btnReload;
    QPushButton* btnInsert;

private:
    void showList(VSFlexGrid& grd, SellTogetherKinds kinds);
};
