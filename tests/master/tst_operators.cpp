// Operators: the fault lines (the empty ones alone, then the duplicates, the hidden
// administrator counting), the Edit dialog accepting its own values, passwords kept
// only as hashes (an empty Edit box keeping the stored one, a new one accepted at the
// login in any letter case), and deletes refused with the rules' sentences.
#include "masterfixture.h"
#include "master/frmyw_Czy.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "records/master_writers.h"
#include "admin/loginchecks.h"
#include <memory>

using namespace masterfx;

namespace {
// First line of the box for a refused save. faultLines builds its expected text from it and
// compares the whole box, so a change of wording or punctuation in the dialog shows up here.
const QString kHeader = QStringLiteral("由于以下原因，保存中止，请修正后重试：");

// Sets off a tool of the list window's menu band. Callers check the grid and the table right after
// it, so dialog steps and box answers must be queued before the call.
void tool(QWidget& w, const char* name)
{
    w.findChild<ActiveBar*>(QStringLiteral("mnuMain"))->Bands(QStringLiteral("bndMenu"))->Tools(QString::fromLatin1(name))->trigger();
}
// The grid of the list window. Row 0 is the heading, so an empty list has Rows() 1 and the first
// operator stands in row 1.
VSFlexGrid& grid(QWidget& w) { return *w.findChild<VSFlexGrid*>(QStringLiteral("grdView")); }

// Returns a step to script on an Operator, or to call directly on an open dialog. The strings are
// captured by value, because the step runs after this function has returned.
std::function<void(QDialog&)> fillCzy(const QString& num, const QString& name, const QString& yhm, const QString& mm,
                                      const QString& bz = QString())
{
    return [=](QDialog& d) {
        type(d, "txtNum", num);
        type(d, "txtName", name);
        type(d, "txtYhm", yhm);
        type(d, "txtMm", mm);
        type(d, "txtBz", bz);
        click(d, "btnSave");
        // A refused save leaves the result other than Accepted; 退出 then closes the dialog so that
        // it does not stay open.
        if (d.result() != QDialog::Accepted) click(d, "btnExit");
    };
}

// Reads the password column as stored, so that tests can compare it before and after an edit. The
// login name goes into the SQL as it stands and must hold no quote.
QString storedMm(const QString& yhm) { return testsupport::Value("select CzyMm from TCzy where CzyYhm='" + yhm + "'").toString(); }
} // namespace

// Each test opens a MasterDb of its own and adds the operators it needs, so none relies on rows
// left by another.
class TestOperators : public QObject {
    Q_OBJECT
private slots:
    void faultLines_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("num");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("yhm");
        QTest::addColumn<QStringList>("lines");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e);
            // Blanks alone count as empty: the number is one space and the login name two. The New
            // dialog calls the login name 用户名, where the Edit dialog says 账号.
            QTest::newRow(qPrintable(en + "/new all empty"))
                << int(e) << false << " " << "" << "  " << QStringList{"编号不能为空；", "姓名不能为空；", "用户名不能为空；"};
            QTest::newRow(qPrintable(en + "/edit all empty"))
                << int(e) << true << "" << "" << "" << QStringList{"编号不能为空；", "姓名不能为空；", "账号不能为空；"};
            // Number 001 is the administrator's, yet its duplicate line is not expected: while a
            // field is empty, the duplicates go unmentioned.
            QTest::newRow(qPrintable(en + "/new empty login beside a duplicate"))
                << int(e) << false << "001" << "张三" << "" << QStringList{"用户名不能为空；"};
            // Number and name are free here, so the one line comes from the login name, which
            // matches the administrator's despite the blanks and the capitals.
            QTest::newRow(qPrintable(en + "/new the administrator's login name"))
                << int(e) << false << "101" << "李四" << " ADMIN " << QStringList{"数据库中已存在一条相同账号的记录!"};
            // Three duplicates give three lines, in the order number, name, login name. The blanks
            // beside the number and the name do not hide the match.
            QTest::newRow(qPrintable(en + "/new every value of the administrator"))
                << int(e) << false << " 001" << "系统管理员 " << "Admin"
                << QStringList{"数据库中已存在一条相同编号的记录!", "数据库中已存在一条相同姓名的记录!",
                               "数据库中已存在一条相同账号的记录!"};
            // The dialog edits B1 but is given the values of B2, the second operator that
            // faultLines adds.
            QTest::newRow(qPrintable(en + "/edit another operator's values"))
                << int(e) << true << "B2" << "王五" << "ww"
                << QStringList{"数据库中已存在一条相同编号的记录!", "数据库中已存在一条相同姓名的记录!",
                               "数据库中已存在一条相同账号的记录!"};
            // His own row must not count as a duplicate, even with blanks around the number and
            // the login name in capitals. The empty list of lines means the save is accepted.
            QTest::newRow(qPrintable(en + "/edit its own values")) << int(e) << true << " B1 " << "赵六" << "ZL" << QStringList{};
        }
    }
    void faultLines()
    {
        QFETCH(bool, edit);
        QFETCH(QString, num);
        QFETCH(QString, name);
        QFETCH(QString, yhm);
        QFETCH(QStringList, lines);
        MasterDb db(testsupport::CurrentEngine());
        // B1 is the operator the edit rows work on; B2 is there to be collided with.
        const long zl = testsupport::Saved([] { return TCzy_Addnew("B1", "赵六", "zl", EmptyPasswordHash(), ""); });
        testsupport::Saved([] { return TCzy_Addnew("B2", "王五", "ww", EmptyPasswordHash(), ""); });
        std::unique_ptr<frmyw_Czy_Dialog> d;
        if (edit) d = std::make_unique<frmyw_Czy_Edit>();
        else d = std::make_unique<frmyw_Czy_New>();
        // The id is set before Init(): B1's for an edit, 0 for a new operator.
        d->mlngId = edit ? zl : 0;
        d->Init();
        type(*d, "txtNum", num);
        type(*d, "txtName", name);
        type(*d, "txtYhm", yhm);
        click(*d, "btnSave");
        // An accepted save shows no box and leaves the trimmed values in the dialog: " B1 "
        // becomes B1, while ZL keeps the capitals as typed.
        if (lines.isEmpty()) {
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
            QVERIFY(!d->blnIsCancel);
            QCOMPARE(d->mstrNum, QStringLiteral("B1"));
            QCOMPARE(d->mstrYhm, QStringLiteral("ZL"));
            return;
        }
        // Each fault goes on a line of its own, indented by four spaces. One fault gives the
        // header, a line break and, for example, "    用户名不能为空；".
        QString text = kHeader;
        for (const QString& l : lines) text += "\r\n    " + l;
        QCOMPARE(boxTexts(), QStringList{text});
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QVERIFY(d->blnIsCancel);
        // The administrator, B1 and B2: the refused save added no row.
        QCOMPARE(count("select * from TCzy"), 3);
    }

    // Stored only as a hash; the Edit dialog never shows it and an empty box keeps it;
    // a new one works at the login in any letter case.
    void passwords_data() { testsupport::AddEngineRows(); }
    // One operator is carried through add, edit without a password and edit with a new one, so the
    // steps depend on their order.
    void passwords()
    {
        MasterDb db(testsupport::CurrentEngine());
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Czy_View"));
        QVERIFY(qobject_cast<QDialog*>(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("操作员"));
        QCOMPARE(grid(*w).Rows(), 1);  // the administrator is not listed
        Operator op;
        op.then([](QDialog& d) {
            QCOMPARE(d.findChild<TextBox*>("txtMm")->PasswordChar(), QStringLiteral("*"));
            fillCzy("C1", "钱七", "qq", "Secret7", "备")(d);
        });
        tool(*w, "tolNew");
        QCOMPARE(grid(*w).Rows(), 2);
        QCOMPARE(grid(*w).TextMatrix(1, grid(*w).ColIndex("CzyYhm")), QStringLiteral("qq"));
        // Kept for the two edits below: the first must leave this very text in place, the second
        // must replace it.
        const QString hash = storedMm("qq");
        QVERIFY(IsCzyPasswordHash(hash));
        QVERIFY(!hash.contains("Secret7", Qt::CaseInsensitive));
        CzyLogin who;
        // The password was typed as Secret7. The wrong one is tried as well, to show that the
        // check does refuse.
        QVERIFY(CheckOperator("qq", "secret7", who) == OperatorCheck::Passed);
        QVERIFY(CheckOperator("qq", "Secret8", who) == OperatorCheck::Refused);

        // The Edit dialog: the box stays empty, and an empty box keeps the password.
        grid(*w).SetRow(1);
        op.then([](QDialog& d) {
            QCOMPARE(d.findChild<TextBox*>("txtMm")->Text(), QString());
            QCOMPARE(d.findChild<TextBox*>("txtName")->Text(), QStringLiteral("钱七"));
            type(d, "txtName", "钱七七");
            click(d, "btnSave");
            // The cast is unchecked and relies on 修改 opening a MasterEntryPopup. blnIsCancel is
            // false once the save was accepted.
            QVERIFY(!static_cast<MasterEntryPopup&>(d).blnIsCancel);
        });
        tool(*w, "tolEdit");
        QCOMPARE(storedMm("qq"), hash);
        QCOMPARE(grid(*w).TextMatrix(1, grid(*w).ColIndex("CzyName")), QStringLiteral("钱七七"));
        // The login name, too, is matched in any letter case.
        QVERIFY(CheckOperator("QQ", "SECRET7", who) == OperatorCheck::Passed);

        op.then([](QDialog& d) {
            type(d, "txtMm", "NeuesWort");
            click(d, "btnSave");
        });
        tool(*w, "tolEdit");
        // A changed hash alone would not prove the new password took, so the logins below try the
        // new one in two spellings and the old one, which must now be refused.
        QVERIFY(storedMm("qq") != hash);
        QVERIFY(IsCzyPasswordHash(storedMm("qq")));
        QVERIFY(CheckOperator("qq", "neueswort", who) == OperatorCheck::Passed);
        QVERIFY(CheckOperator("qq", "NEUESWORT", who) == OperatorCheck::Passed);
        QVERIFY(CheckOperator("qq", "Secret7", who) == OperatorCheck::Refused);

        // An empty password is allowed for a new operator.
        op.then(fillCzy("C2", "孙八", "sb", ""));
        tool(*w, "tolNew");
        // An empty box on a new operator stores the hash of the empty password, whereas on an edit
        // it means no change.
        QVERIFY(IsCzyPasswordHash(storedMm("sb")));
        QVERIFY(CheckOperator("sb", "", who) == OperatorCheck::Passed);
        for (const MsgBoxRecord& r : MsgBoxResponder::Records()) QVERIFY(!r.text.contains("Secret7", Qt::CaseInsensitive));
    }

    // A delete is refused while the operator wrote anything or plays a role; the box
    // lists the rules' sentences with their counts.  Otherwise asked, then done.
    void deletes_data() { testsupport::AddEngineRows(); }
    void deletes()
    {
        MasterDb db(testsupport::CurrentEngine());
        const long used = testsupport::Saved([] { return TCzy_Addnew("D1", "周九", "zj", EmptyPasswordHash(), ""); });
        testsupport::Saved([] { return TCzy_Addnew("D2", "吴十", "ws", EmptyPasswordHash(), ""); });
        // The salesman is added while D1 is the current operator, so his row carries D1 as both
        // adder and last editor: two of the three reasons expected below. The role link is the
        // third.
        pdblCurrentCzyId = used;
        testsupport::Saved([] { return TYwy_Addnew("Y1", "业务甲", "", "", "", 0); });
        testsupport::Exec("insert into TJsCzy (JsCzyJsId, JsCzyCzyId) values (5, " + QString::number(used) + ")");
        // Back to the administrator, so that the deletes are not made in D1's own name.
        pdblCurrentCzyId = 1;

        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Czy_View"));
        QCOMPARE(grid(*w).Rows(), 3);
        grid(*w).SetRow(1);
        tool(*w, "tolDel");
        QStringList lines = MsgBoxResponder::Last().text.split("\r\n");
        QCOMPARE(lines.takeFirst(), QStringLiteral("不能删除该操作员，详细原因如下："));
        // The order of the reasons is not part of the check, so both lists are sorted. The heading
        // is taken off first, or the sort would mix it in.
        lines.sort();
        QStringList expected{"    该操作员修改过 1 个业务员。", "    该操作员新增过 1 个业务员。", "    该操作员饰演着 1 个角色。"};
        expected.sort();
        QCOMPARE(lines, expected);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("TVRN"));
        QCOMPARE(count("select * from TCzy"), 3);

        // D2 has no stamps and no role, so he is asked about and then deleted: three rows in the
        // table become two, and the grid keeps its heading and D1.
        grid(*w).SetRow(2);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        tool(*w, "tolDel");
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除操作员“吴十”吗？"));
        QCOMPARE(count("select * from TCzy"), 2);
        QCOMPARE(grid(*w).Rows(), 2);

        // The last listed operator gone: edit and delete do nothing.
        testsupport::Exec("delete from TJsCzy");
        // With the role link and the salesman gone, nothing holds D1 any longer and he can be
        // deleted like D2.
        testsupport::Exec("delete from TYwy");
        grid(*w).SetRow(1);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        tool(*w, "tolDel");
        QCOMPARE(grid(*w).Rows(), 1);
        // Clears the question about D1, so that the count of boxes below covers just the two tools
        // set off on the empty list.
        MsgBoxResponder::Clear();
        Operator op;
        tool(*w, "tolEdit");
        tool(*w, "tolDel");
        QCOMPARE(op.shown, 0);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
        QCOMPARE(count("select * from TCzy where CzyId=1"), 1);
    }

    // Whatever row an operator's id stamps is a reason he stays: a document line he
    // added or last changed (the header another's), an income and expense item, a role,
    // a goods picture, an opening's money item.  Refused before any question through
    // the list's 删除, nothing changed.
    void stampsRefuse_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("row");  // the insert, %1 the operator's id
        QTest::addColumn<QString>("line");
        // The other stamp in a row is mostly 1, the administrator, so that one reason is expected.
        // The opening's item carries %1 twice and expects both lines, the change before the
        // addition.
        const struct {
            const char* name;
            const char* row;
            const char* line;
        } cases[] = {
            {"a receipt's line he added", "insert into TCgjhdMx (CgjhdMxId, CgjhdMxCgjhdId, CgjhdMxSpId, CgjhdMxNczyId, CgjhdMxEczyId) values (7, 1, 11, %1, 1)",
             "该操作员新增过 1 处采购进货单的明细数据。"},
            {"a sale's line he changed", "insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxNczyId, PfxsdMxEczyId) values (7, 1, 11, 1, %1)",
             "该操作员修改过 1 处批发销售单的明细数据。"},
            {"an income and expense item", "insert into TSzxm (SzxmId, SzxmNum, SzxmName, SzxmNCzyId, SzxmECzyId) values (7, '07', '房租', %1, 1)",
             "该操作员新增过 1 个收支项目。"},
            {"a role", "insert into TJs (JsId, JsNum, JsName, JsNCzyId, JsECzyId) values (7, '7', '收银', 1, %1)", "该操作员修改过 1 个角色。"},
            {"a goods picture", "insert into TSpPic (SpPicId, SpPicSpId, SpPicNCzyId, SpPicECzyId) values (7, 11, %1, 1)", "该操作员新增过 1 张商品图片。"},
            {"an opening's money item", "insert into TSzqcCw (SzqcCwId, SzqcCwSzqcId, SzqcCwItemNum, SzqcCwNCzyId, SzqcCwECzyId) values (7, 1, 'Xj', %1, %1)",
             "该操作员修改过 1 笔期初资产总表数据。\r\n    该操作员新增过 1 笔期初资产总表数据。"},
        };
        for (DbEngine e : testsupport::Engines())
            for (const auto& c : cases)
                QTest::newRow(qPrintable(testsupport::EngineName(e) + u'/' + QLatin1String(c.name)))
                    << int(e) << QString::fromUtf8(c.row) << QString::fromUtf8(c.line);
    }
    void stampsRefuse()
    {
        QFETCH(QString, row);
        QFETCH(QString, line);
        MasterDb db(testsupport::CurrentEngine());
        const long used = testsupport::Saved([] { return TCzy_Addnew("D1", "周九", "zj", EmptyPasswordHash(), ""); });
        // arg() replaces each %1 in the insert, so the row with two of them gets the operator's id
        // in both stamps.
        testsupport::Exec(row.arg(used));
        std::unique_ptr<QWidget> w(formregistry::Create("frmyw_Czy_View"));
        QCOMPARE(grid(*w).Rows(), 2);
        grid(*w).SetRow(1);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);  // a question asked would delete him
        tool(*w, "tolDel");
        // The whole list of boxes is compared, so a question before or after the refusal would
        // fail the test. A line with two reasons already holds its own break and indent.
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("不能删除该操作员，详细原因如下：\r\n    ") + line});
        QCOMPARE(count("select * from TCzy where CzyId=" + QString::number(used)), 1);
        QCOMPARE(grid(*w).Rows(), 2);
    }
};

TVRN_TEST_MAIN(TestOperators)
#include "tst_operators.moc"
