// Writes the capture file through a Win32 file handle, closed with the sink,
// and reads the tick count for its flushes.
#include "dacport/capture_file.h"

#include <windows.h>

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "win/owned.h"

namespace q17::dacport {

namespace {

class Win32CaptureSink : public CaptureSink {
  public:
    explicit Win32CaptureSink(win::OwnedFile file) : file_(std::move(file)) {}

    bool Append(const uint8_t* bytes, size_t count) override {
        while (count > 0) {
            DWORD written = 0;
            const auto chunk = static_cast<DWORD>(count < kLargestWrite ? count : kLargestWrite);
            if (!WriteFile(file_.get(), bytes, chunk, &written, nullptr) || written == 0) {
                return false;
            }
            bytes += written;
            count -= written;
        }
        return true;
    }

    bool Overwrite(uint32_t offset, const uint8_t* bytes, size_t count) override {
        LARGE_INTEGER at;
        at.QuadPart = offset;
        const bool written =
            SetFilePointerEx(file_.get(), at, nullptr, FILE_BEGIN) && Append(bytes, count);
        at.QuadPart = 0;
        return SetFilePointerEx(file_.get(), at, nullptr, FILE_END) && written;
    }

    bool Truncate(uint64_t length) override {
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(length);
        return SetFilePointerEx(file_.get(), at, nullptr, FILE_BEGIN) && SetEndOfFile(file_.get());
    }

  private:
    static constexpr size_t kLargestWrite = 1u << 30;
    win::OwnedFile file_;
};

// The file name, widened: it is ASCII.
std::wstring FileName() {
    const char* name = kCaptureFileName;
    return std::wstring(name, name + strlen(name));
}

} // namespace

std::unique_ptr<CaptureSink> Win32CaptureFiles::Create() {
    win::OwnedFile file(CreateFileW(FileName().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return nullptr;
    }
    return std::unique_ptr<CaptureSink>(new (std::nothrow) Win32CaptureSink(std::move(file)));
}

uint64_t Win32TickClock::NowMilliseconds() {
    return GetTickCount64();
}

} // namespace q17::dacport
