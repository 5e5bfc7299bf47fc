// Quillpost.exe: types the input method's text into one of four emulators.
#include <windows.h>

#include "quillpost/typer_bar.h"
#include "win/scoped.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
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
