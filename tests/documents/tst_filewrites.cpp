// Two workstations on one SQLite file (the database on a shared folder): a save at
// one meets a delete, a move to another category or a save at the other, and each
// waits its turn: both finish, with no box and no refusal.  The other workstation is a
// process of its own through the tree's delete and move and the document engine's
// save.  They meet at a third writer of
// the file that holds its write lock until both have come to wait for it (or have
// ended without waiting, which is the fault), seen by the file's own busy handler of
// each, never by a pause.
#include "stockkindsfixture.h"
#include "found.h"
#include "data/dal.h"
#include "data/deletecheckrules.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "master/engine/codedtree.h"
#include "platform/msgbox.h"
#include "rules/codes.h"
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <sqlite3.h>

using namespace stockkindsfx;
using rebuildfx::kO2;

namespace {
const char* const kWorkstation = "TVRN_TEST_FILEWS_WORKSTATION";
const char* const kFileVariable = "TVRN_TEST_FILEWS_FILE";

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// The file's busy handler, as the program's busy timeout waits (10 s at the most),
// that also tells when a wait begins: SQLite calls it only where it can wait for the
// lock.  A lock met where it cannot (a transaction that read first and then asks to
// write) is refused without ever calling it.
struct BusyWatch {
    std::function<void()> waiting;
    std::chrono::steady_clock::time_point since;
};
int busyHandler(void* watch, int count)
{
    auto* w = static_cast<BusyWatch*>(watch);
    if (count == 0) {
        w->since = std::chrono::steady_clock::now();
        if (w->waiting) w->waiting();
    }
    if (std::chrono::steady_clock::now() - w->since > std::chrono::seconds(10)) return 0;
    sqlite3_sleep(1);
    return 1;
}
bool watchMainFile(BusyWatch& watch)
{
    sqlite3* h = handleOf(pcnnMainMdb->Db());
    return h && sqlite3_busy_handler(h, busyHandler, &watch) == SQLITE_OK;
}

DocSaveOutcome saveReceipt(const QString& num)
{
    const DocKind& k = RowDocKind("Cgjhd");
    Doc doc;
    doc.num = num;
    doc.date = kO2.addDays(20);
    doc.lines = {{21, 1}};
    return SaveNewDocument(StockKindRow(k), KindDraft(k, doc), true);
}

// The other workstation: each line of its input is "delete <customer id> <waiting
// file> <done file>", "move <customer id> ..." (to category 2) or "save <number> ...";
// it says what it was told, every box, and makes the waiting file when its wait for
// the file's lock begins.
int runWorkstation()
{
    testsupport::ProgramFolder pf;
    testsupport::CreateCfgStore();
    penmSetting_PackageNoteType = 1;
    pdblCurrentCzyId = 1;
    pdatSzqcDate = kO2;
    plngArchitecture = 0;
    plngPcNum = 2;
    pstrMainMdbFilePath = qEnvironmentVariable(kFileVariable);
    if (!Connect2MainMdb()) return 2;
    QString waitingFile;
    BusyWatch watch;
    watch.waiting = [&] {
        QFile f(waitingFile);
        if (f.open(QIODevice::WriteOnly)) f.close();
    };
    if (!watchMainFile(watch)) return 3;
    QTextStream in(stdin), out(stdout);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        const QStringList p = line.split(u' ');
        if (p.size() != 4) return 4;
        waitingFile = p[2];
        MsgBoxResponder::Clear();
        try {
            if (p[0] == QLatin1String("delete")) {
                QString refusal;
                const bool deleted = codedtree::DeleteRecord(codedtree::KhTree(), p[1].toLong(), refusal);
                out << (deleted ? QStringLiteral("DONE") : QStringLiteral("REFUSED ") + refusal) << '\n';
            } else if (p[0] == QLatin1String("move")) {
                QString refusal;
                const bool moved = codedtree::MoveRecordsToLb(codedtree::KhTree(), {p[1].toLong()}, 2, refusal);
                out << (moved ? QStringLiteral("DONE") : QStringLiteral("REFUSED ") + refusal) << '\n';
            } else {
                const DocSaveOutcome o = saveReceipt(p[1]);
                out << (o.saved ? QStringLiteral("DONE") : QStringLiteral("REFUSED ") + o.refusal.text) << '\n';
            }
        } catch (const VbError& e) {
            out << "FAILED " << e.Description() << '\n';
        } catch (...) {
            out << "FAILED\n";
        }
        for (const MsgBoxRecord& b : MsgBoxResponder::Records()) out << "BOX " << QString(b.text).replace(u'\n', u' ') << '\n';
        QFile done(p[3]);
        if (!done.open(QIODevice::WriteOnly)) return 5;
        done.close();
        out << "END\n";
        out.flush();
    }
    return 0;
}

class Workstation {
public:
    Workstation(const QString& file)
        : m_process(QStringLiteral("TVRN_TEST_FILEWS_"), kWorkstation, 2, {{QString::fromLatin1(kFileVariable), file}}, QString(),
                    QProcess::SeparateChannels)
    {
    }
    bool Started() { return m_process.waitForStarted(60000); }
    void Ask(const QString& what, const QString& value)
    {
        QFile::remove(WaitingFile());
        QFile::remove(DoneFile());
        m_process.write(QStringLiteral("%1 %2 %3 %4\n").arg(what, value, WaitingFile(), DoneFile()).toUtf8());
        m_process.waitForBytesWritten(60000);
    }
    QString WaitingFile() const { return m_dir.filePath(QStringLiteral("waiting")); }
    QString DoneFile() const { return m_dir.filePath(QStringLiteral("done")); }
    bool Waiting() const { return QFile::exists(WaitingFile()); }
    bool Done() const { return QFile::exists(DoneFile()); }
    QStringList Told()
    {
        QStringList lines;
        for (int i = 0; i < 600 && !lines.contains(QStringLiteral("END")); ++i) {
            while (m_process.canReadLine()) lines << QString::fromUtf8(m_process.readLine()).trimmed();
            if (!lines.contains(QStringLiteral("END")) && !m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning) break;
        }
        if (!lines.contains(QStringLiteral("END")))
            lines << QStringLiteral("(no end: exit %1) ").arg(m_process.exitCode()) + QString::fromUtf8(m_process.readAllStandardError());
        return lines;
    }

private:
    QTemporaryDir m_dir;
    testsupport::WorkstationProcess m_process;
};

// A third writer of the file: its write lock, taken before the two come, held until
// `until` says they are both there (or a case that failed half-way drops it).
class FileHold {
public:
    FileHold(const QString& file, std::function<bool()> until)
    {
        m_thread.reset(QThread::create([this, file, until] {
            sqlite3* h = nullptr;
            if (sqlite3_open(QFile::encodeName(file).constData(), &h) != SQLITE_OK) {
                m_held = -1;
                sqlite3_close(h);
                return;
            }
            sqlite3_busy_timeout(h, 60000);
            if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
                m_held = -1;
                sqlite3_close(h);
                return;
            }
            m_held = 1;
            while (!m_dropped && !until()) QThread::usleep(200);
            m_ended = sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(h);
        }));
        m_thread->start();
        while (m_held == 0) QThread::msleep(1);
    }
    ~FileHold()
    {
        m_dropped = true;
        m_thread->wait();
    }
    bool Held() const { return m_held == 1; }
    bool Ended()
    {
        m_thread->wait(120000);
        return m_ended;
    }

private:
    std::atomic<bool> m_dropped{false}, m_ended{false};
    std::atomic<int> m_held{0};
    std::unique_ptr<QThread> m_thread;
};

// A new customer, the last of category 1.
long addCustomer(int trial)
{
    const long id = long(testsupport::Num("select coalesce(max(KhId), 0) + 1 from TKh"));
    const long place = long(testsupport::Num("select count(*) from TKh where KhKhlbId=1")) + 1;
    testsupport::Exec("insert into TKh (KhId, KhNum, KhName, KhKhlbId, KhCode) values (?, ?, ?, 1, ?)",
                      {qlonglong(id), QStringLiteral("N%1").arg(trial), QStringLiteral("新客户%1").arg(trial), GetCodeByLbCode(QStringLiteral("01"), place)});
    return id;
}
} // namespace

class TestFileWrites : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void initTestCase() { testsupport::SqliteOnly("two workstations on one SQLite file: the network database has no file"); }
    void cleanup() { m_pf.reset(); }

    // 18 meetings: the save here against a delete there, a move there and a save
    // there, by turns; every one of them finishes.
    void meetingWritesWaitTheirTurn()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::UseMainDatabase(DbEngine::SQLite);
        QVERIFY(RefreshTCheckBeforeDel());
        rebuildfx::Master();
        rebuildfx::Openings();
        testsupport::Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName) values (1,0,'01','华北'),(2,0,'02','华南')");
        MsgBoxResponder::Clear();
        const QString file = pstrMainMdbFilePath;
        std::atomic<bool> here{false};
        BusyWatch watch;
        watch.waiting = [&] { here = true; };
        QVERIFY(watchMainFile(watch));
        Workstation other(file);
        QVERIFY(other.Started());
        const QString kinds[] = {QStringLiteral("delete"), QStringLiteral("move"), QStringLiteral("save")};
        for (int trial = 0; trial < 18; ++trial) {
            const QString kind = kinds[trial % 3];
            const long customer = kind != QStringLiteral("save") ? addCustomer(trial) : 0;
            const QString num = QStringLiteral("P-%1").arg(trial);
            here = false;
            std::atomic<bool> saveEnded{false};
            MsgBoxResponder::Clear();
            FileHold hold(file, [&] { return (here || saveEnded) && (other.Waiting() || other.Done()); });
            QVERIFY(hold.Held());
            other.Ask(kind, customer ? QString::number(customer) : QStringLiteral("C-%1").arg(trial));
            const DocSaveOutcome out = saveReceipt(num);
            saveEnded = true;
            QVERIFY(hold.Ended());
            const QStringList told = other.Told();
            const QString seen = QStringLiteral("trial %1 (%2 there): save here %3; there %4; boxes here %5")
                                     .arg(trial)
                                     .arg(kind)
                                     .arg(out.saved ? QStringLiteral("stored") : out.refusal.text, told.join(QStringLiteral(" | ")))
                                     .arg(MsgBoxResponder::Records().size());
            // They met: each waited for the file's lock.
            QVERIFY2(here && other.Waiting(), qPrintable(seen));
            QVERIFY2(out.saved, qPrintable(seen));
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(seen));
            QVERIFY2(told == QStringList({QStringLiteral("DONE"), QStringLiteral("END")}), qPrintable(seen));
            QCOMPARE(testsupport::Num("select count(*) from TCgjhd where CgjhdNum=?", {num}), 1.0);
            if (kind == QStringLiteral("delete")) QCOMPARE(testsupport::Num("select count(*) from TKh where KhId=?", {qlonglong(customer)}), 0.0);
            else if (kind == QStringLiteral("move")) QCOMPARE(testsupport::Num("select KhKhlbId from TKh where KhId=?", {qlonglong(customer)}), 2.0);
            else QCOMPARE(testsupport::Num("select count(*) from TCgjhd where CgjhdNum=?", {QStringLiteral("C-%1").arg(trial)}), 1.0);
        }
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kWorkstation)) return runWorkstation();
    TestFileWrites tc;
    return testsupport::RunTests(&tc, argc, argv);
}
#include "tst_filewrites.moc"
