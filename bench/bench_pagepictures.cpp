// A 50-page purchase receipt saved as JPEG pages through the page-picture export (each
// page drawn at 150 dpi on white and written by the program's JPEG writer into the
// folder, with its file name) against drawing the same pages into one picture and
// handing it to SavePictureAsJpeg directly.
#include "jpeg/jpegwriter.h"
#include "printing/deftemplates.h"
#include "printing/layout/layout.h"
#include "printing/paramset.h"
#include "printing/rptexport.h"
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// The page count follows from the template's layout, at about 2170 / 50 = 43.4 lines a page;
// nothing checks it, so read the "pages" counter after changing either.
constexpr int kLines = 2170;  // 50 pages of the default template

// Builds the receipt in memory, without a database. The row set and parameter lookup are made from
// raw pointers, so rs and p must live until Paginate returns.
std::shared_ptr<layout::Document> receiptPages()
{
    auto rs = Recordset::CreateDisconnected({"CgjhdMxIndex", "SpNum", "SpName", "CgjhdMxSl", "CgjhdMxJhj", "CgjhdMxJe"});
    for (int i = 1; i <= kLines; ++i) {
        rs->AddNew();
        rs->SetValue("CgjhdMxIndex", i);
        rs->SetValue("SpNum", QString("SP-%1").arg(i, 5, 10, QChar('0')));
        rs->SetValue("SpName", QString("螺丝刀%1号").arg(i % 90));
        rs->SetValue("CgjhdMxSl", double(i % 40 + 1));
        rs->SetValue("CgjhdMxJhj", 12.5 + i % 7);
        rs->SetValue("CgjhdMxJe", (12.5 + i % 7) * (i % 40 + 1));
        rs->Update();
    }
    RecordsetPtr p = NewRptParaRs();
    AddRptPara(*p, "CgjhdNum", "采购进货单.单号", paratype::String, QStringLiteral("CG20261201-001"));
    const layout::Report report = BuildDefaultLayout(*FindDefTemplate("Cgjhd"));
    const RowSet rows(rs.get());
    const ParaLookup paras(p.get());
    return layout::Paginate(report, rows, paras, layout::Binding::Xml);
}

void BM_ExportJpegPages50(benchmark::State& state)
{
    // Pagination stays outside the timed loop, so only drawing, encoding and writing count.
    const auto doc = receiptPages();
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    for (auto _ : state) {
        const QStringList failed = SavePagePictures(*doc, folder, QStringLiteral("JPG"), jpgopt::ReportPages);
        if (!failed.isEmpty()) state.SkipWithError("a page was not written");
    }
    state.counters["pages"] = doc->PageCount();
}
BENCHMARK(BM_ExportJpegPages50)->Unit(benchmark::kMillisecond);

void BM_RenderSaveJpegBare50(benchmark::State& state)
{
    const auto doc = receiptPages();
    QTemporaryDir dir;
    // 1440 layout units become 150 pixels; a width of 11906 units gives 1240.2, rounded to 1240.
    const double scale = 150.0 / 1440.0;
    QImage img(int(doc->pageSize.width() * scale + 0.5), int(doc->pageSize.height() * scale + 0.5), QImage::Format_RGB32);
    for (auto _ : state) {
        for (int i = 0; i < doc->PageCount(); ++i) {
            // The one image serves every page, so without this the previous page would show
            // through.
            img.fill(Qt::white);
            QPainter p(&img);
            layout::PaintPage(*doc, i, p, scale);
            // Ends painting before the image is read; otherwise p stays active until the loop body
            // closes.
            p.end();
            // Names repeat in each iteration, so later rounds overwrite the same files.
            SavePictureAsJpeg(img, dir.path() + QStringLiteral("/%1.jpg").arg(i), jpgopt::ReportPages);
        }
    }
    state.counters["pages"] = doc->PageCount();
}
BENCHMARK(BM_RenderSaveJpegBare50)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform while being constructed; a value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitJpgBitTables();
    InitJpegTables();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
