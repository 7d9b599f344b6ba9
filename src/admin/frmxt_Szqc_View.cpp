#include "frmxt_Szqc_View.h"

#include "grids/combos.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "forms/modal.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "rules/opening.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const bool kSzqcViewRegistered = TVRN_REGISTER_FORM(frmxt_Szqc_View);

QPushButton* szqcViewButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A totals box: read only, the number as the program writes numbers (every decimal
// the rounded sum has).
TextBox* szqcTotalBox(QWidget* parent, const char* name)
{
    auto* b = new TextBox(parent, QString::fromLatin1(name));
    b->SetLocked(true);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->setMinimumWidth(120);
    return b;
}
} // namespace

// ---- the shared shape ----

SzqcViewerBase::SzqcViewerBase(const QString& formName, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    MakeFixedDialog(this);
    resize(860, 560);
    auto* v = new QVBoxLayout(this);

    fraCriteria = new QGroupBox(QStringLiteral("检索条件(&T)："), this);
    fraCriteria->setObjectName(QStringLiteral("fraCriteria"));
    auto* ch = new QHBoxLayout(fraCriteria);
    criteria = new QGridLayout;
    ch->addLayout(criteria, 1);
    cboQc = new ComboBox(fraCriteria, QStringLiteral("cboQc"));
    cboQc->setMinimumWidth(200);
    auto* qcLabel = new QLabel(QStringLiteral("历期期初(&Z)"), fraCriteria);
    qcLabel->setBuddy(cboQc);
    criteria->addWidget(qcLabel, 0, 0);
    criteria->addWidget(cboQc, 0, 1);
    btnQry = szqcViewButton(fraCriteria, "btnQry", QStringLiteral("检索(&Q)"));
    btnReset = szqcViewButton(fraCriteria, "btnReset", QStringLiteral("重置(&R)"));
    btnExit = szqcViewButton(fraCriteria, "btnExit", QStringLiteral("退出(&U)"));
    ch->addWidget(btnQry);
    ch->addWidget(btnReset);
    ch->addWidget(btnExit);
    v->addWidget(fraCriteria);

    fraResult = new QGroupBox(QStringLiteral("检索结果(&L)："), this);
    fraResult->setObjectName(QStringLiteral("fraResult"));
    auto* rv = new QVBoxLayout(fraResult);
    grdMx = new VSFlexGrid(fraResult, QStringLiteral("grdMx"));
    grdMx->SetEditable(flex::flexEDNone);
    grdMx->SetSelectionMode(flex::flexSelectionByRow);
    grdMx->SetExplorerBar(flex::flexExSortShow);
    rv->addWidget(grdMx, 1);
    v->addWidget(fraResult, 1);

    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    Band* pop = abrPopMenu->AddBand(QStringLiteral("popMx"), Band::PopUp);
    pop->AddTool(QStringLiteral("mnuMxGridSetting"), QStringLiteral("表格设置"));
    pop->AddTool(QStringLiteral("mnuMxExportExcel"), QStringLiteral("导出为Excel文件"));

    connect(btnQry, &QPushButton::clicked, this, [this] { btnQry_Click(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnReset_Click(); });
    connect(btnExit, &QPushButton::clicked, this, &SzqcViewerBase::btnExit_Click);
    connect(abrPopMenu, &ActiveBar::ToolClick, this, &SzqcViewerBase::abrPopMenu_ToolClick);
    connect(grdMx, &VSFlexGrid::MouseUp, this, [this](int button, int, int, int) { grdMx_MouseUp(button); });
    connect(grdMx, &VSFlexGrid::RowColChange, this, [this] { ShowRowIcons(*grdMx); });
    connect(grdMx, &VSFlexGrid::AfterSort, this, [this](int, int) { grdMx_AfterSort(); });
}

void SzqcViewerBase::loadViewer()
{
    LoadGrdSetting(objectName(), *grdMx);
    FillCboFromTable(*cboQc, QStringLiteral("TSzqc"), QStringLiteral("SzqcId"), QStringLiteral("SzqcDate"),
                     QStringLiteral(" Order by SzqcDate desc"));
    if (cboQc->ListCount() > 0) cboQc->SetListIndex(0);
}

void SzqcViewerBase::done(int result)
{
    SaveGrdSetting(objectName(), *grdMx);
    QDialog::done(result);
}

bool SzqcViewerBase::selectedSzqc(long& id) const
{
    if (cboQc->ListIndex() < 0) return false;
    id = cboQc->ItemData(cboQc->ListIndex());
    return true;
}

void SzqcViewerBase::showRows()
{
    SetGrdRowsColor(*grdMx, -1);
    ShowRowIcons(*grdMx);
}

void SzqcViewerBase::btnExit_Click() { reject(); }

void SzqcViewerBase::abrPopMenu_ToolClick(const QString& toolName)
{
    if (toolName.compare(QStringLiteral("mnuMxGridSetting"), Qt::CaseInsensitive) == 0)
        ShowGrdSetting(*grdMx, QString());
    else if (toolName.compare(QStringLiteral("mnuMxExportExcel"), Qt::CaseInsensitive) == 0)
        ExportGrdToExcel(*grdMx, QStringLiteral("请键入文件名.xls"));
}

void SzqcViewerBase::grdMx_MouseUp(int button)
{
    if (button == 2) abrPopMenu->Bands(QStringLiteral("popMx"))->PopupMenu();
}

void SzqcViewerBase::grdMx_AfterSort()
{
    if (grdMx->SelectedRows() > 0 && grdMx->SelectedRow(0) >= grdMx->FixedRows()) {
        grdMx->SetRow(grdMx->SelectedRow(0));
        grdMx->ShowCell(grdMx->Row(), grdMx->Col() < 0 ? 0 : grdMx->Col());
    }
    showRows();
}

// ---- the stock viewer ----

frmxt_Szqc_View::frmxt_Szqc_View(QWidget* parent)
    : SzqcViewerBase(QStringLiteral("frmxt_Szqc_View"), QStringLiteral("《浏览每期期初的库存》"), parent)
{
    (void)kSzqcViewRegistered;
    cboCk = new ComboBox(fraCriteria, QStringLiteral("cboCk"));
    cboCk->setMinimumWidth(160);
    auto* ckLabel = new QLabel(QStringLiteral("仓库(&5)"), fraCriteria);
    ckLabel->setBuddy(cboCk);
    criteria->addWidget(ckLabel, 0, 2);
    criteria->addWidget(cboCk, 0, 3);

    auto* totals = new QHBoxLayout;
    txtJls = szqcTotalBox(fraResult, "txtJls");
    txtSlh = szqcTotalBox(fraResult, "txtSlh");
    txtJeh = szqcTotalBox(fraResult, "txtJeh");
    for (auto [caption, box] : {std::pair{"记录数", txtJls}, std::pair{"数量合计", txtSlh}, std::pair{"金额合计", txtJeh}}) {
        totals->addWidget(new QLabel(QString::fromUtf8(caption), fraResult));
        totals->addWidget(box);
    }
    totals->addStretch(1);
    static_cast<QVBoxLayout*>(fraResult->layout())->addLayout(totals);

    using S = VSFlexGrid::ColumnSpec;
    const int ro = colclass::kReadOnly, sys = colclass::kSystem;
    grdMx->DefineColumns({S{"Fix", "", 300, sys},
                          S{"SpCode", "类别码", 1100, ro},
                          S{"SpTm", "条形码", 1500, ro},
                          S{"SpNum", "自编号", 1100, ro},
                          S{"SpName", "名称", 2200, ro},
                          S{"SpGgxh", "规格型号", 1300, ro},
                          S{"SpJldw", "单位", 700, ro},
                          S{"SzqcMxCbj", "成本价", 1100, ro, false, flex::flexDTDouble},
                          S{"SzqcMxSl", "库存", 1100, ro, false, flex::flexDTDouble},
                          S{"SzqcMxJe", "金额", 1300, ro, false, flex::flexDTDouble},
                          S{"SzqcMxSpId", "SzqcMxSpId", 0, sys, true},
                          S{"SzqcMxCkId", "SzqcMxCkId", 0, sys, true},
                          S{"SzqcMxId", "SzqcMxId", 0, sys, true},
                          S{"RowState", "RowState", 0, sys, true}});
    for (const char* key : {"SzqcMxCbj", "SzqcMxSl", "SzqcMxJe"})
        grdMx->SetColAlignment(grdMx->ColIndex(QLatin1String(key)), flex::flexAlignRightCenter);
    // Codes and numbers of the goods are texts, however many digits they hold.
    for (const char* key : {"SpCode", "SpTm", "SpNum", "SpName", "SpGgxh", "SpJldw"})
        grdMx->SetColAlignment(grdMx->ColIndex(QLatin1String(key)), flex::flexAlignLeftCenter);
    grdMx->SetRows(grdMx->FixedRows());

    loadViewer();
    FillCboFromTable(*cboCk, QStringLiteral("TCk"), QStringLiteral("CkId"), QStringLiteral("CkName"), QStringLiteral("Order by CkName"));
    cboCk->insertItem(0, QStringLiteral("[总仓]"), -2);
    cboCk->SetEnabled(true);
    cboCk->SetListIndex(0);
}

void frmxt_Szqc_View::btnQry_Click()
{
    QString faults;
    long szqcId = 0;
    if (!selectedSzqc(szqcId)) faults += QStringLiteral("\r\n    请在“历期期初”选择一项；");
    if (cboCk->ListIndex() < 0) faults += QStringLiteral("\r\n    请选择“仓库”；");
    if (!faults.isEmpty()) {
        MsgBox(QStringLiteral("由于以下原因，未能成功检索，请修正后重试：") + faults, vb::vbOKOnly | vb::vbCritical,
               QStringLiteral("提示信息"));
        return;
    }
    RecordsetPtr rs;
    try {
        rs = opening::GetSzqcMxRows(szqcId, cboCk->ItemData(cboCk->ListIndex()));
    } catch (...) {
        Err().Clear();  // reported by the data access; the grid keeps what it showed
        return;
    }
    const opening::SzqcMxTotals t = opening::SumSzqcMxRows(*rs);
    txtJls->SetText(QString::number(t.count));
    txtSlh->SetText(conv::NumText(t.sl));
    txtJeh->SetText(conv::NumText(t.je));
    FillGrdFromRs(rs, *grdMx, true);
    if (grdMx->Rows() > grdMx->FixedRows()) grdMx->SetRow(grdMx->FixedRows());
    showRows();
}
