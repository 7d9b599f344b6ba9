/*
 * Saves and reads back ids by combo name in a config store, then drops the table behind them to
 * see what both calls return and report when the store fails. Each test creates its own store
 * first, so neither depends on names the other saved.
 */
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "rules/mrzsz.h"

namespace {
int rowsOf(const QString& name)
{
    // A query that gives no recordset returns -1, which keeps it apart from a name with 0 rows.
    auto rs = GetRecordSetFromCfgDB("select * from TMrzsz where MrzszName='" + name + "'");
    return rs ? rs->RecordCount() : -1;
}

} // namespace

// Remembered combo choices: the id of the chosen record round-trips, one row per
// name, -1 for none, failures reported with their failure values.
class TestMrzsz : public QObject {
    Q_OBJECT
private slots:
    void roundTrip()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        QCOMPARE(GetMrzszIndex("cboPfxsdCk"), -1.0);  // never saved

        QVERIFY(SaveMrzszIndex("cboPfxsdCk", 100000008));
        QCOMPARE(GetMrzszIndex("cboPfxsdCk"), 100000008.0);
        QCOMPARE(GetMrzszIndex(" cboPfxsdCk "), 100000008.0);  // looked up trimmed
        QCOMPARE(GetMrzszIndex("cboPfxsdKh"), -1.0);

        // Saving a name again must replace its row; a plain insert would make the count 2.
        QVERIFY(SaveMrzszIndex("cboPfxsdCk", 100000009));
        QCOMPARE(rowsOf("cboPfxsdCk"), 1);
        QCOMPARE(GetMrzszIndex("cboPfxsdCk"), 100000009.0);

        // Saving -1 keeps the row and stores the value, so a reader gets -1 both for this and for
        // a name never saved.
        QVERIFY(SaveMrzszIndex("cboPfxsdCk", -1));
        QCOMPARE(GetMrzszIndex("cboPfxsdCk"), -1.0);
        QCOMPARE(rowsOf("cboPfxsdCk"), 1);

        QVERIFY(SaveMrzszIndex("cboDkdCkIn", 100000007));
        QVERIFY(SaveMrzszIndex("cboDkdCkOut", 100000008));
        QCOMPARE(GetMrzszIndex("cboDkdCkIn"), 100000007.0);
        QCOMPARE(GetMrzszIndex("cboDkdCkOut"), 100000008.0);
        QVERIFY(SaveMrzszIndex("cbo'Odd", 5));  // quotes reach the store quoted
        QCOMPARE(GetMrzszIndex("cbo'Odd"), 5.0);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void failuresGiveFailureValues()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        QVERIFY(SaveMrzszIndex("cboPfxsdCk", 100000008));
        QVERIFY(ExecSql4CfgDB("drop table TMrzsz"));
        MsgBoxResponder::Clear();
        // A failed read gives 0 and not -1, so the two results must not be treated alike.
        QCOMPARE(GetMrzszIndex("cboPfxsdCk"), 0.0);
        QVERIFY(MsgBoxResponder::Last().text.contains("GetMrzszIndex"));
        // The optional third argument appears in the message ahead of the name, joined by a comma.
        QVERIFY(!SaveMrzszIndex("cboPfxsdCk", 100000007, "cboCk"));
        QVERIFY(MsgBoxResponder::Last().text.contains("SaveMrsz"));
        QVERIFY(MsgBoxResponder::Last().text.contains("cboCk,cboPfxsdCk"));
    }
};

TVRN_TEST_MAIN(TestMrzsz)
#include "tst_mrzsz.moc"
