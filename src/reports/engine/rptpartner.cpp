/*
 * Builds two kinds of criteria, a customer or supplier to choose and a comparison with a number,
 * and turns each into a SQL fragment with bound values. On the partner side everything rests on
 * Picked, which weighs the m_typed flag against the combo's index and text; the id, name, fault
 * line, condition and record read all depend on it. On the comparison side the position in the
 * list selects the operator, so the captions and the array in Value must keep the same order. Both
 * kinds get their list entries from Ready, not from the constructor.
 */
#include "reports/engine/rptpartner.h"
#include "data/dal.h"
#include "grids/combos.h"
#include "grids/scannedfigure.h"
#include "platform/err.h"
#include "platform/widgets.h"
#include "popups/partnerpickers.h"
#include "reports/engine/rptchosen.h"
#include "platform/msgbox.h"
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

RptPartnerPicker::RptPartnerPicker(QWidget* panel, QGridLayout* grid, int row, RptPartnerKind kind, int intCol,
                                   const QString& strLabel)
    : QObject(panel), m_kind(kind)
{
    const QString stem = Stem();
    lblPartner = new QLabel(strLabel.isEmpty() ? KindWord() + QStringLiteral("(&1)") : strLabel, panel);
    lblPartner->setObjectName(QStringLiteral("lbl") + stem);
    cboPartner = new ComboBox(panel, QStringLiteral("cbo") + stem);
    cboPartner->setEditable(true);
    cboPartner->setInsertPolicy(QComboBox::NoInsert);
    cboPartner->setMinimumWidth(180);
    btnFindPartner = new QToolButton(panel);
    btnFindPartner->setObjectName(QStringLiteral("btnFind") + stem);
    btnFindPartner->setText(QStringLiteral("…"));
    btnFindPartner->setToolTip(KindWord() + QStringLiteral("浏览器"));
    lblPartner->setBuddy(cboPartner);
    grid->addWidget(lblPartner, row, intCol);
    grid->addWidget(cboPartner, row, intCol + 1);
    grid->addWidget(btnFindPartner, row, intCol + 2);
    connect(btnFindPartner, &QToolButton::clicked, this, [this] { btnFind_Click(); });
    // Typing over the text leaves no record picked until an entry is chosen again.
    connect(cboPartner->lineEdit(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    // Choosing the entry that is already current does not emit currentIndexChanged, so activated
    // is needed to clear the flag in that case.
    connect(cboPartner, &QComboBox::activated, this, [this] { m_typed = false; });
    connect(cboPartner, &QComboBox::currentIndexChanged, this, [this] { m_typed = false; });
    // In an editable combo the line edit receives the key presses, so the filter is installed
    // there and not on the combo.
    cboPartner->lineEdit()->installEventFilter(this);
}

QString RptPartnerPicker::KindWord() const
{
    return m_kind == RptPartnerKind::Customer ? QStringLiteral("客户") : QStringLiteral("供应商");
}

QString RptPartnerPicker::Stem() const { return m_kind == RptPartnerKind::Customer ? QStringLiteral("Kh") : QStringLiteral("Gys"); }

void RptPartnerPicker::Ready()
{
    const QString stem = Stem();
    // For a customer this reads KhId and KhName from TKh, ordered by KhName; for a supplier the
    // same with Gys.
    FillCboFromTable(*cboPartner, QStringLiteral("T") + stem, stem + QStringLiteral("Id"), stem + QStringLiteral("Name"),
                     QStringLiteral("Order by ") + stem + QStringLiteral("Name"));
    cboPartner->SetListIndex(-1);
    cboPartner->setEditText(QString());
    m_typed = false;
}

void RptPartnerPicker::btnFind_Click()
{
    // On a false result m_typed keeps its value, so text typed before the picker opened still does
    // not count as a pick.
    if (!PickPartnerIntoCombo(*cboPartner, m_kind == RptPartnerKind::Customer, {.clearUnlisted = true, .typedOver = m_typed}))
        return;
    m_typed = false;
}

void RptPartnerPicker::cboPartner_KeyPress(int KeyAscii)
{
    // 13 is the carriage return code; eventFilter passes it for both the Return and the Enter key.
    // The method is public, so it tests Picked itself as well.
    if (KeyAscii == 13 && !Picked()) btnFind_Click();
}

bool RptPartnerPicker::eventFilter(QObject* o, QEvent* e)
{
    if (o == cboPartner->lineEdit() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !Picked()) {
            cboPartner_KeyPress(13);
            // Swallows the key, so that it does not also reach the line edit or a default button
            // of the window. With an entry picked the key takes its normal course.
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

bool RptPartnerPicker::Picked() const
{
    const int i = cboPartner->ListIndex();
    // The index is tested before List(i) is read. The text comparison covers text set by code,
    // which leaves m_typed alone.
    return !m_typed && i >= 0 && cboPartner->currentText() == cboPartner->List(i);
}

long RptPartnerPicker::PickedId() const { return Picked() ? long(cboPartner->ItemData(cboPartner->ListIndex())) : 0; }

QString RptPartnerPicker::PickedName() const { return Picked() ? cboPartner->List(cboPartner->ListIndex()) : QString(); }

bool RptPartnerPicker::Pick(long lngId)
{
    const int index = GetCboIndexByItemData(*cboPartner, int(lngId));
    // A miss is passed on too, so an earlier choice does not remain when the list lacks lngId.
    cboPartner->SetListIndex(index);
    m_typed = false;
    return index >= 0;
}

QString RptPartnerPicker::Fault() const
{
    return Picked() ? QString() : QStringLiteral("请选择“") + KindWord() + QStringLiteral("”；");
}

bool RptPartnerPicker::RequirePicked() const
{
    if (Picked()) return true;
    MsgBox(RptChosenRefusal(KindWord()), vb::vbCritical, QStringLiteral("提示信息"));
    return false;
}

RptSqlFragment RptPartnerPicker::Fragment(const QString& strColumn) const
{
    // The name becomes part of the SQL text and cannot be bound. It is checked before the pick, so
    // a bad name throws even while no partner is chosen.
    if (!RptIsPlainName(strColumn)) throw VbError(errnum::kInvalidUse, QStringLiteral("无效的列名：") + strColumn);
    if (!Picked()) return {};
    // With customer 7 picked and column "PfxsdKhId" this gives "PfxsdKhId = ?" with 7 bound.
    return {strColumn + QStringLiteral(" = ?"), {qlonglong(PickedId())}};
}

RecordsetPtr RptPartnerPicker::ReadPickedRecord() const
{
    if (!Picked()) return nullptr;
    const QString stem = Stem();
    // For a supplier the text is "select * from TGys where GysId=?". The stem comes from Stem, so
    // it is one of two fixed words.
    return GetRecordSetFromMainDBBound(QStringLiteral("select * from T") + stem + QStringLiteral(" where ") + stem +
                                           QStringLiteral("Id=?"),
                                       {qlonglong(PickedId())});
}

// ---------------------------------------------------------------- comparison

QString RptCompareOperator(RptCompareOp op)
{
    switch (op) {
    case RptCompareOp::Greater: return QStringLiteral(">");
    case RptCompareOp::GreaterEqual: return QStringLiteral(">=");
    case RptCompareOp::Equal: return QStringLiteral("=");
    case RptCompareOp::LessEqual: return QStringLiteral("<=");
    case RptCompareOp::Less: return QStringLiteral("<");
    // None leaves the switch for the empty string, which RptCompare::Fragment takes as no
    // condition.
    case RptCompareOp::None: break;
    }
    return QString();
}

QStringList RptCompareCaptions()
{
    // The order matters: Value translates a position in this list into an operator, so a new
    // caption needs its counterpart at the same place in the array there.
    return {QStringLiteral("不过滤"), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("="), QStringLiteral("<="),
            QStringLiteral("<")};
}

RptSqlFragment RptCompare::Fragment(const QString& strColumn) const
{
    if (!RptIsPlainName(strColumn)) throw VbError(errnum::kInvalidUse, QStringLiteral("无效的列名：") + strColumn);
    const QString o = RptCompareOperator(op);
    if (o.isEmpty()) return {};
    // GreaterEqual with value 100 on a column X gives "X >= ?" with 100 bound.
    return {strColumn + QLatin1Char(' ') + o + QStringLiteral(" ?"), {value}};
}

RptCompareFilter::RptCompareFilter(QWidget* panel, QGridLayout* grid, int row, int intCol, const QString& strLabel,
                                   const QString& strComboName, const QString& strBoxName)
    : QObject(panel)
{
    lblCompare = new QLabel(strLabel, panel);
    cboCompare = new ComboBox(panel, strComboName);
    txtCompare = new NumberBox(panel, strBoxName);
    txtCompare->SetFormat(QStringLiteral("0.##"));
    // Negative numbers are accepted too, with up to twelve digits before the decimal point.
    txtCompare->SetMinValue(-999999999999.0);
    txtCompare->SetMaxValue(999999999999.0);
    txtCompare->SetSpinButtons(false);
    txtCompare->SetValue(0);
    txtCompare->setMinimumWidth(90);
    RefuseScansIn(*txtCompare, strLabel);
    lblCompare->setBuddy(cboCompare);
    grid->addWidget(lblCompare, row, intCol);
    grid->addWidget(cboCompare, row, intCol + 1);
    grid->addWidget(txtCompare, row, intCol + 2);
    connect(cboCompare, &QComboBox::currentIndexChanged, this, [this] { cboCompare_Click(); });
    // The list is still empty and has sent no signal yet, so the number box is given its disabled
    // state by hand.
    cboCompare_Click();
}

void RptCompareFilter::Ready()
{
    cboCompare->Clear();
    for (const QString& c : RptCompareCaptions()) cboCompare->AddItem(c);
    cboCompare->SetListIndex(0);
    // The signal fires only when the index really changes, so the state of the number box is set
    // directly here.
    cboCompare_Click();
}

// Position 0 is "不过滤" and -1 means no entry at all; both disable the box.
void RptCompareFilter::cboCompare_Click() { txtCompare->SetEnabled(cboCompare->ListIndex() > 0); }

RptCompare RptCompareFilter::Value() const
{
    static const RptCompareOp ops[] = {RptCompareOp::None,      RptCompareOp::Greater, RptCompareOp::GreaterEqual,
                                       RptCompareOp::Equal,     RptCompareOp::LessEqual, RptCompareOp::Less};
    const int i = cboCompare->ListIndex();
    RptCompare c;
    // Position 2 gives GreaterEqual; -1 or a position past the array falls back to None.
    c.op = i >= 0 && i < int(std::size(ops)) ? ops[i] : RptCompareOp::None;
    // The number is copied even for None; Fragment then leaves it out.
    c.value = txtCompare->Value();
    return c;
}

// The text is never reduced to nothing for "不过滤": the caption and the number are both returned, so
// a caller that wants no note must check the operator itself.
QString RptCompareFilter::Note() const { return cboCompare->Text() + QLatin1Char(' ') + txtCompare->Text(); }
