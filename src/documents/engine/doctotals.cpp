#include "doclinegrid.h"
#include "data/roundnum.h"
#include "grids/scannedfigure.h"
#include "platform/conv.h"
#include "platform/recordset.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "records/docdraft.h"
#include "rules/amountrange.h"
#include <QBoxLayout>
#include <QLabel>
#include <algorithm>

// The totals of a goods grid, by its DocTotal rows: their boxes, the sums over the
// lines, the derived totals, and their values in and out of a draft or a stored header.

NumberBox* DocAmountBox(QWidget* parent, const QString& name, bool readOnly, int minWidth)
{
    auto* n = new NumberBox(parent, name);
    n->setDecimals(9);
    n->SetFormat(QStringLiteral("0.#########"));
    n->SetSpinButtons(false);
    n->SetReadOnly(readOnly);
    // A figure the clerk cannot change is no stop of Tab (from 其它费用 the next Tab goes
    // on to the buttons, not into 总金额); a click still takes it, to copy the figure.
    if (readOnly) n->setFocusPolicy(Qt::ClickFocus);
    n->SetMinValue(-1e15);
    n->SetMaxValue(1e15);
    if (minWidth > 0) n->setMinimumWidth(minWidth);
    return n;
}

namespace {

// The totals a derived total reads: those worked out so far, else what the host gives.
class TotalsSoFar : public DocTotalValues {
public:
    QHash<QString, double> values;
    std::function<double(const char*)> outside;
    double Of(const char* column) const override
    {
        const auto it = values.constFind(QString::fromLatin1(column));
        if (it != values.constEnd()) return it.value();
        return outside ? outside(column) : 0.0;
    }
};
} // namespace

void DocLineGrid::AddTotals(QWidget* panel, QBoxLayout* layout, DocTotalPlace place)
{
    for (const DocTotal& t : m_spec.totals) {
        if (t.place != place) continue;
        NumberBox* box = DocAmountBox(panel, QString::fromLatin1(t.box), !t.typed, 110);
        auto* label = new QLabel(QString::fromUtf8(t.label), panel);
        label->setObjectName(QStringLiteral("lblCaption") + QString::fromLatin1(t.column));
        label->setBuddy(box);
        layout->addWidget(label);
        layout->addWidget(box);
        if (t.typed) {
            // A figure that would take a total it feeds past the range is refused where
            // it is typed (其它费用 of 999999999999999 over lines of 30: 总金额 of 16 digits).
            const QString column = QString::fromLatin1(t.column);
            RefuseScansIn(*box, QString::fromUtf8(t.label),
                          [this, column](double v) { return derivedTotalsHold({{column, v}}); });
            QObject::connect(box, &QDoubleSpinBox::valueChanged, this, [this] { RecalcGrandTotal(); });
        }
        // A total of a right the operator lacks goes out of sight with its figures; it is
        // still worked out and saved.
        if (DocHidesFigure(m_kind, QString::fromLatin1(t.column))) {
            box->hide();
            label->hide();
        }
        m_totals.push_back({&t, box, label});
    }
    // Worked out in the row's order, wherever they stand: a derived total follows the ones it is made of.
    std::sort(m_totals.begin(), m_totals.end(), [](const TotalUi& a, const TotalUi& b) { return a.row < b.row; });
}

NumberBox* DocLineGrid::TotalBox(const QString& box) const
{
    for (const TotalUi& t : m_totals)
        if (box.compare(QLatin1String(t.row->box), Qt::CaseInsensitive) == 0) return t.box;
    return nullptr;
}

QLabel* DocLineGrid::TotalLabel(const QString& box) const
{
    for (const TotalUi& t : m_totals)
        if (box.compare(QLatin1String(t.row->box), Qt::CaseInsensitive) == 0) return t.label;
    return nullptr;
}

bool DocLineGrid::HasTotalsAt(DocTotalPlace place) const
{
    for (const DocTotal& t : m_spec.totals)
        if (t.place == place) return true;
    return false;
}

void DocLineGrid::ClearTotals()
{
    for (const TotalUi& t : m_totals) t.box->SetValue(0);
}

void DocLineGrid::PutTotals(DocDraft& d) const
{
    for (const TotalUi& t : m_totals) {
        const QString column = QString::fromLatin1(t.row->column);
        if (t.row->count) d.header.insert(column, qlonglong(t.box->Value()));
        else d.header.insert(column, t.box->Value());
    }
}

void DocLineGrid::ShowStoredTotals(Recordset& h, const QString& stem)
{
    for (const bool typed : {true, false})
        for (const TotalUi& t : m_totals)
            if (t.row->typed == typed) t.box->SetValue(conv::ToDouble(h.Value(stem + QString::fromLatin1(t.row->column))));
}

void DocLineGrid::RecalcLineTotals()
{
    // One pass over the lines for every summed column.
    std::vector<std::pair<const TotalUi*, int>> sums;
    for (const TotalUi& t : m_totals)
        if (*t.row->lineKey) sums.emplace_back(&t, Col(Key(t.row->lineKey)));
    std::vector<double> v(sums.size(), 0.0);
    long n = 0;
    for (int r = FirstLineRow(); r < BlankRow(); ++r) {
        ++n;
        for (size_t i = 0; i < sums.size(); ++i)
            if (sums[i].second >= 0) v[i] = RoundNum(v[i] + m_grid->ValueMatrix(r, sums[i].second));
    }
    for (const TotalUi& t : m_totals)
        if (t.row->count) t.box->SetValue(double(n));
    for (size_t i = 0; i < sums.size(); ++i) sums[i].first->box->SetValue(v[i]);
}

void DocLineGrid::RecalcGrandTotal()
{
    TotalsSoFar so;
    so.outside = m_hooks.outsideValue;
    for (const TotalUi& t : m_totals) {
        if (t.row->derive) t.box->SetValue(t.row->derive(so));
        so.values.insert(QString::fromLatin1(t.row->column), t.box->Value());
    }
}

bool DocLineGrid::derivedTotalsHold(const QHash<QString, double>& given) const
{
    TotalsSoFar so;
    so.outside = m_hooks.outsideValue;
    for (const TotalUi& t : m_totals) {
        const QString column = QString::fromLatin1(t.row->column);
        double v = t.box->Value();
        if (const auto it = given.constFind(column); it != given.constEnd()) v = it.value();
        else if (t.row->derive) v = t.row->derive(so);
        if (t.row->derive && !AmountInRange(v)) return false;
        so.values.insert(column, v);
    }
    return true;
}

void DocLineGrid::recalcAll()
{
    RecalcLineTotals();
    RecalcGrandTotal();
    FitDocColumns(*m_grid, m_cols);
}

