#pragma once
// What a family's forms file does besides building its rows, in one place: the rows
// into the engine's table with their own default templates, the family's list of
// rows and the row of a form name, and the rows' forms by name.  A form adds nothing
// to its row: it is its family's frame made with that row, named (object name,
// registry and report tree) by its form name.  The default templates of the
// families that print under their own report names are made from the same pieces.
#include "platform/formregistry.h"
#include "platform/registryfaults.h"
#include "printing/deftemplates.h"
#include "reports/engine/reportdef.h"
#include "reports/engine/rptstatements.h"
#include <vector>

struct TjBuilder;

// The rows of a family as the engine keeps them: pointers into the family's own
// (static) rows, in their order.  A row its builder could not make (a code no table
// knows: the fault is noted with the row's place) has no form name and is left out.
template <class Def>
std::vector<const Def*> RptRowPointers(const std::vector<Def>& rows)
{
    std::vector<const Def*> v;
    v.reserve(rows.size());
    for (const Def& d : rows)
        if (!d.formName.isEmpty()) v.push_back(&d);
    return v;
}

// The document kind of `code` for the report row `form` written at `place`; nullptr,
// with the fault noted, when no kind has that code: the builder then gives up the row
// (returns a row without a form name, which RptRowPointers leaves out).
struct DocKind;
const DocKind* RptRowKind(const char* code, const QString& form, const QString& place);
// Notes a fault of the report row `form` written at `place` ("report row "…" at …: …").
void RptRowFault(const QString& form, const QString& place, const QString& fault);
// The print of a row from its kind: the statistics bill of `code` (a kind's code or the
// stem of kinds counted together, TjBillOfCode), 0 with the fault noted when the print has
// none; and the builder that takes the row's bill, grouping and contexts (TjBuilderFor)
// set as the row's and returned, nullptr with the fault noted (the builder row to widen)
// when none does.
long RptRowBill(const ReportDef& row, const QString& code);
const TjBuilder* RptRowBuilder(ReportDef& row, bool chosenGoods = false);

// The row of a form name among a family's rows (case ignored); nullptr when none.
template <class Def>
const Def* FindRptRow(const std::vector<const Def*>& rows, const QString& strFormName)
{
    for (const Def* d : rows)
        if (d->formName.compare(strFormName, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

// Puts a family's rows into the engine's table (RegisterReportDef) and, with
// `addTemplates`, adds the default templates the family describes for each row itself
// (its rows are `ownTemplates`); the rows are read again when the templates are.
// True, so that it can initialise a static.  `family` and `place` (the list's name and
// TVRN_HERE) tell a clash's message where each row was declared: the row's own line
// where its builder took it (ReportDef::place), else the list's.
inline QString RptRowPlace(size_t index, const char* family, const QString& place)
{
    return QStringLiteral("row %1 of %2 (%3)").arg(index + 1).arg(QString::fromLatin1(family), place);
}
inline QString RptRowPlace(size_t index, const char* family, const ReportDef& row, const QString& place)
{
    return RptRowPlace(index, family, row.place.isEmpty() ? place : row.place);
}
template <class Def>
bool RegisterRptRows(const std::vector<const Def*>& (*rows)(),
                     void (*addTemplates)(const Def& def, std::vector<DefTemplate>& all) = nullptr,
                     const char* family = "", const QString& place = QString())
{
    const std::vector<const Def*>& all = rows();
    for (size_t i = 0; i < all.size(); ++i) RegisterReportDef(all[i], RptRowPlace(i, family, *all[i], place));
    if (addTemplates)
        AddDefTemplateSource([rows, addTemplates, family, place](std::vector<DefTemplate>& all) {
            const std::vector<const Def*>& defs = rows();
            for (size_t i = 0; i < defs.size(); ++i) {
                const size_t first = all.size();
                addTemplates(*defs[i], all);
                // Each description says whose it is, for the message of a name described twice.
                for (size_t t = first; t < all.size(); ++t)
                    if (all[t].place.isEmpty()) all[t].place = RptRowPlace(i, family, *defs[i], place);
            }
        });
    return true;
}

// A family's rows in one line: `defsFn()`, its rows as the engine keeps them (made once
// from `allRows()`, the family's own static rows), `findFn(name)`, the row of a form name
// among them, and their registration with the family's default templates (`templates`,
// or nullptr for none).
#define TVRN_RPT_ROWS(Def, defsFn, findFn, allRows, templates)                            \
    const std::vector<const Def*>& defsFn()                                               \
    {                                                                                     \
        static const std::vector<const Def*> all = RptRowPointers(allRows());             \
        return all;                                                                       \
    }                                                                                     \
    const Def* findFn(const QString& strFormName) { return FindRptRow(defsFn(), strFormName); } \
    namespace {                                                                           \
    [[maybe_unused]] const bool kRptRows_##defsFn = RegisterRptRows<Def>(&defsFn, templates, #defsFn, TVRN_HERE); \
    }

// The forms of a family's rows: each row's form name registered as the family's frame
// `Frame` made with that row (the frame takes the name as its object name, the report
// tree and the registry find it by that name).  A row's form is written nowhere but in
// its row; an `ownForm` row is left to the class of its own, which registers itself.
// True, so that it can initialise a static.
template <class Frame, class Def>
bool RegisterRptForms(const std::vector<const Def*>& (*rows)(), const char* family = "", const QString& place = QString())
{
    const std::vector<const Def*>& all = rows();
    for (size_t i = 0; i < all.size(); ++i) {
        const Def* d = all[i];
        if (!d->ownForm)
            formregistry::Register(d->formName, [d] { return static_cast<QWidget*>(new Frame(*d)); },
                                   RptRowPlace(i, family, *d, place));
    }
    return true;
}
#define TVRN_RPT_FORMS(Frame, Def, defsFn)                                        \
    namespace {                                                                   \
    [[maybe_unused]] const bool kRptForms_##defsFn = RegisterRptForms<Frame, Def>(&defsFn, #defsFn, TVRN_HERE); \
    }

// The statements of a family's rows for the build's check (RptStatementFaults):
// `statementsOf(row)`, the family's query builder on neutral criteria (RptRowRuns).
// True, so that it can initialise a static.
template <class Def>
bool RegisterRptStatements(const std::vector<const Def*>& (*rows)(), std::vector<RptRowStatement> (*statementsOf)(const Def&))
{
    return AddRptStatementSource([rows, statementsOf] {
        std::vector<RptRowStatement> out;
        for (const Def* d : rows())
            for (RptRowStatement& st : statementsOf(*d)) out.push_back(std::move(st));
        return out;
    });
}
#define TVRN_RPT_STATEMENTS(Def, defsFn, statementsFn)                                            \
    namespace {                                                                                   \
    [[maybe_unused]] const bool kRptStatements_##defsFn = RegisterRptStatements<Def>(&defsFn, &statementsFn); \
    }

// The same for a family on period criteria: its builder `build` on the neutral
// criteria of each run (RptCheckCriteria).
template <class Def, class Criteria, RptQuery (*build)(const Def&, const Criteria&)>
std::vector<RptRowStatement> RptPeriodRowStatements(const Def& d)
{
    return RptRowRuns(d, [&d](const RptLimitSort& ls, long z) {
        Criteria c;
        RptCheckCriteria(c, ls, z);
        return build(d, c);
    });
}
#define TVRN_RPT_PERIOD_STATEMENTS(Def, defsFn, Criteria, buildFn) \
    TVRN_RPT_STATEMENTS(Def, defsFn, (RptPeriodRowStatements<Def, Criteria, &buildFn>))

// The leaves of a row under `folder`: a row without accepted contexts one there; a
// chosen-master row one in the folder of each context it offers ("<folder>Zd<stem>",
// "Knd_Xsbb_Pfxsdtj_ZdsdZdkh"), `offered` or, when empty, every accepted one but its
// own master's (a report by warehouses for one warehouse would show one line).
std::vector<ReportDef::TreePlace> RptTreePlaces(const ReportDef& def, const QString& folder, const std::vector<long>& offered = {});

// ---------------------------------------------------------------- default templates

struct RptColumn;
struct RptOwnPara;

// The time format of the period bounds and of the date columns ("yyyy-MM-dd HH:mm:ss").
QString RptTplTimeFormat();
// A field of a default template.
DefTemplateField RptTplField(const QString& caption, const QString& name, int width = 0, Qt::Alignment align = Qt::AlignLeft,
                             const QString& format = QString());
// "起始时间:" and "终止时间:", the period's bounds in the time format.
void RptTplPeriod(std::vector<DefTemplateField>& header);
// "指定类别:" and "指定名称:", the chosen record of a chosen-master form.
void RptTplChosen(std::vector<DefTemplateField>& header);
// "显示:", "排序依据:" and "排序方向:", the notes of the row limit and the sort.
void RptTplNotes(std::vector<DefTemplateField>& header);
// The width a column takes in a default template, before the template is fitted to its
// paper: its width on the screen, and for a text without bound (a fitted text column,
// RptFitCol: a settlement history) three times that, at least 2880 twips, so that it keeps the larger share
// when the columns are narrowed to the paper.
int RptTplWidth(const RptColumn& column);
// The columns the print shows: every data column the grid shows but the picture, the
// numbers aligned right, each at its RptTplWidth; a date column, and the column
// `dateKey` (a date kept as text), in the time format.
void RptTplColumns(std::vector<DefTemplateField>& columns, const std::vector<RptColumn>& shown, const QString& dateKey = QString());
// The own parameter's caption without its prefix ("报表.收支项目名称" → "收支项目名称:").
DefTemplateField RptTplPara(const RptOwnPara& para);
// "金额合计:" with its capitals and, with `costProfit`, the cost and profit totals with theirs.
void RptTplMoneyTotals(std::vector<DefTemplateField>& totals, bool costProfit);
