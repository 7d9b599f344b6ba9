// The seams of the document engine that the coming kinds build on, on a small transfer
// kind made here (not a program form): a New form whose grid has no price, no amount
// and only the count and quantity totals renders, fills, merges by goods and saves
// through the engine, out of one warehouse and into the other; the kind's own steps
// inside the save (a write that commits with the document, a refusal that rolls all
// back, its own faults before "no lines"); a document without lines; the lines of a
// kind without an amount or with a signed posted quantity loaded for an edit.
#include "stockkindsfixture.h"
#include "found.h"
#include "documents/engine/docblocks.h"
#include "documents/engine/doceditform.h"
#include "documents/engine/docnewform.h"
#include "documents/engine/docsave.h"
#include "data/dal.h"
#include "grids/combos.h"
#include "grids/newrow.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

using namespace stockkindsfx;
using rebuildfx::Feb;
using rebuildfx::kO2;

namespace {

long Fill()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    rebuildfx::Master();
    Exec("insert into TCk (CkId, CkNum, CkName) values (3,'03','丙仓')");
    return rebuildfx::Openings().o2;
}

const DocKind& Dkd() { return testsupport::Found(FindDocKind(QStringLiteral("Dkd")), QStringLiteral("Dkd")); }

DocHeaderField Warehouse(const char* control, const char* label, const char* column, const char* fault, int order)
{
    DocHeaderField f = MasterCombo(DocMaster::Ck, "Dkd", label);
    f.control = control;
    f.column = column;
    f.remembered = "";
    f.fault = fault;
    f.faultOrder = order;
    return f;
}

// What the save steps of the test kind did, and what the next save's step answers.
struct StepLog {
    int runs = 0;
    double lastId = 0;
    QString refuse;  // the text the step refuses with; empty: it writes and goes on
};
StepLog& Steps()
{
    static StepLog log;
    return log;
}

// The small transfer kind: two warehouse combos, no price, the two count totals, and
// the kind's own fault and step.
DocFormRow MakeTransferRow()
{
    DocFormRow r{
        .code = "Dkd",
        .header = {.fields = {BillNumberField(),
                              {.kind = DocHeaderKind::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              Warehouse("cboCkOut", "调出仓(&2)", "OutCkId", "请选择“调出仓”；", 2),
                              Warehouse("cboCkIn", "调入仓(&3)", "InCkId", "请选择“调入仓”；", 3),
                              MasterCombo(DocMaster::Ywy, "Dkd", "业务员(&4)"),
                              {.kind = DocHeaderKind::Remark, .control = "txtBz", .label = "备注(&1)", .column = "Bz"}},
                   .captions = {.newForm = "新增《调库单》", .editForm = "修改《调库单》"}},
        .lines = {.columns = GoodsLineColumns(Dkd(), {}), .addBlankRow = &AddNewRow4Dkd, .stockFigures = false, .totals = DocLineCountTotals()},
    };
    r.save.extraFaults = [](const DocDraft& d) {
        QStringList f;
        if (d.Id("OutCkId") >= 0 && d.Id("OutCkId") == d.Id("InCkId")) f << QStringLiteral("“调出仓”和“调入仓”不能相同；");
        return f;
    };
    // The step writes inside the save's transaction, then answers as told.
    r.save.inTransaction = [](const DocDraft&, double id) {
        ++Steps().runs;
        Steps().lastId = id;
        RequireStep(ExecSql4MainDBBound(QStringLiteral("update TDkd set DkdBz=DkdBz || ? where DkdId=?"), {QStringLiteral("+步骤"), id}),
                    QStringLiteral("step"));
        return Steps().refuse;
    };
    return r;
}
const DocFormRow& TransferRow()
{
    static const DocFormRow row = MakeTransferRow();
    return row;
}

// Other income and expense: a header without lines.
const DocFormRow& NoLinesRow()
{
    static const DocFormRow row = [] {
        DocFormRow r{.code = "Qtszd",
                     .header = {.fields = {BillNumberField(),
                                           {.kind = DocHeaderKind::Date, .control = "dtpDate", .label = "日期", .column = "Date"}}}};
        r.save.hasLines = false;
        r.save.openingDateRule = false;
        return r;
    }();
    return row;
}

// A customer's price list: goods and price alone, each goods once (a quotation's kind,
// with texts of its own here), the count its only total.
void AddQuoteBlankRow(VSFlexGrid& g, double) { AddNewRow4Xsbjd(g); }
const DocKind& Xsbjd() { return testsupport::Found(FindDocKind(QStringLiteral("Xsbjd")), QStringLiteral("Xsbjd")); }
DocFormRow MakeQuoteRow()
{
    DocFormRow r{
        .code = "Xsbjd",
        .header = {.fields = {BillNumberField(), MasterCombo(DocMaster::Kh, "Xsbjd"), MasterCombo(DocMaster::Ywy, "Xsbjd"),
                              {.kind = DocHeaderKind::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"},
                              {.kind = DocHeaderKind::Remark, .control = "txtBz", .label = "备注(&1)", .column = "Bz"}},
                   .captions = {.newForm = "新增《价目》", .editForm = "修改《价目》"}},
        .lines = {.columns = GoodsLineColumns(Xsbjd(), {.quantity = false}),
                  .addBlankRow = &AddQuoteBlankRow,
                  .quantity = false,
                  .uniqueGoods = {.newForm = "商品“%1”已经在表中；", .editForm = "该商品已经在表中；"},
                  .totals = {{.box = "txtJls", .label = "记录数", .column = "Jls", .count = true}}},
    };
    r.save.openingDateRule = false;
    return r;
}
const DocFormRow& QuoteRow()
{
    static const DocFormRow row = MakeQuoteRow();
    return row;
}

void Choose(DocNewForm& f, const char* combo, int id)
{
    ComboBox* c = f.Combo(combo);
    c->SetListIndex(GetCboIndexByItemData(*c, id));
}

void Type(DocNewForm& f, int row, const QString& key, const QString& text)
{
    VSFlexGridModel* m = f.grdMx->Model();
    const int c = f.grdMx->ColIndex(key);
    f.grdMx->SetRow(row);
    f.grdMx->SetCol(c);
    m->setData(m->index(row - f.grdMx->FixedRows(), c), text, Qt::EditRole);
}

// A kind's form that puts more into the draft than its header fields: the remark
// typed is saved with the salesman's note after it.
class TransferNewForm : public DocNewForm {
public:
    TransferNewForm() : DocNewForm(TransferRow()) {}

protected:
    void FillDraft(DocDraft& d) const override
    {
        DocNewForm::FillDraft(d);
        d.header.insert(QStringLiteral("Bz"), d.Text("Bz") + QStringLiteral("（张三经手）"));
    }
};

bool Push(DocNewForm& f, long spId) { return static_cast<SpLineTarget&>(f).InitRowById(spId, f.grdMx->Rows() - 1); }

} // namespace

class TestDocSeams : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
        Steps() = {};
    }
    void cleanup() { m_folder.reset(); }

    // The grid without a price: its columns and totals, a merge by goods, the save by
    // the form, out of 甲仓 and into 乙仓, with the kind's step written in the same
    // transaction and the form's own part of the draft; the window rendered.
    void transferForm_data() { testsupport::AddEngineRows(); }
    void transferForm()
    {
        const long szqc = Fill();
        TransferNewForm f;
        f.resize(1000, 560);
        f.show();
        QCOMPARE(f.objectName(), QStringLiteral("frmyw_Dkd_New"));
        QCOMPARE(f.grdMx->ColIndex(QStringLiteral("DkdMxSl")) >= 0, true);
        for (const char* none : {"DkdMx", "DkdMxJe", "DkdMxCbj", "Kc"}) QCOMPARE(f.grdMx->ColIndex(QString::fromLatin1(none)), -1);
        QCOMPARE(f.grdMx->Cols(), 16);
        // Only the count and the quantity total stand under the lines.
        QVERIFY(f.txtJls && f.txtSlh);
        QVERIFY(!f.txtJeh && !f.txtQtfy && !f.txtZje && !f.txtCbhj && !f.picJs);
        QCOMPARE(f.findChildren<NumberBox*>().size(), 2);
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("lblCaptionSlh"))->text(), QStringLiteral("数量合计"));

        // Goods 21 twice and 22; the price-less merge joins the two lines of 21.
        QVERIFY(Push(f, 21));
        QVERIFY(Push(f, 22));
        QVERIFY(Push(f, 21));
        Type(f, 1, QStringLiteral("DkdMxSl"), QStringLiteral("4"));
        Type(f, 3, QStringLiteral("DkdMxSl"), QStringLiteral("2.5"));
        QCOMPARE(f.txtJls->Value(), 3.0);
        QCOMPARE(f.txtSlh->Value(), 7.5);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f.MergeSlOfSamePriceSp();
        QCOMPARE(f.BlankRow() - f.FirstLineRow(), 2);
        QCOMPARE(f.grdMx->TextMatrix(1, f.grdMx->ColIndex(QStringLiteral("DkdMxSl"))), QStringLiteral("6.5"));
        QCOMPARE(f.txtJls->Value(), 2.0);
        QCOMPARE(f.txtSlh->Value(), 7.5);

        // The kind's own fault, before the engine's; then the save.
        f.DateBox("dtpDate")->SetValue(Feb(10));
        Choose(f, "cboCkOut", 1);
        Choose(f, "cboCkIn", 1);
        Choose(f, "cboYwy", 1);
        f.TextBoxOf("txtBz")->SetText(QStringLiteral("月底调货"));
        MsgBoxResponder::Clear();
        f.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, DocFaultMessage({QStringLiteral("“调出仓”和“调入仓”不能相同；")}));
        QVERIFY(!f.IsSaved());
        Choose(f, "cboCkIn", 2);
        auto stock = [](long ck) { return Num("select coalesce(sum(SpkcSl),0) from TSpkc where SpkcSpId=21 and SpkcCkId=?", {qlonglong(ck)}); };
        const double out1 = stock(1), in2 = stock(2);
        MsgBoxResponder::Clear();
        f.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功保存！"));
        QVERIFY(f.IsSaved());
        QCOMPARE(Steps().runs, 1);
        QCOMPARE(Steps().lastId, f.mdblId);
        QCOMPARE(Num("select count(*) from TDkd where DkdId=? and DkdJls=2 and DkdSlh=7.5 and DkdOutCkId=1 and DkdInCkId=2 "
                     "and DkdBz=?", {f.mdblId, QStringLiteral("月底调货（张三经手）+步骤")}),
                 1.0);
        QCOMPARE(Num("select count(*) from TDkdMx where DkdMxDkdId=?", {f.mdblId}), 2.0);
        QCOMPARE(Num("select DkdMxSl from TDkdMx where DkdMxDkdId=? and DkdMxSpId=21", {f.mdblId}), 6.5);
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StockDifferences(szqc).join(u'\n')));
        QCOMPARE(stock(1), RoundNum(out1 - 6.5));
        QCOMPARE(stock(2), RoundNum(in2 + 6.5));
        QVERIFY(f.grab().save(QCoreApplication::applicationDirPath() + "/docseams_transfer_new.png"));

        // Its lines load for an edit, without an amount: the loaded quantity is the Sl.
        RecordsetPtr lines = ReadDocLines(TransferRow(), f.mdblId);
        QVERIFY(lines && lines->RecordCount() == 2);
        QVERIFY(!lines->HasField(QStringLiteral("DkdMxJeOld")));
        lines->MoveFirst();
        QCOMPARE(lines->Value(QStringLiteral("DkdMxSlOld")).toDouble(), lines->Value(QStringLiteral("DkdMxSl")).toDouble());
    }

    // The grid hosted without the entry form, twice on one page (a wizard page, an
    // assembly's whole-goods row beside its parts): each fills, sums and answers its
    // own hooks.
    void gridOnAPage_data() { testsupport::AddEngineRows(); }
    void gridOnAPage()
    {
        Fill();
        const DocFormRow& row = TransferRow();
        QWidget page;
        auto* lay = new QHBoxLayout(&page);
        QStringList changed;
        auto make = [&](const char* name) {
            DocLineGridHooks hooks;
            hooks.lineChanged = [&changed, name](int r) { changed << QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(r); };
            auto* g = new DocLineGrid(&page, {.kind = row.Kind(), .spec = row.lines, .columns = row.LineColumns(DocColumnUse::NewOnly),
                                              .formName = QStringLiteral("frmTest_Page"), .gridName = QString::fromLatin1(name)},
                                      hooks);
            g->AddTotals(&page, lay, DocTotalPlace::Strip);
            g->Reset();
            return g;
        };
        DocLineGrid* parts = make("grdMx");
        DocLineGrid* whole = make("grdZzsp");
        QVERIFY(parts->InitRowById(21, parts->BlankRow()));
        QVERIFY(parts->InitRowById(22, parts->BlankRow()));
        QVERIFY(whole->InitRowById(24, whole->BlankRow()));
        QCOMPARE(whole->Grid()->objectName(), QStringLiteral("grdZzsp"));
        QCOMPARE(whole->Cell(1, QStringLiteral("SpName")), QStringLiteral("礼盒"));
        QCOMPARE(parts->TotalBox(QStringLiteral("txtJls"))->Value(), 2.0);
        QCOMPARE(whole->TotalBox(QStringLiteral("txtJls"))->Value(), 1.0);
        VSFlexGridModel* m = parts->Grid()->Model();
        const int c = parts->Col(QStringLiteral("DkdMxSl"));
        parts->Grid()->SetRow(2);
        parts->Grid()->SetCol(c);
        m->setData(m->index(2 - parts->Grid()->FixedRows(), c), QStringLiteral("3"), Qt::EditRole);
        QCOMPARE(parts->TotalBox(QStringLiteral("txtSlh"))->Value(), 4.0);
        QCOMPARE(whole->TotalBox(QStringLiteral("txtSlh"))->Value(), 1.0);
        QCOMPARE(changed, QStringList{QStringLiteral("grdMx:2")});
        DocDraft d;
        parts->PutLines(d);
        parts->PutTotals(d);
        QCOMPARE(int(d.lines.size()), 2);
        QCOMPARE(d.Num("Slh"), 4.0);
    }

    // Lines of goods and price alone, each goods once: the columns and the one total;
    // another line's goods refused with the form's own text before they are read, the
    // row's own goods a silent no; the price typed as its leading number; the merge
    // leaves distinct lines alone; the save has no quantity fault and writes the
    // prices; the edit loads the lines by their ids, refuses with its text and marks a
    // confirmed price edit changed, and saves.
    void goodsOnce_data() { testsupport::AddEngineRows(); }
    void goodsOnce()
    {
        Fill();
        Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) values (1,0,'01','批发',0,0)");
        Exec("update TKh set KhKhlbId=1");
        DocNewForm f(QuoteRow());
        f.resize(900, 500);
        f.show();
        QStringList keys;
        for (int c = 0; c < f.grdMx->Cols(); ++c) keys << f.grdMx->ColKey(c);
        QCOMPARE(keys, QStringList({"Fix", "SpCode", "SpPicture", "SpTm", "SpNum", "SpName", "SpGgxh", "SpJldw", "XsbjdMxDj", "SpId",
                                    "XsbjdMxId", "RowState"}));
        QCOMPARE(f.findChildren<NumberBox*>().size(), 1);
        QVERIFY(f.txtJls && !f.txtSlh);
        Choose(f, "cboKh", 401);
        Choose(f, "cboYwy", 1);
        QVERIFY(Push(f, 21));
        QVERIFY(Push(f, 22));
        MsgBoxResponder::Clear();
        QVERIFY(!Push(f, 21));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("商品“") + GetSpNameBySpId(21) + QStringLiteral("”已经在表中；"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(f.BlankRow() - f.FirstLineRow(), 2);
        // The row's own goods: nothing, silently; a line given the goods of another: refused, kept.
        MsgBoxResponder::Clear();
        QVERIFY(!f.InitRowById(21, 1));
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY(!f.InitRowById(22, 1));
        QCOMPARE(int(MsgBoxResponder::Records().size()), 1);
        QCOMPARE(f.grdMx->TextMatrix(1, f.grdMx->ColIndex(QStringLiteral("SpId"))), QStringLiteral("21"));
        QCOMPARE(f.txtJls->Value(), 2.0);
        // A third goods replaces the row's own.
        QVERIFY(f.InitRowById(23, 2));
        QCOMPARE(f.grdMx->TextMatrix(2, f.grdMx->ColIndex(QStringLiteral("SpId"))), QStringLiteral("23"));
        Type(f, 1, QStringLiteral("XsbjdMxDj"), QStringLiteral("12"));
        Type(f, 2, QStringLiteral("XsbjdMxDj"), QStringLiteral("-1.5"));
        const int cDj = f.grdMx->ColIndex(QStringLiteral("XsbjdMxDj"));
        QCOMPARE(f.grdMx->TextMatrix(1, cDj), QStringLiteral("12"));
        QCOMPARE(f.grdMx->TextMatrix(2, cDj), QStringLiteral("-1.5"));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f.MergeSlOfSamePriceSp();
        QCOMPARE(f.BlankRow() - f.FirstLineRow(), 2);
        DocDraft d = f.Draft();
        QVERIFY(GatherDocFaults(QuoteRow(), d, kO2).isEmpty());
        MsgBoxResponder::Clear();
        f.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功保存！"));
        QCOMPARE(Num("select count(*) from TXsbjd where XsbjdId=? and XsbjdJls=2 and XsbjdKhId=401", {f.mdblId}), 1.0);
        QCOMPARE(Num("select XsbjdMxDj from TXsbjdMx where XsbjdMxXsbjdId=? and XsbjdMxIndex=1 and XsbjdMxSpId=21", {f.mdblId}), 12.0);
        QCOMPARE(Num("select XsbjdMxDj from TXsbjdMx where XsbjdMxXsbjdId=? and XsbjdMxIndex=2 and XsbjdMxSpId=23", {f.mdblId}), -1.5);

        // The stored lines load by their ids alone.
        RecordsetPtr lines = ReadDocLines(QuoteRow(), f.mdblId);
        QVERIFY(lines && lines->RecordCount() == 2);
        QVERIFY(!lines->HasField(QStringLiteral("XsbjdMxSlOld")));
        DocEditForm e(QuoteRow());
        QVERIFY(e.SetDocumentId(f.mdblId));
        QCOMPARE(int(e.Basis().loadedLines.size()), 2);
        MsgBoxResponder::Clear();
        QVERIFY(!static_cast<SpLineTarget&>(e).InitRowById(23, e.BlankRow()));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("该商品已经在表中；"));
        const int cState = e.grdMx->ColIndex(QStringLiteral("RowState"));
        Type(e, 1, QStringLiteral("XsbjdMxDj"), QStringLiteral("12"));  // the same price, confirmed
        QCOMPARE(e.grdMx->TextMatrix(1, cState), QStringLiteral("1"));
        QCOMPARE(e.grdMx->TextMatrix(2, cState), QStringLiteral("0"));
        QVERIFY(Push(e, 24));
        MsgBoxResponder::Clear();
        e.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功修改。"));
        QCOMPARE(Num("select count(*) from TXsbjdMx where XsbjdMxXsbjdId=?", {f.mdblId}), 3.0);
        QCOMPARE(Num("select XsbjdJls from TXsbjd where XsbjdId=?", {f.mdblId}), 3.0);
    }

    // The refusal of goods by the row and by the host, in that order, on every fill;
    // the same goods at one price merged into one line where the goods may repeat.
    void goodsRefusalHook_data() { testsupport::AddEngineRows(); }
    void goodsRefusalHook()
    {
        Fill();
        static DocFormRow row = MakeQuoteRow();
        row.lines.uniqueGoods = {};
        row.lines.refuseGoods = [](const DocLineGrid& g, long sp, int r) {
            return sp == 22 && r == g.FirstLineRow() ? QStringLiteral("第一行不收可乐。") : QString();
        };
        QWidget page;
        DocLineGridHooks hooks;
        QList<long> asked;
        hooks.refuseGoods = [&asked](long sp, int) {
            asked << sp;
            return sp == 23 ? QStringLiteral("本页不收23。") : QString();
        };
        DocLineGrid g(&page, {.kind = row.Kind(), .spec = row.lines, .columns = row.LineColumns(DocColumnUse::NewOnly),
                              .formName = QStringLiteral("frmTest_Page")},
                      hooks);
        g.Reset();
        MsgBoxResponder::Clear();
        QVERIFY(!g.InitRowById(22, g.BlankRow()));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("第一行不收可乐。"));
        QVERIFY(asked.isEmpty());  // the row refused first
        QVERIFY(g.InitRowById(21, g.BlankRow()));
        QVERIFY(!g.InitRowById(23, g.BlankRow()));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("本页不收23。"));
        QVERIFY(g.InitRowById(21, g.BlankRow()));  // repeats are allowed here
        QVERIFY(g.InitRowById(22, g.BlankRow()));
        QCOMPARE(g.GoodsRefusal(23, 1), QStringLiteral("本页不收23。"));
        QCOMPARE(g.BlankRow() - g.FirstLineRow(), 3);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        g.MergeSlOfSamePriceSp();
        QCOMPARE(g.BlankRow() - g.FirstLineRow(), 2);
        QVERIFY(!g.TotalBox(QStringLiteral("txtJls")));  // none added to the page
    }

    // The step inside the transaction: its refusal, and a failure it raises, roll the
    // whole save back (header, lines and stock), on a new document and on an edit.
    void stepRollsBack_data() { testsupport::AddEngineRows(); }
    void stepRollsBack()
    {
        const long szqc = Fill();
        const DocFormRow& row = TransferRow();
        const DocKind& k = row.Kind();
        Doc doc;
        doc.num = QStringLiteral("DK-1");
        doc.ck = 1;
        doc.inCk = 3;
        doc.date = Feb(10);
        doc.lines = {{21, 5}, {22, 3}};
        const QStringList empty = Snapshot(k);
        Steps().refuse = QStringLiteral("分区盘点单“FQ-1”已经汇总生效或已被修改，请返回第2步重新导入。");
        DocSaveOutcome out = SaveNewDocument(row, KindDraft(k, doc), true);
        QVERIFY(!out.saved);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::StepRefused));
        QCOMPARE(out.refusal.text, Steps().refuse);
        QCOMPARE(out.refusal.icon, vb::vbCritical);
        QCOMPARE(Steps().runs, 1);
        QCOMPARE(Snapshot(k), empty);

        Steps().refuse.clear();
        out = SaveNewDocument(row, KindDraft(k, doc), true);
        QVERIFY(out.saved);
        const double id = out.id;
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StockDifferences(szqc).join(u'\n')));

        // An edit that the step refuses leaves the stored document and stock as they were.
        const std::map<long, double> mx = StoredLineIds(k, id);
        doc.lines = {{21, 9, 1, mx.at(21)}, {22, 3, 0, mx.at(22)}};
        const QStringList saved = Snapshot(k);
        Steps().refuse = QStringLiteral("第1行商品“可乐”的价格已经被其他用户修改，请删除该行后重新输入。");
        out = SaveEditedDocument(row, KindDraft(k, doc), BasisOf(row, id), kO2, false);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::StepRefused));
        QCOMPARE(Snapshot(k), saved);
        Steps().refuse.clear();
        out = SaveEditedDocument(row, KindDraft(k, doc), BasisOf(row, id), kO2, false);
        QVERIFY(out.saved);
        QCOMPARE(Steps().lastId, id);
        QCOMPARE(Num("select DkdMxSl from TDkdMx where DkdMxId=?", {mx.at(21)}), 9.0);
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StockDifferences(szqc).join(u'\n')));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The faults by the row's steps: the kind's own before "no lines", the posted
    // quantity of the legs, no date rule and no lines where the row says so.
    void faultsBySteps_data() { testsupport::AddEngineRows(); }
    void faultsBySteps()
    {
        Fill();
        const DocKind& k = Dkd();
        Doc doc;
        doc.num = QStringLiteral("DK-2");
        doc.ck = 2;
        doc.inCk = 2;
        doc.date = kO2;
        DocDraft d = KindDraft(k, doc);
        QCOMPARE(GatherDocFaults(TransferRow(), d, kO2),
                 QStringList({QStringLiteral("“调出仓”和“调入仓”不能相同；"), QStringLiteral("“货物明细列表”中至少要包含一种商品；"),
                              QStringLiteral("“日期”不能和期初日期相同，要求日期要么大于期初日期，要么小于期初日期；")}));
        doc.inCk = 1;
        doc.date = Feb(3);
        doc.lines = {{21, 0}};
        d = KindDraft(k, doc);
        QCOMPARE(GatherDocFaults(TransferRow(), d, kO2),
                 QStringList({QStringLiteral("商品数量要求大于0,但是第1行商品“商品”的数量不符合要求；")}));

        // Without lines: the header alone is saved and deleted.  Its kind holds cash,
        // which keeps the opening's money rule whatever the row's date rule says: the
        // date on the opening is refused, one after it taken.
        Exec("insert into TSzxm (SzxmId, SzxmName) values (1,'房租')");
        DocDraft h;
        h.header = {{"Num", QStringLiteral("QS-1")}, {"Date", kO2}, {"SzxmId", qlonglong(1)}, {"Ywyid", qlonglong(1)}, {"Je", -35.5}};
        QCOMPARE(GatherDocFaults(NoLinesRow(), h, kO2).size(), qsizetype(1));
        h.header["Date"] = kO2.addSecs(1);
        QVERIFY(GatherDocFaults(NoLinesRow(), h, kO2).isEmpty());
        DocSaveOutcome out = SaveNewDocument(NoLinesRow(), h, true);
        QVERIFY(out.saved);
        QCOMPARE(Num("select QtszdJe from TQtszd where QtszdId=?", {out.id}), -35.5);
        out = DeleteStoredDocument(NoLinesRow(), out.id, kO2);
        QVERIFY(out.saved);
        QCOMPARE(Num("select count(*) from TQtszd"), 0.0);
    }

    // A stock-take summary's lines post a signed difference and have no Sl: they load
    // with the difference as the loaded quantity.
    void signedQuantityLoads_data() { testsupport::AddEngineRows(); }
    void signedQuantityLoads()
    {
        Fill();
        const DocFormRow& row = StockKindRow(testsupport::Found(FindDocKind(QStringLiteral("Pdhzd")), QStringLiteral("Pdhzd")));
        Doc doc;
        doc.num = QStringLiteral("PD-1");
        doc.date = Feb(10);
        doc.lines = {{21, -2}, {22, 3}};
        const DocSaveOutcome out = SaveNewDocument(row, KindDraft(row.Kind(), doc), true);
        QVERIFY(out.saved);
        RecordsetPtr lines = ReadDocLines(row, out.id);
        QVERIFY(lines && lines->RecordCount() == 2);
        lines->MoveFirst();
        QCOMPARE(lines->Value(QStringLiteral("PdhzdMxSlOld")).toDouble(), -2.0);
        QVERIFY(!lines->HasField(QStringLiteral("PdhzdMxJeOld")));
    }
};

TVRN_TEST_MAIN(TestDocSeams)
#include "tst_docseams.moc"
