#pragma once
// frmpop_SpListNeedTj ("浏览定价不合理的商品"): the goods whose prices break one of the
// operator's rules, each a comparison of two of the goods' eight prices ("批发价1 <=
// 成本价"), joined by "or"; the chosen goods are pushed as lines into the price
// adjustment that opened it (an SpLineTarget).  The rules live in the window only.
#include "popups/orderstock/browserkit.h"
#include <QString>
#include <vector>

class QPushButton;
class VSFlexGrid;

// The eight price items, in the order of the lists, and the five relations.
struct PriceItem {
    const char* caption;  // "批发价1"
    const char* column;   // "SpPfj"
};
const std::vector<PriceItem>& PriceItems();
const std::vector<QString>& PriceRelations();  // "<", "<=", "=", ">=", ">"

// One rule: indexes into PriceItems and PriceRelations.
struct PriceRule {
    int left = 2;      // 批发价1
    int relation = 1;  // <=
    int right = 1;     // 成本价
};
// The goods meeting any rule, by goods code, then id; only the eight column names and
// the five relations reach the statement.  A rule with an index out of range is left
// out; no rule gives no goods.
QString PriceRulesSql(const std::vector<PriceRule>& rules);

class frmpop_SpListNeedTj : public orderstock::ListBrowser {
    Q_OBJECT
public:
    explicit frmpop_SpListNeedTj(QWidget* parent = nullptr);

    void LoadForFirstCaller() override;
    void btnAdd_Click();
    void btnDel_Click();
    void btnQry_Click();
    void InsertSelectedSp();
    // The rules as the rule grid holds them.
    std::vector<PriceRule> Rules() const;
    // The captions offered: the price items the operator may see.
    QStringList OfferedItems() const { return m_offered; }

    VSFlexGrid* grdSql;
    QPushButton* btnAdd;
    QPushButton* btnDel;
    QPushButton* btnQry;
    VSFlexGrid* grdSpList;
    QPushButton* btnInsert;

private:
    QStringList m_offered;
    void afterRuleEdit(int row, int col);
};

// The price adjustment's side: refuses an operator who may see fewer than two price
// items ("你没有使用该功能的权限；"), else shows the browser beside frmTarget.
PushBrowser* ShowSpListNeedTj(QWidget* frmTarget, VSFlexGrid* grdTarget);
