#include "testsupport.h"
#include "platform/conv.h"
#include "platform/recordset.h"
#include <ctime>

namespace {
// The local zone for one test, restored afterwards.
class ZoneScope {
public:
    explicit ZoneScope(const QByteArray& zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_had) qputenv("TZ", m_old);
        else qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};
} // namespace

// A list's text of a field (FieldText) is the text of its value, whether the value was
// read before or not, on days with and without a change of the clock.
class TestRecordsetText : public QObject {
    Q_OBJECT
private slots:
    void fieldTextIsTheValuesText_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QByteArray>("zone");
        for (DbEngine e : testsupport::Engines())
            for (const char* zone : {"Asia/Shanghai", "Europe/Berlin", "UTC"})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + u' ' + QLatin1String(zone))) << int(e) << QByteArray(zone);
    }
    void fieldTextIsTheValuesText()
    {
        QFETCH(QByteArray, zone);
        const DbEngine e = testsupport::CurrentEngine();
        ZoneScope tz(zone);
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(e, pf.Path()));
        const bool pg = e == DbEngine::PostgreSQL;
        c.Execute(QStringLiteral("CREATE TABLE TSp (SpId BIGINT PRIMARY KEY, SpName TEXT, SpSj ") +
                  (pg ? "DOUBLE PRECISION" : "REAL") + ", SpNDate " + (pg ? "TIMESTAMP(0)" : "TEXT") + ")");
        // Plain days, midnights, the empty date, a date beyond 2037, and the hours
        // that do not exist or come twice where the clock changes (Europe/Berlin).
        const QStringList dates{"2024-03-05 08:09:10", "2024-03-05 00:00:00", "1899-12-30 00:00:00",
                                "2040-01-01 12:00:00", "2024-03-31 02:30:00", "2024-10-27 02:30:00",
                                "1988-04-10 02:30:00", "2024-03-31 00:00:00", ""};
        // Texts of a text column: one of the date shape that names no date.
        const QStringList names{"2024-02-30 10:00:00", "2024-03-05 08:09:10", "苹果", "", "2024-03-05", "x", "y", "z", "w"};
        for (int i = 0; i < dates.size(); ++i) {
            const QVariant when = dates[i].isEmpty() ? QVariant()
                                                     : QVariant(QDateTime::fromString(dates[i], conv::kDateTimeFormat));
            c.Execute(QStringLiteral("insert into TSp (SpId, SpName, SpSj, SpNDate) values (?, ?, ?, ?)"),
                      {i + 1, names[i], 12.5 * i, pg || when.isNull() ? when : QVariant(dates[i])});
        }
        auto rs = c.OpenRecordset(QStringLiteral("select * from TSp order by SpId"));
        auto clone = c.OpenRecordset(QStringLiteral("select * from TSp order by SpId"));
        QCOMPARE(rs->RecordCount(), int(dates.size()));
        for (clone->MoveFirst(), rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext(), clone->MoveNext()) {
            for (int f = 0; f < rs->FieldCount(); ++f) {
                const QString before = rs->FieldText(f);        // not read yet
                const QString text = conv::ToText(clone->Fields(f).Value());
                QCOMPARE(before, text);
                QCOMPARE(conv::ToText(rs->Fields(f).Value()), text);
                QCOMPARE(rs->FieldText(f), text);               // read before
            }
        }
    }

    // Rows that repeat the text or number of the row above share one copy of it; each
    // row still reads its own value: a null stays null and an empty text empty, an
    // integer and a double of one value, 0 and -0, keep their own texts, and a value
    // changed in one row leaves the rows that shared it alone.
    void repeatedValuesKeepTheirOwnValues_data() { testsupport::AddEngineRows(); }
    void repeatedValuesKeepTheirOwnValues()
    {
        const DbEngine e = testsupport::CurrentEngine();
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(e, pf.Path()));
        const bool pg = e == DbEngine::PostgreSQL;
        // SQLite keeps an integer and a real apart in a column without a type.
        c.Execute(QStringLiteral("CREATE TABLE TSp (SpId BIGINT PRIMARY KEY, SpName TEXT, SpSl ") +
                  (pg ? "DOUBLE PRECISION" : "") + ")");
        const QVariantList names{"总仓", "总仓", QVariant(), "", "", "总仓", QVariant(), "分仓", "总仓"};
        const QVariantList numbers{3, 3, 3.0, 3.5, -0.0, 0.0, QVariant(), 120.55, 120.55};
        for (int i = 0; i < names.size(); ++i)
            c.Execute(QStringLiteral("insert into TSp (SpId, SpName, SpSl) values (?, ?, ?)"), {i + 1, names[i], numbers[i]});
        auto rs = c.OpenRecordset(QStringLiteral("select SpId, SpName, SpSl from TSp order by SpId"));
        QCOMPARE(rs->RecordCount(), int(names.size()));
        int i = 0;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext(), ++i) {
            const QVariant name = rs->Fields(1).Value();
            QCOMPARE(name.isNull(), names[i].isNull());
            QCOMPARE(name.toString(), names[i].toString());
            QCOMPARE(rs->FieldText(1), names[i].toString());
            QCOMPARE(rs->FieldText(2), conv::ToText(rs->Fields(2).Value()));
            QCOMPARE(rs->FieldText(2), numbers[i].isNull() ? QString() : conv::NumText(numbers[i].toDouble()));
        }
        rs->MoveFirst();
        rs->Fields(1).SetValue(QStringLiteral("改"));
        QCOMPARE(rs->FieldText(1), QStringLiteral("改"));
        rs->MoveNext();
        QCOMPARE(rs->FieldText(1), QStringLiteral("总仓"));
    }

    // Numbers that come back a few rows later (prices and amounts of a list), more of
    // them than are kept at once, each with its own text: an integer and a double of one
    // value, 0 and -0, stay apart however they follow each other.
    void numbersComingBackKeepTheirTexts_data() { testsupport::AddEngineRows(); }
    void numbersComingBackKeepTheirTexts()
    {
        const DbEngine e = testsupport::CurrentEngine();
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(e, pf.Path()));
        const bool pg = e == DbEngine::PostgreSQL;
        c.Execute(QStringLiteral("CREATE TABLE TSp (SpId BIGINT PRIMARY KEY, SpSl ") + (pg ? "DOUBLE PRECISION" : "") + ")");
        const QVariantList values{3, 3.0, -0.0, 0.0, 120.55, 7, 1e16, 0.1, 2.5, 99, -4.25, 12345.678};
        QVariantList rows;
        for (int round = 0; round < 5; ++round)
            for (int k = 0; k < values.size(); ++k) rows << values[(k * (round + 1) + round) % values.size()];
        for (int i = 0; i < rows.size(); ++i)
            c.Execute(QStringLiteral("insert into TSp (SpId, SpSl) values (?, ?)"), {i + 1, rows[i]});
        auto rs = c.OpenRecordset(QStringLiteral("select SpSl from TSp order by SpId"));
        QCOMPARE(rs->RecordCount(), int(rows.size()));
        for (int pass = 0; pass < 2; ++pass) {
            int i = 0;
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext(), ++i) {
                QCOMPARE(rs->FieldText(0), conv::ToText(rs->Fields(0).Value()));
                QCOMPARE(rs->FieldText(0), conv::NumText(rows[i].toDouble()));
            }
        }
    }
};

TVRN_TEST_MAIN(TestRecordsetText)
#include "tst_recordsettext.moc"
