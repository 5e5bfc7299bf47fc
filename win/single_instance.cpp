// The single-instance mutex and bringing the running copy forward.
#include "win/single_instance.h"

#include <sddl.h>
#include <string>
#include <vector>

#include "win/foreign_window.h"

namespace q17::win {

namespace {

// How long a second start waits for the window of a copy that is starting.
constexpr DWORD kStartingCopyWaitMs = 5000;
constexpr DWORD kPollMs = 50;

std::wstring UserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return L"";
    }
    OwnedKernelObject owned(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    wchar_t* text = nullptr;
    if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size) ||
        !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        return L"";
    }
    std::wstring sid = text;
    LocalFree(text);
    return sid;
}

std::wstring DesktopName() {
    HDESK desktop = GetThreadDesktop(GetCurrentThreadId());
    DWORD size = 0;
    GetUserObjectInformationW(desktop, UOI_NAME, nullptr, 0, &size);
    std::wstring name(size / sizeof(wchar_t), L'\0');
    if (size == 0 || !GetUserObjectInformationW(desktop, UOI_NAME, name.data(), size, &size)) {
        return L"";
    }
    name.resize(wcsnlen(name.c_str(), name.size()));
    return name;
}

// "Local\Q17Tools.<program>.<SID>.<desktop>".
std::wstring InstanceName(std::wstring_view program) {
    std::wstring name =
        L"Local\\Q17Tools." + std::wstring(program) + L"." + UserSid() + L"." + DesktopName();
    // Past the namespace, a backslash would name a directory.
    for (std::size_t i = sizeof "Local\\" - 1; i < name.size(); ++i) {
        if (name[i] == L'\\') {
            name[i] = L'_';
        }
    }
    return name;
}

} // namespace

// A mutex that cannot be made at all lets the program run.
SingleInstance::SingleInstance(std::wstring_view program) {
    const std::wstring name = InstanceName(program);
    mutex_.reset(CreateMutexW(nullptr, FALSE, name.c_str()));
    anotherRuns_ = mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

void BringRunningCopyToFront(const wchar_t* windowClass, const wchar_t* title) {
    HWND window = FindWindowW(windowClass, title);
    for (DWORD waited = 0; window == nullptr && waited < kStartingCopyWaitMs; waited += kPollMs) {
        Sleep(kPollMs);
        window = FindWindowW(windowClass, title);
    }
    if (window == nullptr) {
        return;
    }
    if (IsIconic(window)) {
        ShowNoWait(window, SW_RESTORE);
    } else if (!IsWindowVisible(window)) {
        ShowNoWait(window, SW_SHOW);
    }
    // This process was just started by the user, so it may set the
    // foreground window.
    SetForegroundWindow(window);
}

} // namespace q17::win
