/*
 * Builds the column lists of a settlement's two grids, and the names and labels of its totals,
 * from two rows: the settlement kind and the kind it settles. The settled kind gives the key parts
 * (headStem, paid, owed), the settlement gives the wording and the line stem. Columns go through
 * column(), which keeps their texts and applies a width; both grid builders end by checking the
 * caller's widths against the finished list. settlementform.cpp finds its cells by the same key
 * texts, so a key changed here has to change there too.
 */
#include "settlementblocks.h"
#include "records/dockinds.h"

namespace settleblocks {
namespace {

// The column and total structs hold bare char pointers, so the bytes of a temporary QString have
// to be kept. Latin-1 will do for keys and box names; captions hold Chinese and go through
// madeUtf8.
const char* made(const QString& text) { return DocKeptText(text.toLatin1()); }
const char* madeUtf8(const QString& text) { return DocKeptText(text.toUtf8()); }

struct Wording {
    const char* whole;  // 应付 / 应收
    const char* paid;   // 已付 / 已收
    const char* owed;   // 欠付 / 欠收
    const char* w;      // f / s: the boxes txtY<w>hj …
};
// Anything but Pay takes the receiving words. The last text goes into box names: f makes txtYfhj,
// s makes txtYshj.
Wording wordingOf(SettlementPays pays)
{
    return pays == SettlementPays::Pay ? Wording{"应付", "已付", "欠付", "f"} : Wording{"应收", "已收", "欠收", "s"};
}

// Keys compare with their case, and the first match wins when a key is given twice.
int widthOf(const SettlementWidths& widths, const char* key, int usual)
{
    for (const DocColumnWidth& w : widths)
        if (qstrcmp(w.key, key) == 0) return w.width;
    return usual;
}

// The given width is a default: with a width of 250 for "Fix" in widths, that column comes out 250
// instead of 300. The kept key serves both the lookup and the column.
DocLineColumn column(const SettlementWidths& widths, const QString& key, const QString& header, int width, int cls, bool hidden,
                     bool numeric = false, const char* format = "")
{
    const char* k = made(key);
    return DocLineColumn{.key = k, .header = madeUtf8(header), .width = widthOf(widths, k, width), .colClass = cls, .hidden = hidden,
                         .numeric = numeric, .format = format};
}

// A settled document's number: as long as its numbering rule makes it.
DocLineColumn billNumColumn(const SettlementWidths& widths, const QString& stem, int width)
{
    DocLineColumn c = column(widths, stem + QStringLiteral("Num"), QStringLiteral("单号"), width, 15, false);
    c.fit = true;
    return c;
}

// A width changes a column of the grid only by its key: a key the grid lacks (one
// left from the row copied, "CgjhdQf" on a wholesale settlement) changes nothing.
void noteStrayWidths(const DocKind& settlement, const SettlementWidths& widths, const std::vector<DocLineColumn>& grid,
                     const QString& builder, registryfaults::Where where)
{
    // A stray width is noted and the loop goes on, so one call can report several and the grid is
    // still built without them.
    for (const DocColumnWidth& w : widths) {
        bool found = false;
        for (const DocLineColumn& c : grid) found = found || qstrcmp(c.key, w.key) == 0;
        if (found) continue;
        QStringList keys;
        for (const DocLineColumn& c : grid) keys << QString::fromLatin1(c.key);
        registryfaults::Note(registryfaults::Cause::Settlements, QStringLiteral("the settlement row at ") + registryfaults::Place(where) + QStringLiteral(" (") +
                             settlement.Code() + QStringLiteral(") gives ") + builder + QStringLiteral(" a width for \"") +
                             QLatin1String(w.key) + QStringLiteral("\", which is no column of that grid (") + keys.join(QStringLiteral(", ")) +
                             QStringLiteral("); name one of its columns, or take the width out."));
    }
}

// Returns a reference, so the fallback for a settlement with no settled kind is a static empty row
// that outlives the call. The builders can then run on without a null check.
const DocKind& blockSettledOf(const DocKind& settlement)
{
    static const DocKind none{};
    const DocKind* d = SettledKindOf(settlement);
    return d ? *d : none;
}
} // namespace
} // namespace settleblocks
using namespace settleblocks;

// New shows the stored paid and owed amounts under their plain keys. Edit shows them as they stand
// without this settlement: for stem Cgjhd and owed Qf the visible column is CgjhdQf_Old, while
// CgjhdQf is present but hidden. GetHj_grdCandidates picks its keys by the same split.
std::vector<DocLineColumn> SettlementCandidateColumns(const DocKind& settlement, DocFormMode mode, const SettlementWidths& widths,
                                                      registryfaults::Where where)
{
    const SettlementPays pays = SettlementPaysOf(settlement);
    const DocKind& d = blockSettledOf(settlement);
    const QString stem = QString::fromLatin1(d.headStem);
    const QString paid = stem + QString::fromLatin1(d.paid), owed = stem + QString::fromLatin1(d.owed);
    const Wording w = wordingOf(pays);
    const auto u = [](const char* t) { return QString::fromUtf8(t); };
    std::vector<DocLineColumn> c;
    c.push_back(column(widths, QStringLiteral("Fix"), QString(), 300, 30, false));
    c.push_back(billNumColumn(widths, stem, 1620));
    c.push_back(column(widths, stem + QStringLiteral("Date"), QStringLiteral("日期"), 2130, 15, false, false, "yyyy-MM-dd HH:mm:ss"));
    c.push_back(column(widths, stem + QStringLiteral("Zje"), u(w.whole), 1020, 15, false, true));
    if (mode == DocFormMode::New) {
        c.push_back(column(widths, paid, u(w.paid), 900, 15, false, true));
        c.push_back(column(widths, owed, u(w.owed), 960, 15, false, true));
    } else {
        c.push_back(column(widths, paid + QStringLiteral("_Old"), u(w.paid), 960, 15, false, true));
        c.push_back(column(widths, paid, u(w.paid) + QStringLiteral("(含本单)"), 1380, 30, true, true));
        c.push_back(column(widths, owed + QStringLiteral("_Old"), u(w.owed), 960, 15, false, true));
        c.push_back(column(widths, owed, u(w.owed) + QStringLiteral("(含本单)"), 1440, 30, true, true));
    }
    c.push_back(column(widths, stem + QStringLiteral("Id"), stem + QStringLiteral("Id"), 1245, 30, true));
    c.push_back(column(widths, QStringLiteral("RowState"), QStringLiteral("RowState"), 960, 30, true));
    noteStrayWidths(settlement, widths, c, QStringLiteral("SettlementCandidateColumns"), where);
    return c;
}

// The open amount is the figure GetSq subtracts from, and its key has to equal
// SettlementForm::OpenKey(): owed Qf gives Yqf on the New form and, with stem Cgjhd, CgjhdQf_Old
// on the Edit form. With a mismatch the cell would read as empty, thus as 0.
std::vector<DocLineColumn> SettlementLineColumns(const DocKind& settlement, DocFormMode mode, const SettlementWidths& widths,
                                                 registryfaults::Where where)
{
    const SettlementPays pays = SettlementPaysOf(settlement);
    const DocKind& d = blockSettledOf(settlement);
    const QString stem = QString::fromLatin1(d.headStem);
    const QString line = settlement.LineStem();
    const Wording w = wordingOf(pays);
    const QString open = QStringLiteral("原") + QString::fromUtf8(w.owed);
    const QString docId = line + stem + QStringLiteral("Id");
    std::vector<DocLineColumn> c;
    c.push_back(column(widths, QStringLiteral("Fix"), QString(), 300, 30, false));
    c.push_back(billNumColumn(widths, stem, 1560));
    if (mode == DocFormMode::New)
        c.push_back(column(widths, QStringLiteral("Y") + QString::fromLatin1(d.owed).toLower(), open, 960, 30, true, true));
    else
        c.push_back(column(widths, stem + QString::fromLatin1(d.owed) + QStringLiteral("_Old"), open, 960, 30, true, true));
    // Class 0 opens this column to typing; makeGrid cancels editing in columns of other classes.
    c.push_back(column(widths, line + QStringLiteral("Jsje"), QStringLiteral("本次结算"), 1290, 0, false, true));
    c.push_back(column(widths, QStringLiteral("Sq"), QStringLiteral("尚欠"), 1245, 15, false, true));
    if (mode == DocFormMode::Edit)
        c.push_back(column(widths, line + QStringLiteral("Jsje_Old"), line + QStringLiteral("Jsje_Old"), 2025, 30, true, true));
    c.push_back(column(widths, docId, docId, 1815, 30, true));
    if (mode == DocFormMode::Edit) c.push_back(column(widths, line + QStringLiteral("Id"), line + QStringLiteral("Id"), 1500, 30, true));
    c.push_back(column(widths, QStringLiteral("RowState"), QStringLiteral("RowState"), 960, 30, true));
    noteStrayWidths(settlement, widths, c, QStringLiteral("SettlementLineColumns"), where);
    return c;
}

// For a paying kind the boxes are txtYfhj, txtYyfhj and txtYqfhj. Line count, settled and left are
// not named here and keep the defaults of SettlementTotals.
SettlementTotals SettlementTotalsOf(const DocKind& settlement)
{
    const DocKind& d = blockSettledOf(settlement);
    const Wording w = wordingOf(SettlementPaysOf(settlement));
    const QString x = QString::fromLatin1(w.w);
    SettlementTotals t{
        .candCount = {made(QStringLiteral("txt") + QString::fromLatin1(d.headStem) + QStringLiteral("Jls")), "记录数"},
        .whole = {made(QStringLiteral("txtY") + x + QStringLiteral("hj")), madeUtf8(QString::fromUtf8(w.whole) + QStringLiteral("合计"))},
        .paid = {made(QStringLiteral("txtYy") + x + QStringLiteral("hj")), madeUtf8(QStringLiteral("原") + QString::fromUtf8(w.paid) + QStringLiteral("合计"))},
        .owed = {made(QStringLiteral("txtYq") + x + QStringLiteral("hj")), madeUtf8(QStringLiteral("原") + QString::fromUtf8(w.owed) + QStringLiteral("合计"))},
        .after = {"txtJshsq", "本次结算后尚欠付"},
    };
    return t;
}
