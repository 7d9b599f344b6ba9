// A barcode scanned into a figure of a document window, as a scanner types it (its
// digits, then Enter) into the cell or box that has the focus: the price adjustment's
// new prices and cost, the receipt's quick price adjustment and cost change, the zone
// stock-take's counted quantity, the header's amount, the other fees and the amount
// received, the settlement's amount, the pay-now amounts and the quantity calculator's
// counts.  Each refuses the scan in one box that says what was typed (a goods'
// barcode, or a figure too long for what the cell holds), keeps its figure, and still
// takes an ordinary figure; a price adjustment saved after the scans leaves the goods'
// prices as they were.
#include "clerkfixture.h"
#include "found.h"
#include "documents/cgjhd/cgjhd_cbj.h"
#include "documents/cgjhd/frmyw_Cgjhd_ChangeCbj.h"
#include "documents/cgjhd/frmyw_Cgjhd_Tj.h"
#include "documents/settlement/paynowdialog.h"
#include "documents/settlement/settlementform.h"
#include "forms/openform.h"
#include "grids/combos.h"
#include "platform/conv.h"
#include "popups/frmpop_SlCalc.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <functional>

using namespace everykindfx;
using namespace clerkfx;

namespace {

// Where a scan lands: the name the box gives it, how the clerk gets there, and the
// figure it shows.
struct Spot {
    QString caption;
    std::function<void()> aim;
    std::function<QString()> shown;
};

Spot CellSpot(VSFlexGrid& g, int row, int col)
{
    return {g.TextMatrix(g.FixedRows() - 1, col).trimmed(),
            [&g, row, col] {
                if (QApplication::focusWidget() != &g && !g.isAncestorOf(QApplication::focusWidget())) g.setFocus();
                g.SetRow(row);
                g.SetCol(col);
            },
            [&g, row, col] { return g.TextMatrix(row, col); }};
}

Spot BoxSpot(NumberBox& b, const QString& caption)
{
    return {caption, [&b] { b.setFocus(Qt::TabFocusReason); }, [&b] { return conv::NumText(b.Value()); }};
}

QString BarcodeWords(const QString& caption, const QString& typed)
{
    return QStringLiteral("“%1”中输入的“%2”是条形码，不是%1，未予接受。").arg(caption, typed);
}

// The scans refused there, each in one box, the figure kept: an EAN-13 a goods has, one
// no goods has, an EAN-8 a goods has.
void ScansRefused(const Spot& s)
{
    const QString before = s.shown();
    const std::pair<QString, QString> scans[] = {
        {QStringLiteral("6940000000028"), BarcodeWords(s.caption, QStringLiteral("6940000000028"))},
        {QStringLiteral("6999999999999"),
         QStringLiteral("“%1”中输入的“6999999999999”位数太多，不像是%1（可能是扫描的条形码），未予接受。").arg(s.caption)},
        {QStringLiteral("69400035"), BarcodeWords(s.caption, QStringLiteral("69400035"))},
    };
    for (const auto& [typed, words] : scans) {
        MsgBoxResponder::Clear();
        s.aim();
        Scan(typed);
        QCOMPARE(Boxes(), words);
        QCOMPARE(s.shown(), before);
    }
    MsgBoxResponder::Clear();
}

// Eight digits no goods has as its barcode, and a short figure: figures like any other.
void FiguresTaken(const Spot& s, const QStringList& figures)
{
    for (const QString& typed : figures) {
        MsgBoxResponder::Clear();
        s.aim();
        Scan(typed);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(s.shown(), typed);
    }
}

// The window shown, active, as the clerk works in it.
bool Active(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

double Count(const QString& sql) { return testsupport::Num(sql); }

// A wholesale sale on account, saved through its New form.
DocNewForm* SavedSale()
{
    DocNewForm* f = OpenNew(QStringLiteral("Pfxsd"));
    if (!f) return nullptr;
    FillNewForm(*f);
    MsgBoxResponder::Clear();
    f->btnSave->click();
    return f->IsSaved() ? f : nullptr;
}
} // namespace

class TestScannedFigures : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Clear();
    }

    // The price adjustment's new prices and cost: the scan is no new price, and a save
    // after the scans leaves every price of the goods as it was.
    void priceAdjustment_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("key");
        for (DbEngine e : testsupport::Engines())
            for (const char* key : {"TjdMxSpPfjNew", "TjdMxSpPfj2New", "TjdMxSpPfj3New", "TjdMxSpPfj4New", "TjdMxSpPfj5New", "TjdMxSpLsjNew",
                                    "TjdMxSpJhjNew", "TjdMxSpCbjNew"})
                QTest::newRow(qPrintable(QString::fromLatin1(key) + u'/' + testsupport::EngineName(e))) << int(e) << QString::fromLatin1(key);
    }
    void priceAdjustment()
    {
        QFETCH(QString, key);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        TradeBarcodes();
        const auto stored = [] {
            QStringList out;
            for (const char* column : {"SpPfj", "SpPfj2", "SpPfj3", "SpPfj4", "SpPfj5", "SpLsj", "SpJhj", "SpCbj", "SpJe"})
                out << QString::fromLatin1(column) + u'=' +
                           conv::NumText(testsupport::Num(QStringLiteral("select %1 from TSp where SpId=21").arg(QLatin1String(column))));
            return out;
        };
        const QStringList before = stored();
        QCOMPARE(before.size(), 9);
        Answers answers;
        Frame frame;
        DocNewForm* f = OpenNew(QStringLiteral("Tjd"));
        QVERIFY(f);
        ChooseEveryCombo(*f);
        QVERIFY2(static_cast<SpLineTarget&>(*f).InitRowById(21, f->BlankRow()), qPrintable(Boxes()));
        VSFlexGrid& g = *f->grdMx;
        const int c = g.ColIndex(key);
        QVERIFY(c >= 0 && !g.ColHidden(c));
        const Spot spot = CellSpot(g, f->FirstLineRow(), c);
        ScansRefused(spot);
        if (QTest::currentTestFailed()) return;
        MsgBoxResponder::Clear();
        f->btnSave->click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes()));
        QCOMPARE(Count(QStringLiteral("select count(*) from TTjdMx")), 1.0);
        QCOMPARE(stored(), before);
    }

    // The receipt's quick price adjustment and its cost-price change: the scan is no new
    // price or cost, and 调整 after the scans leaves the goods as they were.
    void receiptDialogs_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("dialog");
        for (DbEngine e : testsupport::Engines())
            for (const char* dialog : {"frmyw_Cgjhd_Tj", "frmyw_Cgjhd_ChangeCbj"})
                QTest::newRow(qPrintable(QString::fromLatin1(dialog) + u'/' + testsupport::EngineName(e))) << int(e) << QString::fromLatin1(dialog);
    }
    void receiptDialogs()
    {
        QFETCH(QString, dialog);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        TradeBarcodes();
        Answers answers;
        Frame frame;
        DocNewForm* f = OpenNew(QStringLiteral("Cgjhd"));
        QVERIFY(f);
        FillNewForm(*f);
        MsgBoxResponder::Clear();
        f->btnSave->click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes()));
        // The goods' cost apart from the receipt's price, so that a change is proposed.
        Exec("update TSp set SpCbj=SpCbj+1 where SpId=21");
        const auto stored = [] {
            QStringList out;
            for (const char* column : {"SpPfj", "SpPfj2", "SpPfj3", "SpPfj4", "SpPfj5", "SpLsj", "SpJhj", "SpCbj", "SpJe"})
                out << QString::fromLatin1(column) + u'=' +
                           conv::NumText(testsupport::Num(QStringLiteral("select %1 from TSp where SpId=21").arg(QLatin1String(column))));
            return out;
        };
        const QStringList before = stored();
        std::unique_ptr<PopupDialog> d;
        QPushButton* ok = nullptr;
        QStringList keys;
        if (dialog == QStringLiteral("frmyw_Cgjhd_Tj")) {
            auto tj = std::make_unique<frmyw_Cgjhd_Tj>();
            tj->mdblCgjhdId = f->mdblId;
            tj->Init();
            ok = tj->btnOk;
            keys = QStringList{"SpJhjNew", "SpLsjNew", "SpPfjNew", "SpPfj5New"};
            d = std::move(tj);
        } else {
            auto cbj = std::make_unique<frmyw_Cgjhd_ChangeCbj>();
            cbj->recMx = GetCgjhdChangeCbjRows(f->mdblId);
            cbj->Init();
            ok = cbj->btnOk;
            keys = QStringList{"NewCbj"};
            d = std::move(cbj);
        }
        QVERIFY(Active(*d));
        VSFlexGrid* g = d->findChild<VSFlexGrid*>(QStringLiteral("grdMx"));
        QVERIFY(g && g->Rows() > g->FixedRows());
        for (const QString& key : keys) {
            const int c = g->ColIndex(key);
            QVERIFY2(c >= 0 && !g->ColHidden(c), qPrintable(key));
            ScansRefused(CellSpot(*g, g->FixedRows(), c));
            if (QTest::currentTestFailed()) return;
        }
        // The cost change writes the cost it proposed, kept in its cell; the prices stay.
        const QString proposed = keys == QStringList{"NewCbj"} ? g->TextMatrix(g->FixedRows(), g->ColIndex("NewCbj")) : QString();
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbOK);
        ok->click();
        QStringList want = before;
        if (!proposed.isEmpty()) {
            want[7] = QStringLiteral("SpCbj=") + proposed;
            want[8] = stored()[8];  // the stock value follows the cost
        }
        QCOMPARE(stored(), want);
    }

    // The other document cells and boxes of figures a scanner reaches.
    void documentFigures_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("place");
        for (DbEngine e : testsupport::Engines())
            for (const char* place : {"Fqpdd counted quantity", "Cgjhd other fees", "Lsxsd other fees", "Lsxsd received", "Qtszd amount",
                                      "Pfxsjsd settled amount", "Pfxsd pay-now", "Cgjhd quantity calculator"})
                QTest::newRow(qPrintable(QString::fromLatin1(place) + u'/' + testsupport::EngineName(e))) << int(e) << QString::fromLatin1(place);
    }
    void documentFigures()
    {
        QFETCH(QString, place);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        TradeBarcodes();
        Answers answers;
        Frame frame;
        const QString code = place.section(u' ', 0, 0);
        const QString what = place.section(u' ', 1);

        if (what == QStringLiteral("pay-now")) {
            DocNewForm* f = SavedSale();
            QVERIFY2(f, qPrintable(Boxes()));
            bool ran = false;
            const auto inside = [&](DocPayNowDialog& p) {
                ran = true;
                QVERIFY(Active(p));
                QVERIFY(p.txtSk);
                for (const Spot& s : {BoxSpot(*p.txtXj, QStringLiteral("现结")), BoxSpot(*p.txtSk, QStringLiteral("收款"))}) {
                    ScansRefused(s);
                    if (QTest::currentTestFailed()) return;
                    QVERIFY(p.isVisible());
                }
                FiguresTaken(BoxSpot(*p.txtSk, QStringLiteral("收款")), {QStringLiteral("12345678"), QStringLiteral("3")});
            };
            SetModalRunner([&](QDialog& d) -> int {
                if (auto* p = qobject_cast<DocPayNowDialog*>(&d)) inside(*p);
                return d.result();
            });
            MsgBoxResponder::Clear();
            f->btnFk->click();
            QVERIFY(ran);
            QCOMPARE(Count(QStringLiteral("select count(*) from TPfxsjsd")), 0.0);
            return;
        }
        if (what == QStringLiteral("settled amount")) {
            QVERIFY2(SavedSale(), qPrintable(Boxes()));
            const double kh = Count(QStringLiteral("select PfxsdKhId from TPfxsd"));
            auto* f = qobject_cast<SettlementNewForm*>(OpenForm(QString::fromLatin1(testsupport::Found(FindDocKind(code), code).formNew)));
            QVERIFY(f);
            qobject_cast<QMdiSubWindow*>(f->parentWidget())->showMaximized();
            QCoreApplication::processEvents();
            f->cboPartner->SetListIndex(GetCboIndexByItemData(*f->cboPartner, int(kh)));
            f->btnPartnerOk_Click();
            f->grdCandidates->SetRow(f->grdCandidates->FixedRows());
            f->btnSelect_Click();
            VSFlexGrid& g = *f->grdMx;
            QCOMPARE(g.Rows() - g.FixedRows(), 1);
            const Spot spot = CellSpot(g, g.FixedRows(), g.ColIndex(f->Row().Line("Jsje")));
            QCOMPARE(spot.caption, QStringLiteral("本次结算"));
            ScansRefused(spot);
            if (QTest::currentTestFailed()) return;
            FiguresTaken(spot, {QStringLiteral("1")});
            return;
        }

        DocNewForm* f = OpenNew(code);
        QVERIFY(f);
        ChooseEveryCombo(*f);
        if (what == QStringLiteral("quantity calculator")) {
            Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) values (71, 21, '箱', 12, ?)",
                 {int(GetBolAsInt(true))});
            QVERIFY2(static_cast<SpLineTarget&>(*f).InitRowById(21, f->BlankRow()), qPrintable(Boxes()));
            VSFlexGrid& g = *f->grdMx;
            const int row = f->FirstLineRow(), sl = g.ColIndex(f->Kind().LineStem() + QStringLiteral("Sl"));
            const QString line = g.TextMatrix(row, sl);
            bool ran = false;
            const auto inside = [&](frmpop_SlCalc& c) {
                ran = true;
                QVERIFY(Active(c));
                VSFlexGrid& p = *c.grdPackage;
                ScansRefused(CellSpot(p, p.FixedRows(), p.ColIndex(QStringLiteral("Bs"))));
                if (QTest::currentTestFailed()) return;
                QVERIFY(c.isVisible());
            };
            SetModalRunner([&](QDialog& d) -> int {
                if (auto* c = qobject_cast<frmpop_SlCalc*>(&d)) {
                    inside(*c);
                    d.reject();
                }
                return d.result();
            });
            g.setFocus();
            g.Select(row, sl);
            QTest::keyClick(&g, Qt::Key_F4);
            QVERIFY(ran);
            QCOMPARE(g.TextMatrix(row, sl), line);
            return;
        }
        if (what == QStringLiteral("counted quantity")) {
            QVERIFY2(static_cast<SpLineTarget&>(*f).InitRowById(21, f->BlankRow()), qPrintable(Boxes()));
            VSFlexGrid& g = *f->grdMx;
            const Spot spot = CellSpot(g, f->FirstLineRow(), g.ColIndex(f->Kind().LineStem() + QStringLiteral("Sl")));
            QCOMPARE(spot.caption, QStringLiteral("数量"));
            ScansRefused(spot);
            if (QTest::currentTestFailed()) return;
            FiguresTaken(spot, {QStringLiteral("12345678"), QStringLiteral("3")});
            return;
        }
        NumberBox* box = what == QStringLiteral("amount") ? f->AmountBox("txtJe") : what == QStringLiteral("received") ? f->txtSd : f->txtQtfy;
        QVERIFY(box);
        const QString caption = what == QStringLiteral("amount")     ? QStringLiteral("金额")
                                : what == QStringLiteral("received") ? QStringLiteral("收到")
                                : f->Row().counter                   ? QStringLiteral("其他费用")
                                                                     : QStringLiteral("其它费用");
        const Spot spot = BoxSpot(*box, caption);
        ScansRefused(spot);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        FiguresTaken(spot, {QStringLiteral("12345678"), QStringLiteral("3")});
    }
};

TVRN_TEST_MAIN(TestScannedFigures)
#include "tst_scannedfigures.moc"
