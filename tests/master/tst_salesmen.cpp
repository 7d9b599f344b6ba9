// Salesmen and their commission rates: the dialogs, the rate grid of the selected
// salesman, goods pushed through InitBonusRateRowById (twice gives one row), rate
// edits by the leading-number rule, the pop-up's enabling, deleting a rate, and a
// salesman deleted with his rates so that an id handed out again inherits none.
#include "refusedscans.h"
#include "masterfixture.h"
#include "listorder.h"
#include "data/dialect.h"
#include "master/frmyw_Ywy.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/vsgrid.h"
#include "popups/popupprotocol.h"
#include "records/master_writers.h"
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <memory>

using namespace masterfx;

namespace {
// A tool that opens a modal dialog runs it inside trigger(), so the operator's steps or the
// message-box answer must be queued before this is called. The lookups are not checked: a misspelt
// tool name is an error in the test itself.
void tool(QWidget& w, const char* name)
{
    w.findChild<ActiveBar*>(QStringLiteral("mnuMain"))->Bands(QStringLiteral("bndMenu"))->Tools(QString::fromLatin1(name))->trigger();
}

// QString::arg replaces every %1 at once, so the id makes all the codes distinct: id 11 gives code
// 01-0011, barcode 69011 and number N11.
void addGoods(long id, const char* name)
{
    testsupport::Exec(QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw) values "
                                     "(%1, '01-00%1', '690%1', 'N%1', '%2', 'G', '个')")
                          .arg(id)
                          .arg(QString::fromUtf8(name)));
}

// Returns the new salesman's id, which the tests use to find his row and to attach rates. His own
// rate is 0 and the other texts are blank.
long addYwy(const char* num, const char* name)
{
    return testsupport::Saved([&] { return TYwy_Addnew(num, QString::fromUtf8(name), "", "", "", 0); });
}

// Finds a row by the number in the named column, starting below the header. It gives the grid's
// own row number, so a hit is at least FixedRows(), and -1 when no row matches; with several
// matches the first one wins.
int rowOf(VSFlexGrid& g, const char* key, double value)
{
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (conv::Val(g.TextMatrix(r, g.ColIndex(key))) == value) return r;
    return -1;
}

// Types into a cell of the grid as the operator does, and ends the edit with Enter.
bool typeIntoCell(VSFlexGrid& g, int row, int col, const QString& text)
{
    g.Select(row, col);
    g.EditCell();
    // The model does not count the header rows, so the grid's row is shifted: with one fixed row,
    // grid row 1 is model row 0.
    auto* ed = qobject_cast<QLineEdit*>(g.indexWidget(g.model()->index(row - g.FixedRows(), col)));
    // No line edit in the cell means the grid refused to start an edit; callers check the result,
    // so this fails the test instead of crashing it.
    if (!ed) return false;
    // setText replaces the old content, so the cell ends up with exactly this text, leading spaces
    // included, and Return then commits it.
    ed->setText(text);
    QTest::keyClick(ed, Qt::Key_Return);
    QCoreApplication::processEvents();
    return true;
}
} // namespace

// Each test opens its own database, stores its goods and salesmen, and only then creates the
// salesman window, so the window loads them on opening. Results are checked twice where it
// matters: in the grid and by a query on the table.
class TestSalesmen : public QObject {
    Q_OBJECT
private slots:
    // A long telephone number shows whole in the list, as in the pickers.
    void telephoneShowsWhole_data() { testsupport::AddEngineRows(); }
    void telephoneShowsWhole()
    {
        MasterDb db(testsupport::CurrentEngine());
        // The number mixes digits, dashes, a Chinese word and a second number, which makes it much
        // wider than an ordinary telephone number.
        testsupport::Exec("insert into TYwy (YwyId, YwyNum, YwyName, YwyTel) values (1,'Y1','张三','0755-88886666-8001 转 2 / 13800138000')");
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Ywy_View"));
        QVERIFY(w);
        w->show();
        QCoreApplication::processEvents();
        VSFlexGrid& g = *w->findChild<VSFlexGrid*>("grdView");
        QCOMPARE(g.Rows(), 2);
        const int c = g.ColIndex("YwyTel");
        QCOMPARE(g.TextMatrix(1, c), QStringLiteral("0755-88886666-8001 转 2 / 13800138000"));
        // An empty string means the text is not cut. The index is the model's, so its row 0 is the
        // same salesman as grid row 1 above.
        QCOMPARE(testsupport::CellTextCut(g, g.Model()->index(0, c)), QString());
    }

    void dialogs_data() { testsupport::AddEngineRows(); }
    // Takes one salesman through the dialogs in order: a blank entry refused, a full entry stored,
    // the same number and name refused for a second salesman, and an edit that keeps both. The
    // later steps rely on the row the second step leaves in the list.
    void dialogs()
    {
        MasterDb db(testsupport::CurrentEngine());
        QVERIFY(CreatePopup<MasterEntryPopup>("frmyw_Ywy_New"));
        QVERIFY(CreatePopup<MasterEntryPopup>("frmyw_Ywy_Edit"));
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Ywy_View"));
        QVERIFY(qobject_cast<QDialog*>(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("业务员"));
        Operator op;
        // The number is a single space, so the refusal shows that spaces alone count as empty.
        // Both complaints must come together in one box.
        op.then(fillAndSave(" ", ""));
        tool(*w, "tolNew");
        QCOMPARE(boxTexts(), QStringList{"由于以下原因，保存中止，请修正后重试：\r\n    编号不能为空；\r\n    名称不能为空；"});
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("进销存管理系统 提示信息"));
        MsgBoxResponder::Clear();
        op.then([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("新增业务员"));
            // Typed with spaces on both sides; the saved field is compared with the trimmed
            // "13800" below.
            type(d, "txtTel", " 13800 ");
            type(d, "txtAdr", "北京");
            d.findChild<NumberBox*>("txtBonusRate")->SetValue(0.05);
            fillAndSave(" Y1 ", "张三", "备注")(d);
            // The dialog's fields are read inside the step, after the save, while the dialog still
            // exists. They hold the accepted values the caller works with.
            auto& y = static_cast<frmyw_Ywy_Dialog&>(d);
            QCOMPARE(y.mstrTel, QStringLiteral("13800"));
            QCOMPARE(y.mstrAdr, QStringLiteral("北京"));
            QCOMPARE(y.mdblBonusRate, 0.05);
            QCOMPARE(y.mstrName, QStringLiteral("张三"));
        });
        tool(*w, "tolNew");
        QVERIFY(MsgBoxResponder::Records().empty());
        VSFlexGrid& g = *w->findChild<VSFlexGrid*>("grdView");
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.TextMatrix(1, g.ColIndex("YwyBonusRate")), QStringLiteral("0.05"));
        QCOMPARE(g.TextMatrix(1, g.ColIndex("YwyNum")), QStringLiteral("Y1"));

        // "y1 " must clash with the stored "Y1", and " 张三" with "张三": letter case and outer spaces
        // do not make a number or name new. Both clashes are reported in one box.
        op.then(fillAndSave("y1 ", " 张三"));
        tool(*w, "tolNew");
        QCOMPARE(boxTexts(), QStringList{"由于以下原因，保存中止，请修正后重试：\r\n    数据库中已存在一条相同编号的记录!"
                                         "\r\n    数据库中已存在一条相同名称的记录!"});

        MsgBoxResponder::Clear();
        // The edit tool works on the current row, so the salesman is made current first.
        g.SetRow(1);
        op.then([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("修改业务员"));
            QCOMPARE(d.findChild<NumberBox*>("txtBonusRate")->Value(), 0.05);
            QCOMPARE(d.findChild<TextBox*>("txtTel")->Text(), QStringLiteral("13800"));
            d.findChild<NumberBox*>("txtBonusRate")->SetValue(0.1);
            click(d, "btnSave");  // its own number and name
            // The save must not see the salesman's own record as a duplicate; blnIsCancel staying
            // false shows that the dialog ended by saving.
            QVERIFY(!static_cast<MasterEntryPopup&>(d).blnIsCancel);
        });
        tool(*w, "tolEdit");
        QVERIFY(MsgBoxResponder::Records().empty());
        QCOMPARE(g.TextMatrix(1, g.ColIndex("YwyBonusRate")), QStringLiteral("0.1"));
    }

    // The rate grid follows the selected salesman; pushed goods come once; the rate
    // column alone is edited, each accepted edit stored at once.
    void rates_data() { testsupport::AddEngineRows(); }
    // Goes from following the selection, through pushing goods, to editing one pushed rate. The
    // edits act on the row that InitBonusRateRowById(11) created for the second salesman, so the
    // parts depend on their order.
    void rates()
    {
        MasterDb db(testsupport::CurrentEngine());
        addGoods(11, "苹果");
        addGoods(12, "梨");
        addGoods(13, "桃");
        const long y1 = addYwy("Y1", "甲"), y2 = addYwy("Y2", "乙");
        // The salesmen get different numbers of rates, two and one, so the row count alone tells
        // whose rates the grid shows.
        testsupport::Saved([&] {
            TYwySpBonusRate_Addnew(11, y1, 0.02);
            TYwySpBonusRate_Addnew(12, y1, 0.03);
            TYwySpBonusRate_Addnew(13, y2, 0.04);
        });
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Ywy_View"));
        auto* v = qobject_cast<frmyw_Ywy_View*>(w.get());
        QVERIFY(v);
        VSFlexGrid& ywy = *v->grdView;
        VSFlexGrid& rate = *v->grdBonusRate;
        QCOMPARE(ywy.Row(), rowOf(ywy, "YwyId", y1));
        // Three rows are the header and the two rates of the first salesman, who is current as
        // soon as the window opens.
        QCOMPARE(rate.Rows(), 3);
        QVERIFY(rowOf(rate, "SpId", 12) > 0);
        const QString stamp = rate.TextMatrix(1, rate.ColIndex("YwySpBonusRateEDate"));
        QVERIFY2(QRegularExpression("^\\d{4}年\\d\\d月\\d\\d日\\d\\d时\\d\\d分\\d\\d秒$").match(stamp).hasMatch(), qPrintable(stamp));
        // Moving the current row by code is enough to refill the rate grid; no click is needed.
        ywy.SetRow(rowOf(ywy, "YwyId", y2));
        QCOMPARE(rate.Rows(), 2);
        QCOMPARE(rate.TextMatrix(1, rate.ColIndex("SpName")), QStringLiteral("桃"));

        // Pushed through the browser's interface: a goods item listed already is skipped.
        SpBonusRateTarget* target = dynamic_cast<SpBonusRateTarget*>(w.get());
        QVERIFY(target);
        // Item 13 is already listed and 11 is pushed twice, so three calls add one row: the
        // header, 13 and 11 make the three rows expected. The table must agree with two records,
        // since a pushed item is stored at once.
        target->InitBonusRateRowById(11);
        target->InitBonusRateRowById(11);
        target->InitBonusRateRowById(13);
        QCOMPARE(rate.Rows(), 3);
        QCOMPARE(count(QStringLiteral("select * from TYwySpBonusRate where YwySpBonusRateYwyId=%1").arg(y2)), 2);
        const int pushed = rowOf(rate, "SpId", 11);
        // A pushed item starts with the rate 0, which is also the value the refused edits below
        // must leave in place.
        QCOMPARE(rate.TextMatrix(pushed, rate.ColIndex("YwySpBonusRateBonusRate")), QStringLiteral("0"));
        QCOMPARE(rate.TextMatrix(pushed, rate.ColIndex("SpName")), QStringLiteral("苹果"));

        // Only the rate column starts an edit.
        rate.show();
        rate.Select(pushed, rate.ColIndex("SpName"));
        rate.EditCell();
        QVERIFY(!rate.IsEditing());
        // Kept as text because it is only joined into the SQL below; it names the one record whose
        // rate and date are followed.
        const QString rateId = rate.TextMatrix(pushed, rate.ColIndex("YwySpBonusRateId"));
        // A text that is no figure ("abc", "5%", "7.5x") is refused in one box, the rate
        // kept as stored and not stamped; full-width digits are the figure.
        const struct {
            const char* typed;
            const char* shown;
            double stored;
        } refusedEdits[] = {{"abc", "0", 0}, {"5%", "0", 0}, {" 7.5x", "0", 0}};
        for (const auto& e : refusedEdits) {
            MsgBoxResponder::Clear();
            // The date is set back to 2001 directly in the table before each attempt. A refused
            // edit must leave that year, so even a write of the unchanged rate would be noticed by
            // its new stamp.
            testsupport::Exec("update TYwySpBonusRate set YwySpBonusRateEDate=" +
                              CnvrtDateForSql(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))) + " where YwySpBonusRateId=" + rateId);
            // True here only says that the cell opened for editing; the refusal comes when Return
            // ends the edit and is seen in the single box.
            QVERIFY(typeIntoCell(rate, pushed, rate.ColIndex("YwySpBonusRateBonusRate"), QString::fromUtf8(e.typed)));
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QCOMPARE(rate.TextMatrix(pushed, rate.ColIndex("YwySpBonusRateBonusRate")), QString::fromLatin1(e.shown));
            // Asked of the table as well, because the grid could show the old rate while a wrong
            // one had been stored.
            QCOMPARE(testsupport::Num("select YwySpBonusRateBonusRate from TYwySpBonusRate where YwySpBonusRateId=" + rateId),
                     e.stored);
            QCOMPARE(testsupport::Value("select YwySpBonusRateEDate from TYwySpBonusRate where YwySpBonusRateId=" + rateId)
                         .toDateTime()
                         .date()
                         .year(),
                     2001);
        }
        MsgBoxResponder::Clear();
        // Accepted texts: a leading space is dropped, so " 7.5" shows as "7.5", and the full-width
        // digit is turned into a plain 5 before it is shown and stored. Nothing limits the rate to
        // a fraction of 1.
        const struct {
            const char* typed;
            const char* shown;
            double stored;
        } edits[] = {{"0.05", "0.05", 0.05}, {"５", "5", 5}, {" 7.5", "7.5", 7.5}};
        for (const auto& e : edits) {
            testsupport::Exec("update TYwySpBonusRate set YwySpBonusRateEDate=" +
                              CnvrtDateForSql(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))) + " where YwySpBonusRateId=" + rateId);
            QVERIFY(typeIntoCell(rate, pushed, rate.ColIndex("YwySpBonusRateBonusRate"), QString::fromUtf8(e.typed)));
            QCOMPARE(rate.TextMatrix(pushed, rate.ColIndex("YwySpBonusRateBonusRate")), QString::fromLatin1(e.shown));
            QCOMPARE(testsupport::Num("select YwySpBonusRateBonusRate from TYwySpBonusRate where YwySpBonusRateId=" + rateId),
                     e.stored);
            // The date was put back to 2001 just before, so a later year proves that this very
            // edit stamped the record.
            QVERIFY(testsupport::Value("select YwySpBonusRateEDate from TYwySpBonusRate where YwySpBonusRateId=" + rateId)
                        .toDateTime()
                        .date()
                        .year() > 2001);
        }
        // The box records were cleared before the loop, so one check at the end covers all three
        // accepted edits.
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A barcode scanned into a commission rate (its digits, then Enter, into the cell that
    // has the focus) is refused in one box before anything is stored; the rate stays.
    void scanIntoARateRefused_data() { testsupport::AddEngineRows(); }
    // Types real key presses into the focused widget instead of filling the editor as typeIntoCell
    // does, because a scanner sends its digits one by one and then Enter.
    void scanIntoARateRefused()
    {
        MasterDb db(testsupport::CurrentEngine());
        addGoods(11, "苹果");
        addGoods(12, "梨");
        addGoods(13, "桃");
        // A 13-digit and an 8-digit code are put on goods other than the one whose rate is edited;
        // item 11 keeps its short code from addGoods.
        testsupport::Exec("update TSp set SpTm='6940000000028' where SpId=12");
        testsupport::Exec("update TSp set SpTm='69400035' where SpId=13");
        const long y1 = addYwy("Y1", "甲");
        testsupport::Saved([&] { TYwySpBonusRate_Addnew(11, y1, 0.02); });
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Ywy_View"));
        auto* v = qobject_cast<frmyw_Ywy_View*>(w.get());
        QVERIFY(v);
        v->resize(1000, 700);
        v->show();
        // QApplication::focusWidget() is null while no window of the program is active, and the
        // key presses below are sent to it, so the window must be active first.
        QApplication::setActiveWindow(v);
        QVERIFY(QTest::qWaitForWindowActive(v));
        VSFlexGrid& rate = *v->grdBonusRate;
        const int row = rowOf(rate, "SpId", 11), c = rate.ColIndex("YwySpBonusRateBonusRate");
        QVERIFY(row > 0);
        // The message names the column by its caption, read from the last header row, so the
        // expected text follows the grid's heading.
        const QString caption = rate.TextMatrix(rate.FixedRows() - 1, c).trimmed();
        for (const auto& [typed, words] : testsupport::kRefusedScans) {
            MsgBoxResponder::Clear();
            // Each round starts again from the grid with the rate cell selected, so an editor left
            // from the round before cannot receive the digits.
            rate.setFocus();
            rate.Select(row, c);
            // The focused widget is asked for at every key: the first digit may open the cell's
            // editor, and the rest must then go there and not to the grid.
            for (const char ch : QByteArray(typed)) QTest::keyClick(QApplication::focusWidget(), ch);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            // Exactly one box is expected, its words filled with the column's caption and the
            // digits typed.
            QCOMPARE(boxTexts(), QStringList{QString::fromUtf8(words).arg(caption, QString::fromLatin1(typed))});
            QCOMPARE(rate.TextMatrix(row, c), QStringLiteral("0.02"));
            // No condition is needed, since the table holds only the one rate added above.
            QCOMPARE(testsupport::Num("select YwySpBonusRateBonusRate from TYwySpBonusRate"), 0.02);
        }
    }

    // The pop-up's items follow the rows; 添加 says the browser is not there yet; a rate
    // is deleted after the question; a salesman goes with his rates.
    // A salesman's rates come by the goods' code (case ignored, then by character code,
    // whatever the server's locale), then by the rate's id, on both engines: saved in
    // another order.
    void ratesInStableOrder_data() { testsupport::AddEngineRows(); }
    void ratesInStableOrder()
    {
        MasterDb db(testsupport::CurrentEngine());
        const QStringList& codes = listorder::SavedCodes();
        // The goods' ids follow the saving order: the first code gets id 31, the next 32, and so
        // on. The rates are added in the same order, so their ids rise with the goods' ids.
        for (int i = 0; i < codes.size(); ++i)
            testsupport::Exec("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpJldw) values (?, ?, '', '', ?, '个')",
                              {31 + i, codes[i], codes[i]});
        const long y = addYwy("Y1", "甲");
        testsupport::Saved([&] {
            for (int i = 0; i < codes.size(); ++i) TYwySpBonusRate_Addnew(31 + i, y, 0.01);
        });
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Ywy_View"));
        auto* v = qobject_cast<frmyw_Ywy_View*>(w.get());
        QVERIFY(v);
        QCOMPARE(listorder::Column(*v->grdBonusRate, "SpCode"), listorder::ListedCodes());
        // Finds where the tied codes begin in the expected list. The tied goods are 33 and 35,
        // saved third and fifth; the rate of 33 was added first and has the lower id, so it must
        // come first.
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QCOMPARE(listorder::Column(*v->grdBonusRate, "SpId").mid(tie, 2), (QStringList{"33", "35"}));
    }

    // The rate grid's menu by keys alone: Alt+R to the grid, Shift+F10 or the menu key
    // opens 添加/删除/表格设置 at the grid, Down to 添加 and Return shows the goods
    // browser over the salesman window.
    void ratesMenuByKeys_data()
    {
        // The key and modifier travel as plain ints and are turned back into Qt's types where they
        // are pressed.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    }
    // Each step takes up where the last one left the focus: salesman grid, rate grid, menu,
    // browser. The mouse is never used, so a step that loses the focus fails the next check.
    void ratesMenuByKeys()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        testsupport::SqliteOnly("the keys to a menu do not depend on the engine");
        MasterDb db(DbEngine::SQLite);
        addGoods(31, "茶");
        const long y = addYwy("Y1", "甲");
        testsupport::Saved([&] { TYwySpBonusRate_Addnew(31, y, 0.1); });
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Ywy_View"));
        auto* v = qobject_cast<frmyw_Ywy_View*>(w.get());
        QVERIFY(v);
        w->resize(1000, 600);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Starting in the salesman grid makes the shortcut prove itself: the rate grid can only
        // have the focus afterwards if Alt+R moved it.
        v->grdView->setFocus();
        QTest::keyClick(v->grdView, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->grdBonusRate));
        QTest::keyClick(v->grdBonusRate, Qt::Key(key), Qt::KeyboardModifiers(mods));
        // The menu is looked for after the key press has returned, so it must open without
        // blocking; a menu run with exec() would hold the test at the key press.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(menu, "no menu opened");
        QCOMPARE(menu->objectName(), QStringLiteral("popBonusRate"));
        // A menu's position is in screen coordinates, so the grid's visible area is mapped to the
        // screen before the two are compared. It shows that the menu opens at the grid even though
        // no mouse position was given.
        QWidget* port = v->grdBonusRate->viewport();
        QVERIFY(QRect(port->mapToGlobal(QPoint(0, 0)), port->size()).contains(menu->pos()));
        // A menu opened this way may have no active item yet, so Down is pressed until the wanted
        // one is active, at most four times; the checks after the loop fail if it was not reached.
        for (int i = 0; i < 4 && (!menu->activeAction() || menu->activeAction()->objectName() != QStringLiteral("tolBonusRateNew")); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("tolBonusRateNew"));
        QString shownName;
        // Takes the place of running the dialog: it notes the dialog's name and returns 0 at once,
        // so nothing waits for a user. It has to be set before Return is pressed, because the
        // browser is shown from within that key press.
        SetModalRunner([&](QDialog& d) {
            shownName = d.objectName();
            return 0;
        });
        QTest::keyClick(menu, Qt::Key_Return);
        // The runner refers to local variables of this test, so it is taken out again before they
        // go out of scope.
        SetModalRunner({});
        UnloadSpViewer();
        QCOMPARE(shownName, QStringLiteral("frmpop_SpViewer"));
        QVERIFY(!QApplication::activePopupWidget());
    }

    // Follows the pop-up through no salesman, a salesman without rates and one with two, then
    // deletes a rate and at last the salesman. Counts carry over from step to step: two rates,
    // then one, then none.
    void popUpAndDeletes_data() { testsupport::AddEngineRows(); }
    void popUpAndDeletes()
    {
        MasterDb db(testsupport::CurrentEngine());
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Ywy_View"));
        auto* v = qobject_cast<frmyw_Ywy_View*>(w.get());
        Band* pop = w->findChild<ActiveBar*>("abrPopMenu")->Bands("popBonusRate");
        // Called directly, so the items' state can be checked without opening the menu. With no
        // salesman in the list, neither adding nor deleting is possible.
        v->PreparePopBonusRate();
        QVERIFY(!pop->Tools("tolBonusRateNew")->Enabled());
        QVERIFY(!pop->Tools("tolBonusRateDel")->Enabled());
        // The window is dropped and built again after the records are stored, so that it loads
        // them. The pointers v and pop belong to the old window and must be fetched anew below.
        w.reset();

        addGoods(21, "茶");
        addGoods(22, "糖");
        const long y1 = addYwy("Y1", "甲");
        const long y2 = addYwy("Y2", "乙");
        testsupport::Saved([&] {
            TYwySpBonusRate_Addnew(21, y2, 0.1);
            TYwySpBonusRate_Addnew(22, y2, 0.2);
        });
        w.reset(formregistry::Create("frmyw_Ywy_View"));
        v = qobject_cast<frmyw_Ywy_View*>(w.get());
        pop = w->findChild<ActiveBar*>("abrPopMenu")->Bands("popBonusRate");
        // This salesman has no rates: one can be added, but there is none to delete, so the two
        // items differ here.
        v->grdView->SetRow(rowOf(*v->grdView, "YwyId", y1));
        v->PreparePopBonusRate();
        QVERIFY(pop->Tools("tolBonusRateNew")->Enabled());
        QVERIFY(!pop->Tools("tolBonusRateDel")->Enabled());
        // 添加 shows the goods browser modally over the salesman window, aimed at it.
        QString shownName;
        QWidget* shownTarget = nullptr;
        // Stands in for the modal run and reads the browser's target while it is being shown; the
        // target must be this very window, since pushed goods go there.
        SetModalRunner([&](QDialog& d) {
            shownName = d.objectName();
            if (auto* b = qobject_cast<PushBrowser*>(&d)) shownTarget = b->frmTarget;
            return 0;
        });
        pop->Tools("tolBonusRateNew")->trigger();
        SetModalRunner({});
        UnloadSpViewer();
        QCOMPARE(shownName, QStringLiteral("frmpop_SpViewer"));
        QCOMPARE(shownTarget, w.get());

        v->grdView->SetRow(rowOf(*v->grdView, "YwyId", y2));
        QCOMPARE(v->grdBonusRate->Rows(), 3);
        // The current rate row decides what is deleted, and its goods' name, 糖, appears in the
        // question.
        v->grdBonusRate->SetRow(rowOf(*v->grdBonusRate, "SpId", 22));
        v->PreparePopBonusRate();
        QVERIFY(pop->Tools("tolBonusRateDel")->Enabled());
        // The question is asked while the tool runs, so its answer has to be waiting beforehand.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        pop->Tools("tolBonusRateDel")->trigger();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除当前业务员对商品“糖”的提成信息吗？"));
        QCOMPARE(count("select * from TYwySpBonusRate"), 2);
        // A use that came while the question was open: 是 is refused in the rule's words.
        MsgBoxResponder::Clear();
        refuseWhileAsked(QStringLiteral("TYwySpBonusRate"), QStringLiteral("YwySpBonusRateId"));
        pop->Tools("tolBonusRateDel")->trigger();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("不能删除该提成信息，详细原因如下：\r\n被引用 1 次。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("TVRN"));
        QCOMPARE(count("select * from TYwySpBonusRate"), 2);
        // After the refusal the rate must still be listed: the header and two rates.
        QCOMPARE(v->grdBonusRate->Rows(), 3);
        // Lifts the refusal set up above; the same delete, answered with yes, now goes through.
        allowDeletesOf(QStringLiteral("TYwySpBonusRate"));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        pop->Tools("tolBonusRateDel")->trigger();
        QCOMPARE(count("select * from TYwySpBonusRate"), 1);
        QCOMPARE(v->grdBonusRate->Rows(), 2);

        // A salesman named on a document stays, and so do his rates.
        testsupport::Exec(QStringLiteral("insert into TPfxsd (PfxsdId, PfxsdYwyId) values (1, %1)").arg(y2));
        // The salesman selected earlier, 乙, is still current. No answer is queued, because the
        // refusal comes in place of the question.
        tool(*w, "tolDel");
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("不能删除该业务员，详细原因如下：\r\n    该业务员在 1 张批发销售单中用到。"));
        QCOMPARE(count("select * from TYwySpBonusRate"), 1);

        // Deleted, he takes his rates with him: the next salesman gets his id again
        // and starts without rates.
        testsupport::Exec("delete from TPfxsd");
        MsgBoxResponder::PushAnswer(vb::vbYes);
        tool(*w, "tolDel");
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除业务员“乙”吗？"));
        QCOMPARE(count("select * from TYwy"), 1);
        QCOMPARE(count("select * from TYwySpBonusRate"), 0);
        QCOMPARE(v->grdView->Rows(), 2);
        QCOMPARE(v->grdBonusRate->Rows(), 1);  // the remaining salesman has none
        // The new salesman receives the very id just freed, so any rate left behind under that id
        // would become his; the next check shows there is none.
        QCOMPARE(addYwy("Y3", "丙"), y2);
        QCOMPARE(count(QStringLiteral("select * from TYwySpBonusRate where YwySpBonusRateYwyId=%1").arg(y2)), 0);
    }
};

TVRN_TEST_MAIN(TestSalesmen)
#include "tst_salesmen.moc"
