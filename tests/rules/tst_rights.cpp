#include "testsupport.h"
#include "loggedin.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "rules/permissions.h"

namespace {
int count(const QString& sql)
{
    auto rs = GetRecordSetFromMainDB(sql);
    return rs ? rs->RecordCount() : -1;
}

// The roles and operators the members name: a member row is held to both.
void people()
{
    testsupport::Exec("insert into TJs (JsId, JsNum, JsName) values (100000002, '02', '收银员'), (100000003, '03', '仓管员')");
    testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName) values (100000005, '005', '张三'), (100000006, '006', '李四')");
}
} // namespace

// Rights through roles: operator 1 holds all, others what one of their roles holds;
// grants and memberships are kept once; a failed look-up refuses.
class TestRights : public QObject {
    Q_OBJECT
private slots:
    void rightsThroughRoles_data() { testsupport::AddEngineRows(); }
    void rightsThroughRoles()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        people();
        QVERIFY(RefreshTFunction());
        MainTransaction save;  // the rights are written inside a save

        pdblCurrentCzyId = 1;
        QVERIFY(CanUseFunction("Cgdd_New"));
        QVERIFY(CanUseFunction("NoSuchRight"));  // without looking

        testsupport::LogInAs(100000005);
        QVERIFY(!CanUseFunction("Cgdd_New"));  // plays no role

        QVERIFY(AddJsCzy(100000002, 100000005));
        QVERIFY(AddJsCzy(100000002, 100000005));
        QCOMPARE(count("select * from TJsCzy"), 1);
        QVERIFY(!CanUseFunction("Cgdd_New"));  // the role holds nothing yet

        QVERIFY(SetJsqx(100000002, 101010, true));
        QVERIFY(SetJsqx(100000002, 101010, true));
        QCOMPARE(count("select * from TJsqx"), 1);
        QVERIFY(CanUseFunction("Cgdd_New"));
        QVERIFY(!CanUseFunction("Cgdd_View"));
        QVERIFY(!CanUseFunction("NoSuchRight"));
        QVERIFY(!CanUseFunction("Cgdd_New' or '1'='1"));

        // A second role with the same right answers like one.
        QVERIFY(AddJsCzy(100000003, 100000005));
        QVERIFY(SetJsqx(100000003, 101010, true));
        QVERIFY(CanUseFunction("Cgdd_New"));
        QVERIFY(SetJsqx(100000002, 101010, false));
        QVERIFY(CanUseFunction("Cgdd_New"));
        QVERIFY(SetJsqx(100000003, 101010, false));
        QVERIFY(!CanUseFunction("Cgdd_New"));
        QVERIFY(SetJsqx(100000003, 101010, false));  // not held: nothing changes
        QCOMPARE(count("select * from TJsqx"), 0);

        // Another operator does not share the rights of roles he does not play.
        QVERIFY(SetJsqx(100000002, 14, true));
        QVERIFY(CanUseFunction("Tjfx"));
        testsupport::LogInAs(100000006);
        QVERIFY(!CanUseFunction("Tjfx"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    // The rights are read once per login and kept: every change made through this
    // program (grant, membership, re-seed of the tree, another operator) counts at
    // the very next check; a change written behind its back counts once the kept
    // rights are dropped (as a login does).
    void keptRightsFollowChanges_data() { testsupport::AddEngineRows(); }
    void keptRightsFollowChanges()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        people();
        QVERIFY(RefreshTFunction());
        testsupport::LogInAs(100000005);
        QVERIFY(testsupport::Saved([] { return AddJsCzy(100000002, 100000005); }));
        QVERIFY(!CanUseFunction("Cgdd_New"));
        QVERIFY(testsupport::Saved([] { return SetJsqx(100000002, 101010, true); }));
        QVERIFY(CanUseFunction("Cgdd_New"));
        QVERIFY(CanUseFunction("cgdd_NEW"));  // names match without regard to case, as before

        testsupport::LogInAs(100000006);  // another operator: his own rights, none
        QVERIFY(!CanUseFunction("Cgdd_New"));
        QVERIFY(testsupport::Saved([] { return AddJsCzy(100000002, 100000006); }));  // made a member: seen at once
        QVERIFY(CanUseFunction("Cgdd_New"));
        testsupport::LogInAs(100000005);
        QVERIFY(CanUseFunction("Cgdd_New"));

        testsupport::Exec("delete from TJsqx");  // behind the program's back
        QVERIFY(CanUseFunction("Cgdd_New"));  // kept for this login
        ForgetCachedRights();
        QVERIFY(!CanUseFunction("Cgdd_New"));

        testsupport::Exec("insert into TJsqx (JsqxId, JsqxJsId, JsqxFunctionId) values (1000000001, 100000002, 101010)");
        QVERIFY(!CanUseFunction("Cgdd_New"));
        QVERIFY(RefreshTFunction());  // a re-seed of the tree reads the rights again
        QVERIFY(CanUseFunction("Cgdd_New"));
        QVERIFY(testsupport::Saved([] { return SetJsqx(100000002, 101010, false); }));
        QVERIFY(!CanUseFunction("Cgdd_New"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void failedLookUpRefuses_data() { testsupport::AddEngineRows(); }
    void failedLookUpRefuses()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        people();
        QVERIFY(RefreshTFunction());
        testsupport::Saved([] {
            QVERIFY(AddJsCzy(100000002, 100000005));
            QVERIFY(SetJsqx(100000002, 101010, true));
        });
        testsupport::LogInAs(100000005);
        testsupport::Exec("drop table TJsCzy");
        MsgBoxResponder::Clear();
        QVERIFY(!CanUseFunction("Cgdd_New"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));  // reported by the data access
        MainTransaction save;  // refused: rolled back
        QVERIFY(!AddJsCzy(100000002, 100000005));
    }

    void refusalIsTold_data() { testsupport::AddEngineRows(); }
    void refusalIsTold()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        people();
        QVERIFY(RefreshTFunction());
        testsupport::LogInAs(100000005);
        QVERIFY(!CanUseFunctionOrTell("Pfxsd_Read", QStringLiteral("你没有回顾批发销售单的权限；")));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("你没有回顾批发销售单的权限；"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(MsgBoxResponder::Last().buttons, int(vb::vbOKOnly));
        QVERIFY(!CanUseFunctionOrTell("Tjfx"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("你没有使用该功能的权限；"));
        pdblCurrentCzyId = 1;
        QVERIFY(CanUseFunctionOrTell("Tjfx"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
    }
};

TVRN_TEST_MAIN(TestRights)
#include "tst_rights.moc"
