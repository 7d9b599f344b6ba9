#pragma once
// 修改《分区盘点单》: an open zone stock-take changed, the document engine's Edit form on its
// row.  Opened from the list for a stock-take in state 1.
#include "documents/engine/doceditform.h"

class frmyw_Fqpdd_Edit : public DocEditForm {
    Q_OBJECT
public:
    explicit frmyw_Fqpdd_Edit(QWidget* parent = nullptr);
    void MergeSlOfSameSp() { MergeSlOfSamePriceSp(); }
};
