/*
 * Runs the store's read, write, match and numbering functions against a real tblPara and checks
 * each result from three sides: the value returned, the rows as raw SQL shows them, and the
 * message boxes recorded by MsgBoxResponder. Each case builds its own ProgramFolder before
 * anything else and then calls CreateCfgStore; missingStoreAndTable puts that call off to see the
 * failure first. Box counts matter as much as values, since an ordinary "not there" has to stay
 * silent while a real failure has to be reported, without any password in it.
 */
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/secret.h"
#include "platform/msgbox.h"
#include <QFile>
#include <QFileInfo>

// The configuration store: key/value round trips, (key, value) pairs of the
// database list, sealed network passwords and the list's number and name tests.
class TestCfgStore : public QObject {
    Q_OBJECT

    static QStringList valuesOf(const QString& key)
    {
        // Sorted as text so that a comparison does not depend on row order. The key goes into the
        // SQL as it is, so pass one without an apostrophe.
        QStringList out;
        auto rs = GetRecordSetFromCfgDB("select ParaValue from tblPara where ParaName='" + key + "' order by ParaValue");
        for (; !rs->IsEOF(); rs->MoveNext()) out << rs->Fields("ParaValue").Str();
        return out;
    }
    static QString storedText(const QString& key)
    {
        // Goes round GetCfgParaValue, so a sealed value comes back as it is stored, not opened. A
        // missing row gives an empty string.
        auto rs = GetRecordSetFromCfgDB("select ParaValue from tblPara where ParaName='" + key + "'");
        return rs->RecordCount() ? rs->Fields("ParaValue").Str() : QString();
    }
    static QString logText()
    {
        QFile f(pstrAppPath + "Log_New.txt");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void keyValueRoundTrips_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "GsName" << "东方贸易";
        // An apostrophe unescaped in the SQL would end the literal early, in the key as well as in
        // the value.
        QTest::newRow("quote in key and value") << "O'Key" << "it's 'quoted'";
        QTest::newRow("empty value") << "GsTel" << "";
        QTest::newRow("long path") << "DbLastBackupPath" << QString(300, 'x');
    }
    void keyValueRoundTrips()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        QCOMPARE(GetCfgParaValue(key), QString());  // missing: empty, no report
        QVERIFY(SaveCfgParaValue(key, "first"));
        QVERIFY(SaveCfgParaValue(key, value));      // changes the one row
        QCOMPARE(GetCfgParaValue(key), value);
        // For the empty value either answer of the pair test is accepted; only the other rows
        // require a match.
        QVERIFY(ParaWithTheValueIsInCfgDb(key, value) || value.isEmpty());
        // Counts the whole table, not just this key: 1 means that the second save changed the row
        // of the first instead of adding another.
        QCOMPARE(GetRecordSetFromCfgDB("select * from tblPara")->RecordCount(), 1);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void firstRowOfSeveralAndNull()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        // Put in by SQL because SaveCfgParaValue would change the first K row instead of adding a
        // second, and because a real NULL is wanted.
        QVERIFY(ExecSql4CfgDB("insert into tblPara (ParaName, ParaValue) values ('K','a')"));
        QVERIFY(ExecSql4CfgDB("insert into tblPara (ParaName, ParaValue) values ('K','b')"));
        QVERIFY(ExecSql4CfgDB("insert into tblPara (ParaName, ParaValue) values ('N', NULL)"));
        QVERIFY(SaveCfgParaValue("K", "c"));
        // From a, b the save makes c, b, which sorts to b, c. Changing every K row would give c,
        // c.
        QCOMPARE(valuesOf("K"), QStringList({"b", "c"}));  // only the first row changed
        QCOMPARE(GetCfgParaValue("N"), QString());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void pairsOfTheDatabaseList()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        QVERIFY(SaveCfgParaWithTheValue("DbId", "0"));
        QVERIFY(SaveCfgParaWithTheValue("DbId", "1"));
        QVERIFY(SaveCfgParaWithTheValue("DbId", "3"));
        // A pair that is already there counts as saved, but adds no row: four saves leave three
        // values.
        QVERIFY(SaveCfgParaWithTheValue("DbId", "3"));
        QCOMPARE(valuesOf("DbId"), QStringList({"0", "1", "3"}));
        QVERIFY(ParaWithTheValueIsInCfgDb("DbId", "3"));
        QVERIFY(!ParaWithTheValueIsInCfgDb("DbId", "4"));
        QVERIFY(SaveCfgParaWithTheValue("O'Key", "it's"));
        QVERIFY(ParaWithTheValueIsInCfgDb("O'Key", "it's"));
    }

    // The queries as a failure report shows them, with the parameters after them; a
    // protected key's value appears in neither.
    void failedQueriesAsReported()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        // The store itself still opens, so the reports below come from the failing queries and not
        // from the connection.
        QVERIFY(ExecSql4CfgDB("drop table tblPara"));
        // Takes the boxes and clears them, so each count below belongs to the calls since the last
        // one.
        auto reports = [] {
            QStringList out;
            for (const auto& r : MsgBoxResponder::Records()) out << r.text;
            MsgBoxResponder::Clear();
            return out;
        };
        // The closing quote directly after the values makes the match exact at the end:
        // "Db2_SaPassword," matches only if nothing follows the comma.
        auto has = [](const QString& text, const QString& proc, const QString& values) {
            return text.contains("“" + proc + "”函数中，传入该函数的参数为“" + values + "”");
        };
        MsgBoxResponder::Clear();
        QVERIFY(!ParaWithTheValueIsInCfgDb("DbId", "3"));
        QStringList r = reports();
        // The query routine reports first and its caller second, so r[0] holds the SQL and r[1]
        // the caller's own parameters.
        QCOMPARE(r.size(), 2);
        QVERIFY(has(r[0], "GetRecordSetFromCfgDB(strSQL)", "Select ParaValue From tblPara Where ParaName='DbId' and ParaValue='3'"));
        QVERIFY(has(r[1], "ParaWithTheValueIsInCfgDb(strParaName,strParaValue)", "DbId,3"));
        QVERIFY(!SaveCfgParaWithTheValue("DbId", "3"));
        r = reports();
        // The save functions add no box of their own when the query fails; only the query
        // routine's is shown.
        QCOMPARE(r.size(), 1);
        QVERIFY(has(r[0], "GetRecordSetFromCfgDB(strSQL)", "Select * From tblPara Where ParaName='DbId' and ParaValue='3'"));
        QCOMPARE(GetCfgParaValue("O'K"), QString());
        r = reports();
        QCOMPARE(r.size(), 2);
        // The SQL shows the apostrophe doubled, as it was sent, while the caller's parameter below
        // shows the key as it was passed.
        QVERIFY(has(r[0], "GetRecordSetFromCfgDB(strSQL)", "Select ParaValue From tblPara Where ParaName='O''K'"));
        QVERIFY(has(r[1], "GetCfgParaValue(strParaName)", "O'K"));
        QVERIFY(!SaveCfgParaValue("PcNum", "2"));
        r = reports();
        QCOMPARE(r.size(), 1);
        QVERIFY(has(r[0], "GetRecordSetFromCfgDB(strSQL)", "Select * From tblPara Where ParaName='PcNum'"));
        const QString secret = "Hidden99";
        QVERIFY(!ParaWithTheValueIsInCfgDb("Db2_SaPassword", secret));
        r = reports();
        QCOMPARE(r.size(), 2);
        // A protected key is looked up by name alone, which keeps the value out of the SQL; the
        // value has to be compared after reading.
        QVERIFY(has(r[0], "GetRecordSetFromCfgDB(strSQL)", "Select ParaValue From tblPara Where ParaName='Db2_SaPassword'"));
        QVERIFY(has(r[1], "ParaWithTheValueIsInCfgDb(strParaName,strParaValue)", "Db2_SaPassword,"));
        QVERIFY(!SaveCfgParaWithTheValue("Pwd", secret));
        QVERIFY(!SaveCfgParaValue("Pwd", secret));
        r = reports();
        QCOMPARE(r.size(), 2);
        for (const auto& t : r) QVERIFY(!t.contains(secret));
        QVERIFY(!logText().contains(secret));
    }

    void readOnlyStoreIsMadeWritable()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        // Takes away the write permission, so the save has to restore it before it can store
        // anything.
        QFile::setPermissions(pstrCfgDBFilePath, QFileDevice::ReadOwner);
        QVERIFY(SaveCfgParaValue("PcNum", "2"));
        QVERIFY(QFileInfo(pstrCfgDBFilePath).isWritable());
        QCOMPARE(GetCfgParaValue("PcNum"), QString("2"));
    }

    void missingStoreAndTable()
    {
        testsupport::ProgramFolder pf;
        // No store file: the connect routine, the recordset routine and the key reader report.
        QCOMPARE(GetCfgParaValue("PcNum"), QString());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(3));
        QVERIFY(MsgBoxResponder::Records()[0].text.contains("Connect2CfgDB()"));
        QVERIFY(MsgBoxResponder::Records()[2].text.contains("GetCfgParaValue(strParaName)"));
        QVERIFY(!SaveCfgParaValue("PcNum", "2"));
        testsupport::CreateCfgStore();
        // Drops the boxes of the failures above, so the count below covers the two table tests
        // only: an absent table is an answer, not an error.
        MsgBoxResponder::Clear();
        QVERIFY(TableIsExistInCfgDb("tblPara"));
        QVERIFY(!TableIsExistInCfgDb("TNoSuchTable"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void sealedPasswords_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Pwd") << "Pwd";
        QTest::newRow("entry password") << "Db12_SaPassword";
    }
    void sealedPasswords()
    {
        QFETCH(QString, key);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        // Holds an apostrophe, a semicolon and characters beyond ASCII, so both SQL quoting and
        // text encoding are tried on the way in and out.
        const QString secret = "s3cr'et;密码";
        QVERIFY(!QFileInfo::exists(CfgKeyFilePath()));
        QVERIFY(SaveCfgParaValue(key, secret));
        // The key file is made on first need, for the owner only.
        QFileInfo keyFile(CfgKeyFilePath());
        QVERIFY(keyFile.isFile());
        // Only the group and other bits are masked out and compared with none; the owner's bits
        // are left unchecked.
        QCOMPARE(keyFile.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                          QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        const QString stored = storedText(key);
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains("s3cr"));
        QVERIFY(IsSealedCfgValue(stored));
        QCOMPARE(GetCfgParaValue(key), secret);
        // Sealed again with a fresh nonce, the same key.
        QVERIFY(SaveCfgParaValue(key, secret));
        // The same password is stored as different text each time, so the match below cannot work
        // by comparing stored text; the value has to be opened first.
        QVERIFY(storedText(key) != stored);
        QCOMPARE(GetCfgParaValue(key), secret);
        QVERIFY(ParaWithTheValueIsInCfgDb(key, secret));
        QVERIFY(!ParaWithTheValueIsInCfgDb(key, "other"));
        // The whole store file never holds the plain text.
        QFile f(pstrCfgDBFilePath);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains(secret.toUtf8()));
        // The start-up reader hands it on plain.
        QVERIFY(SaveCfgParaValue("LoginStyle", "0"));
        LoadCfgSettings(&GetCfgParaValue);
        // Only Pwd ends up in pstrSaPwd; for the entry password the load just has to pass without
        // a box.
        if (key == "Pwd") QCOMPARE(pstrSaPwd, secret);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void sealedValueNeverReported()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        const QString secret = "TopSecret42";
        QVERIFY(SaveCfgParaValue("Pwd", secret));
        // A store that refuses writes: the save fails and is reported without the value.
        QVERIFY(ExecSql4CfgDB("create trigger nowrite before update on tblPara begin select raise(abort, 'read only'); end"));
        // Both triggers are needed: Pwd already has a row, so its save is an update, while
        // Db3_SaPassword is new and needs an insert.
        QVERIFY(ExecSql4CfgDB("create trigger noadd before insert on tblPara begin select raise(abort, 'read only'); end"));
        MsgBoxResponder::Clear();
        QVERIFY(!SaveCfgParaValue("Pwd", secret));
        QVERIFY(!SaveCfgParaWithTheValue("Db3_SaPassword", secret));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
        QVERIFY(MsgBoxResponder::Records()[0].text.contains("传入该函数的参数为“Pwd,”"));
        // A key file that does not match: reading fails, reported without any value.
        QFile::remove(CfgKeyFilePath());
        MsgBoxResponder::Clear();
        QCOMPARE(GetCfgParaValue("Pwd"), QString());
        // The result is empty as for a missing key, but a missing key raises no box and an
        // unreadable value raises one.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(MsgBoxResponder::Last().text.contains("GetCfgParaValue(strParaName)"));
        for (const auto& r : MsgBoxResponder::Records()) QVERIFY(!r.text.contains(secret));
        // An unreadable log also gives an empty text, which would pass the two checks below
        // without proving anything.
        QVERIFY(!logText().isEmpty());
        QVERIFY(!logText().contains(secret));
        QVERIFY(!logText().contains("sealed1:"));
    }

    void damagedKeyFileIsKept()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        // QFile creates a file but not its folder, so the folder has to be there before the open.
        QDir().mkpath(pf.Path() + "SYS");
        QFile k(CfgKeyFilePath());
        QVERIFY(k.open(QIODevice::WriteOnly));
        k.write("short");
        k.close();
        QVERIFY(!SaveCfgParaValue("Pwd", "x"));
        // Five bytes is the length of "short". A new key in its place would leave whatever was
        // sealed with the old one unreadable for good, so the save fails instead.
        QCOMPARE(QFileInfo(CfgKeyFilePath()).size(), qint64(5));  // never replaced
        // Nor does the failed save fall back to storing the password plain.
        QCOMPARE(storedText("Pwd"), QString());
    }

    void newDbId_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<long>("next");
        QTest::newRow("none") << QStringList() << 1L;
        QTest::newRow("only 0") << QStringList{"0"} << 1L;
        // As text "9" sorts after "10", and the next number would come out as 10, which is taken;
        // 11 needs a numeric comparison.
        QTest::newRow("0 to 10") << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << 11L;
        // The highest number plus one, 7 + 1 = 8; the free numbers 1 and 2 are not filled.
        QTest::newRow("gap") << QStringList{"0", "7", "3"} << 8L;
        QTest::newRow("no number") << QStringList{"x"} << 1L;
    }
    void newDbId()
    {
        QFETCH(QStringList, ids);
        QFETCH(long, next);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        for (const auto& id : ids) QVERIFY(SaveCfgParaWithTheValue("DbId", id));
        QCOMPARE(GetNewDbId(), next);
    }

    void namesAndFilesOfTheList()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        QVERIFY(SaveCfgParaValue("Db3_DbKey", "门店"));
        QVERIFY(SaveCfgParaValue("Db4_DbKey", "Shop's"));
        QVERIFY(SaveCfgParaValue("Db4_DbFilePath", "/data/Shop.mdb"));
        // In an SQL LIKE pattern "_" stands for any one character, so an unescaped "%_DbKey" would
        // take this key too.
        QVERIFY(SaveCfgParaValue("XDbKey", "Other"));       // not a "_DbKey" key
        QVERIFY(SaveCfgParaValue("Db5_DbNote", "门店2"));
        QVERIFY(DbKeyIsExistInCfgDb("门店"));
        // The number names the entry being edited, whose own name is no clash: entry 3 may keep
        // it, but entry 5 may not take it.
        QVERIFY(!DbKeyIsExistInCfgDb4Edit("门店", 3));
        QVERIFY(DbKeyIsExistInCfgDb4Edit("门店", 5));
        QVERIFY(DbKeyIsExistInCfgDb("SHOP'S"));            // letter case ignored, "'" quoted
        QVERIFY(!DbKeyIsExistInCfgDb("Other"));
        // The value is in the table, but under a key that does not name a database, so it does not
        // count.
        QVERIFY(!DbKeyIsExistInCfgDb("门店2"));
        QVERIFY(DbFilePathIsExistInCfgDb("/data/Shop.mdb"));
        QVERIFY(DbFilePathIsExistInCfgDb("/DATA/shop.MDB"));
        QVERIFY(!DbFilePathIsExistInCfgDb("/data/Other.mdb"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }
};

// The moc file is included after this because the Q_OBJECT class is defined in a .cpp; without it
// the class's meta-object would be missing at link time.
TVRN_TEST_MAIN(TestCfgStore)
#include "tst_cfgstore.moc"
