// The kana printed on each key of a JIS keyboard.
#include "standin/emulator/kana_layout.h"

namespace q17::standin {

namespace {

struct KanaKey {
    WPARAM key;
    wchar_t plain;
    wchar_t shifted; // 0: Shift gives the plain kana
};

constexpr KanaKey kKanaKeys[] = {
    {'1', L'ﾇ', 0},
    {'2', L'ﾌ', 0},
    {'3', L'ｱ', L'ｧ'},
    {'4', L'ｳ', L'ｩ'},
    {'5', L'ｴ', L'ｪ'},
    {'6', L'ｵ', L'ｫ'},
    {'7', L'ﾔ', L'ｬ'},
    {'8', L'ﾕ', L'ｭ'},
    {'9', L'ﾖ', L'ｮ'},
    {'0', L'ﾜ', L'ｦ'},
    {VK_OEM_MINUS, L'ﾎ', 0},
    {VK_OEM_7, L'ﾍ', 0},
    {VK_OEM_5, L'ｰ', 0},
    {'Q', L'ﾀ', 0},
    {'W', L'ﾃ', 0},
    {'E', L'ｲ', L'ｨ'},
    {'R', L'ｽ', 0},
    {'T', L'ｶ', 0},
    {'Y', L'ﾝ', 0},
    {'U', L'ﾅ', 0},
    {'I', L'ﾆ', 0},
    {'O', L'ﾗ', 0},
    {'P', L'ｾ', 0},
    {VK_OEM_3, L'ﾞ', 0},
    {VK_OEM_4, L'ﾟ', L'｢'},
    {'A', L'ﾁ', 0},
    {'S', L'ﾄ', 0},
    {'D', L'ｼ', 0},
    {'F', L'ﾊ', 0},
    {'G', L'ｷ', 0},
    {'H', L'ｸ', 0},
    {'J', L'ﾏ', 0},
    {'K', L'ﾉ', 0},
    {'L', L'ﾘ', 0},
    {VK_OEM_PLUS, L'ﾚ', 0},
    {VK_OEM_1, L'ｹ', 0},
    {VK_OEM_6, L'ﾑ', L'｣'},
    {'Z', L'ﾂ', L'ｯ'},
    {'X', L'ｻ', 0},
    {'C', L'ｿ', 0},
    {'V', L'ﾋ', 0},
    {'B', L'ｺ', 0},
    {'N', L'ﾐ', 0},
    {'M', L'ﾓ', 0},
    {VK_OEM_COMMA, L'ﾈ', L'､'},
    {VK_OEM_PERIOD, L'ﾙ', L'｡'},
    {VK_OEM_2, L'ﾒ', L'･'},
    {VK_OEM_102, L'ﾛ', 0},
};

struct LetterKey {
    WPARAM key;
    wchar_t plain;
    wchar_t shifted; // 0: none
};

// The signs of the JIS keyboard's main keys, as printed on them.
constexpr LetterKey kSignKeys[] = {
    {'1', L'1', L'!'},          {'2', L'2', L'"'},
    {'3', L'3', L'#'},          {'4', L'4', L'$'},
    {'5', L'5', L'%'},          {'6', L'6', L'&'},
    {'7', L'7', L'\''},         {'8', L'8', L'('},
    {'9', L'9', L')'},          {'0', L'0', 0},
    {VK_OEM_MINUS, L'-', L'='}, {VK_OEM_7, L'^', L'~'},
    {VK_OEM_5, L'¥', L'|'},     {VK_OEM_3, L'@', L'`'},
    {VK_OEM_4, L'[', L'{'},     {VK_OEM_PLUS, L';', L'+'},
    {VK_OEM_1, L':', L'*'},     {VK_OEM_6, L']', L'}'},
    {VK_OEM_COMMA, L',', L'<'}, {VK_OEM_PERIOD, L'.', L'>'},
    {VK_OEM_2, L'/', L'?'},     {VK_OEM_102, L'\\', L'_'},
    {VK_SPACE, L' ', L' '},
};

// The keypad's characters, the same in both modes.
constexpr wchar_t kKeypad[] = L"0123456789*+,-./";

} // namespace

wchar_t LetterOfKey(WPARAM virtualKey, bool shift) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return static_cast<wchar_t>(shift ? virtualKey : virtualKey - 'A' + 'a');
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_DIVIDE) {
        return kKeypad[virtualKey - VK_NUMPAD0];
    }
    for (const LetterKey& entry : kSignKeys) {
        if (entry.key == virtualKey) {
            return shift ? entry.shifted : entry.plain;
        }
    }
    return 0;
}

wchar_t KanaOfKey(WPARAM virtualKey, bool shift) {
    for (const KanaKey& entry : kKanaKeys) {
        if (entry.key == virtualKey) {
            return shift && entry.shifted != 0 ? entry.shifted : entry.plain;
        }
    }
    return 0;
}

} // namespace q17::standin
