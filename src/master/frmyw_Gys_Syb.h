#pragma once
// The supplier window frmyw_Gys_Syb ("供应商管理"): the partner window over the
// supplier row (engine/partnerwindow.h), with the operations under their supplier names.
#include "engine/partnerwindow.h"
#include "partnerfind.h"

class frmyw_Gys_Syb : public partnerwin::PartnerWindow, public GysLocateTarget {
    Q_OBJECT
public:
    explicit frmyw_Gys_Syb(QWidget* parent = nullptr);

    VSFlexGrid*& grdGysList = grdList;
    VSFlexGrid*& grdBuyInfo = grdInfo;
    VSFlexGrid*& grdBuyHistory = grdHistory;

    // Shows supplier lngGysId: its category selected, its row current.
    void ShowGys(long lngGysId) override { ShowRecord(lngGysId); }
    void InsertGysRow(long lngGysId, int lngRow) { InsertRecordRow(lngGysId, lngRow); }
    bool GysListInsert() { return ListInsert(); }
    void GysListEdit() { ListEdit(); }
    void GysListDel() { ListDel(); }
    void GysListMoveUp() { ListMoveUp(); }
    void GysListMoveDown() { ListMoveDown(); }
    void GysListChange2Lb() { ListChange2Lb(); }
    void MoveGysToLb(long lngLbIdNew, const QString& strLbCodeOld, const QString& strLbCodeNew)
    {
        MoveToLb(lngLbIdNew, strLbCodeOld, strLbCodeNew);
    }
    long GetGysCountOfLb(long lngGyslbId) { return GetCountOfLb(lngGyslbId); }

    // The detail pages' loaders, in the order a row change runs them.
    virtual void ShowLxr(long lngGysId) { FillLxr(lngGysId); }
    virtual void ShowBuyInfo(long lngGysId) { FillInfo(lngGysId); }
    virtual void ShowBuyHistory(long lngGysId) { FillHistory(lngGysId); }

    // The pages' commands under their supplier names (AddLxr, DelLxr and InitRowById are
    // the engine's own).
    void OpenSpViewer4BuyInfo() { OpenSpViewer4Info(); }
    void DelBuyInfo() { DelInfo(); }

protected:
    void LoadLxr(long id) override { ShowLxr(id); }
    void LoadInfo(long id) override { ShowBuyInfo(id); }
    void LoadHistory(long id) override { ShowBuyHistory(id); }
};
