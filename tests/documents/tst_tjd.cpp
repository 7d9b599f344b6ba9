// Price adjustments: lines that hold each goods' prices and stock value old and new,
// without quantity; the save that rewrites the goods' prices, cost and stock value and
// moves no stock.  Its figures (a new cost on stock 4, none, negative), the faults in
// their order with the numeric ones, the data on both engines (the document, the goods'
// prices, cost, value and effective time, stock untouched), a goods read again at the
// save (stock moved meanwhile, a price changed elsewhere), a failure that changes
// nothing, each pair under its own right; the list, the Read form; the windows rendered.
#include "platform/shopclock.h"
#include "cgjhdfixture.h"
#include "found.h"
#include "documents/engine/doclist.h"
#include "documents/engine/doclinegrid.h"
#include "documents/engine/docsave.h"
#include "documents/tjd/tjd_forms.h"
#include "documents/tjd/tjd_row.h"
#include "grids/headerchoices.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/popupdialog.h"
#include <QDialog>
#include "platform/recordset.h"
#include "printing/billprint/billprintkinds.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace cgjhdfx;

namespace {
const QString kFaultHead = QStringLiteral("由于以下原因，未能成功保存，请修正后重试：");

// Two reasons and goods 14 with stock 4 at cost 10 (value 40) beside the fixture's
// goods 11 (no stock) and 13 (stock 40 at cost 10); goods 15 in a subcategory.
void FillTjdRows()
{
    FillFixtureRows();
    Exec("insert into TTjyy (TjyyId, TjyyName) values (1,'季节调价'),(2,'进价变动')");
    Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (2,1,'0101','果汁')");
    Goods(14, "690789", "C-1", "橙汁", 12, 10, 4);
    Goods(15, "690999", "C-2", "苹果汁", 8, 6, 2);
    Exec("update TSp set SpSplbId=2, SpName='苹果''汁' where SpId=15");
    Exec("update TSp set SpPfj2=2.5, SpPfj3=2.4, SpPfj4=2.3, SpPfj5=2.2, SpTjDate=? where SpId=14",
         {QDateTime(QDate(2025, 6, 1), QTime(8, 0))});
    SaveMrzszIndex(QStringLiteral("cboTjdTjyy"), 1);
    SaveMrzszIndex(QStringLiteral("cboTjdYwy"), 1);
    MsgBoxResponder::Clear();
}

void FillTjd()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    FillTjdRows();
}

int BlankRow(const DocNewForm& f) { return f.grdMx->Rows() - 1; }

// Goods into the blank row.
bool Put(DocNewForm& f, long sp) { return f.InitRowById(sp, BlankRow(f)); }

double Sp(long id, const char* column)
{
    return Num(QStringLiteral("select %1 from TSp where SpId=%2").arg(QLatin1String(column)).arg(id));
}

// A document of goods 14 at new cost 12.5 and new wholesale price 15, saved through the form.
double SaveOne(DocNewForm& f, const QString& num, const QDateTime& date)
{
    f.ReadyForNew();
    f.txtNum->SetText(num);
    f.DateBox("dtpDate")->SetValue(date);
    if (!Put(f, 14)) return 0;
    Type(f, 1, "TjdMxSpCbjNew", "12.5");
    Type(f, 1, "TjdMxSpPfjNew", "15");
    f.btnSave_Click();
    return f.IsSaved() ? f.mdblId : 0;
}

bool Hidden(const VSFlexGrid& g, const char* key)
{
    const int c = g.ColIndex(QString::fromLatin1(key));
    return g.ColHidden(c) && g.ColIndent(c) == colclass::kPriceByRight;
}
} // namespace

class TestTjd : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    // The line grid as designed: every column's key, caption, edit class (0 typed,
    // 15 shown, 30 system) and width in twips, in order (the columns' table, a row of it
    // slipped, shows another word or width, or takes typing where it should not).
    void lineGridAsDesigned()
    {
        const QStringList designed{"Fix||30|300", "SpCode|类别码|15|1005", "SpPicture|图片|15|960", "SpTm|条形码|0|1620",
                                   "SpNum|自编号|0|1290", "SpName|名称|15|2535", "SpGgxh|规格型号|15|960", "SpJldw|单位|15|1020",
                                   "TjdMxSpPfjOld|原批发价1|15|1155", "TjdMxSpPfjNew|现批发价1|0|1305", "TjdMxSpPfj2Old|原批发价2|15|1125",
                                   "TjdMxSpPfj2New|现批发价2|0|1185", "TjdMxSpPfj3Old|原批发价3|15|1215", "TjdMxSpPfj3New|现批发价3|0|1200",
                                   "TjdMxSpPfj4Old|原批发价4|15|1215", "TjdMxSpPfj4New|现批发价4|0|1200", "TjdMxSpPfj5Old|原批发价5|15|1155",
                                   "TjdMxSpPfj5New|现批发价5|0|1290", "TjdMxSpLsjOld|原零售价|15|960", "TjdMxSpLsjNew|现零售价|0|960",
                                   "TjdMxSpJhjOld|原进货价|15|960", "TjdMxSpJhjNew|现进货价|0|960", "TjdMxSpKc|库存数量|15|1005",
                                   "TjdMxSpCbjOld|原成本价|15|1005", "TjdMxSpJeOld|原库存金额|15|1170", "TjdMxSpCbjNew|现成本价|0|960",
                                   "TjdMxSpJeNew|现库存金额|15|1170", "TjdMxTzje|调整金额|15|960", "TjdMxSpTjDateOld|原价格生效日期|15|1950",
                                   "SpId|SpId|30|555", "RowState|RowState|30|960"};
        const DocFormRow& row = testsupport::Found(FindDocFormRow(QStringLiteral("Tjd")), "Tjd");
        QStringList columns;
        for (const DocLineColumn& c : row.LineColumns(DocColumnUse::NewOnly))
            columns << QStringLiteral("%1|%2|%3|%4").arg(QString::fromUtf8(c.key), QString::fromUtf8(c.header)).arg(c.colClass).arg(c.width);
        QCOMPARE(columns, designed);
    }

    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        SetModalRunner({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        m_folder.reset();
    }

    // The new stock value is the stock times the new cost, whatever the stock.
    void lineFigures_data()
    {
        QTest::addColumn<double>("kc");
        QTest::addColumn<double>("cbj");
        QTest::addColumn<double>("jeOld");
        QTest::addColumn<double>("jeNew");
        QTest::addColumn<double>("tzje");
        QTest::newRow("stock 4, value 40") << 4.0 << 12.5 << 40.0 << 50.0 << 10.0;
        QTest::newRow("no stock") << 0.0 << 12.5 << 40.0 << 0.0 << -40.0;
        QTest::newRow("negative stock") << -3.0 << 12.5 << -30.0 << -37.5 << -7.5;
        QTest::newRow("rounded") << 3.0 << 0.1234567891 << 0.0 << 0.370370367 << 0.370370367;
    }
    void lineFigures()
    {
        QFETCH(double, kc);
        QFETCH(double, cbj);
        QFETCH(double, jeOld);
        const TjdLineFigures f = TjdWorkOutLine(kc, cbj, jeOld);
        QTEST(f.jeNew, "jeNew");
        QTEST(f.tzje, "tzje");
    }

    // The lines: a fill shows both cells of each pair from the goods; the same goods
    // keeps what was typed, another replaces it; a new cost works out the line and the
    // totals, other prices nothing; the new cost is closed on the blank row; a sort
    // leaves one blank row at the bottom.
    void priceLines()
    {
        testsupport::SqliteOnly("the grid's working is the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillTjdRows();
        auto f = Make<frmyw_Tjd_New>("frmyw_Tjd_New");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("新增《调价单》"));
        QCOMPARE(f->grdMx->Cols(), 31);
        QCOMPARE(f->Combo("cboTjyy")->ItemData(f->Combo("cboTjyy")->ListIndex()), 1);
        QVERIFY(Put(*f, 14));
        QCOMPARE(BlankRow(*f), 2);
        for (const char* k : {"TjdMxSpPfjOld", "TjdMxSpPfjNew"}) QCOMPARE(Cell(*f, 1, k), conv::NumText(12 * 1.3));
        for (const char* k : {"TjdMxSpPfj2Old", "TjdMxSpPfj2New"}) QCOMPARE(Cell(*f, 1, k), QStringLiteral("2.5"));
        for (const char* k : {"TjdMxSpCbjOld", "TjdMxSpCbjNew"}) QCOMPARE(Cell(*f, 1, k), QStringLiteral("10"));
        for (const char* k : {"TjdMxSpJeOld", "TjdMxSpJeNew"}) QCOMPARE(Cell(*f, 1, k), QStringLiteral("40"));
        QCOMPARE(Cell(*f, 1, "TjdMxSpKc"), QStringLiteral("4"));
        QCOMPARE(Cell(*f, 1, "TjdMxTzje"), QStringLiteral("0"));
        QCOMPARE(Cell(*f, 1, "TjdMxSpTjDateOld"), QStringLiteral("2025-06-01 08:00:00"));
        QCOMPARE(f->LineGrid().TotalBox("txtYkcjehj")->Value(), 40.0);

        // Another price changes no figure; the new cost does.
        Type(*f, 1, "TjdMxSpLsjNew", "20");
        QCOMPARE(Cell(*f, 1, "TjdMxSpJeNew"), QStringLiteral("40"));
        Type(*f, 1, "TjdMxSpCbjNew", "12.5");
        QCOMPARE(Cell(*f, 1, "TjdMxSpJeNew"), QStringLiteral("50"));
        QCOMPARE(Cell(*f, 1, "TjdMxTzje"), QStringLiteral("10"));
        QCOMPARE(f->LineGrid().TotalBox("txtXkcjehj")->Value(), 50.0);
        QCOMPARE(f->LineGrid().TotalBox("txtTzjehj")->Value(), 10.0);
        QCOMPARE(f->LineGrid().TotalBox("txtJls")->Value(), 1.0);

        // Goods on another line are refused, typed or pushed; the row keeps what it had.
        QVERIFY(Put(*f, 13));
        MsgBoxResponder::Clear();
        Type(*f, 2, "SpTm", "690789");
        QCOMPARE(Boxes(), QStringList{QStringLiteral("该商品已经存在于明细列表中,请检查,重新输入!")});
        QCOMPARE(Cell(*f, 2, "SpId"), QStringLiteral("13"));
        MsgBoxResponder::Clear();
        QVERIFY(!Put(*f, 14));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("该商品已经存在于明细列表中,请检查,重新输入!")});
        QCOMPARE(Cell(*f, BlankRow(*f), "SpId"), QStringLiteral("-1"));
        f->grdMx->SetRow(2);
        f->btnDel_Click();
        QCOMPARE(BlankRow(*f), 2);
        // The same goods again keeps what was typed; another goods replaces it all.
        QVERIFY(!f->InitRowById(14, 1));
        QCOMPARE(Cell(*f, 1, "TjdMxSpLsjNew"), QStringLiteral("20"));
        QVERIFY(f->InitRowById(13, 1));
        QCOMPARE(Cell(*f, 1, "TjdMxSpLsjNew"), conv::NumText(2 * 1.5));
        QCOMPARE(Cell(*f, 1, "TjdMxSpJeNew"), QStringLiteral("400"));
        QCOMPARE(Cell(*f, 1, "TjdMxTzje"), QStringLiteral("0"));
        QCOMPARE(f->LineGrid().TotalBox("txtTzjehj")->Value(), 0.0);

        // Goods without stock: a new cost leaves nothing in stock, all of the old value goes.
        QVERIFY(Put(*f, 14));
        Type(*f, 2, "TjdMxSpCbjNew", "12.5");
        QVERIFY(Put(*f, 11));
        Type(*f, 3, "TjdMxSpCbjNew", "2");
        QCOMPARE(Cell(*f, 3, "TjdMxSpJeNew"), QStringLiteral("0"));
        QCOMPARE(Cell(*f, 3, "TjdMxTzje"), QStringLiteral("0"));

        // The new cost is closed on the blank row; a new price is open there.
        bool cancel = false;
        f->grdMx_BeforeEdit(BlankRow(*f), Col(*f, "TjdMxSpCbjNew"), cancel);
        QVERIFY(cancel);
        cancel = false;
        f->grdMx_BeforeEdit(BlankRow(*f), Col(*f, "TjdMxSpPfjNew"), cancel);
        QVERIFY(!cancel);
        cancel = false;
        f->grdMx_BeforeEdit(1, Col(*f, "TjdMxSpCbjOld"), cancel);
        QVERIFY(cancel);

        // A sort: the blank row is the last row again, once.
        f->grdMx->SetRow(2);
        f->grdMx->SetCol(Col(*f, "SpName"));
        f->grdMx->SetSort(flex::flexSortStringDescending);
        int blanks = 0;
        for (int r = 1; r < f->grdMx->Rows(); ++r) blanks += Cell(*f, r, "RowState") == QStringLiteral("4");
        QCOMPARE(blanks, 1);
        QCOMPARE(Cell(*f, BlankRow(*f), "RowState"), QStringLiteral("4"));
        QCOMPARE(BlankRow(*f), 4);
        QCOMPARE(f->grdMx->Row(), 2);

        // A deleted line leaves the totals.
        f->grdMx->SetRow(int(FindGrdRowByColText(*f->grdMx, "SpId", "14")));
        f->btnDel_Click();
        QCOMPARE(f->LineGrid().TotalBox("txtJls")->Value(), 2.0);
        QCOMPARE(f->LineGrid().TotalBox("txtTzjehj")->Value(), 0.0);
    }

    // Both fault lists in their order, the numeric faults after them, exact.
    void saveFaults_data() { testsupport::AddEngineRows(); }
    void saveFaults()
    {
        FillTjd();
        auto f = Make<frmyw_Tjd_New>("frmyw_Tjd_New");
        f->txtNum->SetText(QStringLiteral("   "));
        f->Combo("cboTjyy")->SetListIndex(-1);
        f->Combo("cboYwy")->SetListIndex(-1);
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{kFaultHead + "\r\n    “单号”不能空；\r\n    请选择“调价原因”；\r\n    请选择“业务员”；"
                                                  "\r\n    “货物明细列表”中至少要包含一种商品；"});
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        MsgBoxResponder::Clear();
        f->ReadyForNew();
        QVERIFY(Put(*f, 14) && Put(*f, 13));
        // Letters are no price: refused in the cell, which keeps its price.
        Type(*f, 1, "TjdMxSpPfjNew", "abc");
        Type(*f, 1, "TjdMxSpPfjNew", "-2");
        Type(*f, 1, "TjdMxSpCbjNew", "-1");
        Type(*f, 2, "TjdMxSpJhjNew", "");
        f->Combo("cboYwy")->SetListIndex(-1);
        f->btnSave_Click();
        QCOMPARE(Boxes(), (QStringList{QStringLiteral("“现批发价1”中输入的“abc”不是有效的数字，未予接受。"),
                                       kFaultHead + "\r\n    请选择“业务员”；"
                                                    "\r\n    第1行商品“橙汁”的“现批发价1”必须是不小于0的数字；"
                                                    "\r\n    第1行商品“橙汁”的“现成本价”必须是不小于0的数字；"
                                                    "\r\n    第2行商品“芬达”的“现进货价”必须是不小于0的数字；"}));
        QCOMPARE(Num("select count(*) from TTjd"), 0.0);
        // The number taken, alone, once every other fault is mended.
        MsgBoxResponder::Clear();
        QVERIFY(SaveOne(*f, "TJ-1", Day(2)) > 0);
        MsgBoxResponder::Clear();
        QCOMPARE(SaveOne(*f, " TJ-1", Day(3)), 0.0);
        QCOMPARE(Boxes(), QStringList{kFaultHead + "\r\n    “单号”已经被占用；"});
    }

    // The document, its lines and the goods: the prices as typed, the cost 12.5 and the
    // stock value 50 at the save's time, the effective date only recorded, no stock moved.
    void saveEffects_data() { testsupport::AddEngineRows(); }
    void saveEffects()
    {
        FillTjd();
        pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        const double stock = Num("select sum(SpkcSl) from TSpkc");
        auto f = Make<frmyw_Tjd_New>("frmyw_Tjd_New");
        const QDateTime before = QDateTime::fromSecsSinceEpoch(ShopNowMSecs() / 1000);
        f->ReadyForNew();
        f->txtNum->SetText(QStringLiteral(" TJ-1 "));
        f->DateBox("dtpDate")->SetValue(QDateTime(QDate(2025, 12, 20), QTime(9, 0)));  // before the opening: no question
        f->TextBoxOf("txtBz")->SetText(QStringLiteral("春季"));
        QVERIFY(Put(*f, 14) && Put(*f, 13));
        Type(*f, 1, "TjdMxSpCbjNew", "12.5");
        Type(*f, 1, "TjdMxSpPfjNew", "15");
        Type(*f, 1, "TjdMxSpPfj5New", "0");
        f->btnSave_Click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes().join("|")));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QVERIFY(!f->picTop->isEnabled() && !f->picMx->isEnabled() && !f->btnSave->isEnabled());
        QVERIFY(f->btnPrint->isEnabled() && f->btnNext->isEnabled());
        const QString id = conv::NumText(f->mdblId);
        QCOMPARE(testsupport::Value("select TjdNum from TTjd where TjdId=" + id).toString(), QStringLiteral(" TJ-1 "));
        QCOMPARE(Num("select TjdTjyyId from TTjd where TjdId=" + id), 1.0);
        QCOMPARE(Num("select TjdYwyid from TTjd where TjdId=" + id), 1.0);
        QCOMPARE(Num("select TjdJls from TTjd where TjdId=" + id), 2.0);
        QCOMPARE(Num("select TjdYkcjehj from TTjd where TjdId=" + id), 440.0);
        QCOMPARE(Num("select TjdXkcjehj from TTjd where TjdId=" + id), 450.0);
        QCOMPARE(Num("select TjdTzjehj from TTjd where TjdId=" + id), 10.0);
        QCOMPARE(testsupport::Value("select TjdBz from TTjd where TjdId=" + id).toString(), QStringLiteral("春季"));
        QCOMPARE(Num("select count(*) from TTjdMx where TjdMxTjdId=" + id), 2.0);
        const QString line = " from TTjdMx where TjdMxSpId=14 and TjdMxTjdId=" + id;
        QCOMPARE(Num("select TjdMxIndex" + line), 1.0);
        QCOMPARE(Num("select TjdMxSpPfjOld" + line), 12 * 1.3);
        QCOMPARE(Num("select TjdMxSpPfjNew" + line), 15.0);
        QCOMPARE(Num("select TjdMxSpPfj5New" + line), 0.0);
        QCOMPARE(Num("select TjdMxSpKc" + line), 4.0);
        QCOMPARE(Num("select TjdMxSpCbjOld" + line), 10.0);
        QCOMPARE(Num("select TjdMxSpCbjNew" + line), 12.5);
        QCOMPARE(Num("select TjdMxSpJeOld" + line), 40.0);
        QCOMPARE(Num("select TjdMxSpJeNew" + line), 50.0);
        QCOMPARE(Num("select TjdMxTzje" + line), 10.0);
        QCOMPARE(conv::ToDate(testsupport::Value("select TjdMxSpTjDateOld" + line)), QDateTime(QDate(2025, 6, 1), QTime(8, 0)));
        QCOMPARE(Sp(14, "SpPfj"), 15.0);
        QCOMPARE(Sp(14, "SpPfj2"), 2.5);
        QCOMPARE(Sp(14, "SpPfj5"), 0.0);
        QCOMPARE(Sp(14, "SpCbj"), 12.5);
        QCOMPARE(Sp(14, "SpJe"), 50.0);
        QCOMPARE(Sp(14, "SpKc"), 4.0);
        // The prices take effect at the save, not on the effective date.
        const QDateTime tj = conv::ToDate(testsupport::Value("select SpTjDate from TSp where SpId=14"));
        QVERIFY2(tj >= before && tj <= ShopNow(), qPrintable(tj.toString()));
        // A line whose new values are the old ones is written all the same.
        QCOMPARE(Sp(13, "SpJe"), 400.0);
        QVERIFY(conv::ToDate(testsupport::Value("select SpTjDate from TSp where SpId=13")) >= before);
        QCOMPARE(Num("select sum(SpkcSl) from TSpkc"), stock);
    }

    // Read again inside the save: stock that moved since the fill gives the new value at
    // the stock as it is now; a price or cost changed elsewhere refuses, and so does a
    // failure in the writes, changing nothing.
    void readAgain_data() { testsupport::AddEngineRows(); }
    void readAgain()
    {
        FillTjd();
        auto f = Make<frmyw_Tjd_New>("frmyw_Tjd_New");
        QVERIFY(Put(*f, 14));
        Type(*f, 1, "TjdMxSpCbjNew", "12.5");
        const DocDraft filled = f->Draft();
        // Another workstation received 2 more at the same cost.
        Exec("update TSp set SpKc=6, SpJe=60 where SpId=14");
        DocSaveOutcome out = SaveNewDocument(TjdFormRow(), filled, true);
        QVERIFY(out.saved);
        const QString line = " from TTjdMx where TjdMxTjdId=" + conv::NumText(out.id);
        QCOMPARE(Num("select TjdMxSpKc" + line), 6.0);
        QCOMPARE(Num("select TjdMxSpJeOld" + line), 60.0);
        QCOMPARE(Num("select TjdMxSpJeNew" + line), 75.0);
        QCOMPARE(Num("select TjdMxTzje" + line), 15.0);
        QCOMPARE(Num("select TjdTzjehj from TTjd where TjdId=" + conv::NumText(out.id)), 15.0);
        QCOMPARE(Sp(14, "SpJe"), 75.0);

        // A cost or a price changed elsewhere since the fill.
        struct Moved {
            const char* column;
            double value;
        };
        for (const Moved m : {Moved{"SpCbj", 11}, Moved{"SpLsj", 1}}) {
            Exec("update TSp set SpCbj=12.5, SpPfj=?, SpJe=75 where SpId=14", {12 * 1.3});
            f->ReadyForNew();
            f->txtNum->SetText(QStringLiteral("TJ-") + QLatin1String(m.column));
            QVERIFY(Put(*f, 14));
            Type(*f, 1, "TjdMxSpPfjNew", "20");
            Exec(QStringLiteral("update TSp set %1=? where SpId=14").arg(QLatin1String(m.column)), {m.value});
            MsgBoxResponder::Clear();
            f->btnSave_Click();
            QVERIFY(!f->IsSaved());
            QCOMPARE(Boxes(), QStringList{QStringLiteral("第1行商品“橙汁”的价格已经被其他用户修改，请删除该行后重新输入。")});
            QCOMPARE(Sp(14, "SpPfj"), 12 * 1.3);
            QCOMPARE(Num("select count(*) from TTjd"), 1.0);
        }

        // A failure inside the save: nothing of it stays.
        Exec("update TSp set SpLsj=18 where SpId=14");
        f->ReadyForNew();
        QVERIFY(Put(*f, 14));
        Type(*f, 1, "TjdMxSpPfjNew", "30");
        FailOn("TTjdMx", "INSERT");
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QVERIFY(!f->IsSaved());
        QCOMPARE(Num("select count(*) from TTjd"), 1.0);
        QCOMPARE(Sp(14, "SpPfj"), 12 * 1.3);
        QVERIFY(f->btnSave->isEnabled());
    }

    // Each pair under its own right, the cost figures under the cost right: hidden in the
    // grid and the totals, not written, Null in print.
    void rights_data() { testsupport::AddEngineRows(); }
    void rights()
    {
        FillTjd();
        GrantOnly({"Tjd_New", "Tjd_Read", "Tjd_View", "Tjd_Print", "SpPfj_Gl", "SpLsj_Gl"});
        auto f = Make<frmyw_Tjd_New>("frmyw_Tjd_New");
        for (const char* k : {"TjdMxSpPfj2Old", "TjdMxSpPfj2New", "TjdMxSpJhjNew", "TjdMxSpCbjOld", "TjdMxSpCbjNew", "TjdMxSpJeOld",
                              "TjdMxSpJeNew", "TjdMxTzje"})
            QVERIFY2(Hidden(*f->grdMx, k), k);
        for (const char* k : {"TjdMxSpPfjNew", "TjdMxSpLsjOld", "TjdMxSpKc"}) QVERIFY2(!f->grdMx->ColHidden(Col(*f, k)), k);
        f->show();
        QVERIFY(!f->LineGrid().TotalBox("txtYkcjehj")->isVisible() && !f->LineGrid().TotalLabel("txtTzjehj")->isVisible());
        QVERIFY(f->LineGrid().TotalBox("txtJls")->isVisible());
        QVERIFY(Put(*f, 14));
        bool cancel = false;
        f->grdMx_BeforeEdit(1, Col(*f, "TjdMxSpCbjNew"), cancel);
        QVERIFY(cancel);
        Type(*f, 1, "TjdMxSpPfjNew", "16");
        Type(*f, 1, "TjdMxSpLsjNew", "19");
        // Cells the operator cannot see, changed behind the grid: never written.
        f->LineGrid().SetCell(1, "TjdMxSpCbjNew", "99");
        f->LineGrid().SetCell(1, "TjdMxSpPfj2New", "abc");
        f->LineGrid().SetCell(1, "TjdMxSpJhjNew", "77");
        // Another changed a price the operator cannot see: it stays as the other left it.
        Exec("update TSp set SpPfj3=9 where SpId=14");
        f->btnSave_Click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes().join("|")));
        QCOMPARE(Sp(14, "SpPfj"), 16.0);
        QCOMPARE(Sp(14, "SpLsj"), 19.0);
        QCOMPARE(Sp(14, "SpPfj2"), 2.5);
        QCOMPARE(Sp(14, "SpPfj3"), 9.0);
        QCOMPARE(Sp(14, "SpJhj"), 12.0);
        QCOMPARE(Sp(14, "SpCbj"), 10.0);
        QCOMPARE(Sp(14, "SpJe"), 40.0);
        const QString line = " from TTjdMx where TjdMxTjdId=" + conv::NumText(f->mdblId);
        QCOMPARE(Num("select TjdMxSpCbjNew" + line), 10.0);
        QCOMPARE(Num("select TjdMxSpJhjNew" + line), 12.0);
        QCOMPARE(Num("select TjdMxSpPfj3Old" + line), 9.0);

        // Print: the pairs without their right and the cost figures Null.
        const auto d = BuildBillPrintData(testsupport::Found(FindBillPrintKind("Tjd"), "Tjd"), f->mdblId);
        QVERIFY(d && d->mx->RecordCount() == 1);
        d->mx->MoveFirst();
        for (const char* k : {"TjdMxSpCbjOld", "TjdMxSpCbjNew", "TjdMxSpJeNew", "TjdMxTzje", "TjdMxSpPfj2Old", "TjdMxSpJhjNew"})
            QVERIFY2(d->mx->Value(QString::fromLatin1(k)).isNull(), k);
        for (const char* k : {"TjdMxSpPfjNew", "TjdMxSpLsjOld", "TjdMxSpKc"}) QVERIFY2(!d->mx->Value(QString::fromLatin1(k)).isNull(), k);

        // The list and the Read form hide the same.
        auto v = Make<frmyw_Tjd_View>("frmyw_Tjd_View");
        for (const char* k : {"TjdYkcjehj", "TjdXkcjehj", "TjdTzjehj"}) QVERIFY2(Hidden(*v->grdView, k), k);
        auto r = Make<frmyw_Tjd_Read>("frmyw_Tjd_Read");
        QVERIFY(r->SetDocumentId(f->mdblId));
        QVERIFY(Hidden(*r->grdMx, "TjdMxSpCbjNew") && Hidden(*r->grdMx, "TjdMxSpPfj2Old"));
        QVERIFY(!r->grdMx->ColHidden(r->grdMx->ColIndex("TjdMxSpPfjNew")));
    }

    // The list: every document without criteria, the goods met on one line, the
    // category with its subcategories, a quote; the Read form shows what was saved.
    void listAndRead_data() { testsupport::AddEngineRows(); }
    void listAndRead()
    {
        FillTjd();
        auto f = Make<frmyw_Tjd_New>("frmyw_Tjd_New");
        QVERIFY(SaveOne(*f, "TJ-1", Day(2)) > 0);
        f->ReadyForNew();
        f->txtNum->SetText(QStringLiteral("TJ-2"));
        f->TextBoxOf("txtBz")->SetText(QStringLiteral("王'五"));
        Choose(*f, "cboTjyy", 2);
        QVERIFY(Put(*f, 15) && Put(*f, 13));
        f->btnSave_Click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes().join("|")));
        const double second = f->mdblId;
        auto v = Make<frmyw_Tjd_View>("frmyw_Tjd_View");
        QCOMPARE(v->windowTitle(), QStringLiteral("浏览《调价单》"));
        v->btnQry_Click();
        QCOMPARE(v->txtResultJls->Value(), 2.0);
        const auto& crit = TjdFormRow().list.criteria;
        auto at = [&](const char* control) {
            for (size_t i = 0; i < crit.size(); ++i)
                if (QLatin1String(crit[i].control) == QLatin1String(control)) return i;
            return size_t(0);
        };
        struct Case {
            const char* name;
            std::function<void(std::vector<DocListValue>&)> set;
            long count;
        };
        const Case cases[] = {
            {"nothing", [](auto&) {}, 2},
            {"goods on one line", [&](auto& x) { x[at("txtSpName")].text = QStringLiteral("芬"); }, 1},
            {"several lines, listed once", [&](auto& x) { x[at("txtSpGgxh")].text = QStringLiteral("500ml"); }, 2},
            {"quoted", [&](auto& x) { x[at("txtSpName")].text = QStringLiteral("果'汁"); }, 1},
            {"category only", [&](auto& x) { x[at("txtSpCode")].text = "01"; x[at("txtSpCode")].id = 1; }, 2},
            {"subcategory", [&](auto& x) { x[at("txtSpCode")].text = "0101"; x[at("txtSpCode")].id = 2; }, 1},
            {"sub not asked", [&](auto& x) { x[at("txtSpCode")].text = "01"; x[at("txtSpCode")].id = 1; x[at("txtSpTm")].text = "690999"; }, 0},
            {"sub asked", [&](auto& x) { x[at("txtSpCode")].text = "01"; x[at("txtSpCode")].id = 1; x[at("txtSpCode")].subKinds = true;
                                         x[at("txtSpTm")].text = "690999"; }, 1},
            {"reason", [&](auto& x) { x[at("cboTjyy")].id = 2; }, 1},
            {"remark quote", [&](auto& x) { x[at("txtBz")].text = QStringLiteral("王'五"); }, 1},
        };
        for (const Case& c : cases) {
            std::vector<DocListValue> x = v->Values();
            c.set(x);
            QCOMPARE(RunDocList(TjdFormRow(), x).count, c.count);
        }
        auto r = Make<frmyw_Tjd_Read>("frmyw_Tjd_Read");
        QVERIFY(r->SetDocumentId(second));
        QCOMPARE(r->windowTitle(), QStringLiteral("回顾《调价单》"));
        QCOMPARE(r->Box("txtTjyy")->Text(), QStringLiteral("进价变动"));
        QCOMPARE(r->Box("txtBz")->Text(), QStringLiteral("王'五"));
        QCOMPARE(r->grdMx->Rows(), 3);
        QCOMPARE(r->grdMx->TextMatrix(1, r->grdMx->ColIndex("SpName")), QStringLiteral("苹果'汁"));
    }

    // The Edit changes the header alone, in its own fault order; a new effective date
    // re-applies nothing; the list offers no delete.
    void headerEdit_data() { testsupport::AddEngineRows(); }
    void headerEdit()
    {
        FillTjd();
        auto n = Make<frmyw_Tjd_New>("frmyw_Tjd_New");
        const double id = SaveOne(*n, "TJ-1", Day(2));
        QVERIFY(id > 0 && SaveOne(*n, "TJ-2", Day(3)) > 0);
        const QString sid = conv::NumText(id);
        // Another adjustment set the goods' prices since; the Edit must leave them.
        Exec("update TSp set SpPfj=99, SpCbj=20, SpJe=80 where SpId=14");
        const QVariant tj = testsupport::Value("select SpTjDate from TSp where SpId=14");
        auto v = Make<frmyw_Tjd_View>("frmyw_Tjd_View");
        QVERIFY(v->btnDel->isHidden());
        v->btnQry_Click();
        auto e = Make<frmyw_Tjd_Edit>("frmyw_Tjd_Edit");
        QVERIFY(e && e->SetDocumentId(id));
        QCOMPARE(e->windowTitle(), QStringLiteral("修改《调价单》"));
        QCOMPARE(e->grdMx->Rows(), 2);
        auto* num = qobject_cast<TextBox*>(e->Input("txtNum"));
        auto* ywy = qobject_cast<ComboBox*>(e->Input("cboYwy"));
        auto* tjyy = qobject_cast<ComboBox*>(e->Input("cboTjyy"));
        auto* date = qobject_cast<DatePicker*>(e->Input("dtpDate"));
        QVERIFY(num && ywy && tjyy && date && e->Input("txtBz"));
        QCOMPARE(date->Value(), Day(2));
        num->SetText(QStringLiteral("  "));
        ywy->SetListIndex(-1);
        tjyy->SetListIndex(-1);
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{kFaultHead + "\r\n    “单号”不能空；\r\n    请选择“业务员”；\r\n    请选择“调价原因”；"});
        num->SetText(QStringLiteral("TJ-2"));
        ywy->SetListIndex(GetCboIndexByItemData(*ywy, 1));
        tjyy->SetListIndex(GetCboIndexByItemData(*tjyy, 2));
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{kFaultHead + "\r\n    “单号”已经被占用；"});
        num->SetText(QStringLiteral("TJ-1A"));
        date->SetValue(Day(20, 15));
        qobject_cast<TextBox*>(e->Input("txtBz"))->SetText(QStringLiteral("改期"));
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QVERIFY(e->IsSaved());
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功修改。")});
        QCOMPARE(testsupport::Value("select TjdNum from TTjd where TjdId=" + sid).toString(), QStringLiteral("TJ-1A"));
        QCOMPARE(conv::ToDate(testsupport::Value("select TjdDate from TTjd where TjdId=" + sid)), Day(20, 15));
        QCOMPARE(Num("select TjdTjyyId from TTjd where TjdId=" + sid), 2.0);
        QCOMPARE(testsupport::Value("select TjdBz from TTjd where TjdId=" + sid).toString(), QStringLiteral("改期"));
        QCOMPARE(Num("select TjdTzjehj from TTjd where TjdId=" + sid), 10.0);
        QCOMPARE(Num("select TjdMxSpCbjNew from TTjdMx where TjdMxTjdId=" + sid), 12.5);
        QCOMPARE(Sp(14, "SpPfj"), 99.0);
        QCOMPARE(Sp(14, "SpCbj"), 20.0);
        QCOMPARE(testsupport::Value("select SpTjDate from TSp where SpId=14"), tj);
        const int row = int(FindGrdRowByColText(*v->grdView, "TjdId", sid));
        QCOMPARE(v->grdView->TextMatrix(row, v->grdView->ColIndex("TjdNum")), QStringLiteral("TJ-1A"));
        QCOMPARE(v->grdView->TextMatrix(row, v->grdView->ColIndex("TjyyName")), QStringLiteral("进价变动"));
    }

    // The Edit form's menu: goods, reason and salesman to add or correct, the price
    // query and the two settings; 修改数据 → 商品 corrects the goods of the current line.
    void headerEditTools_data() { testsupport::AddEngineRows(); }
    void headerEditTools()
    {
        FillTjd();
        auto n = Make<frmyw_Tjd_New>("frmyw_Tjd_New");
        const double id = SaveOne(*n, "TJ-1", Day(2));
        auto e = Make<frmyw_Tjd_Edit>("frmyw_Tjd_Edit");
        QVERIFY(e && e->SetDocumentId(id));
        QStringList tools;
        for (const char* b : {"bndAdd", "bndEdit", "bndQuick", "bndSetting"})
            for (BandTool* t : e->mnuMain->Bands(QString::fromLatin1(b))->AllTools()) tools << t->Name() + u'|' + t->Caption();
        QCOMPARE(tools, (QStringList{"tolAddSp|商品", "tolAddTjyy|调价原因", "tolAddYwy|业务员", "tolEditSp|商品", "tolEditTjyy|调价原因",
                                     "tolEditYwy|业务员", "tolQuickPriceViewer|商品询价", "tolSettingComboDef|初始默认",
                                     "tolSettingOpAuto|操作自动化"}));
        QStringList bar;
        for (BandTool* t : e->mnuMain->Bands(QStringLiteral("bndMenu"))->AllTools()) bar << t->Caption();
        QCOMPARE(bar, (QStringList{"补充数据(&A)", "修改数据(&E)", "快捷功能(&K)", "相关设置(&O)"}));
        QVERIFY(e->abrPopMenu->Bands(QStringLiteral("popMx"))->FindTool(QStringLiteral("mnuMxExportExcel")));
        e->resize(1100, 600);
        e->show();
        QVERIFY(e->grab().save(QStringLiteral("tjd_edit_%1.png").arg(testsupport::EngineName(testsupport::CurrentEngine()))));

        QStringList seen;
        SetModalRunner([&](QDialog& d) {
            seen << d.objectName();
            if (auto* sp = dynamic_cast<SpEditPopup*>(&d)) {
                sp->mstrSpTm = QStringLiteral("6900");
                sp->mstrSpNum = QStringLiteral("N-1");
                sp->mstrSpName = QStringLiteral("新名");
                sp->mstrSpGgxh = QStringLiteral("500ml");
                static_cast<PopupDialog&>(d).mblnIsCancel = false;
                d.accept();
            } else {
                d.reject();
            }
            return d.result();
        });
        e->grdMx->SetRow(1);
        const QString sp = e->grdMx->TextMatrix(1, e->grdMx->ColIndex(QStringLiteral("SpId")));
        e->EditToolClick(QStringLiteral("TOLEDITSP"));
        QCOMPARE(seen, QStringList{QStringLiteral("frmpop_EditSp")});
        QCOMPARE(e->grdMx->TextMatrix(1, e->grdMx->ColIndex(QStringLiteral("SpName"))), QStringLiteral("新名"));
        QCOMPARE(e->grdMx->TextMatrix(1, e->grdMx->ColIndex(QStringLiteral("SpId"))), sp);
        // The settings open their dialogs, the default one for this form.
        seen.clear();
        e->EditToolClick(QStringLiteral("tolSettingComboDef"));
        e->EditToolClick(QStringLiteral("tolSettingOpAuto"));
        QCOMPARE(seen, (QStringList{"frmsys_DefSetting", "frmsys_OperateSetting"}));
        // A reason added here joins the list once and is chosen.
        SetModalRunner([](QDialog& d) {
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("txtName"));
            auto* save = d.findChild<QPushButton*>(QStringLiteral("btnSave"));
            if (!name || !save) {
                d.reject();
                return d.result();
            }
            name->setText(QStringLiteral("促销调整"));
            if (auto* num = d.findChild<QLineEdit*>(QStringLiteral("txtNum"))) num->setText(QStringLiteral("09"));
            save->click();
            return d.result();
        });
        auto* tjyy = qobject_cast<ComboBox*>(e->Input("cboTjyy"));
        const int before = tjyy->ListCount();
        e->EditToolClick(QStringLiteral("tolAddTjyy"));
        QCOMPARE(tjyy->ListCount(), before + 1);
        QCOMPARE(tjyy->currentText(), QStringLiteral("促销调整"));
        // Each header tool opens its record's own window, the edit ones on the chosen record.
        auto* ywy = qobject_cast<ComboBox*>(e->Input("cboYwy"));
        QVERIFY(ywy && ywy->ListCount() > 0 && tjyy->ListCount() > 0);
        ywy->SetListIndex(0);
        tjyy->SetListIndex(0);
        SetModalRunner([&](QDialog& d) {
            seen << d.objectName();
            d.reject();
            return d.result();
        });
        const char* const opens[][2] = {{"tolAddTjyy", "frmyw_Tjyy_New"},
                                        {"tolEditTjyy", "frmyw_Tjyy_Edit"},
                                        {"tolAddYwy", "frmyw_Ywy_New"},
                                        {"tolEditYwy", "frmyw_Ywy_Edit"}};
        for (const auto& o : opens) {
            seen.clear();
            e->EditToolClick(QString::fromLatin1(o[0]));
            QCOMPARE(seen, QStringList{QString::fromLatin1(o[1])});
        }
        SetModalRunner({});
    }

    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillTjdRows();
        const QString dir = QCoreApplication::applicationDirPath();
        auto f = Make<frmyw_Tjd_New>("frmyw_Tjd_New");
        QVERIFY(SaveOne(*f, "TJD-20260302-0001", Day(2)) > 0);
        f->ReadyForNew();
        f->TextBoxOf("txtBz")->SetText(QStringLiteral("春季调价"));
        QVERIFY(Put(*f, 14) && Put(*f, 13) && Put(*f, 15));
        Type(*f, 1, "TjdMxSpPfjNew", "16");
        Type(*f, 2, "TjdMxSpCbjNew", "10.5");
        f->resize(1280, 560);
        f->show();
        QVERIFY(f->grab().save(dir + "/tjd_new_figures.png"));  // where the new cost was typed
        f->grdMx->ShowCell(1, 0);
        QVERIFY(f->grab().save(dir + "/tjd_new.png"));
        auto v = Make<frmyw_Tjd_View>("frmyw_Tjd_View");
        v->resize(1280, 600);
        v->btnQry_Click();
        v->show();
        QVERIFY(v->grab().save(dir + "/tjd_view.png"));
        auto r = Make<frmyw_Tjd_Read>("frmyw_Tjd_Read");
        QVERIFY(r->SetDocumentId(conv::Val(v->grdView->TextMatrix(1, v->grdView->ColIndex("TjdId")))));
        r->resize(1280, 500);
        r->show();
        QVERIFY(r->grab().save(dir + "/tjd_read.png"));
    }
};

TVRN_TEST_MAIN(TestTjd)
#include "tst_tjd.moc"
