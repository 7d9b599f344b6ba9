#pragma once
// 新增《其他出仓单》: the other stock-out's New form, the document engine's New form on its row.
// Opened by OpenQtccdNew (tolQtccdNew, right "Qtccd_New").
#include "documents/engine/docnewform.h"

class frmyw_Qtccd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Qtccd_New(QWidget* parent = nullptr);
    // The merge of the lines of one goods, by the name the stock lists and the goods
    // browser call it.
    void MergeSlOfSameSp() { MergeSlOfSamePriceSp(); }
};
