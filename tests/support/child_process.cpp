// Child-process start, window lookup and shutdown by handle.
#include "tests/support/child_process.h"

#include <cwchar>
#include <vector>

namespace q17::test {

namespace {

struct WindowSearch {
    DWORD pid;
    const wchar_t* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->pid) {
        return TRUE;
    }
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    if (search->className == nullptr || std::wcscmp(name, search->className) == 0) {
        search->found.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> WindowsOf(DWORD pid, const wchar_t* className) {
    WindowSearch search{pid, className, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

std::wstring QuoteArgument(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

ChildProcess::ChildProcess(const std::wstring& program, const std::wstring& arguments) {
    std::wstring commandLine = QuoteArgument(program) + L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &info)) {
        CloseHandle(info.hThread);
        process_ = info.hProcess;
        pid_ = info.dwProcessId;
    }
}

ChildProcess::~ChildProcess() {
    Close();
    if (process_ != nullptr) {
        CloseHandle(process_);
    }
}

bool ChildProcess::running() const {
    return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

HWND ChildProcess::Window(const wchar_t* className) const {
    std::vector<HWND> found = WindowsOf(pid_, className);
    return found.empty() ? nullptr : found.front();
}

HWND ChildProcess::WaitForWindow(const wchar_t* className, DWORD timeoutMs) const {
    HWND window = nullptr;
    WaitUntil(
        [&] {
            window = Window(className);
            return window != nullptr || !running();
        },
        timeoutMs);
    return window;
}

std::optional<DWORD> ChildProcess::WaitForExit(DWORD timeoutMs) const {
    if (process_ == nullptr) {
        return std::nullopt;
    }
    if (!WaitUntil([&] { return !running(); }, timeoutMs)) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

std::optional<DWORD> ChildProcess::Close(DWORD graceMs) {
    if (process_ == nullptr) {
        return std::nullopt;
    }
    if (running()) {
        for (HWND window : WindowsOf(pid_, nullptr)) {
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }
    std::optional<DWORD> code = WaitForExit(graceMs);
    if (!code) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 5000);
    }
    return code;
}

} // namespace q17::test
