// The bare recording host's tables.
#include "tests/diskclack/raw_host.h"

#include <utility>

namespace q17::diskclack::test {

const abi::HostServicesTable RawHost::kServicesTable = {&RawHost::FindInterface};
const abi::PortBusTable RawHost::kBusTable = {&RawHost::AttachDevice, &RawHost::DetachDevice};
const abi::SoundMixerTable RawHost::kMixerTable = {&RawHost::AttachSource, &RawHost::DetachSource,
                                                   &RawHost::SyncSource};
const abi::EventSchedulerTable RawHost::kSchedulerTable = {
    &RawHost::ScheduleEvent, &RawHost::NotCalled, &RawHost::NotCalled, &RawHost::CancelEvents};

RawHost::RawHost()
    : services_{{&kServicesTable}, this}, bus_{{&kBusTable}, this}, mixer_{{&kMixerTable}, this},
      otherMixer_{{&kMixerTable}, this}, scheduler_{{&kSchedulerTable}, this} {}

std::vector<std::string> RawHost::TakeCalls() {
    return std::exchange(calls_, {});
}

std::string RawHost::NameOf(const void* pointer) const {
    if (pointer == nullptr) {
        return "null";
    }
    if (pointer == device) {
        return "device";
    }
    if (pointer == source) {
        return "source";
    }
    return "other";
}

std::string RawHost::MixerName(abi::SoundMixer* mixer) const {
    return mixer == &mixer_.iface ? "mixer" : "otherMixer";
}

void* Q17_INTERFACE_CALL RawHost::FindInterface(abi::HostServices* self,
                                                const abi::InterfaceId* id) {
    RawHost& host = HostOf(self);
    if (*id == abi::kPortBusId) {
        host.calls_.push_back("FindInterface(PortBus)");
        return &host.bus_.iface;
    }
    if (*id == abi::kSoundMixerId) {
        host.calls_.push_back("FindInterface(SoundMixer)");
        return &host.mixer_.iface;
    }
    if (*id == abi::kEventSchedulerId) {
        host.calls_.push_back("FindInterface(EventScheduler)");
        return &host.scheduler_.iface;
    }
    host.calls_.push_back("FindInterface(unknown)");
    return nullptr;
}

bool Q17_INTERFACE_CALL RawHost::AttachDevice(abi::PortBus* self, abi::PortDevice* device,
                                              const abi::PortBinding* bindings) {
    RawHost& host = HostOf(self);
    host.device = device;
    host.bindings = bindings;
    host.calls_.push_back("AttachDevice(bus, device)");
    return true;
}

void Q17_INTERFACE_CALL RawHost::DetachDevice(abi::PortBus* self, abi::PortDevice* device) {
    RawHost& host = HostOf(self);
    host.calls_.push_back("DetachDevice(bus, " + host.NameOf(device) + ")");
}

void Q17_INTERFACE_CALL RawHost::AttachSource(abi::SoundMixer* self, abi::SoundSource* source) {
    RawHost& host = HostOf(self);
    if (!host.source) {
        host.source = source;
    }
    host.calls_.push_back("AttachSource(" + host.MixerName(self) + ", " + host.NameOf(source) +
                          ")");
}

void Q17_INTERFACE_CALL RawHost::DetachSource(abi::SoundMixer* self, abi::SoundSource* source) {
    RawHost& host = HostOf(self);
    host.calls_.push_back("DetachSource(" + host.MixerName(self) + ", " + host.NameOf(source) +
                          ")");
}

void Q17_INTERFACE_CALL RawHost::SyncSource(abi::SoundMixer* self, abi::SoundSource* source) {
    RawHost& host = HostOf(self);
    host.calls_.push_back("SyncSource(" + host.MixerName(self) + ", " + host.NameOf(source) + ")");
}

void Q17_INTERFACE_CALL RawHost::ScheduleEvent(abi::EventScheduler* self, int32_t delay,
                                               abi::PortDevice* owner, abi::EventCallback callback,
                                               uint32_t argument, uint32_t flags) {
    RawHost& host = HostOf(self);
    host.lastCallback = callback;
    host.calls_.push_back("ScheduleEvent(" + std::to_string(delay) + ", " + host.NameOf(owner) +
                          ", " + std::to_string(argument) + ", " + std::to_string(flags) + ")");
}

uint32_t Q17_INTERFACE_CALL RawHost::NotCalled(abi::EventScheduler* self) {
    HostOf(self).calls_.push_back("scheduler operation 2 or 3");
    return 0;
}

void Q17_INTERFACE_CALL RawHost::CancelEvents(abi::EventScheduler* self, abi::PortDevice* owner) {
    RawHost& host = HostOf(self);
    host.calls_.push_back("CancelEvents(" + host.NameOf(owner) + ")");
}

} // namespace q17::diskclack::test
