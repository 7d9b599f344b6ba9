#include "frmyw_Cgjhd_New.h"
#include "data/functiontree.h"
#include "cgjhd_cbj.h"
#include "cgjhd_row.h"
#include "frmyw_Cgjhd_ChangeCbj.h"
#include "platform/formregistry.h"
#include "rules/permissions.h"

namespace {
[[maybe_unused]] const bool kCgjhdNewRegistered = TVRN_REGISTER_FORM(frmyw_Cgjhd_New);
}

frmyw_Cgjhd_New::frmyw_Cgjhd_New(QWidget* parent) : DocNewForm(CgjhdFormRow(), parent) {}

void frmyw_Cgjhd_New::AfterSave(const DocSaveOutcome& out)
{
    // Its figures presume the posted stock: a receipt dated before the opening date
    // moved none, so it offers nothing.  Cost prices are for the holders of their right.
    if (!out.postedStock || !CanUseFunction(CostPriceRight())) return;
    ShowChangeCbj(out.id);
}

void frmyw_Cgjhd_New::ShowChangeCbj(double dblCgjhdId)
{
    RecordsetPtr rs = GetCgjhdChangeCbjRows(dblCgjhdId);
    if (!rs || rs->RecordCount() == 0) return;
    frmyw_Cgjhd_ChangeCbj dlg(this);
    dlg.recMx = rs;
    ShowPopup(dlg);
}
