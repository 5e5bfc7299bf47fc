// A bare host of raw tables that records every call the module makes into
// it, by name, for the checks the module host leaves out: the emulator
// calling SetMixer, the module's own operations and its static records.
#pragma once

#include <string>
#include <vector>

#include "abi/module_abi.h"

namespace q17::diskclack::test {

class RawHost {
  public:
    RawHost();
    RawHost(const RawHost&) = delete;
    RawHost& operator=(const RawHost&) = delete;

    abi::HostServices* services() { return &services_.iface; }
    abi::SoundMixer* mixer() { return &mixer_.iface; }
    abi::SoundMixer* otherMixer() { return &otherMixer_.iface; }

    // The calls since the last look, which are then forgotten: "AttachSource(mixer,
    // source)", with "device" and "source" for the module's two pointers.
    std::vector<std::string> TakeCalls();

    abi::PortDevice* device = nullptr; // from AttachDevice
    const abi::PortBinding* bindings = nullptr;
    abi::SoundSource* source = nullptr; // from AttachSource
    abi::EventCallback lastCallback = nullptr;

  private:
    template <class Interface> struct Object {
        Interface iface;
        RawHost* host;
    };
    template <class Interface> static RawHost& HostOf(Interface* self) {
        return *reinterpret_cast<Object<Interface>*>(self)->host;
    }

    std::string NameOf(const void* pointer) const;
    std::string MixerName(abi::SoundMixer* mixer) const;

    static void* Q17_INTERFACE_CALL FindInterface(abi::HostServices*, const abi::InterfaceId*);
    static bool Q17_INTERFACE_CALL AttachDevice(abi::PortBus*, abi::PortDevice*,
                                                const abi::PortBinding*);
    static void Q17_INTERFACE_CALL DetachDevice(abi::PortBus*, abi::PortDevice*);
    static void Q17_INTERFACE_CALL AttachSource(abi::SoundMixer*, abi::SoundSource*);
    static void Q17_INTERFACE_CALL DetachSource(abi::SoundMixer*, abi::SoundSource*);
    static void Q17_INTERFACE_CALL SyncSource(abi::SoundMixer*, abi::SoundSource*);
    static void Q17_INTERFACE_CALL ScheduleEvent(abi::EventScheduler*, int32_t, abi::PortDevice*,
                                                 abi::EventCallback, uint32_t, uint32_t);
    static uint32_t Q17_INTERFACE_CALL NotCalled(abi::EventScheduler*);
    static void Q17_INTERFACE_CALL CancelEvents(abi::EventScheduler*, abi::PortDevice*);

    static const abi::HostServicesTable kServicesTable;
    static const abi::PortBusTable kBusTable;
    static const abi::SoundMixerTable kMixerTable;
    static const abi::EventSchedulerTable kSchedulerTable;

    Object<abi::HostServices> services_;
    Object<abi::PortBus> bus_;
    Object<abi::SoundMixer> mixer_;
    Object<abi::SoundMixer> otherMixer_;
    Object<abi::EventScheduler> scheduler_;
    std::vector<std::string> calls_;
};

} // namespace q17::diskclack::test
