// A program's command line passed on after its own first arguments.
#include "standin/emulator/command_tail.h"

#include <gtest/gtest.h>

namespace q17::standin {
namespace {

TEST(CommandLine, TailAfterSkippedArguments) {
    struct Case {
        const wchar_t* line;
        int skip;
        std::wstring tail;
    } cases[] = {
        {L"runner.exe result.txt prog.exe -a b", 1, L"prog.exe -a b"},
        {L"\"C:\\Program Files\\r.exe\"  \"Z:\\a b\\c.exe\" \"x y\"", 0,
         L"\"Z:\\a b\\c.exe\" \"x y\""},
        {L"poke run-on desk  \"p q.exe\"\t--log \"a b\"", 2, L"\"p q.exe\"\t--log \"a b\""},
        {L"poke.exe", 1, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLineTail(c.line, c.skip), c.tail) << c.line;
    }
}

} // namespace
} // namespace q17::standin
