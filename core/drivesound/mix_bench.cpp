// Mix with all three sounds playing, beside a reference loop that adds one
// constant to both channels of every frame of the same buffer.
#include "core/drivesound/slot_mix.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using q17::drivesound::kOneSample;
using q17::drivesound::MixSlots;
using q17::drivesound::SoundSlot;
using q17::drivesound::SoundSlots;
using q17::drivesound::StepFor;
using q17::drivesound::StereoFrame;

constexpr uint32_t kSoundLength = 1u << 19;
constexpr uint32_t kAllPlaying = 0x7;

// Three long sounds at typical file rates for a 44100 Hz mixer.
SoundSlots PlayingSlots() {
    SoundSlots slots;
    const uint32_t rates[] = {22050, 44100, 11025};
    for (size_t i = 0; i < slots.size(); ++i) {
        SoundSlot& slot = slots[i];
        slot.samples.reset(new int16_t[kSoundLength]);
        for (uint32_t s = 0; s < kSoundLength; ++s) {
            slot.samples[s] = static_cast<int16_t>((s * 37 + i * 1000) & 0x3FFF);
        }
        slot.rate = rates[i];
        slot.step = StepFor(slot.rate, 44100);
        slot.end = kSoundLength * kOneSample;
        slot.position = 0;
    }
    return slots;
}

void BM_Mix(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    std::vector<StereoFrame> frames(static_cast<size_t>(count), StereoFrame{0, 0});
    SoundSlots slots = PlayingSlots();
    for (auto _ : state) {
        for (SoundSlot& slot : slots) {
            if (!slot.Sounding()) {
                slot.Restart();
            }
        }
        MixSlots(slots, kAllPlaying, frames.data(), count);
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
