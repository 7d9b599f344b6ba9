#include "frmsys_AutoSortSetting.h"
#include "forms/modal.h"
#include "settingsui.h"
#include "data/dal.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kAutoSortRegistered = TVRN_REGISTER_FORM(frmsys_AutoSortSetting);
}

frmsys_AutoSortSetting::frmsys_AutoSortSetting(QWidget* parent) : AutoSortSettingPopup(parent)
{
    setWindowTitle(QStringLiteral("自动排序设置"));
    MakeFixedDialog(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 10);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(MakeTitleBanner(this, QStringLiteral("自动排序设置")), 1);
    v->addLayout(top);

    auto* g = new QGridLayout;
    g->setContentsMargins(16, 8, 16, 4);
    v->addLayout(g);
    chkAutoSort = new QCheckBox(QStringLiteral("单据保存时需要对商品列表进行自动排序。(&1)"), this);
    chkAutoSort->setObjectName(QStringLiteral("chkAutoSort"));
    g->addWidget(chkAutoSort, 0, 0, 1, 2);
    cboSortCol = new ComboBox(this, QStringLiteral("cboSortCol"));
    cboSortCol->setMinimumWidth(200);
    auto* l1 = new QLabel(QStringLiteral("对哪个列排序(&2)"), this);
    l1->setBuddy(cboSortCol);
    g->addWidget(l1, 1, 0);
    g->addWidget(cboSortCol, 1, 1);
    cboSortOrder = new ComboBox(this, QStringLiteral("cboSortOrder"));
    auto* l2 = new QLabel(QStringLiteral("升序/降序(&3)"), this);
    l2->setBuddy(cboSortOrder);
    g->addWidget(l2, 2, 0);
    g->addWidget(cboSortOrder, 2, 1);
    // The keys of the offered columns, item for item beside cboSortCol; never shown.
    lstSortCol = new QListWidget(this);
    lstSortCol->setObjectName(QStringLiteral("lstSortCol"));
    lstSortCol->hide();

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 6, 16, 0);
    buttons->addStretch();
    auto* btnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    v->addLayout(buttons);
    connect(chkAutoSort, &QCheckBox::toggled, this, &frmsys_AutoSortSetting::chkAutoSort_Click);
    connect(btnOk, &QPushButton::clicked, this, &frmsys_AutoSortSetting::btnOk_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmsys_AutoSortSetting::btnCancel_Click);
    setFixedSize(TwipsToPx(5490), TwipsToPx(2445) + 30);
}

void frmsys_AutoSortSetting::Init()
{
    mblnIsCancel = true;
    chkAutoSort->setChecked(mblnAutoSort);
    chkAutoSort_Click();

    cboSortCol->Clear();
    lstSortCol->clear();
    int chosen = -1;
    if (mgrdTarget) {
        const VSFlexGrid& g = *mgrdTarget;
        const int captionRow = g.FixedRows() - 1;
        for (int c = 0; c < g.Cols(); ++c) {
            // Columns of a larger indent are withheld by the form (prices without the
            // right to see them); hidden ones are offered like the others.
            if (g.ColIndent(c) > 15) continue;
            cboSortCol->AddItem(captionRow >= 0 ? g.TextMatrix(captionRow, c) : QString());
            lstSortCol->addItem(g.ColKey(c));
            if (g.ColKey(c).compare(mstrSortColName, Qt::CaseInsensitive) == 0) chosen = cboSortCol->NewIndex();
        }
    }
    cboSortCol->SetListIndex(chosen);

    cboSortOrder->Clear();
    cboSortOrder->AddItem(QStringLiteral("升序"));
    cboSortOrder->AddItem(QStringLiteral("降序"));
    cboSortOrder->SetListIndex(mstrSortOrder.toUpper() == QStringLiteral("DESC") ? 1 : 0);
}

void frmsys_AutoSortSetting::chkAutoSort_Click()
{
    const bool on = chkAutoSort->isChecked();
    cboSortCol->SetEnabled(on);
    cboSortOrder->SetEnabled(on);
}

void frmsys_AutoSortSetting::btnOk_Click()
{
    // A key the store refuses is reported by SaveCfgParaValue; the others are still
    // written and the caller takes the new values all the same.
    mblnAutoSort = chkAutoSort->isChecked();
    SaveCfgParaValue(mstrTargetFormName + QStringLiteral("_AutoSort"), mblnAutoSort ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    const int i = cboSortCol->ListIndex();
    mstrSortColName = i >= 0 && i < lstSortCol->count() ? lstSortCol->item(i)->text() : QString();
    SaveCfgParaValue(mstrTargetFormName + QStringLiteral("_SortColName"), mstrSortColName);
    mstrSortOrder = cboSortOrder->ListIndex() == 1 ? QStringLiteral("DESC") : QStringLiteral("ASC");
    SaveCfgParaValue(mstrTargetFormName + QStringLiteral("_SortOrder"), mstrSortOrder);
    Confirm();
}

void frmsys_AutoSortSetting::btnCancel_Click()
{
    mblnIsCancel = true;
    QDialog::reject();
}
