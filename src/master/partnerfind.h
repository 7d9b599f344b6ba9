#pragma once
// The customer and supplier searches frmyw_Kh_Find ("查找客户") and frmyw_Gys_Find
// ("查找供应商"): rows of the search-window engine over the fourteen text columns of
// TKh or TGys.  Each is shown beside its window, which owns it and unloads it with
// itself; "定位(&G)" hands the found record to the window through its locate interface.
#include "engine/mastersearch.h"

// The customer window's side of a locate: select the customer's category and row.
class KhLocateTarget {
public:
    virtual ~KhLocateTarget() = default;
    virtual void ShowKh(long lngKhId) = 0;
};

// The supplier window's side of a locate.
class GysLocateTarget {
public:
    virtual ~GysLocateTarget() = default;
    virtual void ShowGys(long lngGysId) = 0;
};

// The search of a partner kind: `stem` "Kh" or "Gys".
mastersearch::SearchDef PartnerSearchDef(const QString& stem);

class frmyw_Kh_Find : public mastersearch::SearchWindow {
    Q_OBJECT
public:
    explicit frmyw_Kh_Find(QWidget* parent = nullptr);

protected:
    void LocateId(long lngId) override;
};

class frmyw_Gys_Find : public mastersearch::SearchWindow {
    Q_OBJECT
public:
    explicit frmyw_Gys_Find(QWidget* parent = nullptr);

protected:
    void LocateId(long lngId) override;
};
