// The settings file on disk: replaced in one step, at paths of any length,
// with the reason named when it cannot be written.
#include "rapidkey/platform.h"
#include "tests/rapidkey/rapidkey_fixture.h"

#include <filesystem>

namespace q17::rapidkey::test {
namespace {

namespace fs = std::filesystem;

struct Win32ItemFileTest : ::testing::Test {
    fs::path folder =
        fs::current_path() / ("disk-item-file-" + std::to_string(GetCurrentProcessId()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(fs::path(L"\\\\?\\" + folder.wstring()), ignored);
    }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().wstring());
        }
        return names;
    }
};

TEST_F(Win32ItemFileTest, ReplacesTheFileAndLeavesNoTemporaryFile) {
    std::wstring path = (folder / L"Rapidkey.ini").wstring();
    Win32ItemFile file(path);
    EXPECT_EQ(file.ReadAll(), "");
    EXPECT_EQ(file.ReplaceAll("old\r\n"), "");
    std::string bytes = "[Options]\r\nWait=40\r\n\x83\x57\r\n";
    EXPECT_EQ(file.ReplaceAll(bytes), "");
    EXPECT_EQ(file.ReadAll(), bytes);
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"Rapidkey.ini"});
}

TEST_F(Win32ItemFileTest, WorksAtPathsLongerThanMaxPath) {
    std::wstring path = folder.wstring();
    while (path.size() < 300) {
        path += L"\\" + std::wstring(40, L'd');
    }
    fs::path longFolder(L"\\\\?\\" + path);
    fs::create_directories(longFolder);
    ASSERT_TRUE(fs::is_directory(longFolder));
    Win32ItemFile file(path + L"\\Rapidkey.ini");
    EXPECT_EQ(file.ReplaceAll("[Options]\r\nWait=40\r\n"), "");
    EXPECT_EQ(file.ReadAll(), "[Options]\r\nWait=40\r\n");
}

TEST_F(Win32ItemFileTest, AFailedReplaceNamesTheReasonAndKeepsTheOldFile) {
    Win32ItemFile missing((folder / L"no-such-folder" / L"Rapidkey.ini").wstring());
    EXPECT_NE(missing.ReplaceAll("x"), "");
    // A folder in the file's place cannot be replaced: the reason comes
    // back, the folder stays and no temporary file is left.
    fs::create_directories(folder / L"Rapidkey.ini");
    Win32ItemFile blocked((folder / L"Rapidkey.ini").wstring());
    EXPECT_NE(blocked.ReplaceAll("x"), "");
    EXPECT_TRUE(fs::is_directory(folder / L"Rapidkey.ini"));
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"Rapidkey.ini"});
}

} // namespace
} // namespace q17::rapidkey::test
