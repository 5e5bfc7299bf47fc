// Win32 side of the firing engine.
#include "rapidkey/engine_host.h"

namespace q17::rapidkey {

void WindowEngineHost::PostKey(std::uint32_t message, std::uint8_t virtualKey,
                               std::uint32_t lParam) {
    PostMessageW(host_, message, virtualKey, static_cast<LPARAM>(lParam));
}

void WindowEngineHost::Sleep(std::int32_t ms) {
    ::Sleep(static_cast<DWORD>(std::max(ms, 0)));
}

void WindowEngineHost::SetTimer(int id, std::int32_t periodMs) {
    ::SetTimer(bar_, static_cast<UINT_PTR>(id), static_cast<UINT>(periodMs), nullptr);
}

void WindowEngineHost::KillTimer(int id) {
    ::KillTimer(bar_, static_cast<UINT_PTR>(id));
}

void WindowEngineHost::SetBusy(bool busy) {
    if (busy) {
        resolution_.emplace();
    } else {
        resolution_.reset();
    }
}

} // namespace q17::rapidkey
