// Kanabar's start: bring a running Kanabar forward instead, or read the
// settings beside the program, create the bar and its backdrop, run until the
// bar closes.
#include <windows.h>

#include "kanabar/bar_window.h"
#include "kanabar/form_main.h"
#include "kanabar/ini_settings.h"
#include "win/paths.h"
#include "win/single_instance.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    q17::win::SingleInstance instance(L"Kanabar");
    if (instance.AnotherRuns()) {
        q17::win::BringRunningCopyToFront(q17::kanabar::kClassName, q17::kanabar::kCaption);
        return 0;
    }
    q17::kanabar::TfrmMain frmMain(q17::kanabar::ReadSettingsFile(q17::win::ProgramIniPath()));
    if (!frmMain.Create()) {
        return 1;
    }
    return frmMain.Run();
}
