// q17modhost.exe as a user runs it: script, log and WAV files, exit codes.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/modhost/host_fixture.h"

namespace q17::modhost::test {
namespace {

// A fresh folder for one test's files, removed with them at the end.
class Scratch {
  public:
    Scratch() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"q17modhost-" + std::to_wstring(GetCurrentProcessId()) +
                  L"-" + std::to_wstring(++count_);
        CreateDirectoryW(folder_.c_str(), nullptr);
    }
    ~Scratch() {
        for (const std::wstring& file : files_) {
            DeleteFileW(file.c_str());
        }
        RemoveDirectoryW(folder_.c_str());
    }
    std::wstring Path(const std::wstring& name) {
        files_.push_back(folder_ + L"\\" + name);
        return files_.back();
    }

  private:
    static inline int count_ = 0;
    std::wstring folder_;
    std::vector<std::wstring> files_;
};

void WriteText(const std::wstring& path, const std::string& text) {
    std::FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    if (std::FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            bytes.append(buffer, got);
        }
        std::fclose(file);
    }
    return bytes;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Runs the host program and returns its exit code (-1 when it hangs).
int RunProgram(const std::wstring& arguments) {
    std::wstring program = BesideTest(Q17MODHOST_RELATIVE);
    std::replace(program.begin(), program.end(), L'/', L'\\');
    std::wstring line = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "cannot start the host, error " << GetLastError();
        return -1;
    }
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &code);
    } else {
        TerminateProcess(process.hProcess, 99);
        ADD_FAILURE() << "the host did not finish";
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

std::wstring Quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

uint32_t Word(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

int16_t Sample(const std::string& bytes, size_t frame, int channel) {
    size_t at = 44 + frame * 4 + channel * 2;
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                static_cast<uint8_t>(bytes[at + 1]) << 8);
}

constexpr char kScript[] = "1 0x103 1000\n2 0x104 20000\n5.5 0x103 40000\n";

TEST(ModhostProgram, WritesTheLogAndAClipped16BitStereoWav) {
    Scratch scratch;
    std::wstring script = scratch.Path(L"drive.txt");
    std::wstring log = scratch.Path(L"calls.log");
    std::wstring wav = scratch.Path(L"out.wav");
    WriteText(script, kScript);
    int code = RunProgram(Quoted(BesideTest(L"TestModule.q17")) + L" --script " + Quoted(script) +
                          L" --log " + Quoted(log) + L" --wav " + Quoted(wav) +
                          L" --rate 22050 --block 100 --duration 30");
    ASSERT_EQ(code, 0);

    // The program logs what the library does with the same settings.
    SessionOptions options;
    options.plugin = BesideTest(L"TestModule.q17");
    options.rate = 22050;
    options.blockFrames = 100;
    options.duration = 30000;
    HostRun library = RunHost(options, kScript);
    EXPECT_TRUE(SameLines(Calls(library.log, true), Calls(Lines(ReadBytes(log)), true)));

    std::string bytes = ReadBytes(wav);
    const uint32_t frames = 661; // 30 ms at 22050 Hz
    ASSERT_EQ(bytes.size(), 44 + frames * 4);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(Word(bytes, 4), 36 + frames * 4);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Word(bytes, 16), 16u);
    EXPECT_EQ(Word(bytes, 20), 1u | 2u << 16); // PCM, two channels
    EXPECT_EQ(Word(bytes, 24), 22050u);
    EXPECT_EQ(Word(bytes, 28), 22050u * 4);
    EXPECT_EQ(Word(bytes, 32), 4u | 16u << 16); // 4 bytes a frame, 16 bits
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(Word(bytes, 40), frames * 4);
    struct Case {
        size_t frame;
        int16_t left;
        int16_t right;
    } cases[] = {{21, 0, 0},           {22, 1000, -1000},    {120, 1000, -1000},
                 {121, 32767, -32768}, {484, 32767, -32768}, {485, 20000, -20000},
                 {660, 20000, -20000}};
    for (const Case& c : cases) {
        EXPECT_EQ(Sample(bytes, c.frame, 0), c.left) << c.frame;
        EXPECT_EQ(Sample(bytes, c.frame, 1), c.right) << c.frame;
    }
}

TEST(ModhostProgram, ExitCodesTellWhatWentWrong) {
    Scratch scratch;
    std::wstring good = scratch.Path(L"good.txt");
    std::wstring bad = scratch.Path(L"bad.txt");
    std::wstring log = scratch.Path(L"calls.log");
    WriteText(good, kScript);
    WriteText(bad, "1 0x103\n");
    std::wstring module = Quoted(BesideTest(L"TestModule.q17"));
    std::wstring device = Quoted(BesideTest(L"TestDevice.q17"));
    struct Case {
        std::wstring arguments;
        int code;
    } cases[] = {
        {module + L" --script " + Quoted(good) + L" --log " + Quoted(log), 0},
        {module + L" --without SoundMixer --log " + Quoted(log), 1},
        {module + L" --refuse-attach --log " + Quoted(log), 1},
        {device + L" --check-words 48,257 --log " + Quoted(log), 1},
        {device + L" --log " + Quoted(log), 0},
        {module + L" --script " + Quoted(bad) + L" --log " + Quoted(log), 2},
        {module + L" --rate 0", 2},
        {module + L" --without Keyboard", 2},
        {L"--log " + Quoted(log), 2},
    };
    for (const Case& c : cases) {
        std::string arguments(c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(RunProgram(c.arguments), c.code) << arguments;
    }
}

} // namespace
} // namespace q17::modhost::test
