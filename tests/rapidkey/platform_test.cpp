// The settings file on disk: read and written back in the encoding an
// editor saved it in, replaced in one step with the old file kept as the
// backup, left alone when it is read-only or cannot be read, at paths of any
// length, with the reason named when it cannot be written.
#include "rapidkey/platform.h"

#include <algorithm>
#include <filesystem>

#include "tests/rapidkey/rapidkey_fixture.h"
#include "win/text.h"

namespace q17::rapidkey::test {
namespace {

namespace fs = std::filesystem;

const std::wstring kTwoSets = L"[Options]\r\nWait=25\r\n\r\n"
                              L"[Item01]\r\nName=ジャンプ\r\nVKey=041\r\nMSec=300\r\nBurst=1\r\n"
                              L"Order=0\r\n\r\n"
                              L"[Item02]\r\nName=連射Ａ\r\nVKey=111 05A\r\nMSec=100\r\nBurst=0\r\n"
                              L"Order=1\r\n\r\n";

struct Win32ItemFileTest : ::testing::Test {
    // Named for the test too: process ids come round again at once.
    fs::path folder =
        fs::current_path() /
        ("item-file-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(GetCurrentProcessId()));
    std::wstring path = (folder / L"Rapidkey.ini").wstring();
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { RemoveTree(folder.wstring()); }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().wstring());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Win32ItemFileTest, ReplacesTheFileAndLeavesNoTemporaryFile) {
    Win32ItemFile file(path);
    EXPECT_EQ(file.ReadAll().text, "");
    EXPECT_EQ(file.ReadAll().failure, ""); // a missing file is an empty one
    EXPECT_EQ(file.ReplaceAll("old\r\n"), "");
    std::string bytes = "[Options]\r\nWait=40\r\n\x83\x57\r\n";
    EXPECT_EQ(file.ReplaceAll(bytes), "");
    EXPECT_EQ(file.ReadAll().text, bytes);
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"Rapidkey.ini"});
}

TEST_F(Win32ItemFileTest, EachEncodingReadsAsShiftJisAndIsWrittenBackInItsOwn) {
    const std::wstring changed = kTwoSets + L"[Item03]\r\nName=新規\r\nVKey=\r\nMSec=0\r\n";
    for (const EditorEncoding& editor : kEditorEncodings) {
        SCOPED_TRACE(editor.name);
        const std::string original = EditorBytes(editor.encoding, kTwoSets);
        WriteFileBytes(path, original);
        Win32ItemFile file(path);
        FileText read = file.ReadAll();
        EXPECT_EQ(read.text, EditorBytes(FileEncoding::Cp932, kTwoSets));
        EXPECT_EQ(read.failure, "");
        EXPECT_EQ(file.ReplaceAll(EditorBytes(FileEncoding::Cp932, changed)), "");
        EXPECT_EQ(FileBytes(path), EditorBytes(editor.encoding, changed));
        EXPECT_EQ(FileBytes(path + L".bak"), original);
        DeleteFileW((path + L".bak").c_str());
    }
}

TEST_F(Win32ItemFileTest, CharactersShiftJisLacksReadAsQuestionMarksAndTheBackupKeepsThem) {
    // An emoji (a surrogate pair), a Latin-1 letter and the wave dash.
    const std::wstring text = L"[Item01]\r\nName=a\U0001F600\u00e9\u301cかな\r\n";
    const std::string original = EditorBytes(FileEncoding::Utf16Le, text);
    WriteFileBytes(path, original);
    Win32ItemFile file(path);
    EXPECT_EQ(file.ReadAll().text, "[Item01]\r\nName=a???\x82\xa9\x82\xc8\r\n");
    EXPECT_EQ(file.ReplaceAll("[Item01]\r\nName=a???\x82\xa9\x82\xc8\r\n"), "");
    EXPECT_EQ(FileBytes(path),
              EditorBytes(FileEncoding::Utf16Le, L"[Item01]\r\nName=a???かな\r\n"));
    EXPECT_EQ(FileBytes(path + L".bak"), original);
}

TEST_F(Win32ItemFileTest, TheBackupIsTakenAtTheFirstReplaceOnly) {
    WriteFileBytes(path, "first");
    WriteFileBytes(path + L".bak", "an older backup");
    Win32ItemFile file(path);
    ASSERT_EQ(file.ReplaceAll("second"), "");
    ASSERT_EQ(file.ReplaceAll("third"), "");
    EXPECT_EQ(FileBytes(path), "third");
    EXPECT_EQ(FileBytes(path + L".bak"), "first");
}

TEST_F(Win32ItemFileTest, WithoutABackupTheFileIsNotReplaced) {
    WriteFileBytes(path, "kept");
    fs::create_directories(folder / L"Rapidkey.ini.bak");
    Win32ItemFile file(path);
    std::string failure = file.ReplaceAll("new");
    EXPECT_NE(failure.find("Rapidkey.ini.bak"), std::string::npos) << failure;
    EXPECT_EQ(FileBytes(path), "kept");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Rapidkey.ini", L"Rapidkey.ini.bak"}));
}

TEST_F(Win32ItemFileTest, AReadOnlyFileIsLeftAsItIsWithTheReason) {
    WriteFileBytes(path, "kept");
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    Win32ItemFile file(path);
    EXPECT_EQ(file.ReadAll().text, "kept");
    EXPECT_EQ(win::FromCp932(file.ReplaceAll("new")), L"読み取り専用のファイルです。");
    EXPECT_EQ(FileBytes(path), "kept");
    EXPECT_EQ(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY,
              static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"Rapidkey.ini"});
}

TEST_F(Win32ItemFileTest, AFileThatCannotBeOpenedGivesTheReasonAndNoText) {
    WriteFileBytes(path, "[Options]\r\nWait=9\r\n");
    HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    FileText read = Win32ItemFile(path).ReadAll();
    CloseHandle(lock);
    EXPECT_EQ(read.text, "");
    EXPECT_NE(read.failure, "");
    // A folder in the file's place cannot be read either.
    fs::path folderInPlace = folder / L"Folder.ini";
    fs::create_directories(folderInPlace);
    EXPECT_NE(Win32ItemFile(folderInPlace.wstring()).ReadAll().failure, "");
}

TEST_F(Win32ItemFileTest, WorksAtPathsLongerThanMaxPath) {
    std::wstring longPath = folder.wstring();
    while (longPath.size() < 300) {
        longPath += L"\\" + std::wstring(40, L'd');
    }
    fs::path longFolder(L"\\\\?\\" + longPath);
    fs::create_directories(longFolder);
    ASSERT_TRUE(fs::is_directory(longFolder));
    Win32ItemFile file(longPath + L"\\Rapidkey.ini");
    EXPECT_EQ(file.ReplaceAll("[Options]\r\nWait=40\r\n"), "");
    EXPECT_EQ(file.ReplaceAll("[Options]\r\nWait=41\r\n"), "");
    EXPECT_EQ(file.ReadAll().text, "[Options]\r\nWait=41\r\n");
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
