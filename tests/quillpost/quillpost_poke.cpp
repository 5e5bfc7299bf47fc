// quillpost_poke.exe: drives a running Quillpost from the command line, for
// the demo: "bar MS" waits for the bar, "target N" picks entry N of the
// target box, "wait MS" sets the wait, "type TEXT" types a line, "quit"
// presses the quit button. Commands run in order; prints what it did.
#include <windows.h>

#include <cstdio>
#include <string>

#include "quillpost/control_ids.h"
#include "tests/quillpost/quillpost_driver.h"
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

} // namespace

int wmain(int argc, wchar_t** argv) {
    HWND bar = FindWindowW(q17::quillpost::kBarClass, nullptr);
    for (int i = 1; i < argc; ++i) {
        std::wstring command = argv[i];
        std::wstring value;
        if (command != L"quit" && i + 1 < argc) {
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
