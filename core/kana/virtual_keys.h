// The Windows virtual-key codes that the kana layout and the bar use, for
// code that does not include <windows.h>.
#pragma once

#include <cstdint>

namespace q17::kana::vk {

constexpr std::uint8_t Return = 0x0D;
constexpr std::uint8_t Shift = 0x10;
constexpr std::uint8_t Space = 0x20;
constexpr std::uint8_t Numpad0 = 0x60;
constexpr std::uint8_t Multiply = 0x6A;
constexpr std::uint8_t Add = 0x6B;
constexpr std::uint8_t Separator = 0x6C;
constexpr std::uint8_t Subtract = 0x6D;
constexpr std::uint8_t Decimal = 0x6E;
constexpr std::uint8_t Divide = 0x6F;
constexpr std::uint8_t F1 = 0x70;
constexpr std::uint8_t F4 = 0x73;
constexpr std::uint8_t F5 = 0x74;
constexpr std::uint8_t F6 = 0x75;
constexpr std::uint8_t F10 = 0x79;
constexpr std::uint8_t Oem1 = 0xBA;      // : on a Japanese keyboard
constexpr std::uint8_t OemPlus = 0xBB;   // ;
constexpr std::uint8_t OemComma = 0xBC;  // ,
constexpr std::uint8_t OemMinus = 0xBD;  // -
constexpr std::uint8_t OemPeriod = 0xBE; // .
constexpr std::uint8_t Oem2 = 0xBF;      // /
constexpr std::uint8_t Oem3 = 0xC0;      // @
constexpr std::uint8_t Oem4 = 0xDB;      // [
constexpr std::uint8_t Oem5 = 0xDC;      // yen sign
constexpr std::uint8_t Oem6 = 0xDD;      // ]
constexpr std::uint8_t Oem7 = 0xDE;      // ^
constexpr std::uint8_t Oem102 = 0xE2;    // backslash (ro)

} // namespace q17::kana::vk
