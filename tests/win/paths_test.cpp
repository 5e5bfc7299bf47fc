// Settings paths: the extension of the program's file name becomes ".ini".
#include "win/paths.h"

#include <gtest/gtest.h>

namespace q17::win {
namespace {

TEST(Paths, ReplaceExtension) {
    struct Case {
        std::wstring path, expected;
    } cases[] = {
        {L"C:\\Tools\\Kanabar.exe", L"C:\\Tools\\Kanabar.ini"},
        {L"C:\\Tools.v2\\Kanabar", L"C:\\Tools.v2\\Kanabar.ini"},
        {L"C:\\Tools\\Kana.bar.exe", L"C:\\Tools\\Kana.bar.ini"},
        {L"Z:/tmp/x.y/Rapidkey.EXE", L"Z:/tmp/x.y/Rapidkey.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceExtension(c.path, L".ini"), c.expected);
    }
}

TEST(Paths, LongPathsAreNotCut) {
    std::wstring folder = L"\\\\?\\C:\\" + std::wstring(600, L'd');
    EXPECT_EQ(ReplaceExtension(folder + L"\\Kanabar.exe", L".ini"), folder + L"\\Kanabar.ini");
}

TEST(Paths, ExtendedPathOnlyForLongPaths) {
    const std::wstring shortPath = L"C:\\Tools\\Kanabar.ini";
    const std::wstring longPath = L"C:\\" + std::wstring(300, L'd') + L"\\Kanabar.ini";
    const std::wstring longUnc = L"\\\\server\\share\\" + std::wstring(300, L'd');
    EXPECT_EQ(ExtendedPath(shortPath), shortPath);
    EXPECT_EQ(ExtendedPath(longPath), L"\\\\?\\" + longPath);
    EXPECT_EQ(ExtendedPath(L"\\\\?\\" + longPath), L"\\\\?\\" + longPath);
    EXPECT_EQ(ExtendedPath(longUnc), longUnc);
}

TEST(Paths, ProgramIniPathIsBesideTheProgram) {
    std::wstring program = ProgramPath();
    ASSERT_GT(program.size(), 4u);
    EXPECT_EQ(ProgramIniPath(), program.substr(0, program.size() - 4) + L".ini");
}

} // namespace
} // namespace q17::win
