// Favourite reports on a configuration store of their own: one row per report key,
// entries in the tree that copy their report node, removal of every row of a key.
#include "testsupport.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/treeview.h"
#include "shell/favourites.h"
#include "shell/reportcatalogue.h"

namespace {
// Compared in full, so the wording in the program and here must change together. The two tests
// that use it would otherwise see a wrong box or a count of 0.
const QString kAlreadyThere = QStringLiteral("该报表已经在“我常用的报表”中。");

// Reads the rows straight from the store, untrimmed and sorted by ParaValue, so the order says
// nothing about which key was added first. A query that gives no recordset returns a marker entry,
// so a broken store cannot pass for an empty one.
QStringList storedKeys()
{
    QStringList out;
    RecordsetPtr rs = GetRecordSetFromCfgDB("select ParaValue from tblPara where ParaName='FavoriteRpt' order by ParaValue");
    if (!rs) return {"<unreadable>"};
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out << conv::ToText(rs->Fields(0).Value());
    return out;
}

// Lists the entry keys in the order the tree shows them. The FavoriteRpt node must already be
// there, so the tree goes through LoadRptTree first.
QStringList entries(TreeView& tree)
{
    QStringList out;
    TreeNode* fav = tree.Nodes().Item("FavoriteRpt");
    for (int i = 0; i < fav->Children(); ++i) out << fav->Child(i)->Key();
    return out;
}

// Plants a row without AddFavoritRpt, which is how duplicates and padded keys get into the store.
// The key is spliced into the SQL, so it must hold no single quote. A failing QVERIFY here leaves
// only this helper, not the calling test.
void store(const QString& key)
{
    QVERIFY(ExecSql4CfgDB("insert into tblPara (ParaName, ParaValue) values ('FavoriteRpt', '" + key + "')"));
}

int boxesSaying(const QString& text)
{
    int n = 0;
    for (const auto& r : MsgBoxResponder::Records()) n += r.text == text;
    return n;
}
} // namespace

class TestFavourites : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    void addTwiceKeepsOneRow()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        TreeView tree;
        LoadRptTree(tree);
        // A report key is form name, dash, context. The entry's key is the whole of it behind
        // "MyRpt_", while its tag keeps just the context: "enmTjZdxx_Null" becomes
        // "Rpt_enmTjZdxx_Null".
        const QString key = "frmtj_Kcbb_Kctj-enmTjZdxx_Null";
        AddFavoritRpt(key, tree);
        QCOMPARE(storedKeys(), QStringList{key});
        QCOMPARE(entries(tree), QStringList{"MyRpt_" + key});
        TreeNode* e = tree.Nodes().Item("MyRpt_" + key);
        QCOMPARE(e->Text(), QStringLiteral("库存统计"));
        QCOMPARE(e->Tag(), QStringLiteral("Rpt_enmTjZdxx_Null"));
        QCOMPARE(e->Image().toString(), QStringLiteral("CrRpt"));
        QVERIFY(MsgBoxResponder::Records().empty());

        // The second add must change neither store nor tree and must say so in exactly one box.
        AddFavoritRpt(key, tree);
        QCOMPARE(storedKeys(), QStringList{key});
        QCOMPARE(entries(tree), QStringList{"MyRpt_" + key});
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, kAlreadyThere);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));

        // Two contexts of one form are two favourites; a later one comes last.
        AddFavoritRpt("frmtj_Lsxsd_ZdsdZdxxAspHz-enmTjZdxx_Zdkh", tree);
        AddFavoritRpt("frmtj_Lsxsd_ZdsdZdxxAspHz-enmTjZdxx_Zdgys", tree);
        // Only the count is compared, because the store sorts "Zdgys" before "Zdkh" although it
        // was added after it; the tree keeps the order of adding.
        QCOMPARE(storedKeys().size(), 3);
        QCOMPARE(entries(tree), (QStringList{"MyRpt_" + key, "MyRpt_frmtj_Lsxsd_ZdsdZdxxAspHz-enmTjZdxx_Zdkh",
                                             "MyRpt_frmtj_Lsxsd_ZdsdZdxxAspHz-enmTjZdxx_Zdgys"}));
        QCOMPARE(tree.Nodes().Item("MyRpt_frmtj_Lsxsd_ZdsdZdxxAspHz-enmTjZdxx_Zdgys")->Text(),
                 QStringLiteral("零售销售单统计-指定时段指定供应商按商品汇总"));

        // The next load shows what the store holds.
        TreeView again;
        LoadRptTree(again);
        QCOMPARE(entries(again).size(), 3);
        QVERIFY(again.Nodes().Item("FavoriteRpt")->Expanded());
    }

    void duplicateRowsGiveOneEntry()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        const QString key = "frmtj_Cwbb_Zczb-enmTjZdxx_Null";
        store(key);
        store(key);
        store(" " + key + " ");  // kept with blanks: read trimmed
        TreeView tree;
        LoadRptTree(tree);
        QCOMPARE(entries(tree), QStringList{"MyRpt_" + key});
        // Three rows read as the same key: the first makes the entry, and the other two each raise
        // the box.
        QCOMPARE(boxesSaying(kAlreadyThere), 2);

        // Removing deletes every row of the key (the blank one is another value) and the entry.
        MsgBoxResponder::Clear();
        // The boxes raised by loading were cleared first, so the check for no boxes at the end
        // concerns the removal alone.
        RemoveFavoritRpt("MyRpt_" + key, tree);
        QCOMPARE(storedKeys(), QStringList{" " + key + " "});
        QVERIFY(entries(tree).isEmpty());
        QVERIFY(!NodeKeyExists("MyRpt_" + key, tree));
        QVERIFY(NodeKeyExists(key, tree));  // the report itself stays
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void keyNoLongerInTheCatalogue()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        store("frmtj_Gone-enmTjZdxx_Null");
        TreeView tree;
        LoadRptTree(tree);
        QVERIFY(entries(tree).isEmpty());
        // Loading skips the unknown key but leaves its row in the store.
        QCOMPARE(storedKeys(), QStringList{"frmtj_Gone-enmTjZdxx_Null"});
        // Adding it from code stores it but shows nothing either.
        AddFavoritRpt("frmtj_Other-enmTjZdxx_Null", tree);
        QVERIFY(entries(tree).isEmpty());
        QCOMPARE(storedKeys().size(), 2);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void keysAreBoundValues()
    {
        // A quote in a key is data, not SQL.
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        // Spliced into an insert, this key would close the literal and the statement, then empty
        // tblPara. The PcNum row is there to show whether that happened.
        const QString odd = "frmtj_X'); delete from tblPara; --";
        QVERIFY(ExecSql4CfgDB("insert into tblPara (ParaName, ParaValue) values ('PcNum', '1')"));
        QVERIFY(AddFavoritRptToCfgDb(odd));
        // Adding a key already stored still returns true, and the store keeps one row.
        QVERIFY(AddFavoritRptToCfgDb(odd));
        QCOMPARE(storedKeys(), QStringList{odd});
        QCOMPARE(GetCfgParaValue("PcNum"), QStringLiteral("1"));
        // Removal takes the entry's key with its "MyRpt_" prefix, while adding takes the bare
        // report key.
        QVERIFY(RemoveFavoritRptFromCfgDb("MyRpt_" + odd));
        QVERIFY(storedKeys().isEmpty());
        QCOMPARE(GetCfgParaValue("PcNum"), QStringLiteral("1"));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void storeFailureStillChangesTheTree()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        TreeView tree;
        LoadRptTree(tree);
        // The table goes only after the tree has loaded, so loading works and every later access
        // to the favourites in the store fails.
        QVERIFY(ExecSql4CfgDB("drop table tblPara"));
        MsgBoxResponder::Clear();
        QVERIFY(!AddFavoritRptToCfgDb("frmtj_Kcbb_Kctj-enmTjZdxx_Null"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));  // the failed query, reported
        AddFavoritRpt("frmtj_Kcbb_Kctj-enmTjZdxx_Null", tree);
        QCOMPARE(entries(tree), QStringList{"MyRpt_frmtj_Kcbb_Kctj-enmTjZdxx_Null"});
        QVERIFY(!RemoveFavoritRptFromCfgDb("MyRpt_frmtj_Kcbb_Kctj-enmTjZdxx_Null"));
        // The store call just above returned false, yet the entry must still leave the tree.
        RemoveFavoritRpt("MyRpt_frmtj_Kcbb_Kctj-enmTjZdxx_Null", tree);
        QVERIFY(entries(tree).isEmpty());
    }
};

TVRN_TEST_MAIN(TestFavourites)
#include "tst_favourites.moc"
