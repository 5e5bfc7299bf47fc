// Shared pieces of the module host's tests.
#include "tests/modhost/host_fixture.h"

#include <windows.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace q17::modhost::test {

std::wstring BesideTest(const std::wstring& name) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

HostRun RunHost(SessionOptions options, const std::string& script) {
    Script parsed = ParseScript(script);
    EXPECT_EQ(parsed.error, "");
    KeptFrames kept;
    Mixdown mixdown(options.rate, options.blockFrames, kept);
    CallLog log(mixdown, nullptr);
    HostRun run;
    run.ran = RunSession(options, parsed.ops, mixdown, log);
    run.log = log.lines();
    run.frames = std::move(kept.frames);
    return run;
}

std::vector<std::string> Calls(const std::vector<std::string>& log, bool keepMix) {
    static const std::regex code("module\\+0x[0-9A-F]+");
    std::vector<std::string> calls;
    for (const std::string& line : log) {
        std::string call = line.substr(line.find(' ') + 1);
        if (!keepMix && call.find("Mix(") != std::string::npos) {
            continue;
        }
        calls.push_back(std::regex_replace(call, code, "module+*"));
    }
    return calls;
}

::testing::AssertionResult SameLines(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual) {
    if (expected == actual) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream text;
    text << "line sequences differ (expected | actual):\n";
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const std::string& left = i < expected.size() ? expected[i] : "";
        const std::string& right = i < actual.size() ? actual[i] : "";
        text << (left == right ? "   " : "!! ") << left << "\n   | " << right << "\n";
    }
    return ::testing::AssertionFailure() << text.str();
}

} // namespace q17::modhost::test
