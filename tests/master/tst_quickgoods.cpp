// Quick add and edit of goods: the gathered faults in their stages, the live hints,
// codes of an empty category and after the highest one, the 999 refusal, keyword
// categorising, the pinyin number with its two flags, the library look-ups with one,
// several and no hits, the option keys round trip; the edit reading its row, the locked
// unit a look-up still fills, the close box, a failed update and a missing goods.
#include "refusedscans.h"
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/dialect.h"
#include "grids/headerchoices.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_FindSpk.h"
#include "popups/partnerpickers.h"
#include "master/quickgoods.h"
#include "master/engine/codedtree.h"
#include "records/tabledef.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using testsupport::Exec;
using testsupport::Num;
using testsupport::Value;

namespace {
// Drives the goods dialogs through their widgets and click handlers, then reads the outcome back
// from the recorded message boxes, the dialog's public members and the TSp table. A test first
// creates its program folder, then the database and configuration store, and then the dialog,
// because the dialog loads its tree, suppliers and stored options from them. make() builds a
// dialog by form name, and box() and typeInto() reach its fields. Message records, the modal
// runner and the current user id are shared by the whole process, so they are reset between tests
// or when their user goes away.
const QString kHeader = QStringLiteral("由于以下原因，保存中止，请修正后重试：");

// Categories 01 饮料 > 0101 碳酸, and 02 食品 with no goods; keywords, one of them of a
// category that is gone; two goods of 0101 (the higher code 0101-041); two suppliers.
void goodsFixture(DbEngine engine)
{
    // The main database has to be in place before the inserts, and the configuration store before
    // a dialog is built, since dialogs look up their stored options there.
    testsupport::UseMainDatabase(engine);
    testsupport::CreateCfgStore();
    // The tree keys used below are these ids with a K appended: "2K" is 碳酸 with code 0101, and
    // "0K" is the root, which has no row here.
    Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1,0,'01','饮料'),(2,1,'0101','碳酸'),"
         "(3,0,'02','食品')");
    // 汽水 belongs to the parent category 1, so a keyword may lead to a category that has children.
    // Keyword 4 names category 99, which does not exist, so a match on it has nothing to select.
    Exec("insert into TSplbKey (SplbKeyId, SplbKeySplbId, SplbKeyName) values (1,2,'可乐'),(2,3,'饼干'),(3,1,'汽水'),"
         "(4,99,'过期'),(5,3,'')");
    Exec("insert into TGys (GysId, GysCode, GysNum, GysName) values (5,'01-001','G5','甲供应商'),(6,'01-002','G6','乙供应商')");
    // The goods with the higher code has the lower id: 11 is 0101-041 and 12 is 0101-002. Taking
    // the next code from the last row would give 003 instead of 042. Supplier 77 of goods 12 does
    // not exist, which the edit test relies on. The visible flags are bound as parameters because
    // GetBolAsInt decides the number that stands for true.
    Exec("insert into TSp (SpId, SpSplbId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpCd, SpJldw, SpBz, SpMainGysId, "
         "SpPfj, SpVisible) values (11, 2, '0101-041', '6901', 'LKL', '老可乐', '1L', '上海', '瓶', '旧', 5, 3.5, ?),"
         "(12, 2, '0101-002', '6902', 'XB', '雪碧', NULL, NULL, '罐', NULL, 77, 2, ?)",
         {int(GetBolAsInt(false)), int(GetBolAsInt(true))});
}

// The goods library of the program folder.
void fillLibrary(const QString& folder)
{
    // The SYS folder has to exist before the store file can be created in it, and Connect2Spk has
    // to succeed before pcnnSpk can take the rows.
    QDir().mkpath(folder + "SYS");
    testsupport::CreateStoreFile(folder + "SYS/Env.sys", SpkStoreTableDefs());
    QVERIFY(Connect2Spk());
    // The names are picked by how they match 可乐: an exact search finds just the third row, while a
    // search for names containing it finds all three. The barcodes share the start 691, so that
    // text stands for several goods as well.
    for (const auto& r : std::vector<QStringList>{{"6911", "可口可乐", "500ml", "瓶", "上海", "甲"},
                                                  {"6912", "百事可乐", "330ml", "罐", "广州", ""},
                                                  {"6913", "可乐", "2L", "桶", "北京", "乙"}})
        pcnnSpk->Execute("insert into TSp (SpTm, SpName, SpGgxh, SpJldw, SpCd, SpBz) values (?,?,?,?,?,?)",
                         {r[0], r[1], r[2], r[3], r[4], r[5]});
}

// Builds the dialog through the form registry, as the program does by name, and hands ownership to
// the caller. An unknown name or a form of another type gives an empty pointer; in the second case
// the widget is deleted first so that it does not leak.
template <class T>
std::unique_ptr<T> make(const QString& form)
{
    QWidget* w = formregistry::Create(form);
    auto* d = qobject_cast<T*>(w);
    if (!d) delete w;
    return std::unique_ptr<T>(d);
}

// Gives null when the dialog has no such box, which the edit test uses to show that there is no
// retail price field.
TextBox* box(QWidget* d, const char* name) { return d->findChild<TextBox*>(QString::fromLatin1(name)); }
// The box must exist, as the pointer is not tested. Setting the text is enough to start what hangs
// on a change of the name (category and pinyin number), but not what hangs on leaving the box or
// pressing Enter; tests trigger those themselves.
void typeInto(QWidget* d, const char* name, const QString& text) { box(d, name)->SetText(text); }

// The library search while it shows: what it was given, and the record it hands back.
struct SpkOperator {
    // Object names of the modal dialogs in the order they opened; an empty list proves that a
    // look-up was settled without a search window.
    QStringList shown;
    QString givenText;
    // Starts as true so that the later check for a fuzzy search can pass only if the picker really
    // handed over false.
    bool givenExact = true;
    bool confirm = true;
    SpkOperator()
    {
        // Takes the place of the modal loop: the dialog is answered at once and its result
        // returned, so no test waits for a person. The lambda holds this object's address, so the
        // runner must not outlive it.
        SetModalRunner([this](QDialog& d) {
            shown << d.objectName();
            if (auto* p = qobject_cast<FindSpkPicker*>(&d)) {
                // What the dialog passed in is copied before the answer is given. The record then
                // filled in uses the remark 库注, which no library row has, so a test can tell the
                // picker's record from a direct hit.
                givenText = p->txtWhere->Text();
                givenExact = p->mblnIsJqcz;
                p->mstrSpTm = "6912";
                p->mstrSpName = "百事可乐";
                p->mstrSpGgxh = "330ml";
                p->mstrSpJldw = "罐";
                p->mstrSpCd = "广州";
                p->mstrSpBz = "库注";
                // Confirm and reject are the clerk's two ways out; the result is read after either
                // of them, so the caller sees the choice that was made.
                if (confirm) p->Confirm(); else static_cast<QDialog*>(p)->reject();
            }
            return d.result();
        });
    }
    // An empty runner is put back, otherwise the next modal dialog would call a lambda whose
    // object is gone.
    ~SpkOperator() { SetModalRunner({}); }
};
} // namespace

class TestQuickGoods : public QObject {
    Q_OBJECT
private slots:
    // Qt runs this before each test function and again for each of its data rows. Clearing the
    // records lets a test count its own boxes from zero, and user 1 is the id later expected in
    // SpNCzyId and SpECzyId.
    void init() { MsgBoxResponder::Clear(); pdblCurrentCzyId = 1; }

    // The chosen category (02 食品, empty) deleted at another workstation while the
    // dialog is open: the save is refused in words, stores nothing, and the tree is
    // read again with the root current.
    void addUnderCategoryDeletedElsewhere_data() { testsupport::AddEngineRows(); }
    void addUnderCategoryDeletedElsewhere()
    {
        // Stands first in the test so that it is destroyed last, after the dialog that works
        // within it.
        testsupport::ProgramFolder pf;
        goodsFixture(testsupport::CurrentEngine());
        const double before = Num("select count(*) from TSp");
        auto d = make<QuickGoodsDialog>("frmpop_AddSp");
        typeInto(d.get(), "txtTm", "7009");
        typeInto(d.get(), "txtName", "苏打饼");
        // The category is chosen while it still exists; the fault must come from the save and not
        // from the selection.
        d->Tree()->SetSelectedItem(d->Tree()->Nodes().Item("3K"));
        QString refusal;
        std::vector<codedtree::CodedRow> changed;
        // Deletes straight in the database, past the open dialog, whose tree therefore still shows
        // node 3K. Category 3 has no goods in the fixture, so the deletion itself is allowed.
        QVERIFY(codedtree::DeleteCategory(codedtree::SpTree(), 3, refusal, changed));
        d->findChild<QPushButton*>("btnSave")->click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("该商品类别已经被删除（可能是在另一台电脑上），不能在其下增加商品，没有保存任何数据。类别目录已重新读取。"));
        // blnIsCancel stays true until a save succeeds, so the caller would treat this dialog as
        // cancelled. The unchanged row count and the missing node then show that nothing was
        // stored and the tree was reloaded.
        QVERIFY(d->blnIsCancel);
        QCOMPARE(Num("select count(*) from TSp"), before);
        QVERIFY(!d->Tree()->Nodes().Exists("3K"));
        QCOMPARE(d->Tree()->SelectedItem()->Key(), QStringLiteral("0K"));
    }

    // A barcode scanned into a price box (its digits, then Enter) is no price: refused in
    // one box that says what was typed, the box keeps its price and the focus, and the
    // next Enter on an ordinary price goes on as before.
    void scanIntoAPriceRefused_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        // Pairs of a box's object name and the caption its refusal must carry. The caption is the
        // plain word, without the access key that the label shows.
        const char* const boxes[][2] = {{"txtJhj", "进货价"}, {"txtCbj", "成本价"}, {"txtLsj", "零售价"}, {"txtPfj", "批发价1"}, {"txtPfj5", "批发价5"}};
        // Crosses the five boxes with the engines; the row name joins both, so a failure tells
        // which box failed on which database.
        for (DbEngine e : testsupport::Engines())
            for (const auto& b : boxes)
                QTest::newRow(qPrintable(QString::fromLatin1(b[0]) + u'/' + testsupport::EngineName(e)))
                    << int(e) << QString::fromLatin1(b[0]) << QString::fromUtf8(b[1]);
    }
    void scanIntoAPriceRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        testsupport::ProgramFolder pf;
        goodsFixture(testsupport::CurrentEngine());
        // Gives the two goods barcodes of thirteen and eight digits in place of the fixture's
        // four-digit ones, so that codes of real scanner length are present in the table.
        Exec("update TSp set SpTm='6940000000028' where SpId=11");
        Exec("update TSp set SpTm='69400035' where SpId=12");
        const double goods = Num("select count(*) from TSp");
        auto d = make<QuickGoodsDialog>("frmpop_AddSp");
        QVERIFY(d);
        // Keyboard focus is part of what is checked, and focusWidget() reports a widget only while
        // the application has an active window. The dialog is therefore shown, activated and
        // waited for first.
        d->show();
        QApplication::setActiveWindow(d.get());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        auto* n = d->findChild<NumberBox*>(box);
        QVERIFY(n);
        // A price unlike any of the typed numbers, so that its return after a refusal shows the
        // old value was restored.
        n->SetValue(2.5);
        for (const auto& [typed, words] : testsupport::kRefusedScans) {
            // Cleared in each round, so that the count of one below belongs to this scan alone.
            MsgBoxResponder::Clear();
            // Focus arrives as if by the Tab key and the digits typed next replace the price
            // instead of joining it: the last step of this test ends at exactly 12345678, with no
            // trace of 2.5.
            n->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(n, QString::fromLatin1(typed));
            QTest::keyClick(n, Qt::Key_Return);
            // Lets work queued by the Enter key run before the checks, so that a late second box
            // or a late change of focus would be noticed.
            QCoreApplication::processEvents();
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            // The expected sentence has two places to fill: the caption of the box and the digits
            // just as they were typed.
            QCOMPARE(MsgBoxResponder::Last().text, QString::fromUtf8(words).arg(caption, QString::fromLatin1(typed)));
            QCOMPARE(n->Value(), 2.5);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(n));
            // Enter must not have saved or closed the dialog either; the row count after the loop
            // confirms that no goods was added.
            QVERIFY(d->isVisible());
        }
        QCOMPARE(Num("select count(*) from TSp"), goods);
        // The counter-case: eight digits that are not the barcode of either goods count as an
        // ordinary price. Length alone must not cause a refusal, and the earlier refusals must
        // leave nothing behind that blocks this entry.
        MsgBoxResponder::Clear();
        n->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(n, QStringLiteral("12345678"));
        QTest::keyClick(n, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(MsgBoxResponder::Records().empty());
        QCOMPARE(n->Value(), 12345678.0);
    }

    void addFaultsCodesAndRow_data() { testsupport::AddEngineRows(); }
    void addFaultsCodesAndRow()
    {
        testsupport::ProgramFolder pf;
        goodsFixture(testsupport::CurrentEngine());
        auto d = make<QuickGoodsDialog>("frmpop_AddSp");
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("补充《商品》"));
        QCOMPARE(box(d.get(), "txtJldw")->Text(), QStringLiteral("件"));
        QVERIFY(d->Check("chkVisible")->isChecked() && d->Check("chkTmCantDouble")->isChecked());
        // Three entries are the fixed 无 with item data 0 and the two suppliers. The 0 is what a
        // save writes to SpMainGysId when no supplier is wanted, which differs from having no
        // entry selected at all.
        QCOMPARE(d->GysBox()->ListCount(), 3);
        QCOMPARE(d->GysBox()->Text(), QStringLiteral("无"));
        QCOMPARE(d->GysBox()->ItemData(0), 0);
        QVERIFY(d->Tree()->Nodes().Exists("0K") && d->Tree()->Nodes().Exists("2K") && d->Tree()->Nodes().Exists("3K"));
        QCOMPARE(d->Tree()->Nodes().Item("2K")->Tag(), QStringLiteral("0101"));
        // A new dialog has no category selected, which is what lets the first save report the
        // missing category.
        QVERIFY(!d->Tree()->SelectedItem());

        // Stage one: the three empty boxes, the category and the supplier, together.
        typeInto(d.get(), "txtJldw", "  ");
        // The unit opens as 件 and the supplier as 无, so both have to be emptied on purpose to
        // raise their faults. Two spaces count as empty, because the text is trimmed before it is
        // judged.
        d->GysBox()->SetListIndex(-1);
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    条形码不能为空；\r\n    名称不能为空；\r\n    计量单位不能为空；"
                                                         "\r\n    请指定商品分类；\r\n    请选择“主供应商”；");
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("进销存管理系统 提示信息"));

        // Stage two: the root, then the barcode and the name taken.
        typeInto(d.get(), "txtTm", " 6901 ");
        typeInto(d.get(), "txtName", "老可乐");
        typeInto(d.get(), "txtJldw", "箱");
        d->GysBox()->SetListIndex(0);
        d->Tree()->SetSelectedItem(d->Tree()->Nodes().Item("0K"));
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    根节点“商品分类”不是有效的商品类别，请重新指定商品分类；"
                                                         "\r\n    数据库中已存在一条相同条形码的记录；\r\n    数据库中已存在一条相同名称的记录；");
        // Without the barcode test only the name is refused.
        d->Check("chkTmCantDouble")->setChecked(false);
        d->Tree()->SetSelectedItem(d->Tree()->Nodes().Item("2K"));
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    数据库中已存在一条相同名称的记录；");

        // The live hints.
        d->FieldLeave("txtName");
        QCOMPARE(box(d.get(), "txtName")->BackColor(), QColor(255, 0, 0));
        QCOMPARE(box(d.get(), "txtName")->toolTip(), QStringLiteral("数据库中已存在一条相同品名的记录!"));
        d->FieldLeave("txtTm");
        QCOMPARE(box(d.get(), "txtTm")->toolTip(), QStringLiteral("数据库中已存在一条相同条码的记录!"));
        // A free name must take back both signs of the hint, the red background and the tool tip,
        // or the clerk would go on seeing a fault already corrected.
        typeInto(d.get(), "txtName", "  新可乐 ");
        d->FieldLeave("txtName");
        QCOMPARE(box(d.get(), "txtName")->BackColor(), QColor(255, 255, 255));
        QVERIFY(box(d.get(), "txtName")->toolTip().isEmpty());

        // Saved: the code after the highest of its category, trimmed texts, prices as typed.
        typeInto(d.get(), "txtNum", " XKL ");
        typeInto(d.get(), "txtBz", " 新到 ");
        // 1.125 and -2.5 can be held exactly in binary, so they can be compared without tolerance.
        // They show that three decimals are kept and that a negative price is not refused.
        d->findChild<NumberBox*>("txtJhj")->SetValue(1.125);
        d->findChild<NumberBox*>("txtPfj5")->SetValue(-2.5);
        d->Check("chkVisible")->setChecked(false);
        MsgBoxResponder::Clear();
        // Barcode 6901 still belongs to goods 11 as well; the save goes through because the
        // barcode test is off.
        d->btnSave_Click();
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY(!d->blnIsCancel);
        // mlngId holds the id of the new row after a save, so the checks read exactly that row.
        const QString row = QStringLiteral(" from TSp where SpId=%1").arg(d->mlngId);
        // The highest number in category 0101 is 041, so the next is 042; the free numbers below
        // it, such as 001 and 003, are not used.
        QCOMPARE(Value("select SpCode" + row).toString(), QStringLiteral("0101-042"));
        QCOMPARE(Value("select SpTm" + row).toString(), QStringLiteral("6901"));
        QCOMPARE(Value("select SpName" + row).toString(), QStringLiteral("新可乐"));
        QCOMPARE(Value("select SpNum" + row).toString(), QStringLiteral("XKL"));
        QCOMPARE(Value("select SpJldw" + row).toString(), QStringLiteral("箱"));
        QCOMPARE(Value("select SpBz" + row).toString(), QStringLiteral("新到"));
        QCOMPARE(Num("select SpSplbId" + row), 2.0);
        QCOMPARE(Num("select SpJhj" + row), 1.125);
        QCOMPARE(Num("select SpPfj5" + row), -2.5);
        // A price left alone is stored as 0 and not as null, and so are the upper stock limit and
        // the supplier 无.
        QCOMPARE(Num("select SpLsj" + row), 0.0);
        QCOMPARE(Num("select SpMainGysId" + row), 0.0);
        QCOMPARE(Num("select SpVisible" + row), 0.0);
        QCOMPARE(Num("select SpKcMax" + row), 0.0);
        QVERIFY(!Value("select SpTjDate" + row).isNull());
        QVERIFY(!Value("select SpNDate" + row).isNull());
        QCOMPARE(Num("select SpNCzyId" + row), 1.0);

        // An empty category starts at 001; a chosen supplier is stored by its id.
        auto d2 = make<QuickGoodsDialog>("frmpop_AddSp");
        typeInto(d2.get(), "txtTm", "7001");
        typeInto(d2.get(), "txtName", "苏打饼");
        d2->Tree()->SetSelectedItem(d2->Tree()->Nodes().Item("3K"));
        // The supplier is found by its text, so the test does not depend on the order of the list;
        // what is stored is the id 6 behind the entry.
        d2->GysBox()->SetListIndex(d2->GysBox()->findText("乙供应商"));
        d2->btnSave_Click();
        QVERIFY(!d2->blnIsCancel);
        const QString row2 = QStringLiteral(" from TSp where SpId=%1").arg(d2->mlngId);
        QCOMPARE(Value("select SpCode" + row2).toString(), QStringLiteral("02-001"));
        QCOMPARE(Num("select SpMainGysId" + row2), 6.0);
        // Compared with zero and not with 1, because the number for true comes from GetBolAsInt.
        QVERIFY(Num("select SpVisible" + row2) != 0);
    }

    void addRefusesFullCategory_data() { testsupport::AddEngineRows(); }
    void addRefusesFullCategory()
    {
        testsupport::ProgramFolder pf;
        goodsFixture(testsupport::CurrentEngine());
        // One row with 999 is enough: the limit follows from the highest number and not from a
        // count of goods. The category has just three goods here, yet the next code would be 1000
        // and no longer fit three digits.
        Exec("insert into TSp (SpId, SpSplbId, SpCode, SpTm, SpName, SpJldw) values (13, 2, '0101-999', '6999', '满', '件')");
        const double before = Num("select count(*) from TSp");
        auto d = make<QuickGoodsDialog>("frmpop_AddSp");
        typeInto(d.get(), "txtTm", "7002");
        typeInto(d.get(), "txtName", "又一种");
        d->Tree()->SetSelectedItem(d->Tree()->Nodes().Item("2K"));
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    同一个分类下不允许存在999个以上的商品；");
        // The refusal must come before the insert, so the dialog remains unconfirmed and the table
        // keeps its count.
        QVERIFY(d->blnIsCancel);
        QCOMPARE(Num("select count(*) from TSp"), before);
    }

    // The first keyword by name order decides; one of a removed category gives way;
    // none selects the root, which the save then refuses; a hand-made choice is replaced.
    void keywordsChooseTheCategory_data() { testsupport::AddEngineRows(); }
    void keywordsChooseTheCategory()
    {
        testsupport::ProgramFolder pf;
        goodsFixture(testsupport::CurrentEngine());
        // Stored before the dialog is made, because the options are read while it is being built.
        SaveCfgParaValue("frmpop_AddSp_chkAutoFindSplb", "1");
        auto d = make<QuickGoodsDialog>("frmpop_AddSp");
        QVERIFY(d->Check("chkAutoFindSplb")->isChecked());
        // 饼干味可乐 holds two keywords, 可乐 of category 2 and 饼干 of category 3; the first in name order
        // wins although it stands last in the text. 过期饼干 first meets a keyword of category 99,
        // which does not exist, and goes on to 饼干, category 3.
        const struct { const char* name; const char* key; } cases[] = {
            {"饼干味可乐", "2K"},   // 可乐 sorts before 饼干
            {"过期饼干", "3K"},     // 过期 has no category left
            {"汽水", "1K"},
            {"矿泉水", "0K"},
        };
        for (const auto& c : cases) {
            // Puts a choice in place before each name, as if made by hand. For three of the four
            // names the expected node is another one, so the analysis must really have replaced
            // it.
            d->Tree()->SetSelectedItem(d->Tree()->Nodes().Item("3K"));
            typeInto(d.get(), "txtName", QString::fromUtf8(c.name));
            QCOMPARE(d->Tree()->SelectedItem()->Key(), QString::fromLatin1(c.key));
            QVERIFY(d->Tree()->SelectedItem()->Expanded());
        }
        // The last name in the loop left the root selected. With a barcode given and unit and
        // supplier at their defaults, the first stage passes and the root is the single fault.
        typeInto(d.get(), "txtTm", "7003");
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    根节点“商品分类”不是有效的商品类别，请重新指定商品分类；");
        // Off, the choice stays.
        d->Check("chkAutoFindSplb")->setChecked(false);
        d->Tree()->SetSelectedItem(d->Tree()->Nodes().Item("3K"));
        typeInto(d.get(), "txtName", "可乐");
        QCOMPARE(d->Tree()->SelectedItem()->Key(), QStringLiteral("3K"));
    }

    void pinyinNumber()
    {
        testsupport::SqliteOnly("the number is built in the dialog; no goods row is read or written");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        // The three keys must be stored before the dialog is built. With the number built from the
        // name, its box is disabled, while the two flags that shape it can be changed.
        SaveCfgParaValue("frmpop_AddSp_chkBuildNumByPY", "1");
        SaveCfgParaValue("frmpop_AddSp_chkKeepEnChar", "1");
        SaveCfgParaValue("frmpop_AddSp_chkKeepNumChar", "0");
        auto d = make<QuickGoodsDialog>("frmpop_AddSp");
        QVERIFY(!box(d.get(), "txtNum")->isEnabled());
        QVERIFY(d->Check("chkKeepEnChar")->isEnabled() && d->Check("chkKeepNumChar")->isEnabled());
        // 大米 gives DM, and the letters Rice and kg are kept in their own case. The blank, the
        // hyphen and the 5 fall away because digits are not kept, which leaves DMRicekg.
        typeInto(d.get(), "txtName", "大米 Rice-5kg");
        QCOMPARE(box(d.get(), "txtNum")->Text(), QStringLiteral("DMRicekg"));
        // A changed flag waits for the next change of the name.
        d->Check("chkKeepEnChar")->setChecked(false);
        d->Check("chkKeepNumChar")->setChecked(true);
        QCOMPARE(box(d.get(), "txtNum")->Text(), QStringLiteral("DMRicekg"));
        // The added exclamation mark is there to make the text differ, since the number is rebuilt
        // when the name changes. Letters are now dropped and digits kept, so 大米 and 5 give DM5.
        typeInto(d.get(), "txtName", "大米 Rice-5kg!");
        QCOMPARE(box(d.get(), "txtNum")->Text(), QStringLiteral("DM5"));
        // Off: the number is typed by hand and kept.
        d->Check("chkBuildNumByPY")->setChecked(false);
        QVERIFY(box(d.get(), "txtNum")->isEnabled());
        QVERIFY(!d->Check("chkKeepEnChar")->isEnabled() && !d->Check("chkKeepNumChar")->isEnabled());
        // With the option off, the box belongs to the clerk: a later change of the name must not
        // overwrite M-1.
        typeInto(d.get(), "txtNum", "M-1");
        typeInto(d.get(), "txtName", "小米");
        QCOMPARE(box(d.get(), "txtNum")->Text(), QStringLiteral("M-1"));
    }

    // Every box's label and every option's caption, with its access key, as the two
    // dialogs are designed: a row of the boxes' or the options' table slipped (a word or
    // a key of its neighbour) shows the clerk another word or takes another key.
    void captionsAsDesigned_data()
    {
        QTest::addColumn<QString>("dialog");
        // The ampersand in a caption marks the access key, so comparing the full text checks the
        // word and the key together.
        QTest::addColumn<QStringList>("captions");  // "control=caption"
        QTest::newRow("add") << "frmpop_AddSp"
                             << QStringList{"txtTm=条形码(&3)", "txtNum=自编号(&4)", "txtName=品名(&8)", "txtGgxh=规格型号(&9)",
                                            "txtCd=产地(&A)", "txtJldw=计量单位(&C)", "txtJhj=进货价(&D)", "txtCbj=成本价(&E)",
                                            "txtLsj=零售价(&F)", "txtPfj=批发价1(&G)", "txtPfj2=批发价2(&H)", "txtPfj3=批发价3(&I)",
                                            "txtPfj4=批发价4(&J)", "txtPfj5=批发价5(&K)", "txtBz=备注(&L)",
                                            "chkVisible=商品在售中。(&V)", "chkAutoFindSplb=分析“品名”，自动归类。(&2)",
                                            "chkFindSpk=使用条码库，以便快速录入商品资料。(&M)", "optJqcz=精确查找(&N)",
                                            "optMhcz=模糊查找(&P)", "chkBuildNumByPY=自编号由品名拼音首字母构成。(&5)",
                                            "chkKeepEnChar=保留品名中的英文字母。(&7)", "chkKeepNumChar=保留品名中的阿拉伯数字。(&6)",
                                            "chkTmCantDouble=条形码不能重复。(&Q)", "chkNameCantDouble=品名不能重复。(&R)"};
        // The edit dialog has access keys of its own and no prices, keyword or pinyin options; it
        // may not simply repeat the captions of the add dialog.
        QTest::newRow("edit") << "frmpop_EditSp"
                              << QStringList{"txtTm=条形码(&1)", "txtNum=自编号(&2)", "txtName=品名(&3)", "txtGgxh=规格型号(&4)",
                                             "txtJldw=计量单位(&5)", "txtCd=产地(&6)", "txtBz=备注(&8)", "chkVisible=商品在售中。(&V)",
                                             "chkFindSpk=使用条码库，以便快速录入商品资料。(&9)", "optJqcz=精确查找(&A)",
                                             "optMhcz=模糊查找(&B)", "chkTmCantDouble=条形码不能重复。(&C)",
                                             "chkNameCantDouble=品名不能重复。(&D)"};
    }
    void captionsAsDesigned()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, captions);
        testsupport::SqliteOnly("the captions and keys are the dialog's own; no goods row is read or written");
        testsupport::ProgramFolder pf;
        goodsFixture(DbEngine::SQLite);
        auto d = make<QuickGoodsDialog>(dialog.toLatin1().constData());
        for (const QString& row : captions) {
            // The name ends at the first equals sign and all that follows is the caption, so a
            // caption could itself contain one.
            const QString control = row.section(u'=', 0, 0), caption = row.section(u'=', 1);
            QWidget* w = d->findChild<QWidget*>(control);
            QVERIFY2(w, qPrintable(control));
            QString shown;
            // A check box or radio button carries its own text. A text box is described by the
            // label that has it as buddy, which is also the link that makes the access key move
            // the focus there. Without such a label the text stays empty and the comparison fails.
            if (auto* b = qobject_cast<QAbstractButton*>(w)) shown = b->text();
            else
                for (const QLabel* l : d->findChildren<QLabel*>())
                    if (l->buddy() == w) shown = l->text();
            QVERIFY2(shown == caption, qPrintable(control + QStringLiteral(": ") + shown + QStringLiteral(", designed ") + caption));
        }
        // No option of the other dialog's, nor one the design lacks.
        for (const QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
                QVERIFY2(std::any_of(captions.begin(), captions.end(), [&](const QString& r) { return r.startsWith(b->objectName() + u'='); }),
                         qPrintable(b->objectName()));
    }

    // Stored keys come back; a key that says neither "True" nor "False" keeps the
    // design (exact look-up); the edit dialog keeps keys of its own.
    void optionKeysRoundTrip()
    {
        testsupport::SqliteOnly("the keys live in the workstation's configuration store");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        // Neither "True" nor "False", so the radio button must keep its designed state, which is
        // exact search.
        SaveCfgParaValue("frmpop_AddSp_optJqcz", "yes");
        {
            auto d = make<QuickGoodsDialog>("frmpop_AddSp");
            QVERIFY(d->Option("optJqcz")->isChecked() && !d->Option("optMhcz")->isChecked());
            QVERIFY(!d->Check("chkFindSpk")->isChecked());
            // The search buttons and the two search modes depend on the library option: disabled
            // while it is off, enabled as soon as it is ticked.
            QVERIFY(!d->findChild<QPushButton*>("btnSearchSpkByName")->isEnabled());
            QVERIFY(!d->Option("optMhcz")->isEnabled());
            d->Check("chkFindSpk")->setChecked(true);
            QVERIFY(d->findChild<QPushButton*>("btnSearchSpkByTm")->isEnabled() && d->Option("optMhcz")->isEnabled());
            d->Option("optMhcz")->setChecked(true);
            d->Check("chkAutoFindSplb")->setChecked(true);
            d->Check("chkKeepNumChar")->setChecked(true);
            // Leaving by the exit button is what writes the options. The braces end the dialog's
            // life before the keys are read.
            d->btnExit_Click();
        }
        // Check boxes are stored as "1" or "0" but radio buttons as "True" or "False". Both forms
        // have to stay as they are, or keys already stored would no longer be understood.
        QCOMPARE(GetCfgParaValue("frmpop_AddSp_chkFindSpk"), QStringLiteral("1"));
        QCOMPARE(GetCfgParaValue("frmpop_AddSp_optJqcz"), QStringLiteral("False"));
        QCOMPARE(GetCfgParaValue("frmpop_AddSp_optMhcz"), QStringLiteral("True"));
        QCOMPARE(GetCfgParaValue("frmpop_AddSp_chkAutoFindSplb"), QStringLiteral("1"));
        QCOMPARE(GetCfgParaValue("frmpop_AddSp_chkBuildNumByPY"), QStringLiteral("0"));
        QCOMPARE(GetCfgParaValue("frmpop_AddSp_chkKeepNumChar"), QStringLiteral("1"));
        {
            auto d = make<QuickGoodsDialog>("frmpop_AddSp");
            QVERIFY(d->Check("chkFindSpk")->isChecked() && d->Check("chkAutoFindSplb")->isChecked());
            QVERIFY(d->Option("optMhcz")->isChecked() && !d->Option("optJqcz")->isChecked());
            QVERIFY(d->Check("chkKeepNumChar")->isChecked());
            // The edit dialog has not been told.
            auto e = make<QuickGoodsDialog>("frmpop_EditSp");
            QVERIFY(!e->Check("chkFindSpk")->isChecked());
            QVERIFY(e->Option("optJqcz")->isChecked());
            QVERIFY(!e->Check("chkAutoFindSplb") && !e->Check("chkBuildNumByPY"));
        }
        // Both stored "False": neither chosen, and the look-up is then exact.
        SaveCfgParaValue("frmpop_EditSp_optJqcz", "False");
        SaveCfgParaValue("frmpop_EditSp_optMhcz", "False");
        auto e = make<QuickGoodsDialog>("frmpop_EditSp");
        QVERIFY(!e->Option("optJqcz")->isChecked() && !e->Option("optMhcz")->isChecked());
    }

    // One hit fills the boxes but the barcode (and re-runs the category); several open
    // the search; none changes nothing; unticked, nothing is looked up.
    void libraryLookups()
    {
        testsupport::ProgramFolder pf;
        testsupport::SqliteOnly("the goods library is a SQLite store of the program folder");
        // The main database and the configuration store come first, then the library in the same
        // program folder, and then the option keys, as all three have to be there when the dialog
        // opens.
        goodsFixture(DbEngine::SQLite);
        fillLibrary(pf.Path());
        SaveCfgParaValue("frmpop_AddSp_chkAutoFindSplb", "1");
        SaveCfgParaValue("frmpop_AddSp_chkFindSpk", "1");
        SaveCfgParaValue("frmpop_AddSp_chkBuildNumByPY", "1");
        auto d = make<QuickGoodsDialog>("frmpop_AddSp");
        // Declared after the dialog and therefore destroyed before it, so the modal runner is
        // taken back while the dialog still exists.
        SpkOperator op;
        typeInto(d.get(), "txtTm", "my-1");
        // The search is exact and works on the trimmed name, so the library's 可乐 is the one hit
        // and 2L, 桶, 北京 and 乙 are taken over without a window. The barcode the clerk typed stays
        // my-1 and is not replaced by the library's 6913.
        typeInto(d.get(), "txtName", " 可乐 ");
        d->SearchSpkByName();
        QVERIFY(op.shown.isEmpty());
        QCOMPARE(box(d.get(), "txtName")->Text(), QStringLiteral("可乐"));
        QCOMPARE(box(d.get(), "txtGgxh")->Text(), QStringLiteral("2L"));
        QCOMPARE(box(d.get(), "txtJldw")->Text(), QStringLiteral("桶"));
        QCOMPARE(box(d.get(), "txtCd")->Text(), QStringLiteral("北京"));
        QCOMPARE(box(d.get(), "txtBz")->Text(), QStringLiteral("乙"));
        QCOMPARE(box(d.get(), "txtTm")->Text(), QStringLiteral("my-1"));
        // The name written back is analysed like a typed one, and the keyword 可乐 leads to category
        // 2.
        QCOMPARE(d->Tree()->SelectedItem()->Key(), QStringLiteral("2K"));

        // Several (fuzzy, by Enter in the box): the search gets the untrimmed text.
        d->Option("optMhcz")->setChecked(true);
        typeInto(d.get(), "txtName", "可乐 ");
        // The signal itself is sent, which tests that Enter in the name box is connected to the
        // look-up. All three library names contain 可乐, so the picker has to open.
        emit box(d.get(), "txtName")->returnPressed();
        QCOMPARE(op.shown, QStringList{"frmpop_FindSpkByName"});
        QCOMPARE(op.givenText, QStringLiteral("可乐 "));
        QVERIFY(!op.givenExact);
        // Unlike the single hit, a record chosen in the picker also brings its barcode.
        QCOMPARE(box(d.get(), "txtTm")->Text(), QStringLiteral("6912"));
        QCOMPARE(box(d.get(), "txtName")->Text(), QStringLiteral("百事可乐"));
        QCOMPARE(box(d.get(), "txtCd")->Text(), QStringLiteral("广州"));
        QCOMPARE(box(d.get(), "txtBz")->Text(), QStringLiteral("库注"));
        // The number follows the new name: 百事可乐 gives BSKL.
        QCOMPARE(box(d.get(), "txtNum")->Text(), QStringLiteral("BSKL"));

        // By barcode, several: origin and remark stay as they are.
        typeInto(d.get(), "txtCd", "自填");
        typeInto(d.get(), "txtBz", "自注");
        typeInto(d.get(), "txtTm", "691");
        d->SearchSpkByTm();
        QCOMPARE(op.shown.last(), QStringLiteral("frmpop_FindSpkByTm"));
        QCOMPARE(box(d.get(), "txtGgxh")->Text(), QStringLiteral("330ml"));
        QCOMPARE(box(d.get(), "txtCd")->Text(), QStringLiteral("自填"));
        QCOMPARE(box(d.get(), "txtBz")->Text(), QStringLiteral("自注"));
        // Cancelled: nothing changes.
        op.confirm = false;
        typeInto(d.get(), "txtName", "x");
        typeInto(d.get(), "txtTm", "691");
        d->SearchSpkByTm();
        QCOMPARE(box(d.get(), "txtName")->Text(), QStringLiteral("x"));

        // No hit, and the look-up switched off: no search and no change.
        op.shown.clear();
        // The apostrophe would end a text literal if the name were pasted into the SQL; the
        // look-up has to treat it as plain text, find nothing and raise no message.
        typeInto(d.get(), "txtName", "雪碧'");
        d->SearchSpkByName();
        QVERIFY(op.shown.isEmpty());
        QCOMPARE(box(d.get(), "txtGgxh")->Text(), QStringLiteral("330ml"));
        d->Check("chkFindSpk")->setChecked(false);
        // This name would find goods in the library, so the unchanged 330ml is due to the option
        // being off and not to a missing hit.
        typeInto(d.get(), "txtName", "可乐");
        d->SearchSpkByName();
        QCOMPARE(box(d.get(), "txtGgxh")->Text(), QStringLiteral("330ml"));
        QVERIFY(MsgBoxResponder::Records().empty());

        // The edit dialog: the locked unit still takes the library's.
        SaveCfgParaValue("frmpop_EditSp_chkFindSpk", "1");
        auto e = make<frmpop_EditSp>("frmpop_EditSp");
        // The id has to be set before Init, which uses it to read the goods.
        e->mlngSpId = 11;
        e->Init();
        // Locked keeps the clerk from typing but does not stop the program: the look-up replaces 瓶
        // by 桶. The barcode keeps the value of the goods, as with a single hit in the add dialog.
        QVERIFY(box(e.get(), "txtJldw")->Locked());
        typeInto(e.get(), "txtName", "可乐");
        e->SearchSpkByName();
        QCOMPARE(box(e.get(), "txtJldw")->Text(), QStringLiteral("桶"));
        QCOMPARE(box(e.get(), "txtTm")->Text(), QStringLiteral("6901"));
    }

    void editReadsAndSaves_data() { testsupport::AddEngineRows(); }
    void editReadsAndSaves()
    {
        testsupport::ProgramFolder pf;
        goodsFixture(testsupport::CurrentEngine());
        auto d = make<frmpop_EditSp>("frmpop_EditSp");
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("修改《商品》"));
        QVERIFY(d->windowFlags() & Qt::WindowCloseButtonHint);
        // The edit dialog is built without a tree and without prices, so both look-ups give null.
        // Code that serves both dialogs has to allow for that.
        QVERIFY(!d->Tree() && !box(d.get(), "txtLsj"));
        d->mlngSpId = 11;
        d->Init();
        QCOMPARE(box(d.get(), "txtTm")->Text(), QStringLiteral("6901"));
        QCOMPARE(box(d.get(), "txtNum")->Text(), QStringLiteral("LKL"));
        QCOMPARE(box(d.get(), "txtName")->Text(), QStringLiteral("老可乐"));
        QCOMPARE(box(d.get(), "txtCd")->Text(), QStringLiteral("上海"));
        QCOMPARE(box(d.get(), "txtJldw")->Text(), QStringLiteral("瓶"));
        QVERIFY(box(d.get(), "txtJldw")->Locked());
        // The grey background tells the clerk that the unit is locked.
        QCOMPARE(box(d.get(), "txtJldw")->BackColor(), QColor(217, 208, 200));
        QCOMPARE(d->GysBox()->Text(), QStringLiteral("甲供应商"));
        QVERIFY(!d->Check("chkVisible")->isChecked());
        QVERIFY(!d->mblnVisible);

        // Another goods' name is refused, the own one is not.
        typeInto(d.get(), "txtName", "雪碧");
        d->FieldLeave("txtName");
        QCOMPARE(box(d.get(), "txtName")->BackColor(), QColor(255, 0, 0));
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    数据库中已存在一条相同名称的记录；");
        // The name is still the taken 雪碧, yet the message does not mention it: while a required
        // entry is missing, the duplicate tests of the second stage are not reported.
        typeInto(d.get(), "txtTm", " ");
        d->GysBox()->SetListIndex(-1);
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    条形码不能为空；\r\n    请选择“主供应商”；");
        // The barcode is found in the table, but on the row being edited, which must not count as
        // a duplicate. The background therefore turns white.
        typeInto(d.get(), "txtTm", " 6901 ");
        d->FieldLeave("txtTm");
        QCOMPARE(box(d.get(), "txtTm")->BackColor(), QColor(255, 255, 255));
        typeInto(d.get(), "txtName", " 老可乐（新） ");
        typeInto(d.get(), "txtGgxh", " 2L ");
        typeInto(d.get(), "txtBz", " 改 ");
        d->GysBox()->SetListIndex(d->GysBox()->findText("乙供应商"));
        d->Check("chkVisible")->setChecked(true);
        MsgBoxResponder::Clear();
        d->btnSave_Click();
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY(!d->blnIsCancel);
        // After a save the caller reads the new values from these members, so they have to hold
        // the trimmed texts as stored, including the fields that were not changed.
        QCOMPARE(d->mstrSpName, QStringLiteral("老可乐（新）"));
        QCOMPARE(d->mstrSpTm, QStringLiteral("6901"));
        QCOMPARE(d->mstrSpGgxh, QStringLiteral("2L"));
        QCOMPARE(d->mstrSpNum, QStringLiteral("LKL"));
        QCOMPARE(d->mstrSpJldw, QStringLiteral("瓶"));
        QCOMPARE(d->mstrCd, QStringLiteral("上海"));
        QCOMPARE(d->mstrBz, QStringLiteral("改"));
        QCOMPARE(d->mlngMainGysId, 6L);
        QVERIFY(d->mblnVisible);
        const QString row = QStringLiteral(" from TSp where SpId=11");
        QCOMPARE(Value("select SpName" + row).toString(), QStringLiteral("老可乐（新）"));
        QCOMPARE(Value("select SpBz" + row).toString(), QStringLiteral("改"));
        QCOMPARE(Num("select SpMainGysId" + row), 6.0);
        QVERIFY(Num("select SpVisible" + row) != 0);
        // Code, category and price are not offered by this dialog, so the update must leave their
        // columns as they were.
        QCOMPARE(Value("select SpCode" + row).toString(), QStringLiteral("0101-041"));
        QCOMPARE(Num("select SpSplbId" + row), 2.0);
        QCOMPARE(Num("select SpPfj" + row), 3.5);
        QVERIFY(!Value("select SpEDate" + row).isNull());
        QCOMPARE(Num("select SpECzyId" + row), 1.0);

        // A goods whose supplier is gone opens with none chosen; the unit may be opened.
        auto d2 = make<frmpop_EditSp>("frmpop_EditSp");
        d2->mlngSpId = 12;
        // Like the id, this has to be set before Init, which locks the unit box unless it is true.
        d2->mblnSpJldwCanEdit = true;
        d2->Init();
        // Supplier 77 is not in the list. The box stays without a choice instead of falling back
        // to 无, so the save asks the clerk to decide; choosing 无 then stores 0.
        QCOMPARE(d2->GysBox()->ListIndex(), -1);
        QVERIFY(d2->Check("chkVisible")->isChecked());
        QVERIFY(!box(d2.get(), "txtJldw")->Locked());
        typeInto(d2.get(), "txtJldw", " 箱 ");
        d2->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    请选择“主供应商”；");
        d2->GysBox()->SetListIndex(0);
        d2->btnSave_Click();
        QVERIFY(!d2->blnIsCancel);
        QCOMPARE(Value("select SpJldw from TSp where SpId=12").toString(), QStringLiteral("箱"));
        QCOMPARE(Num("select SpMainGysId from TSp where SpId=12"), 0.0);
    }

    // A failed update keeps the dialog open, unconfirmed, its results untouched; a
    // missing goods ends the dialog cancelled; the close box cancels.
    void editFailuresAndCancel_data() { testsupport::AddEngineRows(); }
    void editFailuresAndCancel()
    {
        testsupport::ProgramFolder pf;
        goodsFixture(testsupport::CurrentEngine());
        {
            auto d = make<frmpop_EditSp>("frmpop_EditSp");
            d->mlngSpId = 12;
            d->Init();
            // The row disappears after it has been read, so the dialog is filled but its update
            // finds nothing to change.
            Exec("delete from TSp where SpId=12");
            // Goods 12 opens without a supplier. If none were chosen here, the save would stop at
            // that fault and never reach the update under test.
            d->GysBox()->SetListIndex(0);
            typeInto(d.get(), "txtName", "新雪碧");
            d->btnSave_Click();
            QVERIFY(d->blnIsCancel);
            // The result members are to be filled after a successful update only; a caller must
            // not find the new name there when it was not stored.
            QVERIFY(d->mstrSpName.isEmpty());
            QVERIFY(d->result() != QDialog::Accepted);
            QVERIFY(!MsgBoxResponder::Records().empty());
            // The save button has to be usable again, so that the clerk can try once more or
            // leave.
            QVERIFY(d->findChild<QPushButton*>("btnSave")->isEnabled());
            QCOMPARE(Num("select count(*) from TSp where SpName='新雪碧'"), 0.0);
        }
        MsgBoxResponder::Clear();
        {
            auto d = make<frmpop_EditSp>("frmpop_EditSp");
            d->mlngSpId = 777;
            // No goods has id 777. The dialog is shown through ShowPopup this time, so that the
            // path of a real caller is tested: it must report failure instead of leaving an empty
            // form open.
            QVERIFY(!ShowPopup(d->Popup()));
            QVERIFY(d->blnIsCancel);
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("该商品已经不存在。"));
        }
        {
            auto d = make<frmpop_EditSp>("frmpop_EditSp");
            d->mlngSpId = 11;
            d->Init();
            d->show();
            typeInto(d.get(), "txtName", "不存");
            d->Check("chkFindSpk")->setChecked(true);
            // The close box discards the goods' data but still stores the options, so the new name
            // is not in the table while the library option ticked just before is kept.
            d->close();
            QVERIFY(d->blnIsCancel);
            QVERIFY(!d->isVisible());
            QCOMPARE(Value("select SpName from TSp where SpId=11").toString(), QStringLiteral("老可乐"));
            QCOMPARE(GetCfgParaValue("frmpop_EditSp_chkFindSpk"), QStringLiteral("1"));
        }
    }

    // The document side: EditSpOfGrdRow reaches this dialog by name and renames the
    // goods on every line of it.
    void editFromDocumentLines_data() { testsupport::AddEngineRows(); }
    void editFromDocumentLines()
    {
        testsupport::ProgramFolder pf;
        goodsFixture(testsupport::CurrentEngine());
        VSFlexGrid grd;
        const QStringList keys = {"RowState", "SpId", "SpTm", "SpNum", "SpName", "SpGgxh"};
        grd.SetCols(int(keys.size()));
        grd.SetRows(4);
        for (int c = 0; c < keys.size(); ++c) grd.SetColKey(c, keys[c]);
        // Row 0 is the heading. Rows 1 and 2 both hold goods 11, while row 3 has no goods id and
        // another row state.
        for (int r = 1; r <= 3; ++r) {
            grd.SetTextMatrix(r, 0, r == 3 ? "4" : "1");
            grd.SetTextMatrix(r, 1, r == 3 ? "" : "11");
        }
        bool locked = false;
        // The dialog is opened inside EditSpOfGrdRow, so the runner is the one place where the
        // test can work with it. The unit must be locked when it is opened from a document.
        SetModalRunner([&](QDialog& dlg) {
            auto* e = qobject_cast<frmpop_EditSp*>(&dlg);
            locked = box(e, "txtJldw")->Locked();
            typeInto(e, "txtName", "行里改名");
            e->btnSave_Click();
            return dlg.result();
        });
        grd.SetRow(2);
        EditSpOfGrdRow(grd, QStringLiteral("请先在商品明细列表中选择要修改的商品。"));
        // The runner refers to local variables of this test, so it is removed before they go out
        // of scope.
        SetModalRunner({});
        QVERIFY(locked);
        // Row 2 was the current one, so the new name in row 1 shows that other lines of the same
        // goods are updated. The barcode in row 2 was never set by the test and must come from the
        // dialog.
        QCOMPARE(grd.TextMatrix(1, grd.ColIndex("SpName")), QStringLiteral("行里改名"));
        QCOMPARE(grd.TextMatrix(2, grd.ColIndex("SpTm")), QStringLiteral("6901"));
        QCOMPARE(Value("select SpName from TSp where SpId=11").toString(), QStringLiteral("行里改名"));
    }

    // The two dialogs as the clerk sees them, for a look in the build folder.
    void renderGoodsDialogs()
    {
        testsupport::SqliteOnly("pictures of the dialogs; the rows are checked on both engines above");
        testsupport::ProgramFolder pf;
        goodsFixture(DbEngine::SQLite);
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
        QDir().mkpath(dir);
        auto a = make<QuickGoodsDialog>("frmpop_AddSp");
        typeInto(a.get(), "txtTm", "6901234567890");
        typeInto(a.get(), "txtName", "可口可乐");
        typeInto(a.get(), "txtGgxh", "500ml");
        // The parent is opened so that the selected category below it can be seen in the picture.
        a->Tree()->Nodes().Item("1K")->SetExpanded(true);
        a->Tree()->SetSelectedItem(a->Tree()->Nodes().Item("2K"));
        a->show();
        const QImage ia = a->grab().toImage();
        QVERIFY(ia.save(dir + "frmpop_AddSp.png"));
        // A rough lower limit that catches a dialog which was not laid out; the look itself is
        // left to the eye.
        QVERIFY(ia.width() > 400 && ia.height() > 300);
        auto e = make<frmpop_EditSp>("frmpop_EditSp");
        e->mlngSpId = 11;
        e->Init();
        e->show();
        const QImage ie = e->grab().toImage();
        QVERIFY(ie.save(dir + "frmpop_EditSp.png"));
        QVERIFY(ie.width() > 300 && ie.height() > 150);
    }
};

// The test class is declared in a source file and not in a header, so its moc code has to be
// included at the end, after the class is complete.
TVRN_TEST_MAIN(TestQuickGoods)
#include "tst_quickgoods.moc"
