// A scan into a guarded figure, ended however the scanner or the clerk ends it: Return,
// Tab (many scanners are set to send Tab), Shift+Tab, or nothing at all and then the
// window's save straight from the box: by its access key (Alt+S, the quick price
// adjustment's Alt+O; the quantity calculator has none, its 确定 is clicked) or by a click
// on its button.  Every ending is
// refused in one box that names the scan, the figure keeps what it had, and the scan is
// stored nowhere: not by the save that the access key asked for, nor by a save after it.
// The keys come as the window system delivers them, to the window with the focus.
// Alt+F4 in a document of the frame (the window manager's close of the whole program)
// reads the figure before it asks whether to close: a refusal, and no question.
#include "clerkfixture.h"
#include "documents/cgjhd/frmyw_Cgjhd_Tj.h"
#include "documents/settlement/paynowdialog.h"
#include "documents/settlement/settlementform.h"
#include "grids/combos.h"
#include "platform/conv.h"
#include "popups/frmpop_SlCalc.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <functional>

using namespace everykindfx;
using namespace clerkfx;

namespace {

const QString kScan = QStringLiteral("6940000000011");  // thirteen digits no goods has

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(QGuiApplication::focusWindow(), key, mods);
    QCoreApplication::processEvents();
}

// A scanner's digits, as fast as it types them, with no ending of its own.
void Typed(const QString& text)
{
    for (const QChar ch : text) QTest::keyClick(QGuiApplication::focusWindow(), ch.toLatin1());
    QCoreApplication::processEvents();
}

bool Active(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// Where the scan lands, set up by `open`, which calls `run` once the clerk is there (the
// figure has the focus): the figure it shows, the key that saves its window, and what is
// stored of the figure.
struct Place {
    std::function<QString()> shown;
    std::function<bool()> still;          // the clerk still in the figure, to type it again
    std::function<void()> save;          // the window's save as the clerk reaches it by keys
    std::function<void()> click;         // a click on the window's save button
    std::function<QString()> stored;      // what the window has stored (its documents, the price)
    std::function<QString()> scanStored;  // how many figures of the scan's size are stored
};

// A click on `button`, where the window system puts it.
std::function<void()> Click(QAbstractButton* button)
{
    return [button] {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
}

// The save by its access key, straight from the figure.
std::function<void()> AccessKey(Qt::Key key)
{
    return [key] { Key(key, Qt::AltModifier); };
}

// A New form of `code` with one line of 可乐 (6921), scanned after Alt+L.
DocNewForm* FormWithLine(const QString& code)
{
    DocNewForm* f = OpenNew(code);
    if (!f) return nullptr;
    ChooseEveryCombo(*f);
    Key(Qt::Key_L, Qt::AltModifier);
    Scan(QStringLiteral("6921"));
    return f->grdMx->Rows() > f->FirstLineRow() + 1 ? f : nullptr;
}

// A saved wholesale sale on account.
DocNewForm* SavedSale()
{
    DocNewForm* f = OpenNew(QStringLiteral("Pfxsd"));
    if (!f) return nullptr;
    FillNewForm(*f);
    MsgBoxResponder::Clear();
    f->btnSave->click();
    return f->IsSaved() ? f : nullptr;
}

std::function<QString()> Stored(const QString& sql)
{
    return [sql] { return conv::NumText(testsupport::Num(sql)); };
}

// The cell (row, col) of `g` made current, as the clerk's arrows make it.
void AimAtCell(VSFlexGrid& g, int row, int col)
{
    g.setFocus();
    g.SetRow(row);
    g.SetCol(col);
    QCoreApplication::processEvents();
}

std::function<bool()> InBox(NumberBox& box)
{
    return [&box] { return QApplication::focusWidget() == &box; };
}

std::function<bool()> OnCell(VSFlexGrid& g, int row, int col)
{
    return [&g, row, col] { return QApplication::focusWidget() == &g && g.Row() == row && g.Col() == col && !g.IsEditing(); };
}

// Opens `place` and runs `run` there, the clerk in its figure.
void At(const QString& place, const std::function<void(const Place&)>& run)
{
    const QString code = place.section(u' ', 0, 0);
    const QString what = place.section(u' ', 1);
    if (what == QStringLiteral("收到") || what == QStringLiteral("其它费用")) {
        DocNewForm* f = FormWithLine(code);
        QVERIFY2(f, qPrintable(Boxes()));
        NumberBox* box = what == QStringLiteral("收到") ? f->txtSd : f->txtQtfy;
        QVERIFY(box);
        Key(what == QStringLiteral("收到") ? Qt::Key_W : Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        const QString stem = code;
        run({[box] { return box->findChild<QLineEdit*>()->text(); }, InBox(*box), AccessKey(Qt::Key_S), Click(f->btnSave),
             Stored(QStringLiteral("select count(*) from T%1").arg(stem)),
             Stored(QStringLiteral("select count(*) from T%1 where %1%2 >= 1e12").arg(stem, what == QStringLiteral("收到") ? "Sd" : "Qtfy"))});
        return;
    }
    if (what == QStringLiteral("本次结算")) {
        QVERIFY2(SavedSale(), qPrintable(Boxes()));
        const double kh = testsupport::Num(QStringLiteral("select PfxsdKhId from TPfxsd"));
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
        const int row = g.FixedRows(), col = g.ColIndex(f->Row().Line("Jsje"));
        AimAtCell(g, row, col);
        run({[&g, row, col] { return g.TextMatrix(row, col); }, OnCell(g, row, col), AccessKey(Qt::Key_S), Click(f->btnSave), Stored(QStringLiteral("select count(*) from TPfxsjsd")),
             Stored(QStringLiteral("select count(*) from TPfxsjsdMx where PfxsjsdMxJsje >= 1e12"))});
        return;
    }
    if (what == QStringLiteral("现结") || what == QStringLiteral("收款")) {
        DocNewForm* f = SavedSale();
        QVERIFY2(f, qPrintable(Boxes()));
        bool ran = false;
        SetModalRunner([&](QDialog& d) -> int {
            auto* p = qobject_cast<DocPayNowDialog*>(&d);
            if (!p || ran) return d.result();
            ran = true;
            if (!Active(*p)) return d.result();
            Key(what == QStringLiteral("现结") ? Qt::Key_X : Qt::Key_K, Qt::AltModifier);
            NumberBox* box = what == QStringLiteral("现结") ? p->txtXj : p->txtSk;
            if (QApplication::focusWidget() != box) return d.result();
            run({[box] { return box->findChild<QLineEdit*>()->text(); }, InBox(*box), AccessKey(Qt::Key_S), Click(p->btnSave),
                 Stored(QStringLiteral("select count(*) from TPfxsjsd")),
                 Stored(QStringLiteral("select count(*) from TPfxsjsdMx where PfxsjsdMxJsje >= 1e12"))});
            return d.result();
        });
        MsgBoxResponder::Clear();
        QTest::mouseClick(f->btnFk, Qt::LeftButton);
        QVERIFY(ran);
        return;
    }
    if (what == QStringLiteral("快速调价")) {
        DocNewForm* f = OpenNew(code);
        QVERIFY(f);
        FillNewForm(*f);
        MsgBoxResponder::Clear();
        f->btnSave->click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes()));
        bool ran = false;
        SetModalRunner([&](QDialog& d) -> int {
            if (!qobject_cast<frmyw_Cgjhd_Tj*>(&d) || ran) return d.result();
            ran = true;
            if (!Active(d)) return d.result();
            VSFlexGrid* g = d.findChild<VSFlexGrid*>(QStringLiteral("grdMx"));
            if (!g || g->Rows() <= g->FixedRows()) return d.result();
            const int row = g->FixedRows(), col = g->ColIndex(QStringLiteral("SpJhjNew"));
            AimAtCell(*g, row, col);
            // 调整(O) asks first: yes, so that a refused price would reach the goods.
            MsgBoxResponder::PushAnswer(vb::vbOK);
            run({[g, row, col] { return g->TextMatrix(row, col); }, OnCell(*g, row, col), AccessKey(Qt::Key_O), Click(d.findChild<QPushButton*>(QStringLiteral("btnOk"))), Stored(QStringLiteral("select SpJhj from TSp where SpId=21")),
                 Stored(QStringLiteral("select count(*) from TSp where SpJhj >= 1e12"))});
            return d.result();
        });
        QTest::mouseClick(f->btnTj, Qt::LeftButton);
        QVERIFY(ran);
        return;
    }
    if (what == QStringLiteral("数量计算")) {
        Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) values (71, 21, '箱', 12, ?)",
             {int(GetBolAsInt(true))});
        DocNewForm* f = FormWithLine(code);
        QVERIFY2(f, qPrintable(Boxes()));
        VSFlexGrid& line = *f->grdMx;
        const int lineRow = f->FirstLineRow(), sl = line.ColIndex(f->Kind().LineStem() + QStringLiteral("Sl"));
        AimAtCell(line, lineRow, sl);
        const auto lineSl = [&line, lineRow, sl] { return line.TextMatrix(lineRow, sl); };
        bool ran = false;
        SetModalRunner([&](QDialog& d) -> int {
            auto* c = qobject_cast<frmpop_SlCalc*>(&d);
            if (!c || ran) return d.result();
            ran = true;
            if (!Active(*c)) return d.result();
            VSFlexGrid& g = *c->grdPackage;
            const int row = g.FixedRows(), col = g.ColIndex(QStringLiteral("Bs"));
            AimAtCell(g, row, col);
            // No access key confirms the calculator: 确定 is clicked.
            run({[&g, row, col] { return g.TextMatrix(row, col); }, OnCell(g, row, col), Click(c->btnOk), Click(c->btnOk), lineSl,
                 [lineSl] { return QString::fromLatin1(conv::Val(lineSl()) >= 1e12 ? "1" : "0"); }});
            return d.result();
        });
        Key(Qt::Key_F4);
        QVERIFY(ran);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no such place: ") + place));
}

} // namespace

class TestScanLeaving : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Clear();
    }

    // Every guarded box and cell, every ending of a scan.
    void scanEnded_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("ending");
        for (DbEngine e : testsupport::Engines())
            for (const char* place : {"Lsxsd 收到", "Lsxsd 其它费用", "Cgjhd 其它费用", "Pfxsd 现结", "Pfxsd 收款", "Pfxsjsd 本次结算", "Cgjhd 快速调价",
                                      "Cgjhd 数量计算"})
                for (const char* ending : {"Return", "Tab", "Shift+Tab", "save", "click save", "Alt+F4"}) {
                    // Alt+F4 in a dialog closes the dialog, not the program.
                    if (QLatin1String(ending) == QLatin1String("Alt+F4") &&
                        (QString::fromUtf8(place).endsWith(QStringLiteral("快速调价")) || QString::fromUtf8(place).endsWith(QStringLiteral("数量计算")) ||
                         QString::fromUtf8(place).endsWith(QStringLiteral("现结")) || QString::fromUtf8(place).endsWith(QStringLiteral("收款"))))
                        continue;
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2/%3").arg(QString::fromUtf8(place), QLatin1String(ending), testsupport::EngineName(e))))
                        << int(e) << QString::fromUtf8(place) << QString::fromLatin1(ending);
                }
    }
    void scanEnded()
    {
        QFETCH(QString, place);
        QFETCH(QString, ending);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        TradeBarcodes();
        Frame frame;
        bool ran = false;
        At(place, [&](const Place& p) {
            ran = true;
            const QString before = p.shown();
            const QString stored = p.stored();
            // The totals the figure feeds (a document's 总金额).
            QLineEdit* total = nullptr;
            if (QMdiSubWindow* w = frame.frame.MdiArea()->activeSubWindow())
                if (QWidget* zje = w->widget()->findChild<QWidget*>(QStringLiteral("txtZje"))) total = zje->findChild<QLineEdit*>();
            const QString totalBefore = total ? total->text() : QString();
            MsgBoxResponder::Clear();
            Typed(kScan);
            if (ending == QStringLiteral("Alt+F4")) {
                // The window manager's close of the frame, no answer ready for a question.
                frame.frame.close();
                QCoreApplication::processEvents();
                QVERIFY(frame.frame.isVisible());
            } else if (ending == QStringLiteral("Return")) Key(Qt::Key_Return);
            else if (ending == QStringLiteral("Tab")) Key(Qt::Key_Tab);
            else if (ending == QStringLiteral("Shift+Tab")) Key(Qt::Key_Backtab, Qt::ShiftModifier);
            else if (ending == QStringLiteral("save")) p.save();
            else p.click();
            // One box, naming the scan; the figure as it was, nothing stored.
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QVERIFY2(Boxes().contains(kScan) && Boxes().contains(QStringLiteral("未予接受")), qPrintable(Boxes()));
            QCOMPARE(p.shown(), before);
            if (total) QCOMPARE(total->text(), totalBefore);
            QVERIFY(p.still());
            QCOMPARE(p.stored(), stored);
            // Saved after the box, the window stores the figure it kept, never the scan.
            MsgBoxResponder::Clear();
            MsgBoxResponder::PushAnswer(vb::vbOK);
            p.save();
            QVERIFY2(!Boxes().contains(kScan), qPrintable(Boxes()));
            QCOMPARE(p.scanStored(), QStringLiteral("0"));
        });
        QVERIFY(ran);
    }

    // A figure the box holds (the range's end, 15 nines) that takes a total it feeds past
    // the range: 其它费用 the document's 总金额 (应收 at the counter), 收到 its 找零, 现结
    // the pay-now's 尚欠, 收款 its 找零, a settled amount its line's 尚欠 and the totals
    // below.  Refused where it was typed, in the range's words, left by Tab or saved from
    // the figure: the totals show what they showed, and nothing is stored.
    void totalLeavesRange_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ending");
        const std::pair<const char*, const char*> places[] = {
            {"Cgjhd 其它费用", "999999999999999"}, {"Lsxsd 其它费用", "999999999999999"}, {"Lsxsd 收到", "-999999999999999"},
            {"Pfxsd 现结", "-999999999999999"},   {"Pfxsd 收款", "-999999999999999"},   {"Pfxsjsd 本次结算", "-999999999999999"}};
        for (DbEngine e : testsupport::Engines())
            for (const auto& [place, typed] : places)
                for (const char* ending : {"Tab", "save"})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2/%3").arg(QString::fromUtf8(place), QLatin1String(ending), testsupport::EngineName(e))))
                        << int(e) << QString::fromUtf8(place) << QString::fromLatin1(typed) << QString::fromLatin1(ending);
    }
    void totalLeavesRange()
    {
        QFETCH(QString, place);
        QFETCH(QString, typed);
        QFETCH(QString, ending);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        TradeBarcodes();
        Frame frame;
        bool ran = false;
        At(place, [&](const Place& p) {
            ran = true;
            const QString stored = p.stored();
            // Every figure box of the window the figure feeds, as it shows them.
            QWidget* window = QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr;
            if (QMdiSubWindow* w = frame.frame.MdiArea()->activeSubWindow(); w && window == frame.frame.window()) window = w->widget();
            QVERIFY(window);
            const auto totals = [window, focus = QApplication::focusWidget()] {
                QStringList out;
                for (NumberBox* n : window->findChildren<NumberBox*>())
                    if (n != focus && n->isReadOnly()) out << n->objectName() + u'=' + n->findChild<QLineEdit*>()->text();
                return out;
            };
            const QStringList before = totals();
            MsgBoxResponder::Clear();
            Typed(typed);
            if (ending == QStringLiteral("Tab")) Key(Qt::Key_Tab);
            else p.save();
            QCOMPARE(Boxes(), QStringLiteral("数量或金额超出了允许的范围。"));
            QCOMPARE(totals(), before);
            QVERIFY(p.still() || QApplication::focusWidget()->window() == window->window());
            QCOMPARE(p.stored(), stored);
            // Saved again, the figure is refused again: nothing past the range is stored.
            MsgBoxResponder::Clear();
            p.save();
            QCOMPARE(p.stored(), stored);
            QCOMPARE(p.scanStored(), QStringLiteral("0"));
        });
        QVERIFY(ran);
    }
};

TVRN_TEST_MAIN(TestScanLeaving)
#include "tst_scanleaving.moc"
