// Quillpost.exe: types the input method's text into one of four emulators.
// A second start brings the running Quillpost forward instead.
#include <windows.h>

#include "quillpost/control_ids.h"
#include "quillpost/typer_bar.h"
#include "win/scoped.h"
#include "win/single_instance.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    q17::win::SingleInstance instance(L"Quillpost");
    if (instance.AnotherRuns()) {
        q17::win::BringRunningCopyToFront(q17::quillpost::kBarClass, q17::quillpost::kBarTitle);
        return 0;
    }
    q17::quillpost::TyperBar bar;
    bar.Show();
    bar.OpenCommandLineFile();
    // The timer library is needed only once keys are sent.
    q17::win::PrepareTimerResolution();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (bar.HandleTabKey(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
