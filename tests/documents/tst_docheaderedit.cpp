// The engine's ways for documents that an event elsewhere closes, on a small counting
// kind made here (the zone stock-take's tables, not a program form): the Edit form's
// own fault order, the date that must lie after the opening date, the count that may be
// 0 but not below, the kind's step before the header (rewrites what is written, or
// refuses and nothing is), the state guard read under the lock for the edit and the
// delete, and the header-only edit (the named columns and the line order only, also
// when a master row has gone), windowless and through its form.
#include "stockkindsfixture.h"
#include "found.h"
#include "documents/engine/docblocks.h"
#include "documents/engine/docheadereditform.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docrow.h"
#include "documents/engine/docsave.h"
#include "grids/combos.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "shell/frmxt_MDI.h"
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <memory>

using namespace stockkindsfx;
using rebuildfx::Feb;
using rebuildfx::kO2;

namespace {

const DocKind& Fq() { return testsupport::Found(FindDocKind(QStringLiteral("Fqpdd")), QStringLiteral("Fqpdd")); }

QString& BeforeWriteAnswer()
{
    static QString a;
    return a;
}

DocFormRow MakeCountRow()
{
    DocHeaderField state{.kind = DocHeaderKind::Combo, .control = "cboFqpddzt", .label = "状态", .column = "FqpddztId",
                         .table = "TFqpddzt", .idColumn = "FqpddztId", .textColumn = "FqpddztName", .order = "Order by FqpddztNum",
                         .fault = "请选择“状态”；", .faultOrder = 4, .editFaultOrder = 3};
    DocHeaderField ck = MasterCombo(DocMaster::Ck, "Fqpdd", "仓库(&G)");
    ck.faultOrder = 2;
    DocHeaderField ywy = MasterCombo(DocMaster::Ywy, "Fqpdd", "业务员(&1)");
    ywy.column = "YwyId";
    ywy.faultOrder = 3;
    ywy.editFaultOrder = 4;
    DocFormRow r{
        .code = "Fqpdd",
        .header = {.fields = {BillNumberField(), ck, ywy,
                              {.kind = DocHeaderKind::Date, .control = "dtpDate", .label = "日期(&R)", .column = "Date"}, state,
                              {.kind = DocHeaderKind::Remark, .control = "txtBz", .label = "备注(&2)", .column = "Bz"}},
                   .faults = {.deleteQuestion = "确认删除“%1”吗？"},
                   .captions = {.readForm = "回顾《分区盘点单》"}},
        .lines = {.columns = GoodsLineColumns(Fq(), {}), .priceField = "", .costColumn = "", .stockFigures = false, .totals = DocLineCountTotals()},
    };
    r.save.openingDateRule = DocOpeningRule::AfterOnly;
    r.save.lineQtyAtLeastZero = "Sl";
    r.save.state = {.column = "FqpddztId", .openValue = 1, .editRefusal = "已经关闭，不能修改。", .deleteRefusal = "已经关闭，不能删除。"};
    // Rewrites the remark it is handed and stores a mark of its own, or refuses.
    r.save.beforeWrite = [](DocDraft& d) {
        if (!BeforeWriteAnswer().isEmpty()) return BeforeWriteAnswer();
        d.header.insert(QStringLiteral("Bz"), d.Text("Bz") + QStringLiteral("（复核）"));
        RequireStep(ExecSql4MainDB(QStringLiteral("update TYwy set YwyName='张三' where YwyId=1")), QStringLiteral("step"));
        return QString();
    };
    r.headerEdit = {.form = "frmyw_Count_Show", .caption = "修改《分区盘点单》", .columns = {"Num", "YwyId", "Bz"}};
    return r;
}
const DocFormRow& CountRow()
{
    static const DocFormRow row = MakeCountRow();
    return row;
}

void Fill()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    rebuildfx::Master();
    rebuildfx::Openings();
    if (Num("select count(*) from TFqpddzt") == 0) Exec("insert into TFqpddzt (FqpddztId, FqpddztNum, FqpddztName) values (1,'01','未汇总'),(2,'02','已汇总')");
}

DocDraft Draft(const QString& num, const QDateTime& date, std::vector<std::pair<long, double>> lines, long ywy = 1, long ck = 1, long state = 1)
{
    DocDraft d;
    d.header = {{"Num", num}, {"CkId", qlonglong(ck)}, {"YwyId", qlonglong(ywy)}, {"Date", date}, {"FqpddztId", qlonglong(state)}, {"Bz", QStringLiteral("盘点")}};
    double slh = 0;
    for (const auto& [sp, sl] : lines) {
        DocDraftLine l;
        l.cells = {{"SpId", conv::NumText(double(sp))}, {"SpName", QStringLiteral("货%1").arg(sp)}, {"FqpddMxSl", conv::NumText(sl)}};
        d.lines.push_back(l);
        slh += sl;
    }
    d.header.insert("Jls", qlonglong(lines.size()));
    d.header.insert("Slh", slh);
    return d;
}

double Saved(const DocDraft& d)
{
    const DocSaveOutcome out = SaveNewDocument(CountRow(), d, true);
    if (!out.saved) QTest::qFail(qPrintable(QStringLiteral("not saved: ") + out.refusal.text), __FILE__, __LINE__);
    return out.id;
}

DocEditBasis BasisOf(double id)
{
    RecordsetPtr h = ReadDocHeader(CountRow(), id), l = ReadDocLines(CountRow(), id);
    return DocEditBasisOf(CountRow(), *h, *l);
}

QString Text(const char* sql, const QVariantList& p = {})
{
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QString::fromUtf8(sql), p);
    if (!rs || rs->RecordCount() == 0) return {};
    rs->MoveFirst();
    return conv::ToText(rs->Fields(0).Value());
}

} // namespace

class TestDocHeaderEdit : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
        BeforeWriteAnswer().clear();
    }
    void cleanup() { m_folder.reset(); }

    // The faults of a new and of an edited document: the header's in their own order
    // each, the count below 0, the date on or before the opening.
    void faults_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<double>("sl");
        QTest::addColumn<QStringList>("faults");
        const QString ck = QStringLiteral("请选择“仓库”；"), ywy = QStringLiteral("请选择“业务员”；"), st = QStringLiteral("请选择“状态”；");
        const QString neg = QStringLiteral("盘点数量不能小于0,但是第1行商品“货21”的数量不符合要求；");
        auto date = [](const QDateTime& d) { return DocNotAfterOpeningFault(DocFaults{}.notAfterOpening, d, kO2); };
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            auto row = [&](const char* name, bool edit, const QDateTime& d, double sl, const QStringList& f) {
                QTest::newRow(qPrintable(n + QLatin1Char('/') + QLatin1String(name))) << int(e) << edit << d << sl << f;
            };
            row("new order", false, kO2, -1, {ck, ywy, st, neg, date(kO2)});
            row("edit order", true, kO2, -1, {ck, st, ywy, neg, date(kO2)});
            row("before opening", false, kO2.addDays(-3), 0, {ck, ywy, st, date(kO2.addDays(-3))});
            row("one second after, count 0", false, kO2.addSecs(1), 0, {ck, ywy, st});
        }
    }
    void faults()
    {
        QFETCH(bool, edit);
        QFETCH(QDateTime, date);
        QFETCH(double, sl);
        QFETCH(QStringList, faults);
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        rebuildfx::Master();
        const DocDraft d = Draft(QStringLiteral("FQ-1"), date, {{21, sl}}, -1, -1, -1);
        if (!edit) {
            QCOMPARE(GatherDocFaults(CountRow(), d, kO2), faults);
            return;
        }
        DocEditBasis b;
        b.id = 99;
        QCOMPARE(GatherEditFaults(CountRow(), d, b, kO2), faults);
    }

    // The step before the header: what it rewrites is what is stored and handed back;
    // its refusal leaves nothing, its own write included.
    void beforeWrite_data() { testsupport::AddEngineRows(); }
    void beforeWrite()
    {
        Fill();
        Exec("update TYwy set YwyName='原名' where YwyId=1");
        BeforeWriteAnswer() = QStringLiteral("不再保存。");
        DocSaveOutcome out = SaveNewDocument(CountRow(), Draft(QStringLiteral("FQ-1"), Feb(3), {{21, 0}}), true);
        QVERIFY(!out.saved);
        QCOMPARE(out.refusal.kind, DocRefusalKind::StepRefused);
        QCOMPARE(out.refusal.text, QStringLiteral("不再保存。"));
        QCOMPARE(Num("select count(*) from TFqpdd"), 0.0);
        BeforeWriteAnswer().clear();
        out = SaveNewDocument(CountRow(), Draft(QStringLiteral("FQ-1"), Feb(3), {{21, 0}, {22, 4}}), true);
        QVERIFY(out.saved);
        QCOMPARE(out.written.Text("Bz"), QStringLiteral("盘点（复核）"));
        QCOMPARE(Text("select FqpddBz from TFqpdd where FqpddId=?", {out.id}), QStringLiteral("盘点（复核）"));
        QCOMPARE(Text("select YwyName from TYwy where YwyId=1"), QStringLiteral("张三"));
        QCOMPARE(Num("select count(*) from TFqpddMx where FqpddMxSl=0"), 1.0);
        // The edit runs it as well.
        DocDraft d = Draft(QStringLiteral("FQ-1"), Feb(4), {});
        d.header.insert("Bz", QStringLiteral("再盘"));
        out = SaveEditedDocument(CountRow(), d, BasisOf(out.id), kO2, false);
        QVERIFY(out.saved);
        QCOMPARE(Text("select FqpddBz from TFqpdd where FqpddId=?", {out.id}), QStringLiteral("再盘（复核）"));
    }

    // Closed elsewhere after the operator loaded it: the edit and the delete are refused
    // by the stored state, and nothing changes; an open one goes as ever.
    void stateGuard_data() { testsupport::AddEngineRows(); }
    void stateGuard()
    {
        Fill();
        const double a = Saved(Draft(QStringLiteral("FQ-1"), Feb(3), {{21, 5}}));
        const double b = Saved(Draft(QStringLiteral("FQ-2"), Feb(3), {{22, 6}}));
        const DocEditBasis basis = BasisOf(a);
        QVERIFY(DocIsOpenByState(CountRow(), a));
        Exec("update TFqpdd set FqpddFqpddztId=2 where FqpddId=?", {a});
        QVERIFY(!DocIsOpenByState(CountRow(), a));
        DocSaveOutcome out = SaveEditedDocument(CountRow(), Draft(QStringLiteral("FQ-1"), Feb(4), {{21, 9}}), basis, kO2, false);
        QCOMPARE(out.refusal.kind, DocRefusalKind::Closed);
        QCOMPARE(out.refusal.text, QStringLiteral("已经关闭，不能修改。"));
        out = DeleteStoredDocument(CountRow(), a, kO2);
        QCOMPARE(out.refusal.kind, DocRefusalKind::Closed);
        QCOMPARE(out.refusal.text, QStringLiteral("已经关闭，不能删除。"));
        QCOMPARE(Num("select count(*) from TFqpddMx where FqpddMxFqpddId=? and FqpddMxSl=5", {a}), 1.0);
        QVERIFY(DeleteStoredDocument(CountRow(), b, kO2).saved);
        QCOMPARE(Num("select count(*) from TFqpdd"), 1.0);
    }

    // The header-only edit: its faults, the named columns and the line order written and
    // nothing else, a gone warehouse no obstacle, a stale counter refused.
    void headerEdit_data() { testsupport::AddEngineRows(); }
    void headerEdit()
    {
        Fill();
        Exec("insert into TYwy (YwyId, YwyName) values (2,'李四')");
        Exec("insert into TCk (CkId, CkNum, CkName) values (7,'07','临时仓')");
        const double a = Saved(Draft(QStringLiteral("FQ-1"), Feb(3), {{21, 5}, {22, 6}, {23, 7}}, 1, 7));
        Saved(Draft(QStringLiteral("FQ-2"), Feb(3), {{22, 1}}));
        Exec("update TFqpdd set FqpddFqpddztId=2 where FqpddId=?", {a});
        Exec("delete from TCk where CkId=7");
        DocDraft h;
        h.header = {{"Num", QStringLiteral("  ")}, {"YwyId", qlonglong(-1)}, {"Bz", QString()}};
        QCOMPARE(GatherHeaderEditFaults(CountRow(), h, a), (QStringList{QStringLiteral("“单号”不能空；"), QStringLiteral("请选择“业务员”；")}));
        h.header = {{"Num", QStringLiteral("FQ-2")}, {"YwyId", qlonglong(2)}, {"Bz", QString()}};
        QCOMPARE(GatherHeaderEditFaults(CountRow(), h, a), QStringList{QStringLiteral("“单号”已经被占用；")});
        h.header["Num"] = QStringLiteral("FQ-1");
        QVERIFY(GatherHeaderEditFaults(CountRow(), h, a).isEmpty());

        // Through the form: a gone warehouse still loads, sorted lines are saved in that order.
        DocHeaderEditForm f(CountRow());
        f.resize(1000, 560);
        f.show();
        QVERIFY(f.SetDocumentId(a));
        QCOMPARE(f.objectName(), QStringLiteral("frmyw_Count_Show"));
        QCOMPARE(f.windowTitle(), QStringLiteral("修改《分区盘点单》"));
        QVERIFY(f.Box("txtCk") && f.Box("txtCk")->Text().isEmpty());
        QCOMPARE(f.Box("txtFqpddzt")->Text(), QStringLiteral("已汇总"));
        QVERIFY(!f.Input("cboCk") && !f.Input("dtpDate"));
        QVERIFY(!f.btnPrint->isEnabled() && f.btnSave->isEnabled());
        auto* ywy = qobject_cast<ComboBox*>(f.Input("cboYwy"));
        QCOMPARE(ywy->currentText(), QStringLiteral("张三"));
        QVERIFY(!f.HasUnsavedChanges());
        ywy->SetListIndex(GetCboIndexByItemData(*ywy, 2));
        QVERIFY(f.HasUnsavedChanges());
        qobject_cast<TextBox*>(f.Input("txtBz"))->SetText(QStringLiteral("复盘"));
        qobject_cast<TextBox*>(f.Input("txtNum"))->SetText(QStringLiteral("FQ-1B"));
        f.grdMx->SetCol(f.grdMx->ColIndex(QStringLiteral("FqpddMxSl")));
        f.grdMx->SetSort(flex::flexSortGenericDescending);
        QCOMPARE(f.grdMx->TextMatrix(1, f.grdMx->ColIndex(QStringLiteral("FqpddMxSl"))), QStringLiteral("7"));
        const qint64 ver = qint64(Num("select FqpddVer from TFqpdd where FqpddId=?", {a}));
        f.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功修改。"));
        QVERIFY(f.IsSaved() && f.btnPrint->isEnabled() && !f.btnSave->isEnabled());
        QVERIFY(!f.HasUnsavedChanges());
        f.grab().save(QStringLiteral("docheaderedit_%1.png").arg(testsupport::EngineName(testsupport::CurrentEngine())));
        RecordsetPtr rs = GetRecordSetFromMainDBBound(
            QStringLiteral("select FqpddNum, FqpddYwyId, FqpddBz, FqpddCkId, FqpddFqpddztId, FqpddDate, FqpddSlh from TFqpdd where FqpddId=?"), {a});
        rs->MoveFirst();
        QCOMPARE(conv::ToText(rs->Fields(0).Value()), QStringLiteral("FQ-1B"));
        QCOMPARE(conv::ToLong(rs->Fields(1).Value()), 2);
        QCOMPARE(conv::ToText(rs->Fields(2).Value()), QStringLiteral("复盘"));
        QCOMPARE(conv::ToLong(rs->Fields(3).Value()), 7);
        QCOMPARE(conv::ToLong(rs->Fields(4).Value()), 2);
        QCOMPARE(conv::ToDate(rs->Fields(5).Value()), Feb(3));
        QCOMPARE(conv::ToDouble(rs->Fields(6).Value()), 18.0);
        QCOMPARE(Num("select FqpddVer from TFqpdd where FqpddId=?", {a}), double(ver + 1));
        QCOMPARE(Num("select FqpddMxIndex from TFqpddMx where FqpddMxFqpddId=? and FqpddMxSpId=23", {a}), 1.0);
        QCOMPARE(Num("select FqpddMxIndex from TFqpddMx where FqpddMxFqpddId=? and FqpddMxSpId=21", {a}), 3.0);
        // A second window loaded before that save holds the old counter: refused, nothing written.
        DocSaveOutcome out = SaveDocHeaderEdit(CountRow(), h, a, ver, {});
        QCOMPARE(out.refusal.kind, DocRefusalKind::ChangedElsewhere);
        QCOMPARE(Text("select FqpddNum from TFqpdd where FqpddId=?", {a}), QStringLiteral("FQ-1B"));
    }

    // The header-only edit names a salesman deleted since the form listed him: refused
    // in the words of a gone master, nothing written; the warehouse it does not edit,
    // gone too, is no fault of the edit.
    void headerEditOfAGoneSalesman_data() { testsupport::AddEngineRows(); }
    void headerEditOfAGoneSalesman()
    {
        Fill();
        Exec("insert into TCk (CkId, CkNum, CkName) values (7,'07','临时仓')");
        const double a = Saved(Draft(QStringLiteral("FQ-1"), Feb(3), {{21, 5}}, 1, 7));
        Exec("delete from TCk where CkId=7");
        const qint64 ver = qint64(Num("select FqpddVer from TFqpdd where FqpddId=?", {a}));
        DocDraft h;
        h.header = {{"Num", QStringLiteral("FQ-1")}, {"YwyId", qlonglong(2)}, {"Bz", QStringLiteral("复盘")}};
        DocSaveOutcome out = SaveDocHeaderEdit(CountRow(), h, a, ver, {});
        QVERIFY(!out.saved);
        QCOMPARE(out.refusal.text, DocFaultMessage({DocMasterGoneFault(QStringLiteral("业务员"))}));
        QCOMPARE(Num("select FqpddYwyId from TFqpdd where FqpddId=?", {a}), 1.0);
        QCOMPARE(Num("select FqpddVer from TFqpdd where FqpddId=?", {a}), double(ver));
        Exec("insert into TYwy (YwyId, YwyName) values (2,'李四')");
        out = SaveDocHeaderEdit(CountRow(), h, a, ver, {});
        QVERIFY(out.saved);
        QCOMPARE(Num("select FqpddYwyId from TFqpdd where FqpddId=?", {a}), 2.0);
    }

    // The header-only edit saved from the keyboard in the program's frame while the
    // "saved" box has the activation: its header and grid are locked, and the focus
    // stays in the window, on 打印, so that the frame activated again does not bring the
    // desktop (opened first, with a control of its own) up over it.
    void keyboardSaveKeepsFocus_data() { testsupport::AddEngineRows(); }
    void keyboardSaveKeepsFocus()
    {
        Fill();
        const double a = Saved(Draft(QStringLiteral("FQ-1"), Feb(3), {{21, 5}, {22, 6}}));
        frmxt_MDI frame;
        frame.resize(1200, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        auto* desk = new QWidget;
        (new QLineEdit(desk))->setObjectName(QStringLiteral("txtGsName"));
        frame.MdiArea()->addSubWindow(desk)->showMaximized();
        auto* f = new DocHeaderEditForm(CountRow());
        QMdiSubWindow* sub = frame.MdiArea()->addSubWindow(f);
        QVERIFY(f->SetDocumentId(a));
        sub->showMaximized();
        QCoreApplication::processEvents();
        auto* bz = qobject_cast<TextBox*>(f->Input("txtBz"));
        QVERIFY(bz);
        bz->SetText(QStringLiteral("复盘"));
        bz->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bz));
        MsgBoxResponder::Clear();
        testsupport::CheckFocusKeptThroughBox(frame, *f, [&] {
            f->btnSave_Click();
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功修改。"));
            QVERIFY(f->IsSaved());
        });
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->btnPrint));
        frame.MdiArea()->closeAllSubWindows();
    }

    // A list that deletes nothing shows no delete button; its delete does nothing.
    void listWithoutDelete_data() { testsupport::AddEngineRows(); }
    void listWithoutDelete()
    {
        Fill();
        static const DocFormRow row = [] {
            DocFormRow r = MakeCountRow();
            r.list.noDelete = true;
            r.list.totalColumn = "";
            r.list.columns = {{"Fix", "", 300, 30}, {"FqpddNum", "单号", 1410, 15}, {"FqpddDate", "日期", 1890, 15},
                              {"FqpddId", "FqpddId", 780, 30, true}, {"FqpddVer", "FqpddVer", 780, 30, true}};
            r.list.criteria = DocCriteria(Fq()).Dates("日期(&J)", "Date").Text("单号(&B)", "Num").Done();
            return r;
        }();
        const double a = Saved(Draft(QStringLiteral("FQ-1"), Feb(3), {{21, 5}}));
        Q_UNUSED(a);
        DocListForm f(row);
        f.show();
        f.btnQry_Click();
        QCOMPARE(f.grdView->Rows() - f.grdView->FixedRows(), 1);
        QVERIFY(f.btnDel->isHidden());
        f.grdView->SetRow(f.grdView->FixedRows());
        f.btnDel_Click();
        QCOMPARE(Num("select count(*) from TFqpdd"), 1.0);
    }
};

TVRN_TEST_MAIN(TestDocHeaderEdit)
#include "tst_docheaderedit.moc"
