// The key-set list window in-process: storing, renaming, moving, deleting
// and loading stored sets, and the file it leaves behind.
#include <windowsx.h>

#include <thread>

#include "core/rapidkey/item_file.h"
#include "tests/rapidkey/rapidkey_fixture.h"
#include "tests/support/real_input.h"
#include "win/check_box.h"
#include "win/list_box.h"

namespace q17::rapidkey::test {
namespace {

using q17::test::WaitUntil;

constexpr char kThreeSets[] =
    "[Options]\r\nWait=40\r\n\r\n"
    "[Item01]\r\nName=one\r\nVKey=041\r\nMSec=100\r\nBurst=0\r\nOrder=0\r\n\r\n"
    "[Item02]\r\nName=two\r\nVKey=111 042\r\nMSec=400\r\nBurst=1\r\nOrder=1\r\n\r\n"
    "[Item03]\r\nName=three\r\nVKey=043\r\nMSec=3000\r\nBurst=0\r\nOrder=0\r\n\r\n";

struct ListTest : BarTest {
    KeySetListForm& List() const { return *dialog->list(); }
    HWND Items() const { return List().control(IdItems); }
    HWND NameEdit() const { return List().control(IdItemName); }
    std::vector<std::wstring> Lines() const { return ListLines(Items()); }
    int Selected() const { return win::ListBox(Items()).Selected(); }
    void Select(int line) { win::ListBox(Items()).Select(line); }
    void Click(int id) { SendMessageW(List().control(id), BM_CLICK, 0, 0); }
    LPARAM PointOfLine(int line) const {
        RECT rect = win::ListBox(Items()).LineRect(line);
        return MAKELPARAM(rect.left + 5, rect.top + 3);
    }
    POINT ScreenPointOfLine(int line) const {
        LPARAM point = PointOfLine(line);
        return q17::test::OnScreen(Items(), {GET_X_LPARAM(point), GET_Y_LPARAM(point)});
    }
    void ClickLine(LPARAM point) {
        SendMessageW(Items(), WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageW(Items(), WM_LBUTTONUP, 0, point);
    }
    void OpenWithFile(const std::string& bytes) {
        WriteFileBytes(iniPath, bytes);
        OpenCaptureDialog();
    }
    // The list the file holds now.
    ItemList FileItems() const {
        std::int32_t wait = 0;
        ItemList items;
        ParseItemFile(FileBytes(iniPath), TextForm::Cp932, wait, items);
        return items;
    }
};

TEST_F(ListTest, OpensWithTheFilesSetsAndNothingSelected) {
    OpenWithFile(kThreeSets);
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"one", L"two", L"three"}));
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(program->optionWait, 40);
    EXPECT_FALSE(IsWindowVisible(NameEdit()));
    EXPECT_EQ(win::WindowText(List().hwnd()), L"キー設定の保存・読込");
    RECT client{};
    GetClientRect(List().hwnd(), &client);
    EXPECT_EQ(client.right, 201);
    EXPECT_EQ(client.bottom, 185);
}

TEST_F(ListTest, StoringRenamingAndClosingWritesTheFile) {
    OpenCaptureDialog();
    program->keys = {{VK_CONTROL, 'Z', VK_RIGHT}, {0x011D0000, 0x002C0000, 0x014D0000}, 0};
    dialog->RefreshKeyNames();
    SendMessageW(BarControl(IdRapidMode), BM_CLICK, 0, 0);
    bar->SetTimeText(L"300");
    win::CheckBox(dialog->control(IdOrder)).SetChecked(true);
    Click(IdStoreItem);
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"新規キー設定"});
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(IsWindowVisible(NameEdit()));
    EXPECT_EQ(GetFocus(), NameEdit());
    EXPECT_EQ(win::WindowText(NameEdit()), L"新規キー設定");
    SetWindowTextW(NameEdit(), L"ジャンプ");
    SendMessageW(NameEdit(), WM_CHAR, VK_RETURN, 1);
    EXPECT_FALSE(IsWindowVisible(NameEdit()));
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"ジャンプ"});
    EXPECT_EQ(GetFocus(), Items());
    CloseCaptureDialog();
    EXPECT_EQ(FileBytes(iniPath), "[Options]\r\nWait=40\r\n\r\n"
                                  "[Item01]\r\nName=\x83\x57\x83\x83\x83\x93\x83\x76\r\n"
                                  "VKey=111 05A 127\r\nMSec=300\r\nBurst=1\r\nOrder=1\r\n\r\n");
}

TEST_F(ListTest, StoringAnEmptySetDoesNothing) {
    OpenWithFile(kThreeSets);
    Click(IdStoreItem);
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_FALSE(List().itemsModified());
}

TEST_F(ListTest, EscapeKeepsTheOldNameAndLosingTheFocusCommits) {
    OpenWithFile(kThreeSets);
    Select(1);
    SendMessageW(Items(), WM_KEYDOWN, VK_F2, 0);
    EXPECT_EQ(GetFocus(), NameEdit());
    SetWindowTextW(NameEdit(), L"changed");
    SendMessageW(NameEdit(), WM_CHAR, VK_ESCAPE, 1);
    EXPECT_EQ(Lines()[1], L"two");
    EXPECT_FALSE(List().itemsModified());
    SendMessageW(Items(), WM_KEYDOWN, VK_F2, 0);
    SetWindowTextW(NameEdit(), L"renamed");
    SetFocus(Items());
    EXPECT_EQ(Lines()[1], L"renamed");
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(List().itemsModified());
}

// A click on the selected line, then nothing more: the rename field comes
// over the line with the focus, once a second click can no longer come.
TEST_F(ListTest, AClickOnTheSelectedLineStartsARenameOverIt) {
    OpenWithFile(kThreeSets);
    Select(2);
    q17::test::ClickAt(ScreenPointOfLine(2));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(NameEdit()) != FALSE; }, 5000));
    EXPECT_EQ(win::WindowText(NameEdit()), L"three");
    RECT line = win::ListBox(Items()).LineRect(2);
    RECT edit{};
    MapWindowPoints(Items(), nullptr, reinterpret_cast<POINT*>(&line), 2);
    GetWindowRect(NameEdit(), &edit);
    EXPECT_EQ(edit.left, line.left);
    EXPECT_EQ(edit.top, line.top);
    EXPECT_EQ(GetFocus(), NameEdit());
}

// Whether the rename field shows up within a double click's time and more.
bool RenameFieldComes(HWND edit) {
    return q17::test::CountWhenQuiet([&] { return IsWindowVisible(edit) ? 1u : 0u; },
                                     2 * GetDoubleClickTime()) == 1;
}

TEST_F(ListTest, ADoubleClickOnTheSelectedLineLoadsItsSetAndRenamesNothing) {
    OpenWithFile(kThreeSets);
    Select(1);
    q17::test::DoubleClickAt(ScreenPointOfLine(1));
    ASSERT_TRUE(WaitUntil([&] { return !program->keys.empty(); }, 5000));
    EXPECT_EQ(program->keys.KeyCodes, (std::vector<std::uint8_t>{VK_CONTROL, 'B'}));
    EXPECT_FALSE(RenameFieldComes(NameEdit()));
}

TEST_F(ListTest, ReleasingOverAnotherLineStartsNoRename) {
    OpenWithFile(kThreeSets);
    Select(0);
    q17::test::MouseEventAt(ScreenPointOfLine(0), MOUSEEVENTF_LEFTDOWN);
    q17::test::MouseEventAt(ScreenPointOfLine(2), MOUSEEVENTF_LEFTUP);
    EXPECT_FALSE(RenameFieldComes(NameEdit()));
    EXPECT_EQ(Lines()[0], L"one");
    EXPECT_FALSE(List().itemsModified());
}

// Renaming with real keys and clicks: F2 on the selected line, then typing.
struct RenameTest : ListTest {
    void RenameWithKeys(int line) {
        Select(line);
        SetFocus(Items());
        q17::test::PressKey(VK_F2);
        ASSERT_TRUE(q17::test::WaitForFocus(NameEdit())) << q17::test::ReadInputFocus();
    }
    void TypeAndWait(const std::wstring& text) {
        q17::test::TypeText(text);
        ASSERT_TRUE(WaitUntil([&] { return win::WindowText(NameEdit()).ends_with(text); }, 5000));
    }
};

TEST_F(RenameTest, ASetWithAnEmptyNameCanBeRenamed) {
    OpenWithFile("[Options]\r\nWait=40\r\n\r\n[Item01]\r\nName=\r\nVKey=041\r\nMSec=100\r\n"
                 "Burst=0\r\nOrder=0\r\n\r\n");
    RenameWithKeys(0);
    TypeAndWait(L"named");
    q17::test::PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(NameEdit()); }, 5000));
    EXPECT_EQ(Lines(), std::vector<std::wstring>{L"named"});
    CloseCaptureDialog();
    EXPECT_NE(FileBytes(iniPath).find("Name=named\r\n"), std::string::npos);
}

// A name whose bytes are no text of code page 932 (row 0x85 is empty)
// shows as something else; opening and leaving the rename field without
// typing keeps its bytes.
TEST_F(RenameTest, ARenameWithoutTypingChangesNothing) {
    std::string file = "[Options]\r\nWait=40\r\n\r\n[Item01]\r\nName=\x85\x40\x85\x41\r\n"
                       "VKey=041\r\nMSec=100\r\nBurst=0\r\nOrder=0\r\n\r\n"
                       "[Item02]\r\nName=two\r\nVKey=042\r\nMSec=100\r\nBurst=0\r\n"
                       "Order=0\r\n\r\n";
    OpenWithFile(file);
    Select(0);
    q17::test::ClickAt(ScreenPointOfLine(0));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(NameEdit()) != FALSE; }, 5000));
    q17::test::ClickAt(ScreenPointOfLine(1)); // elsewhere: the rename ends
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(NameEdit()); }, 5000));
    EXPECT_FALSE(List().itemsModified());
    List().MoveSelected(-1); // a real change, so that the file is written
    CloseCaptureDialog();
    EXPECT_NE(FileBytes(iniPath).find("[Item02]\r\nName=\x85\x40\x85\x41\r\n"), std::string::npos);
}

TEST_F(RenameTest, ARightClickOnAnotherLineKeepsTheTypedName) {
    OpenWithFile(kThreeSets);
    RenameWithKeys(1);
    TypeAndWait(L"typed");
    q17::test::ClickAt(ScreenPointOfLine(2), q17::test::Button::Right);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(NameEdit()); }, 5000));
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"one", L"typed", L"three"}));
}

// Characters that code page 932 lacks are lost when the name is stored: the
// line shows the stored name at once, as it will come back from the file.
TEST_F(RenameTest, ANameShowsAsItIsStoredAtOnce) {
    OpenWithFile(kThreeSets);
    RenameWithKeys(0);
    SendMessageW(NameEdit(), EM_SETSEL, 0, -1);
    TypeAndWait(L"a\U0001F600\u00e9か");
    q17::test::PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(NameEdit()); }, 5000));
    EXPECT_EQ(Lines()[0], L"a??か");
    CloseCaptureDialog();
    EXPECT_NE(FileBytes(iniPath).find("[Item01]\r\nName=a??\x82\xa9\r\n"), std::string::npos);
}

TEST_F(ListTest, AClickBelowTheLinesRemovesTheSelection) {
    OpenWithFile(kThreeSets);
    Select(1);
    ClickLine(MAKELPARAM(10, 160));
    EXPECT_EQ(Selected(), -1);
}

TEST_F(ListTest, DoubleClickingALineLoadsItsSet) {
    OpenWithFile(kThreeSets);
    program->keys.KeyWait = 0;
    LPARAM point = PointOfLine(1);
    SendMessageW(Items(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(Items(), WM_LBUTTONUP, 0, point);
    SendMessageW(Items(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    SendMessageW(Items(), WM_LBUTTONUP, 0, point);
    EXPECT_EQ(program->keys.KeyCodes, (std::vector<std::uint8_t>{VK_CONTROL, 'B'}));
    EXPECT_EQ(program->keys.KeyBits,
              (std::vector<std::uint32_t>{ScanBits(VK_CONTROL, true), ScanBits('B')}));
    EXPECT_EQ(win::WindowText(dialog->control(IdKeyCount)), L"2個");
    EXPECT_TRUE(win::CheckBox(dialog->control(IdOrder)).Checked());
    EXPECT_TRUE(bar->RapidModeDown());
    EXPECT_EQ(win::WindowText(BarControl(IdSendKeys)), L"連射開始");
    EXPECT_EQ(win::WindowText(BarControl(IdTimeLabel)), L"連射間隔");
    EXPECT_EQ(bar->TimeText(), L"400");
    EXPECT_EQ(program->keys.KeyWait, 0); // set only when the dialog is confirmed
    // Loading a plain set switches rapid mode off again.
    Select(2);
    Click(IdApplyItem);
    EXPECT_FALSE(bar->RapidModeDown());
    EXPECT_EQ(bar->TimeText(), L"3000");
    EXPECT_FALSE(win::CheckBox(dialog->control(IdOrder)).Checked());
}

TEST_F(ListTest, LoadingASetWithoutValidTokensGivesAnEmptySet) {
    OpenWithFile("[I]\r\nName=junk\r\nVKey=1\r\n");
    program->keys = {{'A'}, {0x001E0000}, 0};
    Select(0);
    Click(IdApplyItem);
    EXPECT_TRUE(program->keys.empty());
    EXPECT_EQ(win::WindowText(dialog->control(IdKeyCount)), L"0個");
    EXPECT_EQ(win::ListBox(dialog->control(IdKeyNames)).Count(), 0);
}

TEST_F(ListTest, MovingAndDeletingKeepTheSetsWithTheirNames) {
    OpenWithFile(kThreeSets);
    Select(0);
    Click(IdItemUp); // the first line cannot go up
    EXPECT_FALSE(List().itemsModified());
    Select(2);
    Click(IdItemDown); // nor the last go down
    EXPECT_FALSE(List().itemsModified());
    Click(IdItemUp);
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"one", L"three", L"two"}));
    EXPECT_EQ(Selected(), 1);
    Select(0);
    Click(IdItemDown);
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"three", L"one", L"two"}));
    EXPECT_EQ(Selected(), 1);
    Select(2);
    SendMessageW(Items(), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Lines(), (std::vector<std::wstring>{L"three", L"one"}));
    EXPECT_EQ(Selected(), 1);
    CloseCaptureDialog();
    ItemList items = FileItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], (ItemEntry{"three", {0, 0, 3000, "043"}}));
    EXPECT_EQ(items[1], (ItemEntry{"one", {0, 0, 100, "041"}}));
    EXPECT_EQ(FileBytes(iniPath).substr(0, 32), "[Options]\r\nWait=40\r\n\r\n[Item01]\r\n");
}

TEST_F(ListTest, DeletingTheOnlyLineLeavesAnEmptyList) {
    OpenWithFile("[Options]\r\nWait=0\r\n[A]\r\nName=a\r\n");
    Select(0);
    Click(IdDeleteItem);
    EXPECT_TRUE(Lines().empty());
    Click(IdDeleteItem); // nothing selected: nothing happens
    CloseCaptureDialog();
    EXPECT_EQ(FileBytes(iniPath), "[Options]\r\nWait=40\r\n\r\n");
}

// The dialog object going away with its window still up (the window is
// destroyed by the object) still writes the changed list.
TEST_F(ListTest, ADialogObjectDestroyedWithItsWindowWritesAChangedList) {
    OpenWithFile(kThreeSets);
    Select(0);
    Click(IdDeleteItem);
    dialog.reset();
    EXPECT_EQ(FileItems().size(), 2u);
}

TEST_F(ListTest, ACloseRequestHidesTheWindowAndKeepsTheOldFile) {
    OpenWithFile(kThreeSets);
    Select(0);
    Click(IdDeleteItem);
    ASSERT_TRUE(List().itemsModified());
    SendMessageW(List().hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(List().hwnd()));
    EXPECT_FALSE(IsWindowVisible(List().hwnd()));
    CloseCaptureDialog();
    EXPECT_EQ(FileBytes(iniPath), kThreeSets);
}

TEST_F(ListTest, AFileThatCannotBeWrittenIsReportedWithItsPathAndKeptAsItIs) {
    OpenWithFile(kThreeSets);
    // A folder in the file's place: the replacement must fail.
    ASSERT_TRUE(DeleteFileW(iniPath.c_str()));
    ASSERT_TRUE(CreateDirectoryW(iniPath.c_str(), nullptr));
    Select(0);
    Click(IdDeleteItem);
    // The message box is modal on this thread: another one reads and closes it.
    std::wstring shown;
    std::thread reader([&] {
        HWND box = nullptr;
        WaitUntil([&] {
            box = FindWindowW(L"#32770", L"Vid Izuvi Zarura for Q17");
            return box != nullptr;
        });
        if (box != nullptr) {
            shown = StaticTexts(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    });
    CloseCaptureDialog();
    reader.join();
    EXPECT_NE(shown.find(L"キー設定を保存できませんでした。"), std::wstring::npos) << shown;
    EXPECT_NE(shown.find(iniPath), std::wstring::npos) << shown;
    const DWORD attributes = GetFileAttributesW(iniPath.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
    RemoveDirectoryW(iniPath.c_str());
}

TEST_F(ListTest, AnUnchangedListDoesNotRewriteTheFile) {
    std::string handWritten = "[Options]\r\nWait=7\r\n[Foo]\r\nName=x\r\nVKeys=041\r\n";
    OpenWithFile(handWritten);
    Select(0);
    Click(IdApplyItem);
    CloseCaptureDialog();
    EXPECT_EQ(FileBytes(iniPath), handWritten);
}

TEST_F(ListTest, NamesRoundTripByteForByteInCodePage932) {
    // 全角 names and half-width katakana, under every locale.
    std::string file = "[Options]\r\nWait=40\r\n\r\n"
                       "[Item01]\r\nName=\x91\x53\x8A\x70\xB6\xC5\r\nVKey=041\r\nMSec=1\r\nBurst="
                       "0\r\nOrder=0\r\n\r\n"
                       "[Item02]\r\nName=x\r\nVKey=042\r\nMSec=2\r\nBurst=0\r\nOrder=0\r\n\r\n";
    OpenWithFile(file);
    EXPECT_EQ(Lines()[0], L"全角ｶﾅ");
    Select(1);
    Click(IdItemUp);
    Click(IdItemDown);
    CloseCaptureDialog();
    EXPECT_EQ(FileBytes(iniPath), file);
}

TEST_F(ListTest, BadFilesGiveWhatCanBeReadAndAreWrittenBackClean) {
    constexpr char kJunk[] = "\x00\xFF\x81[Options]\r\nWait=-9\r\n[";
    std::string bad = std::string(kJunk, sizeof kJunk - 1) + std::string(5000, 'n') +
                      "]\r\nName=" + std::string(100000, '\x82') +
                      "\r\nMSec=99999999999\r\nVKey=zz 0 05A1 01\r\n[dup]\r\nName=d\r\n[dup]\r\n";
    OpenWithFile(bad);
    std::vector<std::wstring> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], L"d");
    EXPECT_EQ(lines[2], L"d");
    EXPECT_EQ(program->optionWait, 40);
    Select(0);
    Click(IdItemDown);
    CloseCaptureDialog();
    ItemList items = FileItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].Item.MSec, 1215752191);
    EXPECT_EQ(items[1].Item.VKey, "zz 0 05A1 01");
    EXPECT_EQ(items[1].Name.size(), kMaxValueBytes - 1); // no half character at the cut
}

TEST_F(ListTest, ALineAddedFromOutsideIsHarmless) {
    OpenWithFile(kThreeSets);
    win::ListBox(Items()).Add(L"foreign");
    Select(3);
    Click(IdApplyItem);
    Click(IdItemUp);
    SendMessageW(Items(), WM_KEYDOWN, VK_F2, 0);
    SetWindowTextW(NameEdit(), L"renamed");
    SendMessageW(NameEdit(), WM_CHAR, VK_RETURN, 1);
    CloseCaptureDialog();
    ItemList items = FileItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].Name, "three");
}

TEST_F(ListTest, TenThousandSetsAreListedAndWrittenBack) {
    std::string file = "[Options]\r\nWait=40\r\n\r\n";
    for (int i = 1; i <= 10000; ++i) {
        file +=
            "[S" + std::to_string(i) + "]\r\nName=set " + std::to_string(i) + "\r\nVKey=041\r\n";
    }
    OpenWithFile(file);
    ASSERT_EQ(win::ListBox(Items()).Count(), 10000);
    EXPECT_EQ(win::ListBox(Items()).Text(9999), L"set 10000");
    Select(0);
    Click(IdDeleteItem);
    CloseCaptureDialog();
    std::string written = FileBytes(iniPath);
    EXPECT_NE(written.find("[Item9999]\r\nName=set 10000\r\nVKey=041\r\nMSec=0\r\n"),
              std::string::npos);
    EXPECT_EQ(written.find("[Item10000]"), std::string::npos);
}

} // namespace
} // namespace q17::rapidkey::test
