// SPDX-License-Identifier: MIT
// Decoding the four entries of a sector, with a count of heap allocations
// made while decoding (there must be none).

#include "mbr/boot_sector.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Counts the calls of this program's replaced operator new, so that the benchmark can compare the
// count before and after its loop and report an error if decoding a made-up sector used the heap.
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for exhausted memory here, so an empty request
    // takes one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

mbr::BootSector sampleSector() {
    mbr::BootSector s;
    for (std::size_t i = 0; i < mbr::SectorSize; ++i) {
        // The cast keeps the low eight bits: i = 7 gives 270, stored as 14.
        s.bytes[i] = static_cast<std::uint8_t>(i * 37u + 11u);
    }
    s.bytes[510] = 0x55;
    s.bytes[511] = 0xAA;
    return s;
}

void DecodeFourEntries(benchmark::State& state) {
    mbr::BootSector sector = sampleSector();
    const long before = allocations.load();
    for (auto _ : state) {
        // Together with ClobberMemory below, this makes the compiler assume the bytes may have
        // changed, so each pass decodes them anew.
        benchmark::DoNotOptimize(sector.bytes.data());
        std::uint64_t sum = sector.hasSystemSignature() ? 1 : 0;
        for (const mbr::PartitionEntry& e : sector.entries()) {
            const mbr::ChsAddress begin = e.beginAddress();
            const mbr::ChsAddress end = e.endAddress();
            sum += e.boot() + e.sys() + begin.head + begin.track + begin.sector + end.head +
                   end.track + end.sector + e.reservedSectors() + e.totalSectors() + e.sizeInMo();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    // Taken before the counters are touched, because adding one to their map allocates too.
    const long made = allocations.load() - before;
    state.counters["allocations"] = static_cast<double>(made);
    if (made != 0) {
        state.SkipWithError("decoding allocated on the heap");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeFourEntries);

} // namespace

BENCHMARK_MAIN();
