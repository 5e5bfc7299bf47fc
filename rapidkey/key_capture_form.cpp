// The capture dialog's controls, its hook and its companion list window.
#include "rapidkey/key_capture_form.h"

#include <utility>

#include "core/rapidkey/key_capture.h"
#include "win/check_box.h"
#include "win/controls.h"
#include "win/list_box.h"
#include "win/text.h"

namespace q17::rapidkey {

namespace {

constexpr wchar_t kClass[] = L"Q17RapidkeyKeyCapture";
constexpr wchar_t kTitle[] = L"キー設定";
constexpr wchar_t kOrderText[] = L"順序を重視";
// At 96 DPI: the client area, the dialog's place against the bar and the
// list window's overlap with the dialog's right edge.
constexpr int kClientWidth = 105;
constexpr int kClientHeight = 185;
constexpr int kRightOfBar = 160, kAboveBar = 200;
constexpr int kListOverlap = 1;
constexpr wchar_t kFontFace[] = L"MS UI Gothic";
constexpr int kFontHeight = -12;
constexpr int kButtonFontHeight = 12; // a cell height
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

KeyCaptureForm* capturing = nullptr; // the dialog the hook records for

const win::ControlSpec kControls[] = {
    {L"BUTTON", IdClear, L"クリア", 8, 4, 33, 17, WS_VISIBLE | BS_PUSHBUTTON},
    {L"STATIC", IdKeyCount, L"0個", 64, 8, 33, 13, WS_VISIBLE | SS_RIGHT},
    {L"LISTBOX", IdKeyNames, L"", 8, 24, 89, 113,
     WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOSEL | LBS_NOINTEGRALHEIGHT},
    {L"BUTTON", IdOrder, kOrderText, 8, 140, 80, 16, WS_VISIBLE | BS_AUTOCHECKBOX},
    {L"BUTTON", IdOk, L"OK", 8, 164, 89, 18, WS_VISIBLE | BS_PUSHBUTTON},
};

// The dialog's outer size at dpi.
SIZE OuterSizeAt(UINT dpi) {
    return win::OuterSize({win::Scale(kClientWidth, dpi), win::Scale(kClientHeight, dpi)}, kStyle,
                          kExStyle, dpi);
}

// The check box's size for its text at dpi: box, gap and text.
SIZE CheckBoxSize(HWND box, HFONT font, UINT dpi) {
    HDC dc = GetDC(box);
    SIZE text{};
    {
        win::SelectedObject selected(dc, font);
        GetTextExtentPoint32W(dc, kOrderText, lstrlenW(kOrderText), &text);
    }
    ReleaseDC(box, dc);
    int check = win::SystemMetric(SM_CXMENUCHECK, dpi);
    return SIZE{check + win::Scale(4, dpi) + text.cx + win::Scale(2, dpi),
                std::max<LONG>(text.cy, check) + win::Scale(2, dpi)};
}

} // namespace

KeyCaptureForm::KeyCaptureForm(Program& program, BarChoices& bar) : program_(program), bar_(bar) {}

// Destroyed here, while OnDestroy can still run: it closes the list window,
// which writes the settings file.
KeyCaptureForm::~KeyCaptureForm() {
    if (IsWindow(hwnd())) {
        DestroyWindow(hwnd());
    }
    RemoveHook();
}

bool KeyCaptureForm::Create(HWND bar) {
    RegisterClassOnce(kClass, GetSysColorBrush(COLOR_BTNFACE));
    RECT place{};
    GetWindowRect(bar, &place);
    const UINT barDpi = win::DpiOf(bar);
    SIZE size = OuterSizeAt(dpi_);
    if (CreateWindowObject(kExStyle, kClass, kTitle, kStyle,
                           place.left + win::Scale(kRightOfBar, barDpi),
                           std::max<LONG>(place.top - win::Scale(kAboveBar, barDpi), 0), size.cx,
                           size.cy, bar) == nullptr) {
        return false;
    }
    // Laid out for the DPI of the monitor it came up on.
    dpi_ = win::DpiOf(hwnd());
    size = OuterSizeAt(dpi_);
    SetWindowPos(hwnd(), nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MakeFonts();
    win::CreateControls(hwnd(), kControls, font_.handle(), dpi_);
    SendMessageW(control(IdClear), WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.handle()),
                 FALSE);
    SizeOrderBox();
    RefreshKeyNames();
    SetOrderChecked(program_.keys.KeyWait > 0);
    InstallHook();
    return true;
}

std::span<const win::ControlSpec> KeyCaptureForm::Layout() {
    return kControls;
}

void KeyCaptureForm::MakeFonts() {
    font_ = win::Font(kFontFace, kFontHeight, SHIFTJIS_CHARSET, dpi_);
    buttonFont_ = win::Font(kFontFace, kButtonFontHeight, SHIFTJIS_CHARSET, dpi_);
}

void KeyCaptureForm::SizeOrderBox() {
    SIZE box = CheckBoxSize(control(IdOrder), font_.handle(), dpi_);
    SetWindowPos(control(IdOrder), nullptr, 0, 0, box.cx, box.cy, SWP_NOMOVE | SWP_NOZORDER);
}

// On a monitor of another DPI: the same layout, scaled anew, with fonts
// made for it; the old fonts go once no control uses them.
void KeyCaptureForm::OnDpiChanged(UINT dpi, LPARAM suggested) {
    dpi_ = dpi;
    win::Font oldFont = std::move(font_), oldButtonFont = std::move(buttonFont_);
    MakeFonts();
    win::LayOutControls(hwnd(), kControls, font_.handle(), dpi_);
    SendMessageW(control(IdClear), WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.handle()),
                 TRUE);
    SizeOrderBox();
    win::MoveToSuggestedRect(hwnd(), suggested);
}

void KeyCaptureForm::ShowModal() {
    HWND bar = GetWindow(hwnd(), GW_OWNER);
    EnableWindow(bar, FALSE);
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
    ShowList();
    MSG message;
    while (!closed_) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 1);
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    EnableWindow(bar, TRUE);
    SetForegroundWindow(bar);
    DestroyWindow(hwnd());
}

void KeyCaptureForm::ShowList() {
    list_ = std::make_unique<KeySetListForm>(program_, *this);
    if (!list_->Create(hwnd())) {
        list_.reset();
        return;
    }
    DeleteMenu(GetSystemMenu(list_->hwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND);
    PlaceList();
    list_->Show();
}

void KeyCaptureForm::PlaceList() {
    RECT dialog{};
    GetWindowRect(hwnd(), &dialog);
    SetWindowPos(list_->hwnd(), nullptr, dialog.right - win::Scale(kListOverlap, dpi_), dialog.top,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT KeyCaptureForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IdClear && HIWORD(wParam) == BN_CLICKED) {
            btnClearClick();
        } else if (LOWORD(wParam) == IdOk && HIWORD(wParam) == BN_CLICKED) {
            btnOKClick();
        }
        return 0;
    case WM_MOVE:
        if (list_ != nullptr && list_->listShown()) {
            PlaceList();
        }
        break;
    case WM_CTLCOLORLISTBOX:
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    case win::kWmGetDpiScaledSize:
        *reinterpret_cast<SIZE*>(lParam) = OuterSizeAt(LOWORD(wParam));
        return TRUE;
    case WM_DPICHANGED:
        OnDpiChanged(win::DpiChangedTo(wParam), lParam);
        return 0;
    case WM_SETCURSOR: {
        HWND over = reinterpret_cast<HWND>(wParam);
        if (over == control(IdClear) || over == control(IdOk)) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    }
    case WM_CLOSE:
        closed_ = true; // keeps the captured keys, leaves KeyWait as it was
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        break;
    }
    return Window::OnMessage(message, wParam, lParam);
}

void KeyCaptureForm::OnDestroy() {
    list_.reset(); // writes the settings file when the list was changed
    RemoveHook();
}

void KeyCaptureForm::btnClearClick() {
    ClearKeyNames();
    program_.keys.Clear();
    ShowCount();
}

void KeyCaptureForm::btnOKClick() {
    program_.keys.KeyWait = !program_.keys.empty() && OrderChecked() ? program_.optionWait : 0;
    closed_ = true;
}

void KeyCaptureForm::RefreshKeyNames() {
    ClearKeyNames();
    for (std::uint32_t bits : program_.keys.KeyBits) {
        AddKeyLine(bits);
    }
    ShowCount();
}

void KeyCaptureForm::ClearKeyNames() {
    win::ListBox(control(IdKeyNames)).Clear();
}

bool KeyCaptureForm::OrderChecked() const {
    return win::CheckBox(control(IdOrder)).Checked();
}

void KeyCaptureForm::SetOrderChecked(bool checked) {
    win::CheckBox(control(IdOrder)).SetChecked(checked);
}

void KeyCaptureForm::AddKeyLine(std::uint32_t keyBits) {
    std::wstring line = win::FromCp932(KeyLine(program_.keyNames, keyBits));
    win::ListBox(control(IdKeyNames)).Add(line.c_str());
}

void KeyCaptureForm::ShowCount() {
    std::wstring count = win::FromCp932(KeyCountText(program_.keys.KeyCodes.size()));
    SetWindowTextW(control(IdKeyCount), count.c_str());
}

void KeyCaptureForm::InstallHook() {
    if (!hook_) {
        hook_.reset(SetWindowsHookExW(WH_KEYBOARD, KeyboardHook, nullptr, GetCurrentThreadId()));
        if (hook_) {
            capturing = this;
        }
    }
}

void KeyCaptureForm::RemoveHook() {
    hook_.reset();
    if (capturing == this) {
        capturing = nullptr;
    }
}

void KeyCaptureForm::OnKey(std::uint32_t virtualKey, std::uint32_t lParam) {
    if (CaptureKey(program_.keys, virtualKey, lParam)) {
        AddKeyLine(program_.keys.KeyBits.back());
        ShowCount();
    }
}

LRESULT CALLBACK KeyCaptureForm::KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    KeyCaptureForm* self = capturing;
    if (code < 0 || self == nullptr || GetForegroundWindow() != self->hwnd()) {
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    auto bits = static_cast<std::uint32_t>(lParam);
    auto key = static_cast<std::uint32_t>(wParam);
    if (code == HC_ACTION) {
        self->OnKey(key, bits);
    }
    return 1; // a captured key never acts on the dialog: no button, focus or menu
}

} // namespace q17::rapidkey
