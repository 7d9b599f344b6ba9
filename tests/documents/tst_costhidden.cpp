// Without "SpCbj_Gl" no figure at cost shows anywhere.  One walk over every document
// kind and every report form, on both engines, by an operator who holds every other
// right: each form's grids and read-only figure boxes, the list after a query (its
// columns and its sum), the Excel export of each of those grids (written and read back)
// and the kind's print data.  Which figures are at cost is said here, apart from the
// code: a cost price, cost or profit in every kind, and the amounts of the kinds that
// value their goods at cost.
#include "cgjhdfixture.h"
#include "found.h"
#include "data/functiontree.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docreadform.h"
#include "forms/docroles.h"
#include "forms/rptform.h"
#include "grids/gridexcel.h"
#include "platform/commondialog.h"
#include "printing/billprint/billprintkinds.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include "reports/engine/reportdef.h"
#include "reports/lists/listfamily.h"
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace cgjhdfx;

namespace {

// The figures at cost of every kind (cost price, cost, profit and their totals), and
// those of the kinds whose amounts are at cost.
const QStringList kAlwaysCost = {"Cbj", "Cb", "Lr", "Cbhj", "Lrhj", "Zlr"};
const QHash<QString, QStringList> kAtCost = {
    {"Qtjcd", {"Je", "Jeh"}},
    {"Qtccd", {"Je", "Jeh"}},
    {"Spzzd", {"Je", "Jeh", "Jec"}},
    {"Spcld", {"Je", "Jeh", "Jec"}},
    {"Pdhzd", {"Zmje", "Pdje", "Ykje", "Zmjeh", "Pdjeh", "Ykjeh"}},
    {"Tjd", {"SpCbjOld", "SpCbjNew", "SpJeOld", "SpJeNew", "Tzje", "Ykcjehj", "Xkcjehj", "Tzjehj"}},
};

// Whether a grid key, box name, print parameter or field names a figure at cost of the
// kind: its suffix after the header or line stem, or bare, after a table name and
// before "CnMoney" (the words of an amount).
bool atCost(const DocKind& k, QString name)
{
    name = name.mid(name.lastIndexOf(u'.') + 1);
    for (const char* prefix : {"txtResult", "txtFinal", "txt"})
        if (name.startsWith(QLatin1String(prefix))) {
            name = name.mid(int(qstrlen(prefix)));
            break;
        }
    if (name.endsWith(QStringLiteral("CnMoney"))) name.chop(7);
    const QString head = QString::fromLatin1(k.headStem), line = QString::fromLatin1(k.lineStem);
    for (const QString& stem : {line, head, QString()})
        if (!stem.isEmpty() && name.startsWith(stem, Qt::CaseInsensitive)) {
            name = name.mid(stem.size());
            break;
        }
    const QStringList figures = kAlwaysCost + kAtCost.value(k.Code());
    for (const QString& f : figures)
        if (name.compare(f, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A report's figures at cost: a cost price, cost, profit, or the stock's amount at cost.
bool reportAtCost(const QString& key)
{
    static const QRegularExpression re(QStringLiteral("(Cbj|Cbje|Cb|Cbhj|Lr|Lrhj|Zlr|Lrl)(\\d|Old|New|hj|h)?$|SpJe|Kcje"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(key).hasMatch();
}

// One row in every master and document table, id 1, every column filled: each master a
// document names is there, each line names the goods 1 and its document 1.
void fillEveryTable()
{
    // Every table keyed by its own id, but the rights (which would grant what they name).
    QSet<QString> rights;
    for (const TableDef& t : RightsTableDefs()) rights << t.name.toLower();
    std::vector<const TableDef*> tables;
    for (const TableDef& t : MainTableDefs())
        if (!rights.contains(t.name.toLower()) && t.primaryKey.compare(t.Stem() + QStringLiteral("Id"), Qt::CaseInsensitive) == 0)
            tables.push_back(&t);
    for (const TableDef* t : tables) {
        if (Num("select count(*) from " + t->name + " where " + t->primaryKey + "=1") > 0) continue;
        QStringList names, marks;
        QVariantList values;
        for (const ColumnDef& c : t->columns) {
            QVariant v;
            switch (c.type) {
            case ColType::AutoId:
            case ColType::Blob: continue;
            case ColType::ShortId:
            case ColType::LongId:
            case ColType::Long:
            case ColType::Int16:
            case ColType::Bool: v = qlonglong(1); break;
            // An id kept as a number (the audit block's operators) names the row 1 too.
            case ColType::Double: v = c.name.endsWith(QStringLiteral("Id"), Qt::CaseInsensitive) ? 1.0 : 1.5; break;
            case ColType::Text: v = QStringLiteral("x"); break;
            case ColType::DateTime: v = QDateTime(QDate(2026, 3, 10), QTime(9, 0)); break;
            }
            names << c.name;
            marks << QStringLiteral("?");
            values << v;
        }
        Exec("insert into " + t->name + " (" + names.join(',') + ") values (" + marks.join(',') + ")", values);
    }
}

// The walks' fixture on the current engine: the fixture rows, every table's row 1 and
// the rights' names.
void fillWalkedTables()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    FillFixtureRows();
    fillEveryTable();
    if (!QTest::currentTestFailed()) QVERIFY(RefreshTFunction());
}

// Every right's name but `but`.
QStringList everyRightBut(const QString& but)
{
    QStringList rights;
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select FunctionName from TFunction"));
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        if (rs->Fields(0).Str() != but) rights << rs->Fields(0).Str();
    return rights;
}

QByteArray unzipped(const QString& file, const QString& part)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) return "unzip is missing (scripts/install-deps.sh installs it)";
    QProcess p;
    p.start(unzip, {"-p", file, part});
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

// The figures at cost a grid shows, and those its Excel export holds (by caption, as
// read back from the file).
QStringList shownInGrid(VSFlexGrid& g, const std::function<bool(const QString&)>& cost, const QString& where, const QString& file)
{
    QStringList out;
    QSet<QString> costCaptions, shownCaptions;
    for (int c = 0; c < g.Cols(); ++c) {
        const QString caption = g.FixedRows() > 0 ? g.TextMatrix(g.FixedRows() - 1, c) : QString();
        const bool hidden = g.ColHidden(c) || g.ColIndent(c) >= 45;
        if (cost(g.ColKey(c))) {
            if (!hidden) out << where + " column " + g.ColKey(c);
            costCaptions << caption;
        } else if (!hidden) {
            shownCaptions << caption;
        }
    }
    CommonDialog::PushAnswer(file);
    if (!ExportGrdToExcel(g, QStringLiteral("请键入文件名.xls"))) return out << where + " not exported";
    const QByteArray strings = unzipped(ExcelFileName(file), QStringLiteral("xl/sharedStrings.xml"));
    for (const QString& c : costCaptions)
        if (!c.isEmpty() && !shownCaptions.contains(c) && strings.contains("<t>" + c.toHtmlEscaped().toUtf8() + "</t>"))
            out << where + " export " + c;
    return out;
}

// The figures at cost a window shows: its grids (and their exports) and its read-only
// figure boxes.
QStringList shownInWindow(QWidget& w, const std::function<bool(const QString&)>& cost, const QString& where)
{
    QStringList out;
    int n = 0;
    for (VSFlexGrid* g : w.findChildren<VSFlexGrid*>())
        out << shownInGrid(*g, cost, where + "." + g->objectName(), pstrAppPath + QStringLiteral("x%1.xlsx").arg(n++));
    for (QDoubleSpinBox* b : w.findChildren<QDoubleSpinBox*>())
        // Hidden itself: a box on a page not shown yet (a wizard's last step) counts as shown.
        if (b->isReadOnly() && cost(b->objectName()) && !b->isHidden()) out << where + " box " + b->objectName();
    return out;
}
} // namespace

class TestCostHidden : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        MsgBoxResponder::Activate();
        CommonDialog::Activate();
    }
    void cleanup() { CommonDialog::Deactivate(); }

    void nothingAtCostWithoutTheRight_data() { testsupport::AddEngineRows(); }
    void nothingAtCostWithoutTheRight()
    {
        testsupport::ProgramFolder pf;
        fillWalkedTables();
        if (QTest::currentTestFailed()) return;
        GrantOnly(everyRightBut(QStringLiteral("SpCbj_Gl")));
        if (QTest::currentTestFailed()) return;
        QVERIFY(!CanUseFunction(QStringLiteral("SpCbj_Gl")));
        QVERIFY(CanUseFunction(QStringLiteral("SpPfj_Gl")));

        QStringList shown;
        int windows = 0, prints = 0, reports = 0;
        for (const DocKind& k : DocKinds()) {
            auto cost = [&k](const QString& name) { return atCost(k, name); };
            for (const char* name : {k.formNew, k.formEdit, k.formView, k.formRead}) {
                std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(name)));
                if (!w) continue;
                ++windows;
                if (auto* doc = dynamic_cast<DocumentWindow*>(w.get())) doc->SetDocumentId(1);
                if (auto* list = qobject_cast<DocListForm*>(w.get())) {
                    list->btnQry_Click();
                    // The list's sum beside its count, where it sums a figure at cost.
                    const DocFormRow* row = FindDocFormRow(k.Code());
                    const QString sumBox = row && *row->list.totalBox ? QString::fromLatin1(row->list.totalBox)
                                           : row && row->counter     ? QStringLiteral("txtResultYshj")
                                                                     : QStringLiteral("txtResultZjehj");
                    QWidget* sum = w->findChild<QWidget*>(sumBox);
                    if (row && !row->ListTotalColumn().isEmpty() && atCost(k, row->ListTotalColumn()) && sum && sum->isVisibleTo(w.get()))
                        shown << QString::fromLatin1(name) + " sum " + sumBox;
                }
                shown << shownInWindow(*w, cost, QString::fromLatin1(name));
                // What a clerk without the right sees of the kinds whose amounts are at cost.
                if (kAtCost.contains(k.Code()) && qstrcmp(name, k.formNew) != 0) {
                    w->resize(1100, 700);
                    QVERIFY(w->grab().save(QCoreApplication::applicationDirPath() + "/costhidden_" + QString::fromLatin1(name) + ".png"));
                }
            }
            const BillPrintKind* pk = FindBillPrintKind(QString::fromLatin1(k.reportName));
            if (!pk) continue;
            auto d = BuildBillPrintData(*pk, 1);
            if (!d) {
                shown << k.Code() + " print: no data";
                continue;
            }
            ++prints;
            RecordsetPtr para = d->para->Clone();
            for (para->MoveFirst(); !para->IsEOF(); para->MoveNext()) {
                const QString n = para->Fields("ParaName").Str();
                if (!atCost(k, n)) continue;
                const QVariant v = para->Fields(n.endsWith("CnMoney") ? "ParaStringValue" : "ParaDoubleValue").Value();
                if (!v.isNull()) shown << k.Code() + " print " + n;
            }
            RecordsetPtr mx = d->mx->Clone();
            for (int c = 0; c < mx->FieldCount(); ++c) {
                if (!atCost(k, mx->FieldName(c))) continue;
                for (mx->MoveFirst(); !mx->IsEOF(); mx->MoveNext())
                    if (!mx->Fields(c).IsNull()) {
                        shown << k.Code() + " print line " + mx->FieldName(c);
                        break;
                    }
            }
        }
        for (const ReportDef* def : ReportDefs()) {
            std::unique_ptr<QWidget> w(formregistry::Create(def->formName));
            if (!w) continue;
            ++reports;
            // Opened as the report tree opens it, then run on the fixture.
            if (auto* rpt = dynamic_cast<RptForm*>(w.get())) {
                rpt->Ready();
                rpt->btnQry_Click();
            }
            shown << shownInWindow(*w, reportAtCost, def->formName);
        }
        for (const QString& s : shown) qWarning("shown without the right: %s", qPrintable(s));
        QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("%1 figures at cost shown, listed above").arg(shown.size())));
        // The walk reached the windows, prints and reports it is about.
        QVERIFY(windows >= 4 * 20);
        QVERIFY(prints >= 20);
        QVERIFY(reports >= 30);
    }

    // The kinds that keep their cost beside the price: one right shows their cost
    // price, cost, profit and totals.  Without it the same figures hide on the Read
    // form's grid (also after "显示成本"), in the list, in the print and in the sales list
    // reports' print; with it they all show (grid and list after "显示成本").  A figure
    // of no right shows either way.
    void keptCostBehindOneRight_data() { testsupport::AddEngineRows(); }
    void keptCostBehindOneRight()
    {
        testsupport::ProgramFolder pf;
        fillWalkedTables();
        if (QTest::currentTestFailed()) return;
        const QStringList all = everyRightBut(QString()), allButCost = everyRightBut(QStringLiteral("SpCbj_Gl"));
        QCOMPARE(allButCost.size(), all.size() - 1);

        struct Case {
            const char* code;
            bool listsCost;       // the list shows the header's cost totals
            const char* lineRpt;  // the sales list reports of the kind, or none
            const char* headRpt;
        };
        const Case cases[] = {{"Xsdd", false, nullptr, nullptr},
                              {"Pfxsd", true, "frmtj_Pfxsd_ZdsdLlspmx", "frmtj_Pfxsd_ZdsdLlywls"},
                              {"Lsxsd", true, "frmtj_Lsxsd_ZdsdLlspmx", "frmtj_Lsxsd_ZdsdLlywls"}};
        for (const bool held : {false, true}) {
            GrantOnly(held ? all : allButCost);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(CanUseFunction(QStringLiteral("SpCbj_Gl")), held);
            for (const Case& c : cases) {
                const DocKind& k = testsupport::Found(FindDocKind(QString::fromLatin1(c.code)), QString::fromLatin1(c.code));
                const QString ls = k.LineStem(), hs = QString::fromLatin1(k.headStem);
                const QStringList lineCost = {ls + "Cbj", ls + "Cb", ls + "Lr"};
                const QStringList headCost = {hs + "Cbhj", hs + "Lrhj", hs + "Zlr"};
                const QStringList storedCost = {hs + "Qtcb", hs + "Zcb"};
                QStringList wrong;
                int seen = 0;
                // `cost`: the figure is one of the kind's cost; shown: it is in sight or printed.
                auto expect = [&](const QString& where, const QString& name, bool cost, bool shown) {
                    ++seen;
                    if (shown != (held || !cost)) wrong << where + " " + name + (shown ? " shown" : " hidden");
                };
                const QString tag = QString::fromLatin1(c.code) + (held ? " with the right: " : " without the right: ");
                // The columns and comparisons the cost display shows are the figures behind the right.
                const DocFormRow* row = FindDocFormRow(k.Code());
                QVERIFY2(row && row->KeepsCost() && QByteArray(row->CostRight()) == "SpCbj_Gl", qPrintable(tag));
                for (const DocColumnUse use : {DocColumnUse::NewOnly, DocColumnUse::All})
                    for (const DocLineColumn& col : row->LineColumns(use))
                        QVERIFY2(col.cost == (QByteArray(k.RightOf(QString::fromLatin1(col.key))) == "SpCbj_Gl"), col.key);
                for (const DocLineColumn& col : row->list.columns)
                    QVERIFY2(col.cost == (QByteArray(k.RightOf(QString::fromLatin1(col.key))) == "SpCbj_Gl"), col.key);
                for (const DocListCriterion& cr : row->list.criteria)
                    QVERIFY2(cr.cost == (QByteArray(k.RightOf(QString::fromLatin1(cr.column))) == "SpCbj_Gl"), cr.column);

                std::unique_ptr<QWidget> rw(formregistry::Create(QString::fromLatin1(k.formRead)));
                auto* read = qobject_cast<DocReadForm*>(rw.get());
                QVERIFY2(read && read->SetDocumentId(1), qPrintable(tag));
                read->ToolClick(QStringLiteral("tolMxBtnShowLr"));
                QCOMPARE(read->IsLrShown(), held);
                for (const QString& n : lineCost + QStringList{ls + "Sl", ls + "Je"}) {
                    const int col = read->grdMx->ColIndex(n);
                    QVERIFY2(col >= 0, qPrintable(tag + n));
                    expect("read", n, lineCost.contains(n), !read->grdMx->ColHidden(col));
                }

                std::unique_ptr<QWidget> lw(formregistry::Create(QString::fromLatin1(k.formView)));
                auto* list = qobject_cast<DocListForm*>(lw.get());
                QVERIFY2(list, qPrintable(tag));
                list->btnQry_Click();
                QCOMPARE(list->btnShowLr != nullptr, c.listsCost);
                if (c.listsCost) {
                    QCOMPARE(list->btnShowLr->isEnabled(), held);
                    if (held) list->btnShowLr->click();
                    for (const QString& n : headCost + QStringList{hs + "Jls"}) {
                        const int col = list->grdView->ColIndex(n);
                        QVERIFY2(col >= 0, qPrintable(tag + n));
                        expect("list", n, headCost.contains(n), !list->grdView->ColHidden(col));
                    }
                }

                auto d = BuildBillPrintData(testsupport::Found(FindBillPrintKind(QString::fromLatin1(k.reportName)), QString::fromLatin1(k.reportName)), 1);
                QVERIFY2(d, qPrintable(tag));
                RecordsetPtr para = d->para->Clone();
                for (para->MoveFirst(); !para->IsEOF(); para->MoveNext()) {
                    const QString n = para->Fields("ParaName").Str();
                    const QString figure = n.endsWith("CnMoney") ? n.chopped(7) : n;
                    if (!headCost.contains(figure) && figure != hs + "Jeh") continue;
                    const QVariant v = para->Fields(n.endsWith("CnMoney") ? "ParaStringValue" : "ParaDoubleValue").Value();
                    expect("print", n, headCost.contains(figure), !v.isNull());
                }
                RecordsetPtr mx = d->mx->Clone();
                QVERIFY2(mx->RecordCount() > 0, qPrintable(tag));
                mx->MoveFirst();
                for (const QString& n : lineCost + QStringList{ls + "Sl"}) expect("print line", n, lineCost.contains(n), !mx->Fields(n).IsNull());

                for (const char* form : {c.lineRpt, c.headRpt}) {
                    if (!form) continue;
                    std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(form)));
                    auto* rpt = dynamic_cast<PeriodListRptFrame*>(w.get());
                    QVERIFY2(rpt, form);
                    rpt->Ready();
                    rpt->dtpDateA->SetValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
                    rpt->dtpDateB->SetValue(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
                    rpt->btnQry_Click();
                    const TjPrintArgs a = rpt->PrintArgs();
                    QVERIFY2(a.rsShown && a.rsShown->RecordCount() > 0, form);
                    a.rsShown->MoveFirst();
                    const QStringList rptCost = (form == c.lineRpt ? lineCost : QStringList()) + headCost + storedCost;
                    for (const QString& n : rptCost + QStringList{hs + "Num"})
                        if (a.rsShown->HasField(n)) expect(QString::fromLatin1(form), n, rptCost.contains(n), !a.rsShown->Fields(n).IsNull());
                }
                for (const QString& s : wrong) qWarning("%s%s", qPrintable(tag), qPrintable(s));
                QVERIFY2(wrong.isEmpty(), qPrintable(tag + wrong.join(", ")));
                QVERIFY2(seen >= (c.lineRpt ? 30 : 12), qPrintable(tag + QString::number(seen)));
            }
        }
    }
};

TVRN_TEST_MAIN(TestCostHidden)
#include "tst_costhidden.moc"
