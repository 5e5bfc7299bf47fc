// The test support's child processes: arguments arrive as given, and a
// program that ignores WM_CLOSE is still ended by its handle.
#include "tests/support/child_process.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include "tests/support/built_files.h"

namespace q17::test {
namespace {

std::vector<std::wstring> SplitAsWindowsDoes(const std::wstring& commandLine) {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(commandLine.c_str(), &count);
    std::vector<std::wstring> args(argv, argv + count);
    LocalFree(argv);
    return args;
}

TEST(ChildProcessArguments, QuotedArgumentsComeBackUnchanged) {
    std::vector<std::wstring> cases = {
        L"plain",    L"two words",    L"Z:\\dir with space\\",
        L"a\"quote", L"trailing\\\\", L"\\\"both\\",
        L"",         L"tab\there",    L"設定 (&S)",
    };
    std::wstring commandLine = L"program.exe";
    for (const std::wstring& arg : cases) {
        commandLine += L" " + QuoteArgument(arg);
    }
    std::vector<std::wstring> parsed = SplitAsWindowsDoes(commandLine);
    ASSERT_EQ(parsed.size(), cases.size() + 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(parsed[i + 1], cases[i]) << i;
    }
}

TEST(ChildProcessGuard, EndsAProgramThatHasNoWindowToClose) {
    // q17poke waiting a minute for a window that never comes has none.
    ChildProcess waiting(BuiltFile(L"standin/emulator/q17poke.exe"), L"wait NoSuchClass 60000");
    ASSERT_TRUE(waiting.started());
    EXPECT_TRUE(waiting.running());
    EXPECT_EQ(waiting.Close(200), std::nullopt); // had to be terminated
    EXPECT_FALSE(waiting.running());
}

TEST(ChildProcessGuard, AMissingProgramDoesNotStart) {
    ChildProcess missing(BuiltFile(L"no/such/program.exe"), L"");
    EXPECT_FALSE(missing.started());
    EXPECT_FALSE(missing.running());
    EXPECT_EQ(missing.WaitForWindow(nullptr, 10), nullptr);
    EXPECT_EQ(missing.Close(), std::nullopt);
}

} // namespace
} // namespace q17::test
