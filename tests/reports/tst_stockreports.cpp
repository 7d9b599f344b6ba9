// The stock reports: their queries without a window on both engines (each criterion
// alone and combined, both warehouse modes, categories, exact and contained texts with
// quotes, each form's stock-condition rule, limits, the first N after the sort, the
// notes), totals, parameter sets and detail rows with and without price rights, and
// the forms: states, lists, reset rules, row-limit colours, refused edits, pictures,
// pop-up tools, layouts, the opener and the tool key, and renders.
#include "stockfixture.h"
#include "found.h"
#include "rptdesigned.h"
#include "data/roundnum.h"
#include "forms/rptform.h"
#include "forms/openform.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/commondialog.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "printing/deftemplates.h"
#include "reports/stock/stockforms.h"
#include "shell/dispatch.h"
#include "shell/frmxt_MDI.h"
#include "shell/reportcatalogue.h"
#include "shell/reportopener.h"
#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using namespace stockfx;

namespace {

// One case of the query tables. It is filled by position in queryCases, so a new member belongs
// after the existing ones or every row shifts. The last four have defaults: a row that stops at
// the note asks for all rows, sort entry 0, ascending, while "false, 2, 6, 0" at the end asks for
// the first 2 rows by sort entry 6, descending.
struct QryCase {
    const char* name;
    const StockDef* def;
    long ck;
    const char* op;
    double value;
    long splb;
    const char* code;
    bool sub;
    std::array<const char*, 7> texts;
    // The expected SpId values in the order the query must return them. The lists are compared
    // element by element, so a right set in a wrong order fails too.
    QList<int> ids;
    const char* note;  // the condition note, or nullptr when not checked
    bool allRows = true;
    long top = 10;
    int sort = 0;
    int order = 1;  // ASC
};

// Walks the whole recordset and leaves it at its end, so a caller that reads on must move first. A
// null recordset gives the same empty list as one without rows, which is why queries() checks for
// null before it compares ids.
QList<int> idsOf(const RecordsetPtr& rs)
{
    QList<int> out;
    if (!rs || rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) out << int(rs->Fields("SpId").Lng());
    return out;
}

// Any other id gets the total's name. That covers both ids the cases use for all warehouses: -2
// for the statistics and limit reports and -1 for the stock query.
QString ckName(long ck)
{
    switch (ck) {
    case 1: return QStringLiteral("甲仓");
    case 2: return QStringLiteral("乙仓");
    case 3: return QStringLiteral("丙仓");
    default: return QStringLiteral("[总仓]");
    }
}

// Turns a case into the criteria a form would hand to BuildStockQuery. The operator is plain
// ASCII, whereas the category and the seven texts hold Chinese and must be read as UTF-8.
StockCriteria criteriaOf(const QryCase& c)
{
    StockCriteria s;
    s.ckId = c.ck;
    s.ckName = ckName(c.ck);
    s.kcOp = QString::fromLatin1(c.op);
    s.kcValue = c.value;
    // The number also travels as text, because the condition notes spell it out: the value 5 has
    // to appear as "5" in "库存 < 5；".
    s.kcText = conv::NumText(c.value);
    s.splbId = c.splb;
    s.codeText = QString::fromUtf8(c.code);
    s.includeSub = c.sub;
    for (size_t i = 0; i < 7; ++i) s.texts[i] = QString::fromUtf8(c.texts[i]);
    s.ls.allRows = c.allRows;
    s.ls.topRows = c.top;
    s.ls.sortIndex = c.sort;
    s.ls.orderIndex = c.order;
    // Both all-warehouse ids are negative, so the sign alone tells one warehouse from the total.
    s.ls.oneCk = c.ck >= 0;
    return s;
}

const std::array<const char*, 7> kNoTexts = {"", "", "", "", "", "", ""};
// Starts from a copy of kNoTexts and sets only the listed slots. As the cases use them, the slots
// are 0 barcode, 1 own number, 2 name, 3 model, 4 unit, 5 origin and 6 remark; {{2, "茶"}, {3,
// "500g"}} therefore asks for a name and a model together.
std::array<const char*, 7> texts(std::initializer_list<std::pair<int, const char*>> set)
{
    std::array<const char*, 7> t = kNoTexts;
    for (const auto& [i, v] : set) t[size_t(i)] = v;
    return t;
}

// The totals behind most expected lists are 30 for goods 11, 5 for 12, 0 for 13, -2 for 14 and 12
// for 15. Goods 11 is split between two warehouses, 26 in warehouse 1 and 4 in warehouse 2, which
// is what separates the stock-condition rules of the reports.
std::vector<QryCase> queryCases()
{
    const StockDef* kctj = &KctjReportDef();
    const StockDef* spkc = &SpkcReportDef();
    const StockDef* low = &XycgdspReportDef();
    const StockDef* high = &KctddspReportDef();
    std::vector<QryCase> v;
    // Stock statistics: exact barcode, category, stock tested on both quantities.
    v.push_back({"kctj all", kctj, -2, "", 0, 0, "", false, kNoTexts, {11, 12, 14, 13, 15}, "无指定条件"});
    // Goods 15 is in the list for all warehouses but has no stock row in warehouse 1, so it drops
    // out here. Goods 14 and 13 stay although they hold nothing to sell: a row counts, not its
    // quantity.
    v.push_back({"kctj one warehouse lists its stock rows", kctj, 1, "", 0, 0, "", false, kNoTexts, {11, 12, 14, 13}, nullptr});
    v.push_back({"kctj empty warehouse", kctj, 3, "", 0, 0, "", false, kNoTexts, {}, nullptr});
    v.push_back({"kctj all below 5", kctj, -2, "<", 5, 0, "", false, kNoTexts, {14, 13}, "库存  小于 5 的商品"});
    // Goods 11 has 4 in warehouse 2, which is below 5, but 30 in total, which is not. This report
    // tests both quantities, so nothing is left. The stock query further down gets the same
    // criteria and does list goods 11.
    v.push_back({"kctj one warehouse below 5 needs total below 5 too", kctj, 2, "<", 5, 0, "", false, kNoTexts, {}, nullptr});
    v.push_back({"kctj one warehouse at least 5", kctj, 1, ">=", 5, 0, "", false, kNoTexts, {11, 12}, "库存  大于等于 5 的商品"});
    v.push_back({"kctj zero stock and barcode", kctj, -2, "=", 0, 0, "", false, texts({{0, "7701"}}), {13}, nullptr});
    // The fragment 690 finds nothing here, whereas the stock query, which looks for contained
    // texts, finds goods 11, 12 and 14 with it.
    v.push_back({"kctj barcode is exact", kctj, -2, "", 0, 0, "", false, texts({{0, "690"}}), {}, nullptr});
    // An empty result alone would not show that the quote was handled; the check for message boxes
    // at the end of queries() adds that the statement also ran without a reported error.
    v.push_back({"kctj barcode with a quote", kctj, -2, "", 0, 0, "", false, texts({{0, "69'01"}}), {}, nullptr});
    v.push_back({"kctj category alone", kctj, -2, "", 0, 1, "01 食品", false, kNoTexts, {14}, nullptr});
    v.push_back({"kctj category with sub-categories", kctj, -2, "", 0, 1, "01 食品", true, kNoTexts, {11, 12, 14}, nullptr});
    v.push_back({"kctj one warehouse and category", kctj, 1, "", 0, 2, "0101 饮料", false, kNoTexts, {11}, nullptr});
    // Sort entry 6 is the stock. Descending, the totals begin 30 and 12, hence goods 11 and 15;
    // the next case turns the order round and gets -2 and 0, goods 14 and 13.
    v.push_back({"kctj first 2 by stock, largest first", kctj, -2, "", 0, 0, "", false, kNoTexts, {11, 15}, nullptr, false, 2, 6, 0});
    v.push_back({"kctj first 2 by stock, smallest first", kctj, -2, "", 0, 0, "", false, kNoTexts, {14, 13}, nullptr, false, 2, 6, 1});
    // Shows that the limit comes after the condition. Of the stocks above 0 the smallest is 5,
    // goods 12. Were the first row taken before the condition, it would be goods 14 with -2, and
    // the condition would then leave nothing.
    v.push_back({"kctj first 1 after the condition", kctj, -2, ">", 0, 0, "", false, kNoTexts, {12}, nullptr, false, 1, 6, 1});
    // Stock query: contained texts, one quantity tested.
    v.push_back({"spkc all", spkc, -1, "", 0, 0, "", false, kNoTexts, {11, 12, 14, 13, 15}, "仓库 等于 [总仓]；"});
    // The note joins its parts in the order of the criteria and ends each with "；". It starts with
    // the warehouse even when the total is chosen.
    v.push_back({"spkc name and model", spkc, -1, "", 0, 0, "", false, texts({{2, "茶"}, {3, "500g"}}), {14},
                 "仓库 等于 [总仓]；商品名称 包含 茶；商品规格型号 包含 500g；"});
    v.push_back({"spkc barcode fragment", spkc, -1, "", 0, 0, "", false, texts({{0, "690"}}), {11, 12, 14}, nullptr});
    // The quote must reach the database as part of the text, yet the note has to show it once, as
    // typed.
    v.push_back({"spkc quote in the name", spkc, -1, "", 0, 0, "", false, texts({{2, "O'N"}}), {13},
                 "仓库 等于 [总仓]；商品名称 包含 O'N；"});
    v.push_back({"spkc quote and s", spkc, -1, "", 0, 0, "", false, texts({{2, "'s"}}), {12}, nullptr});
    v.push_back({"spkc case ignored", spkc, -1, "", 0, 0, "", false, texts({{2, "o'neil"}}), {13}, nullptr});
    v.push_back({"spkc origin and remark", spkc, -1, "", 0, 0, "", false, texts({{5, "杭州"}, {6, "新品"}}), {14}, nullptr});
    v.push_back({"spkc unit and number", spkc, -1, "", 0, 0, "", false, texts({{1, "A-"}, {4, "罐"}}), {12}, nullptr});
    // The counterpart of the statistics case with the same criteria: only the quantity in
    // warehouse 2 is tested, so goods 11 with 4 there is listed although its total is 30.
    v.push_back({"spkc one warehouse below 5 whatever the total", spkc, 2, "<", 5, 0, "", false, kNoTexts, {11},
                 "仓库 等于 乙仓；库存 < 5；"});
    v.push_back({"spkc warehouse 1 below 5", spkc, 1, "<", 5, 0, "", false, kNoTexts, {14, 13}, nullptr});
    // The bound itself belongs to the result: goods 15 has exactly 12.
    v.push_back({"spkc all at least 12", spkc, -1, ">=", 12, 0, "", false, kNoTexts, {11, 15}, nullptr});
    // The note tells the two category modes apart: "属于" with sub-categories, "等于" for the category
    // alone. With category 2 the first also brings goods 12, the second only goods 11.
    v.push_back({"spkc category with sub-categories", spkc, -1, "", 0, 2, "0101 饮料", true, kNoTexts, {11, 12},
                 "仓库 等于 [总仓]；商品类别属于“0101 饮料”；"});
    v.push_back({"spkc category alone", spkc, -1, "", 0, 2, "0101 饮料", false, kNoTexts, {11},
                 "仓库 等于 [总仓]；商品类别等于“0101 饮料”；"});
    // Warehouse, stock, category with its sub-categories and two texts at once, so that a
    // condition joined wrongly to its neighbours changes the list.
    v.push_back({"spkc everything combined", spkc, 1, ">", 0, 1, "01 食品", true,
                 texts({{0, "69"}, {3, "ml"}}), {11, 12}, nullptr});
    // Sorted by the quantity in warehouse 1, not by the total. The case after it sorts by the
    // total, ascending, and starts with the negative stock of goods 14.
    v.push_back({"spkc first 2 by stock in one warehouse", spkc, 1, "", 0, 0, "", false, kNoTexts, {11, 12}, nullptr, false, 2, 6, 0});
    v.push_back({"spkc first 2 by total stock", spkc, -1, "", 0, 0, "", false, kNoTexts, {14, 13}, nullptr, false, 2, 6, 1});
    // Stock limits: equal counts, missing limit or stock rows are not listed.
    v.push_back({"low all", low, -2, "", 0, 0, "", false, kNoTexts, {12, 14, 13}, nullptr});
    v.push_back({"high all", high, -2, "", 0, 0, "", false, kNoTexts, {11, 13, 15}, nullptr});
    v.push_back({"low warehouse 1", low, 1, "", 0, 0, "", false, kNoTexts, {11, 12}, nullptr});
    v.push_back({"high warehouse 1", high, 1, "", 0, 0, "", false, kNoTexts, {11}, nullptr});
    // A goods with a limit in the warehouse and no stock row there has stock 0 there.
    v.push_back({"low warehouse 2: no stock row is stock 0", low, 2, "", 0, 0, "", false, kNoTexts, {14}, nullptr});
    v.push_back({"high warehouse 2", high, 2, "", 0, 0, "", false, kNoTexts, {11, 15}, nullptr});
    // Uses the settings a form opens with: first 10, sort entry 0, descending. Only three goods
    // qualify, so the limit cuts nothing and the list is the one of "high all" turned round.
    v.push_back({"high default order, first 10", high, -2, "", 0, 0, "", false, kNoTexts, {15, 13, 11}, nullptr, false, 10, 0, 0});
    // The limit reports have a shorter sort list, in which the difference is entry 7. Ascending
    // puts the largest shortfall first: goods 14 with -2 against a lower limit of 10, that is -12.
    v.push_back({"low by difference", low, -2, "", 0, 0, "", false, kNoTexts, {14}, nullptr, false, 1, 7, 1});
    return v;
}

// The folder sits beside the test program and is made on demand; mkpath also succeeds when it is
// already there, so each render may call this.
QString outDir()
{
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}

// Looks the column up by key and not by position, and starts below the heading rows, so that the
// result holds data rows only.
QStringList gridColumn(const VSFlexGrid& g, const char* key)
{
    QStringList out;
    const int c = g.ColIndex(QString::fromLatin1(key));
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

// The rows of a parameter set after the company rows: name, caption, type, value.
struct ParaRow {
    QString name, caption;
    int type;
    QVariant value;
};
// Leaves out every parameter whose name starts with "pstr", so the positions the tests check count
// from the report's own first row. Type 5 is read from the double field and all other types from
// the string field. A Null stays a null QVariant, which withoutPriceRights relies on.
QList<ParaRow> ownParas(const RecordsetPtr& rs)
{
    QList<ParaRow> out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const QString name = rs->Fields("ParaName").Str();
        if (name.startsWith(QStringLiteral("pstr"))) continue;
        const int type = int(rs->Fields("ParaDataType").Lng());
        const QVariant v = type == 5 ? rs->Fields("ParaDoubleValue").Value() : rs->Fields("ParaStringValue").Value();
        out.push_back({name, rs->Fields("ParaCaption").Str(), type, v});
    }
    return out;
}

// Dialogs shown while a test runs, by object name; each is closed as it shows.
struct Shown {
    QStringList names;
    Shown()
    {
        // The lambda records the name and answers Rejected, so a dialog opened by a click cannot
        // hold up the test. It captures this, so the object must stay where it was made. Create it
        // before the action that opens a dialog; names keeps the order of opening.
        SetModalRunner([this](QDialog& d) {
            names << d.objectName();
            return int(QDialog::Rejected);
        });
    }
    // Takes the runner away again, since it points into this object and must not outlive it.
    ~Shown() { SetModalRunner({}); }
};

// Gives the encoded bytes of a small picture in one colour, as the picture table stores them. The
// buffer writes straight into the byte array that is returned.
QByteArray jpeg(const QColor& c)
{
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(c);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 90);
    return bytes;
}

// A form made by its registered name, as the report tree and the dispatcher make it.
template <class F>
std::unique_ptr<F> madeForm(const char* form)
{
    // Takes ownership of what the registry creates. An unknown name and a form of another class
    // both end as a null pointer here, and qFatal then stops the run with the form's name instead
    // of letting a test go on without its form.
    std::unique_ptr<F> f(dynamic_cast<F*>(formregistry::Create(QString::fromLatin1(form))));
    if (!f) qFatal("%s is not registered as that form", form);
    return f;
}

template <class F>
std::unique_ptr<F> readyForm(const char* form)
{
    // Ready fills the lists from the database and puts the form into its criteria state. Fill must
    // therefore have run before, and a Rights object that should count must already exist.
    auto f = madeForm<F>(form);
    f->Ready();
    return f;
}

} // namespace

// Each test fills the database, makes its forms and drives them through the same controls and
// slots a user would. Tests with a _data function using AddEngineRows run once for each engine;
// the others fill SQLite only. Rights and Shown work through program-wide state for as long as
// they live, so their place among the local variables matters.
class TestStockReports : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    // Qt Test calls this before each test function and each of its data rows. Old message records
    // are dropped because several tests count them or expect none.
    void init()
    {
        MsgBoxResponder::Clear();
        m_pf = std::make_unique<testsupport::ProgramFolder>();
    }
    // Runs after the test function has returned, when its local forms are already destroyed, so
    // the program folder is still there while they unload and store their layout.
    void cleanup() { m_pf.reset(); }

    void queries_data() { testsupport::AddEngineRows(); }
    void queries()
    {
        Fill(testsupport::CurrentEngine());
        // One filling serves all cases, because they only read. The first failed check leaves the
        // function, so the cases after it are not run on that engine.
        for (const QryCase& c : queryCases()) {
            const RptQuery q = BuildStockQuery(*c.def, criteriaOf(c));
            RecordsetPtr rs = RunRptQuery(q);
            QVERIFY2(rs, c.name);
            // Printed before the check that fails, because the check itself names only the case;
            // the statement and the ids actually returned are needed to see why.
            if (idsOf(rs) != c.ids) qWarning() << c.name << q.sql << idsOf(rs);
            QVERIFY2(idsOf(rs) == c.ids, c.name);
            if (c.note) QVERIFY2(q.condNote == QString::fromUtf8(c.note), qPrintable(QString::fromUtf8(c.name) + ": " + q.condNote));
            QVERIFY2(q.showNote == (c.allRows ? QStringLiteral("所有行") : QStringLiteral("前%1行").arg(c.top)), c.name);
        }
        // A query the database refuses is reported in a message box, so an empty record means that
        // every case ran, those with quotes included.
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The computed columns of each shape, from the stored stock and prices.
    void computedColumns_data() { testsupport::AddEngineRows(); }
    void computedColumns()
    {
        Fill(testsupport::CurrentEngine());
        // Finds one goods in the unrestricted result and returns the recordset itself, standing on
        // that row, so the caller can read its fields at once. The last return has to name
        // RecordsetPtr, since a lambda needs the same type from all its returns.
        auto row = [](const StockDef& def, long ck, int spId) {
            QryCase c{"", &def, ck, "", 0, 0, "", false, kNoTexts, {}, nullptr};
            RecordsetPtr rs = RunRptQuery(BuildStockQuery(def, criteriaOf(c)));
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                if (rs->Fields("SpId").Lng() == spId) return rs;
            return RecordsetPtr();
        };
        // All warehouses: the stored cost value; one warehouse: cost price times quantity.
        RecordsetPtr a = row(KctjReportDef(), -2, 14);
        // A negative stock is carried through: -2 pieces give negative cost, wholesale and retail
        // values and are not cut off at zero.
        QCOMPARE(a->Fields("Kc").Dbl(), -2.0);
        QCOMPARE(a->Fields("Cbje").Dbl(), -7.0);
        QCOMPARE(a->Fields("Pfsz").Dbl(), -10.0);
        QCOMPARE(a->Fields("Lssz").Dbl(), -13.0);
        RecordsetPtr b = row(KctjReportDef(), 1, 11);
        QCOMPARE(b->Fields("Kc").Dbl(), 26.0);
        // Cost price 1.8 times the 26 in warehouse 1 gives 46.8. Goods 11 in warehouse 2 works the
        // same way further down: 1.8 times 4 is 7.2.
        QCOMPARE(b->Fields("Cbje").Dbl(), RoundNum(1.8 * 26));
        RecordsetPtr s = row(SpkcReportDef(), 2, 11);
        QCOMPARE(s->Fields("CkName").Str(), QStringLiteral("乙仓"));
        QCOMPARE(s->Fields("Kc").Dbl(), 4.0);
        QCOMPARE(s->Fields("Cbj").Dbl(), 1.8);
        QCOMPARE(RoundNum(s->Fields("Je").Dbl()), 7.2);
        QCOMPARE(row(SpkcReportDef(), -1, 11)->Fields("CkName").Str(), QStringLiteral("[总仓]"));
        // The total covers both warehouses: 30 pieces with a cost value of 54.
        QCOMPARE(row(SpkcReportDef(), -1, 11)->Fields("Je").Dbl(), 54.0);
        // The difference: zero at the limit, the shortfall and the excess.
        QCOMPARE(row(XycgdspReportDef(), -2, 12)->Fields("Ce").Dbl(), 0.0);
        // The difference is stock minus limit, so a shortfall is negative: -2 minus 10 is -12.
        QCOMPARE(row(XycgdspReportDef(), -2, 14)->Fields("Ce").Dbl(), -12.0);
        QCOMPARE(row(XycgdspReportDef(), -2, 14)->Fields("KcMin").Dbl(), 10.0);
        QCOMPARE(conv::ToText(row(KctddspReportDef(), 2, 11)->Fields("Ce").Value()), QStringLiteral("4"));
        QCOMPARE(row(KctddspReportDef(), 2, 15)->Fields("KcMax").Dbl(), 12.0);
    }

    // Totals are rounded after every addition (0.1 + 0.2 gives 0.3 exactly) and cover
    // the rows given.
    void totalsRoundEachAddition()
    {
        // Needs no database: the rows are made by hand with just the two fields that this report
        // adds up.
        RecordsetPtr rs = Recordset::CreateDisconnected({"Kc", "Je"});
        // The third amount is far smaller than the rounding keeps. After 0.1 and 0.2 have become
        // 0.3, adding 1e-10 and rounding again must give 0.3 once more.
        for (double je : {0.1, 0.2, 1e-10}) {
            rs->AddNew();
            rs->SetValue("Kc", 1);
            rs->SetValue("Je", je);
            rs->Update();
        }
        const std::vector<double> sums = SumRptTotals(SpkcReportDef(), *rs);
        QCOMPARE(sums.size(), size_t(2));
        // Compared with == on purpose. QCOMPARE accepts doubles that differ by a tiny fraction, so
        // the unrounded 0.30000000000000004 would pass it and the test would show nothing. The
        // sums come in the order of the report's totals, quantity first.
        QVERIFY(sums[0] == 3.0);
        QVERIFY(sums[1] == 0.3);  // 0.1 + 0.2 is not 0.3 in doubles; the rounded sum is
    }

    // The forms' grid and totals over the first N after the sort.
    void formResult_data() { testsupport::AddEngineRows(); }
    void formResult()
    {
        Fill(testsupport::CurrentEngine());
        const Rights all;
        auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctj");
        QCOMPARE(f->windowTitle(), QStringLiteral("《库存统计》"));
        QCOMPARE(f->lblTitle->text(), QStringLiteral("《库存统计》"));
        QVERIFY(f->optFilter_1->isChecked());
        QCOMPARE(f->txtTopRows->Value(), 10.0);
        f->txtTopRows->SetValue(2);
        // Entry 6 is the stock. The order is left at its opening value, largest first, so the two
        // rows are goods 11 with 30 and goods 15 with 12.
        f->cboSort->SetListIndex(6);
        f->btnQry_Click();
        QCOMPARE(gridColumn(*f->grdView, "SpId"), (QStringList{"11", "15"}));
        QCOMPARE(f->txtJls->Text(), QStringLiteral("2"));
        // The totals cover the rows listed and not all that match: 30 plus 12 is 42. The package
        // note checked below breaks down the same 30 as 2 boxes of 12 and 6 single bottles.
        QCOMPARE(f->TotalBox("txtSlhj")->Text(), QStringLiteral("42"));
        QCOMPARE(f->TotalBox("txtCbjehj")->Text(), QStringLiteral("66"));
        QCOMPARE(f->TotalBox("txtPfszhj")->Text(), QStringLiteral("93"));
        QCOMPARE(f->TotalBox("txtLsszhj")->Text(), QStringLiteral("114"));
        QCOMPARE(f->grdView->Row(), f->grdView->FixedRows());
        // The package note spells out the quantity listed.
        QCOMPARE(gridColumn(*f->grdView, "KcNote").first(), QStringLiteral("2箱+6瓶(1箱=12瓶)"));
        QCOMPARE(f->ShowNote(), QStringLiteral("前2行"));
        // The notes are shown whole, however long the package's note runs.
        f->resize(1100, 620);
        // The columns get their real widths only once the window is shown and its events have run;
        // measuring the cell texts earlier would say nothing about what is cut off.
        f->show();
        QCoreApplication::processEvents();
        const int note = f->grdView->ColIndex(QStringLiteral("KcNote"));
        // The model counts data rows only, so its row 0 is the first grid row below the headings.
        for (int r = 0; r < f->grdView->Rows() - f->grdView->FixedRows(); ++r)
            QCOMPARE(testsupport::CellTextCut(*f->grdView, f->grdView->Model()->index(r, note)), QString());
    }

    // Criteria state and result state, and lists that Ready fills once however often
    // it runs.
    void statesAndLists()
    {
        testsupport::SqliteOnly("window states only; the queries run on both engines above");
        Fill(DbEngine::SQLite);
        auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctj");
        // readyForm has already called Ready. This second call would double the entries of a list
        // that is filled without being emptied or checked first.
        f->Ready();
        QCOMPARE(f->cboCk->ListCount(), 4);
        QCOMPARE(f->cboCk->List(0), QStringLiteral("[总仓]"));
        QCOMPARE(f->cboCk->ItemData(0), -2);
        QCOMPARE(f->cboCk->ListIndex(), 0);
        QCOMPARE(f->cboKc->ListCount(), 6);
        QCOMPARE(f->cboKc->Text(), QStringLiteral("无指定条件"));
        QVERIFY(!f->txtKc->isEnabled());
        QCOMPARE(f->cboSort->ListCount(), 13);
        QCOMPARE(f->cboOrder->ListCount(), 2);
        QCOMPARE(f->cboOrder->Text(), QStringLiteral("由大到小"));
        // The criteria state as a whole, checked after the first opening and again after Ready has
        // been called on a form that showed a result. The grid must have no data rows in it.
        auto criteria = [&] {
            QVERIFY(f->picCriteria->isEnabled());
            QCOMPARE(f->picCriteria->objectName(), QStringLiteral("picTop"));
            QVERIFY(f->btnQry->isEnabled());
            QVERIFY(!f->btnReset->isEnabled());
            QVERIFY(!f->btnPrint->isEnabled());
            QVERIFY(!f->btnPreview->isEnabled());
            QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        };
        criteria();
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        QVERIFY(!f->picCriteria->isEnabled());
        QVERIFY(!f->btnQry->isEnabled());
        QVERIFY(f->btnReset->isEnabled() && f->btnPrint->isEnabled() && f->btnPreview->isEnabled());
        // All five goods appear under the opening limit of 10.
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows() + 5);
        f->Ready();  // opened again from the tree
        criteria();
        QCOMPARE(f->cboCk->ListCount(), 4);
        QCOMPARE(f->cboKc->ListCount(), 6);
        QCOMPARE(f->cboSort->ListCount(), 13);

        // A stock operator switches the number box on.
        f->cboKc->SetListIndex(2);
        // Entry 0 stands for no condition and keeps the number box locked. Any other entry is an
        // operator and needs a number, so the box is opened and turns white.
        QVERIFY(f->txtKc->isEnabled());
        QCOMPARE(f->txtKc->BackColor(), QColor(Qt::white));
        f->cboKc->SetListIndex(0);
        QVERIFY(!f->txtKc->isEnabled());
        QCOMPARE(f->txtKc->BackColor(), QColor(217, 208, 200));

        // A query the database refuses (reported) leaves the criteria state, the grid
        // and the totals as they were.
        f->btnQry_Click();
        f->btnReset_Click();
        // With the stock table gone the next query must fail. The query and reset before it have
        // brought the form back to the criteria state with its totals at zero, so the "0" expected
        // at the end shows that the failed run left them alone.
        testsupport::Exec("drop table TSpkc");
        f->cboCk->SetListIndex(1);
        // Drops earlier records, so that the single message counted next can only come from the
        // refused query.
        MsgBoxResponder::Clear();
        f->btnQry_Click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(!f->InResultState());
        QVERIFY(f->btnQry->isEnabled());
        QCOMPARE(f->txtJls->Text(), QStringLiteral("0"));
    }

    // Each reset rule.
    void resetRules()
    {
        testsupport::SqliteOnly("window states only");
        Fill(DbEngine::SQLite);
        {
            auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctj");
            f->cboCk->SetListIndex(f->cboCk->findText("甲仓"));
            f->btnQry_Click();
            QVERIFY(f->TotalBox("txtSlhj")->Value() != 0);
            f->btnReset_Click();
            QCOMPARE(f->txtJls->Value(), 0.0);
            // This form clears the row count and all four totals on reset but keeps the criteria;
            // the two forms below each follow another rule.
            for (const char* b : {"txtSlhj", "txtCbjehj", "txtPfszhj", "txtLsszhj"}) QCOMPARE(f->TotalBox(b)->Value(), 0.0);
            QCOMPARE(f->cboCk->Text(), QStringLiteral("甲仓"));  // the criteria keep their values
        }
        {
            auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctddsp");
            f->btnQry_Click();
            QCOMPARE(f->txtJls->Value(), 3.0);
            f->btnReset_Click();
            // The limit report empties its grid on reset but goes on showing the number of rows of
            // the last result.
            QCOMPARE(f->txtJls->Value(), 3.0);
            QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        }
        {
            frmtj_Spkc d;
            StockRptFrame* f = d.frame;
            // The stock query has the total as the last warehouse entry, with id -1, where the
            // statistics form has it first with -2. Its operator list has no entry for "no
            // condition", so nothing selected (-1) takes that part.
            QCOMPARE(f->cboCk->List(f->cboCk->ListCount() - 1), QStringLiteral("[总仓]"));
            QCOMPARE(f->cboCk->ItemData(f->cboCk->ListCount() - 1), -1);
            QCOMPARE(f->cboKc->ListCount(), 5);
            QCOMPARE(f->cboKc->ListIndex(), -1);
            QCOMPARE(f->cboSort->ListCount(), 7);
            f->txtCode->SetText("01 食品");
            // The box shows the category's code and name, while its tag holds the id that the
            // query uses. Both are set here, as after choosing a category.
            f->txtCode->SetTag("1");
            f->cboCk->SetListIndex(f->cboCk->findText("甲仓"));
            f->cboKc->SetListIndex(0);  // ">"
            // Goods 14, the one directly in category 1, has a negative stock, so the bound lies
            // below zero to let it through. All criteria together leave one row.
            f->txtKc->SetValue(-5);
            f->txtTexts[2]->SetText("茶");
            f->btnQry_Click();
            QCOMPARE(f->txtJls->Value(), 1.0);
            f->btnReset_Click();
            for (TextBox* t : f->txtTexts) QVERIFY(t->Text().isEmpty());
            QVERIFY(f->txtCode->Text().isEmpty());
            QCOMPARE(f->cboCk->Text(), QStringLiteral("[总仓]"));
            // Reset moves the selection back to the total without adding the warehouses a second
            // time.
            QCOMPARE(f->cboCk->ListCount(), 4);
            QCOMPARE(f->cboKc->ListIndex(), -1);
            QCOMPARE(f->txtKc->Value(), 0.0);
            QVERIFY(!f->txtKc->isEnabled());
            QCOMPARE(f->txtJls->Value(), 1.0);  // the totals show the last result
        }
    }

    // The row limit's colours and the refused edits.
    void rowLimitAndEdits()
    {
        testsupport::SqliteOnly("window behaviour only");
        Fill(DbEngine::SQLite);
        auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Xycgdsp");
        // click() runs the form's handlers as a mouse click would. Option 0 asks for all rows and
        // locks the limit box; option 1 asks for the first N and opens it again with its earlier
        // value of 10.
        f->optFilter_0->click();
        QVERIFY(!f->txtTopRows->isEnabled());
        QVERIFY(f->txtTopRows->BackColor() != QColor(Qt::white));
        f->optFilter_1->click();
        QVERIFY(f->txtTopRows->isEnabled());
        QCOMPARE(f->txtTopRows->BackColor(), QColor(Qt::white));
        QCOMPARE(f->txtTopRows->Value(), 10.0);
        // A whole number from 1: a typed 0 or a fraction cannot reach the query.
        f->txtTopRows->SetValue(0);
        QCOMPARE(f->txtTopRows->Value(), 1.0);
        f->txtTopRows->SetValue(2.6);
        QCOMPARE(f->txtTopRows->Text(), QStringLiteral("3"));
        f->optFilter_0->click();
        f->btnQry_Click();
        QCOMPARE(f->txtJls->Value(), 3.0);
        for (int c = 0; c < f->grdView->Cols(); ++c) {
            bool cancel = false;
            // The signal passes cancel by reference and the form must set it. Asking for each
            // column makes sure that none is left open for editing, the hidden ones included.
            emit f->grdView->BeforeEdit(f->grdView->FixedRows(), c, cancel);
            QVERIFY2(cancel, qPrintable(f->grdView->ColKey(c)));
        }
        f->grdView->Select(f->grdView->FixedRows(), f->grdView->ColIndex("SpName"));
        // The same rule through the grid's own path: EditCell must end without an editor.
        f->grdView->EditCell();
        QVERIFY(!f->grdView->IsEditing());
        QCOMPARE(f->windowTitle(), QStringLiteral("《需要采购的商品》"));
        QCOMPARE(f->grdView->TextMatrix(0, f->grdView->ColIndex("KcMin")), QStringLiteral("库存下限"));
    }

    // The picture list opens for data rows of the picture column only; the pictures
    // show in their cells, "无图片" without one.
    void pictureList()
    {
        testsupport::SqliteOnly("window behaviour only");
        Fill(DbEngine::SQLite);
        // Only goods 11 gets a picture. The row goes in after Fill and before the query, so that
        // the result can pick it up.
        testsupport::Exec("insert into TSpPic (SpPicId, SpPicSpId, SpPicNum, SpPicName, SpPicIndex, SpPicEDate, SpPicImage) "
                          "values (1,11,'P1','正面',1,?,?)",
                          {QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), jpeg(Qt::red)});
        auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctj");
        f->optFilter_0->click();
        // Ascending, so that goods 11 with its picture is the first data row and the row below it
        // has none. The form's opening order would put goods 15 on top.
        f->cboOrder->SetListIndex(1);
        f->btnQry_Click();
        VSFlexGrid& g = *f->grdView;
        const int pic = g.ColIndex("SpPicture");
        const int r = g.FixedRows();
        QCOMPARE(g.ColComboList(pic), QStringLiteral("..."));
        QVERIFY(!g.CellPicture(r, pic).isNull());
        QCOMPARE(g.TextMatrix(r + 1, pic), QStringLiteral("无图片"));
        Shown shown;
        // Row 0 is a heading and SpName is another column; neither may open the list. Only the
        // third click, on a data row of the picture column, does.
        emit g.CellButtonClick(0, pic);
        emit g.CellButtonClick(r, g.ColIndex("SpName"));
        QVERIFY(shown.names.isEmpty());
        emit g.CellButtonClick(r, pic);
        QCOMPARE(shown.names, QStringList{"frmpop_SpPicList"});
    }

    // The grid's pop-up menu (settings, export with "请键入文件名.xls") and the quick
    // price viewer of the main menu.
    void popupTools()
    {
        testsupport::SqliteOnly("window behaviour only");
        Fill(DbEngine::SQLite);
        auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctj");
        f->btnQry_Click();
        Band* pop = f->abrPopMenu->Bands("popView");
        QCOMPARE(pop->Tools("mnuViewGridSetting")->Caption(), QStringLiteral("表格设置"));
        QCOMPARE(pop->Tools("mnuViewExportExcel")->Caption(), QStringLiteral("导出为Excel文件"));
        // From here the file dialog is answered from the queue, so the answer must be pushed
        // before the export is started. LastInitialFileName then tells which name the form had
        // proposed.
        CommonDialog::Activate();
        const QString file = m_pf->Path() + "kctj.xlsx";
        CommonDialog::PushAnswer(file);
        emit f->abrPopMenu->ToolClick("mnuViewExportExcel");
        QVERIFY(QFileInfo(CommonDialog::LastInitialFileName()).fileName().startsWith(QStringLiteral("请键入文件名")));
        QVERIFY(QFileInfo(file).size() > 0);
        CommonDialog::Deactivate();
        Shown shown;
        // The tool names are sent in capitals here and below, so the handlers have to match them
        // without regard to case. The two names expected afterwards also show that tolSettingGrid
        // opened nothing.
        emit f->abrPopMenu->ToolClick("MNUVIEWGRIDSETTING");
        emit f->mnuMain->ToolClick("tolSettingGrid");  // does nothing on a report form
        emit f->mnuMain->ToolClick("TOLQUICKPRICEVIEWER");
        QCOMPARE(shown.names, (QStringList{"frmsys_GridSetting", "frmpop_PriceViewer"}));
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY(f->findChild<ActiveBar*>("mnuMain"));
        frmtj_Spkc d;
        // The stock query is a dialog and has no main menu. It also keeps its own button text and
        // its own name for the criteria panel, picWhere instead of picTop.
        QVERIFY(d.findChild<ActiveBar*>("mnuMain") == nullptr);
        QCOMPARE(d.findChild<QPushButton*>("btnQry")->text(), QStringLiteral("检索(&T)"));
        QVERIFY(d.findChild<QWidget*>("picWhere"));
    }

    // The layout is loaded in Ready and saved on unload; a column hidden for want of a
    // right is never stored as hidden.
    void layoutAndRights()
    {
        testsupport::SqliteOnly("the layout store is the configuration store; rights over both engines below");
        Fill(DbEngine::SQLite);
        {
            auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctj");
            // The form is destroyed at the end of this block, and that stores the hidden column.
            // The last block opens the form again and must find it hidden.
            f->grdView->SetColHidden(f->grdView->ColIndex("SpGgxh"), true);
        }
        {
            // The keys name the rights that are withheld. It is declared before the dialog, so the
            // dialog is destroyed first and stores its layout while the right is still missing.
            // The last block, with the right back, then proves that the cost columns were not
            // stored as hidden.
            const Rights noCost({"SpCbj_Gl"});
            frmtj_Spkc d;
            VSFlexGrid& g = *d.frame->grdView;
            for (const char* k : {"Cbj", "Je"}) {
                QVERIFY(g.ColHidden(g.ColIndex(k)));
                // The indent is the mark of the column's class: 45 while the right is missing and
                // 15 for the same column once it is back.
                QCOMPARE(g.ColIndent(g.ColIndex(k)), 45);
            }
            // isHidden is used because the dialog is never shown: it reports only a widget hidden
            // on its own account, whereas isVisible would be false for all of them.
            QVERIFY(d.frame->TotalBox("txtCbjehj")->isHidden());
            QVERIFY(d.findChild<QLabel*>("lblCbjehj")->isHidden());
        }
        {
            auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctj");
            QVERIFY(f->grdView->ColHidden(f->grdView->ColIndex("SpGgxh")));
            QVERIFY(!f->grdView->ColHidden(f->grdView->ColIndex("SpCbj")));
            frmtj_Spkc d;
            VSFlexGrid& g = *d.frame->grdView;
            QVERIFY(!g.ColHidden(g.ColIndex("Cbj")));
            QCOMPARE(g.ColIndent(g.ColIndex("Cbj")), 15);
            QVERIFY(!d.frame->TotalBox("txtCbjehj")->isHidden());
        }
    }

    // Without price rights: columns hidden (class 45), totals boxes hidden, the values
    // Null in the parameter set and the detail rows, the rows and fields kept.
    // Each stock form's columns (key, caption, width, alignment, shown), its sort list
    // and its totals, as designed: a slip in a row passes every query above.
    void columnsSortsTotalsAsDesigned_data()
    {
        rptdesigned::AddColumns();
        // These seven goods columns are shared by several forms. Each entry is one text with its
        // parts split by "|", and the rows below are put together from such lists in the order the
        // grid must have.
        const QStringList goods{"SpCode|类别码|1005|L|shown",  "SpPicture|图片|960|G|shown", "SpTm|条形码|1620|L|shown",
                                "SpNum|自编号|1455|L|shown",   "SpName|名称|2535|L|shown",  "SpGgxh|规格型号|900|L|shown",
                                "SpJldw|单位|510|L|shown"};
        const QStringList idState{"SpId|SpId|555|G|hidden", "RowState|RowState|960|G|hidden"};
        const QStringList values{"SpCbj|成本价|960|G|shown", "Cbje|成本金额|960|G|shown", "SpPfj|批发价|960|G|shown",
                                 "Pfsz|批发市值|960|G|shown", "SpLsj|零售价|960|G|shown", "Lssz|零售市值|960|G|shown"};
        const QStringList kctjSorts{"商品类别码", "商品自编号", "商品条码", "商品名称", "规格型号", "单位", "库存",
                                    "成本价",     "成本金额",   "批发价",   "批发市值", "零售价",   "零售市值"};
        // A total is written as the name of its box, its caption and the field it adds up.
        const QStringList kctjTotals{"txtSlhj|数量合计|Kc", "txtCbjehj|成本金额合计|Cbje", "txtPfszhj|批发市值合计|Pfsz",
                                     "txtLsszhj|零售市值合计|Lssz"};
        const QStringList kctj = QStringList{"Fix||300|G|shown"} + goods +
                                 QStringList{"Kc|库存|960|R|shown", "KcNote|库存说明|960|L|shown"} + values + idState;
        QTest::newRow("库存统计") << "frmtj_Kcbb_Kctj" << kctj << kctjSorts << kctjTotals;
        // The same figures over one supplier's goods.
        QTest::newRow("供应商独供商品库存统计") << "frmtj_Kcbb_GysDgspKctj" << kctj << kctjSorts << kctjTotals;

        // The limit reports have no column for the model, so their sort lists have none either.
        // That leaves eight entries, with the difference as entry 7, the index the query cases
        // use.
        const QStringList limitsGoods{"Fix||300|*|shown",         "SpCode|类别码|1005|L|shown", "SpPicture|图片|960|*|shown",
                                      "SpTm|条形码|1620|L|shown", "SpNum|自编号|1320|L|shown",  "SpName|名称|2535|L|shown",
                                      "SpJldw|单位|1020|L|shown", "Kc|库存|1260|R|shown",       "KcNote|库存说明|960|L|shown"};
        const QStringList limitsEnd{"Ce|差额|1245|R|shown", "SpId|SpId|1170|*|hidden", "RowState|RowState|960|*|hidden"};
        QTest::newRow("需要采购的商品")
            << "frmtj_Kcbb_Xycgdsp" << limitsGoods + QStringList{"KcMin|库存下限|1305|R|shown"} + limitsEnd
            << QStringList{"商品类别码", "商品自编号", "商品条码", "商品名称", "单位", "库存", "库存下限", "差额"}
            << QStringList{};
        QTest::newRow("库存太多的商品")
            << "frmtj_Kcbb_Kctddsp" << limitsGoods + QStringList{"KcMax|库存上限|1305|R|shown"} + limitsEnd
            << QStringList{"商品类别码", "商品自编号", "商品条码", "商品名称", "单位", "库存", "库存上限", "差额"}
            << QStringList{};

        QTest::newRow("商品库存查询")
            << "frmtj_Spkc"
            << QStringList{"Fix||300|G|shown"} + goods +
                   QStringList{"CkName|仓库|960|R|shown", "Kc|库存数量|960|R|shown", "KcNote|库存说明|960|L|shown",
                               "Cbj|成本价|960|G|shown", "Je|库存金额|960|G|shown"} +
                   idState
            << QStringList{"商品类别码", "商品条形码", "商品自编号", "商品名称", "商品规格型号", "商品计量单位", "库存数量"}
            << QStringList{"txtSlhj|数量合计|Kc", "txtCbjehj|成本金额合计|Je"};

        QStringList history = QStringList{"Fix||300|*|shown"};
        // Keeps key, caption and width and puts "*" in place of the alignment:
        // "SpCode|类别码|1005|L|shown" becomes "SpCode|类别码|1005|*|shown".
        for (const QString& c : goods) history << c.section(QLatin1Char('|'), 0, 2) + QStringLiteral("|*|shown");
        QStringList historySorts{"商品类别码", "商品自编号", "商品条码", "商品名称", "规格型号", "单位"};
        for (const char* m : {"SzqcMxSl|期初库存|960|R", "CgjhSl|采购进货|960|*", "CgthSl|采购退货|960|*",
                              "PfxsSl|批发销售|960|*",   "PfthSl|批发退货|960|*", "LsxsSl|零售销售|960|*",
                              "LsthSl|零售退货|960|*",   "QtjcSl|其他进仓|960|*", "QtccSl|其他出仓|960|*",
                              "SpzzXh|组装消耗|960|*",   "SpzzCc|组装产出|960|*", "SpclXh|拆零消耗|960|*",
                              "SpclCc|拆零产出|960|*",   "DkjcSl|调库进仓|975|*", "DkccSl|调库出仓|960|*",
                              "PdYk|盘点盈亏|960|*",     "Qmkc|期末库存|960|*"}) {
            history << QString::fromUtf8(m) + QStringLiteral("|shown");
            // The caption of each movement column is also its entry in the sort list, so both come
            // from one text and stay in step: "SzqcMxSl|期初库存|960|R" adds 期初库存. With the six goods
            // entries and these seventeen the list has 23.
            historySorts << QString::fromUtf8(m).section(QLatin1Char('|'), 1, 1);
        }
        history << "SpId|SpId|555|*|hidden" << "RowState|RowState|960|*|hidden";
        QTest::newRow("回顾历史库存") << "frmtj_Kcbb_Hglskc" << history << historySorts << QStringList{};

        // The receipt date is wider than first drawn (1605), so that its date and time
        // show whole.
        QStringList remaining{"Fix||300|*|shown", "CgjhdNum|采购进货单号|1545|*|shown", "CgjhdDate|采购进货日期|2400|*|shown"};
        for (const QString& c : goods) remaining << c.section(QLatin1Char('|'), 0, 2) + QStringLiteral("|*|shown");
        remaining << "Xssl|销剩数量|960|R|shown" << "Jhdj|进货单价|960|*|shown" << "Je|金额|960|*|shown"
                  << "SpId|SpId|555|*|hidden" << "RowState|RowState|960|*|hidden";
        QTest::newRow("供应商独供商品销剩统计")
            << "frmtj_Kcbb_GysDgspXstj" << remaining
            << QStringList{"采购进货单号", "采购进货日期", "商品类别码", "商品自编号", "商品条码", "商品名称",
                           "规格型号",     "单位",         "销剩数量",   "进货单价",   "金额"}
            << QStringList{"txtSlhj|数量合计|Xssl", "txtJehj|金额合计|Je"};
    }
    void columnsSortsTotalsAsDesigned()
    {
        testsupport::SqliteOnly("the columns, lists and totals are the form's own; the figures are held on both engines");
        QFETCH(QString, form);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, sorts);
        QFETCH(QStringList, totals);
        Fill(DbEngine::SQLite);
        std::unique_ptr<QWidget> w(formregistry::Create(form));
        QVERIFY2(w, qPrintable(form));
        auto* frame = dynamic_cast<RptFrame*>(w.get());
        // Most forms are the report frame themselves, but the stock query is a dialog that holds
        // one as a child. The frame is only borrowed; the widget from the registry owns it.
        if (!frame) frame = w->findChild<RptFrame*>();
        QVERIFY(frame);
        frame->Ready();
        rptdesigned::Compare(*frame, frame->Def(), columns, sorts, totals);
    }

    void withoutPriceRights_data() { testsupport::AddEngineRows(); }
    void withoutPriceRights()
    {
        Fill(testsupport::CurrentEngine());
        // Withholds the cost, purchase, wholesale and retail rights together, and is made before
        // the form so that Ready already sees them missing.
        const Rights none({"SpCbj_Gl", "SpJhj_Gl", "SpPfj_Gl", "SpPfj2_Gl", "SpPfj3_Gl", "SpPfj4_Gl", "SpPfj5_Gl", "SpLsj_Gl"});
        auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctj");
        for (const char* k : {"SpCbj", "Cbje", "SpPfj", "Pfsz", "SpLsj", "Lssz"}) {
            const int c = f->grdView->ColIndex(k);
            QVERIFY(f->grdView->ColHidden(c));
            QCOMPARE(f->grdView->ColIndent(c), 45);
        }
        for (const char* b : {"txtCbjehj", "txtPfszhj", "txtLsszhj"}) QVERIFY(f->TotalBox(b)->isHidden());
        // The quantity is not a price, so its total stays visible.
        QVERIFY(!f->TotalBox("txtSlhj")->isHidden());
        f->optFilter_0->click();
        f->btnQry_Click();
        QCOMPARE(f->txtJls->Value(), 5.0);
        QStringList nulls;
        for (const ParaRow& p : ownParas(f->PrintParaSet()))
            if (p.value.isNull()) nulls << p.name;
        // Each withheld amount is Null twice, as a number and written out in Chinese capitals. The
        // quantity total is missing from this list, so it still has its value.
        QCOMPARE(nulls, (QStringList{"Cbjehj", "CbjehjCnMoney", "Pfszhj", "PfszhjCnMoney", "Lsszhj", "LsszhjCnMoney"}));
        RecordsetPtr mx = f->PrintDetailRows();
        QCOMPARE(mx->RecordCount(), 5);
        for (const char* k : {"SpCbj", "SpJe", "SpJhj", "SpPfj", "SpPfj2", "SpLsj", "Cbje", "Pfsz", "Lssz"}) {
            // The field must still exist with a Null in it, since a template that names it would
            // otherwise meet an unknown field. Some of these, such as SpJhj and SpPfj2, are not
            // grid columns at all.
            QVERIFY2(mx->HasField(k), k);
            for (mx->MoveFirst(); !mx->IsEOF(); mx->MoveNext()) QVERIFY2(mx->Fields(k).IsNull(), k);
        }
        mx->MoveFirst();
        QVERIFY(!mx->Fields("Kc").IsNull());
        QVERIFY(!mx->Fields("SpName").IsNull());
        // The stored rows are untouched.
        RecordsetPtr stored = GetRecordSetFromMainDB("select SpCbj from TSp where SpId=11");
        // The values are blanked only in the rows handed to printing; the goods table must keep
        // its cost price.
        QCOMPARE(stored->Fields("SpCbj").Dbl(), 1.8);
    }

    // Each parameter set as its table has it: names, captions, types, values, order.
    void paraSets_data() { testsupport::AddEngineRows(); }
    void paraSets()
    {
        Fill(testsupport::CurrentEngine());
        const Rights all;
        {
            auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctj");
            f->optFilter_0->click();
            f->cboKc->SetListIndex(2);  // ">="
            f->txtKc->SetValue(5);
            f->btnQry_Click();
            QCOMPARE(f->txtJls->Value(), 3.0);  // 11, 12 and 15
            const QList<ParaRow> p = ownParas(f->PrintParaSet());
            // Five parameters common to the reports with totals, then ten of this form's own.
            QCOMPARE(p.size(), 15);
            const QStringList head{"Jls", "Slhj", "ShowNote", "SortNote", "OrderNote"};
            // 47 is the quantity of the three goods listed: 30, 5 and 12.
            const QList<QVariant> headValues{3.0, 47.0, "所有行", "商品类别码", "由大到小"};
            for (int i = 0; i < 5; ++i) {
                QCOMPARE(p[i].name, head[i]);
                QCOMPARE(p[i].value, headValues[i]);
            }
            const QList<ParaRow> own = p.mid(5);
            const QStringList names{"Cbjehj", "CbjehjCnMoney", "Pfszhj", "PfszhjCnMoney", "Lsszhj", "LsszhjCnMoney",
                                    "CkName", "KcTiaojian", "SpTmTiaojian", "SpCodeTiaojian"};
            const QStringList captions{"报表.成本金额合计", "报表.成本金额合计(中文大写)", "报表.批发市值合计",
                                       "报表.批发市值合计(中文大写)", "报表.零售市值合计", "报表.零售市值合计(中文大写)",
                                       "报表.仓库名称", "报表.库存条件", "报表.商品条码", "报表.商品类别码"};
            for (int i = 0; i < 10; ++i) {
                QCOMPARE(own[i].name, names[i]);
                QCOMPARE(own[i].caption, captions[i]);
                // The first six entries are three amounts, each followed by its text in capitals,
                // so positions 0, 2 and 4 are numbers of type 5 and all the rest are texts of type
                // 202.
                QCOMPARE(own[i].type, i < 6 && i % 2 == 0 ? 5 : 202);
            }
            QCOMPARE(own[0].value.toDouble(), 74.5);
            QCOMPARE(own[1].value.toString(), QStringLiteral("柒拾肆圆伍角零分"));
            QCOMPARE(own[2].value.toDouble(), 105.0);
            QCOMPARE(own[4].value.toDouble(), 128.5);
            QCOMPARE(own[6].value.toString(), QStringLiteral("[总仓]"));
            QCOMPARE(own[7].value.toString(), QStringLiteral("库存  大于等于 5 的商品"));
            QCOMPARE(own[8].value.toString(), QStringLiteral("无指定条件"));
            QCOMPARE(own[9].value.toString(), QStringLiteral("无指定条件"));
            RecordsetPtr mx = f->PrintDetailRows();
            // The detail rows come in the order of the result, descending by category code as in
            // the order note.
            QCOMPARE(idsOf(mx), (QList<int>{15, 12, 11}));
        }
        {
            frmtj_Spkc d;
            d.frame->txtTexts[2]->SetText("可乐");
            d.btnQry_Click();
            const QList<ParaRow> p = ownParas(d.frame->PrintParaSet());
            // The five common parameters and three of its own: the cost total, its text in
            // capitals, and one note that holds all the criteria in a sentence.
            QCOMPARE(p.size(), 8);
            QCOMPARE(p[0].name, QStringLiteral("Jls"));
            QCOMPARE(p[1].name, QStringLiteral("Slhj"));
            QCOMPARE(p[1].value.toDouble(), 30.0);
            QCOMPARE(p[2].value.toString(), QStringLiteral("前10行"));
            const QList<ParaRow> own = p.mid(5);
            QCOMPARE(own[0].name, QStringLiteral("Cbjehj"));
            QCOMPARE(own[0].caption, QStringLiteral("报表.成本金额合计"));
            QCOMPARE(own[0].value.toDouble(), 54.0);
            QCOMPARE(own[1].name, QStringLiteral("CbjehjCnMoney"));
            // This caption has no "报表." in front, unlike the one of the same name in the
            // statistics form. Templates are given the text exactly as it stands here.
            QCOMPARE(own[1].caption, QStringLiteral("成本金额合计(中文大写)"));
            QCOMPARE(own[2].name, QStringLiteral("QryNote"));
            QCOMPARE(own[2].caption, QStringLiteral("报表.检索条件"));
            QCOMPARE(own[2].value.toString(), QStringLiteral("仓库 等于 [总仓]；商品名称 包含 可乐；"));
        }
        {
            auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctddsp");
            f->cboCk->SetListIndex(f->cboCk->findText("乙仓"));
            f->btnQry_Click();
            const QList<ParaRow> p = ownParas(f->PrintParaSet());
            // The limit report has no totals, so Slhj is absent from the common part: count, three
            // notes and the warehouse name make five.
            QCOMPARE(p.size(), 5);
            QCOMPARE(p[0].name, QStringLiteral("Jls"));
            QCOMPARE(p[0].value.toDouble(), 2.0);
            QCOMPARE(p[1].name, QStringLiteral("ShowNote"));
            QCOMPARE(p[1].value.toString(), QStringLiteral("前10行"));
            QCOMPARE(p.last().name, QStringLiteral("CkName"));
            QCOMPARE(p.last().caption, QStringLiteral("报表.仓库名称"));
            QCOMPARE(p.last().type, 202);
            QCOMPARE(p.last().value.toString(), QStringLiteral("乙仓"));
            RecordsetPtr mx = f->PrintDetailRows();
            QCOMPARE(mx->RecordCount(), 2);
            for (const char* k : {"Kc", "KcMax", "Ce", "SpCode", "SpTm", "SpNum", "SpName", "SpJldw"}) QVERIFY2(mx->HasField(k), k);
        }
    }

    // The default templates of the four reports are described and written with the
    // program folder; preview goes through the shipped template.
    void defaultTemplates()
    {
        testsupport::SqliteOnly("template files of the program folder");
        for (const char* n : {"frmtj_Kcbb_Kctj", "frmtj_Kcbb_Xycgdsp", "frmtj_Kcbb_Kctddsp", "frmtj_Spkc"}) {
            const DefTemplate* t = FindDefTemplate(n);
            QVERIFY2(t, n);
            QVERIFY(!t->columns.empty());
        }
        QCOMPARE(testsupport::Found(FindDefTemplate("frmtj_Kcbb_Kctj"), "frmtj_Kcbb_Kctj").title, QStringLiteral("库存统计"));
        Fill(DbEngine::SQLite);
        // The path ends with its separator, so the relative names can be appended directly. Each
        // form has a folder of its own name with the template inside.
        WriteDefaultTemplates(m_pf->Path());
        QVERIFY(QFileInfo::exists(m_pf->Path() + "Rpt/frmtj_Kcbb_Kctj/frmtj_Kcbb_Kctj.xml"));
        QVERIFY(QFileInfo::exists(m_pf->Path() + "Rpt/frmtj_Spkc/frmtj_Spkc.xml"));
        auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctj");
        f->btnQry_Click();
        // Must exist before the preview is asked for, because that opens a dialog.
        Shown shown;
        f->btnPreview_Click();
        QCOMPARE(shown.names, QStringList{"frmyw_Bill_Print"});
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The three tree nodes open their forms through the opener as MDI children; the
    // tool key shows the stock query.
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
        for (const char* n : {"frmtj_Kcbb_Kctj", "frmtj_Kcbb_Xycgdsp", "frmtj_Kcbb_Kctddsp"}) {
            MsgBoxResponder::Clear();
            // A node's key is the form's name with this ending, so the test selects exactly the
            // node a user would click.
            tree.SetSelectedItem(tree.Nodes().Item(QString::fromLatin1(n) + "-enmTjZdxx_Null"));
            OpenSelectedRpt(tree);
            QVERIFY2(MsgBoxResponder::Records().empty(), n);
            QWidget* w = frame->MdiArea()->activeSubWindow() ? frame->MdiArea()->activeSubWindow()->widget() : nullptr;
            QVERIFY(w);
            QCOMPARE(w->objectName(), QString::fromLatin1(n));
            QVERIFY(dynamic_cast<RptForm*>(w));
        }
        // Each report keeps its own window; opening the next one does not replace the one before.
        QCOMPARE(frame->MdiArea()->subWindowList().size(), 3);
        Shown shown;
        ExecToolByName(QStringLiteral("tolQtgnKcKccx"));
        QCOMPARE(shown.names, QStringList{"frmtj_Spkc"});
        // The children are closed while the frame still exists, which lets them unload in the
        // ordinary way.
        frame->MdiArea()->closeAllSubWindows();
    }

    // A run from the keyboard in the program's frame: the criteria the focus was
    // in are locked by 统计, and the focus goes to the result grid (not to nobody, where
    // no key reaches the window).
    void keyboardFocusAfterQuery()
    {
        testsupport::SqliteOnly("window handling only");
        Fill(DbEngine::SQLite);
        formregistry::Unregister(QStringLiteral("frmxt_Main"));
        formregistry::Unregister(QStringLiteral("frmxt_Main_Vanta"));
        auto frame = std::make_unique<frmxt_MDI>();
        frame->resize(1200, 800);
        frame->show();
        QApplication::setActiveWindow(frame.get());
        // Qt reports a focus widget only for the active window, so without this wait the focus
        // checks would compare with null.
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        // The window belongs to the MDI area, so the pointer is only borrowed and must not be
        // deleted here.
        auto* f = dynamic_cast<StockRptFrame*>(OpenForm(QStringLiteral("frmtj_Kcbb_Kctj")));
        QVERIFY(f);
        QCoreApplication::processEvents();
        f->cboCk->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cboCk));
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        QCOMPARE(testsupport::FocusOutside(*f), QString());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->grdView));
        // A focus already on an enabled control of the result stays where it is.
        f->btnReset_Click();
        // The exit button is usable in both states, so the query has no reason to move the focus
        // away from it.
        f->btnExit->setFocus(Qt::TabFocusReason);
        f->btnQry_Click();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->btnExit));
        frame->MdiArea()->closeAllSubWindows();
    }

    // Renders of each form with a result.
    void renders()
    {
        testsupport::SqliteOnly("renders for a look");
        Fill(DbEngine::SQLite);
        const Rights all;
        // The window must be shown and its events handled before it is grabbed, or the picture
        // would miss the final layout. The only check is that the file could be saved.
        auto shoot = [](QWidget& w, const QString& file) {
            w.resize(1100, 620);
            w.show();
            QCoreApplication::processEvents();
            QVERIFY(w.grab().save(outDir() + file));
        };
        {
            auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctj");
            f->optFilter_0->click();
            f->btnQry_Click();
            shoot(*f, "stock_kctj.png");
        }
        {
            auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Xycgdsp");
            f->btnQry_Click();
            shoot(*f, "stock_xycgdsp.png");
        }
        {
            auto f = readyForm<StockRptFrame>("frmtj_Kcbb_Kctddsp");
            f->btnQry_Click();
            shoot(*f, "stock_kctddsp.png");
        }
        {
            frmtj_Spkc d;
            d.frame->txtTexts[0]->SetText("69");
            d.btnQry_Click();
            shoot(d, "stock_spkc.png");
        }
    }
};

// The test class with its Q_OBJECT is declared in this source file and not in a header, so the
// generated moc code has to be included after it.
TVRN_TEST_MAIN(TestStockReports)
#include "tst_stockreports.moc"
