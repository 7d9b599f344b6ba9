/*
 * Registers the summary's Edit form, whose pages load by the summary's id.
 */
#include "frmyw_Pdhzd_Edit.h"
#include "pdhzd_row.h"
#include "pdhzdpages.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPdhzdEditRegistered = TVRN_REGISTER_FORM(frmyw_Pdhzd_Edit);
}

frmyw_Pdhzd_Edit::frmyw_Pdhzd_Edit(QWidget* parent) : DocHeaderEditForm(PdhzdFormRow(), parent), m_pages(new PdhzdPages(*this)) {}

void frmyw_Pdhzd_Edit::ShowStoredHeader(Recordset&) { m_pages->Load(mdblId); }

std::vector<DocLineOrder> frmyw_Pdhzd_Edit::LineOrders() const
{
    // The engine may give no order; the pages then start from a blank one and add their own.
    std::vector<DocLineOrder> main = DocHeaderEditForm::LineOrders();
    return m_pages->Orders(main.empty() ? DocLineOrder{} : std::move(main.front()));
}
