/*
 * Checks the program-wide settings variables against the values the loaders leave in them. A load
 * takes a reader function from key to text, so a lambda or a map stands in for the configuration
 * store and an empty QString means a key that is not there. The variables are shared by the whole
 * process and outlive a single load, so what one load sets is still there at the next.
 */
#include "testsupport.h"
#include "data/globals.h"
#include <QMap>

class TestGlobals : public QObject {
    Q_OBJECT
private slots:
    void fixedValuesAndPaths()
    {
        testsupport::ProgramFolder pf;
        QCOMPARE(pintRoundDigits, short(9));
        QCOMPARE(plngPopMenuItemHeight, 330L);
        QCOMPARE(pstrCfgDBFilePath, pf.Path() + "SYS/Config.sys");
        QCOMPARE(pstrMainMdbFilePath, pf.Path() + "Data/Data.mdb");
        QCOMPARE(pstrDbBackupPath, pf.Path() + "Backup/");
        QVERIFY(pcnnMainMdb && pcnnCfgDB && pcnnSpk && pobjFileSystem);
        QVERIFY(!pcnnMainMdb->IsOpen());
    }

    void numericDefaults_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<long>("maxPcNum");
        QTest::addColumn<short>("days");
        // A missing, zero or non-numeric text falls back to the setting's own default, 99 or 10,
        // while a negative number is kept. Halves round to the even neighbour: 7.5 gives 8, but
        // 6.5 gives 6.
        QTest::newRow("missing") << QString() << 99L << short(10);
        QTest::newRow("zero") << "0" << 99L << short(10);
        QTest::newRow("letters") << "abc" << 99L << short(10);
        QTest::newRow("negative stays") << "-5" << -5L << short(-5);
        QTest::newRow("15") << "15" << 15L << short(15);
        QTest::newRow("7.5 to 8") << "7.5" << 8L << short(8);
        QTest::newRow("6.5 to 6") << "6.5" << 6L << short(6);
    }
    void numericDefaults()
    {
        QFETCH(QString, text);
        QFETCH(long, maxPcNum);
        QFETCH(short, days);
        testsupport::ProgramFolder pf;
        LoadCfgSettings([&](const QString& key) {
            if (key == "MaxPcNum" || key == "PfxsdJqyjsDays" || key == "CgjhdJqyjsDays") return text;
            return QString();
        });
        QCOMPARE(plngMaxPcNum, maxPcNum);
        QCOMPARE(pintPfxsdJqyjsDays, days);
        QCOMPARE(pintCgjhdJqyjsDays, days);
    }

    void connectionKeysByLoginStyle()
    {
        testsupport::ProgramFolder pf;
        QMap<QString, QString> store{{"PcNum", "3"}, {"LoginStyle", "0"}, {"Architecture", "1"},
                                     {"Server", "db:5433"}, {"CurrentDbId", "4"}, {"GsName", "本店"}};
        auto read = [&](const QString& k) { return store.value(k); };
        // Set to 0 first, so that the 0 checked after the load shows that the stored "4" was not
        // taken under login style 0.
        plngCurrentDbId = 0;
        LoadCfgSettings(read);
        QCOMPARE(plngPcNum, 3L);
        QCOMPARE(plngArchitecture, 1L);
        QCOMPARE(pstrServer, QStringLiteral("db:5433"));
        QCOMPARE(plngCurrentDbId, 0L);
        QCOMPARE(pstrGsName, QStringLiteral("本店"));
        store["LoginStyle"] = "1";
        // The store now differs from the variable: Architecture stays 1 from the first load, which
        // proves that its key is skipped. The second load must therefore follow the first.
        store["Architecture"] = "0";
        LoadCfgSettings(read);
        QCOMPARE(plngCurrentDbId, 4L);
        QCOMPARE(plngArchitecture, 1L);  // not read with login style 1
    }

    void agentDefaults()
    {
        testsupport::ProgramFolder pf;
        LoadAgentSettings([](const QString& k) { return k == "AgentGsTel" ? QStringLiteral("123") : QString(); });
        QCOMPARE(pstrMainFormName, QStringLiteral("frmxt_Main"));
        QCOMPARE(pstrAgentProductName, QStringLiteral("TVRN"));
        QCOMPARE(pstrAgentGsTel, QStringLiteral("123"));
    }
};

TVRN_TEST_MAIN(TestGlobals)
#include "tst_globals.moc"
