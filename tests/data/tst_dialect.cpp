/*
 * Checks the SQL fragments that the dialect helpers write, first as plain text for each mode, then
 * by running them on a real engine. The helpers take their dialect from the global
 * plngArchitecture, which outlives a test, so each test sets it before it builds any SQL. The text
 * tests need no database. The engine tests open a fresh one, set the mode to match, fill a small
 * table TX and compare what they read back.
 */
#include "testsupport.h"
#include "data/dialect.h"
#include "data/globals.h"

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each row
// given there, so the two names must change together.
class TestDialect : public QObject {
    Q_OBJECT
private slots:
    // Blanks go from both ends while tabs and line ends stay, and each quote is doubled. The
    // result has no enclosing quotes: a lone ' gives two quotes, not four.
    void quoting_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("trim and double") << "  O'Neil's " << "O''Neil''s";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks") << "   " << "";
        QTest::newRow("quote") << "'" << "''";
        QTest::newRow("tabs stay") << "\ta b\n" << "\ta b\n";
    }
    void quoting()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // Quoting must not depend on the mode, not even in mode 2, where most of the other helpers
        // return empty text.
        for (long mode : {0L, 1L, 2L}) {
            plngArchitecture = mode;
            QCOMPARE(GetStringWithSQM(in), out);
        }
    }

    void perMode_data()
    {
        // The expected list is matched by position with the list built in perMode(), so a helper
        // added there needs an entry at the same place in each row here.
        QTest::addColumn<long>("mode");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("sqlite") << 0L
                                << QStringList{"'2009-01-05 08:03:07'", "'2010-12-31 00:00:00'", "COALESCE(SpKc,0)",
                                               "COALESCE(SpBz,'')", "1", "0", "strftime('%Y-%m-%d',CgjhdDate)",
                                               "CASE WHEN SpKc=0 THEN CgjhdMxJhj ELSE SpCbj END", "SpName LIKE '%a%' ESCAPE '\\'",
                                               " Round(SpJe, 2) "};
        // Three entries differ from SQLite's: to_char for the date, ILIKE because PostgreSQL's
        // LIKE heeds case, and the cast, since its two-argument Round takes NUMERIC and not a
        // double. The blanks around Round are part of the expected text.
        QTest::newRow("postgresql") << 1L
                                    << QStringList{"'2009-01-05 08:03:07'", "'2010-12-31 00:00:00'", "COALESCE(SpKc,0)",
                                                   "COALESCE(SpBz,'')", "1", "0", "to_char(CgjhdDate,'YYYY-MM-DD')",
                                                   "CASE WHEN SpKc=0 THEN CgjhdMxJhj ELSE SpCbj END",
                                                   "SpName ILIKE '%a%' ESCAPE '\\'", " Round(CAST(SpJe AS NUMERIC), 2) "};
        // In a mode that is neither engine the dates come without quotes, true and false both give
        // 0, and the other helpers give empty text.
        QTest::newRow("other") << 2L
                               << QStringList{"2009-01-05 08:03:07", "2010-12-31 00:00:00", "", "", "0", "0", "", "", "", ""};
    }
    void perMode()
    {
        QFETCH(long, mode);
        QFETCH(QStringList, expected);
        plngArchitecture = mode;
        QStringList got{CnvrtDateForSql(QDateTime(QDate(2009, 1, 5), QTime(8, 3, 7))),
                        CnvrtDateForSql(QDateTime(QDate(2010, 12, 31), QTime(0, 0))),
                        GetIsNullZeroFunStringForSql("SpKc"),
                        GetIsNullEmptystringFunStringForSql("SpBz"),
                        QString::number(GetBolAsInt(true)),
                        QString::number(GetBolAsInt(false)),
                        GetCDateToStringFunctionForSql("CgjhdDate"),
                        SqlIIF("SpKc=0", "CgjhdMxJhj", "SpCbj"),
                        SqlLike("SpName", "'%a%'"),
                        GetRoundFunStringForSql("SpJe", 2)};
        QCOMPARE(got, expected);
        plngArchitecture = 0;
    }

    // The helpers' SQL runs on the engine it was written for.
    void helpersRun_data() { testsupport::AddEngineRows(); }
    void helpersRun()
    {
        DbEngine e = testsupport::CurrentEngine();
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(e, pf.Path()));
        // Set from the engine under test, because the helpers are not handed the connection and
        // would otherwise write the other engine's SQL.
        plngArchitecture = e == DbEngine::PostgreSQL ? 1 : 0;
        const QString text = e == DbEngine::PostgreSQL ? "CITEXT" : "TEXT COLLATE NOCASE";
        const QString date = e == DbEngine::PostgreSQL ? "TIMESTAMP(0)" : "TEXT";
        c.Execute("CREATE TABLE TX (XId BIGINT PRIMARY KEY, XName " + text + ", XDate " + date + ", XJe " +
                  (e == DbEngine::PostgreSQL ? "DOUBLE PRECISION" : "REAL") + ", XFlag SMALLINT)");
        c.Execute("INSERT INTO TX VALUES (1,'Abc',"  + CnvrtDateForSql(QDateTime(QDate(2009, 1, 5), QTime(8, 3, 7))) +
                  ",2.3456," + QString::number(GetBolAsInt(true)) + ")");
        // All but the id stay NULL here. The row tests the zero for a NULL XJe further down, and
        // the LIKE and date conditions of the first query must leave it out.
        c.Execute("INSERT INTO TX (XId) VALUES (2)");
        // One statement runs all the helpers together. 'a%' has to find 'Abc' without regard to
        // case, and on SQLite the date test compares text, which works because year, month and day
        // come first at fixed widths.
        auto rs = c.OpenRecordset("SELECT " + GetCDateToStringFunctionForSql("XDate") + " AS D, " +
                                  GetIsNullZeroFunStringForSql("XJe") + " AS J, " +
                                  GetIsNullEmptystringFunStringForSql("XName") + " AS N, " +
                                  SqlIIF("XFlag=" + QString::number(GetBolAsInt(true)), "'y'", "'n'") + " AS F, " +
                                  GetRoundFunStringForSql("XJe", 2) + " AS R FROM TX WHERE " + SqlLike("XName", "'a%'") +
                                  " AND XDate >= " + CnvrtDateForSql(QDateTime(QDate(2009, 1, 5), QTime(0, 0))));
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->Fields("D").Str(), QStringLiteral("2009-01-05"));
        QCOMPARE(rs->Fields("J").Dbl(), 2.3456);
        QCOMPARE(rs->Fields("N").Str(), QStringLiteral("Abc"));
        QCOMPARE(rs->Fields("F").Str(), QStringLiteral("y"));
        QCOMPARE(rs->Fields("R").Dbl(), 2.35);
        auto rs2 = c.OpenRecordset("SELECT " + GetIsNullZeroFunStringForSql("XJe") + " AS J FROM TX WHERE XId=2");
        QCOMPARE(rs2->Fields("J").Dbl(), 0.0);
        plngArchitecture = 0;
    }

    // In an operator's own pattern a backslash is an ordinary character on both
    // engines; "%" and "_" stay his wildcards.
    void likeTakesBackslashLiterally_data() { testsupport::AddEngineRows(); }
    void likeTakesBackslashLiterally()
    {
        DbEngine e = testsupport::CurrentEngine();
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(e, pf.Path()));
        plngArchitecture = e == DbEngine::PostgreSQL ? 1 : 0;
        c.Execute(QStringLiteral("CREATE TABLE TX (XId BIGINT PRIMARY KEY, XNo ") +
                  (e == DbEngine::PostgreSQL ? "CITEXT" : "TEXT COLLATE NOCASE") + ")");
        c.Execute(QStringLiteral("INSERT INTO TX VALUES (1,'A\\1')"));
        c.Execute(QStringLiteral("INSERT INTO TX VALUES (2,'a\\xy')"));
        c.Execute(QStringLiteral("INSERT INTO TX VALUES (3,'A_1')"));
        // SqlLike declares the backslash as escape, so LikeOwnWildcards has to neutralise the
        // operator's own. Left as it is, a\% would look for the text "a%" and find nothing. With
        // %\_ row 2 drops out because two characters follow its backslash.
        const QList<QPair<QString, QString>> cases{
            {"A\\1", "1"},          // the backslash itself, without regard to case
            {"a\\%", "1,2"},        // a backslash, then the wildcard
            {"%\\_", "1"},          // "_" after a backslash is still one character
            {"A_1", "1,3"},         // "_" stands for any one character, the backslash too
            {"A%1", "1,3"},
            {"A\\_", "1"},
        };
        for (const auto& [pattern, ids] : cases) {
            // The order by id makes the joined list comparable with the expected one.
            auto rs = c.OpenRecordset("SELECT XId FROM TX WHERE " + SqlLike("XNo", SqlText(LikeOwnWildcards(pattern))) +
                                      " ORDER BY XId");
            QStringList got;
            for (; !rs->EOF_(); rs->MoveNext()) got << rs->Fields("XId").Str();
            QVERIFY2(got.join(',') == ids, qPrintable(pattern + ": " + got.join(',')));
        }
        plngArchitecture = 0;
    }

    // A typed text looked for inside a column finds the text itself on both engines,
    // bound or in the statement's text: "%", "_" and a backslash are no wildcards and
    // no escape, case is ignored for A-Z alone, as the columns compare.
    void containsFindsTheTextItself_data() { testsupport::AddEngineRows(); }
    void containsFindsTheTextItself()
    {
        DbEngine e = testsupport::CurrentEngine();
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(e, pf.Path()));
        plngArchitecture = e == DbEngine::PostgreSQL ? 1 : 0;
        c.Execute(QStringLiteral("CREATE TABLE TX (XId BIGINT PRIMARY KEY, XName ") +
                  (e == DbEngine::PostgreSQL ? "CITEXT" : "TEXT COLLATE NOCASE") + ")");
        const QStringList rows{"50%折扣", "a%b", "axb", "A_1", "AB1", "c\\d", "c\\\\d", "cd", "O'Neil", "Ä_ä"};
        // A row's id is its place in the list plus one, so a text inserted in the middle shifts
        // the ids expected below.
        for (int i = 0; i < rows.size(); ++i) c.Execute("INSERT INTO TX VALUES (?, ?)", {i + 1, rows[i]});
        // Rows 3, 5 and 8 are near misses: a%b must not find axb, a_1 must not find AB1, and a
        // backslash must not find cd. Blanks around the typed text are dropped, so "  a%b " still
        // finds row 2. ä_Ä finds nothing because its letters differ in case from row 10 and lie
        // outside A-Z.
        const QList<QPair<QString, QString>> cases{
            {"%", "1,2"},          {"_", "4,10"},     {"\\", "6,7"},      {"\\\\", "7"}, {"a%b", "2"},
            {"50%", "1"},          {"A%B", "2"},      {"a_1", "4"},       {"C\\D", "6"},   {"'n", "9"},
            {"  a%b ", "2"},       {"%%", ""},        {"\\%", ""},        {"ä_Ä", ""},     {"Ä_ä", "10"},
        };
        for (const auto& [typed, ids] : cases)
            for (bool bound : {true, false}) {
                // The bound pattern goes to the engine as it is, while the other passes through
                // SqlText to become a literal. The case 'n fails in the second form if the quote
                // is not doubled.
                auto rs = bound ? c.OpenRecordset("SELECT XId FROM TX WHERE " + SqlLike("XName", "?") + " ORDER BY XId",
                                                  {LikeContains(typed)})
                                : c.OpenRecordset("SELECT XId FROM TX WHERE " + SqlLike("XName", SqlText(LikeContains(typed))) +
                                                  " ORDER BY XId");
                QStringList got;
                for (; !rs->EOF_(); rs->MoveNext()) got << rs->Fields("XId").Str();
                QVERIFY2(got.join(',') == ids, qPrintable(typed + (bound ? " bound: " : " in text: ") + got.join(',')));
            }
        // A store that is SQLite in either mode gets SQLite's form.
        plngArchitecture = 1;
        // The engine argument outranks the mode: with the mode at 1, a call without it writes
        // ILIKE, which SQLite does not know.
        QCOMPARE(SqlLike("SpName", "?", DbEngine::SQLite), QStringLiteral("SpName LIKE ? ESCAPE '\\'"));
        plngArchitecture = 0;
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it, as the next
// line does.
TVRN_TEST_MAIN(TestDialect)
#include "tst_dialect.moc"
