// The disk-drive sound device: on the port bus through its PortDevice
// table (the drive status on port 0x103) and at the mixer through its
// SoundSource table, one object with two interface pointers.
#pragma once

#include "core/drivesound/drive_sound.h"
#include "diskclack/device_base.h"

namespace q17::diskclack {

class DriveSoundDevice final : public DeviceBase, public SoundSource {
  public:
    // Which port the device's write handler serves, for AttachDevice.
    static const abi::PortBinding kBindings[];

    // Empties the sounds and loads them, at the levels of the settings file,
    // from the current folder or beside the module; false when there is no
    // memory for them.
    bool Initialise(abi::EventScheduler* scheduler);

    const abi::DeviceDescriptor* Q17_INTERFACE_CALL GetDescriptor() override;
    bool Q17_INTERFACE_CALL SetMixer(abi::SoundMixer* mixer) override;
    bool Q17_INTERFACE_CALL SetRate(uint32_t rate) override;
    void Q17_INTERFACE_CALL Mix(abi::StereoFrame* frames, int32_t count) override;

    abi::PortDevice* AsPortDevice() { return ToAbi(static_cast<PortDevice*>(this)); }
    abi::SoundSource* AsSoundSource() { return ToAbi(static_cast<SoundSource*>(this)); }
    // The device behind a pointer the emulator hands back; null stays null.
    static DriveSoundDevice* From(abi::PortDevice* device);

    // The port-write handler and the head-up event callback.
    static void Q17_PLAIN_CALL OnDriveStatus(abi::PortDevice* device, uint32_t port,
                                             uint32_t value);
    static void Q17_PLAIN_CALL OnHeadUp(abi::PortDevice* device, uint32_t argument);

  private:
    class Link;

    abi::SoundMixer* mixer_ = nullptr;
    abi::EventScheduler* scheduler_ = nullptr;
    drivesound::DriveSound sound_;
};

} // namespace q17::diskclack
