// The detail pages of the goods window driven by object name: loading on a row
// change, the bands, the delete pattern; packages (edits refused while documents use
// the package, the rate above 0); stock limits (dialog faults, sums written from the
// database); sales and purchase information (category price spreading, edits, the
// find buttons, partners already stored left out); the recipe and commission pushes;
// pictures (size limits, places after add, delete and moves, a failure midway); the
// goods editor's base-unit flag; and pictures of every page and dialog.
#include "refusedscans.h"
#include "masterfixture.h"
#include "listorder.h"
#include "data/commitoutcome.h"
#include "data/globals.h"
#include "grids/gridfw.h"
#include "grids/headerchoices.h"
#include "platform/imagelist.h"
#include "master/frmyw_Sp_Details_Dlg.h"
#include "master/frmyw_Sp_Syb.h"
#include "platform/bands.h"
#include "platform/err.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_SpPic.h"
#include "popups/partnerpickers.h"
#include "rules/permissions.h"
#include "rules/pictures.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>

using namespace masterfx;

namespace {
// Stores the base rows that the tests share: goods 100 to 103 in goods category 1, three
// warehouses, four customers in two categories, two suppliers and three salesmen. The MasterDb
// must be open before it is called. Tests that add master rows of their own take ids above these
// (warehouses from 11, goods from 151), so a new row here must stay clear of those ranges.
void ground()
{
    testsupport::Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1, 0, '01', '饮料')");
    const char* names[] = {"可乐", "雪碧", "芬达", "矿泉水"};
    // For i = 1 this gives goods 101 with code 01-002, barcode 6901 and the name 雪碧. The stock
    // limits start at 0, so the sums that stockLimits reads later come from the limits it adds.
    for (int i = 0; i < 4; ++i)
        testsupport::Exec(QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpJldw, SpSplbId, SpVisible, SpMainGysId, "
                                         "SpKcMax, SpKcMin) values (?,?,?,'',?,'瓶',1,1,0,0,0)"),
                          {qlonglong(100 + i), QStringLiteral("01-00%1").arg(i + 1), QStringLiteral("690%1").arg(i), QString::fromUtf8(names[i])});
    // The warehouses have no CkNum here; pagesInStableOrder stores its own with one.
    testsupport::Exec("insert into TCk (CkId, CkName) values (1, '总仓')");
    testsupport::Exec("insert into TCk (CkId, CkName) values (2, '门店')");
    testsupport::Exec("insert into TCk (CkId, CkName) values (3, '备用仓')");
    // KhlbKhPriceSameStep is what tells the two customer categories apart: 1 for 连锁 and 0 for 散客.
    // partnerPrices relies on it: a price given to one customer of category 1 reaches the others,
    // one given in category 2 stays with its customer.
    testsupport::Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbKhPriceSameStep) values (1, 0, '01', '连锁', 1)");
    testsupport::Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbKhPriceSameStep) values (2, 0, '02', '散客', 0)");
    // Customers 11, 12 and 13 share category 1, and 21 is alone in category 2. A spread price must
    // therefore reach exactly three rows.
    testsupport::Exec("insert into TKh (KhId, KhNum, KhName, KhKhlbId) values (11, 'K1', '甲店', 1)");
    testsupport::Exec("insert into TKh (KhId, KhNum, KhName, KhKhlbId) values (12, 'K2', '乙店', 1)");
    testsupport::Exec("insert into TKh (KhId, KhNum, KhName, KhKhlbId) values (13, 'K3', '丙店', 1)");
    testsupport::Exec("insert into TKh (KhId, KhNum, KhName, KhKhlbId) values (21, 'K4', '张三', 2)");
    testsupport::Exec("insert into TGys (GysId, GysCode, GysName, GysGyslbId) values (7, '01-001', '华联批发', 0)");
    testsupport::Exec("insert into TGys (GysId, GysCode, GysName, GysGyslbId) values (8, '01-002', '宏达商贸', 0)");
    testsupport::Exec("insert into TYwy (YwyId, YwyNum, YwyName) values (31, 'Y1', '王五')");
    testsupport::Exec("insert into TYwy (YwyId, YwyNum, YwyName) values (32, 'Y2', '赵六')");
    testsupport::Exec("insert into TYwy (YwyId, YwyNum, YwyName) values (33, 'Y3', '钱七')");
}

// The window with the first category listed and the goods row `row` current.
struct Win {
    frmyw_Sp_Syb w;
    // Row 0 is the header, so the default row 1 is goods 100 and row 2 is goods 101. The tree must
    // already hold the node "1K" when the window is built, so ground() has to run before a Win is
    // made.
    explicit Win(int row = 1)
    {
        TreeNode* n = w.tvwSyb->Nodes().Item(QStringLiteral("1K"));
        w.tvwSyb->SetSelectedItem(n);
        // The click handler is called directly, so the goods list is filled before the next line
        // makes one of its rows current.
        w.tvwSyb_NodeClick(n);
        w.grdSpList->SetRow(row);
    }
    // Lets a test write w->Method() for the window itself; helpers that take the window by
    // reference get w.w.
    frmyw_Sp_Syb* operator->() { return &w; }
};

QString cell(const VSFlexGrid& g, int row, const char* key) { return g.TextMatrix(row, g.ColIndex(QString::fromLatin1(key))); }
// The texts of one column from top to bottom without the header rows. A page with nothing but its
// header gives an empty list.
QStringList column(const VSFlexGrid& g, const char* key)
{
    QStringList l;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) l << cell(g, r, key);
    return l;
}
// Writes through the grid's model as a finished cell editor would, so the page's checks and its
// saving run. The model does not count the header: with one fixed row, grid row 2 is model row 1.
// The result of setData is not looked at; a refusal shows in the message boxes and in the cell
// read again.
void editCell(VSFlexGrid& g, int row, const char* key, const QString& text)
{
    g.Model()->setData(g.Model()->index(row - g.FixedRows(), g.ColIndex(QString::fromLatin1(key))), text, Qt::EditRole);
}
// The band's tools are worked out again for the current row before the state is read, so the
// answer does not depend on which band was refreshed last.
bool enabled(frmyw_Sp_Syb& w, const char* band, const char* tool)
{
    w.EnableBandTools(QString::fromLatin1(band));
    return w.mnuMain->Bands(QString::fromLatin1(band))->Tools(QString::fromLatin1(tool))->Enabled();
}
QVariant value(const QString& sql) { return testsupport::Value(sql); }
// The first field of each record as text, in the order the statement gives. Callers that compare
// the list put an "order by" in their statement, since the two engines need not return rows in the
// same order without one.
QStringList strings(const QString& sql)
{
    QStringList l;
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) l << conv::ToText(rs->Fields(0).Value());
    return l;
}
// Writes a plain JPEG and returns its path. The size and colour make the name, so 501 by 300 in
// red becomes p501x300_ff0000.jpg; two calls with the same size and colour write the same file.
QString jpeg(const QString& dir, int width, int height, QColor colour = Qt::red)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = dir + QStringLiteral("/p%1x%2_%3.jpg").arg(width).arg(height).arg(colour.name().mid(1));
    img.save(path, "JPG");
    return path;
}
// Makes the step that works the stock limit dialog: ckIndex is the place in the warehouse box,
// with -1 for no choice, and the upper limit comes before the lower one. The step runs later, when
// the dialog opens, so the list behind `offered` must live until then.
std::function<void(QDialog&)> kcLimit(int ckIndex, const QString& mx, const QString& mn, QStringList* offered = nullptr)
{
    // Captured by value because the parameters are gone by the time the dialog opens; for
    // `offered` it is the pointer that is copied, not the list.
    return [=](QDialog& d) {
        auto* cbo = d.findChild<ComboBox*>("cboCk");
        if (offered)
            for (int i = 0; i < cbo->ListCount(); ++i) *offered << cbo->List(i);
        // The offered warehouses were read above, before this choice, so a test can check the list
        // even when the dialog refuses the input.
        cbo->SetListIndex(ckIndex);
        type(d, "txtMax", mx);
        type(d, "txtMin", mn);
        click(d, "btnOk");
        // A refused OK leaves the dialog open. Cancelling it ends the dialog, so the window's
        // method returns false and the next step meets a new dialog.
        if (d.result() != QDialog::Accepted) click(d, "btnCancel");
    };
}
// Chooses the partner by name in the box, fills the texts and confirms.
std::function<void(QDialog&)> partner(const char* box, const QString& name, const QString& dj, const QString& dfhh = QString(),
                                      const QString& bz = QString(), QStringList* offered = nullptr)
{
    // The same pattern as kcLimit for the customer and supplier dialogs, whose text boxes have the
    // same names; `box` says which partner box to use.
    return [=](QDialog& d) {
        auto* cbo = d.findChild<ComboBox*>(QString::fromLatin1(box));
        if (offered)
            for (int i = 0; i < cbo->ListCount(); ++i) *offered << cbo->List(i);
        // The name must match a line of the box exactly. For a name that is not offered findText
        // gives -1, which leaves no partner chosen.
        cbo->SetListIndex(cbo->findText(name));
        type(d, "txtDj", dj);
        type(d, "txtDfhh", dfhh);
        type(d, "txtBz", bz);
        click(d, "btnOk");
        if (d.result() != QDialog::Accepted) click(d, "btnCancel");
    };
}
} // namespace

class TestGoodsDetails : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row, so boxes recorded and answers queued by one row do
    // not reach the next.
    void init() { MsgBoxResponder::Clear(); }
    // Runs after a failed check too, where the test function has returned early. Without it a
    // failing picture step set by pictures() would stay in force for the tests after it.
    void cleanup() { SetPictureStepHookForTests({}); }

    // A row change fills the pages of that goods item and the header row empties them;
    // the bands follow the rows; the delete pattern with its question, No and Yes.
    void loadingBandsAndDeletes_data() { testsupport::AddEngineRows(); }
    void loadingBandsAndDeletes()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        // The rates are stored as 24, 6 and 480, in neither rising nor falling order, so the order
        // checked below cannot come from the order of saving. The package with visibility 0 must
        // be listed too.
        testsupport::Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible, SpPackageNote) "
                          "values (1, 100, '箱', 24, 1, ''), (2, 100, '提', 6, 1, ''), (3, 100, '托', 480, 0, '')");
        testsupport::Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (1, 100, 1, 36)");
        testsupport::Exec("insert into TSpComponent (SpComponentId, SpComponentZjspId, SpComponentLjspId, SpComponentSl) values (1, 100, 102, 2)");
        testsupport::Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj, KhSpDfhh, KhSpBz) values (1, 21, 100, 3, '', '')");
        testsupport::Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj, GysSpDfhh, GysSpBz) values (1, 7, 100, 2, '', '')");
        testsupport::Exec("insert into TYwySpBonusRate (YwySpBonusRateId, YwySpBonusRateYwyId, YwySpBonusRateSpId, YwySpBonusRateBonusRate) "
                          "values (1, 31, 100, 0.05)");
        // Starting on a goods row without details means that what the pages show later was loaded
        // by the row change and not when the window opened.
        Win w(2);  // 雪碧: nothing of its own
        for (VSFlexGrid* g : {w->grdPackage, w->grdKc, w->grdComponent, w->grdSellInfo}) QCOMPARE(g->Rows(), 1);
        // A new package needs a current goods row; deleting needs a current package row as well,
        // and there is none yet.
        QVERIFY(enabled(w.w, "bndPackage", "tolPackageNew"));
        QVERIFY(!enabled(w.w, "bndPackage", "tolPackageDel"));
        w->grdSpList->SetRow(1);
        QCOMPARE(column(*w->grdPackage, "SpPackageName"), QStringList({"托", "箱", "提"}));  // largest rate first
        QCOMPARE(column(*w->grdKc, "CkName"), QStringList({"总仓"}));
        QCOMPARE(column(*w->grdKc, "SpkcSl"), QStringList({"36"}));
        // SpComponentZjspId is the goods item the recipe belongs to and SpComponentLjspId the part
        // in it, so the page of goods 100 shows the name of goods 102.
        QCOMPARE(column(*w->grdComponent, "SpName"), QStringList({"芬达"}));
        QCOMPARE(cell(*w->grdComponent, 1, "SpPicture"), QStringLiteral("无图片"));
        QCOMPARE(column(*w->grdSellInfo, "KhName"), QStringList({"张三"}));
        QCOMPARE(column(*w->grdBuyInfo, "GysName"), QStringList({"华联批发"}));
        QCOMPARE(column(*w->grdYwyBonusRate, "YwyName"), QStringList({"王五"}));
        // Rows just loaded carry the state 0, here one for each of the three packages.
        QCOMPARE(column(*w->grdPackage, "RowState"), QStringList({"0", "0", "0"}));
        w->grdPackage->SetRow(1);
        QVERIFY(enabled(w.w, "bndPackage", "tolPackageDel"));
        // A read-only column does not start an edit.
        bool cancel = false;
        // The signal is sent by hand in place of a double click. The handler answers through
        // `cancel`, which it gets by reference, so the value can be read right after the emit.
        emit w->grdBuyInfo->BeforeEdit(1, w->grdBuyInfo->ColIndex("GysName"), cancel);
        QVERIFY(cancel);
        // Set back first; otherwise the true from the read-only column would still stand here when
        // the handler leaves the argument alone.
        cancel = false;
        emit w->grdBuyInfo->BeforeEdit(1, w->grdBuyInfo->ColIndex("GysSpDj"), cancel);
        QVERIFY(!cancel);

        // The delete pattern on four pages: the question names the row; No keeps it.
        struct Case {
            // One delete command: the page's grid, its tool, the question with the row's name in
            // it, the table the row is stored in, and the first line of the refusal.
            VSFlexGrid* grid;
            const char* tool;
            const char* question;
            const char* table;
            const char* refusal;
        };
        const Case cases[] = {{w->grdSellInfo, "tolSellInfoDel", "确认删除客户“张三”的销路信息吗？", "TKhSp", "不能删除该销路信息，详细原因如下："},
                              {w->grdBuyInfo, "tolBuyInfoDel", "确认删除供应商“华联批发”的货源信息吗？", "TGysSp", "不能删除该货源信息，详细原因如下："},
                              {w->grdComponent, "tolComponentDel", "确认删除零件“芬达”吗？", "TSpComponent", "不能删除该零件，详细原因如下："},
                              {w->grdYwyBonusRate, "tolYwyBonusRateDel", "确认删除业务员“王五”的提成信息吗？", "TYwySpBonusRate",
                               "不能删除该提成信息，详细原因如下："}};
        // The one row of each page goes through four attempts in this order: from the header row,
        // answered No, answered Yes but refused, and answered Yes and deleted. The deletion must
        // come last because it empties the page.
        for (const Case& c : cases) {
            MsgBoxResponder::Clear();
            c.grid->SetRow(0);
            w->ExecTool(QString::fromLatin1(c.tool));  // the header row: nothing
            QVERIFY(MsgBoxResponder::Records().empty());
            c.grid->SetRow(1);
            // The answer is queued before the command runs, since the question is asked and
            // answered inside ExecTool.
            MsgBoxResponder::PushAnswer(vb::vbNo);
            w->ExecTool(QString::fromLatin1(c.tool));
            QCOMPARE(MsgBoxResponder::Last().text, QString::fromUtf8(c.question));
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
            QCOMPARE(c.grid->Rows(), 2);
            // A use that came while the question was open: 是 is refused in the rule's
            // words, checked again under the row's lock.
            MsgBoxResponder::Clear();
            // The key column is made from the table's name: TKhSp loses its first letter and gains
            // Id, which gives KhSpId. A table added to the cases must follow the same pattern.
            refuseWhileAsked(QString::fromLatin1(c.table), QString::fromLatin1(c.table).mid(1) + QStringLiteral("Id"));
            w->ExecTool(QString::fromLatin1(c.tool));
            // Both boxes are expected, in order: first the question, then the refusal with its
            // reason on a line of its own.
            QCOMPARE(boxTexts(), (QStringList{QString::fromUtf8(c.question), QString::fromUtf8(c.refusal) + QStringLiteral("\r\n被引用 1 次。")}));
            QCOMPARE(c.grid->Rows(), 2);
            QCOMPARE(count(QStringLiteral("select * from ") + QString::fromLatin1(c.table)), 1);
            // Lifts the refusal set up above; with it still in force the last attempt would be
            // refused as well.
            allowDeletesOf(QString::fromLatin1(c.table));
            MsgBoxResponder::PushAnswer(vb::vbYes);
            w->ExecTool(QString::fromLatin1(c.tool).toUpper());  // tool names without regard to case
            QCOMPARE(c.grid->Rows(), 1);
            QCOMPARE(count(QStringLiteral("select * from ") + QString::fromLatin1(c.table)), 0);
        }
        // The header row of the goods list empties every page.
        w->grdSpList->SetRow(0);
        QCOMPARE(w->grdPackage->Rows(), 1);
        QVERIFY(!enabled(w.w, "bndPackage", "tolPackageNew"));
    }

    // The pages list their rows by the master record's number or code (warehouses,
    // customers, suppliers, parts, salesmen; case ignored, then by character code,
    // whatever the server's locale), then by the row's id, on both engines: saved in
    // another order.
    void pagesInStableOrder_data() { testsupport::AddEngineRows(); }
    void pagesInStableOrder()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        // The codes come in the order in which they are saved here; ListedCodes gives the order
        // the pages must show.
        const QStringList& codes = listorder::SavedCodes();
        // Each code gets a warehouse, customer, supplier, part and salesman, and a detail row that
        // links each of them to goods 100. The detail ids are 41 + i on each page, so one expected
        // pair of ids serves all six pages below.
        for (int i = 0; i < codes.size(); ++i) {
            // Number and name hold the same code, so a page sorted by the number can be checked
            // through the name it shows.
            testsupport::Exec("insert into TCk (CkId, CkNum, CkName) values (?, ?, ?)", {11 + i, codes[i], codes[i]});
            testsupport::Exec("insert into TSpKcLimit (SpKcLimitId, SpKcLimitSpId, SpKcLimitCkId, SpKcLimitKcMin, SpKcLimitKcMax) "
                              "values (?, 100, ?, 0, 0)", {41 + i, 11 + i});
            testsupport::Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (?, 100, ?, 1)", {41 + i, 11 + i});
            testsupport::Exec("insert into TKh (KhId, KhCode, KhName, KhKhlbId) values (?, ?, ?, 2)", {111 + i, codes[i], codes[i]});
            testsupport::Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj, KhSpDfhh, KhSpBz) values (?, ?, 100, 1, '', '')",
                              {41 + i, 111 + i});
            testsupport::Exec("insert into TGys (GysId, GysCode, GysName, GysGyslbId) values (?, ?, ?, 0)", {111 + i, codes[i], codes[i]});
            testsupport::Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj, GysSpDfhh, GysSpBz) values (?, ?, 100, 1, '', '')",
                              {41 + i, 111 + i});
            // The parts go into category 9, not into category 1, which the window lists. In
            // category 1 they would join the goods list and could push goods 100 off row 1, which
            // is checked after the window opens.
            testsupport::Exec(QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpJldw, SpSplbId, SpVisible, SpMainGysId, "
                                             "SpKcMax, SpKcMin) values (?, ?, '', '', ?, '个', 9, 1, 0, 0, 0)"),
                              {151 + i, codes[i], codes[i]});
            testsupport::Exec("insert into TSpComponent (SpComponentId, SpComponentZjspId, SpComponentLjspId, SpComponentSl) values (?, 100, ?, 1)",
                              {41 + i, 151 + i});
            testsupport::Exec("insert into TYwy (YwyId, YwyNum, YwyName) values (?, ?, ?)", {111 + i, codes[i], codes[i]});
            testsupport::Exec("insert into TYwySpBonusRate (YwySpBonusRateId, YwySpBonusRateYwyId, YwySpBonusRateSpId, YwySpBonusRateBonusRate) "
                              "values (?, ?, 100, 0)", {41 + i, 111 + i});
        }
        Win w(1);
        QCOMPARE(cell(*w->grdSpList, 1, "SpId"), QStringLiteral("100"));
        // For each page the column that shows the code, and the detail row's id column, which
        // settles the order of equal codes.
        const struct {
            VSFlexGrid* grid;
            const char *text, *id;
        } pages[] = {{w->grdKcLimit, "CkName", "SpKcLimitId"},     {w->grdKc, "CkName", "SpkcId"},
                     {w->grdSellInfo, "KhName", "KhSpId"},         {w->grdBuyInfo, "GysName", "GysSpId"},
                     {w->grdComponent, "SpName", "SpComponentId"}, {w->grdYwyBonusRate, "YwyNum", "YwySpBonusRateId"}};
        // R-9 is saved twice, and this is the place where the pair begins in the expected list.
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        for (const auto& p : pages) {
            QCOMPARE(column(*p.grid, p.text), listorder::ListedCodes());
            // The two rows were saved as the third and fifth codes, so their ids are 41 + 2 = 43
            // and 41 + 4 = 45. The lower id must come first on each page.
            QCOMPARE(column(*p.grid, p.id).mid(tie, 2), (QStringList{"43", "45"}));
        }
    }

    // A package's name edited, the COMMIT's answer lost: looked up, and the clerk told
    // in words whether it took (stored, or not stored).
    void packageEditLostAnswer_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("stored");
        // Each engine is tried with both outcomes: the change stored although the answer was lost,
        // and the change not stored.
        for (DbEngine e : testsupport::Engines())
            for (bool stored : {true, false})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + (stored ? QStringLiteral(" stored") : QStringLiteral(" not stored"))))
                    << int(e) << stored;
    }
    void packageEditLostAnswer()
    {
        QFETCH(bool, stored);
        MasterDb db(testsupport::CurrentEngine());
        ground();
        Win w;
        // The package is added before the lost answer is set up. The other way round, the add's
        // own COMMIT would be the next one and would use it up.
        QVERIFY(w->AddnewPackage());
        MsgBoxResponder::Clear();
        // `stored` chooses what the database holds after the connection is lost: true keeps the
        // change, false drops it.
        LoseNextCommitAnswerForTests(stored);
        editCell(*w->grdPackage, 1, "SpPackageName", QStringLiteral("箱"));
        const QString lost = QStringLiteral("修改时与服务器“") + pstrServer + QStringLiteral("”的连接断开了。重新连接后查明该包装");
        // Exactly one box is allowed. Its beginning is the same in both cases and its end depends
        // on what the lookup found: the clerk need not repeat the edit, or has to repeat it.
        QCOMPARE(boxTexts(), QStringList({stored ? lost + QStringLiteral("已经修改，不必重新修改。")
                                                 : lost + QStringLiteral("没有修改，没有保存任何数据。请检查网络和服务器，然后重新修改。")}));
        // The database must agree with what the box said. The new package had the default name
        // 包装名称, so a row named 箱 can come only from this edit.
        QCOMPARE(count("select * from TSpPackage where SpPackageName='箱'"), stored ? 1 : 0);
    }

    // Packages: add, the edits refused while a document uses the package (name and
    // rate), visibility and note always; the rate above 0; the delete refusal.
    void packages_data() { testsupport::AddEngineRows(); }
    void packages()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        Win w;
        // Two packages with the same defaults: the first is put into use by a receipt line below,
        // the second stays free, so both sides of the rule are tested on one page.
        QVERIFY(w->AddnewPackage());
        QVERIFY(w->AddnewPackage());
        QCOMPARE(column(*w->grdPackage, "SpPackageName"), QStringList({"包装名称", "包装名称"}));
        QCOMPARE(column(*w->grdPackage, "SpPackageRate"), QStringList({"1", "1"}));
        QCOMPARE(w->tabSpProperty->currentIndex(), 0);
        // The id is read from the grid because the program gives it out when it adds the package;
        // the receipt line has to name it.
        const QString used = cell(*w->grdPackage, 1, "SpPackageId");
        // A receipt line counted in the package: "<package id>*<count>".
        testsupport::Exec(QStringLiteral("insert into TCgjhdMx (CgjhdMxId, CgjhdMxSpId, CgjhdMxPackage) values (1, 100, ?)"), {used + QStringLiteral("*2")});

        // The spaces around the name are cut off and the apostrophe has to reach the database
        // unharmed.
        editCell(*w->grdPackage, 2, "SpPackageName", QStringLiteral("  O'Box "));
        // Full-width digits, as a Chinese input method types them, are taken as the number 12 and
        // shown in plain digits.
        editCell(*w->grdPackage, 2, "SpPackageRate", QStringLiteral("１２"));
        QCOMPARE(cell(*w->grdPackage, 2, "SpPackageName"), QStringLiteral("O'Box"));
        QCOMPARE(cell(*w->grdPackage, 2, "SpPackageRate"), QStringLiteral("12"));
        const QString id2 = cell(*w->grdPackage, 2, "SpPackageId");
        QCOMPARE(value("select SpPackageName from TSpPackage where SpPackageId=" + id2).toString(), QStringLiteral("O'Box"));
        QCOMPARE(value("select SpPackageRate from TSpPackage where SpPackageId=" + id2).toDouble(), 12.0);
        // The edit must also fill the row's SpPackageEDate, and the grid shows it without a
        // reload.
        QVERIFY(!cell(*w->grdPackage, 2, "SpPackageEDate").isEmpty());

        // The rate must be above 0: refused, the value stays.
        for (const auto& [bad, words] : {std::pair{"0", "包装的数量必须大于0。"}, std::pair{"-2", "包装的数量必须大于0。"},
                                         std::pair{"abc", "“数量”中输入的“abc”不是有效的数字，未予接受。"}}) {
            MsgBoxResponder::Clear();
            editCell(*w->grdPackage, 2, "SpPackageRate", QString::fromLatin1(bad));
            QCOMPARE(boxTexts(), QStringList({QString::fromUtf8(words)}));
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
            QCOMPARE(cell(*w->grdPackage, 2, "SpPackageRate"), QStringLiteral("12"));
        }
        // Read after all three refusals: none of them may have changed the stored rate.
        QCOMPARE(value("select SpPackageRate from TSpPackage where SpPackageId=" + id2).toDouble(), 12.0);

        // The used package: name and rate refused with their reasons, note and
        // visibility allowed, delete refused.
        MsgBoxResponder::Clear();
        editCell(*w->grdPackage, 1, "SpPackageName", QStringLiteral("件"));
        editCell(*w->grdPackage, 1, "SpPackageRate", QStringLiteral("5"));
        // One box for each of the two refused edits. The reason has to name the kind of document
        // that uses the package, here the receipt.
        QCOMPARE(boxTexts().size(), 2);
        QVERIFY(boxTexts()[0].startsWith(QStringLiteral("不能修改该包装的名称，详细原因如下：")));
        QVERIFY(boxTexts()[0].contains(QStringLiteral("采购进货单")));
        QVERIFY(boxTexts()[1].startsWith(QStringLiteral("不能修改该包装的数量，详细原因如下：")));
        QCOMPARE(cell(*w->grdPackage, 1, "SpPackageName"), QStringLiteral("包装名称"));
        QCOMPARE(value("select SpPackageRate from TSpPackage where SpPackageId=" + used).toDouble(), 1.0);
        // A document depends on the package's name and rate, not on its note or visibility, so
        // these two edits are stored although the package is in use. The note is trimmed like the
        // name.
        editCell(*w->grdPackage, 1, "SpPackageNote", QStringLiteral(" 整箱 "));
        editCell(*w->grdPackage, 1, "SpPackageVisible", QStringLiteral("0"));
        QCOMPARE(value("select SpPackageNote from TSpPackage where SpPackageId=" + used).toString(), QStringLiteral("整箱"));
        QCOMPARE(value("select SpPackageVisible from TSpPackage where SpPackageId=" + used).toInt(), 0);
        MsgBoxResponder::Clear();
        w->grdPackage->SetRow(1);
        w->ExecTool(QStringLiteral("tolPackageDel"));
        // A single box means that the refusal comes in place of the question: the clerk is not
        // asked to confirm a delete that cannot happen.
        QCOMPARE(boxTexts().size(), 1);
        QVERIFY(boxTexts()[0].startsWith(QStringLiteral("不能删除该包装，详细原因如下：")));
        QCOMPARE(count("select * from TSpPackage"), 2);
        w->grdPackage->SetRow(2);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        // The free package goes through the same command called directly. Its name with the
        // apostrophe must appear unchanged in the question.
        w->DelPackage();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除包装“O'Box”吗？"));
        QCOMPARE(count("select * from TSpPackage"), 1);
        // The next load puts the packages in rate order.
        w->grdSpList->SetRow(2);
        // Leaving the goods row and coming back loads the page again from the database: the header
        // and the one package that is left.
        w->grdSpList->SetRow(1);
        QCOMPARE(w->grdPackage->Rows(), 2);
    }

    // Stock limits: the dialog's fault lines, sums from the database written to TSp
    // and the list, in-cell edits, the warehouses offered, deleting the last limit.
    void stockLimits_data() { testsupport::AddEngineRows(); }
    void stockLimits()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        Win w;
        Operator op;
        QStringList offered, offered2;
        // One step for each dialog, used up in this order by the five adds below. The arguments
        // are warehouse place, upper limit, lower limit, so the first step asks for an upper limit
        // of 5 and a lower one of 10.
        op.then(kcLimit(0, "5", "10"))         // lower above upper
            .then(kcLimit(0, "5", "abc"))      // alphabetic lower: only its own line
            .then(kcLimit(-1, "", "5"))        // empty upper, no warehouse
            .then(kcLimit(1, "100", "10", &offered))
            .then(kcLimit(0, "50.5", "3", &offered2));
        const QString head = QStringLiteral("由于以下原因，保存中止，请修正后重试：");
        QVERIFY(!w->AddnewKcLimit());
        QVERIFY(!w->AddnewKcLimit());
        QVERIFY(!w->AddnewKcLimit());
        // The third dialog reports three faults at once. Its empty upper limit is told as not
        // numeric and also counts as less than the lower limit of 5. The second dialog shows that
        // a lower limit that is no number is not reported as too large as well.
        QCOMPARE(boxTexts(), QStringList({head + "\r\n        库存下限不能大于库存上限", head + "\r\n    下限必须为数值型；",
                                          head + "\r\n    上限必须为数值型；\r\n    请选择一个仓库；\r\n        库存下限不能大于库存上限"}));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("进销存管理系统 提示信息"));
        // None of the refused dialogs may leave a row behind, or the sums below would be wrong.
        QCOMPARE(count("select * from TSpKcLimit"), 0);
        QVERIFY(w->AddnewKcLimit());  // 门店 (the list is ordered by name)
        QVERIFY(w->AddnewKcLimit());
        QCOMPARE(offered.size(), 3);
        // The second dialog offers two of the three warehouses: one that already has a limit for
        // this goods item is left out, and the next check confirms that it is the one just added.
        QCOMPARE(offered2.size(), 2);
        QVERIFY(!offered2.contains(cell(*w->grdKcLimit, 1, "CkName")));
        // The goods item carries the sums over its warehouses: 100 + 50.5 = 150.5 for the upper
        // limits and 10 + 3 = 13 for the lower ones. The goods list has to show the same figures
        // without being loaded again.
        QCOMPARE(value("select SpKcMax from TSp where SpId=100").toDouble(), 150.5);
        QCOMPARE(value("select SpKcMin from TSp where SpId=100").toDouble(), 13.0);
        QCOMPARE(cell(*w->grdSpList, 1, "SpKcMax"), QStringLiteral("150.5"));
        QCOMPARE(cell(*w->grdSpList, 1, "SpKcMin"), QStringLiteral("13"));

        // A limit another workstation added counts in the next sum.
        testsupport::Exec("insert into TSpKcLimit (SpKcLimitId, SpKcLimitSpId, SpKcLimitCkId, SpKcLimitKcMax, SpKcLimitKcMin) "
                          "values (900, 100, 3, 1000, 100)");
        // The page does not show limit 900. The new sum is 8 + 50.5 + 1000 = 1058.5; adding up the
        // rows on the page would give 58.5, so the figure proves that the sum comes from the
        // database.
        editCell(*w->grdKcLimit, 1, "SpKcLimitKcMax", QStringLiteral("8"));
        QCOMPARE(cell(*w->grdKcLimit, 1, "SpKcLimitKcMax"), QStringLiteral("8"));
        QCOMPARE(value("select SpKcMax from TSp where SpId=100").toDouble(), 1058.5);
        QCOMPARE(cell(*w->grdSpList, 1, "SpKcMax"), QStringLiteral("1058.5"));
        QCOMPARE(value("select SpKcMin from TSp where SpId=100").toDouble(), 13.0);  // only the edited limit is summed
        editCell(*w->grdKcLimit, 1, "SpKcLimitKcMin", QStringLiteral("20"));  // above its upper limit: accepted
        // Editing the lower limit brings its sum up to date, with the other workstation's row
        // counted: 20 + 3 + 100 = 123.
        QCOMPARE(value("select SpKcMin from TSp where SpId=100").toDouble(), 123.0);

        // Takes the other workstation's limit away again, so the two limits added through the
        // window are what the deletes below work on.
        testsupport::Exec("delete from TSpKcLimit where SpKcLimitId=900");
        // A use that came while the question was open: 是 is refused in the rule's words.
        w->grdKcLimit->SetRow(1);
        MsgBoxResponder::Clear();
        refuseWhileAsked(QStringLiteral("TSpKcLimit"), QStringLiteral("SpKcLimitId"));
        w->ExecTool(QStringLiteral("tolKcLimitDel"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("不能删除该库存警戒设置，详细原因如下：\r\n被引用 1 次。"));
        QCOMPARE(count("select * from TSpKcLimit"), 2);
        QCOMPARE(w->grdKcLimit->Rows(), 3);
        allowDeletesOf(QStringLiteral("TSpKcLimit"));
        // Row 1 is chosen both times, because the second limit moves up once the first is deleted.
        for (int i = 0; i < 2; ++i) {
            w->grdKcLimit->SetRow(1);
            MsgBoxResponder::PushAnswer(vb::vbYes);
            w->DeleteKcLimit();
        }
        QVERIFY(MsgBoxResponder::Last().text.startsWith(QStringLiteral("确认删除仓库“")));
        QCOMPARE(w->grdKcLimit->Rows(), 1);
        // With the last limit gone the sum over no rows must be stored as 0, and the goods list
        // must show 0 as well.
        QCOMPARE(value("select SpKcMax from TSp where SpId=100").toDouble(), 0.0);
        QCOMPARE(cell(*w->grdSpList, 1, "SpKcMin"), QStringLiteral("0"));
    }

    // Sales and purchase information: the category's same price, the dialogs' faults
    // and the partners left out, in-cell edits, the find buttons.
    // A barcode scanned into a figure of the pages (its digits, then Enter, as a scanner
    // types them into the cell that has the focus) is refused in one box that says what
    // was typed, before anything is stored: the cell and the stored figure stay.  A goods'
    // barcode (an EAN-13, an EAN-8) or thirteen digits no goods has.
    void scansIntoFiguresRefused_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        // Each entry names a grid, the column that takes the scan and the statement that reads the
        // stored figure. The statements look for id 1, the id the test gives to its detail rows.
        const char* const rows[][3] = {
            {"grdPackage", "SpPackageRate", "select SpPackageRate from TSpPackage where SpPackageId=1"},
            {"grdKcLimit", "SpKcLimitKcMax", "select SpKcLimitKcMax from TSpKcLimit where SpKcLimitId=1"},
            {"grdKcLimit", "SpKcLimitKcMin", "select SpKcLimitKcMin from TSpKcLimit where SpKcLimitId=1"},
            {"grdSellInfo", "KhSpDj", "select KhSpDj from TKhSp where KhSpId=1"},
            {"grdBuyInfo", "GysSpDj", "select GysSpDj from TGysSp where GysSpId=1"},
            {"grdComponent", "SpComponentSl", "select SpComponentSl from TSpComponent where SpComponentId=1"},
            {"grdYwyBonusRate", "YwySpBonusRateBonusRate", "select YwySpBonusRateBonusRate from TYwySpBonusRate where YwySpBonusRateId=1"},
        };
        // The data rows are named after the column and not the grid, since grdKcLimit appears
        // twice and the names would clash.
        for (DbEngine e : testsupport::Engines())
            for (const auto& r : rows)
                QTest::newRow(qPrintable(QString::fromLatin1(r[1]) + u'/' + testsupport::EngineName(e)))
                    << int(e) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]) << QString::fromLatin1(r[2]);
    }
    void scansIntoFiguresRefused()
    {
        QFETCH(QString, grid);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        MasterDb db(testsupport::CurrentEngine());
        ground();
        // The scanned barcodes belong to goods 101 and 102. The current goods item is 100 and its
        // part is 103, so the refusal does not depend on scanning the goods whose figures are
        // being edited.
        testsupport::Exec("update TSp set SpTm='6940000000028' where SpId=101");
        testsupport::Exec("update TSp set SpTm='69400035' where SpId=102");
        testsupport::Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible, SpPackageNote) "
                          "values (1, 100, '箱', 24, 1, '')");
        testsupport::Exec("insert into TSpKcLimit (SpKcLimitId, SpKcLimitSpId, SpKcLimitCkId, SpKcLimitKcMin, SpKcLimitKcMax) values (1, 100, 1, 5, 50)");
        testsupport::Exec("insert into TSpComponent (SpComponentId, SpComponentZjspId, SpComponentLjspId, SpComponentSl) values (1, 100, 103, 2)");
        testsupport::Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj, KhSpDfhh, KhSpBz) values (1, 21, 100, 3, '', '')");
        testsupport::Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj, GysSpDfhh, GysSpBz) values (1, 7, 100, 2, '', '')");
        testsupport::Exec("insert into TYwySpBonusRate (YwySpBonusRateId, YwySpBonusRateYwyId, YwySpBonusRateSpId, YwySpBonusRateBonusRate) "
                          "values (1, 31, 100, 0.05)");
        Win w(1);
        VSFlexGrid* g = w->findChild<VSFlexGrid*>(grid);
        QVERIFY(g);
        // Brings up the tab page that holds the grid; a grid on a hidden page cannot take the
        // keyboard focus.
        for (int i = 0; i < w->tabSpProperty->count(); ++i)
            if (w->tabSpProperty->widget(i)->isAncestorOf(g)) w->tabSpProperty->setCurrentIndex(i);
        w.w.resize(1200, 800);
        w.w.show();
        // Key presses go to the widget with the focus, and there is one only while the window is
        // active. The test waits for that before it types.
        QApplication::setActiveWindow(&w.w);
        QVERIFY(QTest::qWaitForWindowActive(&w.w));
        const int c = g->ColIndex(key);
        QVERIFY(c >= 0 && g->isVisible());
        // The refusal names the figure by its column heading, so the expected text is built from
        // the grid's last header row.
        const QString caption = g->TextMatrix(g->FixedRows() - 1, c).trimmed();
        // The shown and the stored figure are both kept, since a refusal could restore one of them
        // and still leave the other changed.
        const QString before = cell(*g, 1, key.toLatin1().constData());
        const double was = value(stored).toDouble();
        for (const auto& [typed, words] : testsupport::kRefusedScans) {
            MsgBoxResponder::Clear();
            g->setFocus();
            g->SetRow(1);
            g->SetCol(c);
            // The focus widget is asked for again for each key: the first digit can open a cell
            // editor, which then holds the focus for the digits that follow. Sending them all to
            // the grid would not be how a scanner's keys arrive.
            for (const char ch : QByteArray(typed)) QTest::keyClick(QApplication::focusWidget(), ch);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Lets events still waiting in the queue run before the checks, so a second box or a
            // late change of the cell would be noticed.
            QCoreApplication::processEvents();
            QCOMPARE(boxTexts(), QStringList{QString::fromUtf8(words).arg(caption, QString::fromLatin1(typed))});
            QCOMPARE(cell(*g, 1, key.toLatin1().constData()), before);
            QCOMPARE(value(stored).toDouble(), was);
        }
    }

    // The same scans into the add dialogs' figures (a customer's or supplier's price,
    // a stock limit): refused on their Enter, which confirms nothing; the box keeps its
    // figure and nothing is stored.
    void scansIntoDialogFiguresRefused_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        // The captions are written out here because a dialog's figure has no column heading to
        // read. Price boxes are called txtDj in both partner dialogs, so the row name takes the
        // dialog in as well.
        const char* const rows[][3] = {{"SellInfo", "txtDj", "售价"}, {"BuyInfo", "txtDj", "供货价"}, {"KcLimit", "txtMax", "上限"}, {"KcLimit", "txtMin", "下限"}};
        for (DbEngine e : testsupport::Engines())
            for (const auto& r : rows)
                QTest::newRow(qPrintable(QString::fromLatin1(r[0]) + u'/' + QString::fromLatin1(r[1]) + u'/' + testsupport::EngineName(e)))
                    << int(e) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]) << QString::fromUtf8(r[2]);
    }
    void scansIntoDialogFiguresRefused()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, box);
        QFETCH(QString, caption);
        MasterDb db(testsupport::CurrentEngine());
        ground();
        testsupport::Exec("update TSp set SpTm='6940000000028' where SpId=101");
        testsupport::Exec("update TSp set SpTm='69400035' where SpId=102");
        Win w(1);
        Operator op;
        // Set inside the step and checked after the command. Without it the test could pass
        // although no dialog was opened, since the command would then store nothing either.
        bool ran = false;
        // A failed check in here leaves this function and not the test function around it.
        const auto inside = [&](QDialog& d) {
            ran = true;
            d.show();
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            auto* t = d.findChild<TextBox*>(box);
            QVERIFY(t);
            for (const auto& [typed, words] : testsupport::kRefusedScans) {
                MsgBoxResponder::Clear();
                t->setFocus(Qt::TabFocusReason);
                // The text is selected first, so the scan replaces the 0 in the box and does not
                // add its digits to it.
                t->selectAll();
                QTest::keyClicks(t, QString::fromLatin1(typed));
                QTest::keyClick(t, Qt::Key_Return);
                QCoreApplication::processEvents();
                QCOMPARE(boxTexts(), QStringList{QString::fromUtf8(words).arg(caption, QString::fromLatin1(typed))});
                // The box goes back to the figure it opened with, and the dialog stays open: the
                // scanner's Enter must not press OK.
                QCOMPARE(t->Text(), QStringLiteral("0"));
                QVERIFY(d.isVisible());
            }
            d.reject();
        };
        op.then([&](QDialog& d) { inside(d); });
        // The dialog is opened through the window's own command. It is rejected at the end of the
        // step, so the command must report that nothing was added.
        const bool added = dialog == QStringLiteral("SellInfo") ? w->AddnewSellInfo() : dialog == QStringLiteral("BuyInfo") ? w->AddnewBuyInfo() : w->AddnewKcLimit();
        QVERIFY(ran);
        QVERIFY(!added);
        // The three tables are counted together, since the data row decides which of them a
        // wrongly accepted figure would have reached.
        QCOMPARE(count("select * from TKhSp") + count("select * from TGysSp") + count("select * from TSpKcLimit"), 0);
    }

    void partnerPrices_data() { testsupport::AddEngineRows(); }
    void partnerPrices()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        // 丙店 has a row stored after the window loaded the goods item.
        Win w;
        // The window already shows goods 100, so its sales page does not list this row. The dialog
        // and the price spreading must find it in the database.
        testsupport::Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj, KhSpDfhh, KhSpBz) values (500, 13, 100, 1, '', '')");
        Operator op;
        QStringList offered, offered2;
        // Three dialogs in turn: one without a price, one in the category with a shared price, and
        // one in the category without.
        op.then(partner("cboKh", "张三", "", "", "", &offered))  // no price: refused
            .then(partner("cboKh", "甲店", "12.5", " A'1 ", " 备注 ", &offered2))
            .then(partner("cboKh", "张三", "9"));
        QVERIFY(!w->AddnewSellInfo());
        QCOMPARE(boxTexts(), QStringList({"由于以下原因，保存中止，请修正后重试：\r\n    售价必须为数值型；"}));
        QVERIFY(!offered.contains(QStringLiteral("丙店")));  // stored, though not shown
        // Three of the four customers are offered, as one already has a row for this goods item.
        QCOMPARE(offered.size(), 3);
        QVERIFY(w->AddnewSellInfo());
        // The category shares its price: 乙店 gets a row, 丙店 its price.
        QCOMPARE(column(*w->grdSellInfo, "KhName").size(), 3);
        // Customer 12 had no row and gets one with the new price, while customer 13's stored price
        // goes from 1 to 12.5. The page then lists 11, 12 and 13.
        QCOMPARE(value("select KhSpDj from TKhSp where KhSpKhId=12 and KhSpSpId=100").toDouble(), 12.5);
        QCOMPARE(value("select KhSpDj from TKhSp where KhSpKhId=13 and KhSpSpId=100").toDouble(), 12.5);
        QCOMPARE(value("select KhSpDfhh from TKhSp where KhSpKhId=11").toString(), QStringLiteral(" A'1 "));  // untrimmed from the dialog
        // Spreading passes on the price alone: the KhSpDfhh typed for customer 11 must not appear
        // on customer 12.
        QCOMPARE(value("select KhSpDfhh from TKhSp where KhSpKhId=12").toString(), QString());
        QVERIFY(w->AddnewSellInfo());  // 散客: one row only
        // Customers 11, 12 and 13 and now 21. A fourth row and no more shows that the second
        // category did not spread its price.
        QCOMPARE(count("select * from TKhSp"), 4);

        // A price edited on one row of the category shows on the others at once.
        const int jia = int(FindGrdRowByColText(*w->grdSellInfo, QStringLiteral("KhId"), QStringLiteral("11")));
        const int zhang = int(FindGrdRowByColText(*w->grdSellInfo, QStringLiteral("KhId"), QStringLiteral("21")));
        MsgBoxResponder::Clear();
        // Text that merely begins with a number is refused as a whole. If it were cut down to 15,
        // the next edit to 15 would prove nothing.
        editCell(*w->grdSellInfo, jia, "KhSpDj", QStringLiteral("15元"));  // no figure: refused, kept
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(cell(*w->grdSellInfo, jia, "KhSpDj"), QStringLiteral("12.5"));
        MsgBoxResponder::Clear();
        editCell(*w->grdSellInfo, jia, "KhSpDj", QStringLiteral("１５"));
        QCOMPARE(cell(*w->grdSellInfo, jia, "KhSpDj"), QStringLiteral("15"));
        // Row 0 is the header. The three rows of the shared category must show 15 straight after
        // the edit, and 张三 in the other category keeps 9.
        for (int r = 1; r < w->grdSellInfo->Rows(); ++r)
            QCOMPARE(cell(*w->grdSellInfo, r, "KhSpDj"), r == zhang ? QStringLiteral("9") : QStringLiteral("15"));
        QCOMPARE(strings("select KhSpDj from TKhSp where KhSpKhId in (11,12,13) order by KhSpKhId"), QStringList({"15", "15", "15"}));
        // The edit also records the id of the operator, 1 here, in the row.
        QCOMPARE(value("select KhSpECzyId from TKhSp where KhSpKhId=11").toInt(), 1);
        editCell(*w->grdSellInfo, zhang, "KhSpDj", QStringLiteral("7"));
        // The check in the other direction: a new price in the category without a shared price
        // leaves customer 11 at 15.
        QCOMPARE(cell(*w->grdSellInfo, jia, "KhSpDj"), QStringLiteral("15"));
        // Text typed into a cell is trimmed before it is stored, unlike the text of the add dialog
        // checked above, which keeps its spaces.
        editCell(*w->grdSellInfo, zhang, "KhSpBz", QStringLiteral("  老客户's  "));
        QCOMPARE(value("select KhSpBz from TKhSp where KhSpKhId=21").toString(), QStringLiteral("老客户's"));

        // Purchase information: the find button through the supplier picker.
        op.steps.clear();
        // Goes with clearing the steps: the test starts a new script for the dialogs that follow.
        op.shown = 0;
        long searchedId = 0;
        QString searchedText;
        // The two steps run one inside the other. Clicking the find button opens the picker, the
        // second step works it and confirms, and then this step goes on with the supplier already
        // filled in.
        op.then([&](QDialog& d) {
              auto* cbo = d.findChild<ComboBox*>("cboGys");
              cbo->setEditText(QStringLiteral("宏达"));
              click(d, "btnFindGys");  // the picker comes next
              QCOMPARE(cbo->Text(), QStringLiteral("宏达商贸"));
              type(d, "txtDj", "8.8");
              type(d, "txtDfhh", "H-1");
              click(d, "btnOk");
          })
            .then([&](QDialog& d) {
                // A cast to a reference throws if some other dialog came up, so the step cannot
                // carry on with the wrong window.
                auto& p = dynamic_cast<GysPickerPopup&>(d);
                // What the dialog handed to the picker is read before the choice overwrites it.
                // The id is -1 because text was typed and no supplier chosen, and the text is what
                // the picker searches for.
                searchedId = p.mlngGysId;
                searchedText = p.mstrGysName;
                p.mlngGysId = 8;
                p.Confirm();
            });
        QVERIFY(w->AddnewBuyInfo());
        QCOMPARE(searchedId, -1L);
        QCOMPARE(searchedText, QStringLiteral("宏达"));
        QCOMPARE(column(*w->grdBuyInfo, "GysName"), QStringList({"宏达商贸"}));
        QCOMPARE(value("select GysSpDj from TGysSp where GysSpGysId=8").toDouble(), 8.8);
        MsgBoxResponder::Clear();
        // Refused although it starts with a number. The same figure with nothing but spaces around
        // it is accepted a few lines further on.
        editCell(*w->grdBuyInfo, 1, "GysSpDj", QStringLiteral("12 元"));  // no figure: refused, kept
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(cell(*w->grdBuyInfo, 1, "GysSpDj"), QStringLiteral("8.8"));
        MsgBoxResponder::Clear();
        editCell(*w->grdBuyInfo, 1, "GysSpDj", QStringLiteral(" 12 "));
        editCell(*w->grdBuyInfo, 1, "GysSpDfhh", QStringLiteral("  O'K-2 "));
        editCell(*w->grdBuyInfo, 1, "GysSpBz", QStringLiteral(" 含税 "));
        QCOMPARE(cell(*w->grdBuyInfo, 1, "GysSpDj"), QStringLiteral("12"));
        QCOMPARE(value("select GysSpDj from TGysSp where GysSpGysId=8").toDouble(), 12.0);
        QCOMPARE(value("select GysSpDfhh from TGysSp where GysSpGysId=8").toString(), QStringLiteral("O'K-2"));
        QCOMPARE(value("select GysSpBz from TGysSp where GysSpGysId=8").toString(), QStringLiteral("含税"));
        // An edit in a cell must leave a time of change in the row.
        QVERIFY(!value("select GysSpEDate from TGysSp where GysSpGysId=8").isNull());
        // A supplier picked that is left out of the box: nothing chosen, OK asks for one.
        op.steps.clear();
        op.shown = 0;
        MsgBoxResponder::Clear();
        // Supplier 8 has a purchase row by now, so the dialog's box does not offer it. The picker
        // can still return it; the dialog then has nothing to select and OK must ask for a
        // supplier.
        op.then([&](QDialog& d) {
              click(d, "btnFindGys");
              click(d, "btnOk");
              // OK was refused, so the dialog is still open and has to be closed here.
              click(d, "btnCancel");
          })
            .then([&](QDialog& d) {
                auto& p = dynamic_cast<GysPickerPopup&>(d);
                p.mlngGysId = 8;
                p.Confirm();
            });
        QVERIFY(!w->AddnewBuyInfo());
        QCOMPARE(boxTexts(), QStringList({"由于以下原因，保存中止，请修正后重试：\r\n    请选择一个供应商；"}));
    }

    // The sales and purchase pages' commands without their rights do nothing.
    void withheldCommands_data() { testsupport::AddEngineRows(); }
    void withheldCommands()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        // Operator 2 is stored without a single right being granted.
        testsupport::Exec(QStringLiteral("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm, CzyMm, CzyBz) values "
                                         "(2, '002', '收银员', 'cash', ?, '')"),
                          {EmptyPasswordHash()});
        pdblCurrentCzyId = 2;
        // Rights are kept once they have been read, so they must be dropped whenever the current
        // operator changes; otherwise the first operator's rights would still be used.
        ForgetCachedRights();
        {
            Win w;
            Operator op;
            // Tried both as tools and by calling the method, so the right must be checked in the
            // command itself and not just when the tool is drawn.
            w->ExecTool(QStringLiteral("tolSellInfoNew"));
            w->ExecTool(QStringLiteral("tolBuyInfoNew"));
            QVERIFY(!w->AddnewSellInfo());
            // No dialog may come up at all: a withheld command ends before it asks for anything.
            QCOMPARE(op.shown, 0);
            QCOMPARE(count("select * from TKhSp"), 0);
        }
        // The current operator is a global that outlives this test, so it is set back, and the
        // rights are dropped again after it.
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
    }

    // The recipe: refusals alone and together, parts pushed in order with quantity 1,
    // the quantity edit; commission rows pushed and skipped, factor edits, a push
    // with no goods row.
    void recipeAndCommission_data() { testsupport::AddEngineRows(); }
    void recipeAndCommission()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        Win w;
        const QString head = QStringLiteral("由于一下原因，增加失败：");
        const QString self = QStringLiteral("\r\n    改商品和商品列表中的当前商品相同，不能增加到自己的零件清单中；");
        const QString dup = QStringLiteral("\r\n    改商品已经包含在零件清单中；");
        // Pushes a part into the recipe the way the goods picker does, by its id and a row of the
        // recipe grid. The last row is passed here, so the parts must stay in the order of the
        // pushes: 102, then 101.
        QVERIFY(w->InitRowById(102, w->grdComponent->Rows() - 1));
        QVERIFY(w->InitRowById(101, w->grdComponent->Rows() - 1));
        QVERIFY(!w->InitRowById(100, w->grdComponent->Rows() - 1));
        QVERIFY(!w->InitRowById(101, w->grdComponent->Rows() - 1));
        // Pushing the current goods item into its own recipe and pushing a part twice are separate
        // refusals, each in a box of its own.
        QCOMPARE(boxTexts(), QStringList({head + self, head + dup}));
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbCritical));
        QCOMPARE(column(*w->grdComponent, "SpName"), QStringList({"芬达", "雪碧"}));
        // The part pushed last stays current; the two refused pushes must not move the row.
        QCOMPARE(w->grdComponent->Row(), 2);
        QCOMPARE(strings("select SpComponentSl from TSpComponent order by SpComponentLjspId"), QStringList({"1", "1"}));
        // A recipe that lists the goods item itself (stored elsewhere): both lines.
        testsupport::Exec("insert into TSpComponent (SpComponentId, SpComponentZjspId, SpComponentLjspId, SpComponentSl) values (900, 100, 100, 1)");
        // The row was stored behind the window's back, so the recipe is loaded again before the
        // push; the page then holds goods 100 as its own part.
        w->ShowComponentBySpId(100);
        MsgBoxResponder::Clear();
        QVERIFY(!w->InitRowById(100, w->grdComponent->Rows() - 1));
        // Both reasons apply to this push, and they come as two lines under one heading in a
        // single box.
        QCOMPARE(boxTexts(), QStringList({head + self + dup}));
        // The rows come in the database's order.
        const int part = int(FindGrdRowByColText(*w->grdComponent, QStringLiteral("SpComponentLjspId"), QStringLiteral("102")));
        // A full-width digit, a plain point and spaces on both sides still make the number 3.5.
        editCell(*w->grdComponent, part, "SpComponentSl", QStringLiteral(" ３.５ "));
        QCOMPARE(cell(*w->grdComponent, part, "SpComponentSl"), QStringLiteral("3.5"));
        QCOMPARE(value("select SpComponentSl from TSpComponent where SpComponentLjspId=102").toDouble(), 3.5);

        // The picture button shows the part's own pictures.
        {
            Operator op;
            long shownSpId = 0;
            op.then([&](QDialog& d) {
                auto* list = dynamic_cast<frmpop_SpPicList*>(&d);
                QVERIFY(list);
                shownSpId = list->mlngSpId;
                d.reject();
            });
            // Sends the signal of the button in the picture cell. The list that opens must be for
            // part 102, not for goods 100, whose recipe it is.
            emit w->grdComponent->CellButtonClick(part, w->grdComponent->ColIndex("SpPicture"));
            QCOMPARE(op.shown, 1);
            QCOMPARE(shownSpId, 102L);
        }

        // Four pushes with salesman 32 twice: the repeated one is passed over, which leaves three
        // rows with a commission factor of 0.
        for (long y : {31L, 32L, 33L, 32L}) w->AddnewYwyBonusRateByYwyId(y);
        QCOMPARE(column(*w->grdYwyBonusRate, "YwyName"), QStringList({"王五", "赵六", "钱七"}));
        QCOMPARE(count("select * from TYwySpBonusRate where YwySpBonusRateBonusRate=0"), 3);
        // A push also brings the commission page to the front.
        QCOMPARE(w->tabSpProperty->TabKey(w->tabSpProperty->currentIndex()), QStringLiteral("YwyBonusRate"));
        editCell(*w->grdYwyBonusRate, 1, "YwySpBonusRateBonusRate", QStringLiteral("0.05"));
        // Text that is no number leaves the factor at 0.
        editCell(*w->grdYwyBonusRate, 2, "YwySpBonusRateBonusRate", QStringLiteral("abc"));
        QCOMPARE(cell(*w->grdYwyBonusRate, 2, "YwySpBonusRateBonusRate"), QStringLiteral("0"));
        QCOMPARE(value("select YwySpBonusRateBonusRate from TYwySpBonusRate where YwySpBonusRateYwyId=31").toDouble(), 0.05);
        bool cancel = false;
        emit w->grdYwyBonusRate->BeforeEdit(1, w->grdYwyBonusRate->ColIndex("YwyName"), cancel);
        QVERIFY(cancel);
        // The list moved: the next push goes to the goods item now current; none: nothing.
        w->grdSpList->SetRow(2);
        // Salesman 31 already has a row for goods 100. The push must still add one, because
        // duplicates are judged within the goods item that is current now.
        w->AddnewYwyBonusRateByYwyId(31);
        QCOMPARE(count("select * from TYwySpBonusRate where YwySpBonusRateSpId=101"), 1);
        w->grdSpList->SetRow(0);
        MsgBoxResponder::Clear();
        w->AddnewYwyBonusRateByYwyId(32);
        // No goods item is current, so the push ends without a row and without a message; the
        // empty record list below confirms the silence.
        QVERIFY(!w->InitRowById(103, 0));
        QVERIFY(MsgBoxResponder::Records().empty());
        // Three rows for goods 100 and one for goods 101. The recipe table holds the parts 102 and
        // 101 and the row stored directly, also three.
        QCOMPARE(count("select * from TYwySpBonusRate"), 4);
        QCOMPARE(count("select * from TSpComponent"), 3);
    }

    // Pictures: the size limits, saving without an image, places after add, delete
    // and moves, file names, and a renumbering that fails midway.
    void pictures_data() { testsupport::AddEngineRows(); }
    void pictures()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        QTemporaryDir dir;
        Win w;
        // One pixel over the limit, once in the width and once in the height. The picture of 500
        // by 500 on the next line shows that the limit itself is still allowed.
        const QString wide = jpeg(dir.path(), 501, 300), high = jpeg(dir.path(), 300, 501);
        const QString ok = jpeg(dir.path(), 500, 500);
        {
            frmyw_Sp_Pic_New d;
            // The goods id must be set before Init(), which fills the box with that item's code
            // and barcode.
            d.mlngSpId = 100;
            d.Init();
            QVERIFY(d.txtSp->toPlainText().startsWith(QStringLiteral("类别码：01-001\n条型码：6900")));
            d.btnSave_Click();
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，保存中止，请修正后重试：\r\n    没有图片；"));
            d.ChoosePicFile(wide);
            d.ChoosePicFile(high);
            // The first box recorded is the one about the missing picture, so the comparison
            // starts at the second.
            QCOMPARE(boxTexts().mid(1), QStringList({"图片“" + wide + "”的宽度超过500像素，会不利于软件性能，请缩小图片后重试。",
                                                     "图片“" + high + "”的高度超过500像素，会不利于软件性能，请缩小图片后重试。"}));
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
            // A refused file must not stay chosen, or saving would store a picture that is too
            // large.
            QVERIFY(d.mstrPicFileName.isEmpty());
            d.ChoosePicFile(ok);
            QCOMPARE(d.mstrPicFileName, ok);
            // The dialog is not shown in this part, so isVisible() would be false whatever
            // happened. isHidden() tells whether the label itself was hidden.
            QVERIFY(d.lblNoPic->isHidden());
            d.btnClearPic_Click();
            QVERIFY(d.mstrPicFileName.isEmpty());
        }
        Operator op;
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < 4; ++i) {
            const QString file = jpeg(dir.path(), 40, 30, colours[i]);
            // The file and number are captured by value: the steps run after this loop has ended,
            // one for each AddnewPicture() below.
            op.then([=](QDialog& d) {
                auto& p = static_cast<frmyw_Sp_Pic_New&>(d);
                p.ChoosePicFile(file);
                type(d, "txtName", QStringLiteral(" 图%1 ").arg(i));
                click(d, "btnSave");
            });
        }
        for (int i = 0; i < 4; ++i) QVERIFY(w->AddnewPicture());
        // Places count from 0 and grid rows from 1, so the picture on row 4 has place 3.
        QCOMPARE(column(*w->grdPictures, "SpPicIndex"), QStringList({"0", "1", "2", "3"}));
        QCOMPARE(column(*w->grdPictures, "SpPicName"), QStringList({"图0", "图1", "图2", "图3"}));
        QCOMPARE(w->grdPictures->Row(), 4);
        // The cell has to hold the picture itself, not just its name.
        QVERIFY(!w->grdPictures->CellPicture(4, w->grdPictures->ColIndex("SpPicture")).isNull());
        const QString id0 = cell(*w->grdPictures, 1, "SpPicId");
        QString s, m, l;
        QVERIFY(GetSpPicFiles(conv::Val(id0), s, m, l));
        // The files are named after the picture's id, not after its place. A move can therefore
        // change the places without renaming a file.
        QVERIFY(QFileInfo(l).fileName().startsWith(id0 + u'_'));
        QVERIFY(l.endsWith(QStringLiteral("_L.JPG")) && s.endsWith(QStringLiteral("_S.JPG")));
        editCell(*w->grdPictures, 1, "SpPicName", QStringLiteral(" O'Neil 正面 "));
        QCOMPARE(value("select SpPicName from TSpPic where SpPicId=" + id0).toString(), QStringLiteral("O'Neil 正面"));

        // Reads the names by stored place, so a wrong renumbering shows as a wrong order even when
        // the grid looks right.
        const auto stored = [] { return strings("select SpPicName from TSpPic where SpPicSpId=100 order by SpPicIndex"); };
        // A failure in the middle of a renumbering leaves every place as it was.
        SetPictureStepHookForTests([](int row) {
            // Row 2 is being deleted, so rows 3 and 4 have to move up. Failing at row 4 means row
            // 3 has already been handled, and that change as well as the delete must be undone.
            if (row == 4) throw VbError(errnum::kDatabase, QStringLiteral("磁盘已满"));
        });
        w->grdPictures->SetRow(2);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        // The delete was confirmed but failed, so it reports false. The stored order, the places
        // in the grid and the number of rows must all be as before.
        QVERIFY(!w->DeletePicture());
        QCOMPARE(stored(), QStringList({"O'Neil 正面", "图1", "图2", "图3"}));
        QCOMPARE(column(*w->grdPictures, "SpPicIndex"), QStringList({"0", "1", "2", "3"}));
        QCOMPARE(w->grdPictures->Rows(), 5);
        SetPictureStepHookForTests({});
        // Deleting place 1 of four closes up the places after it.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        // The same delete without the failure. The question names the place, 1, and not the grid
        // row, 2; the pictures behind it move from 2 and 3 to 1 and 2.
        QVERIFY(w->DeletePicture());
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除序号为“1”的图片吗？"));
        QCOMPARE(column(*w->grdPictures, "SpPicIndex"), QStringList({"0", "1", "2"}));
        QCOMPARE(stored(), QStringList({"O'Neil 正面", "图2", "图3"}));
        QVERIFY(QFileInfo::exists(l));  // files stay in SpPic/
        // Moves: the first up and the last down do nothing; the second up becomes first.
        w->grdPictures->SetRow(1);
        QVERIFY(!w->MovePictureUp());
        w->grdPictures->SetRow(3);
        QVERIFY(!w->MovePictureDown());
        w->grdPictures->SetRow(2);
        QVERIFY(w->MovePictureUp());
        // The moved picture stays current on its new row, so the move down further on takes the
        // same picture back.
        QCOMPARE(w->grdPictures->Row(), 1);
        QCOMPARE(column(*w->grdPictures, "SpPicName"), QStringList({"图2", "O'Neil 正面", "图3"}));
        QCOMPARE(column(*w->grdPictures, "SpPicIndex"), QStringList({"0", "1", "2"}));
        QCOMPARE(stored(), QStringList({"图2", "O'Neil 正面", "图3"}));
        // The first picture is the one at place 0, so it changes with the move; the file name must
        // begin with the id now on row 1.
        QVERIFY(GetSpFirstPicFiles(100, s, m, l));
        QVERIFY(QFileInfo(l).fileName().startsWith(cell(*w->grdPictures, 1, "SpPicId") + u'_'));
        QVERIFY(w->MovePictureDown());
        QCOMPARE(stored(), QStringList({"O'Neil 正面", "图2", "图3"}));
        // A failed exchange keeps both places.
        SetPictureStepHookForTests([](int) { throw VbError(errnum::kDatabase, QStringLiteral("磁盘已满")); });
        // An exchange changes two places. With the first step failing, neither may change, or two
        // pictures could end up with the same place.
        QVERIFY(!w->MovePictureDown());
        QCOMPARE(stored(), QStringList({"O'Neil 正面", "图2", "图3"}));
        SetPictureStepHookForTests({});
        QVERIFY(enabled(w.w, "bndPictures", "tolPicturesDel"));
        // Goods 101 has no pictures, so the row change must also take away the delete command.
        w->grdSpList->SetRow(2);
        QVERIFY(!enabled(w.w, "bndPictures", "tolPicturesDel"));
    }

    // The goods window lets the goods editor change the base unit.
    void editorMayChangeUnit_data() { testsupport::AddEngineRows(); }
    void editorMayChangeUnit()
    {
        MasterDb db(testsupport::CurrentEngine());
        ground();
        Win w;
        Operator op;
        bool canEdit = false;
        op.then([&](QDialog& d) {
            // The cast also checks that the command opened the goods editor and not some other
            // dialog.
            auto* e = dynamic_cast<SpEditPopup*>(&d);
            QVERIFY(e);
            // The flag is read while the editor is open, since the window sets it before showing
            // the editor. The dialog is then rejected, so the goods item stays as it was.
            canEdit = e->mblnSpJldwCanEdit;
            d.reject();
        });
        w->EditSelectedSp();
        QVERIFY(canEdit);
    }

    // Pictures of every page and the three dialogs.
    void render()
    {
        testsupport::SqliteOnly("pictures of the windows; the data is the same on both engines");
        MasterDb db(DbEngine::SQLite);
        ground();
        // One row for each page, so that no picture shows an empty grid; the picture page gets its
        // row through the dialog below.
        testsupport::Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible, SpPackageNote) "
                          "values (1, 100, '箱', 24, 1, '整箱发货')");
        testsupport::Exec("insert into TSpKcLimit (SpKcLimitId, SpKcLimitSpId, SpKcLimitCkId, SpKcLimitKcMax, SpKcLimitKcMin) values (1, 100, 1, 100, 10)");
        testsupport::Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (1, 100, 1, 36)");
        testsupport::Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj, KhSpDfhh, KhSpBz) values (1, 11, 100, 3, 'A-1', '月结')");
        testsupport::Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj, GysSpDfhh, GysSpBz) values (1, 7, 100, 2, 'H-1', '含税')");
        testsupport::Exec("insert into TSpComponent (SpComponentId, SpComponentZjspId, SpComponentLjspId, SpComponentSl) values (1, 100, 102, 2)");
        testsupport::Exec("insert into TYwySpBonusRate (YwySpBonusRateId, YwySpBonusRateYwyId, YwySpBonusRateSpId, YwySpBonusRateBonusRate) "
                          "values (1, 31, 100, 0.05)");
        QTemporaryDir dir;
        Win w;
        Operator op;
        op.then([&](QDialog& d) {
            static_cast<frmyw_Sp_Pic_New&>(d).ChoosePicFile(jpeg(dir.path(), 120, 90, Qt::darkCyan));
            type(d, "txtName", QStringLiteral("正面图"));
            click(d, "btnSave");
        });
        QVERIFY(w->AddnewPicture());
        w->resize(1100, 680);
        for (int i = 0; i < w->tabSpProperty->TabCount(); ++i) {
            // The page must be the current one when the window is grabbed. The tab's key goes into
            // the file name, so the names do not change when the pages are put in another order.
            w->tabSpProperty->setCurrentIndex(i);
            grabTo(w.w, QStringLiteral("goods_page_%1.png").arg(w->tabSpProperty->TabKey(i)));
        }
        frmyw_Sp_KcLimit k;
        k.Init();
        grabTo(k, QStringLiteral("goods_kclimit.png"));
        // Sales and purchase information share one dialog class, and the kind passed to it decides
        // which of the two it becomes; both are drawn for that reason.
        frmyw_Sp_PartnerInfo sell(kSellInfoKind), buy(kBuyInfoKind);
        sell.Init();
        buy.Init();
        grabTo(sell, QStringLiteral("goods_sellinfo.png"));
        grabTo(buy, QStringLiteral("goods_buyinfo.png"));
        frmyw_Sp_Pic_New p;
        // The id comes before Init() here too, so the picture of the dialog shows the goods item's
        // text.
        p.mlngSpId = 100;
        p.Init();
        p.ChoosePicFile(jpeg(dir.path(), 200, 150, Qt::darkGreen));
        grabTo(p, QStringLiteral("goods_pic_new.png"));
    }
};

TVRN_TEST_MAIN(TestGoodsDetails)
#include "tst_goodsdetails.moc"
