// Speed of the conversion: one Generate must feel instant in the dialog, and the pieces show
// where its time goes. Run build/drelvo-bench (the generated HZK16 lies beside it), or
// bench/run.sh for these beside the command line's yardsticks.
#include <benchmark/benchmark.h>

#include "glyph/fonts/font_location.h"
#include "glyph/jobs/job.h"
#include "glyph/output/layouts.h"
#include "glyph/output/writers.h"
#include "tests/support/glyph_fixtures.h"

namespace drelvo {
namespace {

void BM_LayOut(benchmark::State& state) {
    const Layout& layout = Layouts()[static_cast<std::size_t>(state.range(0))];
    const Bitmap bitmap = testing::CountingBitmap();
    std::vector<std::uint8_t> bytes(layout.byteCount(bitmap.Width(), bitmap.Height()));
    for (auto _ : state) {
        layout.layOut(bitmap, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetLabel(std::string(layout.name));
}
BENCHMARK(BM_LayOut)->DenseRange(0, static_cast<int>(Layouts().size()) - 1);

// The yardstick for the layouts: the glyph's rows copied as they are, the least any layout
// can cost.
void BM_CopyGlyph(benchmark::State& state) {
    const Bitmap bitmap = testing::CountingBitmap();
    std::vector<std::uint8_t> bytes(bitmap.Rows().size());
    for (auto _ : state) {
        std::ranges::copy(bitmap.Rows(), bytes.begin());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_CopyGlyph);

void BM_Write(benchmark::State& state) {
    const Writer& writer = Writers()[static_cast<std::size_t>(state.range(0))];
    const std::vector<std::uint8_t> bytes = testing::CountingBytes();
    for (auto _ : state) benchmark::DoNotOptimize(writer.write("\xba\xba", bytes));
    state.SetLabel(std::string(writer.name));
}
BENCHMARK(BM_Write)->DenseRange(0, static_cast<int>(Writers().size()) - 1);

// One whole conversion as the dialog's Generate runs it: open the font, read, lay out, write.
void BM_Convert(benchmark::State& state) {
    ConversionJob job;
    job.text = "\xba\xba";
    job.textEncoding = TextEncoding::Gbk;
    job.textAsTyped = true;
    job.fontPath = FontFilePath(ProgramFolder());
    job.fontAsHzkGrid = true;
    job.style.encoding = TextEncoding::Gbk;
    for (auto _ : state) {
        const JobResult result = RunOneGlyphJob(job);
        if (!result.succeeded) {
            state.SkipWithError("no HZK16 beside the benchmark");
            break;
        }
        benchmark::DoNotOptimize(result.glyphText.data());
    }
}
BENCHMARK(BM_Convert);

}  // namespace
}  // namespace drelvo
