// The zone stock-take's forms: lines that start at the book stock of the warehouse
// (none chosen or no stock row: 0), the typed look-ups and the merge by goods; the New
// and Edit forms' faults in their own orders, the date after the opening date, a
// negative count refused and 0 taken, and no stock moved; the Edit form's line
// bookkeeping; a summary closing the zone while its Edit form is open; the list's state
// criterion, 修改 by state and the delete of a closed one; the windows rendered.
#include "stockkindsfixture.h"
#include "documents/engine/docrow.h"
#include "documents/engine/docsave.h"
#include "documents/fqpdd/fqpdd_row.h"
#include "documents/fqpdd/frmyw_Fqpdd_Edit.h"
#include "documents/fqpdd/frmyw_Fqpdd_New.h"
#include "documents/fqpdd/fqpdd_forms.h"
#include "platform/datetexts.h"
#include "documents/fqpdd/frmyw_Fqpdd_Show.h"
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "platform/bands.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QPushButton>
#include <memory>

using namespace stockkindsfx;
using rebuildfx::Feb;
using rebuildfx::kO2;

namespace {

void Fill()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    rebuildfx::Master();
    rebuildfx::Openings();
    if (Num("select count(*) from TFqpddzt") == 0) Exec("insert into TFqpddzt (FqpddztId, FqpddztNum, FqpddztName) values (1,'01','未汇总'),(2,'02','已汇总')");
    MainTransaction t;
    AddStockLines({{23, 1, 17}});
    if (!t.Commit()) QTest::qFail("stock", __FILE__, __LINE__);
}

void Choose(DocNewForm& f, const char* combo, int id)
{
    ComboBox* c = f.Combo(combo);
    c->SetListIndex(id < 0 ? -1 : GetCboIndexByItemData(*c, id));
}

void Type(DocNewForm& f, int row, const QString& key, const QString& text)
{
    VSFlexGridModel* m = f.grdMx->Model();
    const int c = f.grdMx->ColIndex(key);
    f.grdMx->SetRow(row);
    f.grdMx->SetCol(c);
    m->setData(m->index(row - f.grdMx->FixedRows(), c), text, Qt::EditRole);
}

bool Push(DocNewForm& f, long spId) { return static_cast<SpLineTarget&>(f).InitRowById(spId, f.grdMx->Rows() - 1); }
QString Cell(DocNewForm& f, int row, const char* key) { return f.grdMx->TextMatrix(row, f.grdMx->ColIndex(QString::fromLatin1(key))); }

// A saved zone of warehouse 1 through the New form.
double SavedZone(const QString& num, std::vector<std::pair<long, QString>> lines)
{
    frmyw_Fqpdd_New f;
    f.txtNum->SetText(num);
    Choose(f, "cboCk", 1);
    Choose(f, "cboYwy", 1);
    f.DateBox("dtpDate")->SetValue(Feb(5));
    for (const auto& [sp, sl] : lines) {
        Push(f, sp);
        Type(f, f.BlankRow() - 1, QStringLiteral("FqpddMxSl"), sl);
    }
    MsgBoxResponder::Clear();
    f.btnSave_Click();
    if (!f.IsSaved()) QTest::qFail(qPrintable(MsgBoxResponder::Last().text), __FILE__, __LINE__);
    return f.mdblId;
}

QStringList StockRows()
{
    QStringList out;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select SpkcSpId, SpkcCkId, SpkcSl from TSpkc order by SpkcSpId, SpkcCkId"));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out << rs->FieldText(0) + u'|' + rs->FieldText(1) + u'|' + rs->FieldText(2);
    rs = GetRecordSetFromMainDB(QStringLiteral("select SpId, SpKc, SpJe, SpCbj from TSp order by SpId"));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out << rs->FieldText(0) + u'|' + rs->FieldText(1) + u'|' + rs->FieldText(2) + u'|' + rs->FieldText(3);
    return out;
}

} // namespace

class TestFqpdd : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup() { m_folder.reset(); }

    // A line starts at the book stock of the chosen warehouse; none chosen or no stock
    // row gives 0; a typed barcode finds its goods; the merge joins one goods' lines.
    void lines_data() { testsupport::AddEngineRows(); }
    void lines()
    {
        Fill();
        frmyw_Fqpdd_New f;
        f.resize(1100, 650);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("新增《分区盘点单》"));
        QVERIFY(!f.Combo("cboFqpddzt")->isEnabled());
        QCOMPARE(f.Combo("cboFqpddzt")->currentText(), QStringLiteral("未汇总"));
        for (const char* none : {"FqpddMxJe", "FqpddMxDj", "Kc"}) QCOMPARE(f.grdMx->ColIndex(QString::fromLatin1(none)), -1);
        // The entry row asks 0, at the start and after a count of 17 alike.
        QCOMPARE(Cell(f, f.BlankRow(), "FqpddMxSl"), QStringLiteral("0"));
        Choose(f, "cboCk", -1);
        QVERIFY(Push(f, 21));
        QCOMPARE(Cell(f, 1, "FqpddMxSl"), QStringLiteral("0"));
        Choose(f, "cboCk", 1);
        QVERIFY(Push(f, 23));
        QCOMPARE(Cell(f, 2, "FqpddMxSl"), QStringLiteral("17"));
        QCOMPARE(Cell(f, f.BlankRow(), "FqpddMxSl"), QStringLiteral("0"));
        QVERIFY(Push(f, 24));
        QCOMPARE(Cell(f, 3, "FqpddMxSl"), QStringLiteral("0"));
        // Other goods into a line: it starts again at their book stock.
        QVERIFY(static_cast<SpLineTarget&>(f).InitRowById(22, 1));
        QCOMPARE(Cell(f, 1, "FqpddMxSl"), QStringLiteral("4"));
        // A typed barcode.
        Type(f, f.BlankRow(), QStringLiteral("SpTm"), QStringLiteral("6921"));
        QCOMPARE(Cell(f, 4, "SpName"), QStringLiteral("可乐"));
        QCOMPARE(Cell(f, 4, "FqpddMxSl"), QStringLiteral("10"));
        Type(f, f.BlankRow(), QStringLiteral("SpTm"), QStringLiteral("0000"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("找不到条码为“0000”的商品，请检查后重试。"));
        // Goods 25 three times, 1, 2 and 3: merged into one line of 6 in the first's place.
        for (const char* sl : {"1", "2", "3"}) {
            QVERIFY(Push(f, 25));
            Type(f, f.BlankRow() - 1, QStringLiteral("FqpddMxSl"), QString::fromLatin1(sl));
        }
        QCOMPARE(f.txtJls->Value(), 7.0);
        QCOMPARE(f.mnuMain->Bands(QStringLiteral("popMxBtn"))->Tools(QStringLiteral("tolMxBtnMergeSl"))->Caption(), QStringLiteral("合并同一商品的数量"));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f.MergeSlOfSameSp();
        QCOMPARE(f.txtJls->Value(), 5.0);
        QCOMPARE(Cell(f, 5, "SpId"), QStringLiteral("25"));
        QCOMPARE(Cell(f, 5, "FqpddMxSl"), QStringLiteral("6"));
        QCOMPARE(f.txtSlh->Value(), 4.0 + 17 + 0 + 10 + 6);
        QVERIFY(f.grab().save(QStringLiteral("fqpdd_new_%1.png").arg(testsupport::EngineName(testsupport::CurrentEngine()))));
    }

    // The New form's faults in its order, the date cases, a negative count refused and 0
    // taken; the save moves no stock.
    void save_data() { testsupport::AddEngineRows(); }
    void save()
    {
        Fill();
        const QStringList stock = StockRows();
        Exec("delete from TFqpddzt where FqpddztId=1");
        {
            frmyw_Fqpdd_New f;
            f.txtNum->SetText(QStringLiteral("  "));
            Choose(f, "cboCk", -1);
            Choose(f, "cboYwy", -1);
            f.DateBox("dtpDate")->SetValue(kO2);
            f.btnSave_Click();
            QCOMPARE(MsgBoxResponder::Last().text,
                     DocFaultMessage({QStringLiteral("“单号”不能空；"), QStringLiteral("请选择“仓库”；"), QStringLiteral("请选择“业务员”；"),
                                      QStringLiteral("请选择“状态”；"), QStringLiteral("“货物明细列表”中至少要包含一种商品；"),
                                      DocNotAfterOpeningFault(DocFaults{}.notAfterOpening, kO2, kO2)}));
        }
        Exec("insert into TFqpddzt (FqpddztId, FqpddztNum, FqpddztName) values (1,'01','未汇总')");
        frmyw_Fqpdd_New f;
        f.txtNum->SetText(QStringLiteral(" FQ-1 "));
        Choose(f, "cboCk", 1);
        Choose(f, "cboYwy", 1);
        Push(f, 21);
        Push(f, 22);
        Type(f, 1, QStringLiteral("FqpddMxSl"), QStringLiteral("-1"));
        Type(f, 2, QStringLiteral("FqpddMxSl"), QStringLiteral("0"));
        f.DateBox("dtpDate")->SetValue(kO2.addDays(-1));
        f.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, DocFaultMessage({QStringLiteral("盘点数量不能小于0,但是第1行商品“可乐”的数量不符合要求；"),
                                                                DocNotAfterOpeningFault(DocFaults{}.notAfterOpening, kO2.addDays(-1), kO2)}));
        Type(f, 1, QStringLiteral("FqpddMxSl"), QStringLiteral("3"));
        f.DateBox("dtpDate")->SetValue(kO2.addSecs(1));
        f.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功保存！"));
        QCOMPARE(Num("select count(*) from TFqpdd where FqpddNum=' FQ-1 ' and FqpddFqpddztId=1 and FqpddJls=2 and FqpddSlh=3"), 1.0);
        QCOMPARE(Num("select FqpddMxSl from TFqpddMx where FqpddMxSpId=22"), 0.0);
        QCOMPARE(StockRows(), stock);
        // A number another zone has is refused, the typed one trimmed.
        for (const char* num : {"FQ-2", " FQ-2"}) {
            f.btnNext_Click();
            f.txtNum->SetText(QString::fromLatin1(num));
            Choose(f, "cboCk", 1);
            Choose(f, "cboYwy", 1);
            f.DateBox("dtpDate")->SetValue(Feb(6));
            Push(f, 21);
            f.btnSave_Click();
        }
        QCOMPARE(MsgBoxResponder::Last().text, DocFaultMessage({QStringLiteral("“单号”已经被占用；")}));
    }

    // The Edit form: the state stays, the faults in the Edit order, a changed, a
    // replaced and a removed line, the date rule of the entry; no stock moves.
    void edit_data() { testsupport::AddEngineRows(); }
    void edit()
    {
        Fill();
        const double id = SavedZone(QStringLiteral("FQ-1"), {{21, "5"}, {22, "6"}, {24, "7"}});
        const QStringList stock = StockRows();
        frmyw_Fqpdd_Edit f;
        f.resize(1100, 650);
        f.show();
        QVERIFY(f.SetDocumentId(id));
        QCOMPARE(f.windowTitle(), QStringLiteral("修改《分区盘点单》"));
        QVERIFY(!f.Combo("cboFqpddzt")->isEnabled());
        Choose(f, "cboYwy", -1);
        Choose(f, "cboFqpddzt", -1);
        f.DateBox("dtpDate")->SetValue(kO2);
        f.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, DocFaultMessage({QStringLiteral("请选择“状态”；"), QStringLiteral("请选择“业务员”；"),
                                                                DocNotAfterOpeningFault(DocFaults{}.notAfterOpening, kO2, kO2)}));
        Choose(f, "cboYwy", 1);
        Choose(f, "cboFqpddzt", 1);
        f.DateBox("dtpDate")->SetValue(Feb(8));
        Type(f, 1, QStringLiteral("FqpddMxSl"), QStringLiteral("8"));
        QCOMPARE(Cell(f, 1, "RowState"), rowstate::kChanged);
        QVERIFY(static_cast<SpLineTarget&>(f).InitRowById(25, 3));  // 礼盒 becomes 单瓶
        QCOMPARE(Cell(f, 3, "RowState"), rowstate::kNew);
        f.grdMx->SetRow(2);
        f.btnDel_Click();
        f.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功修改。"));
        RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select FqpddMxSpId, FqpddMxSl, FqpddMxIndex from TFqpddMx where FqpddMxFqpddId=? order by FqpddMxIndex"), {id});
        QStringList lines;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) lines << rs->FieldText(0) + u'|' + rs->FieldText(1) + u'|' + rs->FieldText(2);
        QCOMPARE(lines, (QStringList{QStringLiteral("21|8|1"), QStringLiteral("25|0|2")}));
        QCOMPARE(Num("select FqpddSlh from TFqpdd where FqpddId=?", {id}), 8.0);
        QCOMPARE(StockRows(), stock);
    }

    // A summary closes the zone while its Edit form is open: the save is refused by the
    // stored state; the list opens the Show form for it, refuses its delete, and finds it
    // by its state.
    void closedElsewhere_data() { testsupport::AddEngineRows(); }
    void closedElsewhere()
    {
        Fill();
        const double a = SavedZone(QStringLiteral("FQ-1"), {{21, "5"}});
        const double b = SavedZone(QStringLiteral("FQ-2"), {{22, "6"}});
        frmyw_Fqpdd_Edit f;
        QVERIFY(f.SetDocumentId(a));
        QCOMPARE(DocEditFormName(FqpddFormRow(), a), QStringLiteral("frmyw_Fqpdd_Edit"));
        Exec("update TFqpdd set FqpddFqpddztId=2, FqpddVer=FqpddVer+1 where FqpddId=?", {a});
        Type(f, 1, QStringLiteral("FqpddMxSl"), QStringLiteral("9"));
        f.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("该分区盘点单已经汇总生效，不能修改。"));
        QCOMPARE(Num("select FqpddMxSl from TFqpddMx where FqpddMxFqpddId=?", {a}), 5.0);
        QCOMPARE(DocEditFormName(FqpddFormRow(), a), QStringLiteral("frmyw_Fqpdd_Show"));
        QCOMPARE(DocEditFormName(FqpddFormRow(), b), QStringLiteral("frmyw_Fqpdd_Edit"));

        frmyw_Fqpdd_View v;
        v.resize(1100, 600);
        v.show();
        QCOMPARE(v.windowTitle(), QStringLiteral("浏览《分区盘点单》"));
        QCOMPARE(v.Values().size(), size_t(15));
        v.btnQry_Click();
        QCOMPARE(v.grdView->Rows() - v.grdView->FixedRows(), 2);
        QCOMPARE(v.grdView->Cols(), 14);
        QVERIFY(v.grab().save(QStringLiteral("fqpdd_list_%1.png").arg(testsupport::EngineName(testsupport::CurrentEngine()))));
        ComboBox* state = v.Combo("cboFqpddzt");
        state->SetListIndex(GetCboIndexByItemData(*state, 2));
        v.btnQry_Click();
        QCOMPARE(v.grdView->Rows() - v.grdView->FixedRows(), 1);
        QCOMPARE(v.grdView->TextMatrix(1, v.grdView->ColIndex(QStringLiteral("FqpddztName"))), QStringLiteral("已汇总"));
        v.grdView->SetRow(1);
        MsgBoxResponder::Clear();
        v.btnDel_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("该分区盘点单已经汇总生效，不能删除。"));
        QCOMPARE(Num("select count(*) from TFqpdd where FqpddId=?", {a}), 1.0);
        // The open one asks and goes.
        state->SetListIndex(GetCboIndexByItemData(*state, 1));
        v.btnQry_Click();
        v.grdView->SetRow(1);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        v.btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("确认删除分区盘点单“FQ-2”吗？"));
        QCOMPARE(Num("select count(*) from TFqpdd where FqpddId=?", {b}), 0.0);

        // The Show form of the closed one: only its four things are written.
        frmyw_Fqpdd_Show s;
        QVERIFY(s.SetDocumentId(a));
        QCOMPARE(s.objectName(), QStringLiteral("frmyw_Fqpdd_Show"));
        // Warehouse, date and state show in their own controls, fixed.
        auto* ck = qobject_cast<ComboBox*>(s.Input("cboCk"));
        auto* zt = qobject_cast<ComboBox*>(s.Input("cboFqpddzt"));
        auto* date = qobject_cast<DatePicker*>(s.Input("dtpDate"));
        QVERIFY(ck && zt && date);
        QVERIFY(!ck->isEnabled() && !zt->isEnabled() && !date->isEnabled());
        QCOMPARE(ck->ItemData(ck->ListIndex()), 1);
        QCOMPARE(zt->currentText(), QStringLiteral("已汇总"));
        QVERIFY(qobject_cast<ComboBox*>(s.Input("cboYwy"))->isEnabled());
        QStringList tools;
        for (const char* b : {"bndAdd", "bndEdit", "bndQuick", "bndSetting"})
            for (BandTool* t : s.mnuMain->Bands(QString::fromLatin1(b))->AllTools()) tools << t->Name() + u'|' + t->Caption();
        QCOMPARE(tools, (QStringList{"tolAddYwy|业务员", "tolEditYwy|业务员", "tolQuickPriceViewer|商品询价", "tolSettingComboDef|初始默认",
                                     "tolSettingOpAuto|包装说明构成设定"}));
        s.resize(1100, 600);
        s.show();
        QVERIFY(s.grab().save(QStringLiteral("fqpdd_show_%1.png").arg(testsupport::EngineName(testsupport::CurrentEngine()))));

        // The Read form of the saved one: its header as stored, its one line, the totals.
        frmyw_Fqpdd_Read r;
        QVERIFY(r.SetDocumentId(a));
        QCOMPARE(r.Box("txtNum")->Text(), QStringLiteral("FQ-1"));
        QCOMPARE(r.Box("txtCk")->Text(), testsupport::Value("select CkName from TCk where CkId=1").toString());
        QCOMPARE(r.Box("txtYwy")->Text(), testsupport::Value("select YwyName from TYwy where YwyId=1").toString());
        QCOMPARE(r.Box("txtFqpddzt")->Text(), QStringLiteral("已汇总"));
        QCOMPARE(r.Box("txtDate")->Text(), GetChsDateTimeString(Feb(5)));
        QCOMPARE(r.grdMx->Rows() - r.grdMx->FixedRows(), 1);
        QCOMPARE(r.grdMx->TextMatrix(1, r.grdMx->ColIndex(QStringLiteral("SpId"))), QStringLiteral("21"));
        QCOMPARE(r.grdMx->TextMatrix(1, r.grdMx->ColIndex(QStringLiteral("FqpddMxSl"))), QStringLiteral("5"));
        QCOMPARE(r.grdMx->TextMatrix(1, r.grdMx->ColIndex(QStringLiteral("RowState"))), rowstate::kLoaded);
        QCOMPARE(r.txtJls->Value(), 1.0);
        QCOMPARE(r.txtSlh->Value(), 5.0);
        qobject_cast<TextBox*>(s.Input("txtBz"))->SetText(QStringLiteral("已复核"));
        s.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功修改。"));
        QCOMPARE(Num("select count(*) from TFqpdd where FqpddId=? and FqpddBz='已复核' and FqpddFqpddztId=2", {a}), 1.0);
    }
};

TVRN_TEST_MAIN(TestFqpdd)
#include "tst_fqpdd.moc"
