// The holders free what they own exactly once: at the end of their scope or
// at a reset, never after a release or a move away.
#include "win/owned.h"

#include <gtest/gtest.h>

#include <string>

namespace q17::win {
namespace {

// A file opened without sharing: a second open fails while it is held.
OwnedFile OpenAlone(const std::wstring& path) {
    return OwnedFile(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::wstring TempFile() {
    wchar_t folder[MAX_PATH] = {};
    wchar_t path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"own", 0, path);
    return path;
}

TEST(OwnedFile, IsClosedAtTheEndOfItsScopeAndAtAReset) {
    const std::wstring path = TempFile();
    {
        OwnedFile file = OpenAlone(path);
        ASSERT_TRUE(file);
        EXPECT_FALSE(OpenAlone(path));
    }
    OwnedFile again = OpenAlone(path);
    ASSERT_TRUE(again);
    again.reset();
    EXPECT_FALSE(again);
    EXPECT_TRUE(OpenAlone(path));
    DeleteFileW(path.c_str());
}

TEST(OwnedFile, MovesItsHandleAndKeepsItOpenOnRelease) {
    const std::wstring path = TempFile();
    OwnedFile first = OpenAlone(path);
    ASSERT_TRUE(first);
    OwnedFile second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    const HANDLE raw = second.release();
    EXPECT_FALSE(second);
    EXPECT_FALSE(OpenAlone(path)) << "a released handle stays open";
    CloseHandle(raw);
    DeleteFileW(path.c_str());
}

TEST(OwnedMenu, DestroysTheMenuOnce) {
    HMENU raw = CreatePopupMenu();
    {
        OwnedMenu menu(raw);
        OwnedMenu other;
        other = std::move(menu);
        EXPECT_TRUE(IsMenu(raw));
    }
    EXPECT_FALSE(IsMenu(raw));
}

LRESULT CALLBACK PassOn(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(OwnedHook, UnhooksAtTheEndOfItsScope) {
    HHOOK raw = nullptr;
    {
        OwnedHook hook(SetWindowsHookExW(WH_KEYBOARD, PassOn, nullptr, GetCurrentThreadId()));
        raw = hook.get();
        ASSERT_NE(raw, nullptr);
    }
    EXPECT_FALSE(UnhookWindowsHookEx(raw)) << "the hook was still installed";
}

TEST(SelectedObject, PutsThePreviousObjectBack) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT);
    HGDIOBJ font = GetStockObject(ANSI_FIXED_FONT);
    ASSERT_NE(before, font);
    {
        SelectedObject selected(dc, font);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), before);
    DeleteDC(dc);
}

} // namespace
} // namespace q17::win
