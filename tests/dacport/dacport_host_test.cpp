// The real Dacport.q17 under the module host: the record, the settings file,
// the ports and handshake, the mixed output and the capture file.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>

#include "standin/modhost/loaded_library.h"
#include "tests/dacport/device_session.h"
#include "tests/dacport/raw_connection.h"

namespace q17::dacport::testing {
namespace {

constexpr uint32_t kData = 0x10;
constexpr uint32_t kStrobe = 0x40;

// A run folder named for the running test.
std::wstring TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return std::wstring(name.begin(), name.end());
}

class DacportHost : public ::testing::Test {
  protected:
    RunFolder folder{TestName()};

    std::vector<uint8_t> CaptureBytes() { return ReadBytes(folder.CaptureFile()); }
    std::vector<uint8_t> CapturedFrames() {
        const std::vector<uint8_t> bytes = CaptureBytes();
        return bytes.size() < 44 ? bytes : std::vector<uint8_t>(bytes.begin() + 44, bytes.end());
    }
};

std::vector<int32_t> Left(const std::vector<abi::StereoFrame>& frames) {
    std::vector<int32_t> left;
    for (const abi::StereoFrame& frame : frames) {
        left.push_back(frame.left);
    }
    return left;
}

TEST_F(DacportHost, FillsTheRecordWithItsPortsAndCallbacks) {
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    const std::regex filled("host: record: connected 1, write ports \\[0x10 0x40\\], read ports "
                            "\\[0x40\\], Mix module\\+0x[0-9A-F]+, SetRate module\\+0x[0-9A-F]+, "
                            "WritePort module\\+0x[0-9A-F]+, ReadPort module\\+0x[0-9A-F]+$");
    EXPECT_EQ(
        std::count_if(session.log().begin(), session.log().end(),
                      [&](const std::string& line) { return std::regex_search(line, filled); }),
        1);
    EXPECT_EQ(session.LinesWith("changed the host's words"), 0);
    session.Finish(0);
    EXPECT_EQ(session.LinesWith("host< Disconnect(device1) = true"), 1);
}

struct RefusedRecord {
    uint32_t size, version;
};

void PrintTo(const RefusedRecord& record, std::ostream* out) {
    *out << record.size << "," << record.version;
}

class DacportRefuses : public DacportHost, public ::testing::WithParamInterface<RefusedRecord> {};

TEST_P(DacportRefuses, ARecordWithWrongCheckWordsUntouched) {
    folder.WriteSettings("save=1\r\n");
    modhost::DeviceHostOptions options;
    options.recordSize = GetParam().size;
    options.recordVersion = GetParam().version;
    DeviceSession session(4000, options);
    EXPECT_FALSE(session.Connect());
    EXPECT_EQ(session.LinesWith("host< Connect = null"), 1);
    EXPECT_EQ(session.LinesWith("host: record untouched"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.CaptureFile()))
        << "a refusing device makes no file";
}

INSTANTIATE_TEST_SUITE_P(Records, DacportRefuses,
                         ::testing::Values(RefusedRecord{48, 257}, RefusedRecord{47, 258},
                                           RefusedRecord{258, 48}, RefusedRecord{0, 0},
                                           RefusedRecord{48, 0x10102}));

TEST_F(DacportHost, DisconnectOfNullIsFalse) {
    modhost::LoadedLibrary library(ModulePath().wstring());
    ASSERT_TRUE(library.loaded()) << library.error();
    auto disconnect = reinterpret_cast<abi::DisconnectFunction>(
        reinterpret_cast<void*>(library.Export("Disconnect")));
    ASSERT_NE(disconnect, nullptr);
    EXPECT_FALSE(disconnect(nullptr));
}

// A host that unloads the DLL without disconnecting still gets a whole file.
TEST_F(DacportHost, UnloadingWithoutDisconnectFinishesTheCapture) {
    folder.WriteSettings("save=1\r\n");
    {
        modhost::LoadedLibrary library(ModulePath().wstring());
        ASSERT_TRUE(library.loaded()) << library.error();
        RawConnection device(library);
        ASSERT_TRUE(device.connected());
        device.Write(kData, 1);
        device.Write(kData, 2);
        EXPECT_EQ(CaptureBytes().size(), 44u) << "still in the buffer";
    }
    const std::vector<uint8_t> frames = {0, 0x81, 0, 0x81, 0, 0x82, 0, 0x82};
    EXPECT_EQ(CapturedFrames(), frames);
    EXPECT_EQ(Read32(CaptureBytes(), 40), 8u);
    EXPECT_EQ(Read32(CaptureBytes(), 4), 44u);
}

TEST_F(DacportHost, WithoutASettingsFileUsesTheDefaults) {
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    session.Write(0, kData, 129);
    session.Finish(1000); // 4 frames at 4000 Hz
    ASSERT_EQ(session.frames().size(), 4u);
    for (const abi::StereoFrame& frame : session.frames()) {
        EXPECT_EQ(frame.left, 160) << "volume 80, both channels";
        EXPECT_EQ(frame.right, 160);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.CaptureFile()));
}

TEST_F(DacportHost, SaveOffLeavesAnExistingCaptureFileAlone) {
    WriteText(folder.CaptureFile(), "an earlier recording");
    folder.WriteSettings("save=0\r\n");
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    session.Write(0, kData, 10);
    session.Finish(1000);
    const std::vector<uint8_t> bytes = CaptureBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "an earlier recording");
}

struct VolumeCase {
    const char* setting;
    uint32_t sample;
    int32_t value;
};

void PrintTo(const VolumeCase& volume, std::ostream* out) {
    const std::string setting = volume.setting;
    *out << setting.substr(0, setting.find('\r')) << ",sample=" << volume.sample;
}

class DacportVolume : public DacportHost, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(DacportVolume, MixesTheSampleAtTheVolumeSetting) {
    folder.WriteSettings(GetParam().setting);
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    session.Write(0, kData, GetParam().sample);
    session.Finish(2000);
    EXPECT_EQ(Left(session.frames()), std::vector<int32_t>(8, GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Cases, DacportVolume,
                         ::testing::Values(VolumeCase{"volume=200\r\n", 129, 144},
                                           VolumeCase{"volume=200\r\n", 0, -18432},
                                           VolumeCase{"volume=128\r\n", 0, 0},
                                           VolumeCase{"volume=128\r\n", 255, 0},
                                           VolumeCase{"volume=127\r\n", 0, -32512},
                                           VolumeCase{"volume=127\r\n", 255, 32258},
                                           VolumeCase{"volume=255\r\n", 130, 508}));

struct PanCase {
    int32_t pan;
    abi::StereoFrame expected; // from {1000, -2000}, v = 14400
};

void PrintTo(const PanCase& pan, std::ostream* out) {
    *out << "pan=" << pan.pan;
}

class DacportPan : public DacportHost, public ::testing::WithParamInterface<PanCase> {};

// Frames that already hold other sound show adding and overwriting apart.
TEST_P(DacportPan, FollowsThePanTable) {
    folder.WriteSettings("volume=100\r\npan=" + std::to_string(GetParam().pan) + "\r\n");
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    session.Write(0, kData, 200);
    std::vector<abi::StereoFrame> frames(6, abi::StereoFrame{1000, -2000});
    session.host().MixInto(frames.data(), 6, 0);
    for (const abi::StereoFrame& frame : frames) {
        EXPECT_EQ(frame.left, GetParam().expected.left);
        EXPECT_EQ(frame.right, GetParam().expected.right);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DacportPan,
                         ::testing::Values(PanCase{0, {1000, -2000}}, PanCase{1, {15400, -2000}},
                                           PanCase{2, {1000, 12400}}, PanCase{3, {15400, 12400}},
                                           PanCase{7, {14400, 14400}},
                                           PanCase{-1, {14400, 14400}}));

TEST_F(DacportHost, PanZeroIsSilentYetTheCaptureRecordsEverySample) {
    folder.WriteSettings("pan=0\r\nsave=1\r\nvolume=127\r\n");
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    session.Write(0, kData, 0);
    session.Write(250, kData, 255);
    session.Write(500, kData, 100);
    session.Finish(1000);
    EXPECT_EQ(Left(session.frames()), std::vector<int32_t>(4, 0));
    const std::vector<uint8_t> expected = {0, 0x80, 0, 0x80, 0, 0x7F, 0, 0x7F, 0, 0xE4, 0, 0xE4};
    EXPECT_EQ(CapturedFrames(), expected);
}

TEST_F(DacportHost, ANewSampleChangesOnlyLaterOutput) {
    DeviceSession session; // 4000 Hz: a frame every 250 us
    ASSERT_TRUE(session.Connect());
    session.Write(1000, kData, 200);
    session.Write(2500, kData, 56);
    session.Finish(4000);
    std::vector<int32_t> expected(4, 0);
    expected.insert(expected.end(), 6, 72 * 160);
    expected.insert(expected.end(), 6, -72 * 160);
    EXPECT_EQ(Left(session.frames()), expected);
}

TEST_F(DacportHost, TheSameValueTwiceSyncsTwiceAndRecordsTwoFrames) {
    folder.WriteSettings("save=1\r\n");
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    session.Write(0, kData, 90);
    session.Write(250, kData, 90);
    EXPECT_EQ(session.LinesWith("module> SyncSound(context)"), 2);
    session.Finish(500);
    const std::vector<uint8_t> expected = {0, 0xDA, 0, 0xDA, 0, 0xDA, 0, 0xDA};
    EXPECT_EQ(CapturedFrames(), expected);
    EXPECT_EQ(Read32(CaptureBytes(), 40), 8u);
    EXPECT_EQ(Read32(CaptureBytes(), 4), 44u);
}

// Until the first flush the file is a whole, empty WAV file; at Disconnect
// it takes every frame.
TEST_F(DacportHost, TheCaptureSizesAreFilledInAtDisconnect) {
    folder.WriteSettings("save=1\r\n");
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    for (uint32_t i = 0; i < 5; ++i) {
        session.Write(i * 250, kData, i);
    }
    EXPECT_EQ(CaptureBytes().size(), 44u) << "while connected";
    EXPECT_EQ(Read32(CaptureBytes(), 4), 36u);
    EXPECT_EQ(Read32(CaptureBytes(), 40), 0u);
    session.Finish(2000);
    EXPECT_EQ(CaptureBytes().size(), 64u);
    EXPECT_EQ(Read32(CaptureBytes(), 40), 20u);
    EXPECT_EQ(Read32(CaptureBytes(), 4), 56u);
}

TEST_F(DacportHost, ADisconnectAfterNoSampleLeavesAnEmptyValidFile) {
    folder.WriteSettings("save=1\r\n");
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    session.Finish(1000);
    const std::vector<uint8_t> expected = {
        'R', 'I', 'F', 'F', 36, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
        ' ', 16,  0,   0,   0,  1, 0,   2,   0,   0xA0, 0x0F, 0,   0,   0x80, 0x3E,
        0,   0,   4,   0,   16, 0, 'd', 'a', 't', 'a',  0,    0,   0,   0};
    EXPECT_EQ(CaptureBytes(), expected);
}

struct FrequencyCase {
    const char* setting;
    uint32_t rate;
    uint32_t byteRate;
};

void PrintTo(const FrequencyCase& frequency, std::ostream* out) {
    *out << "frequency=" << frequency.setting;
}

class DacportFrequency : public DacportHost, public ::testing::WithParamInterface<FrequencyCase> {};

// Every header holds a rate that readers take: none below 1 Hz, and a byte
// rate that fits its 32 bits.
TEST_P(DacportFrequency, GoesIntoTheHeaderAsARateReadersTake) {
    folder.WriteSettings("save=1\r\nfrequency=" + std::string(GetParam().setting) + "\r\n");
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    session.Write(0, kData, 1);
    session.Finish(1000);
    EXPECT_EQ(Read32(CaptureBytes(), 24), GetParam().rate);
    EXPECT_EQ(Read32(CaptureBytes(), 28), GetParam().byteRate);
    EXPECT_EQ(Left(session.frames()), std::vector<int32_t>(4, -127 * 160))
        << "the output does not depend on it";
}

INSTANTIATE_TEST_SUITE_P(Cases, DacportFrequency,
                         ::testing::Values(FrequencyCase{"22050", 22050, 88200},
                                           FrequencyCase{"0", 4000, 16000},
                                           FrequencyCase{"-8000", 4000, 16000},
                                           FrequencyCase{"4294967295", 4000, 16000},
                                           FrequencyCase{"1073741823", 1073741823, 4294967292},
                                           FrequencyCase{"2147483647", 1073741823, 4294967292}));

TEST_F(DacportHost, ReadingTheStatusBeforeAnyWriteGivesFE) {
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    EXPECT_EQ(session.Read(kStrobe), 0xFEu);
}

struct Step {
    bool read;
    uint32_t port;
    uint32_t value; // written, or expected when read
};

// The handshake through the host: every row of the state table, in one run.
TEST_F(DacportHost, FollowsTheHandshakeTable) {
    const std::vector<Step> steps = {
        {true, kStrobe, 0xFE},  // (0, 1) at the start
        {false, kStrobe, 1},    // repeat of the strobe: nothing
        {true, kStrobe, 0xFE},  //
        {false, kData, 7},      // a sample: busy
        {true, kStrobe, 0xFF},  //
        {false, kStrobe, 0xFF}, // bit 0 repeats: still busy
        {true, kStrobe, 0xFF},  //
        {false, kStrobe, 0},    // falls: busy
        {true, kStrobe, 0xFF},  //
        {false, kData, 8},      // a sample with the strobe low: busy, strobe kept low
        {false, kStrobe, 0x80}, // bit 0 still 0: nothing
        {true, kStrobe, 0xFF},  //
        {false, kStrobe, 0x81}, // rises: ready
        {true, kStrobe, 0xFE},  //
        {false, kStrobe, 0xFE}, // falls while ready: busy
        {true, kStrobe, 0xFF},  //
        {false, kStrobe, 3},    // rises: ready
        {true, kStrobe, 0xFE},  //
        {false, 0x41, 0},       // not the device's port
        {true, kStrobe, 0xFE},  //
    };
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].read) {
            EXPECT_EQ(session.Read(steps[i].port), steps[i].value) << "step " << i;
        } else {
            session.Write(0, steps[i].port, steps[i].value);
        }
    }
    EXPECT_EQ(session.LinesWith("no device writes port 0x41"), 1);
}

TEST_F(DacportHost, InterpolationRampsToEachSample) {
    folder.WriteSettings("volume=64\r\nInterpolate=1\r\n");
    DeviceSession session(44100); // a step of 92/1024 of a sample per frame
    ASSERT_TRUE(session.Connect());
    session.Write(0, kData, 0);
    session.Finish(1000); // 44 frames
    const std::vector<int32_t> left = Left(session.frames());
    ASSERT_EQ(left.size(), 44u);
    EXPECT_EQ(left[0], -1472);
    EXPECT_TRUE(std::is_sorted(left.rbegin(), left.rend())) << "falls steadily";
    EXPECT_GT(left[10], -16384);
    EXPECT_EQ(std::vector<int32_t>(left.begin() + 11, left.end()),
              std::vector<int32_t>(33, -16384));
}

TEST_F(DacportHost, WithoutInterpolationEachSampleIsHeldFromItsFirstFrame) {
    folder.WriteSettings("volume=64\r\nInterpolate=0\r\n");
    DeviceSession session(44100);
    ASSERT_TRUE(session.Connect());
    session.Write(0, kData, 0);
    session.Finish(1000);
    EXPECT_EQ(Left(session.frames()), std::vector<int32_t>(44, -16384));
}

TEST_F(DacportHost, ASecondCapturingDeviceRecordsNothingAndLeavesTheFileAlone) {
    folder.WriteSettings("save=1\r\n");
    auto first = std::make_unique<DeviceSession>();
    ASSERT_TRUE(first->Connect());
    first->Write(0, kData, 10);
    folder.WriteSettings("save=1\r\nfrequency=8000\r\n");
    {
        DeviceSession second;
        ASSERT_TRUE(second.Connect());
        second.Write(0, kData, 20);
        second.Write(250, kData, 30);
        second.Finish(1000);
        const std::vector<int32_t> played = {-108 * 160, -98 * 160, -98 * 160, -98 * 160};
        EXPECT_EQ(Left(second.frames()), played) << "it still plays";
    }
    EXPECT_EQ(Read32(CaptureBytes(), 24), 4000u) << "the first device's header";
    EXPECT_EQ(Read32(CaptureBytes(), 40), 0u) << "not finished by the second device";
    first->Finish(1000);
    const std::vector<uint8_t> expected = {0, 0x8A, 0, 0x8A};
    EXPECT_EQ(CapturedFrames(), expected);
    EXPECT_EQ(Read32(CaptureBytes(), 40), 4u);
}

TEST_F(DacportHost, ACaptureFileThatCannotBeCreatedLeavesCaptureOff) {
    std::filesystem::create_directory(folder.CaptureFile());
    folder.WriteSettings("save=1\r\n");
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    session.Write(0, kData, 228);
    session.Finish(1000);
    EXPECT_EQ(Left(session.frames()), std::vector<int32_t>(4, 100 * 160));
    EXPECT_TRUE(std::filesystem::is_directory(folder.CaptureFile()));
}

struct FolderCase {
    const char* name;
    std::wstring path; // below the run folder
};

void PrintTo(const FolderCase& folder, std::ostream* out) {
    *out << folder.name;
}

// A current directory of any length, and one with a Japanese name.
class DacportFolder : public DacportHost, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(DacportFolder, ReadsTheSettingsAndCapturesThere) {
    std::filesystem::path deep = folder.path() / GetParam().path;
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);
    WriteText(deep / L"dacport.ini", "[Dacport module for Q17]\r\nvolume=10\r\nsave=1\r\n");
    DeviceSession session;
    ASSERT_TRUE(session.Connect());
    session.Write(0, kData, 138);
    session.Finish(1000);
    EXPECT_EQ(Left(session.frames()), std::vector<int32_t>(4, 200));
    EXPECT_EQ(ReadBytes(deep / L"Dacport.wav").size(), 48u);
}

std::wstring LongPath() {
    std::wstring path;
    for (wchar_t letter = L'a'; letter < L'h'; ++letter) {
        path += std::wstring(50, letter) + L"\\";
    }
    return path; // 357 characters below the run folder
}

INSTANTIATE_TEST_SUITE_P(Folders, DacportFolder,
                         ::testing::Values(FolderCase{"long", LongPath()},
                                           FolderCase{"japanese", L"音声データ"}));

} // namespace
} // namespace q17::dacport::testing
