#pragma once
// Shared ground for the tests: a program folder of its own per test, the database
// engines to run on (SQLite always, PostgreSQL when TVRN_TEST_PG names a server),
// fresh databases, and a test main that runs offscreen with scripted message boxes.
#include <functional>
#include "platform/recordset.h"
#include "records/tabledef.h"
#include <QApplication>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include "readabletexts.h"
#include <memory>
#include <optional>

class QAbstractItemView;
class QModelIndex;

namespace testsupport {

struct PgServer {
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString user = QStringLiteral("postgres");
    QString password;
};

// TVRN_TEST_PG: "host=127.0.0.1 port=54329 user=postgres [password=...]".
std::optional<PgServer> PgFromEnv();

QList<DbEngine> Engines();
QString EngineName(DbEngine e);

// Adds the column "engine" (int) and one row per engine: "sqlite", "postgresql".
void AddEngineRows();
// Reads the current row's engine.
DbEngine CurrentEngine();

// Declares that a test opens its main database on SQLite only, and why (for instance:
// it checks the SQLite file itself).  Called in initTestCase it covers the whole test
// case, in a test function that function.  Without it, opening a main database on
// SQLite (UseMainDatabase, FreshDatabase, or the program's own routines during the
// life of a ProgramFolder) in a test function that has read no engine row fails the
// test while TVRN_TEST_PG is set: no test runs on one engine unnoticed.
void SqliteOnly(const char* reason);

// A fresh, empty main database on the engine: a new file under `folder` for SQLite,
// an empty PostgreSQL database (with citext) for PostgreSQL.
ConnectionSettings FreshDatabase(DbEngine e, const QString& folder);
// A fresh PostgreSQL database that already holds every table of MainTableDefs()
// (copied from a template built once per cluster).
// A PostgreSQL database is the test case's own: in a later case of the process it may
// come back emptied, as it was made, when the case left its definitions as they were
// (a case that changed them leaves one that is dropped).  What a program's cases share
// is made in initTestCase, or named by CurrentMainDatabase; those, and what is left,
// are dropped when the process ends.
ConnectionSettings FreshSchemaDatabase();
// Connection settings of the PostgreSQL superuser to a database.
ConnectionSettings PgAdminSettings(const QString& database = QStringLiteral("postgres"));
// The test server's clock now, milliseconds since the epoch, read on a session of its
// own (never the program's, whose first round trip reads the clock for the shop).
qint64 PgServerNowMSecs();
// Runs a statement as the PostgreSQL superuser (for roles and databases).
void PgAdminExec(const QString& sql);
// Waits until some session (`waiters` sessions) of PostgreSQL database `database` waits
// for a lock, and says true; says false once `giveUp` says true first.  Two-workstation
// tests order their steps by what the server sees, never by a pause that a busy machine
// outlasts.
bool WaitForLockWaiter(const QString& database, const std::function<bool()>& giveUp, int waiters = 1);
// Waits at most `ms` until no client session but `c`'s own is on `database` (by default
// `c`'s own database); empty then, else what still holds it: each session's
// application name, process id, state and last statement.  The suite's wait for a
// spare database to be given back (as long as kSessionsEndMs) fails the case so,
// naming the session of an earlier case that never ended, instead of holding the
// program until ctest's time-out.
QString AwaitSessionsEnded(Connection& c, int ms, const QString& database = QString());
inline constexpr int kSessionsEndMs = 60000;

// A program folder of its own: sets TVRN_HOME, calls InitGlobals, clears the
// scripted message boxes.  Removed when destroyed.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString Path() const;  // ends in "/"
private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// A loopback TCP port nothing listens on, the same for the whole process.  Its socket
// stays bound (never listening) until the process ends, so no server started beside
// the tests can take the port meanwhile; a connection to it is refused at once.
int UnusedLoopbackPort();

// The password of the PostgreSQL role "sa" that the tests create.
inline const QString kSaPassword = QStringLiteral("TvrnTestSa-2026");
// Creates the role "sa" (login, superuser, kSaPassword) when it is missing.
void EnsureSaRole();
// Runs `createRole` (a CREATE ROLE of role `name`) as the PostgreSQL superuser unless
// the role is there.  Roles belong to the whole cluster, which test processes running
// at once share: a role that another process made meanwhile counts as made.
void EnsureClusterRole(const QString& name, const QString& createRole);

// Points the main database at a fresh database of the engine: plngArchitecture,
// pstrMainMdbFilePath (SQLite) or pstrServer / pstrSqlDbName / penmSqlLoginMode 1 /
// pstrSaPwd (PostgreSQL), and opens it.  With `withSchema` every table of
// MainTableDefs() is created.  Sets plngPcNum 1 and pdblCurrentCzyId 1.
void UseMainDatabase(DbEngine e, bool withSchema = true);
// The main database in use, to point the program at it again later: a benchmark that
// keeps several filled databases in one process goes from one to another.  The
// process keeps a PostgreSQL database named so (no later case gets it emptied).
struct MainDatabase {
    long architecture = 0;
    QString file;    // SQLite
    QString server;  // PostgreSQL
    QString name;
};
MainDatabase CurrentMainDatabase();
// Points the main database at `m` again and opens it (a connection already open on it
// is kept).  Sets plngPcNum 1 and pdblCurrentCzyId 1, as UseMainDatabase does.
void UseMainDatabaseAgain(const MainDatabase& m);
// A workstation process a test or benchmark starts beside itself: network mode on the
// server and database its parent names in the environment (<prefix>SERVER and
// <prefix>DB), logged in as "sa" with kSaPassword, as machine number `numberVariable`
// holds, the administrator its operator; or, when the parent is on SQLite, local mode on
// the file it names (<prefix>FILE): a second program on the same database file.  Opens
// nothing: the caller connects.
void BecomeWorkstation(const QString& prefix, const char* numberVariable);
// The parent's side of it: this program started again beside itself as workstation
// `number`, its environment the parent's with `numberVariable`, <prefix>SERVER (the
// parent's server, or `server`: a proxy in front of it), <prefix>DB (the parent's
// database) and each of `more` (name, value).  Killed if it still runs when this goes.
class WorkstationProcess : public QProcess {
public:
    WorkstationProcess(const QString& prefix, const char* numberVariable, int number,
                       const QList<std::pair<QString, QString>>& more = {}, const QString& server = QString(),
                       ProcessChannelMode channels = MergedChannels);
    ~WorkstationProcess() override;
};
// Creates "SYS/Config.sys" with the configuration store's tables (and the SYS folder).
void CreateCfgStore();
// Creates a SQLite store file with the given tables.
void CreateStoreFile(const QString& path, const std::vector<TableDef>& tables);

// Where an item view's cell does not show its whole text, why ("<text>: needs N px of
// M"): the text measured with the view's font (QFontMetrics), line by line or wrapped
// where the view wraps, against the cell's rectangle less the style's text margins.
// Empty when it fits.
QString CellTextCut(const QAbstractItemView& view, const QModelIndex& index);

// The text layer of a PDF as pdftotext (poppler-utils) reads it, with "-layout"; an
// empty text when the tool did not run.
QString PdfText(const QString& pdf);
// The characters of `text` in the Kangxi Radicals and CJK Radicals Supplement blocks,
// which a text layer shows where the font gave a radical an ideograph's glyph.
QString RadicalsIn(const QString& text);

// The frame loses the activation as it does when a box it showed closes: the box had
// it, and for a moment nobody has it.  `frame` must be shown and active before.
void LoseActivation(QWidget& frame);
// Why the keyboard focus of `form`'s window is not on an enabled, shown control of
// `form` ("no focus", "focus on <name> outside the form", "focus on the disabled
// <name>"); empty when it is.
QString FocusOutside(const QWidget& form);
// The "saved" box's close seen from a frame: `action` runs while the frame has lost the
// activation, the frame is active again, and then the focus must be on `form`'s enabled
// controls and `form`'s sub-window the active one of the work area.  A test failure
// otherwise.
void CheckFocusKeptThroughBox(QWidget& frame, QWidget& form, const std::function<void()>& action);
// Shows `window` active and presses Alt+`letter` on its focused control with no answer
// scripted, so that every box the key asks takes its default button, as a Return on
// it would.  A test failure when the window does not become active.
void PressAltLeavingBoxesToReturn(QWidget& window, Qt::Key letter);

// Whether file permissions bind this process: false for the superuser with its
// capabilities, which writes into a folder it made read-only all the same.  Tried,
// not guessed from the user id: the superuser without them is bound as the owner.
bool FilePermissionsBind();

// What the program folder `folder` lacks of the default print templates: one line a
// name ("<Name>: ..."), empty when it holds them all.  The names are every template
// the program describes, every report row printed under its own form name and every
// document kind's report name, read from the rows themselves in this process (which
// loads every layer), so that a folder made by a program that never loaded a layer
// shows the gap.  Each needs "Rpt/<Name>/<Name>.xml", a layout that reads back, and
// its default key "<Name>_Print_DefRpt" in "SYS/Config.sys" naming that file; in a
// folder a shop may have used (`chosenKeys`), the key may name another template of
// the report's folder that the shop chose as its default.
QStringList MissingDefaultTemplates(const QString& folder, bool chosenKeys = false);

int RunTests(QObject* testObject, int argc, char** argv);
// Drops the PostgreSQL databases FreshDatabase made, while Qt still runs (RunTests
// does it itself; a program of its own, such as a benchmark, calls it before it ends).
void DropCreatedDatabases();

// The statistics a large main database has by the time it is reported on, for a
// fixture filled in one go: PostgreSQL's ANALYZE (autovacuum's work), and on SQLite the
// bounded ANALYZE that the program's close of the file runs (PRAGMA optimize) for
// the tables its reports read.
void AnalyseMainDatabase();

// Every row of a result as one text: each value's type and value (doubles with every
// digit), so that two ways of reading the same rows compare exactly.
QStringList RecordsetCells(const RecordsetPtr& rs);

} // namespace testsupport

#define TVRN_TEST_MAIN(TestClass) TVRN_TEST_MAIN_WITH_APP(TestClass, QApplication)

// The same, under the given application class (the program's own, for a test of what
// its application object does).
#define TVRN_TEST_MAIN_WITH_APP(TestClass, AppClass)                         \
    int main(int argc, char** argv)                                          \
    {                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                         \
        AppClass app(argc, argv);                                            \
        TestClass tc;                                                        \
        return testsupport::RunTests(&tc, argc, argv);                       \
    }
