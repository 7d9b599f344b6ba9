// Filling a line grid from a 10,000-row recordset (FillGrdFromRs: match fields to
// column keys, write every value as text, row states) against filling a plain
// QTableWidget with the same strings already made.
#include "grids/gridfw.h"
#include "platform/conv.h"
#include "platform/vsgrid.h"
#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {
constexpr int kRows = 10000;
// These names serve as recordset fields and as grid column keys, so one list keeps the two in
// step.
const QStringList kFields{"PfxsdMxId", "SpId", "SpCode", "SpName", "SpGgxh", "PfxsdMxPfj", "PfxsdMxSl", "PfxsdMxJe"};

RecordsetPtr makeRecordset()
{
    auto rs = Recordset::CreateDisconnected(kFields);
    for (int i = 0; i < kRows; ++i) {
        rs->AddNew();
        rs->SetValue("PfxsdMxId", 1000000000000.0 + i);
        rs->SetValue("SpId", i % 500);
        // Zero-padded to six digits: row 42 gets SP000042.
        rs->SetValue("SpCode", QString("SP%1").arg(i, 6, 10, QChar('0')));
        rs->SetValue("SpName", QString("商品名称%1").arg(i));
        rs->SetValue("SpGgxh", QStringLiteral("500ml*12"));
        rs->SetValue("PfxsdMxPfj", 12.5 + i % 7);
        rs->SetValue("PfxsdMxSl", double(i % 40));
        // Price times quantity from the two lines above: row 45 gives (12.5 + 3) * 5 = 77.5.
        rs->SetValue("PfxsdMxJe", (12.5 + i % 7) * (i % 40));
        rs->Update();
    }
    return rs;
}

void defineGrid(VSFlexGrid& g)
{
    // One column before the fields and one after, ten in all, the same count the plain table is
    // given.
    std::vector<VSFlexGrid::ColumnSpec> specs{{"Fix", "", 300, 30}};
    for (const auto& f : kFields) specs.push_back({f, f, 1200, 15});
    specs.push_back({"RowState", "", 0, 30, true});
    g.DefineColumns(specs);
}

void BM_FillGrdFromRs(benchmark::State& state)
{
    RecordsetPtr rs = makeRecordset();
    VSFlexGrid g;
    defineGrid(g);
    for (auto _ : state) {
        FillGrdFromRs(rs, g, true);
        benchmark::DoNotOptimize(g.Rows());
    }
    // Items are rows, not cells, in both benchmarks, so their rates compare directly.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FillGrdFromRs)->Unit(benchmark::kMillisecond);

void BM_FillQTableWidget(benchmark::State& state)
{
    RecordsetPtr rs = makeRecordset();
    std::vector<QString> texts;
    texts.reserve(size_t(kRows) * kFields.size());
    // Row by row, field by field: the timed loop reads the 80,000 strings back in this order with
    // a single running index.
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        for (int f = 0; f < kFields.size(); ++f) texts.push_back(conv::ToText(rs->Fields(f).Value()));
    QTableWidget t;
    t.setColumnCount(int(kFields.size()) + 2);
    for (auto _ : state) {
        // Dropping to no rows deletes the items of the run before, which the table owns, so each
        // run creates them all anew and the deletion is timed too.
        t.setRowCount(0);
        t.setRowCount(kRows);
        size_t i = 0;
        for (int r = 0; r < kRows; ++r) {
            // Column 0 stays without items, since the fields start at column 1.
            for (int f = 0; f < kFields.size(); ++f) t.setItem(r, f + 1, new QTableWidgetItem(texts[i++]));
            t.setItem(r, int(kFields.size()) + 1, new QTableWidgetItem(QStringLiteral("0")));
        }
        benchmark::DoNotOptimize(t.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FillQTableWidget)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when constructed; a value set by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
