// Rapidkey.exe as a child process of a test or benchmark, copied into a
// folder of its own so that the settings file beside it is private, with
// the bar's buttons worked through posted commands.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <utility>

#include "rapidkey/key_capture_form.h"
#include "rapidkey/main_form.h"
#include "tests/rapidkey/rapidkey_fixture.h"
#include "tests/support/built_files.h"
#include "tests/support/child_process.h"
#include "win/check_box.h"

namespace q17::rapidkey::test {

using q17::test::ChildProcess;
using q17::test::WaitUntil;

// Rapidkey.exe copied into a folder of its own, so that its settings file
// beside it belongs to this test.
class RapidkeyProgram {
  public:
    RapidkeyProgram() {
        static int serial = 0;
        folder_ = std::filesystem::current_path() /
                  ("rapidkey-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                   std::to_string(++serial));
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(std::filesystem::path(q17::test::RapidkeyExe()), exe(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~RapidkeyProgram() {
        process_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path exe() const { return folder_ / "Rapidkey.exe"; }
    std::wstring ini() const { return (folder_ / "Rapidkey.ini").wstring(); }

    HWND Start() {
        process_ = std::make_unique<ChildProcess>(exe().wstring(), L"");
        bar_ = process_->WaitForWindow(L"Q17RapidkeyBar");
        // The bar is shown once its controls exist and it has docked.
        if (bar_ != nullptr && !WaitUntil([&] { return IsWindowVisible(bar_) != FALSE; })) {
            bar_ = nullptr;
        }
        return bar_;
    }
    ChildProcess& process() { return *process_; }

    // Ends the program at once, as a crash or a power cut would.
    bool Kill() {
        TerminateProcess(process_->handle(), 1);
        return process_->WaitForExit().has_value();
    }

    // The texts of the message box the program shows, once it shows one;
    // the box is then closed with OK. Empty when none came within timeoutMs.
    std::wstring TakeMessageBox(DWORD timeoutMs = q17::test::kLongWaitMs) const {
        HWND box = nullptr;
        WaitUntil(
            [&] {
                box = Window(L"#32770");
                return box != nullptr && IsWindowVisible(box);
            },
            timeoutMs);
        if (box == nullptr) {
            return {};
        }
        std::wstring texts = StaticTexts(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        WaitUntil([&] { return !IsWindow(box); });
        return texts;
    }
    HWND bar() const { return bar_; }
    HWND Control(int id) const { return GetDlgItem(bar_, id); }
    // The edit field inside the time box.
    HWND TimeEdit() const { return FindWindowExW(Control(IdTime), nullptr, L"Edit", nullptr); }
    void Command(int id) const {
        PostMessageW(bar_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Control(id)));
    }
    void SetTime(const wchar_t* text) const {
        SendMessageW(Control(IdTime), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    void SetRapidMode(bool on) const {
        win::CheckBox(Control(IdRapidMode)).SetChecked(on);
        Command(IdRapidMode);
    }
    HWND Window(const wchar_t* className) const { return process_->Window(className); }

    // Opens the capture dialog and waits until it is in front.
    HWND OpenCapture() const {
        Command(IdKeySettings);
        HWND dialog = nullptr;
        WaitUntil([&] {
            dialog = Window(L"Q17RapidkeyKeyCapture");
            HWND list = Window(L"Q17RapidkeyKeySetList");
            return dialog != nullptr && GetForegroundWindow() == dialog && list != nullptr &&
                   IsWindowVisible(list);
        });
        return dialog;
    }

    // Confirms the dialog with OK and waits until it is gone.
    void ConfirmCapture(HWND dialog) const {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IdOk, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IdOk)));
        WaitUntil([&] { return !IsWindow(dialog) && IsWindowEnabled(bar_); });
    }

    // Captures the keys (vk, extended) by pressing them and confirms.
    // False when the dialog did not come or did not count the keys.
    bool CaptureKeys(std::initializer_list<std::pair<WORD, bool>> keys) const {
        HWND dialog = OpenCapture();
        if (dialog == nullptr) {
            return false;
        }
        for (auto [vk, extended] : keys) {
            PressKey(vk, extended);
        }
        std::wstring count = std::to_wstring(keys.size()) + L"個";
        bool counted =
            WaitUntil([&] { return win::WindowText(GetDlgItem(dialog, IdKeyCount)) == count; });
        ConfirmCapture(dialog);
        return counted && WaitUntil([&] { return IsWindowEnabled(Control(IdSendKeys)) != FALSE; });
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<ChildProcess> process_;
    HWND bar_ = nullptr;
};

} // namespace q17::rapidkey::test
