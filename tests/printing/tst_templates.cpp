// The template commands of the print form (rename, save as, delete, mark, export,
// import, edit), the dialogs' gathered faults, the copy of the whole store, page
// pictures, the HTML, RTF and Excel exports read back, the parameter viewers, the
// designer, and named papers on the printer.  The windows are rendered for a look.
#include "testsupport.h"
#include "typing.h"
#include "data/dal.h"
#include "data/globals.h"
#include "jpeg/jpegwriter.h"
#include "platform/commondialog.h"
#include "platform/err.h"
#include "platform/imagelist.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "printing/designer/frmsys_RpxDesigner.h"
#include "printing/layout/layout.h"
#include "printing/paper.h"
#include "printing/paramset.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "printing/printform/rptpreview.h"
#include "printing/rptexport.h"
#include "printing/rptfiles.h"
#include "printing/tplfiles/rptcommands.h"
#include "printing/tplfiles/rptfiledialogs.h"
#include "printing/tplfiles/rptviewers.h"
#include "shell/dispatch.h"
#include <QClipboard>
#include <functional>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>

namespace {

// The name serves three ways: the template folder under Rpt/, the name inside the layout, and the
// start or end of the settings keys, such as Cgjhd_Print_DefRpt. The parts agree because they all
// take it from here.
const QString kReport = QStringLiteral("Cgjhd");

// Stands in for the machine's printers, so the paper tests do not depend on what is installed. It
// reports one printer that has only A4. Sizes are in thousandths of a millimetre, so 210000 is 210
// mm, the same unit that PaperCmToForm gives.
class OnePrinter : public PrinterService {
public:
    QString name = QStringLiteral("办公室打印机");
    QString DefaultPrinterName() const override { return name; }
    std::vector<PaperForm> OwnForms(const QString&) const override { return {{QStringLiteral("A4"), 210000, 297000}}; }
};

// The pictures go beside the test program, not into a Store's folder, so they can be looked at
// after the run. mkpath also succeeds when the folder is already there, so repeated calls do no
// harm.
QString renderDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(dir);
    return dir;
}

// Sets what every control of the samples needs; text, field, alignment and font keep the defaults
// of layout::Control until the caller changes them. The rectangle is left, top, width and height
// in twips.
layout::Control control(layout::ControlKind kind, const QString& name, const QRect& rect)
{
    layout::Control c;
    c.kind = kind;
    c.name = name;
    c.rect = rect;
    return c;
}

// A template of the report: a title and a parameter in the header, the goods and
// quantities in the detail, a total line in the report footer; optionally marked as
// the operator's own and naming a picture.
layout::Report sampleReport(bool own, const QString& picture = QString())
{
    layout::Report r;
    r.name = kReport;
    layout::Section h;
    h.name = QStringLiteral("Header");
    h.type = layout::section::ReportHeader;
    h.height = 900;
    // The operator's mark is nothing more than this tag on the header section. IsUserDefXmlRpt
    // answers by it after a save, and the copy of the whole store takes a template or leaves it by
    // the same mark.
    h.tag = own ? QStringLiteral("IsUserDefReport") : QString();
    layout::Control title = control(layout::ControlKind::Label, QStringLiteral("lblTitle"), {0, 0, 9000, 400});
    title.text = QStringLiteral("采购进货单");
    title.align = Qt::AlignHCenter | Qt::AlignVCenter;
    title.font.bold = true;
    title.font.size = 16;
    h.controls.push_back(title);
    // The label has no text of its own. Its name equals the BillGs parameter that printForm adds,
    // and the exports are expected to show that parameter's value in its place.
    layout::Control gs = control(layout::ControlKind::Label, QStringLiteral("BillGs"), {0, 450, 4000, 300});
    h.controls.push_back(gs);
    if (!picture.isEmpty()) {
        layout::Control img = control(layout::ControlKind::Image, QStringLiteral("imgLogo"), {8000, 0, 600, 600});
        // A bare file name, without a folder: the picture lies beside the template. Exporting or
        // importing the template must therefore bring the picture along, and fails when it is
        // missing.
        img.picture = picture;
        h.controls.push_back(img);
    }
    layout::Section d;
    d.name = QStringLiteral("Detail");
    d.type = layout::section::Detail;
    d.height = 300;
    // The data control must stay first in the detail: designer() picks it as Select(1, 0) to see
    // its deletion refused, and picks the control after it as the one that can go.
    d.controls.push_back(control(layout::ControlKind::Data, QStringLiteral("dctDetailDataControl"), {0, 0, 300, 300}));
    // The quantity is added before the name although it stands to the right of it, at 4000 against
    // 0. The exports must then order their columns by place and not by the order of the list: the
    // RTF test expects 螺丝刀1号|1.5|.
    layout::Control sl = control(layout::ControlKind::Field, QStringLiteral("fldSl"), {4000, 0, 1500, 300});
    sl.field = QStringLiteral("Sl");
    sl.align = Qt::AlignRight | Qt::AlignVCenter;
    d.controls.push_back(sl);
    layout::Control name = control(layout::ControlKind::Field, QStringLiteral("fldName"), {0, 0, 4000, 300});
    name.field = QStringLiteral("SpName");
    d.controls.push_back(name);
    layout::Section f;
    f.name = QStringLiteral("ReportFooter");
    f.type = layout::section::ReportFooter;
    f.height = 2000;
    // The ampersand shows whether the exports escape text. The places matter too: this label ends
    // at 100 + 300 = 400, the line below at 600 + 50 = 650 and the box at 800 + 900 = 1700, and
    // the designer's footer fit is checked against them.
    layout::Control total = control(layout::ControlKind::Label, QStringLiteral("lblTotal"), {0, 100, 3000, 300});
    total.text = QStringLiteral("合计 & 签字");
    f.controls.push_back(total);
    f.controls.push_back(control(layout::ControlKind::Line, QStringLiteral("lnFoot"), {0, 600, 9000, 50}));
    f.controls.push_back(control(layout::ControlKind::Rectangle, QStringLiteral("shpBox"), {0, 800, 9000, 900}));
    // The tests reach sections by index, 0 for the header, 1 for the detail and 2 for the footer,
    // so a new section put in between would shift what they check.
    r.sections = {h, d, f};
    return r;
}

// QVERIFY returns from this helper and not from the test that called it. A file that cannot be
// opened marks the test as failed, but the test runs on. The file is closed and flushed when f
// goes out of scope, so a read after the call sees the bytes.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// A file that cannot be opened gives an empty array, the same as an empty file. A comparison of
// two files therefore proves something only when one side is known to hold bytes.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program folder, its configuration store and the report's template folder with
// an own .Xml (with its picture), a shipped .Xml (the stored default) and an .Rpx.
struct Store {
    // As a member it is constructed before the constructor's body runs, which builds its paths
    // from pstrAppPath, and it is destroyed after folder.
    testsupport::ProgramFolder pf;
    QString folder;
    Store()
    {
        // The configuration store has to exist before the connection is opened, and the connection
        // has to be open before SaveCfgParaValue further down writes the default template.
        testsupport::CreateCfgStore();
        Connect2CfgDB();
        folder = pstrAppPath + QStringLiteral("Rpt/") + kReport + u'/';
        QDir().mkpath(folder);
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::red);
        logo.save(folder + QStringLiteral("logo.png"));
        layout::SaveLayout(folder + QStringLiteral("我的格式.Xml"), sampleReport(true, QStringLiteral("logo.png")));
        layout::SaveLayout(folder + QStringLiteral("标准格式.Xml"), sampleReport(false));
        layout::SaveLayout(folder + QStringLiteral("套打.Rpx"), sampleReport(false));
        // The setting holds the file name with its extension and no folder. Several tests read it
        // again at their end, because renaming, marking, exporting and importing must leave it as
        // it is.
        SaveCfgParaValue(kReport + QStringLiteral("_Print_DefRpt"), QStringLiteral("标准格式.Xml"));
        // This is a global and not a part of the folder, so it is set anew with each Store and
        // does not depend on what an earlier test left in it.
        plngJpgOptions = jpgopt::ReportPages;
    }
};

// The print form of the report with three goods lines and a parameter.
std::unique_ptr<frmyw_Bill_Print> printForm(int lines = 3)
{
    // A Store must exist first, since LoadRptList at the end lists the template files that the
    // Store wrote. A template written after this call is not in the tree until LoadRptList runs
    // again. More lines give more pages: the paging tests ask for 120.
    auto f = std::make_unique<frmyw_Bill_Print>();
    f->mstrCaption = QStringLiteral("采购进货单");
    f->mstrReportName = kReport;
    f->mrecDt = NewRptParaRs();
    // The three parameters go in last and in this order, because viewers() counts them from the
    // end. The angle brackets in the supplier's name would be lost as a tag in an HTML export that
    // does not escape text.
    AddRptPara(*f->mrecDt, QStringLiteral("BillGs"), QStringLiteral("单据.供应商"), paratype::String, QStringLiteral("华南<供应>"));
    AddRptPara(*f->mrecDt, QStringLiteral("BillZje"), QStringLiteral("单据.总金额"), paratype::Double, 12.5);
    // A type given as a bare number, with an empty value: the data-source viewer must show this
    // row as a blank and not stumble over it.
    AddRptPara(*f->mrecDt, QStringLiteral("BillOdd"), QStringLiteral("单据.其他"), 11, QVariant());
    f->mrecMxFields = NewRptFieldsRs();
    AddRptField(*f->mrecMxFields, QStringLiteral("SpName"), QStringLiteral("商品名称"), paratype::String);
    AddRptField(*f->mrecMxFields, QStringLiteral("Sl"), QStringLiteral("数量"), paratype::Double);
    // The column names must match the entries of mrecMxFields and the field names in
    // sampleReport's detail; that is how a line's value finds its column on the page.
    f->mrecMx = Recordset::CreateDisconnected({QStringLiteral("SpName"), QStringLiteral("Sl")});
    for (int i = 1; i <= lines; ++i) {
        f->mrecMx->AddNew();
        f->mrecMx->SetValue(QStringLiteral("SpName"), QStringLiteral("螺丝刀%1号").arg(i));
        f->mrecMx->SetValue(QStringLiteral("Sl"), 1.5 * i);
        f->mrecMx->Update();
    }
    // Adding leaves the cursor on the last line, so it is put back to the first before the form
    // uses the set.
    f->mrecMx->MoveFirst();
    f->LoadRptList();
    return f;
}

// Looks through the children of the three kinds of template and returns the first whose text
// matches exactly, case included. A kind that is not in the tree is skipped by the test in the
// loop, and nullptr means no such template.
TreeNode* nodeByText(frmyw_Bill_Print& f, const QString& text)
{
    for (const char* k : {"AcReports", "VsReports", "CrReports"}) {
        TreeNode* kind = f.tvwList->Nodes().Find(QString::fromLatin1(k));
        for (int i = 0; kind && i < kind->Children(); ++i)
            if (kind->Child(i)->Text() == text) return kind->Child(i);
    }
    return nullptr;
}

// Gathers the keys of the templates under all three kinds, without the kind nodes themselves. The
// tests put the list into a set and compare the sizes: a key given twice makes the set smaller.
QStringList allKeys(frmyw_Bill_Print& f)
{
    QStringList keys;
    for (const char* k : {"AcReports", "VsReports", "CrReports"}) {
        TreeNode* kind = f.tvwList->Nodes().Find(QString::fromLatin1(k));
        for (int i = 0; kind && i < kind->Children(); ++i) keys << kind->Child(i)->Key();
    }
    return keys;
}

// Chooses the node without showing its template; a test that needs pages in the preview calls
// tvwList_NodeClick as well. The check returns from this helper alone, so after a missing node the
// test goes on with the earlier selection.
void select(frmyw_Bill_Print& f, const QString& text)
{
    TreeNode* n = nodeByText(f, text);
    QVERIFY2(n, qPrintable(text));
    f.tvwList->SetSelectedItem(n);
}

// Each modal window goes to the handler; without one it is cancelled.
struct Modal {
    // Read anew for each window, so a test may exchange it between two commands. It runs while the
    // command is still waiting for its dialog, and what it returns is the code the command gets.
    std::function<int(QDialog&)> handler;
    Modal()
    {
        SetModalRunner([this](QDialog& d) { return handler ? handler(d) : int(QDialog::Rejected); });
        // From here the file and folder dialogs take the answers given to PushAnswer. With no
        // answer waiting, the dialog counts as cancelled, and several tests use that on purpose.
        CommonDialog::Activate();
    }
    ~Modal()
    {
        // The runner holds a pointer to this object, so it must be taken out before the object
        // goes; a later dialog would otherwise call into a destroyed Modal.
        SetModalRunner({});
        CommonDialog::Deactivate();
    }
};

// Types the new name into a name dialog and presses OK; when the dialog stays open
// (refused), it is cancelled.
std::function<int(QDialog&)> answerName(const QString& name, bool* stayed = nullptr)
{
    // The name is copied into the function, since the handler lives longer than the call that made
    // it. The flag is kept as a pointer and must outlive the handler's use. It is only ever set to
    // true, so a caller that uses it again resets it first.
    return [name, stayed](QDialog& d) {
        auto* dlg = qobject_cast<RptFileNameDialog*>(&d);
        if (!dlg) return int(QDialog::Rejected);
        dlg->txtRptNameNew->setText(name);
        // QDialog's own codes are 0 for rejected and 1 for accepted, so -1 shows that nothing has
        // closed the dialog. If it still stands after the click on OK, the name was refused.
        dlg->setResult(-1);
        dlg->btnOk->click();
        if (dlg->result() == -1) {
            if (stayed) *stayed = true;
            dlg->btnCancel->click();
        }
        return dlg->result();
    };
}

QString lastText() { return MsgBoxResponder::Last().text; }

// Reads two parts of the workbook through the unzip program and joins them: the sheet holds the
// numbers, and the texts of its cells may lie in the shared string table. The XML stays as
// written, so an ampersand is looked for as &amp;. Without unzip the result is empty and the
// checks on it fail.
QString sheetXml(const QString& xlsx)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
    p.waitForFinished(-1);
    QString sheet = QString::fromUtf8(p.readAllStandardOutput());
    QProcess s;
    s.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
    s.waitForFinished(-1);
    return sheet + QString::fromUtf8(s.readAllStandardOutput());
}

// Decodes the \uN? escapes and drops the control words: the text an RTF reader shows.
QString rtfPlain(const QByteArray& rtf)
{
    QString out;
    // Latin-1 gives one character for each byte, so the positions below are byte positions and no
    // byte is lost in the conversion.
    const QString s = QString::fromLatin1(rtf);
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i) == u'\\') {
            int j = i + 1;
            // An escaped backslash or brace is text and not a control word, so the character
            // itself is kept and both places are passed over.
            if (j < s.size() && (s.at(j) == u'\\' || s.at(j) == u'{' || s.at(j) == u'}')) {
                out += s.at(j);
                i = j;
                continue;
            }
            // A control word is a run of letters, then an optional number that may be negative,
            // then an optional blank. For \fs32 the word is fs and the number 32.
            QString word;
            while (j < s.size() && s.at(j).isLetter()) word += s.at(j++);
            QString num;
            while (j < s.size() && (s.at(j).isDigit() || s.at(j) == u'-')) num += s.at(j++);
            if (word == QStringLiteral("u")) {
                // RTF writes the code as a signed 16-bit number. 采 is 37319, so it is written as
                // -28217, and the conversion to ushort brings 37319 back. A number above 32767
                // written without the sign would not fit toShort and would come out as 0.
                out += QChar(ushort(num.toShort()));
                i = j;  // the '?' that stands in for readers without Unicode
                continue;
            } else if (word == QStringLiteral("cell") || word == QStringLiteral("tab")) {
                // A cell ends with a bar and a row with a line break, so a detail line reads
                // 螺丝刀1号|1.5| and the whole page can be compared as one string.
                out += u'|';
            } else if (word == QStringLiteral("par") || word == QStringLiteral("row")) {
                out += u'\n';
            }
            // One blank after a control word belongs to the word and is not text. The index then
            // steps back by one because the loop adds one again.
            if (j < s.size() && s.at(j) == u' ') ++j;
            i = j - 1;
        } else if (s.at(i) != u'{' && s.at(i) != u'}' && s.at(i) != u'\n') {
            out += s.at(i);
        }
    }
    // Groups are not skipped, so words from the header, such as font names, come out as text too.
    // Callers should look for a part of the result and not compare the whole.
    return out;
}

} // namespace

// Each test function builds its own program folder, so none relies on files of another and they
// can be run singly. Dialogs and message boxes are answered by program: answers are pushed before
// the command that will ask, and the boxes shown are read back afterwards.
class TestTemplates : public QObject {
    Q_OBJECT
    OnePrinter m_printer;
private slots:
    void initTestCase()
    {
        testsupport::SqliteOnly("templates and settings live in files and the configuration store");
        SetPrinterService(&m_printer);
    }
    // The service was given the address of a member of this object, so it is withdrawn before the
    // object is destroyed.
    void cleanupTestCase() { SetPrinterService(nullptr); }
    // Qt Test calls this before each test function and before each data row. The checks that no
    // box was shown count the records from here or from a later Clear.
    void init() { MsgBoxResponder::Clear(); }

    void renameSaveAsDelete()
    {
        Store s;
        Modal m;
        auto f = printForm();
        const QString def = GetCfgParaValue(kReport + QStringLiteral("_Print_DefRpt"));

        // Rename the default template: the file and the node, key and picture kept.
        select(*f, QStringLiteral("标准格式.Xml"));
        TreeNode* n = f->tvwList->SelectedItem();
        // The rename must change the node in place: n is used again after the command, and its key
        // and picture are compared with these copies.
        const QString key = n->Key(), pic = n->Image().toString();
        // The blanks around the name must be trimmed and the extension added: the file becomes
        // 新标准.Xml although no extension is typed.
        m.handler = answerName(QStringLiteral("  新标准  "));
        f->RunCommand(QStringLiteral("mnuRptListRename"));
        QCOMPARE(n->Text(), QStringLiteral("新标准.Xml"));
        QCOMPARE(n->Key(), key);
        QCOMPARE(n->Image().toString(), pic);
        QVERIFY(QFile::exists(s.folder + QStringLiteral("新标准.Xml")));
        QVERIFY(!QFile::exists(s.folder + QStringLiteral("标准格式.Xml")));
        QCOMPARE(GetCfgParaValue(kReport + QStringLiteral("_Print_DefRpt")), def);  // the stored default stays

        // The old name in another case is no change; an empty name and a taken name are refused.
        struct Refusal {
            // An empty message stands for a name that is accepted: the dialog closes, stayed
            // remains false and no box appears. With a message, the dialog must stay open and show
            // exactly that text.
            QString name, message;
        };
        for (const Refusal& r : {Refusal{QStringLiteral("新标准"), QString()},
                                 Refusal{QStringLiteral("   "), QStringLiteral("报表格式文件名不能为空。")},
                                 Refusal{QStringLiteral("我的格式"), QStringLiteral("现在给定的文件名和系统中另一报表格式文件发生重名冲突，请另外指定一个文件名。")},
                                 Refusal{QStringLiteral("我的格式"), QStringLiteral("现在给定的文件名和系统中另一报表格式文件发生重名冲突，请另外指定一个文件名。")}}) {
            MsgBoxResponder::Clear();
            bool stayed = false;
            m.handler = answerName(r.name, &stayed);
            f->RunCommand(QStringLiteral("mnuRptListRename"));
            QCOMPARE(n->Text(), QStringLiteral("新标准.Xml"));
            QCOMPARE(stayed, !r.message.isEmpty());
            if (!r.message.isEmpty()) QCOMPARE(lastText(), r.message);
            else QCOMPARE(int(MsgBoxResponder::Records().size()), 0);
        }
        QVERIFY(QFile::exists(s.folder + QStringLiteral("我的格式.Xml")));

        // Save as: a copy and a node with a fresh key under its kind; the same name refused.
        select(*f, QStringLiteral("我的格式.Xml"));
        bool stayed = false;
        m.handler = answerName(QStringLiteral("我的格式"), &stayed);
        f->RunCommand(QStringLiteral("mnuRptListSaveAs"));
        QVERIFY(stayed);
        QCOMPARE(lastText(), QStringLiteral("现在给定的文件名和原文件名相同，请另外指定一个文件名。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        m.handler = answerName(QStringLiteral("新标准"), &stayed);
        stayed = false;
        f->RunCommand(QStringLiteral("mnuRptListSaveAs"));
        QVERIFY(stayed);
        QCOMPARE(lastText(), QStringLiteral("现在给定的文件名和系统中另一报表格式文件发生重名冲突，请另外指定一个文件名。"));
        // Two copies in a row, because the second must get a key that differs from the one just
        // given to the first.
        for (const QString& copy : {QStringLiteral("副本一"), QStringLiteral("副本二")}) {
            m.handler = answerName(copy);
            f->RunCommand(QStringLiteral("mnuRptListSaveAs"));
            TreeNode* c = nodeByText(*f, copy + QStringLiteral(".Xml"));
            QVERIFY(c);
            QCOMPARE(c->Parent()->Key(), QStringLiteral("VsReports"));
            QCOMPARE(c->Tag(), QStringLiteral("RPT"));
            QCOMPARE(c->Image().toString(), QStringLiteral("VsRpt_UsrDef"));
            QCOMPARE(readBytes(s.folder + copy + QStringLiteral(".Xml")), readBytes(s.folder + QStringLiteral("我的格式.Xml")));
        }
        QCOMPARE(f->tvwList->SelectedItem()->Text(), QStringLiteral("我的格式.Xml"));  // the copy is not selected
        const QStringList keys = allKeys(*f);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        // The Store's three templates and the two copies make five nodes, and the highest key is
        // 5k: a number followed by the letter k.
        QCOMPARE(GetMaxRptNodeKey(*f->tvwList), QStringLiteral("5k"));

        // Delete: No keeps it, Yes removes file and node (read-only or not).
        select(*f, QStringLiteral("副本一.Xml"));
        // The answer is pushed before the command, since the question is asked and answered while
        // RunCommand is still running.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f->RunCommand(QStringLiteral("mnuRptListDelete"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("是否确认删除选中的报表格式“副本一.Xml”？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QVERIFY(nodeByText(*f, QStringLiteral("副本一.Xml")));
        // Taking away the write permission makes the file read-only; the deletion below must work
        // all the same.
        QFile::setPermissions(s.folder + QStringLiteral("副本一.Xml"), QFile::ReadOwner);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->RunCommand(QStringLiteral("mnuRptListDelete"));
        QVERIFY(!nodeByText(*f, QStringLiteral("副本一.Xml")));
        QVERIFY(!QFile::exists(s.folder + QStringLiteral("副本一.Xml")));
        // A later copy still takes a key no node has.
        select(*f, QStringLiteral("我的格式.Xml"));
        m.handler = answerName(QStringLiteral("副本三"));
        f->RunCommand(QStringLiteral("mnuRptListSaveAs"));
        // After the deletion four nodes are left, so a key made by counting them would come to 5k,
        // the highest key already given out. The set shows that the new key repeats none.
        const QStringList after = allKeys(*f);
        QCOMPARE(QSet<QString>(after.begin(), after.end()).size(), after.size());
        QCOMPARE(GetCfgParaValue(kReport + QStringLiteral("_Print_DefRpt")), def);
    }

    void marks()
    {
        Store s;
        auto f = printForm();
        select(*f, QStringLiteral("标准格式.Xml"));
        f->RunCommand(QStringLiteral("mnuRptListIsUserDefReport"));
        QVERIFY(IsUserDefXmlRpt(s.folder + QStringLiteral("标准格式.Xml")));
        // Selected in a picture's name goes with the stored default template and not with the
        // choice in the tree. Both templates here are chosen when the command runs, yet 标准格式.Xml
        // gets VsRptSelected and 我的格式.Xml plain VsRpt. The ending _UsrDef shows the operator's
        // mark.
        QCOMPARE(f->tvwList->SelectedItem()->Image().toString(), QStringLiteral("VsRptSelected_UsrDef"));
        f->RunCommand(QStringLiteral("mnuRptListNotUserDefReport"));
        QVERIFY(!IsUserDefXmlRpt(s.folder + QStringLiteral("标准格式.Xml")));
        QCOMPARE(f->tvwList->SelectedItem()->Image().toString(), QStringLiteral("VsRptSelected"));
        select(*f, QStringLiteral("我的格式.Xml"));
        f->RunCommand(QStringLiteral("mnuRptListNotUserDefReport"));
        QCOMPARE(f->tvwList->SelectedItem()->Image().toString(), QStringLiteral("VsRpt"));
        // A file that is no template cannot be marked: the plain picture.
        writeBytes(s.folder + QStringLiteral("坏.xml"), "not xml");
        // The broken file was written after the form had read the folder, so the list must be
        // loaded again before the node can be found.
        f->LoadRptList();
        select(*f, QStringLiteral("坏.xml"));
        f->RunCommand(QStringLiteral("mnuRptListIsUserDefReport"));
        QCOMPARE(f->tvwList->SelectedItem()->Image().toString(), QStringLiteral("VsRpt"));
        QCOMPARE(GetCfgParaValue(kReport + QStringLiteral("_Print_DefRpt")), QStringLiteral("标准格式.Xml"));
    }

    void exportAndImportOne()
    {
        // The steps build on one another: the folder remembered by the first export is the start
        // folder of the later dialogs, and the imports take their files from it. A step moved
        // elsewhere changes what the next ones expect.
        Store s;
        Modal m;
        auto f = printForm();
        const QString out = s.pf.Path() + QStringLiteral("备份/");
        QDir().mkpath(out);

        // Cancelling the dialog ends quietly; the start folder is the program folder.
        select(*f, QStringLiteral("我的格式.Xml"));
        f->RunCommand(QStringLiteral("mnuRptListExport"));
        QCOMPARE(CommonDialog::LastInitialFileName(), pstrAppPath + QStringLiteral("我的格式.Xml"));
        QCOMPARE(int(MsgBoxResponder::Records().size()), 0);

        // Exported with its picture; the folder remembered.
        CommonDialog::PushAnswer(out + QStringLiteral("我的格式.Xml"));
        f->RunCommand(QStringLiteral("mnuRptListExport"));
        QVERIFY(QFile::exists(out + QStringLiteral("我的格式.Xml")));
        QVERIFY(QFile::exists(out + QStringLiteral("logo.png")));
        QCOMPARE(GetCfgParaValue(QStringLiteral("RptLastSaveToPath_") + kReport), out);
        // Again: the overwrite question; No leaves the old file.
        writeBytes(out + QStringLiteral("我的格式.Xml"), "old");
        CommonDialog::PushAnswer(out + QStringLiteral("我的格式.Xml"));
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f->RunCommand(QStringLiteral("mnuRptListExport"));
        QCOMPARE(CommonDialog::LastInitialFileName(), out + QStringLiteral("我的格式.Xml"));
        QCOMPARE(lastText(), QStringLiteral("文件“") + out + QStringLiteral("我的格式.Xml”已经存在，是否覆盖它？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("是否覆盖"));
        QCOMPARE(readBytes(out + QStringLiteral("我的格式.Xml")), QByteArray("old"));

        // A folder beyond 190 characters: copied, not remembered, told.
        const QString deep = out + QString(200, u'd') + u'/';
        QVERIFY(QDir().mkpath(deep));
        CommonDialog::PushAnswer(deep + QStringLiteral("我的格式.Xml"));
        f->RunCommand(QStringLiteral("mnuRptListExport"));
        QVERIFY(QFile::exists(deep + QStringLiteral("我的格式.Xml")));
        QCOMPARE(lastText(), QStringLiteral("由于路径太长，程序无法更新默认的备份路径。"));
        QCOMPARE(GetCfgParaValue(QStringLiteral("RptLastSaveToPath_") + kReport), out);

        // A picture that is missing: the failed file is named and nothing is remembered.
        QFile::remove(s.folder + QStringLiteral("logo.png"));
        const QString other = s.pf.Path() + QStringLiteral("别处/");
        QDir().mkpath(other);
        CommonDialog::PushAnswer(other + QStringLiteral("我的格式.Xml"));
        f->RunCommand(QStringLiteral("mnuRptListExport"));
        QVERIFY(lastText().contains(QStringLiteral("logo.png")));
        QCOMPARE(GetCfgParaValue(QStringLiteral("RptLastSaveToPath_") + kReport), out);

        // Import: the proposed name accepted unchanged is a missing file.
        CommonDialog::PushAnswer(out + QStringLiteral("请选择要导入的报表格式文件"));
        f->RunCommand(QStringLiteral("mnuRptListImport"));
        QCOMPARE(CommonDialog::LastInitialFileName(), out + QStringLiteral("请选择要导入的报表格式文件"));
        QCOMPARE(lastText(), QStringLiteral("文件“") + out + QStringLiteral("请选择要导入的报表格式文件”不存在，请检查。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请检查"));

        // A new file: a node with a fresh key, the picture of its mark.
        layout::SaveLayout(out + QStringLiteral("外来.Xml"), sampleReport(true));
        CommonDialog::PushAnswer(out + QStringLiteral("外来.Xml"));
        f->RunCommand(QStringLiteral("mnuRptListImport"));
        TreeNode* n = nodeByText(*f, QStringLiteral("外来.Xml"));
        QVERIFY(n);
        QCOMPARE(n->Image().toString(), QStringLiteral("VsRpt_UsrDef"));
        QVERIFY(QFile::exists(s.folder + QStringLiteral("外来.Xml")));
        // The same name in another case: the question, the file replaced, no new node.
        layout::SaveLayout(out + QStringLiteral("外来.XML"), sampleReport(false));
        const int nodes = int(allKeys(*f).size());
        CommonDialog::PushAnswer(out + QStringLiteral("外来.XML"));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->RunCommand(QStringLiteral("mnuRptListImport"));
        QCOMPARE(lastText(), QStringLiteral("文件“") + s.folder + QStringLiteral("外来.Xml”将会被覆盖，确认继续导入报表格式文件？"));
        QCOMPARE(int(allKeys(*f).size()), nodes);
        QVERIFY(!IsUserDefXmlRpt(s.folder + QStringLiteral("外来.Xml")));
        const QStringList keys = allKeys(*f);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        // A template of the store chosen as its own source is left alone.
        const QByteArray before = readBytes(s.folder + QStringLiteral("我的格式.Xml"));
        CommonDialog::PushAnswer(s.folder + QStringLiteral("我的格式.Xml"));
        f->RunCommand(QStringLiteral("mnuRptListImport"));
        QCOMPARE(readBytes(s.folder + QStringLiteral("我的格式.Xml")), before);
        QCOMPARE(GetCfgParaValue(kReport + QStringLiteral("_Print_DefRpt")), QStringLiteral("标准格式.Xml"));
    }

    void storeWindowFaults_data()
    {
        QTest::addColumn<bool>("exporting");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("faults");
        // Rows run before the test has its program folder, so @ stands for that path in the
        // columns path and faults, and the test puts the real one in. The row with both fields
        // empty shows that the faults are gathered into one message and not told one by one.
        const QString head = QStringLiteral("由于以下原因，不能导出，请修正后重试：\n");
        QTest::newRow("both empty") << true << QString() << QString()
                                    << head + QStringLiteral("    请指定“保存路径”；\n    新文件夹名称不能为空；");
        QTest::newRow("no path") << true << QString() << QStringLiteral("x") << head + QStringLiteral("    请指定“保存路径”；");
        QTest::newRow("relative") << true << QStringLiteral("备份/") << QStringLiteral("x")
                                  << head + QStringLiteral("    保存路径所指的文件夹不能写入数据；");
        QTest::newRow("missing") << true << QStringLiteral("/nonexistent/folder/") << QStringLiteral("x")
                                 << head + QStringLiteral("    保存路径所指的文件夹不能写入数据；");
        // Blanks around the name do not count: the message names Rpt without them. The test makes
        // that folder itself before it presses OK.
        QTest::newRow("exists") << true << QStringLiteral("@") << QStringLiteral(" Rpt ")
                                << head + QStringLiteral("    文件夹“@Rpt”已经存在；");
        QTest::newRow("import empty") << false << QStringLiteral("  ") << QString()
                                      << QStringLiteral("由于以下原因，不能导入，请修正后重试：\n    请指定“导入来源”；");
    }
    void storeWindowFaults()
    {
        QFETCH(bool, exporting);
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, faults);
        testsupport::ProgramFolder pf;
        path.replace(u'@', pstrAppPath);
        faults.replace(u'@', pstrAppPath);
        // Both windows share the base RptFoldersDialog with its path box and OK button. The
        // branches check what differs, and the press and the checks below are common to both.
        std::unique_ptr<RptFoldersDialog> dlg;
        if (exporting) {
            auto* e = new frmpop_ExportRpt;
            // The prefix checked next takes 10 of the 25 characters. The other 15 are not
            // compared, only counted.
            QCOMPARE(e->txtFolderName->text().size(), 25);
            QVERIFY(e->txtFolderName->text().startsWith(QStringLiteral("自定义打印格式文件(")));
            e->txtFolderName->setText(name);
            dlg.reset(e);
        } else {
            auto* i = new frmpop_ImportRpt;
            QCOMPARE(i->txtRptPath->toPlainText(), pstrAppPath + QStringLiteral("Rpt/"));
            dlg.reset(i);
        }
        QDir().mkpath(pstrAppPath + QStringLiteral("Rpt"));
        dlg->txtPath->setPlainText(path);
        dlg->btnOk->click();
        QCOMPARE(lastText(), faults);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("进销存管理系统 提示信息"));
        // A dialog that has not been closed also has the result Rejected, so this shows that OK
        // did not accept it. The path must stay as typed, so that the clerk can correct it.
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QCOMPARE(dlg->txtPath->toPlainText(), path);
    }

    void storeCopy()
    {
        Store s;
        Modal m;
        // A second report with an own template only in its folder's subfolder (not visited).
        const QString second = pstrAppPath + QStringLiteral("Rpt/Xsckd/");
        QDir().mkpath(second + QStringLiteral("deeper"));
        layout::SaveLayout(second + QStringLiteral("deeper/藏.Xml"), sampleReport(true));
        layout::SaveLayout(pstrAppPath + QStringLiteral("Rpt/根上.Xml"), sampleReport(true));
        const QString save = s.pf.Path() + QStringLiteral("外面/");
        QDir().mkpath(save);

        frmpop_ExportRpt ex;
        // The browser cancelled empties the path.
        ex.txtPath->setPlainText(QStringLiteral("x"));
        ex.btnGetFolder->click();
        QCOMPARE(ex.txtPath->toPlainText(), QString());
        // The answer has no slash at its end; the window must add it, as the comparison with save
        // shows.
        CommonDialog::PushAnswer(s.pf.Path() + QStringLiteral("外面"));
        ex.btnGetFolder->click();
        QCOMPARE(ex.txtPath->toPlainText(), save);
        ex.txtFolderName->setText(QStringLiteral(" 导出一 "));
        ex.btnOk->click();
        QCOMPARE(lastText(), QStringLiteral("导出成功!"));
        QCOMPARE(ex.result(), int(QDialog::Accepted));
        QCOMPARE(ex.pgbFolder->value(), ex.pgbFolder->maximum());
        const QString target = save + QStringLiteral("导出一/");
        // A folder is made for each of the two reports, even for Xsckd, which has nothing to give.
        // 根上.Xml lies directly in Rpt and not in a report's folder, so it is not copied although
        // it is marked.
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), (QStringList{kReport, "Xsckd"}));
        // 标准格式.Xml and 套打.Rpx carry no mark and stay behind. The picture comes along because the
        // marked template names it.
        QCOMPARE(QDir(target + kReport).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("logo.png"), QStringLiteral("我的格式.Xml")}));
        QVERIFY(QDir(target + QStringLiteral("Xsckd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

        // Import refuses the store, a folder inside it and one that holds it.
        for (const QString& bad : {pstrAppPath + QStringLiteral("Rpt/"), pstrAppPath + QStringLiteral("Rpt/Cgjhd/"), pstrAppPath}) {
            frmpop_ImportRpt im;
            im.txtPath->setPlainText(bad);
            im.btnOk->click();
            QCOMPARE(lastText(), QStringLiteral("导入来源不能是系统的报表格式文件夹。"));
            QCOMPARE(im.result(), int(QDialog::Rejected));
        }
        // Import brings the own templates back, making a missing report folder.
        QDir(target).mkdir(QStringLiteral("Xjd"));
        layout::SaveLayout(target + QStringLiteral("Xjd/询价.Xml"), sampleReport(true));
        layout::SaveLayout(target + QStringLiteral("Xjd/系统.Xml"), sampleReport(false));
        // The template is taken out of the store first, so that its presence after the import can
        // come only from the copy.
        QFile::remove(s.folder + QStringLiteral("我的格式.Xml"));
        frmpop_ImportRpt im;
        im.txtPath->setPlainText(target);
        im.btnOk->click();
        QCOMPARE(lastText(), QStringLiteral("导入成功!"));
        QVERIFY(QFile::exists(s.folder + QStringLiteral("我的格式.Xml")));
        QVERIFY(QFile::exists(pstrAppPath + QStringLiteral("Rpt/Xjd/询价.Xml")));
        QVERIFY(!QFile::exists(pstrAppPath + QStringLiteral("Rpt/Xjd/系统.Xml")));

        // A failed copy names the file, and no success follows.
        QFile::remove(target + kReport + QStringLiteral("/logo.png"));
        // The success message of the import above would otherwise still be among the records and
        // fail the loop below.
        MsgBoxResponder::Clear();
        frmpop_ImportRpt again;
        again.txtPath->setPlainText(target);
        again.btnOk->click();
        QVERIFY(lastText().contains(QStringLiteral("logo.png")));
        for (const MsgBoxRecord& r : MsgBoxResponder::Records()) QVERIFY(r.text != QStringLiteral("导入成功!"));
        QCOMPARE(again.result(), int(QDialog::Rejected));
        // An export folder that cannot be made is told.
        frmpop_ExportRpt bad;
        bad.txtPath->setPlainText(save);
        // The slash turns the name into a path through a folder a that does not exist, so the
        // folder cannot be made in one step, and the message must name the whole path.
        bad.txtFolderName->setText(QStringLiteral("a/b"));
        bad.btnOk->click();
        QCOMPARE(lastText(), QStringLiteral("无法建立文件夹“") + save + QStringLiteral("a/b/”。"));
    }

    void mainWindowTools()
    {
        Store s;
        Modal m;
        QStringList opened;
        // The handler notes which window was opened and cancels it at once, so this tests the way
        // from the tool's name to its dialog and no copying.
        m.handler = [&](QDialog& d) {
            opened << d.objectName();
            return int(QDialog::Rejected);
        };
        ExecToolByName(QStringLiteral("tolPrinterExportVsReport"));
        ExecToolByName(QStringLiteral("tolPrinterImportVsReport"));
        QCOMPARE(opened, (QStringList{"frmpop_ExportRpt", "frmpop_ImportRpt"}));
    }

    void pagePictures_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("ext");
        // The numbers are the positions in the dialog's format list: the first saves JPEG files,
        // the second BMP.
        QTest::newRow("jpg") << 0 << QStringLiteral(".jpg");
        QTest::newRow("bmp") << 1 << QStringLiteral(".bmp");
    }
    void pagePictures()
    {
        QFETCH(int, format);
        QFETCH(QString, ext);
        Store s;
        Modal m;
        auto f = printForm(120);
        f->tvwList_NodeClick(nodeByText(*f, QStringLiteral("标准格式.Xml")));
        const int n = f->vspVSPrinter->PageCount();
        // With at least three pages, page 2 is neither the first nor the last. A preview that is
        // left on the first or last exported page is then told apart from one that returns to the
        // clerk's page.
        QVERIFY(n >= 3);
        f->vspVSPrinter->SetCurrentPage(2);
        const QString save = s.pf.Path() + QStringLiteral("图片/");
        QDir().mkpath(save);
        bool faultsSeen = false;
        m.handler = [&](QDialog& d) {
            // The checking macros return without a value and cannot stand in a function that
            // returns an int. The handler therefore keeps what it saw in faultsSeen or gives up
            // with Rejected, and the test checks afterwards.
            auto* dlg = qobject_cast<frmpop_Bill_ExportAsPic*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            if (dlg->cboFormat->count() != 2) return int(QDialog::Rejected);
            dlg->btnOk->click();  // both empty: the two lines
            faultsSeen = lastText() == QStringLiteral("由于以下原因，不能导出，请修正后重试：\n    请指定“保存路径”；\n    报表名称不能为空；");
            dlg->txtPath->setPlainText(save);
            dlg->txtFolderName->setText(QStringLiteral("  月报 "));
            dlg->cboFormat->setCurrentIndex(format);
            dlg->btnOk->click();
            return dlg->result();
        };
        f->RunCommand(QStringLiteral("btnExportPic"));
        QVERIFY(faultsSeen);
        QStringList expected;
        // The names carry the page and the total, for example 第1页共3页.jpg. Both lists are sorted
        // with the same comparison before they are compared, as the folder's own order may differ.
        for (int i = 1; i <= n; ++i) expected << QStringLiteral("第%1页共%2页").arg(i).arg(n) + ext;
        QStringList files = QDir(save + QStringLiteral("月报")).entryList(QDir::Files);
        std::sort(files.begin(), files.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(files, expected);
        const QImage page = QImage(save + QStringLiteral("月报/第1页共%1页").arg(n) + ext);
        // The page is measured in twips, 1440 to the inch, and drawn at 150 dots to the inch:
        // 11906 twips give 1240.2, so a picture 1240 dots wide.
        QCOMPARE(page.width(), int(std::lround(f->vspVSPrinter->Document()->pageSize.width() * 150 / 1440.0)));
        QCOMPARE(f->vspVSPrinter->CurrentPage(), 2);
        QVERIFY(f->pgbGoing->isHidden());
        QCOMPARE(lastText(), QStringLiteral("报表已经保存到“") + save + QStringLiteral("月报”。"));

        // The folder exists now: refused with its name.
        m.handler = [&](QDialog& d) {
            auto* dlg = qobject_cast<frmpop_Bill_ExportAsPic*>(&d);
            dlg->txtPath->setPlainText(save);
            dlg->txtFolderName->setText(QStringLiteral("月报"));
            dlg->btnOk->click();
            const QString said = lastText();
            // A page that cannot be written: the closing message lists it.
            dlg->txtFolderName->setText(QStringLiteral("坏页"));
            dlg->cboFormat->setCurrentIndex(format);
            dlg->btnOk->click();
            // A folder that bears the file name of page 2 makes saving that one page fail. It can
            // be made only after OK, because the dialog refuses a target folder that already
            // exists; the pages themselves are written after the handler has returned.
            QDir().mkpath(save + QStringLiteral("坏页/第2页共%1页").arg(n) + ext);
            MsgBoxResponder::PushAnswer(vb::vbOK);
            // The first refusal is checked here through the result: if its words were wrong, the
            // dialog counts as cancelled, nothing is exported and the comparison after the command
            // fails.
            if (said != QStringLiteral("由于以下原因，不能导出，请修正后重试：\n    文件夹“") + save + QStringLiteral("月报”已经存在；"))
                return int(QDialog::Rejected);
            return dlg->result();
        };
        f->RunCommand(QStringLiteral("btnExportPic"));
        QCOMPARE(lastText(), QStringLiteral("以下图片文件保存失败：\n") + save + QStringLiteral("坏页/第2页共%1页").arg(n) + ext);
        QCOMPARE(f->vspVSPrinter->CurrentPage(), 2);
    }

    void textExports()
    {
        Store s;
        Modal m;
        auto f = printForm();
        f->tvwList_NodeClick(nodeByText(*f, QStringLiteral("标准格式.Xml")));
        const QString out = s.pf.Path();
        CommonDialog::PushAnswer(out + QStringLiteral("单据.htm"));
        f->RunCommand(QStringLiteral("btnExportHtml"));
        // Qt's own HTML reader turns the file back into text, so the supplier's name with its
        // angle brackets comes out whole only if the export escaped it.
        QTextDocument html;
        html.setHtml(QString::fromUtf8(readBytes(out + QStringLiteral("单据.htm"))));
        const QString text = html.toPlainText();
        // Each search starts where the last find ended, so the parts must follow in reading order:
        // title, parameter, detail lines and total.
        int at = 0;
        for (const QString& part : {QStringLiteral("采购进货单"), QStringLiteral("华南<供应>"), QStringLiteral("螺丝刀1号"),
                                    QStringLiteral("1.5"), QStringLiteral("螺丝刀3号"), QStringLiteral("4.5"), QStringLiteral("合计 & 签字")}) {
            const int i = int(text.indexOf(part, at));
            QVERIFY2(i >= 0, qPrintable(part + QStringLiteral(" in ") + text));
            at = i + int(part.size());
        }
        const QString raw = QString::fromUtf8(readBytes(out + QStringLiteral("单据.htm")));
        QVERIFY(raw.contains(QStringLiteral("<p align=\"center\" style=\"font-family:'宋体';font-size:16pt;font-weight:bold;\">采购进货单</p>")));
        QVERIFY(raw.contains(QStringLiteral("<td align=\"right\"")));

        CommonDialog::PushAnswer(out + QStringLiteral("单据.rtf"));
        f->RunCommand(QStringLiteral("btnExportRtf"));
        const QByteArray rtf = readBytes(out + QStringLiteral("单据.rtf"));
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936"));
        // RTF gives font sizes in half points, so the title's 16 points are written as \fs32. The
        // words \qc and \qr are the centred title and the right-aligned quantity.
        for (const char* word : {"\\fcharset134", "\\qc", "\\b", "\\fs32", "\\trowd", "\\intbl", "\\cell", "\\row", "\\qr"})
            QVERIFY2(rtf.contains(word), word);
        const QString plain = rtfPlain(rtf);
        QVERIFY2(plain.contains(QStringLiteral("采购进货单\n华南<供应>\n螺丝刀1号|1.5|\n螺丝刀2号|3|\n螺丝刀3号|4.5|\n合计 & 签字\n")), qPrintable(plain));

        // The .Rpx viewer's export: Excel by the chosen name, or RTF.
        f->tvwList_NodeClick(nodeByText(*f, QStringLiteral("套打.Rpx")));
        CommonDialog::PushAnswer(out + QStringLiteral("单据.xls"));
        f->RunCommand(QStringLiteral("btnExport"));
        // The name chosen ends in .xls, but the file must arrive as .xlsx, which is the format
        // that is written.
        QVERIFY(QFile::exists(out + QStringLiteral("单据.xlsx")));
        const QString sheet = sheetXml(out + QStringLiteral("单据.xlsx"));
        // The figure stands in a value element, so the quantity was stored as a number and not as
        // text.
        QVERIFY2(sheet.contains(QStringLiteral("<v>4.5</v>")), qPrintable(sheet));
        for (const QString& t : {QStringLiteral("采购进货单"), QStringLiteral("螺丝刀2号"), QStringLiteral("合计 &amp; 签字")})
            QVERIFY2(sheet.contains(t), qPrintable(t));
        // The ending is in capitals to show that the export picks its format without regard to
        // case.
        CommonDialog::PushAnswer(out + QStringLiteral("套打.RTF"));
        f->RunCommand(QStringLiteral("btnExport"));
        QVERIFY(readBytes(out + QStringLiteral("套打.RTF")).startsWith("{\\rtf1"));
        // A cancelled dialog writes nothing; an empty viewer offers nothing.
        f->RunCommand(QStringLiteral("btnExport"));
        // No box since the test began: the exports that worked and the cancelled one were all
        // silent.
        QCOMPARE(int(MsgBoxResponder::Records().size()), 0);
        // A file that cannot be written is told.
        CommonDialog::PushAnswer(out + QStringLiteral("无此文件夹/单据.htm"));
        f->RunCommand(QStringLiteral("btnExportHtml"));
        QVERIFY(lastText().startsWith(QStringLiteral("无法写入文件“")));
    }

    void viewers()
    {
        Store s;
        Modal m;
        auto f = printForm();
        QStringList kinds, captions;
        m.handler = [&](QDialog& d) {
            auto* v = qobject_cast<RptParaViewer*>(&d);
            if (!v) return int(QDialog::Rejected);
            VSFlexGrid* g = v->grdView;
            // Row 0 holds the column headings, so the data starts at 1. The cells are found by
            // column name and do not depend on the order of the columns.
            for (int r = 1; r < g->Rows(); ++r) {
                kinds << g->TextMatrix(r, g->ColIndex("RowKind"));
                captions << g->TextMatrix(r, g->ColIndex("ParaCaption")).trimmed();
            }
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            g->SetRow(1);
            v->btnCopy->click();  // the group row of the field viewer copies nothing
            g->SetRow(g->Rows() - 1);
            v->btnCopy->click();
            return int(QDialog::Rejected);
        };
        f->RunCommand(QStringLiteral("btnShowRptFields"));
        const int paras = f->mrecDt->RecordCount();
        // One row for each parameter, two for the detail fields and two group rows. With three
        // parameters, the first group row is at 0, the parameters at 1 to 3 and the second group
        // row at 4, which is paras + 1.
        QCOMPARE(kinds.size(), paras + 2 + 2);
        QCOMPARE(kinds.first(), QStringLiteral("KindRow"));
        QCOMPARE(captions.first(), QStringLiteral("主要数据"));
        QCOMPARE(kinds.at(paras + 1), QStringLiteral("KindRow"));
        QCOMPARE(captions.at(paras + 1), QStringLiteral("明细数据"));
        QCOMPARE(captions.last(), QStringLiteral("数量"));
        // The copy takes the field's name, Sl, and not the caption 数量 shown beside it.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Sl"));

        // The data-source viewer: no groups, the value of each type, an unknown type blank.
        kinds.clear();
        captions.clear();
        QStringList values;
        m.handler = [&](QDialog& d) {
            auto* v = qobject_cast<frmpop_RptDataSourceViewer*>(&d);
            VSFlexGrid* g = v->grdView;
            for (int r = 1; r < g->Rows(); ++r) {
                kinds << g->TextMatrix(r, g->ColIndex("RowKind"));
                values << g->TextMatrix(r, g->ColIndex("ParaValue"));
            }
            // The row before the last is the amount BillZje, since printForm adds it second of its
            // three.
            g->SetRow(g->Rows() - 2);
            v->btnCopy->click();
            return int(QDialog::Rejected);
        };
        f->RunCommand(QStringLiteral("btnViewDataSource"));
        QCOMPARE(kinds.size(), paras);
        QVERIFY(!kinds.contains(QStringLiteral("KindRow")));
        QCOMPARE(values.at(paras - 3), QStringLiteral("华南<供应>"));
        QCOMPARE(values.at(paras - 2), QStringLiteral("12.5"));
        QCOMPARE(values.last(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5"));

        // Without a detail field set: the main group only.
        f->mrecMxFields.reset();
        kinds.clear();
        m.handler = [&](QDialog& d) {
            auto* v = qobject_cast<RptParaViewer*>(&d);
            for (int r = 1; r < v->grdView->Rows(); ++r) kinds << v->grdView->TextMatrix(r, v->grdView->ColIndex("RowKind"));
            return int(QDialog::Rejected);
        };
        f->RunCommand(QStringLiteral("btnShowRptFields"));
        QCOMPARE(int(kinds.count(QStringLiteral("KindRow"))), 1);
    }

    // The property sheet reads a typed size, place or font size as every figure is read:
    // a text that does not read whole is told in one box in the guarded words and the
    // control keeps its figure; full-width digits and blanks around are the figure.
    // Typed as the clerk types: F2 on the value, the text, Return.
    void designerFigures_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");  // empty: refused
        // Three properties with six refused and two accepted texts make 24 rows. Some of the
        // refused texts are forms that a general number reader may take, such as 1e3 and 0x10, and
        // 1e309 is beyond the range of a double.
        for (const char* property : {"Left", "Width", "FontSize"}) {
            for (const char* typed : {"1e3", "0x10", "12abc", "1,5", "1,2,3", "1e309"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(property), QLatin1String(typed))))
                    << QString::fromLatin1(property) << QString::fromLatin1(typed) << QString();
            // The full-width digits are several bytes each, so this text is read as UTF-8; Latin-1
            // would break it into other characters.
            for (const char* typed : {"１２", " 12 "})
                QTest::newRow(qPrintable(QStringLiteral("%1 “%2”").arg(QLatin1String(property), QString::fromUtf8(typed))))
                    << QString::fromLatin1(property) << QString::fromUtf8(typed) << QStringLiteral("12");
        }
    }
    void designerFigures()
    {
        QFETCH(QString, property);
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        Store s;
        frmsys_RpxDesigner d;
        d.mstrRpxFile = s.folder + QStringLiteral("套打.Rpx");
        d.Init();
        // The title label in the header: a control that has a place, a size and a font, so all
        // three properties are in its sheet.
        d.Select(0, 0);
        d.show();
        QApplication::setActiveWindow(&d);
        // The keys below go to the widget that has the focus, and there is none until the window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // The row is looked up by its property name each time and not remembered, so the checks
        // still hold if the sheet is filled again after an entry.
        const auto rowOf = [&] {
            for (int r = 0; r < d.PropList1->rowCount(); ++r)
                if (d.PropList1->item(r, 0)->text() == property) return r;
            return -1;
        };
        const int r = rowOf();
        QVERIFY2(r >= 0, qPrintable(property));
        const QString before = d.PropList1->item(r, 1)->text();
        d.PropList1->setFocus();
        d.PropList1->setCurrentCell(r, 1);
        MsgBoxResponder::Clear();
        QTest::keyClick(d.PropList1, Qt::Key_F2);
        // F2 opens the editor inside the cell and gives it the focus. Its text is selected first,
        // so that typing replaces the old figure and does not add to it.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        qobject_cast<QLineEdit*>(editor)->selectAll();
        testsupport::TypeText(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (taken.isEmpty()) {
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            // The message quotes the text without the blanks around it.
            QCOMPARE(lastText(), QStringLiteral("“%1”中输入的“%2”不是有效的数字，未予接受。").arg(property, typed.trimmed()));
            // The cell may be set back after the key event has ended, so the check tries again for
            // a while and does not look just once.
            QTRY_COMPARE(d.PropList1->item(rowOf(), 1)->text(), before);  // the sheet shows the stored figure again
            QVERIFY(!d.IsLayoutChanged());
        } else {
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(lastText()));
            QTRY_COMPARE(d.PropList1->item(rowOf(), 1)->text(), taken);
        }
    }

    void designer()
    {
        Store s;
        const QString file = s.folder + QStringLiteral("套打.Rpx");
        frmsys_RpxDesigner d;
        d.mstrRpxFile = file;
        // Init reads the file named in mstrRpxFile, so the name is set first.
        d.Init();
        QVERIFY(!d.mblnIsChanged);
        QCOMPARE(d.tvwLayout->topLevelItemCount(), 3);
        QCOMPARE(d.tvwLayout->topLevelItem(1)->childCount(), 3);
        QVERIFY(d.txtRpxFile->text().isEmpty());
        QVERIFY(d.Command1->isHidden());
        // Saving an unchanged layout does nothing.
        const QByteArray original = readBytes(file);
        d.mnuFileSave_Click();
        QVERIFY(!d.mblnIsChanged);
        QCOMPARE(readBytes(file), original);
        // The data control cannot be deleted; another control can.
        d.Select(1, 0);
        QCOMPARE(d.PropList1->item(1, 1)->text(), QStringLiteral("DataControl"));
        QVERIFY(!d.DeleteSelected());
        QCOMPARE(lastText(), QStringLiteral("该控件是保证报表正常工作的必要控件，不能删除。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QVERIFY(!d.IsLayoutChanged());
        d.Select(1, 1);
        // The detail held the data control, the quantity and the name. Select(1, 1) takes the
        // quantity, which leaves two.
        QVERIFY(d.DeleteSelected());
        QCOMPARE(d.Layout().sections[1].controls.size(), size_t(2));
        // Moving with the mouse: a press on the control and a drag.
        d.Select(0, 0);
        const QRect before = d.Layout().sections[0].controls[0].rect;
        d.resize(1200, 800);
        d.show();
        // The mouse positions fit only when the window has its size and its layout, so it is
        // resized, shown and waited for before the press.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QWidget* canvas = d.findChild<QWidget*>(QStringLiteral("ardRpxDesigner"));
        const QPoint at(20, 18 + 5);
        QTest::mousePress(canvas, Qt::LeftButton, {}, at);
        // The move is built by hand so that it carries the left button as held down and no button
        // as its cause, as a real drag does.
        QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(30, 10)), canvas->mapToGlobal(QPointF(at + QPoint(30, 10))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &move);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, at + QPoint(30, 10));
        QCOMPARE(d.SelectedSection(), 0);
        QCOMPARE(d.SelectedControl(), 0);
        QVERIFY(d.Layout().sections[0].controls[0].rect.left() > before.left());
        // Adding a label, the section height, a refused picture path.
        d.AddControl(layout::ControlKind::Label);
        QCOMPARE(d.Layout().sections[0].controls.back().name, QStringLiteral("Label1"));
        d.AddControl(layout::ControlKind::Image);
        QVERIFY(!d.SetProperty(QStringLiteral("Picture"), QStringLiteral("../secret.png")));
        QVERIFY(lastText().startsWith(QStringLiteral("图片只能是")));
        QVERIFY(d.SetProperty(QStringLiteral("Picture"), QStringLiteral("logo.png")));
        d.SetSectionHeight(0, 1200);
        d.grab().save(renderDir() + QStringLiteral("frmsys_RpxDesigner.png"));
        // The footer fit: the lowest of the label's bottom and the line's Y2; the box counts nothing.
        d.Command1->click();
        // The label ends at 400 and the line at 650, so the height goes from 2000 down to 650. The
        // box, which ends at 1700, does not hold it up.
        QCOMPARE(d.Layout().sections[2].height, 650);
        d.mnuFileSave_Click();
        // The flag stays true after a save and does not fall back when a later change is dropped.
        // It is therefore not a sign that something waits to be saved.
        QVERIFY(d.mblnIsChanged);
        layout::Report saved;
        QVERIFY(layout::LoadLayout(file, saved));
        QCOMPARE(saved.sections[0].height, 1200);
        QCOMPARE(saved.sections[2].height, 650);
        QCOMPARE(saved.sections[0].controls.back().picture, QStringLiteral("logo.png"));
        // A change then No at the exit: dropped, the flag stays true.
        d.SetSectionHeight(1, 555);
        MsgBoxResponder::PushAnswer(vb::vbNo);
        d.btnExit->click();
        QCOMPARE(lastText(), QStringLiteral("当前报表格式文件已经被修改，是否保存其修改的内容？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("是否保存"));
        QVERIFY(d.isHidden());
        QVERIFY(d.mblnIsChanged);
        QVERIFY(layout::LoadLayout(file, saved));
        // Still the 300 of sampleReport: the 555 was dropped, and reading the file again shows it.
        QCOMPARE(saved.sections[1].height, 300);
    }

    void editFromTree()
    {
        Store s;
        Modal m;
        auto f = printForm();
        select(*f, QStringLiteral("我的格式.Xml"));
        f->tvwList_NodeClick(f->tvwList->SelectedItem());
        // The document is kept and later compared by identity. Another document in the preview
        // means that the template was laid out again after the designer closed.
        auto firstPage = f->vspVSPrinter->Document();
        m.handler = [&](QDialog& d) {
            auto* des = qobject_cast<frmsys_RpxDesigner*>(&d);
            if (!des) return int(QDialog::Rejected);
            if (des->mstrRpxFile != s.folder + QStringLiteral("我的格式.Xml")) return int(QDialog::Rejected);
            des->SetSectionHeight(0, 2000);
            // The designer asks on leaving because the new height is not saved; Yes writes the
            // file, and the checks after the command read it.
            MsgBoxResponder::PushAnswer(vb::vbYes);
            des->btnExit->click();
            return int(QDialog::Accepted);
        };
        f->RunCommand(QStringLiteral("mnuRptListEdit"));
        QVERIFY(f->vspVSPrinter->Document() != firstPage);  // shown again
        QVERIFY(IsUserDefXmlRpt(s.folder + QStringLiteral("我的格式.Xml")));  // the mark survives the designer
        layout::Report saved;
        QVERIFY(layout::LoadLayout(s.folder + QStringLiteral("我的格式.Xml"), saved));
        QCOMPARE(saved.sections[0].height, 2000);
    }

    // The template list's menu and the designer, by keys alone: Shift+F10 or the menu key
    // on the chosen template opens the list's menu there, the arrows and Return run 编辑,
    // and in the designer the letters add a label (Alt+L), save (Alt+S) and delete the
    // chosen control (Alt+D); Esc, with a change not saved, asks as 关闭 does.
    void editByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    }
    void editByKeys()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        Store s;
        Modal m;
        const QString file = s.folder + QStringLiteral("我的格式.Xml");
        layout::Report before;
        QVERIFY(layout::LoadLayout(file, before));
        auto f = printForm();
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        select(*f, QStringLiteral("我的格式.Xml"));
        f->tvwList->setFocus();
        QTest::keyClick(f->tvwList, Qt::Key(key), Qt::KeyboardModifiers(mods));
        // The menu has to open without blocking, or the key press above would not return until it
        // was closed. It is then found as the popup now open.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY2(menu, "no menu opened");
        QCOMPARE(menu->objectName(), QStringLiteral("popRptList"));
        // At the chosen template, not wherever the pointer is.
        const QRect node = f->tvwList->visualItemRect(f->tvwList->SelectedItem());
        QVERIFY(QRect(f->tvwList->viewport()->mapToGlobal(node.topLeft()), node.size()).contains(menu->pos()));
        // At most twelve steps, so a menu without the edit entry ends in a failed check and not in
        // an endless loop.
        for (int i = 0; i < 12 && (!menu->activeAction() || menu->activeAction()->objectName() != QStringLiteral("mnuRptListEdit")); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("mnuRptListEdit"));
        bool opened = false;
        int sectionControls = -1;
        m.handler = [&](QDialog& d) {
            auto* des = qobject_cast<frmsys_RpxDesigner*>(&d);
            if (!des) return int(QDialog::Rejected);
            opened = true;
            des->show();
            QApplication::setActiveWindow(des);
            if (!QTest::qWaitForWindowActive(des)) return int(QDialog::Rejected);
            des->tvwLayout->setFocus();
            // Home moves to the first section, so the label goes into section 0, whose controls
            // are counted before and after.
            QTest::keyClick(des->tvwLayout, Qt::Key_Home);  // the first section
            sectionControls = int(des->Layout().sections[0].controls.size());
            QTest::keyClick(des->tvwLayout, Qt::Key_L, Qt::AltModifier);
            // From here the keys go to whatever has the focus after the last command, as a clerk's
            // would. A button that took the focus away to a wrong place would make the next letter
            // fail.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            // The label added is the one chosen: Alt+D takes it away again, unsaved.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
            MsgBoxResponder::PushAnswer(vb::vbNo);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            return d.result();
        };
        MsgBoxResponder::Clear();
        // The handler above runs inside this key press: the menu runs the command, the command
        // opens the designer, and all is finished when the call returns.
        QTest::keyClick(menu, Qt::Key_Return);
        QVERIFY2(opened, "the designer did not open");
        QCOMPARE(lastText(), QStringLiteral("当前报表格式文件已经被修改，是否保存其修改的内容？"));
        layout::Report saved;
        QVERIFY(layout::LoadLayout(file, saved));
        // One control more than before: the file was saved while the label was there, and its
        // deletion came after the save and was dropped by the answer No.
        QCOMPARE(int(saved.sections[0].controls.size()), sectionControls + 1);
        QCOMPARE(saved.sections[0].controls.back().kind, layout::ControlKind::Label);
        QCOMPARE(saved.sections[0].controls.size(), before.sections[0].controls.size() + 1);
    }

    // The preview's tool bar by its letters, its buttons taking no focus: the pages
    // (首页 H, 上页 B, 下页 N, 尾页 E), 缩放 Z, 设置 S, which asks for the printer, and
    // 导出 X, which drops its menu, in a window that may be too narrow to show them all.
    void viewerToolsByLetters()
    {
        Store s;
        Modal m;
        auto f = printForm(120);
        f->resize(900, 680);  // narrow: the bar's last buttons may sit behind its extension
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        select(*f, QStringLiteral("标准格式.Xml"));
        f->tvwList_NodeClick(f->tvwList->SelectedItem());
        RptPreview& v = *f->vspVSPrinter;
        const int pages = v.PageCount();
        // With three pages or more, the last page, the one before it and the first are three
        // different pages, so each letter's effect can be told apart.
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        f->tvwList->setFocus();
        QString asked;
        m.handler = [&](QDialog& d) {
            asked = qobject_cast<QPrintDialog*>(&d) ? QStringLiteral("QPrintDialog") : d.objectName();
            return int(QDialog::Rejected);
        };
        // The order counts, as each step starts from the page the last one left. With three pages
        // E goes to 3, B to 2, H to 1 and N to 2.
        const struct {
            Qt::Key letter;
            std::function<bool()> done;
        } steps[] = {
            {Qt::Key_E, [&] { return v.CurrentPage() == pages; }},
            {Qt::Key_B, [&] { return v.CurrentPage() == pages - 1; }},
            {Qt::Key_H, [&] { return v.CurrentPage() == 1; }},
            {Qt::Key_N, [&] { return v.CurrentPage() == 2; }},
            {Qt::Key_Z, [&] { return v.ZoomMode() == RptPreview::ZoomPercent && v.Zoom() == 100; }},
            {Qt::Key_S, [&] { return asked == QStringLiteral("QPrintDialog"); }},
            // 导出 only drops its menu: the letter drops it.
            {Qt::Key_X,
             [&] {
                 auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 // Looked up before the menu is closed, while it surely still exists. The menu
                 // must be closed, as an open popup would keep taking the keys.
                 const bool dropped = menu && menu->findChild<QAction*>(QStringLiteral("btnExportPic"));
                 if (menu) menu->close();
                 return dropped;
             }},
        };
        for (const auto& step : steps) {
            QTest::keyClick(QApplication::focusWidget(), step.letter, Qt::AltModifier);
            QVERIFY2(step.done(), qPrintable(QStringLiteral("Alt+") + QChar(step.letter)));
        }
    }

    void namedPaper()
    {
        Store s;
        // Halves to even, and a size beyond 32 bits is an error that is reported.
        QCOMPARE(PaperCmToForm(21), 210000L);
        QCOMPARE(PaperCmToForm(9.33), 93300L);
        // 0.00005 cm is exactly half a unit, and the half goes to the even neighbour 0. For the
        // error below, 300000 cm would be 3000000000 units, above the 2147483647 that a signed
        // 32-bit number holds.
        QCOMPARE(PaperCmToForm(0.00005), 0L);
        QVERIFY_THROWS_EXCEPTION(VbError, PaperCmToForm(300000));
        QVERIFY(!AddPage4CurrentPrinter(QStringLiteral("巨大"), 300000, 10));
        QVERIFY(GetUserDefPages(m_printer.name).empty());
        QVERIFY(AddPage4CurrentPrinter(QStringLiteral("针式一开三"), 21, 9.33));
        // Papers are told apart by size: another name for a size that is already there is refused,
        // and the message gives the name to use.
        QVERIFY(!AddPage4CurrentPrinter(QStringLiteral("另一个"), 21, 9.33));
        QCOMPARE(lastText(), QStringLiteral("默认打印机存在相同大小的纸张类型，该纸张类型名称为“针式一开三”，请先选用该纸张类型。"));
        // A template naming that paper is laid out on it and carries its name to the printer.
        layout::Report r = sampleReport(false);
        r.page.paper = QStringLiteral("针式一开三");
        r.page.landscape = true;
        // Saved before the form is made, because the form reads the list of templates when it is
        // built.
        layout::SaveLayout(s.folder + QStringLiteral("窄纸.Xml"), r);
        auto f = printForm();
        f->tvwList_NodeClick(nodeByText(*f, QStringLiteral("窄纸.Xml")));
        auto doc = f->vspVSPrinter->Document();
        QCOMPARE(doc->paperName, QStringLiteral("针式一开三"));
        // 21 × 9.33 cm in twips, turned as the template asks.
        QCOMPARE(doc->pageSize, QSize(11906, 5289));
        // Printing into a PDF needs no real printer, and the printer object still carries the page
        // size whose name is checked at the end.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(s.pf.Path() + QStringLiteral("窄纸.pdf"));
        QVERIFY(layout::PrintDocument(*doc, printer));
        QCOMPARE(printer.pageLayout().pageSize().name(), QStringLiteral("针式一开三"));
    }

    void renders()
    {
        // These windows are drawn for a person to look at and are not compared with stored
        // pictures. A grab waits until its window is exposed.
        Store s;
        frmpop_ExportRpt ex;
        ex.txtPath->setPlainText(QStringLiteral("/home/用户/备份/"));
        ex.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ex));
        ex.grab().save(renderDir() + QStringLiteral("frmpop_ExportRpt.png"));
        frmpop_ImportRpt im;
        im.show();
        QVERIFY(QTest::qWaitForWindowExposed(&im));
        im.grab().save(renderDir() + QStringLiteral("frmpop_ImportRpt.png"));
        frmpop_Bill_ExportAsPic pic;
        pic.txtPath->setPlainText(QStringLiteral("/home/用户/图片/"));
        pic.txtFolderName->setText(QStringLiteral("月报"));
        pic.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pic));
        pic.grab().save(renderDir() + QStringLiteral("frmpop_Bill_ExportAsPic.png"));
        frmxt_RptFile_SaveAs sa;
        sa.mstrExtName = QStringLiteral("Xml");
        sa.mstrRptNameOld = QStringLiteral("标准格式");
        // Init comes after the old name and the extension have been set, since the window is
        // filled from them.
        sa.Init();
        sa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sa));
        sa.grab().save(renderDir() + QStringLiteral("frmxt_RptFile_SaveAs.png"));
        auto f = printForm();
        frmpop_RptFieldsViewer v;
        v.mrecDt = f->mrecDt->Clone();
        v.mrecMxFields = f->mrecMxFields->Clone();
        v.Init();
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        v.grab().save(renderDir() + QStringLiteral("frmpop_RptFieldsViewer.png"));
        QVERIFY(QFile::exists(renderDir() + QStringLiteral("frmpop_ExportRpt.png")));
    }
};

// The class is declared in a source file and not in a header, so the code that Qt's moc makes for
// Q_OBJECT has to be included below it.
TVRN_TEST_MAIN(TestTemplates)
#include "tst_templates.moc"
