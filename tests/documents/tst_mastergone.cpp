// A master deleted at one workstation while another saves a document naming it: the
// save and the delete exclude each other, whichever comes first, for every master a
// document's header or lines name (customer, supplier, warehouse, salesman, goods,
// settling way, income item, a settlement's salesman).  Either the document is stored
// and the delete is refused naming it, or the master is gone and the save is refused in
// the customer's words; never both.  The deleting workstation is a process of its own
// through the list windows' delete.  Each master kind runs three orders, the last two
// made by what the server sees, never by a pause: the delete and the save started
// together; the delete holding the master and the save coming then; the save holding the
// master and the delete coming then.  A lock on a table the later one does not touch
// keeps the first one from ending until the second has come (or has ended without
// waiting, which is the fault).  The same for the session's operator, whose id every
// save stamps: deleted at the operator list while he saves or deletes a sale, on both
// engines.
//
// The goods window's packages the same way, through the window itself at the other
// workstation: its delete asks first, and a sale naming the package is saved while the
// question is open (the answer 是 given by the scripted responder once the sale has
// come); its 名称/数量 edit meets a sale holding the package.  Stored sale lines never
// name a package that is gone, nor one of another goods item that took a deleted id.
//
// Then the writers of master rows that name another row (a role's member, a salesman's
// bonus rate, a category's shared price, a category's keyword, a stock-take summary's
// missed goods), each through its window's own routine, against the delete of the row
// it names at the other workstation, on both engines: no stored row names a gone row,
// so the next row that takes the id inherits nothing (for a role: the next operator
// gets none of its rights).  Write first is the writer holding what it names (the
// writers' hook) with the delete come and waiting on it.
#include "stockkindsfixture.h"
#include "found.h"
#include "data/dal.h"
#include "data/deletecheckrules.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "data/sessionoperator.h"
#include "documents/engine/docsave.h"
#include "documents/settlement/settlementsave.h"
#include "master/dictionaries.h"
#include "master/engine/codedtree.h"
#include "master/engine/masterlist.h"
#include "master/frmyw_Czy.h"
#include "master/frmyw_Js_Czy.h"
#include "master/frmyw_Sp_LbKey.h"
#include "documents/fqpdd/fqpdd_row.h"
#include "documents/pdhzd/pdhzd_row.h"
#include "documents/pdhzd/pdhzdcalc.h"
#include "rules/agreedprices.h"
#include "rules/refcheck.h"
#include "master/frmyw_Sp_Syb.h"
#include "master/frmyw_Ywy.h"
#include "platform/bands.h"
#include "rules/permissions.h"
#include "platform/msgbox.h"
#include "platform/msgboxwhileopen.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "records/master_writers.h"
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <atomic>
#include <memory>

using namespace stockkindsfx;
using rebuildfx::kO2;

namespace {
const char* const kWorkstation = "TVRN_TEST_GONE_WORKSTATION";
// The SQLite file of the database, when the workstations share one on SQLite.
const char* const kSqliteFile = "TVRN_TEST_GONE_FILE";

// Bounded waits of the other workstation for what the test does meanwhile, so that a
// fault that leaves nobody waiting fails the case instead of hanging it.
bool waitForLockWaiterBounded()
{
    int polls = 0;
    return testsupport::WaitForLockWaiter(pstrSqlDbName, [&] { return ++polls > 20000; });
}
bool waitForFile(const QString& path, const std::function<bool()>& giveUp)
{
    for (int i = 0; i < 120000; ++i) {
        if (QFile::exists(path)) return true;
        if (giveUp()) return false;
        QThread::msleep(1);
    }
    return false;
}
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}
bool writeFile(const QString& path, const QString& text)
{
    QFile f(path + QStringLiteral(".part"));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text.toUtf8());
    f.close();
    return QFile::rename(path + QStringLiteral(".part"), path);
}

// The goods window of the other workstation, opened at its first package command, as
// the clerk leaves it open between his deletes.
std::unique_ptr<frmyw_Sp_Syb> g_goods;

// The row of package `id` in the goods window's package page, its goods item made
// current again so that the page is read again as a clerk's click reads it; -1 when
// it is not listed.
int showPackage(long id)
{
    const long sp = long(testsupport::Num(QStringLiteral("select SpPackageSpId from TSpPackage where SpPackageId=?"), {qlonglong(id)}));
    if (!g_goods) {
        g_goods = std::make_unique<frmyw_Sp_Syb>();
        TreeNode* n = g_goods->tvwSyb->Nodes().Item(QStringLiteral("1K"));
        g_goods->tvwSyb->SetSelectedItem(n);
        g_goods->tvwSyb_NodeClick(n);
    }
    VSFlexGrid& list = *g_goods->grdSpList;
    list.SetRow(0);
    for (int r = list.FixedRows(); r < list.Rows(); ++r)
        if (long(conv::Val(list.TextMatrix(r, list.ColIndex(QStringLiteral("SpId"))))) == sp) list.SetRow(r);
    VSFlexGrid& g = *g_goods->grdPackage;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (long(conv::Val(g.TextMatrix(r, g.ColIndex(QStringLiteral("SpPackageId"))))) == id) {
            g.SetRow(r);
            return r;
        }
    return -1;
}

// The last box that is not a question, as the other workstation's clerk reads it.
QString lastTelling()
{
    QString text;
    for (const MsgBoxRecord& b : MsgBoxResponder::Records())
        if (!b.text.startsWith(QStringLiteral("确认"))) text = b.text;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
}

// A package command through the goods window: "SpPackage" its delete, whose question
// makes "<done>.asked" and is answered 是 once "<done>.yes" is there (holding "1": once
// a session waits for a lock); "SpPackageName" / "SpPackageRate" the edit of that cell
// to `kEditedName` / `kEditedRate` (after a lock waiter with <after> 1).
const QString kEditedName = QStringLiteral("件");
const QString kEditedRate = QStringLiteral("6");
QString packageCommand(const QString& stem, long id, bool after, const QString& done)
{
    const int row = showPackage(id);
    if (row < 0) return QStringLiteral("FAILED not listed");
    VSFlexGrid& g = *g_goods->grdPackage;
    if (stem == QLatin1String("SpPackage")) {
        bool waited = true;
        msgboxwhileopen::PushAnswer(vb::vbYes, [&] {
            waited = writeFile(done + QStringLiteral(".asked"), QStringLiteral("1")) &&
                     waitForFile(done + QStringLiteral(".yes"), [] { return false; }) &&
                     (fileText(done + QStringLiteral(".yes")) != QLatin1String("1") || waitForLockWaiterBounded());
        });
        g_goods->mnuMain->Bands(QStringLiteral("bndPackage"))->Tools(QStringLiteral("tolPackageDel"))->trigger();
        if (!waited) return QStringLiteral("FAILED no answer");
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (long(conv::Val(g.TextMatrix(r, g.ColIndex(QStringLiteral("SpPackageId"))))) == id)
                return QStringLiteral("REFUSED ") + lastTelling();
        return QStringLiteral("DELETED");
    }
    if (after && !waitForLockWaiterBounded()) return QStringLiteral("FAILED nobody waited");
    const bool name = stem == QLatin1String("SpPackageName");
    const int col = g.ColIndex(name ? QStringLiteral("SpPackageName") : QStringLiteral("SpPackageRate"));
    const QString text = name ? kEditedName : kEditedRate;
    g.Model()->setData(g.Model()->index(row - g.FixedRows(), col), text, Qt::EditRole);
    if (g.TextMatrix(row, col) == text && lastTelling().isEmpty()) return QStringLiteral("EDITED");
    return QStringLiteral("REFUSED ") + lastTelling();
}

// The other workstation: it deletes what each line of its input names through the
// delete of the master's own window and says what it was told.  "<stem> <id> <after>
// <done file>": with <after> 1 it first waits until a session of the database waits for
// a lock (the save it is to come during).
bool deleteMaster(const QString& stem, long id, QString& refusal)
{
    if (stem == QLatin1String("Kh")) return codedtree::DeleteRecord(codedtree::KhTree(), id, refusal);
    if (stem == QLatin1String("Gys")) return codedtree::DeleteRecord(codedtree::GysTree(), id, refusal);
    if (stem == QLatin1String("Sp")) return codedtree::DeleteRecord(codedtree::SpTree(), id, refusal);
    if (stem == QLatin1String("Czy")) {
        // The owner takes the clerk out of his roles (the role window's removal), then
        // deletes him at the operator list.
        std::vector<double> memberships;
        RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select JsCzyId from TJsCzy where JsCzyCzyId=?"), {qlonglong(id)});
        if (!rs) return false;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) memberships.push_back(rs->Fields(0).Dbl());
        if (!memberships.empty()) DeleteJsCzyRows(memberships);
        return masterlist::DeleteMasterRow(CzyListDef(), id, refusal, {}) == masterlist::DeleteOutcome::Deleted;
    }
    if (stem == QLatin1String("Splb")) {
        std::vector<codedtree::CodedRow> changed;
        return codedtree::DeleteCategory(codedtree::SpTree(), id, refusal, changed, QString());
    }
    if (stem == QLatin1String("Package")) {
        // A goods item's package, checked again under its lock inside the delete's
        // transaction, as a master's delete is (the goods window's own delete is the
        // "SpPackage" command, packageCommand).
        MainTransaction t;
        if (!t.Active()) return false;
        if (!LockAndCheckBeforeDel(double(id), QStringLiteral("TSpPackage"), QStringLiteral("SpPackageId"), refusal)) return false;
        return ExecSql4MainDBBound(QStringLiteral("delete from TSpPackage where SpPackageId=?"), {qlonglong(id)}) && t.Commit();
    }
    const masterlist::ListDef def = stem == QLatin1String("Ywy")   ? YwyListDef()
                                    : stem == QLatin1String("Czy") ? CzyListDef()
                                                                   : DictListDef(*FindDictKind(stem));
    return masterlist::DeleteMasterRow(def, id, refusal, {}) == masterlist::DeleteOutcome::Deleted;
}

int runDeleter()
{
    testsupport::ProgramFolder pf;
    testsupport::CreateCfgStore();  // the goods window's own settings
    testsupport::BecomeWorkstation(QStringLiteral("TVRN_TEST_GONE_"), kWorkstation);
    if (const QString file = qEnvironmentVariable(kSqliteFile); !file.isEmpty()) {
        plngArchitecture = 0;
        pstrMainMdbFilePath = file;
        if (!GetMainConn()) return 2;
    } else if (plngArchitecture == 1 ? !Connect2MainSqldb(true) : !Connect2MainMdb()) {
        return 2;
    }
    QTextStream in(stdin), out(stdout);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        const QStringList p = line.split(u' ');
        if (p.size() != 4) return 3;
        // Bounded, so that a fault that leaves nobody waiting fails the case instead of hanging it.
        int polls = 0;
        if (p[2] == QLatin1String("1") && !p[0].startsWith(QLatin1String("SpPackage")) &&
            !testsupport::WaitForLockWaiter(pstrSqlDbName, [&] { return ++polls > 20000; }))
            return 4;
        MsgBoxResponder::Clear();
        QString refusal;
        try {
            if (p[0].startsWith(QLatin1String("SpPackage"))) {
                out << packageCommand(p[0], p[1].toLong(), p[2] == QLatin1String("1"), p[3]) << '\n';
            } else {
                const bool deleted = deleteMaster(p[0], p[1].toLong(), refusal);
                out << (deleted ? QStringLiteral("DELETED") : QStringLiteral("REFUSED ") + refusal.replace(QStringLiteral("\r\n"), QStringLiteral(" / "))) << '\n';
            }
        } catch (...) {
            out << "FAILED\n";
        }
        for (const MsgBoxRecord& b : MsgBoxResponder::Records()) out << "BOX " << b.text << '\n';
        // The done file before the END: once the test has read the END it may forget
        // this delete, and a done file made after that would tell the next trial's
        // hold that its delete is over before it began.
        QFile done(p[3]);
        if (!done.open(QIODevice::WriteOnly)) return 5;
        done.close();
        out << "END\n";
        out.flush();
    }
    return 0;
}

// The other workstation, seen from here.
class Deleter {
public:
    // On SQLite the workstation opens the test's own database file.
    Deleter()
        : m_process(QStringLiteral("TVRN_TEST_GONE_"), kWorkstation, 2,
                    plngArchitecture == 0 ? QList<std::pair<QString, QString>>{{QString::fromLatin1(kSqliteFile), pstrMainMdbFilePath}}
                                          : QList<std::pair<QString, QString>>{},
                    QString(), QProcess::SeparateChannels)
    {
    }
    bool Started() { return m_process.waitForStarted(60000); }
    bool Running() const { return m_process.state() != QProcess::NotRunning; }
    // Forgets the last delete: Done() is false until the next one has been told.
    void Forget()
    {
        for (const QString& f : {DoneFile(), AskedFile(), YesFile()}) QFile::remove(f);
    }
    // The goods window's delete question: shown once AskedFile() is there; answered 是
    // by Yes(), with `afterWaiter` once a session waits for a lock.
    QString AskedFile() const { return DoneFile() + QStringLiteral(".asked"); }
    QString YesFile() const { return DoneFile() + QStringLiteral(".yes"); }
    bool WaitAsked() { return waitForFile(AskedFile(), [this] { return !Running() || Done(); }); }
    bool Yes(bool afterWaiter) { return writeFile(YesFile(), afterWaiter ? QStringLiteral("1") : QStringLiteral("0")); }
    // Asks for the delete; DoneFile() appears once it has been told.
    void Delete(const QString& stem, long id, bool after)
    {
        m_process.write(QStringLiteral("%1 %2 %3 %4\n").arg(stem).arg(id).arg(after ? 1 : 0).arg(DoneFile()).toUtf8());
        m_process.waitForBytesWritten(60000);
    }
    QString DoneFile() const { return m_dir.filePath(QStringLiteral("done")); }
    bool Done() const { return QFile::exists(DoneFile()); }
    // What it was told, up to its "END"; empty when it ended first.
    QStringList Told()
    {
        QStringList lines;
        for (int i = 0; i < 600 && !lines.contains(QStringLiteral("END")); ++i) {
            while (m_process.canReadLine()) lines << QString::fromUtf8(m_process.readLine()).trimmed();
            if (!lines.contains(QStringLiteral("END")) && !m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning) break;
        }
        if (!lines.contains(QStringLiteral("END")))
            lines << QStringLiteral("(no end: %1, exit %2) ").arg(m_process.state() == QProcess::NotRunning ? "ended" : "running").arg(m_process.exitCode()) +
                         QString::fromUtf8(m_process.readAllStandardError()).replace(u'\n', u' ');
        return lines;
    }

private:
    QTemporaryDir m_dir;
    testsupport::WorkstationProcess m_process;
};

// A third session holding `table` in SHARE mode (reads and row locks go on, writes to
// it wait) until `waiters` sessions of the database wait for a lock, or `giveUp` says
// true (the one that should have waited has ended instead), or the hold is dropped (a
// case that failed half-way: it must not leave the hold waiting for ever).
class TableHold {
public:
    TableHold(const ConnectionSettings& cs, const QString& table, int waiters, std::function<bool()> until)
    {
        auto giveUp = [this, until] { return m_dropped.load() || until(); };
        m_thread.reset(QThread::create([this, cs, table, waiters, giveUp] {
            try {
                Connection c;
                c.Open(cs);
                c.BeginTrans();
                c.Execute(QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(table));
                m_held = 1;
                m_met = testsupport::WaitForLockWaiter(cs.database, giveUp, waiters);
                c.RollbackTrans();
            } catch (...) {
                m_held = -1;
            }
        }));
        m_thread->start();
        while (m_held == 0) QThread::msleep(1);
    }
    ~TableHold()
    {
        m_dropped = true;
        m_thread->wait();
    }
    bool Held() const { return m_held == 1; }
    bool Ended() { return m_thread->wait(120000); }
    // Whether the waiters came (rather than the hold giving up); after Ended().
    bool Met() const { return m_met.load(); }

private:
    std::atomic<bool> m_met{false};
    std::atomic<bool> m_dropped{false};
    std::atomic<int> m_held{0};
    std::unique_ptr<QThread> m_thread;
};

enum class Order { Together, DeleteFirst, SaveFirst };

// A master kind: its table, the stem its window deletes by, the document that names it
// and how, and the words of both refusals.
struct Kind {
    const char* name;
    const char* table;
    const char* idColumn;
    const char* stem;
    const char* doc;       // the kind saved
    const char* column;    // the header value naming it; "" for a line's goods
    const char* label;     // the save's refusal names it so
    const char* docWords;  // the delete's refusal names the document so
};

const Kind kKinds[] = {
    {"customer", "TKh", "KhId", "Kh", "Pfxsd", "KhId", "客户", "张批发销售单中用到"},
    {"supplier", "TGys", "GysId", "Gys", "Cgjhd", "GysId", "供应商", "张采购进货单中用到"},
    {"warehouse", "TCk", "CkId", "Ck", "Pfxsd", "CkId", "仓库", "张批发销售单中用到"},
    {"salesman", "TYwy", "YwyId", "Ywy", "Pfxsd", "Ywyid", "业务员", "张批发销售单中用到"},
    {"goods", "TSp", "SpId", "Sp", "Cgjhd", "", "", "处明细数据中用到"},
    {"settling way", "TJsfs", "JsfsId", "Jsfs", "Pfxsd", "JsfsId", "结算方式", "张批发销售单中用到"},
    {"income item", "TSzxm", "SzxmId", "Szxm", "Qtszd", "SzxmId", "收支项目", "张其他收支单中用到"},
    {"settlement's salesman", "TYwy", "YwyId", "Ywy", "Pfxsjsd", "YwyId", "业务员", "张批发销售结算单中用到"},
};

// A new master of the kind, its id the largest plus one.
long addMaster(const Kind& k)
{
    const long id = long(Num(QStringLiteral("select coalesce(max(%1), 0) + 1 from %2").arg(QLatin1String(k.idColumn), QLatin1String(k.table))));
    const QString stem = QString::fromLatin1(k.table).mid(1);
    if (QLatin1String(k.table) == QLatin1String("TSp")) rebuildfx::Goods(id, "9001", "新品", 301, 2);
    else Exec(QStringLiteral("insert into %1 (%2, %3Num, %3Name) values (?, ?, ?)").arg(QLatin1String(k.table), QLatin1String(k.idColumn), stem),
              {qlonglong(id), QStringLiteral("N%1").arg(id), QStringLiteral("新%1").arg(id)});
    return id;
}

// The sale the settlements settle a part of each.
double g_openSale = 0;

// Saves the kind's document naming master `id` as number `num`.
DocSaveOutcome saveNaming(const Kind& k, long id, const QString& num)
{
    const QString code = QString::fromLatin1(k.doc);
    if (code == QLatin1String("Pfxsjsd")) {
        SettlementDraft s;
        s.header.num = num;
        s.header.partnerId = 401;
        s.header.wayId = 1;
        s.header.ywyId = id;
        s.header.date = kO2.addDays(20);
        s.lines = {{g_openSale, 1}};
        return SaveSettlement(RowDocKind("Pfxsjsd"), s);
    }
    const DocKind& dk = testsupport::Found(FindDocKind(code), code);
    Doc doc;
    doc.num = num;
    doc.date = kO2.addDays(20);
    doc.lines = {{*k.column ? 21 : id, 1}};
    DocDraft d = KindDraft(dk, doc);
    if (*k.column) d.header.insert(QString::fromLatin1(k.column), qlonglong(id));
    if (code == QLatin1String("Qtszd")) {
        d.lines.clear();
        d.header.insert(QStringLiteral("Je"), 5.0);
    }
    const DocFormRow* row = FindDocFormRow(code);
    return SaveNewDocument(row ? *row : StockKindRow(dk), d, true);
}

// The clerks' role, holding the sale's New and Delete rights.
constexpr long kClerkRole = 9;
void addClerkRole()
{
    QVERIFY(RefreshTFunction());
    Exec("insert into TJs (JsId, JsNum, JsName) values (9,'9','营业员')");
    MainTransaction t;
    for (const char* right : {"Pfxsd_New", "Pfxsd_Delete"})
        QVERIFY(SetJsqx(kClerkRole, long(Num(QStringLiteral("select FunctionId from TFunction where FunctionName=?"), {QString::fromLatin1(right)})), true));
    QVERIFY(t.Commit());
}
// A new clerk playing the role, who has written nothing yet (so the owner may delete
// him), his id the largest plus one: the id a deleted clerk had comes back.
long addClerk()
{
    const long id = long(Num("select coalesce(max(CzyId), 0) + 1 from TCzy"));
    Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (?, ?, ?, ?)",
         {qlonglong(id), QStringLiteral("C%1").arg(id), QStringLiteral("营业员%1").arg(id), QStringLiteral("c%1").arg(id)});
    MainTransaction t;
    if (!AddJsCzy(kClerkRole, id) || !t.Commit()) return 0;
    return id;
}

// How many stored documents of the kind name master `id`.
double namingDocs(const Kind& k, long id)
{
    const DocKind& dk = testsupport::Found(FindDocKind(QString::fromLatin1(k.doc)), QString::fromLatin1(k.doc));
    if (!*k.column)
        return Num(QStringLiteral("select count(*) from %1 where %2SpId=?").arg(QLatin1String(dk.lineTable), dk.LineStem()), {qlonglong(id)});
    return Num(QStringLiteral("select count(*) from %1 where %2%3=?").arg(dk.HeadTable(), QLatin1String(dk.headStem), QLatin1String(k.column)),
               {qlonglong(id)});
}

// A writer of a row that names another row, and the row it names: the writer through
// its window's routine, the row deleted at the other workstation through its window's.
struct WriterKind {
    const char* name;
    const char* stem;     // the deleter's stem of the named row
    const char* table;    // the named row's table and id column
    const char* idColumn;
    const char* written;  // the table written, and its column naming the row
    const char* column;
    const char* label;    // the write's refusal names the row so
    int heldAt;           // the writers' hook call (SetHeldRowsHookForTests) holding the named row
    bool wholeRefused;    // a write meeting the row gone is refused whole (else it leaves that row out)
};

const WriterKind kWriters[] = {
    {"role member", "Czy", "TCzy", "CzyId", "TJsCzy", "JsCzyCzyId", "操作员", 1, true},
    {"bonus rate's salesman", "Ywy", "TYwy", "YwyId", "TYwySpBonusRate", "YwySpBonusRateYwyId", "业务员", 1, true},
    {"bonus rate's goods", "Sp", "TSp", "SpId", "TYwySpBonusRate", "YwySpBonusRateSpId", "商品", 1, true},
    {"category price's other customer", "Kh", "TKh", "KhId", "TKhSp", "KhSpKhId", "客户", 2, false},
    {"category keyword", "Splb", "TSplb", "SplbId", "TSplbKey", "SplbKeySplbId", "类别", 1, true},
    {"missed goods' package", "Package", "TSpPackage", "SpPackageId", "TPdhzdMissMx", "PdhzdMissMxPackage", "包装", 1, true},
};

constexpr long kRole = 7;         // the role the members are added to
constexpr long kSharing = 5;      // the customer category whose customers share prices
constexpr long kChosen = 401;     // its customer whose price is given
const char* const kRight = "TestRoleRight";  // the role's one right

double nextId(const char* table, const char* idColumn)
{
    return Num(QStringLiteral("select coalesce(max(%1), 0) + 1 from %2").arg(QLatin1String(idColumn), QLatin1String(table)));
}

// What the trials share: the role with its right, the sharing category with its chosen
// customer, the zone stock-takes' states.
void writerFixture()
{
    Exec(QStringLiteral("insert into TJs (JsId, JsNum, JsName) values (?, '07', '收银')"), {qlonglong(kRole)});
    Exec(QStringLiteral("insert into TFunction (FunctionId, FunctionParentId, FunctionName, FunctionCaption, FunctionIndex) values (9001, 0, ?, '测试', 1)"),
         {QString::fromLatin1(kRight)});
    Exec(QStringLiteral("insert into TJsqx (JsqxJsId, JsqxFunctionId) values (?, 9001)"), {qlonglong(kRole)});
    Exec(QStringLiteral("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbKhPriceSameStep) values (?, 0, '05', '连锁店', ?)"),
         {qlonglong(kSharing), int(GetBolAsInt(true))});
    Exec(QStringLiteral("update TKh set KhKhlbId=?, KhCode='05001' where KhId=?"), {qlonglong(kSharing), qlonglong(kChosen)});
    Exec("insert into TFqpddzt (FqpddztId, FqpddztNum, FqpddztName) values (1,'01','未汇总'),(2,'02','已汇总')");
}

// A new row of the kind's named table, its id the largest plus one (a gone one's again).
long addNamed(const WriterKind& k, int trial)
{
    const long id = long(nextId(k.table, k.idColumn));
    const QString t = QLatin1String(k.table);
    if (t == QLatin1String("TCzy"))
        Exec(QStringLiteral("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (?, ?, ?, ?)"),
             {qlonglong(id), QStringLiteral("C%1").arg(id), QStringLiteral("收银员%1").arg(id), QStringLiteral("u%1").arg(id)});
    else if (t == QLatin1String("TYwy"))
        Exec(QStringLiteral("insert into TYwy (YwyId, YwyNum, YwyName) values (?, ?, ?)"), {qlonglong(id), QStringLiteral("Y%1").arg(id), QStringLiteral("新%1").arg(id)});
    else if (t == QLatin1String("TSp")) rebuildfx::Goods(id, "9001", "新品", 301, 2);
    else if (t == QLatin1String("TKh"))
        Exec(QStringLiteral("insert into TKh (KhId, KhNum, KhName, KhKhlbId, KhCode) values (?, ?, ?, ?, ?)"),
             {qlonglong(id), QStringLiteral("K%1").arg(id), QStringLiteral("分店%1").arg(id), qlonglong(kSharing), QStringLiteral("05%1").arg(trial + 2, 3, 10, QLatin1Char('0'))});
    else if (t == QLatin1String("TSplb"))
        Exec(QStringLiteral("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (?, 0, ?, ?)"),
             {qlonglong(id), QStringLiteral("%1").arg(trial + 2, 2, 10, QLatin1Char('0')), QStringLiteral("类%1").arg(id)});
    else
        Exec(QStringLiteral("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) values (?, 27, '箱', 10, ?)"),
             {qlonglong(id), int(GetBolAsInt(true))});
    return id;
}

// The stored rows of the kind's written table naming row `id`.
double naming(const WriterKind& k, long id)
{
    const QVariant v = QLatin1String(k.table) == QLatin1String("TSpPackage") ? QVariant(QStringLiteral("%1*1").arg(id)) : QVariant(qlonglong(id));
    return Num(QStringLiteral("select count(*) from %1 where %2=?").arg(QLatin1String(k.written), QLatin1String(k.column)), {v});
}

struct Written {
    bool stored = false;
    QString refusal;
};

// A zone stock-take of warehouse 1 counting 5 of goods 26.
double zone(int trial)
{
    DocDraft d;
    d.header = {{"Num", QStringLiteral("FQ-%1").arg(trial)}, {"CkId", qlonglong(1)}, {"YwyId", qlonglong(1)}, {"Date", kO2.addDays(5)},
                {"FqpddztId", qlonglong(1)}, {"Bz", QString()}, {"Jls", qlonglong(1)}, {"Slh", 5.0}};
    DocDraftLine l;
    l.cells = {{"SpId", QStringLiteral("26")}, {"FqpddMxSl", QStringLiteral("5")}};
    d.lines.push_back(l);
    const DocSaveOutcome out = SaveNewDocument(FqpddFormRow(), d, true);
    return out.saved ? out.id : 0;
}

// The role members window open, operator `id` chosen among all (before the delete:
// what the clerk sees is read when the window opens); null when he is not listed.
std::unique_ptr<frmyw_Js_Czy> membersChoosing(long id)
{
    auto members = std::make_unique<frmyw_Js_Czy>();
    VSFlexGrid& all = *members->grdAllCzy;
    const int col = all.ColIndex(QStringLiteral("CzyId"));
    bool listed = false;
    for (int r = all.FixedRows(); r < all.Rows(); ++r)
        if (long(all.ValueMatrix(r, col)) == id) {
            all.SetRow(r);
            all.SetIsSelected(r, true);
            listed = true;
        }
    return listed ? std::move(members) : nullptr;
}

// The kind's write naming row `id` through its window's routine (for a role's member,
// 添加到左方列表 of `members`); `zoneId` is the trial's zone stock-take (the summary's).
Written writeNaming(const WriterKind& k, long id, int trial, double zoneId, frmyw_Js_Czy* members)
{
    Written w;
    MsgBoxResponder::Clear();
    const QString t = QLatin1String(k.table);
    try {
        if (t == QLatin1String("TCzy")) {
            if (!members) {
                w.refusal = QStringLiteral("(the operator is not listed)");
                return w;
            }
            members->btnAdd->click();
        }
        else if (t == QLatin1String("TYwy")) AddYwySpBonusRate(id, 21);
        else if (t == QLatin1String("TSp")) AddYwySpBonusRate(1, id);
        else if (t == QLatin1String("TKh")) agreedprices::AddAgreedPrice(agreedprices::Side::Kh, 21, kChosen, 3 + trial, QString(), QString());
        else if (t == QLatin1String("TSplb")) {
            frmyw_Sp_LbKey keys;
            keys.mlngSplbId = id;
            keys.AddnewSplbKey();
        } else {
            PdhzdInput in{.num = QStringLiteral("PD-%1").arg(trial), .ck = 1, .ywy = 1, .date = kO2.addDays(6), .bz = QString(),
                          .zones = {{zoneId, QStringLiteral("FQ-%1").arg(trial)}}};
            in.zoneSums = {{26, 5}};
            in.missed = {{.spId = 27, .sl = 10, .package = QStringLiteral("%1*1").arg(id)}};
            in.result = BuildPdhzdResult(1, {{26, 5}, {27, 10}});
            const DocSaveOutcome out = SaveNewDocument(PdhzdFormRow(), PdhzdDraft(in), true);
            w.stored = out.saved;
            w.refusal = out.refusal.text;
            return w;
        }
        w.stored = true;
    } catch (const VbError& e) {
        w.refusal = e.Description();
    } catch (...) {
        w.refusal = QStringLiteral("(failed)");
    }
    for (const MsgBoxRecord& b : MsgBoxResponder::Records()) {
        w.stored = false;
        w.refusal += b.text;
    }
    return w;
}
// A new package of goods `sp` (rate 12), as the goods window adds one.
long addPackage(long sp)
{
    MainTransaction t;
    const long id = long(TSpPackage_Addnew(sp, QStringLiteral("箱"), 12));
    if (!t.Commit()) QTest::qFail("package not added", __FILE__, __LINE__);
    return id;
}

// A sale of goods 21 counted in package `pkg`, number `num`.
DocSaveOutcome sellInPackage(long pkg, const QString& num)
{
    const DocKind& dk = RowDocKind("Pfxsd");
    Doc doc;
    doc.num = num;
    doc.date = kO2.addDays(20);
    doc.lines = {{21, 12}};
    DocDraft d = KindDraft(dk, doc);
    d.lines[0].cells.insert(QStringLiteral("PfxsdMxPackage"), QString::number(pkg) + QStringLiteral("*1"));
    return SaveNewDocument(StockKindRow(dk), d, true);
}

// The stored sale lines that name a package that is gone or that belongs to another
// goods item (an id taken again), one text a line.
QStringList strayPackageLines()
{
    QStringList out;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select PfxsdMxId, PfxsdMxSpId, PfxsdMxPackage from TPfxsdMx"));
    for (rs->MoveFirst(); rs && !rs->IsEOF(); rs->MoveNext()) {
        const long sp = long(conv::ToLong(rs->Fields(1).Value()));
        const QString text = conv::ToText(rs->Fields(2).Value());
        for (const QString& term : text.split(u'+', Qt::SkipEmptyParts)) {
            const long pkg = term.section(u'*', 0, 0).toLong();
            if (pkg <= 0) continue;
            const double of = Num(QStringLiteral("select coalesce(max(SpPackageSpId), -1) from TSpPackage where SpPackageId=?"), {qlonglong(pkg)});
            if (long(of) != sp) out << QStringLiteral("line %1 of goods %2 names package %3 (%4)").arg(conv::ToText(rs->Fields(0).Value())).arg(sp).arg(pkg).arg(of < 0 ? QStringLiteral("gone") : QStringLiteral("of goods %1").arg(of));
        }
    }
    return out;
}

// The package command's rows: the delete and the two edits it guards.
struct PackageRow {
    const char* name;
    const char* stem;     // the other workstation's command (packageCommand)
    const char* column;   // the edited column; "" for the delete
    const char* refusal;  // the head of the refusal when a sale came first
};
const PackageRow kPackageRows[] = {
    {"package delete", "SpPackage", "", "不能删除该包装，详细原因如下："},
    {"package name", "SpPackageName", "SpPackageName", "不能修改该包装的名称，详细原因如下："},
    {"package rate", "SpPackageRate", "SpPackageRate", "不能修改该包装的数量，详细原因如下："},
};
} // namespace

class TestMasterGone : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void cleanup()
    {
        pdblCurrentCzyId = 1;
        m_pf.reset();
    }
    void operatorDeletedWhileLoggedIn_data();
    void operatorDeletedWhileLoggedIn();

    void saveAndDeleteExcludeEachOther_data()
    {
        QTest::addColumn<int>("kind");
        for (int i = 0; i < int(std::size(kKinds)); ++i) QTest::newRow(kKinds[i].name) << i;
    }
    void saveAndDeleteExcludeEachOther()
    {
        QFETCH(int, kind);
        const Kind& k = kKinds[kind];
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite lets one program write at a time");
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        QVERIFY(RefreshTCheckBeforeDel());  // the delete rules, as every start writes them
        rebuildfx::Master();
        rebuildfx::Openings();
        pdatSzqcDate = kO2;
        Exec("insert into TSzxm (SzxmId, SzxmNum, SzxmName) values (1,'01','房租')");
        Doc sale;
        sale.num = QStringLiteral("PF-OPEN");
        sale.date = kO2.addDays(10);
        sale.lines = {{21, 500}};
        DocDraft open = KindDraft(RowDocKind("Pfxsd"), sale);
        open.header.insert(QStringLiteral("Ys"), 0.0);  // owed in full: the settlements take a part each
        const DocSaveOutcome o = SaveNewDocument(StockKindRow(RowDocKind("Pfxsd")), open, true);
        QVERIFY(o.saved);
        g_openSale = o.id;
        MsgBoxResponder::Clear();
        const ConnectionSettings cs = GetMainConn()->Settings();
        const DocKind& dk = testsupport::Found(FindDocKind(QString::fromLatin1(k.doc)), QString::fromLatin1(k.doc));
        Deleter deleter;
        QVERIFY(deleter.Started());
        const Order orders[] = {Order::Together, Order::DeleteFirst, Order::SaveFirst};
        int saved = 0, deleted = 0;
        for (int trial = 0; trial < 30; ++trial) {
            const Order order = orders[trial % 3];
            const long id = addMaster(k);
            const QString num = QStringLiteral("G-%1").arg(trial);
            const QString seen = QStringLiteral("%1, trial %2, order %3, id %4").arg(QLatin1String(k.name)).arg(trial).arg(int(order)).arg(id);
            deleter.Forget();  // before a hold that gives up once it is told
            std::atomic<bool> saveEnded{false};
            std::unique_ptr<TableHold> hold;
            DocSaveOutcome out;
            if (order == Order::Together) {
                deleter.Delete(QString::fromLatin1(k.stem), id, false);
                out = saveNaming(k, id, num);
            } else if (order == Order::DeleteFirst) {
                // The delete has the master locked and its uses counted, and waits to
                // delete the row; the save comes then.
                hold = std::make_unique<TableHold>(cs, QString::fromLatin1(k.table), 2, [&] { return saveEnded.load(); });
                QVERIFY2(hold->Held(), qPrintable(seen));
                deleter.Delete(QString::fromLatin1(k.stem), id, false);
                QVERIFY2(testsupport::WaitForLockWaiter(cs.database, [&] { return deleter.Done(); }), qPrintable(seen));
                out = saveNaming(k, id, num);
            } else {
                // The save has read its masters and waits to write its header; the delete
                // comes then.
                hold = std::make_unique<TableHold>(cs, dk.HeadTable(), 2, [&] { return deleter.Done(); });
                QVERIFY2(hold->Held(), qPrintable(seen));
                deleter.Delete(QString::fromLatin1(k.stem), id, true);
                out = saveNaming(k, id, num);
            }
            saveEnded = true;
            if (hold) QVERIFY2(hold->Ended(), qPrintable(seen));
            const QStringList told = deleter.Told();
            const bool gone = told.value(0) == QLatin1String("DELETED");
            const QString all = seen + QStringLiteral(": save ") + (out.saved ? QStringLiteral("stored") : out.refusal.text) +
                                QStringLiteral("; delete ") + told.join(QStringLiteral(" | "));
            // Never both, and what each was told is what is stored; the one that held the
            // master first wins.
            QVERIFY2(out.saved != gone, qPrintable(all));
            if (order == Order::DeleteFirst) QVERIFY2(gone, qPrintable(all));
            if (order == Order::SaveFirst) QVERIFY2(out.saved, qPrintable(all));
            QCOMPARE(namingDocs(k, id), out.saved ? 1.0 : 0.0);
            QCOMPARE(Num(QStringLiteral("select count(*) from %1 where %2=?").arg(QLatin1String(k.table), QLatin1String(k.idColumn)), {qlonglong(id)}),
                     gone ? 0.0 : 1.0);
            if (out.saved) {
                ++saved;
                QVERIFY2(told.value(0).startsWith(QStringLiteral("REFUSED")) && told.value(0).contains(QString::fromUtf8(k.docWords)), qPrintable(all));
            } else {
                ++deleted;
                const QString label = *k.column ? QString::fromUtf8(k.label) : QString();
                QCOMPARE(out.refusal.text, DocFaultMessage({*k.column ? DocMasterGoneFault(label) : DocLineGoodsGoneFault(1)}));
            }
            QVERIFY2(!told.join(u'|').contains(QStringLiteral("BOX ")), qPrintable(all));
        }
        qInfo("%s: %d saved, %d deleted", k.name, saved, deleted);
        // The holds made both ends come about.
        QVERIFY(saved > 0 && deleted > 0);
    }

    // The goods window's package delete asks, and a sale naming the package is saved at
    // this workstation while the question is open (or at the moment of 是, or after the
    // delete holds the package); the package's 名称/数量 edit meets a sale holding it.
    // The delete and the edit count the package's uses again under its lock inside
    // their transactions: a sale that came first refuses them in the rule's words, and
    // one that comes after waits and finds the package gone or changed.
    void packageUsedWhileAsked_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        for (DbEngine e : testsupport::Engines())
            for (int i = 0; i < int(std::size(kPackageRows)); ++i)
                QTest::newRow(qPrintable(testsupport::EngineName(e) + QStringLiteral(":") + QString::fromLatin1(kPackageRows[i].name))) << int(e) << i;
    }
    void packageUsedWhileAsked()
    {
        QFETCH(int, kind);
        const PackageRow& k = kPackageRows[kind];
        const DbEngine engine = testsupport::CurrentEngine();
        const bool pg = engine == DbEngine::PostgreSQL;
        const bool deleting = !*k.column;
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::UseMainDatabase(engine);
        QVERIFY(RefreshTCheckBeforeDel());
        rebuildfx::Master();
        rebuildfx::Openings();
        pdatSzqcDate = kO2;
        MsgBoxResponder::Clear();
        const ConnectionSettings cs = GetMainConn()->Settings();
        Deleter other;
        QVERIFY(other.Started());
        const Order orders[] = {Order::Together, Order::DeleteFirst, Order::SaveFirst};
        const int trials = pg ? 30 : 15;
        int saved = 0, written = 0;
        for (int trial = 0; trial < trials; ++trial) {
            const Order order = orders[trial % 3];
            const long pkg = addPackage(21);
            const QString num = QStringLiteral("P-%1").arg(trial);
            const QString seen = QStringLiteral("%1, trial %2, order %3, package %4").arg(QLatin1String(k.name)).arg(trial).arg(int(order)).arg(pkg);
            other.Forget();
            std::atomic<bool> saveEnded{false};
            std::unique_ptr<TableHold> hold;
            DocSaveOutcome out;
            const QString stem = QString::fromLatin1(k.stem);
            if (order == Order::Together) {
                other.Delete(stem, pkg, false);
                if (deleting) {
                    QVERIFY2(other.WaitAsked(), qPrintable(seen));
                    QVERIFY(other.Yes(false));
                }
                out = sellInPackage(pkg, num);
            } else if (order == Order::DeleteFirst) {
                // The delete or the edit has the package and waits to write it; the sale
                // comes then.  On SQLite, one writer at a time, it has written.
                if (pg) {
                    hold = std::make_unique<TableHold>(cs, QStringLiteral("TSpPackage"), 2, [&] { return saveEnded.load(); });
                    QVERIFY2(hold->Held(), qPrintable(seen));
                }
                other.Delete(stem, pkg, false);
                if (deleting) {
                    QVERIFY2(other.WaitAsked(), qPrintable(seen));
                    QVERIFY(other.Yes(false));
                }
                if (pg) QVERIFY2(testsupport::WaitForLockWaiter(cs.database, [&] { return other.Done(); }), qPrintable(seen));
                else QVERIFY2(waitForFile(other.DoneFile(), [&] { return !other.Running(); }), qPrintable(seen));
                out = sellInPackage(pkg, num);
            } else if (pg) {
                // The sale holds the package and waits to write its header while the
                // question is open; 是 (or the edit) comes then.
                hold = std::make_unique<TableHold>(cs, QStringLiteral("TPfxsd"), 2, [&] { return other.Done(); });
                QVERIFY2(hold->Held(), qPrintable(seen));
                other.Delete(stem, pkg, !deleting);
                if (deleting) {
                    QVERIFY2(other.WaitAsked(), qPrintable(seen));
                    QVERIFY(other.Yes(true));
                }
                out = sellInPackage(pkg, num);
            } else {
                // The sale saved while the question is open (or before the edit).
                if (deleting) {
                    other.Delete(stem, pkg, false);
                    QVERIFY2(other.WaitAsked(), qPrintable(seen));
                    out = sellInPackage(pkg, num);
                    QVERIFY(other.Yes(false));
                } else {
                    out = sellInPackage(pkg, num);
                    other.Delete(stem, pkg, false);
                }
            }
            saveEnded = true;
            if (hold) QVERIFY2(hold->Ended(), qPrintable(seen));
            const QStringList told = other.Told();
            const QString all = seen + QStringLiteral(": sale ") + (out.saved ? QStringLiteral("stored") : out.refusal.text) +
                                QStringLiteral("; other workstation ") + told.join(QStringLiteral(" | "));
            const bool wrote = told.value(0) == QLatin1String(deleting ? "DELETED" : "EDITED");
            const bool refused = told.value(0).startsWith(QStringLiteral("REFUSED ") + QString::fromUtf8(k.refusal));
            // SQLite's two writers at once may meet its lock (told as such): neither is
            // stored then, which loses nothing.
            const bool sqliteMeeting = !pg && order == Order::Together;
            if (!sqliteMeeting) QVERIFY2(wrote || refused, qPrintable(all));
            if (out.saved) ++saved;
            if (wrote) ++written;
            // What each was told is what is stored.
            QCOMPARE(Num(QStringLiteral("select count(*) from TPfxsd where PfxsdNum=?"), {num}), out.saved ? 1.0 : 0.0);
            if (deleting) {
                QCOMPARE(Num(QStringLiteral("select count(*) from TSpPackage where SpPackageId=?"), {qlonglong(pkg)}), wrote ? 0.0 : 1.0);
                // Never both: a sale naming a package that is gone.
                QVERIFY2(!(out.saved && wrote), qPrintable(all));
                if (!sqliteMeeting) QVERIFY2(out.saved != wrote, qPrintable(all));
                if (!out.saved && !sqliteMeeting)
                    QVERIFY2(out.refusal.text.contains(QStringLiteral("包装")) && out.refusal.text.contains(QStringLiteral("已经被删除")), qPrintable(all));
            } else {
                const QString column = QString::fromLatin1(k.column);
                RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select %1 from TSpPackage where SpPackageId=?").arg(column), {qlonglong(pkg)});
                QVERIFY(rs && rs->RecordCount() == 1);
                rs->MoveFirst();
                const QString stored = conv::ToText(rs->Fields(0).Value());
                const QString edited = column == QLatin1String("SpPackageName") ? kEditedName : kEditedRate;
                QCOMPARE(stored == edited, wrote);
                // The edit never waits out a sale: the sale is stored in every order.
                if (!sqliteMeeting) QVERIFY2(out.saved, qPrintable(all));
            }
            if (order == Order::DeleteFirst) {
                QVERIFY2(wrote, qPrintable(all));
                // The sale waited for the package's writer (PostgreSQL) instead of passing it.
                if (hold) QVERIFY2(hold->Met(), qPrintable(all));
                if (deleting) QVERIFY2(!out.saved, qPrintable(all));
            }
            if (order == Order::SaveFirst) {
                QVERIFY2(out.saved && refused, qPrintable(all));
                QVERIFY2(told.value(0).contains(QStringLiteral("该包装在批发销售单的 1 处明细数据中用到。")), qPrintable(all));
            }
            // No stored line names a package that is gone, nor, once the next package
            // (of another goods item) has been added, one whose id was taken again.
            QVERIFY2(strayPackageLines().isEmpty(), qPrintable(all + QStringLiteral(" / ") + strayPackageLines().join(u';')));
            addPackage(22);
            QVERIFY2(strayPackageLines().isEmpty(), qPrintable(all + QStringLiteral(" / ") + strayPackageLines().join(u';')));
        }
        qInfo("%s: %d sales stored, %d packages written", k.name, saved, written);
        QVERIFY(saved > 0 && written > 0);
    }

    void writersHoldTheRowsTheyName_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        for (DbEngine e : testsupport::Engines())
            for (int i = 0; i < int(std::size(kWriters)); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(kWriters[i].name), testsupport::EngineName(e))))
                    << static_cast<int>(e) << i;
    }
    void writersHoldTheRowsTheyName()
    {
        QFETCH(int, kind);
        const WriterKind& k = kWriters[kind];
        const DbEngine engine = testsupport::CurrentEngine();
        const bool pg = engine == DbEngine::PostgreSQL;
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::UseMainDatabase(engine);
        QVERIFY(RefreshTCheckBeforeDel());
        rebuildfx::Master();
        rebuildfx::Openings();
        pdatSzqcDate = kO2;
        writerFixture();
        MsgBoxResponder::Clear();
        const ConnectionSettings cs = GetMainConn()->Settings();
        Deleter deleter;
        QVERIFY(deleter.Started());
        const Order orders[] = {Order::Together, Order::DeleteFirst, Order::SaveFirst};
        int stored = 0, deleted = 0;
        const int trials = pg ? 12 : 6;
        for (int trial = 0; trial < trials; ++trial) {
            const Order order = orders[trial % 3];
            const long id = addNamed(k, trial);
            const QString seen = QStringLiteral("%1, trial %2, order %3, id %4").arg(QLatin1String(k.name)).arg(trial).arg(int(order)).arg(id);
            // The id a gone row had is taken again with nothing naming it.
            QVERIFY2(naming(k, id) == 0, qPrintable(seen));
            const double zoneId = QLatin1String(k.table) == QLatin1String("TSpPackage") ? zone(trial) : 0;
            const std::unique_ptr<frmyw_Js_Czy> members = QLatin1String(k.table) == QLatin1String("TCzy") ? membersChoosing(id) : nullptr;
            deleter.Forget();
            std::atomic<bool> writeEnded{false};
            std::unique_ptr<TableHold> hold;
            int calls = 0;
            bool held = false;
            Written w;
            if (order == Order::Together) {
                deleter.Delete(QString::fromLatin1(k.stem), id, false);
                w = writeNaming(k, id, trial, zoneId, members.get());
            } else if (order == Order::DeleteFirst) {
                if (pg) {
                    // The delete has the row locked and its uses counted, and waits to
                    // delete it; the write comes then.
                    hold = std::make_unique<TableHold>(cs, QString::fromLatin1(k.table), 2, [&] { return writeEnded.load(); });
                    QVERIFY2(hold->Held(), qPrintable(seen));
                    deleter.Delete(QString::fromLatin1(k.stem), id, false);
                    QVERIFY2(testsupport::WaitForLockWaiter(cs.database, [&] { return deleter.Done(); }), qPrintable(seen));
                } else {
                    deleter.Delete(QString::fromLatin1(k.stem), id, false);
                    for (int i = 0; i < 60000 && !deleter.Done(); ++i) QThread::msleep(1);
                }
                w = writeNaming(k, id, trial, zoneId, members.get());
            } else if (pg) {
                // The write holds what it names and has not committed; the delete comes
                // then and waits for it.
                SetHeldRowsHookForTests([&](const QString&) {
                    if (++calls != k.heldAt) return;
                    held = true;
                    deleter.Delete(QString::fromLatin1(k.stem), id, false);
                    testsupport::WaitForLockWaiter(cs.database, [&] { return deleter.Done(); });
                });
                w = writeNaming(k, id, trial, zoneId, members.get());
                SetHeldRowsHookForTests({});
                if (!held) deleter.Delete(QString::fromLatin1(k.stem), id, false);
            } else {
                w = writeNaming(k, id, trial, zoneId, members.get());
                deleter.Delete(QString::fromLatin1(k.stem), id, false);
            }
            writeEnded = true;
            if (hold) QVERIFY2(hold->Ended(), qPrintable(seen));
            const QStringList told = deleter.Told();
            const bool gone = Num(QStringLiteral("select count(*) from %1 where %2=?").arg(QLatin1String(k.table), QLatin1String(k.idColumn)),
                                  {qlonglong(id)}) == 0;
            const QString all = seen + QStringLiteral(": write ") + (w.stored ? QStringLiteral("stored") : w.refusal) +
                                QStringLiteral("; delete ") + told.join(QStringLiteral(" | "));
            QVERIFY2(!w.refusal.startsWith(u'('), qPrintable(all));
            QVERIFY2(told.value(0) == QLatin1String("DELETED") ? gone : told.value(0).startsWith(QStringLiteral("REFUSED")) ? !gone : true,
                     qPrintable(all));
            // No stored row names a gone row.
            if (gone) QVERIFY2(naming(k, id) == 0, qPrintable(all));
            if (pg && order == Order::SaveFirst) QVERIFY2(held && w.stored, qPrintable(all + QStringLiteral(" (the write held nothing it names)")));
            if (pg && order == Order::DeleteFirst) QVERIFY2(gone && (w.stored != k.wholeRefused), qPrintable(all));
            if (!w.stored && gone && k.wholeRefused && order == Order::DeleteFirst)
                QVERIFY2(w.refusal.contains(MasterGoneFault(QString::fromUtf8(k.label))), qPrintable(all));
            if (gone && QLatin1String(k.table) == QLatin1String("TCzy")) {
                // The next operator takes the id and gets none of the role's rights.
                QCOMPARE(long(nextId(k.table, k.idColumn)), id);
                addNamed(k, trial);
                pdblCurrentCzyId = id;
                ForgetCachedRights();
                const bool granted = CanUseFunction(QString::fromLatin1(kRight));
                pdblCurrentCzyId = 1;
                ForgetCachedRights();
                QVERIFY2(!granted, qPrintable(all));
                QString refused;
                QVERIFY2(masterlist::DeleteMasterRow(CzyListDef(), id, refused, {}) == masterlist::DeleteOutcome::Deleted, qPrintable(refused));
            }
            (w.stored ? stored : deleted) += 1;
        }
        qInfo("%s: %d stored, %d refused", k.name, stored, deleted);
    }
};

// The clerk logged in at this workstation saves a sale (or deletes one the owner saved)
// while the owner deletes him at the operator list of the other one: either the
// operator is gone and the save or delete is refused in the words that say so, or the
// sale is stored under him and his delete is refused naming it; never a sale stored
// under an operator who is gone, whose id the next new operator takes.
void TestMasterGone::operatorDeletedWhileLoggedIn_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<bool>("deleting");
    for (DbEngine e : testsupport::Engines())
        for (bool deleting : {false, true})
            QTest::newRow(qPrintable(testsupport::EngineName(e) + (deleting ? QStringLiteral(" delete") : QStringLiteral(" save")))) << int(e) << deleting;
}
void TestMasterGone::operatorDeletedWhileLoggedIn()
{
    QFETCH(bool, deleting);
    const bool pg = testsupport::CurrentEngine() == DbEngine::PostgreSQL;
    m_pf = std::make_unique<testsupport::ProgramFolder>();
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    QVERIFY(RefreshTCheckBeforeDel());
    rebuildfx::Master();
    rebuildfx::Openings();
    pdatSzqcDate = kO2;
    addClerkRole();
    const Kind& customer = kKinds[0];
    const DocKind& dk = RowDocKind("Pfxsd");
    Deleter deleter;
    QVERIFY(deleter.Started());
    const ConnectionSettings cs = pg ? GetMainConn()->Settings() : ConnectionSettings{};
    const Order orders[] = {Order::Together, Order::DeleteFirst, Order::SaveFirst};
    const int trials = pg ? 30 : 15;
    int stored = 0, gone = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const Order order = orders[trial % 3];
        pdblCurrentCzyId = 1;
        double sale = 0;  // the owner's sale the clerk deletes
        if (deleting) {
            const DocSaveOutcome o = saveNaming(customer, 401, QStringLiteral("O-%1").arg(trial));
            QVERIFY(o.saved);
            sale = o.id;
        }
        const long id = addClerk();
        QVERIFY(id > 1);
        pdblCurrentCzyId = id;
        pstrCurrentCzyName = QStringLiteral("营业员%1").arg(id);
        ForgetCachedRights();
        const QString num = QStringLiteral("C-%1").arg(trial);
        const QString seen = QStringLiteral("trial %1, order %2, operator %3").arg(trial).arg(int(order)).arg(id);
        auto write = [&] { return deleting ? DeleteStoredDocument(PfxsdFormRow(), sale, pdatSzqcDate) : saveNaming(customer, 401, num); };
        deleter.Forget();
        MsgBoxResponder::Clear();
        std::atomic<bool> writeEnded{false};
        std::unique_ptr<TableHold> hold;
        DocSaveOutcome out;
        if (order == Order::Together) {
            deleter.Delete(QStringLiteral("Czy"), id, false);
            out = write();
        } else if (order == Order::DeleteFirst) {
            if (pg) {
                // The delete has the operator locked and his uses counted, and waits to
                // delete the row; the write comes then.
                hold = std::make_unique<TableHold>(cs, QStringLiteral("TCzy"), 2, [&] { return writeEnded.load(); });
                QVERIFY2(hold->Held(), qPrintable(seen));
                deleter.Delete(QStringLiteral("Czy"), id, false);
                QVERIFY2(testsupport::WaitForLockWaiter(cs.database, [&] { return deleter.Done(); }), qPrintable(seen));
            } else {
                // SQLite lets one program write at a time: the delete is over first.
                deleter.Delete(QStringLiteral("Czy"), id, false);
                for (int i = 0; i < 6000 && !deleter.Done(); ++i) QThread::msleep(10);
            }
            out = write();
        } else if (pg) {
            // The write holds the operator and waits to write the header (or delete it);
            // the delete comes then.
            hold = std::make_unique<TableHold>(cs, dk.HeadTable(), 2, [&] { return deleter.Done(); });
            QVERIFY2(hold->Held(), qPrintable(seen));
            deleter.Delete(QStringLiteral("Czy"), id, true);
            out = write();
        } else {
            out = write();
            deleter.Delete(QStringLiteral("Czy"), id, false);
        }
        writeEnded = true;
        if (hold) QVERIFY2(hold->Ended(), qPrintable(seen));
        const QStringList told = deleter.Told();
        QStringList boxes;
        for (const MsgBoxRecord& b : MsgBoxResponder::Records()) boxes << b.text;
        pdblCurrentCzyId = 1;
        const bool deleted = told.value(0) == QLatin1String("DELETED");
        const QString all = seen + QStringLiteral(": write ") + (out.saved ? QStringLiteral("done") : out.refusal.text + boxes.join(u'|')) +
                            QStringLiteral("; delete ") + told.join(QStringLiteral(" | "));
        const double named = Num(QStringLiteral("select count(*) from TPfxsd where PfxsdNCzyId=? or PfxsdECzyId=?"), {qlonglong(id), qlonglong(id)});
        QCOMPARE(Num("select count(*) from TCzy where CzyId=?", {qlonglong(id)}), deleted ? 0.0 : 1.0);
        if (deleted) {
            // Nothing under the gone operator's id, whoever takes it next.
            QVERIFY2(named == 0, qPrintable(all));
            if (!deleting) QVERIFY2(!out.saved, qPrintable(all));
            // Refused because he is gone; started together, also because his role was
            // taken first (the owner's step before the delete), and on SQLite two
            // programs meeting at the file may refuse each other as busy.
            const bool lostRight = out.refusal.kind == DocRefusalKind::NoRight && order == Order::Together;
            if (!out.saved && !lostRight && (pg || order == Order::DeleteFirst))
                QVERIFY2(boxes == QStringList{OperatorGoneText()}, qPrintable(all));
        }
        if (deleting) QCOMPARE(Num("select count(*) from TPfxsd where PfxsdId=?", {sale}), out.saved ? 0.0 : 1.0);
        else QCOMPARE(named, out.saved ? 1.0 : 0.0);
        // Who held the operator first wins; on PostgreSQL one of the two always goes
        // through (a delete of a sale stores nothing under him: both may).
        if (order == Order::DeleteFirst) QVERIFY2(deleted && !out.saved, qPrintable(all));
        if (order == Order::SaveFirst) QVERIFY2(out.saved, qPrintable(all));
        if (!deleting && out.saved) QVERIFY2(told.value(0).startsWith(QStringLiteral("REFUSED")) && told.value(0).contains(QStringLiteral("张批发销售单")), qPrintable(all));
        if (pg && !deleting) QVERIFY2(out.saved != deleted, qPrintable(all));
        stored += out.saved ? 1 : 0;
        gone += deleted ? 1 : 0;
    }
    qInfo("%s: %d written, %d operators deleted", deleting ? "delete" : "save", stored, gone);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kWorkstation)) return runDeleter();
    TestMasterGone tc;
    return testsupport::RunTests(&tc, argc, argv);
}
#include "tst_mastergone.moc"
