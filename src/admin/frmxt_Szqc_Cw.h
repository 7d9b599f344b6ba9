#pragma once
// "《浏览每期期初的资产总表》": the asset table of a chosen opening, drawn as an outline
// in the item-name column.  Choosing (criteria enabled, grid empty) and showing
// (criteria disabled, reset enabled) take turns.
#include "frmxt_Szqc_View.h"

class frmxt_Szqc_Cw : public SzqcViewerBase {
    Q_OBJECT
public:
    explicit frmxt_Szqc_Cw(QWidget* parent = nullptr);
    void btnQry_Click() override;
    void btnReset_Click() override;
    // The outline: each level indents the caption by this text.
    static QString OutlineIndent(int level);
};
