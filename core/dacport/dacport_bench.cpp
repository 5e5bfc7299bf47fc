// Speed of the mixer per pan mode and of a data-port write with capture on,
// beside a reference loop that adds one constant to both channels of every
// frame. Prints the time per frame (mixing) and per call (writes).
#include <benchmark/benchmark.h>

#include <time.h>
#include <vector>

#include "core/dacport/device.h"

namespace q17::dacport {
namespace {

constexpr int32_t kFrames = 4096;

// A sink that keeps nothing, so that the buffer's cost is measured, not a disk.
class DiscardingSink : public CaptureSink {
  public:
    bool Append(const uint8_t* bytes, size_t count) override {
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(count);
        return true;
    }
    bool Overwrite(uint32_t, const uint8_t*, size_t) override { return true; }
    bool Truncate(uint64_t) override { return true; }
};

class DiscardingFiles : public CaptureFiles {
  public:
    std::unique_ptr<CaptureSink> Create() override { return std::make_unique<DiscardingSink>(); }
};

// The system's tick-granular clock, as the DLL reads the tick count.
class CoarseClock : public WallClock {
  public:
    uint64_t NowMilliseconds() override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        return static_cast<uint64_t>(now.tv_sec) * 1000 +
               static_cast<uint64_t>(now.tv_nsec) / 1000000;
    }
};

class IdleHost : public SoundSync {
  public:
    void SyncSound() override { benchmark::ClobberMemory(); }
};

// Seconds per mixed frame, printed with an SI prefix (n for ns, p for ps).
void PerFrame(benchmark::State& state) {
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

__attribute__((noinline)) void ReferenceLoop(StereoFrame* frames, int32_t count, int32_t value) {
    for (int32_t i = 0; i < count; ++i) {
        frames[i].left += value;
        frames[i].right += value;
    }
}

void BM_ReferenceLoop(benchmark::State& state) {
    std::vector<StereoFrame> frames(kFrames, StereoFrame{0, 0});
    int32_t value = 1;
    int32_t count = kFrames; // not a constant to the compiler, as for the mixer
    benchmark::DoNotOptimize(count);
    for (auto _ : state) {
        ReferenceLoop(frames.data(), count, value);
        benchmark::DoNotOptimize(frames.data());
        benchmark::ClobberMemory();
        value = -value;
    }
    PerFrame(state);
}
BENCHMARK(BM_ReferenceLoop);

void BM_Mix(benchmark::State& state) {
    IdleHost host;
    DiscardingFiles files;
    CoarseClock clock;
    CaptureSlot slot(files, clock);
    DeviceSettings settings;
    settings.pan = static_cast<int32_t>(state.range(0));
    settings.interpolate = state.range(1) != 0;
    DacportDevice device;
    Attach(device, host, settings, slot);
    SetRate(device, 44100);
    std::vector<StereoFrame> frames(kFrames, StereoFrame{0, 0});
    uint32_t sample = 0;
    for (auto _ : state) {
        WritePort(device, kDataPort, sample);
        Mix(device, frames.data(), kFrames);
        benchmark::DoNotOptimize(frames.data());
        benchmark::ClobberMemory();
        sample = 255 - sample;
    }
    PerFrame(state);
}
BENCHMARK(BM_Mix)
    ->ArgNames({"pan", "interpolate"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({7, 0})
    ->Args({3, 1});

void BM_WritePortCapturing(benchmark::State& state) {
    IdleHost host;
    DiscardingFiles files;
    CoarseClock clock;
    CaptureSlot slot(files, clock);
    DeviceSettings settings;
    settings.save = true;
    DacportDevice device;
    Attach(device, host, settings, slot);
    uint32_t value = 0;
    for (auto _ : state) {
        WritePort(device, kDataPort, value++ & 0xFF);
    }
    benchmark::DoNotOptimize(device.sampleCount);
}
BENCHMARK(BM_WritePortCapturing);

} // namespace
} // namespace q17::dacport

BENCHMARK_MAIN();
