// The JIS kana keyboard layout: which PC key, with or without Shift, types
// each half-width katakana; ASCII digits and arithmetic signs go to the
// numeric keypad.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/host/emulator_window.h"
#include "core/kana/shift_jis.h"

namespace q17::kana {

// A key press: a virtual-key code (0 for none) and whether Shift is held.
struct KeyStroke {
    std::uint8_t code = 0;
    bool shift = false;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// One character of the layout and its key.
struct KanaKey {
    char ch; // one code page 932 byte
    KeyStroke key;
};

// Every character the bar can type: the space, the 63 half-width katakana
// and signs, and the 16 keypad characters. Fifteen keys carry two
// characters, told apart by Shift alone.
inline constexpr std::array<KanaKey, 80> KanaKeyTable{{
    {' ', {host::vk::Space, false}},
    {JisByte(u8"ﾜ"), {'0', false}},
    {JisByte(u8"ｦ"), {'0', true}},
    {JisByte(u8"ﾇ"), {'1', false}},
    {JisByte(u8"ﾌ"), {'2', false}},
    {JisByte(u8"ｱ"), {'3', false}},
    {JisByte(u8"ｧ"), {'3', true}},
    {JisByte(u8"ｳ"), {'4', false}},
    {JisByte(u8"ｩ"), {'4', true}},
    {JisByte(u8"ｴ"), {'5', false}},
    {JisByte(u8"ｪ"), {'5', true}},
    {JisByte(u8"ｵ"), {'6', false}},
    {JisByte(u8"ｫ"), {'6', true}},
    {JisByte(u8"ﾔ"), {'7', false}},
    {JisByte(u8"ｬ"), {'7', true}},
    {JisByte(u8"ﾕ"), {'8', false}},
    {JisByte(u8"ｭ"), {'8', true}},
    {JisByte(u8"ﾖ"), {'9', false}},
    {JisByte(u8"ｮ"), {'9', true}},
    {JisByte(u8"ﾁ"), {'A', false}},
    {JisByte(u8"ｺ"), {'B', false}},
    {JisByte(u8"ｿ"), {'C', false}},
    {JisByte(u8"ｼ"), {'D', false}},
    {JisByte(u8"ｲ"), {'E', false}},
    {JisByte(u8"ｨ"), {'E', true}},
    {JisByte(u8"ﾊ"), {'F', false}},
    {JisByte(u8"ｷ"), {'G', false}},
    {JisByte(u8"ｸ"), {'H', false}},
    {JisByte(u8"ﾆ"), {'I', false}},
    {JisByte(u8"ﾏ"), {'J', false}},
    {JisByte(u8"ﾉ"), {'K', false}},
    {JisByte(u8"ﾘ"), {'L', false}},
    {JisByte(u8"ﾓ"), {'M', false}},
    {JisByte(u8"ﾐ"), {'N', false}},
    {JisByte(u8"ﾗ"), {'O', false}},
    {JisByte(u8"ｾ"), {'P', false}},
    {JisByte(u8"ﾀ"), {'Q', false}},
    {JisByte(u8"ｽ"), {'R', false}},
    {JisByte(u8"ﾄ"), {'S', false}},
    {JisByte(u8"ｶ"), {'T', false}},
    {JisByte(u8"ﾅ"), {'U', false}},
    {JisByte(u8"ﾋ"), {'V', false}},
    {JisByte(u8"ﾃ"), {'W', false}},
    {JisByte(u8"ｻ"), {'X', false}},
    {JisByte(u8"ﾝ"), {'Y', false}},
    {JisByte(u8"ﾂ"), {'Z', false}},
    {JisByte(u8"ｯ"), {'Z', true}},
    {JisByte(u8"ｹ"), {host::vk::Oem1, false}},
    {JisByte(u8"ﾚ"), {host::vk::OemPlus, false}},
    {JisByte(u8"ﾈ"), {host::vk::OemComma, false}},
    {JisByte(u8"､"), {host::vk::OemComma, true}},
    {JisByte(u8"ﾎ"), {host::vk::OemMinus, false}},
    {JisByte(u8"ﾙ"), {host::vk::OemPeriod, false}},
    {JisByte(u8"｡"), {host::vk::OemPeriod, true}},
    {JisByte(u8"ﾒ"), {host::vk::Oem2, false}},
    {JisByte(u8"･"), {host::vk::Oem2, true}},
    {JisByte(u8"ﾞ"), {host::vk::Oem3, false}},
    {JisByte(u8"ﾟ"), {host::vk::Oem4, false}},
    {JisByte(u8"｢"), {host::vk::Oem4, true}},
    {JisByte(u8"ｰ"), {host::vk::Oem5, false}},
    {JisByte(u8"ﾑ"), {host::vk::Oem6, false}},
    {JisByte(u8"｣"), {host::vk::Oem6, true}},
    {JisByte(u8"ﾍ"), {host::vk::Oem7, false}},
    {JisByte(u8"ﾛ"), {host::vk::Oem102, false}},
    {'0', {host::vk::Numpad0 + 0, false}},
    {'1', {host::vk::Numpad0 + 1, false}},
    {'2', {host::vk::Numpad0 + 2, false}},
    {'3', {host::vk::Numpad0 + 3, false}},
    {'4', {host::vk::Numpad0 + 4, false}},
    {'5', {host::vk::Numpad0 + 5, false}},
    {'6', {host::vk::Numpad0 + 6, false}},
    {'7', {host::vk::Numpad0 + 7, false}},
    {'8', {host::vk::Numpad0 + 8, false}},
    {'9', {host::vk::Numpad0 + 9, false}},
    {'*', {host::vk::Multiply, false}},
    {'+', {host::vk::Add, false}},
    {',', {host::vk::Separator, false}},
    {'-', {host::vk::Subtract, false}},
    {'.', {host::vk::Decimal, false}},
    {'/', {host::vk::Divide, false}},
}};

// The key of a one-byte string; code 0 without Shift for any other string
// (a byte that is not in the table, or a string of another length).
KeyStroke HalfWidthToKey(std::string_view ch);

} // namespace q17::kana
