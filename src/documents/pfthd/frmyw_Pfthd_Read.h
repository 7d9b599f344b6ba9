#pragma once
// 回顾《批发退货单》: one saved wholesale return to read, print or preview, the document
// engine's Read form on the return's row.  Opened from the list and by ShowPfthdRead.
#include "documents/engine/docreadform.h"

class frmyw_Pfthd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Pfthd_Read(QWidget* parent = nullptr);
};
