// The reports that rebuild stock from the documents, over one document of every
// stock-moving kind: the legs and their columns, the history stock (openings, windows to
// the second, warehouses and transfers, barcode, the closing-stock condition before the
// first N, no opening at all), the stock check (its ticks, colours, the current
// opening's rows, a missing stock row, fractional sums, the ledger button), the supplier
// reports (the refusal, the picker, both warehouse modes, the attribution, the sorted
// result), their parameter sets and detail rows with and without rights, the default
// templates, how the program reaches the four forms, and renders.
#include "rebuildfixture.h"
#include "rptdesigned.h"
#include "daysupport.h"
#include "found.h"
#include "listorder.h"
#include "data/roundnum.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/partnerpickers.h"
#include "printing/deftemplates.h"
#include "printing/paramset.h"
#include "reports/stock/frmtj_Spkchc.h"
#include "reports/stock/stockforms.h"
#include "reports/stock/stockrebuild.h"
#include "shell/dispatch.h"
#include "shell/frmxt_MDI.h"
#include "shell/reportcatalogue.h"
#include "shell/reportopener.h"
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using namespace rebuildfx;

namespace {

using Pairs = QList<QPair<double, double>>;

QString outDir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/"); }

// The rows of a statement by goods id: the value of one column.
QHash<long, double> byGoods(const QString& sql, const char* column)
{
    QHash<long, double> out;
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs) return out;
    if (rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out.insert(long(rs->Fields("SpId").Lng()), rs->Fields(column).Dbl());
    return out;
}

QList<long> idsOf(const RecordsetPtr& rs)
{
    QList<long> out;
    if (!rs || rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out << long(rs->Fields("SpId").Lng());
    return out;
}

QList<long> sortedIds(QList<long> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

HistoryCriteria history(long szqc, const QDateTime& from, const QDateTime& upTo, long ck, const QString& tm = {})
{
    HistoryCriteria c;
    c.szqcId = szqc;
    c.from = from;
    c.upTo = upTo;
    c.ckId = ck;
    c.tm = tm;
    return c;
}

QStringList gridColumn(const VSFlexGrid& g, const char* key)
{
    QStringList out;
    const int c = g.ColIndex(QString::fromLatin1(key));
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

int gridRowOf(const VSFlexGrid& g, long spId)
{
    const int c = g.ColIndex(QStringLiteral("SpId"));
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (long(g.ValueMatrix(r, c)) == spId) return r;
    return -1;
}

// The parameter names of a set, in order, after the 17 company rows.
QStringList paraNames(Recordset& rs, QStringList* captions = nullptr)
{
    QStringList out;
    int i = 0;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext(), ++i) {
        if (i < 17) continue;
        out << rs.Fields("ParaName").Str();
        if (captions) *captions << rs.Fields("ParaCaption").Str();
    }
    return out;
}

const QStringList kGysParas = {"GysNum", "GysName", "GysQc",     "GysTel",  "GysFax",     "GysMobile",
                               "GysAdr", "GysYb",   "GysLxr",    "GysEmail", "GysWeb",    "GysQQ",
                               "GysMsn", "GysAlibaba", "GysBank", "GysBankNum", "GysSh",  "GysBz"};
const QStringList kGysCaptions = {"报表.供应商编号", "报表.供应商简称", "报表.供应商全称",   "报表.供应商电话",
                                  "报表.供应商传真", "报表.供应商手机", "报表.供应商地址",   "报表.供应商邮编",
                                  "报表.供应商联系人", "报表.供应商Email", "报表.供应商网址", "报表.供应商QQ",
                                  "报表.供应商Msn",  "报表.供应商阿里巴巴", "报表.供应商开户银行", "报表.供应商银行账号",
                                  "报表.供应商税号", "报表.供应商备注"};

// Dialogs shown modally: their names; `act` answers each.
struct Shown {
    QStringList names;
    std::function<int(QDialog&)> act;
    Shown()
    {
        SetModalRunner([this](QDialog& d) {
            names << d.objectName();
            return act ? act(d) : int(QDialog::Rejected);
        });
    }
    ~Shown() { SetModalRunner({}); }
};

// A form made by its registered name, as the report tree and the dispatcher make it.
template <class F>
std::unique_ptr<F> madeForm(const char* form)
{
    std::unique_ptr<F> f(dynamic_cast<F*>(formregistry::Create(QString::fromLatin1(form))));
    if (!f) qFatal("%s is not registered as that form", form);
    return f;
}

template <class F>
std::unique_ptr<F> readyForm(const char* form)
{
    auto f = madeForm<F>(form);
    f->Ready();
    return f;
}

void chooseGys(StockRptFrame& f, long gysId)
{
    for (int i = 0; i < f.cboGys->ListCount(); ++i)
        if (f.cboGys->ItemData(i) == gysId) f.cboGys->SetListIndex(i);
}

} // namespace

class TestStockRebuild : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void init()
    {
        MsgBoxResponder::Clear();
        m_pf = std::make_unique<testsupport::ProgramFolder>();
    }
    void cleanup()
    {
        pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        m_pf.reset();
    }

    // Every stock leg has its history column and every movement column its leg; the
    // legs carry the signs the documents post.
    void legsAndColumns()
    {
        QSet<QString> columns;
        for (const StockMoveLeg& leg : StockMoveLegs()) {
            const HistoryColumn* c = HistoryColumnOfLeg(leg);
            QVERIFY2(c, qPrintable(leg.kind->Code() + QString::number(leg.leg)));
            columns << QString::fromLatin1(c->key);
        }
        for (const HistoryColumn& c : HistoryColumns()) {
            if (QLatin1String(c.kind) == kStockMoveOpening) continue;
            QVERIFY2(columns.contains(QString::fromLatin1(c.key)), c.key);
        }
        QCOMPARE(int(StockMoveLegs().size()), 15);
        QCOMPARE(HistoryColumns().size(), size_t(16));
        // The kinds that move stock, and those that never do.
        for (const char* k : {"Cgdd", "Xsdd", "Xsbjd", "Fqpdd", "Tjd", "Qtszd", "Cgjhjsd", "Pfxsjsd"})
            QVERIFY2(!testsupport::Found(FindDocKind(QString::fromLatin1(k)), QString::fromLatin1(k)).PostsStock(), k);
        const struct {
            const char* kind;
            int leg;
            const char* ck;
            int sign;
        } signs[] = {{"Cgthd", 0, "CkId", -1},  {"Pfxsd", 0, "CkId", -1},    {"Pfthd", 0, "CkId", 1},
                     {"Lsxsd", 0, "CkId", -1},  {"Lsthd", 0, "CkId", 1},     {"Pdhzd", 0, "CkId", 1},
                     {"Dkd", 0, "OutCkId", -1}, {"Dkd", 1, "InCkId", 1},     {"Spzzd", 0, "CkId", -1},
                     {"Spzzd", 1, "CkId", 1},   {"Spcld", 0, "CkId", -1},    {"Spcld", 1, "CkId", 1}};
        for (const auto& s : signs) {
            const DocStockLeg& l = testsupport::Found(FindDocKind(QString::fromLatin1(s.kind)), QString::fromLatin1(s.kind)).StockLegs()[size_t(s.leg)];
            QCOMPARE(l.sign, s.sign);
            QCOMPARE(QLatin1String(l.ckColumn), QLatin1String(s.ck));
        }
        QCOMPARE(testsupport::Found(FindDocKind("Spzzd"), "Spzzd").StockLegs()[1].source, DocLegSource::Header);
        QCOMPARE(testsupport::Found(FindDocKind("Spcld"), "Spcld").StockLegs()[0].source, DocLegSource::Header);
        QCOMPARE(QLatin1String(testsupport::Found(FindDocKind("Pdhzd"), "Pdhzd").StockLegs()[0].qtyColumn), QLatin1String("Yksl"));
    }

    // The documents posted what the legs say, and the rebuild at the last moment with
    // the current opening equals the stored stock, per warehouse and for "[总仓]", in
    // both shapes of the statement.
    // The history window's grid and sort list, column by column: a movement's caption,
    // width or place slipped shows the clerk another movement's figures under it.
    void historyGridAndSorts()
    {
        const char* const grid[] = {
            "Fix||300|0",         "SpCode|类别码|1005|0",    "SpPicture|图片|960|0",   "SpTm|条形码|1620|0",
            "SpNum|自编号|1455|0", "SpName|名称|2535|0",      "SpGgxh|规格型号|900|0",  "SpJldw|单位|510|0",
            "SzqcMxSl|期初库存|960|0", "CgjhSl|采购进货|960|0", "CgthSl|采购退货|960|0", "PfxsSl|批发销售|960|0",
            "PfthSl|批发退货|960|0", "LsxsSl|零售销售|960|0",   "LsthSl|零售退货|960|0", "QtjcSl|其他进仓|960|0",
            "QtccSl|其他出仓|960|0", "SpzzXh|组装消耗|960|0",   "SpzzCc|组装产出|960|0", "SpclXh|拆零消耗|960|0",
            "SpclCc|拆零产出|960|0", "DkjcSl|调库进仓|975|0",   "DkccSl|调库出仓|960|0", "PdYk|盘点盈亏|960|0",
            "Qmkc|期末库存|960|0",   "SpId|SpId|555|1",         "RowState|RowState|960|1",
        };
        const char* const sorts[] = {
            "商品类别码|SpCode", "商品自编号|SpNum", "商品条码|SpTm",   "商品名称|SpName",  "规格型号|SpGgxh", "单位|SpJldw",
            "期初库存|SzqcMxSl", "采购进货|CgjhSl",  "采购退货|CgthSl", "批发销售|PfxsSl",  "批发退货|PfthSl", "零售销售|LsxsSl",
            "零售退货|LsthSl",   "其他进仓|QtjcSl",  "其他出仓|QtccSl", "组装消耗|SpzzXh",  "组装产出|SpzzCc", "拆零消耗|SpclXh",
            "拆零产出|SpclCc",   "调库进仓|DkjcSl",  "调库出仓|DkccSl", "盘点盈亏|PdYk",    "期末库存|Qmkc",
        };
        QStringList want, shown;
        for (const char* g : grid) want << QString::fromUtf8(g);
        for (const RptColumn& c : HglskcReportDef().columns)
            shown << QStringLiteral("%1|%2|%3|%4").arg(c.key, c.caption).arg(c.width).arg(int(c.hidden));
        QCOMPARE(shown, want);
        want.clear();
        shown.clear();
        for (const char* o : sorts) want << QString::fromUtf8(o);
        for (const RptSort& o : HglskcReportDef().sorts) shown << o.caption + u'|' + o.column;
        QCOMPARE(shown, want);
    }

    void rebuildEqualsStoredStock_data() { testsupport::AddEngineRows(); }
    void rebuildEqualsStoredStock()
    {
        const Ids ids = Fill(testsupport::CurrentEngine());
        QCOMPARE(Num("select SpKc from TSp where SpId=21"), 43.1);
        QCOMPARE(Num("select SpkcSl from TSpkc where SpkcSpId=21 and SpkcCkId=1"), 31.0);
        QCOMPARE(Num("select SpkcSl from TSpkc where SpkcSpId=21 and SpkcCkId=2"), 12.1);
        QCOMPARE(Num("select SpkcSl from TSpkc where SpkcSpId=27 and SpkcCkId=2"), 0.3);
        QCOMPARE(Num("select count(*) from TSpkc where SpkcSpId=26"), 0.0);
        for (HistoryShape shape : {HistoryShape::GroupedUnion, HistoryShape::GroupedJoins}) {
            for (long ck : {-2L, 1L, 2L}) {
                const QHash<long, double> re =
                    byGoods(HistoryStockSql(history(ids.o2, kO2, Feb(28), ck), shape), "Qmkc");
                QCOMPARE(re.size(), 7);
                const QHash<long, double> stored =
                    ck == -2 ? byGoods("select SpId, SpKc as Kc from TSp", "Kc")
                             : byGoods(QStringLiteral("select SpkcSpId as SpId, SpkcSl as Kc from TSpkc where SpkcCkId=%1").arg(ck), "Kc");
                for (auto it = re.begin(); it != re.end(); ++it)
                    // The rebuild shows sums rounded as the posting rounds them.
                    QVERIFY2(it.value() == RoundNum(stored.value(it.key(), 0.0)),
                             qPrintable(QStringLiteral("goods %1 warehouse %2: %3").arg(it.key()).arg(ck).arg(it.value())));
            }
        }
        // The stock check then lists nothing with its default ticks.
        for (long ck : {-2L, 1L, 2L}) {
            StockCheckCriteria c;
            c.ckId = ck;
            c.opening = kO2;
            RecordsetPtr rs = GetRecordSetFromMainDB(StockCheckSql(c));
            QVERIFY(rs);
            QVERIFY2(rs->RecordCount() == 0, qPrintable(QString::number(ck)));
        }
    }

    // The movement columns, each signed, per warehouse and for "[总仓]".
    void historyColumns_data() { testsupport::AddEngineRows(); }
    void historyColumns()
    {
        const Ids ids = Fill(testsupport::CurrentEngine());
        struct Case {
            long ck;
            long sp;
            const char* column;
            double value;
        };
        const Case cases[] = {
            {-2, 21, "SzqcMxSl", 15}, {-2, 21, "CgjhSl", 30},  {-2, 21, "CgthSl", -2},   {-2, 21, "PfxsSl", -3},
            {-2, 21, "PfthSl", 1},    {-2, 21, "LsxsSl", -1.1}, {-2, 21, "LsthSl", 0.2}, {-2, 21, "PdYk", 3},
            {-2, 21, "DkjcSl", 0},    {-2, 21, "DkccSl", 0},   {-2, 21, "Qmkc", 43.1},  {1, 21, "SzqcMxSl", 10},
            {1, 21, "DkccSl", -5},    {1, 21, "DkjcSl", 0},    {2, 21, "DkjcSl", 5},    {2, 21, "DkccSl", 0},
            {2, 21, "LsxsSl", -1.1},  {1, 21, "LsxsSl", 0},    {-2, 22, "QtjcSl", 6},   {-2, 22, "QtccSl", -1},
            {-2, 22, "PdYk", -2},     {-2, 23, "SpzzXh", -4},  {-2, 24, "SpzzCc", 2},   {-2, 24, "SpclXh", -1},
            {-2, 25, "SpclCc", 12},   {-2, 24, "Qmkc", 1},     {-2, 26, "QtjcSl", 0},   {-2, 26, "Qmkc", 0},
            {2, 27, "QtjcSl", 0.3},
        };
        for (HistoryShape shape : {HistoryShape::GroupedUnion, HistoryShape::GroupedJoins})
            for (const Case& c : cases) {
                const double v = byGoods(HistoryStockSql(history(ids.o2, kO2, Feb(28), c.ck), shape), c.column).value(c.sp, -99);
                QVERIFY2(v == c.value, qPrintable(QStringLiteral("%1 %2 %3: %4").arg(c.ck).arg(c.sp).arg(c.column).arg(v)));
            }
    }

    // The window: the opening moment is left out, the end moment counted, to the
    // second; an older opening counts what came after it, also before a later one.
    void historyWindow_data() { testsupport::AddEngineRows(); }
    void historyWindow()
    {
        const Ids ids = Fill(testsupport::CurrentEngine());
        auto value = [&](long szqc, const QDateTime& from, const QDateTime& upTo, long sp, const char* col) {
            return byGoods(HistoryStockSql(history(szqc, from, upTo, -2)), col).value(sp, -99);
        };
        QCOMPARE(value(ids.o2, kO2, Feb(10), 21, "CgjhSl"), 30.0);          // both receipts, the end included
        QCOMPARE(value(ids.o2, kO2, Feb(10).addSecs(-1), 21, "CgjhSl"), 10.0);  // a second before the later one
        QCOMPARE(value(ids.o2, kO2, Feb(9, 8, 59, 59), 21, "Qmkc"), 15.0);  // before every document: the opening
        QCOMPARE(value(ids.o2, kO2, kO2, 26, "QtjcSl"), 0.0);                // the document at the opening moment
        QCOMPARE(value(ids.o2, kO2, kO2.addDays(-3), 21, "Qmkc"), 15.0);     // an end before the opening
        // The older opening: its own quantity, and every document after it, the one
        // dated at the later opening included.
        QCOMPARE(value(ids.o1, kO1, Feb(28), 21, "SzqcMxSl"), 7.0);
        QCOMPARE(value(ids.o1, kO1, Feb(28), 21, "Qmkc"), 35.1);
        QCOMPARE(value(ids.o1, kO1, Feb(28), 26, "QtjcSl"), 100.0);
        QCOMPARE(value(ids.o1, kO1, Feb(28), 22, "SzqcMxSl"), 0.0);
    }

    // The form's query: the barcode filter, the closing-stock condition before the
    // sort and the first N, the notes.
    void historyQuery_data() { testsupport::AddEngineRows(); }
    void historyQuery()
    {
        const Ids ids = Fill(testsupport::CurrentEngine());
        auto run = [&](const char* tm, const char* op, double v, bool all, long top, int sort, int order) {
            StockCriteria c;
            c.ckId = -2;
            c.szqcId = ids.o2;
            c.qcDate = kO2;
            c.endDate = Feb(28);
            c.texts[0] = QString::fromUtf8(tm);
            c.kcOp = QString::fromLatin1(op);
            c.kcValue = v;
            c.kcText = conv::NumText(v);
            c.ls.allRows = all;
            c.ls.topRows = top;
            c.ls.sortIndex = sort;
            c.ls.orderIndex = order;
            const RptQuery q = BuildStockQuery(HglskcReportDef(), c);
            return std::make_pair(idsOf(RunRptQuery(q)), q);
        };
        QCOMPARE(sortedIds(run("69", "", 0, true, 10, 0, 1).first), (QList<long>{21, 22, 25}));
        QCOMPARE(run("77'", "", 0, true, 10, 0, 1).first, (QList<long>{24}));
        QCOMPARE(run("", "", 0, true, 10, 0, 1).first.size(), 7);
        // 期末库存 ascending is sort entry 22; the condition removes the zero stock first.
        const auto [firstTwo, q] = run("", ">", 0, false, 2, 22, 1);
        QCOMPARE(firstTwo, (QList<long>{27, 24}));
        QCOMPARE(q.condNote, QStringLiteral("期末库存  大于 0 的商品"));
        QCOMPARE(q.showNote, QStringLiteral("前2行"));
        QCOMPARE(run("", "", 0, false, 2, 22, 1).first, (QList<long>{26, 27}));
        QCOMPARE(run("", "=", 0, true, 10, 0, 1).first, (QList<long>{26}));
        // Sorting by the splitting columns.
        QCOMPARE(run("", "", 0, false, 1, 17, 1).first, (QList<long>{24}));
        QCOMPARE(run("", "", 0, false, 1, 18, 0).first, (QList<long>{25}));
    }

    // Without any period opening the rebuild starts from nothing at 1900-01-01: the form
    // keeps its opening list empty and disabled, the rebuild equals the stored stock of
    // the documents, and the print names that moment.
    void historyWithoutOpening_data() { testsupport::AddEngineRows(); }
    void historyWithoutOpening()
    {
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        Master();
        Receipt(QStringLiteral("CGJHD-9"), Feb(9), {{21, 10, 4}});
        const Rights all;
        auto f = readyForm<frmtj_Kcbb_Hglskc>("frmtj_Kcbb_Hglskc");
        QCOMPARE(f->cboQc->ListCount(), 0);
        QVERIFY(!f->cboQc->isEnabled());
        f->optFilter_0->click();
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        const int r = gridRowOf(*f->grdView, 21);
        QVERIFY(r > 0);
        QCOMPARE(f->grdView->TextMatrix(r, f->grdView->ColIndex("Qmkc")), QStringLiteral("10"));
        QCOMPARE(f->grdView->TextMatrix(r, f->grdView->ColIndex("SzqcMxSl")), QStringLiteral("0"));
        RecordsetPtr para = f->PrintParaSet();
        const auto begin = FindRptPara(*para, "BeginDate");
        QVERIFY(begin);
        QCOMPARE(conv::ToText(begin->value), QStringLiteral("1900-01-01 00:00:00"));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The form: the opening list newest first with the moment to the second, the end
    // picker with its time of day, the lists once after Ready runs again, the result
    // and the parameter set with its names and captions in order.
    void historyForm_data() { testsupport::AddEngineRows(); }
    void historyForm()
    {
        Fill(testsupport::CurrentEngine());
        const Rights all;
        const testsupport::ShopMoment before;
        auto f = readyForm<frmtj_Kcbb_Hglskc>("frmtj_Kcbb_Hglskc");
        f->Ready();
        QCOMPARE(f->windowTitle(), QStringLiteral("回顾历史库存"));
        QCOMPARE(f->lblTitle->text(), QStringLiteral("《回顾历史库存》"));
        QCOMPARE(f->cboQc->ListCount(), 2);
        QCOMPARE(f->cboQc->List(0), QStringLiteral("2026-02-01 08:00:00"));
        QCOMPARE(f->cboQc->List(1), QStringLiteral("2026-01-01 08:00:00"));
        QCOMPARE(f->cboSort->ListCount(), 23);
        QCOMPARE(f->cboSort->List(17), QStringLiteral("拆零消耗"));
        QCOMPARE(f->cboCk->List(0), QStringLiteral("[总仓]"));
        QCOMPARE(f->cboCk->ListCount(), 3);
        QCOMPARE(f->cboKc->ListCount(), 6);
        QCOMPARE(f->dtpDateEnd->displayFormat(), QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
        QVERIFY2(testsupport::TakenNow(before, f->dtpDateEnd->Value()), qPrintable(f->dtpDateEnd->Value().toString(Qt::ISODate)));
        f->dtpDateEnd->SetValue(Feb(10).addSecs(-1));
        f->cboCk->SetListIndex(f->cboCk->findText(QStringLiteral("甲仓")));
        f->optFilter_0->click();
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        QVERIFY(!f->picCriteria->isEnabled());
        const int r = gridRowOf(*f->grdView, 21);
        QCOMPARE(f->grdView->TextMatrix(r, f->grdView->ColIndex("CgjhSl")), QStringLiteral("10"));
        QCOMPARE(f->grdView->TextMatrix(r, f->grdView->ColIndex("Qmkc")), QStringLiteral("20"));
        QCOMPARE(f->txtJls->Text(), QStringLiteral("7"));
        QStringList captions;
        RecordsetPtr para = f->PrintParaSet();
        QCOMPARE(paraNames(*para, &captions), (QStringList{"Jls", "ShowNote", "SortNote", "OrderNote", "BeginDate", "EndDate",
                                                           "CkName", "KcTiaojian", "SpTmTiaojian"}));
        QCOMPARE(captions.mid(4), (QStringList{"报表.期初日期", "报表.期末日期", "报表.仓库名称", "报表.库存条件", "报表.商品条码"}));
        QCOMPARE(conv::ToText(testsupport::Found(FindRptPara(*para, "BeginDate"), "BeginDate").value), QStringLiteral("2026-02-01 08:00:00"));
        QCOMPARE(testsupport::Found(FindRptPara(*para, "EndDate"), "EndDate").type, 135);
        QCOMPARE(conv::ToDate(testsupport::Found(FindRptPara(*para, "EndDate"), "EndDate").value), Feb(10).addSecs(-1));
        QCOMPARE(conv::ToText(testsupport::Found(FindRptPara(*para, "CkName"), "CkName").value), QStringLiteral("甲仓"));
        QCOMPARE(conv::ToText(testsupport::Found(FindRptPara(*para, "KcTiaojian"), "KcTiaojian").value), QStringLiteral("无指定条件"));
        QCOMPARE(conv::ToText(testsupport::Found(FindRptPara(*para, "SpTmTiaojian"), "SpTmTiaojian").value), QStringLiteral("所有商品"));
        QCOMPARE(conv::ToText(testsupport::Found(FindRptPara(*para, "ShowNote"), "ShowNote").value), QStringLiteral("所有行"));
        RecordsetPtr rows = f->PrintDetailRows();
        QCOMPARE(rows->RecordCount(), 7);
        QVERIFY(rows->HasField("Qmkc") && rows->HasField("DkccSl"));
        // Ready again: the criteria state, lists once.
        f->Ready();
        QVERIFY(!f->InResultState());
        QCOMPARE(f->cboQc->ListCount(), 2);
        QCOMPARE(f->cboCk->ListIndex(), 0);
    }

    // The stock check's ticks alone and together, over stock that no longer matches:
    // a changed total, a negative total, a zero total, per warehouse a changed row, a
    // missing row with rebuilt stock, and fractional sums that match.
    void stockCheckTicks_data() { testsupport::AddEngineRows(); }
    void stockCheckTicks()
    {
        Fill(testsupport::CurrentEngine());
        Exec("update TSp set SpKc = 40 where SpId = 21");
        Exec("update TSp set SpKc = -1 where SpId = 22");
        Exec("update TSpkc set SpkcSl = -2 where SpkcSpId = 22 and SpkcCkId = 2");
        Exec("delete from TSpkc where SpkcSpId = 25 and SpkcCkId = 1");
        struct Case {
            const char* name;
            long ck;
            bool calc, neg, zero;
            QList<long> ids;
        };
        const Case cases[] = {
            {"all, difference", -2, true, false, false, {21, 22}},
            {"all, negative", -2, false, true, false, {22}},
            {"all, zero", -2, false, false, true, {26}},
            {"all, default ticks", -2, true, true, false, {21, 22}},
            {"all, every tick", -2, true, true, true, {21, 22, 26}},
            {"all, negative and zero", -2, false, true, true, {22, 26}},
            // 乙仓: 22 differs and is negative; 27 sums 0.1 + 0.2 as stored; a goods
            // item without a row there counts as 0.
            {"乙仓, difference", 2, true, false, false, {22}},
            {"乙仓, zero", 2, false, false, true, {23, 24, 25, 26}},
            // 甲仓: 25 has no stock row but a rebuilt 12: the difference lists it.
            {"甲仓, difference", 1, true, false, false, {25}},
            {"甲仓, zero", 1, false, false, true, {25, 26, 27}},
        };
        for (const Case& c : cases) {
            StockCheckCriteria k;
            k.ckId = c.ck;
            k.calcError = c.calc;
            k.lessThanZero = c.neg;
            k.isZero = c.zero;
            k.opening = kO2;
            RecordsetPtr rs = GetRecordSetFromMainDB(StockCheckSql(k));
            QVERIFY2(rs, c.name);
            if (sortedIds(idsOf(rs)) != c.ids) qWarning() << c.name << sortedIds(idsOf(rs));
            QVERIFY2(sortedIds(idsOf(rs)) == c.ids, c.name);
        }
        // The current opening's rows per warehouse (10 + 5), not its total row too.
        StockCheckCriteria all;
        all.opening = kO2;
        all.isZero = true;
        const QHash<long, double> re = byGoods(StockCheckSql(all), "KcReCalc");
        QCOMPARE(re.value(21), 43.1);
        QCOMPARE(re.value(22), 7.0);
        // The rebuilt 0.1 + 0.2 shows as the rounded 0.3 where the stored stock differs.
        Exec("update TSpkc set SpkcSl = 0.5 where SpkcSpId = 27 and SpkcCkId = 2");
        all.ckId = 2;
        QVERIFY(byGoods(StockCheckSql(all), "KcReCalc").value(27) == 0.3);
        QCOMPARE(StockCheckSql(StockCheckCriteria{-2, false, false, false, kO2}), QString());
    }

    // The check lists its goods by code (case ignored, then by character code, whatever
    // the server's locale), then by id, on both engines, read whole or in parts: saved
    // in another order.
    void stockCheckInStableOrder_data() { testsupport::AddEngineRows(); }
    void stockCheckInStableOrder()
    {
        Fill(testsupport::CurrentEngine());
        Exec("update TSp set SpKc = 1");
        const QStringList& codes = listorder::SavedCodes();
        for (int i = 0; i < codes.size(); ++i)
            Exec("insert into TSp (SpId, SpCode, SpName, SpKc) values (?, ?, ?, 0)", {601 + i, codes[i], codes[i]});
        const StockCheckCriteria zero{-2, false, false, true, kO2};
        const auto listed = [](const RecordsetPtr& rs) {
            QStringList out;
            if (rs && rs->RecordCount() > 0)
                for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out << rs->Fields("SpCode").Str() + u'/' + rs->Fields("SpId").Str();
            return out;
        };
        QStringList want;
        for (const QString& c : listorder::ListedCodes()) want << c + u'/' + QString::number(601 + codes.indexOf(c));
        QCOMPARE(listed(GetRecordSetFromMainDB(StockCheckSql(zero))), want);
        if (testsupport::CurrentEngine() == DbEngine::SQLite) {
            // Read in parts, as a large file would be.
            Exec("ANALYZE");
            Exec("insert into sqlite_stat1 (tbl, idx, stat) values ('TQtjcdMx', null, '1000000')");
        }
        QCOMPARE(listed(RunRptQuery(StockCheckQuery(zero))), want);
        if (testsupport::CurrentEngine() == DbEngine::SQLite)
            QVERIFY(GetRecordSetFromMainDB("select count(*) from sqlite_temp_master where name like 'TRptParts%'")->Fields(0).Lng() > 0);
    }

    // The check read in parts over ranges of the goods gives the whole statement's
    // rows, value for value and of the same kinds, for every warehouse and tick: on
    // the embedded engine only once the statistics know its tables to be large, and
    // never inside a transaction, whose rows the parts' connections would not see.
    void stockCheckInParts_data() { testsupport::AddEngineRows(); }
    void stockCheckInParts()
    {
        const DbEngine engine = testsupport::CurrentEngine();
        Fill(engine);
        {
            // Fractions whose sum depends on the order they are added in, in two kinds.
            MainTransaction t;
            const QString e;
            const double in = TQtjcd_Addnew("QJ-9", 2, 1, Feb(20), 1, e, 15, 1, 1);
            const double out = TQtccd_Addnew("QC-9", 1, 1, Feb(21), 1, e, 15, 1, 1);
            long index = 1;
            for (long sp : {21L, 23L, 27L})
                for (double sl : {0.1, 0.7, 1e-7, 0.2, 0.3}) {
                    TQtjcdMx_Addnew(in, sp, 1, sl, sl, e, e, index, e, e);
                    TQtccdMx_Addnew(out, sp, 1, sl / 3, sl / 3, e, e, index++, e, e);
                }
            QVERIFY(t.Commit());
        }
        const QString partsTables = "select count(*) from sqlite_temp_master where name like 'TRptParts%'";
        StockCheckCriteria every{-2, true, true, true, kO2};
        if (engine == DbEngine::SQLite) {
            QVERIFY(RunRptQuery(StockCheckQuery(every)));
            QCOMPARE(GetRecordSetFromMainDB(partsTables)->Fields(0).Lng(), 0L);
            Exec("ANALYZE");
            Exec("insert into sqlite_stat1 (tbl, idx, stat) values ('TQtjcdMx', null, '1000000')");
        }
        for (long ck : {-2L, 1L, 2L})
            for (const auto& [calc, neg, zero] : {std::tuple{true, true, true}, {true, false, false}, {false, true, true}}) {
                const StockCheckCriteria c{ck, calc, neg, zero, kO2};
                const RptQuery q = StockCheckQuery(c);
                QCOMPARE(q.sql, StockCheckSql(c));
                QVERIFY(q.parts);
                const QStringList got = testsupport::RecordsetCells(RunRptQuery(q));
                const QStringList want = testsupport::RecordsetCells(GetRecordSetFromMainDB(q.sql));
                QVERIFY(!want.isEmpty());
                if (got != want) qWarning() << ck << calc << neg << zero << got << "want" << want;
                QVERIFY(got == want);
            }
        if (engine == DbEngine::SQLite) {  // the parts were read so; the server reads the whole
            RecordsetPtr table = GetRecordSetFromMainDB(partsTables);
            QVERIFY(table && table->Fields(0).Lng() > 0);
        }
        QVERIFY(!StockCheckQuery(StockCheckCriteria{-2, false, false, false, kO2}).parts);
        const QHash<long, double> before = byGoods(StockCheckSql(every), "KcReCalc");
        {
            MainTransaction t;
            const double id = TQtjcd_Addnew("QJ-10", 2, 1, Feb(22), 1, QString(), 1, 2, 2);
            TQtjcdMx_Addnew(id, 26, 1, 2, 2, QString(), QString(), 1, QString(), QString());
            RecordsetPtr rs = RunRptQuery(StockCheckQuery(every));
            QVERIFY(rs && rs->RecordCount() > 0);
            bool seen = false;
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                if (rs->Fields("SpId").Lng() == 26) {
                    seen = true;
                    QCOMPARE(rs->Fields("KcReCalc").Dbl(), before.value(26) + 2);
                }
            QVERIFY(seen);
        }
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The form: prepared when made, the refusal without a tick, the colours, the
    // waiting note painted before the statement runs, the ledger button's refusal.
    // The stock check's grid as designed: a slip in its column table shows in no check.
    void stockCheckColumnsAsDesigned()
    {
        testsupport::SqliteOnly("the columns are the form's own; the checks run on both engines");
        Fill(DbEngine::SQLite);
        frmtj_Spkchc f;
        const QStringList designed{"Fix||300|*|shown",         "SpCode|类别码|1005|L|shown",    "SpPicture|图片|960|*|shown",
                                   "SpTm|条形码|1620|L|shown", "SpNum|自编号|1455|L|shown",     "SpName|名称|2535|L|shown",
                                   "SpGgxh|规格型号|900|L|shown", "SpJldw|单位|510|L|shown",    "Kc|当前库存|960|R|shown",
                                   "KcReCalc|流水账重算库存|1635|R|shown", "SpId|SpId|555|*|hidden", "RowState|RowState|960|*|hidden"};
        QCOMPARE(rptdesigned::Columns(f, designed, QStringLiteral("grdSp")), designed);
    }

    void stockCheckForm_data() { testsupport::AddEngineRows(); }
    void stockCheckForm()
    {
        Fill(testsupport::CurrentEngine());
        Exec("update TSp set SpKc = 40 where SpId = 21");
        Exec("update TSp set SpKc = -1 where SpId = 22");
        frmtj_Spkchc f;
        QCOMPARE(f.windowTitle(), QStringLiteral("商品库存核查"));
        QCOMPARE(f.cboCk->List(0), QStringLiteral("[总仓]"));
        QCOMPARE(f.cboCk->ItemData(0), -2);
        QVERIFY(f.chkKcCalcError->isChecked() && f.chkKcLessThanZero->isChecked() && !f.chkKcIsZero->isChecked());
        QVERIFY(f.btnQry->isEnabled() && !f.btnReset->isEnabled() && !f.btnViewKcChangeList->isEnabled());
        QVERIFY(f.lblWait->isHidden());

        f.chkKcCalcError->setChecked(false);
        f.chkKcLessThanZero->setChecked(false);
        f.btnQry_Click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Records()[0].text, QStringLiteral("要求至少勾中一项“核查内容”，请修正后重试。"));
        QCOMPARE(MsgBoxResponder::Records()[0].title, QStringLiteral("提示信息"));
        QCOMPARE(MsgBoxResponder::Records()[0].icon, int(vb::vbInformation));
        QVERIFY(!f.InResultState());
        MsgBoxResponder::Clear();

        f.chkKcCalcError->setChecked(true);
        f.chkKcLessThanZero->setChecked(true);
        f.chkKcIsZero->setChecked(true);
        f.resize(1000, 600);
        f.show();
        QCoreApplication::processEvents();
        // The note is painted while the check runs.
        int painted = 0;
        struct PaintCount : QObject {
            int* n;
            explicit PaintCount(int* c) : n(c) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint) ++*n;
                return false;
            }
        } counter(&painted);
        f.lblWait->installEventFilter(&counter);
        f.btnQry_Click();
        f.lblWait->removeEventFilter(&counter);
        QVERIFY(painted > 0);
        QVERIFY(f.lblWait->isHidden());
        QVERIFY(f.InResultState());
        QVERIFY(!f.picTop->isEnabled() && f.btnReset->isEnabled() && f.btnViewKcChangeList->isEnabled());
        QCOMPARE(gridColumn(*f.grdSp, "SpId").size(), 3);
        QCOMPARE(f.txtJls->Text(), QStringLiteral("3"));
        const int kc = f.grdSp->ColIndex("Kc"), re = f.grdSp->ColIndex("KcReCalc");
        const int r21 = gridRowOf(*f.grdSp, 21), r22 = gridRowOf(*f.grdSp, 22), r26 = gridRowOf(*f.grdSp, 26);
        QVERIFY(r21 > 0 && r22 > 0 && r26 > 0);
        QCOMPARE(f.grdSp->CellBackColor(r21, re), kKchcCalcErrorColor);
        QVERIFY(f.grdSp->CellBackColor(r21, kc) != kKchcLessThanZeroColor && f.grdSp->CellBackColor(r21, kc) != kKchcIsZeroColor);
        QCOMPARE(f.grdSp->CellBackColor(r22, kc), kKchcLessThanZeroColor);
        QCOMPARE(f.grdSp->CellBackColor(r22, re), kKchcCalcErrorColor);
        QCOMPARE(f.grdSp->CellBackColor(r26, kc), kKchcIsZeroColor);
        QVERIFY(f.grdSp->CellBackColor(r26, re) != kKchcCalcErrorColor);
        QCOMPARE(f.grdSp->TextMatrix(r22, re), QStringLiteral("7"));

        // The button opens the journal of the current goods item, modally.
        f.grdSp->SetRow(r21);
        QStringList journals;
        SetModalRunner([&](QDialog& d) {
            journals << d.objectName();
            return 0;
        });
        f.btnViewKcChangeList_Click();
        SetModalRunner({});
        QCOMPARE(journals, QStringList{QStringLiteral("frmpop_SpkcLsz")});
        QVERIFY(MsgBoxResponder::Records().empty());
        f.btnReset_Click();
        QVERIFY(!f.InResultState());
        QCOMPARE(f.grdSp->Rows(), f.grdSp->FixedRows());
        QCOMPARE(f.txtJls->Text(), QStringLiteral("0"));
    }

    // The attribution of a goods item's stock to its receipt lines, newest first.
    void attribution_data()
    {
        QTest::addColumn<double>("stock");
        QTest::addColumn<Pairs>("lines");  // (received, price), newest first
        QTest::addColumn<Pairs>("rows");   // (remaining, value)
        using L = Pairs;
        QTest::newRow("above what the newest received") << 30.0 << L{{20, 5}, {25, 4}} << L{{20, 100}, {10, 40}};
        QTest::newRow("equal to the newest") << 20.0 << L{{20, 5}, {25, 4}} << L{{20, 100}};
        QTest::newRow("beyond every line") << 50.0 << L{{20, 5}, {10, 4}} << L{{20, 100}, {10, 40}};
        QTest::newRow("below the newest") << 7.5 << L{{20, 2}, {25, 4}} << L{{7.5, 15}};
        QTest::newRow("zero") << 0.0 << L{{20, 5}, {25, 4}} << L{{0, 0}};
        QTest::newRow("negative") << -3.0 << L{{20, 5}, {25, 4}} << L{{-3, -15}};
        QTest::newRow("a zero-quantity line") << 5.0 << L{{0, 3}, {10, 2}} << L{{0, 0}, {5, 10}};
        QTest::newRow("no lines") << 5.0 << L{} << L{};
        QTest::newRow("fractions") << 0.3 << L{{0.1, 1}, {0.1, 1}, {0.5, 1}} << L{{0.1, 0.1}, {0.1, 0.1}, {0.1, 0.1}};
    }
    void attribution()
    {
        QFETCH(double, stock);
        QFETCH(Pairs, lines);
        QFETCH(Pairs, rows);
        std::vector<RemainGoods> goods = {{7, stock, "c", "n", "t", "g7", "s", "u"}, {8, 9, "c", "n", "t", "g8", "s", "u"}};
        std::vector<RemainLine> mx;
        for (int i = 0; i < lines.size(); ++i)
            mx.push_back({7, QStringLiteral("R%1").arg(i), Feb(20 - i), lines[i].first, lines[i].second});
        mx.push_back({8, QStringLiteral("X"), Feb(1), 4, 1});  // another goods item's line
        const std::vector<RemainRow> out = AttributeStockToReceipts(goods, mx);
        Pairs got;
        for (const RemainRow& r : out)
            if (r.goods->spId == 7) got << qMakePair(r.xssl, r.je);
        QCOMPARE(got, rows);
        for (int i = 0; i < int(out.size()) && out[size_t(i)].goods->spId == 7; ++i)
            QCOMPARE(out[size_t(i)].cgjhdNum, QStringLiteral("R%1").arg(i));
    }

    // The supplier reports: the refusal without a supplier, the picker seeded by the
    // typed text or the chosen supplier, the choice it returns.
    void supplierChooser()
    {
        testsupport::SqliteOnly("window handling; the queries run on both engines below");
        Fill(DbEngine::SQLite);
        const Rights all;
        for (int which = 0; which < 2; ++which) {
            std::unique_ptr<StockRptFrame> f;
            if (which == 0) f = readyForm<StockRptFrame>("frmtj_Kcbb_GysDgspKctj");
            else f = readyForm<StockRptFrame>("frmtj_Kcbb_GysDgspXstj");
            QCOMPARE(f->cboGys->ListIndex(), -1);
            QVERIFY(f->cboGys->isEditable());
            MsgBoxResponder::Clear();
            f->btnQry_Click();
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QCOMPARE(MsgBoxResponder::Records()[0].text,
                     QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“供应商”；"));
            QCOMPARE(MsgBoxResponder::Records()[0].icon, int(vb::vbCritical));
            QCOMPARE(MsgBoxResponder::Records()[0].title, QStringLiteral("提示信息"));
            QVERIFY(!f->InResultState());
            // Typed text seeds the picker's search; the picker's choice is selected.
            f->cboGys->setEditText(QStringLiteral("乙'"));
            long seenId = 0;
            QString seenName;
            {
                Shown shown;
                shown.act = [&](QDialog& d) {
                    auto* p = qobject_cast<GysPickerPopup*>(&d);
                    if (!p) return int(QDialog::Rejected);
                    seenId = p->mlngGysId;
                    seenName = p->mstrGysName;
                    p->mlngGysId = 302;
                    p->Confirm();
                    return int(QDialog::Accepted);
                };
                f->btnFindGys_Click();
                QCOMPARE(shown.names, QStringList{"frmpop_GysViewer"});
            }
            QCOMPARE(seenId, -1L);
            QCOMPARE(seenName, QStringLiteral("乙'"));
            QCOMPARE(f->cboGys->ItemData(f->cboGys->ListIndex()), 302);
            // With a supplier chosen, the picker starts on it.
            {
                Shown shown;
                shown.act = [&](QDialog& d) {
                    auto* p = qobject_cast<GysPickerPopup*>(&d);
                    seenId = p ? p->mlngGysId : 0;
                    seenName = p ? p->mstrGysName : QStringLiteral("?");
                    return int(QDialog::Rejected);
                };
                f->btnFindGys_Click();
            }
            QCOMPARE(seenId, 302L);
            QCOMPARE(seenName, QString());
            QCOMPARE(f->cboGys->ItemData(f->cboGys->ListIndex()), 302);
            QVERIFY(MsgBoxResponder::Records().size() == 1);
        }
    }

    // The supplier's goods stock in both warehouse modes, the condition on both
    // quantities for one warehouse, the values, and the parameter set.
    void supplierStock_data() { testsupport::AddEngineRows(); }
    void supplierStock()
    {
        Fill(testsupport::CurrentEngine());
        auto run = [](long ck, const char* op, double v) {
            StockCriteria c;
            c.ckId = ck;
            c.gysId = 301;
            c.kcOp = QString::fromLatin1(op);
            c.kcValue = v;
            c.kcText = conv::NumText(v);
            c.ls.allRows = true;
            c.ls.oneCk = ck >= 0;
            return RunRptQuery(BuildStockQuery(GysDgspKctjReportDef(), c));
        };
        QCOMPARE(sortedIds(idsOf(run(-2, "", 0))), (QList<long>{21, 22, 23}));
        QCOMPARE(sortedIds(idsOf(run(1, "", 0))), (QList<long>{21, 22, 23}));
        QCOMPARE(sortedIds(idsOf(run(2, "", 0))), (QList<long>{21, 22}));
        QCOMPARE(sortedIds(idsOf(run(1, "<", 5))), (QList<long>{23}));  // 22: 3 here but 7 in all
        QCOMPARE(sortedIds(idsOf(run(2, "<", 5))), (QList<long>{}));
        QCOMPARE(sortedIds(idsOf(run(-2, "<", 5))), (QList<long>{23}));
        RecordsetPtr one = run(2, "", 0);
        for (one->MoveFirst(); !one->IsEOF(); one->MoveNext())
            if (one->Fields("SpId").Lng() == 21) {
                QCOMPARE(one->Fields("Kc").Dbl(), 12.1);
                QCOMPARE(RoundNum(one->Fields("Cbje").Dbl()), RoundNum(12.1 * one->Fields("SpCbj").Dbl()));
            }
        RecordsetPtr all = run(-2, "", 0);
        for (all->MoveFirst(); !all->IsEOF(); all->MoveNext())
            if (all->Fields("SpId").Lng() == 21) QCOMPARE(all->Fields("Cbje").Dbl(), all->Fields("SpJe").Dbl());
        // The form and its print.
        const Rights rights(QStringList{"SpCbj_Gl"});
        auto f = readyForm<StockRptFrame>("frmtj_Kcbb_GysDgspKctj");
        chooseGys(*f, 301);
        f->cboCk->SetListIndex(f->cboCk->findText(QStringLiteral("乙仓")));
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        QCOMPARE(f->txtJls->Text(), QStringLiteral("2"));
        QCOMPARE(f->TotalBox("txtSlhj")->Value(), 16.1);
        QStringList captions;
        RecordsetPtr para = f->PrintParaSet();
        const QStringList names = paraNames(*para, &captions);
        QCOMPARE(names.mid(0, 18), kGysParas);
        QCOMPARE(captions.mid(0, 18), kGysCaptions);
        QCOMPARE(names.mid(18), (QStringList{"Jls", "Slhj", "ShowNote", "SortNote", "OrderNote", "Cbjehj", "CbjehjCnMoney",
                                             "Pfszhj", "PfszhjCnMoney", "Lsszhj", "LsszhjCnMoney", "CkName", "KcTiaojian"}));
        QCOMPARE(conv::ToText(testsupport::Found(FindRptPara(*para, "GysQc"), "GysQc").value), QStringLiteral("甲供应商有限公司"));
        QCOMPARE(conv::ToText(testsupport::Found(FindRptPara(*para, "CkName"), "CkName").value), QStringLiteral("乙仓"));
        QCOMPARE(conv::ToText(testsupport::Found(FindRptPara(*para, "ShowNote"), "ShowNote").value), QStringLiteral("前10行"));
        QVERIFY(testsupport::Found(FindRptPara(*para, "Cbjehj"), "Cbjehj").value.isNull());  // no right to the cost
        QVERIFY(!testsupport::Found(FindRptPara(*para, "Pfszhj"), "Pfszhj").value.isNull());
        RecordsetPtr rows = f->PrintDetailRows();
        QCOMPARE(rows->RecordCount(), 2);
        rows->MoveFirst();
        QVERIFY(rows->Fields("Cbje").Value().isNull());
        QVERIFY(!f->TotalBox("txtCbjehj")->isVisibleTo(f.get()));
    }

    // The supplier's remaining receipts: one query for the lines, the rows in the
    // chosen order (stable among equal keys), totals, the printed copy and its rights.
    void supplierRemaining_data() { testsupport::AddEngineRows(); }
    void supplierRemaining()
    {
        Fill(testsupport::CurrentEngine());
        auto rowsOf = [](const RecordsetPtr& rs) {
            QStringList out;
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                out << rs->Fields("CgjhdNum").Str() + u'/' + rs->Fields("SpId").Str() + u'/' + conv::NumText(rs->Fields("Xssl").Dbl());
            return out;
        };
        // Date, newest first: the two rows of CGJHD-1 keep their goods order.
        QCOMPARE(rowsOf(BuildRemainResult(301, 1, 0)), (QStringList{"CGJHD-1/21/20", "CGJHD-1/23/4", "CGJHD-2/21/10"}));
        QCOMPARE(rowsOf(BuildRemainResult(301, 1, 1)), (QStringList{"CGJHD-2/21/10", "CGJHD-1/21/20", "CGJHD-1/23/4"}));
        QCOMPARE(rowsOf(BuildRemainResult(301, 10, 0)), (QStringList{"CGJHD-1/21/20", "CGJHD-2/21/10", "CGJHD-1/23/4"}));
        QCOMPARE(BuildRemainResult(302, 0, 0)->RecordCount(), 0);  // its goods were never received
        QCOMPARE(BuildRemainResult(999, 0, 0)->RecordCount(), 0);  // nobody's main supplier

        const Rights rights(QStringList{"SpJhj_Gl"});
        auto f = readyForm<StockRptFrame>("frmtj_Kcbb_GysDgspXstj");
        QVERIFY(f->optFilter_0->isHidden());
        chooseGys(*f, 301);
        f->cboSort->SetListIndex(1);
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        QCOMPARE(gridColumn(*f->grdView, "CgjhdNum"), (QStringList{"CGJHD-1", "CGJHD-1", "CGJHD-2"}));
        QCOMPARE(gridColumn(*f->grdView, "CgjhdDate").first(), QStringLiteral("2026-02-10 09:00:00"));
        QCOMPARE(f->txtJls->Text(), QStringLiteral("3"));
        QCOMPARE(f->TotalBox("txtSlhj")->Value(), 34.0);
        QCOMPARE(f->TotalBox("txtJehj")->Value(), 148.0);
        QVERIFY(f->grdView->ColHidden(f->grdView->ColIndex("Je")));
        QVERIFY(!f->TotalBox("txtJehj")->isVisibleTo(f.get()));
        QStringList captions;
        RecordsetPtr para = f->PrintParaSet();
        const QStringList names = paraNames(*para, &captions);
        QCOMPARE(names.mid(0, 18), kGysParas);
        QCOMPARE(captions.mid(0, 18), kGysCaptions);
        // Without the purchase-price right the amount total is left out.
        QCOMPARE(names.mid(18), (QStringList{"Jls", "Slhj", "SortNote", "OrderNote"}));
        RecordsetPtr rows = f->PrintDetailRows();
        QCOMPARE(rowsOf(rows), (QStringList{"CGJHD-1/21/20", "CGJHD-1/23/4", "CGJHD-2/21/10"}));
        rows->MoveFirst();
        QVERIFY(rows->Fields("Je").Value().isNull() && rows->Fields("Jhdj").Value().isNull());
        for (const QString& fld : RemainFields()) QVERIFY2(rows->HasField(fld), qPrintable(fld));
        // With the right: the amount total and its words.
        const Rights full;
        auto g = readyForm<StockRptFrame>("frmtj_Kcbb_GysDgspXstj");
        chooseGys(*g, 301);
        g->btnQry_Click();
        RecordsetPtr p2 = g->PrintParaSet();
        QCOMPARE(paraNames(*p2).mid(18), (QStringList{"Jls", "Slhj", "Jehj", "JehjCnMoney", "SortNote", "OrderNote"}));
        QCOMPARE(testsupport::Found(FindRptPara(*p2, "Jehj"), "Jehj").value.toDouble(), 148.0);
        RecordsetPtr r2 = g->PrintDetailRows();
        r2->MoveFirst();
        QVERIFY(!r2->Fields("Je").Value().isNull());
        // Reset empties the result; a new query starts from nothing.
        g->btnReset_Click();
        QCOMPARE(g->grdView->Rows(), g->grdView->FixedRows());
        QCOMPARE(g->TotalBox("txtJehj")->Value(), 0.0);
        g->btnQry_Click();
        QCOMPARE(g->txtJls->Text(), QStringLiteral("3"));
    }

    // The default templates of the three printed reports; preview goes through them.
    void defaultTemplates()
    {
        testsupport::SqliteOnly("template files of the program folder");
        for (const char* n : {"frmtj_Kcbb_Hglskc", "frmtj_Kcbb_GysDgspKctj", "frmtj_Kcbb_GysDgspXstj"}) {
            const DefTemplate* t = FindDefTemplate(n);
            QVERIFY2(t, n);
            QVERIFY(!t->columns.empty());
        }
        QCOMPARE(testsupport::Found(FindDefTemplate("frmtj_Kcbb_Hglskc"), "frmtj_Kcbb_Hglskc").title, QStringLiteral("回顾历史库存"));
        QVERIFY(!FindDefTemplate("frmtj_Spkchc"));
        Fill(DbEngine::SQLite);
        WriteDefaultTemplates(m_pf->Path());
        for (const char* n : {"frmtj_Kcbb_Hglskc", "frmtj_Kcbb_GysDgspKctj", "frmtj_Kcbb_GysDgspXstj"})
            QVERIFY2(QFileInfo::exists(m_pf->Path() + "Rpt/" + n + "/" + n + ".xml"), n);
        const Rights all;
        auto f = readyForm<StockRptFrame>("frmtj_Kcbb_GysDgspXstj");
        chooseGys(*f, 301);
        f->btnQry_Click();
        Shown shown;
        f->btnPreview_Click();
        QCOMPARE(shown.names, QStringList{"frmyw_Bill_Print"});
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The tree opens the three reports, both tool keys the stock check.
    void reachable()
    {
        testsupport::SqliteOnly("window handling only");
        Fill(DbEngine::SQLite);
        formregistry::Unregister(QStringLiteral("frmxt_Main"));
        formregistry::Unregister(QStringLiteral("frmxt_Main_Vanta"));
        auto frame = std::make_unique<frmxt_MDI>();
        frame->show();
        TreeView tree;
        LoadRptTree(tree);
        for (const char* n : {"frmtj_Kcbb_Hglskc", "frmtj_Kcbb_GysDgspKctj", "frmtj_Kcbb_GysDgspXstj"}) {
            MsgBoxResponder::Clear();
            tree.SetSelectedItem(tree.Nodes().Item(QString::fromLatin1(n) + "-enmTjZdxx_Null"));
            OpenSelectedRpt(tree);
            QVERIFY2(MsgBoxResponder::Records().empty(), n);
            QWidget* w = frame->MdiArea()->activeSubWindow() ? frame->MdiArea()->activeSubWindow()->widget() : nullptr;
            QVERIFY(w);
            QCOMPARE(w->objectName(), QString::fromLatin1(n));
            QVERIFY(dynamic_cast<RptForm*>(w));
        }
        for (const char* tool : {"tolPdKchc", "tolQtgnKcKchc"}) {
            ExecToolByName(QString::fromLatin1(tool));
            QWidget* w = frame->MdiArea()->activeSubWindow() ? frame->MdiArea()->activeSubWindow()->widget() : nullptr;
            QVERIFY2(w && w->objectName() == QLatin1String("frmtj_Spkchc"), tool);
        }
        // One stock check window for both keys.
        int checks = 0;
        for (QMdiSubWindow* s : frame->MdiArea()->subWindowList())
            if (s->widget() && s->widget()->objectName() == QLatin1String("frmtj_Spkchc")) ++checks;
        QCOMPARE(checks, 1);
        QVERIFY(MsgBoxResponder::Records().empty());
        frame->MdiArea()->closeAllSubWindows();
    }

    // Renders of each form with a result.
    void renders()
    {
        testsupport::SqliteOnly("renders for a look");
        Fill(DbEngine::SQLite);
        Exec("update TSp set SpKc = -1 where SpId = 22");
        const Rights all;
        auto shoot = [](QWidget& w, const QString& file) {
            w.resize(1200, 640);
            w.show();
            QCoreApplication::processEvents();
            QVERIFY(w.grab().save(outDir() + file));
        };
        {
            auto f = readyForm<frmtj_Kcbb_Hglskc>("frmtj_Kcbb_Hglskc");
            f->optFilter_0->click();
            f->btnQry_Click();
            shoot(*f, "stock_hglskc.png");
        }
        {
            auto f = readyForm<StockRptFrame>("frmtj_Kcbb_GysDgspKctj");
            chooseGys(*f, 301);
            f->btnQry_Click();
            shoot(*f, "stock_gysdgspkctj.png");
        }
        {
            auto f = readyForm<StockRptFrame>("frmtj_Kcbb_GysDgspXstj");
            chooseGys(*f, 301);
            f->btnQry_Click();
            shoot(*f, "stock_gysdgspxstj.png");
        }
        {
            frmtj_Spkchc f;
            f.chkKcIsZero->setChecked(true);
            f.btnQry_Click();
            shoot(f, "stock_spkchc.png");
        }
    }
};

TVRN_TEST_MAIN(TestStockRebuild)
#include "tst_stockrebuild.moc"
