// The list and Read windows of every settlement kind, on both engines, over one
// small fixture of stored settlements: the list's criteria (the partner; a settled
// document's number and the line amount met on one line), its columns and sum, the
// delete that gives every amount back (its question, its refusals), the rights of its
// buttons, the rows its Edit form reloads, the windows it opens; the Read form's header,
// its lines joined with the settled documents, the stored totals beside the sum of the
// documents' whole amounts; the windows rendered.
#include "cgjhdfixture.h"
#include "found.h"
#include "settlementcodes.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docreadform.h"
#include "documents/settlement/settlementsave.h"
#include "forms/docroles.h"
#include "forms/openform.h"
#include "popups/partnerpickers.h"
#include "platform/conv.h"
#include "rules/money_totals.h"
#include "rules/opening.h"
#include "data/roundnum.h"
#include "shell/frmxt_MDI.h"
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

using namespace cgjhdfx;

namespace {

// What each kind's windows say of their own.
struct KindCase {
    const char* code;
    const char* cnName;
    const char* partnerCombo;
    const char* partnerFind;
    const char* partnerBox;  // on the Read form
    const char* partnerLabel;
    const char* partnerName;  // the fixture's partner
    const char* partnerHeader;
    const char* docNumBox;
    const char* docNumLabel;
    const char* totalCriterion;
    const char* docTotalHeader;
    const char* docTotalBox;
    const char* docTotalLabel;
    int docTotalWidth;
    int amountWidth;
};

// clang-format off
const KindCase kKinds[] = {
    {"Cgjhjsd", "采购进货结算单", "cboGys", "btnFindGys", "txtGys", "供应商(&Z)", "甲供应商", "供应商", "txtCgjhdNum", "采购进货单号(&A)",
     "本次结算合计(&5)", "应付", "txtYfhj", "应付合计", 1575, 1380},
    {"Cgthjsd", "采购退货结算单", "cboGys", "btnFindGys", "txtGys", "供应商(&Z)", "甲供应商", "供应商", "txtCgthdNum", "采购退货单号(&A)",
     "本次结算合计(&4)", "单据总应收", "txtYshj", "应收合计", 1575, 1380},
    {"Pfxsjsd", "批发销售结算单", "cboKh", "btnFindKh", "txtKh", "客户(&Z)", "甲客户", "客户", "txtPfxsdNum", "批发销售单号(&A)",
     "本次结算合计(&5)", "单据总应收", "txtYshj", "应收合计", 1575, 1380},
    {"Pfthjsd", "批发退货结算单", "cboKh", "btnFindKh", "txtKh", "客户(&Z)", "甲客户", "客户", "txtPfthdNum", "批发退货单号(&A)",
     "本次结算合计(&5)", "单据总应付", "txtYfhj", "应付合计", 1350, 1485},
};
// clang-format on

const KindCase& Case(int i) { return kKinds[i]; }
const DocKind& Settlement(const KindCase& c, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return testsupport::Found(FindDocKind(QString::fromLatin1(c.code)), QString::fromLatin1(c.code), file, line);
}
const DocKind& Settled(const KindCase& c) { return *SettledKindOf(Settlement(c)); }
QString H(const DocKind& k, const char* suffix) { return QString::fromLatin1(k.headStem) + QString::fromLatin1(suffix); }
QString PartnerCol(const DocKind& k) { return H(k, k.partner == DocPartner::Customer ? "KhId" : "GysId"); }
long Partner(const DocKind& k) { return k.partner == DocPartner::Customer ? 401 : 301; }
long OtherPartner(const DocKind& k) { return Partner(k) + 1; }

// The stored settlements of the fixture, by number.
struct Seeded {
    double a = 0;  // "JS-A'1": R1 120 and R2 150, way 1, salesman 1, remark 首付
    double b = 0;  // "JS-B": R1 60, way 2, salesman 2
    double c = 0;  // "JS-C": the other partner's R5 40
};

void Doc(const DocKind& d, double id, const QString& num, double total, double paid, long partner)
{
    Exec(QStringLiteral("insert into %1 (%2, %3, %4, %5, %6, %7, %8) values (?,?,?,?,?,?,?)")
             .arg(d.HeadTable(), H(d, "Id"), H(d, "Num"), PartnerCol(d), H(d, "Date"), H(d, "Zje"), H(d, d.paid), H(d, d.owed)),
         {id, num, qlonglong(partner), QDateTime(QDate(2024, 3, 1), QTime(9, 0)), total, paid, total - paid});
}

double Paid(const DocKind& d, double id) { return Num(QStringLiteral("select %1 from %2 where %3=?").arg(H(d, d.paid), d.HeadTable(), H(d, "Id")), {id}); }
double Owed(const DocKind& d, double id) { return Num(QStringLiteral("select %1 from %2 where %3=?").arg(H(d, d.owed), d.HeadTable(), H(d, "Id")), {id}); }

double Save(const DocKind& s, const QString& num, long partner, long way, long ywy, const QDateTime& date, const QString& bz,
            std::vector<std::pair<double, double>> lines)
{
    SettlementDraft d;
    d.header = {.num = num, .partnerId = partner, .wayId = way, .ywyId = ywy, .date = date, .bz = bz};
    for (const auto& [doc, amount] : lines) d.lines.push_back({.docId = doc, .amount = amount});
    const DocSaveOutcome out = SaveSettlement(s, d);
    if (!out.saved) QTest::qFail(qPrintable(out.refusal.text), __FILE__, __LINE__);
    return out.id;
}

// The masters, the settled documents R1 300/0, R2 200/50 of the partner and R5 90/0 of
// the other one (total/paid), and the three settlements saved through the settlement
// save: R1 is then paid 180, R2 200, R5 40.
Seeded Fill(const KindCase& c)
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    testsupport::CreateCfgStore();
    pdblCurrentCzyId = 1;
    pstrCurrentCzyName = QStringLiteral("管理员");
    ForgetCachedRights();
    if (Num("select count(*) from TCzy where CzyId=1") == 0) Exec("insert into TCzy (CzyId, CzyNum, CzyName) values (1,'001','管理员')");
    Exec("insert into TGys (GysId, GysName) values (301,'甲供应商'),(302,'乙供应商')");
    Exec("insert into TKh (KhId, KhName) values (401,'甲客户'),(402,'乙客户')");
    Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金'),(2,'转账')");
    Exec("insert into TYwy (YwyId, YwyName) values (1,'张三'),(2,'李四')");
    const DocKind& s = Settlement(c);
    const DocKind& d = Settled(c);
    Doc(d, 1, QStringLiteral("R1"), 300, 0, Partner(s));
    Doc(d, 2, QStringLiteral("R2"), 200, 50, Partner(s));
    Doc(d, 5, QStringLiteral("R5"), 90, 0, OtherPartner(s));
    Seeded out;
    out.a = Save(s, QStringLiteral("JS-A'1"), Partner(s), 1, 1, QDateTime(QDate(2024, 3, 5), QTime(8, 7, 9)), QStringLiteral("首付"),
                 {{1, 120}, {2, 150}});
    out.b = Save(s, QStringLiteral("JS-B"), Partner(s), 2, 2, QDateTime(QDate(2024, 3, 6), QTime(10, 0)), QString(), {{1, 60}});
    out.c = Save(s, QStringLiteral("JS-C"), OtherPartner(s), 1, 1, QDateTime(QDate(2024, 3, 7), QTime(11, 0)), QString(), {{5, 40}});
    MsgBoxResponder::Clear();
    return out;
}

std::unique_ptr<DocListForm> List(const KindCase& c)
{
    QWidget* w = formregistry::Create(QString::fromLatin1(Settlement(c).formView));
    auto* f = qobject_cast<DocListForm*>(w);
    if (!f) delete w;
    return std::unique_ptr<DocListForm>(f);
}

std::unique_ptr<DocReadForm> Read(const KindCase& c)
{
    QWidget* w = formregistry::Create(QString::fromLatin1(Settlement(c).formRead));
    auto* f = qobject_cast<DocReadForm*>(w);
    if (!f) delete w;
    return std::unique_ptr<DocReadForm>(f);
}

QString Cell(const VSFlexGrid& g, int row, const QString& key) { return g.TextMatrix(row, g.ColIndex(key)); }

// The settlement numbers the list shows, sorted.
QStringList Listed(const DocListForm& f, const KindCase& c)
{
    QStringList out;
    for (int r = f.grdView->FixedRows(); r < f.grdView->Rows(); ++r) out << Cell(*f.grdView, r, H(Settlement(c), "Num"));
    out.sort();
    return out;
}

void SelectRowOf(DocListForm& f, const KindCase& c, double id)
{
    const long r = FindGrdRowByColText(*f.grdView, H(Settlement(c), "Id"), conv::NumText(id));
    QVERIFY(r > 0);
    f.grdView->SetRow(int(r));
}

void ChooseCombo(DocListForm& f, const char* combo, int itemData)
{
    ComboBox* cbo = f.Combo(combo);
    QVERIFY2(cbo, combo);
    cbo->SetListIndex(GetCboIndexByItemData(*cbo, itemData));
}

void Compare(DocListForm& f, const char* combo, const char* op, const char* box, double value)
{
    ComboBox* cbo = f.Combo(combo);
    QVERIFY2(cbo, combo);
    cbo->SetListIndex(cbo->findText(QString::fromLatin1(op)));
    QVERIFY2(cbo->ListIndex() >= 0, op);
    auto* n = qobject_cast<NumberBox*>(f.Control(box));
    QVERIFY2(n && n->isEnabled(), box);
    n->SetValue(value);
}

// A grid column as the window defines it.
struct Column {
    QString key, header;
    int width;
    bool hidden;
};
void CheckColumns(const VSFlexGrid& g, const std::vector<Column>& want)
{
    QCOMPARE(g.Cols(), int(want.size()));
    for (int i = 0; i < int(want.size()); ++i) {
        QCOMPARE(g.ColKey(i), want[size_t(i)].key);
        QCOMPARE(g.TextMatrix(0, i), want[size_t(i)].header);
        QCOMPARE(g.ColWidth(i), want[size_t(i)].width);
        QCOMPARE(g.ColHidden(i), want[size_t(i)].hidden);
    }
}

QStringList LabelTexts(const QWidget& w)
{
    QStringList out;
    for (const QLabel* l : w.findChildren<QLabel*>()) out << l->text();
    return out;
}

const QString kNoRight = QStringLiteral("你没有使用该功能的权限；");

// An Edit form of a kind whose own is not in the program yet: it keeps the id handed over.
class StandInEdit : public QWidget, public DocumentWindow {
public:
    double id = 0;
    double DocumentId() const override { return id; }
    bool SetDocumentId(double dblId) override
    {
        id = dblId;
        return true;
    }
};

void AddKindRows()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("kind");
    for (DbEngine e : testsupport::Engines())
        for (int i = 0; i < int(std::size(kKinds)); ++i)
            QTest::newRow(qPrintable(QString::fromLatin1(kKinds[i].code) + u'/' + testsupport::EngineName(e))) << int(e) << i;
}

} // namespace

class TestSettlementLists : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    // The cases below run over this table: every settlement kind of the document rows
    // has its row of texts, so that a new kind is run by each case once its row is added.
    void everySettlementKindHasACase()
    {
        const QStringList missing = testsupport::MissingCases(kKinds);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
    }
    void initTestCase()
    {
        // The frame opens the windows of the list here without a main window.
        formregistry::Unregister(QStringLiteral("frmxt_Main"));
        formregistry::Unregister(QStringLiteral("frmxt_Main_Vanta"));
    }
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup()
    {
        pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        SetModalRunner({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        MsgBoxResponder::Clear();
        m_folder.reset();
    }

    // The list's texts, criteria controls, columns and sum; the row buttons start
    // disabled, 回顾 too.
    void listShape_data() { AddKindRows(); }
    void listShape()
    {
        QFETCH(int, kind);
        const KindCase& c = Case(kind);
        Fill(c);
        auto f = List(c);
        QVERIFY(f);
        const DocKind& s = Settlement(c);
        const QString caption = QStringLiteral("浏览《%1》").arg(QString::fromUtf8(c.cnName));
        QCOMPARE(f->windowTitle(), caption);
        QCOMPARE(f->findChild<QLabel*>("lblTitle")->text(), caption);
        QCOMPARE(f->tabMain->count(), 2);
        QCOMPARE(f->tabMain->tabText(0), QStringLiteral("单据主要信息(&W)"));
        QCOMPARE(f->tabMain->tabText(1), QStringLiteral("结算明细(&X)"));
        const QStringList labels = LabelTexts(*f);
        for (const QString& l : {QString::fromUtf8(c.partnerLabel), QStringLiteral("日期(&J)"), QStringLiteral("单号(&B)"),
                                 QStringLiteral("支付方式(&1)"), QStringLiteral("业务员(&2)"), QStringLiteral("备注(&3)"),
                                 QStringLiteral("记录数(&4)"), QString::fromUtf8(c.totalCriterion), QString::fromUtf8(c.docNumLabel),
                                 QStringLiteral("结算金额(&M)"), QStringLiteral("检索条件(&T)："), QStringLiteral("检索结果(&L)："),
                                 QStringLiteral("记录数"), QStringLiteral("结算金额合计")})
            QVERIFY2(labels.contains(l), qPrintable(l));
        // The settled document's number and the line amount stand on the lines page.
        QWidget* linesPage = f->tabMain->widget(1);
        for (const char* n : {c.docNumBox, "cboMxJsje", "txtMxJsje"}) QVERIFY2(f->Control(n) && linesPage->isAncestorOf(f->Control(n)), n);
        for (const char* n : {c.partnerCombo, "cboDateA", "dtpDateA", "cboDateB", "dtpDateB", "txtNum", "cboZffs", "cboYwy", "txtBz", "cboJls",
                              "txtJls", "cboBcjshj", "txtBcjshj"})
            QVERIFY2(f->Control(n) && f->tabMain->widget(0)->isAncestorOf(f->Control(n)), n);
        QVERIFY(f->findChild<QToolButton*>(c.partnerFind));
        QCOMPARE(f->Combo("cboDateA")->ListCount(), 3);
        QCOMPARE(f->Combo("cboDateB")->ListCount(), 2);
        QCOMPARE(f->Combo("cboMxJsje")->ListCount(), 5);
        QVERIFY(!f->Control("txtMxJsje")->isEnabled());
        QCOMPARE(f->txtResultZjehj->objectName(), QStringLiteral("txtResultJsjehj"));
        // The partner combo lists the kind's partners by name.
        QCOMPARE(f->Combo(c.partnerCombo)->ListCount(), 2);

        // The result grid: keys, headers, widths and the hidden id and row state.
        const QString id = H(s, "Id");
        CheckColumns(*f->grdView, {
            {"Fix", "", 300, false},
            {H(s, "Num"), "单号", 1410, false},
            {s.partner == DocPartner::Customer ? "KhName" : "GysName", QString::fromUtf8(c.partnerHeader), 1440, false},
            {H(s, "Date"), "日期", 1890, false},
            {H(s, "Bcjshj"), "本次结算合计", 1545, false},
            {H(s, "Jls"), "记录数", 960, false},
            {"ZffsName", "支付方式", 1035, false},
            {"YwyName", "业务员", 975, false},
            {"CzyName", "操作员", 960, false},
            {H(s, "Bz"), "备注", 1935, false},
            {id, id, 1230, true},
            {"RowState", "RowState", 960, true},
        });
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());  // no query on load
        for (QPushButton* b : {f->btnRead, f->btnEdit, f->btnDel, f->btnPrint, f->btnPreview}) QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QCOMPARE(f->btnRead->text(), QStringLiteral("回顾(&W)"));
        QCOMPARE(f->btnEdit->text(), QStringLiteral("修改(&E)"));
        QCOMPARE(f->btnDel->text(), QStringLiteral("删除(&D)"));
    }

    // Each criterion set through its control; the line criteria meet on one line.
    void listQuery_data() { AddKindRows(); }
    void listQuery()
    {
        QFETCH(int, kind);
        const KindCase& c = Case(kind);
        const Seeded seeded = Fill(c);
        const DocKind& s = Settlement(c);
        auto f = List(c);
        QVERIFY(f);
        f->btnQry_Click();
        QCOMPARE(Listed(*f, c), (QStringList{"JS-A'1", "JS-B", "JS-C"}));
        QCOMPARE(f->txtResultJls->Value(), 3.0);
        QCOMPARE(f->txtResultZjehj->Value(), 370.0);
        for (QPushButton* b : {f->btnRead, f->btnEdit, f->btnDel, f->btnPrint, f->btnPreview}) QVERIFY(b->isEnabled());
        // The row of a settlement: its partner, way, salesman, last editor and figures.
        const int r = int(FindGrdRowByColText(*f->grdView, H(s, "Id"), conv::NumText(seeded.a)));
        QVERIFY(r > 0);
        const VSFlexGrid& g = *f->grdView;
        QCOMPARE(Cell(g, r, s.partner == DocPartner::Customer ? "KhName" : "GysName"), QString::fromUtf8(c.partnerName));
        QCOMPARE(Cell(g, r, "ZffsName"), QStringLiteral("现金"));
        QCOMPARE(Cell(g, r, "YwyName"), QStringLiteral("张三"));
        QCOMPARE(Cell(g, r, "CzyName"), QStringLiteral("管理员"));
        QCOMPARE(Cell(g, r, H(s, "Date")), QStringLiteral("2024-03-05 08:07:09"));
        QCOMPARE(Cell(g, r, H(s, "Bcjshj")), QStringLiteral("270"));
        QCOMPARE(Cell(g, r, H(s, "Jls")), QStringLiteral("2"));
        QCOMPARE(Cell(g, r, H(s, "Bz")), QStringLiteral("首付"));

        struct QueryCase {
            const char* name;
            std::function<void(DocListForm&)> set;
            QStringList nums;
            double sum;
        };
        const QDateTime day6(QDate(2024, 3, 6), QTime(0, 0)), day7(QDate(2024, 3, 7), QTime(0, 0));
        const std::vector<QueryCase> cases = {
            {"partner", [&](DocListForm& l) { ChooseCombo(l, c.partnerCombo, int(Partner(s))); }, {"JS-A'1", "JS-B"}, 330},
            {"number with a quote", [](DocListForm& l) { static_cast<TextBox*>(l.Control("txtNum"))->SetText(QStringLiteral(" A'1 ")); },
             {"JS-A'1"}, 270},
            {"payment way", [](DocListForm& l) { ChooseCombo(l, "cboZffs", 2); }, {"JS-B"}, 60},
            {"salesman", [](DocListForm& l) { ChooseCombo(l, "cboYwy", 1); }, {"JS-A'1", "JS-C"}, 310},
            {"remark", [](DocListForm& l) { static_cast<TextBox*>(l.Control("txtBz"))->SetText(QStringLiteral("首")); }, {"JS-A'1"}, 270},
            {"two lines", [](DocListForm& l) { Compare(l, "cboJls", "=", "txtJls", 2); }, {"JS-A'1"}, 270},
            {"settled at least 60", [](DocListForm& l) { Compare(l, "cboBcjshj", ">=", "txtBcjshj", 60); }, {"JS-A'1", "JS-B"}, 330},
            {"dates", [&](DocListForm& l) {
                 l.Combo("cboDateA")->SetListIndex(l.Combo("cboDateA")->findText(">="));
                 static_cast<DatePicker*>(l.Control("dtpDateA"))->SetValue(day6);
                 l.Combo("cboDateB")->SetListIndex(l.Combo("cboDateB")->findText("<"));
                 static_cast<DatePicker*>(l.Control("dtpDateB"))->SetValue(day7);
             }, {"JS-B"}, 60},
            // A settled document's number lists each settlement once, however many of
            // its lines match.
            {"document number", [&](DocListForm& l) { static_cast<TextBox*>(l.Control(c.docNumBox))->SetText(QStringLiteral("R1")); },
             {"JS-A'1", "JS-B"}, 330},
            {"line amount", [](DocListForm& l) { Compare(l, "cboMxJsje", "<", "txtMxJsje", 130); }, {"JS-A'1", "JS-B", "JS-C"}, 370},
            {"number and amount on one line", [&](DocListForm& l) {
                 static_cast<TextBox*>(l.Control(c.docNumBox))->SetText(QStringLiteral("R1"));
                 Compare(l, "cboMxJsje", ">", "txtMxJsje", 100);
             }, {"JS-A'1"}, 270},
            // JS-A'1 settles R2 by 150 and another document by 120: no one line meets both.
            {"number and amount on two lines", [&](DocListForm& l) {
                 static_cast<TextBox*>(l.Control(c.docNumBox))->SetText(QStringLiteral("R2"));
                 Compare(l, "cboMxJsje", "<", "txtMxJsje", 130);
             }, {}, 0},
        };
        {
            // The partner picker beside the combo: the kind's own, handed the typed text,
            // and its choice selected in the combo.
            Operator op;
            QString typed;
            long handed = 0;
            op.act = [&](QDialog& dlg) {
                if (auto* kh = qobject_cast<KhPickerPopup*>(&dlg)) {
                    typed = kh->mstrKhName;
                    handed = kh->mlngKhId;
                    kh->mlngKhId = Partner(s);
                    kh->mblnIsCancel = false;
                } else if (auto* gys = qobject_cast<GysPickerPopup*>(&dlg)) {
                    typed = gys->mstrGysName;
                    handed = gys->mlngGysId;
                    gys->mlngGysId = Partner(s);
                    gys->mblnIsCancel = false;
                }
                dlg.accept();
            };
            f->btnReset_Click();
            f->Combo(c.partnerCombo)->setEditText(QStringLiteral("甲"));
            f->findChild<QToolButton*>(c.partnerFind)->click();
            QCOMPARE(op.shown, QStringList{s.partner == DocPartner::Customer ? "frmpop_KhViewer" : "frmpop_GysViewer"});
            QCOMPARE(typed, QStringLiteral("甲"));
            QCOMPARE(handed, -1L);
            f->btnQry_Click();
            QCOMPARE(Listed(*f, c), (QStringList{"JS-A'1", "JS-B"}));
        }
        for (const QueryCase& q : cases) {
            f->btnReset_Click();
            q.set(*f);
            f->btnQry_Click();
            QVERIFY2(Listed(*f, c) == q.nums, q.name);
            QVERIFY2(f->txtResultJls->Value() == double(q.nums.size()), q.name);
            QVERIFY2(f->txtResultZjehj->Value() == q.sum, q.name);
            for (QPushButton* b : {f->btnRead, f->btnEdit, f->btnDel, f->btnPrint, f->btnPreview}) QVERIFY2(b->isEnabled() == !q.nums.isEmpty(), q.name);
        }
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The delete asks, gives every line's amount back to its document and removes the
    // settlement; refused, nothing changes.
    void deleteGivesBack_data() { AddKindRows(); }
    void deleteGivesBack()
    {
        QFETCH(int, kind);
        const KindCase& c = Case(kind);
        const Seeded seeded = Fill(c);
        const DocKind& s = Settlement(c);
        const DocKind& d = Settled(c);
        const QString cn = QString::fromUtf8(c.cnName);
        auto count = [&] { return Num(QStringLiteral("select count(*) from %1").arg(s.HeadTable())); };
        auto lines = [&] { return Num(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(s.lineTable))); };
        auto f = List(c);
        f->btnQry_Click();

        SelectRowOf(*f, c, seeded.a);
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("确认删除%1“JS-A'1”吗？").arg(cn)});
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(MsgBoxResponder::Last().buttons, int(vb::vbYesNo));
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbInformation));
        QCOMPARE(count(), 3.0);
        QCOMPARE(Paid(d, 1), 180.0);

        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(Boxes().size(), qsizetype(1));  // the question alone: no word after the delete
        QCOMPARE(Paid(d, 1), 60.0);
        QCOMPARE(Owed(d, 1), 240.0);
        QCOMPARE(Paid(d, 2), 50.0);
        QCOMPARE(Owed(d, 2), 150.0);
        QCOMPARE(Paid(d, 5), 40.0);
        QCOMPARE(count(), 2.0);
        QCOMPARE(lines(), 2.0);
        QCOMPARE(Listed(*f, c), (QStringList{"JS-B", "JS-C"}));

        // Changed by another workstation since the list read it: refused before the
        // question, nothing moves.
        Exec(QStringLiteral("update %1 set %2=%2+1 where %3=?").arg(s.HeadTable(), H(s, "Ver"), H(s, "Id")), {seeded.b});
        SelectRowOf(*f, c, seeded.b);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(Boxes(), (QStringList{kDocChangedElsewhere}));
        QCOMPARE(count(), 2.0);
        QCOMPARE(Paid(d, 1), 60.0);
        QCOMPARE(Listed(*f, c), (QStringList{"JS-B", "JS-C"}));

        // Something still refers to the settlement: the kind's refusal with the reasons,
        // asked before the question, and nothing deleted.
        Exec("insert into TCheckBeforeDel (CheckBeforeDelDeleteTableName, CheckBeforeDelDeleteColName, CheckBeforeDelCheckTableName, "
             "CheckBeforeDelCheckColName, CheckBeforeDelMessage, CheckBeforeDelCheckColDataType) values (?,?,?,?,?,0)",
             {s.HeadTable(), H(s, "Id"), QString::fromLatin1(s.lineTable), s.LineStem() + H(s, "Id"), QStringLiteral("    仍有[Recordcount]张结算明细")});
        f->btnQry_Click();
        SelectRowOf(*f, c, seeded.b);
        MsgBoxResponder::Clear();
        f->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("不能删除该%1，详细原因如下：\r\n    仍有1张结算明细").arg(cn)});
        QCOMPARE(MsgBoxResponder::Last().buttons, int(vb::vbOKOnly));
        QCOMPARE(MsgBoxResponder::Last().icon, 0);
        QCOMPARE(count(), 2.0);
        QCOMPARE(Paid(d, 1), 60.0);
    }

    // An opening made after a settlement holds its cash in its 现金.  Deleted after
    // it, the documents would owe its amounts again while 现金 keeps them: the list
    // refuses before the question, and so does the delete itself where the list went
    // by an older opening; one dated after the opening is deleted.  现金 stays the
    // documents' own, the owed amounts too.
    void deleteAtTheOpening_data() { AddKindRows(); }
    void deleteAtTheOpening()
    {
        QFETCH(int, kind);
        const KindCase& c = Case(kind);
        const Seeded seeded = Fill(c);
        const DocKind& s = Settlement(c);
        const DocKind& d = Settled(c);
        const QDateTime qc(QDate(2024, 3, 5), QTime(12, 0));  // after JS-A, before JS-B and JS-C
        QCOMPARE(opening::MakeSzqc(qc, {}), opening::SzqcOutcome::Made);
        pdatSzqcDate = qc;
        // The cash of the settlements, signed by their side: no other money is stored.
        const double sign = d.Receives() ? 1 : -1;
        auto ownCash = [&] { return RoundNum(sign * Num(QStringLiteral("select sum(%1) from %2").arg(H(s, "Bcjshj"), s.HeadTable()))); };
        QCOMPARE(GetXj(), ownCash());
        const QList<double> owed = {Owed(d, 1), Owed(d, 2), Owed(d, 5)};
        auto count = [&] { return Num(QStringLiteral("select count(*) from %1").arg(s.HeadTable())); };
        const QString frozen = QStringLiteral("该单据的“日期”（2024年03月05日08时07分09秒）不晚于期初日期（2024年03月05日12时00分00秒），"
                                              "它的金额已经计入期初的现金，删除它会使资产总表的现金与单据不符，所以不能删除。");
        auto f = List(c);
        f->btnQry_Click();
        SelectRowOf(*f, c, seeded.a);
        f->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{frozen});
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbExclamation));
        // The list went by the opening before: the question, then the delete's own refusal.
        pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(Boxes().size(), qsizetype(2));
        QVERIFY2(Boxes().at(1).startsWith(QStringLiteral("另一台电脑刚刚设置了新的期初")), qPrintable(Boxes().at(1)));
        QCOMPARE(pdatSzqcDate, qc);
        MsgBoxResponder::Clear();
        f->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{frozen});
        QCOMPARE(count(), 3.0);
        QCOMPARE((QList<double>{Owed(d, 1), Owed(d, 2), Owed(d, 5)}), owed);
        QCOMPARE(GetXj(), ownCash());
        // After the opening: deleted, its amount owed again and out of 现金.
        SelectRowOf(*f, c, seeded.b);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(count(), 2.0);
        QCOMPARE(Owed(d, 1), owed[0] + 60);
        QCOMPARE(GetXj(), ownCash());
    }

    // Without the rights of its buttons the list refuses each plainly; so do the Read
    // form's print and preview.
    void rights_data() { AddKindRows(); }
    void rights()
    {
        QFETCH(int, kind);
        const KindCase& c = Case(kind);
        Fill(c);
        const DocKind& s = Settlement(c);
        GrantOnly({s.Code() + QStringLiteral("_View")});
        auto f = List(c);
        f->btnQry_Click();
        QCOMPARE(f->grdView->Rows() - f->grdView->FixedRows(), 3);
        for (QPushButton* b : {f->btnRead, f->btnEdit, f->btnDel, f->btnPrint, f->btnPreview}) {
            MsgBoxResponder::Clear();
            b->click();
            QVERIFY2(Boxes() == QStringList{kNoRight}, qPrintable(b->objectName()));
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        }
        QCOMPARE(Num(QStringLiteral("select count(*) from %1").arg(s.HeadTable())), 3.0);
        QVERIFY(!formregistry::FindLoaded(QString::fromLatin1(s.formRead)));
        auto r = Read(c);
        QVERIFY(r->SetDocumentId(conv::Val(Cell(*f->grdView, 1, H(s, "Id")))));
        for (QPushButton* b : {r->btnPrint, r->btnPreview}) {
            MsgBoxResponder::Clear();
            b->click();
            QVERIFY2(Boxes() == QStringList{kNoRight}, qPrintable(b->objectName()));
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        }
        // The preview right alone: the settlement's preview shows from either window,
        // printing stays refused.
        GrantOnly({s.Code() + QStringLiteral("_View"), s.Code() + QStringLiteral("_Preview")});
        for (QPushButton* preview : {f->btnPreview, r->btnPreview}) {
            Operator op;
            MsgBoxResponder::Clear();
            preview->click();
            QVERIFY2(Boxes().isEmpty(), qPrintable(Boxes().join(u'|')));
            QCOMPARE(op.shown.size(), qsizetype(1));
        }
        for (QPushButton* print : {f->btnPrint, r->btnPrint}) {
            MsgBoxResponder::Clear();
            print->click();
            QCOMPARE(Boxes(), QStringList{kNoRight});
        }
    }

    // 回顾 and 修改 open the kind's Read and Edit windows by name with the chosen settlement.
    void opensReadAndEdit_data() { AddKindRows(); }
    void opensReadAndEdit()
    {
        QFETCH(int, kind);
        const KindCase& c = Case(kind);
        const Seeded seeded = Fill(c);
        const DocKind& s = Settlement(c);
        const QString editName = QString::fromLatin1(s.formEdit);
        const bool standIn = !formregistry::IsRegistered(editName);
        if (standIn) formregistry::Replace(editName, [] { return static_cast<QWidget*>(new StandInEdit); });
        {
            frmxt_MDI frame;
            frame.show();
            auto* f = qobject_cast<DocListForm*>(OpenForm(QString::fromLatin1(s.formView)));
            QVERIFY(f);
            f->btnQry_Click();
            SelectRowOf(*f, c, seeded.b);
            f->btnRead_Click();
            auto* r = qobject_cast<DocReadForm*>(formregistry::FindLoaded(QString::fromLatin1(s.formRead)));
            QVERIFY(r);
            QCOMPARE(r->mdblId, seeded.b);
            QCOMPARE(r->Box("txtNum")->Text(), QStringLiteral("JS-B"));
            f->btnEdit_Click();
            auto* e = dynamic_cast<DocumentWindow*>(formregistry::FindLoaded(editName));
            QVERIFY(e);
            QCOMPARE(e->DocumentId(), seeded.b);
            // The Read window, asked for another settlement, shows that one.
            SelectRowOf(*f, c, seeded.a);
            f->btnRead_Click();
            QCOMPARE(formregistry::FindLoaded(QString::fromLatin1(s.formRead)), static_cast<QWidget*>(r));
            QCOMPARE(r->Box("txtNum")->Text(), QStringLiteral("JS-A'1"));
            QVERIFY(MsgBoxResponder::Records().empty());
        }
        if (standIn) formregistry::Unregister(editName);
    }

    // The Edit form's save reloads the settlement's row of its own kind's open list; a
    // settlement it does not show, or no list open, changes nothing.
    void rowReload_data() { AddKindRows(); }
    void rowReload()
    {
        QFETCH(int, kind);
        const KindCase& c = Case(kind);
        const Seeded seeded = Fill(c);
        const DocKind& s = Settlement(c);
        const DocKind& d = Settled(c);
        auto f = List(c);
        ChooseCombo(*f, c.partnerCombo, int(Partner(s)));
        f->btnQry_Click();
        QCOMPARE(Listed(*f, c), (QStringList{"JS-A'1", "JS-B"}));

        SettlementBasis basis = ReadSettlementBasis(s, seeded.a);
        SettlementDraft e;
        e.header = {.num = QStringLiteral("JS-A'2"), .partnerId = Partner(s), .wayId = 2, .ywyId = 2,
                    .date = QDateTime(QDate(2024, 3, 8), QTime(9, 30)), .bz = QStringLiteral("改")};
        e.lines = basis.loaded;
        e.lines[0].amount = 100;
        e.lines[0].rowState = 1;
        QVERIFY(SaveEditedSettlement(s, e, basis).saved);
        QCOMPARE(Paid(d, 1), 160.0);
        // Another settlement changed too, but not listed: it stays out of the list.
        Exec(QStringLiteral("update %1 set %2='外' where %3=?").arg(s.HeadTable(), H(s, "Bz"), H(s, "Id")), {seeded.c});

        DocListForm::ReloadOneRowOfOpenList(s, seeded.a);
        DocListForm::ReloadOneRowOfOpenList(s, seeded.c);
        const int r = int(FindGrdRowByColText(*f->grdView, H(s, "Id"), conv::NumText(seeded.a)));
        QVERIFY(r > 0);
        const VSFlexGrid& g = *f->grdView;
        QCOMPARE(Cell(g, r, H(s, "Num")), QStringLiteral("JS-A'2"));
        QCOMPARE(Cell(g, r, H(s, "Bcjshj")), QStringLiteral("250"));
        QCOMPARE(Cell(g, r, H(s, "Bz")), QStringLiteral("改"));
        QCOMPARE(Cell(g, r, "ZffsName"), QStringLiteral("转账"));
        QCOMPARE(Cell(g, r, "YwyName"), QStringLiteral("李四"));
        QCOMPARE(Cell(g, r, H(s, "Date")), QStringLiteral("2024-03-08 09:30:00"));
        QCOMPARE(Listed(*f, c), (QStringList{"JS-A'2", "JS-B"}));
        // A row reloaded is the one a delete then holds to: the settlement as edited.
        SelectRowOf(*f, c, seeded.a);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnDel_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("确认删除%1“JS-A'2”吗？").arg(QString::fromUtf8(c.cnName))});
        QCOMPARE(Paid(d, 1), 60.0);
        QCOMPARE(Paid(d, 2), 50.0);

        f.reset();
        DocListForm::ReloadOneRowOfOpenList(s, seeded.b);  // no list open: nothing
    }

    // The Read form: the header with its names, the date to the second, the lines with
    // their settled documents, the stored count and total and the sum of the settled
    // documents' whole amounts over the lines shown.
    void readForm_data() { AddKindRows(); }
    void readForm()
    {
        QFETCH(int, kind);
        const KindCase& c = Case(kind);
        const Seeded seeded = Fill(c);
        const DocKind& s = Settlement(c);
        const DocKind& d = Settled(c);
        auto f = Read(c);
        QVERIFY(f);
        QVERIFY(f->SetDocumentId(seeded.a));
        const QString caption = QStringLiteral("回顾《%1》").arg(QString::fromUtf8(c.cnName));
        QCOMPARE(f->windowTitle(), caption);
        QCOMPARE(f->findChild<QLabel*>("lblTitle")->text(), caption);
        QCOMPARE(f->Box("txtNum")->Text(), QStringLiteral("JS-A'1"));
        QCOMPARE(f->Box(c.partnerBox)->Text(), QString::fromUtf8(c.partnerName));
        QCOMPARE(f->Box("txtDate")->Text(), QStringLiteral("2024年03月05日08时07分09秒"));
        QCOMPARE(f->Box("txtZffs")->Text(), QStringLiteral("现金"));
        QCOMPARE(f->Box("txtYwy")->Text(), QStringLiteral("张三"));
        QCOMPARE(f->Box("txtCzy")->Text(), QStringLiteral("管理员"));
        QCOMPARE(f->Box("txtBz")->Text(), QStringLiteral("首付"));
        QVERIFY(f->btnEditBz);
        const QStringList labels = LabelTexts(*f);
        for (const QString& l : {QStringLiteral("单号(&B)"), QString::fromUtf8(c.partnerLabel), QStringLiteral("日期(&R)"),
                                 QStringLiteral("支付方式(&2)"), QStringLiteral("业务员(&3)"), QStringLiteral("操作员"), QStringLiteral("备注(&1)"),
                                 QStringLiteral("今次结算单据(&J)："), QStringLiteral("记录数"), QStringLiteral("本次结算合计"),
                                 QString::fromUtf8(c.docTotalLabel)})
            QVERIFY2(labels.contains(l), qPrintable(l));

        const VSFlexGrid& g = *f->grdMx;
        CheckColumns(g, {
            {"Fix", "", 300, false},
            {H(d, "Num"), "单号", 1620, false},
            {H(d, "Date"), "日期", 2130, false},
            {H(d, "Zje"), QString::fromUtf8(c.docTotalHeader), c.docTotalWidth, false},
            {s.LineStem() + QStringLiteral("Jsje"), "本次结算", c.amountWidth, false},
            {H(d, "Id"), H(d, "Id"), 1245, true},
            {"RowState", "RowState", 960, true},
        });
        QCOMPARE(g.Rows() - g.FixedRows(), 2);
        QCOMPARE(Cell(g, 1, H(d, "Num")), QStringLiteral("R1"));
        QCOMPARE(Cell(g, 1, H(d, "Date")), QStringLiteral("2024-03-01 09:00:00"));
        QCOMPARE(Cell(g, 1, H(d, "Zje")), QStringLiteral("300"));
        QCOMPARE(Cell(g, 1, s.LineStem() + QStringLiteral("Jsje")), QStringLiteral("120"));
        QCOMPARE(Cell(g, 2, H(d, "Num")), QStringLiteral("R2"));
        QCOMPARE(Cell(g, 2, s.LineStem() + QStringLiteral("Jsje")), QStringLiteral("150"));
        QCOMPARE(Cell(g, 2, H(d, "Id")), QStringLiteral("2"));
        auto box = [&](const char* name) { return f->findChild<NumberBox*>(QString::fromLatin1(name)); };
        QVERIFY(box("txtJls") && box("txtBcjshj") && box(c.docTotalBox));
        QCOMPARE(box("txtJls")->Value(), 2.0);
        QCOMPARE(box("txtBcjshj")->Value(), 270.0);
        // The documents' whole amounts, not what was settled on them.
        QCOMPARE(box(c.docTotalBox)->Value(), 500.0);

        // The totals as stored, not recounted; a line whose document has gone is not
        // shown, and the sum follows the lines shown.
        Exec(QStringLiteral("update %1 set %2=7, %3=999 where %4=?").arg(s.HeadTable(), H(s, "Jls"), H(s, "Bcjshj"), H(s, "Id")), {seeded.a});
        Exec(QStringLiteral("delete from %1 where %2=2").arg(d.HeadTable(), H(d, "Id")));
        QVERIFY(f->SetDocumentId(seeded.a));
        QCOMPARE(g.Rows() - g.FixedRows(), 1);
        QCOMPARE(box("txtJls")->Value(), 7.0);
        QCOMPARE(box("txtBcjshj")->Value(), 999.0);
        QCOMPARE(box(c.docTotalBox)->Value(), 300.0);
        // A settlement without lines: an empty grid and a sum of 0 beside its stored figures.
        Exec(QStringLiteral("delete from %1 where %2=?").arg(QString::fromLatin1(s.lineTable), s.LineStem() + H(s, "Id")), {seeded.b});
        QVERIFY(f->SetDocumentId(seeded.b));
        QCOMPARE(g.Rows() - g.FixedRows(), 0);
        QCOMPARE(box(c.docTotalBox)->Value(), 0.0);
        QCOMPARE(box("txtJls")->Value(), 1.0);
        QCOMPARE(box("txtBcjshj")->Value(), 60.0);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void render()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        const QString dir = QCoreApplication::applicationDirPath();
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        if (Num("select count(*) from TCzy where CzyId=1") == 0) Exec("insert into TCzy (CzyId, CzyNum, CzyName) values (1,'001','管理员')");
        Exec("insert into TKh (KhId, KhName) values (401,'甲客户'),(402,'乙客户')");
        Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金'),(2,'转账')");
        Exec("insert into TYwy (YwyId, YwyName) values (1,'张三'),(2,'李四')");
        const QDateTime march5(QDate(2024, 3, 5), QTime(8, 7, 9));
        {
            const KindCase& c = Case(2);  // the wholesale sale's list
            QVERIFY(QByteArray(c.code) == "Pfxsjsd");
            const DocKind& s = Settlement(c);
            const DocKind& d = Settled(c);
            Doc(d, 1, QStringLiteral("PFXSD-20240301-0001"), 500, 0, 401);
            Doc(d, 2, QStringLiteral("PFXSD-20240301-0002"), 320, 20, 401);
            Doc(d, 3, QStringLiteral("PFXSD-20240302-0003"), 180, 0, 402);
            Save(s, QStringLiteral("PFXSJS-20240305-0001"), 401, 1, 1, march5, QStringLiteral("三月货款"), {{1, 120}, {2, 300}});
            Save(s, QStringLiteral("PFXSJS-20240306-0002"), 402, 2, 2, QDateTime(QDate(2024, 3, 6), QTime(15, 20)), QString(), {{3, 180}});
            auto v = List(c);
            v->resize(1180, 600);
            v->btnQry_Click();
            v->show();
            QVERIFY(v->grab().save(dir + "/pfxsjsd_view.png"));
        }
        {
            const KindCase& c = Case(3);  // the wholesale return's Read form
            QVERIFY(QByteArray(c.code) == "Pfthjsd");
            const DocKind& s = Settlement(c);
            const DocKind& d = Settled(c);
            Doc(d, 1, QStringLiteral("PFTHD-20240301-0001"), 260, 0, 401);
            Doc(d, 2, QStringLiteral("PFTHD-20240302-0002"), 90.5, 0, 401);
            const double id = Save(s, QStringLiteral("PFTHJS-20240305-0001"), 401, 1, 1, march5, QStringLiteral("退货退款"), {{1, 200}, {2, 90.5}});
            auto r = Read(c);
            QVERIFY(r->SetDocumentId(id));
            r->resize(900, 460);
            r->show();
            QVERIFY(r->grab().save(dir + "/pfthjsd_read.png"));
        }
    }
};

TVRN_TEST_MAIN(TestSettlementLists)
#include "tst_settlementlists.moc"
