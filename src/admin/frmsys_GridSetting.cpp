#include "frmsys_GridSetting.h"
#include "settingsui.h"
#include "grids/gridlayout.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kGridSettingRegistered = TVRN_REGISTER_FORM(frmsys_GridSetting);
}

frmsys_GridSetting::frmsys_GridSetting(QWidget* parent) : GridSettingPopup(parent)
{
    setWindowTitle(QStringLiteral("表格设置"));
    // Resizable, without a control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->setContentsMargins(0, 0, 8, 0);
    top->addWidget(MakeTitleBanner(this, QStringLiteral("表格设置")), 1);
    auto* btnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("取消(&U)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    top->addWidget(btnOk);
    top->addWidget(btnCancel);
    v->addLayout(top);

    grdSetting = new VSFlexGrid(this, QStringLiteral("grdSetting"));
    grdSetting->DefineColumns({{QStringLiteral("Header"), QStringLiteral("列"), 2715, 0},
                               {QStringLiteral("Hidden"), QStringLiteral("显示"), 1095, 0, false, flex::flexDTBoolean},
                               {QStringLiteral("FocusStop"), QStringLiteral("停留焦点"), 1050, 0, false, flex::flexDTBoolean},
                               {QStringLiteral("Key"), QStringLiteral("Key"), 960, 0, true}});
    grdSetting->SetFixedCols(1);
    grdSetting->SetEditable(flex::flexEDKbdMouse);
    grdSetting->AllowUserResizing = 1;
    grdSetting->SetColAlignment(0, flex::flexAlignLeftCenter);
    grdSetting->SetColAlignment(1, flex::flexAlignCenterCenter);
    grdSetting->SetColAlignment(2, flex::flexAlignCenterCenter);
    v->addWidget(grdSetting, 1);
    connect(btnOk, &QPushButton::clicked, this, &frmsys_GridSetting::btnOk_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmsys_GridSetting::btnCancel_Click);
    resize(TwipsToPx(5730), TwipsToPx(5610));
}

void frmsys_GridSetting::Init()
{
    mblnIsCancel = true;
    grdSetting->SetRows(grdSetting->FixedRows());
    if (!grdTarget) return;
    const int cHeader = grdSetting->ColIndex(QStringLiteral("Header"));
    const int cShown = grdSetting->ColIndex(QStringLiteral("Hidden"));
    const int cStop = grdSetting->ColIndex(QStringLiteral("FocusStop"));
    const int cKey = grdSetting->ColIndex(QStringLiteral("Key"));
    for (const GrdSettingItem& it : GetGrdSettingItems(*grdTarget, strSkipColKeyList)) {
        grdSetting->AddItem(QString());
        const int r = grdSetting->Rows() - 1;
        grdSetting->SetTextMatrix(r, cHeader, it.caption);
        grdSetting->SetTextMatrix(r, cKey, it.key);
        grdSetting->SetCellChecked(r, cShown, it.visible);
        grdSetting->SetCellChecked(r, cStop, it.focusStop);
    }
}

void frmsys_GridSetting::btnOk_Click()
{
    if (grdTarget) {
        const int cHeader = grdSetting->ColIndex(QStringLiteral("Header"));
        const int cShown = grdSetting->ColIndex(QStringLiteral("Hidden"));
        const int cStop = grdSetting->ColIndex(QStringLiteral("FocusStop"));
        const int cKey = grdSetting->ColIndex(QStringLiteral("Key"));
        std::vector<GrdSettingItem> items;
        for (int r = grdSetting->FixedRows(); r < grdSetting->Rows(); ++r) {
            GrdSettingItem it;
            it.key = grdSetting->TextMatrix(r, cKey);
            it.caption = grdSetting->TextMatrix(r, cHeader);
            it.visible = grdSetting->CellChecked(r, cShown);
            it.focusStop = grdSetting->CellChecked(r, cStop);
            items.push_back(it);
        }
        ApplyGrdSettingItems(*grdTarget, items);
    }
    Confirm();
}

void frmsys_GridSetting::btnCancel_Click()
{
    mblnIsCancel = true;
    QDialog::reject();
}
