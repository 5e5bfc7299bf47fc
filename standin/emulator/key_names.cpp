// Virtual-key and key-message names.
#include "standin/emulator/key_names.h"

#include <cwchar>

namespace q17::standin {

namespace {

struct NamedKey {
    WPARAM key;
    const wchar_t* name;
};

constexpr NamedKey kNamedKeys[] = {
    {VK_BACK, L"BS"},        {VK_TAB, L"Tab"},        {VK_RETURN, L"Enter"},
    {VK_SHIFT, L"Shift"},    {VK_CONTROL, L"Ctrl"},   {VK_MENU, L"Alt"},
    {VK_PAUSE, L"Pause"},    {VK_CAPITAL, L"Caps"},   {VK_KANA, L"Kana"},
    {VK_ESCAPE, L"Esc"},     {VK_CONVERT, L"Conv"},   {VK_NONCONVERT, L"NConv"},
    {VK_SPACE, L"Space"},    {VK_PRIOR, L"PgUp"},     {VK_NEXT, L"PgDn"},
    {VK_END, L"End"},        {VK_HOME, L"Home"},      {VK_LEFT, L"Left"},
    {VK_UP, L"Up"},          {VK_RIGHT, L"Right"},    {VK_DOWN, L"Down"},
    {VK_INSERT, L"Ins"},     {VK_DELETE, L"Del"},     {VK_MULTIPLY, L"Num*"},
    {VK_ADD, L"Num+"},       {VK_SEPARATOR, L"Num,"}, {VK_SUBTRACT, L"Num-"},
    {VK_DECIMAL, L"Num."},   {VK_DIVIDE, L"Num/"},    {VK_SCROLL, L"ScrLk"},
    {VK_LSHIFT, L"LShift"},  {VK_RSHIFT, L"RShift"},  {VK_LCONTROL, L"LCtrl"},
    {VK_RCONTROL, L"RCtrl"}, {VK_LMENU, L"LAlt"},     {VK_RMENU, L"RAlt"},
    {VK_OEM_1, L":"},        {VK_OEM_PLUS, L";"},     {VK_OEM_COMMA, L","},
    {VK_OEM_MINUS, L"-"},    {VK_OEM_PERIOD, L"."},   {VK_OEM_2, L"/"},
    {VK_OEM_3, L"@"},        {VK_OEM_4, L"["},        {VK_OEM_5, L"\\"},
    {VK_OEM_6, L"]"},        {VK_OEM_7, L"^"},        {VK_OEM_102, L"_"},
};

} // namespace

std::wstring KeyName(WPARAM virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
        return std::wstring(1, static_cast<wchar_t>(virtualKey));
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        return L"Num" + std::to_wstring(virtualKey - VK_NUMPAD0);
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24) {
        return L"F" + std::to_wstring(virtualKey - VK_F1 + 1);
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == virtualKey) {
            return named.name;
        }
    }
    wchar_t hex[8];
    std::swprintf(hex, 8, L"0x%02X", static_cast<unsigned>(virtualKey & 0xFF));
    return hex;
}

const char* KeyMessageName(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
        return "WM_KEYDOWN";
    case WM_KEYUP:
        return "WM_KEYUP";
    case WM_SYSKEYDOWN:
        return "WM_SYSKEYDOWN";
    case WM_SYSKEYUP:
        return "WM_SYSKEYUP";
    case WM_CHAR:
        return "WM_CHAR";
    }
    return nullptr;
}

} // namespace q17::standin
