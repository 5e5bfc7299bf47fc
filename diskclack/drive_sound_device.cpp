// The device's tables and records, and its calls into the emulator's mixer
// and scheduler on behalf of the drive sounds.
#include "diskclack/drive_sound_device.h"

#include <new>

#include "diskclack/settings_file.h"
#include "diskclack/win32_file_reader.h"

namespace q17::diskclack {
namespace {

constexpr abi::PortReadHandler kReadHandlers[] = {nullptr};
constexpr abi::PortWriteHandler kWriteHandlers[] = {&DriveSoundDevice::OnDriveStatus, nullptr};
constexpr abi::DeviceDescriptor kDescriptor = {kReadHandlers, kWriteHandlers};

constexpr uint16_t kDriveStatusPort = 0x103;

} // namespace

// Port 0x103 to write handler 0, then the end record: 03 01 02 00 00 00 00 00.
const abi::PortBinding DriveSoundDevice::kBindings[] = {
    {kDriveStatusPort, abi::kBindWrite, 0},
    {0, 0, 0},
};

// The drive sounds' way to the emulator: the attached mixer's sync and the
// scheduler's events, owned by the device's PortDevice pointer.
class DriveSoundDevice::Link final : public drivesound::HostLink {
  public:
    explicit Link(DriveSoundDevice& device) : device_(device) {}

    void SyncSource() override {
        // A mixer detached by the emulator has nothing to sync.
        if (abi::SoundMixer* mixer = device_.mixer_) {
            mixer->table->SyncSource(mixer, device_.AsSoundSource());
        }
    }
    void ScheduleHeadUp(int32_t delay) override {
        abi::EventScheduler* scheduler = device_.scheduler_;
        scheduler->table->ScheduleEvent(scheduler, delay, device_.AsPortDevice(),
                                        &DriveSoundDevice::OnHeadUp, 0, 0);
    }
    void CancelHeadUps() override {
        abi::EventScheduler* scheduler = device_.scheduler_;
        scheduler->table->CancelEvents(scheduler, device_.AsPortDevice());
    }

  private:
    DriveSoundDevice& device_;
};

bool DriveSoundDevice::Initialise(abi::EventScheduler* scheduler) {
    scheduler_ = scheduler;
    sound_ = drivesound::DriveSound{};
    // The paths are strings of any length: nothing may throw across the
    // module's boundary, and no memory for them fails the module.
    try {
        Win32FileReader reader(SoundFolders());
        return sound_.LoadSounds(reader, ReadSettingsFile());
    } catch (const std::bad_alloc&) {
        return false;
    }
}

const abi::DeviceDescriptor* Q17_INTERFACE_CALL DriveSoundDevice::GetDescriptor() {
    return &kDescriptor;
}

bool Q17_INTERFACE_CALL DriveSoundDevice::SetMixer(abi::SoundMixer* mixer) {
    if (mixer_) {
        mixer_->table->DetachSource(mixer_, AsSoundSource());
    }
    mixer_ = mixer;
    if (mixer_) {
        mixer_->table->AttachSource(mixer_, AsSoundSource());
    }
    return true;
}

bool Q17_INTERFACE_CALL DriveSoundDevice::SetRate(uint32_t rate) {
    return sound_.SetRate(rate);
}

void Q17_INTERFACE_CALL DriveSoundDevice::Mix(abi::StereoFrame* frames, int32_t count) {
    sound_.Mix(frames, count);
}

DriveSoundDevice* DriveSoundDevice::From(abi::PortDevice* device) {
    return device ? static_cast<DriveSoundDevice*>(FromAbi(device)) : nullptr;
}

void Q17_PLAIN_CALL DriveSoundDevice::OnDriveStatus(abi::PortDevice* device, uint32_t,
                                                    uint32_t value) {
    if (DriveSoundDevice* self = From(device)) {
        Link link(*self);
        self->sound_.OnDriveStatus(value, link);
    }
}

void Q17_PLAIN_CALL DriveSoundDevice::OnHeadUp(abi::PortDevice* device, uint32_t) {
    if (DriveSoundDevice* self = From(device)) {
        self->sound_.OnHeadUp();
    }
}

} // namespace q17::diskclack
