// The bar's form description: its size, place, captions and the table of
// its controls in Tab order, with the pop-up menu's items. Sizes and places
// within the bar are those at 96 DPI; the bar scales them to its monitor's.
#pragma once

#include <array>

#include "win/controls.h"

namespace q17::kanabar {

constexpr wchar_t kClassName[] = L"TfrmMain";
constexpr wchar_t kCaption[] = L"Kanabar";
constexpr wchar_t kFontFace[] = L"ＭＳ Ｐゴシック";
constexpr int kFontHeight = -12; // 12-pixel characters
constexpr int kBarLeft = 366, kBarTop = 736;
constexpr int kBarWidth = 646, kBarHeight = 56;

// Control ids (WM_COMMAND low words).
enum ControlId : int {
    IDC_EDT2B = 101,
    IDC_EDTKANA,
    IDC_BTNSEND,
    IDC_CBDISPMENU,
    IDC_BTNBACK2WINDOWS,
    IDC_BTNEXIT,
    IDC_BTNFULLSCREEN,
    IDC_PNLTITLEBAR,
};

// Pop-up menu item ids.
enum MenuId : int {
    IDM_FULLSCREEN = 201,
    IDM_BACK2WINDOWS,
    IDM_EXIT,
};

constexpr DWORD kEditStyle = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The strip pnlTitlebar (kTitlebar) is a window of its own, created after
// these and so last in Tab order.
inline constexpr std::array<win::ControlSpec, 7> kControls{{
    {L"EDIT", IDC_EDT2B, L"", 18, 5, 265, 20, kEditStyle, WS_EX_CLIENTEDGE},
    {L"EDIT", IDC_EDTKANA, L"", 18, 31, 265, 20, kEditStyle, WS_EX_CLIENTEDGE},
    {L"BUTTON", IDC_BTNSEND, L"転送(&S)", 294, 23, 49, 26,
     WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {L"BUTTON", IDC_CBDISPMENU, L"ﾒﾆｭｰ表示(&M)", 476, 33, 97, 17, WS_TABSTOP | BS_AUTOCHECKBOX},
    {L"BUTTON", IDC_BTNBACK2WINDOWS, L"&Win", 580, 8, 59, 17, WS_TABSTOP | BS_PUSHBUTTON},
    {L"BUTTON", IDC_BTNEXIT, L"終了(&X)", 580, 32, 59, 17, kButtonStyle},
    {L"BUTTON", IDC_BTNFULLSCREEN, L"フル(&F)", 580, 8, 59, 17, kButtonStyle},
}};

inline constexpr win::ControlSpec kTitlebar{L"TfrmMainTitlebar", IDC_PNLTITLEBAR, L"", 1, 1, 15, 54,
                                            WS_VISIBLE};

struct MenuSpec {
    int id; // 0 for a separator
    const wchar_t* text;
};

inline constexpr std::array<MenuSpec, 4> kPopupMenu{{
    {IDM_FULLSCREEN, L"フルスクリーンへ(&F)"},
    {IDM_BACK2WINDOWS, L"ウインドウモードへ(&W)"},
    {0, L"-"},
    {IDM_EXIT, L"終了(&X)"},
}};

} // namespace q17::kanabar
