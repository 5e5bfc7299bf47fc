// Quillpost's Win32 parts in-process: the half-width conversion, the
// composition's length and the layout lookup on any locale, and the menu and
// settings-window driving of the speed switch against a stand-in window on a second thread (another
// process's menus cannot be read under Wine).
#include <gtest/gtest.h>

#include "core/quillpost/byte_keys.h"
#include "core/quillpost/text_field.h"
#include "quillpost/half_kana.h"
#include "quillpost/speed.h"
#include "quillpost/win32_typing_port.h"
#include "standin/emulator/standin_window.h"
#include "tests/support/standin_emulator.h"
#include "tests/support/standin_log.h"
#include "tests/support/wait.h"
#include "win/host_settings.h"

namespace q17::test {
namespace {

using quillpost::FindMenuPos;
using quillpost::kNoMenuPos;

TEST(ToHalfKana, GivesJisX0201KatakanaOnEveryLocale) {
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"かな", "\xB6\xC5"},
        {L"がっこうヴ", "\xB6\xDE\xAF\xBA\xB3\xB3\xDE"},
        {L"ぱピ", "\xCA\xDF\xCB\xDF"},
        {L"ー、。「」・", "\xB0\xA4\xA1\xA2\xA3\xA5"},
        {L"ＡＢｃ１２３＋", "ABc123+"},
        {L"　", " "},
        {L"漢字", "\x8A\xBF\x8E\x9A"}, // no half-width form: stays double-byte
        {L"abc", "abc"},
        {L"", ""},
        // Characters outside code page 932: one "?" each, as the platform's
        // ANSI conversion gives them.
        {L"€", "?"},
        {L"é", "?"},
        {L"￥1", "?1"},
        {L"か😀", "\xB6?"},
    };
    for (auto [text, expected] : cases) {
        EXPECT_EQ(quillpost::ToHalfKana(text), expected)
            << testing::PrintToString(std::wstring(text));
    }
}

// An input method's composition counted as an ANSI query counts it: two
// half-width characters are two bytes, as one double-byte character is, and
// a keypad digit may still go to the target with either open.
TEST(CompositionBytes, CountsCodePage932BytesAndLetsAKeypadDigitThroughUpToTwo) {
    const struct {
        const wchar_t* composition;
        LONG bytes;
        bool directKey;
    } cases[] = {
        {L"ｱ", 1, true}, {L"ｱｲ", 2, true},   {L"１", 2, true},
        {L"€", 1, true}, {L"ｱｲｳ", 3, false}, {L"かな", 4, false},
    };
    HWND edit = CreateWindowExW(0, L"Edit", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 40,
                                nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    SetForegroundWindow(edit);
    SetFocus(edit);
    DrainMessages();
    HIMC context = ImmGetContext(edit);
    ImmSetOpenStatus(context, TRUE);
    EXPECT_EQ(quillpost::CompositionBytes(context), 0);
    for (const auto& one : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(one.composition)));
        std::wstring text = one.composition;
        ASSERT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, text.data(),
                                             static_cast<DWORD>(text.size() * sizeof(wchar_t)),
                                             nullptr, 0));
        EXPECT_EQ(quillpost::CompositionBytes(context), one.bytes);
        EXPECT_EQ(quillpost::DirectKeyAllowed(quillpost::CompositionBytes(context), ""),
                  one.directKey);
    }
    ImmReleaseContext(edit, context);
}

TEST(Win32TypingPort, LooksBytesUpAsCodePage932CharactersOnOurLayout) {
    quillpost::HeldInput heldInput;
    quillpost::Win32TypingPort port(nullptr, nullptr, nullptr, heldInput);
    EXPECT_EQ(quillpost::KeyForByte(port, 'a'), (kana::KeyStroke{'A', false}));
    EXPECT_EQ(quillpost::KeyForByte(port, 'A'), (kana::KeyStroke{'A', true}));
    // No layout here types half-width kana: the JIS kana table's keys.
    EXPECT_EQ(quillpost::KeyForByte(port, 0xB6), (kana::KeyStroke{'T', false})); // ｶ
    EXPECT_EQ(quillpost::KeyForByte(port, 0xA7), (kana::KeyStroke{'3', true}));  // ｧ
    // A lead byte alone is no character.
    EXPECT_FALSE(quillpost::Cp932Char(0x88).has_value());
    EXPECT_EQ(quillpost::KeyForByte(port, 0x88), quillpost::kNoKey);
    EXPECT_EQ(quillpost::Cp932Char(0xB6), std::optional<wchar_t>(L'\xFF76'));
}

standin::StandinOptions Options(standin::EmulatorKind kind, bool noWait, const std::wstring& log) {
    standin::StandinOptions options;
    options.kind = kind;
    options.noWait = noWait;
    options.logPath = log;
    return options;
}

std::vector<LogEvent> EventsOf(const std::wstring& log, const std::string& kind) {
    std::vector<LogEvent> found;
    for (const LogEvent& event : ReadStandinLog(log)) {
        if (event.kind == kind) {
            found.push_back(event);
        }
    }
    return found;
}

TEST(FindMenuPos, FindsAnItemByItsExactTextOr255) {
    standin::StandinThread np2(Options(standin::EmulatorKind::NP2, false, L""));
    HMENU menu = GetMenu(np2.hwnd());
    std::uint8_t screen = FindMenuPos(menu, L"&Screen");
    ASSERT_NE(screen, kNoMenuPos);
    wchar_t text[32] = {};
    GetMenuStringW(menu, screen, text, 32, MF_BYPOSITION);
    EXPECT_STREQ(text, L"&Screen");
    EXPECT_NE(FindMenuPos(GetSubMenu(menu, screen), L"&No Wait"), kNoMenuPos);
    EXPECT_EQ(FindMenuPos(menu, L"Screen"), kNoMenuPos);
    EXPECT_EQ(FindMenuPos(menu, L"&screen"), kNoMenuPos);
    EXPECT_EQ(FindMenuPos(nullptr, L"&Screen"), kNoMenuPos);
}

TEST(SetMenuNoWait, SendsTheCommandOnlyWhenTheCheckStateDiffers) {
    for (auto kind : {standin::EmulatorKind::NP2, standin::EmulatorKind::Xmill}) {
        std::wstring log = UniqueLogPath(L"menu");
        {
            standin::StandinThread host(Options(kind, false, log));
            quillpost::SetMenuNoWait(host.hwnd(), false); // already off
            quillpost::SetMenuNoWait(host.hwnd(), true);
            quillpost::SetMenuNoWait(host.hwnd(), true); // already on
            quillpost::SetMenuNoWait(host.hwnd(), false);
        }
        std::vector<LogEvent> changes = EventsOf(log, "MENUNOWAIT");
        ASSERT_EQ(changes.size(), 2u);
        EXPECT_EQ(changes[0].ValueNumber(), 1);
        EXPECT_EQ(changes[1].ValueNumber(), 0);
        DeleteFileW(log.c_str());
    }
}

TEST(SetMenuNoWait, GivesUpOnAHungEmulatorWithinTheSpeedSwitchsLimit) {
    std::wstring log = UniqueLogPath(L"menu");
    {
        standin::StandinThread np2(Options(standin::EmulatorKind::NP2, false, log));
        PostMessageW(np2.hwnd(), standin::kHangMessage, standin::kHangForever, 0);
        ASSERT_TRUE(WaitUntil([&] { return !EventsOf(log, "HANG").empty(); }));
        DWORD start = GetTickCount();
        quillpost::SetMenuNoWait(np2.hwnd(), true);
        EXPECT_LE(GetTickCount() - start, win::kHostSettingsWaitMs + 1000);
    }
    DeleteFileW(log.c_str());
}

TEST(SetMenuNoWait, SendsNothingToAWindowWithoutTheMenu) {
    std::wstring log = UniqueLogPath(L"menu");
    {
        standin::StandinThread q17(Options(standin::EmulatorKind::Q17, false, log));
        quillpost::SetMenuNoWait(q17.hwnd(), true);
    }
    EXPECT_TRUE(EventsOf(log, "COMMAND").empty());
    DeleteFileW(log.c_str());
}

TEST(SetDialogNoWait, OpensQ17sSettingsFromItsMenuAndTicksTheBoxOnlyWhenNeeded) {
    struct Case {
        bool startsOn, on;
        int applied;
    };
    for (Case c :
         {Case{true, true, 1}, Case{false, true, 1}, Case{true, false, 0}, Case{false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "starts " << c.startsOn << ", on " << c.on);
        std::wstring log = UniqueLogPath(L"dialog");
        standin::StandinOptions options = Options(standin::EmulatorKind::Q17, c.startsOn, log);
        options.dialogTab = 1; // the first tab must be clicked
        {
            standin::StandinThread q17(options);
            EXPECT_TRUE(quillpost::SetDialogNoWait(q17.hwnd(), c.on));
        }
        std::vector<LogEvent> applied = EventsOf(log, "NOWAIT");
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0].ValueNumber(), c.applied);
        DeleteFileW(log.c_str());
    }
}

} // namespace
} // namespace q17::test
