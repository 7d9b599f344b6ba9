// Saved purchase receipts: the list (criteria, totals, buttons, delete, reloading a
// row), the Edit form (its line states, its save's stock differences, the opening
// date, a settled receipt, another workstation's change), the Read form, the pay-now
// dialog and the quick price adjustment; failures inside each transaction.
#include "cgjhdfixture.h"
#include "data/commitoutcome.h"
#include "data/errlog.h"
#include "data/deletecheckrules.h"
#include "data/functiontree.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/cgjhd/cgjhd_tj.h"
#include "documents/cgjhd/frmyw_Cgjhd_Edit.h"
#include "documents/cgjhd/frmyw_Cgjhd_Js.h"
#include "documents/cgjhd/cgjhd_forms.h"
#include "documents/cgjhd/frmyw_Cgjhd_Tj.h"
#include "documents/cgjhd/cgjhd_cbj.h"
#include "documents/cgjhd/frmyw_Cgjhd_ChangeCbj.h"
#include "documents/engine/doclist.h"
#include "documents/engine/docsave.h"
#include "platform/connfailure.h"
#include "platform/formregistry.h"
#include "records/doc_writers_settlements.h"
#include "rules/money.h"
#include <QApplication>
#include <QToolButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

using namespace cgjhdfx;

namespace {
struct Line {
    long sp;
    double sl;
    double jhj;
};

// Saves a receipt as the New form does; its id.
double SaveReceipt(const QString& num, long gys, long ck, const QDateTime& date, const std::vector<Line>& lines, const QString& bz = {})
{
    DocDraft d;
    d.header = {{"Num", num}, {"Lhdh", QString()}, {"GysId", qlonglong(gys)}, {"CkId", qlonglong(ck)}, {"YhfsId", qlonglong(1)},
                {"JsfsId", qlonglong(1)}, {"Date", date}, {"Jsqx", date.addDays(30)}, {"Ywyid", qlonglong(1)}, {"Bz", bz},
                {"Jsbz", QString()}};
    double slh = 0, jeh = 0;
    for (const Line& l : lines) {
        DocDraftLine dl;
        dl.cells = {{"SpId", conv::NumText(double(l.sp))}, {"CgjhdMxJhj", conv::NumText(l.jhj)}, {"CgjhdMxSl", conv::NumText(l.sl)},
                    {"CgjhdMxJe", conv::NumText(l.sl * l.jhj)}};
        slh += l.sl;
        jeh += l.sl * l.jhj;
        d.lines.push_back(dl);
    }
    d.header.insert("Jls", qlonglong(lines.size()));
    d.header.insert("Slh", slh);
    d.header.insert("Jeh", jeh);
    d.header.insert("Qtfy", 0.0);
    d.header.insert("Zje", jeh);
    const DocSaveOutcome out = SaveNewDocument(CgjhdFormRow(), d, !(date < pdatSzqcDate));
    if (!out.saved) QTest::qFail("receipt not saved", __FILE__, __LINE__);
    return out.id;
}

// A settlement line naming the receipt, as the settlement documents write it.
void Settle(double cgjhdId, double amount)
{
    MainTransaction t;
    const double s = TCgjhjsd_Addnew(QStringLiteral("JS-%1").arg(conv::NumText(cgjhdId)), 1, 301, Day(20), 1, QString(), 1, amount);
    TCgjhjsdMx_Addnew(s, cgjhdId, amount, 1);
    AddCgjhdYf(cgjhdId, amount);
    QVERIFY(t.Commit());
}

std::unique_ptr<frmyw_Cgjhd_Edit> EditOf(double id)
{
    auto f = Make<frmyw_Cgjhd_Edit>("frmyw_Cgjhd_Edit");
    if (f && !f->SetDocumentId(id)) f.reset();
    return f;
}

void FillSaved()
{
    FillFixture();
    pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (2,1,'0101','碳酸饮料'),(3,0,'02','零食')");
    Exec("update TSp set SpSplbId=2 where SpId=13");
    Exec("update TSp set SpSplbId=3 where SpId=12");
    Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金支付')");
    SaveMrzszIndex(QStringLiteral("cboCgjhjsdZffs"), 1);
    SaveMrzszIndex(QStringLiteral("cboCgjhjsdYwy"), 1);
    QVERIFY(RefreshTCheckBeforeDel());  // the delete checks, as every start writes them
}

QStringList Nums(const DocListForm& f)
{
    QStringList out;
    const int c = f.grdView->ColIndex("CgjhdNum");
    for (int r = f.grdView->FixedRows(); r < f.grdView->Rows(); ++r) out << f.grdView->TextMatrix(r, c);
    out.sort();
    return out;
}

int EditLine(const DocNewForm& f, long sp)
{
    for (int r = f.FirstLineRow(); r < f.BlankRow(); ++r)
        if (Cell(f, r, "SpId") == conv::NumText(double(sp))) return r;
    return -1;
}
} // namespace

class TestCgjhdSaved : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        SetModalRunner({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        m_folder.reset();
    }

    // The price adjustment's grid as designed: its 23 columns' keys, headers, default
    // widths in twips and edit classes (the seven new prices typed into, the rest not),
    // whatever the operator's rights then hide.
    void priceAdjustColumnsAsDesigned()
    {
        testsupport::SqliteOnly("the columns are the window's own; no figure is read from the database");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        auto d = Make<frmyw_Cgjhd_Tj>("frmyw_Cgjhd_Tj");
        const QStringList designed{
            "Fix||300|30",           "SpCode|类别码|1005|15",     "SpTm|条形码|1620|15",       "SpNum|自编号|1290|15",
            "SpName|名称|2535|15",    "SpGgxh|规格型号|960|15",    "SpJldw|单位|1020|15",       "SpJhjOld|原进货价|960|15",
            "SpJhjNew|现进货价|960|0", "SpPfjOld|原批发价1|1155|15", "SpPfjNew|现批发价1|1305|0", "SpPfj2Old|原批发价2|1125|15",
            "SpPfj2New|现批发价2|1185|0", "SpPfj3Old|原批发价3|1215|15", "SpPfj3New|现批发价3|1200|0", "SpPfj4Old|原批发价4|1215|15",
            "SpPfj4New|现批发价4|1200|0", "SpPfj5Old|原批发价5|1155|15", "SpPfj5New|现批发价5|1290|0", "SpLsjOld|原零售价|960|15",
            "SpLsjNew|现零售价|960|0", "SpId|SpId|555|30",           "RowState|RowState|960|30"};
        const VSFlexGrid* g = d->grdMx;
        QStringList columns;
        for (int c = 0; c < g->Cols(); ++c)
            columns << QStringLiteral("%1|%2|%3|%4").arg(g->ColKey(c), g->TextMatrix(0, c)).arg(g->ColWidth(c)).arg(g->ColIndent(c));
        QCOMPARE(columns, designed);
    }

    void listCriteria_data() { testsupport::AddEngineRows(); }
    void listCriteria()
    {
        FillSaved();
        // R1: goods 11 (饮料) at 2 and goods 13 (碳酸饮料, under 饮料) at 12.5; R2: goods 12 (零食) at 15.
        SaveReceipt("R-1", 301, 1, Day(2), {{11, 10, 2}, {13, 1, 12.5}});
        SaveReceipt("R-2'x", 302, 2, Day(3), {{12, 2, 15}});
        SaveReceipt("Q-3", 301, 1, Day(4, 15), {{11, 1, 1.8}});
        auto f = Make<frmyw_Cgjhd_View>("frmyw_Cgjhd_View");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("浏览《采购进货单》"));
        // Opened: no query, the row buttons other than read disabled, every value box off.
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        for (QPushButton* b : {f->btnEdit, f->btnDel, f->btnPrint, f->btnPreview}) QVERIFY(!b->isEnabled());
        QVERIFY(!f->Control("dtpDateA")->isEnabled());
        QVERIFY(!f->Control("txtDj")->isEnabled());
        // No criterion: every receipt, counted and summed.
        f->btnQry_Click();
        QCOMPARE(Nums(*f), (QStringList{"Q-3", "R-1", "R-2'x"}));
        QCOMPARE(f->txtResultJls->Value(), 3.0);
        QCOMPARE(f->txtResultZjehj->Value(), 20 + 12.5 + 30 + 1.8);
        for (QPushButton* b : {f->btnRead, f->btnEdit, f->btnDel, f->btnPrint, f->btnPreview}) QVERIFY(b->isEnabled());
        // A number typed with blanks around it and a quote inside.
        static_cast<TextBox*>(f->Control("txtNum"))->SetText(QStringLiteral("  2'x "));
        f->btnQry_Click();
        QCOMPARE(Nums(*f), QStringList{"R-2'x"});
        QCOMPARE(f->txtResultZjehj->Value(), 30.0);
        f->btnReset_Click();
        // Goods criteria meet on one line: category 饮料 with a price above 10 is no line
        // of R1 (its 12.5 line is of the subcategory) until subcategories count.
        f->txtSpCode->SetText(QStringLiteral("01"));
        {
            // the category the picker would hand back
            QVERIFY(f->btnFindCode);
        }
        std::vector<DocListValue> v = f->Values();
        const auto at = [&](const char* control) {
            for (size_t i = 0; i < CgjhdFormRow().list.criteria.size(); ++i)
                if (QLatin1String(CgjhdFormRow().list.criteria[i].control) == QLatin1String(control)) return i;
            return size_t(0);
        };
        v[at("txtSpCode")].id = 1;
        v[at("txtDj")].op = QStringLiteral(">");
        v[at("txtDj")].number = 10;
        QCOMPARE(RunDocList(CgjhdFormRow(), v).count, 0L);
        v[at("txtSpCode")].subKinds = true;
        DocListResult r = RunDocList(CgjhdFormRow(), v);
        QCOMPARE(r.count, 1L);
        QCOMPARE(conv::ToText(r.rs->Value("CgjhdNum")), QStringLiteral("R-1"));
        // An upper date bound "<=" at 00:00:00 leaves out that day's later hours.
        v = f->Values();
        v[at("dtpDateB")].op = QStringLiteral("<=");
        v[at("dtpDateB")].date = QDateTime(QDate(2026, 3, 4), QTime(0, 0));
        QCOMPARE(RunDocList(CgjhdFormRow(), v).count, 2L);
        // A comparison that is none of the criterion's own never reaches the statement.
        v[at("dtpDateB")].op = QStringLiteral("<= 0 or 1=1 --");
        QCOMPARE(RunDocList(CgjhdFormRow(), v).count, 3L);
        // The supplier combo and a goods name; nothing found empties the grid, shows 0 and 0
        // and disables the five row buttons.
        f->btnReset_Click();
        f->Combo("cboGys")->SetListIndex(GetCboIndexByItemData(*f->Combo("cboGys"), 301));
        f->btnQry_Click();
        QCOMPARE(Nums(*f), (QStringList{"Q-3", "R-1"}));
        static_cast<TextBox*>(f->Control("txtSpName"))->SetText(QStringLiteral("雪碧"));
        f->btnQry_Click();
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        QCOMPARE(f->txtResultJls->Value(), 0.0);
        QCOMPARE(f->txtResultZjehj->Value(), 0.0);
        for (QPushButton* b : {f->btnRead, f->btnEdit, f->btnDel, f->btnPrint, f->btnPreview}) QVERIFY(!b->isEnabled());
        // A comparison chosen enables its box; reset turns it off again.
        f->Combo("cboZje")->SetListIndex(1);
        QVERIFY(f->Control("txtZje")->isEnabled());
        f->btnReset_Click();
        QVERIFY(!f->Control("txtZje")->isEnabled());
        QCOMPARE(f->Combo("cboGys")->ListIndex(), -1);
        // A receipt whose shipping way is gone is never listed.
        Exec("delete from TYhfs");
        f->btnQry_Click();
        QCOMPARE(f->txtResultJls->Value(), 0.0);
    }

    // The figure criteria by their letters, from the result grid: each to its
    // comparison combo, the digits going on from 记录数(&8).
    void listFigureCriteriaByLetter_data()
    {
        // The letters do not depend on the engine: the list on the database file only.
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("combo");
        const int file = int(DbEngine::SQLite);
        QTest::newRow("记录数(&8)") << file << int(Qt::Key_8) << "cboJls";
        QTest::newRow("数量合计(&9)") << file << int(Qt::Key_9) << "cboSlhj";
        QTest::newRow("金额合计(&0)") << file << int(Qt::Key_0) << "cboJehj";
        QTest::newRow("其他费用(&Y)") << file << int(Qt::Key_Y) << "cboQtfy";
        QTest::newRow("总金额(&C)") << file << int(Qt::Key_C) << "cboZje";
    }
    void listFigureCriteriaByLetter()
    {
        QFETCH(int, key);
        QFETCH(QString, combo);
        FillSaved();
        auto f = Make<frmyw_Cgjhd_View>("frmyw_Cgjhd_View");
        QVERIFY(f);
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->grdView->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), combo);
    }

    void listRowsAndRights_data() { testsupport::AddEngineRows(); }
    void listRowsAndRights()
    {
        FillSaved();
        const double id1 = SaveReceipt("R-1", 301, 1, Day(2), {{11, 10, 2}});
        SaveReceipt("R-2", 301, 1, Day(3), {{11, 1, 2}});
        auto f = Make<frmyw_Cgjhd_View>("frmyw_Cgjhd_View");
        f->btnQry_Click();
        const int row = int(FindGrdRowByColText(*f->grdView, "CgjhdId", conv::NumText(id1)));
        QVERIFY(row > 0);
        // Reloading one row: the stored values replace the row's, and the totals boxes
        // follow the rows shown.
        QCOMPARE(f->txtResultZjehj->Value(), 22.0);
        Exec("update TCgjhd set CgjhdBz='改过', CgjhdZje=205.2 where CgjhdId=" + conv::NumText(id1));
        DocListForm::ReloadOneRowOfOpenList(CgjhdFormRow(), id1);
        QCOMPARE(f->grdView->TextMatrix(row, f->grdView->ColIndex("CgjhdBz")), QStringLiteral("改过"));
        QCOMPARE(f->txtResultZjehj->Value(), 207.2);
        QCOMPARE(f->txtResultJls->Value(), 2.0);
        f->resize(1180, 680);
        f->show();
        QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/cgjhd_view_after_change.png"));
        // An id without a row, and a receipt deleted meanwhile, change nothing.
        f->ReloadOneRowOfGrdView(987654);
        Exec("delete from TCgjhdMx where CgjhdMxCgjhdId=" + conv::NumText(id1));
        Exec("delete from TCgjhd where CgjhdId=" + conv::NumText(id1));
        f->ReloadOneRowOfGrdView(id1);
        QCOMPARE(f->grdView->TextMatrix(row, f->grdView->ColIndex("CgjhdBz")), QStringLiteral("改过"));
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows() + 2);
        // With the list closed the Edit form's request has nothing to refresh.
        f.reset();
        DocListForm::ReloadOneRowOfOpenList(CgjhdFormRow(), id1);
        // Every row button checks its right first.
        GrantOnly({});
        f = Make<frmyw_Cgjhd_View>("frmyw_Cgjhd_View");
        f->btnQry_Click();
        MsgBoxResponder::Clear();
        for (QPushButton* b : {f->btnRead, f->btnEdit, f->btnDel, f->btnPrint, f->btnPreview}) b->click();
        QCOMPARE(Boxes(), QStringList(5, QStringLiteral("你没有使用该功能的权限；")));
        QCOMPARE(Num("select count(*) from TCgjhd"), 1.0);
    }

    void deleteReceipt_data() { testsupport::AddEngineRows(); }
    void deleteReceipt()
    {
        FillSaved();
        const double settled = SaveReceipt("R-1", 301, 1, Day(2), {{11, 10, 2}});
        Settle(settled, 5);
        Settle(settled, 3);
        const double posted = SaveReceipt("R-2", 301, 1, Day(3), {{13, 4, 12}, {11, 2, 2}});
        auto f = Make<frmyw_Cgjhd_View>("frmyw_Cgjhd_View");
        f->btnQry_Click();
        Operator op;
        // Settled: refused with the number of its settlement lines.
        f->grdView->SetRow(int(FindGrdRowByColText(*f->grdView, "CgjhdId", conv::NumText(settled))));
        MsgBoxResponder::Clear();
        f->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("不能删除该采购进货单，详细原因如下：\r\n"
                                                     "    该采购进货单已经发生结算业务，在采购进货结算单的 2 处明细数据中用到。")});
        QCOMPARE(MsgBoxResponder::Last().icon, 0);
        QCOMPARE(Num("select count(*) from TCgjhd where CgjhdId=" + conv::NumText(settled)), 1.0);
        // Posted: the question names the number; "No" keeps everything.
        int row = int(FindGrdRowByColText(*f->grdView, "CgjhdId", conv::NumText(posted)));
        f->grdView->SetRow(row);
        // The grid's warehouse is not what is stored: the stored one gives the stock back.
        f->grdView->SetTextMatrix(row, f->grdView->ColIndex("CgjhdCkId"), "2");
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除采购进货单“R-2”吗？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(Stock(13, 1), 44.0);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(Num("select count(*) from TCgjhd where CgjhdId=" + conv::NumText(posted)), 0.0);
        QCOMPARE(Num("select count(*) from TCgjhdMx where CgjhdMxCgjhdId=" + conv::NumText(posted)), 0.0);
        QCOMPARE(Stock(13, 1), 40.0);
        QCOMPARE(Stock(11, 1), 10.0);
        QCOMPARE(Stock(13, 2), 0.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), 40.0);
        QCOMPARE(Num("select SpJe from TSp where SpId=13"), 400.0);
        QCOMPARE(Num("select SpCbj from TSp where SpId=13"), 10.0);
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows() + 1);
        // The totals are those of the row left.
        QCOMPARE(f->txtResultJls->Value(), 1.0);
        QCOMPARE(f->txtResultZjehj->Value(), 20.0);
        // Before the opening date: its own question, and the stock stays.
        const double early = SaveReceipt("R-0", 301, 1, QDateTime(QDate(2025, 12, 1), QTime(8, 0)), {{13, 6, 12}});
        QCOMPARE(Stock(13, 1), 40.0);
        f->btnQry_Click();
        f->grdView->SetRow(int(FindGrdRowByColText(*f->grdView, "CgjhdId", conv::NumText(early))));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text,
                 QStringLiteral("该单据的“日期”比期初日期还要早，删除这样的单据不会更新商品库存，确认要删除吗？"));
        QCOMPARE(Num("select count(*) from TCgjhd where CgjhdId=" + conv::NumText(early)), 0.0);
        QCOMPARE(Stock(13, 1), 40.0);
        const double changed = SaveReceipt("R-4", 301, 1, Day(5), {{11, 1, 2}});
        // Changed or deleted by another workstation since the list read it: refused
        // before the question is asked, and nothing goes.
        f->btnQry_Click();
        f->grdView->SetRow(int(FindGrdRowByColText(*f->grdView, "CgjhdId", conv::NumText(changed))));
        Exec("update TCgjhd set CgjhdBz='别处', CgjhdVer=CgjhdVer+1 where CgjhdId=" + conv::NumText(changed));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("该单据已经被其他用户修改或删除，请关闭后重新打开再修改。")});
        QCOMPARE(Num("select count(*) from TCgjhd where CgjhdId=" + conv::NumText(changed)), 1.0);
        Exec("delete from TCgjhdMx where CgjhdMxCgjhdId=" + conv::NumText(changed));
        Exec("delete from TCgjhd where CgjhdId=" + conv::NumText(changed));
        MsgBoxResponder::Clear();
        f->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("该单据已经不存在，可能已被其他用户删除。")});
        // A failure inside the transaction leaves receipt, lines and stock as they were.
        const double third = SaveReceipt("R-3", 301, 1, Day(5), {{13, 4, 12}});
        FailOn("TCgjhd", "DELETE");
        f->btnQry_Click();
        f->grdView->SetRow(int(FindGrdRowByColText(*f->grdView, "CgjhdId", conv::NumText(third))));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        const int before = f->grdView->Rows();
        f->btnDel_Click();
        QCOMPARE(Num("select count(*) from TCgjhdMx where CgjhdMxCgjhdId=" + conv::NumText(third)), 1.0);
        QCOMPARE(Stock(13, 1), 44.0);
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), 44.0);
        QCOMPARE(f->grdView->Rows(), before);
    }

    void editStates_data() { testsupport::AddEngineRows(); }
    void editStates()
    {
        FillSaved();
        const double id = SaveReceipt("R-1", 301, 1, Day(2), {{11, 5, 2}, {13, 4, 12}, {12, 1, 1.7}});
        auto f = EditOf(id);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("修改《采购进货单》"));
        QCOMPARE(f->objectName(), QStringLiteral("frmyw_Cgjhd_Edit"));
        // Loaded: the stored values, every line in state 0 and the blank row; no stock columns.
        QCOMPARE(f->txtNum->Text(), QStringLiteral("R-1"));
        QCOMPARE(f->Combo("cboGys")->ItemData(f->Combo("cboGys")->ListIndex()), 301);
        QCOMPARE(f->lblCzy->text(), QStringLiteral("管理员"));
        QCOMPARE(f->txtZje->Value(), 10 + 48 + 1.7);
        QCOMPARE(f->grdMx->ColIndex("Kc"), -1);
        QVERIFY(f->grdMx->ColIndex("CgjhdMxSlOld") > f->grdMx->ColIndex("CgjhdMxJe"));
        QCOMPARE(f->BlankRow() - f->FirstLineRow(), 3);
        for (int r = f->FirstLineRow(); r < f->BlankRow(); ++r) QCOMPARE(Cell(*f, r, "RowState"), QStringLiteral("0"));
        QCOMPARE(Cell(*f, f->BlankRow(), "RowState"), QStringLiteral("4"));
        QVERIFY(f->btnSave->isEnabled());
        QVERIFY(!f->btnPrint->isEnabled() && !f->btnPreview->isEnabled());
        QVERIFY(f->btnFk->isHidden() && f->btnTj->isHidden() && f->btnNext->isHidden() && f->btnRefreshNum->isHidden());
        const double mx11 = conv::Val(Cell(*f, EditLine(*f, 11), "CgjhdMxId"));
        const double mx13 = conv::Val(Cell(*f, EditLine(*f, 13), "CgjhdMxId"));
        // Entering the goods a row holds changes nothing.
        QVERIFY(!f->InitRowById(11, EditLine(*f, 11)));
        QCOMPARE(Cell(*f, EditLine(*f, 11), "RowState"), QStringLiteral("0"));
        // Replaced twice (11 by 12, then back to 11): listed once, saved as a new line.
        const int r11 = EditLine(*f, 11);
        QVERIFY(f->InitRowById(12, r11));
        QVERIFY(f->InitRowById(11, r11));
        QCOMPARE(Cell(*f, r11, "RowState"), QStringLiteral("2"));
        // A changed line then deleted: listed once.
        const int r13 = EditLine(*f, 13);
        Type(*f, r13, "CgjhdMxSl", "6");
        QCOMPARE(Cell(*f, r13, "RowState"), QStringLiteral("1"));
        Type(*f, r13, "CgjhdMxSl", "4");  // typed back: stays changed
        QCOMPARE(Cell(*f, r13, "RowState"), QStringLiteral("1"));
        f->grdMx->SetRow(r13);
        f->btnDel_Click();
        // A new line deleted: nothing listed.
        QVERIFY(f->InitRowById(13, f->BlankRow()));
        QCOMPARE(Cell(*f, f->BlankRow() - 1, "RowState"), QStringLiteral("2"));
        f->grdMx->SetRow(f->BlankRow() - 1);
        f->btnDel_Click();
        QCOMPARE(f->mdblDelMxIds, (std::vector<double>{mx11, mx13}));
        // A refused quantity changes no state.
        const int r12 = EditLine(*f, 12);
        Operator op;
        Type(*f, r12, "CgjhdMxSl", "0");
        QCOMPARE(Cell(*f, r12, "RowState"), QStringLiteral("0"));
        // The receipt's own number is never taken.
        f->CheckNum();
        QVERIFY(f->txtNum->toolTip().isEmpty());
        // A form handed another id shows that receipt; a deleted one is refused.
        const double other = SaveReceipt("R-9", 302, 2, Day(3), {{12, 2, 3}});
        QVERIFY(f->SetDocumentId(other));
        QCOMPARE(f->txtNum->Text(), QStringLiteral("R-9"));
        QVERIFY(f->mdblDelMxIds.empty());
        MsgBoxResponder::Clear();
        QVERIFY(!f->SetDocumentId(123456789));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("该单据已经不存在，可能已被其他用户删除。")});
        QCOMPARE(f->mdblId, other);
    }

    void editStock_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("stock");  // 11@1 11@2 13@1 13@2 12@1 12@2 after the save
        QTest::addColumn<QString>("lines");  // index:goods×qty of the stored lines
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            auto row = [&](const char* name) { return &QTest::newRow(qPrintable(n + " " + name)); };
            // Before: 11×5 and 13×4 into warehouse 1 (13 held 40 there).
            *row("quantity") << int(e) << "qty" << "8 0 44 0 0 0" << "1:11x8 2:13x4";
            *row("warehouse only") << int(e) << "ck" << "0 5 40 4 0 0" << "1:11x5 2:13x4";
            *row("replaced") << int(e) << "replace" << "0 0 44 0 5 0" << "1:12x5 2:13x4";
            *row("deleted") << int(e) << "delete" << "5 0 40 0 0 0" << "1:11x5";
            *row("sorted") << int(e) << "sort" << "5 0 44 0 0 0" << "1:13x4 2:11x5";
            *row("before opening") << int(e) << "early" << "0 0 40 0 0 0" << "1:11x8 2:13x4";
        }
    }
    void editStock()
    {
        QFETCH(QString, change);
        QFETCH(QString, stock);
        QFETCH(QString, lines);
        FillSaved();
        const bool early = change == "early";
        const double id = SaveReceipt("R-1", 301, 1, early ? QDateTime(QDate(2025, 12, 1), QTime(8, 0)) : Day(2), {{11, 5, 2}, {13, 4, 12}});
        auto view = Make<frmyw_Cgjhd_View>("frmyw_Cgjhd_View");
        view->btnQry_Click();
        auto f = EditOf(id);
        const int r11 = EditLine(*f, 11), r13 = EditLine(*f, 13);
        if (change == "qty" || early) Type(*f, r11, "CgjhdMxSl", "8");
        if (change == "ck" || early) Choose(*f, "cboCk", early ? 2 : 2);
        if (early) Choose(*f, "cboCk", 1);
        if (change == "replace") QVERIFY(f->InitRowById(12, r11));
        if (change == "delete") {
            f->grdMx->SetRow(r13);
            f->btnDel_Click();
        }
        if (change == "sort") {
            // The grid's order is what is stored: the second line moves to the top.
            f->grdMx->SetRow(r11);
            QVERIFY(f->InitRowById(11, f->BlankRow()));  // a new line of the same goods…
            Type(*f, f->BlankRow() - 1, "CgjhdMxSl", "5");
            f->grdMx->SetRow(r11);
            f->btnDel_Click();                             // …replaces the first one
        }
        Operator op;
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功修改。")});
        QVERIFY(!f->btnSave->isEnabled() && !f->picTop->isEnabled() && !f->picMx->isEnabled());
        QVERIFY(f->btnPrint->isEnabled() && f->btnPreview->isEnabled());
        QStringList got;
        for (long sp : {11, 13, 12})
            for (long ck : {1, 2}) got << conv::NumText(Stock(sp, ck));
        QCOMPARE(got.join(' '), stock);
        RecordsetPtr rs = GetRecordSetFromMainDB("select CgjhdMxIndex, CgjhdMxSpId, CgjhdMxSl from TCgjhdMx where CgjhdMxCgjhdId=" +
                                                 conv::NumText(id) + " order by CgjhdMxIndex");
        QStringList idx;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            idx << conv::ToText(rs->Value("CgjhdMxIndex")) + ":" + conv::ToText(rs->Value("CgjhdMxSpId")) + "x" + conv::ToText(rs->Value("CgjhdMxSl"));
        QCOMPARE(idx.join(' '), lines);
        // The goods' totals follow their warehouses; the cost price never changes.
        QCOMPARE(Num("select SpKc from TSp where SpId=13"), Stock(13, 1) + Stock(13, 2));
        QCOMPARE(Num("select SpCbj from TSp where SpId=13"), 10.0);
        // The open list shows the saved row.
        const int row = int(FindGrdRowByColText(*view->grdView, "CgjhdId", conv::NumText(id)));
        QCOMPARE(view->grdView->TextMatrix(row, view->grdView->ColIndex("CgjhdZje")),
                 conv::NumText(Num("select CgjhdZje from TCgjhd where CgjhdId=" + conv::NumText(id))));
        // A locked form never saves again.
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QVERIFY(Boxes().isEmpty());
    }

    void editRefusals_data() { testsupport::AddEngineRows(); }
    void editRefusals()
    {
        FillSaved();
        const double after = SaveReceipt("R-1", 301, 1, Day(2), {{11, 5, 2}});
        const double before = SaveReceipt("R-0", 301, 1, QDateTime(QDate(2025, 12, 1), QTime(8, 0)), {{11, 1, 2}});
        const double paid = SaveReceipt("R-P", 301, 1, Day(3), {{13, 4, 12}});
        Settle(paid, 40);
        Operator op;
        auto expectOnly = [&](DocNewForm& f, const QString& text) {
            MsgBoxResponder::Clear();
            f.btnSave_Click();
            QCOMPARE(Boxes(), QStringList{text});
            QVERIFY(f.btnSave->isEnabled());
        };
        // The opening-date crossings, either way; nothing written.
        auto f = EditOf(after);
        f->DateBox("dtpDate")->SetValue(QDateTime(QDate(2025, 11, 1), QTime(8, 0)));
        expectOnly(*f, QStringLiteral("本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这是不允许的。"));
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbInformation));
        f = EditOf(before);
        f->DateBox("dtpDate")->SetValue(Day(5));
        expectOnly(*f, QStringLiteral("本单原来的“日期”早于期初日期，通过修改后，“日期”晚于期初日期，这是不允许的。"));
        f->DateBox("dtpDate")->SetValue(pdatSzqcDate);
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QVERIFY(Boxes().first().contains(QStringLiteral("“日期”不能和期初日期相同")));
        // Deleting every line: the empty-list fault.
        f = EditOf(after);
        f->grdMx->SetRow(f->FirstLineRow());
        f->btnDel_Click();
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QVERIFY(Boxes().first().contains(QStringLiteral("“货物明细列表”中至少要包含一种商品；")));
        // A settled receipt keeps its supplier, and its total its settled part.
        f = EditOf(paid);
        Choose(*f, "cboGys", 302);
        Type(*f, f->FirstLineRow(), "CgjhdMxSl", "3");
        expectOnly(*f, DocFaultMessage({QStringLiteral("该单据已经发生结算业务，不能更换“供应商”；"),
                                        QStringLiteral("“总金额”不能小于已经结算的金额；")}));
        Choose(*f, "cboGys", 301);
        Type(*f, f->FirstLineRow(), "CgjhdMxSl", "3.5");  // 42: still above the 40 settled
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功修改。")});
        QCOMPARE(Num("select CgjhdQf from TCgjhd where CgjhdId=" + conv::NumText(paid)), 2.0);
        QCOMPARE(Num("select CgjhdYf from TCgjhd where CgjhdId=" + conv::NumText(paid)), 40.0);
        // Another workstation's save since loading: nothing written, it can never post twice.
        f = EditOf(after);
        auto other = EditOf(after);
        Type(*other, other->FirstLineRow(), "CgjhdMxSl", "7");
        MsgBoxResponder::Clear();
        other->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功修改。")});
        QCOMPARE(Stock(11, 1), 7.0);  // R-0 lies before the opening date: it posted nothing
        Type(*f, f->FirstLineRow(), "CgjhdMxSl", "9");
        expectOnly(*f, QStringLiteral("该单据已经被其他用户修改或删除，请关闭后重新打开再修改。"));
        QCOMPARE(Stock(11, 1), 7.0);
        QCOMPARE(Num("select CgjhdMxSl from TCgjhdMx where CgjhdMxCgjhdId=" + conv::NumText(after)), 7.0);
        // The form knows whether the operator changed what it loaded.
        f = EditOf(after);
        QVERIFY(!f->HasUnsavedChanges());
        Type(*f, f->FirstLineRow(), "CgjhdMxSl", "8");
        QVERIFY(f->HasUnsavedChanges());
        // A change elsewhere within the same second is caught by the change counter.
        f = EditOf(after);
        Exec("update TCgjhd set CgjhdBz='别处', CgjhdVer=CgjhdVer+1 where CgjhdId=" + conv::NumText(after));
        Type(*f, f->FirstLineRow(), "CgjhdMxSl", "9");
        expectOnly(*f, QStringLiteral("该单据已经被其他用户修改或删除，请关闭后重新打开再修改。"));
        // A failure inside the transaction rolls back header, lines and stock.
        Exec("update TCgjhdMx set CgjhdMxSl=7 where CgjhdMxCgjhdId=" + conv::NumText(after));
        f = EditOf(after);
        Type(*f, f->FirstLineRow(), "CgjhdMxSl", "9");
        QVERIFY(f->InitRowById(13, f->BlankRow()));
        FailOn("TCgjhdMx", "INSERT");
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QVERIFY(!Boxes().contains(QStringLiteral("成功修改。")));
        QVERIFY(f->btnSave->isEnabled());
        QCOMPARE(Num("select CgjhdMxSl from TCgjhdMx where CgjhdMxCgjhdId=" + conv::NumText(after)), 7.0);
        QCOMPARE(Num("select CgjhdJls from TCgjhd where CgjhdId=" + conv::NumText(after)), 1.0);
        QCOMPARE(Stock(11, 1), 7.0);
        QCOMPARE(Stock(13, 1), 43.5);  // R-P as saved above
    }

    // An opening whose read fails (the lines' table gone) tells it in one box, and the
    // form keeps the receipt it showed; once the table is back the same form opens it
    // on the same connection.  The Edit and the Read form, on both engines.
    void openingReadFails_data() { testsupport::AddEngineRows(); }
    void openingReadFails()
    {
        FillSaved();
        const double first = SaveReceipt("R-1", 301, 1, Day(5), {{13, 4, 12}});
        const double second = SaveReceipt("R-2", 302, 2, Day(6), {{11, 5, 2}, {12, 1, 3}});
        auto edit = Make<frmyw_Cgjhd_Edit>("frmyw_Cgjhd_Edit");
        auto read = Make<frmyw_Cgjhd_Read>("frmyw_Cgjhd_Read");
        QVERIFY(edit->SetDocumentId(first) && read->SetDocumentId(first));
        Exec("alter table TCgjhdMx rename to TCgjhdMxAway");
        for (DocumentWindow* w : std::initializer_list<DocumentWindow*>{edit.get(), read.get()}) {
            MsgBoxResponder::Clear();
            QVERIFY(!w->SetDocumentId(second));
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QCOMPARE(MsgBoxResponder::Records().front().icon & vb::vbCritical, int(vb::vbCritical));
            QCOMPARE(w->DocumentId(), first);
        }
        QCOMPARE(edit->txtNum->Text(), QStringLiteral("R-1"));
        Exec("alter table TCgjhdMxAway rename to TCgjhdMx");
        MsgBoxResponder::Clear();
        QVERIFY(edit->SetDocumentId(second) && read->SetDocumentId(second));
        QVERIFY(Boxes().isEmpty());
        QCOMPARE(edit->txtNum->Text(), QStringLiteral("R-2"));
        QCOMPARE(edit->BlankRow() - edit->FirstLineRow(), 2);
        QCOMPARE(read->grdMx->Rows() - read->grdMx->FixedRows(), 2);
        QCOMPARE(read->Box("txtCk")->Text(), QStringLiteral("二号仓库"));
    }

    void readForm_data() { testsupport::AddEngineRows(); }
    void readForm()
    {
        FillSaved();
        const double id = SaveReceipt("R-1", 301, 2, QDateTime(QDate(2026, 1, 5), QTime(9, 30)), {{13, 4, 12}, {11, 5, 2}}, "备注一");
        // The totals as stored, even when they differ from the lines.
        Exec("update TCgjhd set CgjhdZje=1 where CgjhdId=" + conv::NumText(id));
        auto f = Make<frmyw_Cgjhd_Read>("frmyw_Cgjhd_Read");
        QVERIFY(f->SetDocumentId(id));
        QCOMPARE(f->windowTitle(), QStringLiteral("回顾《采购进货单》"));
        QCOMPARE(f->Box("txtNum")->Text(), QStringLiteral("R-1"));
        QCOMPARE(f->Box("txtGys")->Text(), QStringLiteral("甲供应商"));
        QCOMPARE(f->Box("txtCk")->Text(), QStringLiteral("二号仓库"));
        QCOMPARE(f->Box("txtDate")->Text(), QStringLiteral("2026年01月05日09时30分00秒"));
        QCOMPARE(f->Box("txtCzy")->Text(), QStringLiteral("管理员"));
        QCOMPARE(f->Box("txtBz")->Text(), QStringLiteral("备注一"));
        QCOMPARE(f->txtZje->Value(), 1.0);
        // Nothing here takes typing, and nothing looks as if it did.
        for (const char* name : {"txtNum", "txtGys", "txtDate", "txtBz"}) {
            QVERIFY2(f->Box(name)->Locked(), name);
            QVERIFY2(f->Box(name)->BackColor() == f->Box(name)->palette().color(QPalette::Window), name);
            QVERIFY2(f->Box(name)->BackColor() != QColor(Qt::white), name);
        }
        QVERIFY(f->txtZje->BackColor() != QColor(Qt::white));
        QCOMPARE(f->grdMx->Rows() - f->grdMx->FixedRows(), 2);
        QCOMPARE(f->grdMx->TextMatrix(1, f->grdMx->ColIndex("SpId")), QStringLiteral("13"));
        QCOMPARE(f->grdMx->ColIndex("CgjhdMxSlOld"), -1);
        QCOMPARE(f->grdMx->ColIndex("Kc"), -1);
        bool cancel = false;
        emit f->grdMx->BeforeEdit(1, f->grdMx->ColIndex("CgjhdMxSl"), cancel);
        QVERIFY(cancel);
        cancel = false;
        emit f->grdMx->BeforeEdit(1, f->grdMx->ColIndex("SpPicture"), cancel);
        QVERIFY(!cancel);
        // Preview after its right: the receipt's print preview shows.
        Operator op;
        MsgBoxResponder::Clear();
        f->btnPreview_Click();
        QVERIFY(Boxes().isEmpty());
        QCOMPARE(op.shown.size(), 1);
        // The inner joins: a receipt whose settlement way is gone shows nothing.
        Exec("delete from TJsfs");
        MsgBoxResponder::Clear();
        QVERIFY(!f->SetDocumentId(id));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("该单据已经不存在，可能已被其他用户删除。")});
        QVERIFY(formregistry::IsRegistered(QStringLiteral("frmyw_Cgjhd_Read")));
    }

    // A pay-now whose commit outcome stayed unknown, and which was stored, saved again
    // from its dialog: the operator is told it was saved already, the dialog is as
    // after its save, one settlement pays the receipt once.  The COMMIT's answer is lost
    // through the commit's stand-in for a broken connection.
    void payNowSavedAgainAfterAnUnknownOutcome_data() { testsupport::AddEngineRows(); }
    void payNowSavedAgainAfterAnUnknownOutcome()
    {
        FillSaved();
        const double id = SaveReceipt("R-1", 301, 1, Day(2), {{11, 10, 2}});  // 20 payable
        auto d = Make<frmyw_Cgjhd_Js>("frmyw_Cgjhd_Js");
        QVERIFY(d);
        d->mdblCgjhdId = id;
        d->mstrCgjhdNum = QStringLiteral("R-1");
        d->mdblYf = 20;
        d->mlngGysId = 301;
        d->mstrGysName = QStringLiteral("甲供应商");
        d->Init();
        d->cboYwy->SetListIndex(0);
        d->cboZffs->SetListIndex(0);
        d->txtXj->SetValue(12.5);
        LoseNextCommitAnswerForTests();
        MsgBoxResponder::Clear();
        d->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{FailureInOwnWords(errnum::kCommitUnknown, QString())});
        QVERIFY(!d->mblnSaveSuccess && d->btnSave->isEnabled());
        MsgBoxResponder::Clear();
        d->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("单据“CGJHJS-1-1”在上次保存时已经保存了（当时与服务器的连接断开，没能确认保存的结果），这次不再重复保存。")});
        QVERIFY(d->mblnSaveSuccess);
        QVERIFY(!d->btnSave->isEnabled() && d->btnPrint->isEnabled());
        QCOMPARE(d->SettlementId(), Num("select CgjhjsdId from TCgjhjsd"));
        QCOMPARE(Num("select count(*) from TCgjhjsd"), 1.0);
        QCOMPARE(Num("select CgjhdYf from TCgjhd where CgjhdId=" + conv::NumText(id)), 12.5);
    }

    void payNow_data() { testsupport::AddEngineRows(); }
    void payNow()
    {
        FillSaved();
        const double id = SaveReceipt("R-1", 301, 1, Day(2), {{11, 10, 2}});  // 20 payable
        auto d = Make<frmyw_Cgjhd_Js>("frmyw_Cgjhd_Js");
        QVERIFY(d);
        d->mdblCgjhdId = id;
        d->mstrCgjhdNum = QStringLiteral("R-1");
        d->mdblYf = 20;
        d->mlngGysId = 301;
        d->mstrGysName = QStringLiteral("甲供应商");
        d->Init();
        QCOMPARE(d->windowTitle(), QStringLiteral("新增《采购进货结算单》   R-1"));
        QCOMPARE(d->txtNum->Text(), QStringLiteral("CGJHJS-1-1"));
        QCOMPARE(d->tabMain->currentIndex(), 1);
        QCOMPARE(d->txtXj->Value(), 20.0);
        QCOMPARE(d->txtSq->Value(), 0.0);
        QVERIFY(!d->btnPrint->isEnabled());
        d->cboYwy->SetListIndex(0);
        // No payment way chosen: the header page comes to the front with the fault.
        d->cboZffs->SetListIndex(-1);
        MsgBoxResponder::Clear();
        d->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{DocFaultMessage({QStringLiteral("请选择“支付方式”；")})});
        QCOMPARE(d->tabMain->currentIndex(), 0);
        d->cboZffs->SetListIndex(0);
        // Above what is owed, and 0: refused, nothing written.
        for (double amount : {20.01, 0.0}) {
            d->txtXj->SetValue(amount);
            MsgBoxResponder::Clear();
            d->btnSave_Click();
            QCOMPARE(Boxes(), QStringList{DocFaultMessage({kPayNowAmountFault})});
            QVERIFY(!d->mblnSaveSuccess);
        }
        QCOMPARE(Num("select count(*) from TCgjhjsd"), 0.0);
        // A part: the rest stays owed.
        d->txtXj->SetValue(12.5);
        QCOMPARE(d->txtSq->Value(), 7.5);
        MsgBoxResponder::Clear();
        d->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QVERIFY(d->mblnSaveSuccess);
        QVERIFY(!d->btnSave->isEnabled() && d->btnPrint->isEnabled());
        QCOMPARE(Num("select CgjhdYf from TCgjhd where CgjhdId=" + conv::NumText(id)), 12.5);
        QCOMPARE(Num("select CgjhdQf from TCgjhd where CgjhdId=" + conv::NumText(id)), 7.5);
        QCOMPARE(testsupport::Value("select CgjhjsdNum from TCgjhjsd").toString(), QStringLiteral("CGJHJS-1-1"));
        QCOMPARE(Num("select CgjhjsdBcjshj from TCgjhjsd"), 12.5);
        QCOMPARE(Num("select CgjhjsdJls from TCgjhjsd"), 1.0);
        QCOMPARE(Num("select CgjhjsdMxCgjhdId from TCgjhjsdMx"), id);
        QCOMPARE(Num("select CgjhjsdMxJsje from TCgjhjsdMx"), 12.5);
        // Printing the settlement goes to the one call point: its preview shows.
        {
            Operator op;
            MsgBoxResponder::Clear();
            d->btnPreview_Click();
            QVERIFY(Boxes().isEmpty());
            QCOMPARE(op.shown, QStringList{QStringLiteral("frmyw_Bill_Print")});
        }
        // A second dialog proposes the next number; what is owed is read in the transaction.
        auto d2 = Make<frmyw_Cgjhd_Js>("frmyw_Cgjhd_Js");
        QCOMPARE(d2->txtNum->Text(), QStringLiteral("CGJHJS-1-2"));
        d2->mdblCgjhdId = id;
        d2->mdblYf = 20;
        d2->mlngGysId = 301;
        d2->Init();
        MsgBoxResponder::Clear();
        d2->btnSave_Click();  // 20 proposed, 7.5 owed
        QCOMPARE(Boxes(), QStringList{DocFaultMessage({kPayNowAmountFault})});
        // A failure inside the transaction writes nothing.
        FailOn("TCgjhjsdMx", "INSERT");
        d2->txtXj->SetValue(7.5);
        MsgBoxResponder::Clear();
        d2->btnSave_Click();
        QVERIFY(!d2->mblnSaveSuccess);
        QCOMPARE(Num("select count(*) from TCgjhjsd"), 1.0);
        QCOMPARE(Num("select CgjhdQf from TCgjhd where CgjhdId=" + conv::NumText(id)), 7.5);
    }

    void fromNewForm_data() { testsupport::AddEngineRows(); }
    void fromNewForm()
    {
        FillSaved();
        auto f = Make<frmyw_Cgjhd_New>("frmyw_Cgjhd_New");
        ChooseAll(*f, 302);
        QVERIFY(f->InitRowById(12, f->BlankRow()));
        Type(*f, 1, "CgjhdMxSl", "3");
        Type(*f, 1, "CgjhdMxJhj", "4");
        Operator op;
        op.act = [&](QDialog& d) {
            if (auto* js = qobject_cast<frmyw_Cgjhd_Js*>(&d)) {
                QCOMPARE(js->mdblYf, 12.0);
                QCOMPARE(js->lblPartner->text(), QStringLiteral("乙供应商"));
                js->btnSave_Click();
                js->btnExit_Click();
            } else if (auto* tj = qobject_cast<frmyw_Cgjhd_Tj*>(&d)) {
                QCOMPARE(tj->mdblCgjhdId, f->mdblId);
                tj->btnExit_Click();
            }
        };
        f->btnSave_Click();
        // Pressed from the keyboard, 付款 disables itself with the focus once paid: the
        // focus goes back to 打印, not on to the next button of the moment.
        f->btnFk->setFocus(Qt::TabFocusReason);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->btnFk));
        f->btnFk_Click();
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->btnPrint));
        f->btnTj_Click();
        QCOMPARE(op.shown, (QStringList{"frmyw_Cgjhd_ChangeCbj", "frmyw_Cgjhd_Js", "frmyw_Cgjhd_Tj"}));
        QVERIFY(!f->btnFk->isEnabled());  // paid once
        QVERIFY(f->btnTj->isEnabled());   // cancelled: another attempt
        QCOMPARE(Num("select CgjhdQf from TCgjhd where CgjhdId=" + conv::NumText(f->mdblId)), 0.0);
    }

    // The question of 调整 in 快速调价 and in the cost dialog answers a Return with 取消:
    // a Return pressed on from the window behind (after a save, a box) changes no price.
    // The clerk presses 调整's letter, the box comes up and takes its default.
    void adjustQuestionTakesReturnAsCancel_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("dialog");
        for (DbEngine e : testsupport::Engines())
            for (const char* dialog : {"frmyw_Cgjhd_Tj", "frmyw_Cgjhd_ChangeCbj"})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + u' ' + QLatin1String(dialog))) << int(e) << QString::fromLatin1(dialog);
    }
    void adjustQuestionTakesReturnAsCancel()
    {
        QFETCH(QString, dialog);
        FillSaved();
        // Goods 13 (cost 10) received at 12: both dialogs propose a change.
        const double id = SaveReceipt("R-1", 301, 1, Day(2), {{13, 10, 12}});
        std::unique_ptr<QDialog> d;
        if (dialog == QLatin1String("frmyw_Cgjhd_Tj")) {
            auto tj = Make<frmyw_Cgjhd_Tj>("frmyw_Cgjhd_Tj");
            QVERIFY(tj);
            tj->mdblCgjhdId = id;
            tj->Init();
            tj->grdMx->SetTextMatrix(1, tj->grdMx->ColIndex("SpJhjNew"), "12");
            d = std::move(tj);
        } else {
            auto cbj = std::make_unique<frmyw_Cgjhd_ChangeCbj>();
            cbj->recMx = GetCgjhdChangeCbjRows(id);
            QVERIFY(cbj->recMx && cbj->recMx->RecordCount() == 1);
            cbj->Init();
            d = std::move(cbj);
        }
        const double jhj = Num("select SpJhj from TSp where SpId=13"), cbj = Num("select SpCbj from TSp where SpId=13");
        d->show();
        QApplication::setActiveWindow(d.get());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        MsgBoxResponder::Clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);  // 调整(&O)
        QCOMPARE(Boxes(), QStringList{QStringLiteral("是否确认开始调整？")});
        QCOMPARE(MsgBoxResponder::Last().defaultAnswer, int(vb::vbCancel));
        QCOMPARE(MsgBoxResponder::Last().answer, int(vb::vbCancel));
        QVERIFY(d->isVisible());
        QCOMPARE(Num("select SpJhj from TSp where SpId=13"), jhj);
        QCOMPARE(Num("select SpCbj from TSp where SpId=13"), cbj);
        // 确定 chosen: adjusted.
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbOK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(Boxes().last(), QStringLiteral("调整成功。"));
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    void quickPrice_data() { testsupport::AddEngineRows(); }
    void quickPrice()
    {
        FillSaved();
        const double id = SaveReceipt("R-1", 301, 1, Day(2), {{11, 10, 2}, {13, 1, 12.5}, {11, 1, 2.2}});
        // Without the goods right the dialog does not open.
        GrantOnly({"SpJhj_Gl", "SpLsj_Gl"});
        {
            auto f = Make<frmyw_Cgjhd_New>("frmyw_Cgjhd_New");
            ChooseAll(*f, 302);
            QVERIFY(f->InitRowById(12, f->BlankRow()));
            Operator op;
            f->btnSave_Click();
            MsgBoxResponder::Clear();
            f->btnTj_Click();
            QCOMPARE(Boxes(), QStringList{QStringLiteral("你没有使用该功能的权限；")});
            QVERIFY(op.shown.isEmpty());
        }
        auto d = Make<frmyw_Cgjhd_Tj>("frmyw_Cgjhd_Tj");
        d->mdblCgjhdId = id;
        d->Init();
        VSFlexGrid* g = d->grdMx;
        QCOMPARE(g->Rows() - g->FixedRows(), 3);
        // Only the prices whose right the operator holds are shown and editable.
        QVERIFY(!g->ColHidden(g->ColIndex("SpJhjNew")) && !g->ColHidden(g->ColIndex("SpLsjOld")));
        QVERIFY(g->ColHidden(g->ColIndex("SpPfjNew")) && g->ColHidden(g->ColIndex("SpPfj3Old")));
        bool cancel = false;
        emit g->BeforeEdit(1, g->ColIndex("SpPfjNew"), cancel);
        QVERIFY(cancel);
        QCOMPARE(g->TextMatrix(1, g->ColIndex("SpJhjNew")), QStringLiteral("2"));
        QCOMPARE(g->TextMatrix(1, g->ColIndex("SpJhjOld")), QStringLiteral("1.8"));
        g->SetTextMatrix(2, g->ColIndex("SpLsjNew"), "19.9");
        g->SetTextMatrix(1, g->ColIndex("SpPfjNew"), "99");  // no right: never written
        g->SetTextMatrix(2, g->ColIndex("SpJhjNew"), "");    // empty: kept as it is
        // A price that is no number: refused, nothing written.
        g->SetTextMatrix(3, g->ColIndex("SpJhjNew"), "x");
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbOK);
        d->btnOk_Click();
        QCOMPARE(Num("select SpJhj from TSp where SpId=11"), 1.8);
        g->SetTextMatrix(3, g->ColIndex("SpJhjNew"), "2.2");
        // A failure inside the transaction writes nothing either.
        FailOn("TSp", "UPDATE");
        MsgBoxResponder::PushAnswer(vb::vbOK);
        d->btnOk_Click();
        QVERIFY(d->mblnIsCancel);
        QCOMPARE(Num("select SpLsj from TSp where SpId=13"), 3.0);
        Exec(testsupport::CurrentEngine() == DbEngine::SQLite ? "DROP TRIGGER tst_fail_TSp" : "DROP TRIGGER tst_fail_TSp ON TSp");
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbOK);
        d->btnOk_Click();
        QCOMPARE(Boxes().last(), QStringLiteral("调整成功。"));
        // The lower of two lines of one goods wins; the unshown prices stay.
        QCOMPARE(Num("select SpJhj from TSp where SpId=11"), 2.2);
        QCOMPARE(Num("select SpJhj from TSp where SpId=13"), 2.0);
        QCOMPARE(Num("select SpLsj from TSp where SpId=13"), 19.9);
        QCOMPARE(Num("select SpPfj from TSp where SpId=11"), 1.8 * 1.3);
        QCOMPARE(Num("select SpCbj from TSp where SpId=13"), 10.0);
    }

    // 快速调价 by the keys: Home, then Right seven times, lands on a price that takes no
    // typing (the old ones stand beside the new); "400" typed there is told in one box
    // before the next key, and no price of the line changes.
    void quickPriceTypingPastThePrices_data() { testsupport::AddEngineRows(); }
    void quickPriceTypingPastThePrices()
    {
        FillSaved();
        const double id = SaveReceipt("R-1", 301, 1, Day(2), {{11, 10, 2}, {13, 1, 12.5}});
        auto d = Make<frmyw_Cgjhd_Tj>("frmyw_Cgjhd_Tj");
        d->mdblCgjhdId = id;
        d->Init();
        d->setModal(false);
        d->show();
        QApplication::setActiveWindow(d.get());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        VSFlexGrid* g = d->grdMx;
        g->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
        QTest::keyClick(g, Qt::Key_Home);
        QCOMPARE(g->ColKey(g->Col()), QStringLiteral("SpJhjNew"));
        for (int i = 0; i < 7; ++i) QTest::keyClick(g, Qt::Key_Right);
        const int row = g->Row(), col = g->Col();
        QVERIFY2(g->ColIndent(col) != 0, qPrintable(g->ColKey(col)));
        QStringList line;
        for (int c = 0; c < g->Cols(); ++c) line << g->TextMatrix(row, c);
        MsgBoxResponder::Clear();
        QTest::keyClick(g, Qt::Key_4);
        const QString words = QStringLiteral("“%1”一栏不能输入，刚才输入的未予接受。").arg(g->TextMatrix(0, col));
        QCOMPARE(Boxes(), QStringList{words});
        for (const char ch : {'0', '0'}) QTest::keyClick(QApplication::focusWidget(), ch);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(Boxes(), QStringList{words});
        QVERIFY(!g->IsEditing());
        QStringList after;
        for (int c = 0; c < g->Cols(); ++c) after << g->TextMatrix(row, c);
        QCOMPARE(after, line);
    }

    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillFixtureRows();
        pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金支付')");
        const double id = SaveReceipt("CGJHD-20260302-0001", 301, 1, Day(2), {{11, 24, 1.6}, {13, 10, 12.5}}, "月初补货");
        SaveReceipt("CGJHD-20260303-0002", 302, 2, Day(3), {{12, 6, 1.7}});
        const QString dir = QCoreApplication::applicationDirPath();
        auto v = Make<frmyw_Cgjhd_View>("frmyw_Cgjhd_View");
        v->resize(1180, 680);
        v->btnQry_Click();
        v->show();
        QVERIFY(v->grab().save(dir + "/cgjhd_view.png"));
        v->tabMain->setCurrentIndex(1);
        QVERIFY(v->grab().save(dir + "/cgjhd_view_goods.png"));
        auto e = EditOf(id);
        e->resize(1180, 640);
        e->show();
        QVERIFY(e->grab().save(dir + "/cgjhd_edit.png"));
        auto r = Make<frmyw_Cgjhd_Read>("frmyw_Cgjhd_Read");
        QVERIFY(r->SetDocumentId(id));
        r->resize(1180, 600);
        r->show();
        QVERIFY(r->grab().save(dir + "/cgjhd_read.png"));
        auto js = Make<frmyw_Cgjhd_Js>("frmyw_Cgjhd_Js");
        js->mdblCgjhdId = id;
        js->mstrCgjhdNum = QStringLiteral("CGJHD-20260302-0001");
        js->mdblYf = 163.4;
        js->mstrGysName = QStringLiteral("甲供应商");
        js->Init();
        js->show();
        QVERIFY(js->grab().save(dir + "/cgjhd_js.png"));
        js->tabMain->setCurrentIndex(0);
        QVERIFY(js->grab().save(dir + "/cgjhd_js_header.png"));
        auto tj = Make<frmyw_Cgjhd_Tj>("frmyw_Cgjhd_Tj");
        tj->mdblCgjhdId = id;
        tj->Init();
        tj->show();
        QVERIFY(tj->grab().save(dir + "/cgjhd_tj.png"));
    }
};

TVRN_TEST_MAIN(TestCgjhdSaved)
#include "tst_cgjhd_saved.moc"
