#include "reports/engine/rptchosen.h"
#include "grids/combos.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "printing/statbuild.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

RptChosenMaster::RptChosenMaster(QWidget* panel, QGridLayout* grid, int row, std::vector<long> accepted)
    : QObject(panel), m_accepted(std::move(accepted))
{
    lblXx = new QLabel(QStringLiteral("指定xx(&1)"), panel);
    lblXx->setObjectName(QStringLiteral("lblXx"));
    cboXx = new ComboBox(panel, QStringLiteral("cboXx"));
    cboXx->setEditable(true);
    cboXx->setInsertPolicy(QComboBox::NoInsert);
    cboXx->setMinimumWidth(180);
    lblXx->setBuddy(cboXx);
    grid->addWidget(lblXx, row, 0);
    grid->addWidget(cboXx, row, 1);
    // Typing over the text leaves no record picked until an entry is chosen again.
    connect(cboXx->lineEdit(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    connect(cboXx, &QComboBox::activated, this, [this] { m_typed = false; });
    connect(cboXx, &QComboBox::currentIndexChanged, this, [this] { m_typed = false; });
}

bool RptChosenMaster::Accepts(long enmZdxx) const
{
    return std::find(m_accepted.begin(), m_accepted.end(), enmZdxx) != m_accepted.end();
}

QString RptChosenMaster::KindWord() const { return m_kind ? TjZdxxPart(m_kind).caption : QString(); }
QString RptChosenMaster::Stem() const { return m_kind ? TjZdxxPart(m_kind).stem : QString(); }

void RptChosenMaster::Ready(long menmTjZdxx)
{
    if (Accepts(menmTjZdxx)) m_kind = menmTjZdxx;
    const QString stem = Stem();
    if (stem.isEmpty()) {
        cboXx->Clear();
        cboXx->SetEnabled(false);
    } else {
        // The table and columns come from the kind's own table stem, never from input.
        FillCboFromTable(*cboXx, QStringLiteral("T") + stem, stem + QStringLiteral("Id"), stem + QStringLiteral("Name"),
                         QStringLiteral("Order by ") + stem + QStringLiteral("Name"));
    }
    cboXx->SetListIndex(-1);
    cboXx->setEditText(QString());
    m_typed = false;
    lblXx->setText((m_kind ? KindWord() : QStringLiteral("指定xx")) + QStringLiteral("(&1)"));
}

bool RptChosenMaster::Picked() const { return !m_typed && cboXx->ListIndex() >= 0; }

long RptChosenMaster::PickedId() const { return Picked() ? long(cboXx->ItemData(cboXx->ListIndex())) : 0; }

QString RptChosenMaster::PickedName() const { return cboXx->Text(); }

bool RptChosenMaster::RequirePicked() const
{
    if (Picked()) return true;
    // Opened without a kind it accepts, the form has no list to choose from: the box
    // names what is missing rather than an empty word.
    MsgBox(RptChosenRefusal(m_kind ? KindWord() : QStringLiteral("统计对象")), vb::vbCritical, QStringLiteral("提示信息"));
    return false;
}

QString RptChosenRefusal(const QString& strKindWord)
{
    return QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“") + strKindWord + QStringLiteral("”；");
}
