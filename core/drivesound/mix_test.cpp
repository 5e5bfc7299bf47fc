// Mixed output checked sample for sample against values worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <ostream>
#include <vector>

#include "core/drivesound/drive_sound.h"
#include "core/drivesound/slot_mix.h"
#include "core/drivesound/test_files.h"

namespace q17::drivesound {
namespace {

using testing::MemoryFiles;
using testing::MonoWav;
using testing::NoHost;

struct Sound {
    uint32_t rate;
    std::vector<int16_t> samples;
};

// A device whose head-down and seek sounds are the ones given, both started.
class Mixing : public ::testing::Test {
  protected:
    void Load(const Sound& headDown, const Sound& seek, uint32_t outputRate) {
        MemoryFiles files;
        files.Add("headdown.wav", MonoWav(headDown.rate, headDown.samples));
        files.Add("seek.wav", MonoWav(seek.rate, seek.samples));
        ASSERT_TRUE(sound_.LoadSounds(files));
        sound_.SetRate(outputRate);
    }
    void Start(uint32_t status) { sound_.OnDriveStatus(status, host_); }
    // The left values after mixing count frames that held base; checks that
    // right got the same.
    std::vector<int32_t> MixOnto(int32_t base, int32_t count) {
        std::vector<StereoFrame> frames(static_cast<size_t>(count), StereoFrame{base, -base});
        sound_.Mix(frames.data(), count);
        std::vector<int32_t> left;
        for (const StereoFrame& frame : frames) {
            EXPECT_EQ(frame.right + base, frame.left - base) << "both channels get the same sample";
            left.push_back(frame.left - base);
        }
        return left;
    }

    DriveSound sound_;
    NoHost host_;
};

struct RateCase {
    const char* name;
    uint32_t fileRate;
    uint32_t outputRate;
    std::vector<int16_t> samples;
    std::vector<int32_t> expected;
};

std::ostream& operator<<(std::ostream& out, const RateCase& c) {
    return out << c.name;
}

class MixAtRate : public Mixing, public ::testing::WithParamInterface<RateCase> {};

TEST_P(MixAtRate, GivesTheNearestEarlierSampleUntilTheEnd) {
    const RateCase& c = GetParam();
    Load({c.fileRate, {}}, {c.fileRate, c.samples}, c.outputRate);
    Start(0x10);
    EXPECT_EQ(MixOnto(1000, static_cast<int32_t>(c.expected.size())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, MixAtRate,
    ::testing::Values(
        RateCase{"OneToOne", 22050, 22050, {100, -200, 300}, {100, -200, 300, 0, 0}},
        RateCase{"OneToTwo", 11025, 22050, {100, -200, 300}, {100, 100, -200, -200, 300, 300, 0}},
        RateCase{"From44100To22050", 44100, 22050, {1, 2, 3, 4, 5}, {1, 3, 5, 0, 0}},
        RateCase{"From22050To44100", 22050, 44100, {-7, 9}, {-7, -7, 9, 9, 0}},
        // Step 470: positions 0, 470, 940, 1410, 1880, 2350, 2820, 3290 (past 3072).
        RateCase{"From22050To48000", 22050, 48000, {10, 20, 30}, {10, 10, 10, 20, 20, 30, 30, 0}},
        RateCase{"FullRangeSignExtended", 8000, 8000, {-32768, 32767, -1}, {-32768, 32767, -1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mixing, PlayingSlotsAreSummedFromTheFirstFrame) {
    Load({22050, {1, 2, 3, 4}}, {22050, {100, 200}}, 22050);
    Start(0x11);
    EXPECT_EQ(MixOnto(50, 5), (std::vector<int32_t>{101, 202, 3, 4, 0}));
}

TEST(MixSlots, ThreeSlotsOfDifferentLengthsAndSteps) {
    SoundSlots slots;
    const std::vector<std::vector<int16_t>> sounds = {{1, 2, 3}, {10, 20, 30, 40, 50}, {-100}};
    const uint32_t steps[] = {1024, 512, 1024};
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].samples.reset(new int16_t[sounds[i].size()]);
        std::copy(sounds[i].begin(), sounds[i].end(), slots[i].samples.get());
        slots[i].end = static_cast<uint32_t>(sounds[i].size()) * 1024;
        slots[i].step = steps[i];
    }
    slots[1].position = 1024; // the second one already under way
    std::vector<StereoFrame> frames(10, StereoFrame{0, 1});
    MixSlots(slots, 0x7, frames.data(), 9);
    const std::vector<int32_t> expected = {-79, 22, 33, 30, 40, 40, 50, 50, 0, 0};
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].left, expected[i]) << "frame " << i;
        EXPECT_EQ(frames[i].right, expected[i] + 1) << "frame " << i;
    }
    EXPECT_EQ(slots[0].position, 3u * 1024);
    EXPECT_EQ(slots[1].position, 5u * 1024);
    EXPECT_EQ(slots[2].position, 1u * 1024);
}

// The mix as the plain loop over each slot and frame, for comparison.
void PlainMix(SoundSlots& slots, uint32_t mask, std::vector<StereoFrame>& frames, int32_t count) {
    for (uint32_t index = 0; index < kSlotCount; ++index) {
        SoundSlot& slot = slots[index];
        if (!(mask & (1u << index)) || slot.Empty()) {
            continue;
        }
        for (int32_t i = 0; i < count && slot.position < slot.end; ++i) {
            const int32_t sample = slot.samples[slot.position >> kFractionBits];
            frames[static_cast<size_t>(i)].left += sample;
            frames[static_cast<size_t>(i)].right += sample;
            slot.position += slot.step;
        }
    }
}

SoundSlots SlotsAt(const uint32_t (&steps)[kSlotCount], const uint32_t (&positions)[kSlotCount]) {
    SoundSlots slots;
    const uint32_t lengths[] = {700, 1300, 2};
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].samples.reset(new int16_t[lengths[i]]);
        for (uint32_t s = 0; s < lengths[i]; ++s) {
            slots[i].samples[s] = static_cast<int16_t>(s * 7919 + i * 31);
        }
        slots[i].end = lengths[i] * kOneSample;
        slots[i].step = steps[i];
        slots[i].position = positions[i];
    }
    return slots;
}

TEST(MixSlots, EveryStepAndStartingFractionMixesAsThePlainLoop) {
    const uint32_t steps[] = {1024, 512, 256, 470, 2048, 1536, 0};
    const uint32_t positions[] = {0, 1, 255, 511, 512, 700, 1023, 600 * 1024 + 777};
    const int32_t counts[] = {1, 3, 511, 512, 513, 1500};
    const uint32_t masks[] = {0x1, 0x3, 0x7, 0x6};
    size_t round = 0;
    for (uint32_t step : steps) {
        for (uint32_t position : positions) {
            for (int32_t count : counts) {
                // Each step in turn in each slot, so in each place of the mix;
                // every fifth round all three slots have the same step.
                const uint32_t mask = masks[round % std::size(masks)];
                const bool sameSteps = round % 5 == 4;
                const uint32_t others[] = {sameSteps ? step : 1024 - step / 2,
                                           sameSteps ? step : step * 3 / 4};
                uint32_t slotSteps[kSlotCount];
                for (size_t s = 0; s < kSlotCount; ++s) {
                    const size_t place = (s + round) % kSlotCount;
                    slotSteps[s] = place == 0 ? step : others[place - 1];
                }
                ++round;
                const uint32_t slotPositions[] = {position, position / 3, position & 1023};
                SoundSlots mixed = SlotsAt(slotSteps, slotPositions);
                SoundSlots plain = SlotsAt(slotSteps, slotPositions);
                std::vector<StereoFrame> mixedFrames(1500, StereoFrame{5, -5});
                std::vector<StereoFrame> plainFrames = mixedFrames;
                MixSlots(mixed, mask, mixedFrames.data(), count);
                PlainMix(plain, mask, plainFrames, count);
                SCOPED_TRACE(::testing::Message() << "step " << step << ", position " << position
                                                  << ", count " << count << ", mask " << mask);
                for (size_t i = 0; i < plainFrames.size(); ++i) {
                    ASSERT_EQ(mixedFrames[i].left, plainFrames[i].left) << "frame " << i;
                    ASSERT_EQ(mixedFrames[i].right, plainFrames[i].right) << "frame " << i;
                }
                for (size_t s = 0; s < kSlotCount; ++s) {
                    ASSERT_EQ(mixed[s].position, plain[s].position) << "slot " << s;
                }
            }
        }
    }
}

TEST(MixSlots, OnlyTheSlotsOfTheMaskPlay) {
    SoundSlots slots;
    for (SoundSlot& slot : slots) {
        slot.samples.reset(new int16_t[1]{7});
        slot.end = 1024;
        slot.step = 1024;
    }
    StereoFrame frame{0, 0};
    MixSlots(slots, 0x5, &frame, 1);
    EXPECT_EQ(frame.left, 14);
    EXPECT_EQ(slots[1].position, 0u);
}

TEST_F(Mixing, PositionCarriesOverToTheNextCall) {
    Load({22050, {}}, {11025, {10, 20, 30}}, 22050);
    Start(0x10);
    EXPECT_EQ(MixOnto(0, 3), (std::vector<int32_t>{10, 10, 20}));
    EXPECT_EQ(MixOnto(0, 4), (std::vector<int32_t>{20, 30, 30, 0}));
    EXPECT_EQ(MixOnto(0, 2), (std::vector<int32_t>{0, 0})) << "an ended sound stays silent";
    Start(0x00);
    Start(0x10);
    EXPECT_EQ(MixOnto(0, 2), (std::vector<int32_t>{10, 10})) << "until it is restarted";
}

TEST_F(Mixing, NoClipping) {
    Load({8000, {32767, -32768}}, {8000, {32767, -32768}}, 8000);
    Start(0x11);
    EXPECT_EQ(MixOnto(0, 2), (std::vector<int32_t>{65534, -65536}));
    std::vector<StereoFrame> frames{{INT32_MAX, INT32_MIN}};
    Start(0x00);
    Start(0x10);
    sound_.Mix(frames.data(), 1);
    EXPECT_EQ(frames[0].left, INT32_MIN + 32766) << "32-bit values wrap as the hardware adds";
    EXPECT_EQ(frames[0].right, INT32_MIN + 32767);
}

TEST_F(Mixing, NothingIsTouchedForNoFramesOrANegativeCount) {
    Load({22050, {5}}, {22050, {5}}, 22050);
    Start(0x11);
    StereoFrame frame{3, 4};
    sound_.Mix(&frame, 0);
    sound_.Mix(&frame, -8);
    EXPECT_EQ(frame.left, 3);
    EXPECT_EQ(frame.right, 4);
    EXPECT_EQ(MixOnto(0, 1), (std::vector<int32_t>{10}));
}

TEST_F(Mixing, StoppedAndEmptySlotsAddNothing) {
    Load({22050, {5, 5, 5}}, {22050, {7, 7, 7}}, 22050);
    Start(0x11);
    sound_.OnHeadUp(); // stops the head-down sound, starts the empty head-up slot
    EXPECT_EQ(MixOnto(0, 2), (std::vector<int32_t>{7, 7}));
}

TEST_F(Mixing, StepSoLargeThatThePositionWrapsMixesAsThePlainLoop) {
    // 4194303 Hz × 1024 is 0xFFFFFC00; at an output rate of 1 that is the step.
    Load({22050, {}}, {4194303, {1, 2, 3, 4}}, 4194303);
    Start(0x10);
    EXPECT_EQ(MixOnto(0, 2), (std::vector<int32_t>{1, 2}));
    sound_.SetRate(1);
    // From 2048: 2048 + 0xFFFFFC00 wraps to 1024, then to 0, then 0xFFFFFC00 ends it.
    EXPECT_EQ(MixOnto(0, 5), (std::vector<int32_t>{3, 2, 1, 0, 0}));
}

} // namespace
} // namespace q17::drivesound
