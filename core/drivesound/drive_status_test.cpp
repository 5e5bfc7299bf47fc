// The drive status written to port 0x103 and what it starts, stops and asks
// of the host, in order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/drivesound/drive_sound.h"
#include "core/drivesound/test_files.h"

namespace q17::drivesound {
namespace {

using testing::MemoryFiles;
using testing::MonoWav;

enum class Call { Sync, Schedule, Cancel };

// One call into the host, with the playing mask the device had at that moment.
struct HostCall {
    Call call;
    int32_t delay;
    uint32_t maskThen;
    bool operator==(const HostCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HostCall& c) {
    const char* names[] = {"Sync", "Schedule", "Cancel"};
    return out << "{" << names[static_cast<int>(c.call)] << " " << c.delay << " mask " << c.maskThen
               << "}";
}

HostCall Sync(uint32_t mask) {
    return {Call::Sync, 0, mask};
}
HostCall Schedule(uint32_t mask) {
    return {Call::Schedule, kHeadUpDelay, mask};
}
HostCall Cancel(uint32_t mask) {
    return {Call::Cancel, 0, mask};
}

// Records the calls and keeps the head-ups pending as a scheduler would.
class RecordingHost : public HostLink {
  public:
    explicit RecordingHost(const DriveSound& sound) : sound_(sound) {}

    void SyncSource() override { calls.push_back(Sync(sound_.PlayingMask())); }
    void ScheduleHeadUp(int32_t delay) override {
        calls.push_back({Call::Schedule, delay, sound_.PlayingMask()});
        ++pending;
    }
    void CancelHeadUps() override {
        calls.push_back(Cancel(sound_.PlayingMask()));
        pending = 0;
    }
    // The calls since the last look, which are then forgotten.
    std::vector<HostCall> Take() { return std::exchange(calls, {}); }

    std::vector<HostCall> calls;
    int pending = 0;

  private:
    const DriveSound& sound_;
};

constexpr uint32_t kUp = PlayingBit(kHeadUp);
constexpr uint32_t kDown = PlayingBit(kHeadDown);
constexpr uint32_t kSeeking = PlayingBit(kSeek);

class DriveStatus : public ::testing::Test {
  protected:
    void SetUp() override {
        MemoryFiles files;
        files.Add("headup.wav", MonoWav(22050, std::vector<int16_t>(100, 1)));
        files.Add("headdown.wav", MonoWav(22050, std::vector<int16_t>(100, 2)));
        files.Add("seek.wav", MonoWav(22050, std::vector<int16_t>(100, 4)));
        ASSERT_TRUE(sound_.LoadSounds(files));
        sound_.SetRate(22050);
    }

    void Write(uint32_t value) { sound_.OnDriveStatus(value, host_); }
    void MixFrames(int32_t count) {
        std::vector<StereoFrame> frames(static_cast<size_t>(count), StereoFrame{0, 0});
        sound_.Mix(frames.data(), count);
    }
    uint32_t PositionOf(SlotIndex slot) const { return sound_.Slots()[slot].position / 1024; }
    // Runs the head-ups that are pending, as the scheduler would when due.
    void HeadUpsComeDue() {
        for (; host_.pending > 0; --host_.pending) {
            sound_.OnHeadUp();
        }
    }

    DriveSound sound_;
    RecordingHost host_{sound_};
};

TEST_F(DriveStatus, SameValueTwiceDoesNothingTheSecondTime) {
    Write(0x10);
    MixFrames(5);
    host_.Take();
    Write(0x10);
    EXPECT_THAT(host_.Take(), ::testing::IsEmpty());
    EXPECT_EQ(PositionOf(kSeek), 5u) << "the seek sound is not restarted";
}

TEST_F(DriveStatus, FirstWriteOfZeroMatchesTheStartingStatus) {
    Write(0x00);
    EXPECT_THAT(host_.Take(), ::testing::IsEmpty());
}

TEST_F(DriveStatus, OtherBitsOnlySync) {
    Write(0x11);
    MixFrames(3);
    host_.Take();
    for (const uint32_t value : {0x31u, 0x71u, 0xF1u, 0x80000011u, 0x11u}) {
        Write(value);
        EXPECT_EQ(host_.Take(), (std::vector<HostCall>{Sync(kDown | kSeeking)})) << value;
    }
    EXPECT_EQ(sound_.PlayingMask(), kDown | kSeeking);
    EXPECT_EQ(PositionOf(kSeek), 3u);
    EXPECT_EQ(PositionOf(kHeadDown), 3u);
}

TEST_F(DriveStatus, SeekIsCutOffAtTheFallAndRestartsAtTheNextRise) {
    Write(0x10);
    EXPECT_EQ(host_.Take(), (std::vector<HostCall>{Sync(0)}));
    EXPECT_EQ(sound_.PlayingMask(), kSeeking);
    EXPECT_EQ(PositionOf(kSeek), 0u);
    MixFrames(7);
    Write(0x00);
    EXPECT_EQ(host_.Take(), (std::vector<HostCall>{Sync(kSeeking)}));
    EXPECT_EQ(sound_.PlayingMask(), 0u);
    MixFrames(7);
    EXPECT_EQ(PositionOf(kSeek), 7u) << "a stopped sound does not advance";
    Write(0x10);
    EXPECT_EQ(sound_.PlayingMask(), kSeeking);
    EXPECT_EQ(PositionOf(kSeek), 0u);
}

TEST_F(DriveStatus, HeadDownCancelsPendingHeadUpsAndPlays) {
    Write(0x01);
    EXPECT_EQ(host_.Take(), (std::vector<HostCall>{Sync(0), Cancel(0)}));
    EXPECT_EQ(sound_.PlayingMask(), kDown);
    EXPECT_TRUE(sound_.HeadDown());
}

TEST_F(DriveStatus, HeadReleaseSchedulesTheHeadUpWhichStopsHeadDown) {
    Write(0x02);
    MixFrames(4);
    host_.Take();
    Write(0x00);
    EXPECT_EQ(host_.Take(), (std::vector<HostCall>{Sync(kDown), Schedule(kDown)}));
    EXPECT_EQ(sound_.PlayingMask(), kDown) << "nothing changes before the head-up is due";
    HeadUpsComeDue();
    EXPECT_THAT(host_.Take(), ::testing::IsEmpty()) << "the head-up does not sync";
    EXPECT_EQ(sound_.PlayingMask(), kUp);
    EXPECT_EQ(PositionOf(kHeadUp), 0u);
    EXPECT_FALSE(sound_.HeadDown());
}

TEST_F(DriveStatus, HeadBitBackBeforeTheDelayCancelsTheHeadUpAndPlaysNothing) {
    Write(0x01);
    MixFrames(10);
    Write(0x00);
    Write(0x01);
    EXPECT_EQ(host_.Take(), (std::vector<HostCall>{Sync(0), Cancel(0), Sync(kDown), Schedule(kDown),
                                                   Sync(kDown), Cancel(kDown)}));
    EXPECT_EQ(host_.pending, 0);
    EXPECT_EQ(sound_.PlayingMask(), kDown);
    EXPECT_EQ(PositionOf(kHeadDown), 10u) << "the head-down sound is not started again";
}

TEST_F(DriveStatus, SecondHeadBitRisingOnlyCancels) {
    Write(0x02);
    MixFrames(6);
    host_.Take();
    Write(0x03);
    EXPECT_EQ(host_.Take(), (std::vector<HostCall>{Sync(kDown), Cancel(kDown)}));
    EXPECT_EQ(PositionOf(kHeadDown), 6u);
}

TEST_F(DriveStatus, BitZeroFallingWhileBitOneStaysSetStillSchedulesTheHeadUp) {
    Write(0x02);
    Write(0x03);
    host_.Take();
    Write(0x02);
    EXPECT_EQ(host_.Take(), (std::vector<HostCall>{Sync(kDown), Schedule(kDown)}));
    HeadUpsComeDue();
    EXPECT_EQ(sound_.PlayingMask(), kUp);
    MixFrames(8);
    Write(0x03);
    EXPECT_EQ(host_.Take(), (std::vector<HostCall>{Sync(kUp), Cancel(kUp)}));
    EXPECT_EQ(sound_.PlayingMask(), kDown) << "head down again, the head-up cut off";
    EXPECT_EQ(PositionOf(kHeadDown), 0u);
}

TEST_F(DriveStatus, OneHeadBitForTheOtherCancelsThenSchedules) {
    Write(0x02);
    host_.Take();
    Write(0x01);
    EXPECT_EQ(host_.Take(), (std::vector<HostCall>{Sync(kDown), Cancel(kDown), Schedule(kDown)}));
    EXPECT_EQ(host_.pending, 1);
}

TEST_F(DriveStatus, EachFallingHeadBitSchedulesOneMoreHeadUp) {
    Write(0x03);
    Write(0x01);
    Write(0x00);
    EXPECT_EQ(host_.pending, 2);
    Write(0x02);
    EXPECT_EQ(host_.pending, 0);
}

TEST_F(DriveStatus, SeekAndHeadLoadInOneValue) {
    Write(0x11);
    EXPECT_EQ(host_.Take(), (std::vector<HostCall>{Sync(0), Cancel(kSeeking)}));
    EXPECT_EQ(sound_.PlayingMask(), kDown | kSeeking);
    Write(0x00);
    EXPECT_EQ(host_.Take(), (std::vector<HostCall>{Sync(kDown | kSeeking), Schedule(kDown)}));
    EXPECT_EQ(sound_.PlayingMask(), kDown);
}

TEST_F(DriveStatus, HeadUpReplacesHeadDownMidSound) {
    Write(0x01);
    MixFrames(20);
    Write(0x00);
    HeadUpsComeDue();
    MixFrames(30);
    EXPECT_EQ(PositionOf(kHeadDown), 20u);
    EXPECT_EQ(PositionOf(kHeadUp), 30u);
    Write(0x01);
    EXPECT_EQ(sound_.PlayingMask(), kDown);
    EXPECT_EQ(PositionOf(kHeadDown), 0u);
}

TEST(DriveSoundRate, BeforeTheFirstRateThePlayingSlotAddsItsFirstSampleToEveryFrame) {
    MemoryFiles files;
    files.Add("headdown.wav", MonoWav(22050, {-300, 5, 6}));
    DriveSound sound;
    ASSERT_TRUE(sound.LoadSounds(files));
    RecordingHost host(sound);
    sound.OnDriveStatus(0x01, host);
    std::vector<StereoFrame> frames(6, StereoFrame{10, 20});
    sound.Mix(frames.data(), 6);
    for (const StereoFrame& frame : frames) {
        EXPECT_EQ(frame.left, -290);
        EXPECT_EQ(frame.right, -280);
    }
    EXPECT_EQ(sound.Slots()[kHeadDown].position, 0u);
    sound.SetRate(22050);
    sound.Mix(frames.data(), 3);
    EXPECT_EQ(frames[1].left, -285);
    EXPECT_EQ(frames[2].left, -284);
}

} // namespace
} // namespace q17::drivesound
