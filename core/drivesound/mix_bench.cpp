// Mix with all three sounds playing, beside a reference loop that adds one
// constant to both channels of every frame of the same buffer.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/drivesound/slot_mix.h"
#include "core/drivesound/test_files.h"

namespace {

using q17::drivesound::StereoFrame;
using q17::drivesound::testing::MixBenchRound;
using q17::drivesound::testing::MixBenchSlots;

void BM_Mix(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    std::vector<StereoFrame> frames(static_cast<size_t>(count), StereoFrame{0, 0});
    auto slots = MixBenchSlots();
    for (auto _ : state) {
        MixBenchRound(slots, frames.data(), count);
        benchmark::DoNotOptimize(frames.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("frames/s");
}

void BM_Reference(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    std::vector<StereoFrame> frames(static_cast<size_t>(count), StereoFrame{0, 0});
    int32_t constant = 3;
    benchmark::DoNotOptimize(constant);
    for (auto _ : state) {
        for (int32_t i = 0; i < count; ++i) {
            frames[static_cast<size_t>(i)].left += constant;
            frames[static_cast<size_t>(i)].right += constant;
        }
        benchmark::DoNotOptimize(frames.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("frames/s");
}

BENCHMARK(BM_Reference)->Arg(512)->Arg(4096);
BENCHMARK(BM_Mix)->Arg(512)->Arg(4096);

} // namespace

BENCHMARK_MAIN();
