// Drives the device with arbitrary settings and port, rate and mix calls at
// arbitrary moments, checking what must hold for any program in the emulated
// machine: the status reads 0xFE or 0xFF, every data write is one captured
// frame, the capture file is a whole WAV file after every call, and a mix
// into silence stays within the range of the samples at that volume.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/dacport/device.h"
#include "core/dacport/test_fakes.h"

namespace {

using namespace q17::dacport;

class Input {
  public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    uint32_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint32_t Word() { return Byte() | Byte() << 8 | Byte() << 16 | Byte() << 24; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The file's length and both size fields agree.
bool Whole(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 44 && testing::Read32(bytes, 4) == bytes.size() - 8 &&
           testing::Read32(bytes, 40) == bytes.size() - 44;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    testing::MemoryFiles files;
    testing::ManualClock clock;
    CaptureSlot slot(files, clock);
    testing::RecordingHost host;
    DeviceSettings settings;
    settings.volume = static_cast<int32_t>(input.Byte()) & 0x7F;
    settings.pan = static_cast<int32_t>(input.Byte() % 6); // 4 and 5 overwrite
    settings.interpolate = (input.Byte() & 1) != 0;
    settings.save = true;
    DacportDevice device;
    Attach(device, host, settings, slot);
    const int32_t bound = 128 * settings.volume * 2;
    uint32_t dataWrites = 0;
    std::vector<StereoFrame> frames;
    while (input.More()) {
        clock.now += input.Byte() * 8; // up to about a quarter of a second
        switch (input.Byte() % 5) {
        case 0:
            WritePort(device, kDataPort, input.Word());
            ++dataWrites;
            break;
        case 1: {
            const uint32_t port = input.Byte() & 1 ? kStrobePort : input.Word();
            WritePort(device, port, input.Word());
            dataWrites += port == kDataPort ? 1 : 0;
            break;
        }
        case 2:
            Check((ReadPort(device) | 1) == 0xFF);
            break;
        case 3:
            SetRate(device, input.Word() % 200000);
            break;
        default:
            frames.assign(input.Byte() * 8, StereoFrame{0, 0});
            Mix(device, frames.data(), static_cast<int32_t>(frames.size()));
            for (const StereoFrame& frame : frames) {
                Check(std::abs(frame.left) <= bound && std::abs(frame.right) <= bound);
            }
        }
        Check(Whole(files.created.at(0)->bytes));
    }
    Check(device.sampleCount == dataWrites && device.capture->Frames() == dataWrites);
    Detach(device, slot);
    Check(files.created.at(0)->bytes.size() == 44 + 4 * size_t{dataWrites});
    return 0;
}
