// Rapidkey.exe and its settings file as a user meets them: a file an editor
// saved in any of its encodings keeps its sets, every character of them,
// through a store, a rename and a delete, with the file as it was before
// each save kept as the backup; a file another program changed meanwhile is
// replaced only when the user says so; a file that cannot be read or is
// read-only is left untouched and the user is told. The file is checked
// after the program has been killed, so what counts is what was on disk
// when the capture dialog closed.
#include "rapidkey/key_set_list_form.h"
#include "tests/rapidkey/rapidkey_program.h"
#include "tests/support/real_input.h"
#include "win/error_text.h"
#include "win/list_box.h"
#include "win/window.h"

namespace q17::rapidkey::test {
namespace {

const std::wstring kTwoSets = L"[Options]\r\nWait=25\r\n\r\n"
                              L"[Item01]\r\nName=ジャンプ\r\nVKey=041\r\nMSec=300\r\nBurst=1\r\n"
                              L"Order=0\r\n\r\n"
                              L"[Item02]\r\nName=連射Ａ\r\nVKey=111 05A\r\nMSec=100\r\nBurst=0\r\n"
                              L"Order=1\r\n\r\n";

void Command(HWND window, int id) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

struct SettingsFileTest : ::testing::Test {
    RapidkeyProgram rapidkey;
    HWND list = nullptr;
    HWND items = nullptr;

    // Opens the capture dialog; the list window's parts.
    HWND OpenList() {
        HWND dialog = rapidkey.OpenCapture();
        list = rapidkey.Window(L"Q17RapidkeyKeySetList");
        items = GetDlgItem(list, IdItems);
        return dialog;
    }
    bool StoreAs(const wchar_t* name) { return StoreInList(list, name); }
    // Renames a line with F2, as typed in its rename field.
    bool Rename(int line, const wchar_t* name) {
        win::ListBox(items).Select(line);
        SendMessageW(items, WM_KEYDOWN, VK_F2, 0);
        HWND edit = GetDlgItem(list, IdItemName);
        if (!WaitUntil([&] { return IsWindowVisible(edit) != FALSE; })) {
            return false;
        }
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
        PostMessageW(edit, WM_CHAR, VK_RETURN, 1);
        return WaitUntil([&] { return !IsWindowVisible(edit); });
    }
    void DeleteLine(int line) {
        win::ListBox(items).Select(line);
        SendMessageW(list, WM_COMMAND, MAKEWPARAM(IdDeleteItem, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(list, IdDeleteItem)));
    }
};

struct EditorFileTest : SettingsFileTest, ::testing::WithParamInterface<EditorEncoding> {};

TEST_P(EditorFileTest, JapaneseNamedSetsSurviveAStoreARenameAndADelete) {
    const std::string original = EditorBytes(GetParam().encoding, kTwoSets);
    WriteFileBytes(rapidkey.ini(), original);
    ASSERT_NE(rapidkey.Start(), nullptr);
    ASSERT_TRUE(rapidkey.CaptureKeys({{'B', false}}));
    HWND dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ListLines(items), (std::vector<std::wstring>{L"ジャンプ", L"連射Ａ"}));
    ASSERT_TRUE(StoreAs(L"新しい組"));
    DeleteLine(0);
    EXPECT_EQ(ListLines(items), (std::vector<std::wstring>{L"連射Ａ", L"新しい組"}));
    rapidkey.ConfirmCapture(dialog);
    ASSERT_TRUE(rapidkey.Kill());
    // The untouched set keeps its bytes in the file's own encoding, under
    // its new number; the stored set follows it.
    EXPECT_EQ(FileBytes(rapidkey.ini()),
              EditorBytes(GetParam().encoding,
                          L"[Options]\r\nWait=25\r\n\r\n"
                          L"[Item01]\r\nName=連射Ａ\r\nVKey=111 05A\r\nMSec=100\r\nBurst=0\r\n"
                          L"Order=1\r\n\r\n"
                          L"[Item02]\r\nName=新しい組\r\nVKey=042\r\nMSec=200\r\nBurst=0\r\n"
                          L"Order=0\r\n\r\n"));
    EXPECT_EQ(FileBytes(rapidkey.ini() + L".bak"), original);
}

TEST_P(EditorFileTest, TheBackupIsTheFileAsItWasBeforeEachSave) {
    const std::string original = EditorBytes(GetParam().encoding, kTwoSets);
    WriteFileBytes(rapidkey.ini(), original);
    ASSERT_NE(rapidkey.Start(), nullptr);
    ASSERT_TRUE(rapidkey.CaptureKeys({{'B', false}}));
    std::string before = original;
    for (const wchar_t* name : {L"one", L"two", L"three"}) {
        HWND dialog = OpenList();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(StoreAs(name));
        rapidkey.ConfirmCapture(dialog);
        EXPECT_EQ(FileBytes(rapidkey.ini() + L".bak"), before) << name;
        std::string saved = FileBytes(rapidkey.ini());
        EXPECT_NE(saved, before) << name;
        before = saved;
    }
    ASSERT_TRUE(rapidkey.Kill());
}

INSTANTIATE_TEST_SUITE_P(Encodings, EditorFileTest, ::testing::ValuesIn(kEditorEncodings),
                         [](const auto& info) { return std::string(info.param.name); });

// Names with characters Shift_JIS lacks: an emoji, é and the wave dash
// U+301C that editors write for 〜.
const std::wstring kBeyondShiftJis =
    L"[Options]\r\nWait=25\r\n\r\n"
    L"[Item01]\r\nName=a\U0001F600\r\nVKey=041\r\nMSec=300\r\nBurst=1\r\nOrder=0\r\n\r\n"
    L"[Item02]\r\nName=caf\u00e9\r\nVKey=042\r\nMSec=100\r\nBurst=0\r\nOrder=1\r\n\r\n"
    L"[Item03]\r\nName=\u301cx\r\nVKey=043\r\nMSec=500\r\nBurst=0\r\nOrder=0\r\n\r\n";

struct UnicodeFileTest : SettingsFileTest, ::testing::WithParamInterface<EditorEncoding> {};

TEST_P(UnicodeFileTest, SetsNotRenamedKeepEveryCharacterAndTypedNamesGoThroughShiftJis) {
    const std::string original = EditorBytes(GetParam().encoding, kBeyondShiftJis);
    WriteFileBytes(rapidkey.ini(), original);
    ASSERT_NE(rapidkey.Start(), nullptr);
    ASSERT_TRUE(rapidkey.CaptureKeys({{'B', false}}));
    HWND dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ListLines(items),
              (std::vector<std::wstring>{L"a\U0001F600", L"caf\u00e9", L"\u301cx"}));
    ASSERT_TRUE(Rename(1, L"\u00fc\u65b0")); // ü has no Shift_JIS form: "?" at once
    ASSERT_TRUE(StoreAs(L"\u301c\u65b0"));   // the wave dash likewise
    EXPECT_EQ(ListLines(items),
              (std::vector<std::wstring>{L"a\U0001F600", L"?\u65b0", L"\u301cx", L"?\u65b0"}));
    rapidkey.ConfirmCapture(dialog);
    ASSERT_TRUE(rapidkey.Kill());
    EXPECT_EQ(FileBytes(rapidkey.ini()),
              EditorBytes(GetParam().encoding,
                          L"[Options]\r\nWait=25\r\n\r\n"
                          L"[Item01]\r\nName=a\U0001F600\r\nVKey=041\r\nMSec=300\r\nBurst=1\r\n"
                          L"Order=0\r\n\r\n"
                          L"[Item02]\r\nName=?\u65b0\r\nVKey=042\r\nMSec=100\r\nBurst=0\r\n"
                          L"Order=1\r\n\r\n"
                          L"[Item03]\r\nName=\u301cx\r\nVKey=043\r\nMSec=500\r\nBurst=0\r\n"
                          L"Order=0\r\n\r\n"
                          L"[Item04]\r\nName=?\u65b0\r\nVKey=042\r\nMSec=200\r\nBurst=0\r\n"
                          L"Order=0\r\n\r\n"));
    EXPECT_EQ(FileBytes(rapidkey.ini() + L".bak"), original);
}

INSTANTIATE_TEST_SUITE_P(Encodings, UnicodeFileTest,
                         ::testing::Values(kEditorEncodings[1], kEditorEncodings[2]),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program saves the file while the capture dialog is open; at OK
// the user is asked and answers with a click.
struct ChangedFileTest : SettingsFileTest, ::testing::WithParamInterface<int> {};

TEST_P(ChangedFileTest, IsReplacedAtOkOnlyWhenTheUserSaysSo) {
    const std::string original = EditorBytes(FileEncoding::Utf8, kTwoSets);
    const std::string theirs = original + "[Item03]\r\nName=theirs\r\nVKey=044\r\n";
    WriteFileBytes(rapidkey.ini(), original);
    ASSERT_NE(rapidkey.Start(), nullptr);
    ASSERT_TRUE(rapidkey.CaptureKeys({{'B', false}}));
    HWND dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(StoreAs(L"mine"));
    WriteFileBytes(rapidkey.ini(), theirs);
    Command(dialog, IdOk);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        box = rapidkey.Window(L"#32770");
        return box != nullptr && IsWindowVisible(box);
    }));
    std::wstring message = StaticTexts(box);
    EXPECT_NE(message.find(L"ほかのプログラムで変更されています。上書きしますか？"),
              std::wstring::npos)
        << message;
    EXPECT_NE(message.find(rapidkey.ini()), std::wstring::npos) << message;
    ASSERT_TRUE(q17::test::Click(GetDlgItem(box, GetParam())));
    // The dialog is gone once the answer has been acted on.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) && IsWindowEnabled(rapidkey.bar()); }));
    ASSERT_TRUE(rapidkey.Kill());
    std::string file = FileBytes(rapidkey.ini());
    if (GetParam() == IDYES) {
        EXPECT_NE(file.find("Name=mine\r\n"), std::string::npos) << file;
        EXPECT_EQ(file.find("theirs"), std::string::npos) << file;
        EXPECT_EQ(FileBytes(rapidkey.ini() + L".bak"), theirs);
    } else {
        EXPECT_EQ(file, theirs);
        EXPECT_EQ(GetFileAttributesW((rapidkey.ini() + L".bak").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedFileTest, ::testing::Values(IDYES, IDNO),
                         [](const auto& info) { return info.param == IDYES ? "Yes" : "No"; });

TEST_F(SettingsFileTest, ALockedFileIsToldOnceAndLeftUntouched) {
    const std::string original = EditorBytes(FileEncoding::Cp932, kTwoSets);
    WriteFileBytes(rapidkey.ini(), original);
    // Another program holds the file open without sharing it.
    HANDLE lock = CreateFileW(rapidkey.ini().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    ASSERT_NE(rapidkey.Start(), nullptr);
    rapidkey.Command(IdKeySettings);
    std::wstring message = rapidkey.TakeMessageBox();
    EXPECT_NE(message.find(L"キー設定を読み込めませんでした。"), std::wstring::npos) << message;
    EXPECT_NE(message.find(rapidkey.ini()), std::wstring::npos) << message;
    EXPECT_NE(message.find(win::ErrorText(ERROR_SHARING_VIOLATION)), std::wstring::npos) << message;
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        dialog = rapidkey.Window(L"Q17RapidkeyKeyCapture");
        return dialog != nullptr && GetForegroundWindow() == dialog;
    }));
    PressKey('A');
    ASSERT_TRUE(
        WaitUntil([&] { return win::WindowText(GetDlgItem(dialog, IdKeyCount)) == L"1個"; }));
    list = rapidkey.Window(L"Q17RapidkeyKeySetList");
    items = GetDlgItem(list, IdItems);
    EXPECT_TRUE(ListLines(items).empty());
    ASSERT_TRUE(StoreAs(L"lost"));
    rapidkey.ConfirmCapture(dialog);
    // Opened again: the dialog is in front and has handled its messages, so
    // a message it would show is there by now.
    dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    q17::test::SyncWith(dialog);
    EXPECT_EQ(rapidkey.Window(L"#32770"), nullptr);
    StoreAs(L"lost too");
    rapidkey.ConfirmCapture(dialog);
    ASSERT_TRUE(rapidkey.Kill());
    CloseHandle(lock);
    EXPECT_EQ(FileBytes(rapidkey.ini()), original);
    EXPECT_EQ(GetFileAttributesW((rapidkey.ini() + L".bak").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Wine run as root lets no folder refuse a new file: folders in the places
// of the backup and the temporary file refuse them instead.
TEST_F(SettingsFileTest, WhereNoNewFileCanBeMadeTheFileIsSavedInPlaceWithoutAWord) {
    WriteFileBytes(rapidkey.ini(), EditorBytes(FileEncoding::Cp932, kTwoSets));
    ASSERT_TRUE(SetFileAttributesW(rapidkey.ini().c_str(), FILE_ATTRIBUTE_HIDDEN));
    for (const wchar_t* blocked : {L".bak", L".new"}) {
        ASSERT_TRUE(CreateDirectoryW((rapidkey.ini() + blocked).c_str(), nullptr));
    }
    ASSERT_NE(rapidkey.Start(), nullptr);
    ASSERT_TRUE(rapidkey.CaptureKeys({{'C', false}}));
    HWND dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(StoreAs(L"kept"));
    rapidkey.ConfirmCapture(dialog);
    EXPECT_FALSE(IsWindow(dialog)) << "a message held the dialog";
    EXPECT_EQ(rapidkey.Window(L"#32770"), nullptr);
    ASSERT_TRUE(rapidkey.Kill());
    std::string file = FileBytes(rapidkey.ini());
    EXPECT_NE(file.find("Name=kept\r\nVKey=043\r\n"), std::string::npos) << file;
    EXPECT_NE(GetFileAttributesW(rapidkey.ini().c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u); // kept
    SetFileAttributesW(rapidkey.ini().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SettingsFileTest, AReadOnlyFileIsLeftAsItIsAndTheUserIsTold) {
    const std::string original = EditorBytes(FileEncoding::Utf16Le, kTwoSets);
    WriteFileBytes(rapidkey.ini(), original);
    ASSERT_TRUE(SetFileAttributesW(rapidkey.ini().c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_NE(rapidkey.Start(), nullptr);
    ASSERT_TRUE(rapidkey.CaptureKeys({{'C', false}}));
    HWND dialog = OpenList();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ListLines(items).size(), 2u);
    ASSERT_TRUE(StoreAs(L"not kept"));
    Command(dialog, IdOk);
    std::wstring message = rapidkey.TakeMessageBox();
    EXPECT_NE(message.find(L"キー設定を保存できませんでした。"), std::wstring::npos) << message;
    EXPECT_NE(message.find(rapidkey.ini()), std::wstring::npos) << message;
    EXPECT_NE(message.find(L"読み取り専用"), std::wstring::npos) << message;
    ASSERT_TRUE(rapidkey.Kill());
    EXPECT_EQ(FileBytes(rapidkey.ini()), original);
    EXPECT_NE(GetFileAttributesW(rapidkey.ini().c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    SetFileAttributesW(rapidkey.ini().c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
} // namespace q17::rapidkey::test
