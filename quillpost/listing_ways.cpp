// The ways a listing reaches the listing window: a paste holding a line
// break into the text field, a file dropped on the bar, Quillpost.exe FILE.
#include <windows.h>

#include <shellapi.h>

#include "quillpost/typer_bar.h"
#include "win/window.h"

namespace q17::quillpost {

namespace {

// The clipboard's text; none when it holds no text or cannot be opened.
std::optional<std::wstring> ClipboardText(HWND owner) {
    if (!OpenClipboard(owner)) {
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = std::wstring(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace

// A text with a line break goes to the listing window whole, instead of its
// first line into the field; any other paste is the field's own.
bool TyperBar::PasteListing() {
    std::optional<std::wstring> text = ClipboardText(hwnd());
    if (!text || text->find_first_of(L"\r\n") == std::wstring::npos) {
        return false;
    }
    OpenListing(std::u16string(text->begin(), text->end()));
    return true;
}

void TyperBar::OnDropFiles(HDROP drop) {
    UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    bool gotPath = length > 0 && DragQueryFileW(drop, 0, path.data(), length + 1) == length;
    DragFinish(drop);
    if (gotPath) {
        path.resize(length);
        OpenListingFile(path);
    }
}

void TyperBar::OpenCommandLineFile() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return;
    }
    std::wstring path = count > 1 ? arguments[1] : L"";
    LocalFree(arguments);
    if (!path.empty()) {
        OpenListingFile(path);
    }
}

void TyperBar::OpenListingFile(const std::wstring& path) {
    if (ListingTyping()) {
        return;
    }
    ListingFile file = ReadListingFile(path);
    if (!file.text) {
        MessageBoxW(hwnd(), file.message.c_str(), kListingTitle, MB_OK | MB_ICONWARNING);
        return;
    }
    OpenListing(std::move(*file.text));
}

// One listing window at a time: a new listing replaces one not yet typing.
void TyperBar::OpenListing(std::u16string text) {
    if (ListingTyping()) {
        return;
    }
    listing_.reset();
    ListingBar bar{
        hwnd(),
        font_.handle(),
        static_cast<TargetKind>(targetIndex_),
        waitMs_,
        [this] { return EnsureTarget() ? targetHandle_ : nullptr; },
        [this](const MSG& message) { return HandleTabKey(message); },
        [this](std::int32_t waitMs) {
            waitMs_ = waitMs;
            SetWindowTextW(waitBox_, std::to_wstring(waitMs).c_str());
        },
        [this] { PostMessageW(hwnd(), kListingClosed, 0, 0); },
    };
    listing_ = std::make_unique<ListingWindow>(std::move(bar), std::move(text));
}

bool TyperBar::ListingTyping() const {
    return listing_ && listing_->Typing();
}

} // namespace q17::quillpost
