// q17poke.exe: a small console helper that acts on an emulator window from
// another process, for the demo and for checking a setup by hand.
//   q17poke wait CLASS [MS]            waits for a window of the class
//   q17poke keys CLASS DELAY_MS TEXT [--enter]
//                                      posts a key press per character
//                                      (A-Z, a-z, 0-9, space), DELAY_MS apart
//   q17poke command CLASS ID           sends WM_COMMAND ID (hex with 0x, or decimal)
//   q17poke close CLASS                posts WM_CLOSE
//   q17poke hang CLASS MS|forever      makes a stand-in's window thread stop
//                                      pumping messages for MS milliseconds
//   q17poke close-all                  posts WM_CLOSE to every visible window
//                                      of this desktop but its own
//   q17poke hold READY_FILE            keeps a virtual desktop open: creates a
//                                      hidden window of class Q17PokeHold,
//                                      then the file, and stays until the
//                                      window is closed
//   q17poke run-on DESKTOP PROGRAM [ARGS...]
//                                      runs PROGRAM on the desktop DESKTOP,
//                                      waits for it and exits with its code
// Prints what it did; exits with 1 when the window is missing, 2 on bad usage.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>

#include "core/host/emulator_window.h"
#include "standin/emulator/command_tail.h"
#include "standin/emulator/standin_window.h"

namespace {

constexpr DWORD kDefaultWaitMs = 20000;
constexpr wchar_t kHoldClass[] = L"Q17PokeHold";

HWND WaitForWindow(const wchar_t* className, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        HWND window = FindWindowW(className, nullptr);
        if (window != nullptr || GetTickCount() - start >= timeoutMs) {
            return window;
        }
        Sleep(20);
    }
}

// The virtual key of a character of the sample text.
std::optional<WPARAM> KeyOf(wchar_t c) {
    if (c >= L'a' && c <= L'z') {
        return c - L'a' + 'A';
    }
    if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
        return c;
    }
    if (c == L' ') {
        return VK_SPACE;
    }
    return std::nullopt;
}

void PressKey(HWND window, WPARAM key, DWORD delayMs) {
    auto scan = static_cast<std::uint8_t>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC));
    std::uint32_t bits = q17::host::KeyBits(scan, false);
    PostMessageW(window, WM_KEYDOWN, key, static_cast<LPARAM>(bits | q17::host::kFirstPressFlags));
    Sleep(delayMs);
    PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(bits | q17::host::kReleaseFlags));
    Sleep(delayMs);
}

int PostKeys(HWND window, DWORD delayMs, const wchar_t* text, bool enter) {
    int pressed = 0;
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        if (std::optional<WPARAM> key = KeyOf(*c)) {
            PressKey(window, *key, delayMs);
            ++pressed;
        }
    }
    if (enter) {
        PressKey(window, VK_RETURN, delayMs);
        ++pressed;
    }
    std::printf("pressed %d keys\n", pressed);
    return 0;
}

BOOL CALLBACK CloseVisibleWindow(HWND window, LPARAM) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != GetCurrentProcessId() && IsWindowVisible(window) && window != GetDesktopWindow()) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

LRESULT CALLBACK HoldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Stays on the desktop until the hidden window is closed; the ready file
// tells the caller that the desktop is up. The window is left to the
// process's end: destroying it would only cost time.
int Hold(const wchar_t* readyFile) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = HoldProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kHoldClass;
    if (RegisterClassW(&windowClass) == 0 ||
        CreateWindowExW(0, kHoldClass, kHoldClass, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                        windowClass.hInstance, nullptr) == nullptr) {
        std::fprintf(stderr, "q17poke: cannot create the hold window (error %lu)\n",
                     GetLastError());
        return 1;
    }
    FILE* ready = _wfopen(readyFile, L"w");
    if (ready == nullptr) {
        std::fprintf(stderr, "q17poke: cannot create %ls\n", readyFile);
        return 1;
    }
    std::fclose(ready);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}

// A job that ends its processes when its last handle closes, so that a
// killed run-on takes its program with it.
HANDLE CreateKillOnCloseJob() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != nullptr &&
        !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

// Runs the command line on the named desktop of this window station, with
// this process's standard handles, and waits for it.
int RunOnDesktop(const wchar_t* desktop, const wchar_t* commandLine) {
    std::wstring desktopName = desktop;
    std::wstring command = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktopName.data();
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    HANDLE job = CreateKillOnCloseJob();
    if (job == nullptr) {
        std::fprintf(stderr, "q17poke: cannot create a job (error %lu)\n", GetLastError());
        return 127;
    }
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                        nullptr, &startup, &info)) {
        std::fprintf(stderr, "q17poke: cannot start %ls (error %lu)\n", command.c_str(),
                     GetLastError());
        CloseHandle(job);
        return 127;
    }
    AssignProcessToJobObject(job, info.hProcess);
    ResumeThread(info.hThread);
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    CloseHandle(job);
    return static_cast<int>(code);
}

int Usage() {
    std::fprintf(stderr, "usage: q17poke wait CLASS [MS] | keys CLASS DELAY_MS TEXT [--enter] |"
                         " command CLASS ID | close CLASS | hang CLASS MS|forever | close-all |"
                         " hold READY_FILE | run-on DESKTOP PROGRAM [ARGS...]\n");
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && std::wcscmp(argv[1], L"close-all") == 0) {
        EnumWindows(CloseVisibleWindow, 0);
        std::printf("closed all\n");
        return 0;
    }
    if (argc == 3 && std::wcscmp(argv[1], L"hold") == 0) {
        return Hold(argv[2]);
    }
    if (argc >= 4 && std::wcscmp(argv[1], L"run-on") == 0) {
        return RunOnDesktop(argv[2], q17::standin::CommandLineTail(GetCommandLineW(), 2).c_str());
    }
    if (argc < 3) {
        return Usage();
    }
    std::wstring verb = argv[1];
    DWORD waitMs =
        verb == L"wait" && argc > 3 ? std::wcstoul(argv[3], nullptr, 10) : kDefaultWaitMs;
    HWND window = WaitForWindow(argv[2], waitMs);
    if (window == nullptr) {
        std::printf("missing %ls\n", argv[2]);
        return 1;
    }
    if (verb == L"wait") {
        std::printf("found 0x%08X\n", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)));
        return 0;
    }
    if (verb == L"keys" && argc >= 5) {
        bool enter = argc > 5 && std::wcscmp(argv[5], L"--enter") == 0;
        return PostKeys(window, std::wcstoul(argv[3], nullptr, 10), argv[4], enter);
    }
    if (verb == L"command" && argc == 4) {
        WORD id = static_cast<WORD>(std::wcstoul(argv[3], nullptr, 0));
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        std::printf("sent command 0x%04X\n", id);
        return 0;
    }
    if (verb == L"hang" && argc == 4) {
        bool forever = std::wcscmp(argv[3], L"forever") == 0;
        WPARAM ms = forever ? q17::standin::kHangForever : std::wcstoul(argv[3], nullptr, 10);
        PostMessageW(window, q17::standin::kHangMessage, ms, 0);
        std::printf("hang %ls\n", argv[3]);
        return 0;
    }
    if (verb == L"close" && argc == 3) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        std::printf("closed %ls\n", argv[2]);
        return 0;
    }
    return Usage();
}
