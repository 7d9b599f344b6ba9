// Two workstations, each on its own connection: B presses Delete on a master row and
// its check passes; while B's question is open, A saves a document naming that row;
// then B answers Yes.  The delete checks again under the row's lock inside its
// transaction, so it refuses with its own words and deletes nothing: the goods keeps
// its stock row, the customer and the warehouse stay.
#include "../documents/stockkindsfixture.h"
#include "found.h"
#include "data/deletecheckrules.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "master/dictionaries.h"
#include "master/engine/codedtree.h"
#include "master/engine/masterlist.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "records/writer.h"
#include "rules/refcheck.h"

using namespace stockkindsfx;
using rebuildfx::Feb;

namespace {
// The two workstations: B is the test's own main connection, A a second connection to
// the same database; a workstation acts by being the main connection.
class Workstations {
public:
    Workstations()
    {
        m_b = GetMainConn();
        m_a.Open(m_b->Settings());
    }
    ~Workstations() { ActAsB(); }
    void ActAsA() { set(&m_a); }
    // Whether A would wait for the row: a save that locks the masters it names asks
    // for a share lock on it, here without waiting (PostgreSQL).
    bool RowLockedForA(const QString& table, const QString& idColumn, double id)
    {
        try {
            m_a.OpenRecordset(QStringLiteral("select %1 from %2 where %1=? for share nowait").arg(idColumn, table), {id});
            return false;
        } catch (const VbError&) {
            return true;
        }
    }
    void ActAsB() { set(m_b); }

private:
    Connection m_a;
    Connection* m_b = nullptr;
    static void set(Connection* c) { (plngArchitecture == 1 ? pcnnMainSqldb : pcnnMainMdb) = c; }
};

// A saves a new document of the kind with one line of goods `sp`; header values from
// `header` replace the fixture's.
void saveAsA(Workstations& ws, const char* code, long sp, const QVariantMap& header, const QString& num)
{
    ws.ActAsA();
    plngPcNum = 1;
    const DocKind& k = testsupport::Found(FindDocKind(QString::fromLatin1(code)), QString::fromLatin1(code));
    Doc doc;
    doc.num = num;
    doc.date = Feb(12);
    doc.lines = {{sp, 4}};
    DocDraft d = KindDraft(k, doc);
    for (auto it = header.cbegin(); it != header.cend(); ++it) d.header.insert(it.key(), it.value());
    const DocSaveOutcome out = SaveNewDocument(StockKindRow(k), d, true);
    ws.ActAsB();
    plngPcNum = 2;
    QVERIFY2(out.saved, qPrintable(out.refusal.text));
}
} // namespace

class TestMasterDeleteConcurrency : public QObject {
    Q_OBJECT
private:
    void prepare()
    {
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        rebuildfx::Master();
        rebuildfx::Openings();
        QVERIFY(RefreshTCheckBeforeDel());
        PinWriterClock(Feb(12, 9, 0, 0));
    }

private slots:
    void init() { MsgBoxResponder::Clear(); }

    // Goods and customers: the coded-tree delete of the goods and partner windows.
    void treeRecordUsedMeanwhile_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("tree");
        for (DbEngine e : testsupport::Engines()) {
            QTest::newRow(qPrintable(testsupport::EngineName(e) + QStringLiteral(":goods"))) << int(e) << QStringLiteral("Sp");
            QTest::newRow(qPrintable(testsupport::EngineName(e) + QStringLiteral(":customer"))) << int(e) << QStringLiteral("Kh");
        }
    }
    void treeRecordUsedMeanwhile()
    {
        QFETCH(QString, tree);
        testsupport::ProgramFolder pf;
        prepare();
        // A goods item nobody uses yet, with a stock row of its own (which goes with
        // it), and a customer nobody uses yet.
        rebuildfx::Goods(30, "9930", "新品", 0, 1);
        Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (900, 30, 1, 0)");
        Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName) values (1,0,'01','客户')");
        Exec("insert into TKh (KhId, KhKhlbId, KhCode, KhNum, KhName) values (402,1,'01-001','K02','客户乙')");
        const bool goods = tree == QLatin1String("Sp");
        const codedtree::TreeKind& kind = goods ? codedtree::SpTree() : codedtree::KhTree();
        const long id = goods ? 30 : 402;

        Workstations ws;
        // B: Delete pressed, the check before the question passes.
        QString msg;
        QVERIFY(goods ? CheckBeforeDelSp(id, msg) : CheckBeforeDel(id, QStringLiteral("TKh"), QStringLiteral("KhId"), msg));
        // A: a receipt of the goods, or a sale to the customer, saved meanwhile.
        if (goods) saveAsA(ws, "Cgjhd", 30, {}, QStringLiteral("CG-A"));
        else saveAsA(ws, "Pfxsd", 21, {{"KhId", qlonglong(402)}}, QStringLiteral("XS-A"));
        // B: Yes.
        QString refusal;
        QVERIFY(!codedtree::DeleteRecord(kind, id, refusal));
        QVERIFY2(refusal.contains(goods ? QStringLiteral("采购进货单") : QStringLiteral("批发销售单")), qPrintable(refusal));
        QCOMPARE(Num(QStringLiteral("select count(*) from T%1 where %1Id=?").arg(tree), {qlonglong(id)}), 1.0);
        if (goods) {
            QCOMPARE(Num("select count(*) from TSpkc where SpkcSpId=30"), 1.0);
            QCOMPARE(Num("select SpkcSl from TSpkc where SpkcSpId=30 and SpkcCkId=1"), 4.0);
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    // Warehouses (and every list of the small masters): the list delete, with A's save
    // made while B's question is open.
    void warehouseUsedMeanwhile_data() { testsupport::AddEngineRows(); }
    void warehouseUsedMeanwhile()
    {
        testsupport::ProgramFolder pf;
        prepare();
        Exec("insert into TCk (CkId, CkNum, CkName) values (4,'04','丁仓')");
        Workstations ws;
        QString refusal;
        const masterlist::DeleteOutcome outcome =
            masterlist::DeleteMasterRow(DictListDef(testsupport::Found(FindDictKind(QStringLiteral("Ck")), QStringLiteral("Ck"))), 4, refusal, [&] {
                saveAsA(ws, "Cgjhd", 21, {{"CkId", qlonglong(4)}}, QStringLiteral("CG-A"));
                return true;
            });
        QCOMPARE(int(outcome), int(masterlist::DeleteOutcome::Refused));
        QVERIFY2(refusal.startsWith(QStringLiteral("不能删除该仓库，详细原因如下：")), qPrintable(refusal));
        QVERIFY2(refusal.contains(QStringLiteral("采购进货单")), qPrintable(refusal));
        QCOMPARE(Num("select count(*) from TCk where CkId=4"), 1.0);
        QCOMPARE(Num("select count(*) from TSpkc where SpkcCkId=4"), 1.0);
    }

    // While B's delete runs, after its check, the row is locked until B's transaction
    // ends: a save that locks the masters it names waits for the delete instead of
    // slipping in between the check and the delete.  (SQLite lets one writer in at a
    // time: there is no row lock to look at.)
    void deleteHoldsTheRowLock()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite has one writer at a time");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        rebuildfx::Master();
        QVERIFY(RefreshTCheckBeforeDel());
        rebuildfx::Goods(30, "9930", "新品", 0, 1);
        Exec("insert into TCk (CkId, CkNum, CkName) values (4,'04','丁仓')");
        Workstations ws;
        bool seen = false, locked = false;
        codedtree::SetStepHookForTests([&](const char* step) {
            if (seen || QLatin1String(step) != QLatin1String("DeleteRecordDetails")) return;
            seen = true;
            locked = ws.RowLockedForA(QStringLiteral("TSp"), QStringLiteral("SpId"), 30);
        });
        QString refusal;
        const bool deleted = codedtree::DeleteRecord(codedtree::SpTree(), 30, refusal);
        codedtree::SetStepHookForTests({});
        QVERIFY2(deleted, qPrintable(refusal));
        QVERIFY(seen);
        QVERIFY(locked);
        QVERIFY(!ws.RowLockedForA(QStringLiteral("TCk"), QStringLiteral("CkId"), 4));

        masterlist::ListDef def = DictListDef(testsupport::Found(FindDictKind(QStringLiteral("Ck")), QStringLiteral("Ck")));
        locked = false;
        def.deleteRow = [&](double id) {
            locked = ws.RowLockedForA(QStringLiteral("TCk"), QStringLiteral("CkId"), id);
            return ExecSql4MainDB(QStringLiteral("delete from TCk where CkId=") + conv::NumText(id));
        };
        QCOMPARE(int(masterlist::DeleteMasterRow(def, 4, refusal, [] { return true; })), int(masterlist::DeleteOutcome::Deleted));
        QVERIFY(locked);
        QCOMPARE(Num("select count(*) from TCk where CkId=4"), 0.0);
    }
};

TVRN_TEST_MAIN(TestMasterDeleteConcurrency)
#include "tst_master_delete_concurrency.moc"
