// In one process (the stand-in's window on a second thread), its menus read
// as the tools read them: Q17's item 11 opens "設定"; NP2's and Xmill's
// "&Screen" > "&No Wait" carries the setting as its check mark.
#include <gtest/gtest.h>

#include "standin/emulator/emulator_menus.h"
#include "standin/emulator/standin_window.h"
#include "tests/standin/settings_driving.h"
#include "tests/support/standin_emulator.h"

namespace q17::test {
namespace {

standin::StandinOptions OptionsFor(standin::EmulatorKind kind, std::wstring log) {
    standin::StandinOptions options;
    options.kind = kind;
    options.logPath = std::move(log);
    options.noActivate = true;
    return options;
}

// The menu item's text as the tools read it (ANSI, at most 15 bytes).
std::string ItemText(HMENU menu, int position) {
    char text[16] = {};
    GetMenuStringA(menu, position, text, 16, MF_BYPOSITION);
    return text;
}

// The position of the item with exactly this text; -1 when there is none.
int FindMenuPos(HMENU menu, const std::string& text) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (ItemText(menu, i) == text) {
            return i;
        }
    }
    return -1;
}

std::vector<std::string> KindsAndValues(const std::wstring& log, const std::string& kind) {
    std::vector<std::string> found;
    for (const LogEvent& event : ReadStandinLog(log)) {
        if (event.kind == kind) {
            found.push_back(event.value);
        }
    }
    return found;
}

TEST(StandinMenus, Q17ItemElevenOpensTheSettingsWindow) {
    std::wstring log = UniqueLogPath(L"menu");
    HWND window = nullptr;
    {
        standin::StandinThread host(OptionsFor(standin::EmulatorKind::Q17, log));
        window = host.hwnd();
        HMENU first = GetSubMenu(GetMenu(host.hwnd()), 0);
        ASSERT_NE(first, nullptr);
        EXPECT_GE(GetMenuItemCount(first), 12);
        UINT id = GetMenuItemID(first, 11);
        ASSERT_NE(id, static_cast<UINT>(-1));
        EXPECT_NE(GetMenuState(first, 10, MF_BYPOSITION) & MF_SEPARATOR, 0u); // counted

        SendMessageW(host.hwnd(), WM_COMMAND, LOWORD(id), 0);
        HWND settings = FindSettingsWindow(host.threadId());
        ASSERT_NE(settings, nullptr);
        ShowWindow(settings, SW_HIDE);
        SettingsParts parts = PartsOf(settings);
        ClickFirstTab(parts.tabs);
        ASSERT_EQ(SelectedTab(parts.tabs) & 0xFF, 0);
        SendMessageW(parts.box, BM_CLICK, 0, 0);
        SendMessageW(parts.ok, BM_CLICK, 0, 0);
        EXPECT_FALSE(IsWindow(settings));
    }
    EXPECT_FALSE(IsWindow(window)) << "the window outlived its thread";
    EXPECT_EQ(KindsAndValues(log, "NOWAIT"), std::vector<std::string>{"1"});
    DeleteFileW(log.c_str());
}

TEST(StandinMenus, NoWaitItemOfNp2AndXmillTogglesItsCheckMark) {
    for (auto kind : {standin::EmulatorKind::NP2, standin::EmulatorKind::Xmill}) {
        std::wstring log = UniqueLogPath(L"menu");
        {
            standin::StandinThread host(OptionsFor(kind, log));
            HMENU bar = GetMenu(host.hwnd());
            int screen = FindMenuPos(bar, "&Screen");
            ASSERT_GE(screen, 0);
            HMENU sub = GetSubMenu(bar, screen);
            int noWait = FindMenuPos(sub, "&No Wait");
            ASSERT_GE(noWait, 0);
            UINT id = GetMenuItemID(sub, noWait);
            auto ticked = [&] { return (GetMenuState(sub, id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
            EXPECT_FALSE(ticked());
            SendMessageW(host.hwnd(), WM_COMMAND, id, 0);
            EXPECT_TRUE(ticked());
            SendMessageW(host.hwnd(), WM_COMMAND, id, 0);
            EXPECT_FALSE(ticked());
        }
        std::vector<std::string> expected = {"1", "0"};
        EXPECT_EQ(KindsAndValues(log, "MENUNOWAIT"), expected);
        DeleteFileW(log.c_str());
    }
}

TEST(StandinMenus, OnlyNp2AndXmillHaveTheScreenMenu) {
    struct Case {
        standin::EmulatorKind kind;
        bool hasScreen;
    } cases[] = {{standin::EmulatorKind::Q17, false},
                 {standin::EmulatorKind::P8W, false},
                 {standin::EmulatorKind::NP2, true},
                 {standin::EmulatorKind::Xmill, true}};
    for (const Case& c : cases) {
        HMENU bar = standin::CreateEmulatorMenu(c.kind, false);
        EXPECT_EQ(FindMenuPos(bar, "&Screen") >= 0, c.hasScreen) << standin::KindName(c.kind);
        DestroyMenu(bar);
    }
}

} // namespace
} // namespace q17::test
