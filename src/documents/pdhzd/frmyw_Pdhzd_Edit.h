#pragma once
// 修改《盘点汇总单》: a saved summary's number, salesman and remark and the order of its three
// stored lists (zone stock-takes, missed goods, result), the engine's header-only edit on
// its row over the Read form's four pages (its lines and stock stay as saved).  Opened
// from the list.
#include "documents/engine/docheadereditform.h"

class PdhzdPages;

class frmyw_Pdhzd_Edit : public DocHeaderEditForm {
    Q_OBJECT
public:
    explicit frmyw_Pdhzd_Edit(QWidget* parent = nullptr);
    PdhzdPages* Pages() const { return m_pages; }

protected:
    void ShowStoredHeader(Recordset&) override;
    std::vector<DocLineOrder> LineOrders() const override;

private:
    PdhzdPages* m_pages = nullptr;
};
