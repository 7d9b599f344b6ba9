#pragma once
// The goods search frmyw_Sp_Find ("查找商品"), shown beside the goods window, which owns
// it and unloads it with itself.  "定位(&G)" hands the found goods item to the window
// through SpLocateTarget.
#include "engine/mastersearch.h"

// The goods window's side of a locate: select the goods item's category and row.
class SpLocateTarget {
public:
    virtual ~SpLocateTarget() = default;
    virtual void ShowSp(long lngSpId) = 0;
};

mastersearch::SearchDef SpSearchDef();

class frmyw_Sp_Find : public mastersearch::SearchWindow {
    Q_OBJECT
public:
    explicit frmyw_Sp_Find(QWidget* parent = nullptr);

protected:
    void LocateId(long lngId) override;
};
