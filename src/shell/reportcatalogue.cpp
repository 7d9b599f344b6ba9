/*
 * Builds the list of statistics folders and reports and fills a tree view with it. The folder
 * table gives the skeleton, depth first; RptCatalogue inserts the leaves of the report rows into
 * it once and keeps the result, and LoadRptTree adds the rows in that order, so that a parent node
 * is there before its children. Captions are derived from folder keys and form name endings
 * wherever these name one, and RptCatalogueFaults checks the order, keys and captions that the
 * building relies on.
 */
#include "reportcatalogue.h"
#include "favourites.h"
#include "data/dal.h"
#include "forms/rptform.h"
#include "reports/engine/reportdef.h"
#include "platform/conv.h"
#include "platform/registryfaults.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "printing/statbuild.h"
#include "records/dockinds.h"

namespace {

// The folders in the order of the tree, depth first: each folder followed by all the
// folders below it.  The reports are their rows' places (ReportDef::tree), which the
// tree puts among their folders' children (RptCatalogue).  A period folder and a
// document kind's statistics are captioned by their keys (CatKey, RptCaptionOfKey).
const RptCatalogueFolder kRptCatalogueFolders[] = {
    CatKnd("销售报表", "Knd_Xsbb", "Root"),
    CatKey("Knd_Xsbb_Pfxsdtj", "Knd_Xsbb"),
    CatKey("Knd_Xsbb_Pfxsdtj_Zdsd", "Knd_Xsbb_Pfxsdtj"),
    CatKey("Knd_Xsbb_Pfxsdtj_ZdsdZdsp", "Knd_Xsbb_Pfxsdtj"),
    CatKey("Knd_Xsbb_Pfxsdtj_ZdsdZdkh", "Knd_Xsbb_Pfxsdtj"),
    CatKey("Knd_Xsbb_Pfxsdtj_ZdsdZdck", "Knd_Xsbb_Pfxsdtj"),
    CatKey("Knd_Xsbb_Pfxsdtj_ZdsdZdywy", "Knd_Xsbb_Pfxsdtj"),
    CatKey("Knd_Xsbb_Pfxsdtj_ZdsdZdjsfs", "Knd_Xsbb_Pfxsdtj"),
    CatKey("Knd_Xsbb_Pfxsdtj_ZdsdZdyhfs", "Knd_Xsbb_Pfxsdtj"),
    CatKey("Knd_Xsbb_Lsxsdtj", "Knd_Xsbb"),
    CatKey("Knd_Xsbb_Lsxsdtj_Zdsd", "Knd_Xsbb_Lsxsdtj"),
    CatKey("Knd_Xsbb_Lsxsdtj_ZdsdZdsp", "Knd_Xsbb_Lsxsdtj"),
    CatKey("Knd_Xsbb_Lsxsdtj_ZdsdZdkh", "Knd_Xsbb_Lsxsdtj"),
    CatKey("Knd_Xsbb_Lsxsdtj_ZdsdZdck", "Knd_Xsbb_Lsxsdtj"),
    CatKey("Knd_Xsbb_Lsxsdtj_ZdsdZdywy", "Knd_Xsbb_Lsxsdtj"),
    CatKey("Knd_Xsbb_Lsxsdtj_ZdsdZdzffs", "Knd_Xsbb_Lsxsdtj"),
    CatKey("Knd_Xsbb_Lsxsdtj_ZdsdZdyhfs", "Knd_Xsbb_Lsxsdtj"),
    CatKey("Knd_Xsbb_Lsxsdtj_ZdsdZdgys", "Knd_Xsbb_Lsxsdtj"),
    CatKnd("批零销售统计", "Knd_Xsbb_Pflstj", "Knd_Xsbb"),
    CatKey("Knd_Xsbb_Pflstj_Zdsd", "Knd_Xsbb_Pflstj"),
    CatKey("Knd_Xsbb_Pflstj_ZdsdZdsp", "Knd_Xsbb_Pflstj"),
    CatKey("Knd_Xsbb_Pflstj_ZdsdZdkh", "Knd_Xsbb_Pflstj"),
    CatKey("Knd_Xsbb_Pflstj_ZdsdZdck", "Knd_Xsbb_Pflstj"),
    CatKey("Knd_Xsbb_Pflstj_ZdsdZdywy", "Knd_Xsbb_Pflstj"),
    CatKey("Knd_Xsbb_Pflstj_ZdsdZdyhfs", "Knd_Xsbb_Pflstj"),
    CatKey("Knd_Xsbb_Pfthdtj", "Knd_Xsbb"),
    CatKey("Knd_Xsbb_Pfthdtj_Zdsd", "Knd_Xsbb_Pfthdtj"),
    CatKey("Knd_Xsbb_Lsthdtj", "Knd_Xsbb"),
    CatKey("Knd_Xsbb_Lsthdtj_Zdsd", "Knd_Xsbb_Lsthdtj"),
    CatKey("Knd_Xsbb_Lsthdtj_ZdsdZdsp", "Knd_Xsbb_Lsthdtj"),
    CatKey("Knd_Xsbb_Lsthdtj_ZdsdZdkh", "Knd_Xsbb_Lsthdtj"),
    CatKey("Knd_Xsbb_Lsthdtj_ZdsdZdck", "Knd_Xsbb_Lsthdtj"),
    CatKey("Knd_Xsbb_Lsthdtj_ZdsdZdywy", "Knd_Xsbb_Lsthdtj"),
    CatKey("Knd_Xsbb_Lsthdtj_ZdsdZdzffs", "Knd_Xsbb_Lsthdtj"),
    CatKey("Knd_Xsbb_Lsthdtj_ZdsdZdyhfs", "Knd_Xsbb_Lsthdtj"),
    CatKey("Knd_Xsbb_Lsthdtj_ZdsdZdgys", "Knd_Xsbb_Lsthdtj"),
    CatKnd("批零退货统计", "Knd_Xsbb_PLthtj", "Knd_Xsbb"),
    CatKnd("批发实销统计", "Knd_Xsbb_Pfsxtj", "Knd_Xsbb"),
    CatKnd("零售实销统计", "Knd_Xsbb_Lssxtj", "Knd_Xsbb"),
    CatKey("Knd_Xsbb_Lssxtj_ZdsdZdgys", "Knd_Xsbb_Lssxtj"),
    CatKnd("批零实销统计", "Knd_Xsbb_PLsxtj", "Knd_Xsbb"),
    CatKnd("采购报表", "Knd_Cgbb", "Root"),
    CatKey("Knd_Cgbb_Cgjhdtj", "Knd_Cgbb"),
    CatKey("Knd_Cgbb_Cgjhdtj_Zdsd", "Knd_Cgbb_Cgjhdtj"),
    CatKey("Knd_Cgbb_Cgjhdtj_ZdsdZdsp", "Knd_Cgbb_Cgjhdtj"),
    CatKey("Knd_Cgbb_Cgjhdtj_ZdsdZdgys", "Knd_Cgbb_Cgjhdtj"),
    CatKey("Knd_Cgbb_Cgjhdtj_ZdsdZdck", "Knd_Cgbb_Cgjhdtj"),
    CatKey("Knd_Cgbb_Cgjhdtj_ZdsdZdywy", "Knd_Cgbb_Cgjhdtj"),
    CatKey("Knd_Cgbb_Cgjhdtj_ZdsdZdjsfs", "Knd_Cgbb_Cgjhdtj"),
    CatKey("Knd_Cgbb_Cgjhdtj_ZdsdZdyhfs", "Knd_Cgbb_Cgjhdtj"),
    CatKey("Knd_Cgbb_Cgthdtj", "Knd_Cgbb"),
    CatKey("Knd_Cgbb_Cgthdtj_Zdsd", "Knd_Cgbb_Cgthdtj"),
    CatKey("Knd_Cgbb_Cgthdtj_ZdsdZdsp", "Knd_Cgbb_Cgthdtj"),
    CatKnd("采购实进统计", "Knd_Cgbb_Cgsjtj", "Knd_Cgbb"),
    CatKey("Knd_Cgbb_Cgsjtj_Zdsd", "Knd_Cgbb_Cgsjtj"),
    CatKey("Knd_Cgbb_Cgsjtj_ZdsdZdsp", "Knd_Cgbb_Cgsjtj"),
    CatKnd("库存报表", "Knd_Kcbb", "Root"),
    CatKnd("财务报表", "Knd_Cwbb", "Root"),
    CatKnd("客户对账", "Knd_Cwbb_Khdz", "Knd_Cwbb"),
    CatKnd("供应商对账", "Knd_Cwbb_Gysdz", "Knd_Cwbb"),
    CatKnd("业务员提成统计", "Knd_Cwbb_YwyTc", "Knd_Cwbb"),
    CatKnd("其他收支单统计", "Knd_Cwbb_Qtszd", "Knd_Cwbb"),
};

// The words of a report form name's ending, in the order a folder lists its reports
// (no ending ends another).
const struct {
    // Matched with case against the end of the form name. The index in this table is also the rank
    // that rptEndingRank returns (AspHz 0, AkhHz 2, Llmx 11), so moving a line reorders the leaves
    // of the folders.
    const char* ending;
    // Joined straight to the period caption by RptCaptionByRule, without a separator.
    const char* words;
} kRptEndingWords[] = {
    {"AspHz", "按商品汇总"},       {"AsplbHz", "按商品类别汇总"}, {"AkhHz", "按客户汇总"},
    {"AywyHz", "按业务员汇总"},    {"AckHz", "按仓库汇总"},      {"AjsfsHz", "按结算方式汇总"},
    {"AzffsHz", "按支付方式汇总"}, {"AyhfsHz", "按运货方式汇总"}, {"AszxmHz", "按收支项目汇总"},
    {"Llywls", "罗列业务历史"},    {"Llspmx", "罗列商品明细"},    {"Llmx", "罗列明细"},
};

// A report's place among the reports of its folder: its ending's, or after them all.
int rptEndingRank(const QString& strFormName)
{
    // The first match decides; since no ending ends another, at most one line can match.
    for (int i = 0; i < int(std::size(kRptEndingWords)); ++i)
        if (strFormName.endsWith(QLatin1String(kRptEndingWords[i].ending))) return i;
    // One more than the last index, 12 with the present table, so a form name without a known
    // ending sorts behind all the known ones. Several such names share the rank and keep the order
    // of their rows.
    return int(std::size(kRptEndingWords));
}

// Finds a folder line by its key, ignoring case. "Root" has no line in the table, so asking for it
// gives nullptr, and that is what ends the climb through the parents in RptCaptionByRule.
const RptCatalogueFolder* rptCatalogueFolder(const QString& key)
{
    for (const auto& l : kRptCatalogueFolders)
        if (key.compare(QString::fromUtf8(l.key), Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

// The parent node has to be in the tree already, so the rows must come in catalogue order.
void addRptRow(const RptCatalogueRow& row, TreeView& tree)
{
    if (row.folder) AddKndNode(row.caption, row.key, row.parentKey, tree);
    else AddRptNode(row.caption, row.formName, row.parentKey, row.contextName, tree);
}

// What the tree could not show as written stops the start and the build, naming the
// line (RptCatalogueFaults).
[[maybe_unused]] const bool kRptFoldersChecked =
    registryfaults::AddCheck(registryfaults::Cause::Catalogue, [] { return RptCatalogueFaults(kRptCatalogueFolders, ReportDefs()); });

} // namespace

// The span views the static table, so it stays valid for the whole run and nothing is copied.
std::span<const RptCatalogueFolder> RptCatalogueFolders() { return kRptCatalogueFolders; }

// Looks only at the part after the last underscore. "Knd_Xsbb_Pfxsdtj_ZdsdZdkh" gives "ZdsdZdkh";
// without the leading "Zdsd" that leaves "Zdkh", which is looked up among the chosen-master
// contexts and yields 指定时段指定客户. The folders above it play no part, so the same last part has the
// same caption under sales and purchases.
QString RptCaptionOfKey(const QString& key)
{
    const QString part = key.section(u'_', -1);
    const QString period = QStringLiteral("指定时段");
    // The bare period is settled first, so the text cut off below is never empty and cannot match
    // a context that has an empty part.
    if (part.compare(QStringLiteral("Zdsd"), Qt::CaseInsensitive) == 0) return period;
    if (part.startsWith(QStringLiteral("Zdsd"), Qt::CaseInsensitive)) {
        const QString chosen = part.mid(4);
        // The goods are chosen by their own row, not as a master of the contexts.
        if (chosen.compare(QStringLiteral("Zdsp"), Qt::CaseInsensitive) == 0) return period + QStringLiteral("指定商品");
        for (const TjZdxxContext& c : kTjZdxxContexts)
            if (const TjNamePart p = TjZdxxPart(c.value); chosen.compare(p.part, Qt::CaseInsensitive) == 0)
                return period + QStringLiteral("指定") + p.caption;
        // A part that begins with "Zdsd" and goes on with an unknown master has no caption; it is
        // not tried as a document kind afterwards.
        return {};
    }
    // "Pfxsdtj" without its last two letters is the kind code "Pfxsd". The comparison with Code()
    // demands the exact spelling of the code, however freely FindDocKind matches, and the ending
    // "tj" is matched with case too.
    if (part.endsWith(QStringLiteral("tj")))
        if (const DocKind* k = FindDocKind(part.chopped(2)); k && part.chopped(2) == k->Code()) return k->CnName() + QStringLiteral("统计");
    return {};
}

// A null caption pointer means the caption is derived from the key. The result is empty if the key
// names none, which RptCatalogueFaults reports.
QString RptFolderCaption(const RptCatalogueFolder& folder)
{
    return folder.caption ? QString::fromUtf8(folder.caption) : RptCaptionOfKey(QString::fromUtf8(folder.key));
}

// Goes through all folders and then all rows and collects every fault instead of stopping at the
// first, so one run shows all that has to be mended. It reads only its arguments for folders and
// rows, which lets a test pass in small tables of its own. An empty list means that nothing was
// found.
QStringList RptCatalogueFaults(std::span<const RptCatalogueFolder> folders, const std::vector<const ReportDef*>& rows)
{
    QStringList faults;
    const QString mendFolders = QStringLiteral(" (kRptCatalogueFolders, src/shell/reportcatalogue.cpp)");
    // Searches only the first `before` folders. With the index of the current folder it answers
    // whether the key was listed earlier; with the full count it answers whether the tree has the
    // folder at all.
    auto find = [&](const QString& key, size_t before) -> const RptCatalogueFolder* {
        for (size_t i = 0; i < before && i < folders.size(); ++i)
            if (key.compare(QString::fromUtf8(folders[i].key), Qt::CaseInsensitive) == 0) return &folders[i];
        return nullptr;
    };
    for (size_t i = 0; i < folders.size(); ++i) {
        const RptCatalogueFolder& f = folders[i];
        const QString key = QString::fromUtf8(f.key), place = registryfaults::Place(f.where);
        // Only the later line of a pair is reported, with the place of the first one, since the
        // search stops short of the folder itself.
        if (const RptCatalogueFolder* first = find(key, i))
            faults << QStringLiteral("the report-tree folder at ") + place + QStringLiteral(" has the key \"") + key +
                          QStringLiteral("\", which the folder at ") + registryfaults::Place(first->where) +
                          QStringLiteral(" has already") + mendFolders +
                          QStringLiteral(": keys are the tree's node keys, one a node (case ignored). Give the folder a key "
                                         "of its own, or remove the second line.");
        const QString parent = QString::fromUtf8(f.parent);
        // The root node is made by LoadRptTree and not by a folder line, so it is excused from the
        // search for a parent.
        const bool root = parent.compare(QStringLiteral("Root"), Qt::CaseInsensitive) == 0;
        // The nodes are added in table order, so a parent listed later would not exist yet when
        // its child is added. If the parent is missing, only that is reported; the shape of the
        // key is judged once the parent is found. For example "Knd_Xsbb_Lsxsdtj_Zdsd" under
        // "Knd_Xsbb_Lsxsdtj" leaves "Zdsd" and passes, while under "Knd_Xsbb_Pfxsdtj" it lacks the
        // parent's prefix and is a fault. Under the root the key may hold just one underscore.
        if (!root && !find(parent, i))
            faults << QStringLiteral("the report-tree folder \"") + key + QStringLiteral("\" at ") + place +
                          QStringLiteral(" names the parent \"") + parent +
                          QStringLiteral("\", which no folder line before it has") + mendFolders +
                          QStringLiteral(": put the folder after its parent, or name a parent the tree has.");
        // A key is its parent's and one part of its own ("Knd_Xsbb" under the root): a
        // line copied from its neighbour with the key changed and the parent left hangs
        // under the neighbour's folder, and its reports take that folder's words.
        else if (root ? key.count(u'_') != 1
                      : !key.startsWith(parent + u'_', Qt::CaseInsensitive) || key.mid(parent.size() + 1).contains(u'_'))
            faults << QStringLiteral("the report-tree folder \"") + key + QStringLiteral("\" at ") + place +
                          QStringLiteral(" names the parent \"") + parent + QStringLiteral("\", and its key is not ") +
                          (root ? QStringLiteral("\"Knd_\" and one part of its own, as a folder under the root has")
                                : QStringLiteral("the parent's and one part of its own (\"") + parent + QStringLiteral("_…\")")) +
                          mendFolders + QStringLiteral(": name the folder its key is under as its parent.");
        // The caption of a folder its key names is the key's (CatKey).
        const QString named = RptCaptionOfKey(key);
        // A caption has exactly one source. "Knd_Xsbb_Pfxsdtj" names its caption and must not
        // write one; "Knd_Xsbb_Pflstj" names none and must. Both wrong combinations are faults,
        // even where the written caption equals the derived one.
        if (!f.caption && named.isEmpty())
            faults << QStringLiteral("the report-tree folder \"") + key + QStringLiteral("\" at ") + place +
                          QStringLiteral(" takes its caption from its key (CatKey), and the key's last part \"") + key.section(u'_', -1) +
                          QStringLiteral("\" names none (a period \"Zdsd\", \"ZdsdZdsp\" or \"Zdsd\" and a chosen master's part, or a "
                                         "document kind's \"<kind>tj\")") +
                          mendFolders + QStringLiteral(": write its caption, CatKnd(caption, key, parent).");
        else if (f.caption && !named.isEmpty())
            faults << QStringLiteral("the report-tree folder \"") + key + QStringLiteral("\" at ") + place +
                          QStringLiteral(" writes the caption \"") + QString::fromUtf8(f.caption) + QStringLiteral("\", and its key names \"") +
                          named + QStringLiteral("\"") + mendFolders + QStringLiteral(": write it CatKey(\"") + key + QStringLiteral("\", \"") +
                          parent + QStringLiteral("\"), which takes the caption from the key, so that a line copied from "
                                                   "its neighbour keeps none of that one's words.");
    }
    // A row with no places has nothing to check here and appears nowhere in the tree.
    for (const ReportDef* d : rows) {
        // The place is taken from ReportDefPlace where that gives one, else from the row's own
        // field.
        const QString at = QStringLiteral("report row \"") + d->formName + QStringLiteral("\" at ") +
                           (ReportDefPlace(*d).isEmpty() ? d->place : ReportDefPlace(*d));
        // Started anew for each row, so leaves are compared only with others of the same row.
        QStringList seen;
        for (const ReportDef::TreePlace& place : d->tree) {
            if (!find(place.folder, folders.size()))
                faults << at + QStringLiteral(": the report tree has no folder \"") + place.folder + u'"' + mendFolders +
                              QStringLiteral("; give the row a folder of the tree, or add the folder there as a CatKey or CatKnd line.");
            // A row with chosen records accepts just the contexts in its zdxxs, so 0 fails there
            // unless it is listed. A row without them accepts 0 and nothing else.
            const bool taken = d->Chosen() ? std::find(d->zdxxs.begin(), d->zdxxs.end(), place.zdxx) != d->zdxxs.end()
                                           : place.zdxx == 0;
            if (!taken)
                faults << at + QStringLiteral(": its leaf in \"") + place.folder + QStringLiteral("\" opens it for the context ") +
                              TjZdxxContextName(place.zdxx) +
                              (d->Chosen() ? QStringLiteral(", which is not among the contexts the row takes (its zdxxs)")
                                           : QStringLiteral(", but the row takes no chosen record (it has no zdxxs)")) +
                              QStringLiteral(". Make the row's places with RptTreePlaces (engine/rptforms.h), which gives "
                                             "each accepted context its leaf, or give the leaf a context the row takes "
                                             "(0, enmTjZdxx_Null, for a row without).");
            // The folder is put in capitals because folder keys are compared without case; the
            // number tells apart the contexts of one folder. Two leaves in one folder with
            // different contexts are therefore allowed.
            const QString key = place.folder.toUpper() + u'|' + QString::number(place.zdxx);
            if (seen.contains(key))
                faults << at + QStringLiteral(": two of its leaves are in \"") + place.folder + QStringLiteral("\" for ") +
                              TjZdxxContextName(place.zdxx) +
                              QStringLiteral(", one node key; remove the second from the row's tree.");
            seen << key;
        }
    }
    return faults;
}

// Makes the caption from the ending and the folders above. A form ending in "AkhHz" under
// "Knd_Xsbb_Pfxsdtj_Zdsd" takes 指定时段 from that folder, climbs to "Knd_Xsbb_Pfxsdtj", whose parent
// is "Knd_Xsbb", and becomes 批发销售单统计-指定时段按客户汇总.
QString RptCaptionByRule(const QString& strFormName, const QString& strParentKey)
{
    QString words;
    for (const auto& e : kRptEndingWords)
        if (strFormName.endsWith(QLatin1String(e.ending))) {
            words = QString::fromUtf8(e.words);
            break;
        }
    if (words.isEmpty()) return QString();
    // Up the folders to the document folder, noting the period folder on the way.
    QString period, document;
    // The climb ends because each parent stands earlier in the table than its child, a rule
    // checked by RptCatalogueFaults; two folders naming each other would keep it going forever.
    for (const RptCatalogueFolder* f = rptCatalogueFolder(strParentKey); f; f = rptCatalogueFolder(QString::fromUtf8(f->parent))) {
        const QString caption = RptFolderCaption(*f);
        // The first period folder met on the way up, the one nearest the report, is kept. It is
        // noted before the test for the document folder, so the climb cannot stop without it.
        if (period.isEmpty() && caption.startsWith(QStringLiteral("指定时段"))) period = caption;
        const QString parent = QString::fromUtf8(f->parent);
        if (parent.compare(QStringLiteral("Knd_Xsbb"), Qt::CaseInsensitive) == 0 ||
            parent.compare(QStringLiteral("Knd_Cgbb"), Qt::CaseInsensitive) == 0) {
            document = caption;
            break;
        }
    }
    // Reached with no document folder for reports in the stock and finance folders, and for one
    // directly in "Knd_Xsbb" or "Knd_Cgbb". The empty result makes RptCatalogue fall back on the
    // print caption.
    if (document.isEmpty()) return QString();
    return document + u'-' + period + words;
}

// The list is built on the first call and returned by reference from then on. What ReportDefs
// holds at that first call is what the catalogue shows for the rest of the run.
const std::vector<RptCatalogueRow>& RptCatalogue()
{
    static const std::vector<RptCatalogueRow> rows = [] {
        // Each row with its order among its folder's reports: before the subfolders by
        // the ending's rank, after them by the place's afterFolders.
        struct Entry {
            // Rank and after serve only the sorting below and are dropped when the rows are moved
            // out. Both keep their defaults for folders.
            RptCatalogueRow row;
            int rank = 0;
            bool after = false;
        };
        std::vector<Entry> v;
        // The folders go in first, in table order, so every leaf finds its folder wherever that
        // stands.
        for (const auto& l : kRptCatalogueFolders) {
            Entry e;
            e.row.folder = true;
            e.row.caption = RptFolderCaption(l);
            e.row.key = QString::fromUtf8(l.key);
            e.row.parentKey = QString::fromUtf8(l.parent);
            v.push_back(std::move(e));
        }
        auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
        // Every row's leaves, each after those of its folder that come before it (rows
        // of the same rank keep the order of the rows).
        for (const ReportDef* d : ReportDefs())
            for (const ReportDef::TreePlace& place : d->tree) {
                // Searched afresh for each leaf, because the insertion at the end of the loop
                // invalidates the iterators into the vector.
                auto at = std::find_if(v.begin(), v.end(), [&](const Entry& c) { return c.row.folder && same(c.row.key, place.folder); });
                if (at == v.end()) continue;  // a registration fault (kRptFoldersChecked)
                Entry e;
                e.row.formName = d->formName;
                e.row.contextName = TjZdxxContextName(place.zdxx);
                // Taken from the folder's entry rather than from the place, so the key has the
                // spelling of the table even if the row writes it in another case.
                e.row.parentKey = at->row.key;
                // The same form of key that AddRptNode gives the node.
                e.row.key = e.row.formName + u'-' + e.row.contextName;
                e.row.caption = RptCaptionByRule(e.row.formName, e.row.parentKey);
                if (e.row.caption.isEmpty()) e.row.caption = d->printCaption;
                e.after = place.afterFolders > 0;
                // For a leaf at the end the place gives the rank itself; the ending of the form
                // name then has no say in the order.
                e.rank = e.after ? place.afterFolders : rptEndingRank(e.row.formName);
                // A copy, since `at` moves on in the loops below and would then point at another
                // entry.
                const QString folder = at->row.key;
                if (!e.after) {
                    // Among the reports right after the folder, before its first subfolder.
                    for (auto it = at + 1; it != v.end() && !it->row.folder && same(it->row.parentKey, folder) && !it->after; ++it) {
                        // Stops before the first higher rank and passes equal ones. With ranks 0,
                        // 2, 4 in the folder, a new 2 lands between the 2 and the 4, and a new 0
                        // right behind the old 0.
                        if (it->rank > e.rank) break;
                        at = it;
                    }
                } else {
                    // After everything below the folder, among its reports of the end.
                    QStringList below{folder};
                    // Relies on the depth-first order: everything under the folder stands in one
                    // run behind it, and a subfolder is met before its own children.
                    for (auto it = at + 1; it != v.end(); ++it) {
                        // An entry whose parent is not among the folders collected so far lies
                        // outside the folder, so the run ends here.
                        if (!below.contains(it->row.parentKey, Qt::CaseInsensitive)) break;
                        const bool own = !it->row.folder && same(it->row.parentKey, folder);
                        // Only the folder's own end reports are compared by rank. The end reports
                        // of a subfolder are passed over, as their ranks count only in that
                        // subfolder.
                        if (own && it->after && it->rank > e.rank) break;
                        // Adding the subfolder's key keeps its children, at whatever depth, inside
                        // the run.
                        if (it->row.folder) below << it->row.key;
                        at = it;
                    }
                }
                // `at` is now the entry the leaf has to follow, or the folder itself if no entry
                // comes before it.
                v.insert(at + 1, std::move(e));
            }
        std::vector<RptCatalogueRow> out;
        out.reserve(v.size());
        for (Entry& e : v) out.push_back(std::move(e.row));
        return out;
    }();
    return rows;
}

// Clearing first lets the function be called again on a filled tree. Root and favourites are added
// with an empty parent key, as top-level nodes, before any row that hangs below "Root".
void LoadRptTree(TreeView& tvwList)
{
    tvwList.Nodes().Clear();
    TreeNode* root = tvwList.Nodes().Add(QString(), tvw::Last, QStringLiteral("Root"), QStringLiteral("统计报表"),
                                         QStringLiteral("Root"), QStringLiteral("Root"));
    root->SetTag(QStringLiteral("Knd"));
    TreeNode* fav = tvwList.Nodes().Add(QString(), tvw::Last, QStringLiteral("FavoriteRpt"), QStringLiteral("我常用的报表"),
                                        QStringLiteral("FavoriteRpt"), QStringLiteral("FavoriteRpt"));
    fav->SetTag(QStringLiteral("Knd"));
    for (const RptCatalogueRow& row : RptCatalogue()) addRptRow(row, tvwList);
    // Expanded once their children are in: a node without children cannot stay open.
    root->SetExpanded(true);
    // If no recordset comes back, the favourites folder simply stays empty. The entries are added
    // after the catalogue, when the report nodes are already in the tree.
    if (RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("Select * From tblPara Where ParaName='FavoriteRpt'"))) {
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            AddFavoritRptNode(conv::ToText(rs->Fields(QStringLiteral("ParaValue")).Value()).trimmed(), tvwList);
    }
    fav->SetExpanded(true);
}

// A key that is already taken leaves the existing node as it is, caption and parent included,
// without a message.
void AddKndNode(const QString& strCaption, const QString& strKey, const QString& strParentKey, TreeView& tvwList)
{
    // Trimmed once up front, so the test for an existing node and the new node use the same key.
    const QString key = strKey.trimmed();
    if (NodeKeyExists(key, tvwList)) return;
    TreeNode* n = tvwList.Nodes().Add(strParentKey.trimmed(), tvw::Child, key, strCaption.trimmed(),
                                      QStringLiteral("FolderClosed"), QStringLiteral("FolderOpened"));
    n->SetTag(QStringLiteral("Knd"));
}

void AddRptNode(const QString& strCaption, const QString& strFormName, const QString& strParentKey,
                const QString& strContextName, TreeView& tvwList)
{
    // The context name goes unchanged into both the key and the tag below. GetRptNodeInfo works
    // out from the length of the tag how much to cut from the key, so the two must stay in step.
    const QString key = strFormName.trimmed() + u'-' + strContextName;
    if (NodeKeyExists(key, tvwList)) return;
    TreeNode* n = tvwList.Nodes().Add(strParentKey.trimmed(), tvw::Child, key, strCaption.trimmed(),
                                      QStringLiteral("CrRpt"), QStringLiteral("CrRpt"));
    n->SetTag(QStringLiteral("Rpt_") + strContextName);
}

bool NodeKeyExists(const QString& strKey, const TreeView& tvwList) { return tvwList.Nodes().Exists(strKey); }
