// The eight dictionaries, table-driven over their stems: add, edit and delete through
// the list window; the fault box lines; duplicates (also by blanks and letter case);
// an apostrophe; the field-leave marks; the delete check's lines; a cancelled dialog;
// a failed write that keeps the dialog open and a failed delete that keeps its row.
#include "masterfixture.h"
#include "found.h"
#include "listorder.h"
#include "grids/gridlayout.h"
#include "master/dictionaries.h"
#include "master/frmyw_Js_Czy.h"
#include "records/master_writers.h"
#include <QLabel>
#include "master/engine/masterlist.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "shell/frmxt_MDI.h"
#include "forms/openform.h"
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

using namespace masterfx;

namespace {

void addStemRows()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("stem");
    for (DbEngine e : testsupport::Engines())
        for (const DictKind& k : DictKinds()) QTest::newRow(qPrintable(testsupport::EngineName(e) + u'/' + k.stem)) << int(e) << k.stem;
}

void tool(QWidget& w, const char* name)
{
    auto* bar = w.findChild<ActiveBar*>(QStringLiteral("mnuMain"));
    QVERIFY(bar);
    bar->Bands(QStringLiteral("bndMenu"))->Tools(QString::fromLatin1(name))->trigger();
}

// The next widget that the Tab key stops at.
const QWidget* nextTab(const QWidget* w)
{
    const QWidget* n = w->nextInFocusChain();
    while (n != w && !(n->focusPolicy() & Qt::TabFocus)) n = n->nextInFocusChain();
    return n;
}

VSFlexGrid& grid(QWidget& w) { return *w.findChild<VSFlexGrid*>(QStringLiteral("grdView")); }

QString cell(QWidget& w, int row, const QString& key)
{
    VSFlexGrid& g = grid(w);
    return g.TextMatrix(row, g.ColIndex(key));
}

const QString kHeader = QStringLiteral("由于以下原因，保存中止，请修正后重试：");

// A trigger that refuses every statement of the kind on the table, on either engine.
void refuse(const QString& table, const QString& what)
{
    if (MainEngine() == DbEngine::PostgreSQL) {
        testsupport::Exec(QStringLiteral("CREATE OR REPLACE FUNCTION tvrn_refuse() RETURNS trigger AS $$ BEGIN "
                                         "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
        testsupport::Exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION tvrn_refuse()")
                              .arg(what, table));
    } else {
        testsupport::Exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .arg(what, table));
    }
}

} // namespace

class TestDictionaries : public QObject {
    Q_OBJECT
private slots:
    // A row written with a field left from its neighbour, or for a table the master
    // writers do not list, is told at the build at the row's own line; the program's
    // rows are told nothing.
    void copiedRowIsTold_data()
    {
        QTest::addColumn<QString>("stem");      // the row slipped
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("told");
        QTest::newRow("kind word") << "Yhfs" << "kindWord"
                                   << "its kind word \"支付方式\" is not \"运货方式\", the word of its table's rows (MasterThingWord, "
                                      "src/records/master_writers.cpp); give it that word.";
        // The sales cost items (销售成本项目) given a dictionary row whose table the
        // writers' list lacks: its saving would raise.
        QTest::newRow("writers") << "Zffs" << "stem"
                                 << "its writer TXscbxm_Addnew is no master writer (MasterWriterDefs()), so its saving would fail; add "
                                    "\"TXscbxm\" to kDictionaries (src/records/master_writers.cpp).";
    }
    void copiedRowIsTold()
    {
        QFETCH(QString, stem);
        QFETCH(QString, field);
        QFETCH(QString, told);
        QCOMPARE(DictKindFaults(DictKinds()), QStringList());
        std::vector<DictKind> rows = DictKinds();
        DictKind* k = nullptr;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].stem == stem) k = &rows[i];
        QVERIFY2(k, qPrintable(stem));
        const DictKind& neighbour = *(k == &rows.back() ? k - 1 : k + 1);
        if (field == QLatin1String("kindWord")) k->kindWord = neighbour.kindWord;
        else if (field == QLatin1String("stem")) k->stem = QStringLiteral("Xscbxm");
        else QFAIL(qPrintable(field));
        k->where = {"/tree/src/master/dictionaries.cpp", 4242};
        const QStringList faults = DictKindFaults(rows);
        const QString head = QStringLiteral("the dictionary row \"") + k->stem +
                             QStringLiteral("\" at src/master/dictionaries.cpp:4242 (buildDictKinds, src/master/dictionaries.cpp): ");
        for (const QString& f : faults) QVERIFY2(f.startsWith(head), qPrintable(faults.join(u'\n')));
        QVERIFY2(faults.contains(head + told), qPrintable(told + QStringLiteral("\nnot in\n") + faults.join(u'\n')));
    }

    // Every stem: the list window of its kind, add / duplicate / empty / edit /
    // cancel / delete through the tools, the rows as stored.
    void throughListWindow_data() { addStemRows(); }
    void throughListWindow()
    {
        QFETCH(QString, stem);
        MasterDb db(testsupport::CurrentEngine());
        const DictKind& kind = testsupport::Found(FindDictKind(stem), stem);
        const QString table = kind.Table();
        std::unique_ptr<QWidget> w(formregistry::Create(QStringLiteral("frmyw_") + stem + QStringLiteral("_View")));
        QVERIFY(w);
        // The other stock-out reasons open beside the other windows; the rest modally.
        QCOMPARE(qobject_cast<QDialog*>(w.get()) == nullptr, stem == QLatin1String("Qtccyy"));
        QCOMPARE(w->windowTitle(), kind.listCaption);
        QCOMPARE(grid(*w).Rows(), 1);

        Operator op;
        tool(*w, "tolEdit");  // an empty list: nothing to change or delete
        tool(*w, "tolDel");
        QCOMPARE(op.shown, 0);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));

        // Added trimmed, with an apostrophe in the name.
        op.then([&](QDialog& d) {
            QCOMPARE(d.windowTitle(), kind.newCaption);
            fillAndSave(QStringLiteral("  01 "), QStringLiteral("甲'乙"), QStringLiteral(" 备注 "))(d);
            auto& e = static_cast<MasterEntryPopup&>(d);
            QVERIFY(!e.blnIsCancel);
            QCOMPARE(e.mstrNum, QStringLiteral("01"));
            QCOMPARE(e.mstrName, QStringLiteral("甲'乙"));
            QCOMPARE(e.mstrBz, QStringLiteral("备注"));
        });
        tool(*w, "tolNew");
        QCOMPARE(grid(*w).Rows(), 2);
        QCOMPARE(cell(*w, 1, stem + "Num"), QStringLiteral("01"));
        QCOMPARE(cell(*w, 1, stem + "Name"), QStringLiteral("甲'乙"));
        QCOMPARE(count("select * from " + table + " where " + stem + "Name='甲''乙' and " + stem + "Num='01'"), 1);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));

        // Duplicates: blanks around and another letter case do not make a new value.
        testsupport::Exec("update " + table + " set " + stem + "Num='AbC' where " + stem + "Num='01'");
        op.then(fillAndSave(QStringLiteral(" abc "), QStringLiteral(" 甲'乙 ")));
        tool(*w, "tolNew");
        QCOMPARE(MsgBoxResponder::Last().text,
                 kHeader + "\r\n    数据库中已存在一条相同编号的记录!\r\n    数据库中已存在一条相同名称的记录!");
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("进销存管理系统 提示信息"));
        QCOMPARE(MsgBoxResponder::Last().icon, 0);
        QCOMPARE(grid(*w).Rows(), 2);
        QCOMPARE(count("select * from " + table), 1);

        // Empty required boxes: their lines alone, no uniqueness line.
        MsgBoxResponder::Clear();
        op.then(fillAndSave(QStringLiteral("   "), QString()));
        tool(*w, "tolNew");
        QCOMPARE(boxTexts(), QStringList{kHeader + "\r\n    编号不能为空；\r\n    名称不能为空；"});
        QCOMPARE(count("select * from " + table), 1);

        // The Edit dialog: filled from the row, its own values accepted unchanged.
        MsgBoxResponder::Clear();
        grid(*w).SetRow(1);
        op.then([&](QDialog& d) {
            QCOMPARE(d.windowTitle(), kind.editCaption);
            QCOMPARE(d.findChild<TextBox*>("txtNum")->Text(), QStringLiteral("AbC"));
            QCOMPARE(d.findChild<TextBox*>("txtName")->Text(), QStringLiteral("甲'乙"));
            click(d, "btnSave");
            QVERIFY(!static_cast<MasterEntryPopup&>(d).blnIsCancel);
        });
        tool(*w, "tolEdit");
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));

        // A second row; the first may not take its number.
        op.then(fillAndSave(QStringLiteral("02"), QStringLiteral("第二")));
        tool(*w, "tolNew");
        QCOMPARE(grid(*w).Rows(), 3);
        grid(*w).SetRow(1);
        op.then(fillAndSave(QStringLiteral("02"), QStringLiteral("新名")));
        tool(*w, "tolEdit");
        QCOMPARE(boxTexts(), QStringList{kHeader + "\r\n    数据库中已存在一条相同编号的记录!"});
        QCOMPARE(cell(*w, 1, stem + "Name"), QStringLiteral("甲'乙"));

        // A cancelled dialog changes nothing, in the grid or the row.
        const QVariant stamp = testsupport::Value("select " + stem + "EDate from " + table + " where " + stem + "Num='AbC'");
        op.then([](QDialog& d) {
            type(d, "txtName", QStringLiteral("不存"));
            click(d, "btnExit");
            QVERIFY(static_cast<MasterEntryPopup&>(d).blnIsCancel);
        });
        tool(*w, "tolEdit");
        QCOMPARE(cell(*w, 1, stem + "Name"), QStringLiteral("甲'乙"));
        QCOMPARE(testsupport::Value("select " + stem + "EDate from " + table + " where " + stem + "Num='AbC'"), stamp);
        op.then([](QDialog& d) { click(d, "btnExit"); });
        tool(*w, "tolNew");
        QCOMPARE(grid(*w).Rows(), 3);

        // Renamed: the current row shows the stored row again.
        op.then(fillAndSave(QStringLiteral("AbC"), QStringLiteral("改名")));
        tool(*w, "tolEdit");
        QCOMPARE(cell(*w, 1, stem + "Name"), QStringLiteral("改名"));

        // Delete: asked with the kind word and the name; No keeps, Yes deletes.
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbNo);
        tool(*w, "tolDel");
        QCOMPARE(MsgBoxResponder::Last().text, "确认删除" + kind.kindWord + "“改名”吗？");
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(MsgBoxResponder::Last().buttons, vb::vbYesNo);
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbInformation);
        QCOMPARE(count("select * from " + table), 2);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        tool(*w, "tolDel");
        QCOMPARE(grid(*w).Rows(), 2);
        QCOMPARE(cell(*w, 1, stem + "Name"), QStringLiteral("第二"));
        QCOMPARE(count("select * from " + table), 1);
    }

    // A row deleted at another workstation, saved here from the Edit dialog: refused
    // in words, nothing stored, and the list read again without it, a row current.
    void editOfARowGoneElsewhere_data() { addStemRows(); }
    void editOfARowGoneElsewhere()
    {
        QFETCH(QString, stem);
        MasterDb db(testsupport::CurrentEngine());
        const DictKind& kind = testsupport::Found(FindDictKind(stem), stem);
        const QString table = kind.Table();
        std::unique_ptr<QWidget> w(formregistry::Create(QStringLiteral("frmyw_") + stem + QStringLiteral("_View")));
        QVERIFY(w);
        Operator op;
        for (const auto& [num, name] : {std::pair{"01", "甲"}, {"02", "乙"}, {"03", "丙"}}) {
            op.then(fillAndSave(QString::fromUtf8(num), QString::fromUtf8(name)));
            tool(*w, "tolNew");
        }
        QCOMPARE(grid(*w).Rows(), 4);
        grid(*w).SetRow(2);
        MsgBoxResponder::Clear();
        op.then([&](QDialog& d) {
            testsupport::Exec("delete from " + table + " where " + stem + "Num='02'");
            fillAndSave(QStringLiteral("02"), QStringLiteral("乙改"))(d);
            if (d.result() != QDialog::Accepted) click(d, "btnExit");
        });
        tool(*w, "tolEdit");
        QCOMPARE(op.shown, 4);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY2(MsgBoxResponder::Last().text.contains(QStringLiteral("已经被删除（可能是在另一台电脑上），没有保存任何数据。")),
                 qPrintable(MsgBoxResponder::Last().text));
        QCOMPARE(count("select * from " + table + " where " + stem + "Name='乙改'"), 0);
        QCOMPARE(grid(*w).Rows(), 3);
        QCOMPARE(cell(*w, 1, stem + "Name"), QStringLiteral("甲"));
        QCOMPARE(cell(*w, 2, stem + "Name"), QStringLiteral("丙"));
        QCOMPARE(grid(*w).Row(), 2);
    }

    // Each kind's own look: captions, the price-adjustment Edit label, the warehouse
    // tool tip, the income-and-expense close box and tab order, the wider reasons.
    void kindDetails_data() { addStemRows(); }
    void kindDetails()
    {
        QFETCH(QString, stem);
        MasterDb db(testsupport::CurrentEngine());
        const DictKind& kind = testsupport::Found(FindDictKind(stem), stem);
        std::unique_ptr<QWidget> n(formregistry::Create("frmyw_" + stem + "_New"));
        std::unique_ptr<QWidget> e(formregistry::Create("frmyw_" + stem + "_Edit"));
        QVERIFY(qobject_cast<MasterEntryPopup*>(n.get()));
        QVERIFY(qobject_cast<MasterEntryPopup*>(e.get()));
        // The combo buttons of the document forms reach them by name through this interface.
        QVERIFY(CreatePopup<MasterEntryPopup>("frmyw_" + stem + "_Edit"));
        QCOMPARE(n->windowTitle(), kind.newCaption);
        QCOMPARE(e->windowTitle(), kind.editCaption);
        QCOMPARE(n->findChild<QLabel*>("lblTitle")->text(), kind.newCaption);
        QCOMPARE(n->findChild<QLabel*>("lblName")->text(), QStringLiteral("*名称(&N)"));
        QCOMPARE(e->findChild<QLabel*>("lblName")->text(),
                 stem == QLatin1String("Tjyy") ? QStringLiteral("*原因(&N)") : QStringLiteral("*名称(&N)"));
        QCOMPARE(n->findChild<QLabel*>("lblNum")->text(), QStringLiteral("*编号(&B)"));
        QCOMPARE(n->findChild<QLabel*>("lblBz")->text(), QStringLiteral("备注(&1)"));
        QCOMPARE(n->findChild<TextBox*>("txtBz")->MaxLength(), 100);
        QCOMPARE(n->findChild<TextBox*>("txtNum")->MaxLength(), 50);
        const bool closeBox = stem == QLatin1String("Szxm");
        QCOMPARE(bool(n->windowFlags() & Qt::WindowCloseButtonHint), closeBox);
        QVERIFY(!(n->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const QWidget* num = n->findChild<TextBox*>("txtNum");
        const QWidget* name = n->findChild<TextBox*>("txtName");
        const QWidget* save = n->findChild<QPushButton*>("btnSave");
        const QWidget* exit = n->findChild<QPushButton*>("btnExit");
        if (closeBox) {  // New: 保存, 退出, number, name, remark; Edit: 退出, 保存, remark, name, number
            QCOMPARE(nextTab(save), exit);
            QCOMPARE(nextTab(exit), num);
            QCOMPARE(nextTab(e->findChild<QPushButton*>("btnExit")), e->findChild<QPushButton*>("btnSave"));
            QCOMPARE(nextTab(e->findChild<TextBox*>("txtName")), e->findChild<TextBox*>("txtNum"));
        } else {
            QCOMPARE(nextTab(num), name);
            QCOMPARE(nextTab(n->findChild<TextBox*>("txtBz")), save);
        }
        const bool wide = stem.startsWith(QLatin1String("Qt"));
        QCOMPARE(num->minimumWidth() > 220, wide);

        // The field-leave marks, with the warehouse's own name tip.
        testsupport::Saved([&] { kind.addnew(QStringLiteral("N1"), QStringLiteral("名一"), QString()); });
        auto* dlg = static_cast<masterentry::EntryDialog*>(n.get());
        auto leave = [&](const char* control, const QString& text) {
            TextBox* tb = dlg->findChild<TextBox*>(control);
            tb->SetText(text);
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(tb, &out);
            return std::make_pair(tb->BackColor(), tb->toolTip());
        };
        const QColor red(255, 0, 0), white(255, 255, 255);
        QCOMPARE(leave("txtNum", " n1 "), std::make_pair(red, QStringLiteral("数据库中已存在一条相同编号的记录!")));
        QCOMPARE(leave("txtNum", "N2"), std::make_pair(white, QString()));
        QCOMPARE(leave("txtName", "名一"), std::make_pair(red, kind.nameLeaveTip));
        QCOMPARE(leave("txtName", "   "), std::make_pair(white, QString()));
        QCOMPARE(kind.nameLeaveTip, stem == QLatin1String("Ck") ? QStringLiteral("数据库中已存在一条相同简称的记录!")
                                                                : QStringLiteral("数据库中已存在一条相同名称的记录!"));
        // The Edit dialog does not count its own row.
        auto* edit = static_cast<masterentry::EntryDialog*>(e.get());
        edit->mlngId = long(testsupport::Num("select " + stem + "Id from " + kind.Table()));
        edit->Init();
        QCOMPARE(edit->findChild<TextBox*>("txtName")->Text(), QStringLiteral("名一"));
        edit->FieldLeave(QStringLiteral("txtName"));
        QCOMPARE(edit->findChild<TextBox*>("txtName")->BackColor(), white);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    // The refusal lists the rules' sentences with their counts; after the eleventh the
    // list is cut off.
    void deleteCheckLines_data() { testsupport::AddEngineRows(); }
    void deleteCheckLines()
    {
        MasterDb db(testsupport::CurrentEngine());
        testsupport::Saved([] {
            TJsfs_Addnew("J1", "现金", "");
            TCk_Addnew("C1", "主仓", "");
        });
        const QString jsfs = conv::NumText(testsupport::Num("select JsfsId from TJsfs"));
        const QString ck = conv::NumText(testsupport::Num("select CkId from TCk"));
        for (int i = 1; i <= 3; ++i)
            testsupport::Exec(QStringLiteral("insert into TPfxsd (PfxsdId, PfxsdJsfsId) values (%1, %2)").arg(i).arg(jsfs));
        const char* const uses[][2] = {{"TCgjhd", "CgjhdCkId"}, {"TCgthd", "CgthdCkId"}, {"TDkd", "DkdInCkId"},
                                       {"TFqpdd", "FqpddCkId"}, {"TLsthd", "LsthdCkId"}, {"TLsxsd", "LsxsdCkId"},
                                       {"TPdhzd", "PdhzdCkId"}, {"TPfthd", "PfthdCkId"}, {"TQtccd", "QtccdCkId"},
                                       {"TQtjcd", "QtjcdCkId"}, {"TSpcld", "SpcldCkId"}, {"TSpzzd", "SpzzdCkId"}};
        for (const auto& u : uses)
            testsupport::Exec(QStringLiteral("insert into %1 (%2Id, %3) values (7, %4)")
                                  .arg(QString::fromLatin1(u[0]), QString::fromLatin1(u[0]).mid(1), QString::fromLatin1(u[1]), ck));

        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Jsfs_View"));
        grid(*w).SetRow(1);
        tool(*w, "tolDel");
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("不能删除该结算方式，详细原因如下：\r\n    该结算方式在 3 张批发销售单中用到。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("TVRN"));
        QCOMPARE(MsgBoxResponder::Last().buttons, vb::vbOKOnly);
        QCOMPARE(MsgBoxResponder::Last().icon, 0);
        QCOMPARE(grid(*w).Rows(), 2);
        QCOMPARE(count("select * from TJsfs"), 1);

        std::unique_ptr<QWidget> c(formregistry::Create("frmyw_Ck_View"));
        grid(*c).SetRow(1);
        tool(*c, "tolDel");
        const QStringList lines = MsgBoxResponder::Last().text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(), QStringLiteral("不能删除该仓库，详细原因如下："));
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines.last(), QStringLiteral("......(还有更多)"));
        QVERIFY(lines.contains(QStringLiteral("    该仓库在 1 张调库单的调入仓中用到。")));
        QCOMPARE(count("select * from TCk"), 1);
    }

    // A failed write loses nothing the operator typed: a refused insert
    // or update keeps the dialog open with blnIsCancel true, a refused delete keeps its row.
    void failedWritesKeepWhatWasTyped_data() { testsupport::AddEngineRows(); }
    void failedWritesKeepWhatWasTyped()
    {
        MasterDb db(testsupport::CurrentEngine());
        testsupport::Saved([] { TYhfs_Addnew("Y1", "快递", ""); });
        refuse("TYhfs", "INSERT");
        refuse("TYhfs", "UPDATE");
        refuse("TYhfs", "DELETE");
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Yhfs_View"));
        Operator op;
        bool stayedOpen = false;
        auto saveAndLook = [&](QDialog& d) {
            type(d, "txtNum", "Y2");
            type(d, "txtName", "自提");
            click(d, "btnSave");
            stayedOpen = d.result() != QDialog::Accepted && static_cast<MasterEntryPopup&>(d).blnIsCancel &&
                         d.findChild<TextBox*>("txtName")->Text() == QStringLiteral("自提");
            click(d, "btnExit");
        };
        op.then(saveAndLook);
        tool(*w, "tolNew");
        QVERIFY(stayedOpen);
        QVERIFY(MsgBoxResponder::Last().text.startsWith(QStringLiteral("程序执行异常")));
        QCOMPARE(grid(*w).Rows(), 2);
        QCOMPARE(count("select * from TYhfs"), 1);

        stayedOpen = false;
        grid(*w).SetRow(1);
        op.then(saveAndLook);
        tool(*w, "tolEdit");
        QVERIFY(stayedOpen);
        QCOMPARE(cell(*w, 1, "YhfsName"), QStringLiteral("快递"));
        QCOMPARE(testsupport::Value("select YhfsName from TYhfs").toString(), QStringLiteral("快递"));

        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        tool(*w, "tolDel");
        QCOMPARE(grid(*w).Rows(), 2);
        QCOMPARE(count("select * from TYhfs"), 1);
        QVERIFY(MsgBoxResponder::Last().text.startsWith(QStringLiteral("程序执行异常")));
    }

    // The other stock-out reasons open beside the other windows, as a child of the
    // frame; 退出 closes that window (and its layout is kept).
    void modelessInTheFrame_data() { testsupport::AddEngineRows(); }
    void modelessInTheFrame()
    {
        MasterDb db(testsupport::CurrentEngine());
        testsupport::Saved([] { TQtccyy_Addnew("1", "报损", ""); });
        frmxt_MDI f;
        f.show();
        const auto windowsBefore = f.MdiArea()->subWindowList().size();  // the main window
        QPointer<QWidget> w = OpenForm("frmyw_Qtccyy_View");
        QVERIFY(w);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        QCOMPARE(grid(*w).Rows(), 2);
        grid(*w).SetColWidth(grid(*w).ColIndex("QtccyyBz"), 2222);
        QCOMPARE(OpenForm("frmyw_Qtccyy_View"), w.data());
        tool(*w, "tolExit");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QCOMPARE(f.MdiArea()->subWindowList().size(), windowsBefore);
        std::unique_ptr<QWidget> again(formregistry::Create("frmyw_Qtccyy_View"));
        QCOMPARE(grid(*again).ColWidth(grid(*again).ColIndex("QtccyyBz")), 2222);
    }

    // A sort by a header keeps the selected row current and the marker on it; the
    // operator's column widths come back at the next opening.
    void sortAndLayout_data() { testsupport::AddEngineRows(); }
    void sortAndLayout()
    {
        MasterDb db(testsupport::CurrentEngine());
        testsupport::Saved([] {
            TZffs_Addnew("3", "丙", "");
            TZffs_Addnew("1", "甲", "");
            TZffs_Addnew("2", "乙", "");
        });
        {
            std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Zffs_View"));
            VSFlexGrid& g = grid(*w);
            QCOMPARE(g.Rows(), 4);
            g.SetRow(3);  // "3": listed by number
            g.SetCol(g.ColIndex("ZffsNum"));
            g.SetSort(flex::flexSortGenericDescending);
            QCOMPARE(g.Row(), 1);
            QCOMPARE(g.TextMatrix(g.Row(), g.ColIndex("ZffsNum")), QStringLiteral("3"));
            QVERIFY(!g.CellPicture(g.Row(), 0).isNull());
            QVERIFY(g.CellPicture(3, 0).isNull());
            g.SetColWidth(g.ColIndex("ZffsName"), 3333);
        }
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Zffs_View"));
        QCOMPARE(grid(*w).ColWidth(grid(*w).ColIndex("ZffsName")), 3333);
    }
    // Every list of the staff and dictionary windows comes by its records' numbers (case
    // ignored, then by character code, whatever the server's locale), then by id, on
    // both engines: the records saved in another order than listed.  The role window's
    // three grids are among them, the members of the role listed first too.
    void listsInStableOrder_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("stem");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + u'/';
            for (const DictKind& k : DictKinds()) {
                const QString& stem = k.stem;
                QTest::newRow(qPrintable(en + stem)) << int(e) << QStringLiteral("frmyw_") + stem + QStringLiteral("_View")
                                                     << QStringLiteral("grdView") << stem;
            }
            const char* const others[][3] = {{"frmyw_Ywy_View", "grdView", "Ywy"}, {"frmyw_Czy_View", "grdView", "Czy"},
                                             {"frmyw_Js_View", "grdView", "Js"},   {"frmyw_Js_Czy", "grdJs", "Js"},
                                             {"frmyw_Js_Czy", "grdAllCzy", "Czy"}, {"frmyw_Js_Czy", "grdJsCzy", "Czy"}};
            for (const auto& o : others)
                QTest::newRow(qPrintable(en + QString::fromLatin1(o[0]) + u'.' + QString::fromLatin1(o[1])))
                    << int(e) << QString::fromLatin1(o[0]) << QString::fromLatin1(o[1]) << QString::fromLatin1(o[2]);
        }
    }
    void listsInStableOrder()
    {
        QFETCH(QString, form);
        QFETCH(QString, grid);
        QFETCH(QString, stem);
        MasterDb db(testsupport::CurrentEngine());
        const QStringList& codes = listorder::SavedCodes();
        std::vector<long> roles, operators;
        testsupport::Saved([&] {
            for (int i = 0; i < codes.size(); ++i) {
                const QString name = QStringLiteral("名%1").arg(i);
                if (const DictKind* k = FindDictKind(stem)) k->addnew(codes[i], name, QString());
                else if (stem == QLatin1String("Ywy")) TYwy_Addnew(codes[i], name, QString(), QString(), QString(), 0);
                if (stem == QLatin1String("Js") || form == QLatin1String("frmyw_Js_Czy"))
                    roles.push_back(TJs_Addnew(codes[i], name, QString()));
                if (stem == QLatin1String("Czy") || form == QLatin1String("frmyw_Js_Czy"))
                    operators.push_back(TCzy_Addnew(codes[i], name, QStringLiteral("u%1").arg(i), EmptyPasswordHash(), QString()));
            }
        });
        // Every operator belongs to the role listed first.
        if (!operators.empty() && !roles.empty()) AddJsCzyRows(roles[size_t(codes.indexOf(listorder::ListedCodes().front()))], operators);
        std::unique_ptr<QWidget> w(formregistry::Create(form));
        QVERIFY(w);
        auto* g = w->findChild<VSFlexGrid*>(grid);
        QVERIFY(g);
        QCOMPARE(listorder::Column(*g, stem + QStringLiteral("Num")), listorder::ListedCodes());
        // The two records of one number (case ignored) in the order they were saved.
        const int tie = g->FixedRows() + int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QVERIFY(g->ValueMatrix(tie, g->ColIndex(stem + QStringLiteral("Id"))) < g->ValueMatrix(tie + 1, g->ColIndex(stem + QStringLiteral("Id"))));
    }
};

TVRN_TEST_MAIN(TestDictionaries)
#include "tst_dictionaries.moc"
