#pragma once
// The customer window frmyw_Kh_Syb ("客户管理"): the partner window over the customer
// row (engine/partnerwindow.h), with the operations under their customer names.
#include "engine/partnerwindow.h"
#include "partnerfind.h"

class frmyw_Kh_Syb : public partnerwin::PartnerWindow, public KhLocateTarget {
    Q_OBJECT
public:
    explicit frmyw_Kh_Syb(QWidget* parent = nullptr);

    VSFlexGrid*& grdKhList = grdList;
    VSFlexGrid*& grdSellInfo = grdInfo;
    VSFlexGrid*& grdSellHistory = grdHistory;

    // Shows customer lngKhId: its category selected, its row current.
    void ShowKh(long lngKhId) override { ShowRecord(lngKhId); }
    void InsertKhRow(long lngKhId, int lngRow) { InsertRecordRow(lngKhId, lngRow); }
    bool KhListInsert() { return ListInsert(); }
    void KhListEdit() { ListEdit(); }
    void KhListDel() { ListDel(); }
    void KhListMoveUp() { ListMoveUp(); }
    void KhListMoveDown() { ListMoveDown(); }
    void KhListChange2Lb() { ListChange2Lb(); }
    void MoveKhToLb(long lngLbIdNew, const QString& strLbCodeOld, const QString& strLbCodeNew)
    {
        MoveToLb(lngLbIdNew, strLbCodeOld, strLbCodeNew);
    }
    long GetKhCountOfLb(long lngKhlbId) { return GetCountOfLb(lngKhlbId); }

    // The detail pages' loaders, in the order a row change runs them.
    virtual void ShowLxr(long lngKhId) { FillLxr(lngKhId); }
    virtual void ShowSellInfo(long lngKhId) { FillInfo(lngKhId); }
    virtual void ShowSellHistory(long lngKhId) { FillHistory(lngKhId); }

    // The pages' commands under their customer names (AddLxr, DelLxr and InitRowById are
    // the engine's own).
    void OpenSpViewer4SellInfo() { OpenSpViewer4Info(); }
    void DelSellInfo() { DelInfo(); }
    void CopySellInfoTo() { CopyInfoTo(false); }
    void CopyAllSellInfoTo() { CopyInfoTo(true); }

protected:
    void LoadLxr(long id) override { ShowLxr(id); }
    void LoadInfo(long id) override { ShowSellInfo(id); }
    void LoadHistory(long id) override { ShowSellHistory(id); }
};
