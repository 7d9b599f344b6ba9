// What a clerk's actions in the document windows cost over a network is their
// statements: each waits one round trip.  The server counts the statements every
// database receives (pg_stat_statements, preloaded by scripts/pg-cluster.sh); this
// test counts what the windows send for an action on a 2-line and on a 200-line
// document and holds the two to the same number within 1.  The counts are the
// server's: PostgreSQL only.
//
// Reading many lines at once must show what reading them one by one shows: a whole
// order pushed into a receipt is held, cell by cell and picture by picture, to the
// same lines pushed one at a time, on both engines; so are many goods pushed at once from
// the goods browser, with their proposed prices by each price rule.
#include "cgjhdfixture.h"
#include "statementcounter.h"
#include "../popups/orderlistsfixture.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/cgjhd/frmyw_Cgjhd_Edit.h"
#include "documents/cgjhd/cgjhd_forms.h"
#include "documents/engine/doclist.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docsave.h"
#include "documents/xsbjd/xsbjd_row.h"
#include "data/deletecheckrules.h"
#include "jpeg/jpegwriter.h"
#include "popups/frmpop_SpViewer.h"
#include "printing/billprint/billprintkinds.h"
#include "popups/orderstock/orderbrowser.h"
#include "platform/treeview.h"
#include "records/dockinds.h"
#include <QDir>
#include <QFile>
#include <QImage>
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
QStringList Shown(const DocNewForm& f)
{
    QStringList out;
    const int pic = f.grdMx->ColIndex(QStringLiteral("SpPicture"));
    for (int r = f.grdMx->FixedRows(); r < f.grdMx->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < f.grdMx->Cols(); ++c) cells << f.grdMx->ColKey(c) + u'=' + f.grdMx->TextMatrix(r, c);
        if (pic >= 0) cells << (f.grdMx->CellPicture(r, pic).isNull() ? QStringLiteral("no picture") : QStringLiteral("picture"));
        out << cells.join(u'|');
    }
    return out;
}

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

// The goods browser on `f` for its partner, its list on the goods category; nullptr
// when it does not open.
frmpop_SpViewer* GoodsBrowser(DocNewForm& f)
{
    f.btnSpViewer_Click();
    auto* v = qobject_cast<frmpop_SpViewer*>(formregistry::FindLoaded(QStringLiteral("frmpop_SpViewer")));
    if (!v) return nullptr;
    v->SplbNodeClick(v->tvwSyb->Nodes().Item(QStringLiteral("1K")));
    return v;
}

// The first n goods of Fill chosen in the browser's list and pushed; the number pushed.
int PushGoods(frmpop_SpViewer& v, long n)
{
    VSFlexGrid& g = *v.grdSpList1;
    const int id = g.ColIndex(QStringLiteral("SpId"));
    int chosen = 0, first = -1;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const long sp = long(g.ValueMatrix(r, id));
        const bool take = sp >= kFirstGoods && sp < kFirstGoods + n;
        if (take && first < 0) first = r;
        chosen += take;
        g.SetIsSelected(r, take);
    }
    if (first < 0) return 0;
    g.SetRow(first);
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const long sp = long(g.ValueMatrix(r, id));
        g.SetIsSelected(r, sp >= kFirstGoods && sp < kFirstGoods + n);
    }
    v.btnInsert_Click();
    return chosen;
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
        const DocKind& kind = *FindDocKind(order);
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
        b->ImportWholeOrder();
        QCOMPARE(whole->BlankRow() - whole->FirstLineRow(), 30);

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
    // its package note, the open orders and the pictures, on both engines.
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
        QCOMPARE(PushGoods(*v, 30), 30);
        QCOMPARE(whole->BlankRow() - whole->FirstLineRow(), 30);
        UnloadSpViewer();

        auto single = open();
        QVERIFY(single);
        const int sp = whole->grdMx->ColIndex(QStringLiteral("SpId"));
        for (int r = whole->FirstLineRow(); r < whole->BlankRow(); ++r)
            QVERIFY(single->InitRowById(long(whole->grdMx->ValueMatrix(r, sp)), single->BlankRow()));
        const QStringList got = Shown(*whole), want = Shown(*single);
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i) QCOMPARE(got[i], want[i]);
        // The rule's price is there to compare, and so are the figures.
        const int line = FindGrdRowByColText(*whole->grdMx, QStringLiteral("SpId"), conv::NumText(double(kFirstGoods + agreedLine - 1)));
        QVERIFY(line >= 0);
        const QString price = whole->grdMx->TextMatrix(line, whole->grdMx->ColIndex(whole->Kind().LineStem() + QString::fromLatin1(whole->Kind().linePriceField)));
        QCOMPARE(price, agreedPrice);
        QVERIFY(got.join(u'\n').contains(QStringLiteral("|picture")));
        QVERIFY(got.join(u'\n').contains(QStringLiteral("|no picture")));
        QVERIFY(MsgBoxResponder::Records().empty());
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
        // The first run warms what any first window reads once (settings, layouts).
        run(2);
        long two = -1, many = -1;
        for (int attempt = 0; attempt < 3 && (two < 0 || many < 0); ++attempt) {
            two = run(2);
            many = run(200);
        }
        const QString seen = QStringLiteral("%1: %2 statements at 2 lines, %3 at 200").arg(action).arg(two).arg(many);
        qInfo("%s", qPrintable(seen));
        QVERIFY2(two >= 0 && many >= 0, qPrintable(seen));
        QVERIFY2(std::abs(many - two) <= 1, qPrintable(seen));
    }
};

TVRN_TEST_MAIN(TestWindowStatements)
#include "tst_windowstatements.moc"
