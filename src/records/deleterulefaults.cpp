#include "deleterulefaults.h"
#include <set>
#include "dockinds.h"
#include "master_writers.h"
#include "tabledef.h"
#include <QHash>
#include <QMutex>
#include <QSet>
#include <algorithm>

namespace {
// The kind whose header or lines the table is; nullptr for another table.
const DocKind* deleteRuleKindOf(const QString& table)
{
    for (const DocKind& k : DocKinds())
        if (table.compare(QLatin1String(k.headTable), Qt::CaseInsensitive) == 0 ||
            (*k.lineTable && table.compare(QLatin1String(k.lineTable), Qt::CaseInsensitive) == 0))
            return &k;
    return nullptr;
}

[[maybe_unused]] const bool kDeleteRulesChecked =
    registryfaults::AddCheck(registryfaults::Cause::DeleteRules, [] { return DeleteCheckRuleFaults(DeleteCheckRules()); });
} // namespace

namespace {
QString deleteRuleHead(const DeleteCheckRule& r)
{
    return QStringLiteral("the delete-check rule %1 at %2 (%3.%4 in %5.%6): ")
        .arg(r.id)
        .arg(registryfaults::Place(r.where), QLatin1String(r.deleteTable), QLatin1String(r.deleteCol), QLatin1String(r.checkTable),
             QLatin1String(r.checkCol));
}

// What is wrong with the rule by itself, the mends without the rule's head.
QStringList deleteRuleOwnFaults(const DeleteCheckRule& r)
{
    QStringList faults;
    const QString del = QString::fromLatin1(r.deleteTable), delCol = QString::fromLatin1(r.deleteCol);
    const QString chk = QString::fromLatin1(r.checkTable), chkCol = QString::fromLatin1(r.checkCol);
    const QString message = QString::fromUtf8(r.message);
    // Every guarded table is guarded by its own id column.
    const QString own = del.mid(1) + QStringLiteral("Id");
    if (delCol.compare(own, Qt::CaseInsensitive) != 0)
        faults << QStringLiteral("its guarded column \"%1\" is not the id column of %2; give it \"%3\"").arg(delCol, del, own);
    const TableDef* checked = FindMainTable(chk);
    const int type = del.compare(QLatin1String("TSpPackage"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    // The checked column holds the guarded row's id, so its name ends in the id
    // column's: but a package is named in a text (<Stem>Package), and a category's own
    // sub-categories hold it as their parent (<Stem>ParentId).
    const bool self = del.compare(chk, Qt::CaseInsensitive) == 0;
    const QString ending = type == 1 ? QStringLiteral("Package")
                           : self && chkCol.endsWith(QLatin1String("ParentId"), Qt::CaseInsensitive) ? QStringLiteral("ParentId")
                                                                                                      : own;
    if (!FindMainTable(del)) faults << QStringLiteral("its guarded table \"%1\" is not in the table list (src/records/schema_*.cpp); name one").arg(del);
    if (!checked) faults << QStringLiteral("its checked table \"%1\" is not in the table list (src/records/schema_*.cpp); name one").arg(chk);
    else if (!checked->Column(chkCol))
        faults << QStringLiteral("its checked column \"%1\" is no column of %2; name the column of %2 that holds the %3").arg(chkCol, chk, own);
    else if (!chkCol.endsWith(ending, Qt::CaseInsensitive)) {
        QStringList holding;
        for (const ColumnDef& c : checked->columns)
            if (c.name.endsWith(ending, Qt::CaseInsensitive) && c.name.compare(checked->primaryKey, Qt::CaseInsensitive) != 0)
                holding << c.name;
        faults << QStringLiteral("its checked column \"%1\" does not hold the %2 it guards, which a column ending in \"%3\" holds; %4")
                      .arg(chkCol, own, ending,
                           holding.size() == 1 ? QStringLiteral("name %1").arg(holding.front())
                                               : QStringLiteral("name the column of %1 that holds it").arg(chk));
    }
    if (r.dataType != type)
        faults << QStringLiteral("its data type %1 is not %2: a package is named in a text (1), every other row by its id (0); give it %2")
                      .arg(r.dataType)
                      .arg(type);
    // A category's own sub-categories are told without a count.
    if (!self && !message.contains(QLatin1String("[Recordcount]")))
        faults << QStringLiteral("its message holds no \"[Recordcount]\", where the count of the rows found is told; put it in");
    // The bill a message names is the kind's of its checked table, and the row it
    // guards is named by the word of its guarded table's thing ("该仓库", "该采购进货单"):
    // a rule copied for another kind or another master keeps its neighbour's words
    // otherwise.
    if (const DocKind* k = deleteRuleKindOf(chk); k && !message.contains(k->CnName()))
        faults << QStringLiteral("its message \"%1\" does not name \"%2\", the bill of its checked table %3; name it")
                      .arg(message, k->CnName(), chk);
    const DocKind* guarded = deleteRuleKindOf(del);
    const QString word = guarded ? guarded->CnName() : MasterThingWord(del);
    if (word.isEmpty())
        faults << QStringLiteral("its guarded table %1 has no word for its rows, by which its message names the row it guards; "
                                 "give the table its word (MasterThingWord, src/records/master_writers.cpp)")
                      .arg(del);
    else if (!message.contains(QStringLiteral("该") + word))
        faults << QStringLiteral("its message \"%1\" does not name the row it guards \"该%2\", as the rows of its guarded table %3 "
                                 "are named; name it so")
                      .arg(message, word, del);
    return faults;
}
} // namespace

QStringList DeleteCheckRuleFaults(const std::vector<DeleteCheckRule>& rules)
{
    const QString mend = QStringLiteral(" (DeleteCheckRules(), src/data/deletecheckrules.cpp).");
    std::vector<QStringList> own(rules.size()), clashes(rules.size());
    long largest = 0;
    for (size_t i = 0; i < rules.size(); ++i) {
        own[i] = deleteRuleOwnFaults(rules[i]);
        largest = std::max(largest, rules[i].id);
    }
    // Of two rules with one id or one guarded pair, the copy is told: the one that has
    // faults of its own besides (the neighbour's bill left in its message), else the
    // later.  The rule it was copied from is not blamed for it.
    // The ids run 1, 2, … with none left out (stored rules keep theirs): an id missing
    // from the run is the one a rule that took another's id was stored under.
    std::set<long> ids;
    for (const DeleteCheckRule& r : rules) ids.insert(r.id);
    std::vector<long> missing;
    for (long id = 1; id < largest; ++id)
        if (!ids.count(id)) missing.push_back(id);
    long clashing = 0;
    {
        std::set<long> seen;
        for (const DeleteCheckRule& r : rules)
            if (!seen.insert(r.id).second) ++clashing;
    }
    QHash<long, size_t> byId;
    QHash<QString, size_t> byPair;
    for (size_t i = 0; i < rules.size(); ++i) {
        const DeleteCheckRule& r = rules[i];
        const auto blamed = [&](size_t first) { return own[first].size() > own[i].size() ? std::pair{first, i} : std::pair{i, first}; };
        if (const auto it = byId.constFind(r.id); it != byId.constEnd()) {
            const auto [copy, kept] = blamed(*it);
            const QString at = registryfaults::Place(rules[kept].where);
            if (missing.empty())
                // No id left out: the rule is new, and a new rule takes the next id.
                clashes[copy] << QStringLiteral("its id is the rule's at %1 too; give it %2, the next after the largest").arg(at).arg(++largest);
            else if (missing.size() == 1 && clashing == 1)
                clashes[copy] << QStringLiteral("its id is the rule's at %1 too, and %2 is missing from the ids, which run 1, 2, … "
                                                "and are kept in every database's TCheckBeforeDel: give it %2 back")
                                     .arg(at)
                                     .arg(missing.front());
            else {
                QStringList gone;
                for (const long id : missing) gone << QString::number(id);
                clashes[copy] << QStringLiteral("its id is the rule's at %1 too, and the ids %2 are missing from the run 1, 2, …; "
                                                "the ids are kept in every database's TCheckBeforeDel, so no id is proposed: give "
                                                "each rule back the id it was stored under")
                                     .arg(at, gone.join(QStringLiteral(", ")));
            }
        } else byId.insert(r.id, i);
        const QString pair = QStringLiteral("%1|%2|%3").arg(QLatin1String(r.deleteTable), QLatin1String(r.checkTable), QLatin1String(r.checkCol)).toLower();
        if (const auto it = byPair.constFind(pair); it != byPair.constEnd()) {
            const auto [copy, kept] = blamed(*it);
            clashes[copy] << QStringLiteral("it guards what the rule at %1 guards; name the table and column this rule checks, or remove it")
                                 .arg(registryfaults::Place(rules[kept].where));
        } else byPair.insert(pair, i);
    }
    QStringList faults = registryfaults::RowLineFaults(QStringLiteral("the delete-check rules (DeleteCheckRules(), src/data/deletecheckrules.cpp)"),
                                                       QStringLiteral("RuleRow"), rules,
                                                       [](const DeleteCheckRule& r) { return QString::number(r.id); });
    for (size_t i = 0; i < rules.size(); ++i)
        for (const QString& f : own[i] + clashes[i]) faults << deleteRuleHead(rules[i]) + f + mend;
    return faults;
}

namespace {
// The table whose row the column names by its id, or empty when it names none: a
// line's package text names a package, a category's "<Stem>ParentId" and an
// opening's "<Stem>PreId" (the one before it) their own table, and any other column
// ending in "Id" the table whose id column its name ends in (the longest such:
// "SpComponentLjspId" the goods, "DkdInCkId" a warehouse).
QString namedTable(const TableDef& t, const ColumnDef& c)
{
    if (c.name.compare(t.primaryKey, Qt::CaseInsensitive) == 0) return {};
    if (c.name.compare(t.Stem() + QStringLiteral("Package"), Qt::CaseInsensitive) == 0) return QStringLiteral("TSpPackage");
    if (c.name.compare(t.Stem() + QStringLiteral("ParentId"), Qt::CaseInsensitive) == 0 ||
        c.name.compare(t.Stem() + QStringLiteral("PreId"), Qt::CaseInsensitive) == 0)
        return t.name;
    if (!c.name.endsWith(QLatin1String("Id"), Qt::CaseInsensitive)) return {};
    QString named, key;
    for (const TableDef& m : MainTableDefs())
        if (!m.primaryKey.isEmpty() && m.primaryKey.size() > key.size() && c.name.size() > m.primaryKey.size() &&
            c.name.endsWith(m.primaryKey, Qt::CaseInsensitive))
            named = m.name, key = m.primaryKey;
    return named;
}

// A document's own child row (its lines, its other costs) naming its header: deleted
// with the document.
bool documentChildLink(const TableDef& t, const ColumnDef& c, const QString& named)
{
    const DocKind* k = deleteRuleKindOf(named);
    return k && named.compare(QLatin1String(k->headTable), Qt::CaseInsensitive) == 0 &&
           t.name.compare(named, Qt::CaseInsensitive) != 0 &&
           c.name.compare(t.Stem() + QLatin1String(k->headStem) + QStringLiteral("Id"), Qt::CaseInsensitive) == 0;
}

[[maybe_unused]] const bool kDeleteRuleCoverageChecked = registryfaults::AddCheck(
    registryfaults::Cause::DeleteRules, [] { return DeleteRuleCoverageFaults(DeleteCheckRules(), UnguardedIdColumns()); });
} // namespace

std::vector<GuardedColumn> NamedRowColumns(const QString& table)
{
    // The tables are fixed for the program's life: each read once, as every write of the
    // table asks (a summary's missed goods once a row).
    static QMutex guard;
    static QHash<QString, std::vector<GuardedColumn>> known;
    const QMutexLocker lock(&guard);
    const auto at = known.constFind(table.toLower());
    if (at != known.constEnd()) return *at;
    std::vector<GuardedColumn>& out = known[table.toLower()];
    const TableDef* t = FindMainTable(table);
    if (!t) return out;
    const QString stem = t->Stem();
    for (const ColumnDef& c : t->columns) {
        const QString named = namedTable(*t, c);
        if (named.isEmpty() || documentChildLink(*t, c, named)) continue;
        const TableDef* n = FindMainTable(named);
        if (!n) continue;
        const bool package = named.compare(QLatin1String("TSpPackage"), Qt::CaseInsensitive) == 0;
        const bool audit = c.name.compare(stem + QStringLiteral("NCzyId"), Qt::CaseInsensitive) == 0 ||
                           c.name.compare(stem + QStringLiteral("ECzyId"), Qt::CaseInsensitive) == 0;
        out.push_back({c.name, n->name, n->primaryKey, package ? 1 : 0, audit});
    }
    return out;
}

const std::vector<UnguardedColumn>& UnguardedIdColumns()
{
    using enum UnguardedBecause;
    static const std::vector<UnguardedColumn> left = {
        // Sub-rows deleted together with their master.
        {"TSplbKey", "SplbKeySplbId", "TSplb", DeletedWithTheRow, "src/master/engine/codedtree.cpp",
         "a goods category's own keywords, deleted with the category (codedtree::SpTree())"},
        {"TYwySpBonusRate", "YwySpBonusRateYwyId", "TYwy", DeletedWithTheRow, "src/master/frmyw_Ywy.cpp",
         "a salesman's own commission rates, deleted with the salesman"},
        {"TYwySpBonusRate", "YwySpBonusRateSpId", "TSp", DeletedWithTheRow, "src/master/engine/codedtree.cpp",
         "the commission rates of a goods item, deleted with the goods (codedtree::SpTree())"},
        {"TSzqcMx", "SzqcMxSzqcId", "TSzqc", DeletedWithTheRow, "src/rules/opening.cpp src/admin/cleardata.cpp",
         "an opening's own stock rows, deleted with it by 清理旧帐 and 清除数据"},
        {"TSzqcCw", "SzqcCwSzqcId", "TSzqc", DeletedWithTheRow, "src/rules/opening.cpp src/admin/cleardata.cpp",
         "an opening's own money items, deleted with it by 清理旧帐 and 清除数据"},
        // Rows no clerk deletes one by one.
        {"TSzqc", "SzqcPreId", "TSzqc", RowNotDeletedAlone, "src/rules/opening.cpp src/admin/cleardata.cpp",
         "the opening before: no window deletes an opening; 清理旧帐 takes every earlier one at once, 清除数据 all "
         "but the first, and the link is written, never read"},
        {"TLsxsdQtcb", "LsxsdQtcbXscbxmId", "TXscbxm", RowNotDeletedAlone, "",
         "a sales cost item (TXscbxm): no window writes or deletes one; the rows come from older databases"},
        {"TPfxsdQtcb", "PfxsdQtcbXscbxmId", "TXscbxm", RowNotDeletedAlone, "",
         "a sales cost item (TXscbxm): no window writes or deletes one; the rows come from older databases"},
        {"TXsddQtcb", "XsddQtcbXscbxmId", "TXscbxm", RowNotDeletedAlone, "",
         "a sales cost item (TXscbxm): no window writes or deletes one; the rows come from older databases"},
        {"TFunction", "FunctionParentId", "TFunction", RowNotDeletedAlone, "src/data/functiontree.cpp",
         "the function tree is the program's own, rewritten at every start; no clerk deletes a function"},
        {"TJsqx", "JsqxFunctionId", "TFunction", DeletedWithTheRow, "src/data/functiontree.cpp",
         "a role's rights to the functions the start takes out of the tree, deleted with them"},
    };
    return left;
}

QStringList DeleteRuleCoverageFaults(const std::vector<DeleteCheckRule>& rules, const std::vector<UnguardedColumn>& left)
{
    QSet<QString> guarded;  // "named|table|column", lower case
    for (const DeleteCheckRule& r : rules)
        guarded.insert(QStringLiteral("%1|%2|%3").arg(QLatin1String(r.deleteTable), QLatin1String(r.checkTable), QLatin1String(r.checkCol)).toLower());
    QHash<QString, size_t> leftAt;  // "table|column", lower case
    for (size_t i = 0; i < left.size(); ++i)
        leftAt.insert(QStringLiteral("%1|%2").arg(QLatin1String(left[i].table), QLatin1String(left[i].column)).toLower(), i);
    std::vector<bool> leftUsed(left.size(), false);
    QStringList faults;
    for (const TableDef& t : MainTableDefs())
        for (const ColumnDef& c : t.columns) {
            const QString named = namedTable(t, c);
            if (named.isEmpty()) continue;
            const QString at = (t.name + u'|' + c.name).toLower();
            const bool ruled = guarded.contains((named + u'|' + at).toLower());
            const auto l = leftAt.constFind(at);
            if (l != leftAt.constEnd()) {
                leftUsed[*l] = true;
                if (named.compare(QLatin1String(left[*l].named), Qt::CaseInsensitive) != 0)
                    faults << QStringLiteral("%1.%2 names a row of %3, but UnguardedIdColumns() says it names one of %4; "
                                             "write %3 (src/records/deleterulefaults.cpp).")
                                  .arg(t.name, c.name, named, QLatin1String(left[*l].named));
                if (ruled)
                    faults << QStringLiteral("%1.%2 is guarded by a delete-check rule of %3 and listed as left unguarded too; "
                                             "take it out of UnguardedIdColumns() (src/records/deleterulefaults.cpp).")
                                  .arg(t.name, c.name, named);
                continue;
            }
            if (ruled || documentChildLink(t, c, named)) continue;
            faults << QStringLiteral("%1.%2 names a row of %3 by its id, and no delete-check rule of %3 checks it: a %3 row "
                                     "it names can be deleted from under it; add the rule with the next id after the largest "
                                     "(DeleteCheckRules(), src/data/deletecheckrules.cpp), or list the column with the "
                                     "reason it may stay (UnguardedIdColumns(), src/records/deleterulefaults.cpp).")
                          .arg(t.name, c.name, named);
        }
    for (size_t i = 0; i < left.size(); ++i) {
        if (!*left[i].reason)
            faults << QStringLiteral("%1.%2 is listed as left unguarded without its reason; say why no rule guards it "
                                     "(UnguardedIdColumns(), src/records/deleterulefaults.cpp).")
                          .arg(QLatin1String(left[i].table), QLatin1String(left[i].column));
        if (!leftUsed[i])
            faults << QStringLiteral("%1.%2 is listed as left unguarded, but no table of the list (src/records/schema_*.cpp) has "
                                     "such a column naming another row; take it out of UnguardedIdColumns() "
                                     "(src/records/deleterulefaults.cpp).")
                          .arg(QLatin1String(left[i].table), QLatin1String(left[i].column));
    }
    return faults;
}
