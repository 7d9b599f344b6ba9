#pragma once
// 新增《调价单》: the New form of the price adjustment, the engine's New form on the Tjd row.  Opened by OpenTjdNew (tolTjdNew, right "Tjd_New").
#include "documents/engine/docnewform.h"

class frmyw_Tjd_New : public DocNewForm {
    Q_OBJECT
public:
    explicit frmyw_Tjd_New(QWidget* parent = nullptr);
};
