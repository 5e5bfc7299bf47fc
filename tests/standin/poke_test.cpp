// q17poke.exe, the demo's helper, types into the stand-in from another
// process: one press per character with the platform's scan codes.
#include <gtest/gtest.h>

#include "tests/support/built_files.h"
#include "tests/support/key_sequence.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

KeyRow Down(uint32_t key) {
    return {WM_KEYDOWN, key, MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16 | 0x00000001u};
}

KeyRow Up(uint32_t key) {
    return {WM_KEYUP, key, MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16 | 0xC0000001u};
}

TEST(StandinPoke, TypesTextAndEnterIntoTheWindowOfTheClass) {
    StandinEmulator standin(L"NP2", {L"--noactivate"});
    ASSERT_TRUE(standin.ready());
    ChildProcess poke(BuiltFile(L"standin/emulator/q17poke.exe"),
                      L"keys NP2-MainWindow 0 \"a 7?\" --enter");
    EXPECT_EQ(poke.WaitForExit(), std::optional<DWORD>(0));
    std::vector<KeyRow> expected = {Down('A'), Up('A'), Down(VK_SPACE),  Up(VK_SPACE),
                                    Down('7'), Up('7'), Down(VK_RETURN), Up(VK_RETURN)};
    ExpectKeySequence(expected, standin.WaitForKeys(expected.size()));
}

TEST(StandinPoke, MakesTheWindowHang) {
    StandinEmulator standin(L"Xmill", {L"--noactivate"});
    ASSERT_TRUE(standin.ready());
    ChildProcess poke(BuiltFile(L"standin/emulator/q17poke.exe"), L"hang Xmill-MainWindow 100");
    EXPECT_EQ(poke.WaitForExit(), std::optional<DWORD>(0));
    std::optional<LogEvent> hang = standin.WaitForEvent("HANG");
    ASSERT_TRUE(hang);
    EXPECT_EQ(hang->Number("ms"), 100);
    EXPECT_TRUE(standin.WaitForResume());
}

TEST(StandinPoke, ReportsAMissingWindow) {
    ChildProcess poke(BuiltFile(L"standin/emulator/q17poke.exe"), L"wait NoSuchClass 50");
    EXPECT_EQ(poke.WaitForExit(), std::optional<DWORD>(1));
}

} // namespace
} // namespace q17::test
