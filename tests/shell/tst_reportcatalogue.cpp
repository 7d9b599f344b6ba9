// The report tree: the catalogue's folders and reports in their places, keys unique
// without regard to case, captions made by the rule, only the root and the favourites
// folder expanded, and a second load giving the same tree.
#include "testsupport.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "data/dal.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "forms/rptform.h"
#include "platform/formregistry.h"
#include "printing/statbuild.h"
#include "reports/engine/reportdef.h"
#include "shell/dispatch.h"
#include "shell/reportcatalogue.h"
#include <QSet>

namespace {
// The tree as text, node by node in order: key, text, tag, pictures, expanded state.
QStringList dump(TreeNode* n, int depth = 0)
{
    QStringList out{QString(depth, u' ') + n->Key() + u'|' + n->Text() + u'|' + n->Tag() + u'|' + n->Image().toString() + u'/' +
                    n->SelectedImage().toString() + (n->Expanded() ? QStringLiteral("|+") : QString())};
    for (int i = 0; i < n->Children(); ++i) out << dump(n->Child(i), depth + 1);
    return out;
}

QStringList dumpTree(TreeView& t)
{
    QStringList out;
    for (int i = 0; i < t.topLevelItemCount(); ++i) out << dump(static_cast<TreeNode*>(t.topLevelItem(i)));
    return out;
}

QList<TreeNode*> allNodes(TreeView& t)
{
    QList<TreeNode*> out;
    std::function<void(TreeNode*)> walk = [&](TreeNode* n) {
        out << n;
        for (int i = 0; i < n->Children(); ++i) walk(n->Child(i));
    };
    for (int i = 0; i < t.topLevelItemCount(); ++i) walk(static_cast<TreeNode*>(t.topLevelItem(i)));
    return out;
}
} // namespace

class TestReportCatalogue : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    void catalogueShape()
    {
        QSet<QString> keys, folders;
        QHash<QString, QSet<long>> placed;  // form (lower case) -> the contexts of its leaves
        folders.insert(QStringLiteral("ROOT"));
        for (const RptCatalogueRow& r : RptCatalogue()) {
            QVERIFY2(!keys.contains(r.key.toUpper()), qPrintable(r.key));
            keys.insert(r.key.toUpper());
            QVERIFY2(!r.caption.isEmpty(), qPrintable(r.key));
            // Every parent is a folder listed before its children.
            QVERIFY2(folders.contains(r.parentKey.toUpper()),
                     qPrintable(QStringLiteral("the tree's entry ") + r.key + QStringLiteral(" hangs under ") + r.parentKey +
                                QStringLiteral(": no folder of that key is listed before it (src/shell/reportcatalogue.cpp)")));
            if (r.folder) {
                folders.insert(r.key.toUpper());
                continue;
            }
            // Every leaf is a report row's form, in a context the row accepts.
            const ReportDef* d = FindReportDef(r.formName);
            QVERIFY2(d, qPrintable(QStringLiteral("the tree's leaf ") + r.key + QStringLiteral(" names the form ") + r.formName +
                                   QStringLiteral(", which no report row has")));
            QVERIFY2(formregistry::IsRegistered(r.formName),
                     qPrintable(QStringLiteral("the tree's leaf ") + r.key + QStringLiteral(" names the form ") + r.formName +
                                QStringLiteral(", which is not registered (TVRN_RPT_FORMS in its family's forms file)")));
            const long z = TjZdxxValueOfContext(r.contextName);
            if (d->Chosen())
                QVERIFY2(std::find(d->zdxxs.begin(), d->zdxxs.end(), z) != d->zdxxs.end(), qPrintable(r.key));
            else
                QVERIFY2(r.contextName == QLatin1String("enmTjZdxx_Null"), qPrintable(r.key));
            placed[r.formName.toLower()].insert(z);
        }

        // Every place a row names is its leaf, under the folder the place names (a place
        // in a folder the tree lacks would otherwise be dropped).
        QHash<QString, QString> parentOfLeaf;  // leaf key (upper case) -> its folder (upper case)
        for (const RptCatalogueRow& r : RptCatalogue())
            if (!r.folder) parentOfLeaf.insert(r.key.toUpper(), r.parentKey.toUpper());
        for (const ReportDef* d : ReportDefs())
            for (const ReportDef::TreePlace& p : d->tree) {
                const QString key = (d->formName + u'-' + TjZdxxContextName(p.zdxx)).toUpper();
                QVERIFY2(parentOfLeaf.value(key) == p.folder.toUpper(),
                         qPrintable(parentOfLeaf.contains(key)
                                        ? QStringLiteral("the leaf ") + key + QStringLiteral(" of row ") + d->formName +
                                              QStringLiteral(" hangs under ") + parentOfLeaf.value(key) +
                                              QStringLiteral(", its row's place names the folder ") + p.folder
                                        : QStringLiteral("no tree leaf for row ") + d->formName + QStringLiteral(" in context ") +
                                              TjZdxxContextName(p.zdxx) + QStringLiteral(": no folder named ") + p.folder +
                                              QStringLiteral(" in the report tree; give the row a folder the tree has "
                                                             "(the folders of src/shell/reportcatalogue.cpp)")));
            }

        // Every report row has its leaves, or is the form a tool opens; a chosen-master
        // row one in each context it accepts but the one of its own master (a report by
        // warehouses for one warehouse would show one line).
        QSet<QString> toolForms;
        for (const ToolRow& t : ToolRows()) toolForms.insert(t.target.toLower());
        const QSet<QString> offeredForOneContext{QStringLiteral("frmtj_cgjhd_zdsdzdxxasphz")};  // the supplier's only
        for (const ReportDef* d : ReportDefs()) {
            const QString form = d->formName.toLower();
            if (!placed.contains(form)) {
                QVERIFY2(toolForms.contains(form),
                         qPrintable(QStringLiteral("no tree leaf for row ") + d->formName +
                                    QStringLiteral(": give it a place (tree) with a folder in its family's forms file, or make it "
                                                   "the target of a tool (ToolRows())")));
                continue;
            }
            if (!d->Chosen() || offeredForOneContext.contains(form)) continue;
            for (long z : d->zdxxs) {
                const bool own = form.endsWith(u'a' + TjZdxxPart(z).stem.toLower() + QStringLiteral("hz"));
                QVERIFY2(placed[form].contains(z) != own, qPrintable(d->formName + u' ' + QString::number(z)));
            }
        }
    }

    // What the tree could not show as written is a fault of the build naming the line
    // to mend: a folder key written twice, a folder before its parent, a leaf in a
    // folder the tree lacks, in a context its row does not take or twice in one place.
    void catalogueFaultsNameTheLine()
    {
        const int line = __LINE__;
        const RptCatalogueFolder folders[] = {
            CatKnd("销售报表", "Knd_Xsbb", "Root"),
            CatKey("Knd_Xsbb_Pfxsdtj", "Knd_Xsbb"),
            CatKey("Knd_Xsbb_Pfxsdtj_ZdsdZdkh", "Knd_Xsbb_Pfxsdtj"),
            CatKey("KND_XSBB_PFXSDTJ_ZDSDZDKH", "Knd_Xsbb_Pfxsdtj"),  // line + 5
            CatKey("Knd_Xsbb_Lsxsdtj_Zdsd", "Knd_Xsbb_Lsxsdtj"),      // line + 6
        };
        ReportDef plain;
        plain.formName = QStringLiteral("frmtj_Plain");
        plain.place = QStringLiteral("tests/shell/tst_reportcatalogue.cpp:1001");
        plain.tree = {{QStringLiteral("Knd_Xsbb_Pfxsdtj_ZdsdZdkh"), enmTjZdxx_Zdkh}, {QStringLiteral("Knd_Nothing")}};
        ReportDef chosen;
        chosen.formName = QStringLiteral("frmtj_Chosen");
        chosen.place = QStringLiteral("tests/shell/tst_reportcatalogue.cpp:1002");
        chosen.zdxxs = {enmTjZdxx_Zdck};
        chosen.tree = {{QStringLiteral("Knd_Xsbb_Pfxsdtj_ZdsdZdkh"), enmTjZdxx_Zdck},
                       {QStringLiteral("Knd_Xsbb_Pfxsdtj_ZdsdZdkh"), enmTjZdxx_Zdck},
                       {QStringLiteral("Knd_Xsbb_Pfxsdtj"), 0}};
        const QStringList faults = RptCatalogueFaults(folders, {&plain, &chosen});
        const QString here = QStringLiteral("tests/shell/tst_reportcatalogue.cpp:");
        const QStringList expected[] = {
            {"the report-tree folder at " + here + QString::number(line + 5), "\"KND_XSBB_PFXSDTJ_ZDSDZDKH\"",
             here + QString::number(line + 4), "kRptCatalogueFolders, src/shell/reportcatalogue.cpp"},
            {"\"Knd_Xsbb_Lsxsdtj_Zdsd\" at " + here + QString::number(line + 6), "names the parent \"Knd_Xsbb_Lsxsdtj\""},
            {"report row \"frmtj_Plain\" at " + here + "1001", "context enmTjZdxx_Zdkh", "takes no chosen record", "RptTreePlaces"},
            {"report row \"frmtj_Plain\" at " + here + "1001", "no folder \"Knd_Nothing\"", "CatKnd"},
            {"report row \"frmtj_Chosen\" at " + here + "1002", "two of its leaves", "enmTjZdxx_Zdck"},
            {"report row \"frmtj_Chosen\" at " + here + "1002", "context enmTjZdxx_Null", "not among the contexts the row takes"},
        };
        QVERIFY2(faults.size() == int(std::size(expected)), qPrintable(faults.join(u'\n')));
        for (size_t i = 0; i < std::size(expected); ++i)
            for (const QString& part : expected[i])
                QVERIFY2(faults[int(i)].contains(part), qPrintable(part + QStringLiteral(" not in: ") + faults[int(i)]));
        // The program's own tree has none.
        QCOMPARE(RptCatalogueFaults(RptCatalogueFolders(), ReportDefs()), QStringList());
    }

    // A folder line copied from its neighbour with a field left from it is told at the
    // build with the line and the mend: a caption its key names otherwise, a parent
    // its key is not under; so is a key that names no caption for a CatKey line.  The
    // captions a key names are the ones the tree shows.
    void copiedFolderIsTold_data()
    {
        QTest::addColumn<int>("slip");
        QTest::addColumn<QString>("told");
        QTest::newRow("caption left") << 0
                                      << "the report-tree folder \"Knd_Xsbb_Pfthdtj_ZdsdZdck\" at tests/shell/tst_reportcatalogue.cpp:4242 "
                                         "writes the caption \"指定时段指定客户\", and its key names \"指定时段指定仓库\"";
        QTest::newRow("parent left") << 1
                                     << "the report-tree folder \"Knd_Xsbb_Pfthdtj_ZdsdZdkh\" at tests/shell/tst_reportcatalogue.cpp:4242 "
                                        "names the parent \"Knd_Xsbb_Pfxsdtj\", and its key is not the parent's and one part of its own";
        QTest::newRow("under the root") << 2
                                        << "the report-tree folder \"Knd_Xsbb_Kcbb\" at tests/shell/tst_reportcatalogue.cpp:4242 names "
                                           "the parent \"Root\", and its key is not \"Knd_\" and one part of its own";
        QTest::newRow("a key naming none") << 3
                                           << "the report-tree folder \"Knd_Xsbb_Pfxsdtj_ZdsdZdxx\" at tests/shell/tst_reportcatalogue.cpp:4242 "
                                              "takes its caption from its key (CatKey), and the key's last part \"ZdsdZdxx\" names none";
    }
    void copiedFolderIsTold()
    {
        QFETCH(int, slip);
        QFETCH(QString, told);
        const registryfaults::Where at{"/tree/tests/shell/tst_reportcatalogue.cpp", 4242};
        const RptCatalogueFolder slips[] = {
            CatKnd("指定时段指定客户", "Knd_Xsbb_Pfthdtj_ZdsdZdck", "Knd_Xsbb_Pfthdtj", at),
            CatKey("Knd_Xsbb_Pfthdtj_ZdsdZdkh", "Knd_Xsbb_Pfxsdtj", at),
            CatKnd("库存报表", "Knd_Xsbb_Kcbb", "Root", at),
            CatKey("Knd_Xsbb_Pfxsdtj_ZdsdZdxx", "Knd_Xsbb_Pfxsdtj", at),
        };
        std::vector<RptCatalogueFolder> folders(RptCatalogueFolders().begin(), RptCatalogueFolders().end());
        folders.push_back(slips[slip]);
        const QStringList faults = RptCatalogueFaults(folders, ReportDefs());
        QVERIFY2(faults.size() == 1, qPrintable(faults.join(u'\n')));
        QVERIFY2(faults[0].startsWith(told), qPrintable(faults[0]));
        QVERIFY2(faults[0].contains(QStringLiteral("(kRptCatalogueFolders, src/shell/reportcatalogue.cpp)")), qPrintable(faults[0]));
    }

    // The words a folder key names, part by part, and none for a part of its own words.
    void captionsOfKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("period") << "Knd_Cgbb_Cgthdtj_Zdsd" << "指定时段";
        QTest::newRow("chosen goods") << "Knd_Xsbb_Pflstj_ZdsdZdsp" << "指定时段指定商品";
        QTest::newRow("chosen customer") << "Knd_Xsbb_Pfxsdtj_ZdsdZdkh" << "指定时段指定客户";
        QTest::newRow("chosen supplier") << "Knd_Xsbb_Lssxtj_ZdsdZdgys" << "指定时段指定供应商";
        QTest::newRow("chosen payment way") << "Knd_Xsbb_Lsthdtj_ZdsdZdzffs" << "指定时段指定支付方式";
        QTest::newRow("a kind's statistics") << "Knd_Cgbb_Cgjhdtj" << "采购进货单统计";
        QTest::newRow("no kind's statistics") << "Knd_Xsbb_Pflstj" << "";
        QTest::newRow("a kind's code in other case") << "Knd_Xsbb_PFXSDtj" << "";
        QTest::newRow("a family's folder") << "Knd_Xsbb" << "";
        QTest::newRow("no chosen master") << "Knd_Xsbb_Pfxsdtj_ZdsdZdxx" << "";
    }
    void captionsOfKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QCOMPARE(RptCaptionOfKey(key), caption);
    }

    void treeShape()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        TreeView tree;
        ImageList iml;
        LoadRptTree(tree);
        QCOMPARE(tree.topLevelItemCount(), 2);
        TreeNode* root = tree.Nodes().Item("Root");
        TreeNode* fav = tree.Nodes().Item("FavoriteRpt");
        QCOMPARE(root->Text(), QStringLiteral("统计报表"));
        QCOMPARE(fav->Text(), QStringLiteral("我常用的报表"));
        QCOMPARE(root->Tag(), QStringLiteral("Knd"));
        QCOMPARE(fav->Tag(), QStringLiteral("Knd"));
        QCOMPARE(root->Image().toString(), QStringLiteral("Root"));
        QCOMPARE(fav->SelectedImage().toString(), QStringLiteral("FavoriteRpt"));
        QCOMPARE(tree.Nodes().Count(), 2 + int(RptCatalogue().size()));
        QCOMPARE(fav->Children(), 0);
        QVERIFY(NodeKeyExists("root", tree));
        QVERIFY(NodeKeyExists("KND_XSBB_PFXSDTJ_ZDSD", tree));
        QVERIFY(!NodeKeyExists("Knd_Nothing", tree));

        // Only the root and the favourites folder are open, empty as it is.
        for (TreeNode* n : allNodes(tree)) {
            const bool open = n == root || n == fav;
            QVERIFY2(n->Expanded() == open, qPrintable(n->Key()));
            if (n->Tag() == QStringLiteral("Knd")) {
                if (!open) {
                    QCOMPARE(n->Image().toString(), QStringLiteral("FolderClosed"));
                    QCOMPARE(n->SelectedImage().toString(), QStringLiteral("FolderOpened"));
                }
            } else {
                QVERIFY(n->Tag().startsWith("Rpt_enmTjZdxx_"));
                QCOMPARE(n->Image().toString(), QStringLiteral("CrRpt"));
                QCOMPARE(n->Children(), 0);
                // The key is the form name, "-" and the context the tag names.
                QVERIFY(n->Key().endsWith(u'-' + n->Tag().mid(4)));
            }
        }

        // A folder no row places a report in and no folder lies under (kept for the
        // rows to come) is shown all the same, empty.
        QSet<QString> parents;
        for (const RptCatalogueRow& r : RptCatalogue()) parents.insert(r.parentKey.toUpper());
        for (const RptCatalogueRow& r : RptCatalogue()) {
            if (!r.folder || parents.contains(r.key.toUpper())) continue;
            TreeNode* n = tree.Nodes().Item(r.key);
            QVERIFY2(n, qPrintable(r.key));
            QCOMPARE(n->Children(), 0);
            QCOMPARE(n->Tag(), QStringLiteral("Knd"));
        }

        // One form under five chosen-master folders: five nodes, five keys.
        const struct {
            const char* context;
            const char* folder;
        } five[] = {{"enmTjZdxx_Zdkh", "Knd_Xsbb_Pfxsdtj_ZdsdZdkh"},   {"enmTjZdxx_Zdck", "Knd_Xsbb_Pfxsdtj_ZdsdZdck"},
                    {"enmTjZdxx_Zdywy", "Knd_Xsbb_Pfxsdtj_ZdsdZdywy"}, {"enmTjZdxx_Zdjsfs", "Knd_Xsbb_Pfxsdtj_ZdsdZdjsfs"},
                    {"enmTjZdxx_Zdyhfs", "Knd_Xsbb_Pfxsdtj_ZdsdZdyhfs"}};
        int found = 0;
        for (TreeNode* n : allNodes(tree))
            if (n->Key().startsWith("frmtj_Pfxsd_ZdsdZdxxAspHz-")) ++found;
        QCOMPARE(found, 5);
        for (const auto& f : five) {
            TreeNode* n = tree.Nodes().Item(QStringLiteral("frmtj_Pfxsd_ZdsdZdxxAspHz-") + f.context);
            QCOMPARE(n->Parent()->Key(), QString::fromLatin1(f.folder));
            QCOMPARE(n->Tag(), QStringLiteral("Rpt_") + f.context);
        }

        // A chosen-master folder never holds the report that sums by that master.
        for (TreeNode* n : allNodes(tree)) {
            if (!n->Tag().startsWith("Rpt_enmTjZdxx_Zd")) continue;
            const QString stem = n->Tag().mid(QStringLiteral("Rpt_enmTjZdxx_Zd").size());
            const QString form = n->Key().left(n->Key().indexOf(u'-'));
            QVERIFY2(!form.endsWith(u'A' + stem + QStringLiteral("Hz")), qPrintable(n->Key()));
        }

        // The catalogue lists the tree's nodes in the tree's own order, node by node
        // down each folder.
        QStringList walked, listed;
        for (TreeNode* n : allNodes(tree))
            if (n != root && n != fav) walked << n->Key();
        for (const RptCatalogueRow& r : RptCatalogue()) listed << r.key;
        QCOMPARE(listed, walked);

        // Loaded again into the same view: the same tree, not a doubled one.
        const QStringList first = dumpTree(tree);
        LoadRptTree(tree);
        QCOMPARE(dumpTree(tree), first);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A folder's children in order: its reports before its subfolders by their endings'
    // order (whatever family or row order they come from), the reports its rows place
    // after the subfolders in their places' order.
    void folderOrder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("children");
        const QString n = QStringLiteral("-enmTjZdxx_Null");
        QTest::newRow("stock reports in their places' order")
            << "Knd_Kcbb"
            << QStringList{"frmtj_Kcbb_Xycgdsp" + n,     "frmtj_Kcbb_Kctddsp" + n,     "frmtj_Kcbb_Kctj" + n,
                           "frmtj_Kcbb_GysDgspKctj" + n, "frmtj_Kcbb_GysDgspXstj" + n, "frmtj_Kcbb_Hglskc" + n};
        QTest::newRow("finance: subfolders, then two tables' reports interleaved")
            << "Knd_Cwbb"
            << QStringList{"Knd_Cwbb_Khdz",
                           "Knd_Cwbb_Gysdz",
                           "Knd_Cwbb_YwyTc",
                           "Knd_Cwbb_Qtszd",
                           "frmtj_Cwbb_Zczb" + n,
                           "frmtj_Cwbb_Jsqk_TjPfxsd" + n,
                           "frmtj_Cwbb_Jsqk_TjPfthd" + n,
                           "frmtj_Cwbb_Jsqk_TjCgjhd" + n,
                           "frmtj_Cwbb_Jsqk_TjCgthd" + n,
                           "frmtj_Cwbb_ZdsdSfkqkHztj" + n};
        QTest::newRow("a report after the subfolders")
            << "Knd_Xsbb_Pfxsdtj"
            << QStringList{"Knd_Xsbb_Pfxsdtj_Zdsd",       "Knd_Xsbb_Pfxsdtj_ZdsdZdsp",  "Knd_Xsbb_Pfxsdtj_ZdsdZdkh",
                           "Knd_Xsbb_Pfxsdtj_ZdsdZdck",   "Knd_Xsbb_Pfxsdtj_ZdsdZdywy", "Knd_Xsbb_Pfxsdtj_ZdsdZdjsfs",
                           "Knd_Xsbb_Pfxsdtj_ZdsdZdyhfs", "frmtj_Sphz_Pfxsd" + n};
        QTest::newRow("a report before the subfolders")
            << "Knd_Cgbb_Cgjhdtj"
            << QStringList{"frmtj_Cgjhd_AspHz" + n,     "Knd_Cgbb_Cgjhdtj_Zdsd",      "Knd_Cgbb_Cgjhdtj_ZdsdZdsp",
                           "Knd_Cgbb_Cgjhdtj_ZdsdZdgys", "Knd_Cgbb_Cgjhdtj_ZdsdZdck", "Knd_Cgbb_Cgjhdtj_ZdsdZdywy",
                           "Knd_Cgbb_Cgjhdtj_ZdsdZdjsfs", "Knd_Cgbb_Cgjhdtj_ZdsdZdyhfs"};
        QTest::newRow("three families by their endings")
            << "Knd_Xsbb_Pfxsdtj_Zdsd"
            << QStringList{"frmtj_Pfxsd_ZdsdAspHz" + n,  "frmtj_Pfxsd_ZdsdAkhHz" + n,   "frmtj_Pfxsd_ZdsdAywyHz" + n,
                           "frmtj_Pfxsd_ZdsdAckHz" + n,  "frmtj_Pfxsd_ZdsdAjsfsHz" + n, "frmtj_Pfxsd_ZdsdAyhfsHz" + n,
                           "frmtj_Pfxsd_ZdsdLlywls" + n, "frmtj_Pfxsd_ZdsdLlspmx" + n};
        QTest::newRow("endings, not the rows' order")
            << "Knd_Xsbb_Pfxsdtj_ZdsdZdsp"
            << QStringList{"frmtj_Pfxsd_ZdsdZdspAkhHz" + n,   "frmtj_Pfxsd_ZdsdZdspAywyHz" + n, "frmtj_Pfxsd_ZdsdZdspAckHz" + n,
                           "frmtj_Pfxsd_ZdsdZdspAjsfsHz" + n, "frmtj_Pfxsd_ZdsdZdspAyhfsHz" + n, "frmtj_Pfxsd_ZdsdZdspLlywls" + n};
        QTest::newRow("a chosen-master leaf in a folder of its own")
            << "Knd_Xsbb_Lssxtj"
            << QStringList{"frmtj_Lssx_AspHz" + n, "frmtj_Lssx_AkhHz" + n, "Knd_Xsbb_Lssxtj_ZdsdZdgys"};
    }
    void folderOrder()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, children);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        TreeView tree;
        LoadRptTree(tree);
        TreeNode* f = tree.Nodes().Item(folder);
        QVERIFY(f);
        QStringList shown;
        for (int i = 0; i < f->Children(); ++i) shown << f->Child(i)->Key();
        QCOMPARE(shown, children);
    }

    void captions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("period folder and master") << "frmtj_Pfxsd_ZdsdZdxxAckHz-enmTjZdxx_Zdkh"
                                                  << "批发销售单统计-指定时段指定客户按仓库汇总";
        QTest::newRow("directly under the document folder") << "frmtj_Pfthd_AkhHz-enmTjZdxx_Null" << "批发退货单统计-按客户汇总";
        QTest::newRow("period") << "frmtj_Cgjhd_ZdsdAckHz-enmTjZdxx_Null" << "采购进货单统计-指定时段按仓库汇总";
        QTest::newRow("goods category") << "frmtj_Pfsx_AsplbHz-enmTjZdxx_Null" << "批发实销统计-按商品类别汇总";
        QTest::newRow("line list") << "frmtj_Lsxsd_ZdsdLlspmx-enmTjZdxx_Null" << "零售销售单统计-指定时段罗列商品明细";
        QTest::newRow("chosen goods") << "frmtj_Cgsj_ZdsdZdspLlywls-enmTjZdxx_Null" << "采购实进统计-指定时段指定商品罗列业务历史";
        QTest::newRow("payment way") << "frmtj_Lsthd_ZdsdZdxxAspHz-enmTjZdxx_Zdzffs"
                                     << "零售退货单统计-指定时段指定支付方式按商品汇总";
        QTest::newRow("written out") << "frmtj_Kcbb_Kctj-enmTjZdxx_Null" << "库存统计";
        QTest::newRow("written out, finance") << "frmtj_Cwbb_ZdsdSfkqkHztj-enmTjZdxx_Null" << "指定时段-收付款情况汇总统计";
        QTest::newRow("print caption, commission") << "frmtj_Lsxsd_YwyTc_ASpHz-enmTjZdxx_Null" << "业务员零售销售单提成统计-按商品汇总提成";
        QTest::newRow("print caption, outside the documents' folders") << "frmtj_Qtszd_ZdsdLlmx-enmTjZdxx_Null"
                                                                     << "其他收支单统计-指定时段罗列明细";
        QTest::newRow("print caption, own form") << "frmtj_Sphz_Pfxsd-enmTjZdxx_Null" << "批发销售单品种汇总统计";
    }
    void captions()
    {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        TreeView tree;
        LoadRptTree(tree);
        QCOMPARE(tree.Nodes().Item(key)->Text(), caption);
    }

    void addsSkipKeysAlreadyThere()
    {
        TreeView tree;
        tree.Nodes().Add(QString(), tvw::Last, "Root", "统计报表");
        AddKndNode("  甲  ", " Knd_A ", "Root", tree);
        AddKndNode("乙", "KND_a", "Root", tree);  // the same key in other letters
        QCOMPARE(tree.Nodes().Count(), 2);
        QCOMPARE(tree.Nodes().Item("Knd_A")->Text(), QStringLiteral("甲"));
        AddRptNode("报表", " frmtj_X ", "Knd_A", "enmTjZdxx_Zdkh", tree);
        AddRptNode("报表二", "FRMTJ_X", "Knd_A", "enmTjZdxx_Zdkh", tree);
        QCOMPARE(tree.Nodes().Count(), 3);
        TreeNode* r = tree.Nodes().Item("frmtj_X-enmTjZdxx_Zdkh");
        QCOMPARE(r->Text(), QStringLiteral("报表"));
        QCOMPARE(r->Tag(), QStringLiteral("Rpt_enmTjZdxx_Zdkh"));
    }

    void unreadableFavouritesGiveNone()
    {
        // No configuration store: the tree still builds, without favourite entries.
        testsupport::ProgramFolder pf;
        TreeView tree;
        LoadRptTree(tree);
        QCOMPARE(tree.Nodes().Count(), 2 + int(RptCatalogue().size()));
        QCOMPARE(tree.Nodes().Item("FavoriteRpt")->Children(), 0);
    }
};

TVRN_TEST_MAIN(TestReportCatalogue)
#include "tst_reportcatalogue.moc"
