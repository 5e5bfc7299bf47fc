// The listing typer as a person uses it, with real input: a multi-line
// paste opens the listing window; 入力開始 types it key-exact; Esc and 中止
// stop it with no key left down and the kana mode back; a Shift the user
// holds changes nothing; pause and resume; the emulator closing or hanging
// mid-listing; Quillpost.exe FILE. Run under a Japanese and a Latin locale:
// the keys are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>

#include "quillpost/control_ids.h"
#include "quillpost/listing_window.h"
#include "tests/quillpost/quillpost_driver.h"
#include "tests/support/built_files.h"
#include "tests/support/child_process.h"
#include "tests/support/clipboard.h"
#include "tests/support/key_sequence.h"
#include "tests/support/real_input.h"
#include "tests/support/stacking.h"
#include "tests/support/standin_emulator.h"
#include "tests/support/wait.h"

namespace q17::test {
namespace {

using namespace quillpost;

// The rows of a main-block key with its JIS scan code.
std::vector<KeyRow> JisStroke(UINT vk, uint32_t scan) {
    return {{WM_KEYDOWN, vk, scan << 16 | 0x00000001u}, {WM_KEYUP, vk, scan << 16 | 0xC0000001u}};
}

// A key the user holds down, or lets go, as real input.
void SendKey(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// The stand-in's Scroll Lock toggle state now (Q17's kana mode).
int ScrollLockNow(const StandinEmulator& host) {
    int scroll = 0;
    for (const LogEvent& event : host.Events()) {
        if (event.kind == "READY") {
            scroll = static_cast<int>(event.Number("scroll"));
        } else if (event.kind == "SCROLL") {
            scroll = static_cast<int>(event.ValueNumber());
        }
    }
    return scroll;
}

std::vector<KeyRow> Letters(const std::string& upper) {
    static const std::map<char, uint32_t> scan = {{'A', 0x1E}, {'B', 0x30}, {'C', 0x2E},
                                                  {'D', 0x20}, {'E', 0x12}, {'N', 0x31}};
    std::vector<KeyRow> rows;
    for (char ch : upper) {
        rows = Concat({rows, JisStroke(static_cast<UINT>(ch), scan.at(ch))});
    }
    return rows;
}

// Every key that went down has come up again.
void ExpectNoKeyDown(const std::vector<KeyMessage>& keys) {
    std::map<uint32_t, int> down;
    for (const KeyMessage& key : keys) {
        if (key.message == WM_KEYDOWN && (key.lParam & 0x40000000) == 0) {
            down[key.wParam] = 1;
        } else if (key.message == WM_KEYUP) {
            down[key.wParam] = 0;
        }
    }
    for (auto [vk, isDown] : down) {
        EXPECT_EQ(isDown, 0) << "key " << std::hex << vk << " left down";
    }
}

class QuillpostListing : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(rig.ready());
        ASSERT_TRUE(WaitForFocus(rig.quillpost.TextEdit())) << ReadInputFocus();
    }

    // Pastes text into the text field with Ctrl+V and returns the listing
    // window, once it shows.
    HWND PasteListing(const std::wstring& text) {
        EXPECT_TRUE(SetClipboardText(text));
        PressKeys({VK_CONTROL, 'V'});
        HWND window = nullptr;
        WaitUntil(
            [&] {
                window = FindWindowW(kListingClass, nullptr);
                return window != nullptr && IsWindowVisible(window);
            },
            kInputWaitMs);
        return window;
    }

    HWND Item(HWND window, int id) { return GetDlgItem(window, id); }

    // Whether the window is typing (its cancel button reads 中止).
    bool Typing(HWND window) { return TextOf(Item(window, kListingCancelButtonId)) == L"中止"; }

    bool WindowGone() {
        return WaitUntil(
            [] {
                HWND window = FindWindowW(kListingClass, nullptr);
                return window == nullptr || !IsWindowVisible(window);
            },
            kLongWaitMs);
    }

    // Out of the way of the bar's buttons, as the user would put it.
    void PutAside(HWND window) {
        SetWindowPos(window, nullptr, 660, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Pastes text, puts its listing window aside, starts it with a click and
    // returns the window once its first keys reached the emulator; null when
    // a step failed.
    HWND StartListingAside(const std::wstring& text) {
        HWND window = PasteListing(text);
        if (window == nullptr) {
            return nullptr;
        }
        PutAside(window);
        if (!Click(Item(window, kListingStartButtonId))) {
            return nullptr;
        }
        rig.host.WaitForKeys(8);
        return window;
    }

    // The stand-in also takes command 0xFFFF as its settings command: the
    // speed button's menu read fails across processes under Wine.
    QuillpostRig rig{L"Q17", {L"--noactivate", L"--command-ffff"}};
};

TEST_F(QuillpostListing, AMultiLinePasteOpensTheWindowAndTypesItKeyExact) {
    HWND window = PasteListing(L"10 PRINT \"ｶ\":a\r\n\r\n20 END");
    ASSERT_NE(window, nullptr) << ReadInputFocus();
    EXPECT_EQ(TextOf(window), L"リスト入力");
    EXPECT_EQ(GetWindow(window, GW_OWNER), rig.quillpost.bar());
    EXPECT_EQ(TextOf(rig.quillpost.TextEdit()), L""); // nothing of it went to the field
    EXPECT_EQ(TextOf(Item(window, kListingCountsId)), L"行数: 3    文字数: 20");
    EXPECT_EQ(TextOf(Item(window, kListingUntypeableLabelId)), L"入力できない文字: なし");
    ASSERT_TRUE(Click(Item(window, kListingStartButtonId)));
    const std::vector<KeyRow> shiftDown = {DownRow(VK_SHIFT)}, shiftUp = {UpRow(VK_SHIFT)};
    std::vector<KeyRow> expected = Concat({
        StrokeRows(VK_NUMPAD1),
        StrokeRows(VK_NUMPAD0),
        JisStroke(VK_SPACE, 0x39),
        shiftDown,
        JisStroke('P', 0x19),
        JisStroke('R', 0x13),
        JisStroke('I', 0x17),
        JisStroke('N', 0x31),
        JisStroke('T', 0x14),
        shiftUp,
        JisStroke(VK_SPACE, 0x39),
        shiftDown,
        JisStroke('2', 0x03),
        shiftUp,
        JisStroke('T', 0x14), // ｶ, in kana mode
        shiftDown,
        JisStroke('2', 0x03),
        shiftUp,
        JisStroke(VK_OEM_1, 0x28),
        JisStroke('A', 0x1E),
        StrokeRows(VK_RETURN),
        StrokeRows(VK_RETURN),
        StrokeRows(VK_NUMPAD2),
        StrokeRows(VK_NUMPAD0),
        JisStroke(VK_SPACE, 0x39),
        shiftDown,
        JisStroke('E', 0x12),
        JisStroke('N', 0x31),
        JisStroke('D', 0x20),
        shiftUp,
        StrokeRows(VK_RETURN),
    });
    std::vector<KeyMessage> keys = ExpectKeysArrive(rig.host, expected);
    ASSERT_EQ(keys.size(), expected.size());
    // Q17 reads kana mode from Scroll Lock: on for ｶ alone, off again at the end.
    for (size_t i = 0; i < keys.size(); ++i) {
        bool kana = i == 24 || i == 25;
        EXPECT_EQ(keys[i].scroll, kana ? 1 : 0) << i;
    }
    EXPECT_TRUE(WindowGone());
    EXPECT_TRUE(
        rig.host.WaitForEvent("SCROLL", [](const LogEvent& e) { return e.ValueNumber() == 0; })
            .has_value());
}

// A long listing of kana and capitals, stopped by each way.
const std::wstring kLongListing = [] {
    std::wstring text;
    for (int i = 0; i < 200; ++i) {
        text += L"ｯA\r\n";
    }
    return text;
}();

TEST_F(QuillpostListing, EscAndStopEndItWithNoKeyDownAndTheKanaModeBack) {
    for (bool esc : {true, false}) {
        HWND window = PasteListing(kLongListing);
        ASSERT_NE(window, nullptr) << ReadInputFocus();
        std::size_t before = rig.host.Keys().size();
        ASSERT_TRUE(Click(Item(window, kListingStartButtonId)));
        rig.host.WaitForKeys(before + 20);
        EXPECT_EQ(TextOf(Item(window, kListingCancelButtonId)), L"中止");
        if (esc) {
            ASSERT_TRUE(WaitForForeground(window)) << ReadInputFocus();
            PressKey(VK_ESCAPE);
        } else {
            ASSERT_TRUE(Click(Item(window, kListingCancelButtonId)));
        }
        ASSERT_TRUE(WindowGone()) << (esc ? "Esc" : "中止");
        std::vector<KeyMessage> keys = rig.host.KeysWhenQuiet();
        EXPECT_LT(keys.size(), before + 200 * 12);
        ExpectNoKeyDown(keys);
        EXPECT_TRUE(WaitUntil([&] { return ScrollLockNow(rig.host) == 0; }));
        ASSERT_TRUE(WaitForFocus(rig.quillpost.TextEdit())) << ReadInputFocus();
    }
}

TEST_F(QuillpostListing, AShiftTheUserHoldsChangesNothing) {
    HWND window = PasteListing(L"aｶb\nc");
    ASSERT_NE(window, nullptr) << ReadInputFocus();
    ASSERT_TRUE(Click(Item(window, kListingStartButtonId)));
    SendKey(VK_SHIFT, false);
    std::vector<KeyRow> expected =
        Concat({Letters("A"), JisStroke('T', 0x14), Letters("B"), StrokeRows(VK_RETURN),
                Letters("C"), StrokeRows(VK_RETURN)});
    ExpectKeysArrive(rig.host, expected);
    SendKey(VK_SHIFT, true);
    EXPECT_TRUE(WindowGone());
    ExpectKeySequence(expected, rig.host.KeysWhenQuiet());
}

TEST_F(QuillpostListing, PauseStopsBetweenTwoKeysAndResumeTypesTheRest) {
    std::wstring text;
    std::vector<KeyRow> expected;
    for (int i = 0; i < 40; ++i) {
        text += L"abc\n";
        expected = Concat({expected, Letters("ABC"), StrokeRows(VK_RETURN)});
    }
    HWND window = PasteListing(text);
    ASSERT_NE(window, nullptr) << ReadInputFocus();
    HWND pause = Item(window, kListingStartButtonId);
    ASSERT_TRUE(Click(pause));
    rig.host.WaitForKeys(10);
    ASSERT_TRUE(Click(pause));
    ASSERT_TRUE(WaitUntil([&] { return TextOf(pause) == L"再開"; }));
    std::vector<KeyMessage> paused = rig.host.KeysWhenQuiet();
    ASSERT_LT(paused.size(), expected.size());
    ExpectNoKeyDown(paused);
    ExpectKeySequence(std::vector<KeyRow>(expected.begin(), expected.begin() + paused.size()),
                      paused);
    ASSERT_TRUE(Click(pause));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(pause) == L"一時停止"; }));
    ExpectKeysArrive(rig.host, expected);
    EXPECT_TRUE(WindowGone());
}

TEST_F(QuillpostListing, TheEmulatorClosingStopsItWithAMessageNamingTheLine) {
    HWND window = PasteListing(kLongListing);
    ASSERT_NE(window, nullptr) << ReadInputFocus();
    ASSERT_TRUE(Click(Item(window, kListingStartButtonId)));
    rig.host.WaitForKeys(20);
    rig.host.Close();
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        box = FindWindowW(L"#32770", L"リスト入力");
        return box != nullptr && IsWindowVisible(box);
    }));
    std::wstring message = TextOf(GetDlgItem(box, 0xFFFF));
    EXPECT_NE(message.find(L"エミュレータが終了したため、"), std::wstring::npos) << message;
    EXPECT_NE(message.find(L" 行目で入力を中止しました。"), std::wstring::npos) << message;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WindowGone());
}

// The keys taken before and during the hang hold as many Returns as lines
// ended before the one the message names; none comes once it shows.
TEST_F(QuillpostListing, TheEmulatorHangingStopsItWithAMessageNamingTheLine) {
    HWND window = PasteListing(kLongListing);
    ASSERT_NE(window, nullptr) << ReadInputFocus();
    ASSERT_TRUE(Click(Item(window, kListingStartButtonId)));
    rig.host.WaitForKeys(20);
    ASSERT_TRUE(rig.host.HangUntilCountedHung());
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        box = FindWindowW(L"#32770", L"リスト入力");
        return box != nullptr && IsWindowVisible(box);
    }));
    ASSERT_TRUE(rig.host.Resume());
    std::vector<KeyMessage> keys = rig.host.KeysWhenQuiet();
    auto returns = std::count_if(keys.begin(), keys.end(), [](const KeyMessage& key) {
        return key.message == WM_KEYUP && key.wParam == VK_RETURN;
    });
    std::wstring message = TextOf(GetDlgItem(box, 0xFFFF));
    EXPECT_NE(message.find(L"エミュレータが応答しないため、" + std::to_wstring(returns + 1) +
                           L" 行目で入力を中止しました。"),
              std::wstring::npos)
        << message;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WindowGone());
    EXPECT_EQ(rig.host.KeysWhenQuiet().size(), keys.size());
}

// The main-block keys of rows, in order: the letters and Returns of a
// listing whatever the target adds around them for its kana mode.
std::vector<KeyMessage> MainKeys(const std::vector<KeyMessage>& keys) {
    std::vector<KeyMessage> main;
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(main), [](const KeyMessage& key) {
        return (key.wParam >= 'A' && key.wParam <= 'Z') || key.wParam == VK_RETURN;
    });
    return main;
}

// The user picks another target on the bar while the listing window is
// open: the window shows it, and 入力開始 types there.
TEST_F(QuillpostListing, TheWindowFollowsTheTargetPickedOnTheBar) {
    StandinEmulator np2(L"NP2", {L"--noactivate"});
    ASSERT_TRUE(np2.ready());
    HWND window = PasteListing(L"ab\ncd");
    ASSERT_NE(window, nullptr) << ReadInputFocus();
    EXPECT_EQ(TextOf(Item(window, kListingTargetId)), L"送り先: Q17");
    PutAside(window);
    HWND targetBox = rig.quillpost.Control(kTargetBoxId);
    ASSERT_TRUE(Click(targetBox)); // drops its list down, under the box
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(targetBox, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
    RECT box{};
    GetWindowRect(targetBox, &box);
    auto itemHeight = static_cast<LONG>(SendMessageW(targetBox, CB_GETITEMHEIGHT, 0, 0));
    ClickAt({(box.left + box.right) / 2, box.bottom + 1 + itemHeight * 2 + itemHeight / 2});
    ASSERT_TRUE(WaitUntil([&] { return TextOf(Item(window, kListingTargetId)) == L"送り先: NP2"; }))
        << TextOf(Item(window, kListingTargetId));
    ASSERT_TRUE(Click(Item(window, kListingStartButtonId)));
    std::vector<KeyRow> expected =
        Concat({Letters("AB"), StrokeRows(VK_RETURN), Letters("CD"), StrokeRows(VK_RETURN)});
    EXPECT_TRUE(WindowGone());
    ExpectKeySequence(expected, MainKeys(np2.KeysWhenQuiet()));
    EXPECT_TRUE(rig.host.Keys().empty());
}

// A listing of kana alone: the kana mode is on from its first key to its end.
struct KanaListing {
    std::wstring text;
    std::vector<KeyRow> keys;
};

KanaListing KanaLines(int lines) {
    KanaListing listing;
    for (int i = 0; i < lines; ++i) {
        listing.text += L"ｶｶ\n";
        listing.keys = Concat(
            {listing.keys, JisStroke('T', 0x14), JisStroke('T', 0x14), StrokeRows(VK_RETURN)});
    }
    return listing;
}

// The bar's buttons act during a listing as between two lines: full screen
// comes and the listing goes on, key-exact.
TEST_F(QuillpostListing, FullScreenClickedDuringAListingLetsItGoOn) {
    KanaListing listing = KanaLines(20);
    HWND window = StartListingAside(listing.text);
    ASSERT_NE(window, nullptr) << ReadInputFocus();
    ASSERT_TRUE(Click(rig.quillpost.Control(kScreenButtonId)));
    EXPECT_TRUE(rig.host.WaitForEvent("MOVE", [](const LogEvent& e) {
        return e.Number("x") == kStandinFullScreenCorner.x &&
               e.Number("y") == kStandinFullScreenCorner.y;
    }));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_TRUE(Typing(window)) << "the listing ended before full screen came";
    // The window came onto the 640 x 480 screen, over the backdrop: 中止
    // is in reach.
    HWND stop = Item(window, kListingCancelButtonId);
    EXPECT_TRUE(WaitUntil([&] { return static_cast<bool>(HitsAt(CenterOf(stop), stop)); }))
        << ReadInputFocus();
    ExpectKeysArrive(rig.host, listing.keys);
    EXPECT_TRUE(WindowGone());
    ExpectKeySequence(listing.keys, rig.host.KeysWhenQuiet());
    EXPECT_TRUE(WaitUntil([&] { return ScrollLockNow(rig.host) == 0; }));
    EXPECT_EQ(TextOf(rig.quillpost.Control(kScreenButtonId)), L"ウィンドウ");
}

TEST_F(QuillpostListing, FullSpeedClickedDuringAListingSwitchesItAndTheListingGoesOn) {
    KanaListing listing = KanaLines(12);
    HWND window = StartListingAside(listing.text);
    ASSERT_NE(window, nullptr) << ReadInputFocus();
    ASSERT_TRUE(Click(rig.quillpost.Control(kSpeedButtonId)));
    std::optional<LogEvent> noWait = rig.host.WaitForEvent("NOWAIT");
    ASSERT_TRUE(noWait.has_value());
    EXPECT_EQ(noWait->ValueNumber(), 1);
    EXPECT_TRUE(
        WaitUntil([&] { return TextOf(rig.quillpost.Control(kSpeedButtonId)) == L"等速"; }));
    EXPECT_TRUE(Typing(window)) << "the listing ended before the speed switched";
    ExpectKeysArrive(rig.host, listing.keys);
    EXPECT_TRUE(WindowGone());
    ExpectKeySequence(listing.keys, rig.host.KeysWhenQuiet());
    EXPECT_TRUE(WaitUntil([&] { return ScrollLockNow(rig.host) == 0; }));
}

// 終了 stops the listing first (every key up, the kana mode back as it was
// before it), then the program ends.
TEST_F(QuillpostListing, QuitClickedDuringAListingStopsItThenEndsTheProgram) {
    KanaListing listing = KanaLines(40);
    HWND window = StartListingAside(listing.text);
    ASSERT_NE(window, nullptr) << ReadInputFocus();
    ASSERT_EQ(ScrollLockNow(rig.host), 1);
    ASSERT_TRUE(Click(rig.quillpost.Control(kQuitButtonId)));
    EXPECT_EQ(rig.quillpost.process().WaitForExit(), std::optional<DWORD>(0));
    std::vector<KeyMessage> keys = rig.host.KeysWhenQuiet();
    ASSERT_LT(keys.size(), listing.keys.size());
    ExpectKeySequence(std::vector<KeyRow>(listing.keys.begin(), listing.keys.begin() + keys.size()),
                      keys);
    ExpectNoKeyDown(keys);
    EXPECT_TRUE(WaitUntil([&] { return ScrollLockNow(rig.host) == 0; }));
}

} // namespace
} // namespace q17::test

namespace q17::test {
namespace {

std::wstring WriteFile(const std::wstring& name, const std::string& bytes) {
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return name;
}

std::wstring MessageOfBox() {
    HWND box = nullptr;
    WaitUntil([&] {
        box = FindWindowW(L"#32770", L"リスト入力");
        return box != nullptr && IsWindowVisible(box);
    });
    return box == nullptr ? L"" : TextOf(GetDlgItem(box, 0xFFFF));
}

// Quillpost.exe FILE: a listing file opens the window at start; a file that
// cannot be read, or is not text, gives a message and no window.
TEST(QuillpostListingFile, AFileNamedOnTheCommandLineOpensTheListingWindow) {
    StandinEmulator host(L"NP2", {L"--noactivate"});
    const std::string utf16 = {'\xFF', '\xFE', 'a', 0, '\n', 0, 'b', 0};
    std::wstring path = WriteFile(L"listing-file-test.txt", utf16);
    ChildProcess quillpost(QuillpostExe(), QuoteArgument(path));
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        window = FindWindowW(quillpost::kListingClass, nullptr);
        return window != nullptr && IsWindowVisible(window);
    }));
    EXPECT_EQ(TextOf(GetDlgItem(window, quillpost::kListingTargetId)), L"送り先: NP2");
    EXPECT_EQ(TextOf(GetDlgItem(window, quillpost::kListingCountsId)), L"行数: 2    文字数: 2");
    quillpost.Close();
    DeleteFileW(path.c_str());
}

TEST(QuillpostListingFile, AFileThatIsNoTextOrMissingGivesAMessage) {
    std::wstring binary = WriteFile(L"listing-binary-test.bin", std::string("MZ\x90\0", 4));
    const std::pair<std::wstring, std::wstring> cases[] = {
        {binary, L"テキストファイルではありません。\n" + binary},
        {L"no-such-listing.txt", L"ファイルを読み込めません。\nno-such-listing.txt\n"},
    };
    for (const auto& [path, message] : cases) {
        ChildProcess quillpost(QuillpostExe(), QuoteArgument(path));
        EXPECT_EQ(MessageOfBox().rfind(message, 0), 0u) << message.size();
        EXPECT_EQ(FindWindowW(quillpost::kListingClass, nullptr), nullptr);
        quillpost.Close();
    }
    DeleteFileW(binary.c_str());
}

} // namespace
} // namespace q17::test
