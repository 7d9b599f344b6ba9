#pragma once
// The whole goods of an assembly or a splitting on its forms: the one-row grid above the
// parts (grdZzsp / grdClsp) with its own typing, pickers and menu band, the refusals that
// keep the whole goods out of its parts and every part listed once, the recipe load, and
// the three forms' bases (New, Edit, Read) that host it.
#include "documents/engine/doceditform.h"
#include "documents/engine/docreadform.h"
#include "wholegoods_row.h"

class QLabel;

// The whole-goods grid hosted in an entry form's header panel.
class WholeGoodsRow {
public:
    // Made on `form`'s header panel, its band on the form's pop-up menu control.
    WholeGoodsRow(DocNewForm& form, DocFormMode mode);
    ~WholeGoodsRow();  // saves its layout under the form's name
    WholeGoodsRow(const WholeGoodsRow&) = delete;
    WholeGoodsRow& operator=(const WholeGoodsRow&) = delete;

    DocLineGrid& Grid() const { return *m_grid; }
    const WholeGoodsNames& Names() const { return m_names; }
    long SpId() const;   // -1 while none is chosen
    double Sl() const;
    double Je() const;
    // Empty, keeping the quantity it had.
    void Reset();
    // Its goods, cost price, quantity, amount and package texts into the header.
    void PutInto(DocDraft& d) const;
    // The stored header's whole goods (RowState 0).
    void ShowStored(Recordset& h);
    // Fills the row with goods `lngSpId`; refused (with its box) when the parts list it.
    bool Fill(long lngSpId, long lngRow) { return m_grid->InitRowById(lngSpId, lngRow); }
    // The box of goods `lngSpId` refused for part line `lngRow`: it is the whole goods,
    // or another line holds it already; empty when it may enter.
    QString PartRefusal(long lngSpId, int lngRow) const;

private:
    DocNewForm& m_form;
    const WholeGoodsNames& m_names;
    DocLineGrid* m_grid = nullptr;
    QString m_stem;
};

// The box of refused goods: "发现以下错误，请修正后重试：" and each fault after four blanks;
// empty without faults.
QString GoodsRefusedText(const QStringList& faults);

// Empties the parts (each stored line handed to `leaving` first) and fills them from
// the whole goods' recipe at its quantity, line by line through `form`'s InitRowById; a
// refused part leaves its quantity in the blank row.  Without whole goods it says
// "请先选择组装商品。" (the kind's word) and changes nothing.
void LoadRecipeIntoParts(DocNewForm& form, const WholeGoodsRow& whole, const std::function<void(int)>& leaving);

// The New form of a kind with whole goods.
class WholeGoodsNewForm : public DocNewForm {
    Q_OBJECT
public:
    WholeGoodsNewForm(const DocFormRow& row, QWidget* parent = nullptr);

    void ReadyForNew() override;
    bool InitRowById_Whole(long lngSpId, long lngRow);
    // "加载零件清单" (tolMxBtnInitMx).
    void InitMxBySpComponent();
    WholeGoodsRow& Whole() const { return *m_whole; }
    VSFlexGrid* grdWhole = nullptr;

protected:
    void FillDraft(DocDraft& d) const override;
    double OutsideTotal(const char* column) const override;
    // A part that is the whole goods or listed already.
    QString RefuseGoods(long spId, int row) const override;

private:
    std::unique_ptr<WholeGoodsRow> m_whole;
};

// The Edit form of a kind with whole goods.
class WholeGoodsEditForm : public DocEditForm {
    Q_OBJECT
public:
    WholeGoodsEditForm(const DocFormRow& row, QWidget* parent = nullptr);

    bool InitRowById_Whole(long lngSpId, long lngRow);
    // Every stored part is queued for deletion, then the recipe fills the parts afresh.
    void InitMxBySpComponent();
    WholeGoodsRow& Whole() const { return *m_whole; }
    VSFlexGrid* grdWhole = nullptr;

protected:
    void FillDraft(DocDraft& d) const override;
    double OutsideTotal(const char* column) const override;
    QString RefuseGoods(long spId, int row) const override;
    void ShowStoredHeader(Recordset& h) override;

private:
    std::unique_ptr<WholeGoodsRow> m_whole;
};

// The Read form of a kind with whole goods: the whole goods read-only above the parts.
class WholeGoodsReadForm : public DocReadForm {
    Q_OBJECT
public:
    WholeGoodsReadForm(const DocFormRow& row, QWidget* parent = nullptr);
    ~WholeGoodsReadForm() override;  // saves the whole-goods grid's layout
    VSFlexGrid* grdWhole = nullptr;

protected:
    void ShowStoredHeader(Recordset& h) override;
};
