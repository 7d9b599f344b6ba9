// The document tables: headers, their goods or settlement lines and the other child
// rows of a document, with the columns their writers set and the columns a current
// database carries beyond them (long remarks, the other-cost columns and tables).
#include "schema_common.h"
#include "dockinds.h"
#include "summarygroupings.h"
#include "tabledef.h"
#include "platform/registryfaults.h"
#include <QRegularExpression>
#include <algorithm>

namespace {

// How a table is written: its id kind and how its audit block spells the operator
// columns ("<Stem>NczyId" on lines and the stock-take child rows, "<Stem>NCzyId" elsewhere).
enum class Kind {
    Header,       // long id, NCzyId; indexes on the date and the bill number
    ShortHeader,  // short id (the period opening), NCzyId
    Line,         // long id, NczyId; indexes on the foreign ids
    Child,        // long id, NCzyId; indexes on the foreign ids
    UpgradeChild  // as Child, plus "<Stem>Uniq", every data column with a default
};

// One column in the compact form "Suffix:Type[0]" (the stem is put in front):
//   T text, B long remark (default ''), I master link (short id), L long id (double),
//   N whole number, D double, W date-time, O boolean; a trailing 0 gives the default 0
//   (or '' for texts).
ColumnDef parseColumn(const QString& stem, const QString& item)
{
    const int colon = item.indexOf(u':');
    const QString suffix = item.left(colon);
    const QString code = item.mid(colon + 1);
    ColumnDef c;
    c.name = stem + suffix;
    switch (code.at(0).toLatin1()) {
    case 'T': c.type = ColType::Text; break;
    case 'B': c.type = ColType::Text; c.defaultSql = QStringLiteral("''"); break;
    case 'I': c.type = ColType::ShortId; break;
    case 'L': c.type = ColType::LongId; break;
    case 'N': c.type = ColType::Long; break;
    case 'D': c.type = ColType::Double; break;
    case 'W': c.type = ColType::DateTime; break;
    case 'O': c.type = ColType::Bool; break;
    default: Q_ASSERT_X(false, "parseColumn", "unknown column code");
    }
    if (code.endsWith(u'0')) c.defaultSql = c.type == ColType::Text ? QStringLiteral("''") : QStringLiteral("0");
    return c;
}

std::vector<ColumnDef> parseColumns(const QString& stem, const char* columnList)
{
    std::vector<ColumnDef> out;
    static const QRegularExpression ws(QStringLiteral("\\s+"));
    for (const QString& item : QString::fromLatin1(columnList).split(ws, Qt::SkipEmptyParts)) out.push_back(parseColumn(stem, item));
    return out;
}

bool isForeignId(const TableDef& t, const ColumnDef& c)
{
    if (c.name.compare(t.primaryKey, Qt::CaseInsensitive) == 0) return false;
    if (c.type != ColType::ShortId && c.type != ColType::LongId) return false;
    return c.name.endsWith(QStringLiteral("Id"), Qt::CaseInsensitive);
}

// A document table. `columnList` names the data columns in the order the writers set them;
// `tail` the columns that follow the audit block (added to headers by later versions).
TableDef Doc(const char* name, Kind kind, const char* columnList, const char* tail = "")
{
    const QString tableName = QString::fromLatin1(name);
    const QString stem = tableName.mid(1);
    TableDef t = StdTable(tableName, kind != Kind::ShortHeader, parseColumns(stem, columnList), kind == Kind::UpgradeChild);
    if (kind == Kind::Line) {
        for (auto& c : t.columns) {
            if (c.name == stem + QStringLiteral("NCzyId")) c.name = stem + QStringLiteral("NczyId");
            else if (c.name == stem + QStringLiteral("ECzyId")) c.name = stem + QStringLiteral("EczyId");
        }
    }
    if (kind == Kind::UpgradeChild) schema::UpgradeDefaults(t);
    for (auto& c : parseColumns(stem, tail)) t.columns.push_back(std::move(c));
    // The change counter: an edit or a delete holds only while it is still the number
    // the operator loaded (a clock second cannot tell two saves of one second apart).
    if (kind == Kind::Header) t.columns.push_back({stem + QStringLiteral("Ver"), ColType::Long, QStringLiteral("0"), true});

    if (kind == Kind::Header || kind == Kind::ShortHeader) {
        for (const char* suffix : {"Date", "Num"})
            if (t.Column(stem + QLatin1String(suffix))) t.indexes.push_back({{stem + QLatin1String(suffix)}, false, {}});
    } else {
        for (const auto& c : t.columns)
            if (isForeignId(t, c)) t.indexes.push_back({{c.name}, false, {}});
    }
    return t;
}

// The period summaries sum a header table's documents of a period per master record
// (customer, warehouse, salesman ...).  An index led by the header's link to the
// master, then its date, holding the amounts the summaries add, gives them the
// headers of each record in order from the index alone: no sort of the period's
// headers and no read of their rows, and a short period is read as short ranges.
// Every kind a grouping sums gets one per master it is summed by (SumGroupings).
struct SummaryCover {
    QString table;
    QStringList links;    // the link suffixes the summaries group the table by
    QStringList amounts;  // the amount, cost and profit suffixes they add
    QStringList places;   // the lines of the groupings that sum the table
    // Per link and per amount, the lines of the groupings that ask for it: a column the
    // table lacks is the slip of those lines alone.
    std::vector<QStringList> linkPlaces, amountPlaces;
    QStringList amountKinds;  // per amount, the kind whose source adds it
};

std::vector<SummaryCover> summaryCovers()
{
    std::vector<SummaryCover> covers;
    const auto add = [](QStringList& names, std::vector<QStringList>& places, const QString& name, const QString& place) {
        qsizetype i = 0;
        while (i < names.size() && names[i].compare(name, Qt::CaseInsensitive) != 0) ++i;
        if (i == names.size()) {
            names << name;
            places.emplace_back();
        }
        if (!places[size_t(i)].contains(place)) places[size_t(i)] << place;
        return i;
    };
    for (const SumGrouping& g : SumGroupings())
        for (const SumGroupingSource& s : g.sources) {
            // A code no kind has is the summaries' registration fault, which names the
            // grouping's line; the schema has no table to cover for it.
            const DocKind* k = FindDocKind(QString::fromLatin1(s.kind));
            if (!k) continue;
            auto it = std::find_if(covers.begin(), covers.end(), [&](const SummaryCover& c) { return c.table == k->HeadTable(); });
            if (it == covers.end()) it = covers.insert(covers.end(), SummaryCover{k->HeadTable(), {}, {}, {}, {}, {}, {}});
            const QString place = registryfaults::Place(g.where);
            if (!it->places.contains(place)) it->places << place;
            for (const char* m : g.masters) add(it->links, it->linkPlaces, QString::fromLatin1(m) + QStringLiteral("Id"), place);
            for (const char* a : SumGroupingAmounts(s))
                if (add(it->amounts, it->amountPlaces, QString::fromLatin1(a), place) == it->amountKinds.size())
                    it->amountKinds << QString::fromLatin1(s.kind);
        }
    return covers;
}

// The goods summaries, net sales and net purchases sum the lines of a kind per goods
// item, and the chosen-goods summaries read one item's lines: an index led by the
// goods link, then the header link, holding the quantity and the money the reports
// add, serves them from the index alone, in goods order.  It takes the place of the
// plain goods-link index, which it leads with the same column.
// A report of a period reads the lines of the period's documents by their header link:
// an index led by the header link, then the goods link, holding the same amounts,
// gives it those lines from the index alone instead of one row read per line.  It
// takes the place of the plain header-link index, which the document's own reads and
// deletes still use by its first column.
struct LineCover {
    const char* table;    // "T<head stem>Mx"
    const char* amounts;  // the suffixes of the line stem the reports add
    registryfaults::Where where = {};  // the line it is written on, given by its builder
};
// A cover with the line it is written on, which the schema's notes name.
constexpr LineCover CoverRow(LineCover r, registryfaults::Where where = registryfaults::Where::Here())
{
    return registryfaults::Placed(r, where);
}
const LineCover kLineCovers[] = {
    CoverRow({"TPfxsdMx", "Sl Je Cb Lr"}),
    CoverRow({"TLsxsdMx", "Sl Je Cb Lr"}),
    CoverRow({"TPfthdMx", "Sl Je"}),
    CoverRow({"TLsthdMx", "Sl Je"}),
    CoverRow({"TCgjhdMx", "Sl Je"}),
    CoverRow({"TCgthdMx", "Sl Je"}),
};

void addLineCovers(std::vector<TableDef>& tables)
{
    static const QRegularExpression ws(QStringLiteral("\\s+"));
    for (const LineCover& lc : kLineCovers) {
        if (std::none_of(tables.begin(), tables.end(), [&](const TableDef& t) { return t.name == QLatin1String(lc.table); }))
            registryfaults::Note(registryfaults::Cause::Schema, QStringLiteral("the line cover at ") + registryfaults::Place(lc.where) + QStringLiteral(" names \"") +
                                 QLatin1String(lc.table) +
                                 QStringLiteral("\", which no document table is (kLineCovers, src/records/schema_documents.cpp): "
                                                "a cover names a line table of the kinds the reports sum, \"T<kind>Mx\"."));
        for (TableDef& t : tables) {
            if (t.name != QLatin1String(lc.table)) continue;
            const QString stem = t.Stem(), head = stem.chopped(2);
            const QString goods = stem + QStringLiteral("SpId");
            t.indexes.erase(std::remove_if(t.indexes.begin(), t.indexes.end(),
                                           [&](const IndexDef& i) { return i.columns == QStringList{goods}; }),
                            t.indexes.end());
            const QString link = stem + head + QStringLiteral("Id");
            t.indexes.erase(std::remove_if(t.indexes.begin(), t.indexes.end(),
                                           [&](const IndexDef& i) { return i.columns == QStringList{link}; }),
                            t.indexes.end());
            for (const QStringList& lead : {QStringList{goods, link}, QStringList{link, goods}}) {
                IndexDef ix{lead, false, QStringLiteral("ix_") + t.name + u'_' + lead.first() + QStringLiteral("_Sum")};
                for (const QString& a : QString::fromLatin1(lc.amounts).split(ws, Qt::SkipEmptyParts)) {
                    if (t.Column(stem + a)) {
                        ix.columns << stem + a;
                        continue;
                    }
                    // An amount the lines lack (cost and profit of a kind that keeps no
                    // cost): the index would not be made, nor the tables.  Noted once,
                    // and left out of the index so that the rest is made and checked.
                    if (lead.first() == goods)
                        registryfaults::Note(registryfaults::Cause::Schema, QStringLiteral("the line cover of ") + t.name + QStringLiteral(" at ") +
                                             registryfaults::Place(lc.where) + QStringLiteral(" holds \"") + a +
                                             QStringLiteral("\", and the table has no column ") + stem + a +
                                             QStringLiteral(" (kLineCovers, src/records/schema_documents.cpp): a cover holds "
                                                            "the amounts its lines keep, \"Cb Lr\" only for a kind that keeps "
                                                            "cost (DocKind::KeepsCost()); take it out."));
                }
                ix.added = true;
                t.indexes.push_back(std::move(ix));
            }
        }
    }
}

// The tables are made when first asked for; the start asks before it runs, so that a
// grouping the tables cannot cover stops it.
[[maybe_unused]] const bool kSummaryCoversChecked = registryfaults::AddCheck(registryfaults::Cause::Schema, [] {
    (void)DocumentTableDefs();
    return registryfaults::RowLineFaults(QStringLiteral("the line covers (kLineCovers, src/records/schema_documents.cpp)"),
                                         QStringLiteral("CoverRow"), kLineCovers, [](const LineCover& c) { return QString::fromLatin1(c.table); });
});

void addSummaryCovers(std::vector<TableDef>& tables)
{
    for (const SummaryCover& sc : summaryCovers()) {
        for (TableDef& t : tables) {
            if (t.name != sc.table) continue;
            const QString stem = t.Stem();
            // A column as the table spells it ("PfxsdYwyid"): the index names are stored.
            auto column = [&](const QString& suffix) {
                for (const auto& c : t.columns)
                    if (c.name.compare(stem + suffix, Qt::CaseInsensitive) == 0) return c.name;
                return QString();
            };
            // A master or amount the headers lack: the summaries by it would read a column
            // that is not there.  Told at the lines that ask for it, and left out of the
            // index, so that the tables are made and the report rows' statements checked.
            const auto lacks = [&](const QStringList& places, const QString& what, const QString& suffix, const QString& mend) {
                const QString named = what == QLatin1String("by the master") ? suffix.chopped(2) : suffix;
                registryfaults::Note(registryfaults::Cause::Schema, QStringLiteral("the summary grouping at ") + places.join(QStringLiteral(" and at ")) +
                                     QStringLiteral(" sums ") + t.name + u' ' + what + QStringLiteral(" \"") + named +
                                     QStringLiteral("\", and the table has no column ") + stem + suffix +
                                     QStringLiteral(" (SumGroupings(), src/records/summarygroupings.cpp): ") + mend);
            };
            const QString date = column(QStringLiteral("Date"));
            if (date.isEmpty()) {
                lacks(sc.places, QStringLiteral("by its date"), QStringLiteral("Date"),
                      QStringLiteral("a grouping sums dated documents; take the kind out of its sources."));
                continue;
            }
            QStringList tail{date};
            for (qsizetype i = 0; i < sc.amounts.size(); ++i) {
                const QString a = column(sc.amounts[i]);
                if (!a.isEmpty()) {
                    tail << a;
                    continue;
                }
                QStringList keeps;
                for (const auto& c : t.columns)
                    if (c.type == ColType::Double && !c.name.endsWith(QStringLiteral("Id"), Qt::CaseInsensitive) &&
                        !c.name.endsWith(QStringLiteral("IdGene"), Qt::CaseInsensitive))
                        keeps << c.name.mid(stem.size());
                const bool cost = sc.amounts[i] == QLatin1String("Cbhj") || sc.amounts[i] == QLatin1String("Zlr");
                lacks(sc.amountPlaces[size_t(i)], QStringLiteral("over"), sc.amounts[i],
                      cost ? QStringLiteral("cost and profit are added for a kind that keeps cost (DocKind::KeepsCost()), and ") +
                                 sc.amountKinds[i] + QStringLiteral("'s headers keep none; mend the kind's row (DocKinds(), src/records/dockinds.cpp).")
                           : QStringLiteral("give the source of ") + sc.amountKinds[i] +
                                 QStringLiteral(" an amount its headers keep (") + keeps.join(QStringLiteral(", ")) +
                                 QStringLiteral(")."));
            }
            for (qsizetype i = 0; i < sc.links.size(); ++i) {
                const QString link = column(sc.links[i]);
                if (link.isEmpty()) {
                    lacks(sc.linkPlaces[size_t(i)], QStringLiteral("by the master"), sc.links[i],
                          QStringLiteral("a grouping is by a master its kinds' headers link to; take \"") +
                              sc.links[i].chopped(2) + QStringLiteral("\" out of its masters."));
                    continue;
                }
                // Named short: PostgreSQL cuts a name made of all the columns.
                IndexDef ix{QStringList{link} + tail, false, QStringLiteral("ix_") + t.name + u'_' + link + QStringLiteral("_Sum")};
                ix.added = true;
                t.indexes.push_back(std::move(ix));
            }
        }
    }
}

// The four package texts and the position of a goods line.
#define PKG " Package:T PackageNote:T PackageLeftNote:T PackageRightNote:T "

} // namespace

const std::vector<TableDef>& DocumentTableDefs()
{
    static const std::vector<TableDef> tables = [] {
    std::vector<TableDef> tables = {
        // wholesale sale
        Doc("TPfxsd", Kind::Header,
            "Num:T Shdz:T KhId:I CkId:I YhfsId:I JsfsId:I Date:W Jsqx:W Ywyid:I Bz:B Jsbz:T Jls:N Slh:D Jeh:D Qtfy:D Zje:D "
            "Ys:D Qs:D Cbhj:D Lrhj:D Zlr:D",
            "Qtcb:D0 Zcb:D0"),
        Doc("TPfxsdMx", Kind::Line, "PfxsdId:L SpId:I Pfj:D Sl:D Je:D Cbj:D Cb:D Lr:D" PKG "Index:N"),
        // sales order
        Doc("TXsdd", Kind::Header,
            "Num:T KhId:I YhfsId:I DdztId:I Date:W Jhrq:W Ywyid:I Bz:B Jhdz:T Jls:N Slh:D Jeh:D Qtfy:D Zje:D Cbhj:D Lrhj:D "
            "Zlr:D",
            "Qtcb:D0 Zcb:D0"),
        Doc("TXsddMx", Kind::Line, "XsddId:L SpId:I Dj:D Sl:D Je:D Cbj:D Cb:D Lr:D" PKG "Index:N"),
        // retail sale and retail return
        Doc("TLsxsd", Kind::Header,
            "Num:T Shdz:T KhId:I CkId:I YhfsId:I ZffsId:I Date:W Zfrq:W Ywyid:I Bz:B Jls:N Slh:D Jeh:D Qtfy:D Ys:D Sd:D Zl:D "
            "Cbhj:D Lrhj:D Zlr:D",
            "Qtcb:D0 Zcb:D0"),
        Doc("TLsxsdMx", Kind::Line, "LsxsdId:L SpId:I Lsj:D Sl:D Je:D Cbj:D Cb:D Lr:D" PKG "Index:N"),
        Doc("TLsthd", Kind::Header,
            "Num:T KhId:I CkId:I YhfsId:I ZffsId:I Date:W Zfrq:W Ywyid:I Bz:B Jls:N Slh:D Jeh:D Qtfy:D Zje:D"),
        Doc("TLsthdMx", Kind::Line, "LsthdId:L SpId:I Lsj:D Sl:D Je:D" PKG "Index:N"),
        // wholesale return
        Doc("TPfthd", Kind::Header,
            "Num:T KhId:I CkId:I YhfsId:I JsfsId:I Date:W Jsqx:W Ywyid:I Bz:B Jsbz:T Jls:N Slh:D Jeh:D Qtfy:D Zje:D Yf:D Qf:D"),
        Doc("TPfthdMx", Kind::Line, "PfthdId:L SpId:I Pfj:D Sl:D Je:D" PKG "Index:N"),
        // purchase receipt, purchase order, purchase return
        Doc("TCgjhd", Kind::Header,
            "Num:T Lhdh:T GysId:I CkId:I YhfsId:I JsfsId:I Date:W Jsqx:W Ywyid:I Bz:B Jsbz:T Jls:N Slh:D Jeh:D Qtfy:D Zje:D "
            "Yf:D Qf:D"),
        Doc("TCgjhdMx", Kind::Line, "CgjhdId:L SpId:I Jhj:D Sl:D Je:D" PKG "Index:N"),
        Doc("TCgdd", Kind::Header,
            "Num:T GysId:I YhfsId:I DdztId:I Date:W Jhrq:W Ywyid:I Bz:B Jhdz:T Jls:N Slh:D Jeh:D Qtfy:D Zje:D"),
        Doc("TCgddMx", Kind::Line, "CgddId:L SpId:I Dj:D Sl:D Je:D" PKG "Index:N"),
        Doc("TCgthd", Kind::Header,
            "Num:T GysId:I CkId:I YhfsId:I JsfsId:I Date:W Jsqx:W Ywyid:I Bz:B Jsbz:T Jls:N Slh:D Jeh:D Qtfy:D Zje:D Ys:D Qs:D"),
        Doc("TCgthdMx", Kind::Line, "CgthdId:L SpId:I Jhj:D Sl:D Je:D" PKG "Index:N"),
        // settlements
        Doc("TCgjhjsd", Kind::Header, "Num:T GysId:I ZffsId:I YwyId:I Date:W Bz:B Jls:N Bcjshj:D"),
        Doc("TCgjhjsdMx", Kind::Line, "CgjhjsdId:L CgjhdId:L Jsje:D Index:N"),
        Doc("TCgthjsd", Kind::Header, "Num:T GysId:I ZffsId:I YwyId:I Date:W Bz:B Jls:N Bcjshj:D"),
        Doc("TCgthjsdMx", Kind::Line, "CgthjsdId:L CgthdId:L Jsje:D Index:N"),
        Doc("TPfxsjsd", Kind::Header, "Num:T KhId:I ZffsId:I YwyId:I Date:W Bz:B Jls:N Bcjshj:D"),
        Doc("TPfxsjsdMx", Kind::Line, "PfxsjsdId:L PfxsdId:L Jsje:D Index:N"),
        Doc("TPfthjsd", Kind::Header, "Num:T KhId:I ZffsId:I YwyId:I Date:W Bz:B Jls:N Bcjshj:D"),
        Doc("TPfthjsdMx", Kind::Line, "PfthjsdId:L PfthdId:L Jsje:D Index:N"),
        // warehouse transfer
        Doc("TDkd", Kind::Header, "Num:T OutCkId:I InCkId:I Date:W Ywyid:I Bz:B Jls:N Slh:D"),
        Doc("TDkdMx", Kind::Line, "DkdId:L SpId:I Sl:D" PKG "Index:N"),
        // price adjustment
        Doc("TTjd", Kind::Header, "Num:T TjyyId:I Date:W Ywyid:I Bz:B Jls:N Ykcjehj:D Xkcjehj:D Tzjehj:D"),
        Doc("TTjdMx", Kind::Line,
            "TjdId:L SpId:I SpPfjOld:D SpPfjNew:D SpPfj2Old:D SpPfj2New:D SpPfj3Old:D SpPfj3New:D SpPfj4Old:D SpPfj4New:D "
            "SpPfj5Old:D SpPfj5New:D SpLsjOld:D SpLsjNew:D SpJhjOld:D SpJhjNew:D SpKc:D SpCbjOld:D SpCbjNew:D SpJeOld:D "
            "SpJeNew:D Tzje:D SpTjDateOld:W Index:N"),
        // other stock-out and stock-in
        Doc("TQtccd", Kind::Header, "Num:T CkId:I QtccyyId:I Date:W Ywyid:I Bz:B Jls:N Slh:D Jeh:D"),
        Doc("TQtccdMx", Kind::Line, "QtccdId:L SpId:I Cbj:D Sl:D Je:D" PKG "Index:N"),
        Doc("TQtjcd", Kind::Header, "Num:T CkId:I QtjcyyId:I Date:W Ywyid:I Bz:B Jls:N Slh:D Jeh:D"),
        Doc("TQtjcdMx", Kind::Line, "QtjcdId:L SpId:I Cbj:D Sl:D Je:D" PKG "Index:N"),
        // zone stock-take and stock-take summary
        Doc("TFqpdd", Kind::Header, "Num:T CkId:I YwyId:I Date:W Bz:B Jls:N Slh:D FqpddztId:I"),
        Doc("TFqpddMx", Kind::Line, "FqpddId:L SpId:I Sl:D" PKG "Index:N"),
        Doc("TPdhzd", Kind::Header,
            "Num:T CkId:I Ywyid:I Date:W Bz:B Jls:N FqpddJls:N FqpddMxSumJls:N FqpddMxSumSlh:D MissJls:N MissSlh:D "
            "Zmslh:D Pdslh:D Ykslh:D Zmjeh:D Pdjeh:D Ykjeh:D"),
        Doc("TPdhzdFqpddList", Kind::Line, "PdhzdId:L FqpddId:L Index:N"),
        Doc("TPdhzdMissMx", Kind::Line, "PdhzdId:L SpId:I Sl:D" PKG "Index:N"),
        Doc("TPdhzdMx", Kind::Line, "PdhzdId:L SpId:I Cbj:D Zmsl:D Pdsl:D Yksl:D Zmje:D Pdje:D Ykje:D Index:N"),
        // goods assembly and splitting
        Doc("TSpzzd", Kind::Header,
            "Num:T CkId:I Date:W Ywyid:I Bz:B Jls:N Slh:D Jeh:D Jec:D SpId:I Cbj:D Sl:D Je:D" PKG),
        Doc("TSpzzdMx", Kind::Line, "SpzzdId:L SpId:I Cbj:D Sl:D Je:D" PKG "Index:N"),
        Doc("TSpcld", Kind::Header,
            "Num:T CkId:I Date:W Ywyid:I Bz:B Jls:N Slh:D Jeh:D Jec:D SpId:I Cbj:D Sl:D Je:D" PKG),
        Doc("TSpcldMx", Kind::Line, "SpcldId:L SpId:I Cbj:D Sl:D Je:D" PKG "Index:N"),
        // period opening
        Doc("TSzqc", Kind::ShortHeader, "Date:W Last:O PreId:L"),
        Doc("TSzqcMx", Kind::Child, "SzqcId:L CkId:I SpId:I Sl:D Cbj:D Je:D"),
        Doc("TSzqcCw", Kind::Child, "SzqcId:L ItemNum:T ItemName:T ItemValue:D"),
        // sales quotation, other income and expense
        Doc("TXsbjd", Kind::Header, "Num:T KhId:I Date:W Ywyid:I Bz:B Jls:N"),
        Doc("TXsbjdMx", Kind::Line, "XsbjdId:L SpId:I Dj:D Index:N"),
        Doc("TQtszd", Kind::Header, "Num:T SzxmId:I Date:W Ywyid:I Bz:B Je:D"),
        // other cost rows of the sale documents (no writer fills them; the clearing
        // of documents empties them)
        Doc("TLsxsdQtcb", Kind::UpgradeChild, "LsxsdId:L XscbxmId:I Je:D Note:T Index:D"),
        Doc("TPfxsdQtcb", Kind::UpgradeChild, "PfxsdId:L XscbxmId:I Je:D Note:T Index:D"),
        Doc("TXsddQtcb", Kind::UpgradeChild, "XsddId:L XscbxmId:I Je:D Note:T Index:D"),
    };
    addSummaryCovers(tables);
    addLineCovers(tables);
    return tables;
    }();
    return tables;
}
