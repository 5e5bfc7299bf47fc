// Driving Quillpost's bar from another process.
#include "tests/quillpost/quillpost_driver.h"

#include "quillpost/control_ids.h"
#include "tests/support/built_files.h"
#include "tests/support/wait.h"

namespace q17::test {

namespace {

constexpr UINT kIdleTimeoutMs = 30000;
// A command that no stand-in menu has: logged and otherwise ignored.
constexpr WORD kProbeCommand = 0x7E57;

uint32_t ScanBits(UINT vk, bool extended) {
    return (MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16) | (extended ? 1u << 24 : 0u);
}

} // namespace

QuillpostDriver::QuillpostDriver() : QuillpostBar(nullptr), process_(QuillpostExe(), L"") {
    HWND bar = process_.WaitForWindow(quillpost::kBarClass);
    // Shown once built, its target picked and docked.
    if (bar != nullptr && WaitUntil([bar] { return IsWindowVisible(bar) != FALSE; })) {
        bar_ = bar;
        Send(bar_, WM_NULL);
    }
}

QuillpostDriver::~QuillpostDriver() {
    process_.Close();
}

LRESULT QuillpostBar::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kIdleTimeoutMs, &result);
    return static_cast<LRESULT>(result);
}

HWND QuillpostBar::Control(int id) const {
    return GetDlgItem(bar_, id);
}

HWND QuillpostBar::TextEdit() const {
    return FindWindowExW(Control(quillpost::kTextBoxId), nullptr, L"Edit", nullptr);
}

HWND QuillpostBar::WaitEdit() const {
    return FindWindowExW(Control(quillpost::kWaitBoxId), nullptr, L"Edit", nullptr);
}

RECT QuillpostBar::BarRect() const {
    RECT rect{};
    GetWindowRect(bar_, &rect);
    return rect;
}

std::wstring QuillpostBar::Text(HWND window) const {
    wchar_t text[512] = {};
    Send(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

void QuillpostBar::SetText(HWND window, const std::wstring& text) const {
    Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::vector<std::wstring> QuillpostBar::SentTexts() const {
    HWND box = Control(quillpost::kTextBoxId);
    std::vector<std::wstring> entries;
    LRESULT count = Send(box, CB_GETCOUNT);
    for (int i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        Send(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.emplace_back(text);
    }
    return entries;
}

void QuillpostBar::SetWait(const std::wstring& text) {
    SetText(Control(quillpost::kWaitBoxId), text);
    Send(bar_, WM_COMMAND, MAKEWPARAM(quillpost::kWaitBoxId, CBN_KILLFOCUS),
         reinterpret_cast<LPARAM>(Control(quillpost::kWaitBoxId)));
}

void QuillpostBar::PressKey(HWND edit, UINT vk, wchar_t ch, bool extended) {
    Send(edit, WM_KEYDOWN, vk, static_cast<LPARAM>(ScanBits(vk, extended) | 1u));
    if (ch != 0) {
        Send(edit, WM_CHAR, ch, static_cast<LPARAM>(ScanBits(vk, extended) | 1u));
    }
    Send(edit, WM_KEYUP, vk, static_cast<LPARAM>(ScanBits(vk, extended) | 0xC0000001u));
}

void QuillpostBar::PostKeyPress(HWND edit, UINT vk, wchar_t ch) const {
    PostMessageW(edit, WM_KEYDOWN, vk, static_cast<LPARAM>(ScanBits(vk, false) | 1u));
    if (ch != 0) {
        PostMessageW(edit, WM_CHAR, ch, static_cast<LPARAM>(ScanBits(vk, false) | 1u));
    }
    PostMessageW(edit, WM_KEYUP, vk, static_cast<LPARAM>(ScanBits(vk, false) | 0xC0000001u));
}

void QuillpostBar::PostClick(int id) const {
    PostMessageW(Control(id), BM_CLICK, 0, 0);
}

void QuillpostBar::TypeLine(const std::wstring& text) {
    SetText(Control(quillpost::kTextBoxId), text);
    PressKey(TextEdit(), VK_RETURN, L'\r');
}

void QuillpostBar::Click(int id) {
    Send(Control(id), BM_CLICK, 0, 0);
}

void QuillpostBar::PickTarget(int index) {
    HWND box = Control(quillpost::kTargetBoxId);
    Send(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    Send(bar_, WM_COMMAND, MAKEWPARAM(quillpost::kTargetBoxId, CBN_SELCHANGE),
         reinterpret_cast<LPARAM>(box));
}

void QuillpostBar::DoubleClickBar() {
    Send(bar_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
}

QuillpostRig::QuillpostRig(const std::wstring& kind, const std::vector<std::wstring>& options)
    : host(kind, options) {
    if (quillpost.ready()) {
        quillpost.SetWait(L"10");
        caughtUp = StandinCaughtUp(host);
    }
}

bool StandinCaughtUp(const StandinEmulator& host) {
    PostMessageW(host.hwnd(), WM_COMMAND, kProbeCommand, 0);
    return host
        .WaitForEvent("COMMAND",
                      [](const LogEvent& event) { return event.Number("id") == kProbeCommand; })
        .has_value();
}

KeyRow DownRow(UINT vk, uint32_t bits) {
    return {WM_KEYDOWN, vk, ScanBits(vk, false) | bits};
}

KeyRow UpRow(UINT vk, uint32_t bits) {
    return {WM_KEYUP, vk, ScanBits(vk, false) | bits};
}

std::vector<KeyRow> StrokeRows(UINT vk, bool extended) {
    return {{WM_KEYDOWN, vk, ScanBits(vk, extended) | 1u},
            {WM_KEYUP, vk, ScanBits(vk, extended) | 0xC0000001u}};
}

} // namespace q17::test
