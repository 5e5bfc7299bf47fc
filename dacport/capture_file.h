// The capture file "Dacport.wav" in the current directory, as raw bytes, and
// the wall clock of its flushes.
#pragma once

#include "core/dacport/capture_slot.h"

namespace q17::dacport {

class Win32CaptureFiles : public CaptureFiles {
  public:
    // Creates or truncates the file; null when that fails.
    std::unique_ptr<CaptureSink> Create() override;
};

// The system's tick count: a read of a shared counter, cheap enough for
// every port write (QueryPerformanceCounter is a system call under Wine).
class Win32TickClock : public WallClock {
  public:
    uint64_t NowMilliseconds() override;
};

} // namespace q17::dacport
