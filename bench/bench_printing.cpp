// A 50-page purchase receipt through the print path (the default template laid out
// with its rows and parameters, every page painted) against painting the same texts,
// boxes and fonts at the same places with a bare QPainter.
#include "printing/deftemplates.h"
#include "printing/layout/layout.h"
#include "printing/paramset.h"
#include "benchsize.h"
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLines = 2170;  // 50 pages of the default template
constexpr double kScale = 96.0 / 1440.0;

RecordsetPtr receiptLines()
{
    auto rs = Recordset::CreateDisconnected({"CgjhdMxIndex", "SpNum", "SpName", "SpGgxh", "SpJldw", "CgjhdMxSl", "CgjhdMxJhj",
                                             "CgjhdMxJe", "CgjhdMxPackageLeftNote"});
    for (int i = 1; i <= kLines; ++i) {
        rs->AddNew();
        rs->SetValue("CgjhdMxIndex", i);
        rs->SetValue("SpNum", QString("SP-%1").arg(i, 5, 10, QChar('0')));
        rs->SetValue("SpName", QString("螺丝刀%1号").arg(i % 90));
        rs->SetValue("SpGgxh", QStringLiteral("大号"));
        rs->SetValue("SpJldw", QStringLiteral("把"));
        rs->SetValue("CgjhdMxSl", double(i % 40 + 1));
        rs->SetValue("CgjhdMxJhj", 12.5 + i % 7);
        rs->SetValue("CgjhdMxJe", (12.5 + i % 7) * (i % 40 + 1));
        rs->SetValue("CgjhdMxPackageLeftNote", QStringLiteral("1把"));
        rs->Update();
    }
    return rs;
}

RecordsetPtr receiptParas()
{
    RecordsetPtr p = NewRptParaRs();
    AddRptPara(*p, "pstrGsName", "本公司.名称", paratype::String, QStringLiteral("深圳市好运来五金有限公司"));
    AddRptPara(*p, "CgjhdNum", "采购进货单.单号", paratype::String, QStringLiteral("CG20261201-001"));
    AddRptPara(*p, "CgjhdDate", "采购进货单.日期", paratype::DateTime, QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    AddRptPara(*p, "CgjhdJeh", "采购进货单.金额合计", paratype::Double, 123456.5);
    return p;
}

struct Fixture {
    layout::Report report = BuildDefaultLayout(*FindDefTemplate("Cgjhd"));
    RecordsetPtr lines = receiptLines();
    RecordsetPtr paras = receiptParas();
    QImage canvas;
    Fixture()
    {
        const QSize page = report.page.SizeTwips();
        canvas = QImage(int(page.width() * kScale) + 1, int(page.height() * kScale) + 1, QImage::Format_RGB32);
    }
};

// Each benchmark paints the whole receipt once before it is timed: an iteration takes
// longer than the shortest timing, so the first would otherwise be the one measured,
// with the process's font and glyph caches still to fill, and only in whichever of the
// two runs first.
int paginatePaint(Fixture& f)
{
    const RowSet rows(f.lines.get());
    const ParaLookup paras(f.paras.get());
    auto doc = layout::Paginate(f.report, rows, paras, layout::Binding::Xml);
    const int pages = doc->PageCount();
    for (int i = 0; i < pages; ++i) {
        f.canvas.fill(Qt::white);
        QPainter p(&f.canvas);
        layout::PaintPage(*doc, i, p, kScale);
    }
    return pages;
}

void BM_PaginatePaint50(benchmark::State& state)
{
    Fixture f;
    int pages = paginatePaint(f);
    for (auto _ : state) pages = paginatePaint(f);
    state.counters["pages"] = pages;
}
// A quarter of a second an iteration: a second of them, so one busy moment of the
// machine is not the whole figure.
BENCHMARK(BM_PaginatePaint50)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(1.0));

// The same drawing, made beforehand: text, place, font and flags of every item.
void BM_PlainQPainter50(benchmark::State& state)
{
    Fixture f;
    const RowSet rows(f.lines.get());
    const ParaLookup paras(f.paras.get());
    auto doc = layout::Paginate(f.report, rows, paras, layout::Binding::Xml);
    struct Draw {
        QRect rect;
        QString text;
        int font, flags;
        bool box;
    };
    std::vector<std::vector<Draw>> pages;
    for (const auto& page : doc->pages) {
        std::vector<Draw> d;
        for (const layout::Item& it : page) d.push_back({it.rect, it.text, it.font, it.flags, it.border});
        pages.push_back(std::move(d));
    }
    auto paintAll = [&] {
        for (const auto& page : pages) {
            f.canvas.fill(Qt::white);
            QPainter p(&f.canvas);
            p.scale(kScale, kScale);
            QPen pen(Qt::black);
            pen.setWidth(15);
            for (const Draw& d : page) {
                if (d.box) {
                    p.setPen(pen);
                    p.drawRect(d.rect);
                }
                if (d.text.isEmpty()) continue;
                p.setFont(doc->fonts[size_t(d.font)]);
                p.setPen(Qt::black);
                p.drawText(d.rect.adjusted(60, 0, -60, 0), d.flags, d.text);
            }
        }
    };
    paintAll();
    for (auto _ : state) paintAll();
    state.counters["pages"] = double(pages.size());
}
BENCHMARK(BM_PlainQPainter50)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(1.0));
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
