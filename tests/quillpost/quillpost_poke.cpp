// quillpost_poke.exe: drives a running Quillpost from the command line, for
// the demo: "bar MS" waits for the bar, "target N" picks entry N of the
// target box, "wait MS" sets the wait, "type TEXT" types a line, "listing
// TEXT" pastes a listing (each two-character "\n" a line break) into the text field, which
// opens the listing window, "start" types it and waits until it is done,
// "quit" presses the quit button; for the drop test, "point ID" prints the
// screen point at the centre of the bar's control ID as "X Y", and "dropped
// MS" waits up to MS for the listing window, prints its counts and closes
// it. Commands run in order; prints what it did.
#include <windows.h>

#include <cstdio>
#include <string>

#include "quillpost/control_ids.h"
#include "quillpost/listing_window.h"
#include "tests/quillpost/quillpost_driver.h"
#include "tests/support/clipboard.h"
#include "tests/support/wait.h"

namespace {

HWND FindBar(DWORD timeoutMs) {
    HWND bar = nullptr;
    q17::test::WaitUntil(
        [&] {
            // Shown once built, its target picked and docked.
            bar = FindWindowW(q17::quillpost::kBarClass, nullptr);
            return bar != nullptr && IsWindowVisible(bar);
        },
        timeoutMs, 20);
    return bar;
}

// The text with each two-character "\n" a line break, on the clipboard, pasted into the
// field; true once the listing window shows.
bool PasteListing(const q17::test::QuillpostBar& quillpost, std::wstring text) {
    for (std::size_t at = text.find(L"\\n"); at != std::wstring::npos; at = text.find(L"\\n")) {
        text.replace(at, 2, L"\r\n");
    }
    if (!q17::test::SetClipboardText(text)) {
        return false;
    }
    quillpost.Send(quillpost.TextEdit(), WM_PASTE);
    return q17::test::WaitUntil([] {
        HWND window = FindWindowW(q17::quillpost::kListingClass, nullptr);
        return window != nullptr && IsWindowVisible(window);
    });
}

// Clicks 入力開始 and waits until the listing has been typed.
bool TypeListing() {
    HWND window = FindWindowW(q17::quillpost::kListingClass, nullptr);
    int id = q17::quillpost::kListingStartButtonId;
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    return q17::test::WaitUntil([window] { return !IsWindowVisible(window); }, 120000);
}

// The centre of the bar's control, in screen coordinates.
void PrintCentre(const q17::test::QuillpostBar& quillpost, int id) {
    RECT rect{};
    GetWindowRect(quillpost.Control(id), &rect);
    std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The listing window's line and character counts, once it shows; then it
// is closed with キャンセル, as the user would.
bool PrintDroppedListing(DWORD timeoutMs) {
    HWND window = nullptr;
    if (!q17::test::WaitUntil(
            [&] {
                window = FindWindowW(q17::quillpost::kListingClass, nullptr);
                return window != nullptr && IsWindowVisible(window);
            },
            timeoutMs)) {
        return false;
    }
    wchar_t counts[128] = {};
    GetDlgItemTextW(window, q17::quillpost::kListingCountsId, counts, 128);
    char utf8[512] = {};
    WideCharToMultiByte(CP_UTF8, 0, counts, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%s\n", utf8); // as UTF-8, whatever the console's code page
    int id = q17::quillpost::kListingCancelButtonId;
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    return q17::test::WaitUntil([window] { return !IsWindowVisible(window); });
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    HWND bar = FindWindowW(q17::quillpost::kBarClass, nullptr);
    for (int i = 1; i < argc; ++i) {
        std::wstring command = argv[i];
        std::wstring value;
        if (command != L"quit" && command != L"start" && i + 1 < argc) {
            value = argv[++i];
        }
        if (command == L"bar") {
            bar = FindBar(static_cast<DWORD>(_wtoi(value.c_str())));
            std::printf(bar != nullptr ? "bar found\n" : "no bar\n");
            continue;
        }
        q17::test::QuillpostBar quillpost(bar);
        if (!quillpost.ready()) {
            std::printf("no bar\n");
            return 1;
        }
        if (command == L"target") {
            quillpost.PickTarget(_wtoi(value.c_str()));
        } else if (command == L"wait") {
            quillpost.SetWait(value);
        } else if (command == L"type") {
            quillpost.TypeLine(value);
        } else if (command == L"listing") {
            if (!PasteListing(quillpost, value)) {
                std::printf("no listing window\n");
                return 1;
            }
        } else if (command == L"start") {
            if (!TypeListing()) {
                std::printf("listing not done\n");
                return 1;
            }
        } else if (command == L"point") {
            PrintCentre(quillpost, _wtoi(value.c_str()));
            continue;
        } else if (command == L"dropped") {
            if (!PrintDroppedListing(static_cast<DWORD>(_wtoi(value.c_str())))) {
                std::printf("no listing window\n");
                return 1;
            }
        } else if (command == L"quit") {
            quillpost.Click(q17::quillpost::kQuitButtonId);
        } else {
            std::printf("unknown command\n");
            return 2;
        }
        std::printf("%ls done\n", command.c_str());
    }
    return 0;
}
