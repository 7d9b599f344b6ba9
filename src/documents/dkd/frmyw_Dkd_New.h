#pragma once
// 新增《调库单》: the warehouse transfer's New form, the document engine's New form on its row.
// Opened by OpenDkdNew (tolDkdNew, right "Dkd_New").
#include "documents/engine/docnewform.h"

class frmyw_Dkd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Dkd_New(QWidget* parent = nullptr);
    // The merge of the lines of one goods, by the name the stock lists and the goods
    // browser call it.
    void MergeSlOfSameSp() { MergeSlOfSamePriceSp(); }
};
