// The goods-list fill that every goods list uses: the package notes and first
// pictures read for the whole list give what the one-by-one routines give, and the
// category trees of each kind keep every category, also one whose parent is missing.
#include "popupfixture.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "popups/splist.h"
#include "rules/package.h"
#include "rules/pictures.h"
#include <QProgressBar>

using namespace popfx;

// The fill for whole lists is checked against the routines for single goods items, which supply
// the expected values, so a change in the note or picture rules has to reach both.
class TestSpList : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void cleanup() { m_pf.reset(); }

    void notesAsOneByOne_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("mode");
        for (DbEngine e : testsupport::Engines())
            for (int mode : {1, 2, 3})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + QStringLiteral(": mode %1").arg(mode))) << int(e) << mode;
    }
    void notesAsOneByOne()
    {
        QFETCH(int, mode);
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        // The fill takes the note type from this global setting, while the single routine below
        // gets the same mode as an argument.
        penmSetting_PackageNoteType = mode;
        // Adds a second package to goods 11, and to goods 14 a fractional rate and a rate of 1.
        // With the stocks set below this covers a negative amount (-3) and a fractional one (7.5,
        // just 3 * 2.5).
        Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) values "
             "(3,11,'盒',4,?),(4,14,'袋',2.5,?),(5,14,'一',1,?)",
             {int(GetBolAsInt(true)), int(GetBolAsInt(true)), int(GetBolAsInt(true))});
        Exec("update TSp set SpKc=-3 where SpId=12");
        Exec("update TSp set SpKc=7.5 where SpId=14");
        VSFlexGrid g;
        // The checks below use column numbers in this order: 1 is SpId, 2 SpKc, 3 SpJldw, 4
        // KcNote, 5 SpPicture and 6 RowState.
        g.DefineColumns({{"Fix", "", 300, 30}, {"SpId", "", 600, 15}, {"SpKc", "", 600, 15, false, flex::flexDTDouble},
                         {"SpJldw", "", 600, 15}, {"KcNote", "", 1500, 15}, {"SpPicture", "", 900, 15},
                         {"RowState", "", 0, 30, true}});
        QProgressBar bar;
        // Shown first, so that finding it hidden afterwards is the work of the fill.
        bar.show();
        FillSpListFromRs(GetRecordSetFromMainDB("select * from TSp order by SpId"), g, true, &bar);
        QVERIFY(bar.isHidden());
        QCOMPARE(bar.value(), 0);
        QCOMPARE(Column(g, "SpId"), (QStringList{"11", "12", "13", "14"}));
        for (int r = 1; r < g.Rows(); ++r) {
            const long id = long(g.ValueMatrix(r, 1));
            QCOMPARE(g.TextMatrix(r, 4), GetSlPackageNote(id, g.ValueMatrix(r, 2), g.TextMatrix(r, 3), mode));
            QString s, m, l;
            const bool has = GetSpFirstPicFiles(id, s, m, l);
            // The cell holds either a picture and no text, or the words for no picture and no
            // image.
            QCOMPARE(g.TextMatrix(r, 5), has ? QString() : QStringLiteral("无图片"));
            QCOMPARE(g.CellPicture(r, 5).isNull(), !has);
            QCOMPARE(g.TextMatrix(r, 6), QStringLiteral("0"));
        }
        // Appending keeps the rows there and fills only the new ones.
        g.SetTextMatrix(1, 4, "kept");
        // False appends: four goods rows and the heading become six rows. The marker in row 1
        // would be lost if the old rows were filled again.
        FillSpListFromRs(GetRecordSetFromMainDB("select * from TSp where SpId=14"), g, false);
        QCOMPARE(g.Rows(), 6);
        QCOMPARE(g.TextMatrix(1, 4), QStringLiteral("kept"));
        // Row 5 is goods 14 once more, so its note must equal that of row 4.
        QCOMPARE(g.TextMatrix(5, 4), g.TextMatrix(4, 4));
        // No recordset: the list stays as it was.
        FillSpListFromRs(nullptr, g, true);
        QCOMPARE(g.Rows(), 6);
    }

    void firstPicturesAsOneByOne_data() { testsupport::AddEngineRows(); }
    void firstPicturesAsOneByOne()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        // A goods item whose first picture holds no image has no first picture.
        Picture(104, 14, 1, "E", "空", QByteArray());
        Picture(105, 14, 2, "F", "有", Jpeg(Qt::yellow));
        // Only 11 gets an entry. 12 and 99 have no picture, and for 14 the empty first picture
        // counts as none; the second one does not take its place.
        const auto all = GetSpFirstPicFilesOf({11, 12, 14, 99});
        QCOMPARE(int(all.size()), 1);
        QString s, m, l;
        QVERIFY(GetSpFirstPicFiles(11, s, m, l));
        QCOMPARE(all.at(11).small, s);
        QCOMPARE(all.at(11).middle, m);
        QCOMPARE(all.at(11).large, l);
        QVERIFY(!GetSpFirstPicFiles(14, s, m, l));
        // An empty list of ids is allowed and gives an empty result.
        QVERIFY(GetSpFirstPicFilesOf({}).empty());
        QVERIFY(GetSpPackagesOf({}).empty());
    }

    void categoryTrees_data() { testsupport::AddEngineRows(); }
    void categoryTrees()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        TreeView t;
        t.SetImageList(MakeLbTreeImages(&t));
        LoadLbTree(t, "Sp", "商品分类");
        // The root 0K and four categories. A node's key is the category id followed by K, and its
        // text is the code, a blank and the name.
        QCOMPARE(t.Nodes().Count(), 5);
        QVERIFY(t.Nodes().Item("0K")->Expanded());
        QCOMPARE(t.Nodes().Item("0K")->Tag(), QString());
        QCOMPARE(t.Nodes().Item("3K")->Parent()->Key(), QStringLiteral("0K"));
        QCOMPARE(t.Nodes().Item("4K")->Text(), QStringLiteral("03 空分类"));
        QCOMPARE(t.Nodes().Item("4K")->Image(), QVariant(7));
        QCOMPARE(t.Nodes().Item("4K")->SelectedImage(), QVariant(8));
        QVERIFY(!t.ImageListOf()->Picture(9).isNull());

        // 5 is a top category with parent 0, 6 lies under it, and 7 names a parent 8 that does not
        // exist.
        Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName) values (5,0,'01','批发'),(6,5,'0101','华东'),"
             "(7,8,'0201','丢了上级')");
        LoadLbTree(t, "Kh", "客户分类");  // the tree is made anew
        // The root and three categories; nodes left over from the goods tree would raise the
        // count.
        QCOMPARE(t.Nodes().Count(), 4);
        QCOMPARE(t.Nodes().Item("6K")->Parent()->Key(), QStringLiteral("5K"));
        QCOMPARE(t.Nodes().Item("6K")->FullPath(), QStringLiteral("客户分类\\01 批发\\0101 华东"));
        // A category whose parent is missing hangs under the root, so it stays visible.
        QCOMPARE(t.Nodes().Item("7K")->Parent()->Key(), QStringLiteral("0K"));
        QCOMPARE(NodeKeyId("12K"), 12L);
        QCOMPARE(NodeKeyId("0K"), 0L);
        // A key that is not an id followed by K gives 0, the same as the root.
        QCOMPARE(NodeKeyId("x"), 0L);
    }
};

TVRN_TEST_MAIN(TestSpList)
#include "tst_splist.moc"
