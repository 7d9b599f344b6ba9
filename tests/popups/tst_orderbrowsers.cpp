// The order browsers and the open order lines: the partner's orders by state (left
// joins), lines pushed line by line and whole into every kind of target, the
// whole-order question and its warnings, the re-read refusal, the sales order's state
// change (menu items per state, stamp, right, a changed order kept), re-targeting,
// closed targets and refused casts, Esc, the title bar, the bottom-right placement; and
// the open order lines behind a line grid's figures.
#include "orderlistsfixture.h"
#include "found.h"
#include "data/commitoutcome.h"
#include "data/errlog.h"
#include "documents/cgjhd/frmyw_Cgjhd_New.h"
#include "documents/lsxsd/frmyw_Lsxsd_New.h"
#include "documents/pfxsd/frmyw_Pfxsd_New.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/registryfaults.h"
#include "popups/orderstock/openorderlines.h"
#include "popups/orderstock/orderbrowser.h"
#include "popups/orderstock/orderqueries.h"
#include "popups/pushtargets.h"
#include "records/dockinds.h"
#include "rules/stock.h"
#include <QCloseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <deque>

using namespace cgjhdfx;
using namespace orderfx;

namespace {
OrderBrowser* loaded(const char* name) { return qobject_cast<OrderBrowser*>(formregistry::FindLoaded(QString::fromLatin1(name))); }

// A window that is no order line target at all.
class PlainForm : public QWidget {
public:
    VSFlexGrid* grdMx;
    PlainForm()
    {
        setObjectName(QStringLiteral("frmyw_Plain"));
        grdMx = new VSFlexGrid(this, QStringLiteral("grdMx"));
    }
};

QStringList lines(const DocNewForm& f, const QString& stem, const char* price)
{
    QStringList out;
    for (int r = f.FirstLineRow(); r < f.BlankRow(); ++r)
        out << QStringLiteral("%1 %2@%3=%4 %5")
                   .arg(Cell(f, r, "SpId"), f.grdMx->TextMatrix(r, f.grdMx->ColIndex(stem + QStringLiteral("Sl"))),
                        f.grdMx->TextMatrix(r, f.grdMx->ColIndex(stem + QString::fromLatin1(price))),
                        f.grdMx->TextMatrix(r, f.grdMx->ColIndex(stem + QStringLiteral("Je"))),
                        f.grdMx->TextMatrix(r, f.grdMx->ColIndex(stem + QStringLiteral("PackageNote"))));
    return out;
}

QStringList boxes()
{
    QStringList out;
    for (const MsgBoxRecord& r : MsgBoxResponder::Records()) out << r.text;
    return out;
}

const QString kQuestionHead = QStringLiteral("你点击了“整单导入”按钮，程序将把选中的");
} // namespace

class TestOrderBrowsers : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

    void fixture()
    {
        FillSales();
        FillOrders();
    }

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
        SetModalRunner({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        m_folder.reset();
    }

    // Per browser and target kind: the tool opens the browser on the target's partner;
    // the partner's orders in the first state by date (a missing salesman row hides
    // none); the chosen lines, then the whole order, fill the target's lines with the
    // order's goods, price, quantity, package text and amount, its blank row last; the
    // question names the target's kind.
    void pushIntoEveryTarget_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<int>("partner");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<QStringList>("after");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            QTest::newRow(qPrintable(n + " receipt")) << int(e) << "frmyw_Cgjhd_New" << "frmpop_CgddViewer" << 302 << "CgjhdMx" << "Jhj"
                                                      << QStringList{"CD-52"} << QStringList{"11 7@1.9=13.3 7瓶", "11 7@1.9=13.3 7瓶"};
            QTest::newRow(qPrintable(n + " wholesale")) << int(e) << "frmyw_Pfxsd_New" << "frmpop_XsddViewer" << 401 << "PfxsdMx" << "Pfj"
                                                        << QStringList{"XD-61", "XD-60"}
                                                        << QStringList{"11 6@2.4=14.4 6瓶", "11 6@2.4=14.4 6瓶"};
            QTest::newRow(qPrintable(n + " retail")) << int(e) << "frmyw_Lsxsd_New" << "frmpop_XsddViewer" << 401 << "LsxsdMx" << "Lsj"
                                                     << QStringList{"XD-61", "XD-60"}
                                                     << QStringList{"11 6@2.4=14.4 6瓶", "11 6@2.4=14.4 6瓶"};
        }
    }
    void pushIntoEveryTarget()
    {
        QFETCH(QString, form);
        QFETCH(QString, browser);
        QFETCH(int, partner);
        QFETCH(QString, stem);
        QFETCH(QString, price);
        QFETCH(QStringList, orders);
        QFETCH(QStringList, after);
        testsupport::CurrentEngine();
        fixture();
        auto f = Make<DocNewForm>(form.toLatin1().constData());
        QVERIFY(f);
        Choose(*f, browser == QLatin1String("frmpop_CgddViewer") ? "cboGys" : "cboKh", partner);
        f->ToolClick(browser == QLatin1String("frmpop_CgddViewer") ? "tolMxBtnViewCgdd" : "tolMxBtnViewXsdd");
        OrderBrowser* b = loaded(browser.toLatin1().constData());
        QVERIFY(b && b->isVisible());
        QCOMPARE(b->cboPartner->ItemData(b->cboPartner->ListIndex()), partner);
        QCOMPARE(b->cboDdzt->currentText(), QStringLiteral("正在执行"));
        const QString head = b->OrderKind().headStem;
        QCOMPARE(Column(*b->grdView, (head + "Num").toLatin1().constData()), orders);
        QCOMPARE(b->grdView->Row(), 1);
        // The chosen line alone.
        Pick(*b->grdMx, {1});
        b->InsertSelectedMx();
        QCOMPARE(lines(*f, stem, price.toLatin1().constData()), QStringList{after[0]});
        // The whole order, after the question that names the target.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        b->ImportWholeOrder();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const QString question = MsgBoxResponder::Last().text;
        QVERIFY2(question.startsWith(kQuestionHead + b->OrderKind().CnName() + u'“' + orders[0] + QStringLiteral("”的货物明细列表追加到目标 ") +
                                     f->Kind().CnName() + QStringLiteral(" 中。是否继续？")),
                 qPrintable(question));
        QVERIFY2(!question.contains(QStringLiteral("请注意")), qPrintable(question));
        QCOMPARE(lines(*f, stem, price.toLatin1().constData()).size(), 1 + b->grdMx->Rows() - 1);
        QCOMPARE(lines(*f, stem, price.toLatin1().constData()).mid(0, 2), after);
        QCOMPARE(Cell(*f, f->BlankRow(), "RowState"), QStringLiteral("4"));
        QCOMPARE(f->BlankRow(), f->grdMx->Rows() - 1);
    }

    // A whole order of many lines is drawn once, after its last line: the grid's view
    // hears of the new rows once, repaints no cell on the way and scrolls once (drawn
    // line by line, a 200-line push scrolled and laid the view out 200 times, most of
    // its time in the window).  It shows what the line-by-line push showed: every line,
    // the blank row last, the last line current and in sight.
    void wholeOrderDrawnOnce_data() { testsupport::AddEngineRows(); }
    void wholeOrderDrawnOnce()
    {
        fixture();
        const int n = 60;
        for (int i = 2; i <= n; ++i) OrderLine("Cgdd", 520 + i, 52, 11 + i % 3, 1.9, 7, i);
        auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        Choose(*f, "cboGys", 302);
        f->ToolClick("tolMxBtnViewCgdd");
        OrderBrowser* b = loaded("frmpop_CgddViewer");
        QVERIFY(b);
        VSFlexGrid& g = *f->grdMx;
        int told = 0, repainted = 0, scrolled = 0;
        QObject counters;
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(g.Model(), signal, &counters, [&] { ++told; });
        connect(g.Model(), &QAbstractItemModel::modelReset, &counters, [&] { ++told; });
        connect(g.Model(), &QAbstractItemModel::dataChanged, &counters, [&] { ++repainted; });
        connect(g.verticalScrollBar(), &QScrollBar::valueChanged, &counters, [&] { ++scrolled; });
        MsgBoxResponder::PushAnswer(vb::vbYes);
        b->ImportWholeOrder();
        QCOMPARE(f->BlankRow() - f->FirstLineRow(), n);
        QCOMPARE(told, 1);
        QCOMPARE(repainted, 0);
        QCOMPARE(scrolled, 1);
        QCOMPARE(g.Row(), f->BlankRow() - 1);
        const QRect current = g.visualRect(g.Model()->index(g.Row() - g.FixedRows(), g.ColIndex(QStringLiteral("SpName"))));
        QVERIFY(g.viewport()->rect().contains(current));
        // Nothing is left held: a line typed afterwards is drawn at once.
        g.SetTextMatrix(f->FirstLineRow(), g.ColIndex(QStringLiteral("SpName")), QStringLiteral("x"));
        QCOMPARE(repainted, 1);
    }

    // The whole-order question's warnings, each after CR LF and four blanks, and No by
    // default: another partner's order, an order not open, an order pushed before into
    // this target (not into another).
    void wholeOrderWarnings_data() { testsupport::AddEngineRows(); }
    void wholeOrderWarnings()
    {
        fixture();
        auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
        Choose(*f, "cboGys", 302);
        f->ToolClick("tolMxBtnViewCgdd");
        OrderBrowser* b = loaded("frmpop_CgddViewer");
        QVERIFY(b);
        // Another supplier's order in another state: both warnings; no answer is No.
        b->cboPartner->SetListIndex(GetCboIndexByItemData(*b->cboPartner, 301));
        b->cboDdzt->SetListIndex(GetCboIndexByItemData(*b->cboDdzt, 2));
        QCOMPARE(Column(*b->grdView, "CgddNum"), QStringList{"CD-51"});
        b->ImportWholeOrder();
        QCOMPARE(MsgBoxResponder::Last().text,
                 kQuestionHead + QStringLiteral("采购订单“CD-51”的货物明细列表追加到目标 采购进货单 中。是否继续？\r\n请注意：\r\n"
                                                "    该订单的供应商不是目标单据的供应商；\r\n    该订单不是“正在执行”状态；"));
        QCOMPARE(MsgBoxResponder::Last().buttons, int(vb::vbYesNo));
        QCOMPARE(f->BlankRow(), f->FirstLineRow());  // the default answer is No
        // Its own open order: no warning; pushed twice, the second question warns.
        b->cboPartner->SetListIndex(GetCboIndexByItemData(*b->cboPartner, 302));
        b->cboDdzt->SetListIndex(GetCboIndexByItemData(*b->cboDdzt, 1));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        b->ImportWholeOrder();
        QVERIFY(!MsgBoxResponder::Last().text.contains(QStringLiteral("请注意")));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        b->ImportWholeOrder();
        QVERIFY(MsgBoxResponder::Last().text.endsWith(QStringLiteral("\r\n请注意：\r\n    该订单已经导入过目标单据；")));
        QCOMPARE(f->BlankRow() - f->FirstLineRow(), 2);
        // Another receipt opens it: the order was not pushed into that one.
        auto g = Make<DocNewForm>("frmyw_Cgjhd_New");
        Choose(*g, "cboGys", 302);
        g->ToolClick("tolMxBtnViewCgdd");
        QCOMPARE(loaded("frmpop_CgddViewer"), b);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        b->ImportWholeOrder();
        QVERIFY(!MsgBoxResponder::Last().text.contains(QStringLiteral("请注意")));
        QCOMPARE(g->BlankRow() - g->FirstLineRow(), 1);
        QCOMPARE(f->BlankRow() - f->FirstLineRow(), 2);
    }

    // The order as stored is read again before a whole push: edited, a line more or
    // gone, deleted: nothing pushed, one message.  After that message ("请重新选择")
    // the browser lists the orders and the current order's lines as stored now, so the
    // next whole push takes the order as it is.  A re-read that fails tells its own box
    // and nothing more: the order is not said to have changed.
    void wholeOrderReread_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("orders");  // listed after the message
        QTest::addColumn<QStringList>("lines");   // of the current order after the message
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            QTest::newRow(qPrintable(n + " edited")) << int(e) << "update TXsdd set XsddVer = XsddVer + 1 where XsddId = 61"
                                                     << QStringList{"XD-61", "XD-60"} << QStringList{"611"};
            QTest::newRow(qPrintable(n + " line added")) << int(e)
                                                         << "insert into TXsddMx (XsddMxId, XsddMxXsddId, XsddMxSpId, XsddMxDj, "
                                                            "XsddMxSl, XsddMxIndex) values (612, 61, 12, 1, 1, 2)"
                                                         << QStringList{"XD-61", "XD-60"} << QStringList{"611", "612"};
            QTest::newRow(qPrintable(n + " line gone")) << int(e) << "delete from TXsddMx where XsddMxId = 611"
                                                        << QStringList{"XD-61", "XD-60"} << QStringList{};
            QTest::newRow(qPrintable(n + " deleted")) << int(e) << "delete from TXsdd where XsddId = 61" << QStringList{"XD-60"}
                                                      << QStringList{"601", "602"};
            QTest::newRow(qPrintable(n + " re-read fails")) << int(e) << "drop table TXsddMx" << QStringList{} << QStringList{};
        }
    }
    void wholeOrderReread()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, orders);
        QFETCH(QStringList, lines);
        testsupport::CurrentEngine();
        fixture();
        auto f = Make<DocNewForm>("frmyw_Pfxsd_New");
        Choose(*f, "cboKh", 401);
        f->ToolClick("tolMxBtnViewXsdd");
        OrderBrowser* b = loaded("frmpop_XsddViewer");
        QVERIFY(b);
        QCOMPARE(Column(*b->grdView, "XsddNum").value(0), QStringLiteral("XD-61"));
        Exec(change);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        b->ImportWholeOrder();
        const QStringList shown = boxes();
        if (change.startsWith(QStringLiteral("drop "))) {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown[0] != OrderChangedText() && !shown[0].contains(QStringLiteral("是否继续")), qPrintable(shown[0]));
            QCOMPARE(f->BlankRow(), f->FirstLineRow());
            return;
        }
        QCOMPARE(shown, QStringList{QStringLiteral("该订单已经被其他用户修改或删除，请重新选择。")});
        QCOMPARE(f->BlankRow(), f->FirstLineRow());
        // Chosen again from the orders as stored: the next whole push goes through.
        QCOMPARE(Column(*b->grdView, "XsddNum"), orders);
        QCOMPARE(Column(*b->grdView, "XsddNum").value(b->grdView->Row() - b->grdView->FixedRows()), orders[0]);
        QCOMPARE(Column(*b->grdMx, "XsddMxId"), lines);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        b->ImportWholeOrder();
        QCOMPARE(boxes().size(), 1);
        QVERIFY2(boxes()[0].startsWith(kQuestionHead), qPrintable(boxes()[0]));
        QCOMPARE(f->BlankRow() - f->FirstLineRow(), lines.size());
    }

    // Closed ("关闭(&U)" or Esc) and opened again, the browser keeps the partner, the
    // state and the current order but reads their rows again: an order changed at
    // another workstation meanwhile is listed and pushed as stored now, an order that
    // left the state is gone, and one that came is there.  The same when another
    // window opens it while it is shown.
    void reopenedReadsAgain_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("byEsc");
        for (DbEngine e : testsupport::Engines()) {
            const QString n = testsupport::EngineName(e);
            QTest::newRow(qPrintable(n + " 关闭")) << int(e) << false;
            QTest::newRow(qPrintable(n + " Esc")) << int(e) << true;
        }
    }
    void reopenedReadsAgain()
    {
        QFETCH(bool, byEsc);
        testsupport::CurrentEngine();
        fixture();
        auto f = Make<DocNewForm>("frmyw_Pfxsd_New");
        Choose(*f, "cboKh", 401);
        f->ToolClick("tolMxBtnViewXsdd");
        OrderBrowser* b = loaded("frmpop_XsddViewer");
        QVERIFY(b);
        QCOMPARE(Column(*b->grdView, "XsddNum"), (QStringList{"XD-61", "XD-60"}));
        b->grdView->SetRow(b->grdView->FixedRows() + 1);  // XD-60
        QCOMPARE(Column(*b->grdMx, "XsddMxId"), (QStringList{"601", "602"}));
        if (byEsc) QTest::keyClick(b->grdView, Qt::Key_Escape);
        else b->btnExit->click();
        QVERIFY(!b->isVisible());
        // Another workstation: a line more on XD-60, XD-61 done with.
        Exec("insert into TXsddMx (XsddMxId, XsddMxXsddId, XsddMxSpId, XsddMxDj, XsddMxSl, XsddMxIndex) "
             "values (603, 60, 12, 1, 1, 3)");
        Exec("update TXsdd set XsddVer = XsddVer + 1 where XsddId = 60");
        Exec("update TXsdd set XsddDdztId = 3, XsddVer = XsddVer + 1 where XsddId = 61");
        f->ToolClick("tolMxBtnViewXsdd");
        QCOMPARE(loaded("frmpop_XsddViewer"), b);
        QVERIFY(b->isVisible());
        QCOMPARE(Column(*b->grdView, "XsddNum"), QStringList{"XD-60"});
        QCOMPARE(Column(*b->grdMx, "XsddMxId"), (QStringList{"601", "602", "603"}));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        b->ImportWholeOrder();
        QCOMPARE(boxes().size(), 1);
        QVERIFY2(boxes()[0].startsWith(kQuestionHead), qPrintable(boxes()[0]));
        QCOMPARE(f->BlankRow() - f->FirstLineRow(), 3);
        // Opened for another window while shown: XD-61 back in its state, the current
        // order kept.
        Exec("update TXsdd set XsddDdztId = 1, XsddVer = XsddVer + 1 where XsddId = 61");
        auto g = Make<DocNewForm>("frmyw_Lsxsd_New");
        Choose(*g, "cboKh", 401);
        g->ToolClick("tolMxBtnViewXsdd");
        QCOMPARE(loaded("frmpop_XsddViewer"), b);
        QCOMPARE(Column(*b->grdView, "XsddNum"), (QStringList{"XD-61", "XD-60"}));
        QCOMPARE(b->grdView->Row(), b->grdView->FixedRows() + 1);
        QCOMPARE(Column(*b->grdMx, "XsddMxId"), (QStringList{"601", "602", "603"}));
    }

    void noCurrentRow_data() { testsupport::AddEngineRows(); }
    void noCurrentRow()
    {
        fixture();
        auto f = Make<DocNewForm>("frmyw_Lsxsd_New");
        f->ToolClick("tolMxBtnViewXsdd");  // no customer chosen: nothing listed
        OrderBrowser* b = loaded("frmpop_XsddViewer");
        QVERIFY(b);
        QCOMPARE(b->cboPartner->ListIndex(), -1);
        QCOMPARE(b->grdView->Rows(), b->grdView->FixedRows());
        b->ImportWholeOrder();
        b->InsertSelectedMx();
        QCOMPARE(boxes(), (QStringList{"请选择一张销售订单。", "请选择一个商品。"}));
        QCOMPARE(b->OfferedStateItems(), QStringList{});
    }

    // The state change: the items by the state chosen; one transaction with the stamp
    // and the counter; the order leaves the list and its open quantity drops; a changed
    // state keeps the row with the message; the right Xsdd_Edit.
    void stateChange_data() { testsupport::AddEngineRows(); }
    void stateChange()
    {
        fixture();
        auto f = Make<DocNewForm>("frmyw_Pfxsd_New");
        Choose(*f, "cboKh", 401);
        f->ToolClick("tolMxBtnViewXsdd");
        OrderBrowser* b = loaded("frmpop_XsddViewer");
        QVERIFY(b);
        const struct {
            int state;
            QStringList items;
        } menus[] = {{1, {"mnuGrdViewSetDdztAsBroken", "mnuGrdViewSetDdztAsComplete"}},
                     {2, {"mnuGrdViewSetDdztAsExecuting", "mnuGrdViewSetDdztAsComplete"}},
                     {3, {"mnuGrdViewSetDdztAsExecuting", "mnuGrdViewSetDdztAsBroken"}}};
        b->cboPartner->SetListIndex(GetCboIndexByItemData(*b->cboPartner, 402));
        for (const auto& m : menus) {
            b->cboDdzt->SetListIndex(GetCboIndexByItemData(*b->cboDdzt, m.state));
            if (b->grdView->Rows() > b->grdView->FixedRows()) QCOMPARE(b->OfferedStateItems(), m.items);
        }
        QCOMPARE(testsupport::Found(b->abrPopMenu->Bands("popGrdView")->FindTool("mnuGrdViewSetDdztAsComplete"), "mnuGrdViewSetDdztAsComplete").Caption(),
                 QStringLiteral("把订单状态切换为\"执行完毕\""));
        b->cboPartner->SetListIndex(GetCboIndexByItemData(*b->cboPartner, 401));
        b->cboDdzt->SetListIndex(GetCboIndexByItemData(*b->cboDdzt, 1));
        QCOMPARE(b->OfferedStateItems(), (QStringList{"mnuGrdViewSetDdztAsBroken", "mnuGrdViewSetDdztAsComplete"}));
        QCOMPARE(GetXsddWillOutSl(11), 10.0);
        const double ver = testsupport::Num("select XsddVer from TXsdd where XsddId=61");
        pdblCurrentCzyId = 1;
        b->SetOrderDdzt(3);  // XD-61, the current row
        QVERIFY(MsgBoxResponder::Records().empty());
        QCOMPARE(testsupport::Num("select XsddDdztId from TXsdd where XsddId=61"), 3.0);
        QCOMPARE(testsupport::Num("select XsddVer from TXsdd where XsddId=61"), ver + 1);
        QCOMPARE(testsupport::Num("select XsddECzyId from TXsdd where XsddId=61"), 1.0);
        QCOMPARE(Column(*b->grdView, "XsddNum"), QStringList{"XD-60"});
        QCOMPARE(Column(*b->grdMx, "XsddMxId"), (QStringList{"601", "602"}));
        QCOMPARE(GetXsddWillOutSl(11), 4.0);
        // Moved elsewhere meanwhile: kept, the message, nothing written.
        Exec("update TXsdd set XsddDdztId = 2 where XsddId = 60");
        b->SetOrderDdzt(3);
        QCOMPARE(boxes(), QStringList{QStringLiteral("该订单已经被其他用户修改或删除，请重新选择。")});
        QCOMPARE(testsupport::Num("select XsddDdztId from TXsdd where XsddId=60"), 2.0);
        QCOMPARE(Column(*b->grdView, "XsddNum"), QStringList{"XD-60"});
        // Without the right to edit sales orders: refused, nothing written.
        Exec("update TXsdd set XsddDdztId = 1 where XsddId = 60");
        GrantOnly({QStringLiteral("Pfxsd_New")});
        MsgBoxResponder::Clear();
        b->SetOrderDdzt(2);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(testsupport::Num("select XsddDdztId from TXsdd where XsddId=60"), 1.0);
    }

    // A state change whose COMMIT answer is lost: one box, that the outcome is not
    // known and where to look, never also that the order was changed elsewhere.
    void stateChangeWhoseCommitAnswerIsLost_data() { testsupport::AddEngineRows(); }
    void stateChangeWhoseCommitAnswerIsLost()
    {
        fixture();
        auto f = Make<DocNewForm>("frmyw_Pfxsd_New");
        Choose(*f, "cboKh", 401);
        f->ToolClick("tolMxBtnViewXsdd");
        OrderBrowser* b = loaded("frmpop_XsddViewer");
        QVERIFY(b);
        b->cboDdzt->SetListIndex(GetCboIndexByItemData(*b->cboDdzt, 1));
        const int row = int(Column(*b->grdView, "XsddNum").indexOf(QStringLiteral("XD-61")));
        QVERIFY(row >= 0);
        b->grdView->SetRow(b->grdView->FixedRows() + row);
        pdblCurrentCzyId = 1;
        MsgBoxResponder::Clear();
        LoseNextCommitAnswerForTests(true);
        testsupport::Found(b->abrPopMenu->Bands("popGrdView")->FindTool("mnuGrdViewSetDdztAsComplete"), "mnuGrdViewSetDdztAsComplete").trigger();
        QCOMPARE(boxes(), QStringList{UnlookedCommitText()});
        QCOMPARE(testsupport::Num("select XsddDdztId from TXsdd where XsddId=61"), 3.0);
    }

    // A closed target is never called (the browser goes with it); a window that takes
    // no order lines is refused plainly; Esc and "关闭(&U)" hide, keeping the choices; the
    // title bar unloads; the browser sits at the bottom right of the main frame.
    void targetsAndLifecycle_data() { testsupport::AddEngineRows(); }
    void targetsAndLifecycle()
    {
        fixture();
        {
            auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
            Choose(*f, "cboGys", 301);
            f->ToolClick("tolMxBtnViewCgdd");
            QVERIFY(loaded("frmpop_CgddViewer"));
        }
        QVERIFY(!loaded("frmpop_CgddViewer"));  // unloaded with its caller
        PlainForm plain;
        OrderBrowser* b = qobject_cast<OrderBrowser*>(ShowPushBrowser("frmpop_CgddViewer", &plain, plain.grdMx, PushCallerInputs{.partnerId = 301}));
        QVERIFY(b);
        Pick(*b->grdMx, {1});
        b->InsertSelectedMx();
        b->ImportWholeOrder();
        QCOMPARE(boxes(), (QStringList{"当前目标窗口不能接收选中的订单明细。", "当前目标窗口不能接收选中的订单明细。"}));
        // A saved receipt takes no push.
        auto f = Make<DocNewForm>("frmyw_Cgjhd_New");
        Choose(*f, "cboGys", 301);
        f->ToolClick("tolMxBtnViewCgdd");
        QCOMPARE(loaded("frmpop_CgddViewer"), b);
        b->cboDdzt->SetListIndex(GetCboIndexByItemData(*b->cboDdzt, 2));
        QTest::keyClick(b->grdView, Qt::Key_Escape);
        QVERIFY(!b->isVisible());
        f->ToolClick("tolMxBtnViewCgdd");
        QVERIFY(b->isVisible());
        QCOMPARE(b->cboDdzt->ItemData(b->cboDdzt->ListIndex()), 2);  // kept while hidden
        b->btnExit->click();
        QVERIFY(!b->isVisible());
        QVERIFY(loaded("frmpop_CgddViewer"));
        f->ToolClick("tolMxBtnViewCgdd");
        b->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!loaded("frmpop_CgddViewer"));
    }

    // The open order lines behind "采购订单未到数" and "销售订单未出数": the open orders'
    // lines of the goods, oldest first, adding up to the line grid's figure.
    void openOrderLines_data() { testsupport::AddEngineRows(); }
    void openOrderLines()
    {
        fixture();
        const struct {
            const char* kind;
            const char* form;
            QStringList nums;
            double sum;
        } cases[] = {{"Cgdd", "frmpop_CgddWillIn", {"CD-50", "CD-52"}, 10},
                     {"Xsdd", "frmpop_XsddWillOut", {"XD-61", "XD-60"}, 10}};
        for (const auto& c : cases) {
            std::unique_ptr<OpenOrderLinesPopup> p = CreatePopup<OpenOrderLinesPopup>(QString::fromLatin1(c.form));
            QVERIFY(p);
            p->mlngSpId = 11;
            p->Init();
            const QString stem = QString::fromLatin1(c.kind);
            QCOMPARE(Column(*p->grdView, (stem + "Num").toLatin1().constData()), c.nums);
            double sum = 0;
            for (const QString& s : Column(*p->grdView, (stem + "MxSl").toLatin1().constData())) sum += conv::Val(s);
            QCOMPARE(sum, c.sum);
            QCOMPARE(sum, stem == QLatin1String("Cgdd") ? GetCgddWillInSl(11) : GetXsddWillOutSl(11));
            QCOMPARE(p->grdView->Row(), 1);
            QCOMPARE(Column(*p->grdView, (stem + "Date").toLatin1().constData()).value(0).size(), 19);
        }
        // From the line grid's cell button, below the cell; Space closes it.
        auto f = Make<DocNewForm>("frmyw_Pfxsd_New");
        Choose(*f, "cboKh", 401);
        QVERIFY(static_cast<SpLineTarget&>(*f).InitRowById(11, f->BlankRow()));
        Operator op;
        QString shownRows;
        op.act = [&](QDialog& d) {
            auto* p = qobject_cast<OpenOrderLinesPopup*>(&d);
            if (p) shownRows = Column(*p->grdView, "XsddNum").join(u',');
            QTest::keyClick(p->grdView, Qt::Key_Space);
        };
        f->grdMx->SetRow(1);
        f->grdMx_CellButtonClick(1, Col(*f, "XsddWillOut"));
        QCOMPARE(op.shown, QStringList{"frmpop_XsddWillOut"});
        QCOMPARE(shownRows, QStringLiteral("XD-61,XD-60"));
    }

    // A browser row copied from the other's, its order kind left or mistaken, is told
    // at the build with the row's own line: a kind left is a second form of one name (the
    // name follows from the kind), a kind that is no order or none at all is the rows'
    // check's.  The program's rows are told nothing.
    void copiedRowIsTold_data()
    {
        QTest::addColumn<QString>("from");  // the row copied
        QTest::addColumn<QString>("kind");  // the planted row's orderKind
        QTest::addColumn<QStringList>("told");
        QTest::newRow("kind left from its source")
            << "Xsdd" << "Xsdd"
            << QStringList{"forms by name (formregistry): a second entry named \"frmpop_XsddViewer\" at src/popups/orderstock/x.cpp:4242 clashes with "
                           "\"frmpop_XsddViewer\" at src/popups/orderstock/orderbrowser.cpp:"};
        QTest::newRow("a kind the order pushes into")
            << "Cgdd" << "Cgjhd"
            << QStringList{"the order browser row at src/popups/orderstock/x.cpp:4242: its orderKind \"Cgjhd\" is no order kind: its lines are "
                           "pushed into no kind (DocKind::pushesInto); give it the code of an order kind (\"Cgdd\""};
        QTest::newRow("no kind")
            << "Xsdd" << "Xsd"
            << QStringList{"the order browser row at src/popups/orderstock/x.cpp:4242: its orderKind \"Xsd\" is no document kind's code"};
    }
    void copiedRowIsTold()
    {
        QFETCH(QString, from);
        QFETCH(QString, kind);
        QFETCH(QStringList, told);
        QCOMPARE(registryfaults::Faults(), QStringList());
        static std::deque<OrderBrowserRow> planted;  // a registered row lives as long as the program
        static std::deque<QByteArray> kinds;
        const OrderBrowserRow& source = from == QLatin1String("Cgdd") ? CgddBrowserRow() : XsddBrowserRow();
        QCOMPARE(QString::fromLatin1(source.orderKind), from);
        OrderBrowserRow row = source;
        row.orderKind = kinds.emplace_back(kind.toLatin1()).constData();
        row.where = {"/tree/src/popups/orderstock/x.cpp", 4242};
        planted.push_back(row);
        // Only a row whose form's name clashes is registered: another stays out of the
        // program's forms.
        if (kind == from) QVERIFY(RegisterOrderBrowser(planted.back()));
        QStringList faults = registryfaults::Faults();
        registryfaults::ForgetClashes();
        faults << OrderBrowserRowFaults({&planted.back()});
        QVERIFY2(faults.size() == told.size(), qPrintable(faults.join(u'\n')));
        for (int i = 0; i < told.size(); ++i) QVERIFY2(faults[i].startsWith(told[i]), qPrintable(faults[i]));
    }

    // Both browsers with rows, as a clerk sees them.
    void render_data() { testsupport::AddEngineRows(); }
    void render()
    {
        fixture();
        auto r = Make<DocNewForm>("frmyw_Cgjhd_New");
        Choose(*r, "cboGys", 301);
        r->ToolClick("tolMxBtnViewCgdd");
        auto s = Make<DocNewForm>("frmyw_Pfxsd_New");
        Choose(*s, "cboKh", 401);
        s->ToolClick("tolMxBtnViewXsdd");
        for (const char* name : {"frmpop_CgddViewer", "frmpop_XsddViewer"}) {
            OrderBrowser* b = loaded(name);
            QVERIFY(b && b->grdMx->Rows() > b->grdMx->FixedRows());
            b->resize(1100, 400);
            QImage img = b->grab().toImage();
            QVERIFY(img.save(QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(name) + QStringLiteral(".png")));
        }
        std::unique_ptr<OpenOrderLinesPopup> p = CreatePopup<OpenOrderLinesPopup>(QStringLiteral("frmpop_CgddWillIn"));
        p->mlngSpId = 11;
        p->Init();
        p->show();
        QVERIFY(p->grab().toImage().save(QCoreApplication::applicationDirPath() + QStringLiteral("/frmpop_CgddWillIn.png")));
    }
};

TVRN_TEST_MAIN(TestOrderBrowsers)
#include "tst_orderbrowsers.moc"
