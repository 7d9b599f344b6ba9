// Other income and expense: one signed sum against an item, without lines.  Its
// differences from the goods documents (no grid, the buttons along the top, the item
// with its picker, the amount box, the faults in their order, no opening-date rule);
// its data effects on both engines (the amount stored as typed, zero and negative, the
// cash figures moving by it); the list with its amount criterion and 金额和, an edit of
// every field, the delete asked on either side of the opening date; the Read form; the
// windows rendered.
#include "cgjhdfixture.h"
#include "data/deletecheckrules.h"
#include "documents/engine/doclist.h"
#include "documents/qtszd/qtszd_forms.h"
#include "documents/qtszd/qtszd_row.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "grids/gridfw.h"
#include "platform/recordset.h"
#include "popups/masterpickers.h"
#include "reports/engine/rptquery.h"
#include "reports/summary/summaryfamily.h"
#include "reports/summary/summaryforms.h"
#include "rules/money_totals.h"
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

using namespace cgjhdfx;

namespace {
const QDateTime kOpening(QDate(2026, 1, 1), QTime(0, 0));

// Two items and a second salesman beside the fixture's; the opening on 2026-01-01.
void FillItemRows()
{
    FillFixtureRows();
    pdatSzqcDate = kOpening;
    Exec("insert into TSzxm (SzxmId, SzxmNum, SzxmName) values (1,'01','房租'),(2,'02','利息收入')");
    Exec("insert into TYwy (YwyId, YwyName) values (2,'李四')");
    QVERIFY(RefreshTCheckBeforeDel());
    MsgBoxResponder::Clear();
}

void FillItems()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    FillItemRows();
}

// One document through the New form; its id, 0 when the save failed.
double Record(DocNewForm& f, const QString& num, int szxm, double je, const QDateTime& date, int ywy = 1, const QString& bz = {})
{
    f.ReadyForNew();
    f.txtNum->SetText(num);
    Choose(f, "cboSzxm", szxm);
    f.AmountBox("txtJe")->SetValue(je);
    f.DateBox("dtpDate")->SetValue(date);
    Choose(f, "cboYwy", ywy);
    f.TextBoxOf("txtBz")->SetText(bz);
    f.btnSave_Click();
    return f.IsSaved() ? f.mdblId : 0;
}

QStringList Nums(const DocListForm& f)
{
    QStringList out;
    const int c = f.grdView->ColIndex("QtszdNum");
    for (int r = f.grdView->FixedRows(); r < f.grdView->Rows(); ++r) out << f.grdView->TextMatrix(r, c);
    out.sort();
    return out;
}

size_t CriterionAt(const char* control)
{
    const auto& c = QtszdFormRow().list.criteria;
    for (size_t i = 0; i < c.size(); ++i)
        if (QLatin1String(c[i].control) == QLatin1String(control)) return i;
    QTest::qFail(control, __FILE__, __LINE__);
    return 0;
}

const QString kFaultHead = QStringLiteral("由于以下原因，未能成功保存，请修正后重试：");
} // namespace

class TestQtszd : public QObject {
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

    // What the New form has that a goods document's has not, and what it lacks.
    void newFormShape()
    {
        testsupport::SqliteOnly("the form's make-up is the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillFixtureRows();
        Exec("insert into TSzxm (SzxmId, SzxmNum, SzxmName) values (1,'01','房租')");
        SaveMrzszIndex(QStringLiteral("cboQtszdSzxm"), 1);
        auto f = Make<frmyw_Qtszd_New>("frmyw_Qtszd_New");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("新增《其他收支》"));
        QVERIFY(f->picMx->isHidden());
        // The buttons stand above the header.
        f->show();
        QVERIFY(f->btnSave->mapTo(f.get(), QPoint(0, 0)).y() < f->picTop->mapTo(f.get(), QPoint(0, 0)).y());
        QVERIFY(f->btnFk->isHidden() && f->btnTj->isHidden());
        QVERIFY(f->findChild<QToolButton*>("btnFindSzxm"));
        QVERIFY(f->Combo("cboSzxm")->isEditable());
        QVERIFY(!f->Combo("cboYwy")->isEditable());
        // The remembered item is chosen; no salesman is remembered, none is; the amount starts at 0.
        QCOMPARE(f->Combo("cboSzxm")->ItemData(f->Combo("cboSzxm")->ListIndex()), 1);
        QCOMPARE(f->Combo("cboYwy")->ListIndex(), -1);
        QCOMPARE(f->AmountBox("txtJe")->Value(), 0.0);
        QVERIFY(f->btnSave->isEnabled() && !f->btnNext->isEnabled() && !f->btnPrint->isEnabled());
        // The menu holds the number rule alone.
        QStringList tools;
        for (const QString& b : {QStringLiteral("bndAdd"), QStringLiteral("bndEdit"), QStringLiteral("bndQuick"), QStringLiteral("bndSetting")})
            if (Band* band = f->mnuMain->FindBand(b))
                for (BandTool* t : band->AllTools()) tools << t->objectName();
        QCOMPARE(tools, QStringList{QStringLiteral("tolSettingNumFormat")});
        // The picker: cancelled it keeps the choice; confirmed it chooses its item.
        Exec("insert into TSzxm (SzxmId, SzxmNum, SzxmName) values (2,'02','利息收入')");
        f->ReadyForNew();
        Operator op;
        f->findChild<QToolButton*>("btnFindSzxm")->click();
        QCOMPARE(op.shown, QStringList{QStringLiteral("frmpop_SzxmViewer")});
        QCOMPARE(f->Combo("cboSzxm")->ItemData(f->Combo("cboSzxm")->ListIndex()), 1);
        op.act = [](QDialog& d) {
            auto& p = static_cast<frmpop_SzxmViewer&>(d);
            p.mlngSzxmId = 2;
            p.mblnIsCancel = false;
            d.accept();
        };
        f->findChild<QToolButton*>("btnFindSzxm")->click();
        QCOMPARE(f->Combo("cboSzxm")->ItemData(f->Combo("cboSzxm")->ListIndex()), 2);
    }

    // The faults in their order, the number looked up only when they passed; text typed
    // into the item box is no item.
    void saveFaults_data() { testsupport::AddEngineRows(); }
    void saveFaults()
    {
        FillItems();
        auto f = Make<frmyw_Qtszd_New>("frmyw_Qtszd_New");
        f->txtNum->SetText(QStringLiteral("   "));
        f->Combo("cboSzxm")->SetListIndex(-1);
        f->Combo("cboSzxm")->setEditText(QStringLiteral("房租"));
        f->Combo("cboYwy")->SetListIndex(-1);
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{kFaultHead + "\r\n    “单号”不能空；\r\n    请选择“收支项目”；\r\n    请选择“业务员”；"});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QVERIFY(Record(*f, "SZ-1", 1, 5, Day(2)) > 0);
        MsgBoxResponder::Clear();
        QCOMPARE(Record(*f, " SZ-1", 2, 6, Day(3)), 0.0);
        QCOMPARE(Boxes(), QStringList{kFaultHead + "\r\n    “单号”已经被占用；"});
        QCOMPARE(Num("select count(*) from TQtszd"), 1.0);
        QVERIFY(f->btnSave->isEnabled());
    }

    // The amount as typed, zero and negative; the cash figures move by the amounts of
    // the period.  One dated before the opening date is refused: its cash would be in
    // no figure, the opening's having been taken before it.
    void saveEffects_data() { testsupport::AddEngineRows(); }
    void saveEffects()
    {
        FillItems();
        const double cash = GetXj(), sum = GetQtszSum();
        auto f = Make<frmyw_Qtszd_New>("frmyw_Qtszd_New");
        const double id = Record(*f, " SZ-1 ", 2, 120.25, Day(2, 10), 2, QStringLiteral("三月利息"));
        QVERIFY(id > 0);
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QVERIFY(!f->picTop->isEnabled() && !f->btnSave->isEnabled());
        QVERIFY(f->btnNext->isEnabled() && f->btnPrint->isEnabled() && f->btnPreview->isEnabled());
        const QString sid = conv::NumText(id);
        QCOMPARE(testsupport::Value("select QtszdNum from TQtszd where QtszdId=" + sid).toString(), QStringLiteral(" SZ-1 "));
        QCOMPARE(Num("select QtszdSzxmId from TQtszd where QtszdId=" + sid), 2.0);
        QCOMPARE(Num("select QtszdYwyId from TQtszd where QtszdId=" + sid), 2.0);
        QCOMPARE(Num("select QtszdJe from TQtszd where QtszdId=" + sid), 120.25);
        QCOMPARE(Num("select QtszdECzyId from TQtszd where QtszdId=" + sid), 1.0);
        QCOMPARE(testsupport::Value("select QtszdBz from TQtszd where QtszdId=" + sid).toString(), QStringLiteral("三月利息"));
        QCOMPARE(conv::ToDate(testsupport::Value("select QtszdDate from TQtszd where QtszdId=" + sid)), Day(2, 10));
        QVERIFY(Record(*f, "SZ-2", 1, -35.5, Day(3)) > 0);
        QVERIFY(Record(*f, "SZ-3", 1, 0, Day(4)) > 0);
        MsgBoxResponder::Clear();
        QCOMPARE(Record(*f, "SZ-0", 1, 999, QDateTime(QDate(2025, 12, 30), QTime(8, 0))), 0.0);
        QCOMPARE(Boxes(), QStringList{kFaultHead + "\r\n    “日期”（2025年12月30日08时00分00秒）要求大于期初日期（2026年01月01日00时00分00秒）；"});
        QCOMPARE(Num("select count(*) from TQtszd where QtszdNum='SZ-0'"), 0.0);
        QCOMPARE(Num("select QtszdJe from TQtszd where QtszdNum='SZ-2'"), -35.5);
        QCOMPARE(Num("select QtszdJe from TQtszd where QtszdNum='SZ-3'"), 0.0);
        QCOMPARE(GetQtszSum(), sum + 120.25 - 35.5);
        QCOMPARE(GetXj(), cash + 120.25 - 35.5);
        QCOMPARE(Num("select count(*) from TSpkc"), 1.0);  // no stock moves
        // The summary by item of March: each item's signed sum.
        const SummaryDef* d = FindSummaryDef(QStringLiteral("frmtj_Qtszd_ZdsdAszxmHz"));
        QVERIFY(d);
        SummaryCriteria c;
        c.dateA = Day(1, 0);
        c.dateB = Day(31, 23);
        c.ls.allRows = true;
        c.ls.sortIndex = 0;
        c.ls.orderIndex = 1;
        RecordsetPtr rs = RunRptQuery(BuildSummaryQuery(*d, c));
        QVERIFY(rs);
        QStringList byItem;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) byItem << rs->Fields("SzxmName").Str() + "=" + QString::number(rs->Fields("JeSum").Dbl());
        byItem.sort();
        QCOMPARE(byItem, (QStringList{QStringLiteral("利息收入=120.25"), QStringLiteral("房租=-35.5")}));
        // The next one starts afresh, not with the item just used.
        f->btnNext_Click();
        QCOMPARE(f->AmountBox("txtJe")->Value(), 0.0);
        QCOMPARE(f->Combo("cboSzxm")->ListIndex(), -1);
        QVERIFY(f->TextBoxOf("txtBz")->Text().isEmpty());
    }

    // The list: the amount above or below 0 with the sum of the amounts; an edit of
    // every field shows in its row; the delete asked whatever the date.
    void listEditDelete_data() { testsupport::AddEngineRows(); }
    void listEditDelete()
    {
        FillItems();
        auto n = Make<frmyw_Qtszd_New>("frmyw_Qtszd_New");
        const double a = Record(*n, "SZ-1", 2, 120, Day(2));
        const double b = Record(*n, "SZ-2'x", 1, -35.5, Day(3), 2, QStringLiteral("房东'王"));
        // One before the opening date, as an older program stored them.
        const double early = Record(*n, "SZ-0", 1, -10, Day(4));
        QVERIFY(a > 0 && b > 0 && early > 0);
        Exec(QStringLiteral("update TQtszd set QtszdDate=%1 where QtszdNum='SZ-0'")
                 .arg(CnvrtDateForSql(QDateTime(QDate(2025, 12, 30), QTime(8, 0)))));
        auto f = Make<frmyw_Qtszd_View>("frmyw_Qtszd_View");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("浏览《其他收支单》"));
        QCOMPARE(f->txtResultZjehj->objectName(), QStringLiteral("txtResultJehj"));
        QVERIFY(!f->btnRead->isEnabled());
        QCOMPARE(f->tabMain->count(), 1);  // no goods page
        {
            // The item picker beside the criterion.
            Operator op;
            op.act = [](QDialog& d) {
                auto& p = static_cast<frmpop_SzxmViewer&>(d);
                p.mlngSzxmId = 2;
                p.mblnIsCancel = false;
                d.accept();
            };
            f->findChild<QToolButton*>("btnFindSzxm")->click();
            QCOMPARE(f->Combo("cboSzxm")->ItemData(f->Combo("cboSzxm")->ListIndex()), 2);
            f->btnQry_Click();
            QCOMPARE(Nums(*f), QStringList{"SZ-1"});
            f->btnReset_Click();
        }
        f->btnQry_Click();
        QCOMPARE(Nums(*f), (QStringList{"SZ-0", "SZ-1", "SZ-2'x"}));
        QCOMPARE(f->txtResultJls->Value(), 3.0);
        QCOMPARE(f->txtResultZjehj->Value(), 120 - 35.5 - 10);
        struct Case {
            const char* op;
            QStringList nums;
            double sum;
        };
        for (const Case& c : {Case{">", {"SZ-1"}, 120}, Case{"<", {"SZ-0", "SZ-2'x"}, -45.5}, Case{"=", {"SZ-2'x"}, -35.5}}) {
            std::vector<DocListValue> v = f->Values();
            v[CriterionAt("txtJe")].op = QString::fromLatin1(c.op);
            v[CriterionAt("txtJe")].number = QByteArray(c.op) == "=" ? -35.5 : 0;
            const DocListResult r = RunDocList(QtszdFormRow(), v);
            QStringList got;
            for (r.rs->MoveFirst(); !r.rs->IsEOF(); r.rs->MoveNext()) got << conv::ToText(r.rs->Value("QtszdNum"));
            got.sort();
            QCOMPARE(got, c.nums);
            QCOMPARE(r.total, c.sum);
        }
        // The item, the salesman, a quoted remark.
        std::vector<DocListValue> v = f->Values();
        v[CriterionAt("cboSzxm")].id = 1;
        QCOMPARE(RunDocList(QtszdFormRow(), v).count, 2L);
        v[CriterionAt("cboYwy")].id = 2;
        QCOMPARE(RunDocList(QtszdFormRow(), v).count, 1L);
        v = f->Values();
        v[CriterionAt("txtBz")].text = QStringLiteral("东'王");
        QCOMPARE(RunDocList(QtszdFormRow(), v).count, 1L);

        // Edit every field: the row shows the new values, the totals stay.
        auto e = Make<frmyw_Qtszd_Edit>("frmyw_Qtszd_Edit");
        QVERIFY(e && e->SetDocumentId(a));
        QCOMPARE(e->windowTitle(), QStringLiteral("修改《其他收支》"));
        QCOMPARE(e->AmountBox("txtJe")->Value(), 120.0);
        QCOMPARE(e->Combo("cboSzxm")->ItemData(e->Combo("cboSzxm")->ListIndex()), 2);
        QVERIFY(e->picMx->isHidden() && e->btnNext->isHidden() && e->btnRefreshNum->isHidden());
        e->txtNum->SetText(QStringLiteral("SZ-2'x"));
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{kFaultHead + "\r\n    “单号”已经被占用；"});
        e->txtNum->SetText(QStringLiteral("SZ-1A"));
        Choose(*e, "cboSzxm", 1);
        e->AmountBox("txtJe")->SetValue(-7.25);
        e->DateBox("dtpDate")->SetValue(Day(5, 11));
        Choose(*e, "cboYwy", 2);
        e->TextBoxOf("txtBz")->SetText(QStringLiteral("改"));
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QVERIFY(e->IsSaved());
        const QString sa = conv::NumText(a);
        QCOMPARE(testsupport::Value("select QtszdNum from TQtszd where QtszdId=" + sa).toString(), QStringLiteral("SZ-1A"));
        QCOMPARE(Num("select QtszdJe from TQtszd where QtszdId=" + sa), -7.25);
        QCOMPARE(Num("select QtszdSzxmId from TQtszd where QtszdId=" + sa), 1.0);
        QCOMPARE(Num("select QtszdYwyId from TQtszd where QtszdId=" + sa), 2.0);
        QCOMPARE(conv::ToDate(testsupport::Value("select QtszdDate from TQtszd where QtszdId=" + sa)), Day(5, 11));
        const int row = int(FindGrdRowByColText(*f->grdView, "QtszdId", sa));
        QCOMPARE(f->grdView->TextMatrix(row, f->grdView->ColIndex("QtszdNum")), QStringLiteral("SZ-1A"));
        QCOMPARE(f->grdView->TextMatrix(row, f->grdView->ColIndex("SzxmName")), QStringLiteral("房租"));

        // One the opening holds keeps its date and amount, its cash counted in the
        // opening's 现金: an edit of its remark or salesman is taken, one of its amount
        // or date refused in words that say why; its delete is refused before the
        // question, and the cash stays the documents' own.
        const double cash = GetXj();
        const QString frozenEdit = kFaultHead + QStringLiteral("\r\n    本单的“日期”（2025年12月30日08时00分00秒）不晚于期初日期（2026年01月01日00时00分00秒），"
                                                               "它的金额已经计入期初的现金，修改时只能保持它的日期、金额和往来单位不变；");
        for (const char* change : {"amount", "date", "remark"}) {
            auto old = Make<frmyw_Qtszd_Edit>("frmyw_Qtszd_Edit");
            QVERIFY(old && old->SetDocumentId(early));
            if (QByteArray(change) == "amount") old->AmountBox("txtJe")->SetValue(-12);
            else if (QByteArray(change) == "date") old->DateBox("dtpDate")->SetValue(QDateTime(QDate(2025, 12, 31), QTime(8, 0)));
            else {
                old->TextBoxOf("txtBz")->SetText(QStringLiteral("补记"));
                Choose(*old, "cboYwy", 2);
            }
            MsgBoxResponder::Clear();
            old->btnSave_Click();
            QCOMPARE(Boxes(), QStringList{QByteArray(change) == "remark" ? QStringLiteral("成功修改。") : frozenEdit});
        }
        QCOMPARE(testsupport::Value("select QtszdBz from TQtszd where QtszdId=" + conv::NumText(early)).toString(), QStringLiteral("补记"));
        QCOMPARE(Num("select QtszdJe from TQtszd where QtszdId=" + conv::NumText(early)), -10.0);
        f->grdView->SetRow(int(FindGrdRowByColText(*f->grdView, "QtszdId", conv::NumText(early))));
        MsgBoxResponder::Clear();
        f->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("该单据的“日期”（2025年12月30日08时00分00秒）不晚于期初日期（2026年01月01日00时00分00秒），"
                                                     "它的金额已经计入期初的现金，删除它会使资产总表的现金与单据不符，所以不能删除。")});
        QCOMPARE(Num("select count(*) from TQtszd where QtszdId=" + conv::NumText(early)), 1.0);
        QCOMPARE(GetXj(), cash);
        // Delete: the question; No keeps the row.
        for (const double id : {b}) {
            f->grdView->SetRow(int(FindGrdRowByColText(*f->grdView, "QtszdId", conv::NumText(id))));
            const QString num = f->grdView->TextMatrix(f->grdView->Row(), f->grdView->ColIndex("QtszdNum"));
            MsgBoxResponder::Clear();
            MsgBoxResponder::PushAnswer(vb::vbNo);
            f->btnDel_Click();
            QCOMPARE(Boxes(), QStringList{QStringLiteral("确认删除其他收支单“%1”吗？").arg(num)});
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
            QCOMPARE(Num("select count(*) from TQtszd where QtszdId=" + conv::NumText(id)), 1.0);
            MsgBoxResponder::PushAnswer(vb::vbYes);
            f->btnDel_Click();
            QCOMPARE(Num("select count(*) from TQtszd where QtszdId=" + conv::NumText(id)), 0.0);
        }
        QCOMPARE(Nums(*f), (QStringList{"SZ-0", "SZ-1A"}));
        QCOMPARE(f->txtResultZjehj->Value(), -7.25 - 10);
        QCOMPARE(GetXj(), cash + 35.5);
    }

    // The operator who made and last changed a document is not deleted from under it:
    // the operator list refuses in the rules' words before any question, he stays, and
    // the list of the documents still shows the document with him as its operator.
    void makerNotDeleted_data() { testsupport::AddEngineRows(); }
    void makerNotDeleted()
    {
        FillItems();
        Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (3,'003','王五','ww')");
        GrantOnly({QStringLiteral("Qtszd_New")}, 3);
        pstrCurrentCzyName = QStringLiteral("王五");
        auto n = Make<frmyw_Qtszd_New>("frmyw_Qtszd_New");
        QVERIFY(Record(*n, "SZ-1", 2, 120, Day(2)) > 0);
        n.reset();
        Exec("delete from TJsCzy where JsCzyCzyId=3");  // out of his role: what holds him now is the document
        pdblCurrentCzyId = 1;
        pstrCurrentCzyName = QStringLiteral("管理员");
        ForgetCachedRights();

        std::unique_ptr<QWidget> czy(formregistry::Create("frmyw_Czy_View"));
        QVERIFY(czy);
        VSFlexGrid& g = *czy->findChild<VSFlexGrid*>(QStringLiteral("grdView"));
        const int rows = g.Rows();
        g.SetRow(int(FindGrdRowByColText(g, "CzyId", "3")));
        QVERIFY(g.Row() >= g.FixedRows());
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);  // a question asked would delete him
        czy->findChild<ActiveBar*>(QStringLiteral("mnuMain"))->Bands(QStringLiteral("bndMenu"))->Tools(QStringLiteral("tolDel"))->trigger();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("不能删除该操作员，详细原因如下：\r\n    该操作员修改过 1 张其他收支单。"
                                                     "\r\n    该操作员新增过 1 张其他收支单。")});
        QCOMPARE(Num("select count(*) from TCzy where CzyId=3"), 1.0);
        QCOMPARE(g.Rows(), rows);

        auto f = Make<frmyw_Qtszd_View>("frmyw_Qtszd_View");
        QVERIFY(f);
        f->btnQry_Click();
        QCOMPARE(Nums(*f), QStringList{"SZ-1"});
        QCOMPARE(f->grdView->TextMatrix(f->grdView->FixedRows(), f->grdView->ColIndex("CzyName")), QStringLiteral("王五"));
    }

    void readForm_data() { testsupport::AddEngineRows(); }
    void readForm()
    {
        FillItems();
        auto n = Make<frmyw_Qtszd_New>("frmyw_Qtszd_New");
        const double id = Record(*n, "SZ-1", 2, -35.5, QDateTime(QDate(2026, 1, 5), QTime(9, 30)), 2, QStringLiteral("备"));
        auto f = Make<frmyw_Qtszd_Read>("frmyw_Qtszd_Read");
        QVERIFY(f && f->SetDocumentId(id));
        QCOMPARE(f->windowTitle(), QStringLiteral("回顾《其他收支》"));
        QCOMPARE(f->Box("txtNum")->Text(), QStringLiteral("SZ-1"));
        QCOMPARE(f->Box("txtSzxm")->Text(), QStringLiteral("利息收入"));
        QCOMPARE(f->Box("txtYwy")->Text(), QStringLiteral("李四"));
        QCOMPARE(f->Box("txtDate")->Text(), QStringLiteral("2026年01月05日09时30分00秒"));
        QCOMPARE(f->Box("txtJe")->Text(), QStringLiteral("-35.5"));
        QCOMPARE(f->Box("txtCzy")->Text(), QStringLiteral("管理员"));
        QVERIFY(f->grdMx->isHidden());
    }

    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillItemRows();
        const QString dir = QCoreApplication::applicationDirPath();
        auto n = Make<frmyw_Qtszd_New>("frmyw_Qtszd_New");
        QVERIFY(Record(*n, "QTSZD-20260302-0001", 2, 120.25, Day(2), 1, QStringLiteral("三月利息")) > 0);
        QVERIFY(Record(*n, "QTSZD-20260303-0002", 1, -3500, Day(3), 2, QStringLiteral("三月房租")) > 0);
        n->ReadyForNew();
        Choose(*n, "cboSzxm", 1);
        n->AmountBox("txtJe")->SetValue(-35.5);
        n->TextBoxOf("txtBz")->SetText(QStringLiteral("水电"));
        n->resize(900, 320);
        n->show();
        QVERIFY(n->grab().save(dir + "/qtszd_new.png"));
        auto v = Make<frmyw_Qtszd_View>("frmyw_Qtszd_View");
        v->resize(1180, 600);
        v->btnQry_Click();
        v->show();
        QVERIFY(v->grab().save(dir + "/qtszd_view.png"));
        auto r = Make<frmyw_Qtszd_Read>("frmyw_Qtszd_Read");
        QVERIFY(r->SetDocumentId(conv::Val(v->grdView->TextMatrix(1, v->grdView->ColIndex("QtszdId")))));
        r->resize(900, 320);
        r->show();
        QVERIFY(r->grab().save(dir + "/qtszd_read.png"));
    }
};

TVRN_TEST_MAIN(TestQtszd)
#include "tst_qtszd.moc"
