/*
 * Builds a block of labelled, editable combos from a list of specs and turns the entries picked in
 * them into a bound SQL condition and a readable note. The constructor only creates the widgets;
 * Ready fills them, and Picks then collects the entries that count into a plain vector, which the
 * two free functions take without touching a widget. Specs, combos, labels and typed flags are
 * parallel vectors, so one index must mean the same filter in all four.
 */
#include "reports/engine/rptmasters.h"
#include "grids/combos.h"
#include "platform/widgets.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

RptSqlFragment RptMasterPicksFragment(const std::vector<RptMasterPick>& picks, const QString& strDocStem)
{
    std::vector<RptSqlFragment> parts;
    if (!RptIsPlainName(strDocStem)) return {};
    for (const RptMasterPick& p : picks) {
        // The stems are the forms' own; a stem that is not a plain name is left out.
        if (!RptIsPlainName(p.stem)) continue;
        RptSqlFragment f;
        // Stems "Pfxsd" and "Ck" give "PfxsdCkId = ?". Only the names enter the text, which is why
        // both are checked first; the id travels as a parameter.
        f.sql = strDocStem + p.stem + QStringLiteral("Id = ?");
        f.params << qlonglong(p.id);
        parts.push_back(std::move(f));
    }
    return RptAnd(parts);
}

QString RptMasterPicksNote(const std::vector<RptMasterPick>& picks)
{
    QString note;
    for (const RptMasterPick& p : picks) note += p.word + QStringLiteral(" 等于 “") + p.name + QStringLiteral("”；");
    return note;
}

RptMasterFilters::RptMasterFilters(QWidget* panel, QGridLayout* grid, int row, std::vector<RptMasterFilterSpec> specs,
                                   int perRow)
    : QObject(panel), m_specs(std::move(specs))
{
    // The value divides the index below, so zero must not get through.
    if (perRow < 1) perRow = 1;
    for (size_t i = 0; i < m_specs.size(); ++i) {
        const RptMasterFilterSpec& s = m_specs[i];
        auto* lbl = new QLabel(s.label, panel);
        // Drops the three-letter prefix of the combo's name: "cboCk" gives "lblCk".
        lbl->setObjectName(QStringLiteral("lbl") + s.combo.mid(3));
        auto* cbo = new ComboBox(panel, s.combo);
        cbo->setEditable(true);
        cbo->setInsertPolicy(QComboBox::NoInsert);
        cbo->setMinimumWidth(160);
        lbl->setBuddy(cbo);
        // Each filter takes two columns. With perRow 3, index 4 lands one row below `row`, its
        // label in column 2 and its combo in column 3.
        const int r = row + int(i) / perRow;
        const int c = (int(i) % perRow) * 2;
        grid->addWidget(lbl, r, c);
        grid->addWidget(cbo, r, c + 1);
        m_combos.push_back(cbo);
        m_labels.push_back(lbl);
        m_typed.push_back(false);
        // Typing over (or clearing) the text leaves the master unfiltered until an
        // entry is picked again.
        connect(cbo->lineEdit(), &QLineEdit::textEdited, this, [this, i] { m_typed[i] = true; });
        connect(cbo, &QComboBox::activated, this, [this, i] { m_typed[i] = false; });
        connect(cbo, &QComboBox::currentIndexChanged, this, [this, i] { m_typed[i] = false; });
    }
}

void RptMasterFilters::Ready()
{
    for (size_t i = 0; i < m_specs.size(); ++i) {
        const QString& stem = m_specs[i].stem;
        ComboBox* cbo = m_combos[i];
        // The table and its columns come from the form's own stems, never from input.
        if (RptIsPlainName(stem))
            FillCboFromTable(*cbo, QStringLiteral("T") + stem, stem + QStringLiteral("Id"), stem + QStringLiteral("Name"),
                             QStringLiteral("Order by ") + stem + QStringLiteral("Name"));
        cbo->SetListIndex(-1);
        cbo->setEditText(QString());
        cbo->SetEnabled(cbo->ListCount() > 0);
        m_typed[i] = false;
    }
}

ComboBox* RptMasterFilters::Combo(const QString& strName) const
{
    for (size_t i = 0; i < m_specs.size(); ++i)
        if (m_specs[i].combo.compare(strName, Qt::CaseInsensitive) == 0) return m_combos[i];
    return nullptr;
}

bool RptMasterFilters::Picked(int i) const
{
    if (i < 0 || i >= Count()) return false;
    const ComboBox* cbo = m_combos[size_t(i)];
    // The index can still point at an entry after its text was edited, so it proves nothing alone.
    // The flag catches edits by hand, even when the old text is typed back, and the text
    // comparison catches changes made by code, for which textEdited is not emitted.
    return !m_typed[size_t(i)] && cbo->ListIndex() >= 0 && cbo->currentText() == cbo->List(cbo->ListIndex());
}

std::vector<RptMasterPick> RptMasterFilters::Picks() const
{
    std::vector<RptMasterPick> out;
    for (int i = 0; i < Count(); ++i) {
        if (!Picked(i)) continue;
        const ComboBox* cbo = m_combos[size_t(i)];
        out.push_back({m_specs[size_t(i)].stem, m_specs[size_t(i)].word, long(cbo->ItemData(cbo->ListIndex())), cbo->Text()});
    }
    return out;
}
