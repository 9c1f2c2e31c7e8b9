// Speed of the conversion: one Generate must feel instant in the dialog, and the pieces show
// where its time goes. Run build/drelvo-bench; the generated HZK16 lies beside it.
#include <benchmark/benchmark.h>


#include "dot_matrix_format.h"
#include "generate.h"
#include "scan_mode.h"

#include "support/glyph_fixtures.h"

namespace drelvo {
namespace {

using testing::CountingGlyph;

void BM_Rearrange(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    GlyphBytes glyph = CountingGlyph();
    for (auto _ : state) {
        Rearrange(glyph, mode);
        benchmark::DoNotOptimize(glyph);
    }
    state.SetLabel(std::string(kScanModes[mode].optionName));
}
BENCHMARK(BM_Rearrange)->Arg(ScanKs0108)->Arg(ScanDiasCorrected)->Arg(ScanDias);

void BM_FormatMatrix(benchmark::State& state) {
    const int format = static_cast<int>(state.range(0));
    const GlyphBytes glyph = CountingGlyph();
    for (auto _ : state) benchmark::DoNotOptimize(FormatMatrix("\xba\xba", glyph, format));
    state.SetLabel(std::string(kOutputFormats[format].optionName));
}
BENCHMARK(BM_FormatMatrix)->Arg(FormatC)->Arg(FormatHex);

void BM_Generate(benchmark::State& state) {
    DialogFields fields;
    fields.m_comboFormat.m_nCurSel = FormatC;
    fields.m_comboScanMode.m_nCurSel = ScanKs0108;
    bool fontMissing = false;
    for (auto _ : state) {
        fields.m_strInput = "\xba\xba";
        Generate(fields, [&](std::string_view) { fontMissing = true; });
        benchmark::DoNotOptimize(fields.m_strMatrix);
    }
    if (fontMissing) state.SkipWithError("no HZK16 beside the benchmark");
}
BENCHMARK(BM_Generate);

}  // namespace
}  // namespace drelvo
