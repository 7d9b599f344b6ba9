// The pages below the customer and supplier lists and the two search forms, driven by
// object name over both kinds and both engines: contacts added through the dialog,
// edited in the grid and deleted; agreed prices pushed from the goods browser, edited,
// deleted and (customers) copied to other customers, with a failure injected midway;
// the trade history newest first; the enabling of the page tools; the print tools
// reaching their builders; the search forms' criteria, count, locate, hiding and
// showing; and pictures of the windows with every page filled and of the search forms.
#include "refusedscans.h"
#include "daysupport.h"
#include "partnerfixture.h"
#include "listorder.h"
#include "../printing/printdatatest.h"
#include "master/frmyw_Gys_Syb.h"
#include "master/frmyw_Kh_Syb.h"
#include "master/partnerfind.h"
#include "master/partnerforms.h"
#include "platform/err.h"
#include "platform/widgets.h"
#include "popups/lbdialogs.h"
#include "printing/deftemplates.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "rules/agreedprices.h"
#include "rules/permissions.h"
#include <QApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

using namespace masterfx;
using namespace partnerfx;

namespace {

QString infoGrid(const Kind& k) { return k.kh ? QStringLiteral("grdSellInfo") : QStringLiteral("grdBuyInfo"); }
QString infoBand(const Kind& k) { return k.kh ? QStringLiteral("bndSellInfo") : QStringLiteral("bndBuyInfo"); }
QString infoTool(const Kind& k, const char* t) { return (k.kh ? QStringLiteral("tolSellInfo") : QStringLiteral("tolBuyInfo")) + QString::fromLatin1(t); }
QString sp(const Kind& k) { return k.s + QStringLiteral("Sp"); }  // KhSp / GysSp
QString lxr(const Kind& k, const char* suffix) { return k.s + QStringLiteral("lxr") + QString::fromLatin1(suffix); }

// Goods 501..507: 自行车, 电风扇 ..., wholesale price 10, 20, ..., purchase price 8, 16, ...
void goods()
{
    const char* names[] = {"自行车", "电风扇", "热水壶", "台灯", "雨伞", "茶杯", "书包"};
    for (int i = 0; i < 7; ++i)
        testsupport::Exec(QStringLiteral("insert into TSp (SpId, SpSplbId, SpCode, SpNum, SpName, SpJldw, SpPfj, SpJhj) values (?,1,?,?,?,'个',?,?)"),
                          {501 + i, QStringLiteral("01-%1").arg(i + 1, 3, 10, QChar('0')), QStringLiteral("S%1").arg(i + 1),
                           QString::fromUtf8(names[i]), 10.0 * (i + 1), 8.0 * (i + 1)});
}

void agreed(const Kind& k, double id, long partner, long spId, double dj, const QString& dfhh = QString())
{
    testsupport::Exec(QStringLiteral("insert into T%1 (%1Id, %1%2Id, %1SpId, %1Dj, %1Dfhh, %1EDate) values (?,?,?,?,?,?)").arg(sp(k), k.s),
                      {id, qlonglong(partner), qlonglong(spId), dj, dfhh, QStringLiteral("2001-02-03 04:05:06")});
}

// The record's agreed prices as "goods=price", by goods.
QStringList prices(const Kind& k, long partner)
{
    QStringList l;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select %1SpId, %1Dj from T%1 where %1%2Id=%3 order by %1SpId").arg(sp(k), k.s).arg(partner));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) l << rs->Fields(0).Str() + u'=' + conv::NumText(rs->Fields(1).Value());
    return l;
}
// Every agreed price of the kind, with its item number and stamp.
QStringList everyPrice(const Kind& k)
{
    QStringList l;
    RecordsetPtr rs = GetRecordSetFromMainDB(
        QStringLiteral("select %1%2Id, %1SpId, %1Dj, %1Dfhh, %1EDate from T%1 order by %1%2Id, %1SpId").arg(sp(k), k.s));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        l << QStringLiteral("%1/%2=%3 %4 %5").arg(rs->Fields(0).Str(), rs->Fields(1).Str(), conv::NumText(rs->Fields(2).Value()),
                                                  rs->Fields(3).Str(), rs->Fields(4).Str());
    return l;
}
QString at(const VSFlexGrid& g, int row, const QString& key) { return g.TextMatrix(row, g.ColIndex(key)); }
// A grid's column, top to bottom.
QStringList column(const VSFlexGrid& g, const QString& key)
{
    QStringList l;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) l << at(g, r, key);
    return l;
}
void push(PartnerWindow& w, long spId, double price, bool usePrice = true)
{
    w.InitRowById(spId, w.grdInfo->Row(), usePrice, price);
}
// The operator 2, holding only these rights.
void grantOnly(const QStringList& rights)
{
    testsupport::Exec(QStringLiteral("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm, CzyMm, CzyBz) values (2, '002', '李四', 'ls', ?, '')"),
                      {EmptyPasswordHash()});
    testsupport::Exec(QStringLiteral("insert into TJs (JsId, JsNum, JsName) values (9,'9','限权')"));
    MainTransaction t;
    QVERIFY(AddJsCzy(9, 2));
    for (const QString& r : rights) {
        const double f = testsupport::Num("select FunctionId from TFunction where FunctionName='" + r + "'");
        QVERIFY2(f > 0, qPrintable(r));
        QVERIFY(SetJsqx(9, long(f), true));
    }
    QVERIFY(t.Commit());
    pdblCurrentCzyId = 2;
    ForgetCachedRights();
}
// The copy chooser's part: tick the customers (none: cancel), confirm the question.
std::function<void(QDialog&)> tick(const QStringList& keys, bool cancel = false)
{
    return [=](QDialog& d) {
        auto* c = qobject_cast<frmpop_SellInfo_CopyTo*>(&d);
        QVERIFY(c);
        if (cancel) return c->btnExit->click();
        for (const QString& key : keys) c->tvwKhTree->Nodes().Item(key)->SetChecked(true);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        c->btnOk->click();
    };
}
// The sales (customers) or receipts (suppliers) of record 100: an older document with
// two lines, a newer one (at midnight) with one; one document of record 101's neighbour.
void history(const Kind& k)
{
    const QString h = k.kh ? QStringLiteral("Pfxsd") : QStringLiteral("Cgjhd");
    const QString price = k.kh ? QStringLiteral("PfxsdMxPfj") : QStringLiteral("CgjhdMxJhj");
    const auto doc = [&](int id, long partner, const char* date) {
        testsupport::Exec(QStringLiteral("insert into T%1 (%1Id, %1Num, %1%2Id, %1Date) values (?,?,?,?)").arg(h, k.s),
                          {id, QStringLiteral("D%1").arg(id), qlonglong(partner), QString::fromLatin1(date)});
    };
    const auto line = [&](int id, int docId, long spId, double p, double sl) {
        testsupport::Exec(QStringLiteral("insert into T%1Mx (%1MxId, %1Mx%1Id, %1MxSpId, %2, %1MxSl, %1MxJe) values (?,?,?,?,?,?)").arg(h, price),
                          {id, docId, qlonglong(spId), p, sl, p * sl});
    };
    doc(1, 100, "2026-01-05 10:30:00");
    doc(2, 100, "2026-03-01 00:00:00");
    doc(3, 102, "2026-04-01 09:00:00");
    line(11, 1, 501, 9.5, 2);
    line(12, 1, 502, 19, 1);
    line(21, 2, 503, 28, 3);
    line(31, 3, 504, 1, 1);
}
// The report names of the print forms shown (a print goes through its print dialog,
// which writes a PDF file here).
struct PrintSpy {
    QTemporaryDir dir;
    QStringList shown;
    int prints = 0;
    PrintSpy()
    {
        SetModalRunner([this](QDialog& d) {
            if (auto* pd = qobject_cast<QPrintDialog*>(&d)) {
                if (auto* f = qobject_cast<frmyw_Bill_Print*>(pd->parentWidget())) shown << f->mstrReportName + QStringLiteral("|print");
                pd->printer()->setOutputFormat(QPrinter::PdfFormat);
                // A file of its own for each print: one that exists would be asked about.
                pd->printer()->setOutputFileName(dir.path() + QStringLiteral("/out%1.pdf").arg(++prints));
                return int(QDialog::Accepted);
            }
            if (auto* f = qobject_cast<frmyw_Bill_Print*>(&d)) shown << f->mstrReportName + u'|' + f->mstrCaption;
            return int(QDialog::Rejected);
        });
    }
    ~PrintSpy() { SetModalRunner({}); }
};
mastersearch::SearchWindow* findOf(PartnerWindow& w, const Kind& k)
{
    w.ExecTool(QStringLiteral("tol") + k.s + QStringLiteral("ListFind"));
    return w.FindForm();
}
} // namespace

class TestPartnerPages : public QObject {
    Q_OBJECT
    printdatatest::NoPrinter m_noPrinter;
private slots:
    void initTestCase() { SetPrinterService(&m_noPrinter); }
    void cleanupTestCase() { SetPrinterService(nullptr); }
    void init()
    {
        agreedprices::SetCopyStepHookForTests({});
        MsgBoxResponder::Clear();
    }

    // A record's contacts come in the order they were made (by id), its goods with
    // agreed prices by the goods' code (case ignored, then by character code, whatever
    // the server's locale), then by the price's id, on both engines: saved in another
    // order.
    void pagesInStableOrder_data() { kindRows(); }
    void pagesInStableOrder()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        const QStringList& codes = listorder::SavedCodes();
        for (int i = 0; i < codes.size(); ++i) {
            testsupport::Exec(QStringLiteral("insert into TSp (SpId, SpSplbId, SpCode, SpNum, SpName, SpJldw) values (?,1,?,'',?,'个')"),
                              {601 + i, codes[i], codes[i]});
            agreed(k, 41 + i, 100, 601 + i, 1);
            testsupport::Exec(QStringLiteral("insert into T%1lxr (%1lxrId, %1lxr%1Id, %1lxrName) values (?,100,?)").arg(k.s),
                              {59 - i, QStringLiteral("联系人%1").arg(59 - i)});
        }
        auto w = open(k);
        openNode(*w, "1K");
        w->grdList->SetRow(1);
        QCOMPARE(cell(*w, 1, k.s + QStringLiteral("Id")), QStringLiteral("100"));
        QCOMPARE(listorder::Column(*w->grdLxr, lxr(k, "Id")), (QStringList{"54", "55", "56", "57", "58", "59"}));
        auto* info = w->findChild<VSFlexGrid*>(infoGrid(k));
        QVERIFY(info);
        QCOMPARE(listorder::Column(*info, QStringLiteral("SpCode")), listorder::ListedCodes());
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QCOMPARE(listorder::Column(*info, sp(k) + QStringLiteral("Id")).mid(tie, 2), (QStringList{"43", "45"}));
    }

    // Contacts: added through the dialog (the name required, the texts as typed, 退出
    // adds nothing), edited in the grid (the name refused when blank, one column written
    // trimmed, the cell as typed), deleted after the question or refused by the check.
    void contacts_data() { kindRows(); }
    void contacts()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        auto w = open(k);
        openNode(*w, "1K");
        VSFlexGrid& g = *w->grdLxr;
        QCOMPARE(g.Cols(), 12);
        {
            Operator op;
            w->ExecTool("tolLxrNew");  // no current record: no dialog
            QCOMPARE(op.shown, 0);
        }
        w->grdList->SetRow(1);
        QVERIFY(enabled(*w, "bndLxr", "tolLxrNew"));
        QVERIFY(!enabled(*w, "bndLxr", "tolLxrDel"));
        {
            Operator op;
            op.then([](QDialog& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("其它联系人"));
                type(d, "txtName", "   ");
                type(d, "txtZw", QStringLiteral("经理"));
                click(d, "btnSave");
                QVERIFY(d.result() != QDialog::Accepted);  // refused: still open
                const char* boxes[] = {"txtTel", "txtFax", "txtMobile", "txtEmail", "txtQQ", "txtMsn", "txtAlibaba", "txtBz"};
                const char* texts[] = {"0571-1", "0571-2", "138", "a@b.cn", "10001", "m@s.cn", "ali", "O'Neil 的备注"};
                for (int i = 0; i < 8; ++i) type(d, boxes[i], QString::fromUtf8(texts[i]));
                type(d, "txtName", QStringLiteral(" 张 三 "));
                click(d, "btnSave");
            });
            w->ExecTool("TOLLXRNEW");
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，保存中止，请修正后重试：\r\n    姓名不能为空；"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("进销存管理系统 提示信息"));
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.Row(), 1);
        const QString lid = at(g, 1, lxr(k, "Id"));
        const QString where = QStringLiteral(" from T%1lxr where %1lxrId=").arg(k.s) + lid;
        QCOMPARE(testsupport::Value("select " + lxr(k, "Name") + where).toString(), QStringLiteral(" 张 三 "));
        QCOMPARE(testsupport::Value("select " + lxr(k, k.kh ? "KhId" : "GysId") + where).toInt(), 100);
        QCOMPARE(testsupport::Value("select " + lxr(k, "Bz") + where).toString(), QStringLiteral("O'Neil 的备注"));
        QCOMPARE(at(g, 1, lxr(k, "Fax")), QStringLiteral("0571-2"));
        {
            Operator op;
            op.then([](QDialog& d) {
                type(d, "txtName", QStringLiteral("李四"));
                click(d, "btnExit");
            });
            w->ExecTool("tolLxrNew");
        }
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(count("select *" + QStringLiteral(" from T%1lxr").arg(k.s)), 1);

        // In the grid: a blank name is refused, another column is written alone, trimmed.
        MsgBoxResponder::Clear();
        const QVariant stamp = testsupport::Value("select " + lxr(k, "NDate") + where);
        editCell(g, 1, lxr(k, "Name"), QStringLiteral("  "));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("姓名不能空。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(at(g, 1, lxr(k, "Name")), QStringLiteral(" 张 三 "));
        QCOMPARE(testsupport::Value("select " + lxr(k, "Name") + where).toString(), QStringLiteral(" 张 三 "));
        MsgBoxResponder::Clear();
        editCell(g, 1, lxr(k, "Tel"), QStringLiteral(" 0571-'9' "));
        QVERIFY(MsgBoxResponder::Records().empty());
        QCOMPARE(at(g, 1, lxr(k, "Tel")), QStringLiteral(" 0571-'9' "));
        QCOMPARE(testsupport::Value("select " + lxr(k, "Tel") + where).toString(), QStringLiteral("0571-'9'"));
        QCOMPARE(testsupport::Value("select " + lxr(k, "Name") + where).toString(), QStringLiteral(" 张 三 "));
        QCOMPARE(testsupport::Value("select " + lxr(k, "Zw") + where).toString(), QStringLiteral("经理"));
        QCOMPARE(testsupport::Value("select " + lxr(k, "NDate") + where), stamp);
        QVERIFY(testsupport::Value("select " + lxr(k, "EDate") + where) == testsupport::Value("select " + lxr(k, "NDate") + where));
        editCell(g, 1, lxr(k, "Name"), QStringLiteral(" 张三 "));
        QCOMPARE(testsupport::Value("select " + lxr(k, "Name") + where).toString(), QStringLiteral("张三"));
        bool cancel = false;
        emit g.BeforeEdit(1, g.ColIndex(lxr(k, "Id")), cancel);
        QVERIFY(cancel);
        cancel = false;
        emit g.BeforeEdit(1, g.ColIndex(lxr(k, "Msn")), cancel);
        QVERIFY(!cancel);

        // Deleting: refused by the check, declined, done.
        refuseDeletesOf(QStringLiteral("T%1lxr").arg(k.s), lxr(k, "Id"));
        MsgBoxResponder::Clear();
        QVERIFY(enabled(*w, "bndLxr", "tolLxrDel"));
        w->ExecTool("tolLxrDel");
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("不能删除该联系人，详细原因如下：\r\n被引用 1 次。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("TVRN"));
        allowDeletesOf(QStringLiteral("T%1lxr").arg(k.s));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbNo);
        w->ExecTool("tolLxrDel");
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除联系人“ 张三 ”吗？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbInformation);
        QCOMPARE(g.Rows(), 2);
        // A use that came while the question was open: 是 is refused in the rule's words.
        MsgBoxResponder::Clear();
        refuseWhileAsked(QStringLiteral("T%1lxr").arg(k.s), lxr(k, "Id"));
        w->ExecTool("tolLxrDel");
        QCOMPARE(boxTexts(), (QStringList{QStringLiteral("确认删除联系人“ 张三 ”吗？"), QStringLiteral("不能删除该联系人，详细原因如下：\r\n被引用 1 次。")}));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("TVRN"));
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(count("select *" + QStringLiteral(" from T%1lxr").arg(k.s)), 1);
        allowDeletesOf(QStringLiteral("T%1lxr").arg(k.s));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w->ExecTool("tolLxrDel");
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(count("select *" + QStringLiteral(" from T%1lxr").arg(k.s)), 0);
        QVERIFY(!enabled(*w, "bndLxr", "tolLxrDel"));
        // The page follows the current record.
        testsupport::Exec(QStringLiteral("insert into T%1lxr (%1lxrId, %1lxr%1Id, %1lxrName) values (7, 100, '王五')").arg(k.s));
        w->grdList->SetRow(2);
        QCOMPARE(g.Rows(), 1);
        w->grdList->SetRow(1);
        QCOMPARE(column(g, lxr(k, "Name")), QStringList{"王五"});
    }

    // Pushes from the goods browser: the first row of an empty grid, several one below
    // the other under the current row, a goods item listed already or stored by another
    // workstation adds no row, the default price by the operator's right.
    void pushes_data() { kindRows(); }
    void pushes()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        goods();
        auto w = open(k);
        openNode(*w, "1K");
        VSFlexGrid& g = *w->grdInfo;
        QCOMPARE(g.objectName(), infoGrid(k));
        push(*w, 501, 12.5);  // no current record: nothing
        QCOMPARE(count("select * from T" + sp(k)), 0);
        w->grdList->SetRow(1);
        push(*w, 501, 12.5);
        QCOMPARE(column(g, "SpId"), QStringList{"501"});
        QCOMPARE(g.Row(), 1);
        push(*w, 502, 20);
        g.SetRow(1);
        push(*w, 503, 30);
        push(*w, 504, 40);
        QCOMPARE(column(g, "SpId"), (QStringList{"501", "503", "504", "502"}));
        QCOMPARE(g.Row(), 3);
        QCOMPARE(column(g, "SpName"), (QStringList{"自行车", "热水壶", "台灯", "电风扇"}));
        QCOMPARE(column(g, "SpPicture"), (QStringList{"无图片", "无图片", "无图片", "无图片"}));
        QCOMPARE(prices(k, 100), (QStringList{"501=12.5", "502=20", "503=30", "504=40"}));
        QVERIFY(QDateTime::fromString(at(g, 1, sp(k) + "EDate"), "yyyy-MM-dd HH:mm:ss").isValid());
        // Listed already: nothing written, nothing said, the current row stays.
        g.SetRow(2);
        MsgBoxResponder::Clear();
        push(*w, 502, 99);
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(prices(k, 100).size(), 4);
        QVERIFY(MsgBoxResponder::Records().empty());
        // Stored by another workstation since the page was filled: shown, not doubled.
        agreed(k, 9001, 100, 505, 7);
        push(*w, 505, 99);
        QCOMPARE(count(QStringLiteral("select * from T%1 where %1SpId=505").arg(sp(k))), 1);
        QCOMPARE(at(g, 3, sp(k) + "Dj"), QStringLiteral("7"));
        QCOMPARE(at(g, 3, "SpId"), QStringLiteral("505"));
        // Without a price from the browser: the goods' own, which the operator may see.
        push(*w, 506, 0, false);
        QCOMPARE(prices(k, 100).last(), k.kh ? QStringLiteral("506=60") : QStringLiteral("506=48"));
        grantOnly({k.kh ? QStringLiteral("KhSjml_Gl") : QStringLiteral("GysJjml_Gl")});
        auto limited = open(k);
        openNode(*limited, "1K");
        limited->grdList->SetRow(1);
        QCOMPARE(limited->grdInfo->Rows(), 7);
        push(*limited, 507, 0, false);
        QCOMPARE(prices(k, 100).last(), QStringLiteral("507=0"));
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        QVERIFY(MsgBoxResponder::Records().empty());

        if (k.kh) {
            // The same-price category: a push reaches every customer of it.
            rec(k, 301, 11, codeText("0101", 2), QStringLiteral("C2"), QStringLiteral("卯"));
            openNode(*w, "11K");
            w->grdList->SetRow(1);
            push(*w, 501, 15);
            QCOMPARE(prices(k, 300), QStringList{"501=15"});
            QCOMPARE(prices(k, 301), QStringList{"501=15"});
        }
    }

    // Price and item-number edits: the leading number (0 without one), the stamp of the
    // change, the category spread; the cells keep what the operator sees.  Deletes ask
    // first, or are refused by the check.
    // A barcode scanned into an agreed price (its digits, then Enter, into the cell that
    // has the focus) is refused in one box before anything is stored: a goods' barcode
    // (an EAN-13, an EAN-8) or thirteen digits no goods has.  The cell and the stored
    // price stay.
    void scanIntoAgreedPriceRefused_data() { kindRows(); }
    void scanIntoAgreedPriceRefused()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        goods();
        testsupport::Exec("update TSp set SpTm='6940000000028' where SpId=502");
        testsupport::Exec("update TSp set SpTm='69400035' where SpId=503");
        agreed(k, 1, 100, 501, 10);
        auto w = open(k);
        openNode(*w, "1K");
        w->grdList->SetRow(1);
        VSFlexGrid& g = *w->grdInfo;
        for (int i = 0; i < w->tabMain->count(); ++i)
            if (w->tabMain->widget(i)->isAncestorOf(&g)) w->tabMain->setCurrentIndex(i);
        w->resize(1200, 800);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const int c = g.ColIndex(sp(k) + "Dj");
        QVERIFY(c >= 0 && g.isVisible());
        const QString caption = g.TextMatrix(g.FixedRows() - 1, c).trimmed();
        for (const auto& [typed, words] : testsupport::kRefusedScans) {
            MsgBoxResponder::Clear();
            g.setFocus();
            g.SetRow(1);
            g.SetCol(c);
            for (const char ch : QByteArray(typed)) QTest::keyClick(QApplication::focusWidget(), ch);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QCOMPARE(boxTexts(), QStringList{QString::fromUtf8(words).arg(caption, QString::fromLatin1(typed))});
            QCOMPARE(at(g, 1, sp(k) + "Dj"), QStringLiteral("10"));
            QCOMPARE(prices(k, 100), QStringList{"501=10"});
        }
    }

    void editsAndDeletes_data() { kindRows(); }
    void editsAndDeletes()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        goods();
        agreed(k, 1, 100, 501, 10, QStringLiteral("A-1"));
        agreed(k, 2, 100, 502, 20);
        if (k.kh) {
            rec(k, 301, 11, codeText("0101", 2), QStringLiteral("C2"), QStringLiteral("卯"));
            agreed(k, 3, 300, 501, 1);
            agreed(k, 4, 301, 501, 2);
        }
        auto w = open(k);
        openNode(*w, "1K");
        w->grdList->SetRow(1);
        VSFlexGrid& g = *w->grdInfo;
        QCOMPARE(column(g, "SpId"), (QStringList{"501", "502"}));
        QCOMPARE(at(g, 1, sp(k) + "EDate"), QStringLiteral("2001-02-03 04:05:06"));
        const QString dj = sp(k) + "Dj";
        struct Case {
            const char* typed;
            const char* shown;
            double stored;
            size_t boxes;
        };
        // A text that is no figure is refused (one box), the price kept as it was: "1e2"
        // too (no exponent); commas group thousands as the program shows figures.
        const Case cases[] = {{"１２．５", "12.5", 12.5, 0}, {"12.5元", "12.5", 12.5, 1}, {"abc", "12.5", 12.5, 1},
                              {" -3", "-3", -3, 0},         {"1,234.5", "1234.5", 1234.5, 0},
                              {"1e2", "1234.5", 1234.5, 1}};
        const testsupport::ShopMoment before;
        for (const Case& c : cases) {
            MsgBoxResponder::Clear();
            editCell(g, 1, dj, QString::fromUtf8(c.typed));
            QCOMPARE(MsgBoxResponder::Records().size(), c.boxes);
            QCOMPARE(at(g, 1, dj), QString::fromLatin1(c.shown));
            QCOMPARE(testsupport::Num(QStringLiteral("select %1Dj from T%1 where %1Id=1").arg(sp(k))), c.stored);
        }
        MsgBoxResponder::Clear();
        // The edit is stamped (date, operator, workstation); the cell keeps its old time.
        const QString row1 = QStringLiteral(" from T%1 where %1Id=1").arg(sp(k));
        QVERIFY(testsupport::TakenNow(before, testsupport::Value("select " + sp(k) + "EDate" + row1).toDateTime()));
        QCOMPARE(testsupport::Num("select " + sp(k) + "ECzyId" + row1), 1.0);
        QCOMPARE(testsupport::Num("select " + sp(k) + "EPcNum" + row1), double(plngPcNum));
        QCOMPARE(at(g, 1, sp(k) + "EDate"), QStringLiteral("2001-02-03 04:05:06"));
        QCOMPARE(testsupport::Num(QStringLiteral("select %1Dj from T%1 where %1Id=2").arg(sp(k))), 20.0);
        bool cancel = false;
        for (const char* key : {"SpCode", "SpName", "SpId"}) {
            cancel = false;
            emit g.BeforeEdit(1, g.ColIndex(QString::fromLatin1(key)), cancel);
            QVERIFY2(cancel, key);
        }
        for (const QString& key : {QStringLiteral("SpPicture"), dj}) {
            cancel = false;
            emit g.BeforeEdit(1, g.ColIndex(key), cancel);
            QVERIFY(!cancel);
        }
        cancel = false;
        emit g.BeforeEdit(1, g.ColIndex(sp(k) + "EDate"), cancel);
        QVERIFY(cancel);
        editCell(g, 1, "SpPicture", QStringLiteral("typed"));
        QCOMPARE(at(g, 1, "SpPicture"), QStringLiteral("无图片"));
        if (k.kh) {
            testsupport::Exec("update TKhSp set KhSpEDate='2001-02-03 04:05:06', KhSpECzyId=NULL where KhSpId=1");
            editCell(g, 1, "KhSpDfhh", QStringLiteral(" X'1 "));
            QCOMPARE(at(g, 1, "KhSpDfhh"), QStringLiteral(" X'1 "));
            QCOMPARE(testsupport::Value("select KhSpDfhh from TKhSp where KhSpId=1").toString(), QStringLiteral("X'1"));
            QVERIFY(testsupport::Value("select KhSpEDate from TKhSp where KhSpId=1").toDateTime().date().year() > 2001);
            QCOMPARE(testsupport::Num("select KhSpECzyId from TKhSp where KhSpId=1"), 1.0);
            // The same-price category spreads an edited price; a delete stays its own.
            openNode(*w, "11K");
            w->grdList->SetRow(1);
            editCell(g, 1, "KhSpDj", QStringLiteral("8.8"));
            QCOMPARE(prices(k, 301), QStringList{"501=8.8"});
            QCOMPARE(prices(k, 300), QStringList{"501=8.8"});
            g.SetRow(1);
            MsgBoxResponder::PushAnswer(vb::vbYes);
            w->ExecTool("tolSellInfoDel");
            QCOMPARE(prices(k, 300), QStringList());
            QCOMPARE(prices(k, 301), QStringList{"501=8.8"});
            openNode(*w, "1K");
            w->grdList->SetRow(1);
        }

        // Deleting.
        const QString table = "T" + sp(k);
        refuseDeletesOf(table, sp(k) + "Id");
        MsgBoxResponder::Clear();
        g.SetRow(2);
        QVERIFY(enabled(*w, infoBand(k), infoTool(k, "Del")));
        w->ExecTool(infoTool(k, "Del"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("不能删除该") + (k.kh ? "售价" : "进价") + QStringLiteral("信息，详细原因如下：\r\n被引用 1 次。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("TVRN"));
        allowDeletesOf(table);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbNo);
        w->ExecTool(infoTool(k, "Del"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认删除商品“电风扇”的") + (k.kh ? "售价" : "进价") + QStringLiteral("信息吗？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(g.Rows(), 3);
        // A use that came while the question was open: 是 is refused in the rule's words.
        MsgBoxResponder::Clear();
        refuseWhileAsked(table, sp(k) + "Id");
        w->ExecTool(infoTool(k, "Del"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("不能删除该") + (k.kh ? "售价" : "进价") + QStringLiteral("信息，详细原因如下：\r\n被引用 1 次。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("TVRN"));
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(prices(k, 100).size(), 2);
        allowDeletesOf(table);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w->ExecTool(infoTool(k, "Del"));
        QCOMPARE(column(g, "SpId"), QStringList{"501"});
        QCOMPARE(prices(k, 100), QStringList{"501=1234.5"});
    }

    // The enabling of the page tools, and the print tools reaching their builders.
    void toolsAndPrints_data() { kindRows(); }
    void toolsAndPrints()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        goods();
        agreed(k, 1, 100, 501, 10);
        history(k);
        WriteDefaultTemplates(pstrAppPath);
        auto w = open(k);
        openNode(*w, "1K");
        const QStringList rowTools = k.kh ? QStringList{"Del", "Preview", "Print", "CopyTo"} : QStringList{"Del", "Preview", "Print"};
        const auto toolsOn = [&](bool on) {
            for (const QString& t : rowTools) QVERIFY2(enabled(*w, infoBand(k), infoTool(k, qPrintable(t))) == on, qPrintable(t));
            if (k.kh) QVERIFY(enabled(*w, "bndSellInfo", "tolSellInfoCopyAllTo"));
            if (!k.kh)
                for (const char* t : {"tolBuyHistoryPreview", "tolBuyHistoryPrint"}) QVERIFY(enabled(*w, "bndBuyHistory", t));
        };
        toolsOn(false);
        PrintSpy spy;
        // No current record: the print tools do nothing.
        w->ExecTool(infoTool(k, "Preview"));
        if (!k.kh) w->ExecTool("tolBuyHistoryPreview");
        QVERIFY(spy.shown.isEmpty());
        w->grdList->SetRow(2);  // 101: nothing agreed
        toolsOn(false);
        w->ExecTool(infoTool(k, "Print"));
        QVERIFY(spy.shown.isEmpty());
        w->grdList->SetRow(1);
        toolsOn(false);  // the page has rows, none of them current yet
        w->grdInfo->SetRow(1);
        toolsOn(true);
        w->ExecTool(infoTool(k, "Preview"));
        w->ExecTool(infoTool(k, "Print"));
        if (!k.kh) {
            w->ExecTool("tolBuyHistoryPreview");
            w->ExecTool("tolBuyHistoryPrint");
        }
        const QStringList expected = k.kh ? QStringList{"KhSpList|客户商品目录", "KhSpList|print"}
                                          : QStringList{"GysSpList|供应商供货目录", "GysSpList|print", "GysBuyHistory|供应商供货历史",
                                                        "GysBuyHistory|print"};
        QCOMPARE(spy.shown, expected);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The history: every line of the record's documents, newest document first, read only.
    void historyPage_data() { kindRows(); }
    void historyPage()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        goods();
        history(k);
        auto w = open(k);
        openNode(*w, "1K");
        w->grdList->SetRow(1);
        VSFlexGrid& g = *w->grdHistory;
        const QString date = k.kh ? QStringLiteral("PfxsdDate") : QStringLiteral("CgjhdDate");
        const QString price = k.kh ? QStringLiteral("PfxsdMxPfj") : QStringLiteral("CgjhdMxJhj");
        QCOMPARE(column(g, "SpId").first(), QStringLiteral("503"));
        QStringList rest = column(g, "SpId").mid(1);
        rest.sort();
        QCOMPARE(rest, (QStringList{"501", "502"}));
        QCOMPARE(column(g, date), (QStringList{"2026-03-01 00:00:00", "2026-01-05 10:30:00", "2026-01-05 10:30:00"}));
        QCOMPARE(at(g, 1, price), QStringLiteral("28"));
        QCOMPARE(at(g, 1, k.kh ? "PfxsdMxSl" : "CgjhdMxSl"), QStringLiteral("3"));
        QCOMPARE(at(g, 1, k.kh ? "PfxsdMxJe" : "CgjhdMxJe"), QStringLiteral("84"));
        QCOMPARE(g.ColKey(g.ColIndex(price)), price);
        QCOMPARE(g.TextMatrix(0, g.ColIndex(date)), QStringLiteral("购货时间"));
        bool cancel = false;
        emit g.BeforeEdit(1, g.ColIndex(price), cancel);
        QVERIFY(cancel);
        w->grdList->SetRow(2);
        QCOMPARE(g.Rows(), 1);
    }

    // Copying a customer's prices: one goods item or the whole list, targets overwritten
    // and added, the own customer allowed, Cancel writing nothing, an empty list still
    // "同步完成。", and a failure midway leaving every target as it was.
    void copies_data() { testsupport::AddEngineRows(); }
    void copies()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = kindOf(true);
        ground(k);
        goods();
        agreed(k, 1, 100, 501, 12.5, QStringLiteral("X"));
        agreed(k, 2, 100, 502, 20);
        agreed(k, 3, 101, 501, 1);
        agreed(k, 4, 101, 503, 3);
        rec(k, 301, 11, codeText("0101", 2), QStringLiteral("C2"), QStringLiteral("卯"));
        auto w = open(k);
        openNode(*w, "1K");
        w->grdList->SetRow(1);
        w->grdInfo->SetRow(1);
        const QStringList before = everyPrice(k);
        {
            Operator op;
            op.then(tick({}, true));
            w->ExecTool("tolSellInfoCopyTo");
            QCOMPARE(op.shown, 1);
        }
        QCOMPARE(everyPrice(k), before);
        QVERIFY(MsgBoxResponder::Records().empty());
        {
            Operator op;
            op.then(tick({"101C", "102C", "100C", "300C"}));
            w->ExecTool("tolSellInfoCopyTo");
        }
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("同步完成。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(prices(k, 101), (QStringList{"501=12.5", "503=3"}));
        QCOMPARE(prices(k, 102), QStringList{"501=12.5"});
        QCOMPARE(prices(k, 100), (QStringList{"501=12.5", "502=20"}));
        QCOMPARE(prices(k, 300), QStringList{"501=12.5"});
        QCOMPARE(prices(k, 301), QStringList());  // the target's category does not spread it
        QCOMPARE(testsupport::Value("select KhSpDfhh from TKhSp where KhSpKhId=102").toString(), QString());
        QVERIFY(testsupport::Value("select KhSpEDate from TKhSp where KhSpId=3").toDateTime().date().year() > 2001);
        QCOMPARE(w->grdInfo->Rows(), 3);

        // The whole list; a failure at the second target undoes the first as well.
        MsgBoxResponder::Clear();
        const QStringList beforeAll = everyPrice(k);
        agreedprices::SetCopyStepHookForTests([](long kh, long) {
            if (kh == 103) throw VbError(errnum::kInvalidUse, QStringLiteral("injected"));
        });
        {
            Operator op;
            op.then(tick({"102C", "103C"}));
            w->ExecTool("tolSellInfoCopyAllTo");
        }
        agreedprices::SetCopyStepHookForTests({});
        QCOMPARE(everyPrice(k), beforeAll);
        QVERIFY(!MsgBoxResponder::Records().empty());
        QVERIFY(MsgBoxResponder::Last().text != QStringLiteral("同步完成。"));
        {
            Operator op;
            op.then(tick({"102C", "103C"}));
            w->ExecTool("tolSellInfoCopyAllTo");
        }
        QCOMPARE(prices(k, 102), (QStringList{"501=12.5", "502=20"}));
        QCOMPARE(prices(k, 103), (QStringList{"501=12.5", "502=20"}));

        // An empty list copies nothing and still reports.
        w->grdList->SetRow(5);  // 104: nothing agreed
        QCOMPARE(w->grdInfo->Rows(), 1);
        QVERIFY(!enabled(*w, "bndSellInfo", "tolSellInfoCopyTo"));
        MsgBoxResponder::Clear();
        const QStringList beforeEmpty = everyPrice(k);
        {
            Operator op;
            op.then(tick({"101C"}));
            w->ExecTool("tolSellInfoCopyAllTo");
        }
        QCOMPARE(everyPrice(k), beforeEmpty);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("同步完成。"));
        // Nothing ticked: nothing written, the same report.
        w->grdList->SetRow(1);
        MsgBoxResponder::Clear();
        {
            Operator op;
            op.then(tick({}));
            w->ExecTool("tolSellInfoCopyAllTo");
        }
        QCOMPARE(everyPrice(k), beforeEmpty);
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("同步完成。"));
    }

    // The three search forms list what they find by code (case ignored, then by
    // character code, whatever the server's locale), then by id, on both engines: the
    // records saved in another order.
    void searchInStableOrder_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("stem");
        for (DbEngine e : testsupport::Engines())
            for (const char* s : {"Sp", "Kh", "Gys"})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + u'/' + QString::fromLatin1(s))) << int(e) << QString::fromLatin1(s);
    }
    void searchInStableOrder()
    {
        QFETCH(QString, stem);
        MasterDb db(testsupport::CurrentEngine());
        const QStringList& codes = listorder::SavedCodes();
        for (int i = 0; i < codes.size(); ++i) {
            if (stem == QLatin1String("Sp"))
                testsupport::Exec(QStringLiteral("insert into TSp (SpId, SpSplbId, SpCode, SpNum, SpName, SpJldw) values (?,1,?,'',?,'个')"),
                                  {601 + i, codes[i], codes[i]});
            else
                rec(kindOf(stem == QLatin1String("Kh")), 601 + i, 1, codes[i], QStringLiteral("N%1").arg(i), codes[i]);
        }
        std::unique_ptr<QWidget> made(formregistry::Create(QStringLiteral("frmyw_") + stem + QStringLiteral("_Find")));
        auto* f = qobject_cast<mastersearch::SearchWindow*>(made.get());
        QVERIFY(f);
        f->btnQry->click();
        QCOMPARE(listorder::Column(*f->grdView, stem + QStringLiteral("Code")), listorder::ListedCodes());
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QCOMPARE(listorder::Column(*f->grdView, stem + QStringLiteral("Id")).mid(tie, 2), (QStringList{"603", "605"}));
    }

    // The search forms: every record without criteria, criteria joined by "and", blanks
    // ignored, quotes and parts of codes, the count, locate, hiding keeps it all.
    void search_data() { kindRows(); }
    void search()
    {
        MasterDb db(testsupport::CurrentEngine());
        const Kind k = currentKind();
        ground(k);
        testsupport::Exec(QStringLiteral("update T%1 set %1Tel='0571-88' where %1Id in (100, 102, 300)").arg(k.s));
        testsupport::Exec(QStringLiteral("update T%1 set %1Adr='杭州' where %1Id in (102, 201)").arg(k.s));
        auto w = open(k);
        mastersearch::SearchWindow* f = findOf(*w, k);
        QVERIFY(f);
        QCOMPARE(f->objectName(), QStringLiteral("frmyw_%1_Find").arg(k.s));
        QCOMPARE(f->windowTitle(), k.kh ? QStringLiteral("查找客户") : QStringLiteral("查找供应商"));
        QCOMPARE(f->lblJls->text(), QStringLiteral("0 条记录"));
        QCOMPARE(f->grdView->Cols(), k.kh ? 23 : 22);
        QCOMPARE(f->grdView->ColWidth(f->grdView->ColIndex(k.col("Num"))), k.kh ? 915 : 585);
        struct Case {
            std::vector<std::pair<const char*, const char*>> criteria;
            QStringList ids;
        };
        const std::vector<Case> cases = {
            {{}, {"100", "101", "102", "103", "104", "200", "201", "300"}},
            {{{"txtTel", "0571"}}, {"100", "102", "300"}},
            {{{"txtTel", "0571"}, {"txtAdr", "杭州"}}, {"102"}},
            {{{"txtTel", "   "}, {"txtAdr", " 杭州 "}}, {"102", "201"}},
            {{{"txtName", "O'戊"}}, {"104"}},
            {{{"txtCode", "01-00"}}, {"100", "101", "102", "103", "104", "300"}},
            {{{"txtCode", "1-001"}}, {"100", "300"}},
            {{{"txtNum", "ZZZ"}}, {}},
        };
        for (const Case& c : cases) {
            f->btnReset->click();
            for (const auto& [box, text] : c.criteria) f->Criteria(QString::fromLatin1(box))->SetText(QString::fromUtf8(text));
            f->btnQry->click();
            QStringList ids = column(*f->grdView, k.col("Id"));
            ids.sort();
            QCOMPARE(ids, c.ids);
            QCOMPARE(f->lblJls->text(), QString::number(c.ids.size()) + QStringLiteral(" 条记录"));
            QCOMPARE(f->grdView->Row(), c.ids.isEmpty() ? f->grdView->Row() : 1);
        }
        // Reset empties the boxes and leaves the results.
        f->btnReset->click();
        f->Criteria("txtName")->SetText(QStringLiteral("寅"));
        f->btnQry->click();
        f->Criteria("txtTel")->SetText(QStringLiteral("x"));
        f->btnReset->click();
        QCOMPARE(f->Criteria("txtName")->Text(), QString());
        QCOMPARE(f->grdView->Rows(), 2);
        f->Criteria("txtName")->SetText(QStringLiteral("寅"));
        // Locate: the window selects the record's category and row; the form stays.
        f->show();
        f->btnGo->click();
        QCOMPARE(w->tvwSyb->SelectedItem()->Key(), QStringLiteral("11K"));
        QCOMPARE(cell(*w, w->grdList->Row(), k.col("Name")), QStringLiteral("寅"));
        QVERIFY(f->isVisible());
        // 关闭 hides; the tool shows the same form with its criteria and results.
        f->btnExit->click();
        QVERIFY(!f->isVisible());
        QCOMPARE(findOf(*w, k), f);
        QVERIFY(f->isVisible());
        QCOMPARE(f->Criteria("txtName")->Text(), QStringLiteral("寅"));
        QCOMPARE(f->lblJls->text(), QStringLiteral("1 条记录"));
        f->close();  // the window system's close hides as well
        QVERIFY(!f->isVisible());
        QCOMPARE(findOf(*w, k), f);
        // A locate without its window is refused plainly.
        QPointer<mastersearch::SearchWindow> guard(f);
        f->frmTarget = nullptr;
        MsgBoxResponder::Clear();
        f->btnGo->click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("窗口“frmyw_%1_Syb”不可用。").arg(k.s));
        // The window takes its search form with it.
        w.reset();
        QVERIFY(guard.isNull());
    }

    // Both windows with each page filled and both search forms, as pictures.
    void render_data() { testsupport::AddEngineRows(); }
    void render()
    {
        testsupport::SqliteOnly("one set of pictures");
        MasterDb db(testsupport::CurrentEngine());
        goods();
        for (bool kh : {true, false}) {
            const Kind k = kindOf(kh);
            ground(k);
            history(k);
            agreed(k, 1, 100, 501, 12.5, kh ? QStringLiteral("HZ-01") : QString());
            agreed(k, 2, 100, 502, 20);
            testsupport::Exec(QStringLiteral("insert into T%1lxr (%1lxrId, %1lxr%1Id, %1lxrName, %1lxrZw, %1lxrTel, %1lxrMobile, %1lxrBz) "
                                             "values (1, 100, '张三', '采购经理', '0571-88886666', '13800000000', '周一至周五在')")
                                  .arg(k.s));
            auto w = open(k);
            openNode(*w, "1K");
            w->grdList->SetRow(1);
            const QString name = QStringLiteral("frmyw_%1_Syb_").arg(k.s);
            for (int tab = 0; tab < 3; ++tab) {
                w->tabMain->setCurrentIndex(tab);
                grabTo(*w, name + QString::number(tab + 1) + QStringLiteral(".png"));
            }
            mastersearch::SearchWindow* f = findOf(*w, k);
            f->Criteria("txtCode")->SetText(QStringLiteral("01"));
            f->btnQry->click();
            grabTo(*f, QStringLiteral("frmyw_%1_Find.png").arg(k.s));
            QVERIFY(f->grdView->Rows() > 1);
        }
        frmyw_Lxr dlg;
        dlg.Init();
        grabTo(dlg, QStringLiteral("frmyw_Lxr.png"));
    }
};

TVRN_TEST_MAIN(TestPartnerPages)
#include "tst_partnerpages.moc"
