// The financial reports: the statements (one kind, a joint union, goods lines), the
// settlement status, the asset summary and the receipts and payments, driven through
// their forms offscreen and through their windowless builders, on both engines.
#include "financefixture.h"
#include "found.h"
#include "rptdesigned.h"
#include "data/globals.h"
#include "documents/engine/docnewform.h"
#include "grids/combos.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "printing/deftemplates.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "printing/printform/rptpreview.h"
#include "reports/finance/financeforms.h"
#include "rules/chinese.h"
#include "rules/money_totals.h"
#include "rules/opening.h"
#include "rules/stock.h"
#include "shell/frmxt_MDI.h"
#include "shell/reportcatalogue.h"
#include "shell/reportopener.h"
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

using namespace finfx;
using testsupport::Exec;
using testsupport::Num;

namespace {

// Makes the render folder beside the test program and returns its path with the closing slash, so
// a caller appends a file name directly. The print test and renders() both save there; mkpath also
// succeeds when the folder is already present.
QString outDir()
{
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}

// A form made by its registered name, as the report tree and the dispatcher make it.
template <class F>
std::unique_ptr<F> madeForm(const char* form)
{
    // The registry hands back a plain widget, so the cast proves the registered name really stands
    // for an F. A wrong or unknown name gives null and qFatal ends the run there, which lets
    // callers use the result without a check; QVERIFY would not do here because it returns no
    // value from a function that must return one.
    std::unique_ptr<F> f(dynamic_cast<F*>(formregistry::Create(QString::fromLatin1(form))));
    if (!f) qFatal("%s is not registered as that form", form);
    return f;
}

// A statement form readied for the period, all rows, the partner picked.
template <class F>
std::unique_ptr<F> readyStatement(const char* form, long partnerId = 0)
{
    // Ready() comes first because it fills the form's lists; the period and the options are set on
    // a form that is already built up. The period is kA to kB, the span that the documents of
    // jointCase() are dated around.
    auto f = madeForm<F>(form);
    f->Ready();
    f->period->dtpDateA->SetValue(kA);
    f->period->dtpDateB->SetValue(kB);
    f->optFilter_0->click();
    // A partnerId of 0 means no pick. The settlement status forms are opened that way since their
    // partner pointer is null, so picking without this test would dereference it.
    if (partnerId) f->partner->Pick(partnerId);
    return f;
}

// The listed rows: one text per row of the named fields joined by "|", in order.
QStringList rows(const RecordsetPtr& rs, const QStringList& fields)
{
    // A null set and an empty set both give an empty list, so a comparison with the expected rows
    // fails with a readable difference instead of a crash.
    QStringList out;
    if (!rs || rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        QStringList f;
        for (const QString& n : fields) {
            const QVariant v = rs->Fields(n).Value();
            // Doubles and both integer types go through the same number text, so 200 held as an
            // integer and 200.0 held as a double both read "200". That keeps one expected string
            // valid for both engines, whichever type a column comes back as. Other types use their
            // plain text.
            f << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int
                      ? conv::NumText(v.toDouble())
                      : v.toString());
        }
        out << f.join(u'|');
    }
    // The walk ends past the last row, so the set is put back on its first row for whoever reads
    // it next.
    rs->MoveFirst();
    return out;
}

// The answer of para(): found tells a parameter that is absent from one that is present with an
// empty or Null value. Tests rely on this to prove that a form does not hand over a name at all.
struct Para {
    QVariant value;
    bool found = false;
};
// Finds a print parameter by name, ignoring case, in a set with one row per parameter. Each call
// starts at the first row, so calls may come in any order whatever row the last one stopped on.
// The set must not be null.
Para para(const RecordsetPtr& rs, const QString& name)
{
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        if (rs->Fields("ParaName").Str().compare(name, Qt::CaseInsensitive) != 0) continue;
        // The row's type code says which of three columns holds the value: 5 reads
        // ParaDoubleValue, 202 reads ParaStringValue and any other code reads ParaDatetimeValue.
        // Reading a fixed column would miss the value of the other kinds.
        const int type = int(rs->Fields("ParaDataType").Lng());
        const char* column = type == 5 ? "ParaDoubleValue" : type == 202 ? "ParaStringValue" : "ParaDatetimeValue";
        return {rs->Fields(column).Value(), true};
    }
    return {};
}

double box(RptFrame& f, const char* name) { return f.TotalBox(QString::fromLatin1(name))->Value(); }

// The customer statement's case: a sale of 200 wholly open, a return of 100 with 30
// refunded, a sale on the last instant whose settlement way is gone, and documents the
// statement must leave out (another customer, one second before the period).
struct JointCase {
    // The ids of the documents made, held as doubles because that is how Sale(), Return() and
    // Settle() pass them. jointStatement() needs lastSale later to settle that sale after its
    // first query.
    double sale = 0, ret = 0, lastSale = 0;
};
// A line is goods index, quantity, price: {1, 10, 20} makes 200, the return makes 2 x 10 + 8 x 10
// = 100, and the last sale makes 4 x 10 = 40. Tests count on these sums, so a changed line here
// moves the expected totals in several of them.
JointCase jointCase(const ReportFixtureIds& m)
{
    JointCase c;
    c.sale = Sale(m, "FX-1", m.kh[1], Day(5), {{1, 10, 20}});
    c.ret = Return(m, "FT-1", m.kh[1], Day(6), {{1, 2, 10}, {2, 8, 10}});
    Settle(m, "Pfthd", c.ret, 30, Day(7));
    // Dated exactly kB, the last second that still counts. The closing 99 is a settlement way id
    // with no row behind it, so the way's name must come out empty while the sale itself stays
    // listed.
    c.lastSale = Sale(m, "FX-2", m.kh[1], kB, {{2, 4, 10}}, 99);
    Sale(m, "FX-9", m.kh[2], Day(5), {{1, 1, 50}});
    // One second before kA, with an amount of 70 that appears in no expected total; a period bound
    // that slips by a second shows up at once in both the rows and the sums.
    Sale(m, "FX-0", m.kh[1], kA.addSecs(-1), {{1, 1, 70}});
    return c;
}

// The order here is the order of the parts in the expected row texts of jointStatement(): kind,
// number, total, settled, open, way, history.
const QStringList kJointFields = {"BillType", "PfxsPfthNum", "PfxsPfthZje", "PfxsPfthYjs", "PfxsPfthQjs", "JsfsName", "JsHistory"};

} // namespace

// Qt Test calls init(), the test and cleanup() for every data row. A test fills the tables through
// the fixture, drives a form or calls a builder, and compares the recordset, the total boxes and
// the print sets. Where a _data function calls AddEngineRows(), CurrentEngine() names the engine
// of the running row.
class TestFinance : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void init()
    {
        // Several tests end by requiring that no message was shown, and others that exactly one
        // was. A message left from the test before would break both, so the record is emptied
        // before each.
        MsgBoxResponder::Clear();
        m_pf = std::make_unique<testsupport::ProgramFolder>();
    }
    // Runs after the test function has returned, so forms held as locals are already destroyed
    // when the program folder goes. Releasing it here also means init() does not build a new
    // folder while the old one still exists.
    void cleanup() { m_pf.reset(); }

    // Each statement's and money list's grid (key, caption, width, alignment, shown; "*" where the
    // design leaves a figure open), its sort list and its totals with the columns they
    // sum, as designed: a slip in a row passes every statement above.
    void statementsAsDesigned_data()
    {
        // Adds the columns that the test fetches: form, columns, sorts and totals. Qt Test needs
        // them declared before the first newRow, and each row below must stream its values in that
        // order and with those types.
        rptdesigned::AddColumns();
        // One kind's documents: x the stem, paid and owed its settled and open words
        // and columns, with the widths the design gives ("*" where it gives none).
        struct Doc {
            // The stem x is joined with the two short column endings to form field names: Pfxsd
            // with Ys gives PfxsdYs. The form and field parts are plain ASCII, while paid and owed
            // are Chinese captions and therefore have to be decoded as UTF-8.
            const char* form;
            const char* x;
            const char* paid;
            const char* paidCol;
            const char* owed;
            const char* owedCol;
            bool widths;
            bool lhdh;
        };
        // The wording follows which way the money moves: sales and purchase returns are received
        // (已收, 欠收), sales returns and purchase receipts are paid (已付, 欠付). The purchase receipt is
        // the one row here without widths and the one with a delivery note column.
        const Doc docs[] = {{"frmtj_Cwbb_Khdzb_TjPfxsd", "Pfxsd", "已收", "Ys", "欠收", "Qs", true, false},
                            {"frmtj_Cwbb_Khdzb_TjPfthd", "Pfthd", "已付", "Yf", "欠付", "Qf", true, false},
                            {"frmtj_Cwbb_Gysdzb_TjCgjhd", "Cgjhd", "已付", "Yf", "欠付", "Qf", false, true},
                            {"frmtj_Cwbb_Gysdzb_TjCgthd", "Cgthd", "已收", "Ys", "欠收", "Qs", true, false}};
        for (const Doc& d : docs) {
            const QString x = QString::fromLatin1(d.x), paid = QString::fromUtf8(d.paid), owed = QString::fromUtf8(d.owed);
            const QString paidCol = x + QLatin1String(d.paidCol), owedCol = x + QLatin1String(d.owedCol);
            // Builds one expected column text. With widths on, the number column of the sales
            // statement is "PfxsdNum|单号|1410|L|shown"; with widths off, as for the purchase
            // receipts, the same call gives "CgjhdNum|单号|*|L|shown", so the width passed in is
            // dropped.
            auto c = [&](const QString& key, const QString& caption, int width, const char* align, bool shown = true) {
                return QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(key, caption, d.widths ? QString::number(width) : QStringLiteral("*"), QLatin1String(align),
                         shown ? QStringLiteral("shown") : QStringLiteral("hidden"));
            };
            QStringList cols{c("Fix", "", 300, "G"),          c(x + "Num", "单号", 1410, "L"),
                             c(x + "Date", "日期", 1890, "L"), c(x + "Jeh", "金额和", 960, "R"),
                             c(x + "Qtfy", "其他费用", 960, "R"), c(x + "Zje", "总金额", 960, "R"),
                             c(paidCol, paid, 960, "R"),       c(owedCol, owed, 960, "R"),
                             c("JsHistory", "结算历史", 960, "G"), c("JsfsName", "结算方式", 1035, "L"),
                             c(x + "Jsqx", "结算期限", 2205, "L"), c(x + "Jsbz", "结算备注", 2010, "L")};
            QStringList sorts{"日期", "单号", "金额和", "其他费用", "总金额", paid, owed, "结算方式", "结算期限", "结算备注"};
            // The delivery note sits between the settlement remark and the remark, both in the
            // grid and in the sort list. That is why the two lists are built in pieces around this
            // test instead of in one go.
            if (d.lhdh) {
                cols << c(x + "Lhdh", "来货单号", 1410, "L");
                sorts << "来货单号";
            }
            cols << c(x + "Bz", "备注", 1935, "L") << c(x + "Jls", "记录数", 930, "R") << c(x + "Slh", "数量和", 960, "R")
                 << c(x + "Id", x + "Id", 1110, "*", false) << c("RowState", "RowState", 960, "*", false);
            sorts << "备注" << "记录数" << "数量和";
            const QString ys = QLatin1String(d.paidCol), qs = QLatin1String(d.owedCol);
            // The names of the boxes and the sums are put together from the same endings: for
            // Pfxsd the second total reads "txtYshj|已收合计|PfxsdYs", for Pfthd it reads
            // "txtYfhj|已付合计|PfthdYf". The form name doubles as the data tag, so a failure names
            // its form.
            QTest::newRow(d.form) << QString::fromLatin1(d.form) << cols << sorts
                                  << QStringList{"txtZjehj|总金额合计|" + x + "Zje", "txt" + ys + "hj|" + paid + "合计|" + paidCol,
                                                 "txt" + qs + "hj|" + owed + "合计|" + owedCol};
        }

        // The joint statements: the second kind's figures negated, one union stem.
        struct Joint {
            // Here u is the shared stem of the two kinds in the union, so PfxsPfth gives the
            // columns PfxsPfthZje, PfxsPfthYjs and PfxsPfthQjs. These are the neutral words
            // settled and open, since one list holds money going both ways.
            const char* form;
            const char* u;
            bool widths;
        };
        for (const Joint& j : {Joint{"frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd", "PfxsPfth", false},
                               Joint{"frmtj_Cwbb_Gysdzb_LhtjCgjhdCgthd", "CgjhCgth", true}}) {
            const char* form = j.form;
            const bool widths = j.widths;
            const QString x = QString::fromLatin1(j.u);
            auto c = [&](const QString& key, const QString& caption, int width, const char* align, bool shown = true) {
                return QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(key, caption, widths ? QString::number(width) : QStringLiteral("*"), QLatin1String(align),
                         shown ? QStringLiteral("shown") : QStringLiteral("hidden"));
            };
            // RowState is written out as a literal rather than through c(), because its width
            // stays open even for the joint supplier form, whose other columns have widths.
            QTest::newRow(form) << QString::fromLatin1(form)
                                << QStringList{c("Fix", "", 300, "*"),           c("BillType", "单据类型", 1245, "L"),
                                               c(x + "Num", "单号", 1410, "L"),    c(x + "Date", "日期", 1890, "L"),
                                               c(x + "Zje", "总金额", 960, "R"),   c(x + "Yjs", "已结算", 960, "R"),
                                               c(x + "Qjs", "欠结算", 960, "R"),   c("JsHistory", "结算历史", 960, "G"),
                                               c("JsfsName", "结算方式", 960, "L"), c(x + "Jsqx", "结算期限", 2205, "L"),
                                               c(x + "Jsbz", "结算备注", 2010, "L"), c(x + "Bz", "备注", 1935, "L"),
                                               c(x + "Id", x + "Id", 1455, "*", false), QStringLiteral("RowState|RowState|*|*|hidden")}
                                << QStringList{"日期", "单号", "总金额", "已结算", "欠结算", "结算方式", "结算期限", "结算备注", "备注"}
                                << QStringList{"txtZjehj|总金额合计|" + x + "Zje", "txtYjshj|已结算合计|" + x + "Yjs",
                                               "txtQjshj|欠结算合计|" + x + "Qjs"};
        }

        // The settlement status of each kind over all partners.
        struct Status {
            // The word in due (应收 or 应付) appears in the sort list only. The column that it sorts
            // is captioned 金额合计 and holds the document total, so caption and sort entry differ on
            // purpose of the design being compared.
            const char* form;
            const char* x;
            const char* name;
            const char* nameCaption;
            const char* due;
            const char* paid;
            const char* paidCol;
            const char* owed;
            const char* owedCol;
            bool widths;
        };
        // The widths flag does double duty in this table: where it is false, the expected
        // alignment of the text columns is open as well, while the three amount columns are still
        // expected to be right aligned.
        const Status statuses[] = {{"frmtj_Cwbb_Jsqk_TjPfxsd", "Pfxsd", "KhName", "客户名称", "应收", "已收", "Ys", "欠收", "Qs", false},
                                   {"frmtj_Cwbb_Jsqk_TjPfthd", "Pfthd", "KhName", "客户名称", "应付", "已付", "Yf", "欠付", "Qf", false},
                                   {"frmtj_Cwbb_Jsqk_TjCgjhd", "Cgjhd", "GysName", "供应商名称", "应付", "已付", "Yf", "欠付", "Qf", true},
                                   {"frmtj_Cwbb_Jsqk_TjCgthd", "Cgthd", "GysName", "供应商名称", "应收", "已收", "Ys", "欠收", "Qs", true}};
        for (const Status& s : statuses) {
            const QString x = QString::fromLatin1(s.x), paid = QString::fromUtf8(s.paid), owed = QString::fromUtf8(s.owed);
            const QString paidCol = x + QLatin1String(s.paidCol), owedCol = x + QLatin1String(s.owedCol);
            auto c = [&](const QString& key, const QString& caption, int width, const char* align, bool shown = true) {
                return QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(key, caption, s.widths ? QString::number(width) : QStringLiteral("*"), QLatin1String(align),
                         shown ? QStringLiteral("shown") : QStringLiteral("hidden"));
            };
            const QString nameCaption = QString::fromUtf8(s.nameCaption);
            // The first total is named txtJehj here but sums the Zje column; the statements above
            // name their box for the same column txtZjehj. Both names are expected as they stand.
            QTest::newRow(s.form) << QString::fromLatin1(s.form)
                                  << QStringList{c("Fix", "", 300, "*"),
                                                 c(x + "Date", "日期", 960, s.widths ? "L" : "*"),
                                                 c(x + "Num", "单号", 1665, s.widths ? "L" : "*"),
                                                 c(QString::fromLatin1(s.name), nameCaption, 2865, s.widths ? "L" : "*"),
                                                 c(x + "Zje", "金额合计", 1875, "R"),
                                                 c(paidCol, paid, 1830, "R"),
                                                 c(owedCol, owed, 1785, "R"),
                                                 c("JsHistory", "结算历史", 960, s.widths ? "G" : "*"),
                                                 c("JsfsName", "结算方式", 1830, s.widths ? "G" : "*"),
                                                 c(x + "Jsqx", "结算期限", 2115, s.widths ? "G" : "*"),
                                                 c(x + "Id", x + "Id", 1170, "*", false),
                                                 c("RowState", "RowState", 960, "*", false)}
                                  << QStringList{"日期", "单号", nameCaption, QString::fromUtf8(s.due), paid, owed}
                                  << QStringList{"txtJehj|金额合计|" + x + "Zje",
                                                 "txt" + QLatin1String(s.paidCol) + "hj|" + paid + "合计|" + paidCol,
                                                 "txt" + QLatin1String(s.owedCol) + "hj|" + owed + "合计|" + owedCol};
        }

        // The goods lines of one customer's sales, and of sales and returns together.
        const QStringList lineSorts{"单号", "日期", "类别码", "条形码", "自编号", "品名", "规格型号", "计量单位", "单价", "数量", "金额"};
        // The sort captions are not the grid captions: the list says 品名 and 计量单位 where the columns
        // say 名称 and 单位, and 规格型号 can be sorted by although the grid has no such column.
        QTest::newRow("frmtj_Cwbb_Khdzmxb_TjPfxsd")
            << QStringLiteral("frmtj_Cwbb_Khdzmxb_TjPfxsd")
            << QStringList{"Fix||*|*|shown",           "PfxsdNum|单号|*|*|shown",      "PfxsdDate|日期|*|*|shown",
                           "SpCode|类别码|*|*|shown",  "SpPicture|图片|*|*|shown",     "SpTm|条形码|*|*|shown",
                           "SpNum|自编号|*|*|shown",   "SpName|名称|*|*|shown",        "SpJldw|单位|*|*|shown",
                           "PfxsdMxPfj|单价|*|R|shown", "PfxsdMxSl|数量|*|R|shown",    "PfxsdMxJe|金额|*|R|shown",
                           "PfxsdMxId|PfxsdMxId|*|*|hidden", "SpId|SpId|*|*|hidden",   "RowState|RowState|*|*|hidden"}
            << lineSorts << QStringList{"txtJehj|金额合计|PfxsdMxJe"};
        // The kind of document goes in front of the shared sort list. The + binds tighter than the
        // stream operator, so the joined list is one value of the row. It also shifts the
        // positions by one, which puts 金额 at index 11, the index lineStatements() sets.
        QTest::newRow("frmtj_Cwbb_Khdzmxb_LhtjPfxsdPfthd")
            << QStringLiteral("frmtj_Cwbb_Khdzmxb_LhtjPfxsdPfthd")
            << QStringList{"Fix||300|G|shown",           "BillType|单据类型|960|G|shown", "BillNum|单号|960|G|shown",
                           "BillDate|日期|960|G|shown",  "SpCode|类别码|1005|L|shown",     "SpPicture|图片|960|G|shown",
                           "SpTm|条形码|1620|L|shown",   "SpNum|自编号|1320|L|shown",      "SpName|名称|2535|L|shown",
                           "SpJldw|单位|1020|L|shown",   "MxDj|单价|1215|R|shown",         "MxSl|数量|960|R|shown",
                           "MxJe|金额|960|R|shown",      "MxId|MxId|1170|*|hidden",        "SpId|SpId|960|*|hidden",
                           "RowState|RowState|960|*|hidden"}
            << QStringList{"单据类型"} + lineSorts << QStringList{"txtJehj|金额合计|MxJe"};

        // The money items: no sort list; the receipts and payments total their amounts.
        QTest::newRow("frmtj_Cwbb_Zczb")
            << QStringLiteral("frmtj_Cwbb_Zczb")
            << QStringList{"Fix||300|G|shown", "SzqcCwItemName|项目名称|2535|L|shown", "SzqcCwItemValue|金额|1770|R|shown",
                           "SzqcCwItemNum|SzqcCwItemNum|1815|G|hidden", "RowState|RowState|960|G|hidden"}
            << QStringList{} << QStringList{};
        QTest::newRow("frmtj_Cwbb_ZdsdSfkqkHztj")
            << QStringLiteral("frmtj_Cwbb_ZdsdSfkqkHztj")
            << QStringList{"Fix||300|G|shown", "ItemName|项目名称|2535|L|shown", "ItemValue|金额|1770|R|shown",
                           "ItemKey|ItemKey|1815|G|hidden", "RowState|RowState|960|G|hidden"}
            << QStringList{} << QStringList{"txtJehj|金额合计|ItemValue"};
    }
    void statementsAsDesigned()
    {
        testsupport::SqliteOnly("the columns, lists and totals are the form's own; the figures are held on both engines");
        QFETCH(QString, form);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, sorts);
        QFETCH(QStringList, totals);
        Masters(DbEngine::SQLite);
        // Asks for the common base RptFrame, because the rows name both statement forms and money
        // item forms. The Latin-1 copy of the name is a temporary that lives until the whole
        // statement ends, so its pointer stays valid during the call.
        auto f = madeForm<RptFrame>(form.toLatin1().constData());
        // Compare() is given both the live form and its definition. Ready() has to run before it,
        // since it is what fills the form's lists.
        f->Ready();
        rptdesigned::Compare(*f, f->Def(), columns, sorts, totals);
    }

    // The joint customer statement: returns negated, totals netted, each history by
    // its kind, a document whose settlement way is gone still listed.
    void jointStatement_data() { testsupport::AddEngineRows(); }
    void jointStatement()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        const JointCase jc = jointCase(m);
        auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd", m.kh[1]);
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        // Newest first: the sale at kB, the return of day 6, the sale of day 5. The return's
        // figures are negated, while its history keeps the paid amount positive. A document
        // without a settlement has a history of a single space, which is why two of the rows end
        // in "| ". FX-2 has an empty way name.
        QCOMPARE(rows(f->ShownResult(), kJointFields),
                 (QStringList{"批发销售单|FX-2|40|0|40|| ",
                              "批发退货单|FT-1|-100|-30|-70|现金| 2026-03-07 10:00:00付款 30元；",
                              "批发销售单|FX-1|200|0|200|现金| "}));
        QCOMPARE(box(*f, "txtJls"), 3.0);
        // 200 - 100 + 40 = 140 in total, 0 - 30 + 0 = -30 settled, and 200 - 70 + 40 = 170 open.
        // The settled sum is negative because the only settlement so far is a refund.
        QCOMPARE(box(*f, "txtZjehj"), 140.0);
        QCOMPARE(box(*f, "txtYjshj"), -30.0);
        QCOMPARE(box(*f, "txtQjshj"), 170.0);
        QCOMPARE(f->grdView->Rows() - f->grdView->FixedRows(), 3);
        QCOMPARE(f->findChild<QLabel*>("lblResult")->text(),
                 QStringLiteral("统计结果(说明：批发退货单的总金额、已结算、欠结算表示为正数的相反数)(&L)"));
        QVERIFY(MsgBoxResponder::Records().empty());

        // 200/0/200 and −100/−30/−70 alone: the sale whose settlement way is gone paid.
        Settle(m, "Pfxsd", jc.lastSale, 40, Day(31, 9));
        // Back to the criteria for the next query. The partner, the period and the choice of all
        // rows are not set again, yet the next result is still this customer's, so the reset has
        // to keep them.
        f->btnReset_Click();
        f->filter->cboCompare->SetListIndex(1);  // ">"
        f->filter->txtCompare->SetValue(0);
        f->btnQry_Click();
        // The return is listed although its open amount is shown as -70. The filter compares the
        // stored 70 with 0 before the sign is turned; a filter on the shown figure would drop
        // every return with money still owed.
        QCOMPARE(rows(f->ShownResult(), {"PfxsPfthNum"}), (QStringList{"FT-1", "FX-1"}));
        // The settled sale of 40 is gone from the sums too: 200 - 100 = 100 in total, 200 - 70 =
        // 130 open.
        QCOMPARE(box(*f, "txtZjehj"), 100.0);
        QCOMPARE(box(*f, "txtYjshj"), -30.0);
        QCOMPARE(box(*f, "txtQjshj"), 130.0);
        // The number is bound, never pasted into the statement.
        QVERIFY(f->KeptSql().contains(QStringLiteral("PfxsdQs > ?")));
        QVERIFY(f->KeptSql().contains(QStringLiteral("PfthdQf > ?")));
        QCOMPARE(f->CondNote(), QStringLiteral("> 0"));

        // "=" 0: only the settled one.
        f->btnReset_Click();
        // Index 3 is "=". The number to compare with is not entered again and still has to count
        // as 0. FX-2 has 40 of 40 settled, so it is the one document with nothing open.
        f->filter->cboCompare->SetListIndex(3);
        f->btnQry_Click();
        QCOMPARE(rows(f->ShownResult(), {"PfxsPfthNum", "JsHistory"}), (QStringList{"FX-2| 2026-03-31 09:00:00收款 40元；"}));
    }

    // The first N rows after the sort, the sort by a signed amount, the direction.
    void firstRowsAfterSort()
    {
        testsupport::SqliteOnly("the sort cases: the statement is the same text on both engines, which jointStatement runs");
        const ReportFixtureIds m = Masters(DbEngine::SQLite);
        jointCase(m);
        // The sort number is the position in the joint form's sort list: 0 日期, 2 总金额, 4 欠结算. An
        // order of 0 is descending and 1 ascending, and a top of 0 stands for all rows.
        const struct {
            int sort, order, top;
            QStringList nums;
        } cases[] = {{2, 0, 0, {"FX-1", "FX-2", "FT-1"}},  // 总金额 由大到小: the return, negative, last
                     {2, 1, 2, {"FT-1", "FX-2"}},          // 总金额 由小到大, the first 2
                     {0, 0, 1, {"FX-2"}},                  // 日期 由大到小, the first 1
                     {4, 0, 2, {"FX-1", "FX-2"}}};         // 欠结算 由大到小, the first 2
        auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd", m.kh[1]);
        for (const auto& c : cases) {
            f->btnReset_Click();
            f->cboSort->SetListIndex(c.sort);
            f->cboOrder->SetListIndex(c.order);
            (c.top > 0 ? f->optFilter_1 : f->optFilter_0)->click();
            if (c.top > 0) f->txtTopRows->SetValue(c.top);
            f->btnQry_Click();
            // The totals are 200, 40 and -100, so ascending with 2 rows gives FT-1 and FX-2.
            // Cutting to 2 rows before sorting could keep another pair, and sorting by the
            // unsigned 100 would put FX-2 ahead of FT-1.
            QCOMPARE(rows(f->ShownResult(), {"PfxsPfthNum"}), c.nums);
            QCOMPARE(f->ShowNote(), c.top > 0 ? QStringLiteral("前%1行").arg(c.top) : QStringLiteral("所有行"));
            // The count box counts the rows shown, not the rows that met the criteria: with a top
            // of 1 it reads 1 although three documents match.
            QCOMPARE(box(*f, "txtJls"), double(c.nums.size()));
        }
    }

    // Both bounds count to the second; other customers never appear.
    void periodBounds_data() { testsupport::AddEngineRows(); }
    void periodBounds()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        // FX-A and FX-B lie exactly on the two bounds and must be listed. FX-C is one second too
        // late, FX-D one second too early and FX-E is another customer's. Their amounts all
        // differ, so a wrong total tells which one slipped in.
        Sale(m, "FX-A", m.kh[1], kA, {{1, 1, 10}});
        Sale(m, "FX-B", m.kh[1], kB, {{1, 1, 20}});
        Sale(m, "FX-C", m.kh[1], kB.addSecs(1), {{1, 1, 30}});
        Sale(m, "FX-D", m.kh[1], kA.addSecs(-1), {{1, 1, 40}});
        Sale(m, "FX-E", m.kh[2], Day(10), {{1, 1, 50}});
        auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzb_TjPfxsd", m.kh[1]);
        // Ascending by date, so that the document on the start bound comes before the one on the
        // end bound.
        f->cboOrder->SetListIndex(1);
        f->btnQry_Click();
        QCOMPARE(rows(f->ShownResult(), {"PfxsdNum", "PfxsdZje", "PfxsdQs"}), (QStringList{"FX-A|10|10", "FX-B|20|20"}));
        QCOMPARE(box(*f, "txtYshj"), 0.0);
        QCOMPARE(box(*f, "txtQshj"), 30.0);
    }

    // Three totals of 1.1, 2.2 and 3.3 add up to 6.6: each addition is rounded.
    void roundedTotals_data() { testsupport::AddEngineRows(); }
    void roundedTotals()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        Sale(m, "FX-1", m.kh[2], Day(1), {{1, 1, 1.1}});
        Sale(m, "FX-2", m.kh[2], Day(2), {{1, 1, 2.2}});
        Sale(m, "FX-3", m.kh[2], Day(3), {{1, 1, 3.3}});
        auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzb_TjPfxsd", m.kh[2]);
        f->btnQry_Click();
        QCOMPARE(box(*f, "txtZjehj"), 6.6);
        QCOMPARE(box(*f, "txtQshj"), 6.6);
    }

    // The joint supplier statement: 500/200/300 and −100/−30/−70, the refund history.
    void jointSupplierStatement_data() { testsupport::AddEngineRows(); }
    void jointSupplierStatement()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        const double r = Receipt(m, "CJ-1", m.gys[1], Day(2), 500);
        Settle(m, "Cgjhd", r, 150, Day(3));
        // Settled at midnight: the expected history shows this entry as a date without a time,
        // while the entry at 10:00 carries its time. The two payments, 150 and 50, make the
        // settled 200 of the receipt.
        Settle(m, "Cgjhd", r, 50, Day(4, 0));
        const double t = PurchaseReturn(m, "CT-1", m.gys[1], Day(5), 100);
        Settle(m, "Cgthd", t, 30, Day(6));
        Receipt(m, "CJ-2", m.gys[2], Day(2), 77);
        auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Gysdzb_LhtjCgjhdCgthd", m.gys[1]);
        f->btnQry_Click();
        QCOMPARE(rows(f->ShownResult(), {"BillType", "CgjhCgthZje", "CgjhCgthYjs", "CgjhCgthQjs", "JsHistory"}),
                 (QStringList{"采购退货单|-100|-30|-70| 2026-03-06 10:00:00收款 30元；",
                              "采购进货单|500|200|300| 2026-03-03 10:00:00付款 150元；2026-03-04付款 50元；"}));
        // 500 - 100 = 400 in total, 200 - 30 = 170 settled and 300 - 70 = 230 open. The receipt of
        // 77 belongs to the other supplier and must stay out of all three.
        QCOMPARE(box(*f, "txtZjehj"), 400.0);
        QCOMPARE(box(*f, "txtYjshj"), 170.0);
        QCOMPARE(box(*f, "txtQjshj"), 230.0);

        // The receipts statement of the same supplier: stored signs, its delivery note.
        auto g = readyStatement<StatementRptFrame>("frmtj_Cwbb_Gysdzb_TjCgjhd", m.gys[1]);
        g->btnQry_Click();
        QCOMPARE(rows(g->ShownResult(), {"CgjhdNum", "CgjhdLhdh", "CgjhdYf", "CgjhdQf", "GysName"}),
                 (QStringList{"CJ-1|LHCJ-1|200|300|甲供应商"}));
        // Ten common entries, the delivery note, and the three closing entries 备注, 记录数 and 数量和
        // make 14. The list of statementsAsDesigned_data() for this form has the same length.
        QCOMPARE(g->cboSort->ListCount(), 14);
        QVERIFY(testsupport::Found(testsupport::Found(g->abrPopMenu->FindBand("popView"), "popView").FindTool("mnuViewExportExcel"), "mnuViewExportExcel").Visible());
    }

    // No partner picked: the refusal, the criteria state kept; a second Ready leaves
    // every list with its entries once.
    void noPartner()
    {
        testsupport::SqliteOnly("the refusal comes before any statement runs");
        Masters(DbEngine::SQLite);
        for (const StatementDef* d : StatementDefs()) {
            // The word for the supplier is also chosen when a form takes no partner at all; that
            // value is not used, because such a form leaves the loop round before the message is
            // compared.
            const QString fault = d->master == StmtMaster::Customer ? QStringLiteral("请选择“客户”；") : QStringLiteral("请选择“供应商”；");
            std::unique_ptr<QWidget> w(formregistry::Create(d->formName));
            auto* f = dynamic_cast<StatementRptFrame*>(w.get());
            QVERIFY2(f, qPrintable(d->formName));
            // Emptied for each form, so the count of one message below is the count for this form
            // and not for the forms before it.
            MsgBoxResponder::Clear();
            f->Ready();
            // The second Ready() is the point of the count checks below: a form that appended its
            // entries instead of refilling the lists would show each sort, direction and
            // comparison twice.
            f->Ready();
            QCOMPARE(f->cboSort->ListCount(), int(d->sorts.size()));
            QCOMPARE(f->cboOrder->ListCount(), 2);
            if (f->filter) QCOMPARE(f->filter->cboCompare->ListCount(), 6);
            // The settlement status forms cover every partner, so there is nothing to refuse;
            // clicking the query button on them would run a real statement.
            if (d->master == StmtMaster::None) continue;
            f->btnQry_Click();
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    ") + fault);
            QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
            QVERIFY(!f->InResultState());
        }
    }

    // 客户欠款查询 of a sale opens the joint statement for its customer, already run over
    // every date up to now with open amounts above 0, all rows.
    void debtShortcut_data() { testsupport::AddEngineRows(); }
    void debtShortcut()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        // Dated years before kA, so it is found only if the shortcut sets its own start,
        // 1900-01-01, instead of a recent period. FX-PAID must fall to the filter above 0,
        // FX-LATER to the end at the present moment, and FX-OTHER to the customer.
        Sale(m, "FX-OLD", m.kh[1], QDateTime(QDate(2020, 1, 1), QTime(8, 0)), {{1, 1, 60}});
        const double paid = Sale(m, "FX-PAID", m.kh[1], Day(3), {{1, 1, 25}});
        Settle(m, "Pfxsd", paid, 25, Day(4));
        Return(m, "FT-1", m.kh[1], Day(5), {{1, 1, 15}});
        Sale(m, "FX-LATER", m.kh[1], QDateTime::currentDateTime().addDays(1), {{1, 1, 90}});
        Sale(m, "FX-OTHER", m.kh[2], Day(3), {{1, 1, 11}});
        // The main window has to exist before the shortcut is used, as the statement opens as a
        // child window in its area. It is declared before the document form, so the document form
        // is destroyed first.
        auto frame = std::make_unique<frmxt_MDI>();
        frame->show();
        std::unique_ptr<QWidget> w(formregistry::Create(QStringLiteral("frmyw_Pfxsd_New")));
        auto* doc = dynamic_cast<DocNewForm*>(w.get());
        QVERIFY(doc);
        ComboBox* kh = doc->Combo("cboKh");
        kh->SetListIndex(GetCboIndexByItemData(*kh, int(m.kh[1])));
        doc->ToolClick("tolQuickKhQs");
        StatementRptFrame* open = nullptr;
        // The opened form is not returned by the click, so it is looked up among the child windows
        // by its object name, which is the registered form name.
        for (QMdiSubWindow* s : frame->MdiArea()->subWindowList())
            if (s->widget()->objectName() == QLatin1String("frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd"))
                open = dynamic_cast<StatementRptFrame*>(s->widget());
        QVERIFY(open);
        QVERIFY(open->InResultState());
        QCOMPARE(open->partner->PickedId(), m.kh[1]);
        QVERIFY(open->optFilter_0->isChecked());
        QCOMPARE(open->filter->cboCompare->Text(), QStringLiteral(">"));
        QCOMPARE(open->period->DateA(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        // The return passes the filter on its stored 15 and is shown as -15. The open sum is
        // therefore 60 - 15 = 45, what the customer owes after the refund due to him.
        QCOMPARE(rows(open->ShownResult(), {"PfxsPfthNum", "PfxsPfthQjs"}), (QStringList{"FT-1|-15", "FX-OLD|60"}));
        QCOMPARE(box(*open, "txtQjshj"), 45.0);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // The settlement status: every document of the period, of every partner (one whose
    // partner row is gone too), its history and the filter note.
    void settlementStatus_data() { testsupport::AddEngineRows(); }
    void settlementStatus()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        const double a = Sale(m, "FX-1", m.kh[1], Day(5), {{1, 10, 10}});
        Settle(m, "Pfxsd", a, 30, Day(6));
        Settle(m, "Pfxsd", a, 10, Day(7));
        Sale(m, "FX-2", m.kh[2], Day(6), {{1, 5, 10}});
        // Partner id 99 has no row. The sale must still be listed, with an empty name; a join that
        // requires the partner row would lose its 30 from the sums.
        Sale(m, "FX-3", 99, Day(7), {{1, 3, 10}});
        Sale(m, "FX-4", m.kh[1], kB.addSecs(1), {{1, 1, 10}});
        auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Jsqk_TjPfxsd");
        // This kind of form builds no partner control, and its filter combo carries the name cboQs
        // instead. It follows that the print set has no KhName parameter, which is checked further
        // down.
        QVERIFY(!f->partner);
        QVERIFY(f->findChild<ComboBox*>("cboQs"));
        f->cboOrder->SetListIndex(1);
        f->btnQry_Click();
        QCOMPARE(rows(f->ShownResult(), {"PfxsdNum", "KhName", "PfxsdZje", "PfxsdYs", "PfxsdQs", "JsHistory"}),
                 (QStringList{"FX-1|客户甲|100|40|60| 2026-03-06 10:00:00收款 30元；2026-03-07 10:00:00收款 10元；",
                              "FX-2|客户乙|50|0|50| ", "FX-3||30|0|30| "}));
        QCOMPARE(box(*f, "txtJehj"), 180.0);
        // Settled 30 + 10 = 40 for FX-1 alone; open 60 + 50 + 30 = 140. FX-4, one second past the
        // end, adds to neither.
        QCOMPARE(box(*f, "txtYshj"), 40.0);
        QCOMPARE(box(*f, "txtQshj"), 140.0);
        QCOMPARE(f->CondNote(), QStringLiteral("不过滤"));
        QVERIFY(!para(f->PrintParaSet(), "KhName").found);
        QCOMPARE(para(f->PrintParaSet(), "QsNote").value.toString(), QStringLiteral("不过滤"));

        f->btnReset_Click();
        f->filter->cboCompare->SetListIndex(1);
        f->filter->txtCompare->SetValue(45);
        f->btnQry_Click();
        // Open amounts of 60 and 50 are above 45 and the 30 is not. The totals follow the listed
        // rows: 100 + 50 = 150, and 60 + 50 = 110 open, which is the number written out in Chinese
        // capitals below.
        QCOMPARE(rows(f->ShownResult(), {"PfxsdNum"}), (QStringList{"FX-1", "FX-2"}));
        QCOMPARE(para(f->PrintParaSet(), "QsNote").value.toString(), QStringLiteral("> 45"));
        // The print parameter is called Zjehj although the box on the form is txtJehj. Templates
        // bind to the parameter name, so the check that Jehj is absent guards against the box name
        // being handed over instead.
        QCOMPARE(para(f->PrintParaSet(), "Zjehj").value.toDouble(), 150.0);
        QCOMPARE(para(f->PrintParaSet(), "QshjCnMoney").value.toString(), CnvrtJeToChsCapital(QStringLiteral("110")));
        QVERIFY(!para(f->PrintParaSet(), "Jehj").found);
    }

    // A long list takes its histories by the statement's own condition in one query:
    // each equals the document's own history text.
    void longListHistories_data() { testsupport::AddEngineRows(); }
    void longListHistories()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        std::vector<double> ids;
        testsupport::Saved([&] {
            // The customers alternate and the dates run over days 1 to 28, inside the period.
            // Every seventh document, from 0 to 518, gets one settlement with two lines of 3 and
            // 4, so 75 documents have a history that joins two lines of the same settlement.
            for (int i = 0; i < 520; ++i) {
                const double id = TPfxsd_Addnew(QStringLiteral("FX-%1").arg(i), QString(), m.kh[1 + i % 2], m.ck[1], m.yhfs[1],
                                                m.jsfs[1], Day(1 + i % 28), Day(1 + i % 28), m.ywy[1], QString(), QString(), 0,
                                                0, 10, 0, 10, 0, 10, 10);
                ids.push_back(id);
                if (i % 7 == 0) {
                    const double j = TPfxsjsd_Addnew(QStringLiteral("PJ-%1").arg(i), m.zffs[1], m.kh[1], Day(2 + i % 27),
                                                     m.ywy[1], QString(), 2, 7);
                    TPfxsjsdMx_Addnew(j, id, 3, 1);
                    TPfxsjsdMx_Addnew(j, id, 4, 2);
                }
            }
            return 0;
        });
        const StatementDef& d = testsupport::Found(FindStatementDef("frmtj_Cwbb_Jsqk_TjPfxsd"), "frmtj_Cwbb_Jsqk_TjPfxsd");
        // No partner is set, as this statement covers all of them, and no filter either. The
        // builder is called without a window, and the right check passed to it grants everything.
        StatementCriteria c;
        c.dateA = kA;
        c.dateB = kB;
        c.ls.allRows = true;
        RecordsetPtr rs = RunStatement(d, c, [](const QString&) { return true; });
        QCOMPARE(rs->RecordCount(), 520);
        int settled = 0;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const double id = rs->Fields("PfxsdId").Value().toDouble();
            const QString h = rs->Fields("JsHistory").Str();
            // The text gathered for the whole list is held against the text the single document
            // function gives for the same id, so the two ways of building a history cannot drift
            // apart unnoticed.
            QCOMPARE(h, GetPfxsdJsHistory(id));
            // A document without a settlement has a one-character history, a space, so a length
            // above 1 marks a real one. The count of 75 below keeps the comparison from passing on
            // blank texts alone.
            if (h.size() > 1) ++settled;
        }
        QCOMPARE(settled, 75);
    }

    // The four settlement-status forms: their tables, words and filter names.
    void settlementStatusRows_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("filterCombo");
        QTest::addColumn<QStringList>("sorts");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("Pfxsd") << "frmtj_Cwbb_Jsqk_TjPfxsd" << "cboQs"
                               << QStringList{"日期", "单号", "客户名称", "应收", "已收", "欠收"}
                               << QStringList{"txtJehj", "txtYshj", "txtQshj"};
        QTest::newRow("Pfthd") << "frmtj_Cwbb_Jsqk_TjPfthd" << "cboQf"
                               << QStringList{"日期", "单号", "客户名称", "应付", "已付", "欠付"}
                               << QStringList{"txtJehj", "txtYfhj", "txtQfhj"};
        QTest::newRow("Cgjhd") << "frmtj_Cwbb_Jsqk_TjCgjhd" << "cboQf"
                               << QStringList{"日期", "单号", "供应商名称", "应付", "已付", "欠付"}
                               << QStringList{"txtJehj", "txtYfhj", "txtQfhj"};
        QTest::newRow("Cgthd") << "frmtj_Cwbb_Jsqk_TjCgthd" << "cboQs"
                               << QStringList{"日期", "单号", "供应商名称", "应收", "已收", "欠收"}
                               << QStringList{"txtJehj", "txtYshj", "txtQshj"};
    }
    void settlementStatusRows()
    {
        QFETCH(QString, form);
        QFETCH(QString, filterCombo);
        QFETCH(QStringList, sorts);
        QFETCH(QStringList, boxes);
        // Reads the definition table directly: no form is made and no query runs. It therefore
        // covers values a form does not show, such as the name of the filter combo and the empty
        // field set.
        const StatementDef* d = FindStatementDef(form);
        QVERIFY(d);
        QStringList got;
        for (const RptSort& s : d->sorts) got << s.caption;
        QCOMPARE(got, sorts);
        QCOMPARE(d->filterCombo, filterCombo);
        QStringList b;
        for (const RptTotal& t : d->totals) b << t.box;
        QCOMPARE(b, boxes);
        QVERIFY(d->exportExcel);
        QVERIFY(d->fields.empty());
        // The first parameter is the document total under the name Zjehj for all four kinds, even
        // though the box of the same sum is txtJehj.
        QCOMPARE(d->paras.front().name, QStringLiteral("Zjehj"));
        QCOMPARE(d->paras.front().caption, QStringLiteral("报表.总金额合计"));
    }

    // The lines statements: a return line of 2 at 10 shows −2 and −20 at the price 10;
    // the goods of a line whose goods row is gone are empty.
    void lineStatements_data() { testsupport::AddEngineRows(); }
    void lineStatements()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        Sale(m, "FX-1", m.kh[1], Day(5), {{1, 10, 20}, {3, 1, 5}});
        Return(m, "FT-1", m.kh[1], Day(6), {{1, 2, 10}});
        // Points the sale line at a goods id that has no row. The line keeps its own quantity,
        // price and amount, which is why it must still count 5 in the total while its goods name
        // is empty.
        Exec("update TPfxsdMx set PfxsdMxSpId = 999 where PfxsdMxSpId = ?", {qlonglong(m.sp[3])});
        auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzmxb_LhtjPfxsdPfthd", m.kh[1]);
        f->cboSort->SetListIndex(11);  // 金额
        f->cboOrder->SetListIndex(1);
        f->btnQry_Click();
        // Ascending by amount: -20, 5, 200, which add up to 185. Quantity and amount of the return
        // carry the minus sign but the price does not, so quantity times price still gives the
        // amount: -2 x 10 = -20.
        QCOMPARE(rows(f->ShownResult(), {"BillType", "BillNum", "SpName", "MxDj", "MxSl", "MxJe"}),
                 (QStringList{"批发退货单|FT-1|可乐|10|-2|-20", "批发销售单|FX-1||5|1|5", "批发销售单|FX-1|可乐|20|10|200"}));
        QCOMPARE(box(*f, "txtJehj"), 185.0);
        const int pic = f->grdView->ColIndex("SpPicture");
        // The first row is the return line, whose goods row exists but has no picture; the cell
        // then shows this text instead of staying blank.
        QCOMPARE(f->grdView->TextMatrix(f->grdView->FixedRows(), pic), QStringLiteral("无图片"));
        QCOMPARE(f->PrintFieldSet()->RecordCount(), 13);
        QCOMPARE(para(f->PrintParaSet(), "Jehj").value.toDouble(), 185.0);
        QVERIFY(!para(f->PrintParaSet(), "QjsNote").found);

        auto g = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzmxb_TjPfxsd", m.kh[1]);
        g->btnQry_Click();
        QCOMPARE(rows(g->ShownResult(), {"PfxsdNum", "PfxsdMxSl", "PfxsdMxJe"}), (QStringList{"FX-1|1|5", "FX-1|10|200"}));
        QCOMPARE(g->cboSort->Text(), QStringLiteral("单号"));
        QCOMPARE(g->PrintFieldSet()->RecordCount(), 12);
    }

    // The print hands over what the screen shows: a document saved after 统计 changes
    // no printed row; the partner is read by its bound id; the field set is the row's.
    void printShown_data() { testsupport::AddEngineRows(); }
    void printShown()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        jointCase(m);
        auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd", m.kh[1]);
        f->btnQry_Click();
        auto g = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzmxb_TjPfxsd", m.kh[1]);
        g->btnQry_Click();
        // Saved after both queries, for the same customer and inside the period. If printing ran
        // its query again, the list would have four rows instead of three and the lines statement
        // three instead of two.
        Sale(m, "FX-NEW", m.kh[1], Day(20), {{1, 1, 1000}});
        RecordsetPtr rowsF = f->PrintDetailRows();
        QCOMPARE(rows(rowsF, {"PfxsPfthNum"}), rows(f->ShownResult(), {"PfxsPfthNum"}));
        QCOMPARE(rowsF->RecordCount(), 3);
        QCOMPARE(g->PrintDetailRows()->RecordCount(), 2);
        const RecordsetPtr p = f->PrintParaSet();
        QCOMPARE(para(p, "KhName").value.toString(), QStringLiteral("客户甲"));
        QCOMPARE(para(p, "Zjehj").value.toDouble(), 140.0);
        QCOMPARE(para(p, "Yjshj").value.toDouble(), -30.0);
        QCOMPARE(para(p, "Qjshj").value.toDouble(), 170.0);
        // The note of the joint statement puts the compare value after the words even when nothing
        // is filtered. The settlement status gives 不过滤 alone for its QsNote, so the two notes are
        // not interchangeable.
        QCOMPARE(para(p, "QjsNote").value.toString(), QStringLiteral("不过滤 0"));
        QCOMPARE(para(p, "Jls").value.toDouble(), 3.0);
        QCOMPARE(para(p, "ShowNote").value.toString(), QStringLiteral("所有行"));
        QCOMPARE(para(p, "BeginTime").value.toDateTime(), kA);
        QVERIFY(!para(p, "Jehj").found);
        const RecordsetPtr fields = f->PrintFieldSet();
        // Eleven fields: the visible columns of the joint grid without the leading Fix column. The
        // hidden id and RowState are left out.
        QCOMPARE(fields->RecordCount(), 11);
        fields->MoveFirst();
        QCOMPARE(fields->Fields("ParaName").Str(), QStringLiteral("BillType"));
        QCOMPARE(fields->Fields("ParaCaption").Str(), QStringLiteral("明细.单据类型"));
        // The supplier rows hand over no field set.
        QVERIFY(testsupport::Found(FindStatementDef("frmtj_Cwbb_Gysdzb_TjCgjhd"), "frmtj_Cwbb_Gysdzb_TjCgjhd").fields.empty());
    }

    // Every printed cell of a statement shows its whole text: a bill number longer than
    // the template's column breaks onto a second line of its grown row, never cut at the
    // cell's edge.
    void printedCellsShowWhole()
    {
        testsupport::SqliteOnly("the layout of the printed page is the same on both engines");
        const ReportFixtureIds m = Masters(DbEngine::SQLite);
        const QString longNum = QStringLiteral("PFXSD-20261229-000012");
        Sale(m, longNum, m.kh[1], Day(5), {{1, 10, 20}});
        Sale(m, "PF-1", m.kh[1], Day(6), {{1, 10, 20}});
        // The templates have to be on disk in the program folder before the preview button is
        // used, because the preview is laid out from them.
        WriteDefaultTemplates(m_pf->Path());
        // Shared ownership keeps the laid-out pages alive after the preview dialog is gone, so
        // they can be examined once the click has returned.
        std::shared_ptr<layout::Document> doc;
        // Stands in for running a modal dialog: the test gets the dialog object, takes what it
        // needs and answers Rejected, so nothing waits for a user. The function refers to locals
        // of this test and must be taken out again before they go out of scope.
        SetModalRunner([&](QDialog& dlg) {
            if (auto* p = qobject_cast<frmyw_Bill_Print*>(&dlg)) {
                p->resize(1100, 760);
                p->show();
                QCoreApplication::processEvents();
                doc = p->vspVSPrinter->Document();
                if (doc && doc->PageCount() > 0)
                    p->vspVSPrinter->PageImage(1, 96.0 / 1440.0 * 1.3).save(outDir() + "finance_statement_print.png");
            }
            return int(QDialog::Rejected);
        });
        auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzb_TjPfxsd", m.kh[1]);
        f->btnQry_Click();
        f->btnPreview_Click();
        SetModalRunner(nullptr);
        // Exactly one page is required because the loop below looks at the first page alone; a
        // second page would go unmeasured.
        QVERIFY(doc && doc->PageCount() == 1);
        bool seen = false;
        for (const layout::Item& it : doc->pages.front()) {
            if (it.kind != layout::Item::Text || it.text.isEmpty()) continue;
            seen = seen || it.text == longNum;
            const QRectF cell = QRectF(it.rect.adjusted(60, 0, -60, 0));
            // Measures the text within the width of the cell under its own drawing flags. A text
            // that wraps comes out taller rather than wider, so the height is what shows whether
            // the row has grown enough for the second line of the long number.
            const QRectF need = QFontMetricsF(doc->fonts[size_t(it.font)]).boundingRect(cell, it.flags, it.text);
            // A text a little too wide takes the cell's margins, inside its border.
            const double room = (it.flags & Qt::TextDontClip) ? it.rect.width() : cell.width();
            // One unit of slack absorbs rounding in the font measurement. The message gives needed
            // and available size, so a failure tells which direction is short.
            QVERIFY2(need.width() <= room + 1 && need.height() <= cell.height() + 1,
                     qPrintable(QStringLiteral("%1: needs %2x%3 of %4x%5").arg(it.text).arg(need.width()).arg(need.height())
                                    .arg(cell.width()).arg(cell.height())));
        }
        // Without this the loop could pass on a page that lacks the long number. The text must
        // equal it as a whole, so a number shortened before the drawing fails here.
        QVERIFY(seen);
    }

    // A preview goes through the report's own default template.
    void previewThroughTemplate()
    {
        testsupport::SqliteOnly("the preview hand-over is the same on both engines");
        const ReportFixtureIds m = Masters(DbEngine::SQLite);
        jointCase(m);
        WriteDefaultTemplates(m_pf->Path());
        QStringList shown;
        SetModalRunner([&](QDialog& dlg) {
            // Notes for each preview its report name, caption, whether a default template was
            // found and the number of detail fields. A "-" marks a report that hands over no field
            // set at all, which differs from a set with 0 fields.
            if (auto* p = qobject_cast<frmyw_Bill_Print*>(&dlg))
                shown << p->mstrReportName + "|" + p->mstrCaption + "|" + (p->HasDefRpt() ? "default" : "none") + "|" +
                             (p->mrecMxFields ? QString::number(p->mrecMxFields->RecordCount()) : QStringLiteral("-"));
            return int(QDialog::Rejected);
        });
        auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd", m.kh[1]);
        f->btnQry_Click();
        f->btnPreview_Click();
        // Made straight from its definition instead of by its registered name. The asset summary
        // has its result after Ready(), so it can be previewed at once; the receipts and payments
        // below need the query first.
        MoneyItemsRptFrame z(testsupport::Found(FindMoneyItemsDef("frmtj_Cwbb_Zczb"), "frmtj_Cwbb_Zczb"));
        z.Ready();
        z.btnPreview_Click();
        MoneyItemsRptFrame r(testsupport::Found(FindMoneyItemsDef("frmtj_Cwbb_ZdsdSfkqkHztj"), "frmtj_Cwbb_ZdsdSfkqkHztj"));
        r.Ready();
        r.btnQry_Click();
        r.btnPreview_Click();
        SetModalRunner(nullptr);
        // The counts come from the field sets: 11 for the joint statement, as in printShown(),
        // none for the asset summary, and 2 for the receipts and payments.
        QCOMPARE(shown, (QStringList{"frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd|客户对账表-包含批发销售单和批发退货单|default|11",
                                     "frmtj_Cwbb_Zczb|资产总表|default|-",
                                     "frmtj_Cwbb_ZdsdSfkqkHztj|指定时段-收付款情况汇总统计|default|2"}));
        for (const StatementDef* d : StatementDefs()) QVERIFY2(FindDefTemplate(d->formName), qPrintable(d->formName));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // The default template of every statement with a settlement history gives the
    // history, a text without bound, the widest column of its rows on the paper, wider
    // than the deadline, the settlement remark and the remark that held all the room.
    void historyKeepsItsRoomInPrint()
    {
        int checked = 0;
        for (const StatementDef* d : StatementDefs()) {
            const DefTemplate* t = FindDefTemplate(d->formName);
            QVERIFY2(t, qPrintable(d->formName));
            const layout::Report r = BuildDefaultLayout(*t);
            // Collects the width of every bound control in the detail sections, keyed by field.
            // Controls without a field, such as fixed text, do not take part in the comparison.
            QMap<QString, int> widths;
            for (const layout::Section& sec : r.sections)
                if (sec.type == layout::section::Detail)
                    for (const layout::Control& c : sec.controls)
                        if (!c.field.isEmpty()) widths[c.field] = c.rect.width();
            if (!widths.contains(QStringLiteral("JsHistory"))) continue;
            ++checked;
            const int history = widths.value(QStringLiteral("JsHistory"));
            // Strictly wider than every other field, so an equal width fails too. This is a check
            // on the template definitions only and needs neither tables nor a form.
            for (auto it = widths.cbegin(); it != widths.cend(); ++it)
                if (it.key() != QLatin1String("JsHistory"))
                    QVERIFY2(history > it.value(), qPrintable(QStringLiteral("%1: 结算历史 %2 twips, %3 %4").arg(d->formName).arg(history).arg(it.key()).arg(it.value())));
        }
        // Statements without a history column are skipped, so this makes sure that at least one
        // was really measured.
        QVERIFY(checked > 0);
    }

    // Without "SpCbj_Gl" the cost and profit columns of every row are Null, and so are
    // the stock value and the total asset value.
    void costWithoutRight_data() { testsupport::AddEngineRows(); }
    void costWithoutRight()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        Sale(m, "FX-1", m.kh[1], Day(5), {{1, 10, 20}});
        const StatementDef& d = testsupport::Found(FindStatementDef("frmtj_Cwbb_Khdzmxb_TjPfxsd"), "frmtj_Cwbb_Khdzmxb_TjPfxsd");
        StatementCriteria c;
        c.dateA = kA;
        c.dateB = kB;
        c.partnerId = m.kh[1];
        c.ls.allRows = true;
        // Despite its name this check refuses a single right, the one to see cost prices, and
        // grants every other. The differences between the two runs below can therefore come from
        // that right alone.
        const RptRightCheck none = [](const QString& r) { return r != QLatin1String("SpCbj_Gl"); };
        const RptRightCheck all = [](const QString&) { return true; };
        RecordsetPtr with = RunStatement(d, c, all), without = RunStatement(d, c, none);
        // Each column is read in both results, on the first row. The run with the right proves
        // that the column exists and holds a value, so the Null in the other run is due to the
        // missing right and not to missing data.
        for (const char* col : {"PfxsdMxCb", "PfxsdMxLr", "PfxsdMxCbj", "PfxsdCbhj", "PfxsdZlr", "SpCbj", "SpJe"}) {
            QVERIFY2(!with->Fields(col).Value().isNull(), col);
            QVERIFY2(without->Fields(col).Value().isNull(), col);
        }
        QCOMPARE(without->Fields("PfxsdMxJe").Value().toDouble(), 200.0);
        RecordsetPtr items = BuildAssetItems(none);
        QStringList nulls;
        for (items->MoveFirst(); !items->IsEOF(); items->MoveNext())
            if (items->Fields("SzqcCwItemValue").Value().isNull()) nulls << items->Fields("SzqcCwItemNum").Str();
        // The total of assets includes the value of the stock, so it has to be hidden along with
        // it; otherwise the stock value could be worked out from the total and the other items.
        QCOMPARE(nulls, (QStringList{"ZcSum", "Kcje"}));
        RecordsetPtr print = GetZczbRecordset4Print(*items);
        print->MoveFirst();
        // The first print row is the total of assets. Its Null has to survive the conversion,
        // since a 0 on paper would read as a real amount.
        QVERIFY(print->Fields("ItemValue").Value().isNull());
    }

    // The asset summary equals the money rules, with payments and debts negated; its
    // print list indents four spaces per level.
    void assetSummary_data() { testsupport::AddEngineRows(); }
    void assetSummary()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        // A receipt of 400 with 100 paid leaves 300 owed, and a return of 5 x 10 = 50 with 20
        // refunded leaves 30 owed. These give the payments of -120 and the debts of -330 expected
        // below.
        const double r = Receipt(m, "CJ-1", m.gys[1], Day(2), 400);
        Settle(m, "Cgjhd", r, 100, Day(3));
        const double t = Return(m, "FT-1", m.kh[1], Day(4), {{1, 5, 10}});
        Settle(m, "Pfthd", t, 20, Day(5));
        MoneyItemsRptFrame f(testsupport::Found(FindMoneyItemsDef("frmtj_Cwbb_Zczb"), "frmtj_Cwbb_Zczb"));
        f.Ready();
        // Ready() alone leads to the result here: the form has no criteria to fill in, so its
        // criteria area is hidden and printing is enabled at once.
        QVERIFY(f.InResultState());
        QVERIFY(f.btnPrint->isEnabled());
        QVERIFY(!f.picCriteria->isVisibleTo(&f));
        QCOMPARE(f.grdView->objectName(), QStringLiteral("grdMx"));
        QCOMPARE(f.grdView->Rows() - f.grdView->FixedRows(), 19);
        QHash<QString, double> shown;
        const RecordsetPtr rs = f.ShownResult();
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            shown[rs->Fields("SzqcCwItemNum").Str()] = rs->Fields("SzqcCwItemValue").Value().toDouble();
        QCOMPARE(shown["FkSum"], -120.0);
        QCOMPARE(shown["CgjhYfk"], -100.0);
        QCOMPARE(shown["PfthYfk"], -20.0);
        QCOMPARE(shown["Zw"], -(300.0 + 30.0));
        QCOMPARE(shown["CgjhQfk"], -300.0);
        QCOMPARE(shown["Xj"], GetXj());
        QCOMPARE(shown["Xj"], -120.0);
        QCOMPARE(shown["Kcje"], GetKcje());
        // The total is cash plus what suppliers and customers still owe plus the stock, less what
        // is owed to both. Comparing with the rules' own functions ties the report to them, and
        // the sum is rounded as a whole.
        QCOMPARE(shown["ZcSum"], RoundNum(GetXj() + GetCgthQsk() + GetPfxsQsk() + GetKcje() - GetCgjhQfk() - GetPfthQfk()));
        const int name = f.grdView->ColIndex("SzqcCwItemName");
        // One outline: the caption as it is, the tree in its column, each row at its level.
        const int top = f.grdView->FixedRows();
        QCOMPARE(f.grdView->OutlineBar(), int(flex::flexOutlineBarComplete));
        QCOMPARE(f.grdView->OutlineCol(), name);
        // In the grid the caption is plain and the depth is kept in the outline level; leading
        // spaces are added by the print list only. Mixing the two would indent the rows twice on
        // screen.
        QCOMPARE(f.grdView->TextMatrix(top + 2, name), QStringLiteral("期初现金"));
        QCOMPARE((QList<int>{f.grdView->RowOutlineLevel(top), f.grdView->RowOutlineLevel(top + 1), f.grdView->RowOutlineLevel(top + 2)}),
                 (QList<int>{0, 1, 2}));
        // Every row as designed: key, caption and outline level, in order.
        const QStringList designed{"ZcSum|资产总值|0",      "Xj|现金|1",            "Qcxj|期初现金|2",      "QtszSum|期间其他收支合计|2",
                                   "SkSum|期间收款|2",      "PfxsYsk|批发销售已收款|3", "CgthYsk|采购退货已收款|3", "LsxsJe|零售销售金额|3",
                                   "FkSum|期间付款|2",      "CgjhYfk|采购进货已付款|3", "PfthYfk|批发退货已付款|3", "LsthJe|零售退货金额|3",
                                   "Zw|债务|1",             "CgjhQfk|采购进货欠付款|2", "PfthQfk|批发退货欠付款|2", "Zq|债权|1",
                                   "CgthQsk|采购退货欠收款|2", "PfxsQsk|批发销售欠收款|2", "Kcje|库存金额|1"};
        // This local list hides the helper rows() for the rest of the function, so the helper
        // cannot be called below this point.
        QStringList rows;
        const int num = f.grdView->ColIndex("SzqcCwItemNum");
        for (int row = top; row < f.grdView->Rows(); ++row)
            rows << QStringLiteral("%1|%2|%3").arg(f.grdView->TextMatrix(row, num), f.grdView->TextMatrix(row, name)).arg(f.grdView->RowOutlineLevel(row));
        QCOMPARE(rows, designed);
        QVERIFY(f.grdView->HasOutlineChildren(top + 1));
        // Folding 现金 must hide the opening cash, its first child. Rows 1 and 2 below the header
        // have the levels 1 and 2, which is what makes the one the parent of the other.
        f.grdView->SetIsCollapsed(top + 1, true);
        QVERIFY(f.grdView->RowHiddenByOutline(top + 2));
        RecordsetPtr print = GetZczbRecordset4Print(*rs);
        QStringList names;
        for (print->MoveFirst(); !print->IsEOF(); print->MoveNext()) names << print->Fields("ItemName").Str();
        // Levels 0, 1 and 2 become indents of 0, 4 and 8 spaces.
        QCOMPARE(names.mid(0, 3), (QStringList{"资产总值", "    现金", "        期初现金"}));
        QCOMPARE(names.size(), 19);
        // Ready again recomputes, with the rows once.
        Settle(m, "Cgjhd", r, 50, Day(6));
        // A second settlement of 50 was saved in between. The row count must stay 19: a refresh
        // that appended would give 38.
        f.Ready();
        QCOMPARE(f.grdView->Rows() - f.grdView->FixedRows(), 19);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A failed query is reported once and changes nothing: the statement stays in its
    // criteria state, the asset summary shows no items and prints nothing.
    void failedQuery_data() { testsupport::AddEngineRows(); }
    void failedQuery()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        Sale(m, "FX-1", m.kh[1], Day(5), {{1, 10, 20}});
        auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzb_TjPfxsd", m.kh[1]);
        // Dropped after the form is ready, so it is the statement itself that fails, not the setup
        // of the form.
        Exec("drop table TPfxsjsdMx");
        f->btnQry_Click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(!f->InResultState());
        // Only the header rows may remain. A partly filled grid after a failed query could be
        // taken for a result.
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        MsgBoxResponder::Clear();
        Exec("drop table TCgjhjsd");
        MoneyItemsRptFrame z(testsupport::Found(FindMoneyItemsDef("frmtj_Cwbb_Zczb"), "frmtj_Cwbb_Zczb"));
        z.Ready();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(z.grdView->Rows(), z.grdView->FixedRows());
        // A form that opens directly in its result state has to switch printing off when there is
        // no result, or an empty asset summary could be printed.
        QVERIFY(!z.btnPrint->isEnabled());
    }

    // The receipts and payments: signed sums of the period, both bounds to the second,
    // each rounded to 2 decimals half to even, seven rows.
    void receipts_data() { testsupport::AddEngineRows(); }
    void receipts()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        testsupport::Saved([&] {
            // The entries at kA and at kB both count: 100 + 50.5 = 150.5, shown negative as money
            // paid out. The two amounts of 999 lie one second outside either bound and would stand
            // out in any sum.
            TCgjhjsd_Addnew("CJJ-1", m.zffs[1], m.gys[1], kA, m.ywy[1], QString(), 1, 100);
            TCgjhjsd_Addnew("CJJ-2", m.zffs[1], m.gys[1], kB, m.ywy[1], QString(), 1, 50.5);
            TCgjhjsd_Addnew("CJJ-3", m.zffs[1], m.gys[1], kB.addSecs(1), m.ywy[1], QString(), 1, 999);
            TPfxsjsd_Addnew("PJ-1", m.zffs[1], m.kh[1], Day(9), m.ywy[1], QString(), 1, 80);
            TPfxsjsd_Addnew("PJ-0", m.zffs[1], m.kh[1], kA.addSecs(-1), m.ywy[1], QString(), 1, 999);
            // 0.125 is exact in binary and lies halfway between 0.12 and 0.13. Half to even gives
            // 0.12, where rounding half up would give 0.13 and a total of -70.37.
            TQtszd_Addnew("SZ-1", m.szxm[1], Day(10), m.ywy[1], QString(), 0.125);
            return 0;
        });
        MoneyItemsRptFrame f(testsupport::Found(FindMoneyItemsDef("frmtj_Cwbb_ZdsdSfkqkHztj"), "frmtj_Cwbb_ZdsdSfkqkHztj"));
        f.Ready();
        QCOMPARE(f.grdView->objectName(), QStringLiteral("grdMx"));
        QVERIFY(!f.cboSort->isVisibleTo(&f));
        f.period->dtpDateA->SetValue(kA);
        f.period->dtpDateB->SetValue(kB);
        f.btnQry_Click();
        // Kinds without any entry still have their row with 0, so the list has seven rows whatever
        // the period holds. The total is -150.5 + 80 + 0.12 = -70.38.
        QCOMPARE(rows(f.ShownResult(), {"ItemName", "ItemValue"}),
                 (QStringList{"采购进货结算单|-150.5", "采购退货结算单|0", "批发销售结算单|80", "批发退货结算单|0",
                              "零售销售结算单|0", "零售退货结算单|0", "其他收支单|0.12"}));
        QCOMPARE(box(f, "txtJls"), 7.0);
        QCOMPARE(box(f, "txtJehj"), -70.38);
        const RecordsetPtr p = f.PrintParaSet();
        QCOMPARE(para(p, "Jehj").value.toDouble(), -70.38);
        // The list has neither a row limit nor a sort to choose, so no notes about them may reach
        // the print.
        QVERIFY(!para(p, "ShowNote").found);
        QVERIFY(!para(p, "SortNote").found);
        QCOMPARE(para(p, "EndTime").value.toDateTime(), kB);
        f.btnReset_Click();
        // Reset empties the grid but leaves the total box as it was until the next query writes
        // it.
        QCOMPARE(f.grdView->Rows(), f.grdView->FixedRows());
        QCOMPARE(box(f, "txtJehj"), -70.38);
        // A start after the end: seven rows of 0.
        f.period->dtpDateA->SetValue(kB);
        f.period->dtpDateB->SetValue(kA);
        f.btnQry_Click();
        QCOMPARE(box(f, "txtJls"), 7.0);
        QCOMPARE(box(f, "txtJehj"), 0.0);
    }

    // A period that starts on the opening's moment starts after it: what is dated in
    // that second was stored before the opening and is in its cash, so the receipts and
    // payments from the opening are 现金 less 期初现金, and a statement from it lists
    // only what came after.  A period from the second before counts that second.
    void periodFromTheOpening_data() { testsupport::AddEngineRows(); }
    void periodFromTheOpening()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        // Noon of day 4 is both the moment of the opening and the date of the first entries, so
        // the test turns on how that single second is counted.
        const QDateTime qc = Day(4, 12);
        testsupport::Saved([&] {
            TPfxsjsd_Addnew("PJ-0", m.zffs[1], m.kh[1], qc, m.ywy[1], QString(), 1, 7);
            TCgjhjsd_Addnew("CJJ-0", m.zffs[1], m.gys[1], qc, m.ywy[1], QString(), 1, 2);
            TQtszd_Addnew("SZ-0", m.szxm[1], qc, m.ywy[1], QString(), 3);
            return 0;
        });
        Sale(m, "FX-0", m.kh[1], qc, {{1, 1, 40}});
        QCOMPARE(opening::MakeSzqc(qc, {}), opening::SzqcOutcome::Made);
        // Making the opening does not change the opening date held in memory, so the test reads it
        // back itself, and the cash rules and the period start then work from the new opening.
        pdatSzqcDate = GetSzqcDate();
        QCOMPARE(pdatSzqcDate, qc);
        // 7 received from a customer, less 2 paid to a supplier, plus 3 of other income: 8. The
        // sale FX-0 is not settled and so adds nothing to the cash.
        QCOMPARE(GetQcxj(), 8.0);
        testsupport::Saved([&] {
            TPfxsjsd_Addnew("PJ-1", m.zffs[1], m.kh[1], qc.addSecs(1), m.ywy[1], QString(), 1, 11);
            TQtszd_Addnew("SZ-1", m.szxm[1], Day(9), m.ywy[1], QString(), 0.5);
            return 0;
        });
        Sale(m, "FX-1", m.kh[1], qc.addSecs(1), {{1, 1, 30}});

        MoneyItemsRptFrame f(testsupport::Found(FindMoneyItemsDef("frmtj_Cwbb_ZdsdSfkqkHztj"), "frmtj_Cwbb_ZdsdSfkqkHztj"));
        f.Ready();
        f.period->dtpDateA->SetValue(qc);
        f.period->dtpDateB->SetValue(kB);
        f.btnQry_Click();
        QCOMPARE(box(f, "txtJehj"), RoundNum(GetXj() - GetQcxj()));
        // 11 received one second after the opening plus 0.5 on day 9. Counting the opening's own
        // second as well would give 19.5, its 8 twice over once the opening cash is added.
        QCOMPARE(box(f, "txtJehj"), 11.5);
        f.period->dtpDateA->SetValue(qc.addSecs(-1));
        f.btnQry_Click();
        // Starting one second earlier, the period is no longer one that starts on the opening, so
        // that second counts in full: 8 + 11.5 = 19.5.
        QCOMPARE(box(f, "txtJehj"), 19.5);

        auto s = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzb_TjPfxsd", m.kh[1]);
        s->period->dtpDateA->SetValue(qc);
        s->btnQry_Click();
        // The statement follows the same rule as the money: FX-0, dated in the opening's second,
        // is left out, and FX-1, a second later, is listed. With the start moved back one second
        // both appear.
        QCOMPARE(rows(s->ShownResult(), {"PfxsdNum"}), (QStringList{"FX-1"}));
        s->period->dtpDateA->SetValue(qc.addSecs(-1));
        s->btnQry_Click();
        QCOMPARE(rows(s->ShownResult(), {"PfxsdNum"}).size(), 2);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // Another workstation makes an opening while this one runs: the asset summary's cash
    // is that opening's cash and what came after it, not its cash and again what it
    // already holds since the opening this workstation read at its start.
    void assetSummaryAfterAnotherOpening_data() { testsupport::AddEngineRows(); }
    void assetSummaryAfterAnotherOpening()
    {
        const ReportFixtureIds m = Masters(testsupport::CurrentEngine());
        const QDateTime known = pdatSzqcDate;  // as this workstation read it
        const QDateTime qc = Day(4, 12);
        testsupport::Saved([&] {
            TPfxsjsd_Addnew("PJ-0", m.zffs[1], m.kh[1], Day(2), m.ywy[1], QString(), 1, 7);
            TQtszd_Addnew("SZ-0", m.szxm[1], Day(3), m.ywy[1], QString(), 3);
            return 0;
        });
        Sale(m, "FX-0", m.kh[1], Day(3), {{1, 1, 40}});
        // The other workstation's opening: this one's opening date stays as it read it.
        QCOMPARE(opening::MakeSzqc(qc, {}), opening::SzqcOutcome::Made);
        QCOMPARE(pdatSzqcDate, known);
        // The case needs an opening date in memory that is older than the one in the tables; with
        // equal dates the two ways of counting would agree and the test would prove nothing.
        QVERIFY(known < qc);
        const double frozen = GetQcxj();
        // The 7 received and the 3 of other income before the opening. The unsettled sale of 40 is
        // no cash.
        QCOMPARE(frozen, 10.0);
        testsupport::Saved([&] {
            TPfxsjsd_Addnew("PJ-1", m.zffs[1], m.kh[1], Day(5), m.ywy[1], QString(), 1, 11);
            TQtszd_Addnew("SZ-1", m.szxm[1], Day(6), m.ywy[1], QString(), 0.5);
            return 0;
        });

        MoneyItemsRptFrame f(testsupport::Found(FindMoneyItemsDef("frmtj_Cwbb_Zczb"), "frmtj_Cwbb_Zczb"));
        f.Ready();
        QHash<QString, double> shown;
        const RecordsetPtr rs = f.ShownResult();
        QVERIFY(rs);
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            shown[rs->Fields("SzqcCwItemNum").Str()] = rs->Fields("SzqcCwItemValue").Value().toDouble();
        // The opening cash of 10 is taken from the tables, and the period figures count from the
        // new opening only: 11 received and 0.5 other, together 21.5. Counting again from a date
        // before the two early entries would give 18 and 3.5, and cash of 31.5.
        QCOMPARE(shown["Qcxj"], 10.0);
        QCOMPARE(shown["PfxsYsk"], 11.0);
        QCOMPARE(shown["QtszSum"], 0.5);
        QCOMPARE(shown["Xj"], 21.5);
        // The workstation's own opening date is left for its saves to find moved.
        QCOMPARE(pdatSzqcDate, known);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // An item of the receipts and payments copied from the one above with a field left
    // from it, or naming what the tables lack, is told at the build at the item's own
    // line: a figure its kind's header lacks by the statements' check, a code left by the
    // caption it then does not name, a code no kind has by the kinds' note.  The
    // program's items are told nothing.
    void receiptItemSlipTold_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("told");
        QTest::newRow("figure") << "figure"
                                << "its item at tests/reports/tst_finance.cpp:4242 makes a statement that does not run on the tables "
                                   "of a new main database: no such column: CgthjsdBcjsh";
        QTest::newRow("code left") << "code left"
                                   << "the receipts and payments' item \"采购退货结算单\" at tests/reports/tst_finance.cpp:4242 sums the "
                                      "kind \"Cgjhjsd\" (采购进货结算单), which its caption does not name";
        QTest::newRow("code no kind has") << "code"
                                          << "the row at tests/reports/tst_finance.cpp:4242 names the document kind \"Cgthjsx\", which "
                                             "no kind has";
    }
    void receiptItemSlipTold()
    {
        QFETCH(QString, field);
        QFETCH(QString, told);
        const MoneyItemsDef& row = testsupport::Found(FindMoneyItemsDef("frmtj_Cwbb_ZdsdSfkqkHztj"), "frmtj_Cwbb_ZdsdSfkqkHztj");
        // The starting point: the program's own items must be free of faults by both checks, so
        // that whatever is found later comes from the one altered item.
        QCOMPARE(FinReceiptItemFaults(FinReceiptItems()), QStringList());
        QCOMPARE(RptStatementFaults(ReceiptItemStatements(row)), QStringList());
        // Works on a copy, so the program's table keeps its values for the tests that follow. The
        // reference to the second item is taken after the copy is complete and the vector is not
        // resized, so it stays valid.
        std::vector<FinReceiptItem> items(FinReceiptItems().begin(), FinReceiptItems().end());
        FinReceiptItem& slip = items[1];  // 采购退货结算单, below 采购进货结算单
        slip.where = {"/tree/tests/reports/tst_finance.cpp", 4242};
        // One field is altered per data row. The figure Bcjsh joins the item's code to the column
        // CgthjsdBcjsh, which the tables lack; the code taken from the first item no longer
        // matches this item's caption; the last code belongs to no kind.
        if (field == QLatin1String("figure")) slip.figure = "Bcjsh";
        else if (field == QLatin1String("code left")) slip.code = items[0].code;
        else slip.code = "Cgthjsx";
        // Drops clashes noted earlier, which would otherwise be counted among the faults below.
        // The second call, after the faults are read, keeps this test's own from reaching later
        // checks.
        registryfaults::ForgetClashes();
        // The check notes the fault the registry then tells: two statements, since the
        // operands of one "+" may be evaluated in either order (gcc takes the right first).
        QStringList faults = FinReceiptItemFaults(items);
        faults += registryfaults::Faults();
        // The missing column shows only when the item's statement is tried on the tables, so that
        // check is added for this case alone.
        if (field == QLatin1String("figure")) faults << RptStatementFaults(ReceiptItemStatements(row, items));
        registryfaults::ForgetClashes();
        faults = faults.filter(QStringLiteral("tst_finance.cpp:4242"));
        // Exactly one fault at the altered line: the slip has to be told, and not told twice by
        // two checks.
        QVERIFY2(faults.size() == 1, qPrintable(faults.join(u'\n')));
        QVERIFY2(faults[0].contains(told), qPrintable(faults[0]));
    }

    // Every node under 财务报表 of these forms opens its form through the opener.
    void treeNodes()
    {
        testsupport::SqliteOnly("the opener does not depend on the engine");
        Masters(DbEngine::SQLite);
        auto frame = std::make_unique<frmxt_MDI>();
        frame->show();
        TreeView tree;
        LoadRptTree(tree);
        // Works in both directions. Each leaf of the catalogue must open a report form of its
        // name, and each finance definition with a place in the tree must have been opened by some
        // leaf, so neither a dead leaf nor an unreachable report goes unnoticed.
        QSet<QString> reached;
        for (const RptCatalogueRow& r : RptCatalogue()) {
            if (r.folder || !r.formName.startsWith(QLatin1String("frmtj_Cwbb_"))) continue;
            // Follows a user's path: the node is selected by its key and the opener works from the
            // selection, not from a form name passed to it.
            tree.SetSelectedItem(tree.Nodes().Item(r.key));
            OpenSelectedRpt(tree);
            // A window with the right name is not enough; it must also be a report frame, so a
            // placeholder form under the same name does not count as reached.
            for (QMdiSubWindow* s : frame->MdiArea()->subWindowList())
                if (s->widget()->objectName() == r.formName && dynamic_cast<RptFrame*>(s->widget())) reached << r.formName;
            QVERIFY2(reached.contains(r.formName), qPrintable(QStringLiteral("the tree's leaf ") + r.key +
                                                              QStringLiteral(" did not open a report form named ") + r.formName));
        }
        // Every finance row with a place in the tree was reached through it.
        for (const ReportDef* d : ReportDefs())
            if (d->formName.startsWith(QLatin1String("frmtj_Cwbb_")) && !d->tree.empty())
                QVERIFY2(reached.contains(d->formName),
                         qPrintable(QStringLiteral("finance row \"") + d->formName +
                                    QStringLiteral("\" has places (tree) but no leaf of the report tree opened it")));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // Renders: the asset summary, the receipts and payments, a statement, a joint
    // statement, a settlement status and a lines statement.
    void renders()
    {
        testsupport::SqliteOnly("renders look the same on both engines");
        const ReportFixtureIds m = Masters(DbEngine::SQLite);
        jointCase(m);
        const double r = Receipt(m, "CJ-1", m.gys[1], Day(2), 500);
        Settle(m, "Cgjhd", r, 200, Day(3));
        // A failed QVERIFY in here returns from the lambda only. The test function goes on to the
        // next form, but the failure is recorded and the test still counts as failed.
        auto shoot = [](QWidget& w, const char* file) {
            w.resize(1100, 560);
            w.show();
            QCoreApplication::processEvents();
            QVERIFY(w.grab().save(outDir() + file));
        };
        // Every settlement history (and the settlement status's date with its time)
        // shows whole after the query.
        int histories = 0;
        // Looks for cells whose text is cut off, row by row, and prints the column key with what
        // was cut. It reads the cells as they are laid out, so the forms are shown before they are
        // passed in.
        auto wholeTexts = [&histories](VSFlexGrid& g, std::initializer_list<QString> keys) {
            for (const QString& key : keys) {
                const int c = g.ColIndex(key);
                QVERIFY2(c >= 0, qPrintable(key));
                for (int r = g.FixedRows(); r < g.Rows(); ++r) {
                    // Blank histories, a single space, are not counted, so the closing check that
                    // the count is above 0 means that real history texts were measured.
                    if (key == QLatin1String("JsHistory") && g.TextMatrix(r, c).trimmed().size() > 0) ++histories;
                    // The grid counts its fixed rows and the model does not, so the row is
                    // shifted: with one fixed row, grid row 1 is model row 0.
                    const QString cut = testsupport::CellTextCut(g, g.Model()->index(r - g.FixedRows(), c));
                    QVERIFY2(cut.isEmpty(), qPrintable(key + u' ' + cut));
                }
            }
        };
        {
            // Each form lives in its own block and is destroyed before the next one is made, so no
            // two of them are on screen together.
            MoneyItemsRptFrame f(testsupport::Found(FindMoneyItemsDef("frmtj_Cwbb_Zczb"), "frmtj_Cwbb_Zczb"));
            f.Ready();
            shoot(f, "finance_zczb.png");
        }
        {
            MoneyItemsRptFrame f(testsupport::Found(FindMoneyItemsDef("frmtj_Cwbb_ZdsdSfkqkHztj"), "frmtj_Cwbb_ZdsdSfkqkHztj"));
            f.Ready();
            f.period->dtpDateA->SetValue(kA);
            f.period->dtpDateB->SetValue(kB);
            f.btnQry_Click();
            shoot(f, "finance_sfkqk.png");
        }
        {
            auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Gysdzb_TjCgjhd", m.gys[1]);
            f->btnQry_Click();
            shoot(*f, "finance_statement.png");
            wholeTexts(*f->grdView, {QStringLiteral("JsHistory")});
        }
        {
            auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd", m.kh[1]);
            f->btnQry_Click();
            shoot(*f, "finance_joint.png");
            wholeTexts(*f->grdView, {QStringLiteral("JsHistory")});
        }
        {
            auto f = readyStatement<StatementRptFrame>("frmtj_Cwbb_Jsqk_TjPfxsd");
            f->btnQry_Click();
            shoot(*f, "finance_jsqk.png");
            wholeTexts(*f->grdView, {QStringLiteral("JsHistory"), QStringLiteral("PfxsdDate")});
        }
        // The lines statements' dates show whole, with their time, as the settlement
        // status's do, after 统计 is clicked.
        for (const auto& [form, date] : {std::pair{"frmtj_Cwbb_Khdzmxb_LhtjPfxsdPfthd", "BillDate"},
                                         std::pair{"frmtj_Cwbb_Khdzmxb_TjPfxsd", "PfxsdDate"}}) {
            auto f = readyStatement<StatementRptFrame>(form, m.kh[1]);
            f->show();
            // A real mouse click on the shown form, where the blocks above call the handler
            // directly. The column widths are thus checked after the path a user takes.
            QTest::mouseClick(f->btnQry, Qt::LeftButton);
            QVERIFY(f->grdView->Rows() > f->grdView->FixedRows());
            // Both lines statements have their dates measured, but one picture is enough for the
            // render folder.
            if (QLatin1String(date) == QLatin1String("BillDate")) shoot(*f, "finance_lines.png");
            wholeTexts(*f->grdView, {QString::fromLatin1(date)});
        }
        QVERIFY(histories > 0);
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the generated moc code has to be included at
// the end of this same file; without it the slots that hold the tests would not link.
TVRN_TEST_MAIN(TestFinance)
#include "tst_finance.moc"
