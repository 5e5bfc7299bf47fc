// kanabar_poke.exe: drives a running Kanabar from a script (the demo):
//   kanabar_poke type TEXT     sets the input box as typing would
//   kanabar_poke click NAME    clicks send, full, win, menu (the check box) or exit
//   kanabar_poke wait-sent     waits (up to 50 s) until both boxes are empty again
// Exit code 0 on success, 1 when Kanabar is not there or the wait ran out, 2
// for bad arguments; says on standard error what failed.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "kanabar/form_main.h"
#include "tests/support/wait.h"

namespace {

using namespace q17::kanabar;

// Below the demo's limit for one program run, so that this message comes first.
constexpr DWORD kSendWaitMs = 50000;

int ControlOf(const wchar_t* name) {
    const struct {
        const wchar_t* name;
        int id;
    } names[] = {{L"send", IDC_BTNSEND},
                 {L"full", IDC_BTNFULLSCREEN},
                 {L"win", IDC_BTNBACK2WINDOWS},
                 {L"menu", IDC_CBDISPMENU},
                 {L"exit", IDC_BTNEXIT}};
    for (const auto& entry : names) {
        if (std::wcscmp(entry.name, name) == 0) {
            return entry.id;
        }
    }
    return 0;
}

bool BoxesEmpty(HWND bar) {
    return GetWindowTextLengthW(GetDlgItem(bar, IDC_EDT2B)) == 0 &&
           GetWindowTextLengthW(GetDlgItem(bar, IDC_EDTKANA)) == 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kanabar_poke type TEXT | click NAME | wait-sent\n");
        return 2;
    }
    HWND bar = nullptr;
    q17::test::WaitUntil([&] { return (bar = FindWindowW(L"TfrmMain", nullptr)) != nullptr; });
    if (bar == nullptr) {
        std::fprintf(stderr, "kanabar_poke: no Kanabar window (TfrmMain)\n");
        return 1;
    }
    std::wstring command = argv[1];
    if (command == L"type" && argc == 3) {
        SendMessageW(GetDlgItem(bar, IDC_EDT2B), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[2]));
        return 0;
    }
    if (command == L"click" && argc == 3 && ControlOf(argv[2]) != 0) {
        // Synchronous for the screen modes, posted for a send that takes long.
        HWND control = GetDlgItem(bar, ControlOf(argv[2]));
        if (ControlOf(argv[2]) == IDC_BTNSEND || ControlOf(argv[2]) == IDC_BTNEXIT) {
            PostMessageW(control, BM_CLICK, 0, 0);
        } else {
            SendMessageW(control, BM_CLICK, 0, 0);
        }
        return 0;
    }
    if (command == L"wait-sent") {
        if (!q17::test::WaitUntil([&] { return BoxesEmpty(bar); }, kSendWaitMs)) {
            std::fprintf(stderr, "kanabar_poke: the boxes were not empty after %lu s\n",
                         kSendWaitMs / 1000);
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "kanabar_poke: bad command\n");
    return 2;
}
