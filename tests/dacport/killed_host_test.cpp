// The capture after the host dies: q17modhost.exe plays a script of port
// writes against the real Dacport.q17 with capture on, stalls in a wait at
// the end, and is terminated there, in the middle of the capture. Each case
// leaves its file for the Python reader (read_capture.py), which checks that
// it is whole and holds every frame up to the last flush as written.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/dacport/device_session.h"
#include "tests/support/built_files.h"
#include "tests/support/child_process.h"
#include "tests/support/wait.h"

namespace q17::dacport::testing {
namespace {

constexpr uint32_t kFrequency = 4000;
constexpr uint32_t kKilled = 9;
// Where every script ends: the host stalls until the test kills it.
constexpr const char* kHang = "wait 600000";

// A script of port writes and the samples it writes to port 0x10.
class Script {
  public:
    void Write(double ms, uint32_t port, uint32_t value) {
        Line(ms, "0x" + Hex(port) + " " + std::to_string(value));
        if (port == 0x10) {
            samples.push_back(value);
        }
    }
    void Wait(double ms, uint32_t waitMs) { Line(ms, "wait " + std::to_string(waitMs)); }
    void Hang(double ms) { Line(ms, kHang); }

    std::string text;
    std::vector<uint32_t> samples;

  private:
    static std::string Hex(uint32_t value) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(value));
        return digits;
    }
    void Line(double ms, const std::string& operation) {
        char time[32];
        std::snprintf(time, sizeof time, "%.3f ", ms);
        text += time + operation + "\n";
    }
};

uint32_t SampleAt(uint32_t index) {
    return (index * 37 + index / 256) & 0xFF;
}

// A case's run folder, with the code page in its name: the two locales' runs
// go side by side.
std::wstring RunName(const std::string& name) {
    return L"killed-" + std::wstring(name.begin(), name.end()) + L"-" + std::to_wstring(GetACP());
}

// Runs the host on the script in the current directory, waits until it
// stalls in the last wait and kills it there. False (with a failure) when it
// never got there.
bool RunAndKill(const RunFolder& folder, const Script& script) {
    WriteText(folder.path() / L"script.txt", script.text);
    const std::filesystem::path log = folder.path() / L"log.txt";
    test::ChildProcess host(test::BuiltFile(L"standin/modhost/q17modhost.exe"),
                            test::QuoteArgument(ModulePath().wstring()) + L" --script " +
                                test::QuoteArgument((folder.path() / L"script.txt").wstring()) +
                                L" --log " + test::QuoteArgument(log.wstring()));
    if (!host.started()) {
        ADD_FAILURE() << "the module host did not start";
        return false;
    }
    const std::string stalled = std::string("script> ") + kHang + " ms";
    const bool waiting = test::WaitUntil(
        [&] {
            std::ifstream lines(log); // not there before the host starts
            std::stringstream text;
            text << lines.rdbuf();
            return text.str().find(stalled) != std::string::npos;
        },
        test::kLongWaitMs, 20);
    if (!waiting) {
        ADD_FAILURE() << "the host never reached its last wait";
        return false;
    }
    TerminateProcess(host.handle(), kKilled);
    EXPECT_EQ(host.WaitForExit(), std::optional<DWORD>(kKilled)) << "killed by the test";
    return true;
}

// The file's length and both size fields agree.
void ExpectWhole(const std::vector<uint8_t>& bytes) {
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(Read32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Read32(bytes, 40), bytes.size() - 44);
}

struct KillCase {
    const char* name;
    std::function<void(Script&)> play;
    uint32_t fewestFrames; // on disk after the kill
};

void PrintTo(const KillCase& kill, std::ostream* out) {
    *out << kill.name;
}

class DacportKilledHost : public ::testing::TestWithParam<KillCase> {};

TEST_P(DacportKilledHost, LeavesAWholeCaptureOfAllButTheLastSecond) {
    RunFolder folder(RunName(GetParam().name));
    folder.WriteSettings("save=1\r\nfrequency=" + std::to_string(kFrequency) + "\r\n");
    Script script;
    GetParam().play(script);
    ASSERT_TRUE(RunAndKill(folder, script));
    ExpectWhole(ReadBytes(folder.CaptureFile()));
    WriteExpectedCapture(folder.path(), kFrequency, GetParam().fewestFrames, script.samples);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DacportKilledHost,
    ::testing::Values(
        // 3.25 s of capture at full speed: flushed by the second of capture
        // (or of wall time, if the machine is slow), short of under 4000 frames.
        KillCase{"aSecondOfCapture",
                 [](Script& script) {
                     for (uint32_t i = 0; i < 13000; ++i) {
                         script.Write(i * 0.25, 0x10, SampleAt(i));
                     }
                     script.Hang(3250);
                 },
                 13000 - (kFrequency - 1)},
        // A sample every 400 ms of real time: the strobe write after the
        // third is past a second of wall time and flushes all three.
        KillCase{"slowWrites",
                 [](Script& script) {
                     for (uint32_t i = 0; i < 3; ++i) {
                         script.Write(i * 0.25, 0x10, SampleAt(i));
                         script.Wait(i * 0.25, 400);
                     }
                     script.Write(0.75, 0x40, 0);
                     script.Hang(0.75);
                 },
                 3},
        // Writes, then a stall of over a second: the host's next Mix flushes.
        KillCase{"quietAfterWrites",
                 [](Script& script) {
                     for (uint32_t i = 0; i < 50; ++i) {
                         script.Write(i * 0.01, 0x10, SampleAt(i));
                     }
                     script.Wait(1, 1100);
                     script.Hang(20); // a block of the mix ends before
                 },
                 50},
        // Killed before any sample: a whole, empty file.
        KillCase{"rightAfterConnect", [](Script& script) { script.Hang(0); }, 0}));

// A disk that fills during the capture: a 64 KiB tmpfs mounted by the
// test fixture for each locale's run (needs root; skipped without it).
TEST(DacportFullDisk, LeavesAFileThatEndsWhereItsSizesSay) {
    const std::filesystem::path disk =
        ProgramFolder() / L"runs" / (L"small-disk-" + std::to_wstring(GetACP()));
    if (!std::filesystem::exists(disk / L"mounted")) {
        GTEST_SKIP() << "no small disk mounted at " << disk.string() << " (mounting needs root)";
    }
    RunFolder folder(RunName("fullDisk"));
    std::filesystem::remove(disk / L"Dacport.wav");
    WriteText(disk / L"dacport.ini", "[Dacport module for Q17]\r\nsave=1\r\n");
    std::filesystem::current_path(disk);
    Script script;
    for (uint32_t i = 0; i < 40000; ++i) { // 160,000 bytes of frames
        script.Write(i * 0.25, 0x10, SampleAt(i));
    }
    script.Hang(10000);
    ASSERT_TRUE(RunAndKill(folder, script));
    const std::vector<uint8_t> bytes = ReadBytes(disk / L"Dacport.wav");
    ExpectWhole(bytes);
    EXPECT_LT(bytes.size(), 64u * 1024) << "the disk filled";
    EXPECT_GT(bytes.size(), 44u) << "what fitted was kept";
    std::filesystem::copy_file(disk / L"Dacport.wav", folder.CaptureFile());
    WriteExpectedCapture(folder.path(), kFrequency, 1, script.samples);
}

} // namespace
} // namespace q17::dacport::testing
