// q17modhost.exe: loads a plug-in of either kind, plays a script of timed
// port operations against it, and writes the call log and the mixed output.
#include <windows.h>

#include <cstdio>
#include <memory>

#include "standin/modhost/command_line.h"
#include "standin/modhost/wav_file.h"
#include "win/text.h"

namespace {

using namespace q17::modhost;

// A sink that drops the output when no WAV file is wanted.
class NoOutput final : public FrameSink {
  public:
    void Write(const q17::abi::StereoFrame*, size_t) override {}
};

int Fail(const std::wstring& message) {
    std::fwprintf(stderr, L"q17modhost: %ls\n", message.c_str());
    return 2;
}

bool ReadWholeFile(const std::wstring& path, std::string& text) {
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    CommandLine line = ParseCommandLine(std::vector<std::wstring>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        return Fail(line.error + L"\n" + kUsage);
    }
    Script script;
    if (!line.script.empty()) {
        std::string text;
        if (!ReadWholeFile(line.script, text)) {
            return Fail(L"cannot read " + line.script);
        }
        script = ParseScript(text);
        if (!script.error.empty()) {
            return Fail(line.script + L": " + q17::win::FromCp932(script.error));
        }
    }
    std::FILE* logFile = line.log.empty() ? stdout : _wfopen(line.log.c_str(), L"wb");
    if (logFile == nullptr) {
        return Fail(L"cannot create " + line.log);
    }
    std::unique_ptr<WavFile> wav;
    NoOutput noOutput;
    if (!line.wav.empty()) {
        wav = std::make_unique<WavFile>(line.wav, line.session.rate);
        if (!wav->ok()) {
            return Fail(L"cannot create " + line.wav);
        }
    }
    FrameSink& sink = wav ? static_cast<FrameSink&>(*wav) : noOutput;
    Mixdown mixdown(line.session.rate, line.session.blockFrames, sink);
    CallLog log(mixdown, logFile);
    bool ran = RunSession(line.session, script.ops, mixdown, log);
    if (wav && !wav->Close()) {
        return Fail(L"cannot write " + line.wav);
    }
    if (logFile != stdout) {
        std::fclose(logFile);
    }
    return ran ? 0 : 1;
}
