// The JIS kana keyboard layout: which PC key, with or without Shift, types
// each half-width katakana; ASCII digits and arithmetic signs go to the
// numeric keypad.
#pragma once

#include "core/kana/shift_jis.h"
#include "core/kana/virtual_keys.h"

#include <array>
#include <cstdint>
#include <string_view>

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
    {' ', {vk::Space, false}},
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
    {JisByte(u8"ｹ"), {vk::Oem1, false}},
    {JisByte(u8"ﾚ"), {vk::OemPlus, false}},
    {JisByte(u8"ﾈ"), {vk::OemComma, false}},
    {JisByte(u8"､"), {vk::OemComma, true}},
    {JisByte(u8"ﾎ"), {vk::OemMinus, false}},
    {JisByte(u8"ﾙ"), {vk::OemPeriod, false}},
    {JisByte(u8"｡"), {vk::OemPeriod, true}},
    {JisByte(u8"ﾒ"), {vk::Oem2, false}},
    {JisByte(u8"･"), {vk::Oem2, true}},
    {JisByte(u8"ﾞ"), {vk::Oem3, false}},
    {JisByte(u8"ﾟ"), {vk::Oem4, false}},
    {JisByte(u8"｢"), {vk::Oem4, true}},
    {JisByte(u8"ｰ"), {vk::Oem5, false}},
    {JisByte(u8"ﾑ"), {vk::Oem6, false}},
    {JisByte(u8"｣"), {vk::Oem6, true}},
    {JisByte(u8"ﾍ"), {vk::Oem7, false}},
    {JisByte(u8"ﾛ"), {vk::Oem102, false}},
    {'0', {vk::Numpad0 + 0, false}},
    {'1', {vk::Numpad0 + 1, false}},
    {'2', {vk::Numpad0 + 2, false}},
    {'3', {vk::Numpad0 + 3, false}},
    {'4', {vk::Numpad0 + 4, false}},
    {'5', {vk::Numpad0 + 5, false}},
    {'6', {vk::Numpad0 + 6, false}},
    {'7', {vk::Numpad0 + 7, false}},
    {'8', {vk::Numpad0 + 8, false}},
    {'9', {vk::Numpad0 + 9, false}},
    {'*', {vk::Multiply, false}},
    {'+', {vk::Add, false}},
    {',', {vk::Separator, false}},
    {'-', {vk::Subtract, false}},
    {'.', {vk::Decimal, false}},
    {'/', {vk::Divide, false}},
}};

// The key of a one-byte string; code 0 without Shift for any other string
// (a byte that is not in the table, or a string of another length).
KeyStroke HalfWidthToKey(std::string_view ch);

} // namespace q17::kana
