// The print shows what the screen shows: a document saved between 统计 and 打印 (by
// another workstation) changes neither the printed rows nor the printed totals, which
// stay those of the grid, in its order, through both print paths: a statistics builder
// (the period summaries) and the frame's own hand-over (the stock reports).
#include "reportfixture.h"
#include "found.h"
#include "platform/msgbox.h"
#include "data/roundnum.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "printing/statbuild.h"
#include "reports/stock/stockforms.h"
#include "reports/summary/summaryforms.h"
#include "platform/modal.h"
#include "printing/deftemplates.h"
#include "printing/layout/layout.h"
#include "printing/paper.h"
#include <QFontMetricsF>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>

using namespace reportfx;

namespace {

struct Shown {
    QStringList keys;
    std::vector<double> values;
    bool operator==(const Shown&) const = default;
};

// The key and number column of every grid row, in the grid's order.
Shown gridRows(VSFlexGrid& g, const QString& key, const QString& number)
{
    Shown s;
    const int k = g.ColIndex(key), n = g.ColIndex(number);
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        s.keys << g.TextMatrix(r, k);
        s.values.push_back(g.ValueMatrix(r, n));
    }
    return s;
}

Shown rsRows(const RecordsetPtr& rs, const QString& key, const QString& number)
{
    Shown s;
    if (!rs || rs->RecordCount() == 0) return s;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        s.keys << rs->Fields(key).Str();
        s.values.push_back(rs->Fields(number).Dbl());
    }
    return s;
}

double sumOf(const Shown& s)
{
    double t = 0;
    for (double v : s.values) t = RoundNum(t + v);
    return t;
}

QVariant paraValue(const RecordsetPtr& rs, const QString& name)
{
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        if (rs->Fields("ParaName").Str().compare(name, Qt::CaseInsensitive) != 0) continue;
        const int type = int(rs->Fields("ParaDataType").Lng());
        return rs->Fields(type == 5 ? "ParaDoubleValue" : type == 202 ? "ParaStringValue" : "ParaDatetimeValue").Value();
    }
    return {};
}

// Another workstation's wholesale sale to the first and the third customer, and a
// receipt of goods 1, all after the grid was filled.
void saveElsewhere(const ReportFixtureIds& m)
{
    testsupport::Saved([&m] {
        const QString e;
        for (int k : {1, 3}) {
            const double id = TPfxsd_Addnew(QStringLiteral("PX-9%1").arg(k), e, m.kh[size_t(k)], m.ck[1], m.yhfs[1],
                                            m.jsfs[1], March(25), March(25), m.ywy[1], e, e, 1, 10, 300, 0, 300, 200, 100, 100);
            TPfxsdMx_Addnew(id, m.sp[1], 30, 10, 300, 2, 20, 100, e, e, 1, e, e);
            PostFixtureDoc("Pfxsd", id);
        }
        const double id = TCgjhd_Addnew("CJ-9", e, m.gys[1], m.ck[1], m.yhfs[1], m.jsfs[1], March(26), March(26), m.ywy[1], e,
                                        e, 1, 100, 200, 0, 200);
        TCgjhdMx_Addnew(id, m.sp[1], 2, 100, 200, e, e, 1, e, e);
        PostFixtureDoc("Cgjhd", id);
    });
}

class NoPrinter : public PrinterService {
public:
    QString DefaultPrinterName() const override { return QString(); }
    std::vector<PaperForm> OwnForms(const QString&) const override { return {}; }
};

// Where a control's text does not fit its box at its font, why; empty when it fits
// (on one line, or on the lines of its box where it wraps).
QString textOverflow(const layout::Control& c)
{
    if (c.text.isEmpty() || c.kind != layout::ControlKind::Label) return {};
    const QFontMetricsF fm(layout::TwipsFont(c.font));
    const QRectF inner = QRectF(c.rect).adjusted(60, 0, -60, 0);
    const QRectF need = fm.boundingRect(QRectF(0, 0, inner.width(), 1e6), int(c.align) | (c.wrap ? Qt::TextWordWrap : 0), c.text);
    if (need.width() <= inner.width() + 1 && need.height() <= inner.height() + 1) return {};
    return QStringLiteral("\"%1\" needs %2x%3 twips in %4x%5")
        .arg(c.text)
        .arg(need.width())
        .arg(need.height())
        .arg(inner.width())
        .arg(inner.height());
}

} // namespace

class TestPrintShown : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;
    NoPrinter m_noPrinter;

private slots:
    void init()
    {
        MsgBoxResponder::Clear();
        m_pf = std::make_unique<testsupport::ProgramFolder>();
    }
    void cleanup() { m_pf.reset(); }
    void initTestCase() { SetPrinterService(&m_noPrinter); }
    void cleanupTestCase() { SetPrinterService(nullptr); }

    // Every default template, of a document or of a report, keeps every control inside
    // the printable width of its paper, and every caption inside its box: wide reports
    // turn landscape, and the widest narrow their columns and type.
    void defaultTemplatesFitTheirPaper()
    {
        QStringList faults;
        QStringList landscape;
        for (const DefTemplate& t : DefTemplates()) {
            const layout::Report r = BuildDefaultLayout(t);
            const int width = r.page.SizeTwips().width() - r.page.left - r.page.right;
            if (r.page.landscape) landscape << t.name;
            for (const layout::Section& sec : r.sections)
                for (const layout::Control& c : sec.controls) {
                    const QString where = t.name + u'.' + sec.name + u'.' + (c.name.isEmpty() ? c.text : c.name);
                    if (c.rect.left() < 0 || c.rect.width() <= 0 || c.rect.left() + c.rect.width() > width)
                        faults << QStringLiteral("%1 at %2..%3 of %4").arg(where).arg(c.rect.left()).arg(c.rect.left() + c.rect.width()).arg(width);
                    if (c.rect.top() < 0 || c.rect.top() + c.rect.height() > sec.height)
                        faults << QStringLiteral("%1 below its section").arg(where);
                    if (const QString o = textOverflow(c); !o.isEmpty()) faults << where + u' ' + o;
                }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The stock statistics are too wide for portrait, the documents are not.
        QVERIFY(landscape.contains(QStringLiteral("frmtj_Kcbb_Kctj")));
        QVERIFY(landscape.contains(QStringLiteral("frmtj_Kcbb_Hglskc")));
        QVERIFY(!landscape.contains(QStringLiteral("Pfxsd")));
        QVERIFY(!landscape.contains(QStringLiteral("Cgjhd")));
    }

    // 库存统计 printed to PDF holds every column caption of its template, read back as
    // printed (no radical for an ideograph).
    void stockPrintHoldsEveryCaption_data() { testsupport::AddEngineRows(); }
    void stockPrintHoldsEveryCaption()
    {
        FillReportFixture(testsupport::CurrentEngine());
        WriteDefaultTemplates(pstrAppPath);
        StockRptFrame f(testsupport::Found(FindStockDef("frmtj_Kcbb_Kctj"), "frmtj_Kcbb_Kctj"));
        f.Ready();
        f.optFilter_0->click();
        f.btnQry_Click();
        QVERIFY(f.InResultState());
        const QString pdf = m_pf->Path() + QStringLiteral("kctj.pdf");
        int dialogs = 0;
        SetModalRunner([&](QDialog& d) {
            if (auto* pd = qobject_cast<QPrintDialog*>(&d)) {
                ++dialogs;
                pd->printer()->setOutputFormat(QPrinter::PdfFormat);
                pd->printer()->setOutputFileName(pdf);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        f.PrintRpt(false);
        SetModalRunner({});
        QCOMPARE(dialogs, 1);
        const QString text = testsupport::PdfText(pdf);
        QVERIFY2(!text.isEmpty(), "pdftotext (poppler-utils) did not run");
        QCOMPARE(testsupport::RadicalsIn(text), QString());
        const DefTemplate* t = FindDefTemplate(QStringLiteral("frmtj_Kcbb_Kctj"));
        QVERIFY(t);
        QStringList expected{t->title};
        for (const DefTemplateField& c : t->columns) expected << c.caption;
        for (const QString& caption : {QStringLiteral("批发价"), QStringLiteral("批发市值"), QStringLiteral("零售价"), QStringLiteral("零售市值")})
            QVERIFY2(expected.contains(caption), qPrintable(caption));
        for (const QString& shown : expected)
            QVERIFY2(text.contains(shown), qPrintable(QStringLiteral("%1 not in: %2").arg(shown, text)));
    }

    void summaryBuilder_data() { testsupport::AddEngineRows(); }
    void summaryBuilder()
    {
        const ReportFixtureIds m = FillReportFixture(testsupport::CurrentEngine());
        SummaryRptFrame f(testsupport::Found(FindSummaryDef("frmtj_Pfxsd_ZdsdAkhHz"), "frmtj_Pfxsd_ZdsdAkhHz"));
        f.Ready();
        f.dtpDateA->SetValue(kPeriodA);
        f.dtpDateB->SetValue(kPeriodB);
        f.optFilter_0->click();
        f.cboOrder->SetListIndex(1);  // 由小到大
        f.btnQry_Click();
        QVERIFY(f.InResultState());
        const Shown screen = gridRows(*f.grdView, QStringLiteral("KhNum"), QStringLiteral("JeSum"));
        QCOMPARE(screen.keys, (QStringList{"K01", "K02"}));
        const double jehj = f.TotalBox(QStringLiteral("txtJehj"))->Value();
        QCOMPARE(jehj, sumOf(screen));

        saveElsewhere(m);
        // The query run now would give other rows: the save really changed the result.
        QCOMPARE(rsRows(RunRptQuery(BuildSummaryQuery(f.Row(), f.Criteria())), "KhNum", "JeSum").keys,
                 (QStringList{"K01", "K02", "K03"}));

        auto d = BuildTjPrintData(testsupport::Found(FindTjBuilder(f.Row().builder), f.Row().builder), f.PrintArgs());
        QVERIFY(d);
        const Shown printed = rsRows(d->mx, QStringLiteral("KhNum"), QStringLiteral("JeSum"));
        QCOMPARE(printed, screen);
        QCOMPARE(paraValue(d->para, "Jehj").toDouble(), jehj);
        QCOMPARE(paraValue(d->para, "Jehj").toDouble(), sumOf(printed));
        QCOMPARE(paraValue(d->para, "Jls").toDouble(), double(printed.keys.size()));
        // The print's copy leaves the grid's result as it was.
        QCOMPARE(rsRows(f.ShownResult(), "KhNum", "JeSum"), screen);
    }

    void stockFrame_data() { testsupport::AddEngineRows(); }
    void stockFrame()
    {
        const ReportFixtureIds m = FillReportFixture(testsupport::CurrentEngine());
        StockRptFrame f(testsupport::Found(FindStockDef("frmtj_Kcbb_Kctj"), "frmtj_Kcbb_Kctj"));
        f.Ready();
        f.optFilter_0->click();
        f.btnQry_Click();
        QVERIFY(f.InResultState());
        const Shown screen = gridRows(*f.grdView, QStringLiteral("SpCode"), QStringLiteral("Kc"));
        const double slhj = f.TotalBox(QStringLiteral("txtSlhj"))->Value();
        QCOMPARE(slhj, sumOf(screen));

        saveElsewhere(m);
        QVERIFY(rsRows(RunRptQuery(BuildStockQuery(f.Row(), f.Criteria())), "SpCode", "Kc") != screen);

        const RecordsetPtr mx = f.PrintDetailRows();
        const RecordsetPtr para = f.PrintParaSet();
        QVERIFY(mx && para);
        const Shown printed = rsRows(mx, QStringLiteral("SpCode"), QStringLiteral("Kc"));
        QCOMPARE(printed, screen);
        QCOMPARE(paraValue(para, "Slhj").toDouble(), slhj);
        QCOMPARE(paraValue(para, "Slhj").toDouble(), sumOf(printed));
        QCOMPARE(paraValue(para, "Jls").toDouble(), double(printed.keys.size()));
    }
};

TVRN_TEST_MAIN(TestPrintShown)
#include "tst_printshown.moc"
