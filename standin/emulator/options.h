// The stand-in emulator's command line.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace q17::standin {

// The four emulators whose main windows the stand-in can play.
enum class EmulatorKind { Q17, P8W, NP2, Xmill };

// The window class of each kind: "Q17p2 WinUI", "PC88EmuWClass",
// "NP2-MainWindow", "Xmill-MainWindow".
const wchar_t* WindowClassOf(EmulatorKind kind);

// The kind's name as the command line and the log spell it ("Q17", ...).
const char* KindName(EmulatorKind kind);

// How the window first appears.
enum class WindowState { Normal, Maximized, Minimized };

struct StandinOptions {
    EmulatorKind kind = EmulatorKind::Q17;
    int x = 100, y = 80, width = 646, height = 440; // window rectangle
    std::wstring logPath;                           // empty: no log
    bool commandFfff = false; // WM_COMMAND 0xFFFF also opens the settings window
    int dialogTab = 0;        // the tab selected when the settings window opens
    bool dialogNever = false; // the settings command opens nothing
    bool tabStuck = false;    // the first tab can never be selected
    bool noWait = false;      // the no-wait setting at start
    bool noActivate = false;  // shown without taking the foreground
    WindowState state = WindowState::Normal;
    int hangAfterMs = -1; // the thread stops pumping this long after READY; -1: never
    int hangForMs = -1;   // and pumps again after this long; -1: never
};

// Parses the arguments after the program name:
//   --class Q17|P8W|NP2|Xmill   --pos x,y,w,h   --log FILE   --command-ffff
//   --dialog-tab N   --dialog never   --tab-stuck   --nowait 0|1   --noactivate
//   --maximized | --minimized   --hang-after MS [--hang-for MS]
// Returns nothing and sets error for an unknown or malformed option.
std::optional<StandinOptions> ParseOptions(std::span<const std::wstring> args, std::wstring& error);

} // namespace q17::standin
