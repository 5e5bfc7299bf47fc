// The device's ports: the data port's five steps, the strobe and busy
// handshake, the status read, and capture through the process's one file.
#include "core/dacport/device.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/dacport/test_fakes.h"

namespace q17::dacport {
namespace {

using testing::MemoryFiles;
using testing::RecordingHost;

class DacportDeviceTest : public ::testing::Test {
  protected:
    void AttachWith(DacportDevice& device, DeviceSettings settings) {
        Attach(device, host, settings, slot);
    }
    DeviceSettings Capturing() {
        DeviceSettings settings;
        settings.save = true;
        return settings;
    }
    const std::vector<uint8_t>& FileBytes(size_t index = 0) {
        return files.created.at(index)->bytes;
    }

    RecordingHost host;
    MemoryFiles files;
    testing::ManualClock clock;
    CaptureSlot slot{files, clock};
    DacportDevice device;
};

TEST_F(DacportDeviceTest, StartsSilentAndNotBusy) {
    AttachWith(device, {});
    EXPECT_EQ(device.currentSample, 128u);
    EXPECT_EQ(ReadPort(device), 0xFEu);
    EXPECT_EQ(device.lastStrobe, 1u);
    EXPECT_EQ(device.capture, nullptr);
    EXPECT_TRUE(files.created.empty()) << "save 0 makes no file";
}

TEST_F(DacportDeviceTest, ADataWriteRunsItsStepsInOrder) {
    AttachWith(device, Capturing());
    WritePort(device, kDataPort, 7);
    struct Seen {
        uint32_t busy, sample, count, frames;
    };
    std::vector<Seen> seen;
    host.onSync = [&] {
        seen.push_back(
            {device.busy, device.currentSample, device.sampleCount, device.capture->Frames()});
    };
    WritePort(device, kStrobePort, 0);
    WritePort(device, kStrobePort, 1);
    WritePort(device, kDataPort, 200);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].busy, 1u) << "busy is set before the host mixes";
    EXPECT_EQ(seen[0].sample, 7u) << "the host mixes up to now with the old sample";
    EXPECT_EQ(seen[0].count, 1u);
    EXPECT_EQ(seen[0].frames, 1u);
    EXPECT_EQ(device.currentSample, 200u);
    EXPECT_EQ(device.sampleCount, 2u);
    EXPECT_EQ(device.capture->Frames(), 2u);
}

TEST_F(DacportDeviceTest, TheSameValueTwiceSyncsTwiceAndRecordsTwoFrames) {
    AttachWith(device, Capturing());
    WritePort(device, kDataPort, 90);
    WritePort(device, kDataPort, 90);
    EXPECT_EQ(host.syncs, 2);
    EXPECT_EQ(device.sampleCount, 2u);
    Detach(device, slot);
    const std::vector<uint8_t> expected = {0, 0xDA, 0, 0xDA, 0, 0xDA, 0, 0xDA};
    EXPECT_EQ(std::vector<uint8_t>(FileBytes().begin() + 44, FileBytes().end()), expected);
    EXPECT_EQ(testing::Read32(FileBytes(), 40), 8u);
}

TEST_F(DacportDeviceTest, CountsAndSyncsWithCaptureOff) {
    AttachWith(device, {});
    for (uint32_t value : {1u, 2u, 3u}) {
        WritePort(device, kDataPort, value);
    }
    EXPECT_EQ(host.syncs, 3);
    EXPECT_EQ(device.sampleCount, 3u);
    EXPECT_EQ(device.currentSample, 3u);
}

TEST_F(DacportDeviceTest, TheDataPortKeepsTheLowByte) {
    AttachWith(device, {});
    WritePort(device, kDataPort, 0x1FF);
    EXPECT_EQ(device.currentSample, 0xFFu);
    WritePort(device, kDataPort, 0xFFFFFF80);
    EXPECT_EQ(device.currentSample, 0x80u);
}

TEST_F(DacportDeviceTest, OtherPortsChangeNothing) {
    AttachWith(device, Capturing());
    for (uint32_t port : {0x00u, 0x11u, 0x3Fu, 0x41u, 0x110u, 0xFFFFFFFFu}) {
        WritePort(device, port, 0);
    }
    EXPECT_EQ(host.syncs, 0);
    EXPECT_EQ(device.sampleCount, 0u);
    EXPECT_EQ(device.currentSample, 128u);
    EXPECT_EQ(ReadPort(device), 0xFEu);
    EXPECT_EQ(device.lastStrobe, 1u);
    EXPECT_EQ(device.capture->Frames(), 0u);
}

TEST_F(DacportDeviceTest, APrinterStyleHandshakeClearsBusy) {
    AttachWith(device, {});
    WritePort(device, kDataPort, 60);
    EXPECT_EQ(ReadPort(device), 0xFFu);
    WritePort(device, kStrobePort, 0);
    EXPECT_EQ(ReadPort(device), 0xFFu);
    WritePort(device, kStrobePort, 1);
    EXPECT_EQ(ReadPort(device), 0xFEu);
}

struct HandshakeRow {
    uint32_t busy, lastStrobe; // before
    uint32_t port, value;
    uint32_t busyAfter, lastStrobeAfter;
};

void PrintTo(const HandshakeRow& row, std::ostream* out) {
    *out << "busy" << row.busy << "_strobe" << row.lastStrobe << "_port" << row.port << "_value"
         << row.value;
}

class DacportHandshake : public DacportDeviceTest,
                         public ::testing::WithParamInterface<HandshakeRow> {};

TEST_P(DacportHandshake, FollowsTheTable) {
    const HandshakeRow& row = GetParam();
    AttachWith(device, {});
    device.busy = row.busy;
    device.lastStrobe = row.lastStrobe;
    WritePort(device, row.port, row.value);
    EXPECT_EQ(device.busy, row.busyAfter);
    EXPECT_EQ(device.lastStrobe, row.lastStrobeAfter);
    EXPECT_EQ(ReadPort(device), 0xFEu | row.busyAfter);
}

INSTANTIATE_TEST_SUITE_P(Rows, DacportHandshake,
                         ::testing::Values(
                             // A sample sets busy and leaves the strobe.
                             HandshakeRow{0, 0, 0x10, 5, 1, 0}, HandshakeRow{0, 1, 0x10, 5, 1, 1},
                             HandshakeRow{1, 0, 0x10, 5, 1, 0}, HandshakeRow{1, 1, 0x10, 5, 1, 1},
                             // The strobe falling sets busy.
                             HandshakeRow{0, 1, 0x40, 0, 1, 0}, HandshakeRow{1, 1, 0x40, 0, 1, 0},
                             // The strobe rising clears busy.
                             HandshakeRow{1, 0, 0x40, 1, 0, 1}, HandshakeRow{0, 0, 0x40, 1, 0, 1},
                             // A repeated strobe changes nothing.
                             HandshakeRow{0, 1, 0x40, 1, 0, 1}, HandshakeRow{1, 1, 0x40, 1, 1, 1},
                             HandshakeRow{0, 0, 0x40, 0, 0, 0}, HandshakeRow{1, 0, 0x40, 0, 1, 0},
                             // Only bit 0 of a strobe write counts.
                             HandshakeRow{0, 1, 0x40, 0xFE, 1, 0},
                             HandshakeRow{1, 0, 0x40, 0xFFFFFFFF, 0, 1},
                             HandshakeRow{0, 0, 0x40, 0x80, 0, 0}));

TEST_F(DacportDeviceTest, ASecondCapturingDeviceRunsWithCaptureOff) {
    DacportDevice second;
    AttachWith(device, Capturing());
    WritePort(device, kDataPort, 1);
    DeviceSettings other = Capturing();
    other.frequency = 22050;
    AttachWith(second, other);
    EXPECT_EQ(second.capture, nullptr);
    WritePort(second, kDataPort, 2);
    EXPECT_EQ(second.sampleCount, 1u);
    Detach(second, slot);
    ASSERT_EQ(files.created.size(), 1u);
    EXPECT_EQ(FileBytes().size(), 44u) << "the first device's file is untouched";
    Detach(device, slot);
    EXPECT_EQ(testing::Read32(FileBytes(), 24), 4000u);
    EXPECT_EQ(testing::Read32(FileBytes(), 40), 4u);
}

struct FlushTrigger {
    const char* name;
    void (*call)(DacportDevice& device);
    uint32_t framesOnDisk;
};

void PrintTo(const FlushTrigger& trigger, std::ostream* out) {
    *out << trigger.name;
}

class DacportWallFlush : public DacportDeviceTest,
                         public ::testing::WithParamInterface<FlushTrigger> {};

// A sample that waits in the buffer reaches the file at the first port write
// or Mix call a second of wall time after the last flush.
TEST_P(DacportWallFlush, ComesWithEveryPortWriteAndMixCall) {
    AttachWith(device, Capturing());
    WritePort(device, kDataPort, 1);
    clock.now = 999;
    GetParam().call(device);
    EXPECT_EQ(FileBytes().size(), 44u) << "not yet a second";
    clock.now = 1000;
    GetParam().call(device);
    const uint32_t frames = GetParam().framesOnDisk;
    EXPECT_EQ(FileBytes().size(), 44u + 4 * frames);
    EXPECT_EQ(testing::Read32(FileBytes(), 40), 4 * frames);
    EXPECT_EQ(testing::Read32(FileBytes(), 4), 36 + 4 * frames);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, DacportWallFlush,
    ::testing::Values(
        // A data write records its frame before the check: three by then.
        FlushTrigger{"dataWrite", [](DacportDevice& d) { WritePort(d, kDataPort, 2); }, 3},
        FlushTrigger{"strobeWrite", [](DacportDevice& d) { WritePort(d, kStrobePort, 0); }, 1},
        FlushTrigger{"mix",
                     [](DacportDevice& d) {
                         StereoFrame frames[4] = {};
                         Mix(d, frames, 4);
                     },
                     1},
        FlushTrigger{"mixOfNoFrames", [](DacportDevice& d) { Mix(d, nullptr, 0); }, 1}));

TEST_F(DacportDeviceTest, AttachesWithCaptureOffWhenTheFileCannotBeMade) {
    files.fail = true;
    AttachWith(device, Capturing());
    EXPECT_EQ(device.capture, nullptr);
    WritePort(device, kDataPort, 3);
    EXPECT_EQ(device.currentSample, 3u);
}

TEST_F(DacportDeviceTest, DetachWithoutSamplesLeavesAnEmptyValidFile) {
    AttachWith(device, Capturing());
    Detach(device, slot);
    EXPECT_EQ(FileBytes().size(), 44u);
    EXPECT_EQ(testing::Read32(FileBytes(), 40), 0u);
    EXPECT_EQ(testing::Read32(FileBytes(), 4), 36u);
    EXPECT_EQ(device.capture, nullptr);
}

struct RateCase {
    uint32_t rate, step;
};

void PrintTo(const RateCase& rate, std::ostream* out) {
    *out << rate.rate << "Hz";
}

class DacportRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(DacportRate, KeepsTheStepOfThe4000HzStream) {
    DacportDevice device;
    EXPECT_TRUE(SetRate(device, GetParam().rate));
    EXPECT_EQ(device.step, GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Cases, DacportRate,
                         ::testing::Values(RateCase{4000, 1024}, RateCase{8000, 512},
                                           RateCase{44100, 92}, RateCase{48000, 85},
                                           RateCase{1, 4096000}, RateCase{0, 0},
                                           RateCase{5000000, 1}, RateCase{0xFFFFFFFF, 1}));

} // namespace
} // namespace q17::dacport
