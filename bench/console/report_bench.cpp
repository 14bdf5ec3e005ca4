// SPDX-License-Identifier: MIT
// Rendering Korvelcon's three report screens of one sector into memory.

#include "console/report.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

// Loads the sample image once, then times building the text of all three screens from it, pass
// after pass.
mbr::BootSector sample() {
    mbr::BootSector s;
    std::ifstream in(KORVEL_SAMPLE_IMAGE, std::ios::binary);
    in.read(reinterpret_cast<char*>(s.bytes.data()), static_cast<std::streamsize>(s.bytes.size()));
    return s;
}

void RenderWholeReport(benchmark::State& state) {
    const mbr::BootSector image = sample();
    // sample() does not check its read, so a missing image shows up only here, as a record without
    // the signature.
    if (!image.hasSystemSignature()) {
        state.SkipWithError("the sample image is missing or has no signature");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = korvelcon::dumpToPauseScreen(image).view().size() +
                korvelcon::dumpAfterPauseScreen(image).view().size() +
                korvelcon::tableScreen(image).view().size();
        benchmark::DoNotOptimize(bytes);
    }
    // The rate counts rendered text, not sector bytes; the last pass's total stands for each pass,
    // since the image does not change.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
}
BENCHMARK(RenderWholeReport);

} // namespace

BENCHMARK_MAIN();
