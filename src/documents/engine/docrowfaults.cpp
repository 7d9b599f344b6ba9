#include "docrowfaults.h"
#include "docsave.h"
#include "grids/newrow.h"
#include "platform/formregistry.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include <QHash>
#include <QSet>

// The form rows against the tables they must agree with: a row is most often made by
// copying a neighbour's, and a field left from the neighbour names the neighbour's
// columns, forms or side.  Each slip is told with the row's line and the mend, at the
// build (the folder maker), the start and in every test program (registryfaults).
namespace {

// The keys a form fills itself, not from a table: the row marker, the row state, the
// stock figures and open order quantities beside a line, and the goods picture.
const QSet<QString> kFormKeys = {"Fix", "RowState", "Kc", "KcNote", "CgddWillIn", "XsddWillOut", "SpPicture"};

bool isFigure(ColType t)
{
    switch (t) {
    case ColType::Double:
    case ColType::Long:
    case ColType::Int16:
        return true;
    default:
        return false;
    }
}

class RowCheck {
public:
    RowCheck(const DocFormRow& row, const DocKind& kind) : m_r(row), m_k(kind) {}

    QStringList Run()
    {
        m_head = FindMainTable(m_k.HeadTable());
        m_line = *m_k.lineTable ? FindMainTable(QString::fromLatin1(m_k.lineTable)) : nullptr;
        m_hs = QString::fromLatin1(m_k.headStem);
        m_ls = m_k.LineStem();
        if (!m_head) return {};  // the kind's own check tells its tables
        header();
        lines();
        blankRow();
        list();
        payNow();
        forms();
        return m_faults;
    }

private:
    void say(const QString& what, const QString& mend)
    {
        m_faults << QStringLiteral("the document form row \"") + QString::fromLatin1(m_r.code) + QStringLiteral("\" at ") +
                        registryfaults::Place(m_r.where) + QStringLiteral(": ") + what + QStringLiteral("; ") + mend + u'.';
    }
    static QString q(const QString& s) { return u'"' + s + u'"'; }
    static QString q(const char* s) { return q(QString::fromUtf8(s)); }
    const QString kColumnMend = QStringLiteral("name a column of the kind's own tables (its DocKind row, src/records/dockinds.cpp; "
                                               "the tables in src/records/schema_*.cpp), or build it with its kind (docblocks.h)");

    // `table`.`column`, or nullptr with the fault told.
    const ColumnDef* column(const QString& what, const QString& tableName, const QString& name)
    {
        if (name.isEmpty()) return nullptr;
        const TableDef* t = FindMainTable(tableName);
        if (!t) {
            say(what + QStringLiteral(" names the table ") + q(tableName) + QStringLiteral(", which the table list lacks"), kColumnMend);
            return nullptr;
        }
        const ColumnDef* c = t->Column(name);
        if (!c) say(what + QStringLiteral(" names ") + q(name) + QStringLiteral(", which ") + t->name + QStringLiteral(" does not have"), kColumnMend);
        return c;
    }
    // A column shown right-aligned and read as a number is a figure of its table, and a
    // shown amount, price or quantity is shown as one.
    void figure(const QString& what, const DocLineColumn& c, const ColumnDef* col)
    {
        if (!col || c.hidden || c.colClass >= 30) return;
        if (c.numeric && !isFigure(col->type))
            say(what + QStringLiteral(" is shown as a figure (numeric), and ") + col->name + QStringLiteral(" is no figure"),
                QStringLiteral("take `numeric` off"));
        else if (!c.numeric && col->type == ColType::Double)
            say(what + QStringLiteral(" shows the figure ") + col->name + QStringLiteral(" as a text (numeric is false)"),
                QStringLiteral("give it `numeric = true`"));
    }
    // A column marked cost starts hidden behind the kind's cost right: only a kind that
    // keeps cost has it, and the column is one of the figures behind it.
    void cost(const QString& what, bool marked, const QString& key)
    {
        if (!marked) return;
        // The mark is never proposed off: a column marked cost may show a cost, and the
        // side without the right is the kind's list of figures behind it.
        if (!m_k.KeepsCost())
            say(what + QStringLiteral(" is marked cost, and the kind keeps no cost (DocKind::costPriceColumn)"),
                QStringLiteral("take the column out: the kind has no cost for it to show"));
        else if (qstrcmp(m_k.RightOf(key), m_k.CostRight()) != 0)
            say(what + QStringLiteral(" is marked cost, and is none of the kind's figures behind its cost right (DocKind::figureRights)"),
                QStringLiteral("put it among the kind's figures behind the cost right (DocKind::figureRights); the mark stays"));
    }

    void header()
    {
        if (*m_r.header.goodsColumn) column(QStringLiteral("its header goods column"), m_head->name, m_hs + QLatin1String(m_r.header.goodsColumn));
        for (const DocHeaderField& f : m_r.header.fields) {
            const QString what = QStringLiteral("its header field ") + QLatin1String(f.control);
            column(what, m_head->name, m_hs + QLatin1String(f.column));
            if (f.kind != DocHeaderKind::Combo) continue;
            column(what, QString::fromLatin1(f.table), QString::fromLatin1(f.idColumn));
            if (*f.textColumn) column(what, QString::fromLatin1(f.table), QString::fromLatin1(f.textColumn));
            m_joined.insert(DocComboNameColumn(f).toLower(), {QString::fromLatin1(f.table), QString::fromLatin1(f.textColumn)});
            // The remembered choice is the kind's own: cbo<code><master>.
            const QString own = QStringLiteral("cbo") + m_k.Code();
            if (*f.remembered && !QString::fromLatin1(f.remembered).startsWith(own, Qt::CaseInsensitive))
                say(what + QStringLiteral(" remembers its choice under ") + q(f.remembered) + QStringLiteral(", another kind's key"),
                    QStringLiteral("make it with MasterCombo(master, ") + q(m_k.Code()) + u')');
        }
        // The windows' and the delete's words name no other kind's bill (a kind's own may
        // be worded its own way: "新增《其他收支》"), and a settled document's partner is the
        // kind's.
        const DocCaptions& c = m_r.header.captions;
        const DocFaults& f = m_r.header.faults;
        const std::pair<const char*, const char*> texts[] = {
            {"captions.newForm", c.newForm},           {"captions.editForm", c.editForm},     {"captions.viewForm", c.viewForm},
            {"captions.readForm", c.readForm},         {"faults.deleteRefusal", f.deleteRefusal}, {"faults.deleteQuestion", f.deleteQuestion}};
        for (const auto& [field, text] : texts) {
            const QString t = QString::fromUtf8(text);
            if (t.contains(m_k.CnName())) continue;
            for (const DocKind& other : DocKinds())
                if (&other != &m_k && t.contains(other.CnName())) {
                    say(QStringLiteral("its ") + QLatin1String(field) + u' ' + q(t) + QStringLiteral(" names the bill of the kind ") +
                            q(other.Code()) + QStringLiteral(", not its own ") + q(m_k.CnName()),
                        QStringLiteral("write the kind's own words"));
                    break;
                }
        }
        const QString partner = m_k.partner == DocPartner::Supplier ? QStringLiteral("“供应商”") : QStringLiteral("“客户”");
        if (*f.settledPartner && !QString::fromUtf8(f.settledPartner).contains(partner))
            say(QStringLiteral("its faults.settledPartner ") + q(f.settledPartner) + QStringLiteral(" does not name the kind's partner ") + q(partner),
                QStringLiteral("name its partner"));
        m_joined.insert(QStringLiteral("czyname"), {QStringLiteral("TCzy"), QStringLiteral("CzyName")});
        if (*m_r.header.goodsColumn)
            for (const char* c : {"SpId", "SpCode", "SpTm", "SpNum", "SpName", "SpGgxh", "SpJldw"})
                m_joined.insert(QString::fromLatin1(c).toLower(), {QStringLiteral("TSp"), QString::fromLatin1(c)});
    }

    void lines()
    {
        const DocLineJoin& join = m_r.lines.lineJoin;
        const QString named = QString::fromLatin1(join.table);
        if (m_r.save.hasLines && m_line) {
            column(QStringLiteral("its line join"), m_line->name, m_ls + QLatin1String(join.lineColumn));
            column(QStringLiteral("its line join"), named, QString::fromLatin1(join.idColumn));
        }
        if (!m_line) return;
        for (const DocLineColumn& c : m_r.lines.columns) {
            const QString key = QString::fromLatin1(c.key), what = QStringLiteral("its line column ") + q(key);
            cost(what, c.cost, key);
            if (kFormKeys.contains(key) || key == m_ls + QStringLiteral("SlOld") || key == m_ls + QStringLiteral("JeOld")) continue;
            if (m_r.lines.oneRow) continue;  // the header's goods row: its keys are the header's
            figure(what, c, column(what, key.startsWith(m_ls, Qt::CaseInsensitive) ? m_line->name : named, key));
        }
        for (const DocTotal& t : m_r.lines.totals) {
            const QString what = QStringLiteral("its total ") + QLatin1String(t.box);
            if (*t.shownSum) {
                const QString key = QString::fromLatin1(t.shownSum);
                column(what, key.startsWith(m_ls, Qt::CaseInsensitive) ? m_line->name : named, key);
                continue;
            }
            if (*t.lineKey && m_line)
                if (const ColumnDef* c = column(what + QStringLiteral(" (its lineKey)"), m_line->name, m_ls + QLatin1String(t.lineKey));
                    c && !isFigure(c->type))
                    say(what + QStringLiteral(" sums ") + c->name + QStringLiteral(", which is no figure"), QStringLiteral("sum a figure of the lines"));
        }
    }

    // The lines' blank entry row is the kind's own: another kind's writes that kind's
    // keys, which the grid lacks, and leaves the row's own quantity and price unset.
    void blankRow()
    {
        const char* of = m_r.lines.addBlankRow ? BlankRowKind(m_r.lines.addBlankRow) : nullptr;
        if (!of || qstricmp(of, m_r.code) == 0) return;
        say(QStringLiteral("its lines' addBlankRow is the blank entry row of ") + q(of) + QStringLiteral(", not of its own kind"),
            KindBlankRow(m_r.code) ? QStringLiteral("give it AddNewRow4") + m_k.Code() + QStringLiteral(" (grids/newrow.h)")
                                   : QStringLiteral("give it a blank row of its own kind, made in src/grids/newrow.cpp"));
    }

    void list()
    {
        for (const DocListCriterion& c : m_r.list.criteria) {
            const QString col = QString::fromLatin1(c.column), what = QStringLiteral("its list criterion ") + QLatin1String(c.control);
            const int dot = int(col.indexOf(u'.'));
            const ColumnDef* def = column(what, dot < 0 ? m_head->name : col.left(dot), col.mid(dot + 1));
            cost(what, c.cost, col);
            if (def && c.kind == DocCriterionKind::Number && !isFigure(def->type))
                say(what + QStringLiteral(" compares ") + def->name + QStringLiteral(" as a figure, which it is not"),
                    QStringLiteral("compare a figure, or make it a text criterion (DocCriteria::Text)"));
            if (c.kind != DocCriterionKind::MasterId) continue;
            column(what, QString::fromLatin1(c.table), QString::fromLatin1(c.idColumn));
            column(what, QString::fromLatin1(c.table), QString::fromLatin1(c.textColumn));
        }
        for (const DocLineColumn& c : m_r.list.columns) {
            const QString key = QString::fromLatin1(c.key), what = QStringLiteral("its list column ") + q(key);
            cost(what, c.cost, key);
            if (kFormKeys.contains(key) || c.unstored) continue;
            const auto j = m_joined.value(key.toLower(), {m_head->name, key});
            figure(what, c, column(what, j.first, j.second));
        }
        if (m_r.list.totalColumn && *m_r.list.totalColumn)
            column(QStringLiteral("its list's totalColumn"), m_head->name, m_hs + QLatin1String(m_r.list.totalColumn));
    }

    // The pay-now dialog settles the kind's own documents (its side's words are the
    // settlement's, never written in the row).
    void payNow()
    {
        const DocPayNowRow* p = m_r.payNow;
        if (!p) return;
        if (qstricmp(p->settlementCode, m_k.settlement) != 0)
            say(QStringLiteral("its payNow's settlementCode ") + q(p->settlementCode) + QStringLiteral(" is not the kind's settlement ") +
                    q(m_k.settlement),
                QStringLiteral("give it the kind's DocKind::settlement"));
        const QString form = QStringLiteral("frmyw_") + m_k.Code() + QStringLiteral("_Js");
        if (QString::fromLatin1(p->form).compare(form, Qt::CaseInsensitive) != 0)
            say(QStringLiteral("its payNow's form ") + q(p->form) + QStringLiteral(" is not the kind's ") + q(form),
                QStringLiteral("name the kind's own dialog"));
    }

    void forms()
    {
        const auto registered = [&](const QString& what, const char* form) {
            if (*form && !formregistry::IsRegistered(QString::fromLatin1(form)))
                say(what + u' ' + q(form) + QStringLiteral(" is no registered form"), QStringLiteral("name a form the program has"));
        };
        if (m_r.payNow) registered(QStringLiteral("its payNow's form"), m_r.payNow->form);
        registered(QStringLiteral("its priceAdjustForm"), m_r.priceAdjustForm);
        registered(QStringLiteral("its partnerDebtForm"), m_r.partnerDebtForm);
        registered(QStringLiteral("its headerEdit's form"), m_r.headerEdit.form);
        // The partner's statement is the statement of the kind's partner.
        if (*m_r.partnerDebtForm) {
            const bool customer = QString::fromLatin1(m_r.partnerDebtForm).contains(QStringLiteral("_Khdzb"), Qt::CaseInsensitive);
            const bool supplier = QString::fromLatin1(m_r.partnerDebtForm).contains(QStringLiteral("_Gysdzb"), Qt::CaseInsensitive);
            if ((m_k.partner == DocPartner::Customer && !customer) || (m_k.partner == DocPartner::Supplier && !supplier) ||
                m_k.partner == DocPartner::None)
                say(QStringLiteral("its partnerDebtForm ") + q(m_r.partnerDebtForm) + QStringLiteral(" is not a statement of the kind's partner"),
                    QStringLiteral("name the statement of its customers (\"frmtj_Cwbb_Khdzb_…\") or suppliers (\"frmtj_Cwbb_Gysdzb_…\"), "
                                   "or none"));
        }
        for (const DocOtherTool& t : m_r.lines.otherTools) {
            const QString what = QStringLiteral("its other tool ") + QLatin1String(t.tool);
            registered(what + QStringLiteral("'s form"), t.form);
            if (t.partner && m_k.partner == DocPartner::None)
                say(what + QStringLiteral(" hands over the header's partner, and the kind has none"), QStringLiteral("take `partner` off"));
            const char* ck = t.ck == DocToolCk::Doc ? "CkId" : t.ck == DocToolCk::In ? "InCkId" : t.ck == DocToolCk::Out ? "OutCkId" : "";
            if (*ck) column(what + QStringLiteral("'s warehouse (ck)"), m_head->name, m_hs + QLatin1String(ck));
        }
    }

    const DocFormRow& m_r;
    const DocKind& m_k;
    const TableDef* m_head = nullptr;
    const TableDef* m_line = nullptr;
    QString m_hs, m_ls;
    // A list column from the header's joins, by its lower-case name: its table and column.
    QHash<QString, std::pair<QString, QString>> m_joined;
    QStringList m_faults;
};

[[maybe_unused]] const bool kFormRowsChecked = registryfaults::AddCheck(registryfaults::Cause::FormRows, [] { return DocFormRowFaults(DocFormRows()); });

} // namespace

QStringList DocFormRowFaults(std::span<const DocFormRow* const> rows)
{
    QStringList faults;
    for (const DocFormRow* r : rows) {
        const DocKind* k = FindDocKind(QString::fromLatin1(r->code));
        if (!k) continue;  // told by RowDocKind
        // Checked against a kind whose own row is at fault, the form row would be told
        // to follow the slip (another kind's settlement's prefix): it waits for the mend.
        if (!DocKindIsSound(*k))
            faults << QStringLiteral("the document form row \"") + k->Code() + QStringLiteral("\" at ") + registryfaults::Place(r->where) +
                          QStringLiteral(": not checked until the kinds' rows it is built on (its kind's at ") + registryfaults::Place(k->where) +
                          QStringLiteral(") are mended, as told above.");
        else faults << RowCheck(*r, *k).Run();
    }
    return faults;
}
