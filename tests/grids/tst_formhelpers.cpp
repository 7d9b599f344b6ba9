/*
 * Runs the form helpers against a fresh program folder and compares what they return, show, store
 * and write. Dialogs and message boxes are answered from queued replies, which a test has to push
 * before the call that asks. Exported workbooks are unpacked through part, and sheetCells joins
 * sheet, shared texts and styles into cells that can be compared. Both report trouble through
 * QTest::qFail, which does not leave the test, so callers check currentTestFailed before using the
 * result. Some tests replace global hooks such as the modal runner, the right check or today's
 * date, and put them back themselves.
 */
#include "daysupport.h"
#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/combos.h"
#include "grids/controlhelpers.h"
#include "grids/gridexcel.h"
#include "grids/helpdoc.h"
#include "grids/gridservices.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "rules/mrzsz.h"
#include "rules/periods.h"
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QTextBrowser>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <map>
#include <memory>

namespace {
// Row 1 carries the state 0 and row 2 the state 4 of a blank entry row, yet the export tests
// expect both in the sheet. The id 17 sits in a hidden column, so finding it in a workbook means
// that a hidden column leaked.
void exportGrid(VSFlexGrid& g)
{
    g.DefineColumns({{"Fix", "", 300, 30}, {"SpId", "", 0, 30, true}, {"SpName", "名称", 1500, 15},
                     {"PfxsdMxSl", "数量", 900, 0, false, flex::flexDTDouble}, {"RowState", "", 0, 30, true}});
    g.SetRows(3);
    g.SetTextMatrix(1, 1, "17");
    g.SetTextMatrix(1, 2, "螺丝<&>");
    g.SetTextMatrix(1, 3, "12.5");
    g.SetTextMatrix(1, 4, "0");
    g.SetTextMatrix(2, 2, "垫片");
    g.SetTextMatrix(2, 3, "3");
    g.SetTextMatrix(2, 4, "4");
}

// One part of the workbook as text, through unzip (scripts/install-deps.sh installs it).
// A machine without it fails the cell checks: they must never pass unchecked.
QByteArray part(const QString& file, const QString& name)
{
    // An empty path means the tool was not found. qFail only records the failure and the function
    // goes on, hence the explicit return.
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (unzip.isEmpty()) {
        QTest::qFail("unzip is missing: the workbook's cells cannot be checked (scripts/install-deps.sh installs it)",
                     __FILE__, __LINE__);
        return {};
    }
    QProcess p;
    p.start(unzip, {"-p", file, name});
    // -1 waits without a time limit, so the exit status and the output below are final.
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        QTest::qFail(qPrintable("unzip could not read " + name + " of " + file), __FILE__, __LINE__);
    return p.readAllStandardOutput();
}
// A cell of the first sheet as a spreadsheet reads it: its type ("s" a shared text, "n"
// a number), its value (the text itself for a text), and the number format of its
// style ("General" when it has none).
struct SheetCell {
    // sheetCells fills these by position in braces, so the order type, value, numFormat matters.
    QString type, value, numFormat;
};

// Every cell of the first sheet by its reference ("B2"), read from the workbook's XML
// parts: the sheet, the shared texts and the styles (number formats of the cell styles).
std::map<QString, SheetCell> sheetCells(const QString& file)
{
    std::map<QString, SheetCell> cells;
    const QByteArray sheet = part(file, "xl/worksheets/sheet1.xml"), strings = part(file, "xl/sharedStrings.xml"),
                     styles = part(file, "xl/styles.xml");
    // Empty parts would parse to nothing and bring up misleading follow-up failures.
    if (QTest::currentTestFailed()) return cells;
    // A text cell holds an index into this list. One entry is added per t element, which fits the
    // indexes as long as a shared text consists of a single run.
    QStringList shared;
    for (QXmlStreamReader x(strings); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"t") shared << x.readElementText();
    // Custom formats from the styles part are added to this map. An id that is not listed there is
    // shown as "builtin" and its number, so a comparison still tells what was found.
    std::map<int, QString> formats{{0, QStringLiteral("General")}};
    QList<int> xfFormats;
    // The styles part also has xf elements under cellStyleXfs. Counting those would shift the
    // list, and a cell's style number indexes cellXfs alone.
    bool inXfs = false;
    for (QXmlStreamReader x(styles); !x.atEnd();) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement && x.name() == u"numFmt")
            formats[x.attributes().value("numFmtId").toInt()] = x.attributes().value("formatCode").toString();
        else if (t == QXmlStreamReader::StartElement && x.name() == u"cellXfs") inXfs = true;
        else if (t == QXmlStreamReader::EndElement && x.name() == u"cellXfs") inXfs = false;
        else if (t == QXmlStreamReader::StartElement && inXfs && x.name() == u"xf") xfFormats << x.attributes().value("numFmtId").toInt();
    }
    QString ref;
    SheetCell cell;
    for (QXmlStreamReader x(sheet); !x.atEnd();) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement && x.name() == u"c") {
            ref = x.attributes().value("r").toString();
            // A cell without a t attribute is a number by the format's default. The braces also
            // clear the value left from the previous cell.
            cell = {x.attributes().hasAttribute("t") ? x.attributes().value("t").toString() : QStringLiteral("n"), QString(), QString()};
            // A missing s attribute converts to 0, the first cell style. With the formats 0 and
            // 164 in xfFormats, s="1" leads to 164 and from there to its format code.
            const int style = x.attributes().value("s").toInt();
            const int fmt = style < xfFormats.size() ? xfFormats[style] : 0;
            cell.numFormat = formats.count(fmt) ? formats[fmt] : QStringLiteral("builtin %1").arg(fmt);
        } else if (t == QXmlStreamReader::StartElement && x.name() == u"v") {
            cell.value = x.readElementText();
            if (cell.type == u"s") cell.value = shared.value(cell.value.toInt());
            // A cell is stored once its v element is read, so a cell without a value is absent
            // from the map. The check for the empty D3 relies on this.
            cells[ref] = cell;
        }
    }
    return cells;
}

// A date-time as the spreadsheet's serial number: days since 1899-12-30 and the
// day's fraction.
double serialOf(const QDateTime& d)
{
    // 2026-12-19 11:48:06 gives 46375 days plus 42486 of 86400 seconds, about 46375.4917.
    // 1899-12-30 itself is day 0.
    return QDate(1899, 12, 30).daysTo(d.date()) + d.time().msecsSinceStartOfDay() / 86400000.0;
}
} // namespace

// The helpers of every form: combos (with the remembered choice and the period
// selecter), tabs, text, forms by name, the help window and the Excel export.
class TestFormHelpers : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;
private slots:
    // QtTest calls this before each test function and each data row, so settings and recorded
    // messages from one test do not reach the next.
    void init()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::CreateCfgStore();
        CommonDialog::Activate();
        MsgBoxResponder::Clear();
    }
    void cleanup()
    {
        CommonDialog::Deactivate();
        m_pf.reset();
    }

    void comboAndTabSearch()
    {
        ComboBox cbo;
        for (int i = 0; i < 5; ++i) {
            cbo.AddItem(QString("item%1").arg(i));
            // The item data become 7, 11, 12, 7, 14. The doubled 7 tells the two searches apart:
            // GetCboIndexByItemData gives the last match, 3, and FindItemDataInCbo the first, 0.
            cbo.SetItemData(cbo.NewIndex(), (i == 0 || i == 3) ? 7 : i + 10);
        }
        QCOMPARE(GetCboIndexByItemData(cbo, 7), 3);
        QCOMPARE(FindItemDataInCbo(cbo, 7), 0);
        QCOMPARE(GetCboIndexByItemData(cbo, 99), -1);
        ComboBox empty;
        QCOMPARE(FindItemDataInCbo(empty, 7), -1);
        TabStrip tab;
        tab.AddTab(new QWidget, "组件", "Component");
        tab.AddTab(new QWidget, "图片", "Pictures");
        QCOMPARE(GetTabIndexByKey(tab, "Pictures"), 1);
        // Unlike form names, tab keys are matched with their case.
        QCOMPARE(GetTabIndexByKey(tab, "pictures"), -1);
        TextBox txt;
        txt.SetText("abc");
        SelectAllText(txt);
        QCOMPARE(txt.selectedText(), QStringLiteral("abc"));
    }

    // Lists filled together show what each filled by itself shows: the same items in
    // the same order (case ignored), an empty table's list disabled, an order of
    // another shape read by itself; on both engines.
    void combosFilledTogether_data() { testsupport::AddEngineRows(); }
    void combosFilledTogether()
    {
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        GetMainConn()->Execute("insert into TYwy (YwyId, YwyName) values (3,'b张'),(1,'A李'),(2,'a王'),(4,'C赵')");
        GetMainConn()->Execute("insert into TCk (CkId, CkName) values (5,'二号仓'),(6,'一号仓')");
        const std::vector<std::pair<QString, QString>> lists = {
            {"TYwy", "Order by YwyName"}, {"TCk", " order by CkName "}, {"TJsfs", "Order by JsfsName"}, {"TCk", "Order by CkId desc"}};
        // Both lists run parallel to the table list above and are read with the same index.
        const QStringList ids = {"YwyId", "CkId", "JsfsId", "CkId"}, texts = {"YwyName", "CkName", "JsfsName", "CkName"};
        // Puts texts, item data, order and the enabled state into one string, so a single
        // comparison covers them. An empty disabled list reads " disabled".
        auto shown = [](const ComboBox& c) {
            QStringList out;
            for (int i = 0; i < c.ListCount(); ++i) out << c.List(i) + u'=' + QString::number(c.ItemData(i));
            return out.join(u',') + (c.isEnabled() ? QString() : QStringLiteral(" disabled"));
        };
        // The first pass takes the three lists ordered by their text column, the second adds the
        // one ordered by id descending.
        for (bool plainOnly : {true, false}) {
            const size_t n = plainOnly ? 3 : 4;
            std::vector<std::unique_ptr<ComboBox>> one, together;
            std::vector<CboTableFill> fills;
            for (size_t i = 0; i < n; ++i) {
                one.push_back(std::make_unique<ComboBox>());
                together.push_back(std::make_unique<ComboBox>());
                // An item from before the fill must be gone afterwards, or the comparison with the
                // singly filled combo fails.
                together.back()->AddItem(QStringLiteral("old"));
                FillCboFromTable(*one.back(), lists[i].first, ids[int(i)], texts[int(i)], lists[i].second);
                // The fill keeps a raw pointer. It stays valid while the vector grows, because the
                // combo itself is held by a unique_ptr and does not move.
                fills.push_back({together.back().get(), lists[i].first, ids[int(i)], texts[int(i)], lists[i].second});
            }
            FillCbosFromTables(fills);
            for (size_t i = 0; i < n; ++i) QCOMPARE(shown(*together[i]), shown(*one[i]));
            // Ignoring case puts a王 before C赵. An order by character code would place both
            // capitals first and give 1, 4, 2, 3.
            QCOMPARE(shown(*together[0]), QStringLiteral("A李=1,a王=2,b张=3,C赵=4"));
            QCOMPARE(shown(*together[2]), QStringLiteral(" disabled"));
        }
    }

    // The combo's item data (not its position) is stored under the name; nothing
    // selected stores -1; a failure names the combo.
    void rememberedChoice()
    {
        QComboBox cbo;
        cbo.setObjectName("cboCk");
        for (const auto& [text, id] : QList<QPair<QString, int>>{{"一号仓", 100000007}, {"二号仓", 100000008}, {"三号仓", 100000009}})
            cbo.addItem(text, id);
        cbo.setCurrentIndex(1);
        QVERIFY(SaveMrsz(cbo, "cboPfxsdCk"));
        // The id of the second item comes back, not its position 1. A double holds a nine-digit id
        // exactly.
        QCOMPARE(GetMrzszIndex("cboPfxsdCk"), 100000008.0);
        cbo.setCurrentIndex(-1);
        QVERIFY(SaveMrsz(cbo, "cboPfxsdCk"));
        QCOMPARE(GetMrzszIndex("cboPfxsdCk"), -1.0);
        QVERIFY(MsgBoxResponder::Records().empty());
        // Without its table the next save has to fail, which brings up the message checked below.
        QVERIFY(ExecSql4CfgDB("drop table TMrzsz"));
        cbo.setCurrentIndex(0);
        QVERIFY(!SaveMrsz(cbo, "cboPfxsdCk"));
        QVERIFY(MsgBoxResponder::Last().text.contains("SaveMrsz"));
        // The message names the widget first and then the name the choice is stored under.
        QVERIFY(MsgBoxResponder::Last().text.contains("cboCk,cboPfxsdCk"));
    }

    void periodSelecter()
    {
        // Fixes today at a day in a leap February, so that the period ends below are known dates.
        SetSdToday([] { return QDate(2008, 2, 10); });
        QComboBox cbo;
        cbo.addItems({QStringLiteral("x"), QStringLiteral("y")});
        QDateTimeEdit a, b;
        // An odd moment that no period would produce, so any change to the pickers shows.
        const QDateTime kept(QDate(2005, 5, 5), QTime(5, 5, 5));
        a.setDateTime(kept);
        b.setDateTime(kept);

        FillSdSelecter(&cbo);
        FillSdSelecter(&cbo);  // refilling leaves the 28 names, whatever it held
        QCOMPARE(cbo.count(), 28);
        QCOMPARE(cbo.itemText(0), QStringLiteral("任意时段"));
        QCOMPARE(cbo.itemText(4), QStringLiteral("今周"));
        QCOMPARE(cbo.itemText(27), QStringLiteral("去年下半年"));
        QCOMPARE(cbo.currentIndex(), -1);

        ApplySdSelecter(&cbo, &a, &b);  // nothing chosen: the pickers keep their values
        QCOMPARE(a.dateTime(), kept);
        QCOMPARE(b.dateTime(), kept);

        cbo.setCurrentIndex(9);  // 今月下旬 of a leap February
        // The last third of the month runs from the 21st at midnight to the last second of the
        // 29th.
        ApplySdSelecter(&cbo, &a, &b);
        QCOMPARE(a.dateTime(), QDateTime(QDate(2008, 2, 21), QTime(0, 0)));
        QCOMPARE(b.dateTime(), QDateTime(QDate(2008, 2, 29), QTime(23, 59, 59)));
        // An empty function gives up the fixed day, after which SdToday has to follow the shop's
        // day again.
        SetSdToday({});
        const QDate today = ShopToday();
        const QDate sdToday = SdToday();
        QCOMPARE(sdToday, testsupport::ExpectedDay(today, sdToday));
    }

    void formsByNameIgnoreCase()
    {
        formregistry::Replace("frmtj_Kcbb_Kctj", [] { return new QWidget; });
        QWidget* made = GetFormByName("FRMTJ_KCBB_KCTJ");
        QVERIFY(made);
        // The form carries the spelling it was registered with, not the one it was asked for.
        QCOMPARE(made->objectName(), QStringLiteral("frmtj_Kcbb_Kctj"));
        QCOMPARE(GetFormByName("frmtj_kcbb_kctj"), made);  // the loaded one is found
        QVERIFY(!GetFormByName("frmNoSuchForm"));
        delete made;
        // The deleted form must not be handed out again, so a new one has to be made. The test
        // owns both widgets and deletes them.
        QWidget* again = GetFormByName("frmtj_Kcbb_Kctj");
        QVERIFY(again && again != nullptr);
        delete again;
    }

    void helpFileFallsBackToNoDoc()
    {
        QDir().mkpath(pstrAppPath + "Doc");
        QFile f(pstrAppPath + "Doc/frmyw_Pfxsd_New.html");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // An empty file is enough, because the lookup depends on the file being there and not on
        // its content.
        f.close();
        QCOMPARE(GetHelpDocFile("frmyw_Pfxsd_New"), pstrAppPath + "Doc/frmyw_Pfxsd_New.html");
        QCOMPARE(GetHelpDocFile("frmyw_Cgjhd_New"), pstrAppPath + "Doc/NoDoc.html");
        QCOMPARE(GetHelpDocFile("../frmyw_Pfxsd_New"), pstrAppPath + "Doc/NoDoc.html");
    }

    // The help window shows the form's file, through ShowModal like every dialog.
    void helpWindowShowsTheFile()
    {
        QDir().mkpath(pstrAppPath + "Doc");
        QFile f(pstrAppPath + "Doc/frmyw_Pfxsd_New.html");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<p>批发销售单的帮助</p>");
        f.close();
        QStringList seen;
        // Stands in for the dialog's own event loop. The text is read here, while the dialog
        // exists, and reject lets ShowHelpDoc return.
        SetModalRunner([&seen](QDialog& d) {
            seen << d.objectName() + u' ' + d.findChild<QTextBrowser*>("rtbDoc")->toPlainText();
            d.reject();
            return d.result();
        });
        ShowHelpDoc("frmyw_Pfxsd_New");
        // Removed before the comparison, because a failing QCOMPARE leaves the function and the
        // runner refers to the local list.
        SetModalRunner({});
        QCOMPARE(seen, QStringList{QStringLiteral("frmsys_Help 批发销售单的帮助")});
    }

    void exportWritesVisibleColumns()
    {
        VSFlexGrid g;
        exportGrid(g);
        const QString file = pstrAppPath + "out/新建文件夹/列表.xls";  // a folder that does not exist yet
        CommonDialog::PushAnswer(file);
        QVERIFY(ExportGrdToExcel(g, "请键入文件名.xls"));
        // Nothing is remembered yet, so the dialog starts in the program folder, and the suggested
        // .xls name is offered as .xlsx.
        QCOMPARE(CommonDialog::LastInitialFileName(), pstrAppPath + "请键入文件名.xlsx");
        // The chosen .xls ending is changed in the same way, and the missing folders are created.
        const QString written = pstrAppPath + "out/新建文件夹/列表.xlsx";
        QFile x(written);
        QVERIFY(x.open(QIODevice::ReadOnly));
        const QByteArray bytes = x.readAll();
        // A workbook is a zip archive, which starts with PK. Entry names stand uncompressed in it,
        // so the sheet's path can be found in the raw bytes.
        QVERIFY(bytes.startsWith("PK"));
        QVERIFY(bytes.contains("xl/worksheets/sheet1.xml"));
        QCOMPARE(GetCfgParaValue("ExportExcelPath"), pstrAppPath + "out/新建文件夹/");
        QVERIFY(MsgBoxResponder::Records().empty());
        const QByteArray strings = part(written, "xl/sharedStrings.xml");
        // The Fix column keeps its place as column A but has no text, so the used range starts at
        // B: two columns, a header and two rows make B1:C3.
        const QByteArray sheet = part(written, "xl/worksheets/sheet1.xml");
        if (QTest::currentTestFailed()) return;
        QVERIFY(strings.contains("名称"));
        QVERIFY(strings.contains("数量"));
        QVERIFY(strings.contains("螺丝&lt;&amp;&gt;"));
        QVERIFY(strings.contains("垫片"));
        // Three columns (Fix, name, quantity): the hidden id and row state are left out;
        // quantities are numbers.
        QVERIFY(sheet.contains("<dimension ref=\"B1:C3\"/>"));
        QVERIFY(sheet.contains("<v>12.5</v>"));
        QVERIFY(!sheet.contains("<v>17</v>"));
        QVERIFY(!sheet.contains("D1"));

        // The next export starts in the remembered folder; once it is gone, in the program folder.
        CommonDialog::PushAnswer(QString());
        // An empty answer stands for a cancelled dialog. The export returns false, yet the offered
        // name is still recorded and can be checked.
        QVERIFY(!ExportGrdToExcel(g, "请键入文件名.xls"));
        QCOMPARE(CommonDialog::LastInitialFileName(), pstrAppPath + "out/新建文件夹/请键入文件名.xlsx");
        // The remembered folder stays in the settings but no longer exists, so the next export has
        // to notice that.
        QDir(pstrAppPath + "out").removeRecursively();
        CommonDialog::PushAnswer(QString());
        QVERIFY(!ExportGrdToExcel(g, "请键入文件名.xls"));
        QCOMPARE(CommonDialog::LastInitialFileName(), pstrAppPath + "请键入文件名.xlsx");
    }

    // Dates are written as date cells with the shown text's number format, so that a
    // spreadsheet sorts and filters them as dates: a date-time and a date column of a
    // list (typed as texts, as the lists are), a column typed as dates, the long date
    // form; the header row stays text, and a text column with one date-like text among
    // others, a code column and a date before the spreadsheet's first day stay texts.
    void exportWritesDatesAsDates()
    {
        VSFlexGrid g;
        g.DefineColumns({{"Fix", "", 300, 30},
                         {"PfxsdNum", "单号", 1500, 15},
                         {"PfxsdDate", "日期", 2205, 15},
                         {"PfxsdJsqx", "结算期限", 2205, 15},
                         {"BillDate", "日期", 960, 15, false, flex::flexDTDate},
                         {"PfxsdBz", "备注", 1500, 15},
                         {"Long", "长日期", 1500, 15}});
        // The columns become A to G in the sheet, and the header takes row 1. The first of these
        // rows is therefore row 2, and "C4" is the date of the third.
        const QStringList rows[] = {
            {"", "PFXS-20261219-0001", "2026-12-19 11:48:06", "2027-01-18", "2026-12-19", "2026-12-19 11:48:06", "2026年12月19日"},
            {"", "PFXS-20261219-0002", "2026-12-19 00:00:00", "", "不详", "请尽快送货", "2027年01月02日"},
            {"", "PFXS-20261220-0001", "1899-12-30 09:00:00", "2027-02-28", "2027-02-28", "", ""},
        };
        g.SetRows(1 + int(std::size(rows)));
        for (int r = 0; r < int(std::size(rows)); ++r)
            for (int c = 0; c < rows[r].size(); ++c) g.SetTextMatrix(r + 1, c, rows[r][c]);
        const QString file = pstrAppPath + "日期.xlsx";
        CommonDialog::PushAnswer(file);
        QVERIFY(ExportGrdToExcel(g, "请键入文件名.xls"));
        const auto cells = sheetCells(file);
        if (QTest::currentTestFailed()) return;
        const QString dateTime = QStringLiteral("yyyy-mm-dd hh:mm:ss"), date = QStringLiteral("yyyy-mm-dd"),
                      longDate = QStringLiteral("yyyy\"年\"mm\"月\"dd\"日\"");
        // A failing check inside the lambda leaves the lambda alone. The test runs on and may
        // report further cells.
        auto dateCell = [&](const char* ref, const QDateTime& d, const QString& format) {
            const auto it = cells.find(QString::fromLatin1(ref));
            QVERIFY2(it != cells.end(), ref);
            QCOMPARE(it->second.type, QStringLiteral("n"));
            QCOMPARE(it->second.numFormat, format);
            // The serial is a fraction of a day written as text, so half a second of rounding is
            // allowed.
            QVERIFY2(qAbs(it->second.value.toDouble() - serialOf(d)) < 0.5 / 86400, qPrintable(QString::fromLatin1(ref) + u' ' + it->second.value));
        };
        auto textCell = [&](const char* ref, const QString& text) {
            const auto it = cells.find(QString::fromLatin1(ref));
            QVERIFY2(it != cells.end(), ref);
            QCOMPARE(it->second.type, QStringLiteral("s"));
            QCOMPARE(it->second.value, text);
        };
        textCell("C1", "日期");
        textCell("D1", "结算期限");
        dateCell("C2", QDateTime(QDate(2026, 12, 19), QTime(11, 48, 6)), dateTime);
        // Midnight keeps the date-time format, because the format follows the shown text and that
        // includes the time.
        dateCell("C3", QDateTime(QDate(2026, 12, 19), QTime(0, 0)), dateTime);
        // Its serial would be 0.375, before day 1. It stays text without turning C2 and C3 into
        // texts.
        textCell("C4", "1899-12-30 09:00:00");
        dateCell("D2", QDateTime(QDate(2027, 1, 18), QTime(0, 0)), date);
        dateCell("D4", QDateTime(QDate(2027, 2, 28), QTime(0, 0)), date);
        // An empty date gets no cell at all, and the rest of the column still counts as dates.
        QVERIFY(!cells.count("D3"));
        dateCell("E2", QDateTime(QDate(2026, 12, 19), QTime(0, 0)), date);
        // A column typed as dates may hold a word, which stays text while its neighbours become
        // dates.
        textCell("E3", "不详");
        dateCell("E4", QDateTime(QDate(2027, 2, 28), QTime(0, 0)), date);
        // The same text as in C2, but F3 is a plain remark, so the whole column is left as text.
        textCell("F2", "2026-12-19 11:48:06");
        textCell("F3", "请尽快送货");
        dateCell("G2", QDateTime(QDate(2026, 12, 19), QTime(0, 0)), longDate);
        dateCell("G3", QDateTime(QDate(2027, 1, 2), QTime(0, 0)), longDate);
        textCell("B2", "PFXS-20261219-0001");

        // Rows of texts (a printed report's export): each date text alone is a date cell.
        const QString texts = pstrAppPath + "报表.xlsx";
        // Here no column is judged. Month 13 is not a date and stays text, and 0012 stays text and
        // so keeps its leading zeros.
        QVERIFY(WriteCellsToXlsx(texts, {{"日期", "数量"}, {"2026-12-19 11:48:06", "3"}, {"2026-12-20", "0012"}, {"2026-13-01", ""}}));
        const auto t = sheetCells(texts);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(t.at("A1").type, QStringLiteral("s"));
        QCOMPARE(t.at("A2").numFormat, dateTime);
        QVERIFY(qAbs(t.at("A2").value.toDouble() - serialOf(QDateTime(QDate(2026, 12, 19), QTime(11, 48, 6)))) < 0.5 / 86400);
        QCOMPARE(t.at("A3").numFormat, date);
        // A whole day has no fraction, so the value can be compared exactly.
        QCOMPARE(t.at("A3").value.toDouble(), serialOf(QDateTime(QDate(2026, 12, 20), QTime(0, 0))));
        QCOMPARE(t.at("A4").type, QStringLiteral("s"));
        QCOMPARE(t.at("B2").value, QStringLiteral("3"));
        QCOMPARE(t.at("B3").type, QStringLiteral("s"));
    }

    void exportLeavesOutPricesWithoutTheRight()
    {
        VSFlexGrid g;
        g.DefineColumns({{"SpName", "名称", 1500, 15}, {"SpCbj", "成本价", 900, 15, false, flex::flexDTDouble},
                         {"SpLsj", "零售价", 900, 15, false, flex::flexDTDouble}});
        g.SetRows(2);
        g.SetTextMatrix(1, 0, "螺丝");
        g.SetTextMatrix(1, 1, "3.17");
        g.SetTextMatrix(1, 2, "8.5");
        // Refuses the one right that covers the cost price and grants the others, so the retail
        // price has to remain.
        gridservices::SetRightCheck([](const QString& r) { return r != "SpCbj_Gl"; });
        const QString file = pstrAppPath + "价格.xlsx";
        CommonDialog::PushAnswer(file);
        const bool written = ExportGrdToExcel(g, "请键入文件名.xls");
        // The check is taken away before the result is verified, because a failing QVERIFY would
        // leave it in force for later tests.
        gridservices::SetRightCheck({});
        QVERIFY(written);
        const QByteArray strings = part(file, "xl/sharedStrings.xml");
        const QByteArray sheet = part(file, "xl/worksheets/sheet1.xml");
        if (QTest::currentTestFailed()) return;
        // The column's heading has to be missing too, not just its figures.
        QVERIFY(!strings.contains("成本价"));
        QVERIFY(!sheet.contains("<v>3.17</v>"));
        QVERIFY(strings.contains("零售价"));
        QVERIFY(sheet.contains("<v>8.5</v>"));
    }

    void exportOverwriteAsked()
    {
        VSFlexGrid g;
        exportGrid(g);
        const QString file = pstrAppPath + "a.xlsx";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        CommonDialog::PushAnswer(file);
        // Refusing the overwrite makes the export return false and leaves the old content in
        // place.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        QVERIFY(!ExportGrdToExcel(g, "请键入文件名.xls"));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("文件已经存在，是否要覆盖该文件？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbQuestion);
        QCOMPARE(MsgBoxResponder::Last().buttons, vb::vbYesNo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
        // Closed again so that the test does not hold the file open while the second export
        // replaces it.
        f.close();
        CommonDialog::PushAnswer(file);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        QVERIFY(ExportGrdToExcel(g, "请键入文件名.xls"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("PK"));
    }

    void exportTellsWhenTheFileCannotBeWritten_data()
    {
        // Paths are relative to the program folder, which exists only once the test runs.
        QTest::addColumn<QString>("chosen");
        QTest::newRow("folder blocked by a file") << "blocker/x.xlsx";
        QTest::newRow("name taken by a folder") << "taken.xlsx";
    }
    void exportTellsWhenTheFileCannotBeWritten()
    {
        QFETCH(QString, chosen);
        VSFlexGrid g;
        exportGrid(g);
        // A plain file called blocker makes it impossible to create a folder of that name, so
        // blocker/x.xlsx has nowhere to go.
        QFile blocker(pstrAppPath + "blocker");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A folder already bears the workbook's name, so the file cannot be opened for writing
        // even after the overwrite is agreed to.
        QDir().mkpath(pstrAppPath + "taken.xlsx");
        const QString file = pstrAppPath + chosen;
        CommonDialog::PushAnswer(file);
        MsgBoxResponder::PushAnswer(vb::vbYes);  // the overwrite question for the folder name
        QVERIFY(!ExportGrdToExcel(g, "请键入文件名.xls"));
        const MsgBoxRecord last = MsgBoxResponder::Last();
        QCOMPARE(last.text, "无法写入文件“" + file + "”，请确认该文件没有被其他程序打开，并且所在的文件夹可以写入。");
        QCOMPARE(last.title, QStringLiteral("提示信息"));
        QCOMPARE(last.icon, vb::vbExclamation);
        // A folder is remembered after a successful export, so a failed one must leave the setting
        // empty.
        QVERIFY(GetCfgParaValue("ExportExcelPath").isEmpty());
    }

    void exportWithLongFolderWarnsAfterWriting()
    {
        VSFlexGrid g;
        exportGrid(g);
        // Each step adds 9 characters, so a shorter program path ends between 191 and 199.
        QString folder = pstrAppPath;
        while (folder.size() <= 190) folder += "长长的文件夹名称/";
        CommonDialog::PushAnswer(folder + "x.xlsx");
        // The long path stops the remembering and not the export: the file is written, the result
        // is true, and the warning is all the user sees.
        QVERIFY(ExportGrdToExcel(g, "请键入文件名.xls"));
        QVERIFY(QFileInfo(folder + "x.xlsx").isFile());
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于路径太长，程序无法更新默认的备份路径。"));
        QVERIFY(GetCfgParaValue("ExportExcelPath").isEmpty());
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc file has to be included here, after the
// class is complete.
TVRN_TEST_MAIN(TestFormHelpers)
#include "tst_formhelpers.moc"
