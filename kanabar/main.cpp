// Kanabar's start: read the settings beside the program, create the bar and
// its backdrop, run until the bar closes.
#include <windows.h>

#include "kanabar/bar_window.h"
#include "kanabar/ini_settings.h"
#include "win/paths.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    q17::kanabar::TfrmMain frmMain(q17::kanabar::ReadSettingsFile(q17::win::ProgramIniPath()));
    if (!frmMain.Create()) {
        return 1;
    }
    return frmMain.Run();
}
