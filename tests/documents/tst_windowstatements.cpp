// What a clerk's actions in the document windows cost over a network is their
// statements: each waits one round trip.  The server counts the statements every
// database receives (pg_stat_statements, preloaded by scripts/pg-cluster.sh); this
// test counts what the windows send for an action on a 2-line and on a 200-line
// document and holds the two to the same number within 1; so for the stock-take
// summary's wizard over 2 and 2,000 counted goods, and for the goods, customer and
// supplier windows over 50 and 5,000 records.  The counts are the server's:
// PostgreSQL only.
//
// Reading many lines at once must show what reading them one by one shows: a whole
// order pushed into a receipt is held, cell by cell and picture by picture, to the
// same lines pushed one at a time, on both engines; so are many goods pushed at once from
// the goods browser, with their proposed prices by each price rule.  The totals, the row
// markers and the current row follow the lines once per push, not once per line, and
// come out as the lines pushed one by one leave them.
#include "cgjhdfixture.h"
#include "found.h"
#include "statementcounter.h"
#include "statementwaits.h"
#include "../popups/orderlistsfixture.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/cgjhd/frmyw_Cgjhd_Edit.h"
#include "documents/cgjhd/cgjhd_forms.h"
#include "documents/engine/doclist.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docheadereditform.h"
#include "documents/engine/docsave.h"
#include "documents/engine/docreadform.h"
#include "forms/framehost.h"
#include "forms/openform.h"
#include "documents/fqpdd/fqpdd_row.h"
#include "documents/pdhzd/frmyw_Pdhzd_Edit.h"
#include "documents/pdhzd/frmyw_Pdhzd_New.h"
#include "documents/pdhzd/frmyw_Pdhzd_Read.h"
#include "documents/pdhzd/pdhzd_row.h"
#include "master/frmyw_Gys_Syb.h"
#include "master/frmyw_Kh_Syb.h"
#include "master/frmyw_Sp_Find.h"
#include "master/frmyw_Sp_Syb.h"
#include "master/engine/mastersearch.h"
#include "popups/orderstock/missedgoods.h"
#include "documents/xsbjd/xsbjd_row.h"
#include "data/deletecheckrules.h"
#include "grids/gridfw.h"
#include "platform/widgets.h"
#include "platform/formregistry.h"
#include "jpeg/jpegwriter.h"
#include "popups/frmpop_FindSp.h"
#include "popups/frmpop_FindSpByCode.h"
#include "popups/frmpop_PriceSelecter.h"
#include "popups/frmpop_SlCalc.h"
#include "popups/frmpop_SpViewer.h"
#include "printing/billprint/billprintkinds.h"
#include "rules/pictures.h"
#include "popups/orderstock/orderbrowser.h"
#include "platform/treeview.h"
#include "records/dockinds.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QThread>
#include <atomic>
#include <memory>

using namespace cgjhdfx;

namespace {

constexpr long kFirstGoods = 1001;

QByteArray JpegBytes()
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(qRgb(20, 120, 200));
    const QString path = QDir::temp().filePath(QStringLiteral("tvrn_census_%1.jpg").arg(QCoreApplication::applicationPid()));
    SavePictureAsJpeg(img, path, 90);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    f.close();
    QFile::remove(path);
    return bytes;
}

// Goods 1001 onwards: stock in warehouse 1 (none for every fifth), packages of 6 and
// 24 for every third, a picture for every second (two for every fourth, the lower
// index first), an empty picture row for every seventh; an open purchase order of each
// listed size for supplier 301 (ids 70, 71, …; its lines the goods from the first on,
// the first goods item once more at the end), and an open sales order of every goods
// item, so that every figure a line shows has something to show.  On the fixture of
// the receipt tests, written already.
std::vector<double> Fill(const std::vector<long>& orderSizes)
{
    long goods = 0;
    for (long n : orderSizes) goods = std::max(goods, n);
    const QByteArray jpeg = JpegBytes();
    for (long i = 0; i < goods; ++i) {
        const long sp = kFirstGoods + i;
        Goods(sp, QStringLiteral("T%1").arg(sp), QStringLiteral("N%1").arg(sp), QStringLiteral("货%1").arg(sp), 2 + i % 3, 1.5);
        if (i % 5 != 4) Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (?,?,1,?)", {double(5000 + i), qlonglong(sp), 10.0 + i});
        if (i % 3 == 0)
            Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) values (?,?,'盒',6,?),(?,?,'箱',24,?)",
                 {double(7000 + 2 * i), qlonglong(sp), int(GetBolAsInt(true)), double(7001 + 2 * i), qlonglong(sp), int(GetBolAsInt(true))});
        if (i % 2 == 0)
            Exec("insert into TSpPic (SpPicId, SpPicSpId, SpPicIndex, SpPicImage, SpPicEDate) values (?,?,?,?,?)",
                 {double(8000 + i), qlonglong(sp), 2, jpeg, Day(1)});
        if (i % 4 == 0)
            Exec("insert into TSpPic (SpPicId, SpPicSpId, SpPicIndex, SpPicImage, SpPicEDate) values (?,?,?,?,?)",
                 {double(9000 + i), qlonglong(sp), 1, jpeg, Day(2)});
        if (i % 7 == 3)
            Exec("insert into TSpPic (SpPicId, SpPicSpId, SpPicIndex, SpPicEDate) values (?,?,1,?)", {double(9500 + i), qlonglong(sp), Day(3)});
    }
    Exec("update TSp set SpKc=(select coalesce(sum(SpkcSl),0) from TSpkc where SpkcSpId=SpId)");
    if (Num("select count(*) from TDdzt") == 0)
        Exec("insert into TDdzt (DdztId, DdztNum, DdztName) values (1, '1', '正在执行'), (2, '2', '中止执行'), (3, '3', '执行完毕')");
    std::vector<double> orders;
    double line = 100000;
    for (size_t o = 0; o < orderSizes.size(); ++o) {
        const double id = 70 + double(o);
        orderfx::Order("Cgdd", id, QStringLiteral("CD-%1").arg(orderSizes[o]), 301, 1, 2);
        for (long i = 0; i + 1 < orderSizes[o]; ++i) orderfx::OrderLine("Cgdd", ++line, id, kFirstGoods + i, 1.25 + i % 4, 1 + i % 6, int(i + 1));
        orderfx::OrderLine("Cgdd", ++line, id, kFirstGoods, 3, 2, int(orderSizes[o]));
        orders.push_back(id);
    }
    orderfx::Order("Xsdd", 90, QStringLiteral("XD-90"), 401, 1, 2);
    for (long i = 0; i < goods; ++i) orderfx::OrderLine("Xsdd", 200000 + double(i), 90, kFirstGoods + i, 2, 1 + i % 3, int(i + 1));
    return orders;
}

// A receipt of n lines saved as the New form saves it; its id.
double SaveReceipt(long n, const QString& num = {}, const QDateTime& date = Day(5))
{
    DocDraft d;
    d.header = {{"Num", num.isEmpty() ? QStringLiteral("R-%1").arg(n) : num}, {"Lhdh", QString()}, {"GysId", qlonglong(301)}, {"CkId", qlonglong(1)},
                {"YhfsId", qlonglong(1)}, {"JsfsId", qlonglong(1)}, {"Date", date}, {"Jsqx", date.addDays(30)}, {"Ywyid", qlonglong(1)},
                {"Bz", QString()}, {"Jsbz", QString()}};
    double slh = 0, jeh = 0;
    for (long i = 0; i < n; ++i) {
        const double sl = 1 + i % 4, jhj = 2;
        DocDraftLine l;
        l.cells = {{"SpId", conv::NumText(double(kFirstGoods + i))}, {"CgjhdMxJhj", conv::NumText(jhj)}, {"CgjhdMxSl", conv::NumText(sl)},
                   {"CgjhdMxJe", conv::NumText(sl * jhj)}};
        slh += sl;
        jeh += sl * jhj;
        d.lines.push_back(l);
    }
    d.header.insert("Jls", qlonglong(n));
    d.header.insert("Slh", slh);
    d.header.insert("Jeh", jeh);
    d.header.insert("Qtfy", 0.0);
    d.header.insert("Zje", jeh);
    const DocSaveOutcome out = SaveNewDocument(CgjhdFormRow(), d, true);
    if (!out.saved) QTest::qFail("receipt not saved", __FILE__, __LINE__);
    return out.id;
}

using testsupport::StatementCounter;

// An open sales order of each listed size for customer 401 (ids 91, 92, …, numbered
// "XD-<size>"), its lines the goods from the first on.
void FillSalesOrders(const std::vector<long>& sizes)
{
    double line = 300000;
    for (size_t o = 0; o < sizes.size(); ++o) {
        const double id = 91 + double(o);
        orderfx::Order("Xsdd", id, QStringLiteral("XD-%1").arg(sizes[o]), 401, 1, 2);
        for (long i = 0; i < sizes[o]; ++i) orderfx::OrderLine("Xsdd", ++line, id, kFirstGoods + i, 2.5 + i % 3, 1 + i % 2, int(i + 1));
    }
}

// The browser's order list (of the order kind `stem`) on the order numbered `num`;
// false when it is not listed.
bool ShowOrder(OrderBrowser& b, const QString& num, const QString& stem = QStringLiteral("Cgdd"))
{
    const int c = b.grdView->ColIndex(stem + QStringLiteral("Num"));
    for (int r = b.grdView->FixedRows(); r < b.grdView->Rows(); ++r)
        if (b.grdView->TextMatrix(r, c) == num) {
            b.grdView->SetRow(r);
            b.ShowGrdMx();
            return true;
        }
    return false;
}

// Every cell of every line, and whether its picture cell holds a picture.
QStringList Shown(const VSFlexGrid& g)
{
    QStringList out;
    const int pic = g.ColIndex(QStringLiteral("SpPicture"));
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c) cells << g.ColKey(c) + u'=' + g.TextMatrix(r, c);
        if (pic >= 0) cells << (g.CellPicture(r, pic).isNull() ? QStringLiteral("no picture") : QStringLiteral("picture"));
        out << cells.join(u'|');
    }
    return out;
}
QStringList Shown(const DocNewForm& f) { return Shown(*f.grdMx); }

// What a form shows around its grid's cells once lines came in: the grid's current and
// top rows, each row's marker, and every number box of the form (the totals and what
// follows them), one per line.
QString Settled(const QWidget& form, const VSFlexGrid& g)
{
    QStringList out{QStringLiteral("current row %1, top row %2").arg(g.Row()).arg(g.TopRow())};
    const int fix = g.ColIndex(QStringLiteral("Fix"));
    const QImage arrow = RowMarkerPicture(QStringLiteral("arrow")).toImage(), fresh = RowMarkerPicture(QStringLiteral("newrow")).toImage();
    for (int r = g.FixedRows(); fix >= 0 && r < g.Rows(); ++r) {
        const QImage m = g.CellPicture(r, fix).toImage();
        out << QStringLiteral("row %1: %2").arg(r).arg(m.isNull() ? "no marker" : m == arrow ? "arrow" : m == fresh ? "new line" : "another marker");
    }
    for (const NumberBox* b : form.findChildren<NumberBox*>()) out << b->objectName() + u'=' + QString::number(b->Value(), 'g', 15);
    return out.join(u'\n');
}

// Watches a push for the work over a whole grid done per line: each number box of the
// form changes at most once (its totals worked out once), and the grid's current row
// moves at most once.  What changed more often, empty when nothing did.
class WholeGridWatch {
public:
    WholeGridWatch(QWidget& form, VSFlexGrid& g) : m_rows(&g, &VSFlexGrid::AfterRowColChange)
    {
        for (NumberBox* b : form.findChildren<NumberBox*>())
            m_boxes.emplace_back(b->objectName(), std::make_unique<QSignalSpy>(b, &QDoubleSpinBox::valueChanged));
    }
    QString Faults() const
    {
        QStringList f;
        for (const auto& [name, spy] : m_boxes)
            if (spy->count() > 1) f << QStringLiteral("%1 changed %2 times").arg(name).arg(spy->count());
        if (m_rows.count() > 1) f << QStringLiteral("the current row moved %1 times").arg(m_rows.count());
        return f.join(QStringLiteral("; "));
    }
    // Whether some box changed at all: the watch saw the push.
    bool SawTotals() const
    {
        return std::any_of(m_boxes.begin(), m_boxes.end(), [](const auto& b) { return b.second->count() > 0; });
    }

private:
    QSignalSpy m_rows;
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_boxes;
};

// Prices for the price rules over the goods Fill made: supplier 301's agreed prices for
// every third goods item (two rows for the thirteenth, the lower id's kept), customer 401's
// for every fourth, a customer 405 of a category proposing the third wholesale price, and
// a receipt from 301 of the first ten goods, whose prices a purchase return proposes (its
// save remembers them as the supplier's agreed prices too).
void FillPrices(long goods)
{
    for (long i = 0; i < goods; ++i) {
        const long sp = kFirstGoods + i;
        Exec("update TSp set SpPfj3=? where SpId=?", {4.5 + i % 5, qlonglong(sp)});
        if (i % 3 == 0) Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) values (?,301,?,?)", {double(20000 + i), qlonglong(sp), 1.25 + i % 7});
        if (i % 4 == 0) Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) values (?,401,?,?)", {double(30000 + i), qlonglong(sp), 3.75 + i % 3});
    }
    Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) values (29999,301,?,9.5)", {qlonglong(kFirstGoods + 12)});
    Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) values (3,0,'03','三价',3,0)");
    Exec("insert into TKh (KhId, KhNum, KhName, KhKhlbId, KhDefUseKhSpDj, KhAutoUpdateKhSpDj) values (405,'K5','戊客户',3,1,0)");
    SaveReceipt(10, QStringLiteral("R-LAST"), Day(4));
}

// The goods browser on `f` (for its partner, where it has one), its list on the goods
// category; nullptr when it does not open.
template <class Form>
frmpop_SpViewer* GoodsBrowser(Form& f)
{
    f.btnSpViewer_Click();
    auto* v = qobject_cast<frmpop_SpViewer*>(formregistry::FindLoaded(QStringLiteral("frmpop_SpViewer")));
    if (!v) return nullptr;
    v->SplbNodeClick(v->tvwSyb->Nodes().Item(QStringLiteral("1K")));
    return v;
}

// n goods of Fill from `from` on chosen in the browser's list and pushed; the number pushed.
int PushGoods(frmpop_SpViewer& v, long n, long from = kFirstGoods)
{
    VSFlexGrid& g = *v.grdSpList1;
    const int id = g.ColIndex(QStringLiteral("SpId"));
    int chosen = 0, first = -1;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const long sp = long(g.ValueMatrix(r, id));
        const bool take = sp >= from && sp < from + n;
        if (take && first < 0) first = r;
        chosen += take;
        g.SetIsSelected(r, take);
    }
    if (first < 0) return 0;
    g.SetRow(first);
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const long sp = long(g.ValueMatrix(r, id));
        g.SetIsSelected(r, sp >= from && sp < from + n);
    }
    v.btnInsert_Click();
    return chosen;
}


// Goods [from, to) of category `lb` written in bulk, as the fixture's goods are written
// one by one: a picture for every `picEvery`th, packages of 6 and 24 for every third, and
// the stock that `stockOf` gives in each warehouse (none where it gives 0).
void BulkGoods(long from, long to, long lb, const QString& name, long picEvery, const std::function<double(long sp, long ck)>& stockOf)
{
    Connection& c = *GetMainConn();
    const QByteArray jpeg = JpegBytes();
    QVariantList sp, kc, pic, pkg;
    const int yes = int(GetBolAsInt(true));
    for (long id = from; id < to; ++id) {
        double total = 0;
        for (long ck : {1L, 2L}) {
            const double sl = stockOf(id, ck);
            if (sl == 0) continue;
            total += sl;
            kc << double(5000000 + id * 4 + ck) << qlonglong(id) << qlonglong(ck) << sl;
        }
        sp << qlonglong(id) << QStringLiteral("%1-%2").arg(lb, 2, 10, QChar('0')).arg(id) << QStringLiteral("T%1").arg(id)
           << QStringLiteral("N%1").arg(id) << name + QString::number(id) << QStringLiteral("500ml") << QStringLiteral("瓶") << qlonglong(lb) << yes
           << total << total * 1.5 << 2.0 + id % 3 << 1.5 << 2.6 << 3.0;
        if (id % picEvery == 1) pic << double(6000000 + id) << qlonglong(id) << 1 << jpeg << Day(1);
        if (id % 3 == 0) pkg << double(7000000 + 2 * id) << qlonglong(id) << QStringLiteral("盒") << 6.0 << yes << double(7000001 + 2 * id) << qlonglong(id)
                             << QStringLiteral("箱") << 24.0 << yes;
    }
    c.ExecuteValues(QStringLiteral("insert into TSp (SpId, SpCode, SpTm, SpNum, SpName, SpGgxh, SpJldw, SpSplbId, SpVisible, SpKc, SpJe, SpJhj, "
                                   "SpCbj, SpPfj, SpLsj) values "),
                    QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), sp);
    if (!kc.isEmpty()) c.ExecuteValues(QStringLiteral("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values "), QStringLiteral("(?,?,?,?)"), kc);
    if (!pic.isEmpty())
        c.ExecuteValues(QStringLiteral("insert into TSpPic (SpPicId, SpPicSpId, SpPicIndex, SpPicImage, SpPicEDate) values "), QStringLiteral("(?,?,?,?,?)"),
                        pic);
    if (!pkg.isEmpty())
        c.ExecuteValues(QStringLiteral("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) values "),
                        QStringLiteral("(?,?,?,?,?),(?,?,?,?,?)"), pkg);
}

// Goods [from, to) have been shown on this workstation before: their pictures' files
// are made.  A first showing writes them from the stored images, read 500 a statement so
// that a long list never holds all its images in one answer.
void ShownBefore(long from, long to)
{
    std::vector<long> ids;
    for (long id = from; id < to; ++id) ids.push_back(id);
    GetSpFirstPicFilesOf(ids);
}

// Exactly n goods in category 5 ("05 批量", made on first need), ids 20001 onwards:
// the missing ones written in bulk, those beyond n deleted with their rows.
void KeepBulkGoods(long n)
{
    constexpr long first = 20001;
    if (Num("select count(*) from TSplb where SplbId=5") == 0)
        Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (5,0,'05','批量')");
    const long have = long(Num("select count(*) from TSp where SpSplbId=5"));
    if (have < n) BulkGoods(first + have, first + n, 5, QStringLiteral("批量货"), 20, [](long id, long ck) { return ck == 1 && id % 5 ? 1.0 + id % 7 : 0.0; });
    for (const char* t : {"delete from TSpkc where SpkcSpId>=?", "delete from TSpPic where SpPicSpId>=?", "delete from TSpPackage where SpPackageSpId>=?",
                          "delete from TSp where SpId>=?"})
        if (have > n) Exec(t, {qlonglong(first + n)});
    ShownBefore(first, first + n);
}

// Exactly n customers or suppliers (`stem` "Kh" or "Gys") in their category 5 ("05 批量"),
// ids 20001 onwards, as KeepBulkGoods keeps goods.
void KeepBulkPartners(const QString& stem, long n)
{
    constexpr long first = 20001;
    const QString lb = stem + QStringLiteral("lb");
    if (Num(QStringLiteral("select count(*) from T%1 where %1Id=5").arg(lb)) == 0)
        Exec(QStringLiteral("insert into T%1 (%1Id, %1ParentId, %1Code, %1Name) values (5,0,'05','批量')").arg(lb));
    const long have = long(Num(QStringLiteral("select count(*) from T%1 where %1%2Id=5").arg(stem, lb)));
    if (have < n) {
        QVariantList v;
        for (long id = first + have; id < first + n; ++id)
            v << qlonglong(id) << QStringLiteral("05-%1").arg(id - first + 1, 4, 10, QChar('0')) << QStringLiteral("P%1").arg(id)
              << QStringLiteral("批量户%1").arg(id) << qlonglong(5) << QStringLiteral("张%1").arg(id) << QStringLiteral("0571-%1").arg(id);
        GetMainConn()->ExecuteValues(QStringLiteral("insert into T%1 (%1Id, %1Code, %1Num, %1Name, %1%2Id, %1Lxr, %1Tel) values ").arg(stem, lb),
                                     QStringLiteral("(?,?,?,?,?,?,?)"), v);
    }
    if (have > n) Exec(QStringLiteral("delete from T%1 where %1Id>=?").arg(stem), {qlonglong(first + n)});
}

// A zone stock-take of warehouse `ck` counting goods [from, to), each 3 but every
// fourth 4; its id.
double CountedZone(const QString& num, long ck, long from, long to)
{
    DocDraft d;
    d.header = {{"Num", num}, {"CkId", qlonglong(ck)}, {"YwyId", qlonglong(1)}, {"Date", Day(5)}, {"FqpddztId", qlonglong(1)}, {"Bz", QString()}};
    double slh = 0;
    for (long sp = from; sp < to; ++sp) {
        const double sl = sp % 4 ? 3 : 4;
        DocDraftLine l;
        l.cells = {{"SpId", conv::NumText(double(sp))}, {"FqpddMxSl", conv::NumText(sl)}};
        d.lines.push_back(l);
        slh += sl;
    }
    d.header.insert("Jls", qlonglong(to - from));
    d.header.insert("Slh", slh);
    const DocSaveOutcome out = SaveNewDocument(FqpddFormRow(), d, true);
    if (!out.saved) QTest::qFail(qPrintable(QStringLiteral("zone not saved: ") + out.refusal.text), __FILE__, __LINE__);
    return out.id;
}

// Actions counted in one run at a small and a large size, each the same within 1.  The
// first run warms what any first window reads once (settings, layouts); runs the server
// could not count (-1: it dropped counts meanwhile) are run again.  A run gives the
// actions' statements in order, below 0 for one that did not do what it does, and
// stops short where an action could not be reached.
void HoldEven(const QStringList& actions, long small, long large, const std::function<std::vector<long>(long)>& run, const QString& unit)
{
    const auto whole = [&](const std::vector<long>& v) {
        return v.size() == size_t(actions.size()) && std::all_of(v.begin(), v.end(), [](long c) { return c >= 0; });
    };
    run(small);
    std::vector<long> few, many;
    for (int attempt = 0; attempt < 3 && (!whole(few) || !whole(many)); ++attempt) {
        few = run(small);
        many = run(large);
    }
    QStringList faults;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const long a = size_t(i) < few.size() ? few[size_t(i)] : -9, b = size_t(i) < many.size() ? many[size_t(i)] : -9;
        const QString seen = QStringLiteral("%1: %2 statements at %3 %4, %5 at %6").arg(actions[i]).arg(a).arg(small).arg(unit).arg(b).arg(large);
        qInfo("%s", qPrintable(seen));
        if (a < 0 || b < 0 || std::abs(a - b) > 1) faults << seen;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}
void HoldEven(const QString& action, long small, long large, const std::function<long(long)>& run, const QString& unit)
{
    HoldEven(QStringList{action}, small, large, [&](long n) { return std::vector<long>{run(n)}; }, unit);
}
} // namespace

class TestWindowStatements : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup()
    {
        UnloadPushBrowser(QStringLiteral("frmpop_CgddViewer"));
        UnloadPushBrowser(QStringLiteral("frmpop_XsddViewer"));
        UnloadSpViewer();
        m_folder.reset();
    }

    // A whole order pushed at once shows what its lines pushed one by one show: the
    // goods, the stock and its package note, the open orders, the line's own packages,
    // the pictures (the first by index, an empty picture as none), on both engines: a
    // purchase order into a receipt, a sales order into a wholesale sale.
    void pushedWholeAsOneByOne_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("partnerBox");
        QTest::addColumn<int>("partner");
        QTest::addColumn<QString>("order");
        QTest::addColumn<double>("orderId");
        QTest::addColumn<QString>("num");
        const struct {
            const char *name, *form, *box;
            int partner;
            const char* order;
            double id;
            const char* num;
        } rows[] = {
            {"purchase order into a receipt", "frmyw_Cgjhd_New", "cboGys", 301, "Cgdd", 70, "CD-30"},
            {"sales order into a wholesale sale", "frmyw_Pfxsd_New", "cboKh", 401, "Xsdd", 90, "XD-90"},
        };
        for (const auto& r : rows)
            for (DbEngine e : testsupport::Engines())
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(r.name), testsupport::EngineName(e))))
                    << static_cast<int>(e) << QString::fromLatin1(r.form) << QString::fromLatin1(r.box) << r.partner << QString::fromLatin1(r.order)
                    << r.id << QString::fromLatin1(r.num);
    }
    void pushedWholeAsOneByOne()
    {
        QFETCH(QString, form);
        QFETCH(QString, partnerBox);
        QFETCH(int, partner);
        QFETCH(QString, order);
        QFETCH(double, orderId);
        QFETCH(QString, num);
        FillSales();
        Fill({30});
        const DocKind& kind = testsupport::Found(FindDocKind(order), order);
        const QString stem = QString::fromLatin1(kind.headStem);
        const auto open = [&]() {
            auto f = Make<DocNewForm>(qPrintable(form));
            if (!f) return f;
            Choose(*f, qPrintable(partnerBox), partner);
            Choose(*f, "cboCk", 1);
            return f;
        };
        auto whole = open();
        QVERIFY(whole);
        whole->ToolClick(QStringLiteral("tolMxBtnView") + stem);
        auto* b = qobject_cast<OrderBrowser*>(formregistry::FindLoaded(QStringLiteral("frmpop_%1Viewer").arg(stem)));
        QVERIFY(b);
        QVERIFY(ShowOrder(*b, num, stem));
        QCOMPARE(b->grdMx->Rows() - b->grdMx->FixedRows(), 30);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        const WholeGridWatch watch(*whole, *whole->grdMx);
        b->ImportWholeOrder();
        QCOMPARE(whole->BlankRow() - whole->FirstLineRow(), 30);
        QCOMPARE(watch.Faults(), QString());
        QVERIFY(watch.SawTotals());

        auto single = open();
        QVERIFY(single);
        RecordsetPtr ids = GetRecordSetFromMainDB(
            QStringLiteral("select %1MxId from T%1Mx where %1Mx%1Id=%2 order by %1MxIndex").arg(stem, conv::NumText(orderId)));
        QVERIFY(ids);
        for (ids->MoveFirst(); !ids->IsEOF(); ids->MoveNext())
            QVERIFY(single->InitRowByOrderLine(kind, ids->Fields(0).Dbl(), single->BlankRow()));
        const QStringList got = Shown(*whole), want = Shown(*single);
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i) QCOMPARE(got[i], want[i]);
        QCOMPARE(Settled(*whole, *whole->grdMx), Settled(*single, *single->grdMx));
        // The figures are there to compare: stock, a package note, open orders, pictures.
        QVERIFY(got.join(u'\n').contains(QStringLiteral("箱")));
        QVERIFY(got.join(u'\n').contains(QStringLiteral("|picture")));
        QVERIFY(got.join(u'\n').contains(QStringLiteral("|no picture")));
        QCOMPARE(Cell(*whole, whole->FirstLineRow(), "XsddWillOut"), QStringLiteral("1"));
        QCOMPARE(Cell(*whole, whole->FirstLineRow(), "CgddWillIn"), QStringLiteral("3"));
        QCOMPARE(Cell(*whole, whole->FirstLineRow(), "Kc"), QStringLiteral("10"));
        QCOMPARE(Cell(*whole, whole->FirstLineRow(), "KcNote"), QStringLiteral("1盒+4瓶(1盒=6瓶)"));
    }

    // Many goods pushed at once from the goods browser show what the same goods filled
    // one by one show, by each price rule (a supplier's agreed prices, a customer's
    // agreed prices and a category's price, the partner's last prices), with the stock,
    // its package note, the open orders and the pictures, on both engines.  The totals
    // and the current row change once, however long the push's reads wait on the server.
    void goodsPushedAsOneByOne_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("partnerBox");
        QTest::addColumn<int>("partner");
        QTest::addColumn<int>("agreedLine");  // a line whose price is not the goods' own column
        QTest::addColumn<QString>("agreedPrice");
        const struct {
            const char* name;
            const char* form;
            const char* box;
            int partner, line;
            const char* price;
        } rows[] = {
            {"receipt, the supplier's agreed prices", "frmyw_Cgjhd_New", "cboGys", 301, 13, "6.25"},
            {"purchase return, the supplier's last prices", "frmyw_Cgthd_New", "cboGys", 301, 2, "2"},
            {"wholesale sale, the customer's agreed prices", "frmyw_Pfxsd_New", "cboKh", 401, 5, "4.75"},
            {"wholesale sale, the category's third price", "frmyw_Pfxsd_New", "cboKh", 405, 2, "5.5"},
        };
        for (const auto& r : rows)
            for (DbEngine e : testsupport::Engines())
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(r.name), testsupport::EngineName(e))))
                    << static_cast<int>(e) << QString::fromLatin1(r.form) << QString::fromLatin1(r.box) << r.partner << r.line << QString::fromLatin1(r.price);
    }
    void goodsPushedAsOneByOne()
    {
        QFETCH(QString, form);
        QFETCH(QString, partnerBox);
        QFETCH(int, partner);
        QFETCH(int, agreedLine);
        QFETCH(QString, agreedPrice);
        FillSales();
        Fill({30});
        FillPrices(30);
        const auto open = [&]() {
            auto f = Make<DocNewForm>(qPrintable(form));
            if (!f) return f;
            Choose(*f, qPrintable(partnerBox), partner);
            Choose(*f, "cboCk", 1);
            return f;
        };
        auto whole = open();
        QVERIFY(whole);
        frmpop_SpViewer* v = GoodsBrowser(*whole);
        QVERIFY(v);
        const WholeGridWatch watch(*whole, *whole->grdMx);
        {
            GoodsReadWaits waits;
            QVERIFY(waits.Held());
            QCOMPARE(PushGoods(*v, 30), 30);
            QVERIFY(waits.Waited());
        }
        QCOMPARE(whole->BlankRow() - whole->FirstLineRow(), 30);
        QCOMPARE(watch.Faults(), QString());
        QVERIFY(watch.SawTotals());
        UnloadSpViewer();

        auto single = open();
        QVERIFY(single);
        const int sp = whole->grdMx->ColIndex(QStringLiteral("SpId"));
        for (int r = whole->FirstLineRow(); r < whole->BlankRow(); ++r)
            QVERIFY(single->InitRowById(long(whole->grdMx->ValueMatrix(r, sp)), single->BlankRow()));
        const QStringList got = Shown(*whole), want = Shown(*single);
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i) QCOMPARE(got[i], want[i]);
        QCOMPARE(Settled(*whole, *whole->grdMx), Settled(*single, *single->grdMx));
        // The rule's price is there to compare, and so are the figures.
        const int line = FindGrdRowByColText(*whole->grdMx, QStringLiteral("SpId"), conv::NumText(double(kFirstGoods + agreedLine - 1)));
        QVERIFY(line >= 0);
        const QString price = whole->grdMx->TextMatrix(line, whole->grdMx->ColIndex(whole->Kind().LineStem() + QString::fromLatin1(whole->Kind().linePriceField)));
        QCOMPARE(price, agreedPrice);
        QVERIFY(got.join(u'\n').contains(QStringLiteral("|picture")));
        QVERIFY(got.join(u'\n').contains(QStringLiteral("|no picture")));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // Missed goods pushed into a stock-take summary at once show what the same goods
    // pushed one by one show: the book stock in the warehouse (0 without a stock row) as
    // the quantity, its package note, the pictures (the first by index, an empty picture
    // as none); from the missed-goods list and from the goods browser, on both engines.
    // The totals and the current row change once, however long the push's reads wait on
    // the server.
    void missedPushedAsOneByOne_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("fromList");
        for (bool list : {true, false})
            for (DbEngine e : testsupport::Engines())
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(list ? "the missed-goods list" : "the goods browser", testsupport::EngineName(e))))
                    << static_cast<int>(e) << list;
    }
    void missedPushedAsOneByOne()
    {
        QFETCH(bool, fromList);
        FillSales();
        Fill({30});
        Exec("insert into TFqpddzt (FqpddztId, FqpddztNum, FqpddztName) values (1,'01','未汇总'),(2,'02','已汇总')");
        // A zone counted the first five; the other 25 are missed.
        const double zone = CountedZone(QStringLiteral("FQ-1"), 1, kFirstGoods, kFirstGoods + 5);
        constexpr long from = kFirstGoods + 5, n = 25;
        const auto open = [&] {
            auto f = std::make_unique<frmyw_Pdhzd_New>();
            f->cboCk->SetListIndex(GetCboIndexByItemData(*f->cboCk, 1));
            f->cboYwy->SetListIndex(GetCboIndexByItemData(*f->cboYwy, 1));
            f->NextStep();
            f->InitRowById_grdFqpdd(zone, f->grdFqpdd->Rows());
            f->NextStep();
            f->NextStep();
            return f;
        };
        auto whole = open();
        QCOMPARE(whole->mlngStep, 3L);
        const WholeGridWatch watch(*whole, *whole->grdMissMx);
        if (fromList) {
            whole->btnViewMissSp_Click();
            auto* list = qobject_cast<frmpop_SpListMiss*>(formregistry::FindLoaded(QStringLiteral("frmpop_SpListMiss")));
            QVERIFY(list);
            VSFlexGrid& g = *list->grdSpList;
            const int id = g.ColIndex(QStringLiteral("SpId"));
            const int first = int(FindGrdRowByColText(g, QStringLiteral("SpId"), conv::NumText(double(from))));
            QVERIFY(first >= 0);
            g.SetRow(first);
            for (int r = g.FixedRows(); r < g.Rows(); ++r) g.SetIsSelected(r, g.ValueMatrix(r, id) >= from && g.ValueMatrix(r, id) < from + n);
            GoodsReadWaits waits;
            QVERIFY(waits.Held());
            list->InsertSelectedSp();
            QVERIFY(waits.Waited());
        } else {
            frmpop_SpViewer* v = GoodsBrowser(*whole);
            QVERIFY(v);
            GoodsReadWaits waits;
            QVERIFY(waits.Held());
            QCOMPARE(PushGoods(*v, n, from), int(n));
            QVERIFY(waits.Waited());
            UnloadSpViewer();
        }
        QCOMPARE(whole->txtMissJls->Value(), double(n));
        QCOMPARE(watch.Faults(), QString());
        QVERIFY(watch.SawTotals());

        auto single = open();
        for (long sp = from; sp < from + n; ++sp) QVERIFY(single->InitRowById(sp, single->grdMissMx->Rows() - 1));
        // Pushed in the list's order (by goods code), the same order as one by one.
        const QStringList got = Shown(*whole->grdMissMx), want = Shown(*single->grdMissMx);
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i) QCOMPARE(got[i], want[i]);
        QCOMPARE(Settled(*whole, *whole->grdMissMx), Settled(*single, *single->grdMissMx));
        // The figures are there to compare: a stock, none, a package note, pictures.
        const int noStock = int(FindGrdRowByColText(*whole->grdMissMx, QStringLiteral("SpId"), conv::NumText(double(kFirstGoods + 9))));
        QVERIFY(noStock >= 0);
        QCOMPARE(whole->grdMissMx->TextMatrix(noStock, whole->grdMissMx->ColIndex(QStringLiteral("PdhzdMissMxSl"))), QStringLiteral("0"));
        const int stock = int(FindGrdRowByColText(*whole->grdMissMx, QStringLiteral("SpId"), conv::NumText(double(kFirstGoods + 6))));
        QCOMPARE(whole->grdMissMx->TextMatrix(stock, whole->grdMissMx->ColIndex(QStringLiteral("PdhzdMissMxSl"))), QStringLiteral("16"));
        QVERIFY(got.join(u'\n').contains(QStringLiteral("盒")));
        QVERIFY(got.join(u'\n').contains(QStringLiteral("|picture")));
        QVERIFY(got.join(u'\n').contains(QStringLiteral("|no picture")));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // Goods a grid takes once are refused in a push as when pushed one by one: the same
    // boxes in the same order, the same lines, totals and current row; goods already in
    // the grid, in a quotation (its grid's own rule) and among a stock-take summary's
    // missed goods (the form's: among the missed, or counted by a zone), on both engines.
    void pushRefusedAsOneByOne_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("stockTake");
        for (bool stockTake : {false, true})
            for (DbEngine e : testsupport::Engines())
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(stockTake ? "stock-take summary" : "quotation", testsupport::EngineName(e))))
                    << static_cast<int>(e) << stockTake;
    }
    void pushRefusedAsOneByOne()
    {
        QFETCH(bool, stockTake);
        FillSales();
        Fill({30});
        double zone = 0;
        if (stockTake) {
            Exec("insert into TFqpddzt (FqpddztId, FqpddztNum, FqpddztName) values (1,'01','未汇总'),(2,'02','已汇总')");
            zone = CountedZone(QStringLiteral("FQ-1"), 1, kFirstGoods, kFirstGoods + 5);
        }
        // Ten goods pushed from the fourth: the fourth and fifth counted by the zone, the
        // eighth and the eleventh already in the grid.
        constexpr long from = kFirstGoods + 3, n = 10;
        const std::vector<long> before{kFirstGoods + 10, kFirstGoods + 7};
        struct Opened {
            std::unique_ptr<QWidget> form;
            VSFlexGrid* grid = nullptr;
            std::function<bool(long)> fill;  // into the blank row
            std::function<frmpop_SpViewer*()> browser;
        };
        const auto open = [&] {
            Opened o;
            if (stockTake) {
                auto f = std::make_unique<frmyw_Pdhzd_New>();
                f->cboCk->SetListIndex(GetCboIndexByItemData(*f->cboCk, 1));
                f->cboYwy->SetListIndex(GetCboIndexByItemData(*f->cboYwy, 1));
                f->NextStep();
                f->InitRowById_grdFqpdd(zone, f->grdFqpdd->Rows());
                f->NextStep();
                f->NextStep();
                auto* p = f.get();
                o.grid = p->grdMissMx;
                o.fill = [p](long sp) { return p->InitRowById(sp, p->grdMissMx->Rows() - 1); };
                o.browser = [p] { return GoodsBrowser(*p); };
                o.form = std::move(f);
            } else {
                auto f = Make<DocNewForm>("frmyw_Xsbjd_New");
                if (!f) return o;
                Choose(*f, "cboKh", 401);
                auto* p = f.get();
                o.grid = p->grdMx;
                o.fill = [p](long sp) { return p->InitRowById(sp, p->BlankRow()); };
                o.browser = [p] { return GoodsBrowser(*p); };
                o.form = std::move(f);
            }
            for (long sp : before)
                if (!o.fill(sp)) o.form.reset();
            return o;
        };
        const auto boxes = [] {
            QStringList t;
            for (const MsgBoxRecord& r : MsgBoxResponder::Records()) t << r.text;
            MsgBoxResponder::Clear();
            return t.join(u'\n');
        };
        Opened whole = open();
        QVERIFY(whole.form);
        frmpop_SpViewer* v = whole.browser();
        QVERIFY(v);
        QCOMPARE(PushGoods(*v, n, from), int(n));
        UnloadSpViewer();
        const QString pushed = boxes();

        Opened single = open();
        QVERIFY(single.form);
        for (long sp = from; sp < from + n; ++sp) single.fill(sp);
        QCOMPARE(pushed, boxes());
        QCOMPARE(pushed.count(u'\n'), stockTake ? 3 : 1);  // every refusal is there to compare
        const QStringList got = Shown(*whole.grid), want = Shown(*single.grid);
        QCOMPARE(got.join(u'\n'), want.join(u'\n'));
        QCOMPARE(Settled(*whole.form, *whole.grid), Settled(*single.form, *single.grid));
    }

    // A push whose end is never told (a failure on the way out of it) leaves the totals,
    // markers and current row of its lines one by one: when the event loop runs again,
    // or at the next change of the grid before that (a line deleted), on both engines.
    void pushNeverEndedSettles_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("deleteLine");
        for (bool del : {false, true})
            for (DbEngine e : testsupport::Engines())
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(del ? "a line deleted" : "the event loop", testsupport::EngineName(e))))
                    << static_cast<int>(e) << del;
    }
    void pushNeverEndedSettles()
    {
        QFETCH(bool, deleteLine);
        FillSales();
        Fill({30});
        const auto open = [&]() {
            auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
            if (!f) return f;
            Choose(*f, "cboGys", 301);
            Choose(*f, "cboCk", 1);
            return f;
        };
        std::vector<long> goods;
        for (long i = 0; i < 12; ++i) goods.push_back(kFirstGoods + i);
        auto whole = open(), single = open();
        QVERIFY(whole && single);
        whole->ReadGoodsAhead(goods);
        for (long sp : goods) QVERIFY(whole->InitRowById(sp, whole->BlankRow()));
        for (long sp : goods) QVERIFY(single->InitRowById(sp, single->BlankRow()));
        // The deletion takes the current row: the last line pushed, as one by one.
        if (deleteLine) {
            whole->btnDel_Click();
            single->btnDel_Click();
            QCOMPARE(whole->BlankRow() - whole->FirstLineRow(), 11);
        }
        // The form draws its grid again, scrolled to the current row, when the loop runs.
        QCoreApplication::processEvents();
        QCOMPARE(Shown(*whole).join(u'\n'), Shown(*single).join(u'\n'));
        QCOMPARE(Settled(*whole, *whole->grdMx), Settled(*single, *single->grdMx));
        QVERIFY(whole->txtZje->Value() > 0);
    }

    // A receipt opened for 修改 or 回顾 as the list opens it (OpenForm) has its reads on
    // their way while its window is made, once a window of the form has opened a
    // document in the session: the reads sent are the ones the form reads, so it takes
    // their answers and the server runs each once (as many statements as the form
    // reading alone); the window shows the receipt in the frame.  Reads sent for another
    // receipt are dropped and the form reads its own.
    void openingReadsSentAhead_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("修改") << QStringLiteral("frmyw_Cgjhd_Edit");
        QTest::newRow("回顾") << QStringLiteral("frmyw_Cgjhd_Read");
    }
    void openingReadsSentAhead()
    {
        if (!testsupport::PgFromEnv()) QSKIP("the server's statement counts need PostgreSQL (TVRN_TEST_PG)");
        QFETCH(QString, form);
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        FillSalesRows();
        Fill({2, 200});
        const double small = SaveReceipt(2), large = SaveReceipt(200);
        StatementCounter counter;
        if (!counter.Ready()) QFAIL("pg_stat_statements is not in the cluster: start it with scripts/pg-cluster.sh");
        const auto lines = [](QWidget* w) {
            if (auto* e = qobject_cast<DocEditForm*>(w)) return e->BlankRow() - e->FirstLineRow();
            auto* r = qobject_cast<DocReadForm*>(w);
            return r ? r->grdMx->Rows() - r->grdMx->FixedRows() : -1;
        };
        const auto opened = [&](double id, double sentFor) {
            std::unique_ptr<QWidget> w(formregistry::Create(form));
            auto* doc = dynamic_cast<DocumentWindow*>(w.get());
            if (!doc) return -1L;
            counter.Take();
            if (sentFor) SendRecordSetsAheadOnMainDB(DocumentOpeningReadsOf(form, sentFor));
            if (!doc->SetDocumentId(id)) return -1L;
            const long seen = counter.Take();
            return lines(w.get()) == (id == large ? 200 : 2) ? seen : -2L;
        };
        // The first openings read the pictures' images too; the next have them.
        QVERIFY(opened(large, 0) > 0 && opened(small, 0) > 0);
        const long alone = opened(large, 0), smallAlone = opened(small, 0);
        QVERIFY(!DocumentOpeningReadsOf(form, large).empty());
        QCOMPARE(opened(large, large), alone);
        QCOMPARE(opened(large, small), alone + smallAlone);

        QWidget frame;
        auto* area = new QMdiArea(&frame);
        SetMainFrame(&frame, area);
        counter.Take();
        QWidget* w = OpenForm(form, large);
        const long seen = counter.Take();
        QVERIFY(w && area->subWindowList().size() == 1);
        QCOMPARE(seen, alone);
        QCOMPARE(lines(w), 200);
        QCOMPARE(dynamic_cast<DocumentWindow*>(w)->DocumentId(), large);
        CloseAllFormWindows();
        SetMainFrame(nullptr, nullptr);
    }

    // A saved receipt opened for 修改 and for 回顾 shows the pictures read with its lines
    // as the goods' own look-up shows them (the first by index, an empty picture as
    // none), at the first opening, whose images are read, and at the next, whose files
    // are there; on both engines.
    void openedPicturesAsLookedUp_data() { testsupport::AddEngineRows(); }
    void openedPicturesAsLookedUp()
    {
        FillFixture();
        Fill({30});
        const double id = SaveReceipt(30);
        for (int opening = 0; opening < 2; ++opening)
            for (bool edit : {true, false}) {
                std::unique_ptr<QWidget> w;
                VSFlexGrid* g = nullptr;
                if (edit) {
                    auto f = Make<frmyw_Cgjhd_Edit>("frmyw_Cgjhd_Edit");
                    QVERIFY(f && f->SetDocumentId(id));
                    g = f->grdMx;
                    w = std::move(f);
                } else {
                    auto f = Make<frmyw_Cgjhd_Read>("frmyw_Cgjhd_Read");
                    QVERIFY(f && f->SetDocumentId(id));
                    g = f->grdMx;
                    w = std::move(f);
                }
                const int pic = g->ColIndex(QStringLiteral("SpPicture")), sp = g->ColIndex(QStringLiteral("SpId"));
                QVERIFY(pic >= 0 && sp >= 0);
                const auto pictures = [&] {
                    std::vector<QImage> out;
                    for (int r = g->FixedRows(); r < g->Rows(); ++r)
                        if (g->ValueMatrix(r, sp) > 0) out.push_back(g->CellPicture(r, pic).toImage());
                    return out;
                };
                const std::vector<QImage> shown = pictures();
                QCOMPARE(int(shown.size()), 30);
                ShowSpPicsInGrdRows(*g, g->FixedRows(), g->Rows(), pic, sp);
                const std::vector<QImage> lookedUp = pictures();
                int with = 0;
                for (size_t i = 0; i < shown.size(); ++i) {
                    QVERIFY2(shown[i] == lookedUp[i], qPrintable(QStringLiteral("line %1, %2").arg(i + 1).arg(edit ? "修改" : "回顾")));
                    with += !shown[i].isNull();
                }
                QVERIFY(with > 0 && with < 30);
            }
    }

    // The receipt list comes by date, then number (case ignored, then by character
    // code, whatever the server's locale), then by id, on both engines; saved in
    // another order than listed.
    void listInStableOrder_data() { testsupport::AddEngineRows(); }
    void listInStableOrder()
    {
        FillFixture();
        Fill({2});
        const std::vector<std::pair<QString, QDateTime>> saved = {
            {"R-b", Day(7)}, {"R-10", Day(5)}, {"r-9", Day(5)}, {"R_1", Day(5)}, {"R-9a", Day(5)}, {"R 2", Day(5)},
            {"R-A", Day(7)}, {"R-1", Day(6, 8)}, {"R-0", Day(6, 8)}, {"R-2", Day(6, 7)}};
        std::vector<double> ids;
        for (const auto& [num, date] : saved) ids.push_back(SaveReceipt(2, num, date));
        auto f = Make<DocListForm>("frmyw_Cgjhd_View");
        QVERIFY(f);
        f->btnQry_Click();
        QStringList listed;
        const int num = f->grdView->ColIndex(QStringLiteral("CgjhdNum")), id = f->grdView->ColIndex(QStringLiteral("CgjhdId"));
        std::vector<double> listedIds;  // R-0 saved after R-1 and listed before it
        for (int r = f->grdView->FixedRows(); r < f->grdView->Rows(); ++r) {
            listed << f->grdView->TextMatrix(r, num);
            listedIds.push_back(f->grdView->ValueMatrix(r, id));
        }
        QCOMPARE(listed, (QStringList{"R 2", "R-10", "r-9", "R-9a", "R_1", "R-2", "R-0", "R-1", "R-A", "R-b"}));
        QCOMPARE(listedIds[6], ids[8]);
    }

    // Every kind's list statement orders by its header's date, number and id, and runs
    // on both engines.
    void everyListOrdered_data() { testsupport::AddEngineRows(); }
    void everyListOrdered()
    {
        FillFixture();
        int lists = 0;
        for (const DocFormRow* row : DocFormRows()) {
            if (row->list.criteria.empty()) continue;
            ++lists;
            const QString stem = QString::fromLatin1(row->Kind().headStem), table = row->Kind().HeadTable();
            const DocListQuery q = BuildDocListQuery(*row, {});
            QVERIFY2(q.sql.contains(QStringLiteral(" order by ") + table + u'.' + stem + QStringLiteral("Date, ")), qPrintable(q.sql));
            QVERIFY2(q.sql.endsWith(table + u'.' + stem + QStringLiteral("Id")), qPrintable(q.sql));
            QVERIFY2(RunDocList(*row, {}).rs, qPrintable(row->Kind().Code()));
        }
        QVERIFY(lists > 0);
    }

    // The stock-take summary wizard's steps as a clerk runs them, a saved summary and a
    // zone stock-take opened, over 2 and 2,000 counted goods: the same statements within
    // 1.  The small count is warehouse 1's, the large warehouse 2's; as many more goods
    // of each hold stock there but no zone counted them, and are added as missed (from
    // their list, or from the goods browser).
    void stockTakeCensus_data()
    {
        QTest::addColumn<QString>("what");
        for (const char* w : {"the wizard", "the wizard, the missed goods from the goods browser", "a saved summary opened", "a zone stock-take opened"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void stockTakeCensus()
    {
        if (!testsupport::PgFromEnv()) QSKIP("the server's statement counts need PostgreSQL (TVRN_TEST_PG)");
        QFETCH(QString, what);
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        FillSalesRows();
        if (Num("select count(*) from TFqpddzt") == 0) Exec("insert into TFqpddzt (FqpddztId, FqpddztNum, FqpddztName) values (1,'01','未汇总'),(2,'02','已汇总')");
        constexpr long first = 1001, missed = 3001;
        // Counted: 1001-1002 in warehouse 1, 1001-3000 in warehouse 2; missed: 3001-3002
        // in warehouse 1, 3001-5000 in warehouse 2 (every seventh with no stock row, at 0).
        BulkGoods(first, missed + 2000, 1, QStringLiteral("盘点货"), 10, [](long id, long ck) {
            if (id >= missed) return id % 7 == 0 || (ck == 1 && id >= missed + 2) ? 0.0 : 5.0 + id % 4;
            return ck == 2 || id < first + 2 ? 1.0 + id % 6 : 0.0;
        });
        Exec("update TSp set SpCbj=1.5+SpId%3 where SpId>=1001");
        ShownBefore(first, missed + 2000);
        StatementCounter counter;
        if (!counter.Ready()) QFAIL("pg_stat_statements is not in the cluster: start it with scripts/pg-cluster.sh");
        int made = 0;
        const bool browser = what.contains(QStringLiteral("browser"));
        // The wizard over two new zone stock-takes of n goods between them: the statements
        // of its four steps (as far as they went; below 0 where a step failed), then saved
        // when `save` says so (the summary's id in `saved`).
        double saved = 0;
        const auto wizard = [&](long n, bool save) -> std::vector<long> {
            const long ck = n == 2 ? 1 : 2;
            const long half = first + n / 2;
            ++made;
            const double z1 = CountedZone(QStringLiteral("FQ-%1-a").arg(made), ck, first, half);
            const double z2 = CountedZone(QStringLiteral("FQ-%1-b").arg(made), ck, half, first + n);
            frmyw_Pdhzd_New f;
            f.txtNum->SetText(QStringLiteral("PD-%1").arg(made));
            f.cboCk->SetListIndex(GetCboIndexByItemData(*f.cboCk, int(ck)));
            f.cboYwy->SetListIndex(GetCboIndexByItemData(*f.cboYwy, 1));
            f.NextStep();
            if (f.mlngStep != 1) return {-2};
            std::vector<long> seen;
            // A step's statements, or below 0 when it did not do what it does.
            const auto counted = [&](const std::function<bool()>& act) {
                counter.Take();
                const bool ok = act();
                const long n = counter.Take();
                seen.push_back(ok ? n : -3);
                return ok;
            };
            // As the zone list pushes them.
            if (!counted([&] {
                    return f.InitRowById_grdFqpdd(z1, f.grdFqpdd->Rows()) && f.InitRowById_grdFqpdd(z2, f.grdFqpdd->Rows()) &&
                           f.grdFqpddMx->Rows() - f.grdFqpddMx->FixedRows() == n - n / 2;
                }))
                return seen;
            if (!counted([&] {
                    f.NextStep();
                    return f.mlngStep == 2 && f.grdFqpddMxSum->Rows() - f.grdFqpddMxSum->FixedRows() == n;
                }))
                return seen;
            f.NextStep();
            if (!counted([&] {
                    if (browser) {
                        frmpop_SpViewer* v = GoodsBrowser(f);
                        const bool pushed = v && PushGoods(*v, n, missed) == n;
                        UnloadSpViewer();
                        return pushed && f.txtMissJls->Value() == n;
                    }
                    f.btnViewMissSp_Click();
                    auto* list = qobject_cast<frmpop_SpListMiss*>(formregistry::FindLoaded(QStringLiteral("frmpop_SpListMiss")));
                    if (!list) return false;
                    VSFlexGrid& g = *list->grdSpList;
                    const int id = g.ColIndex(QStringLiteral("SpId"));
                    const auto take = [&](int r) { return g.ValueMatrix(r, id) >= missed && g.ValueMatrix(r, id) < missed + n; };
                    int firstChosen = -1;
                    for (int r = g.FixedRows(); r < g.Rows() && firstChosen < 0; ++r)
                        if (take(r)) firstChosen = r;
                    if (firstChosen < 0) return false;
                    g.SetRow(firstChosen);
                    for (int r = g.FixedRows(); r < g.Rows(); ++r) g.SetIsSelected(r, take(r));
                    list->InsertSelectedSp();
                    return f.txtMissJls->Value() == n;
                }))
                return seen;
            if (!counted([&] {
                    f.NextStep();
                    return f.mlngStep == 4 && f.grdMx->Rows() - f.grdMx->FixedRows() == 2 * n;
                }))
                return seen;
            if (save) {
                MsgBoxResponder::Clear();
                f.btnSave_Click();
                if (Boxes() != QStringList{QStringLiteral("成功保存！")}) seen.push_back(-3);
                saved = f.mdblPdhzdId;
            }
            return seen;
        };
        QStringList actions;
        std::function<std::vector<long>(long)> run;
        std::map<long, double> ids;
        // The 修改 and the 回顾 form of `edit` and `read` on the document of n lines, and
        // the lines each shows (`lines` of them).
        const auto openBoth = [&](const char* edit, const char* read, long lines) {
            run = [&, edit, read, lines](long n) {
                std::vector<long> seen;
                for (const char* form : {edit, read}) {
                    std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(form)));
                    auto* doc = dynamic_cast<DocumentWindow*>(w.get());
                    auto* readForm = dynamic_cast<DocReadForm*>(w.get());
                    auto* editForm = dynamic_cast<DocNewForm*>(w.get());
                    if (!doc || (!readForm && !editForm)) return seen;
                    counter.Take();
                    const bool opened = doc->SetDocumentId(ids.at(n));
                    const long count = counter.Take();
                    VSFlexGrid* g = readForm ? readForm->grdMx : editForm->grdMx;
                    int shown = 0;
                    for (int r = g->FixedRows(); r < g->Rows(); ++r) shown += g->ValueMatrix(r, g->ColIndex(QStringLiteral("SpId"))) > 0;
                    seen.push_back(opened && shown == lines * n ? count : -3);
                }
                return seen;
            };
        };
        if (what == QStringLiteral("the wizard")) {
            actions = QStringList{"take in the zone stock-takes", "sum them", "list the missed goods and add them", "the result"};
            run = [&](long n) { return wizard(n, false); };
        } else if (browser) {
            actions = QStringList{"add the missed goods from the goods browser"};
            run = [&](long n) {
                const std::vector<long> steps = wizard(n, false);
                return steps.size() == 4 ? std::vector<long>{steps[2]} : std::vector<long>{-3};
            };
        } else if (what.contains(QStringLiteral("summary"))) {
            for (long n : {2L, 2000L}) {
                QCOMPARE(int(wizard(n, true).size()), 4);
                QVERIFY(saved > 0);
                ids[n] = saved;
            }
            actions = QStringList{"open for 修改", "open for 回顾"};
            openBoth("frmyw_Pdhzd_Edit", "frmyw_Pdhzd_Read", 2);  // the counted goods, then the missed
        } else {
            ids = {{2, CountedZone(QStringLiteral("FQ-2"), 1, first, first + 2)}, {2000, CountedZone(QStringLiteral("FQ-2000"), 2, first, first + 2000)}};
            actions = QStringList{"open for 修改", "open for 回顾"};
            openBoth("frmyw_Fqpdd_Edit", "frmyw_Fqpdd_Read", 1);
        }
        const QString prefix = what.contains(QStringLiteral("zone")) ? QStringLiteral("zone stock-take: ") : QStringLiteral("stock-take summary: ");
        for (QString& a : actions) a.prepend(prefix);
        HoldEven(actions, 2, 2000, run, QStringLiteral("goods"));
    }

    // The goods, customer and supplier windows over 50 and 5,000 of their records (in one
    // category, listed and found whole): opening, listing the category, searching; and a
    // customer's and a supplier's agreed prices over 50 and 5,000 goods; the same
    // statements within 1.
    void masterWindowCensus_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* w : {"goods", "customer", "supplier"}) QTest::newRow(w) << QString::fromLatin1(w);
    }
    void masterWindowCensus()
    {
        if (!testsupport::PgFromEnv()) QSKIP("the server's statement counts need PostgreSQL (TVRN_TEST_PG)");
        QFETCH(QString, window);
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        FillSalesRows();
        StatementCounter counter;
        if (!counter.Ready()) QFAIL("pg_stat_statements is not in the cluster: start it with scripts/pg-cluster.sh");
        const bool goods = window == QStringLiteral("goods");
        const QString stem = window == QStringLiteral("customer") ? QStringLiteral("Kh") : QStringLiteral("Gys");
        // Customer 401's or supplier 301's agreed prices: one already, and one for each goods of category 5.
        const long partner = stem == QStringLiteral("Kh") ? 401 : 301;
        QStringList actions{"open", "click the category", "search"};
        if (!goods) actions << QStringLiteral("show a partner's agreed prices");
        for (QString& a : actions) a.prepend(window + QStringLiteral(" window: "));
        const auto run = [&](long n) -> std::vector<long> {
            KeepBulkGoods(n);
            if (!goods) {
                KeepBulkPartners(stem, n);
                Exec(QStringLiteral("delete from T%1Sp where %1Sp%1Id=? and %1SpSpId>=20001").arg(stem), {qlonglong(partner)});
                QVariantList v;
                for (long i = 0; i < n; ++i) v << double(40000 + i) << qlonglong(partner) << qlonglong(20001 + i) << 2.5 + i % 4;
                GetMainConn()->ExecuteValues(QStringLiteral("insert into T%1Sp (%1SpId, %1Sp%1Id, %1SpSpId, %1SpDj) values ").arg(stem),
                                             QStringLiteral("(?,?,?,?)"), v);
            }
            std::vector<long> seen;
            std::unique_ptr<QWidget> w;
            frmyw_Sp_Syb* g = nullptr;
            partnerwin::PartnerWindow* p = nullptr;
            counter.Take();
            if (goods) w.reset(g = new frmyw_Sp_Syb);
            else w.reset(p = stem == QStringLiteral("Kh") ? static_cast<partnerwin::PartnerWindow*>(new frmyw_Kh_Syb) : new frmyw_Gys_Syb);
            seen.push_back(counter.Take());
            TreeView* tree = g ? g->tvwSyb : p->tvwSyb;
            VSFlexGrid* list = g ? g->grdSpList : p->grdList;
            TreeNode* node = tree->Nodes().Item(QStringLiteral("5K"));
            if (!node) return seen;
            tree->SetSelectedItem(node);
            counter.Take();
            if (g) g->tvwSyb_NodeClick(node);
            else p->tvwSyb_NodeClick(node);
            const long click = counter.Take();
            seen.push_back(list->Rows() - list->FixedRows() == n ? click : -3);
            mastersearch::SearchWindow* find = nullptr;
            if (g) {
                g->ShowSpFind();
                find = g->frmFind;
            } else {
                p->ShowFind();
                find = p->FindForm();
            }
            if (!find) return seen;
            find->Criteria(QStringLiteral("txtName"))->SetText(goods ? QStringLiteral("批量货") : QStringLiteral("批量户"));
            counter.Take();
            find->btnQry_Click();
            const long search = counter.Take();
            seen.push_back(find->grdView->Rows() - find->grdView->FixedRows() == n ? search : -3);
            find->hide();
            if (p) {
                counter.Take();
                p->FillInfo(partner);
                const long prices = counter.Take();
                seen.push_back(p->grdInfo->Rows() - p->grdInfo->FixedRows() == n + 1 ? prices : -3);
            }
            return seen;
        };
        HoldEven(actions, 50, 5000, run, goods ? QStringLiteral("goods") : QStringLiteral("records"));
    }

    // Each action of a document window, on 2 and on 200 lines: the same statements
    // within 1, on the server's count.  The order pushes name the New form they push
    // into, its partner, and the order kind whose browser the form opens.
    void census_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("partnerBox");
        QTest::addColumn<int>("partner");
        QTest::addColumn<QString>("order");
        const struct {
            const char *action, *form, *box;
            int partner;
            const char* order;
        } rows[] = {
            {"push a purchase order whole", "frmyw_Cgjhd_New", "cboGys", 301, "Cgdd"},
            {"push a sales order whole into a wholesale sale", "frmyw_Pfxsd_New", "cboKh", 401, "Xsdd"},
            {"push goods from the goods browser", "", "", 0, ""},
            {"add a line by its barcode", "", "", 0, ""},
            {"add a line through the barcode picker", "SpTm", "", 0, ""},
            {"add a line through the number picker", "SpNum", "", 0, ""},
            {"add a line through the name picker", "SpName", "", 0, ""},
            {"add a line through the category picker", "SpCode", "", 0, ""},
            {"price a line through the price picker", "", "", 0, ""},
            {"count a line through the quantity calculator", "", "", 0, ""},
            {"push a quotation's prices to its customer", "", "", 0, ""},
            {"open New", "", "", 0, ""},
            {"open for 修改", "", "", 0, ""},
            {"open for 回顾", "", "", 0, ""},
            {"print data", "", "", 0, ""},
            {"print preview", "", "", 0, ""},
            {"delete from the list", "", "", 0, ""},
        };
        for (const auto& r : rows)
            QTest::newRow(r.action) << QString::fromUtf8(r.action) << QString::fromLatin1(r.form) << QString::fromLatin1(r.box) << r.partner
                                    << QString::fromLatin1(r.order);
    }
    void census()
    {
        if (!testsupport::PgFromEnv()) QSKIP("the server's statement counts need PostgreSQL (TVRN_TEST_PG)");
        QFETCH(QString, action);
        QFETCH(QString, form);
        QFETCH(QString, partnerBox);
        QFETCH(int, partner);
        QFETCH(QString, order);
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        FillSalesRows();
        Fill({2, 200});
        FillSalesOrders({2, 200});
        StatementCounter counter;
        if (!counter.Ready()) QFAIL("pg_stat_statements is not in the cluster: start it with scripts/pg-cluster.sh");
        // One run of an action on a document of n lines: an order, a saved document.
        std::function<long(long)> run;
        std::vector<std::unique_ptr<QWidget>> keep;
        if (!order.isEmpty()) {
            const DocKind* kind = FindDocKind(order);
            QVERIFY(kind);
            const QString stem = QString::fromLatin1(kind->headStem), numPrefix = order == QStringLiteral("Cgdd") ? QStringLiteral("CD-") : QStringLiteral("XD-");
            run = [&, stem, numPrefix](long n) -> long {
                auto f = Make<DocNewForm>(qPrintable(form));
                if (!f) return -2;
                Choose(*f, qPrintable(partnerBox), partner);
                Choose(*f, "cboCk", 1);
                f->ToolClick(QStringLiteral("tolMxBtnView") + stem);
                auto* b = qobject_cast<OrderBrowser*>(formregistry::FindLoaded(QStringLiteral("frmpop_%1Viewer").arg(stem)));
                if (!b || !ShowOrder(*b, numPrefix + QString::number(n), stem) || b->grdMx->Rows() - b->grdMx->FixedRows() != n) return -2;
                MsgBoxResponder::PushAnswer(vb::vbYes);
                counter.Take();
                b->ImportWholeOrder();
                const long seen = counter.Take();
                if (f->BlankRow() - f->FirstLineRow() != n) return -3;
                keep.push_back(std::move(f));
                return seen;
            };
        } else if (action.contains(QStringLiteral(" picker")) || action.contains(QStringLiteral("calculator"))) {
            // A receipt of n lines from the goods browser; then the picker's cell button:
            // the goods pickers fill the blank row with goods 12 (in none of the lines),
            // the price picker prices the first line by its first price, the calculator
            // counts it as 2 packages of the first kind.
            const QString cell = form;
            run = [&, cell, action](long n) -> long {
                auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
                if (!f) return -2;
                Choose(*f, "cboGys", 301);
                Choose(*f, "cboCk", 1);
                frmpop_SpViewer* v = GoodsBrowser(*f);
                if (!v || PushGoods(*v, n) != n) return -2;
                UnloadSpViewer();
                if (f->BlankRow() - f->FirstLineRow() != n) return -3;
                Operator op;
                bool answered = false;
                QString picked;
                op.act = [&](QDialog& d) {
                    if (auto* p = qobject_cast<FindSpPicker*>(&d)) {
                        // The clerk searches by a part of goods 12's barcode, number or name.
                        const QString typed = cell == QStringLiteral("SpTm") ? QStringLiteral("0456") : cell == QStringLiteral("SpNum") ? QStringLiteral("A-") : QStringLiteral("雪");
                        p->txtWhere->SetText(typed);
                        p->ShowSpList(typed);
                        const int r = FindGrdRowByColText(*p->grdSp, QStringLiteral("SpId"), QStringLiteral("12"));
                        if (r < 0) return;
                        p->grdSp->SetRow(r);
                        p->Ok();
                    } else if (auto* p = qobject_cast<frmpop_FindSpByCode*>(&d)) {
                        p->NodeClick(p->tvwSyb->Nodes().Item(QStringLiteral("1K")));
                        const int r = FindGrdRowByColText(*p->grdSp, QStringLiteral("SpId"), QStringLiteral("12"));
                        if (r < 0) return;
                        p->grdSp->SetRow(r);
                        p->Ok();
                    } else if (auto* p = qobject_cast<frmpop_PriceSelecter*>(&d)) {
                        p->Ok();
                        picked = conv::NumText(p->mdblPrice);
                    } else if (auto* p = qobject_cast<frmpop_SlCalc*>(&d)) {
                        p->SetCount(p->grdPackage->FixedRows(), QStringLiteral("2"));
                        p->Ok();
                    } else {
                        return;
                    }
                    answered = true;
                };
                const int row = cell.isEmpty() ? f->FirstLineRow() : f->BlankRow();
                const QString key = !cell.isEmpty() ? cell
                                    : action.contains(QStringLiteral("price")) ? QStringLiteral("CgjhdMxJhj")
                                                                                : QStringLiteral("CgjhdMxSl");
                const QString before = f->grdMx->TextMatrix(row, f->grdMx->ColIndex(key));
                f->grdMx->SetRow(row);
                f->grdMx->SetCol(f->grdMx->ColIndex(key));
                counter.Take();
                emit f->grdMx->CellButtonClick(row, f->grdMx->ColIndex(key));
                const long seen = counter.Take();
                if (!answered) return -3;
                if (!cell.isEmpty() && (f->BlankRow() - f->FirstLineRow() != n + 1 || Cell(*f, row, "SpId") != QStringLiteral("12"))) return -3;
                const QString after = f->grdMx->TextMatrix(row, f->grdMx->ColIndex(key));
                if (cell.isEmpty() && (picked.isEmpty() ? after == before : after != picked)) return -3;
                keep.push_back(std::move(f));
                return seen;
            };
        } else if (action.startsWith(QStringLiteral("push goods")) || action.startsWith(QStringLiteral("add a line"))) {
            const bool barcode = action.contains(QStringLiteral("barcode"));
            run = [&, barcode](long n) -> long {
                auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
                if (!f) return -2;
                Choose(*f, "cboGys", 301);
                Choose(*f, "cboCk", 1);
                frmpop_SpViewer* v = GoodsBrowser(*f);
                if (!v) return -2;
                if (!barcode) counter.Take();
                if (PushGoods(*v, n) != n) return -2;
                long seen = barcode ? 0 : counter.Take();
                if (f->BlankRow() - f->FirstLineRow() != n) return -3;
                if (barcode) {
                    // Goods 13 of the fixture, in none of the lines.
                    counter.Take();
                    Type(*f, f->BlankRow(), "SpTm", QStringLiteral("123690"));
                    seen = counter.Take();
                    if (f->BlankRow() - f->FirstLineRow() != n + 1) return -3;
                }
                UnloadSpViewer();
                keep.push_back(std::move(f));
                return seen;
            };
        } else if (action.startsWith(QStringLiteral("delete"))) {
            QVERIFY(RefreshTCheckBeforeDel());  // the delete checks, as every start writes them
            int made = 0;
            run = [&](long n) -> long {
                const double id = SaveReceipt(n, QStringLiteral("D-%1").arg(++made));
                auto f = Make<DocListForm>("frmyw_Cgjhd_View");
                f->btnQry_Click();
                const int row = int(FindGrdRowByColText(*f->grdView, QStringLiteral("CgjhdId"), conv::NumText(id)));
                if (row < 0) return -2;
                f->grdView->SetRow(row);
                MsgBoxResponder::Clear();
                MsgBoxResponder::PushAnswer(vb::vbYes);
                counter.Take();
                f->btnDel_Click();
                const long seen = counter.Take();
                if (Num("select count(*) from TCgjhd where CgjhdId=" + conv::NumText(id)) != 0) return -3;
                return seen;
            };
        } else if (action.startsWith(QStringLiteral("push a quotation"))) {
            // A quotation of n lines for customer 401, whose category gives its other
            // customers the same prices; its 更新客户价目.
            int made = 0;
            run = [&](long n) -> long {
                DocDraft d;
                d.header = {{"Num", QStringLiteral("BJ-%1").arg(++made)}, {"KhId", qlonglong(401)}, {"Date", Day(5)}, {"Ywyid", qlonglong(1)},
                            {"Bz", QString()}, {"Jls", qlonglong(n)}};
                for (long i = 0; i < n; ++i) {
                    DocDraftLine l;
                    l.cells = {{"SpId", conv::NumText(double(kFirstGoods + i))}, {"XsbjdMxDj", conv::NumText(3.5 + made + i % 5)}, {"RowState", "2"}};
                    l.rowState = 2;
                    d.lines.push_back(l);
                }
                const DocSaveOutcome out = SaveNewDocument(XsbjdFormRow(), d, true);
                if (!out.saved) return -2;
                // Every run writes the rows anew: the prices an earlier run left would
                // make it an update of 2 lines against an insert of 200.
                Exec("delete from TKhSp where KhSpSpId>=?", {qlonglong(kFirstGoods)});
                MsgBoxResponder::Clear();
                counter.Take();
                UpdateKhSpPriceOfXsbjd(out.id);
                const long seen = counter.Take();
                if (Boxes() != QStringList{QStringLiteral("成功更新客户价目！")}) return -3;
                if (Num(QStringLiteral("select count(*) from TKhSp where KhSpKhId=402 and KhSpSpId between %1 and %2")
                            .arg(kFirstGoods)
                            .arg(kFirstGoods + n - 1)) < n)
                    return -3;
                return seen;
            };
        } else if (action == QStringLiteral("open New")) {
            // Opened after a receipt of n lines is saved, as the next one is.
            int made = 0;
            run = [&](long n) -> long {
                SaveReceipt(n, QStringLiteral("N-%1").arg(++made));
                counter.Take();
                auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
                const long seen = counter.Take();
                if (!f) return -2;
                if (f->BlankRow() != f->FirstLineRow()) return -3;
                keep.push_back(std::move(f));
                return seen;
            };
        } else if (action == QStringLiteral("print preview")) {
            // The whole preview: the data, the print form and its report, shown.
            std::map<long, double> saved{{2, SaveReceipt(2)}, {200, SaveReceipt(200)}};
            run = [&, saved](long n) -> long {
                const BillPrintKind* kind = FindBillPrintKind(QStringLiteral("Cgjhd"));
                if (!kind) return -2;
                Operator op;
                counter.Take();
                PrintBillOfKind(*kind, true, saved.at(n));
                const long seen = counter.Take();
                return op.shown.contains(QStringLiteral("frmyw_Bill_Print")) ? seen : -3;
            };
        } else if (action == QStringLiteral("print data")) {
            std::map<long, double> saved{{2, SaveReceipt(2)}, {200, SaveReceipt(200)}};
            run = [&, saved](long n) -> long {
                const BillPrintKind* kind = FindBillPrintKind(QStringLiteral("Cgjhd"));
                if (!kind) return -2;
                counter.Take();
                const auto data = BuildBillPrintData(*kind, saved.at(n));
                const long seen = counter.Take();
                return data ? seen : -3;
            };
        } else {
            const bool edit = action.contains(QStringLiteral("修改"));
            std::map<long, double> saved{{2, SaveReceipt(2)}, {200, SaveReceipt(200)}};
            run = [&, edit, saved](long n) -> long {
                std::unique_ptr<QWidget> w;
                long seen = 0;
                if (edit) {
                    auto f = Make<frmyw_Cgjhd_Edit>("frmyw_Cgjhd_Edit");
                    counter.Take();
                    if (!f->SetDocumentId(saved.at(n))) return -2;
                    seen = counter.Take();
                    if (f->BlankRow() - f->FirstLineRow() != n) return -3;
                    w = std::move(f);
                } else {
                    auto f = Make<frmyw_Cgjhd_Read>("frmyw_Cgjhd_Read");
                    counter.Take();
                    if (!f->SetDocumentId(saved.at(n))) return -2;
                    seen = counter.Take();
                    w = std::move(f);
                }
                keep.push_back(std::move(w));
                return seen;
            };
        }
        HoldEven(action, 2, 200, run, QStringLiteral("lines"));
    }
};

TVRN_TEST_MAIN(TestWindowStatements)
#include "tst_windowstatements.moc"
