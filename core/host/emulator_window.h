// The contract between the tools and an emulator's main window, in Windows'
// own numbers, for code without <windows.h>: the window classes by which the
// tools find the four emulators, the key messages they post, the lParam
// bits of those messages and the virtual-key codes. The tools and the
// stand-in emulator take them from here; win/emulator_window_check.cpp checks
// every number against <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>

namespace q17::host {

// A window class name, ASCII, in the narrow form and in the wide one.
template <std::size_t N> struct ClassName {
    char narrow[N] = {};
    wchar_t wide[N] = {};

    consteval ClassName(const char (&name)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            if (static_cast<unsigned char>(name[i]) > 0x7F) {
                throw "a window class name is ASCII";
            }
            narrow[i] = name[i];
            wide[i] = static_cast<wchar_t>(name[i]);
        }
    }
};

// The main window classes of the four emulators. Kanabar looks for the class
// its settings name, Q17's by default.
inline constexpr ClassName kQ17Class{"Q17p2 WinUI"};
inline constexpr ClassName kP8wClass{"PC88EmuWClass"};
inline constexpr ClassName kNp2Class{"NP2-MainWindow"};
inline constexpr ClassName kXmillClass{"Xmill-MainWindow"};

// The key messages, and the messages that a bar's own fields see among
// them.
namespace msg {
inline constexpr std::uint32_t Null = 0x0000;      // WM_NULL
inline constexpr std::uint32_t SetFocus = 0x0007;  // WM_SETFOCUS
inline constexpr std::uint32_t KillFocus = 0x0008; // WM_KILLFOCUS
inline constexpr std::uint32_t KeyDown = 0x0100;   // WM_KEYDOWN
inline constexpr std::uint32_t KeyUp = 0x0101;     // WM_KEYUP
inline constexpr std::uint32_t Char = 0x0102;      // WM_CHAR
} // namespace msg

// A key message's lParam: the repeat count in bits 0-15, the scan code in
// bits 16-23, the extended-key flag in bit 24, the key's previous state
// (down) in bit 30 and the transition (being released) in bit 31.
inline constexpr std::uint32_t kRepeatCountOne = 0x00000001;
inline constexpr std::uint32_t kScanAndExtendedBits = 0x01FF0000;
inline constexpr std::uint32_t kExtendedBit = 0x01000000;
inline constexpr std::uint32_t kWasDownBit = 0x40000000;
inline constexpr std::uint32_t kReleasingBit = 0x80000000;

// The flags of the three kinds of key message the tools post, each with a
// repeat count of 1.
inline constexpr std::uint32_t kFirstPressFlags = kRepeatCountOne;           // 0x00000001
inline constexpr std::uint32_t kRepeatFlags = kWasDownBit | kRepeatCountOne; // 0x40000001
inline constexpr std::uint32_t kReleaseFlags = kReleasingBit | kRepeatFlags; // 0xC0000001

// The scan code and extended-key bits of a key's messages, to be combined
// with the flags.
constexpr std::uint32_t KeyBits(std::uint8_t scanCode, bool extended) {
    return std::uint32_t{scanCode} << 16 | (extended ? kExtendedBit : 0u);
}

// The virtual-key codes that the tools post or read.
namespace vk {
inline constexpr std::uint8_t Back = 0x08;
inline constexpr std::uint8_t Tab = 0x09;
inline constexpr std::uint8_t Return = 0x0D;
inline constexpr std::uint8_t Shift = 0x10;
inline constexpr std::uint8_t Escape = 0x1B;
inline constexpr std::uint8_t Space = 0x20;
inline constexpr std::uint8_t Left = 0x25;
inline constexpr std::uint8_t Up = 0x26;
inline constexpr std::uint8_t Right = 0x27;
inline constexpr std::uint8_t Down = 0x28;
inline constexpr std::uint8_t Numpad0 = 0x60;
inline constexpr std::uint8_t Numpad9 = 0x69;
inline constexpr std::uint8_t Multiply = 0x6A;
inline constexpr std::uint8_t Add = 0x6B;
inline constexpr std::uint8_t Separator = 0x6C;
inline constexpr std::uint8_t Subtract = 0x6D;
inline constexpr std::uint8_t Decimal = 0x6E;
inline constexpr std::uint8_t Divide = 0x6F;
inline constexpr std::uint8_t F1 = 0x70;
inline constexpr std::uint8_t F4 = 0x73;
inline constexpr std::uint8_t F6 = 0x75;
inline constexpr std::uint8_t F10 = 0x79;
inline constexpr std::uint8_t Scroll = 0x91;
inline constexpr std::uint8_t Oem1 = 0xBA;         // : on a Japanese keyboard
inline constexpr std::uint8_t OemPlus = 0xBB;      // ;
inline constexpr std::uint8_t OemComma = 0xBC;     // ,
inline constexpr std::uint8_t OemMinus = 0xBD;     // -
inline constexpr std::uint8_t OemPeriod = 0xBE;    // .
inline constexpr std::uint8_t Oem2 = 0xBF;         // /
inline constexpr std::uint8_t Oem3 = 0xC0;         // @
inline constexpr std::uint8_t Oem4 = 0xDB;         // [
inline constexpr std::uint8_t Oem5 = 0xDC;         // yen sign
inline constexpr std::uint8_t Oem6 = 0xDD;         // ]
inline constexpr std::uint8_t Oem7 = 0xDE;         // ^
inline constexpr std::uint8_t Oem102 = 0xE2;       // backslash (ro)
inline constexpr std::uint8_t Alphanumeric = 0xF0; // VK_DBE_ALPHANUMERIC
inline constexpr std::uint8_t Hiragana = 0xF2;     // VK_DBE_HIRAGANA
} // namespace vk

} // namespace q17::host
