// Rapidkey: presses captured key sets in the Q17 emulator's window, held or
// as rapid fire. A second start brings the running Rapidkey forward instead.
#include "rapidkey/main_form.h"
#include "rapidkey/platform.h"
#include "win/paths.h"
#include "win/single_instance.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace q17::rapidkey;
    q17::win::SingleInstance instance(L"Rapidkey");
    if (instance.AnotherRuns()) {
        q17::win::BringRunningCopyToFront(kBarClass, kBarTitle);
        return 0;
    }
    PlatformKeyNames keyNames;
    PlatformScanCodes scanCodes;
    Win32ItemFile itemFile(q17::win::ProgramIniPath());
    Program program{{}, 0, keyNames, scanCodes, ItemFile(itemFile), itemFile.path()};
    MainForm bar(program);
    if (!bar.Create()) {
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!bar.PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
