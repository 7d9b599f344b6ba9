// The period lists: every row and accepted context against a plain model of the shared
// fixture on both engines, the cases the fixture lacks (bounds, rounding, one number in
// both kinds, gone masters, the password column), the statement's shape, report names,
// captions and parameter sets without a window, the forms (lists filled once, contexts
// switched, the refusal, reset, pictures, rights), the printed rows, a preview through
// the default template, the tree leaves through the opener, and renders.
#include "listsfixture.h"
#include "found.h"
#include "rptdesigned.h"
#include "data/globals.h"
#include "grids/gridfw.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "printing/deftemplates.h"
#include "printing/layout/layout.h"
#include "printing/paramset.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "printing/rptexport.h"
#include "reports/lists/listforms.h"
#include "rules/periods.h"
#include "rules/permissions.h"
#include "shell/frmxt_MDI.h"
#include "shell/reportcatalogue.h"
#include "shell/reportopener.h"
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include "platform/registryfaults.h"

using namespace listfx;

namespace {

// The default arguments are evaluated at the call, so Found receives the file and line of the test
// that asked for the row, not of this helper.
const PeriodListDef& def(const char* form, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return testsupport::Found(FindPeriodListDef(QString::fromLatin1(form)), QString::fromLatin1(form), file, line);
}

// Gives the position of the first sort with that caption, or -1 when the row has none. It counts
// in the row's full list. A form whose operator may not see costs shows a shorter one, so there
// the two positions agree only up to the first withheld entry.
int sortOf(const PeriodListDef& d, const QString& caption)
{
    for (size_t i = 0; i < d.sorts.size(); ++i)
        if (d.sorts[i].caption == caption) return int(i);
    return -1;
}

// All rows of the period, by amount ascending (the amounts of one list never tie).
PeriodListCriteria byAmount(const PeriodListDef& d, const QDateTime& a = kPeriodA, const QDateTime& b = kPeriodB)
{
    // Order index 1 is ascending and 0 descending. The document lists call their amount "金额合计" and
    // the other lists "金额", so the caption has to follow the source, or sortOf would give -1. With
    // allRows set the row count plays no part; a test that wants the first N clears allRows and
    // sets topRows itself.
    PeriodListCriteria c;
    c.dateA = a;
    c.dateB = b;
    c.ls.allRows = true;
    c.ls.sortIndex = sortOf(d, d.source == ListSource::Lines ? QStringLiteral("金额") : d.source == ListSource::Heads ? QStringLiteral("金额合计") : QStringLiteral("金额"));
    c.ls.orderIndex = 1;
    return c;
}

// The column of the document number in the result. The order of the tests matters: a union row has
// two kinds, yet its result has one number column under the shared stem ("PfLsNum"), so the first
// kind's stem ("PfxsdNum") is right only when no union stem is set. That last branch needs at
// least one kind in the row.
QString numColumn(const PeriodListDef& d)
{
    if (d.source == ListSource::Qtszd) return QStringLiteral("QtszdNum");
    if (!d.unionStem.isEmpty()) return d.unionStem + QStringLiteral("Num");
    return QString::fromLatin1(d.kinds.front()->headStem) + QStringLiteral("Num");
}

// Turns one result column into comparable text, in row order, and leaves the cursor at the end. A
// missing or empty recordset gives an empty list, so a statement that failed shows up as a
// mismatch wherever rows are expected.
QStringList column(const RecordsetPtr& rs, const QString& key)
{
    QStringList out;
    if (!rs || rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const QVariant v = rs->Fields(key).Value();
        // Null becomes "<null>" so that it can't be mistaken for an empty name. Everything that is
        // not text goes through a double and NumText, so an amount of 30 reads "30" whatever
        // numeric type the engine returned.
        out << (v.isNull() ? QStringLiteral("<null>") : v.typeId() == QMetaType::QString ? v.toString() : conv::NumText(conv::ToDouble(v)));
    }
    return out;
}

// Builds and runs the statement in one go. Tests that also need the totals or the statement's text
// do the steps separately.
QStringList nums(const PeriodListDef& d, const PeriodListCriteria& c) { return column(RunRptQuery(BuildPeriodListQuery(d, c)), numColumn(d)); }

// The codes of the kinds a row lists, which the model's documents are written under.
QStringList kindsOf(const PeriodListDef& d)
{
    QStringList out;
    for (const DocKind* k : d.kinds) out << k->Code();
    return out;
}

// Reads what the user sees: the cell texts below the heading rows, already formatted, such as
// "2026-03-31 23:59:59" for a date or "无图片" for a missing picture.
QStringList gridColumn(const VSFlexGrid& g, const QString& key)
{
    QStringList out;
    const int c = g.ColIndex(key);
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

QString outDir()
{
    // The result ends in a slash, so callers append the bare file name. The folder is created when
    // it doesn't exist yet.
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}

// A form made by its registered name, as the report tree and the dispatcher make it.
template <class F>
std::unique_ptr<F> madeForm(const char* form)
{
    // The cast gives null both when nothing was created and when the form has another type. qFatal
    // then ends the whole test program, because the callers use the result without checking it.
    // The caller owns the form.
    std::unique_ptr<F> f(dynamic_cast<F*>(formregistry::Create(QString::fromLatin1(form))));
    if (!f) qFatal("%s is not registered as that form", form);
    return f;
}

// The context has to be in menmTjZdxx before Ready, because Ready takes the chooser's list, its
// label and the window title from it. The period is then set to the fixture's. The fixture must
// already be filled, since the choosers are loaded from the database.
template <class F>
std::unique_ptr<F> readyForm(const char* form, long zdxx = 0)
{
    auto f = madeForm<F>(form);
    f->menmTjZdxx = zdxx;
    f->Ready();
    f->dtpDateA->SetValue(kPeriodA);
    f->dtpDateB->SetValue(kPeriodB);
    return f;
}

// Chooses a master record by its shown name, as a user would. findText gives -1 for an unknown
// name, and then nothing is chosen.
int pick(PeriodListRptFrame& f, const QString& name)
{
    const int i = f.cboXx->findText(name);
    f.cboXx->SetListIndex(i);
    // Qt sends activated for a choice made by the user, not for an index set from code, so the
    // signal is sent by hand to let the form react to the choice.
    emit f.cboXx->activated(i);
    return i;
}

// Keeps "the parameter is missing" apart from "the parameter is there and Null". The rights test
// depends on this: withheld costs must still be in the set, with Null as their value.
struct ListParaValue {
    QVariant value;
    bool found = false;
};
// Looks a parameter up by name, ignoring case, and takes the first match. Each row has a value
// column per data type, so the type decides where to read: 5 is the double column, 202 the text
// column, anything else the date column. The recordset must not be null.
ListParaValue para(const RecordsetPtr& rs, const QString& name)
{
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        if (rs->Fields("ParaName").Str().compare(name, Qt::CaseInsensitive) != 0) continue;
        const int type = int(rs->Fields("ParaDataType").Lng());
        const char* col = type == 5 ? "ParaDoubleValue" : type == 202 ? "ParaStringValue" : "ParaDatetimeValue";
        return {rs->Fields(col).Value(), true};
    }
    return {};
}

// The parameter names after the 17 company rows, in order.
QStringList paraNames(const RecordsetPtr& rs)
{
    QStringList out;
    // The counter is raised before it is compared, so rows 1 to 17 are dropped and row 18 gives
    // the first name.
    int i = 0;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        if (++i > 17) out << rs->Fields("ParaName").Str();
    return out;
}

} // namespace

// Qt Test calls init and cleanup around every data row, so each engine's run starts with its own
// program folder and no recorded messages. Tests fill the fixture themselves, then either build
// statements straight from the row definitions or drive a form: make it, ready it, choose, query,
// and look at the grid, the totals and the print data. What they share is global: the recorded
// message boxes, the modal runner, the current operator and the cached rights.
class TestLists : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void init()
    {
        // Several tests check that no message was shown, or count them, so those of the previous
        // test must be gone.
        MsgBoxResponder::Clear();
        m_pf = std::make_unique<testsupport::ProgramFolder>();
    }
    // Runs after a failed test too. The modal runners installed by the tests capture local
    // variables by reference, so one must not outlive its test. The operator goes back to 1 after
    // the rights test, and the cached rights are dropped with him, or later forms would still be
    // built with the rights of operator 2.
    void cleanup()
    {
        SetModalRunner({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        m_pf.reset();
    }

    // Every row of documents or lines, and every accepted context of a chosen-master
    // row (records 1 and 2 of the kind), against the model: rows, order and totals.
    // Each list's grid (key, caption, width, alignment, shown), its sort list and its
    // totals with the columns they sum, as designed; the forms for one chosen record
    // show their unrestricted twin's.  A slip in a row passes every listing below.
    void columnsSortsTotalsAsDesigned_data()
    {
        // The rows at the end of this function stream their values in the order form, zdxx,
        // columns, sorts, totals, and the test fetches them under these names.
        rptdesigned::AddColumns(true);
        // The goods lines of a kind: x its stem, price its price column, cost whether it
        // keeps cost.
        auto lines = [](const QString& x, const QString& price, bool purchase, bool cost) {
            // Each column is written as key|caption|width|alignment|shown. For the stem "Pfxsd"
            // and the price "Pfj" the price column reads "PfxsdMxPfj|单价|900|R|shown". The partner
            // text serves twice: whole as the start of its column, and its part after the bar as
            // the sort caption.
            const QString partner = purchase ? QStringLiteral("GysName|供应商") : QStringLiteral("KhName|客户");
            QStringList cols{"Fix||300|G|shown",          x + "Date|日期|960|G|shown",        x + "Num|单号|960|G|shown",
                             partner + "|960|G|shown",    "SpCode|类别码|1005|L|shown",       "SpPicture|图片|960|G|shown",
                             "SpTm|条形码|1620|L|shown",  "SpNum|自编号|1320|L|shown",        "SpName|名称|2535|L|shown",
                             "SpJldw|单位|1020|L|shown",  x + "Mx" + price + "|单价|900|R|shown", x + "MxSl|数量|960|R|shown",
                             x + "MxJe|金额|960|R|shown"};
            // Eleven sorts without cost and fourteen with it, the numbers readyTwice expects in
            // the form's sort box. The picture column has no sort of its own.
            QStringList sorts{"日期", "单号", partner.section(u'|', 1), "商品类别码", "商品自编号", "商品条码", "商品名称", "单位",
                              "单价", "数量", "金额"};
            QStringList totals{"txtSlhj|数量合计|" + x + "MxSl", "txtJehj|金额合计|" + x + "MxJe"};
            // The cost columns stand between the amount and the two hidden columns that close the
            // list, so they are appended before those. Columns, sorts and totals grow together
            // here: a kind that keeps cost gets three columns, three sorts and two totals more.
            if (cost) {
                cols << x + "MxCbj|成本价|960|G|shown" << x + "MxCb|成本|960|G|shown" << x + "MxLr|利润|960|G|shown";
                sorts << "成本价" << "成本" << "利润";
                totals << "txtCbhj|成本合计|" + x + "MxCb" << "txtLrhj|利润合计|" + x + "MxLr";
            }
            cols << "SpId|SpId|1170|G|hidden" << "RowState|RowState|960|G|hidden";
            return std::tuple{cols, sorts, totals};
        };
        // The documents of a kind (or the two kinds listed as one): x the stem, amount
        // the amount column.
        auto heads = [](const QString& x, const QString& amount, bool billType) {
            // The type column exists only where two kinds are listed as one, between date and
            // number. It has no sort entry, so the sort list is the same six captions either way.
            // The amount's key is passed in whole because its ending differs: "PfxsdZje" but
            // "LsxsdYs".
            QStringList cols{"Fix||300|G|shown", x + "Date|日期|960|L|shown"};
            if (billType) cols << "BillType|单据类型|1500|L|shown";
            cols << x + "Num|单号|1665|L|shown" << "KhName|客户名称|2865|L|shown" << amount + "|金额合计|1875|R|shown"
                 << x + "Cbhj|成本合计|1830|R|shown" << x + "Zlr|利润合计|1785|R|shown" << x + "Id|" + x + "Id|1170|G|hidden"
                 << "RowState|RowState|960|G|hidden";
            return std::tuple{cols, QStringList{"日期", "单号", "客户名称", "金额合计", "成本合计", "利润合计"},
                              QStringList{"txtJehj|金额合计|" + amount, "txtCbhj|成本合计|" + x + "Cbhj", "txtLrhj|利润合计|" + x + "Zlr"}};
        };
        struct Case {
            const char* form;
            const char* twin;  // the unrestricted form, for one for a chosen record
            long zdxx;
        };
        // Keyed by the unrestricted form. Seven designs serve thirteen cases, because a form for a
        // chosen record must show the same columns, sorts and totals as its twin.
        const std::map<QString, std::tuple<QStringList, QStringList, QStringList>> designed = {
            {"frmtj_Pfxsd_ZdsdLlspmx", lines("Pfxsd", "Pfj", false, true)},
            {"frmtj_Lsxsd_ZdsdLlspmx", lines("Lsxsd", "Lsj", false, true)},
            {"frmtj_Cgjhd_ZdsdLlspmx", lines("Cgjhd", "Jhj", true, false)},
            {"frmtj_Pfxsd_ZdsdLlywls", heads("Pfxsd", "PfxsdZje", false)},
            {"frmtj_Lsxsd_ZdsdLlywls", heads("Lsxsd", "LsxsdYs", false)},
            {"frmtj_PfLs_ZdsdLlywls", heads("PfLs", "PfLsZje", true)},
            {"frmtj_Qtszd_ZdsdLlmx",
             {{"Fix||300|G|shown", "QtszdNum|单号|960|G|shown", "QtszdDate|日期|960|G|shown", "SzxmNum|收支项目编号|1665|L|shown",
               "SzxmName|收支项目名称|1680|L|shown", "QtszdJe|金额|1215|R|shown", "QtszdBz|备注|2160|G|shown",
               "YwyName|业务员|960|G|shown", "QtszdId|QtszdId|1170|G|hidden", "RowState|RowState|960|G|hidden"},
              {"单号", "日期", "收支项目编号", "收支项目名称", "金额", "备注", "业务员"},
              {"txtJehj|金额合计|QtszdJe"}}},
        };
        const Case cases[] = {{"frmtj_Pfxsd_ZdsdLlspmx", nullptr, 0},
                              {"frmtj_Lsxsd_ZdsdLlspmx", nullptr, 0},
                              {"frmtj_Cgjhd_ZdsdLlspmx", nullptr, 0},
                              {"frmtj_Pfxsd_ZdsdLlywls", nullptr, 0},
                              {"frmtj_Lsxsd_ZdsdLlywls", nullptr, 0},
                              {"frmtj_PfLs_ZdsdLlywls", nullptr, 0},
                              {"frmtj_Qtszd_ZdsdLlmx", nullptr, 0},
                              {"frmtj_Pfxsd_ZdsdZdxxLlspmx", "frmtj_Pfxsd_ZdsdLlspmx", enmTjZdxx_Zdkh},
                              {"frmtj_Lsxsd_ZdsdZdxxLlspmx", "frmtj_Lsxsd_ZdsdLlspmx", enmTjZdxx_Zdck},
                              {"frmtj_Cgjhd_ZdsdZdxxLlspmx", "frmtj_Cgjhd_ZdsdLlspmx", enmTjZdxx_Zdgys},
                              {"frmtj_Pfxsd_ZdsdZdxxLlywls", "frmtj_Pfxsd_ZdsdLlywls", enmTjZdxx_Zdywy},
                              {"frmtj_Lsxsd_ZdsdZdxxLlywls", "frmtj_Lsxsd_ZdsdLlywls", enmTjZdxx_Zdzffs},
                              {"frmtj_PfLs_ZdsdZdxxLlywls", "frmtj_PfLs_ZdsdLlywls", enmTjZdxx_Zdck}};
        for (const Case& c : cases) {
            // at() throws for a form without a design, so a misspelt name in the cases stops the
            // run instead of comparing against empty lists.
            const auto& [cols, sorts, totals] = designed.at(QString::fromLatin1(c.twin ? c.twin : c.form));
            QTest::newRow(c.form) << QString::fromLatin1(c.form) << c.zdxx << cols << sorts << totals;
        }
    }
    void columnsSortsTotalsAsDesigned()
    {
        testsupport::SqliteOnly("the columns, lists and totals are the form's own; the listings are held on both engines");
        QFETCH(QString, form);
        QFETCH(long, zdxx);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, sorts);
        QFETCH(QStringList, totals);
        // The fixture comes before the form, because Ready loads the chooser's list from the
        // database for the rows with a context.
        FillReportFixture(DbEngine::SQLite);
        auto f = readyForm<PeriodListRptFrame>(form.toLatin1().constData(), zdxx);
        rptdesigned::Compare(*f, f->Def(), columns, sorts, totals);
    }

    void everyRowAgainstModel_data() { testsupport::AddEngineRows(); }
    // Takes the rows from PeriodListDefs itself, so a new list of documents or lines is tested
    // without being named here. Every pair of form and context that ran is remembered and then
    // compared with the report tree's leaves, which catches a leaf whose context its row doesn't
    // accept.
    void everyRowAgainstModel()
    {
        const ReportFixtureIds ids = FillReportFixture(testsupport::CurrentEngine());
        QSet<QString> run;  // "<form>|<context>"
        int cases = 0, nonEmpty = 0;
        for (const PeriodListDef* d : PeriodListDefs()) {
            // The model works from the document kinds and their lines. The income and expense list
            // is checked by hand at the end of this test.
            if (d->source == ListSource::Qtszd) continue;
            std::vector<long> contexts = d->zdxxs;
            // A plain row accepts no context. The single 0 lets it pass through the same loop
            // once, without a chosen record.
            if (contexts.empty()) contexts.push_back(0);
            for (long z : contexts)
                for (int index : {1, 2}) {
                    // The index picks one of two chosen records. Without a context both would give
                    // the same statement, so the second is skipped.
                    if (!z && index == 2) continue;
                    PeriodListCriteria c = byAmount(*d);
                    if (z) {
                        // The stem says which master the restriction is on, and the index which
                        // record of it. The model below gets the same stem and index, so both
                        // sides describe the same choice.
                        c.chosenStem = TjZdxxPart(z).stem;
                        c.chosenId = FixtureId(ids, c.chosenStem, index);
                    }
                    const RptQuery q = BuildPeriodListQuery(*d, c);
                    RecordsetPtr rs = RunRptQuery(q);
                    QVERIFY2(rs, qPrintable(q.sql));
                    const std::vector<Want> want = Expected(kindsOf(*d), d->source == ListSource::Lines, c.chosenStem, index);
                    QStringList wantNums;
                    double sl = 0, je = 0, cb = 0, lr = 0;
                    for (const Want& w : want) {
                        wantNums << w.num;
                        // Rounded after each addition, as SumRptTotals does, because the totals
                        // below are compared with ==. For 0.1, 0.2 and 0.3 this gives exactly 0.6,
                        // while rounding nowhere would leave a tiny remainder.
                        sl = RoundNum(sl + w.sl);
                        je = RoundNum(je + w.je);
                        cb = RoundNum(cb + w.cb);
                        lr = RoundNum(lr + w.lr);
                    }
                    const QString what = d->formName + " " + c.chosenStem + QString::number(index);
                    // Joining the numbers compares rows and order in one step, and a failure
                    // prints both lists whole.
                    QCOMPARE(column(rs, numColumn(*d)).join(','), wantNums.join(','));
                    const std::vector<double> totals = SumRptTotals(*d, *rs);
                    // The sums come back in the order of the row's totals, and that order differs
                    // between lines and documents. Keyed by box name, the checks don't depend on
                    // it.
                    std::map<QString, double> byBox;
                    for (size_t i = 0; i < d->totals.size(); ++i) byBox[d->totals[i].box] = totals[i];
                    QVERIFY2(byBox["txtJehj"] == je, qPrintable(what));
                    // The optional boxes are asked for with count before they are read. Reading a
                    // missing key with [] would insert it, and the check after these would then
                    // find a cost box the row doesn't have.
                    if (byBox.count("txtSlhj")) QVERIFY2(byBox["txtSlhj"] == sl, qPrintable(what));
                    if (byBox.count("txtCbhj")) QVERIFY2(byBox["txtCbhj"] == cb && byBox["txtLrhj"] == lr, qPrintable(what));
                    // A list totals cost and profit where its kinds keep them (the sales, not the purchases).
                    QCOMPARE(bool(byBox.count("txtCbhj")), d->kinds.front()->KeepsCost());
                    ++cases;
                    nonEmpty += want.empty() ? 0 : 1;
                    // Lower case on both sides, so the form names of the tree and of the rows
                    // match whatever their spelling.
                    run.insert(d->formName.toLower() + u'|' + QString::number(z));
                }
        }
        // Every leaf of the tree that is a list of documents or lines, in each place it
        // has there, is among the cases run against the model.
        for (const RptCatalogueRow& r : RptCatalogue()) {
            // Folders name no form, and leaves that aren't period lists find no definition. Both
            // are passed over.
            const PeriodListDef* d = r.folder ? nullptr : FindPeriodListDef(r.formName);
            if (!d || d->source == ListSource::Qtszd) continue;
            QVERIFY2(run.contains(r.formName.toLower() + u'|' + QString::number(TjZdxxValueOfContext(r.contextName))),
                     qPrintable(QStringLiteral("the tree's leaf ") + r.key + QStringLiteral(" (") + r.formName +
                                QStringLiteral(") was not run against the model: its row's contexts (zdxxs) lack the leaf's")));
        }
        // Guards against a run that passes because model and statement are both empty. The
        // arithmetic is in whole numbers: of 40 cases at least 31 must list something.
        QVERIFY(nonEmpty > cases * 3 / 4);
        // The income and expense list: every item, and one item.
        const PeriodListDef& q = def("frmtj_Qtszd_ZdsdLlmx");
        PeriodListCriteria c = byAmount(q);
        // Ascending by amount, so SZ-2 has the smaller one. Setting szxmId then leaves that
        // document alone.
        QCOMPARE(nums(q, c), (QStringList{"SZ-2", "SZ-1"}));
        c.szxmId = ids.szxm[2];
        QCOMPARE(nums(q, c), QStringList{"SZ-2"});
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The cases beyond the shared fixture, worked out by hand.
    void cases_data() { testsupport::AddEngineRows(); }
    // Adds documents to the shared fixture and checks their effect with literal values instead of
    // the model. The order matters at the end: the items are deleted last, because the checks
    // before that need them.
    void cases()
    {
        const ReportFixtureIds ids = FillReportFixture(testsupport::CurrentEngine());
        const ListCases lc = AddListCases(ids);
        const PeriodListDef& lines = def("frmtj_Pfxsd_ZdsdZdxxLlspmx");
        // Rounding after each addition: 0.1 + 0.2 + 0.3 is 0.6, and the lines of one day
        // before the period and one second before it are not listed.
        PeriodListCriteria c = byAmount(lines, March(5, 0), March(5, 23));
        // Customer kh4 belongs to the added cases, so the restriction keeps the fixture's own
        // sales out of the lists below.
        c.chosenStem = "Kh";
        c.chosenId = lc.kh4;
        RecordsetPtr rs = RunRptQuery(BuildPeriodListQuery(lines, c));
        QCOMPARE(column(rs, "PfxsdMxJe"), (QStringList{"0.1", "0.2", "0.3"}));
        // Position 1 is the amount here, because a list of goods lines totals the quantity first.
        // The document lists and the income and expense list total no quantity, so theirs is at
        // position 0.
        QCOMPARE(SumRptTotals(lines, *rs)[1], 0.6);
        // Shows that the case is a real one: added without rounding, the same three numbers miss
        // 0.6.
        QVERIFY(0.1 + 0.2 + 0.3 != 0.6);
        c = byAmount(lines);
        c.chosenStem = "Kh";
        c.chosenId = lc.kh4;
        // Over the whole period the same customer has three lines of PR-1 and one of DUP-1. The
        // number repeats because the list has a row for each line, not for each document.
        QCOMPARE(column(RunRptQuery(BuildPeriodListQuery(lines, c)), "PfxsdNum"),
                 (QStringList{"PR-1", "PR-1", "PR-1", "DUP-1"}));
        // Both bounds are 2026-02-28 23:59:59, one second before the period starts. PX-4 is found,
        // so a document dated exactly on a bound is included, and its absence from the period's
        // own list is due to that one second.
        c = byAmount(lines, kPeriodA.addSecs(-1), kPeriodA.addSecs(-1));
        QCOMPARE(column(RunRptQuery(BuildPeriodListQuery(def("frmtj_Pfxsd_ZdsdLlspmx"), c)), "PfxsdNum"), QStringList{"PX-4"});

        // One number in both kinds: told apart by the type, the retail one by its receivable.
        const PeriodListDef& pfls = def("frmtj_PfLs_ZdsdZdxxLlywls");
        // The two DUP-1 rows have the same number and customer and differ in type, amount and id.
        // The last one has the retail document's id, so the union keeps each row's own id instead
        // of mixing the kinds.
        c = byAmount(pfls);
        c.chosenStem = "Kh";
        c.chosenId = lc.kh4;
        rs = RunRptQuery(BuildPeriodListQuery(pfls, c));
        QCOMPARE(column(rs, "PfLsNum"), (QStringList{"PR-1", "DUP-1", "DUP-1"}));
        QCOMPARE(column(rs, "BillType"), (QStringList{"批发销售单", "批发销售单", "零售销售单"}));
        QCOMPARE(column(rs, "PfLsZje"), (QStringList{"0.6", "30", "45"}));
        QCOMPARE(column(rs, "PfLsId").last(), conv::NumText(lc.ls));
        QCOMPARE(column(rs, "KhName"), (QStringList{"客户丁", "客户丁", "客户丁"}));
        // "前" 1 over both kinds, after the sort.
        c.ls.allRows = false;
        // The limit has to apply to the union and not to each half, or two rows would come back.
        // Order index 0 is descending, so the retail sale of 45 comes before the wholesale ones of
        // 30 and 0.6. Its totals follow the row's order: amount 45, cost 25, profit 20.
        c.ls.topRows = 1;
        c.ls.orderIndex = 0;
        const RptQuery top = BuildPeriodListQuery(pfls, c);
        QCOMPARE(top.showNote, QStringLiteral("前1行"));
        rs = RunRptQuery(top);
        QCOMPARE(column(rs, "BillType"), QStringList{"零售销售单"});
        const std::vector<double> t = SumRptTotals(pfls, *rs);
        QCOMPARE(QList<double>(t.begin(), t.end()), (QList<double>{45, 25, 20}));
        // Both halves restricted: warehouse 3 has only these documents (and the gone customer's).
        c = byAmount(pfls);
        // If the condition reached only one half of the union, the other half would bring in its
        // sales from the other warehouses.
        c.chosenStem = "Ck";
        c.chosenId = ids.ck[3];
        QCOMPARE(column(RunRptQuery(BuildPeriodListQuery(pfls, c)), "PfLsNum"), (QStringList{"PR-1", "GONE-1", "DUP-1", "DUP-1"}));

        // A sale whose customer is gone is listed with an empty name and counted.
        const PeriodListDef& heads = def("frmtj_Pfxsd_ZdsdLlywls");
        rs = RunRptQuery(BuildPeriodListQuery(heads, byAmount(heads)));
        QCOMPARE(column(rs, "PfxsdNum"), (QStringList{"PR-1", "PX-2", "PX-1", "GONE-1", "DUP-1"}));
        // Position 3 is GONE-1. The row is there with a Null name, so the customer is joined
        // without dropping sales that have none, and the total of 57.6 includes its amount.
        QCOMPARE(column(rs, "KhName")[3], QStringLiteral("<null>"));
        QCOMPARE(SumRptTotals(heads, *rs)[0], 57.6);
        const PeriodListDef& plainLines = def("frmtj_Pfxsd_ZdsdLlspmx");
        rs = RunRptQuery(BuildPeriodListQuery(plainLines, byAmount(plainLines)));
        QCOMPARE(column(rs, "PfxsdNum").count("GONE-1"), 1);

        // Income and expense: netted to a negative total with "全部"; the document whose
        // item, salesman and operator are gone counts; no row carries the password.
        const PeriodListDef& q = def("frmtj_Qtszd_ZdsdLlmx");
        rs = RunRptQuery(BuildPeriodListQuery(q, byAmount(q)));
        // Position 2 is SZ-4, the document whose masters are gone. The Null names checked below
        // belong to that row, and the other three keep their operator.
        QCOMPARE(column(rs, "QtszdNum"), (QStringList{"SZ-3", "SZ-2", "SZ-4", "SZ-1"}));
        QCOMPARE(SumRptTotals(q, *rs)[0], -613.0);
        QCOMPARE(column(rs, "SzxmName")[2], QStringLiteral("<null>"));
        QCOMPARE(column(rs, "YwyName")[2], QStringLiteral("<null>"));
        QCOMPARE(column(rs, "CzyName"), (QStringList{"管理员", "管理员", "<null>", "管理员"}));
        QVERIFY(!rs->HasField("CzyMm"));
        // Leaving out the password must not cost the other columns of the joined tables: the
        // operator's login, the item's number and the salesman's number are still there.
        QVERIFY(rs->HasField("CzyYhm") && rs->HasField("SzxmNum") && rs->HasField("YwyNum"));
        // Looks at the values and not just at the names, so the password would be noticed under
        // any other column name as well.
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            for (int i = 0; i < rs->FieldCount(); ++i) QVERIFY(rs->Fields(i).Str() != QLatin1String("pw-hash-never-shown"));
        // Without any item the item list is "全部" alone, disabled, and every document counts.
        Exec("delete from TSzxm");
        // The form is made after the deletion because Ready loads the items. "全部" sets no
        // restriction, so all four documents are counted and the total is the same -613 as before.
        auto f = readyForm<PeriodListRptFrame>("frmtj_Qtszd_ZdsdLlmx");
        QVERIFY(!f->cboSzxm->isEnabled());
        QCOMPARE(f->cboSzxm->ListCount(), 1);
        QCOMPARE(f->cboSzxm->Text(), QStringLiteral("全部"));
        f->btnQry_Click();
        QCOMPARE(f->txtJls->Value(), 4.0);
        QCOMPARE(f->TotalBox("txtJehj")->Value(), -613.0);
        QCOMPARE(para(f->PrintParaSet(), "WhichSzxmName").value.toString(), QStringLiteral("全部"));
    }

    // The statement: literals for the period, the chosen id and the row count as whole
    // numbers, the order by a result column only.
    void statementText()
    {
        // The row limit is checked in the form it has for architecture 0, a closing LIMIT.
        plngArchitecture = 0;
        PeriodListCriteria c = byAmount(def("frmtj_Pfxsd_ZdsdZdxxLlywls"));
        c.chosenStem = "Kh";
        c.chosenId = 12;
        c.ls.allRows = false;
        c.ls.topRows = 0;  // a count below 1 reaches the statement as 1
        // The third sort of the document lists is the customer's name, which gives "order by
        // KhName". ASC comes from the order index 1 that byAmount set and this test leaves alone.
        c.ls.sortIndex = 2;
        const RptQuery q = BuildPeriodListQuery(def("frmtj_Pfxsd_ZdsdZdxxLlywls"), c);
        QVERIFY(q.sql.contains("TPfxsd.PfxsdKhId = 12"));
        QVERIFY(q.sql.contains("TPfxsd.PfxsdDate >= '2026-03-01 00:00:00'"));
        QVERIFY(q.sql.contains("TPfxsd.PfxsdDate <= '2026-03-31 23:59:59'"));
        // The period and the chosen id stand inside the select named TResult, while order and
        // limit stand outside it. This is why the sort can name a result column without its table.
        QVERIFY(q.sql.contains(") as TResult "));
        QVERIFY(q.sql.endsWith(" order by KhName  ASC  LIMIT 1"));
        QCOMPARE(q.showNote, QStringLiteral("前1行"));
        // The same criteria on the union row: each half must carry the condition once, on its own
        // table's column.
        c.chosenStem = "Ywy";
        const QString u = BuildPeriodListQuery(def("frmtj_PfLs_ZdsdZdxxLlywls"), c).sql;
        QCOMPARE(u.count("PfxsdYwyId = 12"), 1);
        QCOMPARE(u.count("LsxsdYwyId = 12"), 1);
        QCOMPARE(u.count(" union all "), 1);
        PeriodListCriteria s = byAmount(def("frmtj_Qtszd_ZdsdLlmx"));
        s.szxmId = 5;
        // The closing bracket in the expected text shows that the condition is the last one of the
        // inner select, and it keeps a longer number such as 50 from matching.
        QVERIFY(BuildPeriodListQuery(def("frmtj_Qtszd_ZdsdLlmx"), s).sql.contains("QtszdSzxmId = 5)"));
        // Without an item only the join names the item's column.
        QCOMPARE(BuildPeriodListQuery(def("frmtj_Qtszd_ZdsdLlmx"), byAmount(def("frmtj_Qtszd_ZdsdLlmx"))).sql.count("QtszdSzxmId ="), 1);
    }

    // A row of a kind the statistics print serves is its one line: the wholesale
    // returns' goods lines take their caption, columns and print from the kind, and
    // their statement runs.
    void rowOfAnyKind_data() { testsupport::AddEngineRows(); }
    // ListLinesRow builds the definition from a form name and the code of a kind. Comparing the
    // recorded faults before and after shows that the row was accepted. It isn't added to
    // PeriodListDefs, so everything here goes through the returned definition.
    void rowOfAnyKind()
    {
        const ReportFixtureIds ids = FillReportFixture(testsupport::CurrentEngine());
        (void)ids;
        const QStringList before = registryfaults::Faults();
        const PeriodListDef d = ListLinesRow("frmtj_Pfthd_ZdsdLlspmx", "Knd_Xsbb_Pfthdtj_Zdsd", "Pfthd");
        QCOMPARE(registryfaults::Faults(), before);
        QCOMPARE(d.formName, QStringLiteral("frmtj_Pfthd_ZdsdLlspmx"));
        QCOMPARE(d.caption, QStringLiteral("《批发退货单统计-指定时段罗列商品明细》"));
        QCOMPARE(d.tjBill, long(enmTjBill_Pfthd));
        QCOMPARE(d.builder, QStringLiteral("PrintPfthdZdsdTj"));
        // An empty text means that the builder accepts this bill, grouping and context list.
        // rowRefusedWithItsLine holds the combinations that give a message.
        QCOMPARE(TjBuilderFault(d.builder, d.formName, d.tjBill, d.tjKind, d.zdxxs), QString());
        const std::vector<TjReportName> names = PeriodListReportNames(d);
        QCOMPARE(names.size(), size_t(1));
        QCOMPARE(names[0].name, d.formName);
        QCOMPARE(names[0].caption, QStringLiteral("批发退货单统计-指定时段罗列商品明细"));
        // Its own price and the customer; a kind that keeps no cost shows none.
        QVERIFY(FindRptColumn(d, QStringLiteral("PfthdMxPfj")) && FindRptColumn(d, QStringLiteral("KhName")));
        QVERIFY(!FindRptColumn(d, QStringLiteral("PfthdMxCb")));
        for (const RptTotal& t : d.totals) QVERIFY2(t.box != QLatin1String("txtCbhj"), qPrintable(t.box));
        const RptQuery q = BuildPeriodListQuery(d, byAmount(d));
        QVERIFY2(RunRptQuery(q), qPrintable(q.sql));
    }

    // A row that cannot be built is refused with a message naming the code, the row and
    // the line it is written on, and left out of the family's rows; nothing crashes.
    void rowRefusedWithItsLine_data()
    {
        // heads chooses ListHeadsRow instead of ListLinesRow, and chosen passes one context, the
        // warehouse. The parts are pieces that must all occur in the single message recorded, in
        // any order.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("heads");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("a misspelt code") << "Pfhtd" << false << false
                                         << QStringList{"no document kind has the code \"Pfhtd\"", "src/records/dockinds.cpp"};
        QTest::newRow("a kind without a statistics bill")
            << "Xsdd" << false << false << QStringList{"no bill for \"Xsdd\"", "src/printing/statbuild.cpp"};
        QTest::newRow("a grouping the kind's builder does not take")
            << "Lsthd" << false << false
            << QStringList{"the bill 5 (Lsthd) grouped by 10 (Llspmx)", "add the grouping 10", "\"PrintLsthdZdsdTj\"", "src/printing/statbuild.cpp"};
        QTest::newRow("a chosen record the kind's builder does not take")
            << "Pfthd" << false << true << QStringList{"no print builder of a chosen record", "\"PrintThZdsdZdxxTj\""};
        QTest::newRow("headers of a kind without customers") << "Cgjhd" << true << false << QStringList{"\"Cgjhd\" names no customer"};
        QTest::newRow("goods lines of a kind without lines") << "Qtszd" << false << false << QStringList{"\"Qtszd\" has no priced goods lines"};
        QTest::newRow("a misspelt code of the headers") << "Lsxds" << true << false << QStringList{"the code \"Lsxds\""};
    }
    // Building a bad row must record exactly one fault and return a definition that the family can
    // skip.
    void rowRefusedWithItsLine()
    {
        QFETCH(QString, code);
        QFETCH(bool, heads);
        QFETCH(bool, chosen);
        QFETCH(QStringList, parts);
        const QByteArray c = code.toLatin1();
        const std::vector<long> z = chosen ? std::vector<long>{enmTjZdxx_Zdck} : std::vector<long>{};
        // Faults are collected for the whole program, so the test counts from what is there
        // already.
        const size_t before = registryfaults::Faults().size();
        // Line number and call share one source line on purpose: the message names the line of the
        // call, and __LINE__ must give the same number. Breaking this line up would make the
        // expected place wrong.
        const int line = __LINE__; const PeriodListDef d = heads ? ListHeadsRow("frmtj_Test_ZdsdLlywls", "Knd_Xsbb", c.constData(), z) : ListLinesRow("frmtj_Test_ZdsdLlspmx", "Knd_Xsbb", c.constData(), z);
        const QStringList faults = registryfaults::Faults();
        // Called after the faults are copied and before the first check. A failing QCOMPARE leaves
        // the function at once, and this step would then be skipped.
        registryfaults::ForgetClashes();
        QCOMPARE(faults.size(), qsizetype(before + 1));
        const QString f = faults.last();
        // These pieces are the same for every case: the form name's start, the file and line of
        // the call above, and what becomes of the row.
        parts << QStringLiteral("report row \"frmtj_Test_") << QStringLiteral(" at tests/reports/tst_lists.cpp:%1: ").arg(line)
              << QStringLiteral("the row is left out");
        for (const QString& part : parts) QVERIFY2(f.contains(part), qPrintable(f));
        // The family leaves it out.
        QVERIFY(d.formName.isEmpty());
        const std::vector<PeriodListDef> rows = {d, *PeriodListDefs().front()};
        QCOMPARE(RptRowPointers(rows).size(), size_t(1));
    }

    // Two rows that print under one name: the message names the name and both rows, each
    // at the line it is written on.
    void printNameOfTwoRows()
    {
        const DefTemplate* shipped = FindDefTemplate(QStringLiteral("frmtj_Lsxsd_ZdsdLlspmx"));
        QVERIFY(shipped);
        // This pins the form's place as the second row of its table. Moving rows in listforms.cpp
        // changes the text.
        QVERIFY2(shipped->place.startsWith(QStringLiteral("row 2 of PeriodListDefs (src/reports/lists/listforms.cpp:")),
                 qPrintable(shipped->place));
        // A copy under the same name with another place stands in for a second row, so the clash
        // is tested without touching the program's own templates. Those are checked last and must
        // show no clash.
        DefTemplate second = *shipped;
        second.place = QStringLiteral("row 14 of PeriodListDefs (src/reports/lists/listforms.cpp:999)");
        const QStringList faults = DefTemplateNameFaults({*shipped, second});
        QCOMPARE(faults.size(), qsizetype(1));
        for (const QString& part : {QStringLiteral("\"frmtj_Lsxsd_ZdsdLlspmx\""), shipped->place, second.place})
            QVERIFY2(faults[0].contains(part), qPrintable(faults[0]));
        QVERIFY(DefTemplateNameFaults(DefTemplates()).isEmpty());
    }

    // Report names and captions per context, each with a default template; the
    // parameter set of every print kind in order, without a window.
    void namesAndParaSets_data() { testsupport::AddEngineRows(); }
    // Goes through the names in three passes: every row's names and captions, then their
    // uniqueness, then the parameter sets built from arguments filled in by hand, so no form is
    // needed.
    void namesAndParaSets()
    {
        const ReportFixtureIds ids = FillReportFixture(testsupport::CurrentEngine());
        (void)ids;
        int names = 0;
        for (const PeriodListDef* d : PeriodListDefs()) {
            for (const TjReportName& n : PeriodListReportNames(*d)) {
                QVERIFY2(FindDefTemplate(n.name), qPrintable(n.name));
                // Print captions are stored without the brackets that window titles have. The
                // comparisons below add them before comparing the two.
                QVERIFY2(!n.caption.isEmpty() && !n.caption.contains(u'《'), qPrintable(n.name));
                ++names;
            }
            if (!d->Chosen()) {
                // A plain row prints under its form's name, and its print caption is its window
                // title without brackets. The wholesale document list is the exception: its window
                // says 批发销售历史 and its print 业务历史.
                QCOMPARE(PeriodListReportNames(*d).front().name, d->formName);
                QCOMPARE(QStringLiteral("《") + PeriodListReportNames(*d).front().caption + QStringLiteral("》"),
                         d->formName == "frmtj_Pfxsd_ZdsdLlywls" ? QStringLiteral("《批发销售单统计-指定时段罗列业务历史》") : d->caption);
                continue;
            }
            // A form for a chosen record prints under a name for each context, so its own form
            // name must have no template.
            QVERIFY(!FindDefTemplate(d->formName));
            const std::vector<TjReportName> all = PeriodListReportNames(*d);
            for (size_t i = 0; i < d->zdxxs.size(); ++i) {
                // Copied afresh for each context because replace changes the text in place. For
                // context 7 "frmtj_Lsxsd_ZdsdZdxxLlspmx" becomes "frmtj_Lsxsd_ZdsdZdzffsLlspmx".
                // The names come in the order of the row's contexts.
                QString expect = d->formName;
                QCOMPARE(all[i].name, expect.replace("Zdxx", TjZdxxPart(d->zdxxs[i]).part));
                QCOMPARE(QStringLiteral("《") + all[i].caption + QStringLiteral("》"),
                         PeriodListChosenTitle(*d, TjZdxxPart(d->zdxxs[i]).caption));
            }
        }
        // One report name a plain row, one a context of a chosen row, none printed twice.
        QSet<QString> distinct;
        size_t expected = 0;
        for (const PeriodListDef* d : PeriodListDefs()) {
            expected += d->Chosen() ? d->zdxxs.size() : 1;
            // In lower case, so two names that differ only in case count as one and make the sizes
            // below differ.
            for (const TjReportName& n : PeriodListReportNames(*d)) distinct.insert(n.name.toLower());
        }
        QCOMPARE(size_t(names), expected);
        QCOMPARE(size_t(distinct.size()), expected);
        struct Case {
            const char* form;
            long zdxx;
            const char* name;
            const char* caption;
            const char* paras;
        };
        // The sales sets have no "Slhj". A case whose paras are null expects this set plus the two
        // parameters that describe the chosen record.
        const char* sales = "Jls,Jehj,JehjCnMoney,ShowNote,SortNote,OrderNote,BeginTime,EndTime,Cbhj,CbhjCnMoney,Lrhj,LrhjCnMoney";
        const QString chosenSales = QString::fromLatin1(sales) + ",NameOfZdxx,CaptionOfZdxx";
        const Case cases[] = {
            {"frmtj_Pfxsd_ZdsdLlspmx", 0, "frmtj_Pfxsd_ZdsdLlspmx", "批发销售单统计-指定时段罗列商品明细", sales},
            {"frmtj_Lsxsd_ZdsdZdxxLlspmx", 7, "frmtj_Lsxsd_ZdsdZdzffsLlspmx", "零售销售单统计-指定时段指定支付方式罗列商品明细", nullptr},
            {"frmtj_Cgjhd_ZdsdLlspmx", 0, "frmtj_Cgjhd_ZdsdLlspmx", "采购进货单统计-指定时段罗列商品明细",
             "Jls,Slhj,Jehj,JehjCnMoney,ShowNote,SortNote,OrderNote,BeginTime,EndTime"},
            {"frmtj_Cgjhd_ZdsdZdxxLlspmx", 9, "frmtj_Cgjhd_ZdsdZdgysLlspmx", "采购进货单统计-指定时段指定供应商罗列商品明细",
             "Jls,Slhj,Jehj,JehjCnMoney,ShowNote,SortNote,OrderNote,BeginTime,EndTime,NameOfZdxx,CaptionOfZdxx"},
            {"frmtj_PfLs_ZdsdLlywls", 0, "frmtj_PfLs_ZdsdLlywls", "批发零售统计-指定时段罗列业务历史", sales},
            {"frmtj_Lsxsd_ZdsdZdxxLlywls", 7, "frmtj_Lsxsd_ZdsdZdzffsLlywls", "零售销售单统计-指定时段指定支付方式罗列业务历史", nullptr},
            {"frmtj_PfLs_ZdsdZdxxLlywls", 6, "frmtj_PfLs_ZdsdZdyhfsLlywls", "批发零售统计-指定时段指定运货方式罗列业务历史", nullptr},
        };
        for (const Case& k : cases) {
            const PeriodListDef& d = def(k.form);
            // Stands in for what a form hands over. The name, the caption and the parameters are
            // looked at here and the rows are not, so a recordset of one column is enough.
            TjPrintArgs a;
            a.datBegin = kPeriodA;
            a.datEnd = kPeriodB;
            a.strShowNote = "所有行";
            a.strSortNote = "日期";
            a.strOrderNote = "由大到小";
            a.lngJls = 2;
            a.dblSlhj = 3;
            a.dblJehj = 16;
            a.enmTjKind = d.tjKind;
            a.enmTjBill = d.tjBill;
            a.enmTjZdxx = k.zdxx;
            a.strSql = "select 1";
            a.rsShown = GetRecordSetFromMainDB("select 1 as X");
            auto p = BuildTjPrintData(testsupport::Found(FindTjBuilder(d.builder), d.builder), a);
            QVERIFY(p);
            QCOMPARE(p->report.name, QString::fromUtf8(k.name));
            QCOMPARE(p->report.caption, QString::fromUtf8(k.caption));
            QCOMPARE(paraNames(p->para).join(','), k.paras ? QString::fromLatin1(k.paras) : chosenSales);
            // The wholesale and retail lines show a quantity total but print none.
            QCOMPARE(para(p->para, "Slhj").found, d.builder.startsWith("PrintCgjhd"));
        }
        // The income and expense list's own set: the head without quantity, then its item.
        const PeriodListDef& q = def("frmtj_Qtszd_ZdsdLlmx");
        // This list's set is built straight from its row and these values, not through a
        // statistics builder. Totals are keyed by box name, and a value of the form's own comes
        // after the common ones.
        RptPrintValues v;
        v.jls = 4;
        v.totals.insert("txtJehj", -613);
        v.showNote = "所有行";
        v.sortText = "单号";
        v.orderText = "由大到小";
        v.begin = kPeriodA;
        v.end = kPeriodB;
        v.own.insert("WhichSzxmName", "全部");
        RecordsetPtr p = BuildRptParaSet(q, v, {});
        QCOMPARE(paraNames(p).join(','), QStringLiteral("Jls,Jehj,JehjCnMoney,ShowNote,SortNote,OrderNote,BeginTime,EndTime,WhichSzxmName"));
        QCOMPARE(para(p, "WhichSzxmName").value.toString(), QStringLiteral("全部"));
        QCOMPARE(para(p, "Jehj").value.toDouble(), -613.0);
        QCOMPARE(q.printCaption, QStringLiteral("其他收支单统计-指定时段罗列明细"));
    }

    // Captions, sort lists and the lists filled once when readied twice.
    void readyTwice_data() { testsupport::AddEngineRows(); }
    // A list that Ready appended to instead of refilling would double in the second round, 14
    // sorts becoming 28. Texts and button states are checked in both rounds as well, so the second
    // Ready must leave the form as the first did.
    void readyTwice()
    {
        FillReportFixture(testsupport::CurrentEngine());
        struct Case {
            const char* form;
            long zdxx;
            const char* caption;
            int sorts;
            const char* firstSort;
        };
        const Case cases[] = {
            {"frmtj_Pfxsd_ZdsdLlspmx", 0, "《批发销售单统计-指定时段罗列商品明细》", 14, "日期"},
            {"frmtj_Cgjhd_ZdsdLlspmx", 0, "《采购进货单统计-指定时段罗列商品明细》", 11, "日期"},
            {"frmtj_Lsxsd_ZdsdZdxxLlspmx", 3, "《零售销售单统计-指定时段指定客户罗列商品明细》", 14, "日期"},
            {"frmtj_Pfxsd_ZdsdLlywls", 0, "《批发销售单统计-指定时段罗列批发销售历史》", 6, "日期"},
            {"frmtj_Lsxsd_ZdsdLlywls", 0, "《零售销售单统计-指定时段罗列业务历史》", 6, "日期"},
            {"frmtj_PfLs_ZdsdLlywls", 0, "《批发零售统计-指定时段罗列业务历史》", 6, "日期"},
            {"frmtj_PfLs_ZdsdZdxxLlywls", 4, "《批发零售统计-指定时段指定业务员罗列业务历史》", 6, "日期"},
            {"frmtj_Qtszd_ZdsdLlmx", 0, "《其他收支单统计-指定时段罗列明细》", 7, "单号"},
        };
        for (const Case& k : cases) {
            std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(k.form)));
            // w owns the form and f only looks at it. Unlike madeForm, a wrong type fails this one
            // test and lets the program go on.
            auto* f = dynamic_cast<PeriodListRptFrame*>(w.get());
            QVERIFY2(f, k.form);
            for (int round = 0; round < 2; ++round) {
                f->menmTjZdxx = k.zdxx;
                f->Ready();
                QCOMPARE(f->windowTitle(), QString::fromUtf8(k.caption));
                QCOMPARE(f->lblCaption->text(), f->windowTitle());
                // The title label goes by two object names, depending on whether the form was
                // given a context.
                QCOMPARE(f->lblCaption->objectName(), k.zdxx ? QStringLiteral("lblCaption") : QStringLiteral("lblTitle"));
                QCOMPARE(f->cboSort->ListCount(), k.sorts);
                QCOMPARE(f->cboSort->Text(), QString::fromUtf8(k.firstSort));
                QCOMPARE(f->cboOrder->ListCount(), 2);
                QCOMPARE(f->cboOrder->Text(), QStringLiteral("由大到小"));
                QCOMPARE(f->cboSdSelecter->ListCount(), int(SdSelecterNames().size()));
                QCOMPARE(f->cboSdSelecter->Text(), QStringLiteral("任意时段"));
                QVERIFY(f->btnQry->isEnabled() && !f->btnReset->isEnabled() && !f->btnPrint->isEnabled());
                QCOMPARE(f->grdView->ColIndex("SpPicture") >= 0, f->Row().source == ListSource::Lines);
                // The counts are those of the fixture: three customers, and two records for the
                // other context used here. The chooser holds just the records, while the item list
                // below has "全部" in front of its two, with 0 as its value.
                if (f->cboXx) QCOMPARE(f->cboXx->ListCount(), k.zdxx == enmTjZdxx_Zdkh ? 3 : 2);
                if (f->cboSzxm) {
                    QCOMPARE(f->cboSzxm->ListCount(), 3);
                    QCOMPARE(f->cboSzxm->Text(), QStringLiteral("全部"));
                    QCOMPARE(f->cboSzxm->ItemData(0), 0);
                }
            }
        }
        QCOMPARE(def("frmtj_Cgjhd_ZdsdLlspmx").sorts[2].caption, QStringLiteral("供应商"));
    }

    // Another context switches list, label and caption; a form never given an accepted
    // context refuses with its chooser empty and disabled.
    void contextsAndRefusal_data() { testsupport::AddEngineRows(); }
    // Uses one form for two contexts in turn, then a second form with a context its row doesn't
    // accept.
    void contextsAndRefusal()
    {
        FillReportFixture(testsupport::CurrentEngine());
        auto f = readyForm<PeriodListRptFrame>("frmtj_Pfxsd_ZdsdZdxxLlspmx", enmTjZdxx_Zdkh);
        QCOMPARE(f->lblXx->text(), QStringLiteral("客户(&1)"));
        QVERIFY(f->cboXx->findText("客户甲") >= 0);
        // Nothing is chosen beforehand, so the query right after this is refused until the user
        // picks a record.
        QCOMPARE(f->cboXx->ListIndex(), -1);
        f->btnQry_Click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        // The message has a heading and then each reason on an indented line of its own. The
        // reason names the kind of master, here “客户”.
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“客户”；"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbCritical));
        QVERIFY(!f->InResultState());
        pick(*f, "客户乙");
        // Switches from the first N rows to all rows; the form starts with the former.
        f->optFilter_0->click();
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        QCOMPARE(gridColumn(*f->grdView, "PfxsdNum"), QStringList{"PX-2"});
        QCOMPARE(gridColumn(*f->grdView, "PfxsdDate"), QStringList{"2026-03-31 23:59:59"});
        QCOMPARE(gridColumn(*f->grdView, "SpPicture"), QStringList{"无图片"});
        // The picture cell's button opens the goods' picture list, even without a picture.
        QStringList dialogs;
        // Takes the place of showing a dialog: it notes the name and answers with a cancel, so
        // nothing waits for a user. The second click below is on a cell without a picture and must
        // open nothing, which is why one name is expected.
        SetModalRunner([&](QDialog& dlg) {
            dialogs << dlg.objectName();
            return int(QDialog::Rejected);
        });
        f->grdView_CellButtonClick(f->grdView->FixedRows(), f->grdView->ColIndex("SpPicture"));
        f->grdView_CellButtonClick(f->grdView->FixedRows(), f->grdView->ColIndex("SpName"));
        QCOMPARE(dialogs, QStringList{"frmpop_SpPicList"});
        SetModalRunner({});
        // Changing the context of a form that shows a result: Ready must drop the result, empty
        // the grid and clear the choice, since the customer chosen before means nothing in a list
        // of warehouses.
        f->menmTjZdxx = enmTjZdxx_Zdck;
        f->Ready();
        QVERIFY(!f->InResultState());
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        QCOMPARE(f->lblXx->text(), QStringLiteral("仓库(&1)"));
        QCOMPARE(f->windowTitle(), QStringLiteral("《批发销售单统计-指定时段指定仓库罗列商品明细》"));
        QCOMPARE(f->cboXx->ListCount(), 3);
        QCOMPARE(f->cboXx->ListIndex(), -1);
        pick(*f, "乙仓");
        f->btnQry_Click();
        QCOMPARE(f->PrintArgs().enmTjZdxx, long(enmTjZdxx_Zdck));
        QCOMPARE(f->PrintArgs().strNameOfZdxx, QStringLiteral("乙仓"));

        // With no accepted context the caption keeps its placeholder "xx" and the refusal falls
        // back to the general word “统计对象”. Without a list to choose from, the query can't be
        // started.
        auto g = readyForm<PeriodListRptFrame>("frmtj_PfLs_ZdsdZdxxLlywls", enmTjZdxx_Zdjsfs);  // not one of its contexts
        QVERIFY(!g->cboXx->isEnabled());
        QCOMPARE(g->cboXx->ListCount(), 0);
        QCOMPARE(g->windowTitle(), QStringLiteral("《批发零售统计-指定时段指定xx罗列业务历史》"));
        MsgBoxResponder::Clear();
        g->btnQry_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“统计对象”；"));
        QVERIFY(!g->InResultState());
    }

    // "前" N after the sort; reset unlocks, empties the grid and keeps the totals;
    // the printed rows are those shown, whatever is saved since.
    void resetAndPrintedRows_data() { testsupport::AddEngineRows(); }
    void resetAndPrintedRows()
    {
        const ReportFixtureIds ids = FillReportFixture(testsupport::CurrentEngine());
        auto f = readyForm<PeriodListRptFrame>("frmtj_Cgjhd_ZdsdLlspmx");
        QVERIFY(f->optFilter_1->isChecked());
        // The first two by amount, with the order left at its default, 由大到小. The amounts 24 and 20
        // make the total 44, so the totals cover the rows listed and not the whole period.
        f->txtTopRows->SetValue(2);
        f->cboSort->SetListIndex(sortOf(f->Row(), "金额"));
        f->btnQry_Click();
        QCOMPARE(f->ShowNote(), QStringLiteral("前2行"));
        QCOMPARE(gridColumn(*f->grdView, "CgjhdMxJe"), (QStringList{"24", "20"}));
        QCOMPARE(gridColumn(*f->grdView, "GysName"), (QStringList{"乙供应商", "甲供应商"}));
        QCOMPARE(f->txtJls->Value(), 2.0);
        QCOMPARE(f->TotalBox("txtJehj")->Value(), 44.0);
        QCOMPARE(f->TotalBox("txtSlhj")->Value(), 16.0);
        // Purchases keep no cost, so the box doesn't exist at all. Under missing rights it exists
        // and is hidden, as the rights test shows.
        QVERIFY(!f->TotalBox("txtCbhj"));
        // A receipt saved after the query is not printed under the totals shown.
        {
            // The new receipt lies inside the period and its amount of 99 would head this list.
            // Had the print run the statement again, the rows below would be 99 and 24 under a
            // total of 44.
            MainTransaction t;
            const double id = TCgjhd_Addnew("CJ-9", {}, ids.gys[1], ids.ck[1], ids.yhfs[1], ids.jsfs[1], March(9), March(9),
                                            ids.ywy[1], {}, {}, 1, 1, 99, 0, 99);
            TCgjhdMx_Addnew(id, ids.sp[1], 99, 1, 99, {}, {}, 1, {}, {});
            QVERIFY(t.Commit());
        }
        // The arguments carry the recordset that is on the screen, and the builder takes its rows
        // from that.
        const TjPrintArgs a = f->PrintArgs();
        QCOMPARE(a.rsShown->RecordCount(), 2);
        QCOMPARE(a.dblJehj, 44.0);
        QCOMPARE(a.dblSlhj, 16.0);
        auto d = BuildTjPrintData(testsupport::Found(FindTjBuilder(f->Row().builder), f->Row().builder), a);
        QVERIFY(d);
        QCOMPARE(column(d->mx, "CgjhdMxJe"), (QStringList{"24", "20"}));
        QCOMPARE(para(d->para, "Slhj").value.toDouble(), 16.0);
        f->btnReset_Click();
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        QCOMPARE(f->TotalBox("txtJehj")->Value(), 44.0);
        QCOMPARE(f->txtJls->Value(), 2.0);
        QVERIFY(f->picCriteria->isEnabled() && f->btnQry->isEnabled() && !f->btnPrint->isEnabled());
        // Ready after a reset sets the sort back to the first entry but leaves the row count at 2
        // and the old totals in their boxes.
        f->Ready();
        QCOMPARE(f->txtTopRows->Value(), 2.0);
        QCOMPARE(f->cboSort->ListIndex(), 0);
        QCOMPARE(f->TotalBox("txtJehj")->Value(), 44.0);
    }

    // Without "SpCbj_Gl": the cost columns, boxes and sort items are gone from the
    // screen, and every cost column and total prints Null, rows and columns kept.
    void rights_data() { testsupport::AddEngineRows(); }
    void rights()
    {
        FillReportFixture(testsupport::CurrentEngine());
        // Operator and cache change before the form is made, because the form decides what to show
        // when it is readied.
        pdblCurrentCzyId = 2;  // an operator without roles
        ForgetCachedRights();
        auto f = readyForm<PeriodListRptFrame>("frmtj_Pfxsd_ZdsdLlspmx");
        // A widget reports itself as visible only when its window is shown, so without this the
        // checks on the remaining boxes would fail.
        f->show();
        for (const char* key : {"PfxsdMxCbj", "PfxsdMxCb", "PfxsdMxLr"}) {
            const int c = f->grdView->ColIndex(key);
            QVERIFY(f->grdView->ColHidden(c));
            QCOMPARE(f->grdView->ColIndent(c), int(colclass::kPriceByRight));
        }
        QVERIFY(!f->TotalBox("txtCbhj")->isVisible() && !f->TotalBox("txtLrhj")->isVisible());
        QVERIFY(f->TotalBox("txtJehj")->isVisible() && f->TotalBox("txtSlhj")->isVisible());
        // Fourteen sorts less the three on cost. These stand last in the list, so the amount keeps
        // its position 10, and the statement below proves that this position still sorts by the
        // amount.
        QCOMPARE(f->cboSort->ListCount(), 11);
        QCOMPARE(f->cboSort->List(10), QStringLiteral("金额"));
        f->optFilter_0->click();
        f->cboSort->SetListIndex(10);
        f->btnQry_Click();
        QVERIFY(f->KeptSql().contains("order by PfxsdMxJe"));
        auto d = BuildTjPrintData(testsupport::Found(FindTjBuilder(f->Row().builder), f->Row().builder), f->PrintArgs());
        QVERIFY(d);
        // The parameters stay in the set with Null as their value, so a template that names them
        // still finds them.
        for (const char* p : {"Cbhj", "CbhjCnMoney", "Lrhj", "LrhjCnMoney"}) {
            const ListParaValue v = para(d->para, p);
            QVERIFY2(v.found && v.value.isNull(), p);
        }
        QCOMPARE(d->mx->RecordCount(), 2);
        // The printed lines also carry cost fields of the document and of the goods, not just
        // those of the line. Each must exist and be Null, while the sale's amount stays readable.
        for (d->mx->MoveFirst(); !d->mx->IsEOF(); d->mx->MoveNext()) {
            for (const char* c : {"PfxsdMxCbj", "PfxsdMxCb", "PfxsdMxLr", "PfxsdCbhj", "PfxsdLrhj", "PfxsdZlr", "PfxsdQtcb", "PfxsdZcb", "SpCbj"})
                QVERIFY2(d->mx->HasField(c) && d->mx->Fields(c).Value().isNull(), c);
            QVERIFY(d->mx->Fields("PfxsdMxJe").Dbl() > 0);
        }
        auto g = readyForm<PeriodListRptFrame>("frmtj_PfLs_ZdsdLlywls");
        // Six sorts less cost and profit.
        QCOMPARE(g->cboSort->ListCount(), 4);
        g->btnQry_Click();
        auto e = BuildTjPrintData(testsupport::Found(FindTjBuilder(g->Row().builder), g->Row().builder), g->PrintArgs());
        QVERIFY(e);
        for (e->mx->MoveFirst(); !e->mx->IsEOF(); e->mx->MoveNext())
            QVERIFY(e->mx->Fields("PfLsCbhj").Value().isNull() && e->mx->Fields("PfLsZlr").Value().isNull());
    }

    // A preview goes through the default template of its report name.
    void previewThroughTemplate()
    {
        testsupport::SqliteOnly("the preview hand-over is the same on both engines");
        FillReportFixture(DbEngine::SQLite);
        // Written into the test's own program folder before any preview, since each print dialog
        // is expected to find the file for its report there.
        WriteDefaultTemplates(m_pf->Path());
        QStringList shown;
        // Notes what the print dialog was given as name|caption|template file|row count and closes
        // it. Dialogs of other types are ignored, and a missing template adds a remark that makes
        // the comparison fail visibly.
        SetModalRunner([&](QDialog& dlg) {
            if (auto* p = qobject_cast<frmyw_Bill_Print*>(&dlg))
                shown << p->mstrReportName + "|" + p->mstrCaption + "|" + QFileInfo(p->DefRptFile()).fileName() +
                             (p->HasDefRpt() ? "" : " (no default)") + "|" + QString::number(p->mrecMx->RecordCount());
            return int(QDialog::Rejected);
        });
        auto f = readyForm<PeriodListRptFrame>("frmtj_Lsxsd_ZdsdZdxxLlywls", enmTjZdxx_Zdywy);
        pick(*f, "张三");
        f->btnQry_Click();
        f->btnPreview_Click();
        auto g = readyForm<PeriodListRptFrame>("frmtj_Qtszd_ZdsdLlmx");
        g->btnQry_Click();
        g->btnPreview_Click();
        auto h = readyForm<PeriodListRptFrame>("frmtj_Cgjhd_ZdsdLlspmx");
        h->btnQry_Click();
        h->btnPreview_Click();
        // The form for a chosen salesman goes by the name of its context, "Zdywy", in the report
        // name as well as in the file. The last number is the count of rows handed over for
        // printing.
        QCOMPARE(shown, (QStringList{"frmtj_Lsxsd_ZdsdZdywyLlywls|零售销售单统计-指定时段指定业务员罗列业务历史|"
                                     "frmtj_Lsxsd_ZdsdZdywyLlywls.xml|1",
                                     "frmtj_Qtszd_ZdsdLlmx|其他收支单统计-指定时段罗列明细|frmtj_Qtszd_ZdsdLlmx.xml|2",
                                     "frmtj_Cgjhd_ZdsdLlspmx|采购进货单统计-指定时段罗列商品明细|frmtj_Cgjhd_ZdsdLlspmx.xml|3"}));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // Every tree leaf of these forms opens its form through the opener, with a context
    // the form accepts.
    void treeLeaves_data() { testsupport::AddEngineRows(); }
    // Works from the catalogue towards the forms and then back from the rows to the catalogue, so
    // neither a leaf with a wrong context nor a row whose place is missing from the tree goes
    // unnoticed.
    void treeLeaves()
    {
        FillReportFixture(testsupport::CurrentEngine());
        // The main window must exist before a leaf is opened, because the forms are looked for
        // among the windows of its MDI area.
        auto frame = std::make_unique<frmxt_MDI>();
        frame->show();
        TreeView tree;
        LoadRptTree(tree);
        QSet<QString> reached;
        int leaves = 0;
        for (const RptCatalogueRow& r : RptCatalogue()) {
            if (r.folder) continue;
            const PeriodListDef* d = FindPeriodListDef(r.formName);
            if (!d) continue;
            ++leaves;
            const long z = TjZdxxValueOfContext(r.contextName);
            // A row without contexts may stand in the tree only under the null context, and a row
            // with contexts only under one of its own.
            if (d->Chosen())
                QVERIFY2(std::find(d->zdxxs.begin(), d->zdxxs.end(), z) != d->zdxxs.end(), qPrintable(r.key));
            else
                QVERIFY2(r.contextName == "enmTjZdxx_Null", qPrintable(r.key));
            tree.SetSelectedItem(tree.Nodes().Item(r.key));
            OpenSelectedRpt(tree);
            // The form is found by its object name, which is the row's form name. Several leaves
            // can lead to one form, so kind and title are checked after each opening.
            PeriodListRptFrame* open = nullptr;
            for (QMdiSubWindow* s : frame->MdiArea()->subWindowList())
                if (s->widget()->objectName() == d->formName) open = dynamic_cast<PeriodListRptFrame*>(s->widget());
            QVERIFY2(open, qPrintable(r.key));
            if (d->Chosen()) {
                QCOMPARE(open->chosen->Kind(), z);
                QCOMPARE(open->windowTitle(), PeriodListChosenTitle(*d, TjZdxxPart(z).caption));
            }
            reached << d->formName;
        }
        // Every row with a place in the tree was reached through it.
        for (const PeriodListDef* d : PeriodListDefs())
            QVERIFY2(d->tree.empty() || reached.contains(d->formName),
                     qPrintable(QStringLiteral("period list row \"") + d->formName +
                                QStringLiteral("\" has places in its row (tree) but no leaf of the report tree opened it: see "
                                               "tst_reportcatalogue for the folder its place names")));
        // As many leaves as the rows name places.
        int placed = 0;
        // A form with several places adds several to this sum but a single name to the reached
        // set, so the count finds a dropped place that the check above would miss.
        for (const PeriodListDef* d : PeriodListDefs()) placed += int(d->tree.size());
        QVERIFY2(leaves == placed, qPrintable(QStringLiteral("the report tree has %1 leaves of period lists, their rows name %2 "
                                                            "places (tree): a place whose folder the tree lacks is dropped")
                                                 .arg(leaves)
                                                 .arg(placed)));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // Renders with results: a goods-line list, a restricted document list, the wholesale
    // and retail list and the income and expense list.
    void renders()
    {
        testsupport::SqliteOnly("renders look the same on both engines");
        const ReportFixtureIds ids = FillReportFixture(DbEngine::SQLite);
        AddListCases(ids);
        // QVERIFY inside the lambda returns from the lambda alone: the test counts as failed, but
        // the remaining pictures are still made. The events are processed first so that the window
        // is laid out before it is grabbed.
        auto shoot = [](QWidget& w, const char* file) {
            w.resize(1100, 560);
            w.show();
            QCoreApplication::processEvents();
            QVERIFY(w.grab().save(outDir() + file));
        };
        {
            auto f = readyForm<PeriodListRptFrame>("frmtj_Pfxsd_ZdsdLlspmx");
            f->optFilter_0->click();
            f->btnQry_Click();
            shoot(*f, "lists_lines.png");
            // Its print: the default template of its report name over the rows shown.
            auto d = BuildTjPrintData(testsupport::Found(FindTjBuilder(f->Row().builder), f->Row().builder), f->PrintArgs());
            QVERIFY(d);
            const DefTemplate* t = FindDefTemplate(d->report.name);
            QVERIFY(t);
            // Both wrap plain pointers into the print data, so d has to live until the pages are
            // made.
            const RowSet rows(d->mx.get());
            const ParaLookup paras(d->para.get());
            auto doc = layout::Paginate(BuildDefaultLayout(*t), rows, paras, layout::Binding::Xml);
            // The rows of the fixture and the added cases fit on one page, and that page is the
            // one saved.
            QVERIFY(doc && doc->PageCount() == 1);
            QVERIFY(PagePicture(*doc, 0).save(outDir() + "lists_lines_print.png"));
        }
        {
            auto f = readyForm<PeriodListRptFrame>("frmtj_Pfxsd_ZdsdZdxxLlywls", enmTjZdxx_Zdck);
            pick(*f, "丙仓");
            f->optFilter_0->click();
            f->btnQry_Click();
            shoot(*f, "lists_chosen.png");
        }
        {
            auto f = readyForm<PeriodListRptFrame>("frmtj_PfLs_ZdsdLlywls");
            f->optFilter_0->click();
            f->btnQry_Click();
            shoot(*f, "lists_pfls.png");
        }
        {
            auto f = readyForm<PeriodListRptFrame>("frmtj_Qtszd_ZdsdLlmx");
            f->btnQry_Click();
            shoot(*f, "lists_qtszd.png");
        }
    }
};

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included after it.
TVRN_TEST_MAIN(TestLists)
#include "tst_lists.moc"
