// The document engine's saves over every stock-moving kind, without a window: a new
// document, an edit that moves it to another warehouse, changes a quantity, deletes a
// line and adds one, edits across the opening date both ways where the kind allows
// them, and the delete; after each step the stored stock and the goods totals are what
// the stock rebuild makes of the stored documents, and each step is first tried with a
// write failing half-way, which must leave documents and stock as they were.  Then the
// refusals a save returns instead of showing them.
#include "stockkindsfixture.h"
#include "found.h"
#include "data/deletecheckrules.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/engine/docsave.h"
#include "documents/settlement/settlementsave.h"
#include "platform/msgbox.h"
#include "records/doc_writers_settlements.h"
#include "rules/money.h"
#include <functional>
#include <memory>

using namespace stockkindsfx;
using rebuildfx::Feb;
using rebuildfx::kO2;

namespace {

long Fill(DbEngine e)
{
    testsupport::UseMainDatabase(e);
    rebuildfx::Master();
    Exec("insert into TCk (CkId, CkNum, CkName) values (3,'03','丙仓')");
    return rebuildfx::Openings().o2;
}

QString StepFault(const char* step, const QStringList& differences)
{
    return QString::fromLatin1(step) + QStringLiteral(": ") + differences.join(QStringLiteral("; "));
}

// A save tried with every write of a line of goods `spId` failing (spId 0: the
// header's delete): it refuses as a failure and leaves everything as it was.
bool FailsCleanly(const DocKind& k, long spId, const std::function<DocSaveOutcome()>& save)
{
    const QStringList before = Snapshot(k);
    FailLineWrites(k, spId);
    const DocSaveOutcome out = save();
    Healed(k, spId);
    if (out.saved || out.refusal.kind != DocRefusalKind::Failed) {
        QTest::qFail("a save with a failing write did not fail", __FILE__, __LINE__);
        return false;
    }
    const QStringList after = Snapshot(k);
    if (after != before) {
        QTest::qFail(qPrintable(QStringLiteral("a failed save changed what is stored: ") + after.join(u'\n')), __FILE__, __LINE__);
        return false;
    }
    return true;
}

} // namespace

class TestDocSaveLegs : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup() { m_folder.reset(); }

    void everyStockKind_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        for (DbEngine e : testsupport::Engines())
            for (const QString& code : StockKindCodes())
                QTest::newRow(qPrintable(code + u'/' + testsupport::EngineName(e))) << int(e) << code;
    }
    void everyStockKind()
    {
        QFETCH(QString, code);
        const DocKind& k = testsupport::Found(FindDocKind(code), code);
        const DocFormRow& row = StockKindRow(k);
        const long szqc = Fill(testsupport::CurrentEngine());
        // The stock-take summary's edit rewrites number, salesman and remark only: its
        // warehouse and date stay.
        const bool keepsPlace = code == QLatin1String("Pdhzd");

        // 1. New: three lines in 甲仓 (a transfer into 乙仓), the whole goods item 24 × 2.
        Doc doc;
        doc.num = code.toUpper() + QStringLiteral("-1");
        doc.ck = 1;
        doc.inCk = 2;
        doc.date = Feb(10);
        doc.lines = {{21, 5}, {22, 3}, {23, 2}};
        DocDraft d = KindDraft(k, doc);
        QVERIFY(FailsCleanly(k, 22, [&] { return SaveNewDocument(row, d, true); }));
        DocSaveOutcome out = SaveNewDocument(row, d, true);
        QVERIFY(out.saved);
        QVERIFY(out.postedStock);
        const double id = out.id;
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StepFault("new", StockDifferences(szqc))));

        // 2. Edit: 乙仓 (a transfer 乙仓 into 丙仓), line 21 from 5 to 7, line 23 deleted,
        //    line 25 added between, line 22 as it was; the whole goods item 24 × 3.
        std::map<long, double> mx = StoredLineIds(k, id);
        std::vector<double> deleted = {mx[23]};
        if (!keepsPlace) {
            doc.ck = 2;
            doc.inCk = 3;
            doc.lines = {{21, 7, 1, mx[21]}, {25, 1, 2}, {22, 3, 0, mx[22]}};
        } else {
            // No line update writer: the changed line is deleted and written anew.
            deleted.push_back(mx[21]);
            doc.lines = {{21, 7, 2}, {25, 1, 2}, {22, 3, 0, mx[22]}};
        }
        doc.headSl = 3;
        d = KindDraft(k, doc);
        DocEditBasis basis = BasisOf(row, id, deleted);
        QVERIFY(FailsCleanly(k, 22, [&] { return SaveEditedDocument(row, d, basis, kO2, false); }));
        out = SaveEditedDocument(row, d, basis, kO2, false);
        QVERIFY(out.saved);
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StepFault("edit", StockDifferences(szqc))));

        // 3. Across the opening date to before it, with line 21 from 7 to 8.  A kind
        // holding cash takes no date at or before the opening: its cash would be in no
        // figure.
        if (!keepsPlace && k.HoldsCash()) {
            Doc early = doc;
            early.date = QDateTime(QDate(2026, 1, 15), QTime(9, 0));
            d = KindDraft(k, early);
            basis = BasisOf(row, id);
            const QStringList stored = Snapshot(k);
            out = SaveEditedDocument(row, d, basis, kO2, true);
            QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Faults));
            QCOMPARE(out.refusal.text, DocFaultMessage({DocOpeningDateFault(row, early.date, kO2)}));
            QCOMPARE(Snapshot(k), stored);
        } else if (!keepsPlace) {
            mx = StoredLineIds(k, id);
            Doc early = doc;
            early.date = QDateTime(QDate(2026, 1, 15), QTime(9, 0));
            early.lines = {{21, 8, 1, mx[21]}, {25, 1, 0, mx[25]}, {22, 3, 0, mx[22]}};
            d = KindDraft(k, early);
            basis = BasisOf(row, id);
            const QStringList stored = Snapshot(k);
            if (*row.header.faults.editLeavesStock && !*row.header.faults.editLeavesStockQuestion) {
                out = SaveEditedDocument(row, d, basis, kO2, true);
                QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Crossing));
                QCOMPARE(out.refusal.text, QString::fromUtf8(row.header.faults.editLeavesStock));
                QCOMPARE(Snapshot(k), stored);
            } else {
                // Without the operator's Yes the kind's question is the refusal.
                out = SaveEditedDocument(row, d, basis, kO2, false);
                QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Crossing));
                QCOMPARE(out.refusal.text, QString::fromUtf8(row.header.faults.editLeavesStockQuestion));
                QCOMPARE(Snapshot(k), stored);
                QVERIFY(FailsCleanly(k, 22, [&] { return SaveEditedDocument(row, d, basis, kO2, true); }));
                out = SaveEditedDocument(row, d, basis, kO2, true);
                QVERIFY(out.saved);
                doc = early;
                QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StepFault("to before the opening", StockDifferences(szqc))));

                // 4. Back after it, with line 22 from 3 to 4.
                mx = StoredLineIds(k, id);
                Doc late = doc;
                late.date = Feb(12);
                late.lines = {{21, 8, 0, mx[21]}, {25, 1, 0, mx[25]}, {22, 4, 1, mx[22]}};
                d = KindDraft(k, late);
                basis = BasisOf(row, id);
                if (*row.header.faults.editEntersStock) {
                    const QStringList before = Snapshot(k);
                    out = SaveEditedDocument(row, d, basis, kO2, false);
                    QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Crossing));
                    QCOMPARE(out.refusal.text, QString::fromUtf8(row.header.faults.editEntersStock));
                    QCOMPARE(Snapshot(k), before);
                } else {
                    QVERIFY(FailsCleanly(k, 22, [&] { return SaveEditedDocument(row, d, basis, kO2, false); }));
                    out = SaveEditedDocument(row, d, basis, kO2, false);
                    QVERIFY(out.saved);
                    doc = late;
                    QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StepFault("back after the opening", StockDifferences(szqc))));
                }
            }
        }

        // 5. Delete.
        QVERIFY(FailsCleanly(k, 0, [&] { return DeleteStoredDocument(row, id, kO2); }));
        out = DeleteStoredDocument(row, id, kO2);
        QVERIFY(out.saved);
        QCOMPARE(out.postedStock, !(doc.date < kO2));
        QCOMPARE(Num(QStringLiteral("select count(*) from %1 where %2Id=?").arg(k.HeadTable(), QString::fromLatin1(k.headStem)), {id}), 0.0);
        QCOMPARE(Num(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(k.lineTable))), 0.0);
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StepFault("delete", StockDifferences(szqc))));
        // Only the failures of the injected writes were reported, each once.
        for (const MsgBoxRecord& r : MsgBoxResponder::Records()) QCOMPARE(r.icon, vb::vbCritical);
    }

    void refusalsReturned_data() { testsupport::AddEngineRows(); }
    void refusalsReturned()
    {
        const long szqc = Fill(testsupport::CurrentEngine());
        QVERIFY(RefreshTCheckBeforeDel());
        const DocFormRow& row = CgjhdFormRow();
        const DocKind& k = row.Kind();
        Doc doc;
        doc.num = QStringLiteral("CG-1");
        doc.date = Feb(10);
        doc.lines = {{21, 5}, {22, 3}};
        DocSaveOutcome out = SaveNewDocument(row, KindDraft(k, doc), true);
        QVERIFY(out.saved);
        const double id = out.id;
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::None));
        MsgBoxResponder::Clear();
        const QStringList stored = Snapshot(k);

        // A number another document took.
        Doc other = doc;
        other.num = QStringLiteral(" cg-1 ");
        other.lines = {{23, 1}};
        out = SaveNewDocument(row, KindDraft(k, other), true);
        QVERIFY(!out.saved);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::NumberTaken));
        QCOMPARE(out.refusal.text, QStringLiteral("单据编号“cg-1”已经被其它单据使用，请更换单据编号后再保存。"));
        QCOMPARE(out.refusal.icon, vb::vbExclamation);

        // Another workstation's save since loading: the change counter moved on.
        const std::map<long, double> mx = StoredLineIds(k, id);
        Doc edited = doc;
        edited.lines = {{21, 6, 1, mx.at(21)}, {22, 3, 0, mx.at(22)}};
        DocEditBasis basis = BasisOf(row, id);
        DocEditBasis stale = basis;
        stale.version += 1;
        out = SaveEditedDocument(row, KindDraft(k, edited), stale, kO2, false);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::ChangedElsewhere));
        QCOMPARE(out.refusal.text, QStringLiteral("该单据已经被其他用户修改或删除，请关闭后重新打开再修改。"));
        QCOMPARE(out.refusal.icon, vb::vbCritical);

        // A settled receipt keeps its supplier.
        {
            MainTransaction t;
            const double s = TCgjhjsd_Addnew(QStringLiteral("JS-1"), 1, 301, Feb(11), 1, QString(), 1, 4);
            TCgjhjsdMx_Addnew(s, id, 4, 1);
            AddCgjhdYf(id, 4);
            QVERIFY(t.Commit());
        }
        const QStringList settled = Snapshot(k);
        DocDraft d = KindDraft(k, edited);
        d.header.insert(QStringLiteral("GysId"), qlonglong(302));
        out = SaveEditedDocument(row, d, BasisOf(row, id), kO2, false);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Settled));
        QCOMPARE(out.refusal.text, QStringLiteral("由于以下原因，未能成功保存，请修正后重试：\r\n    该单据已经发生结算业务，不能更换“供应商”；"));

        // Its delete is refused for the settlement that names it; a gone one is gone.
        out = DeleteStoredDocument(row, id, kO2);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Referenced));
        QVERIFY2(out.refusal.text.startsWith(QStringLiteral("不能删除该采购进货单，详细原因如下：")), qPrintable(out.refusal.text));
        out = DeleteStoredDocument(row, id + 1000, kO2);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Gone));
        QCOMPARE(out.refusal.text, QStringLiteral("该单据已经不存在，可能已被其他用户删除。"));

        // A pay-now beyond what is still owed.
        DocPayNowDraft pay;
        pay.num = QStringLiteral("CGJHJS-1-1");
        pay.wayId = 1;
        pay.ywyId = 1;
        pay.date = Feb(12);
        pay.docId = id;
        pay.partnerId = 301;
        pay.amount = 1000;
        out = SaveSettlement(testsupport::Found(FindDocKind(QString::fromLatin1(row.payNow->settlementCode)), QString::fromLatin1(row.payNow->settlementCode)), OneLineSettlement(pay));
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Faults));
        QCOMPARE(out.refusal.text, DocFaultMessage({kPayNowAmountFault}));

        // A date in the opening's own second, handed in with its milliseconds (no window
        // cut them): the tables keep it as that second, on the opening, in no period's
        // figures, so the save takes it so and refuses it by the opening-date rule.
        for (int ms : {300, 700}) {
            Doc onIt = doc;
            onIt.num = QStringLiteral("CG-MS%1").arg(ms);
            onIt.date = kO2.addMSecs(ms);
            out = SaveNewDocument(row, KindDraft(k, onIt), true);
            QVERIFY(!out.saved);
            QCOMPARE(out.refusal.text, DocFaultMessage({QString::fromUtf8(row.header.faults.openingDate)}));
        }

        // None of them was shown, and none wrote anything.
        QVERIFY(MsgBoxResponder::Records().empty());
        QCOMPARE(Snapshot(k), settled);
        QVERIFY(settled != stored);  // the settlement moved the paid amount
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StepFault("refusals", StockDifferences(szqc))));
    }

    // What the refusal of a document begun before another workstation's opening says
    // names the date that decided and says of it what is true: a new date at or before
    // the opening, or an edit's stored date there when the new one lies after it.
    void openingMovedWords_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("stored");
        QTest::addColumn<QString>("told");
        const QDateTime qc(QDate(2026, 3, 3), QTime(10, 0));
        const QString head = QStringLiteral("另一台电脑刚刚设置了新的期初（期初时间：2026年03月03日10时00分00秒）。");
        const QString tail = QStringLiteral("这次没有保存任何内容，单据仍在窗口中。请核对单据日期，然后重新保存。");
        QTest::newRow("new, before") << qc.addSecs(-60) << QDateTime()
                                     << head + QStringLiteral("这张单据的日期（2026年03月03日09时59分00秒）不在新的期初之后。") + tail;
        QTest::newRow("edit, stored before") << qc.addSecs(60) << qc.addSecs(-60)
                                             << head + QStringLiteral("这张单据原来的日期（2026年03月03日09时59分00秒）不在新的期初之后。") + tail;
        QTest::newRow("edit, both after") << qc.addSecs(60) << qc.addSecs(120) << QString();
    }
    void openingMovedWords()
    {
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, stored);
        QFETCH(QString, told);
        const QDateTime known(QDate(2026, 3, 1), QTime(8, 0)), current(QDate(2026, 3, 3), QTime(10, 0));
        const QDateTime saved = pdatSzqcDate;
        const DocRefusal r = stored.isValid() ? DocOpeningMovedRefusal(known, current, {date, stored}, true)
                                              : DocOpeningMovedRefusal(known, current, {date}, true);
        pdatSzqcDate = saved;
        QCOMPARE(r.text, told);
    }

    // A row another workstation made under the id this one makes next (numbers 1 and
    // 10 fold into the same ids; here the row is planted): the save is refused in the
    // program's words, whichever of its inserts meets it, and nothing is stored.
    void takenIdRefused_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("table");
        for (DbEngine e : testsupport::Engines())
            for (const char* t : {"TCgjhd", "TCgjhdMx", "TSpkc"})
                QTest::newRow(qPrintable(QString::fromLatin1(t) + u'/' + testsupport::EngineName(e))) << int(e) << QString::fromLatin1(t);
    }
    void takenIdRefused()
    {
        QFETCH(QString, table);
        const long szqc = Fill(testsupport::CurrentEngine());
        const DocFormRow& row = CgjhdFormRow();
        const DocKind& k = row.Kind();
        plngPcNum = 1;
        const TableDef& def = testsupport::Found(FindMainTable(table), table);
        const double gene = GetNewIdGene(1, def.name);
        const double id = def.Column(def.primaryKey)->type == ColType::ShortId ? double(GetNewShortId(1, gene)) : GetNewLongId(1, gene);
        const QString s = def.Stem();
        // Workstation 10's own first row: its sequence 1 (its own count), the id of
        // workstation 1's next one.
        if (table == QLatin1String("TSpkc"))
            Exec(QStringLiteral("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl, SpkcNPcNum, SpkcIdGene) values (%1, 27, 2, 0, 10, 1)")
                     .arg(conv::NumText(id)));
        else
            Exec(QStringLiteral("insert into %1 (%2Id, %2NPcNum, %2IdGene) values (%3, 10, 1)").arg(def.name, s, conv::NumText(id)));
        const QStringList before = Snapshot(k);
        MsgBoxResponder::Clear();
        Doc doc;
        doc.num = QStringLiteral("CG-10");
        doc.ck = 3;  // no stock rows there yet: the receipt inserts them
        doc.date = Feb(10);
        doc.lines = {{21, 5}, {22, 3}};
        const DocSaveOutcome out = SaveNewDocument(row, KindDraft(k, doc), true);
        QVERIFY(!out.saved);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Failed));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("新记录的编号已被数据表“") + def.name +
                     QStringLiteral("”中的另一条记录占用，本次保存没有成功，没有保存任何数据。这通常是因为两台电脑使用了相同的机号，"
                                    "或者使用了会生成相同编号的机号（如1、10和100），请检查每台电脑的本机机号设置。"));
        QCOMPARE(Snapshot(k), before);
        Exec(QStringLiteral("delete from %1 where %2NPcNum=10").arg(def.name, s));
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StepFault("taken id", StockDifferences(szqc))));
    }

    // Another session changes a column type of a table the saves read (an upgrade from
    // a newer workstation could): the statements this session keeps on the server no
    // longer fit.  The next save begins again with them made afresh (or is refused in
    // the program's words), and every save after it is stored; the same when the type
    // changes back.  PostgreSQL only: only the server keeps statements between saves.
    void columnTypeChangedElsewhere()
    {
        if (!testsupport::PgFromEnv()) QSKIP("kept statements live on the server: TVRN_TEST_PG is not set");
        const long szqc = Fill(DbEngine::PostgreSQL);
        const DocFormRow& row = CgjhdFormRow();
        const DocKind& k = row.Kind();
        const QString words =
            QStringLiteral("另一台电脑刚刚改变了数据库中数据表的结构（例如升级了数据库），本次操作没有完成，没有保存任何数据。请再操作一次。");
        int n = 0;
        auto save = [&] {
            Doc doc;
            doc.num = QStringLiteral("CG-%1").arg(++n);
            doc.date = Feb(10);
            doc.lines = {{21, 5}, {22, 3}};
            return SaveNewDocument(row, KindDraft(k, doc), true);
        };
        QVERIFY(save().saved);
        Connection other;
        other.Open(testsupport::PgAdminSettings(GetMainConn()->Settings().database));
        for (const char* type : {"numeric", "double precision"}) {
            other.Execute(QStringLiteral("ALTER TABLE TSp ALTER COLUMN SpJe TYPE %1").arg(QString::fromLatin1(type)));
            MsgBoxResponder::Clear();
            const QStringList before = Snapshot(k);
            const DocSaveOutcome second = save();
            if (second.saved) {
                QVERIFY(MsgBoxResponder::Records().empty());
            } else {
                QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
                QCOMPARE(MsgBoxResponder::Last().text, words);
                QCOMPARE(Snapshot(k), before);
            }
            MsgBoxResponder::Clear();
            const DocSaveOutcome third = save();
            QVERIFY2(third.saved, type);
            QVERIFY(MsgBoxResponder::Records().empty());
        }
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StepFault("type changed", StockDifferences(szqc))));
    }
};

TVRN_TEST_MAIN(TestDocSaveLegs)
#include "tst_docsave_legs.moc"
