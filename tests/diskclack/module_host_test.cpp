// The real Diskclack.q17 loaded by the module host library: creation and its
// failures, release, and the drive-status cases heard in the mixed output,
// sample for sample.
#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>

#include "tests/diskclack/expected_output.h"
#include "tests/diskclack/sound_folder.h"
#include "tests/modhost/host_fixture.h"
#include "tests/support/built_files.h"
#include "tests/support/concat.h"

namespace q17::diskclack::test {
namespace {

using drivesound::testing::Bytes;
using drivesound::testing::Chunk;
using drivesound::testing::FormatBody;
using drivesound::testing::MonoWav;
using drivesound::testing::Riff;
using drivesound::testing::SampleBytes;
using modhost::test::HostRun;
using modhost::test::SameLines;
using q17::test::Concat;

const std::string kFindBus =
    "module> FindInterface(services, {328ABDEB-7E10-11D3-BD4F-00A0C90AC9DA} PortBus) = ";
const std::string kFindMixer =
    "module> FindInterface(services, {328ABDF2-7E10-11D3-BD4F-00A0C90AC9DA} SoundMixer) = ";
const std::string kFindScheduler =
    "module> FindInterface(services, {328ABDF3-7E10-11D3-BD4F-00A0C90AC9DA} EventScheduler) = ";
const std::vector<std::string> kCreation = {
    kFindBus + "bus",
    kFindMixer + "mixer",
    kFindScheduler + "scheduler",
    "module> AttachDevice(bus, device1, [0x103 write 0]) = true",
    "module> AttachSource(mixer, source1)",
};
const std::vector<std::string> kRelease = {
    "module> CancelEvents(scheduler, device1): 0 dropped",
    "module> DetachSource(mixer, source1)",
    "module> DetachDevice(bus, device1)",
};

// The module's calls into the host and the events the host runs for it, in
// order, without the time column.
std::vector<std::string> ModuleCalls(const HostRun& run) {
    std::vector<std::string> calls;
    for (const std::string& call : modhost::test::Calls(run.log)) {
        if (call.rfind("module> ", 0) == 0 || call.rfind("host> event ", 0) == 0) {
            calls.push_back(call);
        }
    }
    return calls;
}

const std::vector<int16_t> kHeadUp = Ramp(-2000, 160);
const std::vector<int16_t> kHeadDown = Ramp(1000, 400);
const std::vector<int16_t> kSeek = Ramp(20000, 300);

std::map<std::string, Bytes> DriveSounds(uint32_t rate) {
    return {{"headup.wav", MonoWav(rate, kHeadUp)},
            {"headdown.wav", MonoWav(rate, kHeadDown)},
            {"seek.wav", MonoWav(rate, kSeek)}};
}

HostRun RunModule(const modhost::SessionOptions& options, const std::string& script) {
    return modhost::test::RunHost(options, script);
}

TEST(DiskclackHost, AllThreeFilesMissingCreatesASilentModule) {
    SoundFolder folder;
    const HostRun run =
        RunModule(Options(8000, 100), "10 0x103 0x11\n20 0x103 0x00\n60 0x103 0x02\n");
    ASSERT_TRUE(run.ran);
    EXPECT_TRUE(SameOutput(Expected(800, 8000, 8000), run.frames));
    const std::vector<std::string> calls = ModuleCalls(run);
    ASSERT_GE(calls.size(), kCreation.size() + kRelease.size());
    EXPECT_TRUE(SameLines(kCreation, {calls.begin(), calls.begin() + 5}));
    EXPECT_TRUE(SameLines(kRelease, {calls.end() - 3, calls.end()}));
}

struct MissingCase {
    const char* name;
    bool bus, mixer, scheduler;
};

std::ostream& operator<<(std::ostream& out, const MissingCase& c) {
    return out << c.name;
}

class DiskclackMissingInterface : public ::testing::TestWithParam<MissingCase> {};

TEST_P(DiskclackMissingInterface, IsAskedForAllThreeAndGivesNull) {
    const MissingCase& c = GetParam();
    SoundFolder folder(DriveSounds(8000));
    modhost::SessionOptions options = Options(8000, 10);
    options.module.offerBus = c.bus;
    options.module.offerMixer = c.mixer;
    options.module.offerScheduler = c.scheduler;
    const HostRun run = RunModule(options, "");
    EXPECT_FALSE(run.ran);
    EXPECT_TRUE(
        SameLines({kFindBus + (c.bus ? "bus" : "null"), kFindMixer + (c.mixer ? "mixer" : "null"),
                   kFindScheduler + (c.scheduler ? "scheduler" : "null")},
                  ModuleCalls(run)));
}

INSTANTIATE_TEST_SUITE_P(Hosts, DiskclackMissingInterface,
                         ::testing::Values(MissingCase{"NoBus", false, true, true},
                                           MissingCase{"NoMixer", true, false, true},
                                           MissingCase{"NoScheduler", true, true, false},
                                           MissingCase{"None", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiskclackHost, RefusingBusLeavesNothingAttached) {
    SoundFolder folder(DriveSounds(8000));
    modhost::SessionOptions options = Options(8000, 10);
    options.module.refuseAttach = true;
    const HostRun run = RunModule(options, "");
    EXPECT_FALSE(run.ran);
    EXPECT_TRUE(SameLines({kCreation[0], kCreation[1], kCreation[2],
                           "module> AttachDevice(bus, device1, [0x103 write 0]) = false"},
                          ModuleCalls(run)));
}

// The memory the process has committed (Wine leaves PrivateUsage at 0 but
// keeps PagefileUsage, which counts the same on Windows).
size_t CommittedBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// A file whose data chunk declares the given number of 16-bit mono
// samples, though it holds only its header.
Bytes DeclaringSamples(uint32_t count) {
    Bytes file = Riff(std::vector<Chunk>{{"fmt ", FormatBody(1, 1, 8000, 16)}});
    drivesound::testing::Append(file, Bytes{'d', 'a', 't', 'a'});
    drivesound::testing::PutLe32(file, count * 2);
    return file;
}

TEST(DiskclackHost, RefusingBusFreesTheLoadedSounds) {
    // Each file declares the most samples allowed: 6 MB of buffers for every
    // creation.
    const Bytes largest = DeclaringSamples(1048575);
    SoundFolder folder({{"headup.wav", largest}, {"headdown.wav", largest}, {"seek.wav", largest}});
    modhost::SessionOptions options = Options(8000, 1);
    options.module.refuseAttach = true;
    ASSERT_FALSE(RunModule(options, "").ran);
    const size_t before = CommittedBytes();
    for (int i = 0; i < 40; ++i) {
        ASSERT_FALSE(RunModule(options, "").ran);
    }
    EXPECT_LT(CommittedBytes() - before, size_t{24} << 20) << "40 creations would leak 240 MB";
}

TEST(DiskclackHost, SoundFileOverTheFrameLimitLoadsItsStartAndTheModuleIsCreated) {
    // 1,048,576 frames: the seek sound, then silence to the last frame.
    std::vector<int16_t> longSeek = kSeek;
    longSeek.resize(1048576, 0);
    auto sounds = DriveSounds(8000);
    sounds["seek.wav"] = MonoWav(8000, longSeek);
    SoundFolder folder(sounds);
    const HostRun run = RunModule(Options(8000, 100), "10 0x103 0x10\n20 0x103 0x11\n");
    ASSERT_TRUE(run.ran);
    const std::vector<std::string> calls = ModuleCalls(run);
    ASSERT_GE(calls.size(), kCreation.size());
    EXPECT_TRUE(SameLines(kCreation, {calls.begin(), calls.begin() + 5}));
    Expected expected(800, 8000, 8000);
    expected.Play(kSeek, 80).Play(kHeadDown, 160);
    EXPECT_TRUE(SameOutput(expected, run.frames));
}

// A file written by a tool (core/drivesound/tool_files), as Wine reads it.
std::string ToolFile(const std::string& name) {
    std::string path = std::string("Z:") + Q17_TOOL_FILES + "/" + name;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::vector<int16_t> ToolDecoding(const std::string& name, uint16_t channels) {
    return drivesound::testing::MonoFromDecoding(
        drivesound::testing::ReadFileBytes(ToolFile(name + ".s32")),
        drivesound::testing::Decoding::Signed32, channels);
}

TEST(DiskclackHost, FileThatCannotLoadLeavesOnlyItsOwnSoundOut) {
    // IMA ADPCM as head-up, 24-bit stereo extensible as head-down, a file
    // streamed to a pipe as seek; all at 22050 Hz, 441 frames in 20 ms.
    SoundFolder folder(
        {{"headup.wav", drivesound::testing::ReadFileBytes(ToolFile("sox_ima_adpcm.wav"))},
         {"headdown.wav",
          drivesound::testing::ReadFileBytes(ToolFile("sox_24_stereo_extensible.wav"))},
         {"seek.wav", drivesound::testing::ReadFileBytes(ToolFile("ffmpeg_piped.wav"))}});
    const HostRun run =
        RunModule(Options(22050, 100), "20 0x103 0x10\n40 0x103 0x11\n60 0x103 0x00\n");
    ASSERT_TRUE(run.ran);
    EXPECT_TRUE(
        SameLines(Concat({kCreation,
                          {"module> SyncSource(mixer, source1) at frame 441",
                           "module> SyncSource(mixer, source1) at frame 882",
                           "module> CancelEvents(scheduler, device1): 0 dropped",
                           "module> SyncSource(mixer, source1) at frame 1323",
                           "module> ScheduleEvent(scheduler, 20000, device1, module+*, 0, 0)",
                           "host> event module+*(device1, 0)"},
                          kRelease}),
                  ModuleCalls(run)));
    Expected expected(2205, 22050, 22050);
    expected.Play(ToolDecoding("ffmpeg_piped", 1), 441)
        .Play(ToolDecoding("sox_24_stereo_extensible", 2), 882);
    EXPECT_TRUE(SameOutput(expected, run.frames)) << "the head-up at frame 1764 is silent";
}

// The settings a drive-status case runs with: none, or every key at 100;
// either way each sound plays sample for sample as its file holds it.
struct SettingsCase {
    const char* name;
    const char* file; // null: no diskclack.ini
};

std::ostream& operator<<(std::ostream& out, const SettingsCase& c) {
    return out << c.name;
}

std::map<std::string, Bytes> DriveSoundsWith(const SettingsCase& settings) {
    auto files = DriveSounds(8000);
    if (settings.file) {
        files["diskclack.ini"] = Bytes(settings.file, settings.file + strlen(settings.file));
    }
    return files;
}

// Drive-status cases at 8000 Hz output, sounds recorded at 8000 Hz: one
// millisecond is 8 frames, and a write at a whole millisecond takes effect
// at that frame, after the sync has mixed everything before it.
class DiskclackDriveStatus : public ::testing::TestWithParam<SettingsCase> {
  protected:
    HostRun RunScript(const std::string& script, uint64_t durationMs = 100) {
        return RunModule(Options(8000, durationMs), script);
    }
    static size_t FrameAt(int ms) { return static_cast<size_t>(ms) * 8; }

    SoundFolder folder_{DriveSoundsWith(GetParam())};
    Expected expected_{800, 8000, 8000};
};

INSTANTIATE_TEST_SUITE_P(Settings, DiskclackDriveStatus,
                         ::testing::Values(SettingsCase{"NoSettingsFile", nullptr},
                                           SettingsCase{"EveryKeyAt100",
                                                        "[Sound]\r\nVolume=100\r\nHeadDown=100\r\n"
                                                        "HeadUp=100\r\nSeek=100\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DiskclackDriveStatus, SameValueTwiceDoesNothingTheSecondTime) {
    const HostRun run = RunScript("10 0x103 0x10\n30 0x103 0x10\n");
    EXPECT_TRUE(
        SameLines(Concat({kCreation, {"module> SyncSource(mixer, source1) at frame 80"}, kRelease}),
                  ModuleCalls(run)));
    EXPECT_TRUE(SameOutput(expected_.Play(kSeek, FrameAt(10)), run.frames));
}

TEST_P(DiskclackDriveStatus, OtherBitsOnlySync) {
    const HostRun run = RunScript("10 0x103 0x20\n20 0x103 0xEC\n30 0x103 0x00\n");
    EXPECT_TRUE(SameLines(Concat({kCreation,
                                  {"module> SyncSource(mixer, source1) at frame 80",
                                   "module> SyncSource(mixer, source1) at frame 160",
                                   "module> SyncSource(mixer, source1) at frame 240"},
                                  kRelease}),
                          ModuleCalls(run)));
    EXPECT_TRUE(SameOutput(expected_, run.frames));
}

TEST_P(DiskclackDriveStatus, SeekIsCutOffAtTheFallAndRestartsAtTheNextRise) {
    const HostRun run = RunScript("10 0x103 0x10\n15 0x103 0x00\n20 0x103 0x10\n");
    EXPECT_TRUE(SameOutput(expected_.Play(kSeek, FrameAt(10), FrameAt(15)).Play(kSeek, FrameAt(20)),
                           run.frames));
}

TEST_P(DiskclackDriveStatus, HeadUpComesTwentyMillisecondsAfterTheRelease) {
    const HostRun run = RunScript("10 0x103 0x01\n20 0x103 0x00\n");
    EXPECT_TRUE(
        SameLines(Concat({kCreation,
                          {"module> SyncSource(mixer, source1) at frame 80",
                           "module> CancelEvents(scheduler, device1): 0 dropped",
                           "module> SyncSource(mixer, source1) at frame 160",
                           "module> ScheduleEvent(scheduler, 20000, device1, module+*, 0, 0)",
                           "host> event module+*(device1, 0)"},
                          kRelease}),
                  ModuleCalls(run)));
    // Due at 40 ms, frame 320, which starts a block: there it replaces the
    // head-down sound.
    EXPECT_TRUE(
        SameOutput(expected_.Play(kHeadDown, FrameAt(10), FrameAt(40)).Play(kHeadUp, FrameAt(40)),
                   run.frames));
}

TEST_P(DiskclackDriveStatus, HeadBitBackBeforeTheDelayCancelsTheHeadUpAndPlaysNothing) {
    const HostRun run = RunScript("10 0x103 0x01\n20 0x103 0x00\n30 0x103 0x01\n");
    EXPECT_TRUE(
        SameLines(Concat({kCreation,
                          {"module> SyncSource(mixer, source1) at frame 80",
                           "module> CancelEvents(scheduler, device1): 0 dropped",
                           "module> SyncSource(mixer, source1) at frame 160",
                           "module> ScheduleEvent(scheduler, 20000, device1, module+*, 0, 0)",
                           "module> SyncSource(mixer, source1) at frame 240",
                           "module> CancelEvents(scheduler, device1): 1 dropped"},
                          kRelease}),
                  ModuleCalls(run)));
    EXPECT_TRUE(SameOutput(expected_.Play(kHeadDown, FrameAt(10)), run.frames));
}

TEST_P(DiskclackDriveStatus, BitZeroAndBitOneTogether) {
    // Bit 1 loads the head; bit 0 rising only cancels; bit 0 falling while
    // bit 1 stays set schedules a head-up that plays; bit 0 rising after it
    // starts the head-down sound again.
    const HostRun run =
        RunScript("10 0x103 0x02\n16 0x103 0x03\n24 0x103 0x02\n56 0x103 0x03\n", 120);
    EXPECT_TRUE(
        SameLines(Concat({kCreation,
                          {"module> SyncSource(mixer, source1) at frame 80",
                           "module> CancelEvents(scheduler, device1): 0 dropped",
                           "module> SyncSource(mixer, source1) at frame 128",
                           "module> CancelEvents(scheduler, device1): 0 dropped",
                           "module> SyncSource(mixer, source1) at frame 192",
                           "module> ScheduleEvent(scheduler, 20000, device1, module+*, 0, 0)",
                           "host> event module+*(device1, 0)",
                           "module> SyncSource(mixer, source1) at frame 448",
                           "module> CancelEvents(scheduler, device1): 0 dropped"},
                          kRelease}),
                  ModuleCalls(run)));
    // The head-up, due at 44 ms, does not sync: it applies from the first
    // frame not yet mixed, the start of the block then in progress (frame 320).
    const size_t headUp = FrameAt(44) / kBlockFrames * kBlockFrames;
    Expected expected(960, 8000, 8000);
    expected.Play(kHeadDown, FrameAt(10), headUp)
        .Play(kHeadUp, headUp, FrameAt(56))
        .Play(kHeadDown, FrameAt(56));
    EXPECT_TRUE(SameOutput(expected, run.frames));
}

struct RateCase {
    const char* name;
    uint32_t fileRate;
    uint32_t outputRate;
};

std::ostream& operator<<(std::ostream& out, const RateCase& c) {
    return out << c.name;
}

class DiskclackRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(DiskclackRates, SeekSoundMixedSampleForSample) {
    const RateCase& c = GetParam();
    SoundFolder folder(DriveSounds(c.fileRate));
    // 20 ms and 40 ms fall on whole frames at every rate here.
    const HostRun run = RunModule(Options(c.outputRate, 80), "20 0x103 0x10\n40 0x103 0x11\n");
    const size_t at20 = c.outputRate / 50;
    Expected expected(4 * at20, c.fileRate, c.outputRate);
    expected.Play(kSeek, at20).Play(kHeadDown, 2 * at20);
    EXPECT_TRUE(SameOutput(expected, run.frames));
}

INSTANTIATE_TEST_SUITE_P(Rates, DiskclackRates,
                         ::testing::Values(RateCase{"OneToOne", 22050, 22050},
                                           RateCase{"OneToTwo", 11025, 22050},
                                           RateCase{"From44100To22050", 44100, 22050}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace q17::diskclack::test
