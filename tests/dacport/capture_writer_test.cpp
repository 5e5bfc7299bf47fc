// Records a long capture through the module host with settings that must not
// change it, and leaves the file and the list of written samples for the
// Python reader (read_capture.py) to compare.
#include <gtest/gtest.h>

#include <string>

#include "tests/dacport/device_session.h"

namespace q17::dacport::testing {
namespace {

constexpr uint32_t kFrequency = 11025;
constexpr uint32_t kSamples = 40000; // more than one buffer of the capture stream

// Every byte value, then a tune-like pattern that moves through all of them.
uint32_t SampleAt(uint32_t index) {
    return index < 256 ? index : (index * 7 + index / 256) & 0xFF;
}

TEST(DacportCaptureWriter, LeavesACaptureForTheReader) {
    RunFolder folder(L"readback");
    folder.WriteSettings("save=1\r\nfrequency=" + std::to_string(kFrequency) +
                         "\r\nvolume=50\r\npan=1\r\nInterpolate=1\r\n");
    std::vector<uint32_t> written;
    {
        DeviceSession session(44100);
        ASSERT_TRUE(session.Connect());
        for (uint32_t i = 0; i < kSamples; ++i) {
            const uint64_t now = uint64_t{i} * 250; // a 4000 Hz stream
            session.Write(now, 0x10, SampleAt(i));
            session.Write(now, 0x40, 0);
            session.Write(now, 0x40, 1);
            written.push_back(SampleAt(i));
        }
        session.Finish(uint64_t{kSamples} * 250);
    }
    WriteExpectedCapture(folder.path(), kFrequency, kSamples, written);
    EXPECT_EQ(ReadBytes(folder.CaptureFile()).size(), 44u + 4u * kSamples);
}

} // namespace
} // namespace q17::dacport::testing
