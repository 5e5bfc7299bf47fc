// The mixer: the pan table, the volume, held samples and the Interpolate ramp.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <vector>

#include "core/dacport/device.h"
#include "core/dacport/test_fakes.h"

namespace q17::dacport {
namespace {

using testing::MemoryFiles;
using testing::RecordingHost;

class DacportMixTest : public ::testing::Test {
  protected:
    void AttachWith(int32_t volume, int32_t pan, bool interpolate = false) {
        DeviceSettings settings;
        settings.volume = volume;
        settings.pan = pan;
        settings.interpolate = interpolate;
        Attach(device, host, settings, slot);
    }
    // The left channel of count frames mixed into silence.
    std::vector<int32_t> MixLeft(int32_t count) {
        std::vector<StereoFrame> frames(count, StereoFrame{0, 0});
        Mix(device, frames.data(), count);
        std::vector<int32_t> left;
        for (const StereoFrame& frame : frames) {
            left.push_back(frame.left);
        }
        return left;
    }

    RecordingHost host;
    MemoryFiles files;
    testing::ManualClock clock;
    CaptureSlot slot{files, clock};
    DacportDevice device;
};

struct PanCase {
    int32_t pan;
    StereoFrame expected; // from {1000, -2000} with v = 14400
};

void PrintTo(const PanCase& pan, std::ostream* out) {
    *out << "pan=" << pan.pan;
}

class DacportMixPan : public DacportMixTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(DacportMixPan, FollowsThePanTable) {
    AttachWith(100, GetParam().pan);
    WritePort(device, kDataPort, 200); // v = (200 - 128) * 100 * 2
    std::vector<StereoFrame> frames(5, StereoFrame{1000, -2000});
    Mix(device, frames.data(), 5);
    for (const StereoFrame& frame : frames) {
        EXPECT_EQ(frame.left, GetParam().expected.left);
        EXPECT_EQ(frame.right, GetParam().expected.right);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DacportMixPan,
                         ::testing::Values(PanCase{0, {1000, -2000}}, PanCase{1, {15400, -2000}},
                                           PanCase{2, {1000, 12400}}, PanCase{3, {15400, 12400}},
                                           PanCase{4, {14400, 14400}}, PanCase{7, {14400, 14400}},
                                           PanCase{-1, {14400, 14400}},
                                           PanCase{INT32_MIN, {14400, 14400}}));

struct VolumeCase {
    int32_t volume;
    uint32_t sample;
    int32_t value;
};

void PrintTo(const VolumeCase& volume, std::ostream* out) {
    *out << "volume=" << volume.volume << ",sample=" << volume.sample;
}

class DacportMixVolume : public DacportMixTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(DacportMixVolume, ScalesTheSignedSample) {
    AttachWith(GetParam().volume, 3);
    WritePort(device, kDataPort, GetParam().sample);
    EXPECT_EQ(MixLeft(3), std::vector<int32_t>(3, GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Cases, DacportMixVolume,
                         ::testing::Values(VolumeCase{127, 0, -32512}, VolumeCase{127, 255, 32258},
                                           VolumeCase{127, 128, 0}, VolumeCase{72, 129, 144},
                                           VolumeCase{0, 0, 0}, VolumeCase{0, 255, 0},
                                           VolumeCase{80, 127, -160}));

TEST_F(DacportMixTest, NoFrameIsTouchedForACountOfZeroOrLess) {
    AttachWith(127, 7);
    WritePort(device, kDataPort, 0);
    std::vector<StereoFrame> frames(2, StereoFrame{5, 6});
    Mix(device, frames.data(), 0);
    Mix(device, frames.data(), -4);
    EXPECT_EQ(frames[0].left, 5);
    EXPECT_EQ(frames[1].right, 6);
}

TEST_F(DacportMixTest, MixesOnlyTheFramesAskedFor) {
    AttachWith(127, 7);
    WritePort(device, kDataPort, 0);
    std::vector<StereoFrame> frames(4, StereoFrame{5, 6});
    Mix(device, frames.data(), 3);
    EXPECT_EQ(frames[2].left, -32512);
    EXPECT_EQ(frames[3].left, 5);
    EXPECT_EQ(frames[3].right, 6);
}

TEST_F(DacportMixTest, NeverClips) {
    AttachWith(127, 3);
    WritePort(device, kDataPort, 255);
    StereoFrame frame{INT32_MAX - 10, 40000};
    Mix(device, &frame, 1);
    EXPECT_EQ(frame.left, INT32_MIN + 32258 - 11);
    EXPECT_EQ(frame.right, 72258);
}

TEST_F(DacportMixTest, HoldsTheSampleAcrossCallsUntilTheNextWrite) {
    AttachWith(64, 3);
    SetRate(device, 44100);
    WritePort(device, kDataPort, 0);
    EXPECT_EQ(MixLeft(300), std::vector<int32_t>(300, -16384));
    EXPECT_EQ(MixLeft(2), std::vector<int32_t>(2, -16384));
}

// The ramp's levels, derived frame by frame from its definition: the level
// moves step/1024 of the way from the start to the target per output frame.
std::vector<int32_t> ExpectedRamp(int32_t from, int32_t to, int32_t step, int32_t volume,
                                  int32_t count) {
    std::vector<int32_t> values;
    for (int32_t frame = 1; frame <= count; ++frame) {
        const int64_t position = std::min<int64_t>(int64_t{step} * frame, 1024);
        const int64_t level = int64_t{from} * 1024 + (to - from) * 1024 * position / 1024;
        values.push_back(static_cast<int32_t>((level - 128 * 1024) * volume * 2 / 1024));
    }
    return values;
}

TEST_F(DacportMixTest, InterpolationRampsOverOneSamplePeriod) {
    AttachWith(64, 3, true);
    SetRate(device, 44100); // step 92: the ramp takes 12 frames
    WritePort(device, kDataPort, 0);
    const std::vector<int32_t> mixed = MixLeft(20);
    EXPECT_EQ(mixed, ExpectedRamp(128, 0, 92, 64, 20));
    EXPECT_NE(mixed[0], -16384);
    EXPECT_EQ(mixed[10], -16192);
    EXPECT_EQ(mixed[11], -16384) << "the ramp ends on the held value";
}

TEST_F(DacportMixTest, ARampSplitOverCallsGivesTheSameFrames) {
    AttachWith(100, 3, true);
    SetRate(device, 22050);
    WritePort(device, kDataPort, 250);
    std::vector<int32_t> mixed = MixLeft(3);
    for (int32_t count : {1, 0, 2, 10}) {
        const std::vector<int32_t> more = MixLeft(count);
        mixed.insert(mixed.end(), more.begin(), more.end());
    }
    EXPECT_EQ(mixed, ExpectedRamp(128, 250, 185, 100, 16));
}

TEST_F(DacportMixTest, ANewSampleMidRampStartsFromTheLevelReached) {
    AttachWith(64, 3, true);
    SetRate(device, 44100);
    WritePort(device, kDataPort, 0);
    const int32_t before = MixLeft(6).back();
    WritePort(device, kDataPort, 255);
    const std::vector<int32_t> after = MixLeft(14);
    // One frame moves at most 92/1024 of the 255-sample distance.
    const int32_t largestMove = 255 * 64 * 2 * 92 / 1024 + 1;
    EXPECT_LE(std::abs(after[0] - before), largestMove);
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));
    EXPECT_EQ(after.back(), (255 - 128) * 64 * 2);
}

TEST_F(DacportMixTest, InterpolationFollowsThePanTable) {
    for (int32_t pan : {0, 1, 2, 3, 9}) {
        AttachWith(50, pan, true);
        SetRate(device, 44100);
        WritePort(device, kDataPort, 0);
        StereoFrame frame{100, 200};
        Mix(device, &frame, 1);
        const int32_t v = ExpectedRamp(128, 0, 92, 50, 1)[0];
        const StereoFrame expected = pan == 0   ? StereoFrame{100, 200}
                                     : pan == 1 ? StereoFrame{100 + v, 200}
                                     : pan == 2 ? StereoFrame{100, 200 + v}
                                     : pan == 3 ? StereoFrame{100 + v, 200 + v}
                                                : StereoFrame{v, v};
        EXPECT_EQ(frame.left, expected.left) << "pan " << pan;
        EXPECT_EQ(frame.right, expected.right) << "pan " << pan;
    }
}

struct HoldCase {
    bool interpolate;
    uint32_t rate;
};

void PrintTo(const HoldCase& hold, std::ostream* out) {
    *out << "interpolate=" << hold.interpolate << ",rate=" << hold.rate;
}

class DacportMixHold : public DacportMixTest, public ::testing::WithParamInterface<HoldCase> {};

// Interpolation off, an output rate of 4000 Hz (one frame per sample) and an
// unknown rate all give the plain held output.
TEST_P(DacportMixHold, GivesTheHeldSampleFromTheFirstFrame) {
    AttachWith(90, 3, GetParam().interpolate);
    SetRate(device, GetParam().rate);
    for (uint32_t sample : {0u, 255u, 17u}) {
        WritePort(device, kDataPort, sample);
        const int32_t held = (static_cast<int32_t>(sample) - 128) * 90 * 2;
        EXPECT_EQ(MixLeft(4), std::vector<int32_t>(4, held)) << "sample " << sample;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DacportMixHold,
                         ::testing::Values(HoldCase{false, 44100}, HoldCase{false, 0},
                                           HoldCase{true, 4000}, HoldCase{true, 0},
                                           HoldCase{true, 3000}));

} // namespace
} // namespace q17::dacport
