#pragma once
// 新增《分区盘点单》: the zone stock-take's New form, the document engine's New form on its row.
// Opened by tolFqpddNew (right "Fqpdd_New").
#include "documents/engine/docnewform.h"

class frmyw_Fqpdd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Fqpdd_New(QWidget* parent = nullptr);
    // The merge of the lines of one goods, by the name the goods browser and the missed-goods
    // list call it.
    void MergeSlOfSameSp() { MergeSlOfSamePriceSp(); }
};
