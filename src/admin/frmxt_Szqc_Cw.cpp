#include "frmxt_Szqc_Cw.h"
#include "forms/formfocus.h"

#include "grids/gridfw.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "rules/opening.h"
#include <QPushButton>

namespace {
const bool kSzqcCwRegistered = TVRN_REGISTER_FORM(frmxt_Szqc_Cw);
} // namespace

frmxt_Szqc_Cw::frmxt_Szqc_Cw(QWidget* parent)
    : SzqcViewerBase(QStringLiteral("frmxt_Szqc_Cw"), QStringLiteral("《浏览每期期初的资产总表》"), parent)
{
    (void)kSzqcCwRegistered;
    resize(620, 480);
    using S = VSFlexGrid::ColumnSpec;
    grdMx->DefineColumns({S{"Fix", "", 300, colclass::kSystem},
                          S{"SzqcCwItemName", "项目名称", 3200, colclass::kReadOnly},
                          S{"SzqcCwItemValue", "金额", 1800, colclass::kReadOnly, false, flex::flexDTDouble},
                          S{"SzqcCwItemNum", "SzqcCwItemNum", 0, colclass::kSystem, true},
                          S{"RowState", "RowState", 0, colclass::kSystem, true}});
    grdMx->SetColAlignment(grdMx->ColIndex(QStringLiteral("SzqcCwItemValue")), flex::flexAlignRightCenter);
    // The rows are an outline in a fixed order: sorting them would break it.
    grdMx->SetExplorerBar(flex::flexExNone);
    grdMx->SetRows(grdMx->FixedRows());
    loadViewer();
    btnReset_Click();
}

QString frmxt_Szqc_Cw::OutlineIndent(int level) { return QString(level * 4, u' '); }

void frmxt_Szqc_Cw::btnQry_Click()
{
    long szqcId = 0;
    if (!selectedSzqc(szqcId)) {
        MsgBox(QStringLiteral("由于以下原因，未能成功检索，请修正后重试：\r\n    请在“历期期初”选择一项；"),
               vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
        return;
    }
    std::vector<opening::SzqcAssetRow> rows;
    try {
        rows = opening::GetSzqcAssetRows(szqcId);
    } catch (...) {
        Err().Clear();  // reported by the data access
        return;
    }
    const int first = grdMx->FixedRows();
    grdMx->SetRows(first + int(rows.size()));
    const int name = grdMx->ColIndex(QStringLiteral("SzqcCwItemName")), value = grdMx->ColIndex(QStringLiteral("SzqcCwItemValue")),
              key = grdMx->ColIndex(QStringLiteral("SzqcCwItemNum")), state = grdMx->ColIndex(QStringLiteral("RowState"));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = first + int(i);
        grdMx->SetTextMatrix(r, name, OutlineIndent(rows[i].level) + rows[i].caption);
        grdMx->SetTextMatrix(r, value, conv::NumText(rows[i].value));
        grdMx->SetTextMatrix(r, key, rows[i].key);
        grdMx->SetTextMatrix(r, state, rowstate::kLoaded);
        grdMx->SetRowData(r, rows[i].level);
    }
    grdMx->SetRow(first);
    FocusAcrossLock focus(*this);
    cboQc->SetEnabled(false);
    btnQry->setEnabled(false);
    btnReset->setEnabled(true);
    showRows();
    focus.Keep(grdMx);
}

void frmxt_Szqc_Cw::btnReset_Click()
{
    grdMx->SetRows(grdMx->FixedRows());
    cboQc->SetEnabled(cboQc->ListCount() > 0);
    btnQry->setEnabled(true);
    btnReset->setEnabled(false);
}
