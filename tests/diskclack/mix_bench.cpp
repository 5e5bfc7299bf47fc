// Mix timing under Wine: the drive sounds' mix of three playing slots
// beside a reference loop adding one constant to both channels of every
// frame of the same buffer. Prints the median nanoseconds per frame of each.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/drivesound/slot_mix.h"
#include "core/drivesound/test_files.h"
#include "win/clock.h"

namespace {

using namespace q17::drivesound;

constexpr int32_t kBlock = 4096;
constexpr int kRounds = 4000;
constexpr int kRepeats = 9;

template <typename Body> double NanosecondsPerFrame(Body body) {
    const std::int64_t start = q17::win::NowMicroseconds();
    for (int round = 0; round < kRounds; ++round) {
        body();
    }
    const auto elapsedUs = static_cast<double>(q17::win::NowMicroseconds() - start);
    return elapsedUs * 1e3 / (static_cast<double>(kRounds) * kBlock);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    std::vector<StereoFrame> frames(kBlock, StereoFrame{0, 0});
    SoundSlots slots = testing::MixBenchSlots();
    volatile int32_t constant = 3;
    const auto referenceLoop = [&] {
        const int32_t add = constant;
        for (StereoFrame& frame : frames) {
            frame.left += add;
            frame.right += add;
        }
    };
    const auto mixCall = [&] { testing::MixBenchRound(slots, frames.data(), kBlock); };
    // Alternating runs, medians of each: steadier on a busy machine.
    std::vector<double> references, mixes;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        references.push_back(NanosecondsPerFrame(referenceLoop));
        mixes.push_back(NanosecondsPerFrame(mixCall));
    }
    const double reference = Median(references);
    const double mix = Median(mixes);
    std::printf("reference %.3f ns/frame (%.0f Mframes/s)\n", reference, 1e3 / reference);
    std::printf("mix, three slots %.3f ns/frame (%.0f Mframes/s), %.2f x reference\n", mix,
                1e3 / mix, mix / reference);
    return frames[0].left == 0x7FFFFFFF; // keeps the frames observable
}
