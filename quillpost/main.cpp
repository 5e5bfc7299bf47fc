// Quillpost.exe: types the input method's text into one of four emulators.
#include <windows.h>

#include <commctrl.h>

#include "quillpost/typer_bar.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&common);
    q17::quillpost::TyperBar bar;
    bar.Show();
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
