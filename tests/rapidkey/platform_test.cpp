// The settings file on disk: read and written back in the encoding an
// editor saved it in, every character kept, replaced in one step with the
// old file kept as the backup at every replace, written in place where no
// new file can be made, left alone when it is read-only or cannot be read,
// at paths of any length, with the reason named when it cannot be written.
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

// A text as the store holds a file of that encoding: code page 932 bytes,
// or UTF-8 without a byte-order mark.
std::string HeldText(FileEncoding encoding, const std::wstring& text) {
    if (encoding == FileEncoding::Cp932) {
        return EditorBytes(FileEncoding::Cp932, text);
    }
    return EditorBytes(FileEncoding::Utf8, text).substr(ByteOrderMark(FileEncoding::Utf8).size());
}

// The file's identity on its volume: the same for a file written in place.
std::uint64_t FileIndex(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    return (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
}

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
    EXPECT_EQ(file.ReplaceAll("old\r\n", FileEncoding::Cp932), "");
    std::string bytes = "[Options]\r\nWait=40\r\n\x83\x57\r\n";
    EXPECT_EQ(file.ReplaceAll(bytes, FileEncoding::Cp932), "");
    EXPECT_EQ(file.ReadAll().text, bytes);
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Rapidkey.ini", L"Rapidkey.ini.bak"}));
}

TEST_F(Win32ItemFileTest, EachEncodingIsReadAndWrittenBackInItsOwn) {
    // Beyond Shift_JIS: an emoji (a surrogate pair), a Latin-1 letter and
    // the wave dash that editors write for 〜; a Shift_JIS file cannot hold
    // them.
    const std::wstring wide = L"[Item04]\r\nName=a\U0001F600\u00e9\u301cかな\r\n";
    for (const EditorEncoding& editor : kEditorEncodings) {
        SCOPED_TRACE(editor.name);
        const std::wstring text =
            editor.encoding == FileEncoding::Cp932 ? kTwoSets : kTwoSets + wide;
        const std::wstring changed = text + L"[Item03]\r\nName=新規\r\nVKey=\r\nMSec=0\r\n";
        const std::string original = EditorBytes(editor.encoding, text);
        WriteFileBytes(path, original);
        Win32ItemFile file(path);
        FileText read = file.ReadAll();
        EXPECT_EQ(read.text, HeldText(editor.encoding, text));
        EXPECT_EQ(read.encoding, editor.encoding);
        EXPECT_EQ(read.failure, "");
        EXPECT_EQ(file.ReplaceAll(read.text, read.encoding), "");
        EXPECT_EQ(FileBytes(path), original); // character for character
        EXPECT_EQ(file.ReplaceAll(HeldText(editor.encoding, changed), editor.encoding), "");
        EXPECT_EQ(FileBytes(path), EditorBytes(editor.encoding, changed));
        DeleteFileW((path + L".bak").c_str());
    }
}

TEST_F(Win32ItemFileTest, TheBackupIsTheFileAsItWasBeforeTheLatestReplace) {
    WriteFileBytes(path, "first");
    WriteFileBytes(path + L".bak", "an older backup");
    Win32ItemFile file(path);
    for (const char* next : {"second", "third", "fourth"}) {
        std::string before = FileBytes(path);
        ASSERT_EQ(file.ReplaceAll(next, FileEncoding::Cp932), "");
        EXPECT_EQ(FileBytes(path), next);
        EXPECT_EQ(FileBytes(path + L".bak"), before);
    }
}

// Each replace keeps the file's own attributes; where a new file cannot be
// made beside it (here: a folder in the backup's or the temporary file's
// place, as Wine run as root lets a folder refuse no new file) the file is
// written in place, the same file as before.
TEST_F(Win32ItemFileTest, WhereNoNewFileCanBeMadeTheFileIsWrittenInPlace) {
    struct Case {
        const char* what;
        std::vector<std::wstring> blocked;
        const char* backup; // what the backup holds afterwards; null: none
        bool samefile;
    } cases[] = {
        {"nothing blocked", {}, "old", false},
        {"no backup", {L"Rapidkey.ini.bak"}, nullptr, false},
        {"no temporary file", {L"Rapidkey.ini.new"}, "old", true},
        {"no new file at all", {L"Rapidkey.ini.bak", L"Rapidkey.ini.new"}, nullptr, true},
    };
    constexpr DWORD kAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveTree(folder.wstring());
        fs::create_directories(folder);
        WriteFileBytes(path, "old");
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), kAttributes));
        std::vector<std::wstring> names = {L"Rapidkey.ini"};
        for (const std::wstring& name : c.blocked) {
            fs::create_directories(folder / name);
            names.push_back(name);
        }
        if (c.backup != nullptr) {
            names.push_back(L"Rapidkey.ini.bak");
        }
        std::sort(names.begin(), names.end());
        std::uint64_t before = FileIndex(path);
        EXPECT_EQ(Win32ItemFile(path).ReplaceAll("new", FileEncoding::Cp932), "");
        EXPECT_EQ(FileBytes(path), "new");
        EXPECT_EQ(GetFileAttributesW(path.c_str()), kAttributes);
        if (c.samefile) {
            EXPECT_EQ(FileIndex(path), before);
        }
        if (c.backup != nullptr) {
            EXPECT_EQ(FileBytes(path + L".bak"), c.backup);
        }
        EXPECT_EQ(Names(), names);
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(Win32ItemFileTest, AReadOnlyFileIsLeftAsItIsWithTheReason) {
    WriteFileBytes(path, "kept");
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    Win32ItemFile file(path);
    EXPECT_EQ(file.ReadAll().text, "kept");
    EXPECT_EQ(win::FromCp932(file.ReplaceAll("new", FileEncoding::Cp932)),
              L"読み取り専用のファイルです。");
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
    EXPECT_EQ(file.ReplaceAll("[Options]\r\nWait=40\r\n", FileEncoding::Cp932), "");
    EXPECT_EQ(file.ReplaceAll("[Options]\r\nWait=41\r\n", FileEncoding::Cp932), "");
    EXPECT_EQ(file.ReadAll().text, "[Options]\r\nWait=41\r\n");
}

TEST_F(Win32ItemFileTest, AFailedReplaceNamesTheReasonAndKeepsTheOldFile) {
    Win32ItemFile missing((folder / L"no-such-folder" / L"Rapidkey.ini").wstring());
    EXPECT_NE(missing.ReplaceAll("x", FileEncoding::Cp932), "");
    // A folder in the file's place cannot be replaced: the reason comes
    // back, the folder stays and no temporary file is left.
    fs::create_directories(folder / L"Rapidkey.ini");
    Win32ItemFile blocked((folder / L"Rapidkey.ini").wstring());
    EXPECT_NE(blocked.ReplaceAll("x", FileEncoding::Cp932), "");
    EXPECT_TRUE(fs::is_directory(folder / L"Rapidkey.ini"));
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"Rapidkey.ini"});
}

} // namespace
} // namespace q17::rapidkey::test
