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
// waiting, which is the fault).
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
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "documents/settlement/settlementsave.h"
#include "master/dictionaries.h"
#include "master/engine/codedtree.h"
#include "master/engine/masterlist.h"
#include "master/frmyw_Czy.h"
#include "master/frmyw_Js_Czy.h"
#include "master/frmyw_Sp_LbKey.h"
#include "master/frmyw_Ywy.h"
#include "documents/fqpdd/fqpdd_row.h"
#include "documents/pdhzd/pdhzd_row.h"
#include "documents/pdhzd/pdhzdcalc.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "records/master_writers.h"
#include "rules/agreedprices.h"
#include "rules/permissions.h"
#include "rules/refcheck.h"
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

// The other workstation: it deletes what each line of its input names through the
// delete of the master's own window and says what it was told.  "<stem> <id> <after>
// <done file>": with <after> 1 it first waits until a session of the database waits for
// a lock (the save it is to come during).
bool deleteMaster(const QString& stem, long id, QString& refusal)
{
    if (stem == QLatin1String("Kh")) return codedtree::DeleteRecord(codedtree::KhTree(), id, refusal);
    if (stem == QLatin1String("Gys")) return codedtree::DeleteRecord(codedtree::GysTree(), id, refusal);
    if (stem == QLatin1String("Sp")) return codedtree::DeleteRecord(codedtree::SpTree(), id, refusal);
    if (stem == QLatin1String("Splb")) {
        std::vector<codedtree::CodedRow> changed;
        return codedtree::DeleteCategory(codedtree::SpTree(), id, refusal, changed, QString());
    }
    if (stem == QLatin1String("SpPackage")) {
        // A goods item's package, checked again under its lock inside the delete's
        // transaction, as a master's delete is.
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
    testsupport::BecomeWorkstation(QStringLiteral("TVRN_TEST_GONE_"), kWorkstation);
    if (plngArchitecture == 1 ? !Connect2MainSqldb(true) : !GetMainConn()) return 2;
    QTextStream in(stdin), out(stdout);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        const QStringList p = line.split(u' ');
        if (p.size() != 4) return 3;
        // Bounded, so that a fault that leaves nobody waiting fails the case instead of hanging it.
        int polls = 0;
        if (p[2] == QLatin1String("1") && !testsupport::WaitForLockWaiter(pstrSqlDbName, [&] { return ++polls > 20000; })) return 4;
        MsgBoxResponder::Clear();
        QString refusal;
        try {
            const bool deleted = deleteMaster(p[0], p[1].toLong(), refusal);
            out << (deleted ? QStringLiteral("DELETED") : QStringLiteral("REFUSED ") + refusal.replace(QStringLiteral("\r\n"), QStringLiteral(" / "))) << '\n';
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
    Deleter() : m_process(QStringLiteral("TVRN_TEST_GONE_"), kWorkstation, 2, {}, QString(), QProcess::SeparateChannels) {}
    bool Started() { return m_process.waitForStarted(60000); }
    // Forgets the last delete: Done() is false until the next one has been told.
    void Forget() { QFile::remove(DoneFile()); }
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
                testsupport::WaitForLockWaiter(cs.database, giveUp, waiters);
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

private:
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
    {"missed goods' package", "SpPackage", "TSpPackage", "SpPackageId", "TPdhzdMissMx", "PdhzdMissMxPackage", "包装", 1, true},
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
} // namespace

class TestMasterGone : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void cleanup() { m_pf.reset(); }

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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kWorkstation)) return runDeleter();
    TestMasterGone tc;
    return testsupport::RunTests(&tc, argc, argv);
}
#include "tst_mastergone.moc"
