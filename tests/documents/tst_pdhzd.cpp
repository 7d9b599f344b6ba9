// The stock-take summary without its window: the per-goods sum of the zone
// stock-takes, the result lines and their totals, and the save over its draft: stock
// set to the count in one warehouse, the zones closed once, the book stock read again
// inside the save, the zone lines compared with what was summed, the faults, and an
// injected failure that leaves everything as it was; after each stock case the stock
// rebuilt from the documents equals the stored stock.  Then the saved summary's list
// total, its header-only edit and its Read form.
#include "refusedscans.h"
#include "stockkindsfixture.h"
#include "found.h"
#include "statementwaits.h"
#include "documents/engine/docheadereditform.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docreadform.h"
#include "documents/engine/docrow.h"
#include "documents/engine/docsave.h"
#include "documents/fqpdd/fqpdd_row.h"
#include "documents/pdhzd/pdhzd_row.h"
#include "documents/pdhzd/pdhzdcalc.h"
#include "documents/pdhzd/frmyw_Pdhzd_New.h"
#include "documents/pdhzd/frmyw_Pdhzd_Edit.h"
#include "documents/pdhzd/frmyw_Pdhzd_Read.h"
#include "documents/pdhzd/pdhzdpages.h"
#include <QTabWidget>
#include <QStackedWidget>
#include "forms/modal.h"
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "grids/headerchoices.h"
#include "grids/popupforms.h"
#include "platform/bands.h"
#include "platform/popupdialog.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace stockkindsfx;
using rebuildfx::Feb;
using rebuildfx::kO2;

namespace {

constexpr long kA = 26;  // 毛巾: 12 in 甲仓, 3 in 乙仓, cost price 2.5

long Fill()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    rebuildfx::Master();
    const long o2 = rebuildfx::Openings().o2;
    if (Num("select count(*) from TFqpddzt") == 0) Exec("insert into TFqpddzt (FqpddztId, FqpddztNum, FqpddztName) values (1,'01','未汇总'),(2,'02','已汇总')");
    Exec("update TSp set SpCbj=2.5 where SpId=26");
    // The stock of A came in by an other stock-in, so the rebuild knows it.
    DocDraft in = KindDraft(testsupport::Found(FindDocKind(QStringLiteral("Qtjcd")), QStringLiteral("Qtjcd")), {.num = QStringLiteral("QJ-A"), .ck = 1, .date = Feb(2), .lines = {{kA, 12}}});
    if (!SaveNewDocument(StockKindRow(testsupport::Found(FindDocKind(QStringLiteral("Qtjcd")), QStringLiteral("Qtjcd"))), in, true).saved) QTest::qFail("stock-in", __FILE__, __LINE__);
    in = KindDraft(testsupport::Found(FindDocKind(QStringLiteral("Qtjcd")), QStringLiteral("Qtjcd")), {.num = QStringLiteral("QJ-B"), .ck = 2, .date = Feb(2), .lines = {{kA, 3}}});
    if (!SaveNewDocument(StockKindRow(testsupport::Found(FindDocKind(QStringLiteral("Qtjcd")), QStringLiteral("Qtjcd"))), in, true).saved) QTest::qFail("stock-in", __FILE__, __LINE__);
    Exec("update TSp set SpCbj=2.5, SpJe=SpKc*2.5 where SpId=26");
    return o2;
}

// A zone stock-take of warehouse `ck` counting the lines given.
double Zone(const QString& num, long ck, std::vector<std::pair<long, double>> lines)
{
    DocDraft d;
    d.header = {{"Num", num}, {"CkId", qlonglong(ck)}, {"YwyId", qlonglong(1)}, {"Date", Feb(5)}, {"FqpddztId", qlonglong(1)}, {"Bz", QString()}};
    double slh = 0;
    for (const auto& [sp, sl] : lines) {
        DocDraftLine l;
        l.cells = {{"SpId", conv::NumText(double(sp))}, {"FqpddMxSl", conv::NumText(sl)}};
        d.lines.push_back(l);
        slh += sl;
    }
    d.header.insert("Jls", qlonglong(lines.size()));
    d.header.insert("Slh", slh);
    const DocSaveOutcome out = SaveNewDocument(FqpddFormRow(), d, true);
    if (!out.saved) QTest::qFail(qPrintable(QStringLiteral("zone not saved: ") + out.refusal.text), __FILE__, __LINE__);
    return out.id;
}

// What the wizard holds at step 5 for these zones and missed goods.
PdhzdInput Wizard(const QString& num, long ck, const std::vector<std::pair<double, QString>>& zones, std::vector<PdhzdMissLine> missed = {})
{
    PdhzdInput in{.num = num, .ck = ck, .ywy = 1, .date = Feb(6), .bz = QStringLiteral("月末盘点"), .zones = zones};
    std::vector<double> ids;
    for (const auto& z : zones) ids.push_back(z.first);
    RecordsetPtr rs = SumFqpddMx(ids);
    std::vector<PdhzdCount> counts;
    if (rs && rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            counts.push_back({long(conv::ToLong(rs->Value(QStringLiteral("SpId")))), conv::ToDouble(rs->Value(QStringLiteral("FqpddMxSumSl")))});
    in.zoneSums = counts;
    for (const PdhzdMissLine& m : missed) counts.push_back({m.spId, m.sl});
    in.missed = std::move(missed);
    in.result = BuildPdhzdResult(ck, counts);
    return in;
}

DocSaveOutcome Save(const PdhzdInput& in)
{
    const DocDraft d = PdhzdDraft(in);
    const QStringList faults = GatherDocFaults(PdhzdFormRow(), d, kO2);
    if (!faults.isEmpty()) {
        DocSaveOutcome out;
        out.refusal = DocFaultsRefusal(faults);
        return out;
    }
    return SaveNewDocument(PdhzdFormRow(), d, true);
}

double Kc(long sp, long ck) { return Num("select coalesce(sum(SpkcSl),0) from TSpkc where SpkcSpId=? and SpkcCkId=?", {qlonglong(sp), qlonglong(ck)}); }
double State(double fq) { return Num("select FqpddFqpddztId from TFqpdd where FqpddId=?", {fq}); }

} // namespace

class TestPdhzd : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup()
    {
        SetModalRunner({});
        m_folder.reset();
    }

    // A line's difference and amounts, each rounded; the totals running.
    void lineFigures_data()
    {
        QTest::addColumn<double>("zmsl");
        QTest::addColumn<double>("pdsl");
        QTest::addColumn<double>("cbj");
        QTest::addColumn<QList<double>>("figures");  // yksl, zmje, pdje, ykje
        QTest::newRow("loss") << 12.0 << 10.0 << 2.5 << QList<double>{-2, 30, 25, -5};
        QTest::newRow("equal") << 4.0 << 4.0 << 1.5 << QList<double>{0, 6, 6, 0};
        QTest::newRow("no stock row") << 0.0 << 7.0 << 3.0 << QList<double>{7, 0, 21, 21};
        QTest::newRow("rounded amounts") << 1.0 << 3.0 << 0.3333333335 << QList<double>{2, 0.333333334, 1.000000000, 0.666666666};
    }
    void lineFigures()
    {
        QFETCH(double, zmsl);
        QFETCH(double, pdsl);
        QFETCH(double, cbj);
        QFETCH(QList<double>, figures);
        PdhzdLine l{.cbj = cbj, .zmsl = zmsl, .pdsl = pdsl};
        CalcPdhzdLine(l);
        QCOMPARE((QList<double>{l.yksl, l.zmje, l.pdje, l.ykje}), figures);
        const PdhzdTotals t = PdhzdResultTotals({l, l});
        QCOMPARE(t.jls, 2L);
        QCOMPARE(t.ykjeh, RoundNum(l.ykje + l.ykje));
    }

    // The sum groups the zones' lines by goods in SpCode order; the result adds the
    // missed goods after them, each with its book stock and cost.
    void sumAndResult_data() { testsupport::AddEngineRows(); }
    void sumAndResult()
    {
        Fill();
        const double z1 = Zone(QStringLiteral("FQ-1"), 1, {{22, 3}, {kA, 4}});
        const double z2 = Zone(QStringLiteral("FQ-2"), 1, {{kA, 6}, {22, 4}, {21, 0}});
        const PdhzdInput in = Wizard(QStringLiteral("PD-1"), 1, {{z1, "FQ-1"}, {z2, "FQ-2"}}, {{.spId = 27, .sl = 2}});
        QCOMPARE(in.zoneSums.size(), size_t(3));
        std::vector<std::pair<long, double>> got;
        for (const PdhzdLine& l : in.result) got.emplace_back(l.spId, l.pdsl);
        QCOMPARE(got, (std::vector<std::pair<long, double>>{{21, 0}, {22, 7}, {kA, 10}, {27, 2}}));
        const PdhzdLine& a = in.result[2];
        QCOMPARE(a.zmsl, 12.0);
        QCOMPARE(a.cbj, 2.5);
        QCOMPARE(a.yksl, -2.0);
        QCOMPARE(a.ykje, -5.0);
        QCOMPARE(in.result[3].zmsl, 0.0);  // no stock row: the count is all gain
        QCOMPARE(in.result[0].zmsl, 10.0);
        QCOMPARE(BuildPdhzdResult(1, {}).size(), size_t(0));
        QCOMPARE(SumFqpddMx({})->RecordCount(), 0);
    }

    // Zones 4 and 6 of A in 甲仓 (book 12 there, 3 in 乙仓): stock ends at 10, the goods
    // at 13 worth 32.5, both zones closed, every sub-list written.
    void save_data() { testsupport::AddEngineRows(); }
    void save()
    {
        const long o2 = Fill();
        const double z1 = Zone(QStringLiteral("FQ-1"), 1, {{kA, 4}});
        const double z2 = Zone(QStringLiteral("FQ-2"), 1, {{kA, 6}});
        QCOMPARE(Kc(kA, 1), 12.0);  // a zone moves no stock
        PdhzdMissLine miss{.spId = 27, .sl = 0, .package = QStringLiteral("0*0")};
        const DocSaveOutcome out = Save(Wizard(QStringLiteral("PD-1"), 1, {{z1, "FQ-1"}, {z2, "FQ-2"}}, {miss}));
        QVERIFY2(out.saved, qPrintable(out.refusal.text));
        QCOMPARE(Kc(kA, 1), 10.0);
        QCOMPARE(Kc(kA, 2), 3.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=26"), 13.0);
        QCOMPARE(Num("select SpJe from TSp where SpId=26"), 32.5);
        // A counted 0 with no stock row still gets its row.
        QCOMPARE(Num("select count(*) from TSpkc where SpkcSpId=27 and SpkcCkId=1"), 1.0);
        QCOMPARE(State(z1), 2.0);
        QCOMPARE(State(z2), 2.0);
        QCOMPARE(Num("select count(*) from TPdhzdFqpddList where PdhzdFqpddListPdhzdId=?", {out.id}), 2.0);
        QCOMPARE(Num("select PdhzdFqpddListIndex from TPdhzdFqpddList where PdhzdFqpddListFqpddId=?", {z2}), 2.0);
        QCOMPARE(Num("select count(*) from TPdhzdMissMx where PdhzdMissMxPdhzdId=?", {out.id}), 1.0);
        QCOMPARE(Num("select PdhzdYkjeh from TPdhzd where PdhzdId=?", {out.id}), -5.0);
        QCOMPARE(Num("select PdhzdFqpddJls from TPdhzd where PdhzdId=?", {out.id}), 2.0);
        QCOMPARE(Num("select PdhzdMissJls from TPdhzd where PdhzdId=?", {out.id}), 1.0);
        QCOMPARE(Num("select PdhzdFqpddMxSumSlh from TPdhzd where PdhzdId=?", {out.id}), 10.0);
        QCOMPARE(StockDifferences(o2), QStringList());

        // The same zones again: refused by the first zone's state, stock posted once.
        const DocSaveOutcome again = Save(Wizard(QStringLiteral("PD-2"), 1, {{z1, "FQ-1"}, {z2, "FQ-2"}}));
        QCOMPARE(again.refusal.kind, DocRefusalKind::StepRefused);
        QCOMPARE(again.refusal.text, QStringLiteral("分区盘点单“FQ-1”已经汇总生效或已被修改，请返回第2步重新导入。"));
        QCOMPARE(Kc(kA, 1), 10.0);
        QCOMPARE(Num("select count(*) from TPdhzd"), 1.0);
        QCOMPARE(StockDifferences(o2), QStringList());

        // A closed zone keeps its content against a stale edit and delete.
        DocDraft zd;
        zd.header = {{"Num", QStringLiteral("FQ-1")}, {"CkId", qlonglong(1)}, {"YwyId", qlonglong(1)}, {"Date", Feb(7)}, {"FqpddztId", qlonglong(1)},
                     {"Bz", QString()}, {"Jls", qlonglong(0)}, {"Slh", 0.0}};
        QCOMPARE(SaveEditedDocument(FqpddFormRow(), zd, BasisOf(FqpddFormRow(), z1), kO2, false).refusal.text,
                 QStringLiteral("该分区盘点单已经汇总生效，不能修改。"));
        QCOMPARE(DeleteStoredDocument(FqpddFormRow(), z2, kO2).refusal.text, QStringLiteral("该分区盘点单已经汇总生效，不能删除。"));
    }

    // The book stock moved after the result was built (a sale): the save reads it
    // again, so stock still ends at the count and the stored difference says so.
    void staleDifference_data() { testsupport::AddEngineRows(); }
    void staleDifference()
    {
        const long o2 = Fill();
        const double z = Zone(QStringLiteral("FQ-1"), 1, {{kA, 10}});
        const PdhzdInput in = Wizard(QStringLiteral("PD-1"), 1, {{z, "FQ-1"}});
        QCOMPARE(in.result[0].yksl, -2.0);
        const DocKind& sale = testsupport::Found(FindDocKind(QStringLiteral("Lsxsd")), QStringLiteral("Lsxsd"));
        QVERIFY(SaveNewDocument(StockKindRow(sale), KindDraft(sale, {.num = QStringLiteral("LX-A"), .ck = 1, .date = Feb(6), .lines = {{kA, 3}}}), true).saved);
        QCOMPARE(Kc(kA, 1), 9.0);
        const DocSaveOutcome out = Save(in);
        QVERIFY2(out.saved, qPrintable(out.refusal.text));
        QCOMPARE(Kc(kA, 1), 10.0);
        QCOMPARE(out.written.lines[0].Num(QStringLiteral("PdhzdMxZmsl")), 9.0);
        QCOMPARE(Num("select PdhzdMxYksl from TPdhzdMx where PdhzdMxPdhzdId=?", {out.id}), 1.0);
        QCOMPARE(Num("select PdhzdMxYkje from TPdhzdMx where PdhzdMxPdhzdId=?", {out.id}), 2.5);
        QCOMPARE(Num("select PdhzdYkslh from TPdhzd where PdhzdId=?", {out.id}), 1.0);
        QCOMPARE(StockDifferences(o2), QStringList());
    }

    // Refused saves change nothing: a zone line changed after step 3, a negative count,
    // the faults in their order, an injected failure of a line write.
    void refusals_data() { testsupport::AddEngineRows(); }
    void refusals()
    {
        const long o2 = Fill();
        const DocKind& k = testsupport::Found(FindDocKind(QStringLiteral("Pdhzd")), QStringLiteral("Pdhzd"));
        const double z = Zone(QStringLiteral("FQ-1"), 1, {{kA, 10}});
        const QStringList before = Snapshot(k);
        const PdhzdInput in = Wizard(QStringLiteral("PD-1"), 1, {{z, "FQ-1"}});
        Exec("update TFqpddMx set FqpddMxSl=11 where FqpddMxFqpddId=?", {z});
        DocSaveOutcome out = Save(in);
        QCOMPARE(out.refusal.text, QStringLiteral("分区盘点单的货物明细在导入后已被修改，请返回第3步重新汇总。"));
        QCOMPARE(State(z), 1.0);
        QCOMPARE(Snapshot(k), before);
        Exec("update TFqpddMx set FqpddMxSl=10 where FqpddMxFqpddId=?", {z});

        PdhzdInput neg = Wizard(QStringLiteral("PD-1"), 1, {{z, "FQ-1"}}, {{.spId = 27, .sl = -1}});
        neg.result[1].name = QStringLiteral("散称糖");
        out = Save(neg);
        QCOMPARE(out.refusal.text, DocFaultMessage({QStringLiteral("盘点数量不能小于0,但是第2行商品“散称糖”的数量不符合要求；")}));

        PdhzdInput bad{.num = QStringLiteral(" "), .date = kO2};
        out = Save(bad);
        QCOMPARE(out.refusal.text, DocFaultMessage({QStringLiteral("“单号”不能空；"), QStringLiteral("请选择“仓库”；"), QStringLiteral("请选择“业务员”；"),
                                                    QStringLiteral("汇总盘点结果的“货物明细列表”中至少要包含一种商品；"),
                                                    DocNotAfterOpeningFault(DocFaults{}.notAfterOpening, kO2, kO2)}));
        FailLineWrites(k, kA);
        out = Save(Wizard(QStringLiteral("PD-9"), 1, {{z, "FQ-1"}}));
        QVERIFY(!out.saved);
        Healed(k, kA);
        QCOMPARE(State(z), 1.0);
        QCOMPARE(Snapshot(k), before);
        QCOMPARE(StockDifferences(o2), QStringList());
    }

    // A zone stock-take deleted (at another workstation) after step 2 imported it: the
    // save is refused in words that say it was deleted, name it and send the clerk back
    // to take it off the list and sum again; nothing changed, the other zone still open.
    void zoneDeletedAfterImport_data() { testsupport::AddEngineRows(); }
    void zoneDeletedAfterImport()
    {
        const long o2 = Fill();
        const DocKind& k = testsupport::Found(FindDocKind(QStringLiteral("Pdhzd")), QStringLiteral("Pdhzd"));
        const double z1 = Zone(QStringLiteral("FQ-1"), 1, {{kA, 4}});
        const double z2 = Zone(QStringLiteral("FQ-2"), 1, {{kA, 6}});
        const PdhzdInput in = Wizard(QStringLiteral("PD-1"), 1, {{z1, "FQ-1"}, {z2, "FQ-2"}});
        const DocSaveOutcome gone = DeleteStoredDocument(FqpddFormRow(), z2, kO2);
        QVERIFY2(gone.saved, qPrintable(gone.refusal.text));
        QCOMPARE(Num("select count(*) from TFqpdd where FqpddId=?", {z2}), 0.0);
        const QStringList before = Snapshot(k);
        const DocSaveOutcome out = Save(in);
        QVERIFY(!out.saved);
        QCOMPARE(out.refusal.text, QStringLiteral("分区盘点单“FQ-2”在导入后已被删除，请返回第2步把它从列表中删除，然后在第3步重新汇总。"));
        QCOMPARE(State(z1), 1.0);
        QCOMPARE(Snapshot(k), before);
        QCOMPARE(Kc(kA, 1), 12.0);
        QCOMPARE(StockDifferences(o2), QStringList());
    }

    // A saved summary: the list sums the difference amounts and deletes nothing; the
    // header-only edit writes the number, salesman, remark and line order; the Read form
    // shows the stored totals.  Rendered.
    void savedForms_data() { testsupport::AddEngineRows(); }
    void savedForms()
    {
        Fill();
        Exec("insert into TYwy (YwyId, YwyName) values (2,'李四')");
        const double z = Zone(QStringLiteral("FQ-1"), 1, {{kA, 10}, {22, 5}, {21, 9}});
        const DocSaveOutcome out = Save(Wizard(QStringLiteral("PD-7"), 1, {{z, "FQ-1"}}));
        QVERIFY(out.saved);
        const QString engine = testsupport::EngineName(testsupport::CurrentEngine());

        DocListForm list(PdhzdFormRow());
        list.resize(1100, 600);
        list.show();
        list.btnQry_Click();
        QCOMPARE(list.grdView->Rows() - list.grdView->FixedRows(), 1);
        QVERIFY(list.btnDel->isHidden());
        auto* total = list.findChild<NumberBox*>(QStringLiteral("txtYkjeh"));
        QVERIFY(total);
        QCOMPARE(total->Value(), RoundNum(Num("select sum(PdhzdYkjeh) from TPdhzd")));
        list.grab().save(QStringLiteral("pdhzd_list_%1.png").arg(engine));

        DocHeaderEditForm edit(PdhzdFormRow());
        edit.resize(1100, 600);
        edit.show();
        QVERIFY(edit.SetDocumentId(out.id));
        QStringList tools;
        for (const char* b : {"bndAdd", "bndEdit", "bndQuick", "bndSetting"})
            for (BandTool* t : edit.mnuMain->Bands(QString::fromLatin1(b))->AllTools()) tools << t->Name() + u'|' + t->Caption();
        QCOMPARE(tools, (QStringList{"tolAddYwy|业务员", "tolEditYwy|业务员", "tolQuickPriceViewer|商品询价", "tolSettingComboDef|初始默认",
                                     "tolSettingOpAuto|包装说明构成设定"}));
        auto* ywy = qobject_cast<ComboBox*>(edit.Input("cboYwy"));
        QVERIFY(ywy);
        ywy->SetListIndex(GetCboIndexByItemData(*ywy, 2));
        qobject_cast<TextBox*>(edit.Input("txtBz"))->SetText(QStringLiteral("复核"));
        edit.grdMx->SetCol(edit.grdMx->ColIndex(QStringLiteral("PdhzdMxPdsl")));
        edit.grdMx->SetSort(flex::flexSortGenericDescending);
        const double kcBefore = Kc(kA, 1);
        edit.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功修改。"));
        QCOMPARE(Num("select PdhzdYwyid from TPdhzd where PdhzdId=?", {out.id}), 2.0);
        QCOMPARE(Num("select PdhzdMxIndex from TPdhzdMx where PdhzdMxPdhzdId=? and PdhzdMxSpId=26", {out.id}), 1.0);
        QCOMPARE(Kc(kA, 1), kcBefore);

        DocReadForm read(PdhzdFormRow());
        read.resize(1100, 600);
        read.show();
        QVERIFY(read.SetDocumentId(out.id));
        QCOMPARE(read.Box("txtYwy")->Text(), QStringLiteral("李四"));
        QCOMPARE(read.findChild<NumberBox*>(QStringLiteral("txtFinalYkjeh"))->Value(), Num("select PdhzdYkjeh from TPdhzd where PdhzdId=?", {out.id}));
        QCOMPARE(read.grdMx->Rows() - read.grdMx->FixedRows(), 3);
        read.grab().save(QStringLiteral("pdhzd_read_%1.png").arg(engine));
    }

    // The four pages of a saved summary on its Read and Edit forms: the zone stock-takes
    // in their stored order with the current one's lines, the per-goods sum read again
    // (a goods of two zones once, by goods code), the missed goods, the result; the
    // Edit writes the order of the three stored lists and nothing else.  Rendered.
    void summaryPages_data() { testsupport::AddEngineRows(); }
    void summaryPages()
    {
        Fill();
        const double z1 = Zone(QStringLiteral("FQ-1"), 1, {{kA, 4}, {22, 3}});
        const double z2 = Zone(QStringLiteral("FQ-2"), 1, {{kA, 6}, {21, 2}});
        const DocSaveOutcome out = Save(Wizard(QStringLiteral("PD-7"), 1, {{z1, "FQ-1"}, {z2, "FQ-2"}},
                                               {PdhzdMissLine{.spId = 27, .sl = 2, .package = QStringLiteral("0*0")}}));
        QVERIFY2(out.saved, qPrintable(out.refusal.text));
        const QString engine = testsupport::EngineName(testsupport::CurrentEngine());
        auto rows = [](const VSFlexGrid* g) { return g->Rows() - g->FixedRows(); };
        auto cell = [](const VSFlexGrid* g, int r, const char* key) { return g->TextMatrix(g->FixedRows() + r, g->ColIndex(QString::fromLatin1(key))); };
        auto value = [](const char* name, QWidget& w) { return w.findChild<NumberBox*>(QString::fromLatin1(name))->Value(); };

        {
            frmyw_Pdhzd_Read read;
            read.resize(1100, 640);
            read.show();
            QVERIFY(read.SetDocumentId(out.id));
            PdhzdPages* p = read.Pages();
            QCOMPARE(p->tabMain->count(), 4);
            QStringList titles;
            for (int i = 0; i < 4; ++i) titles << p->tabMain->tabText(i);
            QCOMPARE(titles, (QStringList{"所汇总的分区盘点单&1", "分区盘点单的汇总结果&2", "漏盘处理的商品&3", "盘点的最后汇总结果&4"}));
            QCOMPARE(rows(p->grdFqpdd), 2);
            QCOMPARE(cell(p->grdFqpdd, 0, "FqpddNum"), QStringLiteral("FQ-1"));
            QVERIFY(cell(p->grdFqpdd, 1, "PdhzdFqpddListId").toDouble() > 0);
            QCOMPARE(value("txtFqpddJls", read), 2.0);
            // The first zone's lines show at once; another row shows its own.
            QCOMPARE(rows(p->grdFqpddMx), 2);
            QCOMPARE(cell(p->grdFqpddMx, 1, "SpId").toLong(), 22L);
            read.grab().save(QStringLiteral("pdhzd_read_page1_%1.png").arg(engine));
            p->grdFqpdd->SetRow(p->grdFqpdd->FixedRows() + 1);
            QCOMPARE(rows(p->grdFqpddMx), 2);
            QCOMPARE(cell(p->grdFqpddMx, 1, "SpId").toLong(), 21L);
            // kA counted in both zones: one row of 10; rows by goods code.
            QCOMPARE(rows(p->grdFqpddMxSum), 3);
            QStringList codes;
            for (int r = 0; r < 3; ++r) {
                codes << cell(p->grdFqpddMxSum, r, "SpCode");
                if (cell(p->grdFqpddMxSum, r, "SpId").toLong() == kA) QCOMPARE(cell(p->grdFqpddMxSum, r, "FqpddMxSumSl").toDouble(), 10.0);
            }
            QStringList sorted = codes;
            sorted.sort();
            QCOMPARE(codes, sorted);
            QCOMPARE(value("txtFqpddMxSumJls", read), 3.0);
            QCOMPARE(value("txtFqpddMxSumSlh", read), 15.0);
            p->tabMain->setCurrentIndex(1);
            read.grab().save(QStringLiteral("pdhzd_read_page2_%1.png").arg(engine));
            QCOMPARE(rows(p->grdMissMx), 1);
            QCOMPARE(cell(p->grdMissMx, 0, "SpId").toLong(), 27L);
            QCOMPARE(value("txtMissJls", read), 1.0);
            QCOMPARE(value("txtMissSlh", read), 2.0);
            p->tabMain->setCurrentIndex(2);
            read.grab().save(QStringLiteral("pdhzd_read_page3_%1.png").arg(engine));
            QCOMPARE(rows(read.grdMx), 4);
            QCOMPARE(value("txtFinalJls", read), 4.0);
            QCOMPARE(value("txtFinalPdslh", read), 17.0);
            // Typing is refused in every grid; only the picture column answers.
            for (VSFlexGrid* g : {p->grdFqpdd, p->grdFqpddMx, p->grdFqpddMxSum, p->grdMissMx}) {
                bool cancel = false;
                emit g->BeforeEdit(g->FixedRows(), g->ColIndex(QStringLiteral("SpId")) > 0 ? 5 : 1, cancel);
                QVERIFY2(cancel, qPrintable(g->objectName()));
            }
            p->tabMain->setCurrentIndex(3);
            read.grab().save(QStringLiteral("pdhzd_read_page4_%1.png").arg(engine));
        }

        // The Edit: the zone list sorted by number descending and the result by count;
        // saved, each list's order follows and the stock stays.
        const double kcBefore = Kc(kA, 1);
        {
            frmyw_Pdhzd_Edit edit;
            edit.resize(1100, 640);
            edit.show();
            QVERIFY(edit.SetDocumentId(out.id));
            PdhzdPages* p = edit.Pages();
            QCOMPARE(rows(p->grdFqpddMxSum), 3);
            p->grdFqpdd->SetCol(p->grdFqpdd->ColIndex(QStringLiteral("FqpddNum")));
            p->grdFqpdd->SetSort(flex::flexSortGenericDescending);
            QCOMPARE(cell(p->grdFqpdd, 0, "FqpddNum"), QStringLiteral("FQ-2"));
            edit.grdMx->SetCol(edit.grdMx->ColIndex(QStringLiteral("PdhzdMxPdsl")));
            edit.grdMx->SetSort(flex::flexSortGenericDescending);
            edit.btnSave_Click();
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功修改。"));
        }
        QCOMPARE(Num("select PdhzdFqpddListIndex from TPdhzdFqpddList where PdhzdFqpddListPdhzdId=? and PdhzdFqpddListFqpddId=?", {out.id, z2}), 1.0);
        QCOMPARE(Num("select PdhzdFqpddListIndex from TPdhzdFqpddList where PdhzdFqpddListPdhzdId=? and PdhzdFqpddListFqpddId=?", {out.id, z1}), 2.0);
        QCOMPARE(Num("select PdhzdMissMxIndex from TPdhzdMissMx where PdhzdMissMxPdhzdId=?", {out.id}), 1.0);
        QCOMPARE(Num("select PdhzdMxIndex from TPdhzdMx where PdhzdMxPdhzdId=? and PdhzdMxSpId=?", {out.id, qlonglong(kA)}), 1.0);
        QCOMPARE(Kc(kA, 1), kcBefore);
        {
            frmyw_Pdhzd_Read read;
            QVERIFY(read.SetDocumentId(out.id));
            QCOMPARE(cell(read.Pages()->grdFqpdd, 0, "FqpddNum"), QStringLiteral("FQ-2"));
            QCOMPARE(cell(read.grdMx, 0, "SpId").toLong(), long(kA));
        }

        // A summary without missed goods shows an empty missed grid and 0.
        const double z3 = Zone(QStringLiteral("FQ-3"), 2, {{kA, 3}});
        const DocSaveOutcome out2 = Save(Wizard(QStringLiteral("PD-8"), 2, {{z3, "FQ-3"}}));
        QVERIFY2(out2.saved, qPrintable(out2.refusal.text));
        frmyw_Pdhzd_Read read;
        QVERIFY(read.SetDocumentId(out2.id));
        QCOMPARE(rows(read.Pages()->grdMissMx), 0);
        QCOMPARE(value("txtMissJls", read), 0.0);
        QCOMPARE(rows(read.Pages()->grdFqpdd), 1);
    }

    // The wizard: its steps and questions, a zone listed twice, the two refusals of a
    // missed goods, a typed cost price, the save and the lock after it; each step rendered.
    // A barcode scanned into a result line's cost price (its digits, then Enter) is no
    // cost: refused in one box, the cell and the line's amounts kept, and the summary
    // saved after it stores the cost the line had.
    void scanIntoTheCostRefused_data() { testsupport::AddEngineRows(); }
    void scanIntoTheCostRefused()
    {
        Fill();
        Exec("update TSp set SpTm='6940000000028' where SpId=22");
        Exec("update TSp set SpTm='69400035' where SpId=23");
        const double z1 = Zone(QStringLiteral("FQ-1"), 1, {{kA, 4}});
        frmyw_Pdhzd_New f;
        f.resize(1100, 680);
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.cboCk->SetListIndex(GetCboIndexByItemData(*f.cboCk, 1));
        f.cboYwy->SetListIndex(GetCboIndexByItemData(*f.cboYwy, 1));
        f.dtpDate->SetValue(Feb(6));
        f.NextStep();
        QVERIFY(f.InitRowById_grdFqpdd(z1, f.grdFqpdd->Rows()));
        for (int step = 2; step <= 4; ++step) f.NextStep();
        QCOMPARE(f.mlngStep, 4L);
        MsgBoxResponder::Clear();
        VSFlexGrid& g = *f.grdMx;
        const int row = int(FindGrdRowByColText(g, QStringLiteral("SpId"), QStringLiteral("26")));
        const int c = g.ColIndex(QStringLiteral("PdhzdMxCbj"));
        QVERIFY(row >= g.FixedRows() && c >= 0);
        const QString caption = g.TextMatrix(g.FixedRows() - 1, c).trimmed();
        const QString cost = g.TextMatrix(row, c), amount = g.TextMatrix(row, g.ColIndex(QStringLiteral("PdhzdMxPdje")));
        for (const auto& [typed, words] : testsupport::kRefusedScans) {
            MsgBoxResponder::Clear();
            g.setFocus();
            g.SetRow(row);
            g.SetCol(c);
            for (const char ch : QByteArray(typed)) QTest::keyClick(QApplication::focusWidget(), ch);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QCOMPARE(MsgBoxResponder::Last().text, QString::fromUtf8(words).arg(caption, QString::fromLatin1(typed)));
            QCOMPARE(g.TextMatrix(row, c), cost);
            QCOMPARE(g.TextMatrix(row, g.ColIndex(QStringLiteral("PdhzdMxPdje"))), amount);
        }
        MsgBoxResponder::Clear();
        f.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功保存！"));
        QCOMPARE(Num("select PdhzdMxCbj from TPdhzdMx where PdhzdMxSpId=26"), conv::Val(cost));
    }

    void wizard_data() { testsupport::AddEngineRows(); }
    void wizard()
    {
        const long o2 = Fill();
        const double z1 = Zone(QStringLiteral("FQ-1"), 1, {{kA, 4}, {22, 3}});
        const double z2 = Zone(QStringLiteral("FQ-2"), 1, {{kA, 6}});
        const QString engine = testsupport::EngineName(testsupport::CurrentEngine());
        frmyw_Pdhzd_New f;
        f.resize(1100, 680);
        f.show();
        auto shot = [&](int step) { QVERIFY(f.grab().save(QStringLiteral("pdhzd_wizard_step%1_%2.png").arg(step).arg(engine))); };
        auto boxes = [] {
            QStringList out;
            for (const MsgBoxRecord& r : MsgBoxResponder::Records()) out << r.text;
            MsgBoxResponder::Clear();
            return out;
        };
        QCOMPARE(f.mlngStep, 0L);
        QVERIFY(!f.btnBack->isEnabled() && f.btnForward->isEnabled() && !f.btnSave->isEnabled());
        f.cboCk->SetListIndex(-1);
        f.NextStep();
        QCOMPARE(boxes(), QStringList{QStringLiteral("请先选择仓库。")});
        QCOMPARE(f.mlngStep, 0L);
        f.cboCk->SetListIndex(GetCboIndexByItemData(*f.cboCk, 1));
        f.cboYwy->SetListIndex(GetCboIndexByItemData(*f.cboYwy, 1));
        f.dtpDate->SetValue(Feb(6));
        shot(1);
        f.NextStep();
        QCOMPARE(f.mlngStep, 1L);
        QCOMPARE(f.tabMain->currentIndex(), 1);
        QVERIFY(f.InitRowById_grdFqpdd(z1, f.grdFqpdd->Rows()));
        QVERIFY(!f.InitRowById_grdFqpdd(z1, f.grdFqpdd->Rows()));
        QCOMPARE(boxes(), QStringList{QStringLiteral("该分区盘点单已经存在于要汇总的分区盘点单列表中,请检查,重新输入!")});
        QVERIFY(f.InitRowById_grdFqpdd(z2, f.grdFqpdd->Rows()));
        QCOMPARE(f.txtFqpddJls->Value(), 2.0);
        QCOMPARE(f.grdFqpddMx->Rows() - f.grdFqpddMx->FixedRows(), 1);  // the current zone's lines
        // 查找 opens the warehouse's open zone stock-takes beside the wizard.
        f.btnViewFqpdd_Click();
        QVERIFY(boxes().isEmpty());
        QWidget* browser = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmpop_ViewFqpdd")) browser = w;
        QVERIFY(browser && browser->isVisible());
        browser->close();
        // Back with zones listed asks; No stays.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f.PrevStep();
        QCOMPARE(f.mlngStep, 1L);
        boxes();
        shot(2);
        f.NextStep();
        QCOMPARE(f.mlngStep, 2L);
        QCOMPARE(f.txtFqpddMxSumJls->Value(), 2.0);
        QCOMPARE(f.txtFqpddMxSumSlh->Value(), 13.0);
        shot(3);
        f.NextStep();
        QCOMPARE(f.mlngStep, 3L);
        // A counted goods and one already missed are refused; goods 27 goes in at its book stock 0.
        QVERIFY(!f.InitRowById(kA, f.grdMissMx->Rows() - 1));
        QVERIFY(f.InitRowById(27, f.grdMissMx->Rows() - 1));
        QVERIFY(!f.InitRowById(27, f.grdMissMx->Rows() - 1));
        QCOMPARE(boxes(), (QStringList{QStringLiteral("该商品已经存在于分区盘点单货物明细汇总表中，不能重复输入,请检查,重新输入!"),
                                       QStringLiteral("该商品已经存在于漏盘货物明细列表中,不能重复输入，请检查,重新输入!")}));
        QCOMPARE(f.txtMissJls->Value(), 1.0);
        shot(4);
        f.NextStep();
        QCOMPARE(f.mlngStep, 4L);
        QVERIFY(f.btnSave->isEnabled() && !f.btnForward->isEnabled());
        QCOMPARE(f.grdMx->Rows() - f.grdMx->FixedRows(), 3);
        QCOMPARE(f.txtFinal[0]->Value(), 3.0);
        // Back asks about the result; No keeps it.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f.PrevStep();
        QCOMPARE(f.mlngStep, 4L);
        boxes();
        // A typed cost price for A: its amounts and the amount totals follow, not the quantities.
        const int row = int(FindGrdRowByColText(*f.grdMx, QStringLiteral("SpId"), QStringLiteral("26")));
        f.grdMx->SetTextMatrix(row, f.grdMx->ColIndex(QStringLiteral("PdhzdMxCbj")), QStringLiteral("3"));
        const double ykslh = f.txtFinal[3]->Value();
        f.CostEdited(row);
        QCOMPARE(f.grdMx->TextMatrix(row, f.grdMx->ColIndex(QStringLiteral("PdhzdMxYkje"))), QStringLiteral("-6"));
        QCOMPARE(f.txtFinal[3]->Value(), ykslh);
        shot(5);
        // Saved from the keyboard (the focus on 保存, which the save disables): the focus
        // goes to 打印, not to the next enabled button of the moment, 退出.
        f.btnSave->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.btnSave));
        f.btnSave_Click();
        QCOMPARE(boxes(), QStringList{QStringLiteral("成功保存！")});
        QVERIFY(!f.btnSave->isEnabled() && !f.btnBack->isEnabled() && f.btnNext->isEnabled() && f.btnPrint->isEnabled());
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.btnPrint));
        QCOMPARE(Kc(kA, 1), 10.0);
        QCOMPARE(Num("select PdhzdMxCbj from TPdhzdMx where PdhzdMxSpId=26"), 3.0);
        QCOMPARE(State(z1), 2.0);
        QCOMPARE(StockDifferences(o2), QStringList());
        // The next one starts at step 1 with empty lists, in the first header field as
        // a fresh wizard does (下一单 pressed from the keyboard disables itself with the
        // focus; the next Enter must not reach 退出).
        f.btnNext->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.btnNext, Qt::Key_Space);
        QCOMPARE(f.mlngStep, 0L);
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.txtNum));
        QCOMPARE(f.grdFqpdd->Rows(), f.grdFqpdd->FixedRows());
    }

    // The focus leaving the number box while a read of the wizard waits on the server (a
    // window coming up beside it): the number is checked once the read is in, not within
    // it, where the busy session would refuse the check and the read lose its answer.
    void numberLeftInWait_data() { testsupport::AddEngineRows(); }
    void numberLeftInWait()
    {
        Fill();
        const double z = Zone(QStringLiteral("FQ-1"), 1, {{kA, 4}});
        frmyw_Pdhzd_New f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.cboCk->SetListIndex(GetCboIndexByItemData(*f.cboCk, 1));
        f.NextStep();
        QCOMPARE(f.mlngStep, 1L);
        Exec("insert into TPdhzd (PdhzdId, PdhzdNum) values (1, 'TAKEN')");
        f.txtNum->setFocus(Qt::OtherFocusReason);
        QVERIFY(f.txtNum->hasFocus());
        f.txtNum->SetText(QStringLiteral("TAKEN"));
        MsgBoxResponder::Clear();
        {
            GoodsReadWaits waits(QStringLiteral("TFqpdd"));
            QVERIFY(waits.Held());
            QMetaObject::invokeMethod(&f, [&f] { f.grdFqpdd->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
            QVERIFY(f.InitRowById_grdFqpdd(z, f.grdFqpdd->Rows()));
            QVERIFY(waits.Waited());
        }
        QCoreApplication::processEvents();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
        QCOMPARE(f.txtFqpddJls->Value(), 1.0);
        QCOMPARE(f.txtNum->toolTip(), QStringLiteral("“单号”已经被占用；"));
    }

    // The wizard's menus: the four bands with their tools, each grid's right-button band;
    // "修改商品" refuses by step in its own words and, on a goods row, writes the edited
    // texts into every grid that holds the goods.  The missed goods' entry row asks 0.
    void wizardTools_data() { testsupport::AddEngineRows(); }
    void wizardTools()
    {
        Fill();
        const double z = Zone(QStringLiteral("FQ-1"), 1, {{kA, 4}, {22, 3}});
        frmyw_Pdhzd_New f;
        f.resize(1100, 680);
        f.show();
        QVERIFY(f.mnuMain && f.abrPopMenu);
        auto tools = [&](const char* band) {
            QStringList out;
            for (BandTool* t : f.mnuMain->Bands(QString::fromLatin1(band))->AllTools()) out << t->Name() + u'|' + t->Caption();
            return out;
        };
        QCOMPARE(f.mnuMain->Bands(QStringLiteral("bndAdd"))->Caption(), QStringLiteral("补充数据(&A)"));
        QCOMPARE(tools("bndAdd"), (QStringList{"tolAddSp|商品", "tolAddCk|仓库", "tolAddYwy|业务员"}));
        QCOMPARE(tools("bndEdit"), (QStringList{"tolEditSp|商品", "tolEditCk|仓库", "tolEditYwy|业务员"}));
        QCOMPARE(tools("bndQuick"), (QStringList{"tolQuickPriceViewer|商品询价"}));
        QCOMPARE(tools("bndSetting"), (QStringList{"tolSettingComboDef|初始默认", "tolSettingOpAuto|包装说明构成设定", "tolSettingNumFormat|单号构成规则设置"}));
        QCOMPARE(tools("bndMenu"), (QStringList{"tolAdd|补充数据(&A)", "tolEdit|修改数据(&E)", "tolQuick|快捷功能(&K)", "tolSetting|相关设置(&O)"}));
        // A warehouse added in 基础资料 while the wizard is open joins its list, the choice
        // kept; one added through 补充数据 joins once and is chosen.
        auto addCk = [](const QString& name, const QString& num) {
            return [name, num](QDialog& d) {
                auto* n = d.findChild<QLineEdit*>(QStringLiteral("txtName"));
                if (!n) {
                    d.reject();
                    return d.result();
                }
                n->setText(name);
                if (auto* c = d.findChild<QLineEdit*>(QStringLiteral("txtNum"))) c->setText(num);
                d.findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
                return d.result();
            };
        };
        f.cboCk->SetListIndex(GetCboIndexByItemData(*f.cboCk, 1));
        const int cks = f.cboCk->ListCount();
        {
            SetModalRunner(addCk(QStringLiteral("丙仓"), QStringLiteral("C3")));
            auto dlg = CreatePopup<MasterEntryPopup>(QStringLiteral("frmyw_Ck_New"));
            QVERIFY(dlg && ShowPopup(*dlg));
        }
        QCOMPARE(f.cboCk->ListCount(), cks + 1);
        QCOMPARE(f.cboCk->ItemData(f.cboCk->ListIndex()), 1);
        QVERIFY(f.cboCk->findText(QStringLiteral("丙仓")) >= 0);
        SetModalRunner(addCk(QStringLiteral("丁仓"), QStringLiteral("C4")));
        f.ToolClick(QStringLiteral("tolAddCk"));
        QCOMPARE(f.cboCk->ListCount(), cks + 2);
        QCOMPARE(f.cboCk->currentText(), QStringLiteral("丁仓"));
        SetModalRunner({});
        f.cboCk->SetListIndex(GetCboIndexByItemData(*f.cboCk, 1));

        for (const char* stem : {"Fqpdd", "FqpddMx", "FqpddMxSum", "MissMx", "Mx"}) {
            Band* pop = f.abrPopMenu->FindBand(QStringLiteral("pop") + QLatin1String(stem));
            QVERIFY2(pop, stem);
            QCOMPARE(pop->Tools(QStringLiteral("mnu%1GridSetting").arg(QLatin1String(stem)))->Caption(), QStringLiteral("表格设置"));
            QCOMPARE(pop->Tools(QStringLiteral("mnu%1ExportExcel").arg(QLatin1String(stem)))->Caption(), QStringLiteral("导出为Excel文件"));
        }

        // The goods editor answers with new texts for whatever goods it is handed.
        QStringList edited;
        SetModalRunner([&](QDialog& d) {
            auto* e = dynamic_cast<SpEditPopup*>(&d);
            if (!e) {
                d.reject();
                return d.result();
            }
            edited << QString::number(e->mlngSpId);
            e->mstrSpTm = QStringLiteral("TM-新");
            e->mstrSpNum = QStringLiteral("NUM-新");
            e->mstrSpName = QStringLiteral("毛巾（新）");
            e->mstrSpGgxh = QStringLiteral("大号");
            static_cast<PopupDialog&>(d).mblnIsCancel = false;
            d.accept();
            return d.result();
        });
        auto lastBox = [] { return MsgBoxResponder::Records().empty() ? QString() : MsgBoxResponder::Last().text; };
        MsgBoxResponder::Clear();
        f.ToolClick(QStringLiteral("TOLEDITSP"));
        QCOMPARE(lastBox(), QStringLiteral("“修改商品”功能在第一步中不可用。"));
        f.cboCk->SetListIndex(GetCboIndexByItemData(*f.cboCk, 1));
        f.cboYwy->SetListIndex(GetCboIndexByItemData(*f.cboYwy, 1));
        f.NextStep();
        MsgBoxResponder::Clear();
        f.ToolClick(QStringLiteral("tolEditSp"));
        QCOMPARE(lastBox(), QStringLiteral("请先在分区盘点单的商品明细列表中选择要修改的商品。"));
        QVERIFY(f.InitRowById_grdFqpdd(z, f.grdFqpdd->Rows()));
        f.NextStep();
        f.grdFqpddMxSum->SetRow(0);
        MsgBoxResponder::Clear();
        f.ToolClick(QStringLiteral("tolEditSp"));
        QCOMPARE(lastBox(), QStringLiteral("请先在分区盘点单的商品明细汇总列表中选择要修改的商品。"));
        f.NextStep();
        // The entry row asks 0, also after a goods was entered at its book stock.
        const int qty = f.grdMissMx->ColIndex(QStringLiteral("PdhzdMissMxSl"));
        QCOMPARE(f.grdMissMx->TextMatrix(f.grdMissMx->Rows() - 1, qty), QStringLiteral("0"));
        QVERIFY(f.InitRowById(27, f.grdMissMx->Rows() - 1));
        QCOMPARE(f.grdMissMx->TextMatrix(f.grdMissMx->Rows() - 1, qty), QStringLiteral("0"));
        f.grdMissMx->SetRow(f.grdMissMx->Rows() - 1);
        MsgBoxResponder::Clear();
        f.ToolClick(QStringLiteral("tolEditSp"));
        QCOMPARE(lastBox(), QStringLiteral("请先在漏盘的商品明细列表中选择要修改的商品。"));
        QVERIFY(edited.isEmpty());
        f.NextStep();
        QCOMPARE(f.mlngStep, 4L);
        f.grdMx->SetRow(0);
        MsgBoxResponder::Clear();
        f.ToolClick(QStringLiteral("tolEditSp"));
        QCOMPARE(lastBox(), QStringLiteral("请先在汇总盘点结果的商品明细汇总列表中选择要修改的商品。"));
        // On the result row of A: every grid's row of A takes the new texts, the others keep theirs.
        const int row = int(FindGrdRowByColText(*f.grdMx, QStringLiteral("SpId"), QStringLiteral("26")));
        f.grdMx->SetRow(row);
        MsgBoxResponder::Clear();
        f.ToolClick(QStringLiteral("tolEditSp"));
        QCOMPARE(edited, QStringList{QStringLiteral("26")});
        QVERIFY(MsgBoxResponder::Records().empty());
        for (VSFlexGrid* g : {f.grdFqpddMx, f.grdFqpddMxSum, f.grdMx}) {
            const int r = int(FindGrdRowByColText(*g, QStringLiteral("SpId"), QStringLiteral("26")));
            QVERIFY2(r >= g->FixedRows(), qPrintable(g->objectName()));
            QCOMPARE(g->TextMatrix(r, g->ColIndex(QStringLiteral("SpName"))), QStringLiteral("毛巾（新）"));
            QCOMPARE(g->TextMatrix(r, g->ColIndex(QStringLiteral("SpTm"))), QStringLiteral("TM-新"));
            QCOMPARE(g->TextMatrix(r, g->ColIndex(QStringLiteral("SpGgxh"))), QStringLiteral("大号"));
        }
        const int other = int(FindGrdRowByColText(*f.grdMx, QStringLiteral("SpId"), QStringLiteral("22")));
        QVERIFY(f.grdMx->TextMatrix(other, f.grdMx->ColIndex(QStringLiteral("SpName"))) != QStringLiteral("毛巾（新）"));
        // The save takes the result with the new texts; a missed goods is edited the same way.
        QCOMPARE(f.Input().result.size(), size_t(3));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f.PrevStep();
        QCOMPARE(f.mlngStep, 3L);
        f.grdMissMx->SetRow(f.grdMissMx->FixedRows());
        edited.clear();
        f.ToolClick(QStringLiteral("tolEditSp"));
        QCOMPARE(edited, QStringList{QStringLiteral("27")});
        QCOMPARE(f.grdMissMx->TextMatrix(f.grdMissMx->FixedRows(), f.grdMissMx->ColIndex(QStringLiteral("SpName"))), QStringLiteral("毛巾（新）"));
        SetModalRunner({});
        QVERIFY(f.grab().save(QStringLiteral("pdhzd_wizard_tools_%1.png").arg(testsupport::EngineName(testsupport::CurrentEngine()))));
    }
};

TVRN_TEST_MAIN(TestPdhzd)
#include "tst_pdhzd.moc"
