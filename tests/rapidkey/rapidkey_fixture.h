// A Rapidkey bar in the test's own process, docked to a stand-in emulator
// window that runs on a second thread (so that its menu can be read), with
// a settings file of the test's own and Windows-style key names.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/text/file_encoding.h"
#include "rapidkey/key_capture_form.h"
#include "rapidkey/main_form.h"
#include "rapidkey/platform.h"
#include "standin/emulator/standin_window.h"
#include "tests/support/standin_emulator.h"
#include "tests/support/standin_log.h"
#include "tests/support/wait.h"

namespace q17::rapidkey::test {

// Names as Windows gives them, "Right Ctrl" included, whatever the layout.
class WindowsStyleKeyNames : public KeyNameSource {
  public:
    std::string KeyName(std::uint32_t bits) const override;
};

// The lines of a list box, of any length.
std::vector<std::wstring> ListLines(HWND list);

// The texts of a window's static controls (a message box's text), one
// after another.
std::wstring StaticTexts(HWND window);

// Stores the current set in the key-set list window and names it as typed
// in its rename field; false when the field did not come and go.
bool StoreInList(HWND list, const wchar_t* name);

// The whole content of a file, empty when missing.
std::string FileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);

// Removes a folder with everything in it, at paths of any length.
void RemoveTree(const std::wstring& folder);

// A text as an editor saves it in that encoding, byte-order mark included,
// converted by the platform itself.
std::string EditorBytes(FileEncoding encoding, const std::wstring& text);

// The encodings an editor writes, with a name for the test's trace.
struct EditorEncoding {
    FileEncoding encoding;
    const char* name;
};
inline void PrintTo(const EditorEncoding& editor, std::ostream* out) {
    *out << editor.name;
}
inline constexpr EditorEncoding kEditorEncodings[] = {{FileEncoding::Cp932, "Cp932"},
                                                      {FileEncoding::Utf8, "Utf8Bom"},
                                                      {FileEncoding::Utf16Le, "Utf16LeBom"}};

// The lParam flags of a first key-down, a repeat and a release, and the
// scan-code bits (with the extended flag) of a key as the platform maps it:
// what the stand-in logs for the keys Rapidkey posts.
inline constexpr std::uint32_t kDown = 0x00000001;
inline constexpr std::uint32_t kRepeat = 0x40000001;
inline constexpr std::uint32_t kUp = 0xC0000001;
std::uint32_t ScanBits(WORD vk, bool extended = false);

// Sends one key press (down and up) with the platform's scan code.
void PressKey(WORD virtualKey, bool extended = false);
void SendKey(WORD virtualKey, bool up, bool extended = false);

class BarTest : public ::testing::Test {
  protected:
    explicit BarTest(standin::StandinOptions options = {});
    void SetUp() override;
    void TearDown() override;

    HWND Bar() const { return bar->hwnd(); }
    HWND BarControl(int id) const { return bar->control(id); }
    std::vector<q17::test::KeyMessage> HostKeys() const;
    std::vector<q17::test::LogEvent> HostEvents() const;

    // Opens the capture dialog with its list window, as the bar does, but
    // without a modal loop: the test pumps the messages.
    void OpenCaptureDialog();
    void CloseCaptureDialog();

    std::wstring iniPath;
    std::wstring logPath;
    std::unique_ptr<standin::StandinThread> host;
    WindowsStyleKeyNames names;
    PlatformScanCodes scans;
    std::unique_ptr<Win32ItemFile> file;
    std::unique_ptr<Program> program;
    std::unique_ptr<MainForm> bar;
    std::unique_ptr<KeyCaptureForm> dialog;

  private:
    standin::StandinOptions options_;
};

} // namespace q17::rapidkey::test
