/*
 * Lets the operator choose one of three ways in which package texts spell a quantity. The
 * constructor ticks the button that matches penmSetting_PackageNoteType, and btnOk_Click writes
 * the choice back to that global first and then to TPara inside a transaction. The mode is 1 to 3
 * while the button ids run from 0 to 2, so both directions shift by one.
 */
#include "frmsys_OperateSetting.h"

#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/globals.h"
#include "forms/modal.h"
#include "platform/formregistry.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const bool kOperateSettingRegistered = TVRN_REGISTER_FORM(frmsys_OperateSetting);
} // namespace

frmsys_OperateSetting::frmsys_OperateSetting(QWidget* parent) : QDialog(parent)
{
    (void)kOperateSettingRegistered;
    setObjectName(QStringLiteral("frmsys_OperateSetting"));
    setWindowTitle(QStringLiteral("包装说明/库存说明 构成设定"));
    MakeFixedDialog(this);
    auto* v = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* fv = new QVBoxLayout(frame);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // The blanks line up the explanations in brackets.
    const QString captions[] = {QStringLiteral("推荐模式       (取所有包装，由大到小构造)"),
                                QStringLiteral("件数加零数模式 (仅取最大的包装和基本单位构造)"),
                                QStringLiteral("标准单位模式   (仅取基本单位构造)")};
    for (int i = 0; i < 3; ++i) {
        auto* opt = new QRadioButton(captions[i], frame);
        opt->setObjectName(QStringLiteral("optPackageNoteType_") + QString::number(i));
        QFont mono = opt->font();
        mono.setStyleHint(QFont::TypeWriter);
        // The blanks in the captions line up only in a fixed-pitch font; the first family covers
        // the Chinese characters too, and the generic one stands in where it isn't installed.
        mono.setFamilies({QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("monospace")});
        opt->setFont(mono);
        // The id is the mode minus one: mode 2 belongs to button 1.
        m_group->addButton(opt, i);
        fv->addWidget(opt);
    }
    v->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消(&U)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Keeps Enter from falling on the cancel button through Qt's automatic default.
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmsys_OperateSetting::btnOk_Click);
    connect(cancel, &QPushButton::clicked, this, &frmsys_OperateSetting::btnCancel_Click);

    // The option of the current mode; none for a mode no option shows.
    if (penmSetting_PackageNoteType >= 1 && penmSetting_PackageNoteType <= 3)
        m_group->button(static_cast<int>(penmSetting_PackageNoteType) - 1)->setChecked(true);
}

void frmsys_OperateSetting::btnOk_Click()
{
    // Should no option be ticked, the loop leaves the mode alone and the old value is saved again.
    for (int i = 0; i < 3; ++i)
        if (m_group->button(i)->isChecked()) {
            penmSetting_PackageNoteType = i + 1;
            break;
        }
    // A failed save is reported; the running program keeps the new mode all the same.
    MainTransaction t;
    const QString value = QString::number(penmSetting_PackageNoteType);
    if (t.Active() && SaveMainParaByParaName(QStringLiteral("penmSetting_PackageNoteType"), QString(), value)) {
        // Must stand before Commit so that it is in place while the commit runs. Its query counts
        // the rows holding this name with this very value, so a count above zero shows that the
        // write is in the table.
        CommitOutcomeWatch watch([&] {
            return WriteLookUp{QStringLiteral("select count(*) from TPara where ParaName=? and ParaValue=?"),
                               {QStringLiteral("penmSetting_PackageNoteType"), value}, QStringLiteral("“") + windowTitle() + QStringLiteral("”的设置"),
                               QStringLiteral("保存"), QStringLiteral("“") + windowTitle() + QStringLiteral("”窗口")};
        });
        t.Commit();
    }
    accept();
}

void frmsys_OperateSetting::btnCancel_Click() { reject(); }
