// Hands the process's one capture file to one device at a time.
#include "core/dacport/capture_slot.h"

namespace q17::dacport {

CaptureStream* CaptureSlot::Open(uint32_t frequency) {
    if (open_) {
        return nullptr;
    }
    open_ = CaptureStream::Start(files_.Create(), clock_, frequency);
    return open_.get();
}

void CaptureSlot::Close(CaptureStream* stream) {
    if (stream != nullptr && stream == open_.get()) {
        open_.reset();
    }
}

} // namespace q17::dacport
