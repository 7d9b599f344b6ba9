// The purchase receipt's print from PrintBill("Cgjhd", …) through the builder, the
// print form and its default template, against receipts written by the record
// writers, on both engines: parameters, detail rows, price rights, the tree and its
// menu, the refusals, printing to PDF, and the preview rendered for a look.
#include "testsupport.h"
#include "printdatatest.h"
#include "found.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/bands.h"
#include "platform/err.h"
#include "platform/imagelist.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "printing/billprint.h"
#include "printing/billprint/billprintkinds.h"
#include "printing/deftemplates.h"
#include "printing/layout/layout.h"
#include "printing/paper.h"
#include "printing/paramset.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "printing/printform/rptpreview.h"
#include "printing/rptfiles.h"
#include "records/doc_writers_purchase.h"
#include "records/doc_writers_sales.h"
#include "records/master_writers.h"
#include "rules/chinese.h"
#include "rules/permissions.h"
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

namespace {

// Stands for a workstation without any printer, whatever the machine running the tests has
// installed. With no default printer name a direct print has to go through the print dialog, which
// the tests answer with a PDF file.
class NoPrinter : public PrinterService {
public:
    QString DefaultPrinterName() const override { return QString(); }
    std::vector<PaperForm> OwnForms(const QString&) const override { return {}; }
};

// The ids of the stored receipt and of the master rows it points to, so a test can store a further
// document, such as a sale, on the same masters. The id is a double as the record writers return
// it; the tests cast it to qint64 for PrintBill.
struct Receipt {
    double id = 0;
    long gys = 0, sp1 = 0, sp2 = 0, sp3 = 0;
    long ck = 0, yhfs = 0, jsfs = 0, ywy = 0;
};

// Gives the folder beside the test program where pictures are saved for a look. mkpath also
// succeeds when the folder is already there, and the path ends in a slash so that callers can
// append a file name directly.
QString renderDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(dir);
    return dir;
}

// The program folder's templates and a receipt of three lines stored out of order:
// goods 1 has the supplier's own item number, goods 2 only another supplier's.
Receipt receiptFixture(int lineCount = 3, double qtfy = 0)
{
    // The engine comes from the current test row. The templates are written under pstrAppPath, so
    // each caller sets up its ProgramFolder before calling this fixture.
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    testsupport::CreateCfgStore();
    WriteDefaultTemplates(pstrAppPath);
    Receipt r;
    // Operator 1, who holds every right, saves the receipt.
    testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (1, '001', '管理员', 'admin')");
    // The operator must be set before the writers run, because the receipt takes its operator from
    // here: receiptData later expects this operator's name among the parameters.
    pdblCurrentCzyId = 1;
    testsupport::Saved([&] {
        r.gys = TGys_Addnew(0, "01", "G01", "华南供应", "华南供应有限公司", "020-1", "020-2", "139", "广州", "510000", "李四",
                            "g@x.cn", "www.g.cn", "1", "m", "ali", "工行", "6222", "440", "老客户", false, false);
        const long other = TGys_Addnew(0, "02", "G02", "别家", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                       false, false);
        const long jsfs = TJsfs_Addnew("01", "月结", "");
        const long yhfs = TYhfs_Addnew("01", "快递", "");
        const long ywy = TYwy_Addnew("Y1", "张三", "137", "深圳", "", 0);
        const long ck = TCk_Addnew("01", "总仓", "");
        r.ck = ck;
        r.yhfs = yhfs;
        r.jsfs = jsfs;
        r.ywy = ywy;
        r.sp1 = TSp_Addnew("01", "690001", "SP-1", "螺丝刀", "大号", "上海", "把", 0, 5, 5, 5, 5, 5, 3, 8, 2.5, "", r.gys, true);
        r.sp2 = TSp_Addnew("01", "690002", "SP-2", "扳手", "", "", "个", 0, 6, 6, 6, 6, 6, 4, 9, 3.5, "", r.gys, true);
        r.sp3 = TSp_Addnew("01", "690003", "SP-3", "钳子", "", "", "个", 0, 7, 7, 7, 7, 7, 5, 10, 4.5, "", r.gys, true);
        // Goods 3 gets no item number row at all. The three goods thus cover the supplier's own
        // number, a number of another supplier only, and none; the last two must both come out as
        // Null.
        TGysSp_Addnew(r.sp1, r.gys, 3, "", "GY-001");
        TGysSp_Addnew(r.sp2, other, 4, "", "OTHER-2");
        const QDateTime day(QDate(2026, 12, 1), QTime(9, 30, 0));
        // The header totals are fixed figures and not sums of the lines, so the tests can expect
        // 1234.56 whatever the line count. Only the extra fee moves the grand total: a fee of 20
        // gives 1254.56.
        r.id = TCgjhd_Addnew("CG20261201-001", "LH-9", r.gys, ck, yhfs, jsfs, day, day.addDays(30), ywy, "备注甲", "月底结",
                             lineCount, 6, 1234.56, qtfy, 1234.56 + qtfy);
        const long sps[] = {r.sp1, r.sp2, r.sp3};
        // Stored out of order: index 3 first.
        for (int i = lineCount; i >= 1; --i)
            TCgjhdMx_Addnew(r.id, sps[(i - 1) % 3], 1.5 * i, i, 1.5 * i * i, "", "1把", i, "1把", "");
    });
    return r;
}

// Collects the ParaName column in row order. It walks a clone, so the position of the caller's
// recordset does not move and the same data can be read again afterwards.
QStringList names(RecordsetPtr rs, int from = 0)
{
    QStringList out;
    RecordsetPtr v = rs->Clone();
    for (v->MoveFirst(); !v->IsEOF(); v->MoveNext()) out << v->Fields("ParaName").Str();
    return out.mid(from);
}

// Counts the page objects in the raw bytes of the PDF, which works as long as they stand
// uncompressed in the file. The lookahead leaves out "/Type /Pages", the node that groups pages. A
// file that cannot be opened gives -1, so it differs from a file without pages, which gives 0.
int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // Latin-1 turns every byte into exactly one character, so the binary streams in the file
    // cannot break the conversion.
    const QString text = QString::fromLatin1(f.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// Runs the print form's modal showing through `onForm`; a print dialog prints to `pdf`.
struct Runner {
    // Read only when a print dialog appears, so it may be set before or after install() but must
    // be set before PrintBill.
    QString pdf;
    std::function<void(frmyw_Bill_Print&)> onForm;
    int formsShown = 0, printDialogs = 0;
    // The installed function keeps a pointer to this Runner, so the object has to stay where it is
    // until its destructor takes the function out again.
    void install()
    {
        SetModalRunner([this](QDialog& d) {
            // The dialog is not shown: its printer is switched to PDF output and the dialog
            // reports acceptance, after which the calling code prints as if the operator had
            // confirmed.
            if (auto* pd = qobject_cast<QPrintDialog*>(&d)) {
                ++printDialogs;
                pd->printer()->setOutputFormat(QPrinter::PdfFormat);
                pd->printer()->setOutputFileName(pdf);
                return int(QDialog::Accepted);
            }
            if (auto* f = qobject_cast<frmyw_Bill_Print*>(&d)) {
                // Counted before the callback runs, so a form is counted even when a check in the
                // callback fails. A failed QVERIFY in a callback returns from the callback only;
                // the test goes on after PrintBill.
                ++formsShown;
                if (onForm) onForm(*f);
            }
            // Both the print form and any other dialog end as cancelled. A rename dialog opened
            // from the form's menu therefore changes nothing.
            return int(QDialog::Rejected);
        });
    }
    // Takes the function out before the Runner is gone; a dialog opened later would otherwise call
    // into a destroyed object. This also holds when a failed check leaves the test early.
    ~Runner() { SetModalRunner({}); }
};

} // namespace

// The tests that print or read documents run once for each engine row and build their own program
// folder and database through receiptFixture. The last three work on the tables of print kinds and
// templates alone and need no database.
class TestBillPrint : public QObject {
    Q_OBJECT
    NoPrinter m_noPrinter;
private slots:
    // The service is a member of the test object, so it lives as long as it is installed;
    // cleanupTestCase takes it out before the object goes.
    void initTestCase() { SetPrinterService(&m_noPrinter); }
    void cleanupTestCase() { SetPrinterService(nullptr); }
    // Qt calls this before each test row, so the message boxes a test looks at are its own and an
    // empty list really means that nothing was said.
    void init() { MsgBoxResponder::Clear(); }

    void receiptData_data() { testsupport::AddEngineRows(); }
    // Checks the print data straight from the builder, without form or template: first the
    // parameters, then the detail rows, then the same receipt for an operator without price
    // rights.
    void receiptData()
    {
        testsupport::ProgramFolder home;
        pstrGsName = QStringLiteral("本公司");
        const Receipt r = receiptFixture();
        // Looked up in capitals on purpose: the code of a kind is found whatever its letter case,
        // while the other tests ask for "Cgjhd".
        const BillPrintKind* kind = FindBillPrintKind("CGJHD");
        QVERIFY(kind);
        auto d = BuildBillPrintData(*kind, r.id);
        QVERIFY(d);
        // 17 company rows, the linked rows in the fixed order, the 14 header rows.
        const QStringList all = names(d->para);
        QCOMPARE(all.size(), 17 + 30 + 14);
        // The linked rows fill positions 17 to 46: 18 for the supplier, 2 each for Ck, Jsfs and
        // Yhfs, 4 for Ywy and 2 for Czy, which makes 30. The header rows therefore start at 47. A
        // row added to one block moves every offset after it.
        QCOMPARE(all.at(17), QStringLiteral("GysNum"));
        QCOMPARE(all.at(17 + 18), QStringLiteral("CkNum"));
        QCOMPARE(all.at(17 + 20), QStringLiteral("JsfsNum"));
        QCOMPARE(all.at(17 + 22), QStringLiteral("YhfsNum"));
        QCOMPARE(all.at(17 + 24), QStringLiteral("YwyNum"));
        QCOMPARE(all.at(17 + 28), QStringLiteral("CzyNum"));
        QCOMPARE(all.mid(47), (QStringList{"CgjhdNum", "CgjhdDate", "CgjhdJsqx", "CgjhdJsbz", "CgjhdBz", "CgjhdLhdh", "CgjhdJls",
                                           "CgjhdSlh", "CgjhdJeh", "CgjhdJehCnMoney", "CgjhdQtfy", "CgjhdQtfyCnMoney", "CgjhdZje",
                                           "CgjhdZjeCnMoney"}));
        QVERIFY(!all.contains("CgjhdYf", Qt::CaseInsensitive) && !all.contains("CgjhdQf", Qt::CaseInsensitive));
        const auto v = [&](const char* n) { return FindRptPara(*d->para, QString::fromLatin1(n)); };
        QCOMPARE(v("GysName")->value.toString(), QStringLiteral("华南供应"));
        QCOMPARE(v("CzyName")->value.toString(), QStringLiteral("管理员"));
        QCOMPARE(v("CgjhdNum")->value.toString(), QStringLiteral("CG20261201-001"));
        // Each parameter carries a type number beside its value: here 135 goes with a date and
        // time and, further down, 5 with a double.
        QCOMPARE(v("CgjhdDate")->type, 135);
        QCOMPARE(v("CgjhdDate")->value.toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(9, 30, 0)));
        QCOMPARE(v("CgjhdJeh")->type, 5);
        QCOMPARE(v("CgjhdJeh")->value.toDouble(), 1234.56);
        QCOMPARE(v("CgjhdJehCnMoney")->value.toString(), QStringLiteral("壹仟贰佰叁拾肆圆伍角陆分"));
        // The fixture's extra fee is 0 by default. The expected text comes from the converter
        // itself, so this checks that the companion is filled from the amount and not how zero is
        // worded.
        QCOMPARE(v("CgjhdQtfyCnMoney")->value.toString(), CnvrtJeToChsCapital("0"));
        // Captions of the kind's rows and of the linked rows.
        RecordsetPtr p = d->para->Clone();
        p->Find("ParaName = 'CgjhdZjeCnMoney'");
        QCOMPARE(p->Fields("ParaCaption").Str(), QStringLiteral("采购进货单.总金额(中文大写)"));
        // Find searches forward from the current row. CgjhdZjeCnMoney is the last row and GysQc
        // lies far before it, so without going back to the first row the second search would find
        // nothing.
        p->MoveFirst();
        p->Find("ParaName = 'GysQc'");
        QCOMPARE(p->Fields("ParaCaption").Str(), QStringLiteral("采购进货单.供应商全称"));

        // Detail rows in line order, the supplier's own item number or Null.
        RecordsetPtr mx = d->mx->Clone();
        // The fixture stored the lines as 3, 2, 1, so the order 1, 2, 3 checked below can only
        // come from sorting by the line index and not from the order of storing.
        QCOMPARE(mx->RecordCount(), 3);
        QList<qint64> idx;
        QVariantList dfhh;
        for (mx->MoveFirst(); !mx->IsEOF(); mx->MoveNext()) {
            idx << mx->Fields("CgjhdMxIndex").Lng();
            dfhh << mx->Fields("GysspDfhh").Value();
        }
        QCOMPARE(idx, (QList<qint64>{1, 2, 3}));
        QCOMPARE(dfhh.at(0).toString(), QStringLiteral("GY-001"));
        QVERIFY(dfhh.at(1).isNull());  // another supplier's number never shows
        // Goods 3 has no item number from anyone, and its line still has to be there: a good
        // without a number must not drop the line.
        QVERIFY(dfhh.at(2).isNull());
        mx->MoveFirst();
        // 3.0 is the price stored with goods 1, while the receipt's first line costs 1.5. The two
        // differ so that the check shows which of them the column holds.
        QCOMPARE(mx->Fields("SpJhj").Dbl(), 3.0);  // the administrator sees the prices
        // The list of fields offered to a template is narrower than the detail rows: GysspDfhh and
        // SpJhj are columns of the rows, as read above, but do not appear here.
        QCOMPARE(names(d->fields), (QStringList{"CgjhdMxIndex", "SpCode", "SpTm", "SpNum", "SpName", "SpGgxh", "SpCd", "SpJldw",
                                                "CgjhdMxJhj", "CgjhdMxSl", "CgjhdMxJe", "CgjhdMxPackageNote",
                                                "CgjhdMxPackageLeftNote", "CgjhdMxPackageRightNote"}));

        // Without the price rights the goods' prices are Null, the rows stay.
        const long clerk = testsupport::Saved([] { return TCzy_Addnew("002", "店员", "clerk", "", ""); });
        pdblCurrentCzyId = clerk;
        // Rights are kept once they are read. Without dropping them here, the second build would
        // still work with the administrator's rights and show the prices.
        ForgetCachedRights();
        auto blind = BuildBillPrintData(*kind, r.id);
        QVERIFY(blind);
        RecordsetPtr b = blind->mx->Clone();
        QCOMPARE(b->RecordCount(), 3);
        for (b->MoveFirst(); !b->IsEOF(); b->MoveNext()) {
            // Walks the program's own list of price columns, so a column added to that list is
            // checked here without a change to the test.
            for (const PriceColumnRight& c : BillPriceColumns()) QVERIFY2(b->Fields(c.column).IsNull(), qPrintable(c.column));
            QVERIFY(!b->Fields("CgjhdMxJhj").IsNull());  // the line's own price is the document's
            QVERIFY(!b->Fields("SpName").IsNull());
        }
        // Drops the clerk's rights again, so that a later test, whose fixture sets operator 1,
        // does not start with them.
        ForgetCachedRights();
    }

    void emptyAndMissing_data() { testsupport::AddEngineRows(); }
    // Covers what the builder and PrintBill do when rows are absent: a receipt without lines still
    // gives full data, whereas a missing document or master row gives a null result.
    void emptyAndMissing()
    {
        testsupport::ProgramFolder home;
        const Receipt r = receiptFixture(0);
        auto d = BuildBillPrintData(testsupport::Found(FindBillPrintKind("Cgjhd"), "Cgjhd"), r.id);
        QVERIFY(d);
        QCOMPARE(d->mx->RecordCount(), 0);
        // The field list and the parameters do not depend on the detail rows: there are 14 and 61
        // of them here, just as with three lines (17 + 30 + 14 = 61).
        QCOMPARE(d->fields->RecordCount(), 14);
        QCOMPARE(names(d->para).size(), 61);
        // Every field of the default template names what the data holds.
        const QStringList unnamed = printdatatest::templateFieldFaults(QStringLiteral("Cgjhd"), r.id);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        // A deleted document loads no form and says nothing.
        Runner run;
        run.install();
        // The fixture stores a single receipt, so an id 100 higher belongs to none. The document
        // must be looked for before the form is made, or formsShown would become 1.
        PrintBill("Cgjhd", true, qint64(r.id) + 100);
        QCOMPARE(run.formsShown, 0);
        QVERIFY(MsgBoxResponder::Records().empty());
        // A master row gone: the inner join gives no row either.
        testsupport::Exec("delete from TYhfs");
        // The receipt itself is still stored and gave data a moment ago with the same id, so the
        // null result comes from the deleted master row alone.
        QVERIFY(!BuildBillPrintData(testsupport::Found(FindBillPrintKind("Cgjhd"), "Cgjhd"), r.id));
    }

    void printsFiftyPagesToPdf_data() { testsupport::AddEngineRows(); }
    // Checks the page breaks over a long document. 2170 lines on 50 pages are 43.4 lines a page on
    // average, so the expected count is tied to the row heights, the paper and the margins of the
    // default template and changes with them.
    void printsFiftyPagesToPdf()
    {
        testsupport::ProgramFolder home;
        const Receipt r = receiptFixture(2170);
        Runner run;
        run.pdf = home.Path() + "receipt.pdf";
        run.install();
        // The second argument chooses the way: true opens the print form, false prints at once
        // through the default template and falls back to the form only when that template cannot
        // be used.
        PrintBill("Cgjhd", false, qint64(r.id));
        QCOMPARE(run.formsShown, 0);  // printed through the default template without the form
        QCOMPARE(run.printDialogs, 1);  // no printer: the dialog, which writes the PDF
        QCOMPARE(pdfPages(run.pdf), 50);
    }

    // The print dialog offers each operator the file he printed to last, never Qt's
    // "print.pdf" in the home folder once he has chosen one; another operator of the
    // workstation keeps his own.
    // A print to a file that exists asks first, Return (the default) keeping the file:
    // the dialog offers the remembered file each time, and a Return too many printed
    // over it.  Over a file that is not there it asks nothing.
    void printOverExistingFileAsks_data() { testsupport::AddEngineRows(); }
    // Prints once to a new file, puts a known text in its place, and then prints over it with each
    // possible answer.
    void printOverExistingFileAsks()
    {
        testsupport::ProgramFolder home;
        const Receipt r = receiptFixture();
        Runner run;
        run.pdf = home.Path() + "进货单.pdf";
        run.install();
        // Reads the file afresh on each call. A file that cannot be opened gives an empty array,
        // which equals neither a PDF nor the clerk's text.
        const auto content = [&] {
            QFile f(run.pdf);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        PrintBill("Cgjhd", false, qint64(r.id));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
        QVERIFY(pdfPages(run.pdf) > 0);
        const QByteArray first = content();
        {
            // The known text shows any overwriting, even one that only empties the file. The block
            // closes the file before the next print, so the text is on the disk and the file is no
            // longer held open.
            QFile f(run.pdf);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("the clerk's own file");
        }
        const QString question = QStringLiteral("文件“%1”已经存在，是否要覆盖该文件？").arg(QFileInfo(run.pdf).absoluteFilePath());
        struct Answer {
            int pushed;  // 0: Return, the default
            bool replaced;
        };
        // Yes has to come last: it replaces the text that the two refusing answers are checked
        // against.
        for (const Answer a : {Answer{0, false}, Answer{vb::vbNo, false}, Answer{vb::vbYes, true}}) {
            MsgBoxResponder::Clear();
            // With no answer pushed the box returns its default, which is what a press of Return
            // does; 0 stands for that case and is not itself an answer.
            if (a.pushed) MsgBoxResponder::PushAnswer(a.pushed);
            PrintBill("Cgjhd", false, qint64(r.id));
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            const MsgBoxRecord box = MsgBoxResponder::Last();
            QCOMPARE(box.text, question);
            QCOMPARE(box.title, QStringLiteral("请确认"));
            QCOMPARE(box.icon, int(vb::vbQuestion));
            QCOMPARE(box.buttons, int(vb::vbYesNo));
            QCOMPARE(box.defaultAnswer, int(vb::vbNo));
            // The clerk's text contains no page object and would count 0 pages, so a count above 0
            // shows that the PDF took its place.
            if (a.replaced) QVERIFY(pdfPages(run.pdf) > 0);
            else QCOMPARE(content(), QByteArray("the clerk's own file"));
        }
        QVERIFY(!first.isEmpty());
    }

    void printFileRememberedPerOperator_data() { testsupport::AddEngineRows(); }
    // Two operators print in turn, each to his own folder, and the test notes which file every
    // dialog offers at its start.
    void printFileRememberedPerOperator()
    {
        testsupport::ProgramFolder home;
        const Receipt r = receiptFixture();
        const long clerk = testsupport::Saved([] { return TCzy_Addnew("002", "店员", "clerk", "", ""); });
        // Both folders must exist before printing: the files are written there, and a remembered
        // file is offered only while its folder exists.
        QDir().mkpath(home.Path() + "admin");
        QDir().mkpath(home.Path() + "clerk");
        QStringList offered;  // the file each dialog starts with, as its file box shows it
        QString choose;
        // Puts the runner, the operator and the rights back even when a failed check leaves the
        // test early. It is declared after offered and choose and so is destroyed before them,
        // which takes out the runner while the variables it refers to still exist.
        struct Restore {
            ~Restore()
            {
                SetModalRunner({});
                pdblCurrentCzyId = 1;
                ForgetCachedRights();
            }
        } restore;
        SetModalRunner([&](QDialog& d) {
            auto* pd = qobject_cast<QPrintDialog*>(&d);
            if (!pd) return int(QDialog::Rejected);
            QString shown;
            // The dialog's file box is found by its content, a text ending in ".pdf". When there
            // is none, an empty string is noted, so each dialog adds exactly one entry and the
            // indexes checked below stay in step with the prints.
            for (QLineEdit* e : pd->findChildren<QLineEdit*>())
                if (e->text().endsWith(QStringLiteral(".pdf"))) shown = e->text();
            offered << shown;
            pd->printer()->setOutputFormat(QPrinter::PdfFormat);
            pd->printer()->setOutputFileName(choose);
            return int(QDialog::Accepted);
        });
        const QString adminPdf = home.Path() + "admin/进货单.pdf", clerkPdf = home.Path() + "clerk/receipt.pdf";
        // Prints as the given operator. The file must be set before PrintBill, because the runner
        // reads it while the dialog is open, and the rights are dropped because they belong to the
        // operator before.
        const auto print = [&](double czy, const QString& file) {
            pdblCurrentCzyId = czy;
            ForgetCachedRights();
            choose = file;
            PrintBill("Cgjhd", false, qint64(r.id));
            QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
        };
        // The order mixes the operators on purpose. The fourth print has to offer the
        // administrator's file although the clerk printed last, and the fifth the clerk's although
        // the administrator did.
        print(1, adminPdf);
        print(1, adminPdf);
        print(clerk, clerkPdf);
        print(1, adminPdf);
        print(clerk, clerkPdf);
        SetModalRunner({});
        QCOMPARE(offered.size(), 5);
        // Qt's own suggestion depends on the machine, so the check is only that it lies outside
        // the program folder, where both operators' files are.
        QVERIFY2(!offered.at(0).startsWith(home.Path()), qPrintable(offered.at(0)));  // nothing remembered yet
        QCOMPARE(offered.at(1), adminPdf);
        QVERIFY2(!offered.at(2).startsWith(home.Path()), qPrintable(offered.at(2)));  // the clerk's first print
        QCOMPARE(offered.at(3), adminPdf);
        QCOMPARE(offered.at(4), clerkPdf);
        // A remembered file whose folder is gone is not offered.
        QVERIFY(QDir(home.Path() + "clerk").removeRecursively());
        offered.clear();
        // This runner reads the file name from the printer instead of the file box, because the
        // box may show a suggestion of Qt's own. It refuses the dialog, so nothing is printed and
        // no folder is made again.
        SetModalRunner([&](QDialog& d) {
            auto* pd = qobject_cast<QPrintDialog*>(&d);
            if (!pd) return int(QDialog::Rejected);
            offered << pd->printer()->outputFileName();
            return int(QDialog::Rejected);
        });
        pdblCurrentCzyId = clerk;
        PrintBill("Cgjhd", false, qint64(r.id));
        // One entry, and that one empty: the dialog did open, and no file name had been set on its
        // printer.
        QCOMPARE(offered, QStringList{QString()});
    }

    // What the page shows is also the PDF's text: the bill number, a goods number and a
    // model of Latin letters and digits read back by pdftotext.
    void pdfTextLayerHoldsEveryPrintedText_data() { testsupport::AddEngineRows(); }
    void pdfTextLayerHoldsEveryPrintedText()
    {
        testsupport::ProgramFolder home;
        const Receipt r = receiptFixture();
        // The fixture's model is Chinese, so goods 1 gets one of digits and Latin letters. The
        // change is made in the table before printing, as the print reads its data from there.
        testsupport::Exec(QStringLiteral("update TSp set SpGgxh = '550ml' where SpId = %1").arg(r.sp1));
        Runner run;
        run.pdf = home.Path() + "receipt.pdf";
        run.install();
        PrintBill("Cgjhd", false, qint64(r.id));
        QCOMPARE(run.printDialogs, 1);
        const QString text = testsupport::PdfText(run.pdf);
        // The four texts come from the header and from the goods columns of two different lines,
        // so both parts of the page are read back.
        for (const char* shown : {"CG20261201-001", "SP-1", "SP-2", "550ml"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(QStringLiteral("%1 not in: %2").arg(QString::fromUtf8(shown), text)));
    }

    // A line's package note prints as the document's grid shows it: the split with its
    // rates, not the split alone.
    void packageNotePrintedAsShown_data()
    {
        // Fills the engine column itself in place of AddEngineRows, because each engine is
        // combined with each kind. The test fetches only the kind; the fixture asks for the
        // current engine.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("kind");
        for (const DbEngine engine : testsupport::Engines())
            for (const char* kind : {"Cgjhd", "Pfxsd"})
                QTest::newRow(qPrintable(testsupport::EngineName(engine) + u'/' + QString::fromLatin1(kind)))
                    << int(engine) << QString::fromLatin1(kind);
    }
    void packageNotePrintedAsShown()
    {
        QFETCH(QString, kind);
        testsupport::ProgramFolder home;
        // The receipt is stored for both kinds: for "Pfxsd" it supplies the goods and the masters
        // that the sale refers to.
        const Receipt r = receiptFixture(1);
        double id = r.id;
        if (kind == QLatin1String("Pfxsd")) {
            testsupport::Saved([&] {
                const long kh = TKh_Addnew(0, "01", "K01", "好又多", 0, "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                           "", false, false);
                const QDateTime day(QDate(2026, 12, 1), QTime(9, 30, 0));
                id = TPfxsd_Addnew("PF20261201-001", "", kh, r.ck, r.yhfs, r.jsfs, day, day, r.ywy, "", "", 1, 200, 1000, 0, 1000, 0,
                                   1000, 0);
                // The figures of the line agree with each other: 200 times 5 is 1000, 200 times 3
                // is 600, and 1000 less 600 is 400.
                TPfxsdMx_Addnew(id, r.sp1, 200, 5, 1000, 3, 600, 400, "", "", 1, "", "");
            });
        }
        // Every %1 becomes the kind, so "Cgjhd" gives table TCgjhdMx and column
        // CgjhdMxPackageNote. There is no condition because the table holds a single line. All
        // three columns are filled, so the full note and its split halves can be told apart in the
        // print.
        testsupport::Exec(QStringLiteral("update T%1Mx set %1MxPackageNote='10箱(1箱=20块)', %1MxPackageLeftNote='10箱', "
                                         "%1MxPackageRightNote='1箱=20块'").arg(kind));
        Runner run;
        run.pdf = home.Path() + "bill.pdf";
        run.install();
        PrintBill(kind, false, qint64(id));
        QCOMPARE(run.printDialogs, 1);
        const QString text = testsupport::PdfText(run.pdf);
        // Checked on its own, so that a machine without the tool fails with its name and not with
        // a text that was not found.
        QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) did not run");
        // The left half "10箱" is also the beginning of the full note, so only a search for the
        // whole text tells the two apart.
        QVERIFY2(text.contains(QStringLiteral("10箱(1箱=20块)")), qPrintable(text));
    }

    // A wholesale sale's PDF reads back in the characters printed: every caption of its
    // template and the customer's name, and never a radical that shares an ideograph's
    // glyph in the font (日 read back as U+2F47, 金 as U+2FA6).
    void saleTextLayerReadsAsPrinted_data() { testsupport::AddEngineRows(); }
    void saleTextLayerReadsAsPrinted()
    {
        testsupport::ProgramFolder home;
        const Receipt r = receiptFixture();
        double id = 0;
        testsupport::Saved([&] {
            const long kh = TKh_Addnew(0, "01", "K01", "好又多便利店", 0, "好又多便利店", "0755-12345678", "", "13800138000",
                                       "深圳", "", "", "", "", "", "", "", "", "", "", "", false, false);
            const QDateTime day(QDate(2026, 12, 1), QTime(9, 30, 0));
            // The address brings in 金 and the captions bring in 日, two characters that have a
            // radical of the same shape, so the check on radicals has something to catch.
            id = TPfxsd_Addnew("PF20261201-001", "金田路1号", kh, r.ck, r.yhfs, r.jsfs, day, day.addDays(30), r.ywy, "月底送货", "", 1, 2, 20, 0, 20, 10,
                               10, 10);
            TPfxsdMx_Addnew(id, r.sp1, 10, 2, 20, 5, 10, 10, "", "1把", 1, "1把", "");
        });
        Runner run;
        run.pdf = home.Path() + "sale.pdf";
        run.install();
        PrintBill("Pfxsd", false, qint64(id));
        QCOMPARE(run.printDialogs, 1);
        const QString text = testsupport::PdfText(run.pdf);
        QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) did not run");
        // Compared with an empty string instead of tested for emptiness, so a failure prints the
        // radicals that were found.
        QCOMPARE(testsupport::RadicalsIn(text), QString());
        const DefTemplate* t = FindDefTemplate("Pfxsd");
        QVERIFY(t);
        QStringList expected{"客户", "日期", "金额", "好又多便利店", "金田路1号", "月底送货", "螺丝刀", t->title};
        // The captions are taken from the template, so a changed caption is expected here at once.
        // Colons are removed, so "数量合计:" is searched for as "数量合计" and the check does not depend
        // on how the colon reads back.
        for (const auto* part : {&t->header, &t->columns, &t->totals})
            for (const DefTemplateField& f : *part) expected << QString(f.caption).remove(u':');
        for (const QString& shown : expected)
            QVERIFY2(text.contains(shown), qPrintable(QStringLiteral("%1 not in: %2").arg(shown, text)));
    }

    void defaultTemplateAndTree_data() { testsupport::AddEngineRows(); }
    // Follows a default template through the form: how the tree marks it, which menu commands each
    // node allows, how the default moves to another file, and what happens when the stored name
    // fits no file.
    void defaultTemplateAndTree()
    {
        testsupport::ProgramFolder home;
        pstrGsName = QStringLiteral("本公司");
        const Receipt r = receiptFixture();
        const QString folder = pstrAppPath + "Rpt/Cgjhd/";
        QCOMPARE(GetCfgParaValue("Cgjhd_Print_DefRpt"), QStringLiteral("Cgjhd.xml"));
        // All files must be in the folder before the form opens, because the tree's keys "0k" to
        // "3k" follow from their order in the list.
        QVERIFY(QFile::copy(folder + "Cgjhd.xml", folder + "Mine.xml"));
        QVERIFY(SetUserDefXmlRpt(folder + "Mine.xml"));
        // Empty files are enough here: the tree sorts them by extension alone. The empty layout
        // also serves below as one that cannot be opened.
        QFile(folder + "Other.Rpx").open(QIODevice::WriteOnly);
        QFile(folder + "Cr.rpt").open(QIODevice::WriteOnly);
        Runner run;
        run.onForm = [&](frmyw_Bill_Print& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("打印《采购进货单》"));
            QVERIFY(f.HasDefRpt());
            // Page 1 with at least one page in the viewer means that the form has already loaded
            // the default template before anyone clicks.
            QCOMPARE(f.CurrentPageIndex(), 1);
            QVERIFY(f.vspVSPrinter->PageCount() >= 1);
            TreeView& t = *f.tvwList;
            // Files in list order: Cgjhd.xml, Cr.rpt, Mine.xml, Other.Rpx.
            QCOMPARE(t.Nodes().Item("0k")->Text(), QStringLiteral("Cgjhd.xml"));
            // The picture tells the file's type and its state together: the default is
            // "VsRptSelected", a user's template "VsRpt_UsrDef", and the other two types have
            // pictures of their own.
            QCOMPARE(t.Nodes().Item("0k")->Image().toString(), QStringLiteral("VsRptSelected"));
            QCOMPARE(t.Nodes().Item("1k")->Image().toString(), QStringLiteral("CrRpt"));
            QCOMPARE(t.Nodes().Item("2k")->Image().toString(), QStringLiteral("VsRpt_UsrDef"));
            QCOMPARE(t.Nodes().Item("3k")->Image().toString(), QStringLiteral("AcRpt"));
            QCOMPARE(t.Nodes().Item("3k")->Parent()->Key(), QStringLiteral("AcReports"));
            QCOMPARE(f.DefRptKey(), QStringLiteral("0k"));
            // The menu's enabling rules.
            Band* band = f.abrPopMenu->Bands("popRptList");
            // Reads the item's state at the time of the call, so PrepareRptListMenu has to run
            // after each change of selection and before the checks.
            auto on = [&](const char* item) { return band->Tools(QString::fromLatin1(item))->Enabled(); };
            t.SetSelectedItem(nullptr);
            // With nothing selected the preparation returns false, meaning that there is no menu
            // to show.
            QVERIFY(!f.PrepareRptListMenu());
            t.SetSelectedItem(t.Nodes().Item("AcReports"));
            QVERIFY(f.PrepareRptListMenu());
            // A node that groups files has no template of its own, so import is open while the
            // commands that need a file are off.
            QVERIFY(on("mnuRptListImport") && !on("mnuRptListIsDef") && !on("mnuRptListEdit") && !on("mnuRptListExport"));
            t.SetSelectedItem(t.Nodes().Item("2k"));
            f.PrepareRptListMenu();
            // Of the two commands that set and clear the user's mark only the one that changes
            // something is on: clearing for Mine.xml, setting for Cgjhd.xml below.
            QVERIFY(on("mnuRptListEdit") && on("mnuRptListNotUserDefReport") && !on("mnuRptListIsUserDefReport"));
            t.SetSelectedItem(t.Nodes().Item("0k"));
            f.PrepareRptListMenu();
            QVERIFY(on("mnuRptListEdit") && !on("mnuRptListNotUserDefReport") && on("mnuRptListIsUserDefReport"));
            t.SetSelectedItem(t.Nodes().Item("1k"));
            f.PrepareRptListMenu();
            // A .rpt file can be deleted but neither edited nor marked as the user's own.
            QVERIFY(!on("mnuRptListEdit") && on("mnuRptListDelete") && !on("mnuRptListIsUserDefReport"));
            // On a kind node the template commands refuse.
            t.SetSelectedItem(t.Nodes().Item("VsReports"));
            // The command is given in capitals here and in mixed case below; both must be
            // understood.
            f.RunCommand("MNURPTLISTISDEF");
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("选中的节点不是有效的报表格式。"));
            // The file commands open their dialogs; a cancelled rename changes nothing.
            t.SetSelectedItem(t.Nodes().Item("2k"));
            // The Runner answers the rename dialog as cancelled, so the node has to keep the text
            // noted here.
            const QString text = t.Nodes().Item("2k")->Text();
            f.RunCommand("mnuRptListRename");
            QCOMPARE(t.Nodes().Item("2k")->Text(), text);
            // The default moves to the user's own template.
            f.RunCommand("mnuRptListIsDef");
            // Both nodes must change: the new default gets the picture for default and user's own
            // together, and the old one goes back to the plain picture. With only one of them
            // changed the tree would show two defaults or none.
            QCOMPARE(t.Nodes().Item("2k")->Image().toString(), QStringLiteral("VsRptSelected_UsrDef"));
            QCOMPARE(t.Nodes().Item("0k")->Image().toString(), QStringLiteral("VsRpt"));
            QCOMPARE(f.DefRptKey(), QStringLiteral("2k"));
            // A layout that cannot be opened is refused; the viewer keeps its page.
            const int pages = f.vspVSPrinter->PageCount();
            // Node 3k is the empty Other.Rpx. The page count noted before the click shows that the
            // refused layout did not clear what the viewer already held.
            f.tvwList_NodeClick(t.Nodes().Item("3k"));
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("报表格式“Other.Rpx”无法打开，请选择其他报表格式。"));
            QCOMPARE(f.CurrentPageIndex(), 1);
            QCOMPARE(f.vspVSPrinter->PageCount(), pages);
        };
        run.install();
        PrintBill("Cgjhd", true, qint64(r.id));
        QCOMPARE(run.formsShown, 1);
        // Read after the form has closed: the choice made in the menu was stored and not only
        // shown in the tree.
        QCOMPARE(GetCfgParaValue("Cgjhd_Print_DefRpt"), QStringLiteral("Mine.xml"));

        // A stored default that differs from the file in letter case is not found.
        QVERIFY(SaveCfgParaValue("Cgjhd_Print_DefRpt", "cgjhd.XML"));
        // The form above left messages behind; without clearing them the count of one below would
        // not hold.
        MsgBoxResponder::Clear();
        // Replaces the first callback, whose expectations about the tree and the default no longer
        // fit the changed setting.
        run.onForm = [](frmyw_Bill_Print& f) { QVERIFY(!f.HasDefRpt()); };
        PrintBill("Cgjhd", false, qint64(r.id));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请先指定一个默认的单据格式。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbInformation);
        QCOMPARE(run.formsShown, 2);  // then the form, where a template can be chosen
    }

    void reportNameAndFolder_data() { testsupport::AddEngineRows(); }
    // Checks how a default is refused or accepted by the report it belongs to, and what PrintBill
    // does when the template folder is gone or cannot be made.
    void reportNameAndFolder()
    {
        testsupport::ProgramFolder home;
        const Receipt r = receiptFixture();
        const QString folder = pstrAppPath + "Rpt/Cgjhd/";
        layout::Report other = BuildDefaultLayout(testsupport::Found(FindDefTemplate("Cgjhd"), "Cgjhd"));
        // Only the name inside the layout is changed; its fields are those of the receipt and it
        // lies in the receipt's folder. The refusal must therefore come from that name and not
        // from the content or the place.
        other.name = "Pfxsd";
        QVERIFY(layout::SaveLayout(folder + "Pf.xml", other));
        QVERIFY(SaveCfgParaValue("Cgjhd_Print_DefRpt", "Pf.xml"));
        Runner run;
        run.pdf = home.Path() + "x.pdf";
        run.install();
        // The default of another report is refused by name, then the form is shown.
        PrintBill("Cgjhd", false, qint64(r.id));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("报表格式“Pf.xml”不是当前报表适用的格式，请使用其他报表格式。"));
        QCOMPARE(run.formsShown, 1);
        QCOMPARE(run.printDialogs, 0);
        // A click on it is refused the same way; the viewer keeps its page.
        run.onForm = [](frmyw_Bill_Print& f) {
            TreeNode* pf = nullptr;
            // The folder holds two templates, and the node is looked up by its text so that the
            // test does not depend on which of them is listed first.
            for (const char* k : {"0k", "1k"})
                if (f.tvwList->Nodes().Item(QString::fromLatin1(k))->Text() == QStringLiteral("Pf.xml"))
                    pf = f.tvwList->Nodes().Item(QString::fromLatin1(k));
            QVERIFY(pf);
            // Another tab is chosen first, so a refused click that still switched to the viewer,
            // page 1, would be noticed. The page count of 0 fits too: the default is the same
            // refused file, so nothing was loaded at the start.
            f.tabMain->setCurrentIndex(2);
            MsgBoxResponder::Clear();
            f.tvwList_NodeClick(pf);
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("报表格式“Pf.xml”不是当前报表适用的格式，请使用其他报表格式。"));
            QCOMPARE(f.CurrentPageIndex(), 2);
            QCOMPARE(f.vspVSPrinter->PageCount(), 0);
        };
        PrintBill("Cgjhd", true, qint64(r.id));
        QCOMPARE(run.formsShown, 2);
        // Drops the callback, since Pf.xml's refusal is done with and forms shown later should run
        // no checks.
        run.onForm = {};
        // An .Rpx default prints without the form, its rows through its data control.
        layout::Report ac = BuildDefaultLayout(testsupport::Found(FindDefTemplate("Cgjhd"), "Cgjhd"));
        // The layout reads its detail rows through a data control with this name. It goes into the
        // section at index 2, so this depends on the order in which BuildDefaultLayout lays out
        // its sections.
        layout::Control data;
        data.kind = layout::ControlKind::Data;
        data.name = "dctDetailDataControl";
        ac.sections[2].controls.push_back(data);
        QVERIFY(layout::SaveLayout(folder + "Ac.rpx", ac));
        QVERIFY(SaveCfgParaValue("Cgjhd_Print_DefRpt", "Ac.rpx"));
        PrintBill("Cgjhd", false, qint64(r.id));
        // Still 2 as before, and one print dialog more: the layout was accepted and printed
        // without the form. The receipt's three lines fit on one page.
        QCOMPARE(run.formsShown, 2);
        QCOMPARE(run.printDialogs, 1);
        QCOMPARE(pdfPages(run.pdf), 1);
        // A report without a folder: made together with "Rpt".
        QVERIFY(QDir(pstrAppPath + "Rpt").removeRecursively());
        PrintBill("Cgjhd", false, qint64(r.id));
        // The folder is made anew but stays without templates, so the stored default names a file
        // that is not there, and the request to choose one follows.
        QVERIFY(QDir(folder).exists());
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请先指定一个默认的单据格式。"));
        // A folder that cannot be made is said plainly and nothing waits for it.
        QVERIFY(QDir(pstrAppPath + "Rpt").removeRecursively());
        // A plain file named "Rpt" takes the place of the folder, so making the folder fails
        // without any change to access rights.
        QFile(pstrAppPath + "Rpt").open(QIODevice::WriteOnly);
        MsgBoxResponder::Clear();
        // Taken now because the print before may have shown the form as well; only the difference
        // counts.
        const int shown = run.formsShown;
        PrintBill("Cgjhd", true, qint64(r.id));
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("无法建立报表格式文件夹“") + pstrAppPath + QStringLiteral("Rpt/Cgjhd/”，请确认程序文件夹可以写入。"));
        QCOMPARE(run.formsShown, shown);
    }

    void renderPreview_data() { testsupport::AddEngineRows(); }
    // Saves the form and its first page as pictures for a person to look at, and checks by itself
    // only that the top of the page is not blank.
    void renderPreview()
    {
        testsupport::ProgramFolder home;
        pstrGsName = QStringLiteral("深圳市好运来五金有限公司");
        pstrRptWz = QStringLiteral("货物当面点清，过后概不负责。");
        // Twelve lines bring each of the three goods four times, and the fee of 20 makes the
        // receipt total 1254.56, so the fee and the grand total show figures of their own.
        const Receipt r = receiptFixture(12, 20);
        Runner run;
        run.onForm = [](frmyw_Bill_Print& f) {
            f.resize(1100, 760);
            f.show();
            // Gives the event loop time to lay out and paint the form; a picture grabbed at once
            // could miss parts of it.
            QTest::qWait(30);
            QVERIFY(f.grab().save(renderDir() + "frmyw_Bill_Print_Cgjhd.png"));
            // The scale is about 0.0867 pixels per page unit, so 1440 units become 96 × 1.3 =
            // 124.8 pixels.
            const QImage page = f.vspVSPrinter->PageImage(1, 96.0 / 1440.0 * 1.3);
            QVERIFY(page.save(renderDir() + "frmyw_Bill_Print_Cgjhd_page1.png"));
            // Chinese text is drawn: the title's area holds dark pixels.
            int dark = 0;
            // Only the top eighth of the page is counted. Each pixel darker than the middle grey
            // adds 1, so blank paper gives 0, and the limit of 200 leaves out a few stray dots.
            for (int y = 0; y < page.height() / 8; ++y)
                for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
            QVERIFY(dark > 200);
        };
        run.install();
        PrintBill("Cgjhd", true, qint64(r.id));
        QCOMPARE(run.formsShown, 1);
    }

    // A print row copied from a neighbour with one field left from its source is told at
    // the build, naming the row's line; the program's rows are told nothing.
    void copiedFieldIsTold_data()
    {
        // Each row names a print kind, the field to spoil, the wrong value and a part of the
        // message expected for it.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("told");
        QTest::newRow("bill name") << "Lsthd" << "billName" << "零售销售单"
                                   << "its billName \"零售销售单\" is not the kind's bill name \"零售退货单\" (the kind's row at src/records/dockinds.cpp:";
        QTest::newRow("partner") << "Cgthd" << "partner" << "Kh" << "its partner \"Kh\" is not the kind's partner \"Gys\"";
        QTest::newRow("settled") << "Cgthjsd" << "settled" << "Cgjhd" << "its settled \"Cgjhd\" is not the kind the settlement settles, \"Cgthd\"";
        QTest::newRow("link") << "Cgthd" << "linkList" << "Kh,Jsfs,Yhfs,Ywy,Ck,Czy" << "its linkList joins \"Kh\" on CgthdKhId, which TCgthd does not have";
        QTest::newRow("header") << "Pfthd" << "header" << "PfthdYs" << "its header parameter PfthdYs (\"已收款\") reads a column TPfthd does not have";
        QTest::newRow("field") << "Lsthd" << "fields" << "LsthdMxCb" << "its detail field LsthdMxCb (\"成本\") reads a column TLsthdMx does not have";
        QTest::newRow("key") << "Lsthd" << "key" << "Lsthx" << "its key is no document kind's code";
        // A name with another kind's stem gets one of two pieces of advice. PfxsdNum has a
        // counterpart PfthdNum in the row's own table, so renaming is advised; PfxsdYs has none,
        // since PfthdYs is no column, so the next row expects the advice to take it out.
        QTest::newRow("header of the neighbour") << "Pfthd" << "header" << "PfxsdNum"
                                                 << "its header parameter PfxsdNum (\"已收款\") is named with the stem of the kind "
                                                    "Pfxsd, and no table its query joins has it, so it prints empty; name it with the "
                                                    "row's own stem, PfthdNum";
        QTest::newRow("header of the neighbour, none of its own") << "Pfthd" << "header" << "PfxsdYs"
                                                                  << "is named with the stem of the kind Pfxsd, and no table its query "
                                                                     "joins has it, so it prints empty; take it out (PfthdYs is no "
                                                                     "column of TPfthd either)";
        QTest::newRow("field of the neighbour") << "Lsthd" << "fields" << "LsxsdMxCb"
                                                << "its detail field LsxsdMxCb (\"成本\") is named with the stem of the kind Lsxsd, and "
                                                   "no table its query joins has it, so it prints empty; take it out (LsthdMxCb is no "
                                                   "column of TLsthdMx either)";
    }
    void copiedFieldIsTold()
    {
        QFETCH(QString, key);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, told);
        // The untouched rows must be without faults first, so that the one fault found below can
        // only come from the change made here.
        QCOMPARE(BillPrintKindFaults(BillPrintKinds()), QStringList());
        // Works on a copy, so the program's own rows stay as they are for the other tests. The
        // pointer taken into it stays valid because the vector does not grow afterwards.
        std::vector<BillPrintKind> rows = BillPrintKinds();
        BillPrintKind* k = nullptr;
        for (BillPrintKind& r : rows)
            if (r.key == key) k = &r;
        QVERIFY2(k, qPrintable(key));
        // An invented place lets the test check that the message names the place held by the row
        // itself, whatever the real line is.
        k->place = QStringLiteral("src/printing/billprint/kinds_sales.cpp:4242");
        if (field == QLatin1String("billName")) k->billName = value;
        else if (field == QLatin1String("partner")) k->partner = value;
        else if (field == QLatin1String("settled")) k->settled = value;
        else if (field == QLatin1String("linkList")) k->linkList = value;
        else if (field == QLatin1String("header")) k->header.push_back(BillHeaderRowOf(value, "已收款", 5, QString()));
        else if (field == QLatin1String("fields")) k->fields.push_back({value, QStringLiteral("成本"), 5});
        else if (field == QLatin1String("key")) k->key = value;
        else QFAIL(qPrintable(field));
        const QStringList faults = BillPrintKindFaults(rows);
        // Exactly one: a single slip must not be told a second time by another of the checks.
        QCOMPARE(faults.size(), 1);
        // Uses the key after the change, so in the "key" case the message begins with the wrong
        // key "Lsthx" and not with "Lsthd".
        QVERIFY2(faults[0].startsWith(QStringLiteral("bill print row \"") + k->key +
                                      QStringLiteral("\" at src/printing/billprint/kinds_sales.cpp:4242: ")),
                 qPrintable(faults[0]));
        // Only a part is compared, since some messages go on after it, for example with the line
        // number that follows "dockinds.cpp:".
        QVERIFY2(faults[0].contains(told), qPrintable(faults[0]));
    }

    // A kind's own parameter left out of its row, or its capital mark, is told at the
    // row's line by the kind's default template, which prints it; the program's rows
    // are told nothing.
    void rowLeftOutIsTold_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        // Chooses the slip: true clears only the row's capital mark, false removes the whole row.
        QTest::addColumn<bool>("capitalOnly");
        QTest::addColumn<QString>("told");
        // The common end of all three messages, which says where the row is to be mended.
        const QString mend = QStringLiteral(" (BillPrintKinds(), src/printing/billprint/).");
        QTest::newRow("a total left out") << "Dkd" << "DkdSlh" << false
                                          << "its header has no parameter DkdSlh, which the kind's default template prints as \"数量合计:\" "
                                             "(src/printing/deftemplates*.cpp), so it prints empty; add its row DkdSlh to the header" + mend;
        QTest::newRow("a header field left out") << "Pfxsd" << "PfxsdDate" << false
                                                 << "its header has no parameter PfxsdDate, which the kind's default template prints as \"日期:\" "
                                                    "(src/printing/deftemplates*.cpp), so it prints empty; add its row PfxsdDate to the header" + mend;
        QTest::newRow("a capital mark left out") << "Cgjhd" << "CgjhdZje" << true
                                                 << "its header parameter CgjhdZje has no capital companion, and the kind's default template prints "
                                                    "CgjhdZjeCnMoney as \"总金额(大写):\", so it prints empty; mark the row capital" + mend;
    }
    void rowLeftOutIsTold()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(bool, capitalOnly);
        QFETCH(QString, told);
        // Compares the rows with the default templates, not with the tables: a template that
        // prints a name the row does not supply is the fault looked for. The untouched rows must
        // give none.
        QCOMPARE(BillPrintTemplateFaults(BillPrintKinds(), DefTemplates()), QStringList());
        std::vector<BillPrintKind> rows = BillPrintKinds();
        BillPrintKind* k = nullptr;
        for (BillPrintKind& r : rows)
            if (r.key == key) k = &r;
        QVERIFY2(k, qPrintable(key));
        k->place = QStringLiteral("src/printing/billprint/kinds_stock.cpp:4242");
        const auto h = std::find_if(k->header.begin(), k->header.end(), [&](const BillHeaderPara& p) { return p.name == name; });
        QVERIFY2(h != k->header.end(), qPrintable(name));
        // Without the mark CgjhdZje itself stays, but its companion CgjhdZjeCnMoney is no longer
        // supplied, and the template prints that one.
        if (capitalOnly) h->capital = false;
        else k->header.erase(h);
        const QStringList faults = BillPrintTemplateFaults(rows, DefTemplates());
        QVERIFY2(!faults.isEmpty(), "the slip is not told");
        // The first message is compared as a whole, including the template's caption and the
        // advice; further faults from the same slip are allowed.
        QCOMPARE(faults.front(), QStringLiteral("bill print row \"") + key + QStringLiteral("\" at src/printing/billprint/kinds_stock.cpp:4242: ") + told);
    }

    // A name with another kind's stem that a joined table has is the query's: the
    // settled documents of a settlement.
    void namesOfJoinedKindsAreRead()
    {
        // The counterpart to the neighbour cases above: PfxsdNum is a fault in a Pfthd row, yet
        // right for Pfxsjsd, whose query joins the settled sales. The check must go by the joined
        // tables and not by the stem alone.
        std::vector<BillPrintKind> rows = BillPrintKinds();
        for (BillPrintKind& r : rows)
            if (r.key == QLatin1String("Pfxsjsd")) {
                r.fields.push_back({QStringLiteral("PfxsdNum"), QStringLiteral("单号"), 1});
                r.fields.push_back({QStringLiteral("PfxsdDateEx"), QStringLiteral("日期"), 1});
            }
        QCOMPARE(BillPrintKindFaults(rows), QStringList());
    }
};

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
TVRN_TEST_MAIN(TestBillPrint)
#include "tst_billprint.moc"
