// The stock-line documents on the document engine: the transfer (Dkd), the other
// stock-in (Qtjcd) and stock-out (Qtccd).  Their differences from the other kinds as a
// table driven through the forms by name (captions, header, grid columns, totals,
// tools); the save's faults in their order, the transfer's warehouse fault second; the
// grid's quantity entry and merge; the data effects of a new document, an edit that
// changes a warehouse and a quantity, the edit to before the opening date and the
// delete, each checked against the stock rebuild; the list's criteria and sums; and
// the windows rendered to PNG files.
//
// The ground is the stock rebuild's fixture (goods 21-27, 甲仓 1 and 乙仓 2, the opening
// O2 on 2026-02-01 08:00 with 21: 10 in 甲仓 and 5 in 乙仓, 22: 4 in 甲仓) and 丙仓 3.
#include "popups/orderstock/stocklimitlist.h"
#include "found.h"
#include "cgjhdfixture.h"
#include "stockkindsfixture.h"
#include "documents/dkd/dkd_row.h"
#include "documents/dkd/dkd_forms.h"
#include "documents/dkd/frmyw_Dkd_New.h"
#include "documents/engine/doclist.h"
#include "documents/engine/docsave.h"
#include "documents/engine/doceditform.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docreadform.h"
#include "documents/qtccd/qtccd_row.h"
#include "documents/qtjcd/qtjcd_row.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "printing/billprint/billprintkinds.h"
#include <QTabWidget>
#include <memory>
#include <tuple>

using namespace cgjhdfx;
using rebuildfx::Feb;
using rebuildfx::kO2;

namespace {

long Ground(bool sqliteOnly = false)
{
    testsupport::UseMainDatabase(sqliteOnly ? DbEngine::SQLite : testsupport::CurrentEngine());
    rebuildfx::Master();
    Exec("insert into TCk (CkId, CkNum, CkName) values (3,'03','丙仓')");
    const long szqc = rebuildfx::Openings().o2;
    MsgBoxResponder::Clear();
    return szqc;
}

QString Differences(long szqc) { return stockkindsfx::StockDifferences(szqc).join(QStringLiteral("; ")); }

std::unique_ptr<DocNewForm> NewForm(const QString& code)
{
    QWidget* w = formregistry::Create(QString::fromLatin1(testsupport::Found(FindDocKind(code), code).formNew));
    auto* f = dynamic_cast<DocNewForm*>(w);
    if (!f) delete w;
    return std::unique_ptr<DocNewForm>(f);
}
std::unique_ptr<DocEditForm> EditForm(const QString& code, double id)
{
    QWidget* w = formregistry::Create(QString::fromLatin1(testsupport::Found(FindDocKind(code), code).formEdit));
    auto* f = dynamic_cast<DocEditForm*>(w);
    if (!f) delete w;
    if (f && !f->SetDocumentId(id)) {
        delete f;
        f = nullptr;
    }
    return std::unique_ptr<DocEditForm>(f);
}
std::unique_ptr<DocListForm> ListForm(const QString& code)
{
    QWidget* w = formregistry::Create(QString::fromLatin1(testsupport::Found(FindDocKind(code), code).formView));
    auto* f = dynamic_cast<DocListForm*>(w);
    if (!f) delete w;
    return std::unique_ptr<DocListForm>(f);
}

bool Push(DocNewForm& f, long sp) { return static_cast<SpLineTarget&>(f).InitRowById(sp, f.grdMx->Rows() - 1); }
QByteArray Key(const QString& code, const char* suffix) { return (code + QStringLiteral("Mx") + QLatin1String(suffix)).toLatin1(); }

// The header of a document of the kind: warehouse `ck` (a transfer's from-warehouse, into
// `inCk`), the reason and the salesman.
void Header(DocNewForm& f, const QString& code, const QString& num, const QDateTime& date, long ck, long inCk = 2)
{
    f.txtNum->SetText(num);
    f.DateBox("dtpDate")->SetValue(date);
    if (code == QLatin1String("Dkd")) {
        Choose(f, "cboCkOut", int(ck));
        Choose(f, "cboCkIn", int(inCk));
    } else {
        Choose(f, "cboCk", int(ck));
        Choose(f, code == QLatin1String("Qtjcd") ? "cboQtjcyy" : "cboQtccyy", 1);
    }
    Choose(f, "cboYwy", 1);
}

// A document of the lines (goods, quantity) saved on the New form; its id, 0 when not saved.
double Save(DocNewForm& f, const QString& code, const QString& num, const QDateTime& date, long ck, long inCk,
            const std::vector<std::pair<long, double>>& lines)
{
    f.ReadyForNew();
    Header(f, code, num, date, ck, inCk);
    for (const auto& [sp, sl] : lines) {
        const int row = f.BlankRow();
        if (!Push(f, sp)) return 0;
        Type(f, row, Key(code, "Sl").constData(), conv::NumText(sl));
    }
    if (date < pdatSzqcDate) MsgBoxResponder::PushAnswer(vb::vbYes);
    f.btnSave_Click();
    return f.IsSaved() ? f.mdblId : 0;
}

QStringList Tools(const ActiveBar& bar, const char* band)
{
    QStringList out;
    Band* b = bar.Bands(QString::fromLatin1(band));
    if (b)
        for (const BandTool* t : b->AllTools()) out << t->Name();
    return out;
}

QStringList Keys(const VSFlexGrid& g)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c) out << g.ColKey(c);
    return out;
}

QString Faults(const QStringList& f) { return DocFaultMessage(f); }

} // namespace

class TestStockLines : public QObject {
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

    // ---------------------------------------------------------------- the kinds' differences

    void differences_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("combos");
        QTest::addColumn<int>("newCols");
        QTest::addColumn<int>("editCols");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QString>("merge");
        QTest::addColumn<bool>("autoSort");
        QTest::addColumn<QStringList>("addTools");
        QTest::addColumn<QStringList>("editTools");
        QTest::newRow("Dkd") << "Dkd" << "新增《调库单》" << QStringList{"cboCkOut", "cboCkIn", "cboYwy"} << 16 << 17
                             << QStringList{"txtJls", "txtSlh"} << "合并同一商品的数量" << true
                             << QStringList{"tolAddSp", "tolAddCk", "tolAddYwy"}
                             << QStringList{"tolEditSp", "tolEditCkOut", "tolEditCkIn", "tolEditYwy"};
        QTest::newRow("Qtjcd") << "Qtjcd" << "新增《其他进仓单》" << QStringList{"cboCk", "cboQtjcyy", "cboYwy"} << 20 << 19
                               << QStringList{"txtJls", "txtSlh", "txtJeh"} << "合并相同单价同一商品的数量" << false
                               << QStringList{"tolAddSp", "tolAddCk", "tolAddQtjcyy", "tolAddYwy"}
                               << QStringList{"tolEditSp", "tolEditCk", "tolEditQtjcyy", "tolEditYwy"};
        QTest::newRow("Qtccd") << "Qtccd" << "新增《其他出仓单》" << QStringList{"cboCk", "cboQtccyy", "cboYwy"} << 20 << 19
                               << QStringList{"txtJls", "txtSlh", "txtJeh"} << "合并相同单价同一商品的数量" << true
                               << QStringList{"tolAddSp", "tolAddCk", "tolAddQtccyy", "tolAddYwy"}
                               << QStringList{"tolEditSp", "tolEditCk", "tolEditQtccyy", "tolEditYwy"};
    }
    void differences()
    {
        QFETCH(QString, code);
        QFETCH(QString, caption);
        QFETCH(QStringList, combos);
        QFETCH(int, newCols);
        QFETCH(int, editCols);
        QFETCH(QStringList, totals);
        QFETCH(QString, merge);
        QFETCH(bool, autoSort);
        QFETCH(QStringList, addTools);
        QFETCH(QStringList, editTools);
        testsupport::SqliteOnly("the forms' make-up is the same on either engine");
        Ground(true);
        auto f = NewForm(code);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), caption);
        for (const QString& c : combos) QVERIFY2(f->Combo(c.toLatin1().constData()), qPrintable(c));
        QCOMPARE(f->grdMx->Cols(), newCols);
        // No price cell on a transfer; the others' cost price comes with the goods, never typed.
        QCOMPARE(Keys(*f->grdMx).contains(QString::fromLatin1(Key(code, "Cbj"))), code != QLatin1String("Dkd"));
        QVERIFY(!Keys(*f->grdMx).contains(QString::fromLatin1(Key(code, "Jhj"))));
        for (const char* name : {"txtJls", "txtSlh", "txtJeh", "txtQtfy", "txtZje"})
            QCOMPARE(f->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr, totals.contains(QString::fromLatin1(name)));
        QCOMPARE(Tools(*f->mnuMain, "bndAdd"), addTools);
        QCOMPARE(Tools(*f->mnuMain, "bndEdit"), editTools);
        const QStringList other = Tools(*f->mnuMain, "popMxBtn");
        QCOMPARE(other, (QStringList{"tolMxBtnKcShortList", "tolMxBtnKcOverList", "tolMxBtnMergeSl"}));
        QCOMPARE(testsupport::Found(f->mnuMain->Bands("popMxBtn")->FindTool("tolMxBtnMergeSl"), "tolMxBtnMergeSl").Caption(), merge);
        QCOMPARE(Tools(*f->mnuMain, "bndSetting").contains("tolSettingAutoSort"), autoSort);
        // The short stock list opens beside the form, on the warehouse the kind hands over.
        MsgBoxResponder::Clear();
        f->ToolClick("tolMxBtnKcShortList");
        auto* shortList = qobject_cast<StockLimitList*>(formregistry::FindLoaded(QStringLiteral("frmpop_KcShortList")));
        QVERIFY(shortList && shortList->isVisible());
        const ComboBox* ck = f->Combo(code == QLatin1String("Dkd") ? "cboCkIn" : "cboCk");
        QCOMPARE(shortList->mlngCkId, ck->ListIndex() >= 0 ? long(ck->ItemData(ck->ListIndex())) : -2L);
        UnloadPushBrowser(QStringLiteral("frmpop_KcShortList"));
        // The Edit form: the loaded quantity, no stock figures, no merge.
        const double id = Save(*f, code, "S-1", Feb(10), 1, 2, {{21, 1}});
        QVERIFY(id > 0);
        auto e = EditForm(code, id);
        QVERIFY(e);
        QCOMPARE(e->grdMx->Cols(), editCols);
        QVERIFY(Keys(*e->grdMx).contains(QString::fromLatin1(Key(code, "SlOld"))));
        QVERIFY(!Tools(*e->mnuMain, "popMxBtn").contains("tolMxBtnMergeSl"));
        QVERIFY(formregistry::IsRegistered(QString::fromLatin1(testsupport::Found(FindDocKind(code), code).formRead)));
        QVERIFY(formregistry::IsRegistered(QString::fromLatin1(testsupport::Found(FindDocKind(code), code).formView)));
    }

    // The two other-stock kinds' own words, as a clerk reads them on each form.
    void otherStockTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("captions");  // new, edit, view, read
        QTest::addColumn<QString>("reasonBox");
        QTest::addColumn<QString>("reasonLabel");
        QTest::addColumn<QString>("reasonFault");
        QTest::addColumn<QString>("listLabel");
        QTest::addColumn<QString>("listColumn");
        QTest::addColumn<QString>("listCaption");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("Qtjcd") << "Qtjcd"
                               << QStringList{"新增《其他进仓单》", "修改《其他进仓单》", "浏览《其他进仓单》", "回顾《其他进仓单》"}
                               << "cboQtjcyy" << "进仓原因(&2)" << "请选择“进仓原因”；" << "进仓原因(&1)" << "QtjcyyName" << "进仓原因"
                               << "确认删除其他进仓单“Q-7”吗？" << "不能删除该其他进仓单，详细原因如下：";
        QTest::newRow("Qtccd") << "Qtccd"
                               << QStringList{"新增《其他出仓单》", "修改《其他出仓单》", "浏览《其他出仓单》", "回顾《其他出仓单》"}
                               << "cboQtccyy" << "出仓原因(&2)" << "请选择“出仓原因”；" << "出仓原因(&1)" << "QtccyyName" << "出仓原因"
                               << "确认删除其他出仓单“Q-7”吗？" << "不能删除该其他出仓单，详细原因如下：";
    }
    void otherStockTexts()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, captions);
        QFETCH(QString, reasonBox);
        QFETCH(QString, reasonLabel);
        QFETCH(QString, reasonFault);
        QFETCH(QString, listLabel);
        QFETCH(QString, listColumn);
        QFETCH(QString, listCaption);
        QFETCH(QString, question);
        QFETCH(QString, refusal);
        const DocFormRow row = OtherStockFormRow(code.toLatin1().constData());
        QCOMPARE(QString::fromLatin1(row.code), code);
        const auto& c = row.header.captions;
        QCOMPARE((QStringList{QString::fromUtf8(c.newForm), QString::fromUtf8(c.editForm), QString::fromUtf8(c.viewForm),
                              QString::fromUtf8(c.readForm)}),
                 captions);
        const DocHeaderField* reason = nullptr;
        for (const DocHeaderField& h : row.header.fields)
            if (reasonBox == QLatin1String(h.control)) reason = &h;
        QVERIFY2(reason, qPrintable(reasonBox));
        QCOMPARE(QString::fromUtf8(reason->label), reasonLabel);
        QCOMPARE(QString::fromUtf8(reason->fault), reasonFault);
        const DocListCriterion* criterion = nullptr;
        for (const DocListCriterion& l : row.list.criteria)
            if (reasonBox == QLatin1String(l.control)) criterion = &l;
        QVERIFY2(criterion, qPrintable(reasonBox));
        QCOMPARE(QString::fromUtf8(criterion->label), listLabel);
        QString columnCaption;
        for (const DocLineColumn& l : row.list.columns)
            if (listColumn == QLatin1String(l.key)) columnCaption = QString::fromUtf8(l.header);
        QCOMPARE(columnCaption, listCaption);
        QCOMPARE(QString::fromUtf8(row.header.faults.deleteQuestion).arg(QStringLiteral("Q-7")), question);
        QCOMPARE(QString::fromUtf8(row.header.faults.deleteRefusal), refusal);
    }

    // ---------------------------------------------------------------- the save

    void faults_data() { testsupport::AddEngineRows(); }
    void faults()
    {
        Ground();
        auto f = NewForm("Dkd");
        f->txtNum->SetText(QStringLiteral("  "));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, Faults({"“单号”不能空；", "请选择“调出仓”；", "请选择“调入仓”；", "请选择“业务员”；",
                                                       "“货物明细列表”中至少要包含一种商品；"}));
        // The same warehouse twice is told only once everything else is right; then the number.
        Header(*f, "Dkd", "D-1", Feb(10), 1, 1);
        QVERIFY(Push(*f, 21));
        f->DateBox("dtpDate")->SetValue(kO2);
        f->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, Faults({"“日期”不能和期初日期相同，要求日期要么大于期初日期，要么小于期初日期；"}));
        f->DateBox("dtpDate")->SetValue(Feb(10));
        f->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, Faults({"“调出仓”和“调入仓”不能相同；"}));
        Choose(*f, "cboCkIn", 2);
        Exec("insert into TDkd (DkdId, DkdNum, DkdOutCkId, DkdInCkId, DkdDate, DkdYwyid, DkdECzyId) values (9999,'D-1',1,2,?,1,1)",
             {Feb(3)});
        f->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, Faults({"“单号”已经被占用；"}));
        QVERIFY(!f->IsSaved());
        // The other stock-in names its reason third.
        auto q = NewForm("Qtjcd");
        Choose(*q, "cboQtjcyy", -1);
        Choose(*q, "cboCk", -1);
        Choose(*q, "cboYwy", -1);
        q->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text,
                 Faults({"请选择“仓库”；", "请选择“进仓原因”；", "请选择“业务员”；", "“货物明细列表”中至少要包含一种商品；"}));
        // Before the opening date: the question; No saves nothing, Yes saves without stock.
        Header(*q, "Qtjcd", "Q-0", Feb(1, 7), 1);
        QVERIFY(Push(*q, 21));
        MsgBoxResponder::PushAnswer(vb::vbNo);
        q->btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("“日期”比期初日期还要早，这样的单据不会更新商品库存，确认要保存吗？"));
        QVERIFY(!q->IsSaved());
        MsgBoxResponder::PushAnswer(vb::vbYes);
        q->btnSave_Click();
        QVERIFY(q->IsSaved());
        QCOMPARE(Stock(21, 1), 10.0);
    }

    // A new document, an edit to another warehouse with another quantity, the edit to
    // before the opening date and the delete; the stock by the legs, as rebuilt.
    void dataEffects_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        for (DbEngine e : testsupport::Engines())
            for (const char* code : {"Dkd", "Qtjcd", "Qtccd"})
                QTest::newRow(qPrintable(QString::fromLatin1(code) + u'/' + testsupport::EngineName(e))) << int(e) << QString::fromLatin1(code);
    }
    void dataEffects()
    {
        QFETCH(QString, code);
        const long szqc = Ground();
        const bool dkd = code == QLatin1String("Dkd");
        const double sign = code == QLatin1String("Qtjcd") ? 1 : -1;
        const double cbj22 = 1.5;
        auto f = NewForm(code);
        // 22: 4 in 甲仓, none in 乙仓.  A transfer of 5 leaves 甲仓 at −1 and opens 乙仓 with 5.
        const double id = Save(*f, code, "S-1", Feb(10), 1, 2, {{22, 5}, {21, 2}});
        QVERIFY(id > 0);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("成功保存！"));
        // The saved form is locked: a push changes nothing.
        const int rows = f->grdMx->Rows();
        QVERIFY(!Push(*f, 23));
        QCOMPARE(f->grdMx->Rows(), rows);
        if (dkd) {
            QCOMPARE(Stock(22, 1), -1.0);
            QCOMPARE(Stock(22, 2), 5.0);
            QCOMPARE(Num("select SpKc from TSp where SpId=22"), 4.0);
        } else {
            QCOMPARE(Stock(22, 1), 4 + sign * 5);
            QCOMPARE(Num("select SpKc from TSp where SpId=22"), 4 + sign * 5);
            QCOMPARE(Num("select SpJe from TSp where SpId=22"), RoundNum((4 + sign * 5) * cbj22));
            // Each line at the goods' cost price.
            QCOMPARE(Num("select " + code + "Jeh from T" + code + " where " + code + "Id=?", {id}), RoundNum(5 * cbj22 + 2 * 2));
        }
        QVERIFY2(Differences(szqc).isEmpty(), qPrintable(Differences(szqc)));
        // The edit: 乙仓 (a transfer 乙仓 into 丙仓), 22 from 5 to 3.
        {
            auto e = EditForm(code, id);
            QVERIFY(e);
            if (dkd) {
                Choose(*e, "cboCkOut", 2);
                Choose(*e, "cboCkIn", 3);
            } else {
                Choose(*e, "cboCk", 2);
            }
            Type(*e, 1, Key(code, "Sl").constData(), "3");
            MsgBoxResponder::Clear();
            e->btnSave_Click();
            QCOMPARE(MsgBoxResponder::Last().text, dkd ? QStringLiteral("成功保存！") : QStringLiteral("成功修改。"));
            QVERIFY(e->IsSaved());
        }
        if (dkd) {
            QCOMPARE(Stock(22, 1), 4.0);
            QCOMPARE(Stock(22, 2), -3.0);
            QCOMPARE(Stock(22, 3), 3.0);
        } else {
            QCOMPARE(Stock(22, 1), 4.0);
            QCOMPARE(Stock(22, 2), sign * 3);
        }
        QVERIFY2(Differences(szqc).isEmpty(), qPrintable(Differences(szqc)));
        // To before the opening date: asked; Yes gives back what the document posted.
        {
            auto e = EditForm(code, id);
            e->DateBox("dtpDate")->SetValue(Feb(1, 7));
            MsgBoxResponder::Clear();
            MsgBoxResponder::PushAnswer(vb::vbYes);
            e->btnSave_Click();
            QCOMPARE(MsgBoxResponder::Records().front().text,
                     QStringLiteral("本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这种情况将不会更新商品的库存，确认要保存吗？"));
            QVERIFY(e->IsSaved());
        }
        QCOMPARE(Stock(22, 2), 0.0);
        QCOMPARE(Stock(21, 1), 10.0);
        QVERIFY2(Differences(szqc).isEmpty(), qPrintable(Differences(szqc)));
        // And back after it: refused.
        {
            auto e = EditForm(code, id);
            e->DateBox("dtpDate")->SetValue(Feb(11));
            MsgBoxResponder::Clear();
            e->btnSave_Click();
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("本单原来的“日期”早于期初日期，通过修改后，“日期”晚于期初日期，这是不允许的。"));
            QVERIFY(!e->IsSaved());
        }
        // The delete of a document after the opening date gives its stock back into the
        // stored warehouses; one before it asks its own question and moves nothing.
        const double id2 = Save(*f, code, "S-2", Feb(12), 1, 3, {{21, 4}});
        QVERIFY(id2 > 0);
        auto v = ListForm(code);
        QVERIFY(v);
        v->btnQry_Click();
        QCOMPARE(v->txtResultJls->Value(), 2.0);
        v->grdView->SetRow(int(FindGrdRowByColText(*v->grdView, code + QStringLiteral("Id"), conv::NumText(id2))));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        v->btnDel_Click();
        QCOMPARE(Num("select count(*) from T" + code + " where " + code + "Id=?", {id2}), 0.0);
        QCOMPARE(Stock(21, 1), 10.0);
        QCOMPARE(Stock(21, 3), 0.0);
        QVERIFY2(Differences(szqc).isEmpty(), qPrintable(Differences(szqc)));
        v->grdView->SetRow(int(FindGrdRowByColText(*v->grdView, code + QStringLiteral("Id"), conv::NumText(id))));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        v->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("该单据的“日期”比期初日期还要早，删除这样的单据不会更新商品库存，确认要删除吗？"));
        QCOMPARE(Num("select count(*) from T" + code), 0.0);
        QVERIFY2(Differences(szqc).isEmpty(), qPrintable(Differences(szqc)));
    }

    // A stored document dated on the opening date has its stock in the opening: its
    // delete asks the before-opening question and changes no stock.
    void onOpeningDate_data() { testsupport::AddEngineRows(); }
    void onOpeningDate()
    {
        const long szqc = Ground();
        auto f = NewForm("Dkd");
        const double id = Save(*f, "Dkd", "D-1", Feb(10), 1, 2, {{21, 4}});
        QVERIFY(id > 0);
        // A later opening on the transfer's own moment takes its stock in.
        Exec("update TDkd set DkdDate=? where DkdId=?", {kO2, id});
        {
            MainTransaction t;
            AddStockLines({{21, 1, 4}, {21, 2, -4}});
            QVERIFY(t.Commit());
        }
        QVERIFY2(Differences(szqc).isEmpty(), qPrintable(Differences(szqc)));
        auto v = ListForm("Dkd");
        v->btnQry_Click();
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        v->btnDel_Click();
        QCOMPARE(MsgBoxResponder::Records().front().text, QStringLiteral("该单据的“日期”比期初日期还要早，删除这样的单据不会更新商品库存，确认要删除吗？"));
        QCOMPARE(Num("select count(*) from TDkd"), 0.0);
        QCOMPARE(Stock(21, 1), 10.0);
        QVERIFY2(Differences(szqc).isEmpty(), qPrintable(Differences(szqc)));
    }

    // ---------------------------------------------------------------- the grid

    void grid_data() { testsupport::AddEngineRows(); }
    void grid()
    {
        Ground();
        auto f = NewForm("Dkd");
        // The blank row's quantity goes with the goods into the line and on to the next blank row.
        const int blank = f->BlankRow();
        Type(*f, blank, "DkdMxSl", "5");
        QVERIFY(Push(*f, 21));
        QCOMPARE(Cell(*f, 1, "DkdMxSl"), QStringLiteral("5"));
        QCOMPARE(Cell(*f, f->BlankRow(), "DkdMxSl"), QStringLiteral("5"));
        // A figure in full-width digits is the figure; 0 refused, and so is a text that
        // is no figure at all (a number with a word after it too).
        Type(*f, 1, "DkdMxSl", QStringLiteral("２.50"));
        QCOMPARE(Cell(*f, 1, "DkdMxSl"), QStringLiteral("2.5"));
        for (const auto& [bad, words] : {std::pair{"0", "数量要求大于 0 。"},
                                         std::pair{"abc", "“数量”中输入的“abc”不是有效的数字，未予接受。"},
                                         std::pair{"2.50kg", "“数量”中输入的“2.50kg”不是有效的数字，未予接受。"}}) {
            MsgBoxResponder::Clear();
            Type(*f, 1, "DkdMxSl", QString::fromLatin1(bad));
            QCOMPARE(MsgBoxResponder::Last().text, QString::fromUtf8(words));
            QCOMPARE(Cell(*f, 1, "DkdMxSl"), QStringLiteral("2.5"));
        }
        QCOMPARE(f->txtSlh->Value(), 2.5);
        // The merge of a transfer joins the lines of one goods.
        f->ReadyForNew();
        for (const auto& [sp, sl] : std::vector<std::pair<long, double>>{{21, 2}, {22, 1}, {21, 3}, {23, 5}, {21, 4}}) {
            const int row = f->BlankRow();
            QVERIFY(Push(*f, sp));
            Type(*f, row, "DkdMxSl", conv::NumText(sl));
        }
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->ToolClick("tolMxBtnMergeSl");
        QCOMPARE(f->BlankRow() - f->FirstLineRow(), 3);
        QCOMPARE(Cell(*f, 1, "SpId"), QStringLiteral("21"));
        QCOMPARE(Cell(*f, 1, "DkdMxSl"), QStringLiteral("9"));
        QCOMPARE(Cell(*f, 2, "DkdMxSl"), QStringLiteral("1"));
        QCOMPARE(Cell(*f, 3, "DkdMxSl"), QStringLiteral("5"));
        QCOMPARE(f->txtSlh->Value(), 15.0);
        // The stock-out's lines of one goods at two cost prices stay two lines.
        auto q = NewForm("Qtccd");
        const double cbjOld = Num("select SpCbj from TSp where SpId=21");
        QVERIFY(Push(*q, 21));
        Exec("update TSp set SpCbj=3 where SpId=21");
        QVERIFY(Push(*q, 21));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        q->ToolClick("tolMxBtnMergeSl");
        QCOMPARE(q->BlankRow() - q->FirstLineRow(), 2);
        QCOMPARE(q->txtJeh->Value(), RoundNum(cbjOld + 3));
    }

    // ---------------------------------------------------------------- the list

    void list_data() { testsupport::AddEngineRows(); }
    void list()
    {
        Ground();
        auto f = NewForm("Qtjcd");
        QVERIFY(Save(*f, "Qtjcd", "Q-1", Feb(10), 1, 0, {{21, 3}, {22, 10}}) > 0);
        QVERIFY(Save(*f, "Qtjcd", "Q-2", Feb(11), 2, 0, {{21, 6}}) > 0);
        auto v = ListForm("Qtjcd");
        QCOMPARE(v->windowTitle(), QStringLiteral("浏览《其他进仓单》"));
        v->btnQry_Click();
        QCOMPARE(v->txtResultJls->Value(), 2.0);
        QCOMPARE(v->txtResultZjehj->objectName(), QStringLiteral("txtResultJehhj"));
        const double cbj21 = Num("select SpCbj from TSp where SpId=21");
        QCOMPARE(v->txtResultZjehj->Value(), RoundNum(9 * cbj21 + 10 * 1.5));
        // The goods criteria are met by one line: goods 21 with more than 5 is Q-2 alone.
        std::vector<DocListValue> values = v->Values();
        const auto& crit = QtjcdFormRow().list.criteria;
        for (size_t i = 0; i < crit.size(); ++i) {
            if (qstrcmp(crit[i].control, "txtSpName") == 0) values[i].text = QStringLiteral("可乐");
            if (qstrcmp(crit[i].control, "txtSl") == 0) {
                values[i].op = QStringLiteral(">");
                values[i].number = 5;
            }
        }
        QCOMPARE(Num("select count(*) from TSp where SpId=21 and SpName='可乐'"), 1.0);
        DocListResult r = RunDocList(QtjcdFormRow(), values);
        QCOMPARE(r.count, 1L);
        QCOMPARE(conv::ToText(r.rs->Value("QtjcdNum")), QStringLiteral("Q-2"));
        // The transfer's list names both warehouses and sums nothing.
        auto d = NewForm("Dkd");
        QVERIFY(Save(*d, "Dkd", "D-1", Feb(10), 1, 3, {{21, 1}}) > 0);
        auto dv = ListForm("Dkd");
        dv->btnQry_Click();
        QCOMPARE(dv->grdView->TextMatrix(1, dv->grdView->ColIndex("OutCkName")), QStringLiteral("甲仓"));
        QCOMPARE(dv->grdView->TextMatrix(1, dv->grdView->ColIndex("InCkName")), QStringLiteral("丙仓"));
        QVERIFY(dv->txtResultZjehj->isHidden());
        values = dv->Values();
        const auto& dc = DkdFormRow().list.criteria;
        for (size_t i = 0; i < dc.size(); ++i)
            if (qstrcmp(dc[i].control, "cboCkIn") == 0) values[i].id = 2;
        QCOMPARE(RunDocList(DkdFormRow(), values).count, 0L);
        // The Read form: the names by alias, the totals the row has.
        QWidget* w = formregistry::Create(QStringLiteral("frmyw_Dkd_Read"));
        std::unique_ptr<DocReadForm> rd(dynamic_cast<DocReadForm*>(w));
        QVERIFY(rd);
        QVERIFY(rd->SetDocumentId(conv::Val(dv->grdView->TextMatrix(1, dv->grdView->ColIndex("DkdId")))));
        QVERIFY(!rd->findChild<QWidget*>("txtZje"));
    }

    // ---------------------------------------------------------------- the cost right

    // The other stock-in and stock-out value their lines at cost: without "SpCbj_Gl" the
    // cost price, the amount and their total are out of sight on every form (class 45,
    // which a stored layout does not undo), in the list (column, criteria, sum) and Null
    // in print; the save stores them all the same.  With the right they show.
    void costFigures_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("right");
        for (DbEngine e : testsupport::Engines())
            for (const char* code : {"Qtjcd", "Qtccd"})
                for (bool right : {false, true})
                    QTest::newRow(qPrintable(QString::fromLatin1(code) + (right ? "/with/" : "/without/") + testsupport::EngineName(e)))
                        << int(e) << QString::fromLatin1(code) << right;
    }
    void costFigures()
    {
        QFETCH(QString, code);
        QFETCH(bool, right);
        Ground();
        const QString cbj = QString::fromLatin1(Key(code, "Cbj")), je = QString::fromLatin1(Key(code, "Je"));
        // A layout saved by a holder of the right shows every column.
        NewForm(code).reset();
        GrantOnly(right ? QStringList{code + "_New", "SpCbj_Gl"} : QStringList{code + "_New"});
        auto hiddenByRight = [](const VSFlexGrid& g, const QString& key) {
            const int c = g.ColIndex(key);
            return c >= 0 && g.ColHidden(c) && g.ColIndent(c) == 45;
        };
        auto f = NewForm(code);
        QVERIFY(f);
        for (const QString& k : {cbj, je}) QCOMPARE(hiddenByRight(*f->grdMx, k), !right);
        QVERIFY(!f->grdMx->ColHidden(f->grdMx->ColIndex(QString::fromLatin1(Key(code, "Sl")))));
        QCOMPARE(f->txtJeh->isHidden(), !right);
        QCOMPARE(f->findChild<QWidget*>("lblCaptionJeh")->isHidden(), !right);
        QVERIFY(!f->txtSlh->isHidden());
        // The save stores the figures it hides: 4 of goods 21 at its cost price.
        const double id = Save(*f, code, "C-1", Feb(10), 1, 0, {{21, 4}});
        QVERIFY(id > 0);
        const double cbj21 = Num("select SpCbj from TSp where SpId=21");
        QCOMPARE(Num(QStringLiteral("select %1Jeh from T%1 where %1Id=%2").arg(code, conv::NumText(id))), RoundNum(4 * cbj21));
        QCOMPARE(Num(QStringLiteral("select %1MxCbj from T%1Mx where %1Mx%1Id=%2").arg(code, conv::NumText(id))), cbj21);
        auto e = EditForm(code, id);
        QVERIFY(e);
        for (const QString& k : {cbj, je}) QCOMPARE(hiddenByRight(*e->grdMx, k), !right);
        QCOMPARE(e->txtJeh->isHidden(), !right);
        QCOMPARE(e->txtJeh->Value(), RoundNum(4 * cbj21));  // still worked out for the save
        QWidget* w = formregistry::Create(QString::fromLatin1(testsupport::Found(FindDocKind(code), code).formRead));
        std::unique_ptr<DocReadForm> rd(dynamic_cast<DocReadForm*>(w));
        QVERIFY(rd && rd->SetDocumentId(id));
        for (const QString& k : {cbj, je}) QCOMPARE(hiddenByRight(*rd->grdMx, k), !right);
        QCOMPARE(rd->findChild<QWidget*>("txtJeh")->isHidden(), !right);
        // The list: the amount column, its criteria and its sum.
        auto v = ListForm(code);
        QVERIFY(v);
        QCOMPARE(hiddenByRight(*v->grdView, code + "Jeh"), !right);
        QCOMPARE(v->txtResultZjehj->isHidden(), !right);
        for (const char* c : {"txtJeh", "cboJeh", "txtCbj", "cboCbj", "txtJe", "cboJe"})
            QVERIFY2(v->findChild<QWidget*>(QString::fromLatin1(c))->isHidden() == !right, c);
        QVERIFY(!v->findChild<QWidget*>("txtSl")->isHidden());
        // A cost comparison that cannot be seen does not count: the amount above 1,000,000.
        v->Combo("cboJeh")->SetListIndex(v->Combo("cboJeh")->findText(">"));
        v->findChild<NumberBox*>("txtJeh")->SetValue(1e6);
        v->btnQry_Click();
        QCOMPARE(v->txtResultJls->Value(), right ? 0.0 : 1.0);
        // The print: the amount total (with its words), the lines' cost price and amount.
        auto d = BuildBillPrintData(testsupport::Found(FindBillPrintKind(code), code), id);
        QVERIFY(d);
        QStringList values;
        RecordsetPtr para = d->para->Clone();
        for (para->MoveFirst(); !para->IsEOF(); para->MoveNext()) {
            const QString n = para->Fields("ParaName").Str();
            if (n != code + "Jeh" && n != code + "JehCnMoney") continue;
            const QVariant val = para->Fields(n.endsWith("CnMoney") ? "ParaStringValue" : "ParaDoubleValue").Value();
            values << n + "=" + (val.isNull() ? QStringLiteral("Null") : QStringLiteral("set"));
        }
        RecordsetPtr mx = d->mx->Clone();
        mx->MoveFirst();
        for (const QString& k : {cbj, je, QString::fromLatin1(Key(code, "Sl"))})
            values << k + "=" + (mx->Value(k).isNull() ? QStringLiteral("Null") : QStringLiteral("set"));
        const QString seen = right ? QStringLiteral("set") : QStringLiteral("Null");
        QCOMPARE(values, (QStringList{code + "Jeh=" + seen, code + "JehCnMoney=" + seen, cbj + "=" + seen, je + "=" + seen,
                                      QString::fromLatin1(Key(code, "Sl")) + "=set"}));
    }

    // ---------------------------------------------------------------- the pictures

    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        Ground(true);
        const QString dir = QCoreApplication::applicationDirPath();
        auto d = NewForm("Dkd");
        QVERIFY(Save(*d, "Dkd", "DKD-20260210-0001", Feb(10), 1, 2, {{21, 4}, {22, 2}}) > 0);
        d->ReadyForNew();
        d->resize(1180, 640);
        Header(*d, "Dkd", "DKD-20260211-0002", Feb(11), 1, 3);
        for (long sp : {21L, 23L, 26L}) {
            const int row = d->BlankRow();
            QVERIFY(Push(*d, sp));
            Type(*d, row, "DkdMxSl", "3");
        }
        d->show();
        QVERIFY(d->grab().save(dir + "/stocklines_dkd_new.png"));
        auto q = NewForm("Qtccd");
        q->resize(1180, 640);
        Header(*q, "Qtccd", "QTCCD-20260211-0001", Feb(11), 1);
        QVERIFY(Push(*q, 21));
        Type(*q, 1, "QtccdMxSl", "2");
        QVERIFY(Push(*q, 22));
        q->show();
        QVERIFY(q->grab().save(dir + "/stocklines_qtccd_new.png"));
        auto v = ListForm("Dkd");
        v->resize(1180, 640);
        v->btnQry_Click();
        v->show();
        QVERIFY(v->grab().save(dir + "/stocklines_dkd_view.png"));
        const double id = conv::Val(v->grdView->TextMatrix(1, v->grdView->ColIndex("DkdId")));
        auto e = EditForm("Dkd", id);
        e->resize(1180, 640);
        e->show();
        QVERIFY(e->grab().save(dir + "/stocklines_dkd_edit.png"));
        QWidget* w = formregistry::Create(QStringLiteral("frmyw_Dkd_Read"));
        std::unique_ptr<DocReadForm> r(dynamic_cast<DocReadForm*>(w));
        QVERIFY(r->SetDocumentId(id));
        r->resize(1180, 600);
        r->show();
        QVERIFY(r->grab().save(dir + "/stocklines_dkd_read.png"));
    }
};

TVRN_TEST_MAIN(TestStockLines)
#include "tst_stocklines.moc"
