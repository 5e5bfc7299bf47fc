// Menu bars built from tables: Q17's first drop-down has the settings item at
// position 11; NP2 and Xmill have "&Screen" > "&No Wait"; P8W has neither.
#include "standin/emulator/emulator_menus.h"

#include <span>

namespace q17::standin {

namespace {

struct Item {
    WORD id; // 0: a separator
    const wchar_t* text;
};

// Position 11 (separators counted) is the settings item.
constexpr Item kQ17Machine[] = {
    {0x9C10, L"リセット(&R)"},
    {0x9C11, L"電源オフ/オン(&P)"},
    {0, nullptr},
    {0x9C12, L"ドライブ1を開く(&1)..."},
    {0x9C13, L"ドライブ1を取り出す"},
    {0x9C14, L"ドライブ2を開く(&2)..."},
    {0x9C15, L"ドライブ2を取り出す"},
    {0, nullptr},
    {0x9C16, L"テープを開く(&T)..."},
    {0x9C17, L"テープを取り出す"},
    {0, nullptr},
    {kSettingsCommand, L"設定(&S)..."},
    {0, nullptr},
    {kExitCommand, L"終了(&X)"},
};
constexpr Item kQ17View[] = {
    {0x9C20, L"等倍(&1)"},
    {0x9C21, L"2倍(&2)"},
};
constexpr Item kFileMenu[] = {
    {0x9C30, L"&Reset"},
    {0, nullptr},
    {kExitCommand, L"E&xit"},
};
constexpr Item kScreenMenu[] = {
    {0x9D02, L"&Window"},
    {0x9D03, L"&Full Screen"},
    {0, nullptr},
    {kNoWaitCommand, L"&No Wait"},
};

HMENU CreateDropDown(std::span<const Item> items) {
    HMENU menu = CreatePopupMenu();
    for (const Item& item : items) {
        if (item.id == 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING, item.id, item.text);
        }
    }
    return menu;
}

void AppendDropDown(HMENU bar, const wchar_t* title, std::span<const Item> items) {
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreateDropDown(items)), title);
}

} // namespace

HMENU CreateEmulatorMenu(EmulatorKind kind, bool noWaitChecked) {
    HMENU bar = CreateMenu();
    switch (kind) {
    case EmulatorKind::Q17:
        AppendDropDown(bar, L"マシン(&M)", kQ17Machine);
        AppendDropDown(bar, L"表示(&V)", kQ17View);
        break;
    case EmulatorKind::P8W:
        AppendDropDown(bar, L"&File", kFileMenu);
        break;
    case EmulatorKind::NP2:
    case EmulatorKind::Xmill:
        AppendDropDown(bar, L"&Emulate", kFileMenu);
        AppendDropDown(bar, L"&Screen", kScreenMenu);
        CheckMenuItem(bar, kNoWaitCommand, noWaitChecked ? MF_CHECKED : MF_UNCHECKED);
        break;
    }
    return bar;
}

} // namespace q17::standin
