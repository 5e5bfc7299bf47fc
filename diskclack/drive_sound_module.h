// The module object that Q17CreateModule returns: the drive-sound device
// and the emulator interfaces it was given.
#pragma once

#include "diskclack/drive_sound_device.h"
#include "diskclack/module_interfaces.h"

namespace q17::diskclack {

class DriveSoundModule final : public HostModule {
  public:
    // Creates and attaches a module; null on any failure, nothing attached.
    static abi::HostModule* Create(abi::HostServices* services);

    void Q17_INTERFACE_CALL Release() override;
    void* Q17_INTERFACE_CALL FindInterface(const abi::InterfaceId* id) override;

  private:
    explicit DriveSoundModule(abi::HostServices* services) : services_(services) {}
    ~DriveSoundModule() = default;

    bool Attach();
    void* FindHostInterface(const abi::InterfaceId& id);

    DriveSoundDevice device_;
    abi::HostServices* services_;
    abi::PortBus* bus_ = nullptr;
    abi::EventScheduler* scheduler_ = nullptr;
};

} // namespace q17::diskclack
