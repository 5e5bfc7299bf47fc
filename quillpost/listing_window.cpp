// The listing window: its control table, the check it shows, and the typing
// loop that hands the typer's steps to the target between waits that keep
// handling the program's messages.
#include "quillpost/listing_window.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/geometry/rect.h"
#include "core/pacing/pacer.h"
#include "core/quillpost/listing_source.h"
#include "win/clock.h"
#include "win/controls.h"
#include "win/error_text.h"
#include "win/foreign_window.h"
#include "win/owned.h"
#include "win/scoped.h"
#include "win/text.h"

namespace q17::quillpost {

namespace {

constexpr int kClientWidth = 400, kClientHeight = 300;
constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX | WS_VISIBLE;
constexpr DWORD kNumber = ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kList = LBS_NOINTEGRALHEIGHT | LBS_NOSEL | WS_VSCROLL | WS_BORDER | WS_VISIBLE;

// At 96 DPI; creation order is tab order.
constexpr std::array<win::ControlSpec, 14> kControls{{
    {L"STATIC", kListingTargetId, L"", 10, 10, 380, 14, kLabel},
    {L"STATIC", kListingCountsId, L"", 10, 28, 380, 14, kLabel},
    {L"STATIC", kListingTimeId, L"", 10, 46, 380, 14, kLabel},
    {L"STATIC", kListingUntypeableLabelId, L"", 10, 66, 380, 14, kLabel},
    {L"LISTBOX", kListingUntypeableListId, L"", 10, 82, 380, 74, kList},
    {L"STATIC", kListingWaitLabelId, L"キーの間のウェイト (ms)", 10, 167, 170, 14, kLabel},
    {L"EDIT", kListingWaitEditId, L"", 190, 164, 60, 20, kNumber},
    {L"STATIC", kListingReturnWaitLabelId, L"改行の後のウェイト (ms)", 10, 193, 170, 14, kLabel},
    {L"EDIT", kListingReturnWaitEditId, L"", 190, 190, 60, 20, kNumber},
    {L"STATIC", kListingLineId, L"", 10, 220, 380, 14, kLabel},
    {PROGRESS_CLASSW, kListingProgressId, L"", 10, 238, 280, 16, WS_VISIBLE},
    {L"STATIC", kListingTimeLeftId, L"", 300, 239, 90, 14, kLabel},
    {L"BUTTON", kListingStartButtonId, L"入力開始", 220, 266, 80, 24, kButton | BS_DEFPUSHBUTTON},
    {L"BUTTON", kListingCancelButtonId, L"キャンセル", 310, 266, 80, 24, kButton},
}};

constexpr int kProgressSteps = 1000;
constexpr std::int64_t kProgressEveryUs = 100'000;

constexpr const wchar_t* kTargetNames[] = {L"Q17", L"P8W", L"NP2", L"Xmill"};

std::wstring Number(std::uint64_t value) {
    std::wstring digits = std::to_wstring(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), L",");
    }
    return digits;
}

// h:mm:ss, the seconds rounded up, so that a short listing never shows 0.
std::wstring Duration(std::int64_t ms) {
    std::int64_t seconds = (ms + 999) / 1000;
    wchar_t text[32];
    std::swprintf(text, 32, L"%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::wstring CharText(char32_t ch) {
    wchar_t code[16];
    std::swprintf(code, 16, L"U+%04X", static_cast<unsigned>(ch));
    std::wstring shown;
    if (ch >= 0x10000) {
        shown = {static_cast<wchar_t>(0xD800 + ((ch - 0x10000) >> 10)),
                 static_cast<wchar_t>(0xDC00 + ((ch - 0x10000) & 0x3FF))};
    } else if (ch >= 0x20 && !(ch >= 0x7F && ch < 0xA0) && !(ch >= 0xD800 && ch <= 0xDFFF)) {
        shown = {static_cast<wchar_t>(ch)};
    }
    return shown.empty() ? code : shown + L" (" + code + L")";
}

std::u16string FromCp932(std::string_view bytes) {
    std::wstring wide = win::FromCp932(bytes);
    return {wide.begin(), wide.end()};
}

std::int32_t ReadMs(HWND edit, std::int32_t least) {
    BOOL ok = FALSE;
    UINT value = GetDlgItemInt(GetParent(edit), GetDlgCtrlID(edit), &ok, FALSE);
    if (!ok) {
        return least;
    }
    return static_cast<std::int32_t>(std::max<UINT>(value, static_cast<UINT>(least)));
}

} // namespace

ListingWindow::ListingWindow(ListingBar bar, std::u16string text)
    : bar_(std::move(bar)), text_(std::move(text)) {
    for (int vk = 0; vk < 256; ++vk) {
        scanCodes_[vk] = static_cast<std::uint8_t>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    }
    savedScroll_ = static_cast<std::uint8_t>(GetKeyState(VK_SCROLL) & 1);
    RegisterClassOnce(kListingClass, GetSysColorBrush(COLOR_BTNFACE));
    RECT outer{0, 0, kClientWidth, kClientHeight};
    constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    int width = outer.right - outer.left, height = outer.bottom - outer.top;
    CreateWindowObject(0, kListingClass, kListingTitle, kStyle,
                       (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                       (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, bar_.bar);
    win::CreateControls(hwnd(), kControls, bar_.font);
    SetDlgItemInt(hwnd(), kListingWaitEditId, static_cast<UINT>(bar_.waitMs), FALSE);
    SetDlgItemInt(hwnd(), kListingReturnWaitEditId, kDefaultReturnWaitMs, FALSE);
    SendDlgItemMessageW(hwnd(), kListingProgressId, PBM_SETRANGE32, 0, kProgressSteps);
    ShowCheck();
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
    SetFocus(GetDlgItem(hwnd(), kListingStartButtonId));
}

ListingWindow::~ListingWindow() {
    if (hwnd() != nullptr) {
        DestroyWindow(hwnd());
    }
}

void ListingWindow::FollowTarget(TargetKind target) {
    if (!typing_ && target != bar_.target) {
        bar_.target = target;
        ShowCheck();
    }
}

void ListingWindow::ShowCheck() {
    check_ = CheckListing(text_, bar_.target, savedScroll_);
    SetDlgItemTextW(
        hwnd(), kListingTargetId,
        (std::wstring(L"送り先: ") + kTargetNames[static_cast<int>(bar_.target)]).c_str());
    SetDlgItemTextW(
        hwnd(), kListingCountsId,
        (L"行数: " + Number(check_.lines) + L"    文字数: " + Number(check_.characters)).c_str());
    std::wstring untypeable =
        check_.untypeableCount == 0
            ? std::wstring(L"入力できない文字: なし")
            : L"入力できない文字 (入力しません): " + Number(check_.untypeableCount) + L" 個";
    if (check_.untypeableCount > check_.listed.size()) {
        untypeable += L" (最初の " + Number(check_.listed.size()) + L" 個)";
    }
    SetDlgItemTextW(hwnd(), kListingUntypeableLabelId, untypeable.c_str());
    HWND list = GetDlgItem(hwnd(), kListingUntypeableListId);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const Untypeable& entry : check_.listed) {
        std::wstring row =
            Number(entry.line) + L" 行 " + Number(entry.column) + L" 文字目: " + CharText(entry.ch);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    ShowTime();
}

ListingWaits ListingWindow::Waits() const {
    return {ReadMs(GetDlgItem(hwnd(), kListingWaitEditId), kMinListingWaitMs),
            ReadMs(GetDlgItem(hwnd(), kListingReturnWaitEditId), 0)};
}

void ListingWindow::ShowTime() {
    SetDlgItemTextW(hwnd(), kListingTimeId,
                    (L"所要時間: " + Duration(check_.TimeMs(Waits()))).c_str());
}

bool ListingWindow::HandleDialogKey(MSG& message) {
    if (message.hwnd != hwnd() && !IsChild(hwnd(), message.hwnd)) {
        return false;
    }
    return IsDialogMessageW(hwnd(), &message) != FALSE;
}

LRESULT ListingWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CLOSE:
        StopAndClose();
        return 0;
    case WM_DISPLAYCHANGE:
        KeepOnScreen(LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    return Window::OnMessage(message, wParam, lParam);
}

// After the display changed size (full-screen mode's 640 x 480): wholly on
// the screen again, so that its buttons stay in reach.
void ListingWindow::KeepOnScreen(int screenWidth, int screenHeight) {
    RECT rect{};
    GetWindowRect(hwnd(), &rect);
    geometry::Rect place = geometry::KeepInside({rect.left, rect.top, rect.right, rect.bottom},
                                                {0, 0, screenWidth, screenHeight});
    if (place.left != rect.left || place.top != rect.top) {
        SetWindowPos(hwnd(), nullptr, place.left, place.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void ListingWindow::OnCommand(WORD id, WORD code) {
    switch (id) {
    case kListingWaitEditId:
    case kListingReturnWaitEditId:
        if (code == EN_CHANGE && !typing_) {
            ShowTime();
        }
        break;
    case kListingStartButtonId:
        if (code == BN_CLICKED) {
            typing_ ? PauseOrResume() : StartTyping();
        }
        break;
    case IDCANCEL: // Esc
    case kListingCancelButtonId:
        StopAndClose();
        break;
    }
}

void ListingWindow::StopAndClose() {
    if (!typing_) {
        Close();
        return;
    }
    closing_ = true;
    typer_->Stop();
    typer_->Resume();
}

void ListingWindow::PauseOrResume() {
    paused_ = !paused_;
    paused_ ? typer_->Pause() : typer_->Resume();
    SetDlgItemTextW(hwnd(), kListingStartButtonId, paused_ ? L"再開" : L"一時停止");
}

// The typing loop closes the window once it has stopped.
void ListingWindow::Close() {
    if (!typing_) {
        // The bar takes the keyboard back, where it was.
        SetForegroundWindow(bar_.bar);
        ShowWindow(hwnd(), SW_HIDE);
        bar_.closed();
    }
}

void ListingWindow::StartTyping() {
    HWND target = bar_.findTarget();
    if (target == nullptr || !win::Answers(target)) {
        MessageBoxW(hwnd(), L"送り先のエミュレータが見つからないか、応答しません。", kListingTitle,
                    MB_OK | MB_ICONWARNING);
        return;
    }
    ListingWaits waits = Waits();
    bar_.waitUsed(waits.keyMs);
    // Q17's and P8W's kana mode is the Scroll Lock state that their thread
    // shares with ours while attached.
    Win32TypingPort port(target, hwnd(), GetDlgItem(hwnd(), kListingStartButtonId), heldInput_);
    port.AttachToTarget(true);
    std::uint8_t scroll = port.GetKeyboardState()[VK_SCROLL];
    port.AttachToTarget(false);
    HandleHeldInput();
    if ((scroll & 1) != (savedScroll_ & 1)) {
        savedScroll_ = scroll;
        check_ = CheckListing(text_, bar_.target, savedScroll_);
    }
    savedScroll_ = scroll;
    typer_.emplace(text_, bar_.target, savedScroll_, scanCodes_);
    for (int id : {kListingWaitEditId, kListingReturnWaitEditId}) {
        EnableWindow(GetDlgItem(hwnd(), id), FALSE);
    }
    SetDlgItemTextW(hwnd(), kListingStartButtonId, L"一時停止");
    SetDlgItemTextW(hwnd(), kListingCancelButtonId, L"中止");
    SetDlgItemTextW(hwnd(), kListingTimeId,
                    (L"所要時間: " + Duration(check_.TimeMs(waits))).c_str());
    TypeListing(target);
}

// The steps one after another, each wait ending its length after the
// previous one's end; messages are handled throughout.
void ListingWindow::TypeListing(HWND target) {
    win::TimerResolution1ms resolution;
    pacing::Pacer pacer;
    ListingWaits waits = Waits();
    typing_ = true;
    std::wstring failure;
    for (;;) {
        TypingStep step = typer_->Next();
        if (step.kind == StepKind::Done) {
            break;
        }
        if (step.kind == StepKind::Paused) {
            ShowProgress(true);
            while (paused_ && !closing_) {
                MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
                PumpMessages();
            }
            continue;
        }
        // A hung emulator is the one the system counts as hung (no message
        // taken for 5 s): asked without a round trip to the emulator, so
        // that the keys keep their pace while it paints.
        if (!IsWindow(target)) {
            failure = L"エミュレータが終了したため、";
        } else if (IsHungAppWindow(target)) {
            failure = L"エミュレータが応答しないため、";
        }
        if (!failure.empty()) {
            break;
        }
        PerformStep(step, target);
        auto waitMs = static_cast<int>(step.WaitMs(waits));
        std::int64_t waitEnd = pacer.WaitEnd(win::NowMicroseconds(), waitMs);
        // A keyboard-state change with no wait of its own comes within this
        // wait, as long before its end as it took last time.
        if (waitMs > 0 && typer_->NextIsInstantScroll()) {
            waitEnd -= std::min<std::int64_t>(scrollUs_, waitMs * 500);
        }
        // Within the wait, whose end is already set, so that the progress's
        // painting delays no key; never between two keys with no wait.
        if (waitMs > 0) {
            ShowProgress(false);
        }
        WaitUntil(waitEnd);
    }
    if (!failure.empty() && typer_->ScrollChanged() && IsWindow(target)) {
        SetScroll(target, typer_->SavedScroll());
    }
    typing_ = false;
    ShowProgress(true);
    if (!failure.empty()) {
        std::wstring text = failure + Number(typer_->LineNumber()) + L" 行目で入力を中止しました。";
        MessageBoxW(hwnd(), text.c_str(), kListingTitle, MB_OK | MB_ICONWARNING);
    }
    closing_ = false;
    Close();
    if (quitSeen_) {
        PostQuitMessage(0);
    }
}

void ListingWindow::PerformStep(const TypingStep& step, HWND target) {
    if (step.kind == StepKind::Scroll) {
        SetScroll(target, step.scroll);
    } else {
        PostMessageW(target, step.message, step.vk, static_cast<LPARAM>(step.lParam));
    }
}

// Through the keyboard state our thread shares with the target's while
// attached; the modifiers the user may hold are not passed on.
void ListingWindow::SetScroll(HWND target, std::uint8_t value) {
    std::int64_t start = win::NowMicroseconds();
    Win32TypingPort port(target, hwnd(), GetDlgItem(hwnd(), kListingStartButtonId), heldInput_);
    port.AttachToTarget(true);
    KeyboardState state = port.GetKeyboardState();
    for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL,
                   VK_LMENU, VK_RMENU}) {
        state[vk] &= 0x7F;
    }
    state[VK_SCROLL] = value;
    port.SetKeyboardState(state);
    port.AttachToTarget(false);
    scrollUs_ = win::NowMicroseconds() - start;
    HandleHeldInput();
}

// The input that came for our windows while attached is handled now.
void ListingWindow::HandleHeldInput() {
    while (!heldInput_.empty()) {
        MSG message = heldInput_.front().message;
        heldInput_.pop_front();
        if (!bar_.handleBarKey(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void ListingWindow::WaitUntil(std::int64_t endUs) {
    for (;;) {
        PumpMessages();
        std::int64_t left = endUs - win::NowMicroseconds();
        if (left <= 0) {
            return;
        }
        if (left < 2000) {
            win::WaitUntilMicroseconds(endUs);
            return;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>((left - 1500) / 1000),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

// The program's messages, as its message loop handles them; a WM_QUIT (終了)
// stops the listing first and is posted again once it has stopped.
void ListingWindow::PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quitSeen_ = true;
            closing_ = true;
            typer_->Stop();
            typer_->Resume();
            continue;
        }
        if (!bar_.handleBarKey(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void ListingWindow::ShowProgress(bool now) {
    std::int64_t at = win::NowMicroseconds();
    if (!now && at - lastProgressUs_ < kProgressEveryUs) {
        return;
    }
    lastProgressUs_ = at;
    ListingWaits waits = Waits();
    std::int64_t total = check_.TimeMs(waits);
    std::int64_t left = TimeLeftMs(check_, *typer_, waits);
    int position =
        total <= 0 ? kProgressSteps : static_cast<int>((total - left) * kProgressSteps / total);
    SendDlgItemMessageW(hwnd(), kListingProgressId, PBM_SETPOS, position, 0);
    std::wstring line = L"入力中: " + Number(typer_->LineNumber()) + L" / " + Number(check_.lines) +
                        L" 行" + (paused_ ? L" (一時停止中)" : L"");
    SetDlgItemTextW(hwnd(), kListingLineId, line.c_str());
    SetDlgItemTextW(hwnd(), kListingTimeLeftId, (L"残り " + Duration(left)).c_str());
}

ListingFile ReadListingFile(const std::wstring& path) {
    win::OwnedFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) {
        return {std::nullopt,
                L"ファイルを読み込めません。\n" + path + L"\n" + win::ErrorText(GetLastError())};
    }
    if (size.QuadPart > kMaxListingBytes) {
        return {std::nullopt, L"ファイルが大きすぎます (64 MB まで)。\n" + path};
    }
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
         read != bytes.size())) {
        return {std::nullopt,
                L"ファイルを読み込めません。\n" + path + L"\n" + win::ErrorText(GetLastError())};
    }
    std::optional<std::u16string> text = ListingTextOf(bytes, FromCp932);
    if (!text) {
        return {std::nullopt, L"テキストファイルではありません。\n" + path};
    }
    return {std::move(text), {}};
}

} // namespace q17::quillpost
