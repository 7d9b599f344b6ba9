/*
 * Registers the read form and has its pages load the document by mdblId when the stored header is
 * shown.
 */
#include "frmyw_Pdhzd_Read.h"
#include "pdhzd_row.h"
#include "pdhzdpages.h"
#include "platform/formregistry.h"

namespace {
[[maybe_unused]] const bool kPdhzdReadRegistered = TVRN_REGISTER_FORM(frmyw_Pdhzd_Read);
}

frmyw_Pdhzd_Read::frmyw_Pdhzd_Read(QWidget* parent) : DocReadForm(PdhzdFormRow(), parent), m_pages(new PdhzdPages(*this)) {}

void frmyw_Pdhzd_Read::ShowStoredHeader(Recordset&) { m_pages->Load(mdblId); }
