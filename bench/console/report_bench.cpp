// SPDX-License-Identifier: MIT
// Rendering Korvelcon's whole report of one sector into memory.

#include "console/korvelcon.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

mbr::BootSector sample() {
    mbr::BootSector s;
    std::ifstream in(KORVEL_SAMPLE_IMAGE, std::ios::binary);
    in.read(reinterpret_cast<char*>(s.bytes.data()), static_cast<std::streamsize>(s.bytes.size()));
    return s;
}

void RenderWholeReport(benchmark::State& state) {
    const mbr::BootSector image = sample();
    if (!image.hasSystemSignature()) {
        state.SkipWithError("the sample image is missing or has no signature");
        return;
    }
    std::ostringstream out;
    for (auto _ : state) {
        out.str({});
        korvelcon::runKorvelcon(
            out, [] {},
            [&](mbr::BootSector& into) {
                into = image;
                return true;
            });
        benchmark::DoNotOptimize(out.tellp());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(out.str().size()));
}
BENCHMARK(RenderWholeReport);

} // namespace

BENCHMARK_MAIN();
