// The event log file: unbuffered line writes with a QueryPerformanceCounter
// timestamp.
#include "standin/emulator/event_log.h"

#include "win/clock.h"

namespace q17::standin {

EventLog::EventLog(const std::wstring& path) {
    if (!path.empty()) {
        file_ = CreateFileW(path.c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
}

EventLog::~EventLog() {
    if (is_open()) {
        CloseHandle(file_);
    }
}

void EventLog::Write(const std::string& text) {
    if (!is_open()) {
        return;
    }
    std::string line = std::to_string(win::NowMicroseconds()) + " " + text + "\r\n";
    DWORD written = 0;
    WriteFile(file_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

} // namespace q17::standin
