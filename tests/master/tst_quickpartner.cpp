// Quick add and edit of suppliers and customers, the two kinds through one table: the
// gathered faults in their order and stages, the live red and white hints, trimmed
// values, record codes from the category (empty one, after the highest, the 999
// refusal), both flags and the credit figure; the edit reading its row, its own row
// never a duplicate, its results trimmed and a missing row ending it cancelled.
#include "testsupport.h"
#include <QLabel>
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/widgets.h"
#include "master/quickpartner.h"
#include "master/engine/codedtree.h"
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include "platform/imagelist.h"
#include "data/dialect.h"

using testsupport::Exec;
using testsupport::Num;
using testsupport::Value;

namespace {
// Refusals made of gathered faults start with this line, and each fault follows on its own line as
// "\r\n" and four blanks. The tests compare the whole text, so a fault too many, one missing or a
// changed order fails them.
const QString kHeader = QStringLiteral("由于以下原因，保存中止，请修正后重试：");

// Two categories (01 and its child 0101) and two partners of 0101, the higher code 0101-009.
void quickPartnerFixture(const QString& stem)
{
    // The test bodies never fetch the engine column themselves; the engine comes in through
    // CurrentEngine() here. This has to run before the inserts below, which need the tables.
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    testsupport::CreateCfgStore();
    const QString lb = stem + "lb";
    // Table and column names are built from the stem: "Gys" gives lb = "Gyslb", hence TGyslb with
    // GyslbId, GyslbParentId and so on. The stem must be exactly "Gys" or "Kh".
    Exec(QStringLiteral("insert into T%1 (%1Id, %1ParentId, %1Code, %1Name) values (1,0,'01','华北'),(2,1,'0101','北京')").arg(lb));
    // Only TKh has the KhXyd column. The column and its value must be both present or both empty,
    // otherwise the insert below has unequal lists.
    const QString extra = stem == "Kh" ? QStringLiteral(", KhXyd") : QString();
    const QString extraV = stem == "Kh" ? QStringLiteral(", 3000") : QString();
    // With "Kh" the pattern %1%1lbId becomes KhKhlbId and %1DefUse%1SpDj becomes KhDefUseKhSpDj.
    // The full name is NULL so that the edit test can check it shows as empty, and the two flags
    // differ so that reading one for the other is noticed.
    Exec(QStringLiteral("insert into T%1 (%1Id, %1%1lbId, %1Code, %1Num, %1Name, %1Qc, %1DefUse%1SpDj, %1AutoUpdate%1SpDj%2) "
                        "values (901, 2, '0101-009', 'N-1', '老户', NULL, ?, ?%3)")
             .arg(stem, extra, extraV),
         {int(GetBolAsInt(true)), int(GetBolAsInt(false))});
    // The later row with the higher Id carries the lower code. Taking the next code from the
    // newest record would give 0101-003, while the highest code gives 0101-010, which is what the
    // add test expects.
    Exec(QStringLiteral("insert into T%1 (%1Id, %1%1lbId, %1Code, %1Num, %1Name) values (902, 2, '0101-002', 'N-2', '别户')").arg(stem));
}

// Creates a dialog by its registered form name. A widget of another class is deleted and null
// returned, and an unknown T is caught the same way; on success the caller owns the dialog and the
// tests hand it to a unique_ptr.
template <class T>
T* make(const QString& form)
{
    QWidget* w = formregistry::Create(form);
    auto* d = qobject_cast<T*>(w);
    if (!d) delete w;
    return d;
}

// Finds a text box by its object name at any depth below the dialog. A wrong name, or a box of
// another class such as the NumberBox txtXyd, gives null, and the callers use the result
// unchecked.
TextBox* box(QWidget* d, const char* name) { return d->findChild<TextBox*>(QString::fromLatin1(name)); }
} // namespace

// The tests drive real dialogs without a user: they fill boxes by object name, call FieldLeave and
// btnSave_Click directly, then read the recorded message boxes, the dialog's public results and
// the stored row. Tests that need both kinds take their rows from kinds(), and each prepares its
// own ProgramFolder and database before it creates a dialog, because the dialog reads its
// categories or row from there.
class TestQuickPartner : public QObject {
    Q_OBJECT
private:
    // Shared by the _data slots: one row for each pairing of kind and engine, named like "Gys/"
    // plus the engine name, so a failure tells which pairing broke.
    void kinds()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<int>("engine");
        for (DbEngine e : testsupport::Engines()) {
            for (const char* s : {"Gys", "Kh"})
                QTest::newRow(qPrintable(QString::fromLatin1(s) + '/' + testsupport::EngineName(e))) << QString::fromLatin1(s) << int(e);
        }
    }

private slots:
    // Qt Test runs this before each test function and again before each data row. Without the
    // clearing, Last() and Records() could still hold the messages of the row before.
    void init() { MsgBoxResponder::Clear(); pdblCurrentCzyId = 1; }

    // Every box's label with its access key, as the four dialogs are designed: the keys
    // run 1 to 9, then A onward, in tab order, the category tree taking 1; the edit
    // dialogs keep the add dialogs' keys (a row of the boxes' table slipped shows
    // another word or key).
    void labelsAsDesigned_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("engine");  // the words are the dialogs' own: one engine is enough
        // An entry is the box's object name, an equals sign and the label text with its key. The
        // customer list has txtXyd at key 5 and puts txtTel before txtLxr, so from there on its
        // keys differ from the supplier list: txtBz ends at J here and at K there.
        const QStringList gys{"txtNum=编号(&2)",     "txtName=简称(&3)",     "txtQc=全称(&4)",    "txtLxr=联系人(&5)",
                              "txtTel=电话(&6)",     "txtMobile=手机(&7)",   "txtFax=传真(&8)",   "txtAdr=地址(&9)",
                              "txtYb=邮编(&A)",      "txtEmail=电子邮箱(&B)", "txtWeb=网址(&C)",   "txtQQ=QQ(&D)",
                              "txtMsn=MSN(&E)",      "txtAlibaba=阿里巴巴(&F)", "txtBank=开户银行(&G)", "txtBankNum=银行帐号(&H)",
                              "txtSh=纳税号(&I)",    "txtBz=备注(&J)"};
        const QStringList kh{"txtNum=编号(&2)",      "txtName=简称(&3)",     "txtQc=全称(&4)",    "txtXyd=信誉度(&5)",
                             "txtTel=电话(&6)",      "txtLxr=联系人(&7)",    "txtMobile=手机(&8)", "txtFax=传真(&9)",
                             "txtAdr=地址(&A)",      "txtYb=邮编(&B)",       "txtEmail=电子邮箱(&C)", "txtWeb=网址(&D)",
                             "txtQQ=QQ(&E)",         "txtMsn=MSN(&F)",       "txtAlibaba=阿里巴巴(&G)", "txtBank=开户银行(&H)",
                             "txtBankNum=银行帐号(&I)", "txtSh=纳税号(&J)",   "txtBz=备注(&K)"};
        // The row name is also the form name: the test passes it to the form registry and picks
        // the fixture by its ending, so it can't be reworded freely.
        QTest::newRow("frmpop_AddGys") << gys << int(DbEngine::SQLite);
        QTest::newRow("frmpop_EditGys") << gys << int(DbEngine::SQLite);
        QTest::newRow("frmpop_AddKh") << kh << int(DbEngine::SQLite);
        QTest::newRow("frmpop_EditKh") << kh << int(DbEngine::SQLite);
    }
    void labelsAsDesigned()
    {
        QFETCH(QStringList, labels);
        testsupport::ProgramFolder pf;
        quickPartnerFixture(QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("Kh")) ? QStringLiteral("Kh")
                                                                                                     : QStringLiteral("Gys"));
        std::unique_ptr<QuickPartnerDialog> d(make<QuickPartnerDialog>(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(d);
        for (const QString& l : labels) {
            // The part before the equals sign names the widget. It is looked up as a plain QWidget
            // because txtXyd is a NumberBox and not a TextBox.
            const QWidget* w = d->findChild<QWidget*>(l.section(u'=', 0, 0));
            QVERIFY2(w, qPrintable(l));
            QString shown;
            // A label belongs to a box through its buddy, which is also what makes its access key
            // move the focus there. A box without such a label leaves the text empty and fails the
            // comparison below.
            for (const QLabel* label : d->findChildren<QLabel*>())
                if (label->buddy() == w) shown = label->text();
            QVERIFY2(shown == l.section(u'=', 1), qPrintable(l + QStringLiteral(": ") + shown));
        }
    }

    void addFaultsCodesAndFlags_data() { kinds(); }
    void addFaultsCodesAndFlags()
    {
        QFETCH(QString, stem);
        testsupport::ProgramFolder pf;
        quickPartnerFixture(stem);
        const bool kh = stem == "Kh";
        const QString word = kh ? QStringLiteral("客户") : QStringLiteral("供应商");
        std::unique_ptr<QuickPartnerDialog> d(make<QuickPartnerDialog>("frmpop_Add" + stem));
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("补充《") + word + QStringLiteral("》"));
        QCOMPARE(d->findChild<QPushButton*>("btnExit")->text(), kh ? QStringLiteral("退出&C") : QStringLiteral("退出&U"));
        // The dialog starts out as cancelled and changes this only after a successful save, so the
        // refusals further down must leave it true.
        QVERIFY(d->blnIsCancel);
        QVERIFY(d->DefUseBox()->isChecked());
        QVERIFY(d->AutoUpdateBox()->isChecked());
        QCOMPARE(d->DefUseBox()->objectName(), "chkDefUse" + stem + "SpDj");
        TreeView* tvw = d->Tree();
        QVERIFY(tvw);
        // Node keys are the category Id followed by K. 0K is the root, which stands for no stored
        // category; 1K and 2K are the two rows of the fixture.
        QVERIFY(tvw->Nodes().Exists("0K") && tvw->Nodes().Exists("1K") && tvw->Nodes().Exists("2K"));
        QVERIFY(!tvw->SelectedItem());

        // Stage one: the empty boxes and the missing category, no later line.
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    编号不能为空；\r\n    简称不能为空；\r\n    请指定" + word + "分类；");
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("进销存管理系统 提示信息"));
        QCOMPARE(MsgBoxResponder::Last().icon, 0);

        // Stage two: the root, then the number taken apart from blanks.
        box(d.get(), "txtNum")->SetText("  N-1 ");
        box(d.get(), "txtName")->SetText("新户");
        tvw->SetSelectedItem(tvw->Nodes().Item("0K"));
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    根节点“" + word + "分类”不是有效的" + word + "类别，请重新指定" +
                                                   word + "分类；\r\n    数据库中已存在一条相同编号的记录!");
        QVERIFY(d->blnIsCancel);

        // The live hints: red while taken, white again once corrected or empty.
        d->FieldLeave("txtNum");
        QCOMPARE(box(d.get(), "txtNum")->BackColor(), QColor(255, 0, 0));
        QCOMPARE(box(d.get(), "txtNum")->toolTip(), QStringLiteral("数据库中已存在一条相同编号的记录!"));
        box(d.get(), "txtName")->SetText("别户");
        d->FieldLeave("txtName");
        QCOMPARE(box(d.get(), "txtName")->toolTip(), QStringLiteral("数据库中已存在一条相同简称的记录!"));
        box(d.get(), "txtNum")->SetText(" N-3 ");
        d->FieldLeave("txtNum");
        QCOMPARE(box(d.get(), "txtNum")->BackColor(), QColor(255, 255, 255));
        QVERIFY(box(d.get(), "txtNum")->toolTip().isEmpty());

        // Saved: trimmed, the code after the highest of its category, the flags as ticked.
        box(d.get(), "txtName")->SetText("  新户  ");
        box(d.get(), "txtQc")->SetText(" 新户有限公司 ");
        if (kh) d->findChild<NumberBox*>("txtXyd")->SetValue(5000);
        // Only one of the two flags is unticked. The row must then hold 0 in one column and a
        // non-zero value in the other, which would fail if they were stored the wrong way round.
        d->DefUseBox()->setChecked(false);
        tvw->SetSelectedItem(tvw->Nodes().Item("2K"));
        // The earlier refusals are still recorded. Clearing them lets the empty list below prove
        // that this save raised no message.
        MsgBoxResponder::Clear();
        d->btnSave_Click();
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY(!d->blnIsCancel);
        QCOMPARE(d->mstrName, QStringLiteral("新户"));
        // Built only after the save, since that is what puts the new record's Id into mlngId.
        const QString row = QStringLiteral(" from T%1 where %1Id=%2").arg(stem).arg(d->mlngId);
        QVERIFY(d->mlngId > 0);
        // The highest code in category 0101 is 0101-009, so the next number is 10, written with
        // three digits as 010.
        QCOMPARE(Value("select " + stem + "Code" + row).toString(), QStringLiteral("0101-010"));
        QCOMPARE(Value("select " + stem + "Num" + row).toString(), QStringLiteral("N-3"));
        QCOMPARE(Value("select " + stem + "Qc" + row).toString(), QStringLiteral("新户有限公司"));
        QCOMPARE(Num("select " + stem + stem + "lbId" + row), 2.0);
        QCOMPARE(Num("select " + stem + "DefUse" + stem + "SpDj" + row), 0.0);
        // Compared with zero and not with 1, because the stored form of true is whatever
        // GetBolAsInt gives.
        QVERIFY(Num("select " + stem + "AutoUpdate" + stem + "SpDj" + row) != 0);
        if (kh) QCOMPARE(Num("select KhXyd" + row), 5000.0);

        // A category without records starts at 001; the parent counts its own rows only.
        std::unique_ptr<QuickPartnerDialog> d2(make<QuickPartnerDialog>("frmpop_Add" + stem));
        box(d2.get(), "txtNum")->SetText("N-4");
        box(d2.get(), "txtName")->SetText("顶层户");
        // Category 01 has no records of its own, although its child 0101 now has three. Its first
        // code is therefore 01-001, so codes of the child must not be counted in.
        d2->Tree()->SetSelectedItem(d2->Tree()->Nodes().Item("1K"));
        d2->btnSave_Click();
        QVERIFY(!d2->blnIsCancel);
        QCOMPARE(Value(QStringLiteral("select %1Code from T%1 where %1Id=%2").arg(stem).arg(d2->mlngId)).toString(),
                 QStringLiteral("01-001"));
        // The credit box was never touched in this dialog, and an untouched box is stored as 0.
        if (kh) QCOMPARE(Num(QStringLiteral("select KhXyd from TKh where KhId=%1").arg(d2->mlngId)), 0.0);
    }

    void addRefusesFullCategory_data() { kinds(); }
    void addRefusesFullCategory()
    {
        QFETCH(QString, stem);
        testsupport::ProgramFolder pf;
        quickPartnerFixture(stem);
        // The category holds just three records after this insert, yet it counts as full: the
        // refusal follows from the highest code, 999, and not from the number of rows. The free
        // codes below it are not used.
        Exec(QStringLiteral("insert into T%1 (%1Id, %1%1lbId, %1Code, %1Num, %1Name) values (903, 2, '0101-999', 'N-9', '满户')").arg(stem));
        const double before = Num("select count(*) from T" + stem);
        std::unique_ptr<QuickPartnerDialog> d(make<QuickPartnerDialog>("frmpop_Add" + stem));
        box(d.get(), "txtNum")->SetText("N-5");
        box(d.get(), "txtName")->SetText("又一户");
        d->Tree()->SetSelectedItem(d->Tree()->Nodes().Item("2K"));
        d->btnSave_Click();
        const QString word = stem == "Kh" ? QStringLiteral("客户") : QStringLiteral("供应商");
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    同一个分类下不允许存在999个以上的" + word + "；");
        QVERIFY(d->blnIsCancel);
        QCOMPARE(Num("select count(*) from T" + stem), before);
    }

    // The chosen category deleted at another workstation while the dialog is open: the
    // save is refused in words, stores nothing, and the tree is read again with the
    // nearest node still stored current.
    void addUnderCategoryDeletedElsewhere_data() { kinds(); }
    void addUnderCategoryDeletedElsewhere()
    {
        QFETCH(QString, stem);
        testsupport::ProgramFolder pf;
        quickPartnerFixture(stem);
        // An empty category beside 0101, both under 01. Its deletion can succeed, and the parent
        // 1K is then the nearest node still stored.
        Exec(QStringLiteral("insert into T%1lb (%1lbId, %1lbParentId, %1lbCode, %1lbName) values (3,1,'0102','天津')").arg(stem));
        const QString word = stem == "Kh" ? QStringLiteral("客户") : QStringLiteral("供应商");
        const double before = Num("select count(*) from T" + stem);
        std::unique_ptr<QuickPartnerDialog> d(make<QuickPartnerDialog>("frmpop_Add" + stem));
        box(d.get(), "txtNum")->SetText("N-7");
        box(d.get(), "txtName")->SetText("津户");
        d->Tree()->SetSelectedItem(d->Tree()->Nodes().Item("3K"));
        QString refusal;
        std::vector<codedtree::CodedRow> changed;
        // The dialog is already open with 3K selected, so its tree still shows the category after
        // this call has removed it from the database. Deleting before the dialog is created would
        // test nothing.
        QVERIFY(codedtree::DeleteCategory(stem == "Kh" ? codedtree::KhTree() : codedtree::GysTree(), 3, refusal, changed));
        // Pressed through the button itself, so the link from its click to the save is covered
        // too. A second connection would show as a second message in the count below.
        d->findChild<QPushButton*>("btnSave")->click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, "该" + word + "类别已经被删除（可能是在另一台电脑上），不能在其下增加" + word +
                                                   "，没有保存任何数据。类别目录已重新读取。");
        QVERIFY(d->blnIsCancel);
        QCOMPARE(Num("select count(*) from T" + stem), before);
        QVERIFY(!d->Tree()->Nodes().Exists("3K"));
        QCOMPARE(d->Tree()->SelectedItem()->Key(), QStringLiteral("1K"));
    }

    void editReadsAndSaves_data() { kinds(); }
    void editReadsAndSaves()
    {
        QFETCH(QString, stem);
        testsupport::ProgramFolder pf;
        quickPartnerFixture(stem);
        const bool kh = stem == "Kh";
        std::unique_ptr<QuickPartnerDialog> d(make<QuickPartnerDialog>("frmpop_Edit" + stem));
        QVERIFY(d);
        // The edit dialogs have no category tree and Tree() gives null, so a record's category
        // can't be changed here.
        QVERIFY(!d->Tree());
        // The Id has to be set before Init, which reads the row it names into the boxes.
        d->mlngId = 901;
        d->Init();
        QCOMPARE(box(d.get(), "txtNum")->Text(), QStringLiteral("N-1"));
        QCOMPARE(box(d.get(), "txtName")->Text(), QStringLiteral("老户"));
        QVERIFY(box(d.get(), "txtQc")->Text().isEmpty());
        QVERIFY(d->DefUseBox()->isChecked());
        QVERIFY(!d->AutoUpdateBox()->isChecked());
        if (kh) QCOMPARE(d->findChild<NumberBox*>("txtXyd")->Value(), 3000.0);

        // The number of another row is refused; its own is not.
        box(d.get(), "txtNum")->SetText("N-2");
        d->FieldLeave("txtNum");
        QCOMPARE(box(d.get(), "txtNum")->BackColor(), QColor(255, 0, 0));
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    数据库中已存在一条相同编号的记录!");
        // The number is still the taken N-2, yet only the blank name is reported: empty boxes end
        // the check before duplicates are looked for. A name of blanks alone counts as empty.
        box(d.get(), "txtName")->SetText("  ");
        d->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kHeader + "\r\n    简称不能为空；");
        box(d.get(), "txtNum")->SetText(" N-1 ");
        d->FieldLeave("txtNum");
        QCOMPARE(box(d.get(), "txtNum")->BackColor(), QColor(255, 255, 255));
        box(d.get(), "txtName")->SetText(" 改名户 ");
        box(d.get(), "txtTel")->SetText(" 010-1 ");
        if (kh) d->findChild<NumberBox*>("txtXyd")->SetValue(4500);
        MsgBoxResponder::Clear();
        d->btnSave_Click();
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY(!d->blnIsCancel);
        const QString row = QStringLiteral(" from T%1 where %1Id=901").arg(stem);
        QCOMPARE(Value("select " + stem + "Name" + row).toString(), QStringLiteral("改名户"));
        // The code stays as it was, since an edit changes neither the category nor the number
        // within it.
        QCOMPARE(Value("select " + stem + "Code" + row).toString(), QStringLiteral("0101-009"));
        QVERIFY(Num("select " + stem + "DefUse" + stem + "SpDj" + row) != 0);
        QCOMPARE(Num("select " + stem + "AutoUpdate" + stem + "SpDj" + row), 0.0);
        // The fixture doesn't fill this column, so the value is expected from the save.
        QVERIFY(!Value("select " + stem + "EDate" + row).isNull());
        if (kh) {
            // The cast is unchecked and relies on the stem having chosen the form name above. The
            // results a caller reads back must be trimmed like the stored values, and only the
            // customer dialog has a credit figure among them.
            auto* e = static_cast<frmpop_EditKh*>(d.get());
            QCOMPARE(e->mstrKhName, QStringLiteral("改名户"));
            QCOMPARE(e->mstrKhNum, QStringLiteral("N-1"));
            QCOMPARE(e->mstrKhTel, QStringLiteral("010-1"));
            QCOMPARE(e->mdblKhXyd, 4500.0);
            QVERIFY(e->mblnDefUseKhSpDj && !e->mblnAutoUpdateKhSpDj);
            QCOMPARE(Num("select KhXyd" + row), 4500.0);
        } else {
            auto* e = static_cast<frmpop_EditGys*>(d.get());
            QCOMPARE(e->mstrGysName, QStringLiteral("改名户"));
            QCOMPARE(e->mstrGysNum, QStringLiteral("N-1"));
            QCOMPARE(e->mstrGysTel, QStringLiteral("010-1"));
            QVERIFY(e->mblnDefUseGysSpDj && !e->mblnAutoUpdateGysSpDj);
        }
    }

    void editOfMissingRowEndsCancelled_data() { kinds(); }
    void editOfMissingRowEndsCancelled()
    {
        QFETCH(QString, stem);
        testsupport::ProgramFolder pf;
        quickPartnerFixture(stem);
        std::unique_ptr<QuickPartnerDialog> d(make<QuickPartnerDialog>("frmpop_Edit" + stem));
        // The fixture stores only 901 and 902, so no row has this Id. The test calls no Init
        // itself; the missing row has to come to light within ShowPopup, which then returns false
        // without waiting for a user.
        d->mlngId = 777;
        QVERIFY(!ShowPopup(*d));
        QVERIFY(d->blnIsCancel);
        QCOMPARE(MsgBoxResponder::Last().text,
                 stem == "Kh" ? QStringLiteral("该客户已经不存在。") : QStringLiteral("该供应商已经不存在。"));
    }

    // The customer quick add as the clerk sees it, for a look in the build folder.
    void renderCustomerQuickAdd()
    {
        testsupport::SqliteOnly("a picture of the dialog; the rows are checked on both engines above");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        // Only categories are stored here; the picture needs the tree filled but no partners.
        Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName) values (1,0,'01','华北'),(2,1,'0101','北京')");
        std::unique_ptr<QuickPartnerDialog> d(make<QuickPartnerDialog>("frmpop_AddKh"));
        box(d.get(), "txtNum")->SetText("KH-001");
        box(d.get(), "txtName")->SetText("北京新华商贸");
        // 2K lies under 1K, so the parent is opened to make the selected node visible in the
        // picture.
        d->Tree()->Nodes().Item("1K")->SetExpanded(true);
        d->Tree()->SetSelectedItem(d->Tree()->Nodes().Item("2K"));
        d->show();
        const QImage img = d->grab().toImage();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
        // QImage::save doesn't create folders, so the path has to exist first; mkpath also
        // succeeds when it already does.
        QDir().mkpath(dir);
        QVERIFY(img.save(dir + "frmpop_AddKh.png"));
        // This catches only a dialog that has collapsed to a small size. Captions and layout have
        // to be judged by eye from the saved picture.
        QVERIFY(img.width() > 300 && img.height() > 300);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the generated .moc must be included after
// it or its slots won't link.
TVRN_TEST_MAIN(TestQuickPartner)
#include "tst_quickpartner.moc"
