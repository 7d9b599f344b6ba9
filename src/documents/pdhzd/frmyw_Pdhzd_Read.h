#pragma once
// 回顾《盘点汇总单》: one saved stock-take summary to read, print or preview: its header and
// four pages (the zone stock-takes with their lines, their per-goods sum, the missed goods,
// the result with the stored totals).  Opened from the list.
#include "documents/engine/docreadform.h"

class PdhzdPages;

class frmyw_Pdhzd_Read : public DocReadForm {
    Q_OBJECT
public:
    explicit frmyw_Pdhzd_Read(QWidget* parent = nullptr);
    PdhzdPages* Pages() const { return m_pages; }

protected:
    void ShowStoredHeader(Recordset&) override;

private:
    PdhzdPages* m_pages = nullptr;
};
