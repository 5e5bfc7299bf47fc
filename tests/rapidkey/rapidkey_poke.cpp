// Drives a running Rapidkey.exe for the demo, one command per run:
//   open-capture            opens the capture dialog and waits until it is in front
//   press VK...             presses keys not yet in the set (hex virtual-key codes; "+"
//                           after one: extended) and waits until the dialog counts them
//   order on|off            ticks the capture dialog's order box
//   store NAME              stores the current set in the list window as NAME
//   ok                      confirms the capture dialog
//   time TEXT               sets the time box
//   rapid on|off            switches rapid mode
//   click send|speed|screen|quit
//   wait-idle               waits until the send button is enabled again
#include <cstdio>
#include <cwchar>
#include <string>

#include "core/text/number.h"
#include "rapidkey/key_capture_form.h"
#include "rapidkey/key_set_list_form.h"
#include "rapidkey/main_form.h"
#include "tests/rapidkey/rapidkey_fixture.h"
#include "tests/support/wait.h"
#include "win/check_box.h"

namespace {

using namespace q17::rapidkey;
using q17::test::WaitUntil;

HWND Bar() {
    return FindWindowW(L"Q17RapidkeyBar", nullptr);
}

HWND Dialog() {
    return FindWindowW(L"Q17RapidkeyKeyCapture", nullptr);
}

void Command(HWND window, int id) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

bool OpenCapture() {
    Command(Bar(), IdKeySettings);
    return WaitUntil([] {
        HWND list = FindWindowW(L"Q17RapidkeyKeySetList", nullptr);
        return Dialog() != nullptr && GetForegroundWindow() == Dialog() && list != nullptr &&
               IsWindowVisible(list);
    });
}

bool Press(int argc, wchar_t** argv) {
    HWND count = GetDlgItem(Dialog(), IdKeyCount);
    std::wstring expected =
        std::to_wstring(q17::text::DecimalValue(q17::win::WindowText(count)) + argc - 2) + L"個";
    for (int i = 2; i < argc; ++i) {
        std::wstring key = argv[i];
        bool extended = !key.empty() && key.back() == L'+';
        test::PressKey(static_cast<WORD>(std::wcstoul(key.c_str(), nullptr, 16)), extended);
    }
    // The dialog has taken the keys in once its count shows them.
    return WaitUntil([&] { return q17::win::WindowText(count) == expected; });
}

bool Click(const std::wstring& what) {
    int id = what == L"send"     ? IdSendKeys
             : what == L"speed"  ? IdSpeed
             : what == L"screen" ? IdScreenMode
             : what == L"quit"   ? IdQuit
                                 : 0;
    if (id == 0) {
        return false;
    }
    Command(Bar(), id);
    return true;
}

bool Run(int argc, wchar_t** argv) {
    std::wstring command = argv[1];
    std::wstring argument = argc > 2 ? argv[2] : L"";
    if (command == L"open-capture") {
        return OpenCapture();
    }
    if (command == L"press") {
        return Press(argc, argv);
    }
    if (command == L"order") {
        q17::win::CheckBox(GetDlgItem(Dialog(), IdOrder)).SetChecked(argument == L"on");
        return true;
    }
    if (command == L"store") {
        return test::StoreInList(FindWindowW(L"Q17RapidkeyKeySetList", nullptr), argument.c_str());
    }
    if (command == L"ok") {
        HWND dialog = Dialog();
        Command(dialog, IdOk);
        return WaitUntil([&] { return !IsWindow(dialog); });
    }
    if (command == L"time") {
        SendMessageW(GetDlgItem(Bar(), IdTime), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(argument.c_str()));
        return true;
    }
    if (command == L"rapid") {
        q17::win::CheckBox(GetDlgItem(Bar(), IdRapidMode)).SetChecked(argument == L"on");
        Command(Bar(), IdRapidMode);
        return true;
    }
    if (command == L"click") {
        return Click(argument);
    }
    if (command == L"wait-idle") {
        return WaitUntil([] { return IsWindowEnabled(GetDlgItem(Bar(), IdSendKeys)) != FALSE; });
    }
    return false;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2 || Bar() == nullptr) {
        std::fprintf(stderr, "rapidkey_poke: no command, or Rapidkey is not running\n");
        return 2;
    }
    bool done = Run(argc, argv);
    if (!done) {
        std::fprintf(stderr, "rapidkey_poke: %ls failed\n", argv[1]);
    }
    return done ? 0 : 1;
}
