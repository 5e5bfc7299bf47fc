// Starting, watching and closing the stand-in emulator process.
#include "tests/support/standin_emulator.h"

#include <gtest/gtest.h>

#include "standin/emulator/standin_window.h"
#include "tests/support/built_files.h"
#include "win/foreign_window.h"

namespace q17::test {

std::wstring UniqueLogPath(const std::wstring& stem) {
    // Wine reuses process ids at once: the time keeps names of earlier runs
    // (kept when their test failed) apart.
    static int counter = 0;
    std::wstring name = stem + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(NowMicroseconds()) + L"-" + std::to_wstring(++counter) +
                        L".log";
    wchar_t full[MAX_PATH];
    DWORD size = GetFullPathNameW(name.c_str(), MAX_PATH, full, nullptr);
    return size > 0 && size < MAX_PATH ? std::wstring(full, size) : name;
}

StandinEmulator::StandinEmulator(const std::wstring& kind, const std::vector<std::wstring>& options,
                                 StandinRect rect)
    : logPath_(UniqueLogPath(L"standin")) {
    std::wstring arguments = L"--class " + QuoteArgument(kind) + L" --pos " +
                             std::to_wstring(rect.x) + L"," + std::to_wstring(rect.y) + L"," +
                             std::to_wstring(rect.width) + L"," + std::to_wstring(rect.height) +
                             L" --log " + QuoteArgument(logPath_);
    for (const std::wstring& option : options) {
        arguments += L" " + QuoteArgument(option);
    }
    process_ = std::make_unique<ChildProcess>(StandinExe(), arguments);
    std::optional<LogEvent> ready = WaitForEvent("READY");
    if (!ready) {
        return;
    }
    auto hwnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(ready->Number("hwnd", 0)));
    DWORD owner = 0;
    DWORD thread = GetWindowThreadProcessId(hwnd, &owner);
    if (owner == process_->pid() && thread == static_cast<DWORD>(ready->Number("thread", 0))) {
        hwnd_ = hwnd;
        threadId_ = thread;
    }
}

StandinEmulator::~StandinEmulator() {
    Close();
    if (!::testing::Test::HasFailure()) {
        DeleteFileW(logPath_.c_str());
    }
}

std::vector<LogEvent> StandinEmulator::Events() const {
    return ReadStandinLog(logPath_);
}

std::vector<KeyMessage> StandinEmulator::Keys() const {
    return KeyMessagesOf(Events());
}

std::vector<KeyMessage> StandinEmulator::WaitForKeys(size_t count, DWORD timeoutMs) const {
    std::vector<KeyMessage> keys;
    WaitUntil(
        [&] {
            bool ended = !process_->running();
            keys = Keys();
            return keys.size() >= count || ended;
        },
        timeoutMs);
    return keys;
}

std::vector<KeyMessage> StandinEmulator::KeysWhenQuiet(DWORD quietMs) const {
    CountWhenQuiet([&] { return Keys().size(); }, quietMs);
    return Keys();
}

std::optional<LogEvent>
StandinEmulator::WaitForEvent(const std::string& kind,
                              const std::function<bool(const LogEvent&)>& match,
                              DWORD timeoutMs) const {
    std::optional<LogEvent> found;
    WaitUntil(
        [&] {
            bool ended = !process_->running();
            for (const LogEvent& event : Events()) {
                if (event.kind == kind && (!match || match(event))) {
                    found = event;
                    return true;
                }
            }
            return ended;
        },
        timeoutMs);
    return found;
}

size_t StandinEmulator::CountEvents(const std::string& kind) const {
    size_t count = 0;
    for (const LogEvent& event : Events()) {
        count += event.kind == kind ? 1 : 0;
    }
    return count;
}

bool StandinEmulator::HangFor(DWORD ms) {
    size_t hangs = CountEvents("HANG");
    PostMessageW(hwnd_, standin::kHangMessage, ms, 0);
    return WaitUntil([&] { return CountEvents("HANG") > hangs || !process_->running(); }) &&
           process_->running();
}

bool StandinEmulator::HangUntilCountedHung() {
    return HangFor(standin::kHangForever) &&
           WaitUntil([&] { return win::Hung(hwnd_); }, win::kHungAfterMs + kLongWaitMs);
}

bool StandinEmulator::Resume() {
    HANDLE resume = OpenEventW(EVENT_MODIFY_STATE, FALSE, standin::ResumeEventName(hwnd_).c_str());
    if (resume == nullptr) {
        return false;
    }
    SetEvent(resume);
    CloseHandle(resume);
    return WaitForResume();
}

bool StandinEmulator::WaitForResume(DWORD timeoutMs) const {
    return WaitUntil([&] { return CountEvents("RESUME") == CountEvents("HANG"); }, timeoutMs);
}

std::optional<DWORD> StandinEmulator::Close() {
    // WM_CLOSE cannot reach a hung window: no grace then.
    return process_->Close(win::Answers(hwnd_) ? kCloseGraceMs : 0);
}

std::vector<KeyMessage> ExpectKeysArrive(const StandinEmulator& host,
                                         const std::vector<KeyRow>& expected,
                                         std::source_location where) {
    std::vector<KeyMessage> keys = host.WaitForKeys(expected.size());
    ExpectKeySequence(expected, keys, where);
    return keys;
}

} // namespace q17::test
